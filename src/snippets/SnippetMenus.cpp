/*
 * Builds the Java and servlet menus of snippet commands and inserts the chosen snippet into the
 * active editor. Each item's action, when triggered, calls insertSnippet for its SnippetId.
 * insertSnippet takes the definition for that id, with the selected text when the snippet wraps
 * it. It builds the text with a layout from the Indent and brace settings as they are at that
 * moment, puts it in place of the selection and selects a part of the result. Nothing is cached,
 * so a settings change applies to the next insertion.
 */
#include "SnippetMenus.h"

#include "Snippets.h"
#include "codegen/CodegenCommands.h"
#include "codegen/Layout.h"
#include "documents/DocumentWindows.h"
#include "documents/TextBox.h"
#include "settings/Settings.h"
#include "ui/Menus.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

using Menus::addItem;
using Menus::addSubmenu;

namespace {

// The servlet snippets have always read the brace setting under this spelling; the store
// ignores case, so it is the one "BraceFormat" setting.
constexpr Settings::BoolKey ServletBraceFormat{Settings::settings, "Braceformat", true};

// Counts every id from ServletPrintln on as a servlet snippet, so the servlet ids must follow all
// Java ids in SnippetId's order.
bool isServletSnippet(SnippetId id)
{
    return id >= SnippetId::ServletPrintln;
}

// The layout of this insertion: the brace setting is read only by snippets with brace lines.
Layout layoutFor(SnippetId id, const Snippet &snippet)
{
    // Indent is loaded at each insertion and turned into one indentation unit by Layout::unitFor.
    Layout layout{true, Layout::unitFor(Settings::Indent.load())};
    const bool hasBraceLines = std::any_of(snippet.lines.cbegin(), snippet.lines.cend(),
                                           [](const SnippetLine &line) { return line.brace; });
    if (hasBraceLines)
        layout.sameLine =
            isServletSnippet(id) ? ServletBraceFormat.load() : Settings::BraceFormat.load();
    return layout;
}

void addSnippet(QMenu *menu, const char *name, const QString &caption, SnippetId id,
                const QKeySequence &shortcut = {})
{
    QAction *action = addItem(menu, name, caption, shortcut);
    // The id is captured by value, and with menu as context object the connection ends when the
    // menu is destroyed. With no active text box, the item does nothing.
    QObject::connect(action, &QAction::triggered, menu, [id] {
        if (TextBox *text = activeTextBox())
            insertSnippet(*text, id);
    });
}

} // namespace

void insertSnippet(TextBox &text, SnippetId id)
{
    // The start is taken before replaceSelection, since the snippet's selection offsets count from
    // where the inserted text begins. A start of 120 with selStart 8 and selLength 5 selects 128
    // to 133.
    const int start = text.selStart();
    // Only a wrapping snippet receives the selected text; otherwise its definition gets an empty
    // string.
    const QString selection = snippetWrapsSelection(id) ? text.selText() : QString();
    const Snippet snippet = snippetDefinition(id, selection);
    const SnippetText built = buildSnippet(snippet, layoutFor(id, snippet));
    text.replaceSelection(built.text);
    text.setSelection(start + built.selStart, built.selLength);
}

void fillJavaMenu(QMenu &javaMenu)
{
    QMenu *menu = &javaMenu;
    // Add Method opens a dialog instead of inserting a snippet, so it is connected here rather
    // than through addSnippet.
    QObject::connect(addItem(menu, "mnuToolsAddMethod", QObject::tr("&Add Method...")),
                     &QAction::triggered, menu, [] { showAddMethodDialog(); });
    // Separates the dialog command from the snippet items that follow.
    menu->addSeparator()->setObjectName(QStringLiteral("mnuJsep1"));
    addSnippet(menu, "mnuJavaFor", QObject::tr("&for Loop"), SnippetId::JavaFor);
    // Ctrl+P and Ctrl+B are the only shortcuts in this menu; the items of its submenus have none.
    addSnippet(menu, "mnuJavaPrintln", QObject::tr("System.out.&println()"), SnippetId::JavaPrintln,
               QKeySequence(Qt::CTRL | Qt::Key_P));
    addSnippet(menu, "mnuJavaBorder", QObject::tr("&BorderLayout."), SnippetId::JavaBorder,
               QKeySequence(Qt::CTRL | Qt::Key_B));

    // Each submenu shows its snippets in the order they are added here.
    QMenu *listeners = addSubmenu(menu, "mnuJavaListeners", QObject::tr("&Listeners"));
    addSnippet(listeners, "mnuJavaAction", QObject::tr("&ActionListener"), SnippetId::JavaAction);
    addSnippet(listeners, "mnuJavaFocus", QObject::tr("&FocusListener"), SnippetId::JavaFocus);
    addSnippet(listeners, "mnuJavaHyperlink", QObject::tr("&HyperlinkListener"),
               SnippetId::JavaHyperlink);
    addSnippet(listeners, "mnuJavaItem", QObject::tr("&ItemListener"), SnippetId::JavaItem);
    addSnippet(listeners, "mnuJavaKey", QObject::tr("&KeyListener"), SnippetId::JavaKey);
    addSnippet(listeners, "mnuJavaList", QObject::tr("&ListSelectionListener"),
               SnippetId::JavaList);
    addSnippet(listeners, "mnuJavaMouse", QObject::tr("&MouseListener"), SnippetId::JavaMouse);
    addSnippet(listeners, "mnuJavaMotion", QObject::tr("M&ouseMotionListener"),
               SnippetId::JavaMotion);
    addSnippet(listeners, "mnuJavaText", QObject::tr("&TextListener"), SnippetId::JavaText);
    addSnippet(listeners, "mnuJavaWindow", QObject::tr("&WindowListener"), SnippetId::JavaWindow);

    QMenu *enhancements =
        addSubmenu(menu, "mnuJavaEnhancements", QObject::tr("&Window Enhancements"));
    addSnippet(enhancements, "mnuJavaCenter", QObject::tr("&Center Window"), SnippetId::JavaCenter);
    addSnippet(enhancements, "mnuJavaIcon", QObject::tr("Change Window &Icon"),
               SnippetId::JavaIcon);
    addSnippet(enhancements, "mnuJavaLAF", QObject::tr("System &LookAndFeel"), SnippetId::JavaLAF);

    QMenu *multi = addSubmenu(menu, "mnuJavaMulti", QObject::tr("&Multitasking"));
    addSnippet(multi, "mnuJavaThread", QObject::tr("Threaded &Operation"), SnippetId::JavaThread);
    addSnippet(multi, "mnuJavaPause", QObject::tr("&Pause Thread Execution"), SnippetId::JavaPause);
}

void fillServletMenu(QMenu &servletMenu)
{
    QMenu *menu = &servletMenu;
    // Each of the four direct servlet items has a shortcut: Ctrl+L, Ctrl+G, Ctrl+T and Ctrl+E.
    addSnippet(menu, "mnuServletprintln", QObject::tr("out.print&ln()"), SnippetId::ServletPrintln,
               QKeySequence(Qt::CTRL | Qt::Key_L));
    addSnippet(menu, "mnuServletGet", QObject::tr(".&getAttribute()"), SnippetId::ServletGet,
               QKeySequence(Qt::CTRL | Qt::Key_G));
    addSnippet(menu, "mnuServletSet", QObject::tr(".se&tAttribute()"), SnippetId::ServletSet,
               QKeySequence(Qt::CTRL | Qt::Key_T));
    addSnippet(menu, "mnuServletEncode", QObject::tr("response.&encodeURL()"),
               SnippetId::ServletEncode, QKeySequence(Qt::CTRL | Qt::Key_E));

    // The cookie, file and database submenus follow the four direct items, and none of their items
    // has a shortcut.
    QMenu *cookies = addSubmenu(menu, "mnuServletCookie", QObject::tr("&Cookies"));
    addSnippet(cookies, "mnuServletCookieSet", QObject::tr("&Set Cookie"),
               SnippetId::ServletCookieSet);
    addSnippet(cookies, "mnuServletCookieRead", QObject::tr("&Read Cookies"),
               SnippetId::ServletCookieRead);

    QMenu *files = addSubmenu(menu, "mnuServletFile", QObject::tr("&File I/O"));
    addSnippet(files, "mnuServletFileRead", QObject::tr("&Read"), SnippetId::ServletFileRead);
    addSnippet(files, "mnuServletFileWrite", QObject::tr("&Write"), SnippetId::ServletFileWrite);
    addSnippet(files, "mnuServletFileAppend", QObject::tr("&Append"), SnippetId::ServletFileAppend);

    QMenu *database = addSubmenu(menu, "mnuServletDatabase", QObject::tr("&Database Access/SQL"));
    addSnippet(database, "mnuServletDatabaseRegistered", QObject::tr("&Registered ODBC"),
               SnippetId::ServletDatabaseRegistered);
    addSnippet(database, "mnuServletDatabaseUnregistered", QObject::tr("&Unregistered ODBC"),
               SnippetId::ServletDatabaseUnregistered);
    addSnippet(database, "mnuServletDatabaseFormat", QObject::tr("&Format String for SQL"),
               SnippetId::ServletDatabaseFormat);
}
