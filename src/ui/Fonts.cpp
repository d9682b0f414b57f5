#include "Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

QFont EditorFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(8.25);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    if (!QFontInfo(font).fixedPitch()) {
        QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        fixed.setPointSizeF(8.25);
        return fixed;
    }
    return font;
}
