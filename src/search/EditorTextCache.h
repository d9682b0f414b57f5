#pragma once

#include "FindEngine.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

class TextBox;

// The text of one editor's text box as the find engine reads it (CR-LF line breaks), with its
// upper-case copy once a search has asked for it. Both are kept in step with every edit of the
// box, so that Find Next on a large document neither copies nor converts the whole text each
// time: a search only reads, an edit splices its few characters in.
class EditorTextCache : public QObject, public SearchableText
{
    Q_OBJECT

public:
    EditorTextCache() = default;

    // Follows `box` (nullptr: an empty text) from now on; returns this cache.
    const SearchableText &follow(TextBox *box);
    TextBox *box() const { return m_box; }
    // False when an edit could not be spliced in and the next read takes the text afresh.
    bool upToDate() const { return m_valid; }

    QStringView text() const override;
    QStringView upperText() const override;

private:
    void onContentsChange(int position, int removed, int added);
    void rebuild() const;
    void invalidate();

    QPointer<TextBox> m_box;
    QMetaObject::Connection m_changes;
    mutable QString m_text;
    mutable QString m_upper;
    mutable bool m_valid = false;
    mutable bool m_hasUpper = false;
};
