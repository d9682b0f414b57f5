#pragma once

#include <QObject>

#include <functional>

class QChar;

// Drops typed characters that `accepts` refuses; keys that type no printable character
// (Backspace, Enter, arrows, shortcuts) pass. Pasted text is not filtered.
class CharacterFilter : public QObject
{
public:
    CharacterFilter(QObject *parent, std::function<bool(QChar)> accepts);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<bool(QChar)> m_accepts;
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
