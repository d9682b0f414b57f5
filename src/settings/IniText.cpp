/*
 * Converts between UTF-8 bytes and an IniFile, which is a list of named sections, each holding key
 * and value entries. Escaping lets line breaks and backslashes in a value survive a write and a
 * later read.
 */
#include "IniText.h"

namespace IniText {
namespace {

// Values may hold any text; backslash, CR and LF are escaped so each value stays on its line.
QString escape(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        if (c == u'\\')
            out += u"\\\\";
        else if (c == u'\n')
            out += u"\\n";
        else if (c == u'\r')
            out += u"\\r";
        else
            out += c;
    }
    return out;
}

QString unescape(QStringView value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A lone backslash at the very end is kept as it is. Any other escaped character stands
        // for itself, so the characters a, \, n, b read back as a, LF, b.
        if (c != u'\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value[++i];
        out += next == u'n' ? QChar(u'\n') : next == u'r' ? QChar(u'\r') : next;
    }
    return out;
}

} // namespace

IniFile parse(const QByteArray &bytes)
{
    IniFile ini;
    const QString text = QString::fromUtf8(bytes);
    for (QStringView line : QStringView(text).split(u'\n')) {
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
            continue;
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            // A duplicate section name starts a further section and is not merged with the first.
            ini.append({trimmed.mid(1, trimmed.size() - 2).trimmed().toString(), {}});
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        const QStringView key = eq < 0 ? QStringView() : line.left(eq).trimmed();
        // A key with no enclosing section is dropped, as is a line with no '=' or with an empty
        // key.
        if (key.isEmpty() || ini.isEmpty())
            continue; // a damaged line is skipped, the rest still counts
        // The value is kept exactly, blanks at either end included.
        ini.last().entries.append({key.toString(), unescape(line.mid(eq + 1))});
    }
    return ini;
}

QByteArray serialize(const IniFile &ini)
{
    QString text;
    for (const Section &section : ini) {
        // A section with no entries is not written, so it is gone after the next parse.
        if (section.entries.isEmpty())
            continue;
        text += QLatin1Char('[') + section.name + QLatin1String("]\n");
        for (const Entry &e : section.entries)
            text += e.key + u'=' + escape(e.value) + u'\n';
        text += u'\n';
    }
    return text.toUtf8();
}

} // namespace IniText
