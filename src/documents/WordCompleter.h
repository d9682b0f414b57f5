#pragma once

#include <QObject>

class QCompleter;
class QKeyEvent;
class QStringListModel;
class TextBox;

// The word completion list of a text box: Ctrl+Space (and, with the "CompleteWords" setting,
// three letters typed) lists the words that start with the word before the caret, from every
// open document and the Java keywords, the nearest ones first. Typing filters the list, Enter
// or Tab takes the chosen word, Esc closes it.
class WordCompleter : public QObject
{
    Q_OBJECT

public:
    explicit WordCompleter(TextBox &box);

    // Shows the list for the word before the caret; nothing when no word would complete it.
    void complete();
    // Before the box handles a key: true when the key belongs to the open list.
    bool takesKey(const QKeyEvent &event) const;
    // After the box handled a key: the open list follows the word, or opens after three
    // letters when the setting asks for it.
    void keyHandled(const QKeyEvent &event);

private:
    void insert(const QString &word);
    void show(const QString &prefix);
    QString prefix() const;

    TextBox &m_box;
    QStringListModel *m_words;
    QCompleter *m_completer;
};
