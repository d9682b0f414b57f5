#include "CommandLine.h"

namespace CommandLine {

Request parse(const QStringList &arguments, const FileExists &exists)
{
    Request request;
    bool optionsEnded = false;
    for (const QString &argument : arguments) {
        const bool isOption =
            !optionsEnded && argument.size() > 1 && argument.startsWith(QLatin1Char('-'));
        if (!isOption) {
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
        "Usage: zephlyn [OPTION]... [FILE.java]...\n"
        "An editor for Java source files that compiles, runs and views them with the JDK.\n"
        "\n"
        "Each FILE opens in its own editor window; only names ending in \".java\" are\n"
        "accepted. When Zephlyn already runs, the files open in that instance and this\n"
        "start ends; without files the running instance flashes.\n"
        "\n"
        "Options:\n"
        "  -h, --help     show this help and exit\n"
        "  -v, --version  show the version and exit\n"
        "  --             every later argument is a file, even one starting with '-'\n"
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
