#pragma once

#include "LineLayoutCache.h"
#include "TextDocument.h"
#include "TextMark.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>

#include <memory>

class QMenu;

// A plain-text view and editor over a TextDocument: one line per text line, no wrapping, a
// fixed tab width, one caret with one selection, multi-level undo. It paints and lays out
// only the lines in view, so a large file costs no more than its characters and their line
// starts, whatever its size. The text lives in the document; the view keeps the caret, the
// selection, the layouts and the painting, and follows every change of the document,
// whoever makes it.
//
// Positions count a line break as one character (LF). The signals mirror the usual Qt
// editor's: every change of the text, whether typed, pasted, set or undone, emits
// contentsChange() then contentsChanged(); the caret's moves emit cursorPositionChanged().
class EditorView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    // Over a document of its own.
    explicit EditorView(QWidget *parent = nullptr);
    // Over `document`, which must outlive the view.
    explicit EditorView(TextDocument *document, QWidget *parent = nullptr);
    ~EditorView() override;

    TextDocument &document() const { return *m_document; }
    const TextStore &store() const { return m_document->store(); }
    QString plainText() const { return m_document->plainText(); }
    // Replaces the whole text (taken over without a copy); the caret goes to the start, the
    // view to the top, and the undo history is emptied.
    void setPlainText(QString text);
    // Adds text at the end as one change, without moving the caret or the selection.
    void appendText(QStringView text);
    void clear() { setPlainText(QString()); }
    // Text from the clipboard or an input method may break lines with CR-LF, a lone CR or
    // U+2028/U+2029; the store keeps LF only. Every way of pasting converts through this.
    static QString withLineFeeds(QString text);

    int position() const { return m_position; }
    int anchor() const { return m_anchor; }
    int selectionStart() const { return qMin(m_anchor, m_position); }
    int selectionEnd() const { return qMax(m_anchor, m_position); }
    bool hasSelection() const { return m_anchor != m_position; }
    QString selectedText() const;
    // Selects from `anchor` to `position` (clamped to the text; a position inside a surrogate
    // pair moves after it); the caret is at `position`.
    void setSelection(int anchor, int position);
    void moveCaret(int position) { setSelection(position, position); }
    // Replaces the selection (or inserts at the caret) as one undo step; the caret follows
    // the inserted text.
    void replaceSelection(QStringView text);
    void ensureCaretVisible();
    // The box of the character at `position` (a line break's is narrow) and the position
    // nearest to a point, both in viewport coordinates.
    QRect characterRect(int position) const;
    int positionAt(QPoint point) const;

    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    // On, typed text replaces the character after the caret (not a line break); the Insert
    // key toggles it.
    bool overwriteMode() const;
    void setOverwriteMode(bool overwrite);
    // Off: changes are not kept for undo (an output console).
    void setUndoEnabled(bool enabled);
    bool isUndoAvailable() const { return m_document->canUndo(); }
    bool isRedoAvailable() const { return m_document->canRedo(); }
    void clearUndo();
    // Line numbers in a gutter left of the text, the caret's line marked; off by default.
    bool lineNumbersVisible() const;
    // Spaces and tabs drawn as faint marks; off by default.
    bool whitespaceShown() const;
    void setWhitespaceShown(bool shown);
    void setLineNumbersVisible(bool visible);
    // Tab stops every `columns` average character widths of the font.
    void setTabColumns(int columns);
    // Character formats per line (syntax colours): the provider is asked for a line's
    // formats whenever that line is laid out (see LineLayoutCache::FormatsProvider, called
    // from LineLayoutCache::build()). A change of the text lays out its lines again by
    // itself; lineFormatsChanged() does it for lines whose formats changed without their
    // text (a comment opened above them).
    void setLineFormatsProvider(LineLayoutCache::FormatsProvider provider);
    void lineFormatsChanged(int firstLine, int lastLine);
    int tabColumns() const;

    // The marks shown at the text, in the order of their lines and columns. They stay where
    // they are while the text changes: whoever sets them moves them with the edits.
    void setTextMarks(TextMarks marks);
    const TextMarks &textMarks() const;
    // The messages of the marks on `line` (from 1) that cover `column`, or of all the marks
    // on the line when `column` is 0: what the tooltips show, one message a line.
    QString markMessages(int line, int column = 0) const;

    // One level of indentation: what Tab inserts and the line commands indent by. A tab here;
    // a view that knows its text's own says so.
    virtual QString indentUnit() const;

    // Commands on the lines of the selection, or on the caret's line (a selection that ends
    // at a line's start leaves that line out). Each is one undo step, and the selection stays
    // over the same text; a read-only view takes none. Tab on a selection that spans lines
    // indents them, and Shift+Tab unindents.
    void indentLines();
    void unindentLines();
    // "// " added to every line, or removed from every line when each one has it.
    void toggleLineComments();
    // The caret's line copied below it, the caret going down with it; or the selection
    // copied after it, the copy selected.
    void duplicateLineOrSelection();
    // The lines swap places with the line above or below them; at the text's first or last
    // line nothing happens.
    void moveLinesUp();
    void moveLinesDown();
    // Text dragged to `position`: the selection moved there (`move`), or `text` inserted there;
    // one undo step either way, the text at its new place selected. A move into the selection
    // itself changes nothing.
    void dropText(int position, const QString &text, bool move);

public Q_SLOTS:
    void undo();
    void redo();
    void cut();
    void copy();
    void paste();
    void selectAll();

Q_SIGNALS:
    // `position` and the counts are in characters, a line break counted as one.
    void contentsChange(int position, int removed, int added);
    void contentsChanged();
    void cursorPositionChanged();
    void selectionChanged();
    void undoAvailable(bool available);
    void copyAvailable(bool available);

protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    // The menu the context menu shows; the caller owns it.
    QMenu *createStandardContextMenu();

private:
    struct Private;
    // A change the view makes to its document. The caret and the anchor follow the text
    // around them; `caretAfter` >= 0 puts the caret there instead, with nothing selected.
    void applyChange(int position, int removed, QStringView inserted, UndoHistory::Merge merge,
                     int caretAfter = -1);
    // The view's side of every change of the document: caret, layouts, repaint, signals.
    void followEdit(const TextEdit &edit);
    void followReset(int oldLength);

    TextDocument *m_document;
    int m_anchor = 0;
    int m_position = 0;
    bool m_readOnly = false;
    std::unique_ptr<Private> d;
};
