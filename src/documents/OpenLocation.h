#pragma once

#include <QString>

#include <functional>

class EditorWindow;

// A file named on the command line or handed over by a second start, with the place for the
// caret that compilers and stack traces print after it ("File.java:12", "File.java:12:5").
struct FileLocation {
    QString path;
    int line = 0;   // from 1; 0 when none was given
    int column = 0; // from 1; 0 when none was given
    bool operator==(const FileLocation &) const = default;
};

using FileExists = std::function<bool(const QString &path)>;

// The file and place `argument` names. An existing file of that very name wins: a suffix is
// read as a place only when the name without it exists.
FileLocation locateFile(const QString &argument, const FileExists &exists);

// Opens the absolute `argument` as a file of the command line: an existing file as every way
// of opening does, with the caret at its place when one is given; a name in an existing folder
// that names no file yet opens an empty window that saves to it, as editors do; a folder, or a
// name whose folder does not exist, is refused with the reason. The window, or null.
EditorWindow *openFromCommandLine(const QString &argument);
