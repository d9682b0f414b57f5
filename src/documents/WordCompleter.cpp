/*
 * Shows a popup word list for one text box through a QCompleter over a string-list model. show()
 * gathers candidates from the box's own text around the caret and from the text of every other
 * open window, loads them into the model and places the popup at the caret. After each key the box
 * handles, keyHandled narrows the loaded list to the word before the caret, and reads the texts
 * again only when nothing is left. While the popup is open, takesKey hands Enter, Return, Escape,
 * Tab and Backtab to it. A chosen word is inserted as only the letters not yet typed.
 */
#include "WordCompleter.h"

#include "DocumentTable.h"
#include "EditorWindow.h"
#include "TextBox.h"
#include "editor/WordCompletion.h"
#include "settings/Settings.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStringListModel>

namespace {

// The list holds this many words, the nearest; typing filters them without reading the text
// again, until none is left.
constexpr qsizetype listLimit = 300;
// keyHandled opens the list only when the word is exactly this long, so a fourth letter does not
// open it again.
constexpr int lettersBeforeTheList = 3;

QStringView wholeText(const EditorView &view)
{
    return view.store().view(0, view.store().length());
}

} // namespace

WordCompleter::WordCompleter(TextBox &box)
    : QObject(&box)
    , m_box(box)
    , m_words(new QStringListModel(this))
    , m_completer(new QCompleter(m_words, this))
{
    m_completer->setWidget(&box);
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    m_completer->setCaseSensitivity(Qt::CaseSensitive);
    // UnsortedModel keeps the nearest-first order that WordCompletion::candidates returns.
    m_completer->setModelSorting(QCompleter::UnsortedModel);
    m_completer->setMaxVisibleItems(10);
    m_completer->popup()->setObjectName(QStringLiteral("completionList"));
    connect(m_completer, qOverload<const QString &>(&QCompleter::activated), this,
            &WordCompleter::insert);
}

QString WordCompleter::prefix() const
{
    // Only the end of the line before the caret: a word is never this long, and a line may be
    // megabytes long.
    constexpr int longestWord = 256;
    const int caret = m_box.position();
    const int lineStart = m_box.store().lineStart(m_box.store().lineOfPosition(caret));
    // Caps the read at longestWord units. Example: caret 1000 on a line starting at 10 gives from
    // = 744, so 256 units are read, and prefixStart picks the word's start inside them.
    const int from = qMax(lineStart, caret - longestWord);
    const QString before = m_box.store().text(from, caret - from);
    return before.mid(WordCompletion::prefixStart(before, int(before.size())));
}

void WordCompleter::complete()
{
    show(prefix());
}

void WordCompleter::show(const QString &prefix)
{
    QList<QStringView> others;
    for (const EditorWindow *window : DocumentTable::openWindows()) {
        // The box's own text is left out here because it goes to candidates separately, together
        // with the caret position.
        if (window->textBox() != &m_box)
            others.append(wholeText(*window->textBox()));
    }
    const QStringList words =
        WordCompletion::candidates(wholeText(m_box), m_box.position(), prefix, others, listLimit);
    // An empty result also hides a list that was still open from an earlier call.
    if (words.isEmpty()) {
        m_completer->popup()->hide();
        return;
    }
    m_words->setStringList(words);
    m_completer->setCompletionPrefix(prefix);
    // The first filtered row is selected, so Enter or Tab takes it without an arrow key.
    m_completer->popup()->setCurrentIndex(m_completer->completionModel()->index(0, 0));
    QRect place = m_box.characterRect(m_box.position());
    // The caret character's rectangle is widened to the widest entry plus the scroll bar, then
    // moved by the viewport's offset inside the box, the widget the completer was given.
    place.setWidth(m_completer->popup()->sizeHintForColumn(0) +
                   m_completer->popup()->verticalScrollBar()->sizeHint().width());
    place.translate(m_box.viewport()->pos());
    m_completer->complete(place);
}

bool WordCompleter::takesKey(const QKeyEvent &event) const
{
    if (!m_completer->popup()->isVisible())
        return false;
    switch (event.key()) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true; // the list's own: it takes the word or closes
    default:
        return false;
    }
}

void WordCompleter::keyHandled(const QKeyEvent &event)
{
    const QString typed = event.text();
    const bool visible = m_completer->popup()->isVisible();
    // With the list closed, a key that types nothing (an arrow, a modifier) has no effect.
    if (!visible && typed.isEmpty())
        return;
    const QString word = prefix();
    if (visible) {
        // Hides the list when no word is left before the caret, or when a key typed nothing and
        // was not Backspace, such as a caret move.
        if (word.isEmpty() || (typed.isEmpty() && event.key() != Qt::Key_Backspace)) {
            m_completer->popup()->hide();
            return;
        }
        m_completer->setCompletionPrefix(word);
        if (m_completer->completionCount() == 0) {
            show(word); // beyond the words listed: the text is read again
            return;
        }
        m_completer->popup()->setCurrentIndex(m_completer->completionModel()->index(0, 0));
        return;
    }
    // The setting is read only at a third letter, not on every key.
    if (word.size() == lettersBeforeTheList && word.endsWith(typed) &&
        Settings::CompleteWords.load())
        show(word);
}

void WordCompleter::insert(const QString &word)
{
    const QString typed = prefix();
    // If the word before the caret no longer starts the chosen word, nothing is inserted. Example:
    // typed "pri" and chosen "println" insert "ntln".
    if (!word.startsWith(typed))
        return;
    m_box.replaceSelection(word.mid(typed.size()));
}
