/*
 * Checks that EditorTextCache, once pointed at a TextBox with follow(), keeps text() and
 * upperText() equal to the box's text and to UpperCasePerCharacter of it through edits, undo and
 * redo. verifyInStep makes that comparison after each change and, where the edit should have been
 * taken in piecewise, also requires holdsBothForms(). followsEdits takes single edits with their
 * undo and redo, followsManyEdits a long random mix, and followsTheBoxItIsGiven switching boxes
 * and a deleted box.
 */
#include "documents/TextBox.h"
#include "search/EditorTextCache.h"

#include "TestSupport.h"

#include <QRandomGenerator>
#include <QTest>

// The search's copy of an editor's text must equal the text box's own, edit after edit,
// without reading the whole text again.
class TestEditorTextCache : public QObject
{
    Q_OBJECT

private:
    // `spliced`: the edit was followed without reading the text again.
    static void verifyInStep(const EditorTextCache &cache, TextBox &box, const char *what,
                             bool spliced = true)
    {
        // holdsBothForms is asked before text() and upperText() are called, so it sees the cache
        // as the edit left it rather than as those reads leave it.
        if (spliced)
            QVERIFY2(cache.holdsBothForms(), what);
        const QString expected = box.text();
        QVERIFY2(cache.text() == expected, what);
        QVERIFY2(cache.upperText() == UpperCasePerCharacter(expected), what);
    }

private Q_SLOTS:
    void followsEdits_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("spliced");
        // Each row gives a selection and its replacement; spliced says whether the cache must
        // still hold both forms afterwards.
        QTest::newRow("type in a line") << "ab\r\ncd" << 1 << 0 << "x" << true;
        // Replacing the two units "\r\n" at 2 with nothing joins "ab" and "cd" into one line.
        QTest::newRow("join two lines") << "ab\r\ncd" << 2 << 2 << "" << true;
        QTest::newRow("split a line") << "abcd" << 2 << 0 << "\r\n" << true;
        QTest::newRow("paste lines over lines") << "a\r\nb\r\nc" << 1 << 4 << "1\r\n2\r\n3" << true;
        QTest::newRow("at the very start") << "\r\nx" << 0 << 0 << "ß" << true;
        QTest::newRow("characters with no case")
            << "a\u00a0b\u2028c\r\n\t1" << 3 << 1 << "\u00a0\u2028" << true;
        QTest::newRow("at the very end") << "x\r\n" << 3 << 0 << "end" << true;
        QTest::newRow("everything") << "a\r\nb" << 0 << 4 << "new" << true;
        QTest::newRow("into an empty text") << "" << 0 << 0 << "a\r\n" << true;
        // The caret sits between the two halves of the pair (units 1 and 2); the upper-case form
        // of a pair changes both its units, so joining or splitting halves changes upper-case
        // units outside the edited range and these rows do not require holdsBothForms.
        QTest::newRow("joins a surrogate pair")
            << QString::fromUcs4(U"x\U00010428y") << 2 << 0 << "" << false;
        // Inserting "a" between the halves leaves both lone; the low half's upper-case unit then
        // differs from the one it had inside the pair.
        QTest::newRow("splits a surrogate pair")
            << QString::fromUcs4(U"x\U00010428y") << 2 << 0 << "a" << false;
    }

    void followsEdits()
    {
        QFETCH(QString, initial);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, replacement);
        QFETCH(bool, spliced);
        TextBox box;
        box.setText(initial);
        EditorTextCache cache;
        cache.follow(&box);
        QCOMPARE(cache.text(), initial);
        QCOMPARE(cache.upperText(), UpperCasePerCharacter(initial));

        // An empty replacement over an empty selection would change nothing, so such a row stands
        // for a Backspace at the position.
        if (replacement.isEmpty() && length == 0) {
            // Delete the character before the position, as Backspace does.
            box.setSelection(start, 0);
            QTest::keyClick(&box, Qt::Key_Backspace);
        } else {
            box.setSelection(start, length);
            box.replaceSelection(replacement);
        }
        verifyInStep(cache, box, "after the edit", spliced);
        // Undo and redo are separate changes to the box, and the cache must follow each; after
        // undo the text is the initial one again.
        box.undo();
        verifyInStep(cache, box, "after undo", spliced);
        QCOMPARE(cache.text(), initial);
        box.redo();
        verifyInStep(cache, box, "after redo", spliced);
    }

    void followsManyEdits_data()
    {
        QTest::addColumn<bool>("surrogates");
        QTest::newRow("no surrogates: every edit spliced in") << false;
        QTest::newRow("with surrogates, paired or lone") << true;
    }

    void followsManyEdits()
    {
        QFETCH(bool, surrogates);
        TextBox box;
        box.setText(QStringLiteral("public class A {\r\n    int x;\r\n}\r\n"));
        EditorTextCache cache;
        // Both forms are read once right after follow(), so both exist before the first edit and
        // holdsBothForms can be required from step 0 on.
        cache.follow(&box);
        (void)cache.text();
        (void)cache.upperText();

        // The pieces mix line breaks, letters that change under upper case (ß, é), a tab and
        // characters with no case (U+2028, no-break space).
        QList<QString> pieces = {
            QStringLiteral("a"),    QStringLiteral("Xy"),   QStringLiteral("\r\n"),
            QStringLiteral("ß"),    QStringLiteral("\t"),   QStringLiteral("é\r\n\r\nz"),
            QString(QChar(0x2028)), QString(QChar(0x00A0)), QStringLiteral("int i;\r\n")};
        // Whole pairs and lone halves are added only for the second row, which is why that row
        // does not require the edits to be spliced.
        if (surrogates)
            pieces << QString::fromUcs4(U"\U00010428") << QString(QChar(0xD801))
                   << QString(QChar(0xDC28));
        // A fixed seed makes the 400 steps the same on every run.
        QRandomGenerator random(20240611);
        for (int step = 0; step < 400; ++step) {
            const int length = box.textLength();
            const int at = random.bounded(length + 1);
            // The selection covers at most 12 units and never passes the end: with 5 units and at
            // 3, its length is drawn from 0 to 2.
            const int span = random.bounded(qMin(12, length - at) + 1);
            const QString piece = pieces[random.bounded(int(pieces.size()))];
            // Six equally likely actions; cases 0 and 1 share one branch, so replacing a selection
            // is twice as likely as each other action.
            switch (random.bounded(6)) {
            case 0:
            case 1:
                box.setSelection(at, span);
                box.replaceSelection(piece);
                break;
            case 2: {
                // Typed characters: several changes, one undo step.
                box.setSelection(at, 0);
                // Two key clicks insert two characters, the change described by the comment above.
                QTest::keyClicks(&box, QStringLiteral("ab"));
                break;
            }
            case 3:
                box.undo();
                break;
            case 4:
                box.redo();
                break;
            case 5:
                box.setSelection(at, span);
                // With span zero this is a plain Backspace at the caret; otherwise it acts on the
                // selection.
                QTest::keyClick(&box, Qt::Key_Backspace);
                break;
            }
            const QByteArray what = "step " + QByteArray::number(step);
            verifyInStep(cache, box, what.constData(), !surrogates);
            if (QTest::currentTestFailed())
                return;
        }
        // setText replaces the whole text at once; the cache must report the new text too.
        box.setText(QStringLiteral("all new\r\ntext"));
        QCOMPARE(cache.text(), box.text());
    }

    void followsTheBoxItIsGiven()
    {
        TextBox first;
        first.setText(QStringLiteral("one"));
        auto *second = new TextBox;
        second->setText(QStringLiteral("two\r\n2"));
        EditorTextCache cache;
        // follow() returns the cache, so a read can be chained on it.
        QCOMPARE(cache.follow(&first).text(), QStringView(u"one"));
        QCOMPARE(cache.follow(second).upperText(), QStringView(u"TWO\r\n2"));
        // Once the cache follows second, changes to first must not reach it.
        first.setText(QStringLiteral("changed"));
        QCOMPARE(cache.text(), QStringView(u"two\r\n2"));
        // Deleting the followed box must leave the cache empty rather than holding its last text.
        delete second;
        QVERIFY(cache.text().isEmpty());
        QCOMPARE(cache.follow(nullptr).text(), QStringView());
    }

private:
    TestEnvironment m_environment;
};

QTEST_MAIN(TestEditorTextCache)
#include "tst_editortextcache.moc"
