/*
 * Draws a radio button whose caption wraps in the space beside the indicator, and sizes and
 * hit-tests it to match. sizeHint, paintEvent and captionBounds all lay the text out in
 * captionArea with the same flags, so the measured, drawn and focused caption agree.
 */
#include "WrappingOption.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {
constexpr int captionFlags =
    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
}

QRect WrappingOption::captionArea() const
{
    // With the text cleared, the style returns the whole area beside the indicator instead of a
    // rectangle sized to a one-line caption.
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    return style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
}

QRect WrappingOption::captionBounds() const
{
    const QRect area = captionArea();
    return fontMetrics().boundingRect(area, captionFlags, text());
}

QSize WrappingOption::sizeHint() const
{
    const QRect area = captionArea();
    const QRect wrapped = fontMetrics().boundingRect(QRect(0, 0, area.width(), QWIDGETSIZE_MAX),
                                                     captionFlags, text());
    // The width keeps the part outside the caption, such as the indicator and margins, and adds
    // the wrapped text's width. The height is never less than a plain radio button's.
    return QSize(width() - area.width() + wrapped.width(),
                 qMax(QRadioButton::sizeHint().height(), wrapped.height()));
}

void WrappingOption::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    option.state &= ~QStyle::State_HasFocus; // the focus frame goes around the caption below
    painter.drawControl(QStyle::CE_RadioButton, option);
    painter.drawItemText(captionArea(), captionFlags, palette(), isEnabled(), caption,
                         QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = captionBounds().adjusted(-1, 0, 1, 0);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool WrappingOption::hitButton(const QPoint &pos) const
{
    // The whole widget counts as the button, so a click on any wrapped line of the caption selects
    // it.
    return rect().contains(pos);
}
