#pragma once

#include <QFont>
#include <QObject>

class QAbstractScrollArea;

// Zoom for a text view: Ctrl with the mouse wheel, Ctrl and "+", Ctrl and "-" step its font
// through 50 % to 400 % of the font it was given, Ctrl and "0" goes back to that font. Only
// the look changes: the text, the caret, the selection and every setting stay.
class Zoom : public QObject
{
    Q_OBJECT

public:
    // Watches the view and its viewport; the view owns the zoom.
    static void install(QAbstractScrollArea *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit Zoom(QAbstractScrollArea *view);
    int percent() const;
    void step(int steps);
    void reset();

    QAbstractScrollArea *m_view;
    QFont m_given; // the view's own font while the zoom is at 100 %
    int m_level;   // index into the zoom levels
    bool m_applying = false;
};
