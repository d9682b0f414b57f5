#include "TestSupport.h"

#include "documents/DocumentTable.h"
#include "settings/SettingsStore.h"
#include "ui/FileDialog.h"
#include "ui/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

TestEnvironment::TestEnvironment()
{
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    // Recovery files too stay out of the user's folders.
    qputenv("XDG_STATE_HOME", (m_config.path() + QStringLiteral("/state")).toUtf8());
    Messages::setTestMode(true);
    FileDialog::setTestHandler({});
    DocumentTable::resetForTesting();
}

TestEnvironment::~TestEnvironment()
{
    Messages::setTestMode(true);
    FileDialog::setTestHandler({});
}

QString TestEnvironment::settingsFile() const
{
    return SettingsStore::filePath();
}

QString TestEnvironment::scratchFile(const QString &name, const QByteArray &bytes) const
{
    const QString path = scratch() + u'/' + name;
    writeFile(path, bytes);
    return path;
}

void writeFile(const QString &path, const QByteArray &bytes, bool executable)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QVERIFY2(file.write(bytes) == bytes.size(), qPrintable(path));
    file.close();
    if (executable)
        QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

#include "app/MainFrame.h"
#include "documents/Document.h"
#include "documents/DocumentWindows.h"
#include "documents/EditorWindow.h"
#include "documents/TextBox.h"

TestFrame::TestFrame()
    : m_frame(new MainFrame)
{
    m_frame->resize(900, 700);
    m_frame->show();
}

TestFrame::~TestFrame()
{
    for (EditorWindow *window : DocumentTable::openWindows())
        window->closeAgreed();
    delete m_frame;
    DocumentTable::resetForTesting();
}

EditorWindow *TestFrame::newDocument(const QString &text, const QString &filePath)
{
    const DocumentSlot slot = DocumentTable::allocateDocumentSlot();
    EditorWindow *window = createEditorWindow(slot, filePath);
    showEditorWindow(window);
    window->textBox()->setText(text);
    window->textBox()->emptyUndoBuffer();
    Document &document = window->document();
    document.setModified(false);
    // As if the file had just been read or written: its own saves ask nothing.
    document.setDiskStamp(FileStamp::of(filePath));
    return window;
}
