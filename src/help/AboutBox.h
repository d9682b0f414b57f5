#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The About box: product name, version and a credit line over a background picture, closed
// with OK (also Enter and Esc). Created for one showing.
class AboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit AboutBox(QWidget *parent = nullptr);

    // "Version " and the two numbers as plain decimals: 2 and 53 give "Version 2.53".
    static QString versionText(int major, int minor);

    // Puts the box in the middle of the screen it is shown on.
    void centreOnScreen();

private:
    // A place of the 232 x 232 pixel design, grown with the screen's font scaling.
    QRect designed(int left, int top, int width, int height) const;
    QLabel *addLabel(const char *name, const QString &text, double points, const QRect &place);

    double m_scale = 1;
    QLabel *m_background = nullptr;
    QLabel *m_productName = nullptr;
    QLabel *m_version = nullptr;
    QLabel *m_emblem = nullptr;
    QLabel *m_credit = nullptr;
    QPushButton *m_ok = nullptr;
};
