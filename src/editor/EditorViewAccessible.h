#pragma once

#include <QAccessibleWidget>

class EditorView;

// What a screen reader sees of an EditorView (and of the views derived from it): an editable,
// multi-line text whose positions are the view's own (a line break counts as one character).
// Every question is answered from the view's store and its line index, so that a large file
// is never copied to answer one; every edit goes through the view's own change path, so that
// undo and the view's signals follow.
class EditorViewAccessible : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface
{
public:
    explicit EditorViewAccessible(EditorView *view);

    // Called once by every view: installs the factory (the first time) and tells the
    // accessibility layer of the view's changes, but only while a screen reader listens.
    static void attach(EditorView *view);
    // Tests stand in for a screen reader: while set, the view's events go to `sink` instead
    // (a platform without an accessibility bridge, like the offscreen one, never listens).
    using EventSink = void (*)(QAccessibleEvent *event);
    static void setEventSink(EventSink sink);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int *startOffset, int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    EditorView *view() const;
    // -1 for the end of the text and -2 for the caret, as assistive tools ask.
    int resolvedOffset(int offset) const;
    enum class Direction { Before, At, After };
    QString lineText(Direction direction, int offset, int *startOffset, int *endOffset) const;
    QString localText(Direction direction, int offset, QAccessible::TextBoundaryType boundaryType,
                      int *startOffset, int *endOffset) const;
};
