#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// A file dialog that remembers its initial folder and file name between uses, as the frame's
// Open and Save As dialog and its dialog that locates a program do. Tests answer it through
// a handler instead of showing it.
class FileDialog
{
public:
    enum class Mode { Open, Save };
    using TestHandler = std::function<std::optional<QString>(const FileDialog &, Mode)>;

    FileDialog(QString title, QString filter);

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    QString filter() const { return m_filter; }
    QString initialFolder() const { return m_initialFolder; }
    void setInitialFolder(const QString &folder) { m_initialFolder = folder; }
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &name) { m_fileName = name; }

    // The chosen full path, or nullopt when the user cancels. The dialog appends no
    // extension and asks nothing about existing files.
    std::optional<QString> show(Mode mode, QWidget *parent);

    static void setTestHandler(TestHandler handler);

private:
    QString m_title;
    QString m_filter;
    QString m_initialFolder;
    QString m_fileName;
};
