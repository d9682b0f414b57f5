/*
 * Converts between the settings store's text values and typed values, and gives each declared key
 * its load and store. Every load passes the key's default, already in store text, to loadSetting,
 * so a missing key reads as the default. For Booleans and integers, the parse step also falls back
 * to the default when the stored text does not convert. Stores write the same text form back
 * through storeSetting.
 */
#include "Settings.h"

#include "SettingsStore.h"

#include <QDir>

#include <cmath>
#include <limits>

namespace Settings {

std::optional<bool> parseBool(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    // Anything else must read as a number: "0.0" gives false, "-1" or "2.5" give true, "yes" gives
    // nullopt.
    bool ok = false;
    const double number = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return number != 0;
}

QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

std::optional<int> parseInt(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<int> parseTwips(const QString &text)
{
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    // Rounded to the nearest even whole number, as integer conversion does. The range is
    // 32-bit: a 16-bit one would lose the placement on any screen wider than 2,184 pixels.
    const double rounded = std::nearbyint(number);
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(rounded);
}

QString twipsText(double twips)
{
    // Passed through float and seven significant digits, so 1440.0 is written "1440" and 1234.5678
    // becomes "1234.568".
    return QString::number(static_cast<float>(twips), 'g', 7);
}

QString indentUnitFor(int indent)
{
    return indent > 0 ? QString(indent, QLatin1Char(' ')) : QStringLiteral("\t");
}

bool BoolKey::load() const
{
    const QString text =
        loadSetting(QLatin1String(section), QLatin1String(key), boolText(defaultValue));
    return parseBool(text).value_or(defaultValue);
}

void BoolKey::store(bool value) const
{
    storeSetting(QLatin1String(section), QLatin1String(key), boolText(value));
}

int IntKey::load() const
{
    const QString text =
        loadSetting(QLatin1String(section), QLatin1String(key), QString::number(defaultValue));
    return parseInt(text).value_or(defaultValue);
}

void IntKey::store(int value) const
{
    storeSetting(QLatin1String(section), QLatin1String(key), QString::number(value));
}

QString TextKey::load() const
{
    // The default function runs on each load, so a missing Default Directory follows the home
    // folder as it is at that moment.
    return loadSetting(QLatin1String(section), QLatin1String(key), defaultValue());
}

void TextKey::store(const QString &value) const
{
    storeSetting(QLatin1String(section), QLatin1String(key), value);
}

void TextKey::erase() const
{
    eraseSetting(QLatin1String(section), QLatin1String(key));
}

// Unlike the other keys there is no fallback to the default here. A missing key parses the
// default's text (7200.5 gives 7200), but stored text that does not convert gives nullopt.
std::optional<int> TwipsKey::load(double defaultTwips) const
{
    return parseTwips(
        loadSetting(QLatin1String(section), QLatin1String(key), twipsText(defaultTwips)));
}

void TwipsKey::store(double twips) const
{
    storeSetting(QLatin1String(section), QLatin1String(key), twipsText(twips));
}

QString emptyText()
{
    return QString();
}

QString homeDirectory()
{
    return QDir::homePath();
}

} // namespace Settings
