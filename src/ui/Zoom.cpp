/*
 * Zooms a scroll area's font in fixed percentage steps on Ctrl+wheel and Ctrl with plus, minus or
 * 0. The font given to the view is kept as the base and each level is computed from it, never from
 * the previous zoomed font, so steps do not compound rounding.
 */
#include "Zoom.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QWheelEvent>

#include <algorithm>
#include <iterator>

namespace {

constexpr int levels[] = {50, 67, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300, 400};
constexpr int unzoomed = 4; // the index of 100 %

} // namespace

Zoom::Zoom(QAbstractScrollArea *view)
    : QObject(view)
    , m_view(view)
    , m_given(view->font())
    , m_level(unzoomed)
{
    view->installEventFilter(this);
    // The viewport receives the wheel events and the view the key and font-change events, so both
    // are watched.
    view->viewport()->installEventFilter(this);
}

void Zoom::install(QAbstractScrollArea *view)
{
    new Zoom(view);
}

int Zoom::percent() const
{
    return levels[m_level];
}

void Zoom::step(int steps)
{
    // Example: at 300 % (index 11), step(3) clamps to index 12, 400 %, and a further step up
    // returns without touching the font. A 10-point base at 150 % becomes 15 points; a pixel-sized
    // base, whose point size reads as -1, is scaled in pixels.
    const int level = std::clamp(m_level + steps, 0, int(std::size(levels)) - 1);
    if (level == m_level)
        return;
    m_level = level;
    QFont font = m_given;
    const double factor = percent() / 100.0;
    if (m_given.pointSizeF() > 0)
        font.setPointSizeF(m_given.pointSizeF() * factor);
    else
        font.setPixelSize(qRound(m_given.pixelSize() * factor));
    // The flag marks the FontChange this setFont sends as the zoom's own, so eventFilter does not
    // take it as a new base.
    m_applying = true;
    m_view->setFont(font);
    m_applying = false;
}

void Zoom::reset()
{
    step(unzoomed - m_level);
}

bool Zoom::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
        // A font given from outside while zoomed (a new editor font) becomes the base.
        if (watched == m_view && !m_applying) {
            m_given = m_view->font();
            m_level = unzoomed;
        }
        break;
    case QEvent::Wheel: {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        // One step per wheel event whatever its size; horizontal-only scrolling is left to the
        // view.
        if (!(wheel->modifiers() & Qt::ControlModifier) || wheel->angleDelta().y() == 0)
            break;
        step(wheel->angleDelta().y() > 0 ? 1 : -1);
        return true;
    }
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Shift is part of "+" on many layouts, and the keypad's keys count the same.
        const Qt::KeyboardModifiers others =
            key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        if (others != Qt::ControlModifier)
            break;
        int steps = 0;
        switch (key->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            steps = 1;
            break;
        case Qt::Key_Minus:
            steps = -1;
            break;
        case Qt::Key_0:
            break;
        default:
            return QObject::eventFilter(watched, event);
        }
        // The override claims the key before any shortcut does; the press then zooms.
        event->accept();
        if (event->type() == QEvent::KeyPress) {
            if (steps == 0)
                reset();
            else
                step(steps);
        }
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
