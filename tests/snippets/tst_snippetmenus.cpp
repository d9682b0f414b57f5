/*
 * Checks the snippet menus through the running application rather than through the snippet
 * builder: each entry's caption and shortcut, the order of entries in several menus, what
 * triggering an entry does to an editor window's text, caret, selection and modified flag, and
 * which Ctrl shortcuts reach the active window. Every test builds a TestFrame, opens documents
 * through it and finds menus and actions with findChild by object name, so the names written here
 * must match the ones the application gives them. Tests that change settings make their own
 * TestEnvironment and store the settings in it.
 */
#include "app/MainFrame.h"
#include "documents/Document.h"
#include "documents/EditorWindow.h"
#include "documents/TextBox.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"

#include "SnippetNotation.h"
#include "TestSupport.h"

#include <QAction>
#include <QMenu>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A new unchanged window holding `pattern` with its marked caret or selection.
EditorWindow *openMarked(TestFrame &frame, const QString &pattern)
{
    // The empty unit drops every "⇥", so before texts carry no indentation, while "↵" still
    // becomes CR-LF.
    const Marked marked = expandMarked(pattern, QString());
    EditorWindow *window = frame.newDocument(marked.text);
    // A pattern without "‸" or "«" leaves selStart at -1, which qMax turns into a caret at offset
    // 0 with nothing selected.
    window->textBox()->setSelection(qMax(0, marked.selStart), marked.selLength);
    return window;
}

// One name per action, in menu order; the expected lists include a separator (mnuJsep1) and
// submenu entries (mnuJavaListeners), so those are compared by name too.
QStringList actionNames(const QMenu *menu)
{
    QStringList names;
    for (const QAction *action : menu->actions())
        names << action->objectName();
    return names;
}

} // namespace

class TestSnippetMenus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One TestEnvironment is kept in m_env for the whole run; the tests that store settings create
    // a further local TestEnvironment of their own.
    void initTestCase() { m_env = std::make_unique<TestEnvironment>(); }

    void menuItems_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QKeySequence>("shortcut");
        // Each row is named after the item's object name, and a row without a shortcut compares
        // against an empty QKeySequence, so an entry that carries a shortcut it should not have
        // fails.
        const auto row = [](const char *menu, const char *item, const char *caption,
                            const QKeySequence &shortcut = {}) {
            QTest::newRow(item) << QString::fromLatin1(menu) << QString::fromLatin1(item)
                                << QString::fromUtf8(caption) << shortcut;
        };
        // Builds Ctrl plus one key, e.g. ctrl(Qt::Key_P) for the println entry.
        const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };
        // The "&" marks the mnemonic letter exactly as QAction::text() returns it, so moving it
        // breaks the comparison.
        row("mnuJava", "mnuToolsAddMethod", "&Add Method...");
        row("mnuJava", "mnuJavaFor", "&for Loop");
        row("mnuJava", "mnuJavaPrintln", "System.out.&println()", ctrl(Qt::Key_P));
        row("mnuJava", "mnuJavaBorder", "&BorderLayout.", ctrl(Qt::Key_B));
        row("mnuJava", "mnuJavaListeners", "&Listeners");
        row("mnuJava", "mnuJavaEnhancements", "&Window Enhancements");
        row("mnuJava", "mnuJavaMulti", "&Multitasking");
        // For submenu entries the menu column names the submenu, since that object name is what
        // findChild looks for.
        row("mnuJavaListeners", "mnuJavaAction", "&ActionListener");
        row("mnuJavaListeners", "mnuJavaFocus", "&FocusListener");
        row("mnuJavaListeners", "mnuJavaHyperlink", "&HyperlinkListener");
        row("mnuJavaListeners", "mnuJavaItem", "&ItemListener");
        row("mnuJavaListeners", "mnuJavaKey", "&KeyListener");
        row("mnuJavaListeners", "mnuJavaList", "&ListSelectionListener");
        row("mnuJavaListeners", "mnuJavaMouse", "&MouseListener");
        row("mnuJavaListeners", "mnuJavaMotion", "M&ouseMotionListener");
        row("mnuJavaListeners", "mnuJavaText", "&TextListener");
        row("mnuJavaListeners", "mnuJavaWindow", "&WindowListener");
        row("mnuJavaEnhancements", "mnuJavaCenter", "&Center Window");
        row("mnuJavaEnhancements", "mnuJavaIcon", "Change Window &Icon");
        row("mnuJavaEnhancements", "mnuJavaLAF", "System &LookAndFeel");
        row("mnuJavaMulti", "mnuJavaThread", "Threaded &Operation");
        row("mnuJavaMulti", "mnuJavaPause", "&Pause Thread Execution");
        row("mnuServlet", "mnuServletprintln", "out.print&ln()", ctrl(Qt::Key_L));
        row("mnuServlet", "mnuServletGet", ".&getAttribute()", ctrl(Qt::Key_G));
        row("mnuServlet", "mnuServletSet", ".se&tAttribute()", ctrl(Qt::Key_T));
        row("mnuServlet", "mnuServletEncode", "response.&encodeURL()", ctrl(Qt::Key_E));
        row("mnuServlet", "mnuServletCookie", "&Cookies");
        row("mnuServlet", "mnuServletFile", "&File I/O");
        row("mnuServlet", "mnuServletDatabase", "&Database Access/SQL");
        row("mnuServletCookie", "mnuServletCookieSet", "&Set Cookie");
        row("mnuServletCookie", "mnuServletCookieRead", "&Read Cookies");
        row("mnuServletFile", "mnuServletFileRead", "&Read");
        row("mnuServletFile", "mnuServletFileWrite", "&Write");
        row("mnuServletFile", "mnuServletFileAppend", "&Append");
        row("mnuServletDatabase", "mnuServletDatabaseRegistered", "&Registered ODBC");
        row("mnuServletDatabase", "mnuServletDatabaseUnregistered", "&Unregistered ODBC");
        row("mnuServletDatabase", "mnuServletDatabaseFormat", "&Format String for SQL");
    }
    void menuItems()
    {
        QFETCH(QString, menu);
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(QKeySequence, shortcut);
        TestFrame frame;
        frame.newDocument();
        // findChild searches the frame's children recursively, so submenus such as
        // mnuJavaListeners are found as directly as top-level menus.
        auto *holder = frame.frame().findChild<QMenu *>(menu);
        QVERIFY(holder);
        QAction *action = nullptr;
        // The loop keeps the last match; a name used twice in one menu would be checked only at
        // its last place.
        for (QAction *candidate : holder->actions())
            if (candidate->objectName() == item)
                action = candidate;
        // The failure message reads, for example, "mnuJavaFor is not in mnuJava".
        QVERIFY2(action, qPrintable(item + u" is not in "_s + menu));
        QCOMPARE(action->text(), caption);
        QCOMPARE(action->shortcut(), shortcut);
    }

    // Each row lists a menu's complete contents; mnuJavaEnhancements, mnuJavaMulti,
    // mnuServletCookie and mnuServletDatabase are checked only entry by entry in menuItems.
    void menuOrder_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("Java") << u"mnuJava"_s
                              << QStringList{u"mnuToolsAddMethod"_s,   u"mnuJsep1"_s,
                                             u"mnuJavaFor"_s,          u"mnuJavaPrintln"_s,
                                             u"mnuJavaBorder"_s,       u"mnuJavaListeners"_s,
                                             u"mnuJavaEnhancements"_s, u"mnuJavaMulti"_s};
        QTest::newRow("Listeners")
            << u"mnuJavaListeners"_s
            << QStringList{u"mnuJavaAction"_s, u"mnuJavaFocus"_s,  u"mnuJavaHyperlink"_s,
                           u"mnuJavaItem"_s,   u"mnuJavaKey"_s,    u"mnuJavaList"_s,
                           u"mnuJavaMouse"_s,  u"mnuJavaMotion"_s, u"mnuJavaText"_s,
                           u"mnuJavaWindow"_s};
        QTest::newRow("Servlet") << u"mnuServlet"_s
                                 << QStringList{u"mnuServletprintln"_s, u"mnuServletGet"_s,
                                                u"mnuServletSet"_s,     u"mnuServletEncode"_s,
                                                u"mnuServletCookie"_s,  u"mnuServletFile"_s,
                                                u"mnuServletDatabase"_s};
        QTest::newRow("File I/O") << u"mnuServletFile"_s
                                  << QStringList{u"mnuServletFileRead"_s, u"mnuServletFileWrite"_s,
                                                 u"mnuServletFileAppend"_s};
    }
    void menuOrder()
    {
        QFETCH(QString, menu);
        QFETCH(QStringList, items);
        TestFrame frame;
        frame.newDocument();
        auto *holder = frame.frame().findChild<QMenu *>(menu);
        QVERIFY(holder);
        // QStringList comparison is exact: a missing, extra or reordered entry fails, as does a
        // separator moved or renamed.
        QCOMPARE(actionNames(holder), items);
    }

    // A menu item inserts into the window's text as an ordinary edit: the text, the caret or
    // selection left behind, and the document marked changed.
    void itemInserts_data()
    {
        // sameLine and indent are stored as the BraceFormat and Indent settings; before and after
        // are marked patterns.
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("sameLine");
        QTest::addColumn<int>("indent");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // The caret sits between "int x;" and " int y;"; the snippet's leading and trailing CR-LF
        // put it on lines of its own and leave " int y;}" after it.
        QTest::newRow("ActionListener splits the caret's line")
            << u"mnuJavaAction"_s << true << 0 << u"class A{↵void f(){int x;‸ int y;}↵}"_s
            << u"class A{↵void f(){int x;↵⇥⇥«?».addActionListener(new ActionListener(){↵⇥⇥⇥public void actionPerformed(ActionEvent e){↵⇥⇥⇥⇥//code↵⇥⇥⇥}↵⇥⇥});↵ int y;}↵}"_s;
        // This snippet ends without a CR-LF, so "cd" follows its last character on the same line;
        // indent 4 makes each "⇥" four spaces.
        QTest::newRow("Change Window Icon ends on the caret's rest of line")
            << u"mnuJavaIcon"_s << true << 4 << u"ab‸cd"_s
            << u"ab↵⇥⇥//put source image in same folder as .class file↵⇥⇥«?».setIconImage(Toolkit.getDefaultToolkit().getImage(getClass().getResource(\"icon.gif\")));cd"_s;
        // The two-line selection is replaced; the for loop has no brace line, so next-line braces
        // change nothing here.
        QTest::newRow("for Loop replaces the selection")
            << u"mnuJavaFor"_s << false << 0 << u"x = «old↵text»;"_s
            << u"x = for(int i=0;i<«?»;i++){};"_s;
        QTest::newRow("Threaded Operation, next line, 4 spaces")
            << u"mnuJavaThread"_s << false << 4 << u"line 1↵‸"_s
            << u"line 1↵↵⇥⇥new Thread(new Runnable()↵⇥⇥{↵⇥⇥⇥public void run()↵⇥⇥⇥{↵⇥⇥⇥⇥‸↵⇥⇥⇥}↵⇥⇥}).start();↵"_s;
        // Indent 2 makes each unit two spaces, so "Thread" starts six spaces into its line.
        QTest::newRow("Pause Thread Execution selects Thread")
            << u"mnuJavaPause"_s << true << 2 << u"}‸"_s
            << u"}↵⇥void pause(int time){↵⇥⇥try{↵⇥⇥⇥«Thread».sleep(time);↵⇥⇥}↵⇥⇥catch (Exception e){}↵⇥}↵"_s;
        QTest::newRow("out.println with nothing selected")
            << u"mnuServletprintln"_s << true << 0 << u"a‸b"_s << u"aout.println(‸);b"_s;
        // The selected text, CR-LF included, moves inside the parentheses and the caret stops in
        // front of it with nothing selected.
        QTest::newRow("encodeURL wraps a selection over two lines")
            << u"mnuServletEncode"_s << true << 0 << u"x «a↵b» y"_s
            << u"x response.encodeURL(‸a↵b) y"_s;
        QTest::newRow("File Read wraps the selection, next line, 4 spaces")
            << u"mnuServletFileRead"_s << false << 4 << u"f(«abc»)"_s
            << u"f(↵⇥⇥String filename=application.getRealPath(‸abc);↵⇥⇥BufferedReader fin=new BufferedReader(new FileReader(filename));↵⇥⇥String buf=\"\";↵⇥⇥while((buf=fin.readLine())!=null)↵⇥⇥{↵⇥⇥⇥//process buf↵⇥⇥}↵⇥⇥fin.close()↵)"_s;
        QTest::newRow("Set Cookie, 4 spaces")
            << u"mnuServletCookieSet"_s << true << 4 << u"‸"_s
            << u"↵⇥⇥Cookie c=new Cookie(‸);↵⇥⇥response.setCookie(c);↵"_s;
        // The selected "abc" vanishes entirely; the caret lands after "jdbc:odbc:".
        QTest::newRow("Registered ODBC discards the selection")
            << u"mnuServletDatabaseRegistered"_s << true << 0 << u"«abc»"_s
            << u"↵⇥⇥Class.forName(\"sun.jdbc.odbc.JdbcOdbcDriver\");↵⇥⇥Connection con=DriverManager.getConnection(\"jdbc:odbc:‸\");↵⇥⇥Statement stmt=con.createStatement();↵⇥⇥String sql=\"\";↵⇥⇥ResultSet rs=stmt.executeQuery(sql);↵⇥⇥↵⇥⇥while(rs.next()){↵⇥⇥⇥//process rs↵⇥⇥}↵⇥⇥con.close();↵"_s;
    }
    void itemInserts()
    {
        QFETCH(QString, item);
        QFETCH(bool, sameLine);
        QFETCH(int, indent);
        QFETCH(QString, before);
        QFETCH(QString, after);
        TestEnvironment env;
        Settings::BraceFormat.store(sameLine);
        Settings::Indent.store(indent);
        // Servlets is stored true for every row, Java rows included.
        Settings::Servlets.store(true);
        TestFrame frame;
        EditorWindow *window = openMarked(frame, before);
        // openMarked must leave the document unchanged, so the final isModified check shows the
        // insertion itself marked it.
        QVERIFY(!window->document().isModified());

        auto *action = MainFrame::instance()->findChild<QAction *>(item);
        QVERIFY(action);
        // trigger() runs the action as a menu click would, without opening the menu.
        action->trigger();

        // indent 0 expands "⇥" to a tab and any other value to that many spaces, e.g. 4 gives "
        // ".
        const Marked expected = expandMarked(after, indent ? QString(indent, u' ') : u"\t"_s);
        QCOMPARE(window->textBox()->text(), expected.text);
        QCOMPARE(window->textBox()->selStart(), expected.selStart);
        QCOMPARE(window->textBox()->selLength(), expected.selLength);
        QVERIFY(window->document().isModified());
    }

    // Nothing is remembered between insertions: each one reads the brace layout and the
    // indentation afresh, whichever spelling of the brace key wrote it.
    void settingsReadAtEachInsertion()
    {
        // No BraceFormat or Indent is stored at first, so the first insertion shows the defaults
        // of a fresh TestEnvironment: same-line braces and a tab unit.
        TestEnvironment env;
        Settings::Servlets.store(true);
        TestFrame frame;
        EditorWindow *window = frame.newDocument();
        TextBox *text = window->textBox();
        // Clearing the text first makes each result hold only the snippet, inserted at offset 0.
        const auto insert = [&](const char *item) {
            text->setText(QString());
            MainFrame::instance()->findChild<QAction *>(QLatin1String(item))->trigger();
            return text->text();
        };

        QCOMPARE(insert("mnuJavaLAF"),
                 u"\r\n\t\ttry{\r\n\t\t\tUIManager.setLookAndFeel(UIManager."
                 u"getSystemLookAndFeelClassName());\r\n\t\t}\r\n\t\tcatch(Exception e){}\r\n"_s);
        // Writes the brace setting under the raw key "Braceformat" rather than through
        // Settings::BraceFormat; the next insertion must still switch to next-line braces.
        storeSetting(u"Settings"_s, u"Braceformat"_s, u"False"_s);
        // Indent 1 makes the unit one space, so two units show as two spaces below.
        Settings::Indent.store(1);
        QCOMPARE(insert("mnuJavaLAF"),
                 u"\r\n  try\r\n  {\r\n   UIManager.setLookAndFeel(UIManager."
                 u"getSystemLookAndFeelClassName());\r\n  }\r\n  catch(Exception e){}\r\n"_s);
        QCOMPARE(insert("mnuServletCookieRead"),
                 u"\r\n  Cookie[] ca=response.getCookies();\r\n  for(int i=0;i<ca.length;i++)"
                 u"\r\n  {\r\n   //process cookies\r\n  }\r\n"_s);
        // Back to same-line braces and a tab unit; the very next insertion must follow.
        Settings::BraceFormat.store(true);
        Settings::Indent.store(0);
        QCOMPARE(insert("mnuServletCookieRead"),
                 u"\r\n\t\tCookie[] ca=response.getCookies();\r\n\t\tfor(int i=0;i<ca.length;i++){"
                 u"\r\n\t\t\t//process cookies\r\n\t\t}\r\n"_s);
    }

    // The shortcuts reach the active window's menus; the Servlet menu's only while it shows.
    void shortcuts_data()
    {
        QTest::addColumn<bool>("servlets");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Ctrl+P") << false << int(Qt::Key_P) << u"System.out.println(‸);"_s;
        QTest::newRow("Ctrl+B") << false << int(Qt::Key_B) << u"BorderLayout.‸"_s;
        QTest::newRow("Ctrl+L") << true << int(Qt::Key_L) << u"out.println(‸);"_s;
        QTest::newRow("Ctrl+G") << true << int(Qt::Key_G) << u".getAttribute(‸)"_s;
        QTest::newRow("Ctrl+T") << true << int(Qt::Key_T) << u".setAttribute(‸);"_s;
        QTest::newRow("Ctrl+E") << true << int(Qt::Key_E) << u"response.encodeURL(‸)"_s;
        // With the Servlet menu hidden Ctrl+L and Ctrl+E must insert nothing; "‸" expands to an
        // empty text with the caret at 0.
        QTest::newRow("Ctrl+L, Servlet menu hidden") << false << int(Qt::Key_L) << u"‸"_s;
        QTest::newRow("Ctrl+E, Servlet menu hidden") << false << int(Qt::Key_E) << u"‸"_s;
    }
    void shortcuts()
    {
        QFETCH(bool, servlets);
        QFETCH(int, key);
        QFETCH(QString, expected);
        TestEnvironment env;
        Settings::Servlets.store(servlets);
        TestFrame frame;
        // The second window is created last and is the one expected to receive the key; "other
        // window" must stay untouched in the first.
        EditorWindow *other = frame.newDocument(u"other window"_s);
        EditorWindow *window = frame.newDocument();
        // The row fails if the frame never becomes the active window, since the shortcuts are
        // expected to reach only the active window's menus.
        QVERIFY(QTest::qWaitForWindowActive(&frame.frame()));
        window->textBox()->setFocus();
        QTest::keyClick(window->textBox(), Qt::Key(key), Qt::ControlModifier);
        const Marked marked = expandMarked(expected, QString());
        QCOMPARE(window->textBox()->text(), marked.text);
        // Only selStart is compared; every expected text in this table uses "‸", never a
        // selection.
        QCOMPARE(window->textBox()->selStart(), marked.selStart);
        QCOMPARE(other->textBox()->text(), u"other window"_s);
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
};

// QTEST_MAIN builds main() for this class; the .moc include is needed because the Q_OBJECT class
// is declared in this file.
QTEST_MAIN(TestSnippetMenus)
#include "tst_snippetmenus.moc"
