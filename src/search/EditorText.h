#pragma once

#include "FindEngine.h"

#include <optional>

class TextBox;

// The text of an editor's text box as a search reads it (CR-LF line breaks, offsets as the box
// counts them), searched where the box keeps it: a Find Next on a large document neither
// copies nor converts the text, the store's own line index converts the offsets. Made for one
// command; the box must not change while it is in use.
class EditorText : public SearchableText
{
public:
    explicit EditorText(const TextBox *box); // nullptr: an empty text

    qsizetype size() const override;
    QString text(qsizetype offset, qsizetype count) const override;
    qsizetype find(const SearchPattern &pattern, qsizetype from, qsizetype before) const override;

private:
    // The first of the box's positions whose offset is `offset` or more.
    int positionAtOrAfter(qsizetype offset) const;

    const TextBox *m_box;
    // For a pattern that only the CR-LF form can answer (one with half a line break in it).
    mutable std::optional<TextSnapshot> m_copy;
};
