#include "SafeWrite.h"

#include <QSaveFile>

std::optional<WriteFailure> writeFileSafely(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // Writing in place when the folder refuses a new file would bring back the risk of a
    // half-written file; such a save fails instead.
    file.setDirectWriteFallback(false);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return std::nullopt;
    WriteFailure failure{int(file.error()), file.errorString()};
    file.cancelWriting();
    if (failure.number == 0)
        failure.number = int(QFileDevice::UnspecifiedError);
    return failure;
}
