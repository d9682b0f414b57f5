#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QTextLayout>

#include <functional>
#include <memory>
#include <unordered_map>

class TextStore;

// The laid-out lines of a TextStore: one QTextLayout per line, built when first asked for and
// kept until its line changes, the font or the tab width changes, or the line leaves the
// view. It needs no widget, only a font, so the caret's motion can be tested without one.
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

    explicit LineLayoutCache(const TextStore &store);
    ~LineLayoutCache();

    const QFont &font() const { return m_font; }
    void setFont(const QFont &font);
    void setTabColumns(int columns);
    void setFormatsProvider(FormatsProvider provider);

    const Preedit &preedit() const { return m_preedit; }
    void setPreedit(Preedit preedit);
    void clearPreedit();
    // The text around the composition changed: it now sits at `position`.
    void movePreedit(int position) { m_preedit.position = position; }
    bool hasPreedit(int line) const;

    // The layout of `line`, from the cache or built now. It stays valid until the cache is
    // next changed or asked for a line it does not hold.
    QTextLayout *layout(int line) const;
    // Forgets one line (its text or its formats changed), or every line.
    void invalidateLine(int line) { m_layouts.erase(line); }
    void invalidateLines(int first, int last);
    void clear() { m_layouts.clear(); }
    // Forgets the lines outside [first, last]: they left the view.
    void keepOnly(int first, int last);

    // Between columns of a line and of its layout, which also holds the preedit text.
    int toLayout(int line, int column) const;
    int fromLayout(int line, int column) const;

    // The x of `position` within its line's layout (after the preedit's cursor when the
    // composition is there), and the position nearest to `x` on `line`.
    qreal xOf(int position) const;
    int positionAtX(int line, qreal x) const;
    qreal lineWidth(int line) const { return layout(line)->lineAt(0).naturalTextWidth(); }

private:
    // The one place a line becomes a QTextLayout: its text (with visible marks for the
    // characters that draw nothing), the options, the formats of the provider and of the
    // preedit.
    std::unique_ptr<QTextLayout> build(int line) const;
    QTextOption textOption() const;
    QList<QTextLayout::FormatRange> formatsOf(int line, const QString &text) const;

    const TextStore &m_store;
    QFont m_font;
    int m_tabColumns = 8;
    FormatsProvider m_formats;
    Preedit m_preedit;
    mutable std::unordered_map<int, std::unique_ptr<QTextLayout>> m_layouts;
};
