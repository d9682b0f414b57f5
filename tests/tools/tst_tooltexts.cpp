/*
 * Table-driven tests for the tool layer's text functions, run without any application object. A
 * streaming UTF-8 decoder turns each undecodable byte into a lone low surrogate, which
 * encodeLosslessUtf8 turns back into the same byte. Other cases build javac, java and appletviewer
 * commands, find source places in compiler messages and stack traces, remember runs per file, word
 * run endings and compile outcomes, and write, escape and read applet pages. Each *_data slot
 * fills rows that the paired slot fetches with QFETCH and checks against a single call. Only
 * runMemory depends on state kept between calls, in whatever rememberRun stores.
 */
#include "tools/AppletPage.h"
#include "tools/MessagePlaces.h"
#include "tools/RunMemory.h"
#include "tools/ToolTexts.h"
#include "tools/Utf8StreamDecoder.h"

#include <QTest>

using Next = CompileOutcome::Next;
// Registering these types lets QTest::addColumn and QFETCH hold them. Without it, the columns of
// std::optional<int>, CompileOutcome::Next and ToolAction in compileOutcome_data would not
// compile.
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(Next)
Q_DECLARE_METATYPE(ToolAction)

class TestToolTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Pieces of bytes in, text out; the text always encodes back to the very bytes.
    void decoder_data()
    {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<QStringList>("texts"); // one per piece, then what flush() gives

        // Each row has one more text than it has pieces: the last text is what flush() returns.
        // Plain ASCII passes through piece by piece, and the final flush gives an empty string.
        QTest::newRow("ascii") << QList<QByteArray>{"abc", "\r\n"}
                               << QStringList{"abc", "\r\n", ""};
        // The lead byte of a two-byte character is held back at the end of the first piece, so
        // that piece yields only "a". The second piece completes the character and yields it
        // together with "z".
        QTest::newRow("two-byte split") << QList<QByteArray>{"a\xC3", "\xA9z"}
                                        << QStringList{"a", QStringLiteral(u"\u00e9z"), ""};
        // Nothing is emitted until the fourth byte arrives, so the first two texts are empty and
        // the whole character appears with the third piece.
        QTest::newRow("four-byte over three pieces")
            << QList<QByteArray>{"\xF0\x9F", "\x98", "\x80!"}
            << QStringList{"", "", QStringLiteral(u"\U0001F600!"), ""};
        // Each byte that fits no sequence becomes U+DC00 plus the byte's value: 0xFF becomes
        // U+DCFF and 0x80 becomes U+DC80. The valid ASCII between them is kept unchanged.
        QTest::newRow("invalid bytes") << QList<QByteArray>{"\xFFok\x80"}
                                       << QStringList{QStringLiteral(u"\xdcffok\xdc80"), ""};
        // An overlong two-byte form is not decoded to a character. Each of its bytes is escaped on
        // its own as U+DCxx.
        QTest::newRow("overlong") << QList<QByteArray>{"\xC0\x80"}
                                  << QStringList{QStringLiteral(u"\xdcc0\xdc80"), ""};
        // Three bytes that would encode a surrogate code point count as invalid, and each byte is
        // escaped. Otherwise decoded text could contain a real surrogate that the lossless encoder
        // would confuse with an escape.
        QTest::newRow("encoded surrogate")
            << QList<QByteArray>{"\xED\xA0\x80"}
            << QStringList{QStringLiteral(u"\xdced\xdca0\xdc80"), ""};
        // Two bytes held back as an incomplete prefix meet a byte that cannot continue them. Both
        // held bytes are escaped in the second piece's text, followed by the A.
        QTest::newRow("broken sequence") << QList<QByteArray>{"\xE2\x82", "A"}
                                         << QStringList{"",
                                                        QStringLiteral(u"\xdce2\xdc82"
                                                                       "A"),
                                                        ""};
        // Nothing empty follows here: flush() escapes the held-back prefix, so flush's text is the
        // last entry.
        QTest::newRow("cut off at the end")
            << QList<QByteArray>{"x\xE2\x82"} << QStringList{"x", QStringLiteral(u"\xdce2\xdc82")};
        // Text in a single-byte encoding is not guessed at. Each high byte is escaped, so the
        // original bytes survive the round trip.
        QTest::newRow("Windows-1252 text")
            << QList<QByteArray>{"caf\xE9 \x93quoted\x94"}
            << QStringList{QStringLiteral(u"caf\xdce9 \xdc93quoted\xdc94"), ""};
        // Long runs of ASCII go sixteen bytes at a time: what stands inside or after such a
        // block, or is cut off at its end, is decoded as anywhere else.
        const QByteArray run(40, 'x');
        // The 40-byte runs span more than two sixteen-byte blocks. The final 17 bytes leave one
        // byte after a full block, so the text checks what surrounds and follows the block fast
        // path.
        QTest::newRow("long ASCII runs around a character")
            << QList<QByteArray>{run + "\xC3\xA9" + run + "\xFF" + run.left(17)}
            << QStringList{QString(run) + QStringLiteral(u"\u00e9") + QString(run) +
                               QStringLiteral(u"\xdcff") + QString(run.left(17)),
                           ""};
        // A full block of 16 bytes plus 15 more are followed by a cut-off three-byte lead. The
        // first text holds only the 31 x's, and the next piece completes U+20AC before another
        // run.
        QTest::newRow("long ASCII run with a character cut off")
            << QList<QByteArray>{run.left(31) + "\xE2\x82", "\xAC" + run}
            << QStringList{QString(run.left(31)), QStringLiteral(u"\u20ac") + QString(run), ""};
    }
    // One decoder takes every piece, so bytes held back carry across calls, and flush() ends the
    // stream. Beyond matching the expected texts, all output joined and encoded back must equal
    // the concatenated input bytes.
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
        // This round trip shows that no byte is lost or altered, including the escaped invalid
        // ones.
        QCOMPARE(encodeLosslessUtf8(got.join(QString())), all);
    }

    // A bare LF becomes CR-LF, an existing CR-LF stays as it is, and a CR with no LF after it is
    // left alone.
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
        // Three line breaks, one of them already CR-LF, all end up as CR-LF with no doubled CR.
        QTest::newRow("mixed") << "\n\r\n\n"
                               << "\r\n\r\n\r\n";
    }
    void lineFeeds()
    {
        QFETCH(QString, chunk);
        QFETCH(QString, shown);
        QCOMPARE(withCrLfLineBreaks(chunk), shown);
    }

    // The source's path is one argument, whatever it holds, and never an option or an
    // argument file; javac reads UTF-8 and writes its messages as UTF-8.
    void compileCommand_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("argument");
        QTest::newRow("package") << "com/acme/Hello.java"
                                 << "com/acme/Hello.java";
        QTest::newRow("blanks and quotes") << "my dir/He said \"hi\".java"
                                           << "my dir/He said \"hi\".java";
        // A path starting with '-' gets "./" in front so javac cannot read it as an option. The
        // quotes and blanks inside stay untouched because the path is passed as a single argument.
        QTest::newRow("an option's look") << "-J-Dx=1\" \"@opts.java"
                                          << "./-J-Dx=1\" \"@opts.java";
        // A leading '@' gets the same "./" prefix, since javac would otherwise read the rest as
        // the name of an argument file.
        QTest::newRow("an argument file's look") << "@opts.java"
                                                 << "./@opts.java";
        // A dash anywhere but the first character needs no prefix.
        QTest::newRow("dash inside") << "a-b.java"
                                     << "a-b.java";
    }
    void compileCommand()
    {
        QFETCH(QString, path);
        QFETCH(QString, argument);
        // The :: reaches the free function, which this slot's own name would otherwise hide.
        const ToolCommand command = ::compileCommand(path);
        QCOMPARE(command.program, "javac");
        // The encoding options come first and the path last. -encoding controls how sources are
        // read, and the -J-D options go to the JVM running javac so its messages come out as
        // UTF-8.
        QCOMPARE(command.arguments,
                 QStringList({"-encoding", "UTF-8", "-J-Dfile.encoding=UTF-8",
                              "-J-Dstdout.encoding=UTF-8", "-J-Dstderr.encoding=UTF-8", argument}));
    }

    // The user's arguments are split by the documented rules and come after the class, so
    // none of them can be an option of java's.
    void runCommand_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("arguments");
        // Empty input yields no user arguments, so the command ends with the class name.
        QTest::newRow("none") << "" << QStringList();
        QTest::newRow("blanks separate") << "a  b" << QStringList{"a", "b"};
        QTest::newRow("quotes group") << "\"two words\" x" << QStringList{"two words", "x"};
        // Three quotes in a row give one literal quote, so """hi""" becomes "hi" with its quotes
        // kept.
        QTest::newRow("three quotes are one")
            << "say \"\"\"hi\"\"\"" << QStringList{"say", "\"hi\""};
        // No shell sees the command. Metacharacters are split only at blanks and reach the program
        // literally.
        QTest::newRow("shell characters")
            << "; $(rm -rf ~) `id` | x" << QStringList{";", "$(rm", "-rf", "~)", "`id`", "|", "x"};
        // Words that look like options stay ordinary program arguments because they come after the
        // class name.
        QTest::newRow("option look-alikes")
            << "-version -cp /" << QStringList{"-version", "-cp", "/"};
        QTest::newRow("tabs and line breaks separate") << "a\tb\nc" << QStringList{"a", "b", "c"};
        // A quote switches grouping on or off in the middle of a word and is itself removed, so
        // a"b c"d becomes the single argument "ab cd".
        QTest::newRow("quotes inside a word") << "a\"b c\"d e" << QStringList{"ab cd", "e"};
        // A pair of quotes with nothing between them creates no empty argument.
        QTest::newRow("an empty pair adds nothing") << "a \"\" b" << QStringList{"a", "b"};
        // With no closing quote, everything to the end is one argument, with its inner blanks
        // kept.
        QTest::newRow("an unclosed quote runs to the end")
            << "x \"a  b" << QStringList{"x", "a  b"};
    }
    void runCommand()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, arguments);
        // The split is checked on its own and again as the tail of the java command, after the -D
        // options and the class.
        QCOMPARE(splitUserArguments(typed), arguments);
        const ToolCommand command = ::runCommand("com.acme.Hello", typed);
        QCOMPARE(command.program, "java");
        QCOMPARE(command.arguments, QStringList({"-Dfile.encoding=UTF-8", "-Dstdout.encoding=UTF-8",
                                                 "-Dstderr.encoding=UTF-8", "com.acme.Hello"}) +
                                        arguments);
    }

    // A compiler message leads to its file and line, and to the column of javac's caret.
    void compilerMessagePlace_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("file"); // "" when the line is no message
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");

        // A javac error block has four lines: the message, the echoed source line, a caret line
        // and the count. The caret follows 13 blanks and the expected column is 14, so columns
        // count from 1.
        const QStringList error{"com/acme/Hello.java:3: error: ';' expected", "    int x = 1",
                                "             ^", "1 error"};
        QTest::newRow("error with caret") << error << 0 << "com/acme/Hello.java" << 3 << 14;
        // Only the message line itself yields a place. The lines that belong to it yield none.
        QTest::newRow("the source line") << error << 1 << "" << 0 << 0;
        QTest::newRow("the caret line") << error << 2 << "" << 0 << 0;
        QTest::newRow("the count") << error << 3 << "" << 0 << 0;
        QTest::newRow("warning") << QStringList{"Hello.java:12: warning: [removal] Applet in "
                                                "java.applet has been deprecated",
                                                "public class Hello extends java.applet.Applet {",
                                                "                                      ^"}
                                 << 0 << "Hello.java" << 12 << 39;
        // When no caret line follows, the column is 0.
        QTest::newRow("without caret line")
            << QStringList{"Hello.java:7: error: class X is public"} << 0 << "Hello.java" << 7 << 0;
        // The line where a caret would stand holds other text before its '^', so it is not used
        // and the column stays 0.
        QTest::newRow("the next line is no caret")
            << QStringList{"Hello.java:7: error: x", "a", "b ^"} << 0 << "Hello.java" << 7 << 0;
        QTest::newRow("blanks, colons and dashes in the path")
            << QStringList{"./-my dir:2/A b.java:40: error: cannot find symbol", "  foo();", "  ^"}
            << 0 << "./-my dir:2/A b.java" << 40 << 3;
        QTest::newRow("absolute path")
            << QStringList{"/src/Hello.java:1: error: x"} << 0 << "/src/Hello.java" << 1 << 0;
        // A line not shaped like path.java:number: is no message.
        QTest::newRow("a note")
            << QStringList{"Note: Hello.java uses unchecked or unsafe operations."} << 0 << "" << 0
            << 0;
        // Only .java sources count as message files.
        QTest::newRow("not a java file")
            << QStringList{"opts.txt:3: error: x"} << 0 << "" << 0 << 0;
        QTest::newRow("line zero") << QStringList{"A.java:0: error: x"} << 0 << "" << 0 << 0;
        // An index past the last line gives no place instead of reading beyond the list.
        QTest::newRow("out of range") << QStringList{"A.java:1: error: x"} << 1 << "" << 0 << 0;
    }
    void compilerMessagePlace()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, index);
        QFETCH(QString, file);
        QFETCH(int, line);
        QFETCH(int, column);
        const std::optional<SourcePlace> place = ::compilerMessagePlace(lines, index);
        // An empty expected file marks the rows where no place may be found.
        if (file.isEmpty()) {
            QVERIFY(!place);
            return;
        }
        QVERIFY(place);
        QCOMPARE(*place, (SourcePlace{file, line, column}));
    }

    // A stack trace line leads to the source file in its package's folder.
    void stackTracePlace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("file"); // "" when the line is no frame of a source
        QTest::addColumn<int>("line");

        // The package becomes folders, and the file name is taken from the parentheses.
        QTest::newRow("package") << "\tat com.acme.Hello.main(Hello.java:12)"
                                 << "com/acme/Hello.java" << 12;
        QTest::newRow("no package") << "\tat Hello.run(Hello.java:3)"
                                    << "Hello.java" << 3;
        // Nested class and lambda names after the class do not change the file, and the leading
        // blanks in place of a tab are accepted.
        QTest::newRow("nested class and lambda")
            << "        at com.acme.Hello$Inner.lambda$go$0(Hello.java:40)"
            << "com/acme/Hello.java" << 40;
        QTest::newRow("constructor") << "\tat a.B.<init>(B.java:5)"
                                     << "a/B.java" << 5;
        // Letters outside ASCII are accepted in package, class and file names.
        QTest::newRow("names outside ASCII")
            << QStringLiteral(u"\tat caf\u00e9.\u0416ava.m\u00e4in(\u0416ava.java:5)")
            << QStringLiteral(u"caf\u00e9/\u0416ava.java") << 5;
        // The line number must be ASCII digits. An Arabic-Indic five gives no place.
        QTest::newRow("digits of another script")
            << QStringLiteral(u"\tat Caf\u00e9.main(Caf\u00e9.java:\u0665)") << "" << 0;
        // A class loader or module prefix before the slash is dropped. The rest is used as with
        // any package.
        QTest::newRow("loader prefix") << "\tat app//com.acme.Hello.main(Hello.java:9)"
                                       << "com/acme/Hello.java" << 9;
        QTest::newRow("module prefix")
            << "\tat java.base/java.util.Scanner.throwFor(Scanner.java:937)"
            << "java/util/Scanner.java" << 937;
        // Frames without a file and line number give no place.
        QTest::newRow("native method")
            << "\tat java.base/jdk.internal.misc.Unsafe.park(Native Method)"
            << "" << 0;
        QTest::newRow("unknown source") << "\tat Foo.bar(Unknown Source)"
                                        << "" << 0;
        // Text shaped like a frame inside an exception message does not count, because the line
        // does not begin with "at".
        QTest::newRow("exception line")
            << "Exception in thread \"main\" java.lang.RuntimeException: at x.Y.z(Y.java:1)"
            << "" << 0;
        QTest::newRow("more") << "\t... 3 more"
                              << "" << 0;
        // A file name that holds a path is refused, so a place never points outside the package's
        // folder.
        QTest::newRow("a path in the file name") << "\tat a.B.c(../../etc/B.java:1)"
                                                 << "" << 0;
    }
    void stackTracePlace()
    {
        QFETCH(QString, text);
        QFETCH(QString, file);
        QFETCH(int, line);
        const std::optional<SourcePlace> place = ::stackTracePlace(text);
        if (file.isEmpty()) {
            QVERIFY(!place);
            return;
        }
        QVERIFY(place);
        // Stack traces carry no column, so the expected column is always 0.
        QCOMPARE(*place, (SourcePlace{file, line, 0}));
    }

    // What Run Application last ran is remembered per source file.
    void runMemory()
    {
        // Before anything is remembered, a lookup gives nothing.
        QCOMPARE(rememberedRun("/a/Hello.java"), std::nullopt);
        rememberRun("/a/Hello.java", {"com.acme.Hello", "x \"y z\"", "/data/in.txt"});
        rememberRun("/b/Hello.java", {"Hello", "", ""});
        QCOMPARE(rememberedRun("/a/Hello.java"),
                 (RunChoice{"com.acme.Hello", "x \"y z\"", "/data/in.txt"}));
        // Remembering again for the same file replaces its choice whole, while the other file's
        // choice stays.
        rememberRun("/a/Hello.java", {"Other", "1", ""});
        QCOMPARE(rememberedRun("/a/Hello.java"), (RunChoice{"Other", "1", ""}));
        QCOMPARE(rememberedRun("/b/Hello.java"), (RunChoice{"Hello", "", ""}));
        // Paths compare case-sensitively, so a lowercase name is a different file.
        QCOMPARE(rememberedRun("/a/hello.java"), std::nullopt);
    }

    void commandLines()
    {
        // The success line quotes the full source path in square brackets.
        QCOMPARE(compileSuccessLine("/src/com/acme/Hello.java"),
                 "File [/src/com/acme/Hello.java] compiled successfully.");
        // appletviewer gets the same encoding options in their -J form, followed by the page as
        // its only other argument.
        QCOMPARE(appletViewerCommand("Clock.html"),
                 ToolCommand({"appletviewer",
                              {"-J-Dfile.encoding=UTF-8", "-J-Dstdout.encoding=UTF-8",
                               "-J-Dstderr.encoding=UTF-8", "Clock.html"}}));
        QCOMPARE(invalidArgumentReport(), "Invalid procedure call or argument - Zephlyn - 5");
        // Java names hold letters and digits of any script, "_" and "$"; nothing that could
        // start an option or an argument file, or separate arguments.
        for (const QChar c : QStringLiteral("azAZ09._$\u00e9\u0416\u4e2d\u0663"))
            QVERIFY2(isClassNameCharacter(c), qPrintable(QString(c)));
        // Blank, dash, slash, @, semicolon, tab, both quotes and * are refused, so a class name
        // can never become an option, an argument file or two arguments.
        for (const QChar c : QStringLiteral(" -/@;\t\"'*"))
            QVERIFY2(!isClassNameCharacter(c), qPrintable(QString(c)));
    }

    void runEndLines_data()
    {
        QTest::addColumn<ToolExit>("exit");
        QTest::addColumn<qint64>("milliseconds");
        QTest::addColumn<QString>("line");
        // Time is shown in seconds with one decimal: 1234 ms reads 1.2 s and 40 ms reads 0.0 s.
        QTest::newRow("exit 0") << ToolExit{0, 0, false} << qint64(1234)
                                << "Ended with exit code 0 after 1.2 s";
        QTest::newRow("exit 3") << ToolExit{3, 0, false} << qint64(40)
                                << "Ended with exit code 3 after 0.0 s";
        // With no exit code, the signal number is reported instead.
        QTest::newRow("signal") << ToolExit{std::nullopt, 11, false} << qint64(300)
                                << "Ended by signal 11 after 0.3 s";
        // A stop ends with a signal too, but the user asked for it.
        QTest::newRow("stopped") << ToolExit{std::nullopt, 15, true} << qint64(5000)
                                 << stoppedLine();
    }
    void runEndLines()
    {
        QFETCH(ToolExit, exit);
        QFETCH(qint64, milliseconds);
        QFETCH(QString, line);
        QCOMPARE(runEndLine(exit, milliseconds), line);
    }

    void compileOutcome_data()
    {
        QTest::addColumn<std::optional<int>>("exitStatus");
        QTest::addColumn<QString>("output");
        QTest::addColumn<ToolAction>("action");
        QTest::addColumn<Next>("next");
        QTest::addColumn<bool>("warningsToOutput");
        QTest::addColumn<bool>("successLine");

        // ok and bad stand for javac's exit statuses. An empty optional stands for a javac that
        // was killed.
        const std::optional<int> ok = 0;
        const std::optional<int> bad = 1;
        const QString note = "Note: Hello.java uses unchecked or unsafe operations.\n";
        const QString warning = "warning: [removal] Applet in java.applet has been deprecated\n";
        const QString error = "Hello.java:3: error: ';' expected\n";
        // A silent successful Compile shows the window with a success line. When Run or Applet
        // follows, there is no success line and the next step is that action.
        QTest::newRow("silent compile")
            << ok << "" << ToolAction::Compile << Next::ShowWindow << false << true;
        QTest::newRow("silent, run")
            << ok << "" << ToolAction::RunApplication << Next::RunApplication << false << false;
        QTest::newRow("silent, applet")
            << ok << "" << ToolAction::ViewApplet << Next::ViewApplet << false << false;
        // Notes or warnings from a plain Compile show the window with no success line, and they
        // are not sent to the output.
        QTest::newRow("notes") << ok << note << ToolAction::Compile << Next::ShowWindow << false
                               << false;
        // When an action follows, notes and warnings go to the output and the action still runs.
        QTest::newRow("notes, run")
            << ok << note << ToolAction::RunApplication << Next::RunApplication << true << false;
        QTest::newRow("warnings") << ok << warning << ToolAction::Compile << Next::ShowWindow
                                  << false << false;
        QTest::newRow("warnings, applet")
            << ok << warning << ToolAction::ViewApplet << Next::ViewApplet << true << false;
        // Any failed compile stops at the window, whatever action was asked for and whatever the
        // output held.
        QTest::newRow("errors, run")
            << bad << error << ToolAction::RunApplication << Next::ShowWindow << false << false;
        QTest::newRow("errors after a note")
            << bad << note + error << ToolAction::ViewApplet << Next::ShowWindow << false << false;
        QTest::newRow("failed without a word")
            << bad << "" << ToolAction::Compile << Next::ShowWindow << false << false;
        // A missing exit status counts as a failure even with no output.
        QTest::newRow("javac killed") << std::optional<int>() << "" << ToolAction::RunApplication
                                      << Next::ShowWindow << false << false;
    }
    void compileOutcome()
    {
        QFETCH(std::optional<int>, exitStatus);
        QFETCH(QString, output);
        QFETCH(ToolAction, action);
        QFETCH(Next, next);
        QFETCH(bool, warningsToOutput);
        QFETCH(bool, successLine);
        const CompileOutcome outcome = decideCompileOutcome(exitStatus, output, action);
        QCOMPARE(outcome.next, next);
        QCOMPARE(outcome.warningsToOutput, warningsToOutput);
        QCOMPARE(outcome.successLine, successLine);
    }

    void pageWritten()
    {
        AppletPage page;
        page.className = "com.acme.Clock";
        page.archive = "clock.jar";
        page.width = 300;
        page.height = 200;
        // Parameters are kept as finished attribute rows, so they are built with
        // appletParameterRow.
        page.parameters = {appletParameterRow("speed", "5")};
        // Every line ends in CR-LF. CODE is the class name plus ".class", and the title is a blank
        // followed by the simple class name.
        const QString expected = "<HTML>\r\n"
                                 "<TITLE> Clock</TITLE>\r\n"
                                 "<BODY>\r\n"
                                 "<APPLET CODE=\"com.acme.Clock.class\" ARCHIVE=\"clock.jar\" "
                                 "WIDTH=\"300\" HEIGHT=\"200\">\r\n"
                                 "<PARAM NAME=\"speed\" VALUE=\"5\">\r\n"
                                 "</APPLET>\r\n"
                                 "</BODY>\r\n"
                                 "</HTML>\r\n";
        QCOMPARE(writeAppletPage(page), expected);

        // With no archive the ARCHIVE attribute is left out, and with no parameters the closing
        // APPLET tag follows the opening one directly.
        page.archive.clear();
        page.parameters.clear();
        QVERIFY(writeAppletPage(page).contains("\r\n<APPLET CODE=\"com.acme.Clock.class\" "
                                               "WIDTH=\"300\" HEIGHT=\"200\">\r\n</APPLET>"));

        QCOMPARE(appletParameterRow("speed", ""), "NAME=\"speed\" VALUE=\"\"");
        // Name and value are both escaped: a quote becomes &quot;, the angle brackets and & become
        // entities, and an apostrophe becomes &#39;.
        QCOMPARE(appletParameterRow("a\"b", "c<&>'"),
                 "NAME=\"a&quot;b\" VALUE=\"c&lt;&amp;&gt;&#39;\"");
        // The simple name is the part after the last dot, or the whole name when there is none.
        QCOMPARE(simpleClassName("com.acme.Clock"), "Clock");
        QCOMPARE(simpleClassName("Clock"), "Clock");
        // The page goes at the package root: com.acme.Clock in /src/com/acme climbs two folders to
        // /src/Clock.html. Without a package it stays in the source's folder, with the folders'
        // letter case kept.
        QCOMPARE(appletPagePath("com.acme.Clock", "/src/com/acme/Clock.java"), "/src/Clock.html");
        QCOMPARE(appletPagePath("Clock", "/Work/Src/Clock.java"), "/Work/Src/Clock.html");
    }

    // Whatever the class name, archive or parameters hold, the page has the tags and
    // attributes it is made of and no more, and reads back the same archive.
    void pageEscapes_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("archive");
        QTest::addColumn<QStringList>("parameters");
        // attribute closes its quoted value and adds an attribute of its own, while closing ends
        // the APPLET tag and opens another element.
        const QString attribute = "x\" onload=\"alert(1)";
        const QString closing = "</APPLET><script>alert(1)</script>";
        QTest::newRow("class name")
            << attribute + closing << "a.jar" << QStringList{appletParameterRow("n", "v")};
        QTest::newRow("archive") << "Clock" << attribute + closing
                                 << QStringList{appletParameterRow("n", "v")};
        QTest::newRow("typed parameter name")
            << "Clock"
            << "a.jar" << QStringList{appletParameterRow(attribute, "v")};
        QTest::newRow("typed parameter value")
            << "Clock"
            << "a.jar" << QStringList{appletParameterRow("n", closing)};
        // A row read back from a page may carry attributes besides NAME and VALUE. The written
        // page must not keep them.
        QTest::newRow("row read back with more attributes")
            << "Clock"
            << "a.jar" << QStringList{"NAME=\"n\" VALUE=\"v\" onclick=\"alert(1)\""};
        // Text that is already escaped is escaped once more, so it reads back exactly as typed.
        QTest::newRow("ampersands")
            << "Clock"
            << "a&amp;b.jar" << QStringList{appletParameterRow("n", "&lt;")};
    }
    void pageEscapes()
    {
        QFETCH(QString, className);
        QFETCH(QString, archive);
        QFETCH(QStringList, parameters);
        AppletPage page;
        page.className = className;
        page.archive = archive;
        page.parameters = parameters;
        const QString text = writeAppletPage(page);
        // The same page with harmless values: the same markup.
        AppletPage plain;
        plain.className = "Clock";
        plain.archive = "a.jar";
        plain.parameters = {appletParameterRow("n", "v")};
        const QString plainText = writeAppletPage(plain);
        // Counting the markup characters compares the two pages' structure. A quote or angle
        // bracket from the values left unescaped would raise a count above the plain page's.
        for (const QChar markup : {u'<', u'>', u'"', u'\''})
            QCOMPARE(text.count(markup), plainText.count(markup));
        QVERIFY(!text.contains("onclick"));
        // Reading the page back gives the archive exactly as it was set, ampersands included.
        QCOMPARE(readAppletPage(text).archive, std::optional<QString>(archive));
        // The rows read back, written again, must reproduce the same text. This covers the row
        // with extra attributes, which must lose them on both passes.
        const AppletPageFields again = readAppletPage(text);
        page.parameters = again.parameters;
        QCOMPARE(writeAppletPage(page), text);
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
        // Both parameter rows come back as written, and the sizes come back as strings.
        QTest::newRow("round trip") << writeAppletPage(written) << written.parameters << "clock.jar"
                                    << "300"
                                    << "200";
        // Tag and attribute names match in any letter case. A fraction is cut to its whole part
        // and leading blanks are skipped. A PARAM row keeps its text as written.
        QTest::newRow("any letter case, fractions")
            << "<applet code=\"A.class\" width=\"120.9\" Height=\" 80\"><param name=\"x\">"
            << QStringList{"name=\"x\""} << "-"
            << "120"
            << "80";
        // A zero, empty, negative or non-numeric size reads as 300.
        QTest::newRow("zero, empty and negative sizes")
            << "<APPLET WIDTH=\"0\" HEIGHT=\"\">" << QStringList{} << "-"
            << "300"
            << "300";
        QTest::newRow("negative, words")
            << "<APPLET WIDTH=\"-5\" HEIGHT=\"big\">" << QStringList{} << "-"
            << "300"
            << "300";
        // Reading keeps 99999, whereas writing passes typed sizes through pageDimension, which
        // would give 300.
        QTest::newRow("large size kept")
            << "<APPLET WIDTH=\"99999\" HEIGHT=\"20\">" << QStringList{} << "-"
            << "99999"
            << "20";
        // PARAM tags are collected even outside APPLET, as the text between PARAM and '>'. The
        // unclosed last one is dropped, and this APPLET tag has no archive or sizes.
        QTest::newRow("params outside the applet, one unclosed")
            << "<PARAM a><APPLET CODE=\"A.class\"></APPLET><PARAM b" << QStringList{"a"} << "-"
            << "-"
            << "-";
        // Without an APPLET tag, archive and sizes are all absent.
        QTest::newRow("no applet tag") << "<HTML><BODY>hello</BODY></HTML>" << QStringList{} << "-"
                                       << "-"
                                       << "-";
        // An APPLET tag with no closing '>' is ignored, even though it holds a width.
        QTest::newRow("unclosed applet tag") << "<APPLET WIDTH=\"5\"" << QStringList{} << "-"
                                             << "-"
                                             << "-";
        // An unclosed quote swallows the '>', so the tag never ends and nothing is read.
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
        // "-" stands for an absent value so that each row compares plain strings.
        const auto orNone = [](const std::optional<QString> &value) {
            return value.value_or(QStringLiteral("-"));
        };
        const AppletPageFields fields = readAppletPage(page);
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
        // Sizes up to 32767 are kept. Anything larger, or zero or empty, is written as 300.
        QTest::newRow("largest") << "32767" << 32767;
        QTest::newRow("too large") << "99999" << 300;
        QTest::newRow("zero") << "0" << 300;
        QTest::newRow("empty") << "" << 300;
        // Leading digits are read and the rest ignored, so 12.9 gives 12 and 64px gives 64.
        QTest::newRow("fraction") << "12.9" << 12;
        QTest::newRow("trailing text") << "64px" << 64;
    }
    void pageDimension()
    {
        QFETCH(QString, typed);
        QFETCH(int, written);
        QCOMPARE(::pageDimension(typed), written);
    }
};

// No QApplication is created, since these functions need neither widgets nor an event loop.
QTEST_APPLESS_MAIN(TestToolTexts)
#include "tst_tooltexts.moc"
