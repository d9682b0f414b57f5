/*
 * Builds the text that the Java and Servlet menu items insert, in two stages. snippetDefinition
 * maps each SnippetId to a Snippet. A Snippet holds lines with an absolute level, a flag on each
 * line whose brace the layout places, and a caret reckoned from one line's literal text; the
 * snippets that wrap the editor's selection splice it into their first line. buildSnippet then
 * lays those lines out through the Layout's indentation, line and brace helpers, and turns the
 * caret into an offset into the finished text. snippetFor chains the two stages, and
 * snippetWrapsSelection tells a caller which ids read the selection at all.
 */
#include "Snippets.h"

#include "codegen/Layout.h"

using namespace Qt::StringLiterals;

namespace {

// A snippet of whole lines: it always starts by ending the caret's line.
Snippet block(bool trailingBreak, QList<SnippetLine> lines)
{
    // The caret is left at line -1, so buildSnippet puts it at the end of the text unless
    // withCaret sets one.
    return Snippet{true, trailingBreak, std::move(lines), SnippetCaret{}};
}

// A fragment that goes in at the caret as it is: no line breaks, no indentation.
Snippet oneLine(const QString &text)
{
    // One line at level 0 with no brace; buildSnippet still asks the layout for level-0
    // indentation before it.
    return Snippet{false, false, {SnippetLine{0, text, false}}, SnippetCaret{}};
}

// Select `part` where it first occurs on line `line`.
SnippetCaret selectPart(const Snippet &snippet, int line, QStringView part)
{
    // indexOf finds only the first occurrence, so a later copy of the same part on that line can
    // never be chosen; the assertion catches a part that is not there only in debug builds.
    const qsizetype column = snippet.lines.at(line).text.indexOf(part);
    Q_ASSERT(column >= 0);
    return SnippetCaret{line, int(column), int(part.size())};
}

// An empty selection directly after the first occurrence of `part` on line `line`.
SnippetCaret caretAfter(const Snippet &snippet, int line, QStringView part)
{
    // Example: in "System.out.println();" the part "println(" starts at index 11, so the caret
    // lands at column 19, between the parentheses, with nothing selected. An empty part gives
    // column 0, which is how JavaThread's empty line is used.
    const qsizetype column = snippet.lines.at(line).text.indexOf(part);
    Q_ASSERT(column >= 0);
    return SnippetCaret{line, int(column + part.size()), 0};
}

// Applies one of the two caret rules once the lines are complete, because both rules look the part
// up in snippet.lines. Callers that append lines (stubListener, fileSnippet) call it last, and the
// line index counts lines of the whole definition.
Snippet withCaret(Snippet snippet, SnippetCaret (*rule)(const Snippet &, int, QStringView),
                  int line, QStringView part)
{
    snippet.caret = rule(snippet, line, part);
    return snippet;
}

// Example: registration("ItemListener") gives "?.addItemListener(new ItemListener()". The leading
// ? is the placeholder the listener snippets select, and the brace flag on this line lets the
// layout add the "{" that the later "});" closes.
QString registration(const QString &listener)
{
    return u"?.add"_s + listener + u"(new "_s + listener + u"()"_s;
}

// A listener whose one handler method holds a comment for its body.
Snippet handlerListener(const QString &listener, const QString &handler)
{
    return withCaret(block(true, {{2, registration(listener), true},
                                  {3, handler, true},
                                  {4, u"//code"_s},
                                  {3, u"}"_s},
                                  {2, u"});"_s}}),
                     selectPart, 0, u"?");
}

// A listener with an empty stub for each of its methods.
Snippet stubListener(const QString &listener, const QStringList &stubs)
{
    // Only the registration is a brace line. Each stub goes in at level 3 with its own inline
    // "{}", so none of them is a brace line, and "});" at level 2 closes the anonymous class.
    Snippet snippet = block(true, {{2, registration(listener), true}});
    for (const QString &stub : stubs)
        snippet.lines.append({3, stub});
    snippet.lines.append({2, u"});"_s});
    return withCaret(std::move(snippet), selectPart, 0, u"?");
}

Snippet hyperlinkListener()
{
    // Unlike the other listeners this one is built with trailingBreak false, so no line break
    // follows its closing "});". Nesting runs from level 2 to 7, each brace line directly followed
    // by a line one level deeper.
    return withCaret(
        block(false, {{2, registration(u"HyperlinkListener"_s), true},
                      {3, u"public void hyperlinkUpdate(HyperlinkEvent e)"_s, true},
                      {4, u"if (e.getEventType() == HyperlinkEvent.EventType.ACTIVATED)"_s, true},
                      {5, u"JEditorPane pane=(JEditorPane)e.getSource();"_s},
                      {5, u"if (e instanceof HTMLFrameHyperlinkEvent)"_s, true},
                      {6, u"HTMLFrameHyperlinkEvent evt=(HTMLFrameHyperlinkEvent)e;"_s},
                      {6, u"HTMLDocument doc=(HTMLDocument)pane.getDocument();"_s},
                      {6, u"doc.processHTMLFrameHyperlinkEvent(evt);"_s},
                      {5, u"}"_s},
                      {5, u"else"_s, true},
                      {6, u"try"_s, true},
                      {7, u"pane.setPage(e.getURL());"_s},
                      {6, u"}"_s},
                      {6, u"catch(Throwable t){}"_s},
                      {5, u"}"_s},
                      {4, u"}"_s},
                      {3, u"}"_s},
                      {2, u"});"_s}}),
        selectPart, 0, u"?");
}

// The File I/O snippets: a first line that takes the selected file name, then their own lines.
Snippet fileSnippet(const QString &selection, QList<SnippetLine> rest)
{
    // The selection is spliced in unquoted between the parentheses of getRealPath. With nothing
    // selected the line reads getRealPath(); either way the caret goes right after "getRealPath(",
    // before whatever was spliced in.
    Snippet snippet =
        block(true, {{2, u"String filename=application.getRealPath("_s + selection + u");"_s}});
    snippet.lines.append(std::move(rest));
    return withCaret(std::move(snippet), caretAfter, 0, u"getRealPath(");
}

// The ODBC snippets share everything but how the connection is opened.
Snippet databaseSnippet(QList<SnippetLine> connection)
{
    Snippet snippet = block(true, {{2, u"Class.forName(\"sun.jdbc.odbc.JdbcOdbcDriver\");"_s}});
    snippet.lines.append(std::move(connection));
    snippet.lines.append({{2, u"Statement stmt=con.createStatement();"_s},
                          {2, u"String sql=\"\";"_s},
                          {2, u"ResultSet rs=stmt.executeQuery(sql);"_s},
                          {2, QString()},
                          {2, u"while(rs.next())"_s, true},
                          {3, u"//process rs"_s},
                          {2, u"}"_s},
                          {2, u"con.close();"_s}});
    // No caret here: each caller sets it, since only the caller knows which of its connection
    // lines holds it.
    return snippet;
}

} // namespace

// Exactly these five ids put the selection into their text; for every other id snippetDefinition
// ignores the selection and the inserted text simply replaces it.
bool snippetWrapsSelection(SnippetId id)
{
    switch (id) {
    case SnippetId::ServletPrintln:
    case SnippetId::ServletEncode:
    case SnippetId::ServletFileRead:
    case SnippetId::ServletFileWrite:
    case SnippetId::ServletFileAppend:
        return true;
    default:
        return false;
    }
}

// Each case returns a definition. The selection argument matters only in the five cases
// snippetWrapsSelection lists.
Snippet snippetDefinition(SnippetId id, const QString &selection)
{
    switch (id) {
    case SnippetId::JavaFor:
        // Example: "?" sits at index 14 of "for(int i=0;i<?;i++){}", so the caret selects column
        // 14, length 1, and typing replaces the loop bound.
        return withCaret(oneLine(u"for(int i=0;i<?;i++){}"_s), selectPart, 0, u"?");
    case SnippetId::JavaPrintln:
        return withCaret(oneLine(u"System.out.println();"_s), caretAfter, 0, u"println(");
    case SnippetId::JavaBorder:
        // No caret is set, so buildSnippet leaves it at the end, right after "BorderLayout.".
        return oneLine(u"BorderLayout."_s);

    case SnippetId::JavaAction:
        return handlerListener(u"ActionListener"_s,
                               u"public void actionPerformed(ActionEvent e)"_s);
    case SnippetId::JavaItem:
        return handlerListener(u"ItemListener"_s, u"public void itemStateChanged(ItemEvent e)"_s);
    case SnippetId::JavaText:
        return handlerListener(u"TextListener"_s, u"public void textValueChanged(TextEvent e)"_s);
    case SnippetId::JavaFocus:
        return stubListener(u"FocusListener"_s, {u"public void focusGained(FocusEvent e){}"_s,
                                                 u"public void focusLost(FocusEvent e){}"_s});
    case SnippetId::JavaKey:
        return stubListener(u"KeyListener"_s, {u"public void keyPressed(KeyEvent e){}"_s,
                                               u"public void keyReleased(KeyEvent e){}"_s,
                                               u"public void keyTyped(KeyEvent e){}"_s});
    case SnippetId::JavaMouse:
        return stubListener(u"MouseListener"_s, {u"public void mouseClicked(MouseEvent e){}"_s,
                                                 u"public void mouseEntered(MouseEvent e){}"_s,
                                                 u"public void mouseExited(MouseEvent e){}"_s,
                                                 u"public void mousePressed(MouseEvent e){}"_s,
                                                 u"public void mouseReleased(MouseEvent e){}"_s});
    case SnippetId::JavaMotion:
        return stubListener(u"MouseMotionListener"_s,
                            {u"public void mouseDragged(MouseEvent e){}"_s,
                             u"public void mouseMoved(MouseEvent e){}"_s});
    case SnippetId::JavaWindow:
        return stubListener(u"WindowListener"_s,
                            {u"public void windowActivated(WindowEvent e){}"_s,
                             u"public void windowClosed(WindowEvent e){}"_s,
                             u"public void windowClosing(WindowEvent e){System.exit(0);}"_s,
                             u"public void windowDeactivated(WindowEvent e){}"_s,
                             u"public void windowDeiconified(WindowEvent e){}"_s,
                             u"public void windowIconified(WindowEvent e){}"_s,
                             u"public void windowOpened(WindowEvent e){}"_s});
    case SnippetId::JavaList:
        return withCaret(
            block(true, {{2, registration(u"ListSelectionListener"_s), true},
                         {3, u"public void valueChanged(ListSelectionEvent e)"_s, true},
                         {4, u"if(!e.getValueIsAdjusting())"_s, true},
                         {5, u"//code"_s},
                         {4, u"}"_s},
                         {3, u"}"_s},
                         {2, u"});"_s}}),
            selectPart, 0, u"?");
    case SnippetId::JavaHyperlink:
        return hyperlinkListener();

    case SnippetId::JavaCenter:
        return withCaret(
            block(true, {{2, u"//insert this code after setSize() or pack()"_s},
                         {2, u"//replace ?s with name of window object"_s},
                         {2, u"Dimension sd=Toolkit.getDefaultToolkit().getScreenSize();"_s},
                         {2, u"Dimension fd=?.getSize();"_s},
                         {2, u"if (fd.height > sd.height)"_s},
                         {3, u"fd.height=sd.height;"_s},
                         {2, u"if (fd.width > sd.width)"_s},
                         {3, u"fd.width=sd.width;"_s},
                         {2, u"?.setLocation((sd.width-fd.width)/2, (sd.height-fd.height)/2);"_s}}),
            selectPart, 3, u"?");
    case SnippetId::JavaIcon:
        return withCaret(block(false, {{2, u"//put source image in same folder as .class file"_s},
                                       {2, u"?.setIconImage(Toolkit.getDefaultToolkit().getImage("
                                           u"getClass().getResource(\"icon.gif\")));"_s}}),
                         selectPart, 1, u"?");
    case SnippetId::JavaLAF:
        // No caret is set, so it ends after the trailing line break that follows the catch line.
        return block(
            true, {{2, u"try"_s, true},
                   {3, u"UIManager.setLookAndFeel(UIManager.getSystemLookAndFeelClassName());"_s},
                   {2, u"}"_s},
                   {2, u"catch(Exception e){}"_s}});
    case SnippetId::JavaThread:
        // The body is an empty QString at level 4. caretAfter with an empty part finds column 0,
        // so the caret lands after that line's indentation, inside run().
        return withCaret(block(true, {{2, u"new Thread(new Runnable()"_s, true},
                                      {3, u"public void run()"_s, true},
                                      {4, QString()},
                                      {3, u"}"_s},
                                      {2, u"}).start();"_s}}),
                         caretAfter, 2, u"");
    case SnippetId::JavaPause:
        return withCaret(block(true, {{1, u"void pause(int time)"_s, true},
                                      {2, u"try"_s, true},
                                      {3, u"Thread.sleep(time);"_s},
                                      {2, u"}"_s},
                                      {2, u"catch (Exception e){}"_s},
                                      {1, u"}"_s}}),
                         selectPart, 2, u"Thread");
    case SnippetId::JavaSwitch:
        return withCaret(block(true, {{2, u"String result = switch (?)"_s, true},
                                      {3, u"case 1 -> \"one\";"_s},
                                      {3, u"default -> \"other\";"_s},
                                      {2, u"};"_s}}),
                         selectPart, 0, u"?");
    case SnippetId::JavaTextBlock:
        // The closing quotes stand where the text does, so no indentation is part of it.
        return withCaret(
            block(true, {{2, u"String text = \"\"\""_s}, {3, u"?"_s}, {3, u"\"\"\";"_s}}),
            selectPart, 1, u"?");
    case SnippetId::JavaRecord:
        // The body is an empty line at level 2; the selection covers "Name" (column 7, length 4).
        return withCaret(
            block(true, {{1, u"record Name(int x, int y)"_s, true}, {2, QString()}, {1, u"}"_s}}),
            selectPart, 0, u"Name");

    case SnippetId::ServletPrintln:
        // Example: with "x" selected the line reads out.println(x); and the caret goes right after
        // "out.println(", before the x, with nothing selected. With no selection it sits between
        // the parentheses.
        return withCaret(oneLine(u"out.println("_s + selection + u");"_s), caretAfter, 0,
                         u"out.println(");
    case SnippetId::ServletGet:
        // Both attribute fragments begin with a dot and put the caret between their empty
        // parentheses.
        return withCaret(oneLine(u".getAttribute()"_s), caretAfter, 0, u"getAttribute(");
    case SnippetId::ServletSet:
        return withCaret(oneLine(u".setAttribute();"_s), caretAfter, 0, u"setAttribute(");
    case SnippetId::ServletEncode:
        return withCaret(oneLine(u"response.encodeURL("_s + selection + u")"_s), caretAfter, 0,
                         u"response.encodeURL(");
    case SnippetId::ServletCookieSet:
        return withCaret(
            block(true, {{2, u"Cookie c=new Cookie();"_s}, {2, u"response.setCookie(c);"_s}}),
            caretAfter, 0, u"new Cookie(");
    case SnippetId::ServletCookieRead:
        // The selection covers all 17 characters of the "//process cookies" line, so typing
        // replaces it.
        return withCaret(block(true, {{2, u"Cookie[] ca=response.getCookies();"_s},
                                      {2, u"for(int i=0;i<ca.length;i++)"_s, true},
                                      {3, u"//process cookies"_s},
                                      {2, u"}"_s}}),
                         selectPart, 2, u"//process cookies");
    case SnippetId::ServletFileRead:
        return fileSnippet(
            selection, {{2, u"BufferedReader fin=new BufferedReader(new FileReader(filename));"_s},
                        {2, u"String buf=\"\";"_s},
                        {2, u"while((buf=fin.readLine())!=null)"_s, true},
                        {3, u"//process buf"_s},
                        {2, u"}"_s},
                        {2, u"fin.close()"_s}});
    case SnippetId::ServletFileWrite:
        return fileSnippet(
            selection, {{2, u"BufferedWriter fout=new BufferedWriter(new FileWriter(filename));"_s},
                        {2, u"//write data to file"_s},
                        {2, u"fout.close()"_s}});
    case SnippetId::ServletFileAppend:
        return fileSnippet(
            selection,
            {{2, u"BufferedWriter fout=new BufferedWriter(new FileWriter(filename,true));"_s},
             {2, u"//append data to file"_s},
             {2, u"fout.close()"_s}});
    case SnippetId::ServletDatabaseRegistered:
        return withCaret(databaseSnippet({{2, u"Connection con=DriverManager.getConnection("
                                              u"\"jdbc:odbc:\");"_s}}),
                         caretAfter, 1, u"jdbc:odbc:");
    case SnippetId::ServletDatabaseUnregistered:
        return withCaret(databaseSnippet({{2, u"Connection con=DriverManager.getConnection("
                                              u"\"jdbc:odbc:;\""_s},
                                          {3, u"+ \"DRIVER=Microsoft Access Driver (*.mdb);\""_s},
                                          {3, u"+ \"DBQ=\");"_s}}),
                         caretAfter, 3, u"DBQ=");
    case SnippetId::ServletDatabaseFormat:
        // No caret is set, so it ends after the trailing break. Like JavaPause, the method starts
        // at level 1.
        return block(true, {{1, u"private static String sqlFormat(String s)"_s, true},
                            {2, u"StringBuffer sb = new StringBuffer(s.length()*2);"_s},
                            {2, u"for (int i=0;i<s.length();i++)"_s, true},
                            {3, u"char c = s.charAt(i);"_s},
                            {3, u"if (c == '\\'') sb.append(c);"_s},
                            {3, u"sb.append(c);"_s},
                            {2, u"}"_s},
                            {2, u"return sb.toString();"_s},
                            {1, u"}"_s}});
    }
    // Every enumerator returns above; the return after this only serves compilers that see a path
    // out of the switch.
    Q_UNREACHABLE();
    return Snippet{};
}

// Walks the lines once, appending each line's lead-in, its literal text and, for brace lines, the
// layout's opening brace. The first line gets only indentation, because leadingBreak, when set,
// has already ended the caret's line.
SnippetText buildSnippet(const Snippet &snippet, const Layout &layout)
{
    SnippetText result;
    QString &text = result.text;
    if (snippet.leadingBreak)
        text += newLines(1);
    int caretOffset = -1;
    for (qsizetype i = 0; i < snippet.lines.size(); ++i) {
        const SnippetLine &line = snippet.lines.at(i);
        // A brace line's opening sequence already ends with the next line's indentation.
        if (i == 0)
            text += layout.indentation(line.level);
        else if (!snippet.lines.at(i - 1).brace)
            text += layout.line(line.level);
        // The offset is taken after the lead-in and before the text, which is why a caret's column
        // counts from the literal text and never from the indentation.
        if (i == snippet.caret.line)
            caretOffset = int(text.size()) + snippet.caret.column;
        text += line.text;
        if (line.brace) {
            // A brace line may not be the last, and the line after it must be exactly one level
            // deeper, because the brace sequence stands in for that line's lead-in.
            Q_ASSERT(i + 1 < snippet.lines.size() &&
                     snippet.lines.at(i + 1).level == line.level + 1);
            text += layout.openBrace(line.level);
        }
    }
    if (snippet.trailingBreak)
        text += newLines(1);
    // A caret left at line -1, or on a line that never comes, leaves caretOffset at -1, so an
    // empty selection is set at the very end, after any trailing break.
    if (caretOffset < 0) {
        result.selStart = int(text.size());
        result.selLength = 0;
    } else {
        result.selStart = caretOffset;
        result.selLength = snippet.caret.length;
    }
    return result;
}

// The selection reaches the definition only; the layout alone decides line breaks, indentation and
// braces.
SnippetText snippetFor(SnippetId id, const Layout &layout, const QString &selection)
{
    return buildSnippet(snippetDefinition(id, selection), layout);
}
