#include "ui/Messages.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

// What a real message box shows, read while it is up.
struct Shown {
    Qt::TextFormat boxFormat = Qt::AutoText;
    Qt::TextFormat labelFormat = Qt::AutoText;
    QString labelText;
};

class TestMessages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { Messages::setTestMode(false); }
    void cleanup() { Messages::setTestMode(true); }

    // Paths and names in a message can hold markup: the box shows them as the text they are,
    // never as rich text (which would show a picture read from /dev/zero, red letters, links).
    void markupShownAsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("a picture") << "Error opening file: /tmp/<img src=/dev/zero>.java";
        QTest::newRow("large red letters") << "Error opening file: /tmp/<font size=7 "
                                              "color=red>Your files were deleted</font>.java";
        QTest::newRow("a heading and a link")
            << "Zephlyn ended without saving the changes to [/src/<h1>x</h1><a href=\"file:///\">"
               "y</a>.java].\r\nDo you want to restore them?";
    }
    void markupShownAsText()
    {
        QFETCH(QString, text);
        Shown shown;
        QTimer reader;
        connect(&reader, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            shown.boxFormat = box->textFormat();
            if (const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
                shown.labelFormat = label->textFormat();
                shown.labelText = label->text();
            }
            box->accept();
        });
        reader.start(10);
        Messages::inform(text, Messages::Icon::Exclamation);
        QCOMPARE(shown.boxFormat, Qt::PlainText);
        QCOMPARE(shown.labelFormat, Qt::PlainText);
        QCOMPARE(shown.labelText, text);
    }
};

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
