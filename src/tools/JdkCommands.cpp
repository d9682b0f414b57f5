/*
 * Builds the javac, java and applet viewer commands by reshaping the plain commands from
 * compileCommand, runCommand and appletViewerCommand: the program becomes the JDK's, and the class
 * path and the user's options go in before the trailing source or class.
 */
#include "JdkCommands.h"

#include "ToolTexts.h"

namespace {

QStringList classPathOption(const QString &classPath)
{
    // An empty class path adds no arguments, so the tool never sees "--class-path" with an empty
    // value.
    if (classPath.isEmpty())
        return {};
    return {QStringLiteral("--class-path"), classPath};
}

} // namespace

ToolCommand jdkCompileCommand(const QString &javac, const QString &javacOptions,
                              const QString &classPath, const QString &pathBelowRoot)
{
    // The plain compile command's own options stay first and its source last.
    ToolCommand command = compileCommand(pathBelowRoot);
    // The source comes off the end and goes back after the inserted arguments, e.g. [opts,
    // "p/A.java"] becomes [opts, "--class-path", cp, userOpts, "p/A.java"].
    const QString source = command.arguments.takeLast();
    command.program = javac;
    command.arguments += classPathOption(classPath) + splitUserArguments(javacOptions);
    command.arguments.append(source);
    return command;
}

ToolCommand jdkRunCommand(const QString &java, const QString &javaOptions, const QString &classPath,
                          const QString &className, const QString &arguments)
{
    // The plain run command without arguments is the launcher's options and the class.
    ToolCommand command = runCommand(className, QString());
    // Drops the class so it can follow the class path and java options, since everything after the
    // class goes to the program.
    command.arguments.removeLast();
    command.program = java;
    command.arguments += classPathOption(classPath) + splitUserArguments(javaOptions);
    command.arguments.append(className);
    command.arguments += splitUserArguments(arguments);
    return command;
}

ToolCommand jdkAppletViewerCommand(const ToolJdk &jdk, const QString &pageName,
                                   const QString &ownViewerJar, const QString &appletviewerOnPath)
{
    const QString appletviewer = jdk.program(QStringLiteral("appletviewer"));
    if (!appletviewer.isEmpty()) {
        ToolCommand command = appletViewerCommand(pageName);
        command.program = appletviewer;
        return command;
    }
    const bool searchPathJdk = !jdk.jdk || jdk.jdk->onSearchPath;
    // Any of these three cases falls back to appletviewer by name.
    if ((searchPathJdk && !appletviewerOnPath.isEmpty()) || !jdk.jdk || ownViewerJar.isEmpty())
        return appletViewerCommand(pageName);
    ToolCommand command = appletViewerCommand(pageName, ownViewerJar);
    command.program = jdk.java();
    return command;
}
