#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace platform {

// Splits a Windows-style command line into arguments: blanks separate, double quotes
// group (a doubled quote inside quotes is one quote). Leading blanks are skipped.
QStringList splitCommandLine(const QString &commandLine);

// What a command line becomes on this system.
struct Launch {
    QString program;  // an executable path or a name found on PATH
    QStringList arguments;
};

// Maps the Windows programs and Control Panel applets that the windows name to this
// desktop's equivalents. The map file has two sections of "key = candidate | candidate"
// lines: [programs] keyed by program file name, or by the whole command where the
// arguments choose the program ("shutdown.exe -r"), and [rundll32] keyed by what follows
// "rundll32.exe" on the command line. A candidate may begin with the desktops it belongs
// to, as XDG_CURRENT_DESKTOP names them ("KDE: systemsettings kcm_mouse"): it is tried on
// those desktops only, and before the candidates that name no desktop (a desktop's own
// settings programs often refuse to run elsewhere). The first candidate whose program is
// found wins; a bare program key passes the command's arguments on.
class CommandMap {
public:
    using Finder = std::function<QString(const QString &program)>;  // "" when not found

    CommandMap() = default;
    static CommandMap parse(const QString &text);
    static CommandMap load(const QString &path);

    // The equivalent for a Windows program file name or path ("CALC.EXE",
    // "C:\Windows\Control.Exe") with its arguments on the running desktops; nothing
    // when there is none here.
    std::optional<Launch> resolve(const QStringList &windowsCommand, const Finder &find,
                                  const QStringList &desktops = {}) const;

    bool isEmpty() const { return m_programs.isEmpty() && m_rundll.isEmpty(); }

private:
    std::optional<Launch> firstAvailable(const QStringList &candidates, const QStringList &extraArgs,
                                         const Finder &find, const QStringList &desktops) const;
    QHash<QString, QStringList> m_programs;  // lower-case key -> candidates
    QHash<QString, QStringList> m_rundll;
};

}  // namespace platform
