#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <sys/resource.h>

// Writes `bytes` to `path`, making its folder first and replacing what it held (a failure
// fails the running test); `executable` also sets the owner's execute bit.
void writeFile(const QString &path, const QByteArray &bytes, bool executable = false);
// The bytes of `path`; "<unreadable>" when it cannot be read.
QByteArray readFile(const QString &path);

// The file size limit of this process while it lives: writes beyond it fail with "File too
// large", as a full disk would fail them, at a point of the test's choosing.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// Limits this process's address space to what it uses now and `more` bytes while it lives:
// allocations beyond that fail, as they do when memory runs out. (The address sanitizer
// reserves more than such a limit allows: its builds cannot use one.)
class AddressSpaceLimit
{
public:
    explicit AddressSpaceLimit(qint64 more);
    ~AddressSpaceLimit();
    AddressSpaceLimit(const AddressSpaceLimit &) = delete;
    AddressSpaceLimit &operator=(const AddressSpaceLimit &) = delete;

private:
    rlimit m_old{};
};

// The environment of a child process that finds the disk full for every file under `folder`:
// the calls named in `calls` ("write", "fsync", "fallocate", "close", comma-separated; write
// and fsync by default) fail there with "No space left on device".
QProcessEnvironment fullDiskEnvironment(const QString &folder, const QString &calls = QString());
// The environment of a child process that stops itself at `call` ("write": after writing half
// of what it was asked to; "fsync") on the file `path`, where a test can kill it.
QProcessEnvironment stoppingEnvironment(const QString &call, const QString &path);

// Runs `program` until it stops itself, then kills it (SIGKILL), as a crash at that moment
// would; false when it ended, or did not stop within a minute, instead.
bool killWhenStopped(const QString &program, const QStringList &arguments,
                     const QProcessEnvironment &environment);

// Every test runs against a configuration folder of its own, never the user's settings, with
// the message facade in test mode. Create one in initTestCase() (or per case for a fresh
// store) and keep it alive for as long as the case runs.
class TestEnvironment
{
public:
    TestEnvironment();
    ~TestEnvironment();

    QString configFolder() const { return m_config.path(); }
    QString settingsFile() const;
    // A scratch folder for the case's own files.
    QString scratch() const { return m_scratch.path(); }
    // Writes `bytes` (by default a small Java class) to the file `name` in the scratch
    // folder, replacing what it held; its path.
    QString scratchFile(const QString &name, const QByteArray &bytes = "class X {}\r\n") const;

private:
    QTemporaryDir m_config;
    QTemporaryDir m_scratch;
};

class MainFrame;
class EditorWindow;

// A frame for widget tests, with helpers to open editor windows without the New File wizard.
class TestFrame
{
public:
    TestFrame();
    ~TestFrame();

    MainFrame &frame() const { return *m_frame; }
    // A new editor window holding `text` (CR-LF line breaks), unmodified, for the file
    // `filePath` (untitled when empty), whether or not the file exists.
    EditorWindow *newDocument(const QString &text = QString(), const QString &filePath = QString());
    // Whether the editor windows' menu bar shows the Servlet menu.
    bool servletMenuShown() const;

private:
    MainFrame *m_frame;
};
