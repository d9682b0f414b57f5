#include "tools/AppletPage.h"
#include "tools/ToolTexts.h"
#include "tools/Utf8StreamDecoder.h"

#include <QTest>

using Next = CompileOutcome::Next;
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(Next)

class TestToolTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Pieces of bytes in, text out; the text always encodes back to the very bytes.
    void decoder_data()
    {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<QStringList>("texts"); // one per piece, then what flush() gives

        QTest::newRow("ascii") << QList<QByteArray>{"abc", "\r\n"}
                               << QStringList{"abc", "\r\n", ""};
        QTest::newRow("two-byte split") << QList<QByteArray>{"a\xC3", "\xA9z"}
                                        << QStringList{"a", QStringLiteral(u"\u00e9z"), ""};
        QTest::newRow("four-byte over three pieces")
            << QList<QByteArray>{"\xF0\x9F", "\x98", "\x80!"}
            << QStringList{"", "", QStringLiteral(u"\U0001F600!"), ""};
        QTest::newRow("invalid bytes") << QList<QByteArray>{"\xFFok\x80"}
                                       << QStringList{QStringLiteral(u"\xdcffok\xdc80"), ""};
        QTest::newRow("overlong") << QList<QByteArray>{"\xC0\x80"}
                                  << QStringList{QStringLiteral(u"\xdcc0\xdc80"), ""};
        QTest::newRow("encoded surrogate")
            << QList<QByteArray>{"\xED\xA0\x80"}
            << QStringList{QStringLiteral(u"\xdced\xdca0\xdc80"), ""};
        QTest::newRow("broken sequence") << QList<QByteArray>{"\xE2\x82", "A"}
                                         << QStringList{"",
                                                        QStringLiteral(u"\xdce2\xdc82"
                                                                       "A"),
                                                        ""};
        QTest::newRow("cut off at the end")
            << QList<QByteArray>{"x\xE2\x82"} << QStringList{"x", QStringLiteral(u"\xdce2\xdc82")};
        QTest::newRow("Windows-1252 text")
            << QList<QByteArray>{"caf\xE9 \x93quoted\x94"}
            << QStringList{QStringLiteral(u"caf\xdce9 \xdc93quoted\xdc94"), ""};
    }
    void decoder()
    {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(QStringList, texts);
        Utf8StreamDecoder decoder;
        QStringList got;
        QByteArray all;
        for (const QByteArray &piece : pieces) {
            got.append(decoder.decode(piece));
            all += piece;
        }
        got.append(decoder.flush());
        QCOMPARE(got, texts);
        QCOMPARE(EncodeLosslessUtf8(got.join(QString())), all);
    }

    void lineFeeds_data()
    {
        QTest::addColumn<QString>("chunk");
        QTest::addColumn<QString>("shown");
        QTest::newRow("bare line feeds") << "a\nb\n"
                                         << "a\r\nb\r\n";
        QTest::newRow("already CR-LF") << "a\r\nb"
                                       << "a\r\nb";
        QTest::newRow("first character") << "\nx"
                                         << "\r\nx";
        QTest::newRow("pair split: the CR was in the piece before") << "\n"
                                                                    << "\r\n";
        QTest::newRow("lone CR kept") << "a\rb"
                                      << "a\rb";
        QTest::newRow("mixed") << "\n\r\n\n"
                               << "\r\n\r\n\r\n";
    }
    void lineFeeds()
    {
        QFETCH(QString, chunk);
        QFETCH(QString, shown);
        QCOMPARE(WithCrLfLineBreaks(chunk), shown);
    }

    void commandLines()
    {
        QCOMPARE(CompileCommandLine("com/acme/Hello.java"), "javac \"com/acme/Hello.java\"");
        QCOMPARE(CompileSuccessLine("/src/com/acme/Hello.java"),
                 "File [/src/com/acme/Hello.java] compiled successfully.");
        QCOMPARE(RunCommandLine("com.acme.Hello", "a b"), "java com.acme.Hello a b");
        QCOMPARE(RunCommandLine("Hello", ""), "java Hello");
        QCOMPARE(InvalidArgumentReport(), "Invalid procedure call or argument - Zephlyn - 5");
        for (const QChar c : QStringLiteral("azAZ09."))
            QVERIFY(IsClassNameCharacter(c));
        for (const QChar c : QStringLiteral(" _$-/\u00e9"))
            QVERIFY(!IsClassNameCharacter(c));
    }

    void compileOutcome_data()
    {
        QTest::addColumn<bool>("started");
        QTest::addColumn<std::optional<int>>("exitStatus");
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("action");
        QTest::addColumn<Next>("next");
        QTest::addColumn<bool>("outputBox");
        QTest::addColumn<bool>("successLine");

        const std::optional<int> ok = 0;
        const std::optional<int> bad = 1;
        const QString note = "Note: Hello.java uses unchecked or unsafe operations.\n";
        const QString warning = "warning: [removal] Applet in java.applet has been deprecated\n";
        const QString error = "Hello.java:3: error: ';' expected\n";
        QTest::newRow("javac missing")
            << false << std::optional<int>() << "" << 1 << Next::CloseSilently << false << false;
        QTest::newRow("silent compile")
            << true << ok << "" << 0 << Next::ShowWindow << false << true;
        QTest::newRow("silent, run")
            << true << ok << "" << 1 << Next::RunApplication << false << false;
        QTest::newRow("silent, applet")
            << true << ok << "" << 2 << Next::ViewApplet << false << false;
        QTest::newRow("notes") << true << ok << note << 0 << Next::ShowWindow << true << false;
        QTest::newRow("notes, run")
            << true << ok << note << 1 << Next::RunApplication << true << false;
        QTest::newRow("warnings") << true << ok << warning << 0 << Next::ShowWindow << false
                                  << false;
        QTest::newRow("warnings, applet")
            << true << ok << warning << 2 << Next::ViewApplet << true << false;
        QTest::newRow("errors, run")
            << true << bad << error << 1 << Next::ShowWindow << false << false;
        QTest::newRow("errors after a note")
            << true << bad << note + error << 2 << Next::ShowWindow << true << false;
        QTest::newRow("failed without a word")
            << true << bad << "" << 0 << Next::ShowWindow << false << false;
        QTest::newRow("javac killed")
            << true << std::optional<int>() << "" << 1 << Next::ShowWindow << false << false;
    }
    void compileOutcome()
    {
        QFETCH(bool, started);
        QFETCH(std::optional<int>, exitStatus);
        QFETCH(QString, output);
        QFETCH(int, action);
        QFETCH(Next, next);
        QFETCH(bool, outputBox);
        QFETCH(bool, successLine);
        const CompileOutcome outcome = DecideCompileOutcome(started, exitStatus, output, action);
        QCOMPARE(outcome.next, next);
        QCOMPARE(outcome.outputBox, outputBox);
        QCOMPARE(outcome.successLine, successLine);
    }

    void pageWritten()
    {
        AppletPage page;
        page.className = "com.acme.Clock";
        page.archive = "clock.jar";
        page.width = 300;
        page.height = 200;
        page.parameters = {AppletParameterRow("speed", "5")};
        const QString expected = "<HTML>\r\n"
                                 "<TITLE> Clock</TITLE>\r\n"
                                 "<BODY>\r\n"
                                 "<APPLET CODE=\"com.acme.Clock.class\" ARCHIVE=\"clock.jar\" "
                                 "WIDTH=\"300\" HEIGHT=\"200\">\r\n"
                                 "<PARAM NAME=\"speed\" VALUE=\"5\">\r\n"
                                 "</APPLET>\r\n"
                                 "</BODY>\r\n"
                                 "</HTML>\r\n";
        QCOMPARE(WriteAppletPage(page), expected);

        page.archive.clear();
        page.parameters.clear();
        QVERIFY(WriteAppletPage(page).contains("\r\n<APPLET CODE=\"com.acme.Clock.class\" "
                                               "WIDTH=\"300\" HEIGHT=\"200\">\r\n</APPLET>"));

        QCOMPARE(AppletParameterRow("speed", ""), "NAME=\"speed\" VALUE=\"\"");
        QCOMPARE(AppletParameterRow("a\"b", "c"), "NAME=\"a\"b\" VALUE=\"c\"");
        QCOMPARE(SimpleClassName("com.acme.Clock"), "Clock");
        QCOMPARE(SimpleClassName("Clock"), "Clock");
        QCOMPARE(AppletPagePath("com.acme.Clock", "/src/com/acme/Clock.java"), "/src/Clock.html");
        QCOMPARE(AppletPagePath("Clock", "/Work/Src/Clock.java"), "/Work/Src/Clock.html");
    }

    void pageRead_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("parameters");
        QTest::addColumn<QString>("archive"); // "-": none found
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");

        AppletPage written;
        written.className = "com.acme.Clock";
        written.archive = "clock.jar";
        written.width = 300;
        written.height = 200;
        written.parameters = {"NAME=\"speed\" VALUE=\"5\"", "NAME=\"colour\" VALUE=\"\""};
        QTest::newRow("round trip") << WriteAppletPage(written) << written.parameters << "clock.jar"
                                    << "300"
                                    << "200";
        QTest::newRow("any letter case, fractions")
            << "<applet code=\"A.class\" width=\"120.9\" Height=\" 80\"><param name=\"x\">"
            << QStringList{"name=\"x\""} << "-"
            << "120"
            << "80";
        QTest::newRow("zero, empty and negative sizes")
            << "<APPLET WIDTH=\"0\" HEIGHT=\"\">" << QStringList{} << "-"
            << "300"
            << "300";
        QTest::newRow("negative, words")
            << "<APPLET WIDTH=\"-5\" HEIGHT=\"big\">" << QStringList{} << "-"
            << "300"
            << "300";
        QTest::newRow("large size kept")
            << "<APPLET WIDTH=\"99999\" HEIGHT=\"20\">" << QStringList{} << "-"
            << "99999"
            << "20";
        QTest::newRow("params outside the applet, one unclosed")
            << "<PARAM a><APPLET CODE=\"A.class\"></APPLET><PARAM b" << QStringList{"a"} << "-"
            << "-"
            << "-";
        QTest::newRow("no applet tag") << "<HTML><BODY>hello</BODY></HTML>" << QStringList{} << "-"
                                       << "-"
                                       << "-";
        QTest::newRow("unclosed applet tag") << "<APPLET WIDTH=\"5\"" << QStringList{} << "-"
                                             << "-"
                                             << "-";
        QTest::newRow("unclosed quote") << "<APPLET ARCHIVE=\"x.jar>" << QStringList{} << "-"
                                        << "-"
                                        << "-";
    }
    void pageRead()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, parameters);
        QFETCH(QString, archive);
        QFETCH(QString, width);
        QFETCH(QString, height);
        const auto orNone = [](const std::optional<QString> &value) {
            return value.value_or(QStringLiteral("-"));
        };
        const AppletPageFields fields = ReadAppletPage(page);
        QCOMPARE(fields.parameters, parameters);
        QCOMPARE(orNone(fields.archive), archive);
        QCOMPARE(orNone(fields.width), width);
        QCOMPARE(orNone(fields.height), height);
    }

    void pageDimension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("written");
        QTest::newRow("plain") << "200" << 200;
        QTest::newRow("largest") << "32767" << 32767;
        QTest::newRow("too large") << "99999" << 300;
        QTest::newRow("zero") << "0" << 300;
        QTest::newRow("empty") << "" << 300;
        QTest::newRow("fraction") << "12.9" << 12;
        QTest::newRow("trailing text") << "64px" << 64;
    }
    void pageDimension()
    {
        QFETCH(QString, typed);
        QFETCH(int, written);
        QCOMPARE(PageDimension(typed), written);
    }
};

QTEST_APPLESS_MAIN(TestToolTexts)
#include "tst_tooltexts.moc"
