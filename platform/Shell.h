#pragma once

#include "CommandMap.h"

#include <QString>
#include <functional>
#include <memory>

class QMimeType;

namespace platform {

class Paths;

// Starting programs and handing documents to the desktop. Nothing runs through a
// shell: command lines are split into arguments by our own code.
class Shell {
public:
    virtual ~Shell() = default;

    // Told, later and in the thread that started it, that a program started did not
    // run after all: it could not be executed, or it ended within a few seconds
    // crashed or with a non-zero exit status. The text says which, for a message,
    // with the last lines of the program's own error output where it wrote any.
    // A program that hands over to another and ends with status 0 is no failure.
    using FailedSoon = std::function<void(const QString &why)>;

    // Starts a Windows-style command line ("rundll32.exe shell32.dll,Control_RunDLL
    // timedate.cpl", "C:\Windows\Control.Exe", "Larrow.exe C:\photo.jpg") without
    // waiting. False when it cannot be started here.
    virtual bool startCommandLine(const QString &commandLine, FailedSoon failedSoon = {}) = 0;

    // Starts a program with arguments as given, without waiting. A program of the
    // suite may be named by its Windows file name. False when it cannot be started.
    virtual bool startProgram(const QString &program, const QStringList &arguments,
                              FailedSoon failedSoon = {}) = 0;

    // The shell's verbs: "Open" (a document, folder, web address or program name) and
    // "print". False where the shell would report a failure: a document that no
    // program here opens, a file that the print system cannot print. An opener or
    // program that takes the target and then fails all the same is told to failedSoon.
    virtual bool execute(const QString &verb, const QString &target, FailedSoon failedSoon = {}) = 0;
};

// What the shell asks of this system. The real one reads the PATH, the environment and
// the desktop's file associations and starts processes; tests give their own.
class ShellHost {
public:
    virtual ~ShellHost() = default;
    // The executable a program name or path stands for; "" when it is not installed.
    virtual QString findProgram(const QString &name) const = 0;
    // The running desktops as XDG_CURRENT_DESKTOP names them ("GNOME", "KDE"...).
    virtual QStringList desktops() const = 0;
    // Whether an installed application opens documents of exactly this MIME type.
    virtual bool opensType(const QString &mimeType) const = 0;
    // Starts a program without waiting; failedSoon, when given, hears of a start
    // that failed after all (see Shell::FailedSoon).
    virtual bool start(const QString &program, const QStringList &arguments, Shell::FailedSoon failedSoon = {}) = 0;
    // Runs a program that answers at once (the print queue) and tells whether it
    // succeeded.
    virtual bool run(const QString &program, const QStringList &arguments) = 0;
    // The desktop's own chooser of a program for a file; false where it has none.
    virtual bool chooseApplication(const QString &file) = 0;
};

class RealShellHost : public ShellHost {
public:
    QString findProgram(const QString &name) const override;
    QStringList desktops() const override;
    bool opensType(const QString &mimeType) const override;
    bool start(const QString &program, const QStringList &arguments, Shell::FailedSoon failedSoon = {}) override;
    bool run(const QString &program, const QStringList &arguments) override;
    bool chooseApplication(const QString &file) override;
};

// Whether a desktop entry in one of the applications folders opens documents of the
// MIME type: one named for it in a mimeapps.list of the configuration folders (or of
// the applications folders), or one whose MimeType names it, unless a list removes
// the association. Entries that are hidden or whose program is not installed open
// nothing. Folders are given in order of precedence.
bool applicationOpensType(const QString &mimeType, const QStringList &configFolders,
                          const QStringList &applicationFolders, const QStringList &desktops,
                          const std::function<QString(const QString &)> &findProgram);

// Whether the print system prints a file of this type itself: PDF, PostScript, plain
// text and the common picture formats. Marked-up text (HTML, XML, RTF) is not plain
// text to a printer.
bool printSystemPrints(const QMimeType &type);

class RealShell : public Shell {
public:
    explicit RealShell(const Paths &paths, std::unique_ptr<ShellHost> host = std::make_unique<RealShellHost>());

    bool startCommandLine(const QString &commandLine, FailedSoon failedSoon = {}) override;
    bool startProgram(const QString &program, const QStringList &arguments, FailedSoon failedSoon = {}) override;
    bool execute(const QString &verb, const QString &target, FailedSoon failedSoon = {}) override;

    // What a command line would start here, without starting it.
    std::optional<Launch> resolve(const QStringList &command) const;

private:
    const CommandMap &commandMap() const;
    bool start(const QStringList &command, FailedSoon failedSoon);
    bool openDocument(const QString &path, FailedSoon failedSoon);
    bool print(const QString &path);

    const Paths &m_paths;
    std::unique_ptr<ShellHost> m_host;
    mutable std::optional<CommandMap> m_map;
};

}  // namespace platform
