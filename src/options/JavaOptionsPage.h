#pragma once

#include "jdk/Jdks.h"

#include <QWidget>

class JavacVersionProbe;
class QComboBox;
class QLineEdit;

// The Java page of the Options: the JDK the tools use (each JDK of the machine with its
// version, the one on the search path first and chosen by default), the class path, the
// options of javac and java, and the terminal of Start Command Window. It opens on the stored
// settings; store() keeps what is shown.
class JavaOptionsPage : public QWidget
{
    Q_OBJECT

public:
    explicit JavaOptionsPage(QWidget *parent = nullptr);
    ~JavaOptionsPage() override;

    QComboBox *jdkList() const { return m_jdkList; }
    QLineEdit *classPathBox() const { return m_classPath; }
    QLineEdit *javacOptionsBox() const { return m_javacOptions; }
    QLineEdit *javaOptionsBox() const { return m_javaOptions; }
    QLineEdit *terminalBox() const { return m_terminal; }

    void store() const;

private:
    void load();
    void versionFound(const QString &home, const QString &version);
    void showWholeItems();

    QComboBox *m_jdkList = nullptr;
    QLineEdit *m_classPath = nullptr;
    QLineEdit *m_javacOptions = nullptr;
    QLineEdit *m_javaOptions = nullptr;
    QLineEdit *m_terminal = nullptr;
    QList<Jdk> m_jdks; // in the order of the list
    JavacVersionProbe *m_probe = nullptr;
};
