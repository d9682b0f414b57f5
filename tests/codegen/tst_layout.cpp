/*
 * Checks the indentation helpers and the Layout built from the brace and indent settings, where
 * Indent 0 means tabs and n means n spaces per level. The free helpers and Layout::fromSettings
 * read Settings at each call, so a store between calls changes the next result. braceRule shows
 * how openBrace, line and closeBrace combine into a braced block.
 */
#include "codegen/Layout.h"
#include "settings/Settings.h"

#include "TestSupport.h"

#include <QTest>

class TestLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void helpersFollowTheSettingAtEachCall()
    {
        TestEnvironment env;
        QCOMPARE(newLines(0), QString());
        // Zero or negative counts give an empty string.
        QCOMPARE(newLines(-1), QString());
        QCOMPARE(newLines(2), QStringLiteral("\r\n\r\n"));
        QCOMPARE(indentationFromSettings(0), QString());
        QCOMPARE(indentationFromSettings(3), QStringLiteral("\t\t\t"));
        // Indent 2 is two spaces a level, so three levels make six spaces; storing 0 returns to
        // tabs.
        Settings::Indent.store(2);
        QCOMPARE(indentationFromSettings(3), QStringLiteral("      "));
        Settings::Indent.store(0);
        QCOMPARE(indentationFromSettings(1), QStringLiteral("\t"));
    }

    void layoutFromSettings()
    {
        TestEnvironment env;
        QCOMPARE(Layout::fromSettings().sameLine, true);
        QCOMPARE(Layout::fromSettings().unit, QStringLiteral("\t"));
        Settings::BraceFormat.store(false);
        Settings::Indent.store(4);
        QCOMPARE(Layout::fromSettings().sameLine, false);
        QCOMPARE(Layout::fromSettings().unit, QStringLiteral("    "));
    }

    void braceRule_data()
    {
        QTest::addColumn<bool>("sameLine");
        QTest::addColumn<int>("indent");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("expected");
        // openBrace ends with the break and the indentation of the body line, line(level) starts a
        // new line at that level, and closeBrace puts a break before the brace at its own level.
        QTest::newRow("same line") << true << 0 << 0 << "method(args){\r\n\tcode;\r\n\tcode;\r\n}";
        QTest::newRow("next line")
            << false << 0 << 0 << "method(args)\r\n{\r\n\tcode;\r\n\tcode;\r\n}";
        QTest::newRow("same line, 4 spaces")
            << true << 4 << 0 << "method(args){\r\n    code;\r\n    code;\r\n}";
        // At level 1 the brace lines take one unit and the body takes two.
        QTest::newRow("next line, level 1")
            << false << 0 << 1 << "\tmethod(args)\r\n\t{\r\n\t\tcode;\r\n\t\tcode;\r\n\t}";
    }
    void braceRule()
    {
        QFETCH(bool, sameLine);
        QFETCH(int, indent);
        QFETCH(int, level);
        QFETCH(QString, expected);
        const Layout layout{sameLine, Layout::unitFor(indent)};
        const QString text = layout.indentation(level) + QStringLiteral("method(args)") +
                             layout.openBrace(level) + QStringLiteral("code;") +
                             layout.line(level + 1) + QStringLiteral("code;") +
                             layout.closeBrace(level);
        QCOMPARE(text, expected);
    }
};

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
