#pragma once

#include <QWidget>

#include <functional>

// The strip left of an editor's text that shows the numbers of the lines in view. It holds
// no state: the view, which knows which lines are in view and where, paints it.
class LineNumberGutter : public QWidget
{
public:
    using Painter = std::function<void(QPainter &painter, const QRect &area)>;

    LineNumberGutter(QWidget *parent, Painter paint);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Painter m_paint;
};
