#pragma once

#include "ToolProcess.h"
#include "jdk/JdkChoice.h"

#include <QString>
#include <QStringList>

// Opens a terminal for the user in `folder`, with the chosen JDK first on its search path. The
// program that worked last is remembered in the setting "cmdPath" (the Terminal of the
// Options); without it the usual terminals are tried, and when none starts the user may point
// to one, and to another while the one pointed to does not start. When the remembered one no
// longer starts, the user is asked again rather than the setting replaced.
void startCommandWindow(const QString &folder);

// The terminals tried, in order, when the remembered one does not start: the user's
// $TERMINAL when set, then the desktop's launchers and the common terminals by name.
QStringList terminalGuesses();

// A terminal and the arguments that make it open in `folder`: each known terminal has its
// own option; any other starts in the folder it is started in.
ToolCommand terminalCommand(const QString &program, const QString &folder);

// The environment of a terminal opened for `jdk`: `base` with the JDK's bin folder first on
// the search path and JAVA_HOME naming it, so that javac and java typed there are the ones
// the tools use; `base` as it is without a JDK.
QProcessEnvironment terminalEnvironment(QProcessEnvironment base, const ToolJdk &jdk);

// The remembered setting as a command: the program it names (a name or a path, taken whole,
// blanks and all) with the arguments that open it in `folder`.
ToolCommand rememberedTerminal(const QString &cmdPath, const QString &folder);
