#include "MDIForm1.h"

#include "FrmProjectMsg.h"
#include "explModule.h"
#include "utilityWindows.h"
#include "platform/Services.h"
#include "utilityModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

MDIForm1 *theFrame = nullptr;

// Window keys of the start-form hand-over. The windows named by the other frames'
// keys ("form4", "fomwinfo", "freedb"...) are not part of this program and open
// nothing, exactly like an unknown key.
QHash<QString, QString> utilityWindowKeys()
{
    return {
        {QStringLiteral("form1"), QStringLiteral("Form1")},
        {QStringLiteral("dbutility"), QStringLiteral("frmDblist")},
        {QStringLiteral("kelvey"), QStringLiteral("frmExpl")},
        {QStringLiteral("notebook"), QStringLiteral("FormNotes")},
    };
}

// Moves a file or folder; where rename cannot (another file system), copies and then
// deletes the source, so nothing is lost when the copy fails.
bool moveEntry(const QString &from, const QString &to)
{
    if (QFile::rename(from, to))
        return true;
    const QFileInfo fi(from);
    if (fi.isDir()) {
        if (!QDir().mkpath(to))
            return false;
        bool ok = true;
        QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        while (it.hasNext()) {
            it.next();
            ok = moveEntry(it.filePath(), to + QLatin1Char('/') + it.fileName()) && ok;
        }
        return ok && QDir(from).removeRecursively();
    }
    return QFile::copy(from, to) && QFile::remove(from);
}

void removeReadOnlyToo(const QString &path)
{
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    QFile::remove(path);
}

}  // namespace

MDIForm1::MDIForm1()
    : FamilyFrame({QStringLiteral("Olvane Utilities"), true, utilityWindowKeys(), listBarGroups(),
                   [] { FrmProjectMsg::showModal(); }})
{
    setObjectName(QStringLiteral("MDIForm1"));
    buildToolbar();
    setWindowState(Qt::WindowMaximized);
    load();
    utility::UserDatabase = userDatabase();
    utility::NationalDateFormat = nationalDateFormat();
}

MDIForm1 &MDIForm1::instance()
{
    if (!theFrame) {
        theFrame = new MDIForm1;
        qAddPostRoutine([] { destroyInstance(); });
    }
    return *theFrame;
}

bool MDIForm1::exists()
{
    return theFrame != nullptr;
}

void MDIForm1::destroyInstance()
{
    delete theFrame;
    theFrame = nullptr;
}

void MDIForm1::showWindow(const QString &name, bool modal)
{
    utility::showWindow(name, modal);
}

void MDIForm1::InstallSharedFiles()
{
    const auto &paths = platform::services().paths();
    const QString fontsFolder = utility::GetSpecialFolderPath(0, 20);

    const QString userFiles = paths.inProgramFolder(QStringLiteral("ovuserfiles"));
    const QString target = paths.nativePath(QStringLiteral("C:\\OVuserFiles"));
    if (QFileInfo(userFiles).isDir() && !QFileInfo::exists(target))
        moveEntry(userFiles, target);

    const QString system = utility::GetWindowsFolder() + QStringLiteral("/System");
    for (const char *name : {"OlvaneScreen.mdb", "Stellan.scr"}) {
        const QString file = paths.inProgramFolder(QString::fromLatin1(name));
        if (QFileInfo(file).isFile()) {
            QDir().mkpath(system);
            moveEntry(file, system + QLatin1Char('/') + QString::fromLatin1(name));
        }
    }

    const QString ownFonts = paths.inProgramFolder(QStringLiteral("fonts"));
    if (!QFileInfo(ownFonts).isDir())
        return;
    const QStringList fonts = QDir(ownFonts).entryList(QDir::Files | QDir::Hidden);
    for (const QString &font : fonts) {
        const QString from = ownFonts + QLatin1Char('/') + font;
        const QString installed = fontsFolder + QLatin1Char('/') + font;
        if (fontsFolder.isEmpty())
            continue;
        if (QFileInfo::exists(installed))
            removeReadOnlyToo(from);
        else
            moveEntry(from, installed);
    }
    // Whatever could not be moved goes with the folder, read-only files included.
    QDirIterator left(ownFonts, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (left.hasNext())
        removeReadOnlyToo(left.next());
    QDir(ownFonts).removeRecursively();
}
