#include "Recovery.h"

#include "Document.h"
#include "DocumentTable.h"
#include "DocumentWindows.h"
#include "EditorWindow.h"
#include "FileCommands.h"
#include "FileStamp.h"
#include "LineBreaks.h"
#include "TextCodec.h"
#include "editor/TextStore.h"
#include "storage/AtomicFile.h"
#include "storage/RegularFile.h"
#include "ui/Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <new>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>

namespace Recovery {
namespace {

const QByteArray header = QByteArrayLiteral("Zephlyn recovery 1\n");
const QString suffix = QStringLiteral(".recovery");

// The header and the path line lie within this many bytes at the start of a recovery file
// (a path is at most 4,096 bytes, three times that once percent-encoded).
constexpr qsizetype startLimit = 16384;
// The largest recovery file that can be restored: a document's text and the start.
constexpr qint64 sizeLimit = FileCommands::documentLimit + startLimit;

// The text is encoded and written this many characters at a time.
constexpr qsizetype piece = qsizetype(1) << 20;

// "<process id>-<slot>.recovery": the process tells a crashed run's files from this run's.
QString fileOf(const Document &document)
{
    return folder() +
           QStringLiteral("/%1-%2").arg(QCoreApplication::applicationPid()).arg(document.slot()) +
           suffix;
}

bool isRunning(qint64 pid)
{
    if (pid == QCoreApplication::applicationPid())
        return true;
    // Another live process of this program (a test's own process, say) keeps its files.
    const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    return ::kill(pid_t(pid), 0) == 0 &&
           exe == QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

// The folder, made if need be, that only the user may enter: the files hold unsaved code.
std::optional<WriteFailure> makeFolder()
{
    const QString path = folder();
    QDir().mkpath(QFileInfo(path).path());
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return lastFailure();
    struct stat st = {};
    if (::stat(native.constData(), &st) != 0)
        return lastFailure();
    if (!S_ISDIR(st.st_mode))
        return failureOf(ENOTDIR);
    if ((st.st_mode & 077) != 0)
        ::chmod(native.constData(), 0700);
    return std::nullopt;
}

// The text, encoded a piece at a time: a large document needs no second copy of itself.
void writeText(AtomicFile &file, QStringView text)
{
    for (qsizetype at = 0; at < text.size();) {
        qsizetype end = qMin(text.size(), at + piece);
        // A surrogate pair stays in one piece, so it is encoded as in the whole text.
        if (end < text.size() && text[end - 1].isHighSurrogate())
            --end;
        if (!file.write(TextCodec::encode(text.mid(at, end - at))))
            return;
        at = end;
    }
}

struct Start {
    QString path;
    qsizetype textAt = 0;
};

// The header and the path of a recovery file's first bytes.
std::optional<Start> startOf(QByteArrayView bytes)
{
    if (!bytes.startsWith(header))
        return std::nullopt;
    const qsizetype pathEnd = bytes.indexOf('\n', header.size());
    if (pathEnd < 0)
        return std::nullopt;
    return Start{QUrl::fromPercentEncoding(
                     bytes.sliced(header.size(), pathEnd - header.size()).toByteArray()),
                 pathEnd + 1};
}

QString bracketed(const QString &path)
{
    return u'[' + path + u']';
}

// The note that says where a file that cannot be restored went.
QString movedNote(const QString &path, const QString &label, const QString &why)
{
    const RegularFiles::MovedAside aside = RegularFiles::moveAside(path, label);
    if (aside.failure)
        return why + QStringLiteral(" It could not be moved aside: ") + aside.failure->description +
               u'.';
    return why + QStringLiteral(" It was moved to ") + bracketed(aside.path) + u'.';
}

QString unreadableNote(const QString &path)
{
    return movedNote(path, QStringLiteral("damaged"),
                     QStringLiteral("The recovery file ") + bracketed(path) +
                         QStringLiteral(" could not be read."));
}

// What cannot be restored is set aside with a note; what can is left for the question.
struct Sorted {
    QStringList restorable;
    QStringList notes;
};

Sorted sortLeftOvers(const QStringList &paths)
{
    Sorted sorted;
    for (const QString &path : paths) {
        // Never through a link: a recovery file is always a file of our own.
        const RegularFile file(path, sizeLimit, RegularFile::Links::Refuse);
        switch (file.status()) {
        case RegularFile::Status::Absent:
            break;
        case RegularFile::Status::TooLarge:
            sorted.notes.append(
                movedNote(path, QStringLiteral("too-large"),
                          FileCommands::tooLargeMessage(path, file.info().st_size, false)));
            break;
        case RegularFile::Status::Ready:
            if (startOf(file.readStart(startLimit))) {
                sorted.restorable.append(path);
                break;
            }
            [[fallthrough]];
        default:
            sorted.notes.append(unreadableNote(path));
            break;
        }
    }
    return sorted;
}

enum class Restored { Yes, NoMemory, Damaged };

// Reads, parses and reopens one file the user takes back. With NoMemory nothing of it is left
// open.
Restored restore(const QString &path)
{
    try {
        std::optional<Entry> entry;
        {
            const std::optional<QByteArray> bytes =
                RegularFiles::readAll(path, sizeLimit, RegularFile::Links::Refuse);
            if (bytes)
                entry = parse(*bytes);
        }
        if (!entry)
            return Restored::Damaged;
        return reopen(*entry) ? Restored::Yes : Restored::NoMemory;
    } catch (const std::bad_alloc &) {
        return Restored::NoMemory;
    }
}

} // namespace

QByteArray headerOf(const QString &path)
{
    return header + QUrl::toPercentEncoding(path) + '\n';
}

std::optional<Entry> parse(const QByteArray &bytes)
{
    const std::optional<Start> start = startOf(bytes);
    if (!start)
        return std::nullopt;
    // Decoded where it lies: a recovery file may be as large as a document.
    const QByteArray text =
        QByteArray::fromRawData(bytes.constData() + start->textAt, bytes.size() - start->textAt);
    return Entry{start->path, TextCodec::decode(text)};
}

QString folder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/Zephlyn");
}

KeepResult keep(const Document &document)
{
    if (!document.slot() || !document.isModified()) {
        remove(document);
        return {Outcome::Removed, std::nullopt};
    }
    if (std::optional<WriteFailure> failure = makeFolder())
        return {Outcome::WriteFailed, failure};
    const QString path = document.filePath();
    try {
        AtomicFile file(fileOf(document), S_IRUSR | S_IWUSR);
        if (file.write(headerOf(path))) {
            const TextStore &store = document.store();
            writeText(file, store.view(0, store.length()));
        }
        if (std::optional<WriteFailure> failure = file.commit())
            return {Outcome::WriteFailed, failure};
    } catch (const std::bad_alloc &) {
        return {Outcome::NoMemory, std::nullopt};
    }
    return {Outcome::Kept, std::nullopt};
}

void remove(const Document &document)
{
    if (document.slot())
        QFile::remove(fileOf(document));
}

QStringList leftOver()
{
    struct Found {
        QString path;
        qint64 modified;
    };
    QList<Found> found;
    const QDir dir(folder());
    const QStringList names =
        dir.entryList({QStringLiteral("*") + suffix},
                      QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        bool ok = false;
        const qint64 pid = name.section(u'-', 0, 0).toLongLong(&ok);
        struct stat st = {};
        const QString path = dir.filePath(name);
        if (ok && !isRunning(pid) && ::lstat(QFile::encodeName(path).constData(), &st) == 0)
            found.append({path, qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Found &a, const Found &b) { return a.modified < b.modified; });
    QStringList paths;
    for (const Found &f : found)
        paths.append(f.path);
    return paths;
}

void offerLeftOvers()
{
    Sorted sorted = sortLeftOvers(leftOver());
    for (const QString &path : std::as_const(sorted.restorable)) {
        const RegularFile file(path, sizeLimit, RegularFile::Links::Refuse);
        const std::optional<Start> start = startOf(file.readStart(startLimit));
        if (!start)
            continue; // gone or changed since: nothing of it is offered
        const QString name =
            start->path.isEmpty() ? QStringLiteral("an untitled window") : bracketed(start->path);
        QString question = QStringLiteral("Zephlyn ended without saving the changes to ") + name +
                           QStringLiteral(".\r\nDo you want to restore them?");
        if (!sorted.notes.isEmpty())
            question += QStringLiteral("\r\n\r\n") + sorted.notes.join(QStringLiteral("\r\n"));
        sorted.notes.clear();
        const auto answer =
            Messages::ask(question, QMessageBox::Yes | QMessageBox::No, Messages::Icon::Question);
        switch (answer == QMessageBox::Yes ? restore(path) : Restored::Yes) {
        case Restored::Yes:
            QFile::remove(path);
            break;
        case Restored::NoMemory:
            // Kept where it is: with more memory free, the next start can restore it.
            Messages::inform(FileCommands::tooLargeMessage(path, file.info().st_size, true),
                             Messages::Icon::Exclamation);
            break;
        case Restored::Damaged:
            Messages::inform(unreadableNote(path), Messages::Icon::Exclamation);
            break;
        }
    }
    if (!sorted.notes.isEmpty())
        Messages::inform(sorted.notes.join(QStringLiteral("\r\n")), Messages::Icon::Exclamation);
}

bool reopen(const Entry &entry)
{
    DocumentSlot slot = 0;
    EditorWindow *window = nullptr;
    try {
        // The file's own line breaks, as opening it would have found them.
        LineBreaks::Format format = FileCommands::newFileFormat();
        if (!entry.path.isEmpty()) {
            if (const std::optional<QByteArray> bytes =
                    RegularFiles::readAll(entry.path, FileCommands::documentLimit))
                format = LineBreaks::formatOfFile(*bytes, format);
        }
        slot = DocumentTable::allocateDocumentSlot();
        window = createEditorWindow(slot, entry.path);
        Document &document = window->document();
        document.setPlainText(entry.text);
        document.setLineBreakFormat(format);
        // The file as it is now: a save replaces it without asking.
        document.setDiskStamp(FileStamp::of(entry.path));
    } catch (const std::bad_alloc &) {
        if (window)
            window->closeAgreed();
        else if (slot)
            DocumentTable::state(slot).deleted = true;
        return false;
    }
    showEditorWindow(window);
    window->document().setModified(true);
    keep(window->document()); // kept at once: a second crash must not lose it either
    return true;
}

} // namespace Recovery
