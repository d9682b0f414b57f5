/*
 * Maps a folder's file names to test cases, and writes new cases into the folder. Names ending in
 * .in, .out or .args are grouped by the name before the suffix; .in and .out files make a case,
 * and an .args file only attaches to one. The cases are sorted in a natural order that compares
 * digit runs by value. Helpers read the expected output up to a size limit and read the first
 * arguments line. saveTestCase checks the name, writes every file to a temporary beside its
 * target, and only then renames them all.
 */
#include "TestCaseFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Caps how much of an arguments file readLine takes.
constexpr qsizetype LongestArgumentsLine = qsizetype(64) * 1024;
// File names are at most 255 bytes, and the longest of a case's is NAME.args.
constexpr qsizetype LongestName = 255 - 5;

QString suffixOf(const QString &fileName)
{
    // The size check refuses a name that is only the suffix, such as ".in", which would give an
    // empty case name.
    for (const char *suffix : {".in", ".out", ".args"}) {
        if (fileName.endsWith(QLatin1String(suffix)) &&
            fileName.size() > qsizetype(qstrlen(suffix)))
            return QLatin1String(suffix);
    }
    return QString();
}

// The next run of digits or of other characters of `name`, from `at`.
QStringView runAt(const QString &name, qsizetype at)
{
    // The first character decides whether this is a digit run or a text run; `at` must be inside
    // `name`, and the caller's loop makes sure it is.
    const bool digits = name.at(at).isDigit();
    qsizetype end = at;
    while (end < name.size() && name.at(end).isDigit() == digits)
        ++end;
    return QStringView(name).mid(at, end - at);
}

int compareNumbers(QStringView a, QStringView b)
{
    // Leading zeros are dropped, but one digit is kept: "007" and "7" compare equal, and "000"
    // becomes "0". After that, the longer run is the larger number, so "10" comes after "9".
    while (a.size() > 1 && a.front() == u'0')
        a = a.mid(1);
    while (b.size() > 1 && b.front() == u'0')
        b = b.mid(1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // With equal lengths, the digit characters compare in the same order as their values.
    return a.compare(b);
}

// Writes the bytes, or a copy of the file `copyOf`, to `out`.
bool writeContent(QIODevice &out, const QByteArray &bytes, const QString &copyOf, QString &error)
{
    // A short write fails but leaves `error` empty, so the caller reports the device's errorString
    // instead.
    if (copyOf.isEmpty())
        return out.write(bytes) == bytes.size();
    QFile source(copyOf);
    if (!source.open(QIODevice::ReadOnly)) {
        error = source.errorString();
        return false;
    }
    while (!source.atEnd()) {
        // Copies in blocks of 1 MiB, so a large input file is never held whole in memory.
        const QByteArray block = source.read(1 << 20);
        // An empty block is a failure only when the file reports an error; otherwise the loop
        // checks atEnd again.
        if (block.isEmpty() && source.error() != QFileDevice::NoError) {
            error = source.errorString();
            return false;
        }
        if (out.write(block) != block.size())
            return false;
    }
    return true;
}

} // namespace

QString testFolderFor(const QString &sourceFile)
{
    const QFileInfo source(sourceFile);
    // completeBaseName drops only the last suffix: Average.java gives Average.tests beside it, and
    // a.b.java gives a.b.tests.
    return source.dir().filePath(source.completeBaseName() + QStringLiteral(".tests"));
}

bool testCaseNameLess(const QString &a, const QString &b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    // Each index moves on by its own run's length, because runs of equal value such as "01" and
    // "1" differ in length.
    while (i < a.size() && j < b.size()) {
        const QStringView x = runAt(a, i);
        const QStringView y = runAt(b, j);
        int order = 0;
        // Two digit runs compare by value; any other pair compares as text without regard to case.
        // For "case2" against "case10", "case" ties, then 2 is less than 10.
        if (x.front().isDigit() && y.front().isDigit())
            order = compareNumbers(x, y);
        else
            order = x.compare(y, Qt::CaseInsensitive);
        if (order != 0)
            return order < 0;
        i += x.size();
        j += y.size();
    }
    // When one name runs out while the other goes on, the one that ran out comes first.
    if ((i < a.size()) != (j < b.size()))
        return j < b.size();
    // Names that tie in this order, such as "a1" and "A01", fall back to a plain comparison, so
    // different names still get a fixed order.
    return a < b;
}

QList<TestCase> testCasesFromNames(const QString &folder, const QStringList &fileNames)
{
    const QDir dir(folder);
    QHash<QString, TestCase> cases;
    QHash<QString, QString> arguments;
    for (const QString &fileName : fileNames) {
        const QString suffix = suffixOf(fileName);
        // Files with other suffixes are skipped, and so are names starting with ".".
        if (suffix.isEmpty() || fileName.startsWith(u'.'))
            continue;
        const QString name = fileName.chopped(suffix.size());
        const QString path = dir.filePath(fileName);
        // .args files are kept apart, so an arguments file on its own makes no case.
        if (suffix == u".args") {
            arguments.insert(name, path);
            continue;
        }
        // operator[] creates the case at its first .in or .out file; the other file fills in the
        // second path.
        TestCase &testCase = cases[name];
        testCase.name = name;
        (suffix == u".in" ? testCase.inputFile : testCase.expectedFile) = path;
    }
    QList<TestCase> found;
    // Each case is copied so its arguments path can be added (empty when none was seen); the sort
    // then replaces the hash's order.
    for (TestCase testCase : std::as_const(cases)) {
        testCase.argumentsFile = arguments.value(testCase.name);
        found.append(testCase);
    }
    std::sort(found.begin(), found.end(), [](const TestCase &a, const TestCase &b) {
        return testCaseNameLess(a.name, b.name);
    });
    return found;
}

QList<TestCase> discoverTestCases(const QString &folder)
{
    const QDir dir(folder);
    // Hidden files are listed as well; testCasesFromNames drops those whose names start with ".".
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::Readable);
    return testCasesFromNames(folder, names);
}

ExpectedOutput readExpectedOutput(const QString &file, qsizetype limit)
{
    QFile expected(file);
    if (!expected.open(QIODevice::ReadOnly))
        return {{},
                QFileInfo(file).fileName() + QStringLiteral(" cannot be read: ") +
                    expected.errorString()};
    // Reads one byte past the limit: getting more than `limit` bytes shows the file is too large
    // without reading all of it.
    QByteArray bytes = expected.read(limit + 1);
    // limit >> 20 gives whole megabytes for the message, so 16777216 is shown as 16 MB.
    if (bytes.size() > limit) {
        return {
            {},
            QFileInfo(file).fileName() +
                QStringLiteral(" is larger than a case's output may be (%1 MB).").arg(limit >> 20)};
    }
    return {bytes, {}};
}

QString readArgumentsLine(const QString &file)
{
    QFile arguments(file);
    if (!arguments.open(QIODevice::ReadOnly))
        return QString();
    QByteArray line = arguments.readLine(LongestArgumentsLine);
    // Both CR and LF are trimmed, so a file with CR-LF line breaks gives the same line.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

QString testCaseNameProblem(const QString &name)
{
    // Each name gets the first problem that applies in this order, so a name of only blanks is
    // asked for a name, not told about blanks at its ends.
    if (name.trimmed().isEmpty())
        return QStringLiteral("Please give the test case a name.");
    if (name.front().isSpace() || name.back().isSpace())
        return QStringLiteral("A test case name cannot begin or end with a blank.");
    if (name.startsWith(u'.'))
        return QStringLiteral("A test case name cannot begin with \".\".");
    if (name.contains(u'/'))
        return QStringLiteral("A test case name cannot contain \"/\".");
    // Line breaks and tabs belong to Other_Control, so this check refuses them.
    if (std::any_of(name.begin(), name.end(),
                    [](QChar c) { return c.category() == QChar::Other_Control; }))
        return QStringLiteral("A test case name cannot contain line breaks or control characters.");
    // isValidUtf16 fails on an unpaired surrogate, which has no UTF-8 form.
    if (!name.isValidUtf16())
        return QStringLiteral("A test case name cannot contain characters that are not text.");
    // The count is in UTF-8 bytes: 125 two-byte letters make 250 bytes and fit, while 126 make 252
    // and do not.
    if (name.toUtf8().size() > LongestName)
        return QStringLiteral("A test case name can be at most %1 bytes long.").arg(LongestName);
    return QString();
}

SaveCaseResult saveTestCase(const QString &folder, const NewTestCase &testCase, bool replace)
{
    using Status = SaveCaseResult::Status;
    if (const QString problem = testCaseNameProblem(testCase.name); !problem.isEmpty())
        return {Status::Invalid, problem};
    const QDir dir(folder);
    const QString base = dir.filePath(testCase.name);
    const QString inputPath = base + QStringLiteral(".in");
    const QString expectedPath = base + QStringLiteral(".out");
    const QString argumentsPath = base + QStringLiteral(".args");
    // Without replace, an existing file with any of the three names counts as an existing case. A
    // symlink counts even when it points nowhere, which exists alone would not catch.
    if (!replace) {
        for (const QString &path : {inputPath, expectedPath, argumentsPath}) {
            if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
                return {Status::Exists, {}};
        }
    }
    // mkpath(".") makes the folder and any of its missing parents.
    if (!dir.mkpath(QStringLiteral("."))) {
        return {Status::Failed,
                QStringLiteral("The folder ") + folder + QStringLiteral(" cannot be made.")};
    }
    struct File {
        QString path;
        QByteArray bytes;
        QString copyOf;
    };
    // The input is copied from inputFile when one is given, and written from `input` otherwise;
    // the expected output is always written, even when it is empty.
    QList<File> files{{inputPath, testCase.input, testCase.inputFile},
                      {expectedPath, testCase.expectedOutput, {}}};
    // The .args file holds one line: the arguments followed by a line break.
    if (testCase.arguments)
        files.append({argumentsPath, testCase.arguments->toUtf8() + '\n', {}});
    const auto failed = [](const QString &path, const QString &error) {
        return SaveCaseResult{Status::Failed, QFileInfo(path).fileName() +
                                                  QStringLiteral(" cannot be written: ") + error};
    };
    // Every file is written whole beside its place first (under a name no case has), and
    // only then are they given their names: a failure leaves the folder as it was.
    std::vector<std::unique_ptr<QTemporaryFile>> written;
    for (const File &file : files) {
        // The template keeps the temporary in the target's own folder, so the later rename stays
        // within that folder.
        auto temporary = std::make_unique<QTemporaryFile>(file.path + QStringLiteral(".XXXXXX"));
        QString error;
        // When writeContent set no error, the temporary's errorString says why the step failed.
        if (!temporary->open() || !writeContent(*temporary, file.bytes, file.copyOf, error) ||
            !temporary->flush())
            return failed(file.path, error.isEmpty() ? temporary->errorString() : error);
        // Each temporary still removes itself when destroyed, so any early return deletes all the
        // temporaries written so far.
        written.push_back(std::move(temporary));
    }
    QStringList placed;
    for (qsizetype i = 0; i < files.size(); ++i) {
        QTemporaryFile &temporary = *written[size_t(i)];
        const QString &path = files.at(i).path;
        // Closing keeps the file on disk; auto-removal acts only when the object is destroyed.
        temporary.close();
        // rename(2) replaces; QFile's rename never does.
        const bool ok = replace ? ::rename(QFile::encodeName(temporary.fileName()).constData(),
                                           QFile::encodeName(path).constData()) == 0
                                : temporary.rename(path);
        if (!ok) {
            // errno is read straight after rename, before any other call can change it.
            const QString error =
                replace ? QString::fromLocal8Bit(std::strerror(errno)) : temporary.errorString();
            // Without replace, the files of this case already renamed are removed. If the target
            // exists now, it appeared after the check above, so the result is Exists.
            if (!replace) {
                for (const QString &done : placed)
                    QFile::remove(done);
                if (QFileInfo::exists(path))
                    return {Status::Exists, {}};
            }
            return failed(path, error);
        }
        // Now that it has its name, the file must outlive the temporary object.
        temporary.setAutoRemove(false);
        placed.append(path);
    }
    // A case replaced keeps no arguments of the old one.
    if (replace && !testCase.arguments)
        QFile::remove(argumentsPath);
    // Saved is returned only after every file has its name.
    return {Status::Saved, {}};
}
