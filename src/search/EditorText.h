#pragma once

#include "FindEngine.h"

#include <optional>

class TextStore;

// The text of a document as a search reads it (CR-LF line breaks, offsets counted in that
// form), searched where the document's store keeps it: a Find Next on a large document
// neither copies nor converts the text, the store's own line index converts the offsets. Made
// for one command; the text must not change while it is in use.
class EditorText : public SearchableText
{
public:
    explicit EditorText(const TextStore *store); // nullptr: an empty text

    qsizetype size() const override;
    QString text(qsizetype offset, qsizetype count) const override;
    qsizetype find(const SearchPattern &pattern, qsizetype from, qsizetype before) const override;

private:
    // The first of the box's positions whose offset is `offset` or more.
    int positionAtOrAfter(qsizetype offset) const;

    const TextStore *m_store;
    // For a pattern that only the CR-LF form can answer (one with half a line break in it).
    mutable std::optional<TextSnapshot> m_copy;
};
