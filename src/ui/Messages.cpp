/*
 * Routes every message, question, input box and modal dialog through one switch: normally they are
 * shown with Qt's dialogs under the program's title, and in test mode a process-wide TestState
 * records each question and answers from queues without blocking. setTestMode clears all queued
 * answers, records and the modal handler each time it is called, so a test sets the mode first and
 * queues afterwards.
 */
#include "Messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QQueue>

namespace Messages {
namespace {

struct TestState {
    bool on = false;
    QQueue<QMessageBox::StandardButton> answers;
    QQueue<std::optional<QString>> inputs;
    std::function<int(QDialog &)> modalHandler;
    QList<Asked> asked;
};

TestState &state()
{
    static TestState s;
    return s;
}

QMessageBox::Icon toQt(Icon icon)
{
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The answer given when the test queue is empty, checked in the order Ok, Yes, No, Cancel: Yes|No
// gives Yes, No|Cancel gives No, and a set holding none of the four gives Ok.
QMessageBox::StandardButton firstButton(QMessageBox::StandardButtons buttons)
{
    for (auto b : {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) {
        if (buttons.testFlag(b))
            return b;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton show(const QString &text, QMessageBox::StandardButtons buttons,
                                 Icon icon, const ButtonTexts &buttonTexts = {})
{
    TestState &s = state();
    if (s.on) {
        s.asked.append({text, icon, buttons, title(), buttonTexts});
        return s.answers.isEmpty() ? firstButton(buttons) : s.answers.dequeue();
    }
    QMessageBox box(toQt(icon), title(), text, buttons, QApplication::activeWindow());
    // Texts carry file names and paths: never taken for markup.
    box.setTextFormat(Qt::PlainText);
    // A replacement text applies only when that button is among those shown; the rest are ignored.
    for (const auto &[button, buttonText] : buttonTexts) {
        if (QAbstractButton *shown = box.button(button))
            shown->setText(buttonText);
    }
    // With Yes offered it becomes the default, so Enter answers Yes; otherwise QMessageBox picks
    // the default.
    if (buttons.testFlag(QMessageBox::Yes))
        box.setDefaultButton(QMessageBox::Yes);
    QApplication::restoreOverrideCursor(); // never ask a question under the busy pointer
    const int result = box.exec();
    return static_cast<QMessageBox::StandardButton>(result);
}

} // namespace

QString title()
{
    return QStringLiteral("Zephlyn");
}

void inform(const QString &text, Icon icon)
{
    show(text, QMessageBox::Ok, icon);
}

QMessageBox::StandardButton ask(const QString &text, QMessageBox::StandardButtons buttons,
                                Icon icon, const ButtonTexts &buttonTexts)
{
    return show(text, buttons, icon, buttonTexts);
}

std::optional<QString> inputBox(const QString &prompt, const QString &boxTitle,
                                const QString &initial)
{
    TestState &s = state();
    if (s.on) {
        // Recorded as Ok|Cancel with no icon and the box's own title rather than the program's.
        s.asked.append({prompt, Icon::None, QMessageBox::Ok | QMessageBox::Cancel, boxTitle});
        return s.inputs.isEmpty() ? std::nullopt : s.inputs.dequeue();
    }
    bool ok = false;
    const QString answer = QInputDialog::getText(QApplication::activeWindow(), boxTitle, prompt,
                                                 QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return answer;
}

int execModal(QDialog &dialog)
{
    TestState &s = state();
    if (s.on)
        return s.modalHandler ? s.modalHandler(dialog) : int(QDialog::Rejected);
    return dialog.exec();
}

void setTestMode(bool on)
{
    state() = TestState{};
    state().on = on;
}

bool testMode()
{
    return state().on;
}

void queueAnswer(QMessageBox::StandardButton answer)
{
    state().answers.enqueue(answer);
}

void queueInput(std::optional<QString> answer)
{
    state().inputs.enqueue(answer);
}

void setModalHandler(std::function<int(QDialog &)> handler)
{
    state().modalHandler = std::move(handler);
}

QList<Asked> takeAsked()
{
    // Hands over the records and leaves the list empty, so each call returns only what was asked
    // since the last.
    return std::exchange(state().asked, {});
}

} // namespace Messages
