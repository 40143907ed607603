#include "Icons.h"

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QHash>
#include <QIconEngine>
#include <QStyle>
#include <QStyleOption>
#include <cstring>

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

// The pictures of theme icons as drawn, kept between runs in the user's cache folder:
// finding an icon reads the theme's index, and a theme may hold an icon only as a large
// picture (a floppy of 512 px decoded to draw 16). A picture kept is used only while the
// themes' index and cache files are as they were when it was kept; it holds the pixels
// themselves, so it draws exactly as the theme's own picture did.
namespace drawncache {

constexpr quint32 kMagic = 0x4f564943;  // "OVIC"
constexpr quint32 kVersion = 1;

// The themes' files as they are now; recomputed when the theme or its folders change.
QString themesStamp()
{
    static QString forThemes;
    static QString stamp;
    const QStringList themes = {QIcon::themeName(), QIcon::fallbackThemeName(), QStringLiteral("hicolor")};
    const QString themesNow = (themes + QIcon::themeSearchPaths()).join(QLatin1Char('|'));
    if (themesNow != forThemes) {
        forThemes = themesNow;
        QStringList parts = themes;
        for (const QString &path : QIcon::themeSearchPaths())
            for (const QString &theme : themes)
                for (const char *file : {"index.theme", "icon-theme.cache"}) {
                    const QFileInfo info(path + QLatin1Char('/') + theme + QLatin1Char('/') + QLatin1String(file));
                    parts << (info.exists() ? QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char(':')
                                                  + QString::number(info.size())
                                            : QStringLiteral("-"));
                }
        stamp = parts.join(QLatin1Char('|'));
    }
    return stamp;
}

QString fileFor(const QString &name, const QSize &size)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
           + QStringLiteral("/olvane/icons/%1-%2x%3").arg(name).arg(size.width()).arg(size.height());
}

QPixmap read(const QString &name, const QSize &size)
{
    QFile file(fileFor(name, size));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QDataStream in(&file);
    quint32 magic = 0, version = 0;
    QString stamp;
    qint32 width = 0, height = 0, format = 0, bytesPerLine = 0;
    QByteArray bits;
    in >> magic >> version >> stamp >> width >> height >> format >> bytesPerLine >> bits;
    if (in.status() != QDataStream::Ok || magic != kMagic || version != kVersion || stamp != themesStamp() || width <= 0
        || height <= 0 || format <= QImage::Format_Invalid || format >= QImage::NImageFormats)
        return {};
    QImage image(width, height, QImage::Format(format));
    if (image.isNull() || image.bytesPerLine() != bytesPerLine || bits.size() != image.sizeInBytes())
        return {};
    std::memcpy(image.bits(), bits.constData(), size_t(bits.size()));
    return QPixmap::fromImage(std::move(image));
}

void write(const QString &name, const QSize &size, const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage();
    const QString path = fileFor(name, size);
    if (image.isNull() || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    QDataStream out(&file);
    out << kMagic << kVersion << themesStamp() << qint32(image.width()) << qint32(image.height())
        << qint32(image.format()) << qint32(image.bytesPerLine())
        << QByteArray(reinterpret_cast<const char *>(image.constBits()), qsizetype(image.sizeInBytes()));
    if (out.status() == QDataStream::Ok)
        file.commit();
}

// Whether the style draws an icon's active picture (a focused button's) as its normal
// one, as most styles do: the theme's icons give the style the normal picture to change.
bool activeIsNormal()
{
    static QPointer<QStyle> checked;
    static bool same = false;
    if (QStyle *style = QApplication::style(); style != checked) {
        checked = style;
        QPixmap probe(1, 1);
        probe.fill(Qt::red);
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        same = style && style->generatedIconPixmap(QIcon::Active, probe, &option).cacheKey() == probe.cacheKey();
    }
    return same;
}

}  // namespace drawncache

// Finding the first icon reads the theme's index (and hicolor's, large, for a name the
// theme lacks): a window's icons are looked up when first drawn, after it is shown, and
// their pictures come from the pictures kept of an earlier run where there are some.
class ThemeIconEngine : public DeferredIconEngine {
public:
    explicit ThemeIconEngine(const QString &name)
        : m_name(name)
    {
    }

    QIconEngine *clone() const override { return new ThemeIconEngine(m_name); }
    QString key() const override { return QStringLiteral("olvane-theme"); }
    QString iconName() override { return made().name(); }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // Other modes are made from the normal picture by the style, with the palette.
        const bool normal = mode == QIcon::Normal || (mode == QIcon::Active && drawncache::activeIsNormal());
        if (!normal || state != QIcon::Off || m_name.contains(QLatin1Char('/')))
            return DeferredIconEngine::pixmap(size, mode, state);
        mode = QIcon::Normal;
        const QString key = QStringLiteral("%1|%2x%3").arg(QIcon::themeName()).arg(size.width()).arg(size.height());
        if (const auto hit = m_drawn.constFind(key); hit != m_drawn.constEnd())
            return *hit;
        QPixmap picture = drawncache::read(m_name, size);
        if (picture.isNull()) {
            picture = DeferredIconEngine::pixmap(size, mode, state);
            // The style's stand-in for a name the theme lacks is not the theme's to keep.
            if (!picture.isNull() && !made().name().isEmpty())
                drawncache::write(m_name, size, picture);
        }
        m_drawn.insert(key, picture);
        return picture;
    }

protected:
    const QIcon &made() const override { return madeThemeIcon(m_name); }

private:
    QString m_name;
    QHash<QString, QPixmap> m_drawn;  // by theme and size, for this icon's next drawings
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
