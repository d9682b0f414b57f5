/*
 * Keeps one window's compile and typing marks in step with its text. Each edit becomes a
 * line-and-column change that moves both sets and bumps the revision; in a Java file it also
 * restarts a single-shot pause timer whose timeout emits typingPaused. Both sets are merged into
 * the text box without duplicates, and the caret line's messages go to the status bar. A reset of
 * the document drops both sets.
 */
#include "WindowMarks.h"

#include "checking/CheckerClient.h"
#include "documents/Document.h"
#include "documents/EditorWindow.h"
#include "documents/TextBox.h"

#include <QStatusBar>

#include <algorithm>

namespace {

TextMark::Severity severityOf(DiagnosticKind kind)
{
    // Every kind but Error shows as a warning.
    return kind == DiagnosticKind::Error ? TextMark::Severity::Error : TextMark::Severity::Warning;
}

// The status bar has one line: a message's further lines ("symbol:   variable z") follow its
// first, each with its blanks made single.
QString oneLine(const QString &messages)
{
    // E.g. "cannot find symbol\n  symbol:   variable z" becomes "cannot find symbol; symbol:
    // variable z".
    QStringList lines = messages.split(u'\n', Qt::SkipEmptyParts);
    for (QString &line : lines)
        line = line.simplified();
    return lines.join(QLatin1String("; "));
}

void moveWith(Marks &marks, const LineColumnEdit &change)
{
    // An empty set has nothing to move.
    if (!marks.isEmpty())
        marks = marksAfterChange(marks, change);
}

} // namespace

WindowMarks::WindowMarks(EditorWindow &window)
    : QObject(&window)
    , m_window(window)
{
    m_pause.setSingleShot(true);
    // Each edit restarts the single-shot timer, so typingPaused fires only once the text has gone
    // unchanged for the whole interval.
    m_pause.setInterval(CheckerClient::TypingPauseMs);
    connect(&m_pause, &QTimer::timeout, this, &WindowMarks::typingPaused);
    Document &document = window.document();
    connect(&document, &TextDocument::edited, this, &WindowMarks::follow);
    connect(&document, &TextDocument::reset, this, [this] {
        m_compileMarks.clear();
        m_typingMarks.clear();
        // The revision moves on, so that an answer about the text before the reset counts as no
        // answer.
        ++m_revision;
        show();
    });
    connect(window.textBox(), &EditorView::cursorPositionChanged, this,
            &WindowMarks::showCaretLineMessages);
}

Marks WindowMarks::marksFor(const Diagnostics &diagnostics) const
{
    const TextStore &store = m_window.document().store();
    Marks marks;
    for (const Diagnostic &diagnostic : diagnostics) {
        if (diagnostic.line < 1 || diagnostic.line > store.lineCount())
            continue;
        const int start = store.lineStart(diagnostic.line - 1);
        marks.append(markFor(diagnostic, store.view(start, store.lineLength(diagnostic.line - 1))));
    }
    return marks;
}

void WindowMarks::setCompileMarks(Marks marks)
{
    m_compileMarks = std::move(marks);
    show();
}

void WindowMarks::setTypingMarks(Marks marks)
{
    m_typingMarks = std::move(marks);
    show();
}

void WindowMarks::noteOnce(const QString &note)
{
    if (note == m_lastNote)
        return;
    m_lastNote = note;
    m_window.statusBar()->showMessage(note);
}

void WindowMarks::follow(const TextEdit &edit)
{
    ++m_revision;
    const TextStore &store = m_window.document().store();
    const int line = store.lineOfPosition(edit.position);
    const int after = edit.position + int(edit.inserted.size());
    const LineColumnEdit change{line + 1, edit.position - store.lineStart(line) + 1, edit.removed,
                                edit.inserted,
                                after >= store.length() || store.view(after, 1) == u"\n"};
    moveWith(m_compileMarks, change);
    moveWith(m_typingMarks, change);
    show();
    // Only Java files are checked as the user types; other files still have their marks moved.
    if (!m_window.document().filePath().endsWith(QLatin1String(".java"), Qt::CaseInsensitive))
        return;
    // typingStarted is emitted only while the timer is idle, that is, on the first edit after a
    // pause.
    if (!m_pause.isActive())
        Q_EMIT typingStarted();
    m_pause.start();
}

// Both sets together; a check as the user typed often finds what the compile found.
void WindowMarks::show()
{
    TextMarks shown;
    for (const Marks *marks : {&m_compileMarks, &m_typingMarks}) {
        for (const Mark &mark : *marks) {
            const TextMark textMark{mark.line, mark.column, mark.endColumn, severityOf(mark.kind),
                                    mark.message};
            // A typing mark equal to a compile mark is drawn once.
            if (!shown.contains(textMark))
                shown.append(textMark);
        }
    }
    m_window.textBox()->setTextMarks(std::move(shown));
    showCaretLineMessages();
}

// Only what this object showed is taken away, and only a move to another line or a change of
// the marks shows the messages again: the status bar also says other things (a compile).
void WindowMarks::showCaretLineMessages()
{
    TextBox &text = *m_window.textBox();
    const int line = text.caretLine();
    const QString message = oneLine(text.markMessages(line));
    // When neither the line nor its messages changed, the bar is left alone, keeping whatever else
    // it says.
    if (line == m_shownLine && message == m_shownMessage)
        return;
    QStatusBar &bar = *m_window.statusBar();
    if (!message.isEmpty())
        bar.showMessage(message);
    else if (!m_shownMessage.isEmpty() && bar.currentMessage() == m_shownMessage)
        bar.clearMessage();
    m_shownLine = line;
    m_shownMessage = message;
}
