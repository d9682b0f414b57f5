#pragma once

#include "ToolProcess.h"

#include <QString>
#include <QStringList>

// Opens a terminal for the user in `folder`. The program that worked last is remembered in
// the setting "cmdPath"; without it the usual terminals are tried, and when none starts the
// user may point to one. When the remembered one no longer starts, the user is asked again.
void startCommandWindow(const QString &folder);

// The terminals tried, in order, when the remembered one does not start: the user's
// $TERMINAL when set, then the desktop's launchers and the common terminals by name.
QStringList terminalGuesses();

// A terminal and the arguments that make it open in `folder`: each known terminal has its
// own option; any other starts in the folder it is started in.
ToolCommand terminalCommand(const QString &program, const QString &folder);

// The remembered setting as a command: the program it names (a name or a path, taken whole,
// blanks and all) with the arguments that open it in `folder`.
ToolCommand rememberedTerminal(const QString &cmdPath, const QString &folder);
