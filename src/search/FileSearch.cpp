#include "FileSearch.h"

#include "FindEngine.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A NUL byte in the first block marks a binary file, as grep decides.
constexpr qsizetype binaryProbe = 8192;
// The part of a long line that a result shows, around its first match.
constexpr qsizetype shownBefore = 80;
constexpr qsizetype shownLength = 400;
// A batch goes to the window when it is this big, or this old.
constexpr qsizetype batchLines = 256;
constexpr qint64 batchMilliseconds = 50;

bool isAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
}

// Whether the bytes hold `needle` (ASCII), in any case unless `matchCase`; a quick sift before
// a file is decoded, which most files of a tree never need.
bool holdsBytes(QByteArrayView bytes, const QByteArray &needle, bool matchCase, QByteArray &lowered)
{
    if (matchCase)
        return memmem(bytes.data(), size_t(bytes.size()), needle.data(), size_t(needle.size()));
    lowered.resize(bytes.size());
    char *out = lowered.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = asciiLower(bytes[i]);
    return memmem(out, size_t(bytes.size()), needle.data(), size_t(needle.size()));
}

QString decodeFile(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

// Files larger than this are passed over: a search result in them could not be opened anyway
// without holding them whole in memory.
constexpr qint64 largestFile = qint64(256) << 20;

enum class FileRead { Read, Skipped, Failed };

// Reads a regular file whole into `bytes`. Anything else (a folder behind a link, a fifo, a
// device) is skipped; it is opened without waiting, so a fifo never blocks the search.
FileRead readRegularFile(const QByteArray &path, QByteArray &bytes)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return FileRead::Failed;
    struct stat info {
    };
    const bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= largestFile;
    if (ok) {
        bytes.resize(qsizetype(info.st_size));
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += got;
        }
        bytes.resize(done);
    }
    ::close(fd);
    return ok ? FileRead::Read : FileRead::Skipped;
}

// In a text whose line breaks are LF: the line that holds `position`, its start and its end
// (before its line break).
std::pair<qsizetype, qsizetype> lineAround(QStringView text, qsizetype position)
{
    const qsizetype start = position > 0 ? text.first(position).lastIndexOf(u'\n') + 1 : 0;
    const qsizetype end = text.indexOf(u'\n', position);
    return {start, end < 0 ? text.size() : end};
}

// The line breaks (LF) in [from, to).
int lineBreaksBetween(QStringView text, qsizetype from, qsizetype to)
{
    return int(text.sliced(from, to - from).count(u'\n'));
}

} // namespace

QStringList splitNamePatterns(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[;\\s]+"));
    QStringList patterns = text.split(separators, Qt::SkipEmptyParts);
    if (patterns.isEmpty())
        patterns << QStringLiteral("*.java");
    return patterns;
}

FileSearch::FileSearch(FileSearchQuery query)
    : m_query(std::move(query))
{
    if (m_query.regularExpression)
        m_expression = searchExpression(m_query.text, m_query.matchCase);
    else if (isAscii(m_query.text))
        m_asciiNeedle =
            m_query.matchCase ? m_query.text.toLatin1() : m_query.text.toLatin1().toLower();
    for (const QString &pattern : m_query.namePatterns)
        m_namePatterns << QRegularExpression(QRegularExpression::wildcardToRegularExpression(
            pattern, QRegularExpression::DefaultWildcardConversion));
}

QString FileSearch::error() const
{
    return m_query.regularExpression ? expressionError(m_expression) : QString();
}

QList<LineMatch> FileSearch::searchText(const QString &path, QStringView fileText) const
{
    // Every line break made one LF, so that "^", "$" and "\n" read CR-LF and CR files as they
    // read LF ones; lines and columns stay what they were.
    QString normalised;
    if (fileText.contains(u'\r')) {
        normalised = fileText.toString();
        normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        normalised.replace(u'\r', u'\n');
    }
    const QStringView text = normalised.isNull() ? fileText : QStringView(normalised);
    // Every match in the text, in order.
    QList<TextMatch> matches;
    if (m_query.regularExpression) {
        if (!m_expression.isValid())
            return {};
        QRegularExpressionMatchIterator it = m_expression.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            if (!m_query.wholeWord ||
                isWholeWordAt(text, match.capturedStart(), match.capturedLength()))
                matches << TextMatch{match.capturedStart(), match.capturedLength()};
        }
    } else if (!m_query.text.isEmpty()) {
        const TextSnapshot snapshot(text.toString());
        const SearchPattern pattern{m_query.text, m_query.matchCase, m_query.wholeWord};
        for (qsizetype at = snapshot.find(pattern, 0, text.size()); at >= 0;
             at = snapshot.find(pattern, at + m_query.text.size(), text.size()))
            matches << TextMatch{at, m_query.text.size()};
    }

    // One result per line, marking each match on it (a match running past its line's end
    // is marked to the end).
    QList<LineMatch> lines;
    int line = 1;
    qsizetype counted = 0;
    std::pair<qsizetype, qsizetype> around{-1, -1};
    for (const TextMatch &match : matches) {
        line += lineBreaksBetween(text, counted, match.start);
        counted = match.start;
        // Many matches on one long line look for its ends once.
        if (match.start < around.first || match.start > around.second)
            around = lineAround(text, match.start);
        const auto [start, end] = around;
        const qsizetype column = match.start - start;
        const qsizetype length = qMin(match.length, end - match.start);
        if (lines.isEmpty() || lines.last().line != line) {
            LineMatch found;
            found.path = path;
            found.line = line;
            found.column = int(column);
            found.length = int(length);
            const qsizetype shownStart =
                end - start <= shownLength ? 0 : qMax(qsizetype(0), column - shownBefore);
            found.text = text.sliced(start + shownStart)
                             .first(qMin(shownLength, end - start - shownStart))
                             .toString();
            found.marks << TextMatch{column - shownStart, length};
            lines << found;
            continue;
        }
        LineMatch &current = lines.last();
        const qsizetype shownStart = current.marks.first().start - current.column;
        const qsizetype shownColumn = column + shownStart;
        if (shownColumn + length <= current.text.size())
            current.marks << TextMatch{shownColumn, length};
    }
    return lines;
}

FileSearchSummary FileSearch::run(const std::atomic<bool> &stop, const Deliver &deliver) const
{
    FileSearchSummary summary;
    if (!error().isEmpty())
        return summary;
    QList<LineMatch> batch;
    QElapsedTimer sinceDelivery;
    sinceDelivery.start();
    auto handOver = [&](bool always) {
        if (batch.isEmpty())
            return;
        if (always || batch.size() >= batchLines || sinceDelivery.elapsed() >= batchMilliseconds) {
            deliver(std::exchange(batch, {}));
            sinceDelivery.restart();
        }
    };

    // Folders waiting to be listed, depth first; every folder once, by device and inode.
    std::vector<QByteArray> folders{QFile::encodeName(m_query.folder)};
    std::set<std::pair<dev_t, ino_t>> visited;
    QByteArray bytes;
    QByteArray lowered;
    while (!folders.empty() && !stop.load(std::memory_order_relaxed)) {
        QByteArray folder = std::move(folders.back());
        folders.pop_back();
        DIR *listing = ::opendir(folder.constData());
        if (!listing) {
            ++summary.unreadableFolders;
            continue;
        }
        struct stat folderInfo {
        };
        if (::fstat(::dirfd(listing), &folderInfo) != 0 ||
            !visited.insert({folderInfo.st_dev, folderInfo.st_ino}).second) {
            ::closedir(listing);
            continue;
        }
        if (!folder.endsWith('/'))
            folder += '/';
        std::vector<QByteArray> subfolders;
        std::vector<QByteArray> files;
        while (const dirent *entry = ::readdir(listing)) {
            const char *name = entry->d_name;
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
                continue;
            unsigned char type = entry->d_type;
            QByteArray path = folder + name;
            if (type == DT_UNKNOWN) {
                struct stat info {
                };
                if (::lstat(path.constData(), &info) != 0)
                    continue;
                type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISLNK(info.st_mode) ? DT_LNK : DT_REG;
            }
            // A link is followed only to a file: a linked folder could lead back up the tree.
            if (type == DT_DIR)
                subfolders.push_back(std::move(path));
            else if (type == DT_REG || type == DT_LNK)
                files.push_back(std::move(path));
        }
        ::closedir(listing);
        std::sort(files.begin(), files.end());
        std::sort(subfolders.begin(), subfolders.end(), std::greater<>());
        for (QByteArray &subfolder : subfolders)
            folders.push_back(std::move(subfolder));

        for (const QByteArray &path : files) {
            if (stop.load(std::memory_order_relaxed))
                break;
            const QString name = QFile::decodeName(path.mid(path.lastIndexOf('/') + 1));
            const bool wanted = std::any_of(m_namePatterns.cbegin(), m_namePatterns.cend(),
                                            [&name](const QRegularExpression &pattern) {
                                                return pattern.match(name).hasMatch();
                                            });
            if (!wanted)
                continue;
            const FileRead read = readRegularFile(path, bytes);
            if (read == FileRead::Failed)
                ++summary.unreadableFiles;
            if (read != FileRead::Read)
                continue;
            if (std::memchr(bytes.constData(), 0, size_t(qMin(bytes.size(), binaryProbe))))
                continue;
            ++summary.filesSearched;
            if (!m_asciiNeedle.isEmpty() &&
                !holdsBytes(bytes, m_asciiNeedle, m_query.matchCase, lowered))
                continue;
            QList<LineMatch> found = searchText(QFile::decodeName(path), decodeFile(bytes));
            if (found.isEmpty())
                continue;
            ++summary.filesMatched;
            summary.lines += int(found.size());
            batch.append(std::move(found));
            handOver(false);
        }
        handOver(false);
    }
    handOver(true);
    summary.stopped = stop.load();
    return summary;
}
