#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// What the program's arguments ask for, worked out before anything else starts, so that
// --help and --version need no display and never reach a running instance.
namespace CommandLine {

enum class Action { Open, Help, Version, UnknownOption };

struct Request {
    Action action = Action::Open;
    QStringList files;     // Open: the files named, in order (none: an empty frame)
    QString unknownOption; // UnknownOption: the first option not understood

    bool operator==(const Request &) const = default;
};

// Whether a path names an existing file.
using FileExists = std::function<bool(const QString &path)>;

// `arguments` leaves out the program's name. "--help" and "--version" (or "-h" and "-v") win
// over everything else before "--"; after "--" every argument is a file. Several arguments are
// several files, except when their blank-joined text names an existing file: a path with
// blanks passed unquoted stays one path.
Request parse(const QStringList &arguments, const FileExists &exists);

// "Zephlyn 2.53"
QString versionText();
// The --help text: usage, options and where the settings live.
QString usage();
// The message for an option that is not understood.
QString unknownOptionText(const QString &option);

} // namespace CommandLine
