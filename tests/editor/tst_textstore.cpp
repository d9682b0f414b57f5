/*
 * Checks a text store that keeps a gap for edits, and an undo history, against plain expectations.
 * compareLines is the shared oracle. It splits a QString model at line breaks and requires the
 * store to agree on length, line count, each line's start, length, view and position lookups, the
 * longest line and the whole text. The random edit test applies the same inserts and removes to
 * the store and to the model, from a fixed seed per row. The undo tests record TextChange values
 * into UndoHistory and read them back with takeUndo to see which ones merged into one step.
 */
#include "editor/TextStore.h"
#include "editor/UndoHistory.h"

#include <QRandomGenerator>
#include <QTest>

// QTest data columns hold QList<TextChange>, which needs TextChange registered as a metatype.
Q_DECLARE_METATYPE(TextChange)

// The store against a plain string that takes the same edits: text, views and every line
// lookup must agree after each one, wherever the gap happens to be.
class tst_TextStore : public QObject
{
    Q_OBJECT

private:
    static void compareLines(const TextStore &store, const QString &model)
    {
        // split keeps empty pieces, so an empty model is one empty line and "a\n" is two lines,
        // "a" and "".
        const QStringList lines = model.split(u'\n');
        QCOMPARE(store.length(), model.size());
        QCOMPARE(store.lineCount(), lines.size());
        int start = 0;
        int longest = 0;
        for (int line = 0; line < lines.size(); ++line) {
            QCOMPARE(store.lineStart(line), start);
            QCOMPARE(store.lineLength(line), lines[line].size());
            QCOMPARE(store.view(start, store.lineLength(line)), QStringView(lines[line]));
            QCOMPARE(store.lineOfPosition(start), line);
            // The position just past a line's last character, where its break sits, still maps to
            // that line, not to the next.
            QCOMPARE(store.lineOfPosition(start + lines[line].size()), line);
            longest = qMax(longest, int(lines[line].size()));
            start += lines[line].size() + 1;
        }
        QCOMPARE(store.longestLineLength(), longest);
        QCOMPARE(store.text(), model);
    }

private Q_SLOTS:
    void emptyStoreHasOneEmptyLine()
    {
        TextStore store;
        // Even with no text the store reports one empty line, and a lone "\n" gives two empty
        // lines.
        compareLines(store, QString());
        store.setText(QStringLiteral("\n"));
        compareLines(store, QStringLiteral("\n"));
    }

    void setTextIndexesEveryLine()
    {
        TextStore store;
        const QString text = QStringLiteral("class A {\n\tint a;\n\n}\n// end");
        store.setText(text);
        compareLines(store, text);
        // "class A {\n" is ten characters, so position 10 is the tab that opens the second line.
        QCOMPARE(store.at(10), QChar(u'\t'));
    }

    // A text taken with room to spare opens its gap in that room: the first key in a large
    // file moves characters but allocates and copies nothing.
    void aTextWithRoomOpensItsGapInPlace()
    {
        // One small and one large length, so roomForEdits is exercised at either size.
        for (const qsizetype length : {qsizetype(10), qsizetype(200'000)}) {
            QString text(length, u'a');
            // Reserving the store's own room before the move lets setText keep this buffer instead
            // of allocating one.
            text.reserve(length + TextStore::roomForEdits(length));
            const QChar *characters = text.constData();
            TextStore store;
            store.setText(std::move(text));
            store.insert(3, u"x");
            // The first character still sits at the address taken before the move, so the
            // insertion reused the buffer.
            QCOMPARE(store.view(0, 1).data(), characters);
            QCOMPARE(store.text(0, 5), QStringLiteral("aaaxa"));
            QCOMPARE(store.length(), length + 1);
        }
    }

    void editsAgreeWithAPlainString_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("seed");
        QTest::newRow("empty") << QString() << 1;
        QTest::newRow("lines") << QStringLiteral("one\ntwo\nthree\n") << 2;
        QTest::newRow("no line break") << QStringLiteral("abcdefghijklmnopqrstuvwxyz") << 3;
        QTest::newRow("line breaks only") << QStringLiteral("\n\n\n\n") << 4;
    }

    void editsAgreeWithAPlainString()
    {
        QFETCH(QString, start);
        QFETCH(int, seed);
        // A fixed seed per row makes the 400 steps the same on every run, so a failure can be
        // replayed.
        QRandomGenerator random{quint32(seed)};
        const QString pieces[] = {QStringLiteral("x"),          QStringLiteral("\n"),
                                  QStringLiteral("ab\ncd"),     QStringLiteral("\n\n"),
                                  QStringLiteral("\U0001F600"), QString(5000, u'z')};
        TextStore store;
        QString model = start;
        store.setText(start);
        for (int step = 0; step < 400; ++step) {
            // The bound is size + 1, so inserting at the very end is among the choices.
            const int position = random.bounded(int(model.size()) + 1);
            // About one step in three removes, and only when a character follows the position; at
            // the end of the text the step always inserts.
            if (random.bounded(3) == 0 && position < model.size()) {
                const int count = 1 + random.bounded(int(model.size()) - position);
                // The count is capped both by what follows the position and by 20: with size 10
                // and position 7, at most 3 characters go.
                const int removed = qMin(count, 1 + random.bounded(20));
                store.remove(position, removed);
                model.remove(position, removed);
            } else {
                // The pieces include a surrogate pair and a 5000-character run, which is larger
                // than a small text's gap.
                const QString &piece = pieces[random.bounded(int(std::size(pieces)))];
                store.insert(position, piece);
                model.insert(position, piece);
            }
            // A view across the gap must show the text as it stands.
            const int from = random.bounded(int(model.size()) + 1);
            const int count = random.bounded(int(model.size()) - from + 1);
            QCOMPARE(store.view(from, count), QStringView(model).mid(from, count));
            // The full line check runs every 50 steps and once at the end; the view check above
            // runs on every step.
            if (step % 50 == 0)
                compareLines(store, model);
        }
        compareLines(store, model);
    }

    void removingLineBreaksJoinsLines()
    {
        TextStore store;
        store.setText(QStringLiteral("a\nb\nc\nd"));
        // Removing the three characters from position 1 joins "a" to "c", leaving two lines.
        store.remove(1, 3); // "\nb\n"
        compareLines(store, QStringLiteral("ac\nd"));
        // Removing the whole length brings the store back to a single empty line.
        store.remove(0, store.length());
        compareLines(store, QString());
    }

    // Steps as the editor records them: what typing, Backspace and Delete merge into one.
    void undoStepsMergeTyping_data()
    {
        QTest::addColumn<QList<TextChange>>("changes");
        QTest::addColumn<QList<TextChange>>("steps");
        using C = TextChange;
        const QString e;
        QTest::newRow("typed word")
            << QList<C>{{0, e, "a"}, {1, e, "b"}, {2, e, "c"}} << QList<C>{{0, e, "abc"}};
        QTest::newRow("typed over a selection")
            << QList<C>{{3, "old", "n"}, {4, e, "e"}, {5, e, "w"}} << QList<C>{{3, "old", "new"}};
        QTest::newRow("typing elsewhere")
            << QList<C>{{0, e, "a"}, {5, e, "b"}} << QList<C>{{0, e, "a"}, {5, e, "b"}};
        QTest::newRow("backspaces")
            << QList<C>{{4, "d", e}, {3, "c", e}, {2, "b", e}} << QList<C>{{2, "bcd", e}};
        // Delete removes again at the same position, so the removed text grows at the back.
        QTest::newRow("deletes") << QList<C>{{2, "b", e}, {2, "c", e}} << QList<C>{{2, "bc", e}};
        QTest::newRow("typing then deleting")
            << QList<C>{{0, e, "a"}, {0, "a", e}} << QList<C>{{0, e, "a"}, {0, "a", e}};
    }

    void undoStepsMergeTyping()
    {
        QFETCH(QList<TextChange>, changes);
        QFETCH(QList<TextChange>, steps);
        UndoHistory history;
        for (const TextChange &change : changes)
            history.record(change, UndoHistory::Merge::Typing);
        // takeUndo returns the newest step first, so the expected steps are walked backwards.
        for (auto step = steps.crbegin(); step != steps.crend(); ++step) {
            QVERIFY(history.canUndo());
            const TextChange &undone = history.takeUndo();
            QCOMPARE(undone.position, step->position);
            QCOMPARE(undone.removed, step->removed);
            QCOMPARE(undone.inserted, step->inserted);
        }
        QVERIFY(!history.canUndo());
    }

    void mergingStopsAtABreakAndAfterUndo()
    {
        UndoHistory history;
        history.record({0, QString(), "a"}, UndoHistory::Merge::Typing);
        // After breakMerging, "b" starts a new step even though it follows "a" directly.
        history.breakMerging();
        history.record({1, QString(), "b"}, UndoHistory::Merge::Typing);
        QCOMPARE(history.takeUndo().inserted, "b");
        // A change after an undo drops the redo and starts its own step.
        history.record({1, QString(), "c"}, UndoHistory::Merge::Typing);
        QVERIFY(!history.canRedo());
        QCOMPARE(history.takeUndo().inserted, "c");
        QCOMPARE(history.takeUndo().inserted, "a");
        QVERIFY(history.canRedo());
        QCOMPARE(history.takeRedo().inserted, "a");
        // "d" is recorded with Merge::Never, and "e", typed right after it, still comes back as a
        // step of its own.
        history.record({1, QString(), "d"}, UndoHistory::Merge::Never);
        history.record({2, QString(), "e"}, UndoHistory::Merge::Typing);
        QCOMPARE(history.takeUndo().inserted, "e");
    }
};

// The store and history tests run without creating an application object.
QTEST_APPLESS_MAIN(tst_TextStore)
#include "tst_textstore.moc"
