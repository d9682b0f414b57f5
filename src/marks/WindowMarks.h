#pragma once

#include "checking/Diagnostic.h"
#include "checking/Marks.h"
#include "editor/TextMark.h"

#include <QObject>
#include <QString>
#include <QTimer>

class EditorWindow;
struct TextEdit;

// The marks of one editor window: those of the last compile and those of the last check as
// the user typed, shown together in its text box. Both follow the edits of its text (a line
// edited loses its marks); a text replaced whole (a reload) loses them all. While the caret is
// on a marked line, the status bar shows the line's messages. When typing pauses in a Java
// file, typingPaused() asks for a check. Lives as a child of its window.
class WindowMarks : public QObject
{
    Q_OBJECT

public:
    explicit WindowMarks(EditorWindow &window);

    EditorWindow &window() const { return m_window; }

    // Marks from diagnostics about this window's text; those without a place, or on a line
    // the text does not have, are left out.
    Marks marksFor(const Diagnostics &diagnostics) const;
    void setCompileMarks(Marks marks);
    void setTypingMarks(Marks marks);
    const Marks &compileMarks() const { return m_compileMarks; }
    const Marks &typingMarks() const { return m_typingMarks; }

    // Counts the changes of the text: an answer about an older text is no answer.
    quint64 revision() const { return m_revision; }

    // A note in the window's status bar, each different note once.
    void noteOnce(const QString &note);

Q_SIGNALS:
    // The first change of a Java file's text after a pause: a check will be wanted soon.
    void typingStarted();
    // Typing paused in a Java file: time to check its text.
    void typingPaused();

private:
    void follow(const TextEdit &edit);
    void show();
    void showCaretLineMessages();

    EditorWindow &m_window;
    Marks m_compileMarks;
    Marks m_typingMarks;
    quint64 m_revision = 0;
    QTimer m_pause;
    // The caret's line and its messages as the status bar last showed them.
    int m_shownLine = 0;
    QString m_shownMessage;
    QString m_lastNote;
};
