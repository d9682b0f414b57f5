#pragma once

#include "DOSOutputs.h"

#include <QString>
#include <QStringList>

// Opens a terminal for the user in the current directory. The program that worked last is
// remembered in the setting "cmdPath"; without it the usual terminals are tried, and when
// none starts the user may point to one.
void StartCommandWindow();

// The terminals tried, in order, when the remembered one does not start: the user's
// $TERMINAL when set, then the desktop's launchers and the common terminals by name.
QStringList CommandPromptGuesses();

// A terminal and the arguments that make it open in `folder`: each known terminal has its
// own option; any other starts in the folder it is started in.
ToolCommand TerminalCommand(const QString &program, const QString &folder);

// The remembered setting as a command: the program it names (a name or a path, taken whole,
// blanks and all) with the arguments that open it in `folder`.
ToolCommand RememberedTerminal(const QString &cmdPath, const QString &folder);

// Starts a program in the current directory with a window of its own and does not wait for
// it. False when it cannot be started, an empty program included.
bool StartProgram(const ToolCommand &command);
