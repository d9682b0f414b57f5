/*
 * Paint events hand a painter and the exposed rectangle to the Painter callback; tooltip events
 * ask the ToolTip callback for the text at the pointer.
 */
#include "LineNumberGutter.h"

#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

LineNumberGutter::LineNumberGutter(QWidget *parent, Painter paint, ToolTip toolTip)
    : QWidget(parent)
    , m_paint(std::move(paint))
    , m_toolTip(std::move(toolTip))
{
    setAutoFillBackground(false);
}

bool LineNumberGutter::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto *help = static_cast<QHelpEvent *>(event);
    const QString tip = m_toolTip(help->pos());
    // Empty: any tooltip still up is hidden and the event is ignored, yet it is not passed on to
    // QWidget.
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), tip, this);
    }
    return true;
}

void LineNumberGutter::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    m_paint(painter, event->rect());
}
