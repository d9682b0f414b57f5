#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

// Checks on a shown dialog that every caption fits its control and that no two controls
// the user can see overlap or stick out of their container. Only the program's own named
// controls are looked at (Qt's inner widgets are named "qt_...").
namespace DialogChecks {

inline bool ours(const QWidget *w)
{
    return !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"));
}

inline QString describe(const QWidget *w)
{
    const QRect g = w->geometry();
    return QStringLiteral("%1 (%2,%3 %4x%5)")
        .arg(w->objectName())
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height());
}

inline void captionsFit(const QDialog &dialog)
{
    for (const QWidget *w : dialog.findChildren<QWidget *>()) {
        if (!ours(w) || !w->isVisibleTo(&dialog))
            continue;
        if (const auto *button = qobject_cast<const QAbstractButton *>(w)) {
            // A check box or option button needs the caption's height; a push button its frame too.
            QSize hint = button->sizeHint();
            if (!qobject_cast<const QPushButton *>(w))
                hint.setHeight(qMax(button->fontMetrics().height(), hint.height() - 4));
            QVERIFY2(
                hint.width() <= w->width() && hint.height() <= w->height(),
                qPrintable(describe(w) +
                           QStringLiteral(" needs %1x%2").arg(hint.width()).arg(hint.height())));
        } else if (const auto *label = qobject_cast<const QLabel *>(w)) {
            const int needed =
                label->wordWrap() ? label->heightForWidth(w->width()) : label->sizeHint().height();
            QVERIFY2(needed <= w->height(),
                     qPrintable(describe(w) + QStringLiteral(" needs height %1").arg(needed)));
            if (!label->wordWrap())
                QVERIFY2(
                    label->sizeHint().width() <= w->width(),
                    qPrintable(describe(w) +
                               QStringLiteral(" needs width %1").arg(label->sizeHint().width())));
        } else if (const auto *frame = qobject_cast<const QGroupBox *>(w)) {
            QVERIFY2(frame->minimumSizeHint().width() <= w->width(), qPrintable(describe(w)));
        } else if (const auto *tabs = qobject_cast<const QTabWidget *>(w)) {
            QVERIFY2(tabs->tabBar()->sizeHint().width() <= w->width(), qPrintable(describe(w)));
        }
    }
}

// Where a control shows something: labels, check boxes and option buttons are transparent
// beyond their caption.
inline QRect shownRect(const QWidget *w)
{
    if (qobject_cast<const QAbstractButton *>(w) && !qobject_cast<const QPushButton *>(w)) {
        QRect shown = w->geometry();
        shown.setWidth(qMin(shown.width(), w->sizeHint().width()));
        return shown;
    }
    const auto *label = qobject_cast<const QLabel *>(w);
    if (!label || label->wordWrap())
        return w->geometry();
    return QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                               label->sizeHint().boundedTo(w->size()), w->geometry());
}

inline void noOverlap(const QDialog &dialog)
{
    QList<QWidget *> visible;
    for (QWidget *w : dialog.findChildren<QWidget *>()) {
        if (ours(w) && w->isVisibleTo(&dialog))
            visible.append(w);
    }
    for (const QWidget *w : visible) {
        const QWidget *parent = w->parentWidget();
        QVERIFY2(parent->rect().contains(w->geometry()),
                 qPrintable(describe(w) + QStringLiteral(" sticks out of ") + describe(parent)));
        for (const QWidget *other : visible) {
            if (other != w && other->parentWidget() == parent)
                QVERIFY2(!shownRect(w).intersects(shownRect(other)),
                         qPrintable(describe(w) + QStringLiteral(" overlaps ") + describe(other)));
        }
    }
}

} // namespace DialogChecks
