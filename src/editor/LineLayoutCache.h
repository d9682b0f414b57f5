#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QTextLayout>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QPainter;
class TextStore;

// The laid-out lines of a TextStore: one QTextLayout per line, built when first asked for and
// kept until its line changes, the font or the tab width changes, or the line leaves the
// view. It needs no widget, only a font, so the caret's motion can be tested without one.
//
// A line longer than LongLine characters (a minified file, a data dump) is laid out in
// stretches of StretchLength characters side by side, and only the stretches asked for are:
// typing, moving and drawing on it cost what a short line costs. A stretch lies after the
// widths of those before it, measured once laid out and estimated until then at the width of
// an "x" (exact in a fixed-pitch font); long lines are drawn without formats, which would cost
// their whole length.
//
// It also shows an input method's composition (the preedit): that text is part of its line's
// layout but not of the store, so layout columns and line columns differ after it; toLayout()
// and fromLayout() convert.
class LineLayoutCache
{
public:
    // The character formats of one line (syntax colours), in columns of the line's text. It
    // is called each time a line is laid out, which is when it was not cached: after the
    // line changed, or after lineFormatsChanged() was told so. It must not call back into
    // the cache.
    using FormatsProvider =
        std::function<QList<QTextLayout::FormatRange>(int line, const QString &text)>;

    // An input method's composition at `position` of the store.
    struct Preedit {
        QString text;
        QList<QTextLayout::FormatRange> formats; // in layout columns
        int position = 0;
        int cursor = 0; // within `text`
        bool cursorVisible = true;
    };

    static constexpr int LongLine = 8192;
    static constexpr int StretchLength = 1024;

    // A stretch of a line's layout: the whole of a short line, a piece of a long one.
    struct Stretch {
        QTextLayout *layout = nullptr;
        int start = 0; // the layout column of its first character
        qreal x = 0;   // its left edge within the line
    };

    explicit LineLayoutCache(const TextStore &store);
    ~LineLayoutCache();

    const QFont &font() const { return m_font; }
    void setFont(const QFont &font);
    int tabColumns() const { return m_tabColumns; }
    void setTabColumns(int columns);
    void setFormatsProvider(FormatsProvider provider);

    const Preedit &preedit() const { return m_preedit; }
    void setPreedit(Preedit preedit);
    void clearPreedit();
    // The text around the composition changed: it now sits at `position`.
    void movePreedit(int position) { m_preedit.position = position; }
    bool hasPreedit(int line) const;

    // The stretch of `line` holding layout column `column` (a stretch's end belongs to the
    // next one), and the one under `x`. Its layout stays valid until the cache is next
    // changed or asked for a line or stretch it does not hold.
    Stretch stretchAt(int line, int column) const;
    Stretch stretchAtX(int line, qreal x) const;

    // Forgets one line (its text or its formats changed), or every line.
    void invalidateLine(int line);
    void invalidateLines(int first, int last);
    void clear();
    // The text of `line` changed from `column` on: what lies before it stays measured.
    void lineEdited(int line, int column);
    // Forgets the lines outside [first, last]: they left the view.
    void keepOnly(int first, int last);

    // Between columns of a line and of its layout, which also holds the preedit text.
    int toLayout(int line, int column) const;
    int fromLayout(int line, int column) const;

    // The x of `position` within its line's layout (after the preedit's cursor when the
    // composition is there), and the position nearest to `x` on `line`.
    qreal xOf(int position) const;
    int positionAtX(int line, qreal x,
                    QTextLine::CursorPosition at = QTextLine::CursorBetweenCharacters) const;
    qreal lineWidth(int line) const;
    // The cursor stops of a line's layout (graphemes or words), in layout columns.
    int nextCursorPosition(int line, int column, QTextLayout::CursorMode mode) const;
    int previousCursorPosition(int line, int column, QTextLayout::CursorMode mode) const;

    // Draws what of `line` lies between `left` and `right` (x within the line) with its left
    // edge at `origin`, `selections` in layout columns; and the caret at a layout column.
    void draw(QPainter *painter, int line, const QPointF &origin,
              const QList<QTextLayout::FormatRange> &selections, qreal left, qreal right) const;
    void drawCaret(QPainter *painter, int line, const QPointF &origin, int column, int width) const;

private:
    // The stretches of a long line laid out so far, and the widths of all of them.
    struct LongLineLayouts {
        std::vector<qreal> widths; // < 0 until laid out
        std::unordered_map<int, std::unique_ptr<QTextLayout>> stretches;
    };

    bool isLong(int line) const;
    QTextLayout *layout(int line) const;
    LongLineLayouts &longLine(int line) const;
    // Stretch `index` of a long line: its first column in the line, and its layout.
    int stretchStart(int line, int index) const;
    Stretch stretch(int line, int index, qreal x) const;
    // The stretch under `x`, and its left edge.
    int stretchIndexAtX(const LongLineLayouts &layouts, qreal x, qreal &left) const;
    int stretchCount(int line) const;
    // The width of the stretches before `index`, each measured or else estimated.
    qreal widthBefore(const LongLineLayouts &layouts, int index) const;

    // The one place text becomes a QTextLayout: the characters of [start, start + length) of
    // `line` (with visible marks for the characters that draw nothing), the options, the
    // formats of the provider (whole lines only) and of the preedit.
    std::unique_ptr<QTextLayout> build(int line, int start, int length) const;
    QTextOption textOption() const;
    QList<QTextLayout::FormatRange> formatsOf(int line, const QString &text) const;

    const TextStore &m_store;
    QFont m_font;
    int m_tabColumns = 8;
    qreal m_typicalWidth = 0;
    FormatsProvider m_formats;
    Preedit m_preedit;
    mutable std::unordered_map<int, std::unique_ptr<QTextLayout>> m_layouts;
    mutable std::unordered_map<int, LongLineLayouts> m_longLines;
};
