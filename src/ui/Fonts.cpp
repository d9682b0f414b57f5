/*
 * Picks the editor font: a stored description when it parses to a point-sized font, else a
 * fixed-pitch default.
 */
#include "Fonts.h"

#include "settings/Settings.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

QFont defaultEditorFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(8.25);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // QFontInfo reports the font actually matched, so a missing named font that resolved to a
    // proportional one falls back to the system's fixed font.
    if (!QFontInfo(font).fixedPitch()) {
        QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        fixed.setPointSizeF(8.25);
        return fixed;
    }
    return font;
}

QFont editorFontFrom(const QString &description)
{
    QFont font;
    if (description.isEmpty() || !font.fromString(description) || font.pointSizeF() <= 0)
        return defaultEditorFont();
    return font;
}

QFont editorFont()
{
    return editorFontFrom(Settings::EditorFont.load());
}
