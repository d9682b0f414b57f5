#pragma once

#include <QString>

#include <optional>

// Typed access to the settings store: each key with its section and default, written once.
// Every load asks the store at the moment of use; nothing is cached.
namespace Settings {

// Text conversions of the store: Booleans as "True"/"False" (a number reads as false when
// 0, true otherwise), integers as decimal text, twips as the decimal text of a number and
// read back as a whole number.
std::optional<bool> parseBool(const QString &text);
QString boolText(bool value);
std::optional<int> parseInt(const QString &text);
std::optional<int> parseTwips(const QString &text);
QString twipsText(double twips);
// One indentation level for an "Indent" value: a tab for 0 (or less), else that many spaces.
QString indentUnitFor(int indent);

struct BoolKey {
    const char *section;
    const char *key;
    bool defaultValue;
    bool load() const;
    void store(bool value) const;
};

struct IntKey {
    const char *section;
    const char *key;
    int defaultValue;
    int load() const;
    void store(int value) const;
};

struct TextKey {
    const char *section;
    const char *key;
    QString (*defaultValue)();
    QString load() const;
    void store(const QString &value) const;
    void erase() const;
};

// Twips keys have defaults that depend on the screen: the caller passes it. nullopt when
// the stored text does not convert to a whole number.
struct TwipsKey {
    const char *section;
    const char *key;
    std::optional<int> load(double defaultTwips) const;
    void store(double twips) const;
};

QString emptyText();
QString homeDirectory();

inline constexpr char settings[] = "Settings";
inline constexpr char appInstance[] = "AppInstance";
inline constexpr char recentFiles[] = "Recent Files";

inline constexpr BoolKey BraceFormat{settings, "BraceFormat", true};
inline constexpr IntKey Indent{settings, "Indent", 0};
// Enter keeps the indentation (deeper after "{") and "}" steps back.
inline constexpr BoolKey AutoIndent{settings, "AutoIndent", true};
// Java colours in the editor windows (the bracket match stays either way).
inline constexpr BoolKey SyntaxColours{settings, "SyntaxColours", true};
// Errors marked at the code while typing, by the checker program.
inline constexpr BoolKey CheckAsYouType{settings, "CheckAsYouType", true};
inline constexpr BoolKey Servlets{settings, "Servlets", false};
inline constexpr TextKey DefaultDirectory{settings, "Default Directory", &homeDirectory};
inline constexpr IntKey LastNew{settings, "LastNew", 0};
inline constexpr BoolKey FirstRun{settings, "FirstRun", true};
inline constexpr BoolKey WindowState{settings, "WindowState", true};
inline constexpr TwipsKey WindowWidth{settings, "WindowWidth"};
inline constexpr TwipsKey WindowHeight{settings, "WindowHeight"};
inline constexpr TwipsKey WindowLeft{settings, "WindowLeft"};
inline constexpr TwipsKey WindowTop{settings, "WindowTop"};
inline constexpr TextKey CmdPath{settings, "cmdPath", &emptyText};
inline constexpr BoolKey LastViewer{settings, "LastViewer", true};
inline constexpr BoolKey NewFileLineFeeds{settings, "NewFileLineFeeds", false};
// The files open at a normal exit open again at the next start.
inline constexpr BoolKey ReopenFiles{settings, "ReopenFiles", true};
// The word completion list opens by itself after three letters of a word.
inline constexpr BoolKey CompleteWords{settings, "CompleteWords", false};
// Spaces and tabs drawn as faint marks in the editor windows.
inline constexpr BoolKey ShowWhitespace{settings, "ShowWhitespace", false};
// The seconds a program may run for one test case before Run Tests ends it.
inline constexpr IntKey TestTimeLimit{settings, "TestTimeLimit", 10};
// A font description (QFont::toString); empty for the default font.
inline constexpr TextKey EditorFont{settings, "EditorFont", &emptyText};
inline constexpr BoolKey BrulosComputer{settings, "Brulo's Computer", false};

inline constexpr TextKey LastHandle{appInstance, "LastHandle", [] { return QStringLiteral("0"); }};
inline constexpr TextKey FileToOpen{appInstance, "FileToOpen", &emptyText};
inline constexpr BoolKey FlashWindow{appInstance, "FlashWindow", false};

} // namespace Settings
