#pragma once

#include "SingleInstance.h"

#include <QString>
#include <QStringList>

class MainFrame;

namespace Startup {

// The start test for a start with `files` (none: the running instance is asked to flash):
// unless it says RunHere, this process must end without showing a window.
SingleInstance::HandOff handOffToRunningInstance(const QStringList &files);

// Runs the program in a QApplication that exists: returns the process's exit code.
int run(const QStringList &files);

// What happens when the splash closes: the frame shows, each file of the command line opens
// (at its line and column when it names them; a new file as an empty window that saves to it),
// and a first run offers the Options dialog. A relative path is taken from `startFolder`.
void afterSplash(MainFrame &frame, const QStringList &files,
                 const QString &startFolder = QString());

} // namespace Startup
