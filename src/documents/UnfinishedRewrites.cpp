/*
 * Asks the user what to do with each copy of a file's old text that an interrupted rewrite left
 * beside it, when that file opens or is about to be saved, and deletes copies after a successful
 * save. All three entry points list the copies through SafeWrite::unfinishedRewrites and share one
 * set of copies already answered in this run, so an answered copy is not asked about again.
 * askAtOpen and askBeforeSave add to that set, and afterSave deletes only copies found in it. The
 * expected order is askBeforeSave, then the save, then afterSave once the save has succeeded.
 */
#include "UnfinishedRewrites.h"

#include "FileCommands.h"
#include "LineBreaks.h"
#include "Recovery.h"
#include "SafeWrite.h"
#include "storage/RegularFile.h"
#include "ui/Messages.h"

#include <QSet>

#include <new>

namespace UnfinishedRewrites {
namespace {

// The copies the user has answered for in this run.
QSet<QString> &answered()
{
    // A function-local static, so there is one set for the whole process, created on first use;
    // only afterSave takes entries out of it.
    static QSet<QString> copies;
    return copies;
}

QString stoppedText(const QString &path, const QString &copy)
{
    return QStringLiteral("Zephlyn was stopped while it saved [") + path +
           QStringLiteral("], and the file may be incomplete. A whole copy of the text it held "
                          "before was kept as [") +
           copy + QStringLiteral("].");
}

// The copy's text in a new untitled window, marked unsaved.
void openCopy(const QString &copy)
{
    // Running out of memory while reading or converting a large copy ends in the same message as a
    // failed read or a failed reopen, rather than an exception leaving this function.
    try {
        if (const std::optional<QByteArray> bytes =
                RegularFiles::readAll(copy, FileCommands::documentLimit)) {
            const LineBreaks::Format format =
                LineBreaks::formatOfFile(*bytes, FileCommands::newFileFormat());
            // A false result from reopen falls through to the error message below.
            if (Recovery::reopen({QString(), FileCommands::editorTextOfFile(*bytes, format)}))
                return;
        }
    } catch (const std::bad_alloc &) {
    }
    Messages::inform(QStringLiteral("Error opening file: ") + copy);
}

} // namespace

std::optional<QString> askAtOpen(const QString &path)
{
    for (const QString &copy : SafeWrite::unfinishedRewrites(path)) {
        if (answered().contains(copy))
            continue;
        // The copy is marked before the question, so a No or a closed dialog also counts as an
        // answer: the copy is not asked about again, and a later successful save deletes it.
        answered().insert(copy);
        const auto answer =
            Messages::ask(stoppedText(path, copy) + QStringLiteral("\r\nDo you want to open that "
                                                                   "text instead of the file's?"),
                          QMessageBox::Yes | QMessageBox::No, Messages::Icon::Exclamation);
        // Returns at the first Yes; any copies after it are not asked about on this open and stay
        // unanswered.
        if (answer == QMessageBox::Yes)
            return copy;
    }
    return std::nullopt;
}

bool askBeforeSave(const QString &path)
{
    for (const QString &copy : SafeWrite::unfinishedRewrites(path)) {
        if (answered().contains(copy))
            continue;
        const auto answer = Messages::ask(
            stoppedText(path, copy) +
                QStringLiteral("\r\nDo you want to restore that text in a new window before "
                               "this save replaces the file?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, Messages::Icon::Exclamation);
        // Cancel returns before the copy is marked, so the next save asks about it again, and the
        // copies after it are not asked about at all.
        if (answer == QMessageBox::Cancel)
            return false;
        answered().insert(copy);
        if (answer == QMessageBox::Yes)
            openCopy(copy);
    }
    return true;
}

void afterSave(const QString &path)
{
    for (const QString &copy : SafeWrite::unfinishedRewrites(path)) {
        // remove() is true only for a copy that was in the set, so a copy the user never answered
        // stays on disk.
        if (answered().remove(copy))
            SafeWrite::removeCopy(copy);
    }
}

} // namespace UnfinishedRewrites
