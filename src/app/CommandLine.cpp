/*
 * Turns the program's arguments into one request: open files, show help, show the version, or
 * report an unknown option. parse walks the arguments once. It uses qtOption and the qtOptions
 * table to pass over Qt's own options and their values, and it returns at the first help or
 * version switch. Only after the loop does it report an unknown option or rejoin a path split at
 * its blanks. versionText, usage and unknownOptionText return the texts for the outcomes other
 * than Open.
 */
#include "CommandLine.h"

namespace CommandLine {
namespace {

// Qt's own options, which QApplication takes out of the arguments; "value": the next argument
// is the option's value unless it is given as "-option=value".
struct QtOption {
    const char *name;
    bool value;
};
// Entries marked true also take the next argument, so "-style fusion" uses up both words, while
// the flags at the end take nothing. Names are kept without dashes, so one dash or two both match.
constexpr QtOption qtOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"display", true},
    {"geometry", true},
    {"style", true},
    {"stylesheet", true},
    {"name", true},
    {"title", true},
    {"visual", true},
    {"qmljsdebugger", false},
    {"reverse", false},
    {"widgetcount", false},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
};

// The Qt option `argument` is, or null.
const QtOption *qtOption(const QString &argument)
{
    QStringView name(argument);
    // One or two leading dashes are dropped and everything from '=' on is cut, so "--style=fusion"
    // becomes "style". With no '=', indexOf gives -1 and left keeps the whole view, so "-platform"
    // becomes "platform".
    name = name.mid(name.startsWith(QLatin1String("--")) ? 2 : 1);
    name = name.left(name.indexOf(QLatin1Char('=')));
    for (const QtOption &option : qtOptions) {
        if (name == QLatin1String(option.name))
            return &option;
    }
    return nullptr;
}

} // namespace

Request parse(const QStringList &arguments, const FileExists &exists)
{
    Request request;
    bool optionsEnded = false;
    bool valueFollows = false;
    for (const QString &argument : arguments) {
        // A lone "-" is too short to count as an option, so it is taken as a file name; after "--"
        // nothing counts as an option.
        const bool isOption =
            !optionsEnded && argument.size() > 1 && argument.startsWith(QLatin1Char('-'));
        // The argument after a valued Qt option is skipped whatever it is, even "--" or "-h":
        // ["-style", "--help"] yields Open with no files and shows no help.
        if (valueFollows) {
            valueFollows = false;
        } else if (const QtOption *option = isOption ? qtOption(argument) : nullptr) {
            valueFollows = option->value && !argument.contains(QLatin1Char('='));
        } else if (!isOption) {
            request.files << argument;
        } else if (argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            return {Action::Help, {}, {}};
        } else if (argument == QLatin1String("--version") || argument == QLatin1String("-v")) {
            return {Action::Version, {}, {}};
        } else if (request.unknownOption.isEmpty()) {
            request.unknownOption = argument;
        }
    }
    if (!request.unknownOption.isEmpty())
        return {Action::UnknownOption, {}, request.unknownOption};
    // For example, ["My", "Notes.java"] becomes ["My Notes.java"] when exists says that file is
    // there; otherwise both stay separate files. A list of one name or none is never checked.
    if (request.files.size() > 1) {
        const QString joined = request.files.join(QLatin1Char(' '));
        if (exists(joined))
            request.files = QStringList{joined};
    }
    return request;
}

QString versionText()
{
    return QStringLiteral("Zephlyn %1.%2").arg(ZEPHLYN_VERSION_MAJOR).arg(ZEPHLYN_VERSION_MINOR);
}

QString usage()
{
    return QStringLiteral(
        "Usage: zephlyn [OPTION]... [FILE.java[:LINE[:COLUMN]]]...\n"
        "An editor for Java source files that compiles, runs and views them with the JDK.\n"
        "\n"
        "Each FILE opens in its own editor window, with the caret at LINE and COLUMN when\n"
        "they are given (as compilers print them); a FILE that does not exist yet opens\n"
        "empty and is created when saved. When Zephlyn already runs, the files open in\n"
        "that instance and this start ends; without files the running instance flashes.\n"
        "\n"
        "Options:\n"
        "  -h, --help     show this help and exit\n"
        "  -v, --version  show the version and exit\n"
        "  --             every later argument is a file, even one starting with '-'\n"
        "Qt's own options (-platform, -style, ...) are taken as Qt documents them.\n"
        "\n"
        "Settings live in $XDG_CONFIG_HOME/Zephlyn/Zephlyn.ini\n"
        "(~/.config/Zephlyn/Zephlyn.ini when XDG_CONFIG_HOME is not set).\n"
        "Compiling and running need a JDK (javac and java) on the search path.\n");
}

QString unknownOptionText(const QString &option)
{
    return QStringLiteral(
               "zephlyn: unknown option '%1'\nTry 'zephlyn --help' for more information.\n")
        .arg(option);
}

} // namespace CommandLine
