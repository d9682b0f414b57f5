#pragma once

#include <QString>

// A text with its selection written into it, for tables of cases: "[" where the anchor is and
// "|" where the caret is ("[" left out: nothing selected). Neither character may occur in the
// text itself.
struct MarkedText {
    QString text;
    int anchor = 0;
    int position = 0;

    static MarkedText parse(QString marked)
    {
        MarkedText result;
        qsizetype anchor = marked.indexOf(u'[');
        if (anchor >= 0)
            marked.remove(anchor, 1);
        const qsizetype position = marked.indexOf(u'|');
        marked.remove(position, 1);
        if (anchor > position)
            --anchor; // the caret's mark came first
        result.text = marked;
        result.position = int(position);
        result.anchor = anchor >= 0 ? int(anchor) : int(position);
        return result;
    }

    static QString mark(QString text, int anchor, int position)
    {
        if (anchor != position)
            text.insert(anchor, u'[');
        text.insert(position + (anchor != position && anchor < position ? 1 : 0), u'|');
        return text;
    }
};
