/*
 * Tests how a terminal is started in a folder: which program is chosen, how the user is asked to
 * locate one, and what is remembered in Settings::CmdPath. Before each test, init makes a fresh
 * environment and frame, and sets PATH to a scratch "bin dir" that holds only fake terminals. Each
 * fake is a shell script that writes its working folder and arguments to "<its path>.ran". A test
 * stores a setting, sets $TERMINAL, queues message-box answers and a file-dialog handler, then
 * calls startCommandWindow or startCommandWindowFromEditor. It then checks which fake ran, what
 * was asked and what the setting holds, and cleanup checks that the test process's own current
 * folder did not change.
 */
#include "TestSupport.h"
#include "app/MainFrame.h"
#include "documents/DocumentTable.h"
#include "documents/EditorWindow.h"
#include "settings/Settings.h"
#include "tools/CommandWindow.h"
#include "tools/ToolCommands.h"
#include "ui/FileDialog.h"
#include "ui/Messages.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Compared exactly in locate, both as the first prompt and as the prompt repeated after a failed
// pick, so its \r\n breaks must match what the program asks.
const QString question = QStringLiteral(
    "Zephlyn was unable to locate your command prompt program.\r\nNo terminal was found: "
    "install one, for example the package xterm, or locate it yourself.\r\nWould you like "
    "to locate this file yourself?");

} // namespace

class TestCommandWindow : public QObject
{
    Q_OBJECT

private:
    // Recreated in init for every test function, together with m_frame, so no setting or scratch
    // file leaks from one row into the next.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<TestFrame> m_frame;
    QString m_bin;
    // The PATH in force before any test, put back by cleanup because init narrows PATH to the fake
    // folder.
    QByteArray m_path;
    QString m_startDirectory;

    // A fake terminal: records its folder and arguments in "<its path>.ran" and exits.
    QString fakeProgram(const QString &name, bool executable = true)
    {
        // Placed in m_bin, the only PATH folder, so a program found by bare name can only be one
        // of these fakes.
        const QString path = m_bin + "/" + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // $0 is the script's own path, so each fake records into its own file; with no arguments
        // the line is "<folder> " and the trailing blank is trimmed away by ran.
        file.write("#!/bin/sh\necho \"$PWD $*\" > \"$0.ran\"\n");
        file.close();
        // A fake left without the execute bit exists but cannot be started, which is how the
        // "cannot start" cases are made.
        if (executable)
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return path;
    }

    // What each fake program recorded, waiting for the ones expected to run.
    QString ran(const QString &name, bool expected)
    {
        QFile file(m_bin + "/" + name + ".ran");
        // Only expected programs are waited for (qWaitFor's default limit); the marker text makes
        // a failed comparison say plainly that nothing ran.
        if (expected && !QTest::qWaitFor([&] { return file.exists() && file.size() > 0; }))
            return QStringLiteral("<did not run>");
        // A missing record gives an empty string, which callers compare with QString() to mean the
        // program never ran.
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(file.readAll()).trimmed();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_startDirectory = QDir::currentPath();
        m_path = qgetenv("PATH");
        // An inherited $TERMINAL would win over every guess, so it is cleared for the whole run
        // and set only by the rows that need it.
        qunsetenv("TERMINAL");
    }

    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_frame = std::make_unique<TestFrame>();
        // The blank in the folder name makes every fake's path contain a space, so a launcher that
        // splits paths at blanks would fail.
        m_bin = m_env->scratch() + "/bin dir";
        QDir().mkpath(m_bin);
        qputenv("PATH", m_bin.toUtf8());
    }

    void cleanup()
    {
        // The handlers installed by the tests capture locals by reference, so they must not
        // outlive the test function that set them.
        FileDialog::setTestHandler({});
        // The terminal gets its folder; the program's own folder stays.
        QCOMPARE(QDir::currentPath(), m_startDirectory);
        qputenv("PATH", m_path);
        m_frame.reset();
        m_env.reset();
    }

    // The remembered program first, then the guesses in order; what worked is remembered.
    void guesses_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("terminal"); // $TERMINAL, "" for unset
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("started");   // "" when none
        QTest::addColumn<QString>("arguments"); // {folder} stands for the folder
        QTest::addColumn<QString>("storedAfter");

        // With nothing stored, x-terminal-emulator is chosen over xterm, and the one that started
        // becomes the remembered setting.
        QTest::newRow("first use")
            << ""
            << "" << QStringList{"x-terminal-emulator", "xterm"} << "x-terminal-emulator"
            << ""
            << "x-terminal-emulator";
        QTest::newRow("last guess") << ""
                                    << "" << QStringList{"xterm"} << "xterm"
                                    << ""
                                    << "xterm";
        // The setting names a program, whatever it holds: it is never split into words.
        QTest::newRow("remembered name with a blank")
            << "my term"
            << "" << QStringList{"my term", "xterm"} << "my term"
            << ""
            << "my term";
        // $TERMINAL is tried before xdg-terminal-exec, even though both are installed.
        QTest::newRow("$TERMINAL before the others")
            << ""
            << "my term" << QStringList{"my term", "xdg-terminal-exec", "xterm"} << "my term"
            << ""
            << "my term";
        QTest::newRow("the desktop's launcher")
            << ""
            << "" << QStringList{"xdg-terminal-exec", "x-terminal-emulator"} << "xdg-terminal-exec"
            << ""
            << "xdg-terminal-exec";
        // Each named terminal gets its own folder option; xterm and the launchers get none, so
        // their record holds only the folder.
        QTest::newRow("gnome-terminal before konsole")
            << ""
            << "" << QStringList{"konsole", "gnome-terminal", "xterm"} << "gnome-terminal"
            << "--working-directory={folder}"
            << "gnome-terminal";
        QTest::newRow("konsole") << ""
                                 << "" << QStringList{"konsole", "xterm"} << "konsole"
                                 << "--workdir {folder}"
                                 << "konsole";
        QTest::newRow("xfce4-terminal")
            << ""
            << "" << QStringList{"xfce4-terminal", "mate-terminal"} << "xfce4-terminal"
            << "--working-directory={folder}"
            << "xfce4-terminal";
        QTest::newRow("mate-terminal")
            << ""
            << "" << QStringList{"mate-terminal", "lxterminal"} << "mate-terminal"
            << "--working-directory={folder}"
            << "mate-terminal";
        QTest::newRow("lxterminal") << ""
                                    << "" << QStringList{"lxterminal", "alacritty"} << "lxterminal"
                                    << "--working-directory={folder}"
                                    << "lxterminal";
        QTest::newRow("alacritty") << ""
                                   << "" << QStringList{"alacritty", "kitty"} << "alacritty"
                                   << "--working-directory {folder}"
                                   << "alacritty";
        QTest::newRow("kitty") << ""
                               << "" << QStringList{"kitty", "foot"} << "kitty"
                               << "--directory {folder}"
                               << "kitty";
        QTest::newRow("foot") << ""
                              << "" << QStringList{"foot", "xterm"} << "foot"
                              << "--working-directory={folder}"
                              << "foot";
        // A remembered bare name still gets the option that matches that terminal.
        QTest::newRow("remembered by name, with its folder option")
            << "konsole"
            << "" << QStringList{"konsole"} << "konsole"
            << "--workdir {folder}"
            << "konsole";
    }
    void guesses()
    {
        QFETCH(QString, stored);
        QFETCH(QString, terminal);
        QFETCH(QStringList, installed);
        QFETCH(QString, started);
        QFETCH(QString, arguments);
        QFETCH(QString, storedAfter);

        // An empty column means the setting is left unstored, not stored as an empty string.
        if (!stored.isEmpty())
            Settings::CmdPath.store(stored);
        if (!terminal.isEmpty())
            qputenv("TERMINAL", terminal.toUtf8());
        for (const QString &name : installed)
            fakeProgram(name);
        startCommandWindow(m_env->scratch());
        // Cleared at once so the next row starts without it.
        qunsetenv("TERMINAL");

        // canonicalPath resolves symbolic links, so the folder matches the working folder the
        // fake's shell reports.
        const QString scratch = QDir(m_env->scratch()).canonicalPath();
        QCOMPARE(ran(started, true),
                 (scratch + " " + QString(arguments).replace("{folder}", scratch)).trimmed());
        // Only the chosen program may have a record; any other installed fake that ran would leave
        // a non-empty one.
        for (const QString &name : installed) {
            if (name != started)
                QCOMPARE(ran(name, false), QString());
        }
        QCOMPARE(Settings::CmdPath.load(), storedAfter);
        // takeAsked also empties the record, so a silent start must leave no question behind.
        QCOMPARE(Messages::takeAsked().size(), 0);
    }

    // A remembered terminal that no longer starts is not replaced by a guess behind the
    // user's back: they are asked to point to one again, and No keeps the setting.
    void rememberedProgramGone_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<QString>("picked"); // "" cancels the dialog
        QTest::addColumn<QString>("storedAfter");
        QTest::newRow("No") << "oldterm" << QMessageBox::No << ""
                            << "oldterm";
        // The stored text is taken as one file name, not a command line, so neither the installed
        // myterm nor xterm is started.
        QTest::newRow("text with options is one name, No")
            << "myterm --title \"a b\"" << QMessageBox::No << ""
            << "myterm --title \"a b\"";
        QTest::newRow("dialog cancelled") << "oldterm" << QMessageBox::Yes << ""
                                          << "oldterm";
        // "{bin}" is replaced in the test with m_bin, because the full path of the picked file is
        // what gets stored.
        QTest::newRow("another picked") << "oldterm" << QMessageBox::Yes << "newterm"
                                        << "{bin}/newterm";
    }
    void rememberedProgramGone()
    {
        QFETCH(QString, stored);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(QString, picked);
        QFETCH(QString, storedAfter);
        Settings::CmdPath.store(stored);
        // myterm and xterm are installed as decoys; both are checked to stay unrun, proving no
        // guess or word split replaced the stored name.
        fakeProgram("myterm");
        fakeProgram("xterm");
        const QString pickedPath = picked.isEmpty() ? QString() : fakeProgram(picked);
        Messages::queueAnswer(answer);
        FileDialog::setTestHandler(
            [&](const FileDialog &, FileDialog::Mode) -> std::optional<QString> {
                // An empty optional acts as the dialog being cancelled.
                return pickedPath.isEmpty() ? std::optional<QString>() : pickedPath;
            });

        startCommandWindow(m_env->scratch());

        const QList<Messages::Asked> asked = Messages::takeAsked();
        QCOMPARE(asked.size(), 1);
        // The stored text appears in the message verbatim, options and quotes included.
        QCOMPARE(asked.constFirst().text,
                 "Zephlyn was unable to start your command prompt program " + stored +
                     ".\r\nWould you like to locate this file yourself?");
        QCOMPARE(asked.constFirst().buttons, QMessageBox::Yes | QMessageBox::No);
        if (!picked.isEmpty())
            QVERIFY(!ran(picked, true).isEmpty());
        QCOMPARE(ran("xterm", false), QString());
        QCOMPARE(ran("myterm", false), QString());
        QCOMPARE(Settings::CmdPath.load(), QString(storedAfter).replace("{bin}", m_bin));
    }

    // Without any terminal the user is asked to point to one; the one picked is remembered
    // once it starts. One that does not start is said, and the question comes again (answered
    // No here).
    void locate_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<QString>("picked"); // "" cancels the dialog
        QTest::addColumn<bool>("executable");
        QTest::addColumn<bool>("dialogShown");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<QString>("storedAfter");

        QTest::newRow("No") << QMessageBox::No << "" << true << false << false << "";
        QTest::newRow("dialog cancelled") << QMessageBox::Yes << "" << true << true << false << "";
        QTest::newRow("picked, with a blank in its path")
            << QMessageBox::Yes << "my term" << true << true << true << "{bin}/my term";
        QTest::newRow("picked, cannot start")
            << QMessageBox::Yes << "notes.txt" << false << true << false << "";
    }
    void locate()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(QString, picked);
        QFETCH(bool, executable);
        QFETCH(bool, dialogShown);
        QFETCH(bool, starts);
        QFETCH(QString, storedAfter);

        // Starting from an empty setting means the fallback guesses are the only source, and PATH
        // holds no known terminal unless a row creates one.
        Settings::CmdPath.store(QString());
        const QString pickedPath = picked.isEmpty() ? QString() : fakeProgram(picked, executable);
        Messages::queueAnswer(answer);
        // A pick that cannot start produces three messages: the question, "could not be started"
        // (answered Ok), then the question again (answered No).
        const bool askedAgain = !pickedPath.isEmpty() && !starts;
        if (askedAgain) {
            Messages::queueAnswer(QMessageBox::Ok); // the message that it did not start
            Messages::queueAnswer(QMessageBox::No);
        }
        FileDialog &dialog = m_frame->frame().locateProgramDialog();
        // A leftover name checks that the dialog's file name is cleared only after a successful
        // pick.
        dialog.setFileName("left over");
        QStringList titles;
        FileDialog::setTestHandler(
            [&](const FileDialog &shown, FileDialog::Mode mode) -> std::optional<QString> {
                // Any mode other than Open adds a marker, so a save-style dialog would fail the
                // titles comparison.
                titles.append(shown.title() + (mode == FileDialog::Mode::Open ? "" : " (save?)"));
                return pickedPath.isEmpty() ? std::optional<QString>() : pickedPath;
            });

        startCommandWindow(m_env->scratch());

        const QList<Messages::Asked> asked = Messages::takeAsked();
        QCOMPARE(asked.size(), askedAgain ? 3 : 1);
        QCOMPARE(asked.constFirst().text, question);
        if (askedAgain) {
            QCOMPARE(asked.at(1).text, pickedPath + " could not be started.");
            QCOMPARE(asked.at(2).text, question);
        }
        QCOMPARE(asked.constFirst().buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(asked.constFirst().icon, Messages::Icon::Question);
        QCOMPARE(titles,
                 dialogShown ? QStringList{"Locate Command Prompt program"} : QStringList());
        if (!picked.isEmpty())
            QCOMPARE(ran(picked, starts).isEmpty(), !starts);
        QCOMPARE(Settings::CmdPath.load(), QString(storedAfter).replace("{bin}", m_bin));
        // On success the dialog's file name is cleared; on No, cancel or failure the earlier text
        // is kept.
        QCOMPARE(dialog.fileName(), starts ? "" : "left over");
    }

    // A terminal opened for a chosen JDK finds that JDK's javac and java first.
    void terminalFindsTheChosenJdk()
    {
        QProcessEnvironment base;
        base.insert("PATH", "/usr/bin:/bin");
        base.insert("JAVA_HOME", "/old");
        Jdk jdk;
        jdk.home = "/opt/jdk 25";
        // The chosen JDK's bin folder is put in front of PATH with ':' and JAVA_HOME is replaced;
        // for example "/usr/bin:/bin" becomes "/opt/jdk 25/bin:/usr/bin:/bin".
        const QProcessEnvironment chosen = terminalEnvironment(base, ToolJdk{jdk});
        QCOMPARE(chosen.value("PATH"), "/opt/jdk 25/bin:/usr/bin:/bin");
        QCOMPARE(chosen.value("JAVA_HOME"), "/opt/jdk 25");
        // An empty ToolJdk must return the base environment unchanged.
        QCOMPARE(terminalEnvironment(base, ToolJdk{}), base);
        // With no PATH in the base, the result is just the JDK's bin folder, with no stray ':'.
        QCOMPARE(terminalEnvironment({}, ToolJdk{jdk}).value("PATH"), "/opt/jdk 25/bin");
    }

    // From an editor window the terminal opens in the package root of its saved source, or
    // in the file dialog's folder for an untitled one.
    void folderFromEditor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("folder"); // below the scratch folder

        // "package com.acme;" in src/com/acme/Hello.java climbs one folder per package part, two
        // here, which gives src.
        QTest::newRow("in a package")
            << "package com.acme;\r\npublic class Hello {\r\n}" << true << "src";
        QTest::newRow("no package") << "public class Hello {\r\n}" << true << "src/com/acme";
        // Without the semicolon the package line is not taken, so the terminal opens in the
        // source's own folder.
        QTest::newRow("package without semicolon")
            << "package com.acme\r\npublic class Hello {" << true << "src/com/acme";
        // An untitled document has no folder of its own, so the open/save dialog's initial folder
        // set below is used.
        QTest::newRow("untitled") << "package com.acme;\r\npublic class Hello {\r\n}" << false
                                  << "dialog";
    }
    void folderFromEditor()
    {
        QFETCH(QString, text);
        QFETCH(bool, saved);
        QFETCH(QString, folder);

        const QString scratch = QDir(m_env->scratch()).canonicalPath();
        QDir().mkpath(scratch + "/src/com/acme");
        QDir().mkpath(scratch + "/dialog");
        m_frame->frame().openSaveDialog().setInitialFolder(scratch + "/dialog");
        fakeProgram("xterm");
        EditorWindow *window =
            m_frame->newDocument(text, saved ? scratch + "/src/com/acme/Hello.java" : QString());
        startCommandWindowFromEditor(*window);
        // xterm gets no arguments, so its record is exactly the folder it was started in.
        QCOMPARE(ran("xterm", true), scratch + "/" + folder);
    }
};

QTEST_MAIN(TestCommandWindow)
#include "tst_commandwindow.moc"
