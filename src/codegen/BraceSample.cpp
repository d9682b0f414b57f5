/*
 * Builds the fixed sample text for a brace style and an indentation unit, with CR-LF line breaks
 * throughout.
 */
#include "BraceSample.h"

#include "Layout.h"

QString braceSample(const Layout &layout)
{
    QString text = QStringLiteral("method(args)");
    if (!layout.sameLine)
        text += newLines(1);
    text += QStringLiteral("{") + newLines(1) + layout.unit + QStringLiteral("code;") +
            newLines(1) + layout.unit + QStringLiteral("code;") + newLines(1) +
            QStringLiteral("} ");
    return text;
}
