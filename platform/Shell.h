#pragma once

#include "CommandMap.h"

#include <QString>

namespace platform {

class Paths;

// Starting programs and handing documents to the desktop. Nothing runs through a
// shell: command lines are split into arguments by our own code.
class Shell {
public:
    virtual ~Shell() = default;

    // Starts a Windows-style command line ("rundll32.exe shell32.dll,Control_RunDLL
    // timedate.cpl", "C:\Windows\Control.Exe", "Larrow.exe C:\photo.jpg") without
    // waiting. False when it cannot be started here.
    virtual bool startCommandLine(const QString &commandLine) = 0;

    // Starts a program with arguments as given, without waiting. A program of the
    // suite may be named by its Windows file name. False when it cannot be started.
    virtual bool startProgram(const QString &program, const QStringList &arguments) = 0;

    // The shell's verbs: "Open" (a document, folder, web address or program name) and
    // "print". False where the shell would report a failure.
    virtual bool execute(const QString &verb, const QString &target) = 0;
};

class RealShell : public Shell {
public:
    explicit RealShell(const Paths &paths);

    bool startCommandLine(const QString &commandLine) override;
    bool startProgram(const QString &program, const QStringList &arguments) override;
    bool execute(const QString &verb, const QString &target) override;

    // What a command line would start here, without starting it.
    std::optional<Launch> resolve(const QStringList &command) const;

private:
    const CommandMap &commandMap() const;

    const Paths &m_paths;
    mutable std::optional<CommandMap> m_map;
};

}  // namespace platform
