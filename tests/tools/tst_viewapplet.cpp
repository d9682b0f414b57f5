#include "TestSupport.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "tools/AppletPage.h"
#include "tools/OutputBox.h"
#include "tools/ToolTexts.h"
#include "tools/frmAV.h"
#include "tools/frmViewApplet.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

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
    QByteArray m_path;
    QString m_startDirectory;
    QStringList m_opened; // pages the "browser" was asked to open
    bool m_browserWorks = true;

    // The console's text, recorded when it is shown modally after a run.
    QString m_console;
    bool m_consoleCloseEnabled = false;
    bool m_consoleStayedModal = false;
    int m_consoles = 0;

    void load(frmViewApplet &dialog) { dialog.load(m_source, clockSource); }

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
        qputenv("PATH", m_bin.toUtf8() + ":/usr/bin:/bin");
        m_opened.clear();
        m_browserWorks = true;
        frmViewApplet::setPageOpener([this](const QString &page) {
            m_opened.append(page);
            return m_browserWorks;
        });
        m_console.clear();
        m_consoles = 0;
        m_consoleStayedModal = false;
        Messages::setModalHandler([this](QDialog &dialog) {
            if (auto *console = qobject_cast<frmAV *>(&dialog)) {
                ++m_consoles;
                m_console = console->txtOutput()->text();
                m_consoleCloseEnabled = console->cmdClose()->isEnabled();
                m_consoleStayedModal = console->isVisible() && console->isModal();
            }
            return int(QDialog::Accepted);
        });
    }

    void cleanup()
    {
        frmViewApplet::setPageOpener({});
        QDir::setCurrent(m_startDirectory);
        qputenv("PATH", m_path);
        m_env.reset();
    }

    void defaultsWithoutPage()
    {
        Settings::LastViewer.store(false);
        frmViewApplet dialog;
        load(dialog);
        QCOMPARE(dialog.windowTitle(), "View Applet");
        QCOMPARE(dialog.txtClass()->text(), "com.acme.Clock");
        QCOMPARE(dialog.txtArchive()->text(), "");
        QCOMPARE(dialog.txtWidth()->text(), "300");
        QCOMPARE(dialog.txtHeight()->text(), "300");
        QCOMPARE(dialog.lstParameters()->count(), 0);
        QVERIFY(dialog.optAV()->isChecked());
        QVERIFY(!dialog.cmdAdd()->isEnabled());
        QVERIFY(!dialog.cmdRemove()->isEnabled());
        QVERIFY(dialog.cmdEdit()->isHidden());
        QVERIFY(!dialog.cmdEdit()->isEnabled());
        QVERIFY(dialog.cmdOK()->isDefault());
        QCOMPARE(dialog.pagePath(), m_page);
    }

    // OK writes the page exactly, opens it in the browser and remembers the choice; the next
    // time the dialog starts with what the page says.
    void pageRoundTrip()
    {
        {
            frmViewApplet dialog;
            load(dialog);
            QVERIFY(dialog.optDB()->isChecked());
            dialog.txtArchive()->setText("clock.jar");
            dialog.txtHeight()->setText("200");
            QTest::keyClicks(dialog.txtName(), "speed");
            QVERIFY(dialog.cmdAdd()->isEnabled());
            QTest::keyClicks(dialog.txtValue(), "5");
            QTest::keyClick(dialog.txtValue(), Qt::Key_Return); // Enter adds
            QTest::keyClicks(dialog.txtName(), "colour");
            dialog.cmdAdd()->click();
            QCOMPARE(dialog.txtName()->text(), "");
            QVERIFY(!dialog.cmdAdd()->isEnabled());
            dialog.cmdOK()->click();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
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
        QCOMPARE(loadSetting("Settings", "LastViewer", "-"), "True");

        frmViewApplet again;
        load(again);
        QCOMPARE(again.txtArchive()->text(), "clock.jar");
        QCOMPARE(again.txtWidth()->text(), "300");
        QCOMPARE(again.txtHeight()->text(), "200");
        QCOMPARE(again.lstParameters()->count(), 2);
        QCOMPARE(again.lstParameters()->item(0)->text(), "NAME=\"speed\" VALUE=\"5\"");
        QCOMPARE(again.lstParameters()->item(1)->text(), "NAME=\"colour\" VALUE=\"\"");
    }

    void sizesFromPageAndBox_data()
    {
        QTest::addColumn<QString>("pageWidth");
        QTest::addColumn<QString>("shownWidth");
        QTest::addColumn<QString>("typedHeight");
        QTest::addColumn<QString>("writtenSize");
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
        writeFile(m_page, ("<APPLET CODE=\"com.acme.Clock.class\" WIDTH=\"" + pageWidth +
                           "\" HEIGHT=\"10\">")
                              .toUtf8());
        frmViewApplet dialog;
        load(dialog);
        QCOMPARE(dialog.txtWidth()->text(), shownWidth);
        dialog.txtHeight()->setText(typedHeight);
        dialog.cmdOK()->click();
        QVERIFY2(QString::fromUtf8(readFile(m_page)).contains(writtenSize),
                 qPrintable(QString::fromUtf8(readFile(m_page))));
    }

    // Mistakes only warn; Cancel writes and stores nothing.
    void warningsAndCancel()
    {
        frmViewApplet dialog;
        load(dialog);
        dialog.show();
        QTest::keyClick(dialog.txtName(), Qt::Key_Return); // Enter with an empty name
        QTest::keyClicks(dialog.txtValue(), "lost");
        dialog.cmdAdd()->setEnabled(true);
        dialog.cmdAdd()->click();
        QCOMPARE(dialog.txtValue()->text(), "");
        QCOMPARE(dialog.lstParameters()->count(), 0);

        dialog.txtClass()->clear();
        dialog.cmdOK()->click();
        QVERIFY(dialog.isVisible());
        QVERIFY(!QFile::exists(m_page));

        const QList<Messages::Asked> asked = Messages::takeAsked();
        QCOMPARE(asked.size(), 3);
        QCOMPARE(asked.at(0).text, "Enter Parameter Name!");
        QCOMPARE(asked.at(0).icon, Messages::Icon::Exclamation);
        QCOMPARE(asked.at(1).text, "Enter Parameter Name!");
        QCOMPARE(asked.at(2).text, "Error - Invalid Class Name");
        QCOMPARE(asked.at(2).icon, Messages::Icon::Exclamation);

        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!QFile::exists(m_page));
        QCOMPARE(loadSetting("Settings", "LastViewer", "-"), "-");
    }

    void editingParameters()
    {
        frmViewApplet dialog;
        load(dialog);
        dialog.show();
        for (const char *name : {"a", "b", "c", "d"}) {
            QTest::keyClicks(dialog.txtName(), name);
            QTest::keyClick(dialog.txtName(), Qt::Key_Return);
        }
        QCOMPARE(dialog.lstParameters()->count(), 4);
        QListWidget *list = dialog.lstParameters();
        list->item(0)->setSelected(true);
        list->item(2)->setSelected(true);
        QVERIFY(dialog.cmdRemove()->isEnabled());
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), "NAME=\"b\" VALUE=\"\"");
        QCOMPARE(list->item(1)->text(), "NAME=\"d\" VALUE=\"\"");
        QVERIFY(!dialog.cmdRemove()->isEnabled());

        // Typed characters the boxes do not take are dropped.
        dialog.txtClass()->clear();
        QTest::keyClicks(dialog.txtClass(), "com.a_b$c d9");
        QCOMPARE(dialog.txtClass()->text(), "com.abcd9");
        dialog.txtWidth()->clear();
        QTest::keyClicks(dialog.txtWidth(), "1a2.5-");
        QCOMPARE(dialog.txtWidth()->text(), "125");
    }

    // The viewer: the applet viewer chosen, or taken instead of a browser that would not
    // start; its output goes to the console only when it was chosen.
    void viewers_data()
    {
        QTest::addColumn<bool>("chooseViewer");
        QTest::addColumn<bool>("browserWorks");
        QTest::addColumn<bool>("viewerInstalled");
        QTest::addColumn<QMessageBox::StandardButton>("fallbackAnswer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("consoles");
        QTest::addColumn<QString>("console");
        QTest::addColumn<QString>("lastViewer");
        QTest::addColumn<QStringList>("messages");

        const QString question = "Zephlyn was unable to run your default web browser.\r\n"
                                 "Would you like to view the applet in the JDK appletviewer "
                                 "instead?";
        QTest::newRow("appletviewer") << true << true << true << QMessageBox::NoButton << true << 1
                                      << "viewer -J-Dfile.encoding=UTF-8 -J-Dstdout.encoding=UTF-8 "
                                         "-J-Dstderr.encoding=UTF-8 Clock.html\n{src}\n"
                                      << "False" << QStringList();
        QTest::newRow("appletviewer missing")
            << true << true << false << QMessageBox::NoButton << true << 1 << ""
            << "False"
            << QStringList{"appletviewer was not found. It comes with JDKs up to version 10: "
                           "install one of them, or view the applet in the default browser."};
        QTest::newRow("browser") << false << true << true << QMessageBox::NoButton << true << 0
                                 << ""
                                 << "True" << QStringList();
        QTest::newRow("browser fails, No")
            << false << false << true << QMessageBox::No << false << 0 << ""
            << "-" << QStringList{question};
        QTest::newRow("browser fails, Yes")
            << false << false << true << QMessageBox::Yes << true << 1 << ""
            << "True" << QStringList{question};
    }
    void viewers()
    {
        QFETCH(bool, chooseViewer);
        QFETCH(bool, browserWorks);
        QFETCH(bool, viewerInstalled);
        QFETCH(QMessageBox::StandardButton, fallbackAnswer);
        QFETCH(bool, accepted);
        QFETCH(int, consoles);
        QFETCH(QString, console);
        QFETCH(QString, lastViewer);
        QFETCH(QStringList, messages);

        if (viewerInstalled)
            writeFile(m_bin + "/appletviewer", "#!/bin/sh\necho viewer \"$@\"\npwd\n", true);
        m_browserWorks = browserWorks;
        if (fallbackAnswer != QMessageBox::NoButton)
            Messages::queueAnswer(fallbackAnswer);

        frmViewApplet dialog;
        load(dialog);
        (chooseViewer ? dialog.optAV() : dialog.optDB())->setChecked(true);
        dialog.show();
        dialog.cmdOK()->click();

        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        QCOMPARE(dialog.isVisible(), !accepted);
        QCOMPARE(m_consoles, consoles);
        QCOMPARE(m_console, QString(console).replace("{src}", m_env->scratch() + "/src"));
        if (consoles) {
            QVERIFY(m_consoleCloseEnabled);
            // Shown once, modally: hidden and shown again, it may never appear on screen.
            QVERIFY(m_consoleStayedModal);
        }
        QCOMPARE(loadSetting("Settings", "LastViewer", "-"), lastViewer);
        QStringList asked;
        for (const Messages::Asked &a : Messages::takeAsked())
            asked.append(a.text);
        QCOMPARE(asked, messages);
        QVERIFY(QFile::exists(m_page)); // written before any viewer is tried
        if (consoles)
            QCOMPARE(QDir::currentPath(), QDir(m_env->scratch() + "/src").canonicalPath());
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
        writeFile(m_bin + "/appletviewer", "#!/bin/sh\necho started\nexec sleep 60\n", true);
        frmViewApplet dialog;
        load(dialog);
        dialog.optAV()->setChecked(true);
        QList<bool> duringRun;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                auto *console = qobject_cast<frmAV *>(top);
                if (!console || !console->txtOutput()->text().contains("started"))
                    continue;
                poll.stop();
                duringRun = {console->cmdStop()->isEnabled(), console->cmdClose()->isEnabled()};
                if (how == 0)
                    console->cmdStop()->click();
                else if (how == 1)
                    QTest::keyClick(console, Qt::Key_Escape);
                else
                    console->close();
                duringRun.append(console->isVisible());
            }
        });
        poll.start(50);
        dialog.show();
        dialog.cmdOK()->click();
        QCOMPARE(duringRun, QList<bool>({true, false, true}));
        QCOMPARE(m_consoles, 1);
        QCOMPARE(m_console, "started\n" + StoppedLine() + "\n");
        QVERIFY(m_consoleCloseEnabled);
    }

    // The developer's button opens an existing page in the HTML editor.
    void developerButton()
    {
        storeSetting("Settings", "Brulo's Computer", "True");
        writeFile(m_bin + "/fernwick", "#!/bin/sh\necho \"$@\" > \"$0.args\"\n", true);
        {
            frmViewApplet dialog;
            load(dialog);
            QVERIFY(!dialog.cmdEdit()->isHidden());
            QVERIFY(!dialog.cmdEdit()->isEnabled()); // no page yet
            QVERIFY(dialog.cmdOK()->geometry().right() < dialog.cmdEdit()->geometry().left());
            dialog.cmdOK()->click();
        }
        frmViewApplet dialog;
        load(dialog);
        QVERIFY(dialog.cmdEdit()->isEnabled());
        dialog.cmdEdit()->click();
        QTRY_COMPARE(QString::fromUtf8(readFile(m_bin + "/fernwick.args")), m_page + "\n");

        storeSetting("Settings", "Brulo's Computer", "False");
        frmViewApplet plain;
        load(plain);
        QVERIFY(plain.cmdEdit()->isHidden());
    }
};

QTEST_MAIN(TestViewApplet)
#include "tst_viewapplet.moc"
