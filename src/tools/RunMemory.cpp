/*
 * Keeps the last RunChoice per source path in one static hash for the process's lifetime;
 * remembering a path again replaces its earlier choice.
 */
#include "RunMemory.h"

#include <QHash>

namespace {

QHash<QString, RunChoice> &choices()
{
    static QHash<QString, RunChoice> byPath;
    return byPath;
}

} // namespace

std::optional<RunChoice> rememberedRun(const QString &sourcePath)
{
    const auto found = choices().constFind(sourcePath);
    if (found == choices().constEnd())
        return std::nullopt;
    return *found;
}

void rememberRun(const QString &sourcePath, const RunChoice &choice)
{
    choices().insert(sourcePath, choice);
}
