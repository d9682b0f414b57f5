/*
 * Drives the Find in Files window end to end. Each test opens the window through showFindInFiles
 * with a TestFrame document active, then reads its boxes, result list and status line. init writes
 * a small project before every test and resets the shared search record and message queue. cleanup
 * closes any window left open, so every test starts with none. A search started by a click is
 * still running when the click returns, so tests wait on the searchFinished signal or poll
 * isSearching. Both the Stop button and closing the window end a search that is still under way.
 */
#include "app/MainFrame.h"
#include "documents/Document.h"
#include "documents/EditorWindow.h"
#include "documents/TextBox.h"
#include "search/FileMatchList.h"
#include "search/FindInFilesWindow.h"
#include "search/SearchCommands.h"
#include "search/SearchState.h"
#include "ui/Messages.h"
#include "ui/Workspace.h"

#include "TestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

// The Find in Files window as Edit > Find in Files... opens it.
class TestFindInFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Resets the shared search record, so a folder stored by an earlier test's search cannot
        // prime this test's window.
        searchState() = SearchState{};
        // Drains the messages asked so far, so the closing takeAsked().isEmpty() checks see only
        // boxes raised by this test.
        Messages::takeAsked();
        m_root = m_environment.scratch() + "/project";
        // Hello.java and Tool.java each hold needle on one line, Top.java holds none, and
        // Outside.java lies outside src. A search of src therefore looks at 3 files and finds 2
        // lines in 2 of them.
        writeFile(m_root + "/src/com/example/Hello.java",
                  "package com.example;\n\nclass Hello {\n    int needle;\n}\n");
        writeFile(m_root + "/src/com/example/util/Tool.java",
                  "package com.example.util;\nclass Tool { String needle = \"needle\"; }\n");
        writeFile(m_root + "/src/Top.java", "class Top {}\n");
        writeFile(m_root + "/Outside.java", "int needle;\n");
    }

    void cleanup()
    {
        // QTRY_VERIFY processes events between tries, so a window whose close completes later
        // still gets the time to go.
        if (FindInFilesWindow *window = openFindInFilesWindow())
            window->close();
        QTRY_VERIFY(!openFindInFilesWindow());
    }

    // The window opens on the active file's package root with the selection as its query, or
    // for an untitled document on the folder searched last.
    void primedFromTheActiveDocument()
    {
        TestFrame frame;
        const QString path = m_root + "/src/com/example/Hello.java";
        EditorWindow *window = frame.newDocument(
            QStringLiteral("package com.example;\r\n\r\nclass Hello {\r\n    int needle;\r\n}"),
            path);
        // Offset 47 is the word needle. The 20-character package line, its CR-LF, the empty line's
        // CR-LF, the 13 characters of "class Hello {" and their CR-LF make 39, and "    int " adds
        // 8.
        window->textBox()->setSelection(47, 6);
        showFindInFiles();
        FindInFilesWindow *find = openFindInFilesWindow();
        QVERIFY(find);
        QVERIFY(find->isVisible());
        QCOMPARE(find->queryBox()->text(), QStringLiteral("needle"));
        // The folder offered is the package root: com.example stripped from src/com/example leaves
        // src. The comparison goes through QDir::cleanPath, so the expected form is the cleaned
        // path.
        QCOMPARE(find->folderBox()->text(), QDir::cleanPath(m_root + "/src"));
        QCOMPARE(find->patternBox()->text(), QStringLiteral("*.java"));
        QVERIFY(find->findButton()->isEnabled());
        // No search is running yet, so only Find is enabled.
        QVERIFY(!find->stopButton()->isEnabled());

        // A search stores its folder; an untitled document opens the window there again.
        find->folderBox()->setText(m_root);
        find->findButton()->click();
        // Polls until the search has run to its end before the window is closed.
        QTRY_VERIFY(!find->isSearching());
        find->close();
        QTRY_VERIFY(!openFindInFilesWindow());
        // A document without a path has no package root, so the window falls back on the folder
        // just searched, m_root rather than src.
        frame.newDocument(QStringLiteral("class Untitled {}"));
        showFindInFiles();
        QCOMPARE(openFindInFilesWindow()->folderBox()->text(), QDir::cleanPath(m_root));
    }

    // The list fills with file, line and text, the status line sums up, and Enter on a row
    // opens its file with the match selected.
    void searchAndOpen()
    {
        TestFrame frame;
        // Top.java sits in src itself and declares no package, so its own folder src is the one
        // offered.
        frame.newDocument(QString(), m_root + "/src/Top.java");
        showFindInFiles();
        FindInFilesWindow *find = openFindInFilesWindow();
        QCOMPARE(find->folderBox()->text(), QDir::cleanPath(m_root + "/src"));
        QTest::keyClicks(find->queryBox(), QStringLiteral("needle"));
        // The spy must exist before Return starts the search; wait() then returns once
        // searchFinished is emitted.
        QSignalSpy finished(find, &FindInFilesWindow::searchFinished);
        QTest::keyClick(find->queryBox(), Qt::Key_Return);
        QVERIFY(finished.wait());

        const FileMatchList &list = find->results();
        // There is one row per matching line, not per match: Tool.java holds needle twice on one
        // line yet gives a single row.
        QCOMPARE(list.rowCount(), 2);
        const auto cell = [&list](int row, int column) {
            return list.data(list.index(row, column)).toString();
        };
        // File paths are relative to the searched folder and use forward slashes.
        QCOMPARE(cell(0, FileMatchList::FileColumn), QStringLiteral("com/example/Hello.java"));
        // Line numbers count from 1: needle is on the fourth line of Hello.java.
        QCOMPARE(cell(0, FileMatchList::LineColumn), QStringLiteral("4"));
        // The text column keeps the line's leading spaces.
        QCOMPARE(cell(0, FileMatchList::TextColumn), QStringLiteral("    int needle;"));
        QCOMPARE(cell(1, FileMatchList::FileColumn), QStringLiteral("com/example/util/Tool.java"));
        // MarksRole gives each match on the line as QPoint(start, length). In the Tool line the
        // field name begins at 20 and the quoted word at 30, both 6 characters long.
        QCOMPARE(
            list.data(list.index(1, FileMatchList::TextColumn), FileMatchList::MarksRole).toList(),
            (QVariantList{QPoint(20, 6), QPoint(30, 6)}));
        // The 3 files are Hello, Tool and Top under src; Outside.java is not searched.
        QCOMPARE(find->statusLabel()->text(), QStringLiteral("2 lines found in 2 of 3 files."));

        QTreeView *view = find->resultView();
        view->setFocus();
        // Row 1 is Tool.java. The view must hold focus for Enter to open the current row.
        view->setCurrentIndex(list.index(1, 0));
        QTest::keyClick(view, Qt::Key_Return);
        EditorWindow *opened = activeEditorWindow();
        QVERIFY(opened);
        QCOMPARE(opened->document().filePath(), m_root + "/src/com/example/util/Tool.java");
        // The first mark on the row is the one selected: the field name at column 20, not the
        // quoted word.
        QCOMPARE(opened->textBox()->selText(), QStringLiteral("needle"));
        QCOMPARE(opened->textBox()->selStart(),
                 27 + 20); // line 2 starts after 25 characters and CR-LF
        QVERIFY(Messages::takeAsked().isEmpty());
    }

    void badInputSaysWhyInTheWindow_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("expression");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("status");
        // With the expression box checked, an unbalanced group makes the query invalid. The
        // position counts from 1, here one past the 7 characters of needle(.
        QTest::newRow("invalid expression")
            << "needle(" << true << "src"
            << "Not a valid regular expression: missing closing parenthesis (at character 8)."
            << "";
        // A missing folder is not flagged while typing: the error label stays empty and Find stays
        // enabled. Only the search reports it, in the status line, with %1 filled in with m_root.
        QTest::newRow("no such folder") << "needle" << false << "nowhere"
                                        << ""
                                        << "There is no folder \"%1/nowhere\".";
    }

    void badInputSaysWhyInTheWindow()
    {
        QFETCH(QString, query);
        QFETCH(bool, expression);
        QFETCH(QString, folder);
        QFETCH(QString, error);
        QFETCH(QString, status);
        TestFrame frame;
        frame.newDocument();
        showFindInFiles();
        FindInFilesWindow *find = openFindInFilesWindow();
        find->regularExpressionCheck()->setChecked(expression);
        find->queryBox()->setText(query);
        find->folderBox()->setText(m_root + u'/' + folder);
        const auto *errorLabel = find->findChild<QLabel *>(QStringLiteral("lblError"));
        // The query is checked as it is typed: the error label fills before any search, and Find
        // is enabled exactly when there is no error.
        QCOMPARE(errorLabel->text(), error);
        QCOMPARE(find->findButton()->isEnabled(), error.isEmpty());
        // startSearch is called directly, since Find may be disabled. This shows that a search
        // from bad input still ends with no rows and no message box.
        find->startSearch();
        QTRY_VERIFY(!find->isSearching());
        QCOMPARE(find->statusLabel()->text(), status.isEmpty() ? status : status.arg(m_root));
        QCOMPARE(find->results().rowCount(), 0);
        QVERIFY(Messages::takeAsked().isEmpty());
    }

    // Stop ends a long search; closing the window while a search runs ends it too.
    void stopAndClose()
    {
        const QString many = m_environment.scratch() + "/many";
        // 3000 files in 30 folders, d0 to d29, 100 in each, give the search enough work to be
        // stopped while it runs.
        for (int i = 0; i < 3000; ++i)
            writeFile(QStringLiteral("%1/d%2/F%3.java").arg(many).arg(i / 100).arg(i),
                      "int needle;\n");
        TestFrame frame;
        frame.newDocument();
        showFindInFiles();
        FindInFilesWindow *find = openFindInFilesWindow();
        find->queryBox()->setText(QStringLiteral("needle"));
        find->folderBox()->setText(many);
        QSignalSpy finished(find, &FindInFilesWindow::searchFinished);
        find->findButton()->click();
        // The click returns with the search still running, so Stop is enabled at once.
        QVERIFY(find->isSearching());
        QVERIFY(find->stopButton()->isEnabled());
        find->stopButton()->click();
        QVERIFY(finished.wait());
        // Stop is disabled again once searchFinished has been emitted.
        QVERIFY(!find->stopButton()->isEnabled());
        // Stopped before its end, or done already on a fast machine: either way it says so.
        const QString status = find->statusLabel()->text();
        QVERIFY2(status.startsWith(u"Stopped: ") || find->results().rowCount() == 3000,
                 qPrintable(status));

        // A second search is started only to be cut short by closing the window; the wait lasts
        // until the window is gone.
        find->findButton()->click();
        QVERIFY(find->isSearching());
        find->close();
        QTRY_VERIFY(!openFindInFilesWindow());
    }

private:
    // Supplies the scratch folder each test writes its files under.
    TestEnvironment m_environment;
    // Set in init to the project folder inside the scratch folder.
    QString m_root;
};

QTEST_MAIN(TestFindInFiles)
#include "tst_findinfiles.moc"
