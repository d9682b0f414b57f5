/*
 * Widget tests for the View Applet dialog and the applet console that runs a viewer. Each case
 * gets a fresh TestEnvironment with a scratch source tree and a bin folder placed first on PATH,
 * which holds fake programs written as shell scripts. A recording page opener stands in for the
 * browser, and cleanup restores PATH and the opener and drops the environment. Dialogs load the
 * Clock source, are driven through their boxes and buttons, and are judged by the page file, the
 * LastViewer setting, the messages Messages records, and the AppletViewerRun that runToEnd carries
 * out in an AppletConsole.
 */
#include "TestSupport.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "tools/AppletConsole.h"
#include "tools/AppletPage.h"
#include "tools/OutputBox.h"
#include "tools/ToolProcess.h"
#include "tools/ToolTexts.h"
#include "tools/ViewAppletWindow.h"
#include "ui/Messages.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Loaded with this text, the class box shows com.acme.Clock, and the page belongs two folders
// above the source.
const QString clockSource = QStringLiteral("package com.acme;\r\n"
                                           "public class Clock extends java.applet.Applet {\r\n"
                                           "}\r\n");

} // namespace

class TestViewApplet : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    QString m_source; // <scratch>/src/com/acme/Clock.java
    QString m_page;   // <scratch>/src/Clock.html
    QString m_bin;    // fake programs
    // PATH as found at start, put back after every case.
    QByteArray m_path;
    // Compared in cleanup, so no case may leave the process in another folder.
    QString m_startDirectory;
    QStringList m_opened; // pages the "browser" was asked to open
    // What the recording opener reports back. false stands for a browser that failed to start.
    bool m_browserWorks = true;

    void load(ViewAppletWindow &dialog) { dialog.load(m_source, clockSource); }

    // Runs an applet viewer in a console to its end; the console's text, or "<no end>".
    static QString runToEnd(AppletConsole &console, const AppletViewerRun &viewer)
    {
        // The wait is capped at 30 s. "<no end>" turns a hang into a failed comparison rather than
        // a stuck test.
        console.runViewer(viewer.command, viewer.folder, viewer.showOutput);
        if (!QTest::qWaitFor([&] { return !console.isRunning(); }, 30000))
            return QStringLiteral("<no end>");
        return console.outputBox()->text();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_startDirectory = QDir::currentPath();
        m_path = qgetenv("PATH");
    }

    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        QDir().mkpath(m_env->scratch() + "/src/com/acme");
        m_source = m_env->scratch() + "/src/com/acme/Clock.java";
        m_page = m_env->scratch() + "/src/Clock.html";
        m_bin = m_env->scratch() + "/bin";
        QDir().mkpath(m_bin);
        // Fake programs in m_bin are found before any real ones, while /usr/bin and /bin still
        // supply sh, sleep and pwd for the scripts.
        qputenv("PATH", m_bin.toUtf8() + ":/usr/bin:/bin");
        m_opened.clear();
        m_browserWorks = true;
        // Each page is recorded instead of opened, and the result of the last setting of
        // m_browserWorks is returned.
        ViewAppletWindow::setPageOpener([this](const QString &page) {
            m_opened.append(page);
            return m_browserWorks;
        });
    }

    void cleanup()
    {
        ViewAppletWindow::setPageOpener({});
        qputenv("PATH", m_path);
        m_env.reset();
        // No viewer ever moves the whole program to another folder.
        QCOMPARE(QDir::currentPath(), m_startDirectory);
    }

    void defaultsWithoutPage()
    {
        // LastViewer false makes the applet viewer option start checked. With no page on disk, the
        // dialog shows 300 by 300, no archive and no parameters.
        Settings::LastViewer.store(false);
        ViewAppletWindow dialog;
        load(dialog);
        QCOMPARE(dialog.windowTitle(), "View Applet");
        QCOMPARE(dialog.classBox()->text(), "com.acme.Clock");
        QCOMPARE(dialog.archiveBox()->text(), "");
        QCOMPARE(dialog.widthBox()->text(), "300");
        QCOMPARE(dialog.heightBox()->text(), "300");
        QCOMPARE(dialog.parameterList()->count(), 0);
        QVERIFY(dialog.appletViewerOption()->isChecked());
        // Add needs a typed name and Remove needs a selection. The edit button stays hidden unless
        // the developer setting is stored.
        QVERIFY(!dialog.addButton()->isEnabled());
        QVERIFY(!dialog.removeButton()->isEnabled());
        QVERIFY(dialog.editButton()->isHidden());
        QVERIFY(!dialog.editButton()->isEnabled());
        QVERIFY(dialog.okButton()->isDefault());
        // The page path comes from the source's package: two folders up, then Clock.html.
        QCOMPARE(dialog.pagePath(), m_page);
    }

    // OK writes the page exactly, opens it in the browser and remembers the choice; the next
    // time the dialog starts with what the page says.
    void pageRoundTrip()
    {
        {
            ViewAppletWindow dialog;
            load(dialog);
            // Here the browser option starts checked.
            QVERIFY(dialog.browserOption()->isChecked());
            dialog.archiveBox()->setText("clock.jar");
            dialog.heightBox()->setText("200");
            QTest::keyClicks(dialog.nameBox(), "speed");
            QVERIFY(dialog.addButton()->isEnabled());
            QTest::keyClicks(dialog.valueBox(), "5");
            // Return in the value box adds the parameter, just like Add.
            QTest::keyClick(dialog.valueBox(), Qt::Key_Return); // Enter adds
            QTest::keyClicks(dialog.nameBox(), "colour");
            dialog.addButton()->click();
            // After an add the name box is cleared and Add turns off until a name is typed again.
            QCOMPARE(dialog.nameBox()->text(), "");
            QVERIFY(!dialog.addButton()->isEnabled());
            dialog.okButton()->click();
            // The block destroys the dialog before the file and setting are checked.
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        // The browser was asked once, for the written page.
        QCOMPARE(m_opened, QStringList{m_page});
        QCOMPARE(QString::fromUtf8(readFile(m_page)),
                 "<HTML>\r\n"
                 "<TITLE> Clock</TITLE>\r\n"
                 "<BODY>\r\n"
                 "<APPLET CODE=\"com.acme.Clock.class\" ARCHIVE=\"clock.jar\" "
                 "WIDTH=\"300\" HEIGHT=\"200\">\r\n"
                 "<PARAM NAME=\"speed\" VALUE=\"5\">\r\n"
                 "<PARAM NAME=\"colour\" VALUE=\"\">\r\n"
                 "</APPLET>\r\n"
                 "</BODY>\r\n"
                 "</HTML>\r\n");
        // Choosing the browser stores LastViewer as True.
        QCOMPARE(loadSetting("Settings", "LastViewer", "-"), "True");

        // A new dialog fills its fields from the page just written.
        ViewAppletWindow again;
        load(again);
        QCOMPARE(again.archiveBox()->text(), "clock.jar");
        QCOMPARE(again.widthBox()->text(), "300");
        QCOMPARE(again.heightBox()->text(), "200");
        QCOMPARE(again.parameterList()->count(), 2);
        QCOMPARE(again.parameterList()->item(0)->text(), "NAME=\"speed\" VALUE=\"5\"");
        QCOMPARE(again.parameterList()->item(1)->text(), "NAME=\"colour\" VALUE=\"\"");
    }

    void sizesFromPageAndBox_data()
    {
        QTest::addColumn<QString>("pageWidth");
        QTest::addColumn<QString>("shownWidth");
        QTest::addColumn<QString>("typedHeight");
        QTest::addColumn<QString>("writtenSize");
        // A page width of 0 shows as 300, and a typed height of 99999 is written as 300.
        QTest::newRow("zero width, large height") << "0"
                                                  << "300"
                                                  << "99999"
                                                  << "WIDTH=\"300\" HEIGHT=\"300\"";
        QTest::newRow("empty width") << ""
                                     << "300"
                                     << "150"
                                     << "WIDTH=\"300\" HEIGHT=\"150\"";
        QTest::newRow("kept") << "640"
                              << "640"
                              << "32767"
                              << "WIDTH=\"640\" HEIGHT=\"32767\"";
    }
    void sizesFromPageAndBox()
    {
        QFETCH(QString, pageWidth);
        QFETCH(QString, shownWidth);
        QFETCH(QString, typedHeight);
        QFETCH(QString, writtenSize);
        // The page holds only an APPLET tag, with the width under test and a height of 10 that the
        // typed height replaces.
        writeFile(m_page, ("<APPLET CODE=\"com.acme.Clock.class\" WIDTH=\"" + pageWidth +
                           "\" HEIGHT=\"10\">")
                              .toUtf8());
        ViewAppletWindow dialog;
        load(dialog);
        QCOMPARE(dialog.widthBox()->text(), shownWidth);
        dialog.heightBox()->setText(typedHeight);
        dialog.okButton()->click();
        QVERIFY2(QString::fromUtf8(readFile(m_page)).contains(writtenSize),
                 qPrintable(QString::fromUtf8(readFile(m_page))));
    }

    // Mistakes only warn; Cancel writes and stores nothing.
    void warningsAndCancel()
    {
        ViewAppletWindow dialog;
        load(dialog);
        dialog.show();
        // Return with an empty name warns instead of adding a row.
        QTest::keyClick(dialog.nameBox(), Qt::Key_Return); // Enter with an empty name
        QTest::keyClicks(dialog.valueBox(), "lost");
        // Add is forced on to reach its own check. The warning repeats, the value box is cleared
        // and no row is added.
        dialog.addButton()->setEnabled(true);
        dialog.addButton()->click();
        QCOMPARE(dialog.valueBox()->text(), "");
        QCOMPARE(dialog.parameterList()->count(), 0);

        // With an empty class name, OK warns, the dialog stays open and no page is written.
        dialog.classBox()->clear();
        dialog.okButton()->click();
        QVERIFY(dialog.isVisible());
        QVERIFY(!QFile::exists(m_page));

        // Messages recorded the three warnings in order instead of showing them.
        const QList<Messages::Asked> asked = Messages::takeAsked();
        QCOMPARE(asked.size(), 3);
        QCOMPARE(asked.at(0).text, "Enter Parameter Name!");
        QCOMPARE(asked.at(0).icon, Messages::Icon::Exclamation);
        QCOMPARE(asked.at(1).text, "Enter Parameter Name!");
        QCOMPARE(asked.at(2).text, "Error - Invalid Class Name");
        QCOMPARE(asked.at(2).icon, Messages::Icon::Exclamation);

        // Escape rejects the dialog. LastViewer stays unstored, so its lookup gives the "-"
        // default.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!QFile::exists(m_page));
        QCOMPARE(loadSetting("Settings", "LastViewer", "-"), "-");
    }

    void editingParameters()
    {
        ViewAppletWindow dialog;
        load(dialog);
        dialog.show();
        // Return in the name box adds each name with an empty value.
        for (const char *name : {"a", "b", "c", "d"}) {
            QTest::keyClicks(dialog.nameBox(), name);
            QTest::keyClick(dialog.nameBox(), Qt::Key_Return);
        }
        QCOMPARE(dialog.parameterList()->count(), 4);
        QListWidget *list = dialog.parameterList();
        list->item(0)->setSelected(true);
        list->item(2)->setSelected(true);
        QVERIFY(dialog.removeButton()->isEnabled());
        // Delete removes every selected row, leaving b and d. With nothing selected afterwards,
        // Remove turns off.
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), "NAME=\"b\" VALUE=\"\"");
        QCOMPARE(list->item(1)->text(), "NAME=\"d\" VALUE=\"\"");
        QVERIFY(!dialog.removeButton()->isEnabled());

        // Typed characters the boxes do not take are dropped.
        dialog.classBox()->clear();
        // The class box drops the blank and the dash, and the width box keeps only digits.
        QTest::keyClicks(dialog.classBox(), "com.a_b$c d9-");
        QCOMPARE(dialog.classBox()->text(), "com.a_b$cd9");
        dialog.widthBox()->clear();
        QTest::keyClicks(dialog.widthBox(), "1a2.5-");
        QCOMPARE(dialog.widthBox()->text(), "125");
    }

    // The viewer: the applet viewer chosen, or taken instead of a browser that would not
    // start; it runs in the page's folder, and its output goes to the console only when it
    // was chosen.
    void viewers_data()
    {
        QTest::addColumn<bool>("chooseViewer");
        QTest::addColumn<bool>("browserWorks");
        QTest::addColumn<bool>("viewerInstalled");
        // NoButton marks rows where no fallback question is expected, so no answer is queued.
        QTest::addColumn<QMessageBox::StandardButton>("fallbackAnswer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("viewerRun");
        QTest::addColumn<QString>("console");
        QTest::addColumn<QString>("lastViewer");
        QTest::addColumn<QStringList>("messages");

        const QString question = "Zephlyn was unable to run your default web browser.\r\n"
                                 "Would you like to view the applet in the JDK appletviewer "
                                 "instead?";
        // The chosen viewer runs in the src folder. Its console shows the arguments and then the
        // working folder, and LastViewer is stored as False.
        QTest::newRow("appletviewer")
            << true << true << true << QMessageBox::NoButton << true << true
            << "viewer -J-Dfile.encoding=UTF-8 -J-Dstdout.encoding=UTF-8 "
               "-J-Dstderr.encoding=UTF-8 Clock.html\n{src}\n"
            << "False" << QStringList();
        // A missing viewer still gives an accepted dialog and a run, with an empty console and a
        // message saying where the viewer comes from.
        QTest::newRow("appletviewer missing")
            << true << true << false << QMessageBox::NoButton << true << true << ""
            << "False"
            << QStringList{"appletviewer was not found. It comes with JDKs up to version 10: "
                           "install one of them, or view the applet in the default browser."};
        // A working browser means no viewer run, and LastViewer becomes True.
        QTest::newRow("browser") << false << true << true << QMessageBox::NoButton << true << false
                                 << ""
                                 << "True" << QStringList();
        // The browser fails and No is answered: the dialog stays open and nothing is stored.
        QTest::newRow("browser fails, No")
            << false << false << true << QMessageBox::No << false << false << ""
            << "-" << QStringList{question};
        // With Yes the viewer runs in place of the browser. Its output stays out of the console
        // because the browser was the choice.
        QTest::newRow("browser fails, Yes")
            << false << false << true << QMessageBox::Yes << true << true << ""
            << "True" << QStringList{question};
    }
    void viewers()
    {
        QFETCH(bool, chooseViewer);
        QFETCH(bool, browserWorks);
        QFETCH(bool, viewerInstalled);
        QFETCH(QMessageBox::StandardButton, fallbackAnswer);
        QFETCH(bool, accepted);
        QFETCH(bool, viewerRun);
        QFETCH(QString, console);
        QFETCH(QString, lastViewer);
        QFETCH(QStringList, messages);

        if (viewerInstalled)
            writeFile(m_bin + "/appletviewer", "#!/bin/sh\necho viewer \"$@\"\npwd\n", true);
        m_browserWorks = browserWorks;
        if (fallbackAnswer != QMessageBox::NoButton)
            Messages::queueAnswer(fallbackAnswer);

        ViewAppletWindow dialog;
        load(dialog);
        (chooseViewer ? dialog.appletViewerOption() : dialog.browserOption())->setChecked(true);
        dialog.show();
        dialog.okButton()->click();

        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        QCOMPARE(dialog.isVisible(), !accepted);
        QCOMPARE(dialog.appletViewerRun().has_value(), viewerRun);
        QCOMPARE(loadSetting("Settings", "LastViewer", "-"), lastViewer);
        QVERIFY(QFile::exists(m_page)); // written before any viewer is tried
        if (const std::optional<AppletViewerRun> viewer = dialog.appletViewerRun()) {
            QCOMPARE(viewer->folder, m_env->scratch() + "/src");
            AppletConsole shown;
            QCOMPARE(
                runToEnd(shown, *viewer),
                QString(console).replace("{src}", QDir(m_env->scratch() + "/src").canonicalPath()));
            // Once the run has ended, Close is enabled and Stop disabled.
            QVERIFY(shown.closeButton()->isEnabled());
            QVERIFY(!shown.stopButton()->isEnabled());
            // Shown once, modally: hidden and shown again, it may never appear on screen.
            QVERIFY(shown.isVisible() && shown.isModal());
        }
        QStringList asked;
        for (const Messages::Asked &a : Messages::takeAsked())
            asked.append(a.text);
        QCOMPARE(asked, messages);
    }

    // An applet viewer that does not end is stopped from its console: Stop, Esc and the
    // close box during the run stop it; the console says so and can then be closed.
    void viewerStopped_data()
    {
        QTest::addColumn<int>("how"); // 0 Stop, 1 Esc, 2 close box
        QTest::newRow("Stop") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("close box") << 2;
    }
    void viewerStopped()
    {
        QFETCH(int, how);
        // The script prints once and then sleeps, so standardOutput fires a single time while the
        // viewer is still running.
        writeFile(m_bin + "/appletviewer", "#!/bin/sh\necho started\nexec sleep 60\n", true);
        AppletConsole console;
        QList<bool> duringRun;
        // The handler records Stop and Close as they are during the run, stops the viewer the way
        // the row chooses, and then records whether the console is still visible.
        connect(console.process(), &ToolProcess::standardOutput, &console, [&] {
            duringRun = {console.stopButton()->isEnabled(), console.closeButton()->isEnabled()};
            if (how == 0)
                console.stopButton()->click();
            else if (how == 1)
                QTest::keyClick(&console, Qt::Key_Escape);
            else
                console.close();
            duringRun.append(console.isVisible());
        });
        const QString text =
            runToEnd(console, {{QStringLiteral("appletviewer"), {}}, m_env->scratch(), true});
        // During the run Stop is on and Close is off, and each way of stopping leaves the console
        // showing.
        QCOMPARE(duringRun, QList<bool>({true, false, true}));
        // The output before the stop is followed by the stopped line.
        QCOMPARE(text, "started\n" + stoppedLine() + "\n");
        QVERIFY(console.closeButton()->isEnabled());
        console.closeButton()->click();
        QVERIFY(!console.isVisible());
    }

    // The developer's button opens an existing page in the HTML editor.
    void developerButton()
    {
        // With this setting stored as True, the dialog shows the edit button.
        storeSetting("Settings", "Brulo's Computer", "True");
        // The fake editor writes its arguments to a file next to itself.
        writeFile(m_bin + "/fernwick", "#!/bin/sh\necho \"$@\" > \"$0.args\"\n", true);
        {
            ViewAppletWindow dialog;
            load(dialog);
            QVERIFY(!dialog.editButton()->isHidden());
            // The button stays disabled until a page exists. The OK below writes one.
            QVERIFY(!dialog.editButton()->isEnabled()); // no page yet
            // The edit button sits to the right of OK.
            QVERIFY(dialog.okButton()->geometry().right() < dialog.editButton()->geometry().left());
            dialog.okButton()->click();
        }
        ViewAppletWindow dialog;
        load(dialog);
        QVERIFY(dialog.editButton()->isEnabled());
        dialog.editButton()->click();
        // QTRY waits because the editor starts and writes its file asynchronously.
        QTRY_COMPARE(QString::fromUtf8(readFile(m_bin + "/fernwick.args")), m_page + "\n");

        // Stored as False, the setting hides the button again.
        storeSetting("Settings", "Brulo's Computer", "False");
        ViewAppletWindow plain;
        load(plain);
        QVERIFY(plain.editButton()->isHidden());
    }
};

// The widgets need the application object that QTEST_MAIN creates.
QTEST_MAIN(TestViewApplet)
#include "tst_viewapplet.moc"
