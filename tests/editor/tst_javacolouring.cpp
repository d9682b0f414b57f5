#include "editor/EditorColours.h"
#include "editor/EditorView.h"
#include "editor/JavaColouring.h"

#include <QImage>
#include <QTest>

// The colouring follows the view: its caret for the bracket pair, its edits for the states.
class tst_JavaColouring : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bracketPairFollowsTheCaret()
    {
        EditorView view;
        auto *colouring = new JavaColouring(&view);
        view.setPlainText(u"f(a[1]);"_qs);
        QVERIFY(!colouring->bracketPair());
        view.moveCaret(7);
        QCOMPARE(colouring->bracketPair(), (BracketPair{6, 1}));
        view.moveCaret(3);
        QCOMPARE(colouring->bracketPair(), (BracketPair{3, 5}));
        view.moveCaret(8);
        QVERIFY(!colouring->bracketPair());
    }

    void bracketPairFollowsTheText()
    {
        EditorView view;
        auto *colouring = new JavaColouring(&view);
        view.setPlainText(u"{\n}"_qs);
        view.moveCaret(3);
        QCOMPARE(colouring->bracketPair(), (BracketPair{2, 0}));
        // A comment opened in front takes the brace out of the code; the caret stays put.
        view.setSelection(0, 0);
        view.replaceSelection(u"/*"_qs);
        view.moveCaret(view.store().length());
        QVERIFY(!colouring->bracketPair());
        // Text typed before the pair moves it.
        view.setPlainText(u"(a)"_qs);
        view.moveCaret(3);
        view.setSelection(0, 0);
        view.replaceSelection(u"x = "_qs);
        QCOMPARE(view.position(), 4);
        QCOMPARE(colouring->bracketPair(), (BracketPair{4, 6}));
    }

    // Hidden colours leave the text in the text colour; the bracket match stays.
    void coloursCanBeHidden()
    {
        EditorView view;
        view.resize(300, 100);
        auto *colouring = new JavaColouring(&view);
        view.setPlainText(u"int a = (1);"_qs);
        view.moveCaret(8);
        const QColor keyword(0x00, 0x00, 0x80);
        const QColor bracket(0xc8, 0xe0, 0xff);
        auto shows = [&](const QColor &colour) {
            const QImage image = view.viewport()->grab().toImage();
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (image.pixelColor(x, y) == colour)
                        return true;
                }
            }
            return false;
        };
        QVERIFY(shows(keyword));
        QVERIFY(shows(bracket));
        colouring->setColoursShown(false);
        QVERIFY(!shows(keyword));
        QVERIFY(shows(bracket));
        colouring->setColoursShown(true);
        QVERIFY(shows(keyword));
    }

    // A comment opened above a Javadoc comment takes the Javadoc into it: the lines below the
    // edit change colour up to where the comment closes, and back when it goes.
    void aCommentOpenedRecoloursTheLinesBelow()
    {
        EditorView view;
        view.setFont(QFont(u"DejaVu Sans Mono"_qs, 20)); // glyphs with solid pixels
        view.resize(300, 300);
        new JavaColouring(&view);
        view.setPlainText(u"int a;\nint b;\n\n/**\n * dddddd\n */\nint c;"_qs);
        const EditorColours::Set &colours =
            EditorColours::forBackground(view.palette().base().color());
        const QColor javadoc = colours.javadoc;
        const QColor comment = colours.comment;
        const int height = QFontMetrics(view.font()).lineSpacing();
        auto lineShows = [&](int line, const QColor &colour) {
            const QImage image = view.viewport()->grab().toImage();
            for (int y = 2 + line * height; y < 2 + (line + 1) * height; ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (image.pixelColor(x, y) == colour)
                        return true;
                }
            }
            return false;
        };
        QVERIFY(lineShows(4, javadoc));
        view.moveCaret(view.store().lineStart(1));
        view.replaceSelection(u"/*"_qs);
        QVERIFY(lineShows(4, comment));
        QVERIFY(!lineShows(4, javadoc));
        view.undo();
        QVERIFY(lineShows(4, javadoc));
    }

    // A dark editor background takes the dark set, at once when the palette changes, and each
    // colour of both sets reads at 4.5:1 at least on the backgrounds of common themes.
    void coloursFollowTheBackground_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::newRow("white") << QColor(Qt::white);
        QTest::newRow("light grey") << QColor(0xf0, 0xf0, 0xf0);
        QTest::newRow("dark grey of a dark theme") << QColor(0x3d, 0x3d, 0x3d);
        QTest::newRow("near black") << QColor(0x1e, 0x1e, 0x1e);
    }
    void coloursFollowTheBackground()
    {
        QFETCH(QColor, background);
        const EditorColours::Set &colours = EditorColours::forBackground(background);
        const QColor text =
            EditorColours::isDark(background) ? QColor(0xee, 0xee, 0xee) : QColor(Qt::black);
        for (const QColor &colour : {colours.keyword, colours.string, colours.number,
                                     colours.comment, colours.javadoc, colours.annotation}) {
            QVERIFY2(EditorColours::contrast(colour, background) >= 4.5, qPrintable(colour.name()));
        }
        QVERIFY(EditorColours::contrast(text, colours.bracketBackground) >= 4.5);

        EditorView view;
        view.setFont(QFont(u"DejaVu Sans Mono"_qs, 20));
        view.resize(300, 100);
        new JavaColouring(&view);
        view.setPlainText(u"class"_qs);
        view.viewport()->grab(); // laid out on the default palette first
        QPalette palette = view.palette();
        palette.setColor(QPalette::Base, background);
        palette.setColor(QPalette::Text, text);
        view.setPalette(palette);
        const QImage image = view.viewport()->grab().toImage();
        bool keywordShown = false;
        for (int y = 0; y < image.height() && !keywordShown; ++y) {
            for (int x = 0; x < image.width() && !keywordShown; ++x)
                keywordShown = image.pixelColor(x, y) == colours.keyword;
        }
        QVERIFY(keywordShown);
    }

    void statesFollowEdits()
    {
        EditorView view;
        auto *colouring = new JavaColouring(&view);
        view.setPlainText(u"int a;\nint b;\nint c;"_qs);
        QCOMPARE(colouring->stateAtStart(2), JavaLexer::State::Normal);
        view.moveCaret(0);
        view.replaceSelection(u"/**"_qs);
        QCOMPARE(colouring->stateAtStart(2), JavaLexer::State::Javadoc);
        view.undo();
        QCOMPARE(colouring->stateAtStart(2), JavaLexer::State::Normal);
    }
};

QTEST_MAIN(tst_JavaColouring)
#include "tst_javacolouring.moc"
