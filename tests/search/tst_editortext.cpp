/*
 * Checks EditorText, which reads a TextBox's store where it lies, against a TextSnapshot built
 * from the box's text() string. readsAndFindsAsTheCopy first compares every read through
 * text(offset, count) with QString::mid, then hands over to verifySameAsCopy. That helper compares
 * find() for every start and several bounds, and four Find Next presses of findInText from every
 * caret, on both sides. findsAsTheCopyAfterEdits repeats the comparison after random edits, and
 * noEditorIsAnEmptyText covers a null store.
 */
#include "documents/TextBox.h"
#include "search/EditorText.h"

#include "TestSupport.h"

#include <QRandomGenerator>
#include <QTest>

// An editor's text searched where the box keeps it (one LF for each line break, the text in
// two parts around the store's gap) must read and find exactly what a copy of its CR-LF text
// does: from every offset, with every option, for patterns with whole or half line breaks.
class TestEditorText : public QObject
{
    Q_OBJECT

private:
    // Expands each pattern text into four SearchPatterns, one for each pair of matchCase and
    // wholeWord values, so n texts give 4n patterns in text order.
    static QList<SearchPattern> patternsWithOptions(const QStringList &texts)
    {
        QList<SearchPattern> patterns;
        for (const QString &text : texts) {
            for (const bool matchCase : {false, true}) {
                for (const bool wholeWord : {false, true})
                    patterns.append(SearchPattern{text, matchCase, wholeWord});
            }
        }
        return patterns;
    }

    // Builds the failure message, with CR and LF written as \r and \n so the pattern stays on one
    // line; the Find Next loop below passes the caret and the step number in the from and before
    // places.
    static QByteArray describe(const SearchPattern &pattern, qsizetype from, qsizetype before)
    {
        QString shown = pattern.text;
        shown.replace(u'\r', QLatin1String("\\r")).replace(u'\n', QLatin1String("\\n"));
        return QStringLiteral("\"%1\" case %2 word %3 from %4 before %5")
            .arg(shown)
            .arg(pattern.matchCase)
            .arg(pattern.wholeWord)
            .arg(from)
            .arg(before)
            .toUtf8();
    }

    // Every find, and every Find Next step of a cycle, over the box and over its copy.
    static void verifySameAsCopy(const TextBox &box, const QList<SearchPattern> &patterns)
    {
        const QString whole = box.text();
        const TextSnapshot copy(whole);
        const EditorText inPlace(&box.store());
        // The offsets below are taken from the copy's size, so both sides must count the same
        // number of units before any find is compared.
        QCOMPARE(inPlace.size(), copy.size());
        const qsizetype size = copy.size();
        for (const SearchPattern &pattern : patterns) {
            // From runs to size + 1, one past the end, so a start beyond the text is compared as
            // well.
            for (qsizetype from = 0; from <= size + 1; ++from) {
                // Four bounds for each start: zero, the start itself, the middle and the end; for
                // a text of 10 units and from 7 these are 0, 7, 5 and 10.
                for (const qsizetype before : {qsizetype(0), from, size / 2, size}) {
                    const qsizetype expected = copy.find(pattern, from, before);
                    QVERIFY2(inPlace.find(pattern, from, before) == expected,
                             describe(pattern, from, before).constData());
                }
            }
            // Each caret begins a fresh SearchState with an empty selection, and both searches are
            // always given the same selection and state.
            for (int caret = 0; caret <= size; ++caret) {
                SearchState state;
                state.searchText = pattern.text;
                state.matchCase = pattern.matchCase;
                state.wholeWord = pattern.wholeWord;
                int selStart = caret;
                int selLength = 0;
                // Comparing the phase as well as the position checks that the cycle moves through
                // its stages alike on both sides, not only that the same occurrence is chosen.
                for (int step = 0; step < 4; ++step) {
                    const FindResult expected = findInText(state, copy, selStart, selLength);
                    const FindResult result = findInText(state, inPlace, selStart, selLength);
                    const QByteArray where = describe(pattern, caret, step);
                    QVERIFY2(result.found == expected.found, where.constData());
                    QVERIFY2(result.matchStart == expected.matchStart, where.constData());
                    QVERIFY2(result.state.phase == expected.state.phase, where.constData());
                    // The next press starts from the in-place result's state; when nothing was
                    // found the selection is left as it was, as in the script tests of the find
                    // engine.
                    state = result.state;
                    if (result.found) {
                        selStart = result.matchStart;
                        selLength = result.matchLength;
                    }
                }
            }
        }
    }

private Q_SLOTS:
    void readsAndFindsAsTheCopy_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("patterns");
        // The patterns cut CR-LF pairs in half ("b\r", "\nc", "\r", "\n"), which the store,
        // holding one LF per break, must still match as the copy does.
        QTest::newRow("line breaks whole and in halves")
            << "ab\r\ncd\r\n\r\nab ab\r\n"
            << QStringList{"b\r\nc", "\r\n", "\r\n\r\n", "\n",        "\r",
                           "b\r",    "\nc",  "AB",       "d\r\n\r\nA"};
        QTest::newRow("lone CR kept in the text")
            << "a\rb\r\r\nc\r" << QStringList{"\r", "a\rb", "\r\r\n", "b\r\r", "\r\nc", "c\r"};
        // Letters whose case mapping is unusual (ß, dotless ı, capital İ, long ſ) check that
        // case-insensitive matching in place agrees with the copy.
        QTest::newRow("letters beyond ASCII")
            << "Straße STRASSE \u0131ntel \u0130x \u017Fo \u00e9t\u00e9 \u00c9T\u00c9"
            << QStringList{"STRASSE", "straße", "int", "so", "ß", "été", "\u0131"};
        // Two patterns are a single half of the pair U+10428, so a half must be matched inside a
        // pair in the text exactly as the copy matches it.
        QTest::newRow("surrogate pairs")
            << QString::fromUcs4(U"x\U00010428y \U00010400Y\r\n\U00010428")
            << QStringList{QString::fromUcs4(U"\U00010428y"), QString(QChar(0xDC28)),
                           QString(QChar(0xD801)), QString::fromUcs4(U"\r\n\U00010400")};
        QTest::newRow("whole words at line ends") << "ab\r\nab ab\r\n(ab)\r\n"
                                                  << QStringList{"ab", "b\r\na", "(ab)", "\r\nab"};
        // Long enough for the search to pass over whole blocks of units before the occurrences,
        // which then fall at every place of a block.
        QTest::newRow("beyond the first blocks")
            << QString(37, u'x') + "Needle\r\n\u0131ntel \u017Fo nEEDLE int x_needle"
            << QStringList{"needle", "int", "so", "e", "N", "\u0131n"};
        // The empty pattern over the empty text checks the smallest case for every option pair.
        QTest::newRow("empty text") << "" << QStringList{"a", "\r\n", ""};
    }

    void readsAndFindsAsTheCopy()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, patterns);
        TextBox box;
        box.setText(text);
        const qsizetype size = box.textLength();
        const EditorText inPlace(&box.store());
        // Every read, including the empty ones at each offset and at the end: a text of n units
        // gives (n+1)(n+2)/2 reads, 6 for n = 2.
        for (qsizetype offset = 0; offset <= size; ++offset) {
            for (qsizetype count = 0; offset + count <= size; ++count) {
                const QByteArray where =
                    QByteArray::number(offset) + "+" + QByteArray::number(count);
                QVERIFY2(inPlace.text(offset, count) == text.mid(offset, count), where.constData());
            }
        }
        verifySameAsCopy(box, patternsWithOptions(patterns));
    }

    // Edits leave the store's gap anywhere, also inside an occurrence.
    void findsAsTheCopyAfterEdits()
    {
        TextBox box;
        box.setText(QStringLiteral("public class A {\r\n    int x;\r\n}\r\n"));
        const QList<QString> pieces = {QStringLiteral("a"),
                                       QStringLiteral("Ab"),
                                       QStringLiteral("\r\n"),
                                       QStringLiteral("ß"),
                                       QStringLiteral("é\r\n\r\nz"),
                                       QStringLiteral("int i;\r\n"),
                                       QString::fromUcs4(U"\U00010428")};
        const QList<SearchPattern> patterns =
            patternsWithOptions({"ab", "\r\na", "int", QString::fromUcs4(U"\U00010400")});
        // A fixed seed makes the edits the same on every run, so a failing step can be repeated.
        QRandomGenerator random(20261213);
        for (int step = 0; step < 40; ++step) {
            const int length = box.textLength();
            const int at = random.bounded(length + 1);
            // The selection starts anywhere up to the end and covers at most six units without
            // passing the end: with 10 units and at 7, its length is drawn from 0 to 3.
            box.setSelection(at, random.bounded(qMin(6, length - at) + 1));
            box.replaceSelection(pieces[random.bounded(int(pieces.size()))]);
            verifySameAsCopy(box, patterns);
            // A failed QVERIFY2 inside verifySameAsCopy returns only from that helper, so the loop
            // stops here instead of piling up reports from later edits.
            if (QTest::currentTestFailed())
                return;
        }
    }

    void noEditorIsAnEmptyText()
    {
        // A null store reads as an empty text: size zero, an empty read and no match.
        const EditorText none(nullptr);
        QCOMPARE(none.size(), qsizetype(0));
        QCOMPARE(none.text(0, 0), QString());
        QCOMPARE(none.find(SearchPattern{QStringLiteral("a"), false, false}, 0, 0), qsizetype(-1));
    }

private:
    // Constructed with the test object, so it is in place before any slot runs.
    TestEnvironment m_environment;
};

QTEST_MAIN(TestEditorText)
#include "tst_editortext.moc"
