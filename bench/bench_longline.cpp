// Keystroke to paint in the editor view, offscreen, on a file of one 20 MB line next to a
// file of the same size in short lines: typing a character, moving the caret one character,
// and one blink of the caret (the repaint of the caret's box), each until the view has been
// painted. A long line should cost about what a short one costs, with Java colours as without.
// Prints the median of a few runs of each, in milliseconds; asserts nothing.
//
// Usage: bench_longline [megabytes]   (default 20)

#include "editor/EditorView.h"
#include "editor/JavaColouring.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// A line of Java-like text, repeated to `size` characters, with `lineLength` characters to a
// line (0: one line).
QString text(qsizetype size, qsizetype lineLength)
{
    const QString unit = QStringLiteral("counts.merge(word.toLowerCase(), 1, Integer::sum); ");
    QString result;
    result.reserve(size);
    qsizetype column = 0;
    while (result.size() < size) {
        for (const QChar c : unit) {
            if (lineLength > 0 && column == lineLength) {
                result += u'\n';
                column = 0;
            }
            result += c;
            ++column;
        }
    }
    result.truncate(size);
    return result;
}

double medianMs(int runs, const std::function<void()> &step)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        step();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Paints `area` of the viewport (all of it when empty) as a shown window would, into an image:
// the offscreen platform paints nothing it is not asked to.
void paint(EditorView &view, const QRect &area = {})
{
    static QImage image;
    QWidget *viewport = view.viewport();
    if (image.size() != viewport->size())
        image = QImage(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    const QRegion region = area.isEmpty() ? QRegion(viewport->rect()) : QRegion(area);
    viewport->render(&image, area.topLeft(), region);
}

// A key and the repaint it asks for, painted into the window's offscreen backing store as the
// event loop would.
void key(EditorView &view, Qt::Key code, const QString &typed = {})
{
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, typed);
    QApplication::sendEvent(&view, &press);
    QApplication::processEvents();
}

void measure(const char *name, QString content, int runs, bool coloured)
{
    EditorView view;
    if (coloured)
        new JavaColouring(&view); // the view owns it

    view.setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 10));
    view.resize(800, 600);
    view.show();
    QElapsedTimer timer;
    timer.start();
    view.setPlainText(std::move(content));
    view.moveCaret(1000); // somewhere in the first screen's width
    paint(view);
    const double open = double(timer.nsecsElapsed()) / 1e6;
    view.setFocus();
    QApplication::processEvents();

    const double typing = medianMs(runs, [&] { key(view, Qt::Key_X, QStringLiteral("x")); });
    const double moving = medianMs(runs, [&] { key(view, Qt::Key_Right); });
    const double blink = medianMs(
        runs, [&] { paint(view, view.characterRect(view.position()).adjusted(-1, 0, 1, 0)); });
    std::printf(
        "%-22s first paint %9.1f ms   key %9.2f ms   caret move %9.2f ms   blink %9.2f ms\n", name,
        open, typing, moving, blink);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const qsizetype megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 20;
    const qsizetype size = std::max<qsizetype>(1, megabytes) * 1024 * 1024;
    std::printf("Editor view, keystroke to paint, %lld MB of text (median of the runs)\n",
                static_cast<long long>(megabytes));
    for (const bool coloured : {false, true}) {
        measure(coloured ? "short lines, colours" : "short lines (80)", text(size, 80), 15,
                coloured);
        measure(coloured ? "one long line, colours" : "one long line", text(size, 0), 5, coloured);
    }
    return 0;
}
