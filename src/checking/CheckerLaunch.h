#pragma once

#include <QString>
#include <QStringList>

// How to start our checker program: a program and its arguments, each handed over as it is
// (never through a shell). When the checker cannot be started at all, `unavailable` says why
// and the rest is empty.
struct CheckerCommand {
    QString program;
    QStringList arguments;
    QString unavailable;
    bool operator==(const CheckerCommand &) const = default;
};

namespace CheckerLaunch {

inline constexpr char jarName[] = "zephlyn-checker.jar";

// The checker's jar for a program in `applicationDir` (beside it, or in the data folder of its
// installation); empty when there is none.
QString checkerJar(const QString &applicationDir);

// "Errors are not marked as you type: " and why.
QString notMarked(const QString &why);

// The checker run by `java` (the chosen JDK's launcher; empty when no JDK was found) from
// `jar` (empty when missing), with a heap of at most 256 MB: a file too large for it is
// answered as not checked.
CheckerCommand command(const QString &java, const QString &jar);

} // namespace CheckerLaunch
