#include "KeyFilter.h"

#include <QKeyEvent>
#include <QLineEdit>

KeyFilter::KeyFilter(QObject *parent, const QString &extra)
    : QObject(parent)
    , m_extra(extra)
{}

void KeyFilter::install(QLineEdit *box, const QString &extra)
{
    box->installEventFilter(new KeyFilter(box, extra));
}

bool KeyFilter::accepts(QChar c, const QString &extra)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
           u == '\b' || extra.contains(c);
}

bool KeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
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
    // Ctrl with a letter types a control character (Ctrl+V is character 22), whatever the
    // platform puts into the event's text: it is discarded like any other refused character.
    const Qt::KeyboardModifiers mods = key->modifiers();
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && key->key() >= Qt::Key_A &&
        key->key() <= Qt::Key_Z)
        return true;
    const QString typed = key->text();
    if (typed.isEmpty())
        return false; // arrows, Home, End and the like type nothing
    for (const QChar c : typed) {
        if (!accepts(c, m_extra))
            return true;
    }
    return false;
}
