#pragma once

enum class SnippetId;
class QMenu;
class TextBox;
class EditorWindow;

// Fill an editor window's Java and Servlet menus with their items.
void fillJavaMenu(QMenu &javaMenu, EditorWindow &window);
void fillServletMenu(QMenu &servletMenu, EditorWindow &window);

// Inserts a snippet into the text box as an ordinary edit: it replaces the selection (or
// wraps it, for the snippets that take it), then sets the snippet's caret or selection. The
// brace layout and the indentation are read from the settings now.
void insertSnippet(TextBox &text, SnippetId id);
