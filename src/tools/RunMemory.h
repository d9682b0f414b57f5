#pragma once

#include <QString>

#include <optional>

// What Run Application last ran for each source file during this run of Zephlyn, so that
// the window opens with the class and arguments the user chose rather than the guessed ones.
struct RunChoice {
    QString className;
    QString arguments;
    bool operator==(const RunChoice &) const = default;
};

std::optional<RunChoice> rememberedRun(const QString &sourcePath);
void rememberRun(const QString &sourcePath, const RunChoice &choice);
