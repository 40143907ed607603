/*
 * Carries out the photo windows' shared tasks and holds the values they pass to one another in
 * plain globals. Most of the work goes to the platform services and the imaging and text helpers,
 * while the code here adds the order of steps, the messages and the fallbacks. A wallpaper change
 * runs from the written bitmap through the recorded style to the desktop call, with the style
 * going through Set_Value().
 */
#include "photoModule.h"

#include "regModule.h"

#include "common/imaging/Wallpaper.h"

#include "common/picturemodule/pictureModule.h"
#include "common/text/PathNames.h"
#include "common/ui/frmInput.h"
#include "platform/Services.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <cmath>

namespace photoviewer {

QString ViewPicturePath;
QString EditPicturePath;
QString CallingFormName;
QString EffectName;
bool PictureChanged = false;
QString WorkingPicturePath;
bool PromptCancelled = false;
QString PromptText;

QString ProductName()
{
    return QStringLiteral("Olvane Photos");
}

QString PromptForText(const QVariant &prompt, const QVariant &, const QVariant &, const QVariant &)
{
    PromptCancelled = false;
    // PromptText keeps what the window returned even after a cancel. An empty result can mean a
    // cancel or an empty text, and PromptCancelled tells which.
    PromptText = ui::promptForText(prompt.toString(), ProductName(), &PromptCancelled);
    return PromptCancelled ? QString() : PromptText;
}

QString GetWindowsFolder()
{
    return platform::services().paths().windowsFolder();
}

QString FormatFileSize(qint64 &bytes)
{
    // The text is made first, while bytes still holds the full size. Afterwards 1536 has become 2,
    // and 2560 also 2. Do not pass the same variable twice: 2097152 becomes 2048, which a second
    // call would take for bytes and reduce to 2.
    const QString text = text::FormatFileSize(bytes);
    if (bytes >= 1024)
        bytes = qint64(std::nearbyint(double(bytes) / 1024.0));  // the default rounding is to even
    return text;
}

bool SetWallpaper(const QString &path, qint32 style)
{
    if (path.isEmpty())
        return false;
    platform::Prompts &prompts = platform::services().prompts();
    if (const imaging::Result written = imaging::writeWallpaperBitmap(path); !written) {
        prompts.inform(QStringLiteral("The picture cannot be made the wallpaper.\n\n%1").arg(written.error), QString(),
                       platform::Prompts::Icon::Exclamation);
        return false;
    }
    // Must come before the desktop call, which is given the recorded style and not this argument.
    SetWallpaperStyle(style);
    const QString bitmap = imaging::wallpaperBitmapPath();
    if (!platform::services().desktop().setWallpaper(bitmap, imaging::recordedWallpaperStyle())) {
        prompts.inform(QStringLiteral("This desktop could not be given its wallpaper from here. The picture is "
                                      "saved as \"%1\".")
                           .arg(bitmap),
                       QString(), platform::Prompts::Icon::Information);
        return false;
    }
    return true;
}

void SetWallpaperStyle(qint32 style)
{
    QString tile;
    QString wallpaperStyle;
    // Tile and centre share WallpaperStyle "0" and differ only in TileWallpaper, "1" against "0".
    // Stretch is "0" with "2".
    switch (style) {
    case 0: tile = QStringLiteral("1"); wallpaperStyle = QStringLiteral("0"); break;
    case 1: tile = QStringLiteral("0"); wallpaperStyle = QStringLiteral("0"); break;
    case 2: tile = QStringLiteral("0"); wallpaperStyle = QStringLiteral("2"); break;
    default: return;
    }
    QVariant tileValue = tile;
    QVariant styleValue = wallpaperStyle;
    const QString key = QStringLiteral("Control Panel\\desktop");
    Set_Value(platform::Registry::Root::CurrentUser, key, QStringLiteral("TileWallpaper"), tileValue, REG_SZ);
    Set_Value(platform::Registry::Root::CurrentUser, key, QStringLiteral("WallpaperStyle"), styleValue, REG_SZ);
}

void MailPicture(const QString &path)
{
    platform::MailMessage mail;
    // A path that is empty or names no file still opens a mail, just without an attachment.
    if (!path.isEmpty() && QFileInfo(path).isFile())
        mail.attachments << path;
    if (!platform::services().mail().display(mail))
        platform::services().prompts().inform(
            QStringLiteral("No mail program could be started. The mail is kept in the Outbox folder:\n%1")
                .arg(platform::services().paths().inProgramFolder(QStringLiteral("Outbox"))),
            ProductName(), platform::Prompts::Icon::Information);
}

QString RenamedPicturePath(const QString &path, const QString &typedName)
{
    const QFileInfo info(path);
    // Dropping the pattern's leading star leaves the extension with its point. For cat.jpg, "dog"
    // gives dog.jpg, "dog.JPG" stays as typed, and "dog.png" gives dog.png.jpg.
    const QString extension = text::MakeExtensionPattern(info.fileName()).mid(1);
    const bool hasIt = !extension.isEmpty() && typedName.endsWith(extension, Qt::CaseInsensitive);
    return QDir(info.path()).filePath(hasIt ? typedName : typedName + extension);
}

QString GetSpecialFolder(qint32 csidl)
{
    return picturemodule::GetSpecialFolder(csidl);
}

}  // namespace photoviewer
