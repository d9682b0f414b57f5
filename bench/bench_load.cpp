// Loading a Java file into an editor window, 1 MB and 10 MB, LF and CR-LF: the whole open
// (openDocumentFile, until the window has been laid out and painted once) and each of its
// steps alone (read; decode and line-break normalisation, one pass; into the text box). Then the
// caret's line number in the status bar: the time of one caret move near the start and at the end
// of a 10 MB document, which should not differ. Prints figures; asserts nothing.

#include "BenchSupport.h"
#include "app/MainFrame.h"
#include "documents/DocumentTable.h"
#include "documents/EditorWindow.h"
#include "documents/FileCommands.h"
#include "documents/TextBox.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

void closeAll()
{
    for (EditorWindow *window : DocumentTable::openWindows())
        window->closeAgreed();
    QApplication::processEvents();
}

void loadFile(const QString &path, int rounds)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray onDisk = file.readAll();
    file.close();

    std::vector<double> whole, read, decode, intoBox;
    int lines = 0;
    for (int r = 0; r < rounds; ++r) {
        whole.push_back(ms([&] {
            openDocumentFile(path);
            EditorWindow *window = MainFrame::instance()->activeDocument();
            window->textBox()->viewport()->repaint();
            lines = window->textBox()->lineCount();
        }));
        closeAll();

        QByteArray bytes;
        read.push_back(ms([&] {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            bytes = f.readAll();
        }));
        QString text;
        decode.push_back(ms([&] { text = FileCommands::editorTextOfFile(bytes); }));
        TextBox box;
        intoBox.push_back(ms([&] { box.setEditorText(text); }));
    }
    std::printf("%-22s %9lld B %7d lines | open %8.1f ms | read %6.1f  decode and line "
                "breaks %6.1f  into box %8.1f\n",
                qPrintable(QFileInfo(path).fileName()), qlonglong(onDisk.size()), lines,
                median(whole), median(read), median(decode), median(intoBox));
    std::fflush(stdout);
}

void caretLine(const QString &path)
{
    openDocumentFile(path);
    EditorWindow *window = MainFrame::instance()->activeDocument();
    TextBox *box = window->textBox();
    auto *panel = window->findChild<QLabel *>(QStringLiteral("linePanel"));
    QApplication::processEvents();
    constexpr int moves = 2000;
    const auto perMove = [&](int fromLine) {
        box->setSelection(box->lineStartOffset(fromLine), 0);
        QApplication::processEvents();
        std::vector<double> each;
        // Down and up one line, the status bar following every move.
        for (int i = 0; i < moves; ++i) {
            QKeyEvent key(QEvent::KeyPress, i % 2 ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
            each.push_back(ms([&] { QApplication::sendEvent(box, &key); }));
        }
        return median(each) * 1000;
    };
    // The line number alone, as the status bar reads it after each move.
    const auto lineAlone = [&](int atLine) {
        box->setSelection(box->lineStartOffset(atLine), 0);
        std::vector<double> each;
        int line = 0;
        for (int i = 0; i < moves; ++i)
            each.push_back(ms([&] { line += box->caretLine(); }));
        return median(each) * 1000;
    };
    const int last = box->lineCount();
    const double nearStart = perMove(2);
    const double atEnd = perMove(last - 1);
    std::printf("caret move with line update, %d lines: near the start %6.2f us, at the end "
                "%6.2f us per move (panel: %s)\n",
                last, nearStart, atEnd, qPrintable(panel ? panel->text() : QString()));
    std::printf("caret line number alone: line 2 %6.3f us, line %d %6.3f us\n", lineAlone(2), last,
                lineAlone(last));
    closeAll();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir; // settings and files of this run only
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    QApplication app(argc, argv);
    Messages::setTestMode(true);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // A second argument "small" loads only the 1 MB files (for a run under callgrind).
    const bool smallOnly = argc > 2 && qstrcmp(argv[2], "small") == 0;

    QElapsedTimer building;
    building.start();
    MainFrame frame;
    frame.load();
    const double built = building.nsecsElapsed() / 1e6;
    frame.resize(1024, 768);
    frame.show();
    QApplication::processEvents();
    std::printf("frame built and loaded (while the splash shows) %.1f ms, shown %.1f ms\n", built,
                building.nsecsElapsed() / 1e6 - built);

    QStringList paths;
    for (const qsizetype size : {qsizetype(1'000'000), qsizetype(10'000'000)}) {
        if (smallOnly && size > 1'000'000)
            continue;
        for (const bool crlf : {false, true}) {
            const QString path = dir.filePath(QStringLiteral("Sample%1%2.java")
                                                  .arg(size >= 10'000'000 ? "10m" : "1m")
                                                  .arg(crlf ? "Crlf" : "Lf"));
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(javaFile(size, crlf));
            paths.append(path);
        }
    }
    std::printf("loading, median of %d rounds (%s)\n", rounds,
                qPrintable(QApplication::platformName()));
    for (const QString &path : paths)
        loadFile(path, rounds);
    if (!smallOnly)
        caretLine(paths.at(2));
    return 0;
}
