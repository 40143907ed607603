#include "Icons.h"

#include <QApplication>
#include <QHash>
#include <QStyle>

namespace ui {

QIcon themeIcon(const QString &name)
{
    // Looking an icon up (and decoding a fallback's pictures) is costly and windows ask
    // for the same few icons many times over.
    static QHash<QString, QIcon> cache;
    if (const auto hit = cache.constFind(name); hit != cache.constEnd())
        return *hit;
    if (QIcon::hasThemeIcon(name))
        return *cache.insert(name, QIcon::fromTheme(name));
    static const QHash<QString, QStyle::StandardPixmap> fallbacks = {
        {QStringLiteral("folder"), QStyle::SP_DirIcon},
        {QStringLiteral("folder-open"), QStyle::SP_DirOpenIcon},
        {QStringLiteral("user-home"), QStyle::SP_DirHomeIcon},
        {QStringLiteral("user-desktop"), QStyle::SP_DesktopIcon},
        {QStringLiteral("computer"), QStyle::SP_ComputerIcon},
        {QStringLiteral("drive-harddisk"), QStyle::SP_DriveHDIcon},
        {QStringLiteral("drive-removable-media"), QStyle::SP_DriveFDIcon},
        {QStringLiteral("media-optical"), QStyle::SP_DriveCDIcon},
        {QStringLiteral("network-workgroup"), QStyle::SP_DriveNetIcon},
        {QStringLiteral("user-trash"), QStyle::SP_TrashIcon},
        {QStringLiteral("text-x-generic"), QStyle::SP_FileIcon},
        {QStringLiteral("help-browser"), QStyle::SP_DialogHelpButton},
        {QStringLiteral("help-about"), QStyle::SP_MessageBoxInformation},
        {QStringLiteral("dialog-information"), QStyle::SP_MessageBoxInformation},
        {QStringLiteral("dialog-warning"), QStyle::SP_MessageBoxWarning},
        {QStringLiteral("dialog-error"), QStyle::SP_MessageBoxCritical},
        {QStringLiteral("window-close"), QStyle::SP_DialogCloseButton},
        {QStringLiteral("system-run"), QStyle::SP_MediaPlay},
        {QStringLiteral("system-shutdown"), QStyle::SP_BrowserStop},
        {QStringLiteral("go-previous"), QStyle::SP_ArrowBack},
        {QStringLiteral("go-next"), QStyle::SP_ArrowForward},
        {QStringLiteral("go-home"), QStyle::SP_DirHomeIcon},
        {QStringLiteral("go-first"), QStyle::SP_MediaSkipBackward},
        {QStringLiteral("go-last"), QStyle::SP_MediaSkipForward},
        {QStringLiteral("go-up"), QStyle::SP_ArrowUp},
        {QStringLiteral("go-down"), QStyle::SP_ArrowDown},
        {QStringLiteral("document-save"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("document-open"), QStyle::SP_DialogOpenButton},
        {QStringLiteral("view-refresh"), QStyle::SP_BrowserReload},
        {QStringLiteral("edit-delete"), QStyle::SP_TrashIcon},
    };
    static QHash<int, QIcon> standard;
    const auto it = fallbacks.constFind(name);
    const QStyle::StandardPixmap pixmap = it == fallbacks.constEnd() ? QStyle::SP_FileIcon : *it;
    auto known = standard.find(pixmap);
    if (known == standard.end())
        known = standard.insert(pixmap, QApplication::style()->standardIcon(pixmap));
    return *cache.insert(name, *known);
}

}  // namespace ui
