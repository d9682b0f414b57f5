/*
 * Tests word completion. prefixStart finds where the word before the caret begins. candidates
 * ranks the completions of that prefix: first the text's own words, then words from other
 * documents, then keywords, each at most once and up to an optional limit. Each row marks the
 * caret with "|". The test takes the bar's index as the caret and then removes the bar, so the
 * caret falls just before the character that followed it.
 */
#include "editor/WordCompletion.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_WordCompletion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void prefixStart_data()
    {
        QTest::addColumn<QString>("text"); // "|" the caret
        QTest::addColumn<int>("start");
        QTest::newRow("a word") << u"int cou|"_s << 4;
        QTest::newRow("after a blank") << u"int |"_s << 4;
        // $ and _ count as word characters, so the prefix "my_$v" starts at 4, right after "= ".
        QTest::newRow("a name with $ and _") << u"x = my_$v|"_s << 4;
        // é counts as a letter, so the whole "café" is the prefix, from index 2.
        QTest::newRow("letters of any script") << u"a café|"_s << 2;
        QTest::newRow("at the start") << u"ab|"_s << 0;
    }
    void prefixStart()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        // indexOf is taken before the bar is removed, so the caret is the gap between the
        // characters on either side of the bar.
        const int caret = int(text.indexOf(u'|'));
        text.remove(u'|');
        QCOMPARE(WordCompletion::prefixStart(text, caret), start);
    }

    // The ranking: the text's words nearest to the caret first, before or after it, then
    // the other documents' in their order, then the keywords; each once.
    void ranking_data()
    {
        QTest::addColumn<QString>("text"); // "|" the caret; the prefix is the word before it
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<QStringList>("expected");
        // "alpine" ends 3 characters before the caret and "alps" begins 6 after it, so alpine
        // comes first, alps second and alpha last.
        QTest::newRow("nearest first, either side")
            << u"alpha alpine al| beta alps"_s << QStringList{}
            << QStringList{u"alpine"_s, u"alps"_s, u"alpha"_s};
        QTest::newRow("the nearest of several occurrences counts")
            << u"alpha x al| alpine alpha"_s << QStringList{}
            << QStringList{u"alpine"_s, u"alpha"_s};
        QTest::newRow("other documents next, in their order")
            << u"count co|"_s << QStringList{u"copy cost count"_s, u"color"_s}
            << QStringList{u"count"_s, u"copy"_s, u"cost"_s, u"color"_s, u"const"_s, u"continue"_s};
        QTest::newRow("keywords last, and not twice")
            << u"int a; ab|"_s << QStringList{u"abstract class X {}"_s}
            << QStringList{u"abstract"_s};
        // Only the occurrence under the caret is left out; the earlier retVal is still offered,
        // ahead of the keyword return.
        QTest::newRow("the word being typed is left out, not its other occurrences")
            << u"retVal = 1; ret|Val"_s << QStringList{} << QStringList{u"retVal"_s, u"return"_s};
        // "Scanner" does not match the prefix "sc", because the comparison keeps case.
        QTest::newRow("case counts")
            << u"Scanner scan sc|"_s << QStringList{} << QStringList{u"scan"_s};
        // A word equal to the prefix is not offered, from the text or from other documents.
        QTest::newRow("no longer word, nothing")
            << u"xy xy|"_s << QStringList{u"xy"_s} << QStringList{};
        // Neither "1000" nor the prefix "1" yields a candidate, since a digit cannot start a word.
        QTest::newRow("numbers are no words") << u"v1 1000 1|"_s << QStringList{} << QStringList{};
        QTest::newRow("letters of any script")
            << u"café ca|"_s << QStringList{} << QStringList{u"café"_s, u"case"_s, u"catch"_s};
    }
    void ranking()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, others);
        QFETCH(QStringList, expected);
        const int caret = int(text.indexOf(u'|'));
        text.remove(u'|');
        const int start = WordCompletion::prefixStart(text, caret);
        QList<QStringView> views;
        for (const QString &other : others)
            views.append(other);
        QCOMPARE(WordCompletion::candidates(text, caret,
                                            QStringView(text).mid(start, caret - start), views),
                 expected);
    }

    void limit()
    {
        QString text;
        for (int i = 0; i < 50; ++i)
            text += u"word"_s + QString::number(i) + u' ';
        text += u"wo"_s;
        // The caret is at the end, right after the prefix "wo", and the last argument caps the
        // list at 10.
        const QStringList words = WordCompletion::candidates(text, int(text.size()), u"wo", {}, 10);
        QCOMPARE(words.size(), 10);
        // word49 ends nearest to the caret, so it ranks first.
        QCOMPARE(words.first(), u"word49"_s); // the nearest
    }
};

// QTEST_MAIN sets up the application object the test runs in.
QTEST_MAIN(tst_WordCompletion)
#include "tst_wordcompletion.moc"
