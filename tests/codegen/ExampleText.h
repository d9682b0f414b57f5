#pragma once

#include "codegen/GeneratedCode.h"

#include <QStringList>

// Worked examples are written as lines: "⇥" stands for one indentation unit and "‸" marks
// where the caret is left. The lines are joined with CR-LF, the markers replaced.
inline GeneratedCode exampleText(const QStringList &lines, const QString &unit)
{
    GeneratedCode out;
    out.caret = -1;
    out.text = lines.join(QStringLiteral("\r\n"));
    out.text.replace(QStringLiteral("⇥"), unit);
    out.caret = int(out.text.indexOf(QStringLiteral("‸")));
    out.text.remove(QStringLiteral("‸"));
    return out;
}

inline char *toString(const GeneratedCode &code)
{
    QString shown = code.text;
    shown.insert(qBound(0, code.caret, int(shown.size())), QStringLiteral("‸"));
    shown.replace(QStringLiteral("\t"), QStringLiteral("⇥"))
        .replace(QStringLiteral("\r\n"), QStringLiteral("↵\n"));
    return qstrdup(
        ("caret " + QByteArray::number(code.caret) + ":\n" + shown.toUtf8()).constData());
}
