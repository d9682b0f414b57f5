/*
 * Two key-press filters: CharacterFilter discards presses whose typed text holds a character its
 * predicate refuses, and KeyAction turns Enter or Delete into a callback and swallows the key.
 * install parents the CharacterFilter to its box, so it is deleted with it.
 */
#include "KeyFilters.h"

#include <QKeyEvent>
#include <QString>
#include <QWidget>

// Explicit ranges rather than QChar::isLetter, which would also take accented and other non-ASCII
// letters.
bool isAsciiLetterOrDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || isAsciiDigit(c);
}

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

CharacterFilter::CharacterFilter(QObject *parent, std::function<bool(QChar)> accepts,
                                 CtrlKeys ctrlKeys)
    : QObject(parent)
    , m_accepts(std::move(accepts))
    , m_ctrlKeys(ctrlKeys)
{}

void CharacterFilter::install(QWidget *box, std::function<bool(QChar)> accepts, CtrlKeys ctrlKeys)
{
    box->installEventFilter(new CharacterFilter(box, std::move(accepts), ctrlKeys));
}

std::function<bool(QChar)> CharacterFilter::lettersDigitsAnd(const QString &extra)
{
    return [extra](QChar c) { return isAsciiLetterOrDigit(c) || extra.contains(c); };
}

bool CharacterFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && refuses(*static_cast<QKeyEvent *>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}

bool CharacterFilter::refuses(const QKeyEvent &key) const
{
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return false;
    default:
        break;
    }
    const Qt::KeyboardModifiers mods = key.modifiers();
    // In Shortcuts mode any Ctrl or Meta combination reaches the box unfiltered. In Refused mode
    // only Ctrl with a letter and without Alt is discarded here; Ctrl+Alt combinations go on to
    // the character check.
    if (m_ctrlKeys == CtrlKeys::Shortcuts) {
        if (mods & (Qt::ControlModifier | Qt::MetaModifier))
            return false;
    } else if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) &&
               key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z) {
        // Whatever the platform puts into the event's text.
        return true;
    }
    const QString typed = key.text();
    if (typed.isEmpty())
        return false; // arrows, Home, End and the like type nothing
    // Only in Shortcuts mode does a non-printable first character let the key through.
    if (m_ctrlKeys == CtrlKeys::Shortcuts && !typed.at(0).isPrint())
        return false;
    // One refused character refuses the whole press; with extra "_", typing "_" passes while "-"
    // is discarded.
    for (const QChar c : typed) {
        // A '\b' is never refused, even in Refused mode where other control characters fail the
        // predicate.
        if (c != u'\b' && !m_accepts(c))
            return true;
    }
    return false;
}

KeyAction::KeyAction(QObject *parent, Key key, std::function<void()> action)
    : QObject(parent)
    , m_key(key)
    , m_action(std::move(action))
{}

// Acts only on objects the caller installed it on; returning true keeps the key from the watched
// widget.
bool KeyAction::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool match = m_key == Key::Enter ? (key == Qt::Key_Return || key == Qt::Key_Enter)
                                               : key == Qt::Key_Delete;
        if (match) {
            m_action();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
