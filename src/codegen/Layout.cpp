/*
 * Builds the pieces of generated Java from a brace style and an indentation unit, with every line
 * break written as CR-LF.
 */
#include "Layout.h"

#include "settings/Settings.h"

Layout Layout::fromSettings()
{
    return Layout{Settings::BraceFormat.load(), unitFor(Settings::Indent.load())};
}

QString Layout::unitFor(int indent)
{
    return Settings::indentUnitFor(indent);
}

QString Layout::indentation(int levels) const
{
    return levels > 0 ? unit.repeated(levels) : QString();
}

QString Layout::line(int level) const
{
    return newLines(1) + indentation(level);
}

QString Layout::openBrace(int level) const
{
    if (sameLine)
        return QStringLiteral("{") + line(level + 1);
    // Example with braces on their own line, a unit of four spaces and level 0: "\r\n{\r\n    ".
    return line(level) + QStringLiteral("{") + line(level + 1);
}

QString Layout::closeBrace(int level) const
{
    return line(level) + QStringLiteral("}");
}

QString newLines(int count)
{
    return count > 0 ? QStringLiteral("\r\n").repeated(count) : QString();
}

QString indentationFromSettings(int levels)
{
    return Layout::unitFor(Settings::Indent.load()).repeated(qMax(0, levels));
}
