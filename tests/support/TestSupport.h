#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Writes `bytes` to `path`, making its folder first and replacing what it held (a failure
// fails the running test); `executable` also sets the owner's execute bit.
void writeFile(const QString &path, const QByteArray &bytes, bool executable = false);
// The bytes of `path`; "<unreadable>" when it cannot be read.
QByteArray readFile(const QString &path);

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

private:
    MainFrame *m_frame;
};
