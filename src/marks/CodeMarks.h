#pragma once

#include "checking/CheckerClient.h"
#include "checking/Diagnostic.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>

#include <optional>

class EditorWindow;
class WindowMarks;

// Errors and warnings at the code, in every editor window: those of the last compile, and
// those our checker finds as the user types (about half a second after typing pauses in a
// Java file, the window's text as it stands, saved or not). The checker serves every window,
// starts at the first edit and ends with the program; it never blocks typing, and when it
// cannot run, the status bar says why once while the compile's marks go on working.
class CodeMarks : public QObject
{
    Q_OBJECT

public:
    static CodeMarks &instance();

    // Follows every editor window shown from now on; called once at the program's start.
    static void install();

    // javac's output of a compile run in `folder`: each open window gets the marks of its
    // file, replacing every earlier compile's, unless its text differs from the file javac
    // read; a file not open gets its marks when it opens before the next compile, unless it
    // changed meanwhile.
    static void markCompileOutput(const QString &output, const QString &folder);

    // Next Error and Previous Error: the caret goes to the next or previous mark through the
    // marks of all windows in order, that mark's window becoming the active one.
    static void goToNextMark();
    static void goToPreviousMark();

    // The marks of a window; null for a window not followed.
    WindowMarks *marksOf(const EditorWindow &window) const;
    // Starts following a window (install() does it for every window shown).
    void follow(EditorWindow &window);

    CheckerClient &checker() { return m_checker; }
    // For tests: the checker run by this command instead of the chosen JDK's.
    void setCheckerCommand(std::optional<CheckerCommand> command)
    {
        m_checkerCommand = std::move(command);
    }

private:
    using DocumentId = CheckerClient::DocumentId;
    struct Followed {
        QPointer<WindowMarks> marks;
        quint64 checkedRevision = 0; // of the text last sent to the checker
        QString checkedFile;
    };
    struct CompiledFile {
        Diagnostics diagnostics;
        QDateTime modified; // the file's time when it was compiled
    };

    CodeMarks();
    CheckerCommand checkerCommand() const;
    void typingStarted();
    void check(DocumentId id);
    void checked(DocumentId id, const Diagnostics &diagnostics);
    void unavailable(const QString &reason);
    void compiled(const QString &output, const QString &folder);
    void goToMark(bool forward);

    CheckerClient m_checker;
    std::optional<CheckerCommand> m_checkerCommand;
    QHash<DocumentId, Followed> m_followed;
    DocumentId m_lastId = 0;
    DocumentId m_lastChecked = 0;
    // By canonical path: the diagnostics of the last compile.
    QHash<QString, CompiledFile> m_compiled;
};
