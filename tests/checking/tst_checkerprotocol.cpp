/*
 * Tests a length-prefixed message framing and the parsing of checker answers. Each message is
 * encoded as a "ZC" header giving the field count, then each field as its byte length on its own
 * line followed by the raw bytes. MessageReader takes bytes in any pieces, hands back whole
 * messages through next() and stays broken once it meets bytes outside that frame. parseAnswer
 * turns a decoded message into an Answer, or nothing when the message is malformed.
 */
#include "checking/CheckerProtocol.h"

#include <QTest>

// The framing of the conversation with the checker, and the answers read from it.

using namespace CheckerProtocol;
using Strings = QList<QByteArray>;
// Registers std::optional<Answer> with the meta-type system so that answers_data can use it as a
// data column.
Q_DECLARE_METATYPE(std::optional<Answer>)

namespace {

// Equality over the four fields, used by answers() to compare a parsed answer with the expected
// one.
bool operator==(const Answer &a, const Answer &b)
{
    return a.kind == b.kind && a.id == b.id && a.text == b.text && a.diagnostics == b.diagnostics;
}

// Every message the reader finds in the bytes, handed to it one byte at a time.
QList<Strings> readByteByByte(const QByteArray &bytes, bool *broken = nullptr)
{
    MessageReader reader;
    QList<Strings> messages;
    for (const char byte : bytes) {
        reader.append(QByteArray(1, byte));
        // Drains every message completed so far; next() returns nothing while the current message
        // still lacks bytes.
        while (const std::optional<Strings> message = reader.next())
            messages.append(*message);
    }
    // The flag is written only when the caller asks for it.
    if (broken)
        *broken = reader.isBroken();
    return messages;
}

} // namespace

class TestCheckerProtocol : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // No text can break the framing: what goes in comes out, whatever it holds and however
    // it is cut into pieces.
    void roundTrip()
    {
        // The messages cover an empty message, an empty field, a field that looks like a frame
        // header, an embedded NUL, bare newlines, multi-byte UTF-8 and a 100000-byte field.
        const QList<Strings> messages{
            {"check", "1"},
            {},
            {"", "ZC 3\n5\nfalse", QByteArray("nul\0inside", 10), "\n\n"},
            {QStringLiteral(u"caf\u00e9 \U0001F600").toUtf8(), QByteArray(100000, 'x')},
        };
        QByteArray bytes;
        for (const Strings &message : messages)
            bytes += encode(message);
        // Worked example: two fields, so "ZC 2\n"; then "5\n" and "check", then "1\n" and "1". No
        // separator follows a field's bytes, so the length alone marks where the field ends.
        QCOMPARE(encode({"check", "1"}), QByteArray("ZC 2\n5\ncheck1\n1"));
        // Starts at true so the check below shows that the reader actually reported itself
        // unbroken.
        bool broken = true;
        QCOMPARE(readByteByByte(bytes, &broken), messages);
        QVERIFY(!broken);

        // The same bytes handed over in a single append must give the same messages in the same
        // order.
        MessageReader whole;
        whole.append(bytes);
        for (const Strings &message : messages)
            QCOMPARE(whole.next(), message);
        // Once the buffer is drained, next() reports that nothing is left.
        QCOMPARE(whole.next(), std::nullopt);
    }

    // A check request holds its fields in pairs, the lists one entry a pair.
    void checkRequest()
    {
        const CheckRequest request{QStringLiteral(u"/src/Caf\u00e9.java"),
                                   "class A {}\n",
                                   {"/src"},
                                   {"/src", "/lib/a b.jar"},
                                   {"-Xlint:all", "--release", "17"}};
        MessageReader reader;
        reader.append(encodeCheck("42", request));
        // Each list entry gets its own name and value pair, so "classpath" appears twice and
        // "option" three times. The space inside "/lib/a b.jar" stays within a single field.
        const Strings expected{"check",      "42",
                               "file",       QStringLiteral(u"/src/Caf\u00e9.java").toUtf8(),
                               "text",       "class A {}\n",
                               "sourcepath", "/src",
                               "classpath",  "/src",
                               "classpath",  "/lib/a b.jar",
                               "option",     "-Xlint:all",
                               "option",     "--release",
                               "option",     "17"};
        QCOMPARE(reader.next(), expected);
    }

    // Output that is not framed breaks the reader for good, even when framed messages follow.
    void garbage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("a line of text") << QByteArray("Picked up JAVA_TOOL_OPTIONS\n");
        QTest::newRow("a count that is no number") << QByteArray("ZC x\n");
        QTest::newRow("a negative length") << QByteArray("ZC 1\n-1\n");
        QTest::newRow("a length with a sign") << QByteArray("ZC 1\n+1\na");
        QTest::newRow("a count without end") << QByteArray("ZC 1234567890123");
        // A length this large is treated as broken rather than waited for.
        QTest::newRow("a length too large") << QByteArray("ZC 1\n999999999999\n");
        QTest::newRow("lowercase") << QByteArray("zc 1\n1\na");
    }
    void garbage()
    {
        QFETCH(QByteArray, bytes);
        bool broken = false;
        // A well-formed ready message follows the garbage, yet nothing comes out, because the
        // broken state does not recover.
        QCOMPARE(readByteByByte(bytes + encode({"ready", "1", "17"}), &broken), QList<Strings>());
        QVERIFY(broken);
    }

    void answers_data()
    {
        QTest::addColumn<Strings>("message");
        QTest::addColumn<std::optional<Answer>>("answer");

        using K = Answer::Kind;
        // A ready answer is accepted only for conversation version "1"; its text carries the
        // version string that follows.
        QTest::newRow("ready") << Strings{"ready", "1", "17.0.15"}
                               << std::optional(Answer{K::Ready, {}, "17.0.15", {}});
        QTest::newRow("ready, another version of the conversation")
            << Strings{"ready", "2", "17"} << std::optional<Answer>();
        QTest::newRow("unavailable")
            << Strings{"unavailable", "no compiler"}
            << std::optional(Answer{K::Unavailable, {}, "no compiler", {}});
        QTest::newRow("failed") << Strings{"failed", "3", "javac failed"}
                                << std::optional(Answer{K::Failed, "3", "javac failed", {}});
        QTest::newRow("no diagnostics")
            << Strings{"diagnostics", "4"} << std::optional(Answer{K::Diagnostics, "4", {}, {}});
        // Diagnostics come in groups of seven fields: kind, file, start line, start column, end
        // line, end column and message. A note with an empty file and zero positions is still
        // accepted.
        QTest::newRow("two diagnostics")
            << Strings{"diagnostics",
                       "5",
                       "error",
                       "/a/A.java",
                       "3",
                       "7",
                       "3",
                       "12",
                       "cannot find symbol\n  symbol: x",
                       "note",
                       "",
                       "0",
                       "0",
                       "0",
                       "0",
                       "Note: recompile"}
            << std::optional(Answer{K::Diagnostics,
                                    "5",
                                    {},
                                    {{"/a/A.java", 3, 7, 3, 12, DiagnosticKind::Error,
                                      "cannot find symbol\n  symbol: x"},
                                     {"", 0, 0, 0, 0, DiagnosticKind::Note, "Note: recompile"}}});
        // Seven fields after the id, one short of a full group, so the whole answer is rejected.
        QTest::newRow("a diagnostic short of a field")
            << Strings{"diagnostics", "6", "error", "A.java", "1", "1", "1", "2"}
            << std::optional<Answer>();
        QTest::newRow("an unknown kind")
            << Strings{"diagnostics", "7", "fatal", "A.java", "1", "1", "1", "2", "m"}
            << std::optional<Answer>();
        QTest::newRow("a line that is no number")
            << Strings{"diagnostics", "8", "error", "A.java", "one", "1", "1", "2", "m"}
            << std::optional<Answer>();
        QTest::newRow("a negative column")
            << Strings{"diagnostics", "9", "error", "A.java", "1", "-1", "1", "2", "m"}
            << std::optional<Answer>();
        QTest::newRow("an unknown answer") << Strings{"hello"} << std::optional<Answer>();
        QTest::newRow("nothing") << Strings{} << std::optional<Answer>();
    }
    void answers()
    {
        QFETCH(Strings, message);
        QFETCH(std::optional<Answer>, answer);
        const std::optional<Answer> parsed = parseAnswer(message);
        // Presence is compared first, so the dereference below happens only when both values
        // exist.
        QCOMPARE(parsed.has_value(), answer.has_value());
        if (answer)
            QVERIFY(*parsed == *answer);
    }
};

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(TestCheckerProtocol)
#include "tst_checkerprotocol.moc"
