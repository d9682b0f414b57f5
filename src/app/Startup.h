#pragma once

#include <QString>
#include <QStringList>

class frmMDI;

namespace Startup {

// The command line as one text: a path is never split at its blanks.
QString commandLineOf(const QStringList &arguments);

// Runs the program in a QApplication that exists: returns the process's exit code.
int run(const QString &commandLine);

// What happens when the splash closes: the frame shows, the command line's file opens,
// and a first run offers the Options dialog. A relative path is taken from `startFolder`.
void afterSplash(frmMDI &frame, const QString &commandLine, const QString &startFolder = QString());

} // namespace Startup
