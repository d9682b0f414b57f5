#include "app/MainFrame.h"
#include "documents/EditorWindow.h"
#include "documents/TextBox.h"
#include "settings/Settings.h"

#include "TestSupport.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QTest>

namespace {

// The completion list on screen, or null; a list is a window of its own.
QAbstractItemView *shownList()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("completionList") && widget->isVisible())
            return qobject_cast<QAbstractItemView *>(widget);
    }
    return nullptr;
}

QStringList listed()
{
    QStringList words;
    const QAbstractItemView *list = shownList();
    for (int row = 0; row < list->model()->rowCount(); ++row)
        words << list->model()->index(row, 0).data().toString();
    return words;
}

} // namespace

class TestWordCompleter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Ctrl+Space lists the words of every open document; typing filters, Enter takes one.
    void completesFromEveryDocument()
    {
        TestEnvironment env;
        TestFrame frame;
        frame.newDocument(QStringLiteral("int countdown;"));
        EditorWindow *window = frame.newDocument(QStringLiteral("int counter = 0;\r\ncou"));
        TextBox *box = window->textBox();
        box->setSelection(box->textLength(), 0);
        frame.frame().commandAction("mnuEditCompleteWord")->trigger();
        QAbstractItemView *list = shownList();
        QVERIFY(list);
        QCOMPARE(listed(), QStringList({"counter", "countdown"}));

        QTest::keyClicks(box, "ntd");
        QCOMPARE(listed(), QStringList({"countdown"}));
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(!shownList());
        QCOMPARE(box->text(), QStringLiteral("int counter = 0;\r\ncountdown"));
        box->undo(); // the completion is one change
        QCOMPARE(box->text(), QStringLiteral("int counter = 0;\r\ncountd"));
    }

    // Esc closes the list and keeps the text; a word nothing completes shows no list.
    void escapeAndNothingToComplete()
    {
        TestEnvironment env;
        TestFrame frame;
        EditorWindow *window = frame.newDocument(QStringLiteral("value va"));
        TextBox *box = window->textBox();
        box->setSelection(box->textLength(), 0);
        box->completeWord();
        QAbstractItemView *list = shownList();
        QVERIFY(list);
        QTest::keyClick(list, Qt::Key_Escape);
        QVERIFY(!shownList());
        QCOMPARE(box->text(), QStringLiteral("value va"));
        QTest::keyClicks(box, "qq");
        box->completeWord();
        QVERIFY(!shownList());
    }

    // With the setting on, the list opens by itself at the third letter of a word.
    void opensAfterThreeLetters_data()
    {
        QTest::addColumn<bool>("setting");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void opensAfterThreeLetters()
    {
        QFETCH(bool, setting);
        TestEnvironment env;
        Settings::CompleteWords.store(setting);
        TestFrame frame;
        EditorWindow *window = frame.newDocument(QStringLiteral("System.out.println(1);\r\n"));
        TextBox *box = window->textBox();
        box->setSelection(box->textLength(), 0);
        QTest::keyClicks(box, "Sy");
        QVERIFY(!shownList());
        QTest::keyClick(box, 's');
        QCOMPARE(shownList() != nullptr, setting);
    }
};

QTEST_MAIN(TestWordCompleter)
#include "tst_wordcompleter.moc"
