#pragma once

#include "RegexSearch.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

// Find in Files without widgets: walks a folder tree, picks files by name, and finds the
// search text in each, line by line. It runs on a thread of its own and hands its matches
// over in batches while it goes on.

struct FileSearchQuery {
    QString folder;
    QStringList namePatterns; // wildcards ("*.java") for the file names; any one may match
    QString text;
    bool matchCase = false;
    bool wholeWord = false;
    bool regularExpression = false;
};

// A line holding the search text.
struct LineMatch {
    QString path;   // the file's path, as found under the query's folder
    int line = 0;   // from 1
    int column = 0; // where the first match starts in the line
    int length = 0; // and how long it is there
    QString text;   // the line as shown: whole, or the stretch around the match of a long one
    QList<TextMatch> marks; // every match of the line within `text`
};

struct FileSearchSummary {
    int filesSearched = 0;
    int filesMatched = 0;
    int lines = 0;             // lines with a match
    int unreadableFolders = 0; // folders that could not be listed; their files are not searched
    int unreadableFiles = 0;
    bool stopped = false;
};

// The name patterns of the pattern box: separated by ";" or blanks; "*.java" when it holds none.
QStringList splitNamePatterns(const QString &text);

class FileSearch
{
public:
    explicit FileSearch(FileSearchQuery query);

    // Why the query cannot run (an invalid expression); empty when it can.
    QString error() const;

    // Searches every file below the folder whose name matches: binary files (a NUL byte in the
    // first block) are passed over, a file that is not valid UTF-8 is read as Latin-1. Folders
    // reached through symbolic links are not entered, so no loop is followed. `deliver` gets
    // the matches, in file order, a batch at a time; the run ends soon after `stop` is set.
    using Deliver = std::function<void(QList<LineMatch> matches)>;
    FileSearchSummary run(const std::atomic<bool> &stop, const Deliver &deliver) const;

    // The matching lines of one file's text (line breaks LF, CR-LF or CR).
    QList<LineMatch> searchText(const QString &path, QStringView text) const;

private:
    FileSearchQuery m_query;
    QRegularExpression m_expression;
    QList<QRegularExpression> m_namePatterns;
    QByteArray m_asciiNeedle; // the plain text when it is ASCII: files are sifted as bytes
};
