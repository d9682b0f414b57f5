/*
 * Two key-press event filters: CharacterFilter swallows a press whose printable text holds a
 * character the predicate refuses, and KeyAction runs its action on Enter or Delete and consumes
 * that press.
 */
#include "KeyFilters.h"

#include <QKeyEvent>

CharacterFilter::CharacterFilter(QObject *parent, std::function<bool(QChar)> accepts)
    : QObject(parent)
    , m_accepts(std::move(accepts))
{}

bool CharacterFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString typed = key->text();
        // Presses with Control or Meta, such as Ctrl+C, are never filtered even when they carry
        // text.
        const bool control = key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
        // Keys like Backspace or Enter carry control characters, not printable ones, so they pass
        // unchecked.
        if (!control && !typed.isEmpty() && typed.at(0).isPrint()) {
            for (const QChar c : typed) {
                // One refused character drops the whole press; returning true stops the event.
                if (!m_accepts(c))
                    return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

KeyAction::KeyAction(QObject *parent, Key key, std::function<void()> action)
    : QObject(parent)
    , m_key(key)
    , m_action(std::move(action))
{}

bool KeyAction::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool match = m_key == Key::Enter ? (key == Qt::Key_Return || key == Qt::Key_Enter)
                                               : key == Qt::Key_Delete;
        if (match) {
            m_action();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
