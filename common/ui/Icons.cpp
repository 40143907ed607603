#include "Icons.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QStyle>

namespace ui {

namespace {

// The style's standard icons are sets of pictures decoded when made; a window holds
// many icons it may never show (a hidden frame's list bar, a toolbar's extension
// button), so each is made the first time it is drawn or measured, once per process.
// Decoding the first picture also loads every image-format plugin.
const QIcon &standardIcon(QStyle::StandardPixmap pixmap)
{
    static QHash<int, QIcon> made;
    auto known = made.find(pixmap);
    if (known == made.end()) {
        QStyle *style = QApplication::style();
        if (auto *lazy = qobject_cast<LazyIconStyle *>(style))
            style = lazy->baseStyle();
        known = made.insert(pixmap, style->standardIcon(pixmap));
    }
    return *known;
}

// An icon made the first time it is drawn or measured. It is never null: the theme's
// lookups fall back to the style's pictures.
class DeferredIconEngine : public QIconEngine {
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        made().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return made().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return made().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return made().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return made().availableSizes(mode, state);
    }
    bool isNull() override { return false; }

protected:
    virtual const QIcon &made() const = 0;
};

class StandardIconEngine : public DeferredIconEngine {
public:
    explicit StandardIconEngine(QStyle::StandardPixmap pixmap)
        : m_pixmap(pixmap)
    {
    }

    QIconEngine *clone() const override { return new StandardIconEngine(m_pixmap); }
    QString key() const override { return QStringLiteral("olvane-standard"); }

protected:
    const QIcon &made() const override { return standardIcon(m_pixmap); }

private:
    QStyle::StandardPixmap m_pixmap;
};

const QIcon &madeThemeIcon(const QString &name);

// Finding the first icon reads the theme's index (and hicolor's, large, for a name the
// theme lacks): a window's icons are looked up when first drawn, after it is shown.
class ThemeIconEngine : public DeferredIconEngine {
public:
    explicit ThemeIconEngine(const QString &name)
        : m_name(name)
    {
    }

    QIconEngine *clone() const override { return new ThemeIconEngine(m_name); }
    QString key() const override { return QStringLiteral("olvane-theme"); }
    QString iconName() override { return made().name(); }

protected:
    const QIcon &made() const override { return madeThemeIcon(m_name); }

private:
    QString m_name;
};

}  // namespace

QIcon LazyIconStyle::standardIcon(StandardPixmap pixmap, const QStyleOption *, const QWidget *) const
{
    return QIcon(new StandardIconEngine(pixmap));
}

namespace {

const QIcon &madeThemeIcon(const QString &name)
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
        {QStringLiteral("view-list-details"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("view-visible"), QStyle::SP_FileDialogInfoView},
        {QStringLiteral("dialog-cancel"), QStyle::SP_DialogCancelButton},
        {QStringLiteral("dialog-ok"), QStyle::SP_DialogOkButton},
        {QStringLiteral("dialog-ok-apply"), QStyle::SP_DialogApplyButton},
        {QStringLiteral("media-playback-start"), QStyle::SP_MediaPlay},
        {QStringLiteral("media-playback-pause"), QStyle::SP_MediaPause},
        {QStringLiteral("media-playback-stop"), QStyle::SP_MediaStop},
        {QStringLiteral("media-seek-forward"), QStyle::SP_MediaSeekForward},
        {QStringLiteral("media-seek-backward"), QStyle::SP_MediaSeekBackward},
        {QStringLiteral("media-skip-forward"), QStyle::SP_MediaSkipForward},
        {QStringLiteral("media-skip-backward"), QStyle::SP_MediaSkipBackward},
    };
    const auto it = fallbacks.constFind(name);
    const QStyle::StandardPixmap pixmap = it == fallbacks.constEnd() ? QStyle::SP_FileIcon : *it;
    return *cache.insert(name, QIcon(new StandardIconEngine(pixmap)));
}

}  // namespace

QIcon themeIcon(const QString &name)
{
    return QIcon(new ThemeIconEngine(name));
}

}  // namespace ui
