#pragma once

#include <QWidget>

#include <functional>

// The strip left of an editor's text that shows the numbers of the lines in view and the icons
// of their marks. It holds no state: the view, which knows which lines are in view and where,
// paints it and says what its tooltips show.
class LineNumberGutter : public QWidget
{
public:
    using Painter = std::function<void(QPainter &painter, const QRect &area)>;
    // The tooltip at a point of the strip; empty for none.
    using ToolTip = std::function<QString(QPoint point)>;

    LineNumberGutter(QWidget *parent, Painter paint, ToolTip toolTip);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Painter m_paint;
    ToolTip m_toolTip;
};
