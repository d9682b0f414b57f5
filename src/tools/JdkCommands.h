#pragma once

#include "ToolProcess.h"
#include "jdk/JdkChoice.h"

#include <QString>

// The javac and java command lines of a chosen JDK: its programs by their full paths, the
// class path, and the user's "javac options" and "java options" split into arguments by the
// rules of the run arguments (splitUserArguments), never by a shell. The user's options come
// after ours, so that one given twice is the user's (both tools take the last): a class path or
// an encoding of the user's own wins. An "@file" among them is the user's choice and reaches
// the tool as it is; the class path is one argument of absolute paths (classPathText) and the
// source's path never looks like an option (pathArgument).

// javac reading and writing UTF-8, with the class path and the options, on the source's path
// below its package root (the last argument). An empty class path gives no class path option.
ToolCommand jdkCompileCommand(const QString &javac, const QString &javacOptions,
                              const QString &classPath, const QString &pathBelowRoot);

// java writing UTF-8, with the class path and the options, on the class, followed by the
// program's arguments: everything after the class is the program's.
ToolCommand jdkRunCommand(const QString &java, const QString &javaOptions, const QString &classPath,
                          const QString &className, const QString &arguments);

// The applet viewer of `jdk` on a page in the current directory: the JDK's own appletviewer
// when it has one; for the JDK of the search path (or none), an appletviewer the search path
// has (`appletviewerOnPath`, empty for none); else our viewer in `ownViewerJar` run by the
// JDK's java. Without a JDK, or with none of these, appletviewer by name, so that its failed
// start says what is missing.
ToolCommand jdkAppletViewerCommand(const ToolJdk &jdk, const QString &pageName,
                                   const QString &ownViewerJar, const QString &appletviewerOnPath);
