#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class QDialog;

// Every message box, input box and modal dialog of the program goes through here, so that
// the title is always the program's and tests can answer without a blocking exec().
namespace Messages {

enum class Icon { None, Information, Exclamation, Critical, Question };

// A message with only an OK button.
void inform(const QString &text, Icon icon = Icon::None);

// Words in place of a standard button's own ("&Reload" for Yes).
using ButtonTexts = QList<std::pair<QMessageBox::StandardButton, QString>>;

// A question; returns the button pressed (Cancel or the escape button when closed).
QMessageBox::StandardButton ask(const QString &text, QMessageBox::StandardButtons buttons,
                                Icon icon = Icon::None, const ButtonTexts &buttonTexts = {});

// An input box with its own title; std::nullopt when cancelled.
std::optional<QString> inputBox(const QString &prompt, const QString &title,
                                const QString &initial = QString());

// Shows a dialog modally and returns its result code.
int execModal(QDialog &dialog);

// The title every message box carries.
QString title();

// ---- test mode ---------------------------------------------------------------------------

struct Asked {
    QString text;
    Icon icon = Icon::None;
    QMessageBox::StandardButtons buttons;
    QString title;
    ButtonTexts buttonTexts;
};

// In test mode nothing is shown: ask() and inform() record what was asked and answer from
// the queue (Ok, or the first button offered, when the queue is empty), inputBox() answers
// from its own queue (nullopt when empty), and execModal() calls the modal handler
// (Rejected when none is set).
void setTestMode(bool on);
bool testMode();
void queueAnswer(QMessageBox::StandardButton answer);
void queueInput(std::optional<QString> answer);
void setModalHandler(std::function<int(QDialog &)> handler);
QList<Asked> takeAsked();

} // namespace Messages
