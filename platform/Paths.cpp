#include "Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {

QString envOr(const char *name, const QString &fallback)
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? fallback : QDir::cleanPath(v);
}

QStringList splitRelative(const QString &relative)
{
    QString r = relative;
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return r.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

QString xdg(QStandardPaths::StandardLocation loc)
{
    return QStandardPaths::writableLocation(loc);
}

QString homeSub(const QString &sub)
{
    return QDir::home().filePath(sub);
}

}  // namespace

Paths::Paths(QString programFolder, QString driveC, QString programsDir, QString shippedDir)
    : m_programFolder(std::move(programFolder))
    , m_driveC(std::move(driveC))
    , m_programsDir(std::move(programsDir))
    , m_shippedDir(std::move(shippedDir))
{
}

Paths Paths::fromEnvironment()
{
    const QString exeDir = QCoreApplication::instance()
                               ? QCoreApplication::applicationDirPath()
                               : envOr("OLVANE_BIN_DIR", QDir::currentPath());
    const QString binDir = envOr("OLVANE_BIN_DIR", exeDir);
    return Paths(envOr("OLVANE_HOME", QDir::home().filePath(QStringLiteral(".local/share/olvane"))),
                 envOr("OLVANE_DRIVE_C", QDir::homePath()),
                 binDir,
                 binDir + QStringLiteral("/UserFiles"));
}

QString Paths::windowsFolder() const
{
    return m_programFolder + QStringLiteral("/Windows");
}

static void copyMissing(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        const QString target = to + QLatin1Char('/') + fi.fileName();
        if (fi.isDir())
            copyMissing(fi.filePath(), target);
        else if (!QFileInfo::exists(target))
            QFile::copy(fi.filePath(), target);
    }
}

void Paths::ensureProgramFolder() const
{
    QDir().mkpath(m_programFolder);
    QDir().mkpath(windowsFolder() + QStringLiteral("/System"));
    if (QFileInfo(m_shippedDir).isDir())
        copyMissing(m_shippedDir, inProgramFolder(QStringLiteral("UserFiles")));
}

QString findIgnoringCase(const QString &root, const QString &relative)
{
    QString current = root;
    const QStringList parts = splitRelative(relative);
    for (int i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        QString exact = current + QLatin1Char('/') + part;
        if (!QFileInfo::exists(exact)) {
            const QStringList names = QDir(current).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
            for (const QString &n : names) {
                if (n.compare(part, Qt::CaseInsensitive) == 0) {
                    exact = current + QLatin1Char('/') + n;
                    break;
                }
            }
        }
        current = exact;
    }
    return current;
}

QString Paths::inProgramFolder(const QString &relative) const
{
    return findIgnoringCase(m_programFolder, relative);
}

QString Paths::nativePath(const QString &windowsPath) const
{
    QString p = windowsPath;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.size() >= 2 && p[1] == QLatin1Char(':')) {
        if (p[0].toUpper() != QLatin1Char('C'))
            return QString();  // no other drive letters on this system
        QString rest = p.mid(2);
        const QStringList parts = splitRelative(rest);
        if (!parts.isEmpty() && parts.first().compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0)
            return findIgnoringCase(windowsFolder(), QStringList(parts.mid(1)).join(QLatin1Char('/')));
        return findIgnoringCase(m_driveC, parts.join(QLatin1Char('/')));
    }
    return p;
}

QString Paths::programFile(const QString &name) const
{
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    n = n.section(QLatin1Char('/'), -1);
    if (n.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        n.chop(4);
    if (n.isEmpty())
        return QString();
    const QString exact = m_programsDir + QLatin1Char('/') + n;
    QFileInfo fi(exact);
    if (fi.isFile() && fi.isExecutable())
        return exact;
    const QStringList names = QDir(m_programsDir).entryList(QDir::Files | QDir::Executable);
    for (const QString &e : names)
        if (e.compare(n, Qt::CaseInsensitive) == 0)
            return m_programsDir + QLatin1Char('/') + e;
    return QString();
}

Paths::SpecialFolder Paths::specialFolder(int csidl) const
{
    using K = SpecialFolder::Kind;
    const SpecialFolder virt{K::Virtual, QString()};
    const SpecialFolder missing{};
    // A real folder that is not on disk does not exist on this system either.
    auto real = [&](const QString &p) {
        return QFileInfo(p).isDir() ? SpecialFolder{K::Real, QDir::cleanPath(p)} : missing;
    };
    const QString apps = xdg(QStandardPaths::ApplicationsLocation);
    const QString data = xdg(QStandardPaths::GenericDataLocation);
    switch (csidl) {
    case 0: case 16: return real(xdg(QStandardPaths::DesktopLocation));
    case 1: case 3: case 4: case 6: case 8: case 17: case 18: case 27: return virt;
    case 2: case 11: return real(apps);
    case 5: return real(xdg(QStandardPaths::DocumentsLocation));
    case 7: return real(xdg(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart"));
    case 10: return real(data + QStringLiteral("/Trash/files"));
    case 20: return real(data + QStringLiteral("/fonts"));
    case 21: return real(homeSub(QStringLiteral("Templates")));
    case 22: case 23: return real(QStringLiteral("/usr/share/applications"));
    case 24: return real(QStringLiteral("/etc/xdg/autostart"));
    case 26: return real(data);
    case 32: return real(xdg(QStandardPaths::GenericCacheLocation));
    default: return missing;  // Send To, cookies, history and the like have no counterpart here
    }
}

}  // namespace platform
