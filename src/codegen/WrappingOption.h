#pragma once

#include <QRadioButton>

// An option button whose caption wraps onto further lines when the button is too narrow
// for it on one, as the designed "Package (Default)" option does.
class WrappingOption : public QRadioButton
{
    Q_OBJECT

public:
    using QRadioButton::QRadioButton;

    // The size the caption needs when wrapped at the button's present width.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QRect captionArea() const;
    QRect captionBounds() const;
};
