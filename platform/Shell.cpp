#include "Shell.h"

#include "Paths.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

RealShell::RealShell(const Paths &paths)
    : m_paths(paths)
{
}

const CommandMap &RealShell::commandMap() const
{
    if (!m_map)
        m_map = CommandMap::load(m_paths.inProgramFolder(QStringLiteral("UserFiles/Misc/commands.ini")));
    return *m_map;
}

static QString findOnPath(const QString &program)
{
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo fi(program);
        return fi.isFile() && fi.isExecutable() ? program : QString();
    }
    return QStandardPaths::findExecutable(program);
}

std::optional<Launch> RealShell::resolve(const QStringList &command) const
{
    if (command.isEmpty())
        return std::nullopt;
    const QString suiteProgram = m_paths.programFile(command.first());
    if (!suiteProgram.isEmpty())
        return Launch{suiteProgram, command.mid(1)};
    if (auto mapped = commandMap().resolve(command, findOnPath))
        return mapped;
    // Not a Windows program we know of: a path or a program name of this system.
    const QString native = findOnPath(m_paths.nativePath(command.first()));
    if (!native.isEmpty())
        return Launch{native, command.mid(1)};
    return std::nullopt;
}

bool RealShell::startCommandLine(const QString &commandLine)
{
    return startProgram(QString(), splitCommandLine(commandLine));
}

bool RealShell::startProgram(const QString &program, const QStringList &arguments)
{
    QStringList command = arguments;
    if (!program.isEmpty())
        command.prepend(program);
    const auto launch = resolve(command);
    return launch && QProcess::startDetached(launch->program, launch->arguments);
}

bool RealShell::execute(const QString &verb, const QString &target)
{
    if (target.trimmed().isEmpty())
        return false;
    const QString native = m_paths.nativePath(target);
    const bool isDocument = QFileInfo::exists(native);
    if (verb.compare(QLatin1String("print"), Qt::CaseInsensitive) == 0) {
        if (!isDocument)
            return false;
        const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
        return !lp.isEmpty() && QProcess::startDetached(lp, {native});
    }
    if (isDocument && !QFileInfo(native).isExecutable()) {
        return QProcess::startDetached(QStringLiteral("xdg-open"), {native});
    }
    const QUrl url(target);
    if (url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")
                          || url.scheme() == QLatin1String("mailto")))
        return QProcess::startDetached(QStringLiteral("xdg-open"), {target});
    if (isDocument && QFileInfo(native).isDir())
        return QProcess::startDetached(QStringLiteral("xdg-open"), {native});
    return startProgram(target, {});
}

}  // namespace platform
