/*
 * Builds and starts a terminal command. terminalCommand adds the option that opens each known
 * terminal in the folder, and terminalEnvironment puts the JDK first on PATH. startCommandWindow
 * tries the remembered setting alone when there is one; otherwise it tries each of terminalGuesses
 * in order and stores the first that starts. offerToLocate is the fallback in both cases: it
 * loops, asking the user for a program, until one starts, the user declines or closes the dialog,
 * or there is no workspace.
 */
#include "CommandWindow.h"

#include "settings/Settings.h"
#include "ui/FileDialog.h"
#include "ui/Messages.h"
#include "ui/Workspace.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

QStringList terminalGuesses()
{
#ifdef Q_OS_WIN
    // On Windows the list is fixed and $TERMINAL is not read.
    return {QStringLiteral("cmd"), QStringLiteral("command.com")};
#else
    QStringList guesses;
    // The user's own choice, taken as a program name whatever it holds.
    const QString chosen = qEnvironmentVariable("TERMINAL");
    if (!chosen.isEmpty())
        guesses.append(chosen);
    for (const char *name :
         {"xdg-terminal-exec", "x-terminal-emulator", "gnome-terminal", "konsole", "xfce4-terminal",
          "mate-terminal", "lxterminal", "alacritty", "kitty", "foot", "xterm"})
        guesses.append(QLatin1String(name));
    return guesses;
#endif
}

ToolCommand terminalCommand(const QString &program, const QString &folder)
{
    // Terminals that run as a server, or that open where told, need the folder said; the
    // others start their shell in their own working folder.
    const QString name = QFileInfo(program).fileName();
    QStringList arguments;
    // The match is on the file name alone, so a full path works too: "/usr/bin/foot" with folder
    // "/home/a" gives the single argument "--working-directory=/home/a". konsole, alacritty and
    // kitty take the folder as a separate argument.
    if (name == QLatin1String("gnome-terminal") || name == QLatin1String("xfce4-terminal") ||
        name == QLatin1String("mate-terminal") || name == QLatin1String("lxterminal") ||
        name == QLatin1String("foot"))
        arguments = {QStringLiteral("--working-directory=") + folder};
    else if (name == QLatin1String("konsole"))
        arguments = {QStringLiteral("--workdir"), folder};
    else if (name == QLatin1String("alacritty"))
        arguments = {QStringLiteral("--working-directory"), folder};
    else if (name == QLatin1String("kitty"))
        arguments = {QStringLiteral("--directory"), folder};
    // Any name not matched above gets no arguments.
    return {program, arguments};
}

ToolCommand rememberedTerminal(const QString &cmdPath, const QString &folder)
{
    // An empty setting gives an empty command rather than one with an empty program name.
    if (cmdPath.isEmpty())
        return {};
    return terminalCommand(cmdPath, folder);
}

QProcessEnvironment terminalEnvironment(QProcessEnvironment base, const ToolJdk &jdk)
{
    // Without a JDK the environment passes through unchanged.
    if (!jdk.jdk)
        return base;
    const QString bin = jdk.jdk->home + QStringLiteral("/bin");
    const QString path = base.value(QStringLiteral("PATH"));
    // An empty PATH gets the bin folder alone, with no stray separator; PATH "/usr/bin" and home
    // "/opt/jdk" give "/opt/jdk/bin:/usr/bin" on Unix.
    base.insert(QStringLiteral("PATH"), path.isEmpty() ? bin : bin + QDir::listSeparator() + path);
    base.insert(QStringLiteral("JAVA_HOME"), jdk.jdk->home);
    return base;
}

namespace {

using TerminalStart = std::function<bool(const ToolCommand &)>;

// Asks whether the user will point to the terminal, and again for as long as the one pointed
// to does not start; the one that starts is remembered.
void offerToLocate(const QString &question, const QString &folder, const TerminalStart &start)
{
    for (;;) {
        const auto answer =
            Messages::ask(question, QMessageBox::Yes | QMessageBox::No, Messages::Icon::Question);
        if (answer != QMessageBox::Yes)
            return;
        Workspace *workspace = Workspace::instance();
        if (!workspace)
            return;
        FileDialog &dialog = workspace->locateProgramDialog();
        dialog.setTitle(QObject::tr("Locate Command Prompt program"));
        dialog.setInitialFolder(QDir::homePath());
        const std::optional<QString> chosen =
            dialog.show(FileDialog::Mode::Open, workspace->dialogParent());
        if (!chosen || chosen->isEmpty())
            return;
        // Only a program that actually started is stored in the setting.
        if (start(terminalCommand(*chosen, folder))) {
            Settings::CmdPath.store(*chosen);
            dialog.setFileName(QString());
            return;
        }
        // A failure is reported, and the loop asks the question again.
        Messages::inform(QObject::tr("%1 could not be started.").arg(*chosen),
                         Messages::Icon::Critical);
    }
}

} // namespace

void startCommandWindow(const QString &folder)
{
    const QProcessEnvironment environment =
        terminalEnvironment(QProcessEnvironment::systemEnvironment(), currentToolJdk());
    // Captures folder and environment by reference; this holds only because start is used just
    // within this call.
    const TerminalStart start = [&](const ToolCommand &command) {
        return ToolProcess::startDetached(command, folder, environment);
    };
    // The user's own choice is never replaced behind their back: when it no longer starts,
    // they are asked again.
    const QString remembered = Settings::CmdPath.load();
    if (!remembered.isEmpty()) {
        if (!start(rememberedTerminal(remembered, folder)))
            offerToLocate(QObject::tr("Zephlyn was unable to start your command prompt program "
                                      "%1.\r\nWould you like to locate this file yourself?")
                              .arg(remembered),
                          folder, start);
        return;
    }
    // The first guess that starts is stored, so the next call tries it directly and skips the
    // guessing.
    for (const QString &guess : terminalGuesses()) {
        if (start(terminalCommand(guess, folder))) {
            Settings::CmdPath.store(guess);
            return;
        }
    }
    // Reached only when no guess started.
    offerToLocate(QObject::tr("Zephlyn was unable to locate your command prompt program.\r\n"
                              "No terminal was found: install one, for example the package "
                              "xterm, or locate it yourself.\r\n"
                              "Would you like to locate this file yourself?"),
                  folder, start);
}
