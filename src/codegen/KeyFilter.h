#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

// Keeps the characters typed into a text box to letters A to Z and a to z, digits, backspace
// and the given extra characters; every other typed character is discarded, control
// characters (Ctrl+V and the like) included. Keys that move between controls or press the
// dialog's buttons (Enter, Esc, Tab) and editing keys that type nothing pass as usual.
class KeyFilter : public QObject
{
public:
    // Installs a filter owned by `box`.
    static void install(QLineEdit *box, const QString &extra = QString());

    static bool accepts(QChar c, const QString &extra);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyFilter(QObject *parent, const QString &extra);

    QString m_extra;
};
