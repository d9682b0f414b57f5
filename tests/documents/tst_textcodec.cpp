/*
 * Checks the codec that turns file bytes into text and back, the line break normaliser, and the
 * file commands that load and save editor text. Decoding maps each valid UTF-8 sequence to its
 * character and each byte outside one to a lone unit whose low byte is that byte, such as 0xE9 to
 * U+DCE9, so encoding gives the bytes back. The editor form also turns a few valid sequences into
 * such units. Loading is checked against decoding, normalising and converting one after another,
 * and formatOfFile ties the detected line break format to the text shown and the bytes saved.
 */
#include "documents/FileCommands.h"
#include "documents/LineBreaks.h"
#include "documents/TextBox.h"
#include "documents/TextCodec.h"
#include "editor/TextStore.h"

#include <QTest>

// Bytes written as C escapes ("\xE9") need the literal split from following hex digits.
static QByteArray bytes(const char *data, qsizetype size)
{
    // Taking a pointer and a size keeps embedded NUL bytes, which a constructor that stops at the
    // first NUL would lose.
    return QByteArray(data, size);
}
// sizeof a literal counts its closing NUL, so one is taken off: "a\0b\0" has sizeof 5 and gives 4
// bytes.
#define BYTES(literal) bytes(literal, sizeof(literal) - 1)

class TestTextCodec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decode_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << BYTES("class A {}") << QStringLiteral("class A {}");
        QTest::newRow("utf-8 letters") << BYTES("Gr\xC3\xBC\xC3\x9F"
                                                "e \xE2\x82\xAC")
                                       << QStringLiteral(u"Grüße €");
        QTest::newRow("outside the BMP") << BYTES("\xF0\x9F\x98\x80") << QStringLiteral(u"😀");
        // A leading byte order mark is decoded to U+FEFF and kept, so encoding writes it back.
        QTest::newRow("byte order mark kept")
            << BYTES("\xEF\xBB\xBFx") << QStringLiteral(u"\uFEFFx");
        QTest::newRow("NUL bytes") << BYTES("a\0b\0") << QString::fromUtf16(u"a\0b\0", 4);
        // A lone 0xE9 is not valid UTF-8, so it becomes an escape unit rather than a letter of a
        // single-byte code page.
        QTest::newRow("windows-1252 e acute") << BYTES("caf\xE9") << QStringLiteral(u"caf\xDCE9");
        QTest::newRow("lone continuation") << BYTES("\x80z") << QStringLiteral(u"\xDC80z");
        // A sequence cut off at the end escapes each of its bytes.
        QTest::newRow("cut-off sequence at the end")
            << BYTES("a\xE2\x82") << QStringLiteral(u"a\xDCE2\xDC82");
        // Overlong forms, encoded surrogates and values above U+10FFFF are refused the same way,
        // byte by byte.
        QTest::newRow("overlong slash") << BYTES("\xC0\xAF") << QStringLiteral(u"\xDCC0\xDCAF");
        QTest::newRow("encoded surrogate")
            << BYTES("\xED\xA0\x80") << QStringLiteral(u"\xDCED\xDCA0\xDC80");
        QTest::newRow("above U+10FFFF")
            << BYTES("\xF4\x90\x80\x80") << QStringLiteral(u"\xDCF4\xDC90\xDC80\xDC80");
        // Decoding resumes right after a bad byte: 0xFF is escaped, and the following C3 A9 still
        // gives é.
        QTest::newRow("valid after invalid")
            << BYTES("\xFF\xC3\xA9") << QStringLiteral(u"\xDCFF\xE9");
    }
    void decode()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, text);
        QCOMPARE(TextCodec::decode(file), text);
        // Encoding must give back the exact bytes of every row.
        QCOMPARE(TextCodec::encode(text), file);
    }

    void everyByteSurvives()
    {
        // All 256 byte values, in every pairing, decode and encode back unchanged.
        QByteArray file;
        // a and b run over all byte values, giving 131072 bytes that hold every ordered pair of
        // values.
        for (int a = 0; a < 256; ++a) {
            for (int b = 0; b < 256; ++b) {
                file.append(char(a));
                file.append(char(b));
            }
        }
        QCOMPARE(TextCodec::encode(TextCodec::decode(file)), file);
        // The editor form must round-trip just as exactly.
        QCOMPARE(TextCodec::encode(TextCodec::decodeForEditor(file)), file);
    }

    void editorBreaksStayBytes_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("text");
        // decodeForEditor keeps U+2029 as three escape units instead of one character, and encode
        // still writes its original bytes.
        QTest::newRow("paragraph separator") << BYTES("a\xE2\x80\xA9"
                                                      "b")
                                             << QStringLiteral(u"a\xDCE2\xDC80\xDCA9"
                                                               "b");
        QTest::newRow("frame markers") << BYTES("\xEF\xB7\x90\xEF\xB7\x91")
                                       << QStringLiteral(u"\xDCEF\xDCB7\xDC90\xDCEF\xDCB7\xDC91");
        // U+2028 and the no-break space stay characters in the editor form.
        QTest::newRow("line separator and no-break space are characters")
            << BYTES("\xE2\x80\xA8\xC2\xA0") << QStringLiteral(u"\u2028\u00A0");
    }
    void editorBreaksStayBytes()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, text);
        QCOMPARE(TextCodec::decodeForEditor(file), text);
        QCOMPARE(TextCodec::encode(text), file);
    }

    void unpairedSurrogatesHaveNoByte()
    {
        // D800 and DC7F are not escapes, since DC7F lies below DC80, so each becomes EF BF BD, the
        // UTF-8 of U+FFFD.
        QCOMPARE(TextCodec::encode(QStringLiteral(u"a\xD800"
                                                  "b\xDC7F")),
                 BYTES("a\xEF\xBF\xBD"
                       "b\xEF\xBF\xBD"));
    }

    // Long texts are encoded a block of units at a time: a character of every kind, at every
    // place in and across a block, must give its bytes, with each LF as the line break asked for.
    void everyPlaceInABlock_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("two bytes") << QStringLiteral(u"\u00e9") << BYTES("\xC3\xA9");
        QTest::newRow("three bytes") << QStringLiteral(u"\u20ac") << BYTES("\xE2\x82\xAC");
        QTest::newRow("surrogate pair")
            << QString::fromUcs4(U"\U0001F600") << BYTES("\xF0\x9F\x98\x80");
        QTest::newRow("byte escape") << QStringLiteral(u"\xDCE9") << BYTES("\xE9");
        QTest::newRow("unpaired surrogate") << QStringLiteral(u"\xD800") << BYTES("\xEF\xBF\xBD");
        QTest::newRow("line feed") << QStringLiteral("\n") << BYTES("<break>");
        QTest::newRow("NUL") << QString(QChar(0)) << QByteArray(1, '\0');
    }
    void everyPlaceInABlock()
    {
        QFETCH(QString, character);
        QFETCH(QByteArray, file);
        // at runs over every start where the character fits in 40 units, so a two-unit surrogate
        // pair gets starts 0 to 38.
        const qsizetype length = 40;
        for (qsizetype at = 0; at + character.size() <= length; ++at) {
            const qsizetype after = length - at - character.size();
            // An LF a little further on, so that blocks hold a line break beside the character.
            const QString text = QString(at, u'a') + character + QString(after, u'b') + u'\n';
            // Each text is encoded once with an LF and once with a CR-LF line break.
            for (const QByteArray &lineBreak : {QByteArray("\n"), QByteArray("\r\n")}) {
                QByteArray expected =
                    QByteArray(at, 'a') + file + QByteArray(after, 'b') + "<break>";
                // Every "<break>" in the expected bytes becomes the line break in use: the one
                // from the text's final LF, and also the one in the line feed row.
                expected.replace("<break>", lineBreak);
                // The result must end with the third argument's bytes, placed after the encoded
                // text.
                QCOMPARE(TextCodec::encode(text, lineBreak, "!"), expected + '!');
            }
        }
    }

    // Only a final CR-LF in the loaded text is dropped, while LF, CR and LF-CR each count as one
    // break and become CR-LF. So "a\r\r\n" first gives "a\r\n\r\n" and then loses its last CR-LF.
    void normalise_data()
    {
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QString>("shown");
        QTest::newRow("written by the program") << "a\r\nb\r\n"
                                                << "a\r\nb";
        QTest::newRow("only one final CR-LF goes") << "a\r\n\r\n"
                                                   << "a\r\n";
        QTest::newRow("LF line ends") << "a\nb\n"
                                      << "a\r\nb\r\n";
        QTest::newRow("LF first") << "\nx"
                                  << "\r\nx";
        QTest::newRow("lone CR at the end") << "x\r"
                                            << "x\r\n";
        QTest::newRow("CR line ends") << "a\rb\r"
                                      << "a\r\nb\r\n";
        QTest::newRow("LF-CR pairs") << "a\n\rb"
                                     << "a\r\n\r\nb";
        QTest::newRow("mixed") << "a\r\nb\nc\rd"
                               << "a\r\nb\r\nc\r\nd";
        QTest::newRow("CR CR LF") << "a\r\r\n"
                                  << "a\r\n";
        QTest::newRow("empty") << ""
                               << "";
    }
    void normalise()
    {
        QFETCH(QString, loaded);
        QFETCH(QString, shown);
        QCOMPARE(LineBreaks::normaliseLoadedText(loaded), shown);
    }

    // Open takes a file's bytes straight to the text box's form; it must give what decoding,
    // normalising and converting one after the other give.
    void editorTextOfFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("shown");
        // The editor form writes each break as a lone LF, and a file holding only one CR-LF shows
        // as empty.
        QTest::newRow("written by the program") << BYTES("a\r\nb\r\n") << QStringLiteral("a\nb");
        QTest::newRow("only one final CR-LF goes") << BYTES("a\r\n\r\n") << QStringLiteral("a\n");
        QTest::newRow("LF line ends") << BYTES("a\nb\n") << QStringLiteral("a\nb\n");
        QTest::newRow("LF first") << BYTES("\nx") << QStringLiteral("\nx");
        QTest::newRow("lone CR at the end") << BYTES("x\r") << QStringLiteral("x\n");
        QTest::newRow("LF-CR pairs") << BYTES("a\n\rb") << QStringLiteral("a\n\nb");
        QTest::newRow("mixed") << BYTES("a\r\nb\nc\rd") << QStringLiteral("a\nb\nc\nd");
        QTest::newRow("CR CR LF") << BYTES("a\r\r\n") << QStringLiteral("a\n");
        QTest::newRow("only CR-LF") << BYTES("\r\n") << QString();
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("cut-off sequence before the final CR-LF")
            << BYTES("a\xE2\x82\r\n") << QStringLiteral(u"a\xDCE2\xDC82");
        // Bad bytes beside CR, LF and CR-LF stay escapes while each break becomes one LF, and the
        // final U+2029 is escaped as in the editor form.
        QTest::newRow("invalid bytes around breaks")
            << BYTES("\xFF\r\xC3\xA9\n\xE9\r\n\xE2\x80\xA9")
            << QStringLiteral(u"\xDCFF\n\xE9\n\xDCE9\n\xDCE2\xDC80\xDCA9");
    }
    void editorTextOfFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, shown);
        const QString text = FileCommands::editorTextOfFile(file);
        QCOMPARE(text, shown);
        // The loaded string must already hold TextStore::roomForEdits(size) spare units beyond its
        // text.
        QVERIFY(text.capacity() >= text.size() + TextStore::roomForEdits(text.size()));
        // The direct path must match textOfFile followed by toEditorLineBreaks.
        QCOMPARE(toEditorLineBreaks(FileCommands::textOfFile(file)), shown);
    }

    void formatOfFile_data()
    {
        using Format = LineBreaks::Format;
        QTest::addColumn<QByteArray>("file");
        // withoutBreaks is the format a file takes only when it has no line break.
        QTest::addColumn<Format>("withoutBreaks");
        QTest::addColumn<Format>("format");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("CR-LF") << BYTES("a\r\nb\r\n") << Format::LineFeed << Format::CrLf
                               << QStringLiteral("a\nb") << BYTES("a\r\nb\r\n");
        // A file ending in one LF shows without it and saves with it again.
        QTest::newRow("LF") << BYTES("a\nb\n") << Format::CrLf << Format::LineFeed
                            << QStringLiteral("a\nb") << BYTES("a\nb\n");
        // With LF, only one final LF is dropped on load, so "a\n\n" shows as "a\n" and saves with
        // two again.
        QTest::newRow("LF, two at the end") << BYTES("a\n\n") << Format::CrLf << Format::LineFeed
                                            << QStringLiteral("a\n") << BYTES("a\n\n");
        // LF with none at the end gives LineFeedNoEnd, which saves no final break.
        QTest::newRow("LF, none at the end")
            << BYTES("a\nb") << Format::CrLf << Format::LineFeedNoEnd << QStringLiteral("a\nb")
            << BYTES("a\nb");
        // A file holding both LF and CR-LF gets CrLf here, and saving writes every break as CR-LF.
        QTest::newRow("LF then CR-LF") << BYTES("a\nb\r\n") << Format::LineFeed << Format::CrLf
                                       << QStringLiteral("a\nb") << BYTES("a\r\nb\r\n");
        // The final LF stays in the shown text, so CrLf writes each of its three breaks as CR-LF
        // and adds one more at the end.
        QTest::newRow("LF and a lone CR")
            << BYTES("a\nb\rc\n") << Format::LineFeed << Format::CrLf << QStringLiteral("a\nb\nc\n")
            << BYTES("a\r\nb\r\nc\r\n\r\n");
        // Without breaks the given format is used and one break of it is added on save, so an
        // empty file saves as a single LF.
        QTest::newRow("no line break, CR-LF")
            << BYTES("a") << Format::CrLf << Format::CrLf << QStringLiteral("a") << BYTES("a\r\n");
        QTest::newRow("no line break, LF") << BYTES("a") << Format::LineFeed << Format::LineFeed
                                           << QStringLiteral("a") << BYTES("a\n");
        QTest::newRow("empty") << QByteArray() << Format::LineFeed << Format::LineFeed << QString()
                               << BYTES("\n");
    }
    // The format of a file's bytes, the text they show in it and the bytes that text gives
    // back: the file's own, except that a file without line breaks takes the given format.
    void formatOfFile()
    {
        using Format = LineBreaks::Format;
        QFETCH(QByteArray, file);
        QFETCH(Format, withoutBreaks);
        QFETCH(Format, format);
        QFETCH(QString, shown);
        QFETCH(QByteArray, saved);
        // The checks chain: the detected format picks the shown text, which must save as the
        // expected bytes.
        QCOMPARE(LineBreaks::formatOfFile(file, withoutBreaks), format);
        QCOMPARE(FileCommands::editorTextOfFile(file, format), shown);
        QCOMPARE(FileCommands::fileOfEditorText(shown, format), saved);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, without a GUI application object.
QTEST_GUILESS_MAIN(TestTextCodec)
#include "tst_textcodec.moc"
