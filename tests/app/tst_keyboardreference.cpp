#include "app/MainFrame.h"

#include "TestSupport.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>

namespace {

// "File > Save" for an item, its caption without the access key and the trailing dots.
QString commandPath(const QString &menu, const QAction &item)
{
    QString caption = item.text();
    caption.remove(QLatin1Char('&'));
    if (caption.endsWith(QLatin1String("...")))
        caption.chop(3);
    return menu + QLatin1String(" > ") + caption;
}

// Every item with keys in the editor windows' menus, as "keys | command".
QStringList itemsWithKeys(const QMenuBar &bar)
{
    QStringList rows;
    for (const QAction *entry : bar.actions()) {
        QString menu = entry->text();
        menu.remove(QLatin1Char('&'));
        for (const QAction *item : entry->menu()->actions()) {
            QStringList keys;
            for (const QKeySequence &key : item->shortcuts())
                keys << key.toString(QKeySequence::PortableText);
            if (!keys.isEmpty())
                rows << keys.join(QLatin1String(", ")) + QLatin1String(" | ") +
                            commandPath(menu, *item);
        }
    }
    return rows;
}

// The rows of the README's keyboard table, as "keys | command".
QStringList readmeRows()
{
    QFile readme(QStringLiteral(README_FILE));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype start = text.indexOf(QLatin1String("\n## Keyboard\n"));
    const qsizetype end = text.indexOf(QLatin1String("\n## "), start + 1);
    static const QRegularExpression row(QStringLiteral("^\\| (.+) \\| (.+) \\|$"),
                                        QRegularExpression::MultilineOption);
    QStringList rows;
    for (const auto &match : row.globalMatch(text.mid(start, end - start))) {
        if (match.captured(1) != QLatin1String("keys") && match.captured(1) != QLatin1String("---"))
            rows << match.captured(1) + QLatin1String(" | ") + match.captured(2);
    }
    return rows;
}

} // namespace

class TestKeyboardReference : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The README lists exactly the menu items that have keys, with their keys, in menu order.
    void readmeListsEveryShortcut()
    {
        TestEnvironment env;
        TestFrame frame;
        frame.newDocument();
        const QStringList rows = readmeRows();
        QVERIFY2(!rows.isEmpty(), "no keyboard table in the README");
        QCOMPARE(rows, itemsWithKeys(*frame.frame().menuBar()));
    }
};

QTEST_MAIN(TestKeyboardReference)
#include "tst_keyboardreference.moc"
