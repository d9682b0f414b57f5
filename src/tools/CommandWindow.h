#pragma once

#include <QString>
#include <QStringList>

// Opens a terminal for the user in the current directory. The program that worked last is
// remembered in the setting "cmdPath"; without it the usual terminals are tried, and when
// none starts the user may point to one.
void StartCommandWindow();

// The terminals tried, in order, when the remembered one does not start.
QStringList CommandPromptGuesses();

// Starts a program in the current directory with a window of its own and does not wait for
// it. `commandLine` is a program and its arguments (split by the platform's quoting rules,
// never run through a shell) or the full path of a program file. False when it cannot be
// started, an empty command line included.
bool StartProgram(const QString &commandLine);
