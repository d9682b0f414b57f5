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

private:
    QLabel *m_productName = nullptr;
    QLabel *m_version = nullptr;
};
