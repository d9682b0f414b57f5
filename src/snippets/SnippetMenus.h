#pragma once

enum class SnippetId;
class QMenu;
class TextBox;

// Fill the editor windows' Java and Servlet menus with their items, which act on the active
// editor window.
void fillJavaMenu(QMenu &javaMenu);
void fillServletMenu(QMenu &servletMenu);

// Inserts a snippet into the text box as an ordinary edit: it replaces the selection (or
// wraps it, for the snippets that take it), then sets the snippet's caret or selection. The
// brace layout and the indentation are read from the settings now.
void insertSnippet(TextBox &text, SnippetId id);
