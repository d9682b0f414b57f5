// Saving a 10 MB and a 50 MB Java file through the program's own save path (saveActiveDocument
// on an open editor window: encoding, then the safe write), when the file is replaced by a twin
// and when it is rewritten in place (it has a second name); each step alone (encode; safe
// write); and beside them one plain write and fsync of the same bytes to a new file. Prints
// figures; asserts nothing.

#include "BenchSupport.h"
#include "app/MainFrame.h"
#include "documents/DocumentTable.h"
#include "documents/EditorWindow.h"
#include "documents/FileCommands.h"
#include "documents/SafeWrite.h"
#include "documents/TextBox.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace {

void plainWrite(const QString &path, const QByteArray &bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return;
    if (::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size())
        ::fsync(fd);
    ::close(fd);
}

void saveFile(const QString &folder, qsizetype size, int rounds)
{
    const QString path = folder + QStringLiteral("/Save%1.java").arg(size >> 20);
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(javaFile(size, true));
    }
    openDocumentFile(path);
    EditorWindow *window = MainFrame::instance()->activeDocument();
    const QString text = window->textBox()->text();
    const QByteArray bytes = FileCommands::fileOfText(text);

    std::vector<double> replaced, inPlace, encode, safeWrite, plain;
    const QString secondName = path + QStringLiteral(".link");
    for (int r = 0; r < rounds; ++r) {
        replaced.push_back(ms([] { saveActiveDocument(); }));
        ::link(QFile::encodeName(path).constData(), QFile::encodeName(secondName).constData());
        inPlace.push_back(ms([] { saveActiveDocument(); }));
        QFile::remove(secondName);
        encode.push_back(ms([&] { (void)FileCommands::fileOfText(text); }));
        safeWrite.push_back(ms([&] { (void)writeFileSafely(path, bytes); }));
        const QString plainPath = folder + QStringLiteral("/plain");
        plain.push_back(ms([&] { plainWrite(plainPath, bytes); }));
        QFile::remove(plainPath);
    }
    std::printf("%3lld MB | save %7.1f ms, in place %7.1f ms | encode %6.1f  safe write %7.1f | "
                "one write+fsync %7.1f ms\n",
                qlonglong(size >> 20), median(replaced), median(inPlace), median(encode),
                median(safeWrite), median(plain));
    std::fflush(stdout);
    window->closeAgreed();
    QApplication::processEvents();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir; // settings and files of this run only
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    QApplication app(argc, argv);
    Messages::setTestMode(true);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

    MainFrame frame;
    frame.load();
    frame.show();
    std::printf("save, median of %d, files in %s\n", rounds, qPrintable(dir.path()));
    for (const qsizetype size : {qsizetype(10) << 20, qsizetype(50) << 20})
        saveFile(dir.path(), size, rounds);
    return 0;
}
