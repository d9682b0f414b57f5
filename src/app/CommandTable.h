#pragma once

#include <QKeyCombination>

#include <span>

// When a command can be given.
enum class CommandNeeds {
    Nothing,
    Document,  // an editor window is open; the command acts on the active one
    IdleTools, // as Document, and no use of the tools is in progress
};

// One command of the menus, the toolbar and the keyboard, declared once. Its QAction is made
// from this entry and shared by every menu and toolbar that shows the command.
struct Command {
    const char *name = nullptr;    // the action's object name
    const char *caption = nullptr; // the menu caption, with its access key
    QKeyCombination key{};         // none when Qt::Key_unknown
    QKeyCombination otherKey{};
    const char *toolTip = nullptr; // the toolbar button's tip, for a command on the toolbar
    const char *icon = nullptr;    // the toolbar button's image in the resources
    CommandNeeds needs = CommandNeeds::Nothing;
    void (*run)() = nullptr;
    // Whether the active document offers it now (Undo: something to undo), asked when a menu
    // holding the command opens; null when only `needs` counts.
    bool (*available)() = nullptr;
};

// Every command, in the order of the keyboard reference.
std::span<const Command> commandTable();

// A menu or toolbar laid out by its items' object names. An item starting with "-" is a
// separator of that name ("-" alone: an unnamed one); "recent files" stands for the items of
// the recent files.
struct MenuLayout {
    const char *name;    // the menu's object name
    const char *caption; // with its access key
    std::span<const char *const> items;
};

inline constexpr const char *recentFilesItem = "recent files";

namespace CommandLayout {

// The frame's own menus, in view while no editor window is active.
std::span<const MenuLayout> frameMenus();
// The menus of the editor windows, in menu bar order. The Java and Servlet menus are filled
// by the snippets and the Window menu lists the open windows; their layouts name only them.
std::span<const MenuLayout> documentMenus();
// The toolbar, left to right.
std::span<const char *const> toolbar();

} // namespace CommandLayout
