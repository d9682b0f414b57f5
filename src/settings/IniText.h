#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The settings file's text: sections of keys with values, in the order the file has them.
namespace IniText {

struct Entry {
    QString key;
    QString value;
};
struct Section {
    QString name;
    QList<Entry> entries;
};
using IniFile = QList<Section>;

// A damaged line is skipped, the rest still counts.
IniFile parse(const QByteArray &bytes);
QByteArray serialize(const IniFile &ini);

} // namespace IniText
