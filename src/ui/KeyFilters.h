#pragma once

#include <QObject>

#include <functional>

class QChar;
class QKeyEvent;
class QString;
class QWidget;

// A to Z, a to z and 0 to 9 only: the letters and digits of the names typed into the dialogs.
bool isAsciiLetterOrDigit(QChar c);
bool isAsciiDigit(QChar c);

// Keeps the characters typed into a box to those `accepts` takes; every other typed character is
// discarded. Keys that move between controls or press the dialog's buttons (Enter, Esc, Tab),
// Backspace, Delete and keys that type nothing (arrows, Home, End) pass. Pasted text is not
// filtered.
class CharacterFilter : public QObject
{
public:
    // Keys held with Ctrl. `Shortcuts`: they reach the box as its shortcuts (Ctrl+V pastes).
    // `Refused`: Ctrl with a letter types a control character (Ctrl+V is character 22), which is
    // discarded like any other refused character, and so is every control character other than
    // Backspace.
    enum class CtrlKeys { Shortcuts, Refused };

    // Installs a filter owned by `box`.
    static void install(QWidget *box, std::function<bool(QChar)> accepts,
                        CtrlKeys ctrlKeys = CtrlKeys::Shortcuts);

    // The characters accepted by a box of names: ASCII letters, digits and those of `extra`.
    static std::function<bool(QChar)> lettersDigitsAnd(const QString &extra);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CharacterFilter(QObject *parent, std::function<bool(QChar)> accepts, CtrlKeys ctrlKeys);
    bool refuses(const QKeyEvent &key) const;

    std::function<bool(QChar)> m_accepts;
    CtrlKeys m_ctrlKeys;
};

// Calls `action` for Enter (Return or the keypad's Enter), or for Delete, in the watched
// widget, and keeps the key from going further (to the dialog's default button).
class KeyAction : public QObject
{
public:
    enum class Key { Enter, Delete };
    KeyAction(QObject *parent, Key key, std::function<void()> action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Key m_key;
    std::function<void()> m_action;
};
