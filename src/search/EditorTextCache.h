#pragma once

#include "FindEngine.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

class TextBox;

// The text of one editor's text box as the find engine reads it (CR-LF line breaks), and its
// per-character upper-case form. Each is read from the box once, when a search first needs
// it, and from then on kept in step with every edit of the box, so that Find Next on a large
// document neither copies nor converts the whole text each time: a search only reads, an
// edit splices its few characters in.
class EditorTextCache : public QObject, public SearchableText
{
    Q_OBJECT

public:
    EditorTextCache() = default;

    // Follows `box` (nullptr: an empty text) from now on; returns this cache.
    const SearchableText &follow(TextBox *box);
    TextBox *box() const { return m_box; }
    // Both forms are held and in step: true from the reading of both on, until an edit cannot
    // be spliced into one of them (which is then read afresh when next asked for).
    bool holdsBothForms() const { return m_exact.valid && m_upper.valid; }

    QStringView text() const override;
    QStringView upperText() const override;

private:
    struct Form {
        QString text;
        bool valid = false;
        bool upperCase = false;
    };

    QStringView current(Form &form) const;
    void read(Form &form) const;
    void splice(Form &form, qsizetype offset, int removed, const QString &inserted);
    void onContentsChange(int position, int removed, int added);
    void forget();

    QPointer<TextBox> m_box;
    QMetaObject::Connection m_changes;
    mutable Form m_exact;
    mutable Form m_upper{QString(), false, true};
};
