#include "BraceSample.h"

#include "Layout.h"

QString BraceSample(const Layout &layout)
{
    QString text = QStringLiteral("method(args)");
    if (!layout.sameLine)
        text += NewLines(1);
    text += QStringLiteral("{") + NewLines(1) + layout.unit + QStringLiteral("code;") +
            NewLines(1) + layout.unit + QStringLiteral("code;") + NewLines(1) +
            QStringLiteral("} ");
    return text;
}
