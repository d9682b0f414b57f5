#pragma once

#include <QString>

#include <optional>

// What Run Application last ran for each source file during this run of Zephlyn, so that
// the window opens with the class, arguments and input file the user chose rather than the
// guessed ones.
struct RunChoice {
    QString className;
    QString arguments;
    QString inputFile; // empty: the input is typed
    bool operator==(const RunChoice &) const = default;
};

std::optional<RunChoice> rememberedRun(const QString &sourcePath);
void rememberRun(const QString &sourcePath, const RunChoice &choice);
