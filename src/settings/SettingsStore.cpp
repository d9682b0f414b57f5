#include "SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace {

struct Entry {
    QString key;
    QString value;
};
struct Section {
    QString name;
    QList<Entry> entries;
};
using IniFile = QList<Section>;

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
        if (c != u'\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value[++i];
        out += next == u'n' ? QChar(u'\n') : next == u'r' ? QChar(u'\r') : next;
    }
    return out;
}

IniFile parse(const QByteArray &bytes)
{
    IniFile ini;
    const QString text = QString::fromUtf8(bytes);
    for (QStringView line : QStringView(text).split(u'\n')) {
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
            continue;
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            ini.append({trimmed.mid(1, trimmed.size() - 2).trimmed().toString(), {}});
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        const QStringView key = eq < 0 ? QStringView() : line.left(eq).trimmed();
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
        if (section.entries.isEmpty())
            continue;
        text += QLatin1Char('[') + section.name + QLatin1String("]\n");
        for (const Entry &e : section.entries)
            text += e.key + u'=' + escape(e.value) + u'\n';
        text += u'\n';
    }
    return text.toUtf8();
}

IniFile readFile()
{
    QFile file(SettingsStore::filePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse(file.readAll());
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

Section *findSection(IniFile &ini, const QString &name)
{
    auto it = std::find_if(ini.begin(), ini.end(),
                           [&](const Section &s) { return sameName(s.name, name); });
    return it == ini.end() ? nullptr : &*it;
}

Entry *findEntry(Section *section, const QString &key)
{
    if (!section)
        return nullptr;
    auto it = std::find_if(section->entries.begin(), section->entries.end(),
                           [&](const Entry &e) { return sameName(e.key, key); });
    return it == section->entries.end() ? nullptr : &*it;
}

// Read, change and write back under a lock, so two processes writing different keys at the
// same moment both keep their key; QSaveFile renames the new file over the old in one step.
template <typename Change> void modify(Change change)
{
    const QString path = SettingsStore::filePath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return;
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(2000);
    if (!lock.tryLock(2000))
        return;
    IniFile ini = readFile();
    if (!change(ini))
        return;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return;
    out.write(serialize(ini));
    out.commit();
}

} // namespace

namespace SettingsStore {
QString filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Zephlyn/Zephlyn.ini");
}
} // namespace SettingsStore

QString LoadSetting(const QString &section, const QString &key, const QString &defaultValue)
{
    IniFile ini = readFile();
    const Entry *e = findEntry(findSection(ini, section), key);
    return e ? e->value : defaultValue;
}

namespace {

// Sets or adds the key; false when it already had the value.
bool setEntry(IniFile &ini, const QString &section, const QString &key, const QString &value)
{
    Section *s = findSection(ini, section);
    if (!s) {
        ini.append({section, {}});
        s = &ini.last();
    }
    if (Entry *e = findEntry(s, key)) {
        if (e->value == value)
            return false;
        e->value = value;
    } else {
        s->entries.append({key, value});
    }
    return true;
}

// False when the key was not there.
bool eraseEntry(IniFile &ini, const QString &section, const QString &key)
{
    Section *s = findSection(ini, section);
    return s && s->entries.removeIf([&](const Entry &e) { return sameName(e.key, key); }) > 0;
}

} // namespace

void StoreSetting(const QString &section, const QString &key, const QString &value)
{
    modify([&](IniFile &ini) { return setEntry(ini, section, key, value); });
}

void EraseSetting(const QString &section, const QString &key)
{
    modify([&](IniFile &ini) { return eraseEntry(ini, section, key); });
}

void StoreSettings(const QString &section,
                   const QList<QPair<QString, std::optional<QString>>> &values)
{
    modify([&](IniFile &ini) {
        bool changed = false;
        for (const auto &[key, value] : values)
            changed |= value ? setEntry(ini, section, key, *value) : eraseEntry(ini, section, key);
        return changed;
    });
}

QList<QPair<QString, QString>> LoadSection(const QString &section)
{
    IniFile ini = readFile();
    QList<QPair<QString, QString>> pairs;
    if (const Section *s = findSection(ini, section)) {
        for (const Entry &e : s->entries)
            pairs.append({e.key, e.value});
    }
    std::sort(pairs.begin(), pairs.end(), [](const auto &a, const auto &b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    return pairs;
}
