// Errors marked as the user types, through an editor window as Zephlyn wires them: the time
// from the last key of a burst of typing in a 1,000-line file to its marks (the pause in
// typing, the check, the marks), for the first burst (the checker starting at its first key)
// and for later ones. The `java` on the search path. Prints figures; checks nothing.
//
//   bench_marks [bursts]
#include "BenchSupport.h"
#include "checking/CheckerLaunch.h"
#include "documents/Document.h"
#include "documents/EditorWindow.h"
#include "documents/TextBox.h"
#include "marks/CodeMarks.h"
#include "marks/WindowMarks.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <vector>

namespace {

// A burst of `keys` typed characters 60 ms apart at the end of the class's fifth line, then
// the time from the last one to the marks of the text, in ms; -1 without marks in a minute.
double burstToMarks(EditorWindow &window, int keys)
{
    TextBox &text = *window.textBox();
    CheckerClient &checker = CodeMarks::instance().checker();
    for (int key = 0; key < keys; ++key) {
        text.moveCaret(text.store().lineEnd(4));
        text.EditorView::replaceSelection(key % 2 == 0 ? u" " : u"\t");
        QEventLoop gap;
        QTimer::singleShot(60, &gap, &QEventLoop::quit);
        gap.exec();
    }
    QElapsedTimer timer;
    timer.start();
    double elapsed = -1;
    QEventLoop loop;
    // The marks are set by the window's own handler, connected first.
    const auto connection = QObject::connect(&checker, &CheckerClient::checked, &loop, [&] {
        elapsed = timer.nsecsElapsed() / 1e6;
        loop.quit();
    });
    QTimer::singleShot(60 * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
    return elapsed;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int bursts = std::max(1, argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10);
    QTextStream out(stdout);
    const QString java = QStandardPaths::findExecutable(QStringLiteral("java"));
    if (java.isEmpty()) {
        out << "no java on the search path\n";
        return 0;
    }
    QTemporaryDir folder;
    CodeMarks::instance().setCheckerCommand(
        CheckerLaunch::command(java, QStringLiteral(CHECKER_JAR)));
    EditorWindow window;
    window.document().setFilePath(QDir(folder.path()).filePath(QStringLiteral("Thousand.java")));
    window.textBox()->setEditorText(thousandLineClass(0));
    CodeMarks::instance().follow(window);

    const double first = burstToMarks(window, 5);
    std::vector<double> later;
    for (int burst = 0; burst < bursts; ++burst)
        later.push_back(burstToMarks(window, 5));
    const TextMarks &marks = window.textBox()->textMarks();
    out << java << ", " << marks.size() << " marks\n"
        << QStringLiteral("  last key to marks, first burst (checker started at its first key): "
                          "%1 ms\n")
               .arg(first, 0, 'f', 0)
        << QStringLiteral("  last key to marks, later bursts: median %1 ms (%2 bursts)\n")
               .arg(median(later), 0, 'f', 0)
               .arg(later.size())
        << QStringLiteral("  of which the pause in typing: %1 ms\n")
               .arg(CheckerClient::TypingPauseMs);
    return 0;
}
