#include "LineNumberGutter.h"

#include <QPaintEvent>
#include <QPainter>

LineNumberGutter::LineNumberGutter(QWidget *parent, Painter paint)
    : QWidget(parent)
    , m_paint(std::move(paint))
{
    setAutoFillBackground(false);
}

void LineNumberGutter::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    m_paint(painter, event->rect());
}
