/*
 * Wraps QFileDialog so that the folder and file name set on the object start each dialog, and lets
 * tests replace the whole dialog with one process-wide handler that receives the object and the
 * mode.
 */
#include "FileDialog.h"

#include <QApplication>
#include <QFileDialog>

namespace {
FileDialog::TestHandler &testHandler()
{
    static FileDialog::TestHandler handler;
    return handler;
}
} // namespace

FileDialog::FileDialog(QString title, QString filter)
    : m_title(std::move(title))
    , m_filter(std::move(filter))
{}

std::optional<QString> FileDialog::show(Mode mode, QWidget *parent)
{
    // An empty handler counts as unset, so setTestHandler with an empty function brings back the
    // real dialog.
    if (testHandler())
        return testHandler()(*this, mode);

    QFileDialog dialog(parent ? parent : QApplication::activeWindow(), m_title, m_initialFolder,
                       m_filter);
    dialog.setAcceptMode(mode == Mode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(mode == Mode::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The program asks its own question about replacing a file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!m_fileName.isEmpty())
        dialog.selectFile(m_fileName);
    // Removes one level of the override cursor, so a wait cursor set for the surrounding step is
    // not left over the dialog.
    QApplication::restoreOverrideCursor();
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

void FileDialog::setTestHandler(TestHandler handler)
{
    testHandler() = std::move(handler);
}
