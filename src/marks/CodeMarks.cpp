/*
 * Keeps error marks on editor windows from two sources: a checker that runs while the user types,
 * and the output of a javac compile. One CodeMarks object follows each shown window through a
 * WindowMarks keyed by a DocumentId. A start of typing prepares the checker, a pause sends the
 * window's text, and an answer is dropped when the revision has moved on. Compile output is stored
 * by canonical path together with the file's modification time, and is applied to open windows and
 * to windows shown later while the file is unchanged.
 */
#include "CodeMarks.h"

#include "MarkWalk.h"
#include "WindowMarks.h"
#include "checking/CheckerLaunch.h"
#include "checking/JavacOutput.h"
#include "documents/Document.h"
#include "documents/DocumentEvents.h"
#include "documents/DocumentTable.h"
#include "documents/EditorWindow.h"
#include "documents/TextBox.h"
#include "java/SourceIntrospection.h"
#include "jdk/ClassPath.h"
#include "jdk/JdkSettings.h"
#include "settings/Settings.h"
#include "ui/Workspace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardPaths>
#include <QStatusBar>

namespace {

// The same file under every name it has; a path that does not exist (yet) stays as it is.
QString canonicalPath(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // For a file that does not exist, canonicalFilePath is empty, so the absolute path is used
    // instead.
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

QDateTime modifiedTime(const QString &path)
{
    return QFileInfo(path).lastModified();
}

// The package root of a source, as the compile finds it; the source's folder when its text
// has no readable package declaration.
QString packageRoot(const QString &text, const QString &path)
{
    const std::optional<QString> className = qualifiedClassName(text);
    return className ? classRootDirectory(*className, path) : QFileInfo(path).absolutePath();
}

} // namespace

CodeMarks &CodeMarks::instance()
{
    // A child of the application: the checker ends when the program does.
    static auto *marks = new CodeMarks;
    return *marks;
}

CodeMarks::CodeMarks()
    : QObject(QCoreApplication::instance())
{
    connect(&m_checker, &CheckerClient::checked, this, &CodeMarks::checked);
    connect(&m_checker, &CheckerClient::skipped, this,
            [this](DocumentId id, const QString &reason) {
                if (WindowMarks *marks = m_followed.value(id).marks)
                    marks->noteOnce(reason);
            });
    connect(&m_checker, &CheckerClient::unavailable, this, &CodeMarks::unavailable);
}

void CodeMarks::install()
{
    // Only windows shown after this connection are followed, so install must run before the first
    // window appears.
    connect(&DocumentEvents::instance(), &DocumentEvents::windowShown, &instance(),
            [](EditorWindow *window) { instance().follow(*window); });
}

void CodeMarks::markCompileOutput(const QString &output, const QString &folder)
{
    instance().compiled(output, folder);
}

void CodeMarks::goToNextMark()
{
    instance().goToMark(true);
}

void CodeMarks::goToPreviousMark()
{
    instance().goToMark(false);
}

WindowMarks *CodeMarks::marksOf(const EditorWindow &window) const
{
    for (const Followed &followed : m_followed) {
        if (followed.marks && &followed.marks->window() == &window)
            return followed.marks;
    }
    return nullptr;
}

void CodeMarks::follow(EditorWindow &window)
{
    // A window shown again keeps its marks object instead of getting a second one.
    if (marksOf(window))
        return;
    auto *marks = new WindowMarks(window);
    // Ids only grow, so the id of a closed window is not handed out again, and a late checker
    // answer for it finds no marks.
    const DocumentId id = ++m_lastId;
    m_followed.insert(id, {marks, 0, {}});
    connect(marks, &WindowMarks::typingStarted, this, &CodeMarks::typingStarted);
    connect(marks, &WindowMarks::typingPaused, this, [this, id] { check(id); });
    // The marks object goes with its window; its entry and the checker's state for it are dropped.
    connect(marks, &QObject::destroyed, this, [this, id] {
        m_followed.remove(id);
        m_checker.forget(id);
    });
    const QString path = window.document().filePath();
    if (path.isEmpty())
        return;
    const auto compiled = m_compiled.constFind(canonicalPath(path));
    // Marks from the last compile reach a window opened later only while the file's modification
    // time still matches, so a file edited since gets no stale marks.
    if (compiled != m_compiled.cend() && compiled->modified == modifiedTime(path))
        marks->setCompileMarks(marks->marksFor(compiled->diagnostics));
}

CheckerCommand CodeMarks::checkerCommand() const
{
    // A command that was set takes precedence. Otherwise the java of the chosen JDK home is used,
    // or the first java on this process's search path when no home is chosen.
    if (m_checkerCommand)
        return *m_checkerCommand;
    const QString home = Settings::JdkHome.load();
    const QString java = home.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("java"))
                                        : QDir(home).filePath(QStringLiteral("bin/java"));
    return CheckerLaunch::command(
        java, CheckerLaunch::checkerJar(QCoreApplication::applicationDirPath()));
}

// The checker starts while the user is still typing, so that it is ready by the pause.
void CodeMarks::typingStarted()
{
    // With check-as-you-type off, no checker is prepared.
    if (!Settings::CheckAsYouType.load())
        return;
    m_checker.setCommand(checkerCommand());
    m_checker.prepare();
}

void CodeMarks::check(DocumentId id)
{
    // operator[] adds an entry for an id that is no longer followed; that entry has no marks, so
    // the check stops.
    Followed &followed = m_followed[id];
    WindowMarks *marks = followed.marks;
    if (!marks)
        return;
    if (!Settings::CheckAsYouType.load()) {
        // Turning the setting off clears the typing marks at the next pause.
        marks->setTypingMarks({});
        return;
    }
    const Document &document = marks->window().document();
    const QString file = QFileInfo(document.filePath()).absoluteFilePath();
    CheckerClient::CheckRequest request;
    request.file = file;
    request.text = document.plainText();
    const QString root = packageRoot(request.text, file);
    request.sourcePath = {root};
    // The same class path a compile gets, built from the current settings and environment at every
    // check; the package root is the only source folder.
    request.classPath = classPathEntries({root, libraryJars(root), Settings::ClassPath.load(),
                                          qEnvironmentVariable("CLASSPATH"), QDir::homePath()});
    // The revision and file are recorded before sending, so checked can tell whether the answer
    // still fits the text.
    followed.checkedRevision = marks->revision();
    followed.checkedFile = file;
    m_lastChecked = id;
    m_checker.setCommand(checkerCommand());
    m_checker.check(id, request);
}

// An answer about a text that changed since is dropped: the check of the new text follows
// the next pause.
void CodeMarks::checked(DocumentId id, const Diagnostics &diagnostics)
{
    const Followed followed = m_followed.value(id);
    if (!followed.marks || followed.marks->revision() != followed.checkedRevision)
        return;
    Diagnostics own;
    for (const Diagnostic &diagnostic : diagnostics) {
        // Diagnostics about other files on the source path are left out; only the checked file
        // gets marks.
        if (diagnostic.file == followed.checkedFile)
            own.append(diagnostic);
    }
    followed.marks->setTypingMarks(followed.marks->marksFor(own));
}

void CodeMarks::unavailable(const QString &reason)
{
    EditorWindow *window = activeEditorWindow();
    if (!window) {
        // With no active editor window, the message goes to the window checked last, while it is
        // still followed.
        if (WindowMarks *marks = m_followed.value(m_lastChecked).marks)
            window = &marks->window();
    }
    if (window)
        window->statusBar()->showMessage(reason);
}

void CodeMarks::compiled(const QString &output, const QString &folder)
{
    // Each compile replaces every earlier result, including those for files this compile did not
    // report.
    m_compiled.clear();
    for (const Diagnostic &diagnostic : parseJavacOutput(output, folder)) {
        if (diagnostic.file.isEmpty())
            continue;
        CompiledFile &file = m_compiled[canonicalPath(diagnostic.file)];
        // The time is read once per file, at its first diagnostic, and is compared later in
        // follow.
        if (file.diagnostics.isEmpty())
            file.modified = modifiedTime(diagnostic.file);
        file.diagnostics.append(diagnostic);
    }
    // javac read the files as saved: a window whose text differs from its file (changed and
    // not saved, or changed while javac ran) would get marks on the wrong lines.
    for (const Followed &followed : std::as_const(m_followed)) {
        if (!followed.marks)
            continue;
        const Document &document = followed.marks->window().document();
        const QString path = document.filePath();
        // A window with no file, or with unsaved changes, has its compile marks cleared.
        const Diagnostics diagnostics = path.isEmpty() || document.isModified()
                                            ? Diagnostics()
                                            : m_compiled.value(canonicalPath(path)).diagnostics;
        followed.marks->setCompileMarks(followed.marks->marksFor(diagnostics));
    }
}

void CodeMarks::goToMark(bool forward)
{
    const QList<EditorWindow *> windows = DocumentTable::openWindows();
    QList<TextMarks> marks;
    for (const EditorWindow *window : windows)
        marks.append(window->textBox()->textMarks());
    MarkPlace from{-1, 0, 0};
    if (EditorWindow *active = activeEditorWindow(); active && windows.contains(active)) {
        const TextBox &text = *active->textBox();
        const int line = text.store().lineOfPosition(text.position());
        from = {int(windows.indexOf(active)), line + 1,
                text.position() - text.store().lineStart(line) + 1};
    }
    const std::optional<MarkPlace> to = nextMark(marks, from, forward);
    if (!to)
        return;
    EditorWindow &window = *windows[to->window];
    if (QMdiSubWindow *sub = window.subWindow(); sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
    TextBox &text = *window.textBox();
    const TextStore &store = text.store();
    // The text may have changed since the mark was made: the line is capped at the line count, and
    // the column is clamped between the line's start and its end.
    const int line = std::min(to->line, store.lineCount()) - 1;
    text.moveCaret(store.lineStart(line) + std::clamp(to->column - 1, 0, store.lineLength(line)));
    text.ensureCaretVisible();
    text.setFocus();
}
