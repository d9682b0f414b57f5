/*
 * Drives findInText over a TextSnapshot as successive Find Next presses would, following the
 * script language described below, and checks each step's match, phase, start position and failure
 * message. The other slots check the wording of the failure message, the characters isWholeWordAt
 * takes as word delimiters, and upperCasePerCharacter, whose result must keep the input's length
 * so that offsets found in the upper-case text hold in the original.
 */
#include "search/FindEngine.h"

#include <QTest>

// Successive Find Next presses over one text, written as a script of steps:
//   "3/1"    the search selects the occurrence at 3 and leaves the cycle in phase 1
//   "!"      the search reports failure (the selection stays, the next search begins a cycle)
//   "@4" "@4,2"  the user moves the caret to 4 (selects 2 characters there); no edit
//   "W+" "W-" "C+" "C-"  Find Whole Word Only / Match Case switched on or off
//   "start=N"  the cycle began at N
class TestFindEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cycles_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("find");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<QString>("script");

        // Plain searches: phases 0 -> 1 -> 2 (wrap) -> 3, and a fresh cycle after the failure.
        QTest::newRow("ab ab ab from 3") << "ab ab ab" << 3 << "ab" << false << false
                                         << "3/1 start=3 6/1 0/3 ! 0/1 start=0 3/1 6/1 !";
        // The occurrence at 2 straddles the caret at 3, so it is found only after wrapping.
        QTest::newRow("caret inside an occurrence")
            << "xxfoo" << 3 << "foo" << false << false << "2/3 !";
        // Nothing lies after the caret at the end, so every occurrence is found in the wrapped
        // part, up to the start at 8.
        QTest::newRow("wrapped part walks up to the start")
            << "ab ab ab" << 8 << "ab" << false << false << "0/3 3/3 6/3 !";
        // A negative caret selects "foo" at 8, and the new cycle returns that selection before
        // moving on.
        QTest::newRow("the selected word is found again first")
            << "foo bar foo" << -8 << "foo" << false << false << "8/1 0/3 !";
        // After the match at 0 the next search starts one past its start, not at its end, so the
        // overlapping occurrence at 1 is found.
        QTest::newRow("overlapping occurrences, one step each")
            << "aaa" << 0 << "aa" << false << false << "0/1 1/1 !";
        // The second failure starts a fresh cycle, which fails again.
        QTest::newRow("not there") << "abc" << 1 << "x" << false << false << "! !";
        QTest::newRow("no editor: empty text") << "" << 0 << "int" << false << false << "!";
        QTest::newRow("line break in the search text")
            << "a\r\nb a\r\nb" << 0 << "a\r\nb" << false << false << "0/1 5/1 !";

        // Case.
        QTest::newRow("match case") << "Foo foo" << 0 << "foo" << true << false << "4/1 !";
        QTest::newRow("ignore case") << "Foo foo" << 0 << "foo" << false << false << "0/1 4/1 !";
        // If ß became SS, foo would move to 8; per-character upper case keeps it at 7.
        QTest::newRow("sharp s keeps offsets")
            << "Straße foo" << 0 << "FOO" << false << false << "7/1 !";
        QTest::newRow("sharp s in the search text")
            << "STRAßE strasse" << 0 << "straße" << false << false << "0/1 !";
        QTest::newRow("letters beyond ASCII")
            << "x äpfel" << 0 << "ÄPFEL" << false << false << "2/1 !";

        // Whole words: phases 0 -> (1 scanning) -> 2 -> 3 (wrap) -> (4 scanning) -> 5.
        QTest::newRow("x ax a") << "x ax a" << 0 << "a" << false << true << "5/2 !";
        QTest::newRow("int at the start of the text")
            << "int i; int j;" << 0 << "int" << false << true << "0/2 7/2 !";
        QTest::newRow("scan in the first part")
            << "ab ab a" << 0 << "a" << false << true << "6/2 !";
        QTest::newRow("continue, then scan")
            << "a ab a" << 0 << "a" << false << true << "0/2 5/2 !";
        // From 5 only "ab" follows; after wrapping, "ab" at 0 is skipped and "a" at 3 is found in
        // phase 5.
        QTest::newRow("scan in the wrapped part")
            << "ab a ab" << 5 << "a" << false << true << "3/5 !";
        QTest::newRow("continue in the wrapped part, then scan")
            << "a ab a" << 6 << "a" << false << true << "0/5 start=6 5/5 !";
        QTest::newRow("wrapped scan finds nothing") << "ab ab" << 5 << "a" << false << true << "!";
        // INTEGER at 7 holds "int" but is not delimited; the whole word at 15 is found first, then
        // Int at 0 after wrapping.
        QTest::newRow("whole word ignoring case")
            << "Int x; INTEGER int" << 3 << "int" << false << true << "15/2 0/5 !";

        // The user moves between searches: the continue point is the caret itself.
        QTest::newRow("caret moved within the cycle")
            << "ab ab ab ab" << 3 << "ab" << false << false << "3/1 @7 9/1 0/3 !";
        // A selection that is not the last match is searched from its start, so 3 itself is found.
        QTest::newRow("other text selected")
            << "ab ab ab" << 0 << "ab" << false << false << "0/1 @3,1 3/1 6/1 !";

        // Switching the options keeps the cycle where it stands.
        QTest::newRow("whole word switched on in the first part")
            << "a ab a ab a" << 5 << "a" << false << false << "5/1 W+ 10/2 0/5 !";
        // Switching off moves the first-part phase from 2 to 1, and the "a" inside each "ab" now
        // counts.
        QTest::newRow("whole word switched off in the first part")
            << "a ab a ab" << 0 << "a" << false << true << "0/2 W- 2/1 5/1 7/1 !";
        // In the wrapped part phase 5 becomes 3, and the search goes on up to the start at 9.
        QTest::newRow("whole word switched off in the wrapped part")
            << "a ab a ab" << 9 << "a" << false << true << "0/5 W- 2/3 5/3 7/3 !";
        // From 1 the A at 2 no longer matches once case counts, so 4 is next.
        QTest::newRow("match case switched on")
            << "a A a" << 0 << "a" << false << false << "0/1 C+ 4/1 !";

        // Positions beyond 16 bits.
        const QString far = QString(40000, QLatin1Char('x'));
        // The caret at 50000 lies past both occurrences, so 0 and 40003 are both found after
        // wrapping, and 40003 lies beyond 32767.
        QTest::newRow("far occurrences") << "foo" + far + "foo" + far << 50000 << "foo" << false
                                         << false << "0/3 start=50000 40003/3 !";
        // The caret at 40002 is inside the foo at 40001, so the whole word at 80006 comes first,
        // then 40001 after wrapping.
        QTest::newRow("far caret, far match") << far + " foo " + far + " foo" << 40002 << "foo"
                                              << false << true << "80006/2 start=40002 40001/5 !";
    }

    void cycles()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, find);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(QString, script);

        const TextSnapshot snapshot(text);
        SearchState state;
        state.searchText = find;
        state.matchCase = matchCase;
        state.wholeWord = wholeWord;
        // A negative caret stands for the search text selected there.
        int selStart = qAbs(caret);
        // The selection then covers exactly the search text, as after a find.
        int selLength = caret < 0 ? int(find.size()) : 0;

        // Blanks separate steps; SkipEmptyParts lets the script hold double blanks.
        const QStringList steps = script.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (int i = 0; i < steps.size(); ++i) {
            const QString &step = steps[i];
            const QByteArray where = QStringLiteral("step %1 (%2)").arg(i + 1).arg(step).toUtf8();
            // A caret step changes only the selection; the state, with its phase and start, is
            // kept.
            if (step.startsWith(QLatin1Char('@'))) {
                const QStringList parts = step.mid(1).split(QLatin1Char(','));
                selStart = parts[0].toInt();
                selLength = parts.size() > 1 ? parts[1].toInt() : 0;
                continue;
            }
            // Option steps change the state in place without restarting the cycle, which is what
            // the switching rows test.
            if (step == u"W+" || step == u"W-") {
                state.wholeWord = step.endsWith(QLatin1Char('+'));
                continue;
            }
            if (step == u"C+" || step == u"C-") {
                state.matchCase = step.endsWith(QLatin1Char('+'));
                continue;
            }
            // A start check runs no search; it reads the start position left by the preceding
            // find.
            if (step.startsWith(QLatin1String("start="))) {
                QVERIFY2(state.startPosition == step.mid(6).toInt(), where.constData());
                continue;
            }
            // Every other step is one press, and its state is carried to the next.
            const FindResult result = findInText(state, snapshot, selStart, selLength);
            state = result.state;
            // A failure names the search text and resets the phase to 0, so the next press begins
            // a cycle.
            if (step == u"!") {
                QVERIFY2(!result.found, where.constData());
                QCOMPARE(result.message, QStringLiteral("Cannot find \"") + find + u'"');
                QCOMPARE(state.phase, 0);
                continue;
            }
            const QStringList parts = step.split(QLatin1Char('/'));
            QVERIFY2(result.found, where.constData());
            const QByteArray selected = where + " at " + QByteArray::number(result.matchStart);
            QVERIFY2(result.matchStart == parts[0].toInt(), selected.constData());
            // The length is always the search text's, even where ß or ı is matched, since
            // upper-casing keeps lengths.
            QCOMPARE(result.matchLength, int(find.size()));
            QVERIFY2(state.phase == parts[1].toInt(),
                     QByteArray(where + " phase " + QByteArray::number(state.phase)).constData());
            // The found occurrence becomes the selection, from which the next press continues.
            selStart = result.matchStart;
            selLength = result.matchLength;
        }
    }

    void messageShowsTheTextAsEntered()
    {
        SearchState state;
        state.searchText = QStringLiteral("Straße \"x\"");
        const FindResult result = findInText(state, TextSnapshot(QStringLiteral("abc")), 0, 0);
        QVERIFY(!result.found);
        // Quotes inside the search text are shown as typed, without escaping.
        QCOMPARE(result.message, QStringLiteral("Cannot find \"Straße \"x\"\""));
    }

    void wholeWordDelimiters_data()
    {
        QTest::addColumn<QString>("around");
        QTest::addColumn<bool>("delimits");
        const QString delimiters = QStringLiteral(" '\"+-*/=!<>.,;:()[]{}\\\t\r\n");
        // The count makes a dropped or added character in the literal fail here rather than
        // quietly change the rows.
        QCOMPARE(delimiters.size(), 25);
        // Rows are named by code point, so tab, CR and LF give readable names.
        const auto code = [](QChar c) {
            return QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        };
        for (const QChar c : delimiters)
            QTest::newRow(qPrintable(code(c))) << QString(c) << true;
        // Underscore, digits, the other signs, no-break space and é join a word.
        for (const QChar c : QStringLiteral("a_Z09$#@&%?^~`|\u00a0\u00e9"))
            QTest::newRow(qPrintable("not " + code(c))) << QString(c) << false;
    }

    void wholeWordDelimiters()
    {
        QFETCH(QString, around);
        QFETCH(bool, delimits);
        // "key" sits at 1 with the character on both sides, which alone decides the result.
        QCOMPARE(isWholeWordAt(around + "key" + around, 1, 3), delimits);
        // Delimited on one side only is not enough.
        QVERIFY(!isWholeWordAt(around + "key" + "s", 1, 3));
        QVERIFY(!isWholeWordAt("s" + ("key" + around), 1, 3));
        // The ends of the text delimit.
        QVERIFY(isWholeWordAt(QStringLiteral("key"), 0, 3));
        // Through a search: only the delimited occurrence counts.
        SearchState state;
        state.searchText = QStringLiteral("key");
        state.wholeWord = true;
        // The "key" at 0 belongs to "keys", so the only candidate is the one after the first
        // delimiter, at 4 + 1 = 5.
        const QString text = "keys" + around + "key" + around;
        const FindResult result = findInText(state, TextSnapshot(text), 0, 0);
        QCOMPARE(result.found, delimits);
        if (delimits)
            QCOMPARE(result.matchStart, 5);
    }

    void upperCaseKeepsLength_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("upper");
        QTest::newRow("ascii") << "public int x_1;"
                               << "PUBLIC INT X_1;";
        // ß and the ligature U+FB01 stay as they are rather than growing into two letters, so
        // every row keeps its length.
        QTest::newRow("sharp s") << "straße"
                                 << "STRAßE";
        QTest::newRow("ligature") << "\uFB01x"
                                  << "\uFB01X";
        QTest::newRow("accents") << "éàüñ"
                                 << "ÉÀÜÑ";
        QTest::newRow("dotless i and long s") << "\u0131\u017F"
                                              << "IS";
        // A pair is upper-cased as one character and stays two units; a lone surrogate is kept
        // unchanged.
        QTest::newRow("surrogate pair")
            << QString::fromUcs4(U"\U00010428a") << QString::fromUcs4(U"\U00010400A");
        const QString lone(QChar(0xDC81));
        QTest::newRow("lone surrogate") << lone + "a" << lone + "A";
    }

    void upperCaseKeepsLength()
    {
        QFETCH(QString, text);
        QFETCH(QString, upper);
        QCOMPARE(upperCasePerCharacter(text), upper);
    }
};

QTEST_APPLESS_MAIN(TestFindEngine)
#include "tst_findengine.moc"
