#pragma once

#include <QFont>

// The editor's fixed-pitch font, as chosen in Options (the setting "EditorFont", a font
// description), else Courier New at 8.25 points, with the system's fixed font at the same size
// standing in where the named one is missing, so that columns always line up. The editor, the
// tools' output and the options' brace sample all use it.
QFont editorFont();
QFont defaultEditorFont();
// The font a stored description names; the default when it is empty or names nothing usable.
QFont editorFontFrom(const QString &description);
