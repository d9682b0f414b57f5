/*
 * Checks snippetFor on its own, with no windows or stored settings: for each SnippetId it compares
 * the built text, selection start and selection length with a hand-written pattern. expectedTexts
 * holds one Expected per case, giving the selected text passed in and the pattern for each brace
 * layout. texts_data expands every entry into four rows, two layouts by two indentation units, and
 * texts turns the pattern into concrete text with expandMarked using that row's unit. offsets
 * checks the same selection numbers as literal counts, so a mistake shared by the builder and the
 * notation would still show.
 */
#include "codegen/Layout.h"
#include "snippets/Snippets.h"

#include "SnippetNotation.h"

#include <QTest>

// Registers SnippetId as a metatype so QTest columns and QFETCH can carry it.
Q_DECLARE_METATYPE(SnippetId)

using namespace Qt::StringLiterals;

namespace {

// One case of snippetFor: its row name, the snippet, the selected text handed in, and the expected
// pattern for each brace layout.
struct Expected {
    // Becomes the start of each row name, e.g. "out.println wraps, same line, tab"; the two
    // ServletPrintln cases differ only in name and selection.
    const char *name;
    SnippetId id;
    // The text selected at insertion, in real characters ("\r\n", not "↵"); empty means nothing
    // selected. Depending on the snippet it moves behind the caret inside the new text, as for
    // out.println, or is dropped, as for getAttribute.
    QString selection;
    // Braces on the same line; "⇥" stands for whichever unit the row uses, so one pattern serves
    // both tab and spaces.
    QString sameLine;
    QString nextLine; // empty: the snippet has no brace line and reads the same in both layouts
};

// Every snippet as it is inserted, written out in full.
QList<Expected> expectedTexts()
{
    using S = SnippetId;
    // Only servlet entries pass a selection, to show which snippets wrap it and which drop it. In
    // Center Window only the first "?" is selected and the second stays plain text;
    // HyperlinkListener and Change Window Icon end without a trailing CR-LF; System LookAndFeel
    // and Format String put the caret after the final CR-LF.
    return {
        {"for Loop", S::JavaFor, {}, u"for(int i=0;i<«?»;i++){}"_s, {}},
        {"println", S::JavaPrintln, {}, u"System.out.println(‸);"_s, {}},
        {"BorderLayout", S::JavaBorder, {}, u"BorderLayout.‸"_s, {}},
        {"ActionListener",
         S::JavaAction,
         {},
         u"↵⇥⇥«?».addActionListener(new ActionListener(){↵⇥⇥⇥public void actionPerformed(ActionEvent e){↵⇥⇥⇥⇥//code↵⇥⇥⇥}↵⇥⇥});↵"_s,
         u"↵⇥⇥«?».addActionListener(new ActionListener()↵⇥⇥{↵⇥⇥⇥public void actionPerformed(ActionEvent e)↵⇥⇥⇥{↵⇥⇥⇥⇥//code↵⇥⇥⇥}↵⇥⇥});↵"_s},
        {"ItemListener",
         S::JavaItem,
         {},
         u"↵⇥⇥«?».addItemListener(new ItemListener(){↵⇥⇥⇥public void itemStateChanged(ItemEvent e){↵⇥⇥⇥⇥//code↵⇥⇥⇥}↵⇥⇥});↵"_s,
         u"↵⇥⇥«?».addItemListener(new ItemListener()↵⇥⇥{↵⇥⇥⇥public void itemStateChanged(ItemEvent e)↵⇥⇥⇥{↵⇥⇥⇥⇥//code↵⇥⇥⇥}↵⇥⇥});↵"_s},
        {"TextListener",
         S::JavaText,
         {},
         u"↵⇥⇥«?».addTextListener(new TextListener(){↵⇥⇥⇥public void textValueChanged(TextEvent e){↵⇥⇥⇥⇥//code↵⇥⇥⇥}↵⇥⇥});↵"_s,
         u"↵⇥⇥«?».addTextListener(new TextListener()↵⇥⇥{↵⇥⇥⇥public void textValueChanged(TextEvent e)↵⇥⇥⇥{↵⇥⇥⇥⇥//code↵⇥⇥⇥}↵⇥⇥});↵"_s},
        {"FocusListener",
         S::JavaFocus,
         {},
         u"↵⇥⇥«?».addFocusListener(new FocusListener(){↵⇥⇥⇥public void focusGained(FocusEvent e){}↵⇥⇥⇥public void focusLost(FocusEvent e){}↵⇥⇥});↵"_s,
         u"↵⇥⇥«?».addFocusListener(new FocusListener()↵⇥⇥{↵⇥⇥⇥public void focusGained(FocusEvent e){}↵⇥⇥⇥public void focusLost(FocusEvent e){}↵⇥⇥});↵"_s},
        {"KeyListener",
         S::JavaKey,
         {},
         u"↵⇥⇥«?».addKeyListener(new KeyListener(){↵⇥⇥⇥public void keyPressed(KeyEvent e){}↵⇥⇥⇥public void keyReleased(KeyEvent e){}↵⇥⇥⇥public void keyTyped(KeyEvent e){}↵⇥⇥});↵"_s,
         u"↵⇥⇥«?».addKeyListener(new KeyListener()↵⇥⇥{↵⇥⇥⇥public void keyPressed(KeyEvent e){}↵⇥⇥⇥public void keyReleased(KeyEvent e){}↵⇥⇥⇥public void keyTyped(KeyEvent e){}↵⇥⇥});↵"_s},
        {"MouseListener",
         S::JavaMouse,
         {},
         u"↵⇥⇥«?».addMouseListener(new MouseListener(){↵⇥⇥⇥public void mouseClicked(MouseEvent e){}↵⇥⇥⇥public void mouseEntered(MouseEvent e){}↵⇥⇥⇥public void mouseExited(MouseEvent e){}↵⇥⇥⇥public void mousePressed(MouseEvent e){}↵⇥⇥⇥public void mouseReleased(MouseEvent e){}↵⇥⇥});↵"_s,
         u"↵⇥⇥«?».addMouseListener(new MouseListener()↵⇥⇥{↵⇥⇥⇥public void mouseClicked(MouseEvent e){}↵⇥⇥⇥public void mouseEntered(MouseEvent e){}↵⇥⇥⇥public void mouseExited(MouseEvent e){}↵⇥⇥⇥public void mousePressed(MouseEvent e){}↵⇥⇥⇥public void mouseReleased(MouseEvent e){}↵⇥⇥});↵"_s},
        {"MouseMotionListener",
         S::JavaMotion,
         {},
         u"↵⇥⇥«?».addMouseMotionListener(new MouseMotionListener(){↵⇥⇥⇥public void mouseDragged(MouseEvent e){}↵⇥⇥⇥public void mouseMoved(MouseEvent e){}↵⇥⇥});↵"_s,
         u"↵⇥⇥«?».addMouseMotionListener(new MouseMotionListener()↵⇥⇥{↵⇥⇥⇥public void mouseDragged(MouseEvent e){}↵⇥⇥⇥public void mouseMoved(MouseEvent e){}↵⇥⇥});↵"_s},
        {"WindowListener", S::JavaWindow, {}, u"↵⇥⇥«?».addWindowListener(new WindowListener(){↵⇥⇥⇥public void windowActivated(WindowEvent e){}↵⇥⇥⇥public void windowClosed(WindowEvent e){}↵⇥⇥⇥public void windowClosing(WindowEvent e){System.exit(0);}↵⇥⇥⇥public void windowDeactivated(WindowEvent e){}↵⇥⇥⇥public void windowDeiconified(WindowEvent e){}↵⇥⇥⇥public void windowIconified(WindowEvent e){}↵⇥⇥⇥public void windowOpened(WindowEvent e){}↵⇥⇥});↵"_s, u"↵⇥⇥«?».addWindowListener(new WindowListener()↵⇥⇥{↵⇥⇥⇥public void windowActivated(WindowEvent e){}↵⇥⇥⇥public void windowClosed(WindowEvent e){}↵⇥⇥⇥public void windowClosing(WindowEvent e){System.exit(0);}↵⇥⇥⇥public void windowDeactivated(WindowEvent e){}↵⇥⇥⇥public void windowDeiconified(WindowEvent e){}↵⇥⇥⇥public void windowIconified(WindowEvent e){}↵⇥⇥⇥public void windowOpened(WindowEvent e){}↵⇥⇥});↵"_s},
        {"ListSelectionListener",
         S::JavaList,
         {},
         u"↵⇥⇥«?».addListSelectionListener(new ListSelectionListener(){↵⇥⇥⇥public void valueChanged(ListSelectionEvent e){↵⇥⇥⇥⇥if(!e.getValueIsAdjusting()){↵⇥⇥⇥⇥⇥//code↵⇥⇥⇥⇥}↵⇥⇥⇥}↵⇥⇥});↵"_s,
         u"↵⇥⇥«?».addListSelectionListener(new ListSelectionListener()↵⇥⇥{↵⇥⇥⇥public void valueChanged(ListSelectionEvent e)↵⇥⇥⇥{↵⇥⇥⇥⇥if(!e.getValueIsAdjusting())↵⇥⇥⇥⇥{↵⇥⇥⇥⇥⇥//code↵⇥⇥⇥⇥}↵⇥⇥⇥}↵⇥⇥});↵"_s},
        {"HyperlinkListener", S::JavaHyperlink, {}, u"↵⇥⇥«?».addHyperlinkListener(new HyperlinkListener(){↵⇥⇥⇥public void hyperlinkUpdate(HyperlinkEvent e){↵⇥⇥⇥⇥if (e.getEventType() == HyperlinkEvent.EventType.ACTIVATED){↵⇥⇥⇥⇥⇥JEditorPane pane=(JEditorPane)e.getSource();↵⇥⇥⇥⇥⇥if (e instanceof HTMLFrameHyperlinkEvent){↵⇥⇥⇥⇥⇥⇥HTMLFrameHyperlinkEvent evt=(HTMLFrameHyperlinkEvent)e;↵⇥⇥⇥⇥⇥⇥HTMLDocument doc=(HTMLDocument)pane.getDocument();↵⇥⇥⇥⇥⇥⇥doc.processHTMLFrameHyperlinkEvent(evt);↵⇥⇥⇥⇥⇥}↵⇥⇥⇥⇥⇥else{↵⇥⇥⇥⇥⇥⇥try{↵⇥⇥⇥⇥⇥⇥⇥pane.setPage(e.getURL());↵⇥⇥⇥⇥⇥⇥}↵⇥⇥⇥⇥⇥⇥catch(Throwable t){}↵⇥⇥⇥⇥⇥}↵⇥⇥⇥⇥}↵⇥⇥⇥}↵⇥⇥});"_s, u"↵⇥⇥«?».addHyperlinkListener(new HyperlinkListener()↵⇥⇥{↵⇥⇥⇥public void hyperlinkUpdate(HyperlinkEvent e)↵⇥⇥⇥{↵⇥⇥⇥⇥if (e.getEventType() == HyperlinkEvent.EventType.ACTIVATED)↵⇥⇥⇥⇥{↵⇥⇥⇥⇥⇥JEditorPane pane=(JEditorPane)e.getSource();↵⇥⇥⇥⇥⇥if (e instanceof HTMLFrameHyperlinkEvent)↵⇥⇥⇥⇥⇥{↵⇥⇥⇥⇥⇥⇥HTMLFrameHyperlinkEvent evt=(HTMLFrameHyperlinkEvent)e;↵⇥⇥⇥⇥⇥⇥HTMLDocument doc=(HTMLDocument)pane.getDocument();↵⇥⇥⇥⇥⇥⇥doc.processHTMLFrameHyperlinkEvent(evt);↵⇥⇥⇥⇥⇥}↵⇥⇥⇥⇥⇥else↵⇥⇥⇥⇥⇥{↵⇥⇥⇥⇥⇥⇥try↵⇥⇥⇥⇥⇥⇥{↵⇥⇥⇥⇥⇥⇥⇥pane.setPage(e.getURL());↵⇥⇥⇥⇥⇥⇥}↵⇥⇥⇥⇥⇥⇥catch(Throwable t){}↵⇥⇥⇥⇥⇥}↵⇥⇥⇥⇥}↵⇥⇥⇥}↵⇥⇥});"_s},
        {"Center Window",
         S::JavaCenter,
         {},
         u"↵⇥⇥//insert this code after setSize() or pack()↵⇥⇥//replace ?s with name of window object↵⇥⇥Dimension sd=Toolkit.getDefaultToolkit().getScreenSize();↵⇥⇥Dimension fd=«?».getSize();↵⇥⇥if (fd.height > sd.height)↵⇥⇥⇥fd.height=sd.height;↵⇥⇥if (fd.width > sd.width)↵⇥⇥⇥fd.width=sd.width;↵⇥⇥?.setLocation((sd.width-fd.width)/2, (sd.height-fd.height)/2);↵"_s,
         {}},
        {"Change Window Icon",
         S::JavaIcon,
         {},
         u"↵⇥⇥//put source image in same folder as .class file↵⇥⇥«?».setIconImage(Toolkit.getDefaultToolkit().getImage(getClass().getResource(\"icon.gif\")));"_s,
         {}},
        {"System LookAndFeel",
         S::JavaLAF,
         {},
         u"↵⇥⇥try{↵⇥⇥⇥UIManager.setLookAndFeel(UIManager.getSystemLookAndFeelClassName());↵⇥⇥}↵⇥⇥catch(Exception e){}↵‸"_s,
         u"↵⇥⇥try↵⇥⇥{↵⇥⇥⇥UIManager.setLookAndFeel(UIManager.getSystemLookAndFeelClassName());↵⇥⇥}↵⇥⇥catch(Exception e){}↵‸"_s},
        {"Threaded Operation",
         S::JavaThread,
         {},
         u"↵⇥⇥new Thread(new Runnable(){↵⇥⇥⇥public void run(){↵⇥⇥⇥⇥‸↵⇥⇥⇥}↵⇥⇥}).start();↵"_s,
         u"↵⇥⇥new Thread(new Runnable()↵⇥⇥{↵⇥⇥⇥public void run()↵⇥⇥⇥{↵⇥⇥⇥⇥‸↵⇥⇥⇥}↵⇥⇥}).start();↵"_s},
        {"Pause Thread Execution",
         S::JavaPause,
         {},
         u"↵⇥void pause(int time){↵⇥⇥try{↵⇥⇥⇥«Thread».sleep(time);↵⇥⇥}↵⇥⇥catch (Exception e){}↵⇥}↵"_s,
         u"↵⇥void pause(int time)↵⇥{↵⇥⇥try↵⇥⇥{↵⇥⇥⇥«Thread».sleep(time);↵⇥⇥}↵⇥⇥catch (Exception e){}↵⇥}↵"_s},
        {"switch expression",
         S::JavaSwitch,
         {},
         u"↵⇥⇥String result = switch («?»){↵⇥⇥⇥case 1 -> \"one\";↵⇥⇥⇥default -> \"other\";↵⇥⇥};↵"_s,
         u"↵⇥⇥String result = switch («?»)↵⇥⇥{↵⇥⇥⇥case 1 -> \"one\";↵⇥⇥⇥default -> \"other\";↵⇥⇥};↵"_s},
        {"text block", S::JavaTextBlock, {}, u"↵⇥⇥String text = \"\"\"↵⇥⇥⇥«?»↵⇥⇥⇥\"\"\";↵"_s, {}},
        {"record",
         S::JavaRecord,
         {},
         u"↵⇥record «Name»(int x, int y){↵⇥⇥↵⇥}↵"_s,
         u"↵⇥record «Name»(int x, int y)↵⇥{↵⇥⇥↵⇥}↵"_s},

        {"out.println, nothing selected", S::ServletPrintln, {}, u"out.println(‸);"_s, {}},
        {"out.println wraps", S::ServletPrintln, u"x+1"_s, u"out.println(‸x+1);"_s, {}},
        {"getAttribute", S::ServletGet, {}, u".getAttribute(‸)"_s, {}},
        {"getAttribute drops the selection", S::ServletGet, u"abc"_s, u".getAttribute(‸)"_s, {}},
        {"setAttribute", S::ServletSet, {}, u".setAttribute(‸);"_s, {}},
        {"encodeURL, nothing selected", S::ServletEncode, {}, u"response.encodeURL(‸)"_s, {}},
        {"encodeURL wraps two lines",
         S::ServletEncode,
         u"a\r\nb"_s,
         u"response.encodeURL(‸a↵b)"_s,
         {}},
        {"Set Cookie",
         S::ServletCookieSet,
         {},
         u"↵⇥⇥Cookie c=new Cookie(‸);↵⇥⇥response.setCookie(c);↵"_s,
         {}},
        {"Read Cookies",
         S::ServletCookieRead,
         {},
         u"↵⇥⇥Cookie[] ca=response.getCookies();↵⇥⇥for(int i=0;i<ca.length;i++){↵⇥⇥⇥«//process cookies»↵⇥⇥}↵"_s,
         u"↵⇥⇥Cookie[] ca=response.getCookies();↵⇥⇥for(int i=0;i<ca.length;i++)↵⇥⇥{↵⇥⇥⇥«//process cookies»↵⇥⇥}↵"_s},
        {"File Read wraps", S::ServletFileRead, u"abc"_s,
         u"↵⇥⇥String filename=application.getRealPath(‸abc);↵⇥⇥BufferedReader fin=new BufferedReader(new FileReader(filename));↵⇥⇥String buf=\"\";↵⇥⇥while((buf=fin.readLine())!=null){↵⇥⇥⇥//process buf↵⇥⇥}↵⇥⇥fin.close()↵"_s,
         u"↵⇥⇥String filename=application.getRealPath(‸abc);↵⇥⇥BufferedReader fin=new BufferedReader(new FileReader(filename));↵⇥⇥String buf=\"\";↵⇥⇥while((buf=fin.readLine())!=null)↵⇥⇥{↵⇥⇥⇥//process buf↵⇥⇥}↵⇥⇥fin.close()↵"_s},
        {"File Write",
         S::ServletFileWrite,
         {},
         u"↵⇥⇥String filename=application.getRealPath(‸);↵⇥⇥BufferedWriter fout=new BufferedWriter(new FileWriter(filename));↵⇥⇥//write data to file↵⇥⇥fout.close()↵"_s,
         {}},
        {"File Append wraps",
         S::ServletFileAppend,
         u"\"log.txt\""_s,
         u"↵⇥⇥String filename=application.getRealPath(‸\"log.txt\");↵⇥⇥BufferedWriter fout=new BufferedWriter(new FileWriter(filename,true));↵⇥⇥//append data to file↵⇥⇥fout.close()↵"_s,
         {}},
        {"Registered ODBC drops the selection",
         S::ServletDatabaseRegistered, u"abc"_s, u"↵⇥⇥Class.forName(\"sun.jdbc.odbc.JdbcOdbcDriver\");↵⇥⇥Connection con=DriverManager.getConnection(\"jdbc:odbc:‸\");↵⇥⇥Statement stmt=con.createStatement();↵⇥⇥String sql=\"\";↵⇥⇥ResultSet rs=stmt.executeQuery(sql);↵⇥⇥↵⇥⇥while(rs.next()){↵⇥⇥⇥//process rs↵⇥⇥}↵⇥⇥con.close();↵"_s, u"↵⇥⇥Class.forName(\"sun.jdbc.odbc.JdbcOdbcDriver\");↵⇥⇥Connection con=DriverManager.getConnection(\"jdbc:odbc:‸\");↵⇥⇥Statement stmt=con.createStatement();↵⇥⇥String sql=\"\";↵⇥⇥ResultSet rs=stmt.executeQuery(sql);↵⇥⇥↵⇥⇥while(rs.next())↵⇥⇥{↵⇥⇥⇥//process rs↵⇥⇥}↵⇥⇥con.close();↵"_s},
        {"Unregistered ODBC",
         S::ServletDatabaseUnregistered,
         {},
         u"↵⇥⇥Class.forName(\"sun.jdbc.odbc.JdbcOdbcDriver\");↵⇥⇥Connection con=DriverManager.getConnection(\"jdbc:odbc:;\"↵⇥⇥⇥+ \"DRIVER=Microsoft Access Driver (*.mdb);\"↵⇥⇥⇥+ \"DBQ=‸\");↵⇥⇥Statement stmt=con.createStatement();↵⇥⇥String sql=\"\";↵⇥⇥ResultSet rs=stmt.executeQuery(sql);↵⇥⇥↵⇥⇥while(rs.next()){↵⇥⇥⇥//process rs↵⇥⇥}↵⇥⇥con.close();↵"_s,
         u"↵⇥⇥Class.forName(\"sun.jdbc.odbc.JdbcOdbcDriver\");↵⇥⇥Connection con=DriverManager.getConnection(\"jdbc:odbc:;\"↵⇥⇥⇥+ \"DRIVER=Microsoft Access Driver (*.mdb);\"↵⇥⇥⇥+ \"DBQ=‸\");↵⇥⇥Statement stmt=con.createStatement();↵⇥⇥String sql=\"\";↵⇥⇥ResultSet rs=stmt.executeQuery(sql);↵⇥⇥↵⇥⇥while(rs.next())↵⇥⇥{↵⇥⇥⇥//process rs↵⇥⇥}↵⇥⇥con.close();↵"_s},
        {"Format String for SQL",
         S::ServletDatabaseFormat,
         {},
         u"↵⇥private static String sqlFormat(String s){↵⇥⇥StringBuffer sb = new StringBuffer(s.length()*2);↵⇥⇥for (int i=0;i<s.length();i++){↵⇥⇥⇥char c = s.charAt(i);↵⇥⇥⇥if (c == '\\'') sb.append(c);↵⇥⇥⇥sb.append(c);↵⇥⇥}↵⇥⇥return sb.toString();↵⇥}↵‸"_s,
         u"↵⇥private static String sqlFormat(String s)↵⇥{↵⇥⇥StringBuffer sb = new StringBuffer(s.length()*2);↵⇥⇥for (int i=0;i<s.length();i++)↵⇥⇥{↵⇥⇥⇥char c = s.charAt(i);↵⇥⇥⇥if (c == '\\'') sb.append(c);↵⇥⇥⇥sb.append(c);↵⇥⇥}↵⇥⇥return sb.toString();↵⇥}↵‸"_s},
    };
}

} // namespace

// Two table-driven checks of snippetFor: texts compares whole texts in every layout and unit,
// offsets compares hand-counted selection numbers in the same-line layout.
class TestSnippets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Text, caret and selection of every snippet, in both brace layouts, with a tab and with
    // four spaces as the unit.
    void texts_data()
    {
        // id and selection are snippetFor's arguments, sameLine and unit make the Layout, pattern
        // is the expected marked text.
        QTest::addColumn<SnippetId>("id");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<bool>("sameLine");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("pattern");
        // The two units under test, one tab and four spaces, each used both for the Layout and for
        // expanding "⇥".
        const QString tab = QStringLiteral("\t");
        const QString spaces = QStringLiteral("    ");
        // Each entry gives four rows, named e.g. "for Loop, next line, 4 spaces"; the 36 entries
        // give 144 rows.
        for (const Expected &e : expectedTexts()) {
            // A snippet without a next-line form of its own reads the same in both layouts.
            const QString nextLine = e.nextLine.isEmpty() ? e.sameLine : e.nextLine;
            // addRow formats the name printf-style with the entry name as %s.
            QTest::addRow("%s, same line, tab", e.name)
                << e.id << e.selection << true << tab << e.sameLine;
            QTest::addRow("%s, same line, 4 spaces", e.name)
                << e.id << e.selection << true << spaces << e.sameLine;
            QTest::addRow("%s, next line, tab", e.name)
                << e.id << e.selection << false << tab << nextLine;
            QTest::addRow("%s, next line, 4 spaces", e.name)
                << e.id << e.selection << false << spaces << nextLine;
        }
    }
    void texts()
    {
        QFETCH(SnippetId, id);
        QFETCH(QString, selection);
        QFETCH(bool, sameLine);
        QFETCH(QString, unit);
        QFETCH(QString, pattern);
        // The same unit fills the pattern's "⇥" and goes into the Layout, so the expected
        // indentation always matches what the builder was told to use.
        const Marked expected = expandMarked(pattern, unit);
        const SnippetText built = snippetFor(id, Layout{sameLine, unit}, selection);
        // Fields are compared one at a time so a failure tells text, start and length apart; the
        // text holds real CR-LF pairs.
        QCOMPARE(built.text, expected.text);
        QCOMPARE(built.selStart, expected.selStart);
        QCOMPARE(built.selLength, expected.selLength);
    }

    // Offsets as a user counts them, CR-LF as two characters.
    void offsets_data()
    {
        // Counts are plain integers here rather than patterns; indent becomes a unit through
        // Layout::unitFor.
        QTest::addColumn<SnippetId>("id");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<int>("indent");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        // "?" is the ninth character after the leading CR-LF.
        QTest::newRow("ActionListener, 4 spaces")
            << SnippetId::JavaAction << QString() << 4 << 10 << 1;
        // CR-LF counts 2, and with indent 0 each of the two units counts one, so "?" starts at 4;
        // four spaces per unit give 2 + 8 = 10 in the row above.
        QTest::newRow("ActionListener, tab") << SnippetId::JavaAction << QString() << 0 << 4 << 1;
        // "System.out.println(" is 19 characters, leaving ");" after the caret, two before the end
        // of 21.
        QTest::newRow("println, two before the end")
            << SnippetId::JavaPrintln << QString() << 4 << 19 << 0;
        // No leading CR-LF here: "for(int i=0;i<" is 14 characters, so the one-character "?"
        // starts at 14.
        QTest::newRow("for Loop") << SnippetId::JavaFor << QString() << 0 << 14 << 1;
        // "out.println(" is 12 characters; the wrapped "abc" follows the caret and nothing stays
        // selected.
        QTest::newRow("out.println, P plus 12")
            << SnippetId::ServletPrintln << QStringLiteral("abc") << 0 << 12 << 0;
        // "response.encodeURL(" is 19 characters; "abc" again follows the caret with nothing
        // selected.
        QTest::newRow("encodeURL, P plus 19")
            << SnippetId::ServletEncode << QStringLiteral("abc") << 0 << 19 << 0;
        // ".getAttribute(" is 14 characters out of 15, leaving ")" after the caret; no selection
        // is passed.
        QTest::newRow("getAttribute, one before the end")
            << SnippetId::ServletGet << QString() << 0 << 14 << 0;
        // ".setAttribute(" is also 14 characters, out of 16, leaving ");".
        QTest::newRow("setAttribute, two before the end")
            << SnippetId::ServletSet << QString() << 0 << 14 << 0;
        // Summed piece by piece: CR-LF, two units of four spaces, "Cookie[]
        // ca=response.getCookies();" (34), CR-LF, two units, "for(int i=0;i<ca.length;i++){" (29),
        // CR-LF and three units (12), giving 97; "//process cookies" is 17 long.
        QTest::newRow("Read Cookies, 4 spaces") << SnippetId::ServletCookieRead << QString() << 4
                                                << 2 + 8 + 34 + 2 + 8 + 29 + 2 + 12 << 17;
        // CR-LF, one unit, "void pause(int time){" (21), CR-LF, two units, "try{" (4), CR-LF and
        // three units give 55, where the six-character "Thread" starts.
        QTest::newRow("Pause, 4 spaces")
            << SnippetId::JavaPause << QString() << 4 << 2 + 4 + 21 + 2 + 8 + 4 + 2 + 12 << 6;
    }
    void offsets()
    {
        QFETCH(SnippetId, id);
        QFETCH(QString, selection);
        QFETCH(int, indent);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        // The brace flag is fixed to true, which is why the sums above count "{" at the end of the
        // for and method lines. The rows expect unitFor(0) to give a one-character unit and
        // unitFor(4) a four-character one.
        const SnippetText built = snippetFor(id, Layout{true, Layout::unitFor(indent)}, selection);
        QCOMPARE(built.selStart, selStart);
        QCOMPARE(built.selLength, selLength);
    }
};

// Builds main() for TestSnippets; the .moc include is needed because the Q_OBJECT class is
// declared in this file.
QTEST_MAIN(TestSnippets)
#include "tst_snippets.moc"
