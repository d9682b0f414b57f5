// Word completion (Ctrl+Space) in a 10 MB document beside a second open 10 MB document: the
// time from the command until the list is on screen, for short and longer prefixes, caret at
// the text's end and in its middle. Measures only; asserts nothing.

#include "app/MainFrame.h"
#include "documents/DocumentTable.h"
#include "documents/DocumentWindows.h"
#include "documents/EditorWindow.h"
#include "documents/TextBox.h"
#include "ui/Messages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Odd, so the sorted times have a single middle value: with 11, index 5.
constexpr int rounds = 11;

// Java-like lines with many different names, as a large generated source has.
QString javaText(qsizetype size, int seed)
{
    QString text;
    text.reserve(size + 200);
    for (int i = 0; text.size() < size; ++i) {
        // 7919 and 40000 share no factor, so n visits every value below 40000 before repeating;
        // seed 1 gives 1, 7920, 15839, and seed 2 shifts each by one, so the two documents differ
        // line by line.
        const int n = (i * 7919 + seed) % 40000;
        text += QStringLiteral("        int value%1 = counter%2 + Stream.of(item%3).count(); "
                               "// Straße\r\n")
                    .arg(n)
                    .arg(n % 997)
                    .arg(n % 113);
    }
    return text;
}

// The visible top-level widget named completionList, as an item view; null when none is shown or
// the widget is no item view.
QAbstractItemView *shownList()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("completionList") && widget->isVisible())
            return qobject_cast<QAbstractItemView *>(widget);
    }
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    // Runs offscreen unless the environment already picks a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config; // never the user's own settings
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    Messages::setTestMode(true);

    MainFrame frame;
    frame.resize(900, 700);
    frame.show();
    EditorWindow *other = createEditorWindow(DocumentTable::allocateDocumentSlot(), QString());
    EditorWindow *window = createEditorWindow(DocumentTable::allocateDocumentSlot(), QString());
    showEditorWindow(other);
    showEditorWindow(window);
    other->textBox()->setText(javaText(10'000'000, 1));
    TextBox *box = window->textBox();
    box->setText(javaText(10'000'000, 2));
    std::printf("documents: two of %d characters\n", box->textLength());

    // zz begins no word of the generated text.
    for (const char *prefix : {"v", "val", "value1", "Str", "zz"}) {
        for (const bool middle : {false, true}) {
            std::vector<double> ms;
            int listed = 0;
            for (int i = 0; i < rounds; ++i) {
                // Each round puts the caret, with an empty selection, at the start of the middle
                // line or at the text's end, then types the prefix.
                box->setSelection(
                    middle ? box->lineStartOffset(box->lineCount() / 2) : box->textLength(), 0);
                box->replaceSelection(QString::fromLatin1(prefix));
                // Events from typing are handled before the timer starts, so only the completion
                // is timed.
                QApplication::processEvents();
                QElapsedTimer timer;
                timer.start();
                box->completeWord();
                // Showing the list is handled inside the timed span, so the time runs until the
                // list is on screen.
                QApplication::processEvents();
                ms.push_back(timer.nsecsElapsed() / 1e6);
                const QAbstractItemView *list = shownList();
                listed = list ? list->model()->rowCount() : 0;
                if (list)
                    const_cast<QAbstractItemView *>(list)->hide();
                box->undo();
            }
            std::sort(ms.begin(), ms.end());
            std::printf("prefix %-7s caret at the %-6s  median %7.2f ms  fastest %7.2f  slowest "
                        "%7.2f  (%d words listed)\n",
                        prefix, middle ? "middle" : "end", ms[ms.size() / 2], ms.front(), ms.back(),
                        listed);
        }
    }
    return 0;
}
