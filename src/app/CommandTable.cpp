/*
 * Holds the program's commands in one table, each with its name, caption, shortcut keys, tool tip,
 * icon, needs and action, and lays out the two menu bars and the toolbar from those names. Layouts
 * refer to commands only by their name string, so renaming a command means renaming it in every
 * layout list too; each name in the lists here matches an entry of the table. Actions reach the
 * current editor, text box or MDI area through the on... helpers, which do nothing when there is
 * none. Captions and tool tips are only marked with QT_TRANSLATE_NOOP under the "Commands"
 * context, so they stay plain string literals in these constant arrays.
 */
#include "CommandTable.h"

#include "Commands.h"
#include "MainFrame.h"
#include "WindowMenu.h"
#include "codegen/CodegenCommands.h"
#include "documents/DocumentWindows.h"
#include "documents/EditorWindow.h"
#include "documents/FileCommands.h"
#include "documents/PrintCommand.h"
#include "documents/TextBox.h"
#include "help/HelpCommands.h"
#include "marks/CodeMarks.h"
#include "options/OptionsCommand.h"
#include "search/SearchCommands.h"
#include "tools/ToolCommands.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// Runs `act` on the active editor window, when there is one.
template <typename Act> void onActiveWindow(Act act)
{
    if (EditorWindow *window = activeEditorWindow())
        act(*window);
}

// Like onActiveWindow, but for the active text box: when activeTextBox returns null, `act` is not
// called.
template <typename Act> void onActiveText(Act act)
{
    if (TextBox *text = activeTextBox())
        act(*text);
}

// Gives null when MainFrame::instance returns none, so a command run without a frame does nothing
// through onFrameArea.
QMdiArea *frameArea()
{
    MainFrame *frame = MainFrame::instance();
    return frame ? frame->mdiArea() : nullptr;
}

template <typename Act> void onFrameArea(Act act)
{
    if (QMdiArea *area = frameArea())
        act(*area);
}

// Short aliases keep each entry compact; a key is modifiers or-ed with a Qt::Key, as in ctrl |
// Qt::Key_N for New.
constexpr auto ctrl = Qt::CTRL;
constexpr auto shift = Qt::SHIFT;
constexpr auto alt = Qt::ALT;
constexpr auto document = CommandNeeds::Document;
constexpr auto idleTools = CommandNeeds::IdleTools;

// Designated initializers set only the fields a command uses, and every field left out keeps the
// default declared in Command. The modifiers keep look-alike keys apart: Ctrl+F4 closes a window
// while F4 and Shift+F4 step through errors, and Ctrl+F6 and Ctrl+Shift+F6 cycle windows while
// plain F6 runs the application.
const Command table[] = {
    // File
    {.name = "mnuFileNew",
     .caption = QT_TRANSLATE_NOOP("Commands", "&New..."),
     .key = ctrl | Qt::Key_N,
     .toolTip = QT_TRANSLATE_NOOP("Commands", "New"),
     .icon = "new",
     .run = [] { newDocument(); }},
    {.name = "mnuFileOpen",
     .caption = QT_TRANSLATE_NOOP("Commands", "&Open..."),
     .key = ctrl | Qt::Key_O,
     .toolTip = QT_TRANSLATE_NOOP("Commands", "Open"),
     .icon = "open",
     .run = [] { openDocument(); }},
    {.name = "mnuFileClose",
     .caption = QT_TRANSLATE_NOOP("Commands", "&Close"),
     .key = ctrl | Qt::Key_F4,
     .toolTip = QT_TRANSLATE_NOOP("Commands", "Close"),
     .icon = "close",
     .needs = document,
     .run =
         [] {
             // Closes only the frame's current subwindow, and with none current the command does
             // nothing. QMdiSubWindow::close sends a close event, so the window's own close
             // handling can still refuse.
             onFrameArea([](QMdiArea &area) {
                 if (QMdiSubWindow *sub = area.currentSubWindow())
                     sub->close();
             });
         }},
    {.name = "mnuFileSave",
     .caption = QT_TRANSLATE_NOOP("Commands", "&Save"),
     .key = ctrl | Qt::Key_S,
     .toolTip = QT_TRANSLATE_NOOP("Commands", "Save"),
     .icon = "save",
     .needs = document,
     .run = [] { saveActiveDocument(); }},
    {.name = "mnuFileSaveAs",
     .caption = QT_TRANSLATE_NOOP("Commands", "Save &As..."),
     .toolTip = QT_TRANSLATE_NOOP("Commands", "Save As"),
     .icon = "saveas",
     .needs = document,
     .run = [] { saveActiveDocumentAs(); }},
    {.name = "mnuFilePrint",
     .caption = QT_TRANSLATE_NOOP("Commands", "&Print..."),
     .needs = document,
     .run = [] { onActiveWindow([](EditorWindow &window) { printDocument(window); }); }},
    {.name = "mnuFileExit",
     .caption = QT_TRANSLATE_NOOP("Commands", "E&xit"),
     .key = ctrl | Qt::Key_Q,
     .run =
         [] {
             // Exit closes the main frame through QWidget::close rather than ending the
             // application directly, so the frame's close event runs first.
             if (MainFrame *frame = MainFrame::instance())
                 frame->close();
         }},

    // Edit
    {.name = "mnuEditCut",
     .caption = QT_TRANSLATE_NOOP("Commands", "Cu&t"),
     .key = ctrl | Qt::Key_X,
     .toolTip = QT_TRANSLATE_NOOP("Commands", "Cut"),
     .icon = "cut",
     .needs = document,
     .run = [] { onActiveWindow([](EditorWindow &window) { window.cut(); }); }},
    {.name = "mnuEditCopy",
     .caption = QT_TRANSLATE_NOOP("Commands", "&Copy"),
     .key = ctrl | Qt::Key_C,
     .toolTip = QT_TRANSLATE_NOOP("Commands", "Copy"),
     .icon = "copy",
     .needs = document,
     .run = [] { onActiveWindow([](EditorWindow &window) { window.copy(); }); }},
    {.name = "mnuEditPaste",
     .caption = QT_TRANSLATE_NOOP("Commands", "&Paste"),
     .key = ctrl | Qt::Key_V,
     .toolTip = QT_TRANSLATE_NOOP("Commands", "Paste"),
     .icon = "paste",
     .needs = document,
     .run = [] { onActiveWindow([](EditorWindow &window) { window.paste(); }); }},
    {.name = "mnuEditUndo",
     .caption = QT_TRANSLATE_NOOP("Commands", "&Undo"),
     .key = ctrl | Qt::Key_Z,
     .needs = document,
     .run =
         [] {
             // run tests canUndo itself, and available reports the same test, so with nothing to
             // undo the action is a no-op and the menu is told it is unavailable.
             onActiveText([](TextBox &text) {
                 if (text.canUndo())
                     text.undo();
             });
         },
     .available =
         [] {
             const TextBox *text = activeTextBox();
             return text && text->canUndo();
         }},
    {.name = "mnuEditRedo",
     .caption = QT_TRANSLATE_NOOP("Commands", "Re&do"),
     .key = ctrl | Qt::Key_Y,
     .otherKey = ctrl | shift | Qt::Key_Z,
     .needs = document,
     .run = [] { onActiveText([](TextBox &text) { text.redo(); }); },
     .available =
         [] {
             // Redo availability comes from isRedoAvailable, while its run calls redo directly.
             const TextBox *text = activeTextBox();
             return text && text->isRedoAvailable();
         }},
    {.name = "mnuSearchFind",
     .caption = QT_TRANSLATE_NOOP("Commands", "&Find..."),
     .key = ctrl | Qt::Key_F,
     .toolTip = QT_TRANSLATE_NOOP("Commands", "Find"),
     .icon = "find",
     .needs = document,
     .run = [] { showFindDialog(); }},
    {.name = "mnuSearchFindNext",
     .caption = QT_TRANSLATE_NOOP("Commands", "Find &Next"),
     .key = Qt::Key_F3,
     .needs = document,
     .run = [] { findNext(); }},
    {.name = "mnuSearchReplace",
     .caption = QT_TRANSLATE_NOOP("Commands", "&Replace..."),
     .key = ctrl | Qt::Key_R,
     .needs = document,
     .run = [] { showReplaceDialog(); }},
    {.name = "mnuSearchFindInFiles",
     .caption = QT_TRANSLATE_NOOP("Commands", "F&ind in Files..."),
     .key = ctrl | shift | Qt::Key_F,
     .run = [] { showFindInFiles(); }},
    {.name = "mnuEditSelectAll",
     .caption = QT_TRANSLATE_NOOP("Commands", "Select &All"),
     .key = ctrl | Qt::Key_A,
     .needs = document,
     .run = [] { onActiveText([](TextBox &text) { text.selectAll(); }); }},
    // The snippets hold Ctrl+G, Ctrl+L, Ctrl+T, Ctrl+E, Ctrl+P and Ctrl+B; Ctrl+J is free.
    {.name = "mnuEditGoTo",
     .caption = QT_TRANSLATE_NOOP("Commands", "&Go To Line..."),
     .key = ctrl | Qt::Key_J,
     .needs = document,
     .run = [] { onActiveWindow([](EditorWindow &window) { window.askGoToLine(); }); }},
    {.name = "mnuEditNextError",
     .caption = QT_TRANSLATE_NOOP("Commands", "Ne&xt Error"),
     .key = Qt::Key_F4,
     .needs = document,
     .run = [] { CodeMarks::goToNextMark(); }},
    {.name = "mnuEditPreviousError",
     .caption = QT_TRANSLATE_NOOP("Commands", "Pre&vious Error"),
     .key = shift | Qt::Key_F4,
     .needs = document,
     .run = [] { CodeMarks::goToPreviousMark(); }},
    {.name = "mnuEditToggleComment",
     .caption = QT_TRANSLATE_NOOP("Commands", "Toggle Co&mment"),
     .key = ctrl | Qt::Key_Slash,
     .needs = document,
     .run = [] { onActiveText([](TextBox &text) { text.toggleLineComments(); }); }},
    {.name = "mnuEditDuplicateLine",
     .caption = QT_TRANSLATE_NOOP("Commands", "Duplicat&e Line"),
     .key = ctrl | Qt::Key_D,
     .needs = document,
     .run = [] { onActiveText([](TextBox &text) { text.duplicateLineOrSelection(); }); }},
    {.name = "mnuEditMoveLineUp",
     .caption = QT_TRANSLATE_NOOP("Commands", "M&ove Line Up"),
     .key = alt | Qt::Key_Up,
     .needs = document,
     .run = [] { onActiveText([](TextBox &text) { text.moveLinesUp(); }); }},
    {.name = "mnuEditMoveLineDown",
     .caption = QT_TRANSLATE_NOOP("Commands", "Move Line Do&wn"),
     .key = alt | Qt::Key_Down,
     .needs = document,
     .run = [] { onActiveText([](TextBox &text) { text.moveLinesDown(); }); }},

    {.name = "mnuEditCompleteWord",
     .caption = QT_TRANSLATE_NOOP("Commands", "Comp&lete Word"),
     .key = ctrl | Qt::Key_Space,
     .needs = document,
     .run = [] { onActiveText([](TextBox &text) { text.completeWord(); }); }},

    // Tools
    {.name = "mnuToolsCompile",
     .caption = QT_TRANSLATE_NOOP("Commands", "&Compile..."),
     .key = Qt::Key_F5,
     .toolTip = QT_TRANSLATE_NOOP("Commands", "Compile"),
     .icon = "compile",
     .needs = idleTools,
     .run = [] { startToolAction(ToolAction::Compile); }},
    {.name = "mnuToolsRunApp",
     .caption = QT_TRANSLATE_NOOP("Commands", "&Run Application..."),
     .key = Qt::Key_F6,
     .toolTip = QT_TRANSLATE_NOOP("Commands", "Run Application"),
     .icon = "run",
     .needs = idleTools,
     .run = [] { startToolAction(ToolAction::RunApplication); }},
    {.name = "mnuToolsViewApplet",
     .caption = QT_TRANSLATE_NOOP("Commands", "&View Applet..."),
     .key = Qt::Key_F7,
     .toolTip = QT_TRANSLATE_NOOP("Commands", "View Applet"),
     .icon = "applet",
     .needs = idleTools,
     .run = [] { startToolAction(ToolAction::ViewApplet); }},
    // In the active file's package root, or with none in the file dialog's folder.
    {.name = "mnuToolsStartCW",
     .caption = QT_TRANSLATE_NOOP("Commands", "&Start Command Window..."),
     .key = Qt::Key_F8,
     .run =
         [] {
             // This command has no needs, so it must work both with and without an open editor;
             // each case has its own starting function.
             if (EditorWindow *window = activeEditorWindow())
                 startCommandWindowFromEditor(*window);
             else
                 startCommandWindowFromFrame();
         }},
    {.name = "mnuToolsOptions",
     .caption = QT_TRANSLATE_NOOP("Commands", "&Options..."),
     .run = [] { showOptionsDialog(); }},

    // Window
    {.name = "mnuWindowCascade",
     .caption = QT_TRANSLATE_NOOP("Commands", "&Cascade"),
     .needs = document,
     .run = [] { onFrameArea([](QMdiArea &area) { area.cascadeSubWindows(); }); }},
    {.name = "mnuWindowTile",
     .caption = QT_TRANSLATE_NOOP("Commands", "&Tile"),
     .needs = document,
     .run = [] { onFrameArea([](QMdiArea &area) { WindowMenu::tile(area); }); }},
    {.name = "mnuWindowArrange",
     .caption = QT_TRANSLATE_NOOP("Commands", "&Arrange Icons"),
     .needs = document,
     .run = [] { onFrameArea([](QMdiArea &area) { WindowMenu::arrangeIcons(area); }); }},
    {.name = "mnuWindowNext",
     .caption = QT_TRANSLATE_NOOP("Commands", "&Next Window"),
     .key = ctrl | Qt::Key_F6,
     .needs = document,
     .run = [] { onFrameArea([](QMdiArea &area) { area.activateNextSubWindow(); }); }},
    {.name = "mnuWindowPrevious",
     .caption = QT_TRANSLATE_NOOP("Commands", "&Previous Window"),
     .key = ctrl | shift | Qt::Key_F6,
     .needs = document,
     .run = [] { onFrameArea([](QMdiArea &area) { area.activatePreviousSubWindow(); }); }},

    // Help
    {.name = "mnuHelpJava",
     .caption = QT_TRANSLATE_NOOP("Commands", "Online &Java Documentation..."),
     .key = Qt::Key_F1,
     .toolTip = QT_TRANSLATE_NOOP("Commands", "Online Java Documentation"),
     .icon = "help",
     .run = [] { showOnlineDocumentation(Documentation::Java); }},
    {.name = "mnuHelpServlet",
     .caption = QT_TRANSLATE_NOOP("Commands", "Online &Servlet Documentation..."),
     .key = Qt::Key_F2,
     .run = [] { showOnlineDocumentation(Documentation::Servlet); }},
    {.name = "mnuHelpAbout",
     .caption = QT_TRANSLATE_NOOP("Commands", "&About Zephlyn..."),
     .run = [] { showAboutBox(); }},
};

// The frame's File menu holds only commands that have no .needs in the table, and the frame's
// Tools and Help lists below do the same. Names starting with '-' match no command in the table
// and stand between groups; recentFilesItem ends both File menus.
constexpr const char *frameFile[] = {"mnuFileNew", "mnuFileOpen", "-mnuSeparator", "mnuFileExit",
                                     recentFilesItem};
constexpr const char *frameTools[] = {"mnuToolsStartCW", "-mnuToolsSep", "mnuToolsOptions"};
// Shared by both layouts, so the Help menu is the same with and without documents.
constexpr const char *help[] = {"mnuHelpJava", "mnuHelpServlet", "-mnuHelpSep", "mnuHelpAbout"};

// Each entry gives the menu's object name, a title marked for translation and its command names in
// order.
constexpr MenuLayout frameLayout[] = {
    {"mnuFile", QT_TRANSLATE_NOOP("Commands", "&File"), frameFile},
    {"mnuTools", QT_TRANSLATE_NOOP("Commands", "&Tools"), frameTools},
    {"mnuHelp", QT_TRANSLATE_NOOP("Commands", "&Help"), help},
};

// Adds Close, Save, Save As and Print to the frame's File menu; all four carry the document need
// in the table.
constexpr const char *documentFile[] = {"mnuFileNew",  "mnuFileOpen",   "mnuFileClose",
                                        "mnuFileSave", "mnuFileSaveAs", "mnuFilePrint",
                                        "-mnuFSep",    "mnuFileExit",   recentFilesItem};
constexpr const char *edit[] = {"mnuEditCut",
                                "mnuEditCopy",
                                "mnuEditPaste",
                                "-mnuESep1",
                                "mnuEditUndo",
                                "mnuEditRedo",
                                "-mnuESep2",
                                "mnuSearchFind",
                                "mnuSearchFindNext",
                                "mnuSearchReplace",
                                "mnuSearchFindInFiles",
                                "-mnuESep3",
                                "mnuEditSelectAll",
                                "mnuEditGoTo",
                                "mnuEditNextError",
                                "mnuEditPreviousError",
                                "-mnuESep4",
                                "mnuEditToggleComment",
                                "mnuEditDuplicateLine",
                                "mnuEditMoveLineUp",
                                "mnuEditMoveLineDown",
                                "mnuEditCompleteWord"};
// Start Command Window and Options appear in both Tools menus; Compile, Run Application and View
// Applet, which need idle tools, appear only here.
constexpr const char *documentTools[] = {"mnuToolsCompile", "mnuToolsRunApp",  "mnuToolsViewApplet",
                                         "-mnuToolsSep1",   "mnuToolsStartCW", "-mnuToolsSep2",
                                         "mnuToolsOptions"};
constexpr const char *window[] = {"mnuWindowCascade", "mnuWindowTile", "mnuWindowArrange",
                                  "-mnuWindowSep",    "mnuWindowNext", "mnuWindowPrevious"};

// The Java and Servlet menus are given empty command lists here, unlike every other menu of both
// layouts.
constexpr MenuLayout documentLayout[] = {
    {"mnuFile", QT_TRANSLATE_NOOP("Commands", "&File"), documentFile},
    {"mnuEdit", QT_TRANSLATE_NOOP("Commands", "&Edit"), edit},
    {"mnuJava", QT_TRANSLATE_NOOP("Commands", "&Java"), {}},
    {"mnuServlet", QT_TRANSLATE_NOOP("Commands", "&Servlet"), {}},
    {"mnuTools", QT_TRANSLATE_NOOP("Commands", "&Tools"), documentTools},
    {"mnuWindow", QT_TRANSLATE_NOOP("Commands", "&Window"), window},
    {"mnuHelp", QT_TRANSLATE_NOOP("Commands", "&Help"), help},
};

// Toolbar buttons in order, with a bare "-" between groups. Each command named here has both an
// icon and a tool tip in the table.
constexpr const char *toolbarLayout[] = {"mnuFileNew",         "mnuFileOpen",
                                         "mnuFileSave",        "mnuFileSaveAs",
                                         "mnuFileClose",       "-",
                                         "mnuSearchFind",      "-",
                                         "mnuEditCut",         "mnuEditCopy",
                                         "mnuEditPaste",       "-",
                                         "mnuToolsCompile",    "mnuToolsRunApp",
                                         "mnuToolsViewApplet", "-",
                                         "mnuHelpJava"};

} // namespace

// The span views the static array, so it stays valid for the whole run and callers need no copy;
// the same holds for the three layout accessors below.
std::span<const Command> commandTable()
{
    return table;
}

namespace CommandLayout {

std::span<const MenuLayout> frameMenus()
{
    return frameLayout;
}

// The layout whose menus include the commands that need a document or idle tools, as opposed to
// frameMenus.
std::span<const MenuLayout> documentMenus()
{
    return documentLayout;
}

std::span<const char *const> toolbar()
{
    return toolbarLayout;
}

} // namespace CommandLayout
