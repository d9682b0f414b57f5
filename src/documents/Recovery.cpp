#include "Recovery.h"

#include "Document.h"
#include "DocumentTable.h"
#include "DocumentWindows.h"
#include "EditorWindow.h"
#include "FileCommands.h"
#include "LineBreaks.h"
#include "TextCodec.h"
#include "ui/Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <algorithm>

#include <csignal>
#include <sys/stat.h>

namespace Recovery {
namespace {

const QByteArray header = QByteArrayLiteral("Zephlyn recovery 1\n");
const QString suffix = QStringLiteral(".recovery");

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

void reopen(const Entry &entry)
{
    const DocumentSlot slot = DocumentTable::allocateDocumentSlot();
    EditorWindow *window = createEditorWindow(slot, entry.path);
    Document &document = window->document();
    document.setPlainText(entry.text);
    // The file's own line breaks, as opening it would have found them; a save replaces the
    // file as it is now without asking.
    QFile file(entry.path);
    if (!entry.path.isEmpty() && file.open(QIODevice::ReadOnly)) {
        document.setLineBreakFormat(
            LineBreaks::formatOfFile(file.readAll(), FileCommands::newFileFormat()));
    }
    document.setDiskStamp(FileStamp::of(entry.path));
    showEditorWindow(window);
    document.setModified(true);
    keep(window->document()); // kept at once: a second crash must not lose it either
}

} // namespace

QByteArray format(const Entry &entry)
{
    return header + QUrl::toPercentEncoding(entry.path) + '\n' + TextCodec::encode(entry.text);
}

std::optional<Entry> parse(const QByteArray &bytes)
{
    if (!bytes.startsWith(header))
        return std::nullopt;
    const qsizetype pathEnd = bytes.indexOf('\n', header.size());
    if (pathEnd < 0)
        return std::nullopt;
    return Entry{QUrl::fromPercentEncoding(bytes.mid(header.size(), pathEnd - header.size())),
                 TextCodec::decode(bytes.mid(pathEnd + 1))};
}

QString folder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/Zephlyn");
}

void keep(const Document &document)
{
    if (!document.slot())
        return;
    if (!document.isModified()) {
        remove(document);
        return;
    }
    // Only the user may enter the folder or read the files: they hold unsaved code.
    if (!QDir().mkpath(folder()))
        return;
    ::chmod(QFile::encodeName(folder()).constData(), 0700);
    const Entry entry{document.filePath(), document.plainText()};
    QSaveFile file(fileOf(document));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(format(entry));
    file.commit(); // a failure keeps the previous copy, which is the best there is
}

void remove(const Document &document)
{
    if (document.slot())
        QFile::remove(fileOf(document));
}

QStringList leftOver()
{
    QDir dir(folder());
    QFileInfoList files = dir.entryInfoList({QStringLiteral("*") + suffix}, QDir::Files);
    std::sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return a.lastModified() < b.lastModified();
    });
    QStringList paths;
    for (const QFileInfo &info : files) {
        bool ok = false;
        const qint64 pid = info.fileName().section(u'-', 0, 0).toLongLong(&ok);
        if (ok && !isRunning(pid))
            paths.append(info.filePath());
    }
    return paths;
}

void offerLeftOvers()
{
    for (const QString &path : leftOver()) {
        QFile file(path);
        const std::optional<Entry> entry =
            file.open(QIODevice::ReadOnly) ? parse(file.readAll()) : std::nullopt;
        file.close();
        if (entry) {
            const QString name =
                entry->path.isEmpty() ? QStringLiteral("an untitled window") : entry->path;
            const auto answer =
                Messages::ask(QStringLiteral("Zephlyn ended without saving the changes to [") +
                                  name + QStringLiteral("].\r\nDo you want to restore them?"),
                              QMessageBox::Yes | QMessageBox::No, Messages::Icon::Question);
            if (answer == QMessageBox::Yes)
                reopen(*entry);
        }
        QFile::remove(path);
    }
}

} // namespace Recovery
