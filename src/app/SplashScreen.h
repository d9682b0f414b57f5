#pragma once

#include <QWidget>

class QLabel;

// The window shown for 1500 ms while the frame gets ready.
class SplashScreen : public QWidget
{
    Q_OBJECT

public:
    explicit SplashScreen(QWidget *parent = nullptr);

    static QString versionText(); // "major.minor", each a plain decimal integer

    // A line under the version (shortened to fit), painted at once: the thread may be held by
    // what it says (a wait for the settings).
    void showNotice(const QString &text);

private:
    QLabel *m_productName = nullptr;
    QLabel *m_version = nullptr;
    QLabel *m_notice = nullptr;
};
