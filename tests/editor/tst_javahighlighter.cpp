#include "editor/JavaHighlighter.h"
#include "editor/TextStore.h"

#include <QRandomGenerator>
#include <QTest>

using JavaLexer::Kind;
using JavaLexer::State;

namespace {

QString lines(int count, const QString &line)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << line;
    return list.join(u'\n');
}

// Every line lexed from the top, as a highlighter that knew nothing would.
std::vector<std::vector<JavaLexer::Span>> fromScratch(const TextStore &store)
{
    std::vector<std::vector<JavaLexer::Span>> all;
    State state = State::Normal;
    for (int line = 0; line < store.lineCount(); ++line) {
        JavaLexer::Line lexed =
            JavaLexer::lexLine(store.text(store.lineStart(line), store.lineLength(line)), state);
        all.push_back(std::move(lexed.spans));
        state = lexed.endState;
    }
    return all;
}

bool allIn(const std::vector<JavaLexer::Span> &spans, Kind kind)
{
    return !spans.empty() &&
           std::all_of(spans.begin(), spans.end(), [&](const auto &s) { return s.kind == kind; });
}

// A store and its highlighter, edited together as the editor does.
struct Fixture {
    explicit Fixture(const QString &text)
    {
        store.setText(text);
        highlighter.emplace(store);
    }
    JavaHighlighter::LineRange insert(int position, const QString &text)
    {
        store.insert(position, text);
        return highlighter->textChanged(position, int(text.size()));
    }
    JavaHighlighter::LineRange remove(int position, int count)
    {
        store.remove(position, count);
        return highlighter->textChanged(position, 0);
    }
    // Lines lexed by `work`.
    int lexedBy(const std::function<void()> &work)
    {
        const int before = highlighter->linesLexed();
        work();
        return highlighter->linesLexed() - before;
    }
    void colourAll()
    {
        for (int line = 0; line < store.lineCount(); ++line)
            highlighter->spans(line);
    }

    TextStore store;
    std::optional<JavaHighlighter> highlighter;
};

} // namespace

class tst_JavaHighlighter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void colouringALineLexesOnlyTheLinesBeforeIt()
    {
        Fixture f(lines(1000, u"int x = 1;"_qs));
        QCOMPARE(f.lexedBy([&] { f.highlighter->spans(5); }), 6);
        // The states of lines 0 to 4 are kept: the next line costs one more.
        QCOMPARE(f.lexedBy([&] { f.highlighter->spans(6); }), 2);
    }

    void typingInALineRelexesThatLine()
    {
        Fixture f(lines(100, u"int x = 1;"_qs));
        f.colourAll();
        JavaHighlighter::LineRange changed;
        QCOMPARE(f.lexedBy([&] { changed = f.insert(f.store.lineStart(50) + 3, u"eger"_qs); }), 1);
        QCOMPARE(changed.first, 50);
        QCOMPARE(changed.last, 50);
        QCOMPARE(f.lexedBy([&] { f.highlighter->spans(99); }), 1);
    }

    void aNewLineRelexesTheSplitLines()
    {
        Fixture f(lines(100, u"int x = 1;"_qs));
        f.colourAll();
        JavaHighlighter::LineRange changed;
        QCOMPARE(f.lexedBy([&] { changed = f.insert(f.store.lineStart(50) + 3, u"\n"_qs); }), 2);
        QCOMPARE(changed.first, 50);
        QCOMPARE(changed.last, 51);
        QCOMPARE(f.store.lineCount(), 101);
        QCOMPARE(f.lexedBy([&] { f.highlighter->spans(100); }), 1);
    }

    void typingInsideACommentStaysInIt()
    {
        Fixture f(u"/*\na\nb\n*/\nint x;"_qs);
        f.colourAll();
        QCOMPARE(f.lexedBy([&] { f.insert(f.store.lineStart(1), u"if "_qs); }), 1);
        QVERIFY(allIn(f.highlighter->spans(1), Kind::BlockComment));
    }

    void openingACommentRecoloursTheFollowingLines()
    {
        Fixture f(lines(30, u"int x = \"s\";"_qs));
        f.colourAll();
        const JavaHighlighter::LineRange changed = f.insert(f.store.lineStart(10), u"/*"_qs);
        QCOMPARE(changed.first, 10);
        QCOMPARE(changed.last, 29);
        for (int line = 10; line < 30; ++line)
            QVERIFY2(allIn(f.highlighter->spans(line), Kind::BlockComment),
                     qPrintable(QString::number(line)));
        QCOMPARE(f.highlighter->spans(9).front().kind, Kind::Keyword);

        // Closing it two lines on gives the lines after it their colours back.
        const JavaHighlighter::LineRange closed = f.insert(f.store.lineStart(12), u"*/"_qs);
        QCOMPARE(closed.first, 12);
        QCOMPARE(closed.last, 29);
        QCOMPARE(f.highlighter->spans(13), fromScratch(f.store)[13]);
        QCOMPARE(f.highlighter->spans(13).front().kind, Kind::Keyword);
    }

    // Far down a long file the work stops after a screenful; the rest is lexed when drawn,
    // and stops again where the old states come back.
    void aLongRecolouringIsLeftUntilDrawn()
    {
        const int closeLine = 600;
        QString text = lines(2000, u"int x;"_qs);
        Fixture f(text);
        f.insert(f.store.lineStart(closeLine), u"*/ "_qs);
        f.colourAll();
        int lexed = f.lexedBy([&] {
            const JavaHighlighter::LineRange changed = f.insert(0, u"/*"_qs);
            QCOMPARE(changed.last, 1999);
        });
        QVERIFY(lexed < closeLine);
        lexed += f.lexedBy([&] { f.highlighter->spans(1999); });
        // Lines up to the comment's end, then only the line asked for.
        QVERIFY2(lexed <= closeLine + 2, qPrintable(QString::number(lexed)));
        QVERIFY(allIn(f.highlighter->spans(closeLine - 1), Kind::BlockComment));
        QCOMPARE(f.highlighter->spans(1999), fromScratch(f.store)[1999]);
    }

    // A line too long to lex on every keystroke stays plain and opens nothing for the lines
    // after it; typing in it lexes no line.
    void aLongLineIsLeftPlain()
    {
        const QString longLine = QString(JavaLexer::LongestLexedLine, u'x') + u" /* open"_qs;
        Fixture f(u"int a;\n"_qs + longLine + u"\nint b;"_qs);
        QVERIFY(f.highlighter->spans(1).empty());
        QCOMPARE(f.highlighter->spans(2).front().kind, Kind::Keyword);
        f.colourAll();
        QCOMPARE(f.lexedBy([&] { f.insert(f.store.lineStart(1) + 5, u"y"_qs); }), 0);
    }

    void aWholeNewTextIsLexedLazily()
    {
        Fixture f(lines(5000, u"int x;"_qs));
        f.colourAll();
        QVERIFY(f.lexedBy([&] {
            f.store.setText(lines(6000, u"/* x */"_qs));
            f.highlighter->textChanged(0, f.store.length());
        }) < 1000);
        QCOMPARE(f.highlighter->spans(5999), fromScratch(f.store)[5999]);
    }

    // Random edits of the characters that change states, with lines coloured between them
    // here and there: every line always has the colours a lexing from the top gives.
    void randomEditsAgreeWithLexingFromTheTop_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed = 1; seed <= 4; ++seed)
            QTest::newRow(qPrintable(QString::number(seed))) << seed;
    }

    void randomEditsAgreeWithLexingFromTheTop()
    {
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        const QStringList pieces = {u"/*"_qs, u"*/"_qs, u"\"\"\""_qs, u"\n"_qs,   u"int "_qs,
                                    u"\""_qs, u"//"_qs, u"/**"_qs,    u"x\ny"_qs, u"\\"_qs};
        Fixture f(lines(300, u"int a = 1; // c"_qs));
        for (int step = 0; step < 200; ++step) {
            const int position = random.bounded(f.store.length() + 1);
            if (random.bounded(3) == 0 && f.store.length() > position) {
                f.remove(position, std::min(random.bounded(1, 40), f.store.length() - position));
            } else {
                f.insert(position, pieces[random.bounded(int(pieces.size()))]);
            }
            const int asked = random.bounded(f.store.lineCount());
            QCOMPARE(f.highlighter->spans(asked), fromScratch(f.store)[size_t(asked)]);
        }
        const auto expected = fromScratch(f.store);
        for (int line = f.store.lineCount() - 1; line >= 0; --line)
            QCOMPARE(f.highlighter->spans(line), expected[size_t(line)]);
    }
};

QTEST_APPLESS_MAIN(tst_JavaHighlighter)
#include "tst_javahighlighter.moc"
