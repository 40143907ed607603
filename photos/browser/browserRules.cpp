/*
 * Calculates sizes, pane widths, folder paths and the slide interval from the arguments, with no
 * widget and no state kept between calls. Where there is no answer, the result is an empty
 * optional, so a caller must test it before use; FitToBox leaves its outputs alone instead.
 */
#include "browserRules.h"

#include "common/imaging/Picture.h"
#include "common/text/NumberFormat.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <limits>

namespace photos {

void FitToBox(int w, int h, int bw, int bh, int &fittedWidth, int &fittedHeight)
{
    // A zero bh is turned away too, since boxRatio divides by it. The caller's two values then
    // stand, so they must be set before the call.
    if (w == 0 || h == 0 || bh == 0)
        return;
    const double ratio = double(w) / double(h);
    const double boxRatio = double(bw) / double(bh);
    // nearbyint rounds halves to the even neighbour.
    if (ratio > boxRatio) {
        fittedWidth = bw;
        fittedHeight = int(std::nearbyint(double(bh) / ratio));
    } else {
        fittedHeight = bh;
        fittedWidth = int(std::nearbyint(double(bw) * ratio));
    }
}

std::optional<PaneLayout> paneLayout(bool list, bool thumbnails, bool preview, int W, int S)
{
    PaneLayout l;
    // The three switches become bits of one number, so each combination has its own case: list and
    // preview without thumbnails give 4 | 1 = 5.
    const int key = (list ? 4 : 0) | (thumbnails ? 2 : 0) | (preview ? 1 : 0);
    switch (key) {
    case 0:
        return std::nullopt;
    case 2:  // thumbnails only
        l.widths = {0, W - S, 0};
        break;
    case 1:  // preview only
        l.widths = {0, 0, W};
        l.fitGrid = l.fitPreview = true;
        break;
    case 3:  // thumbnails and preview
        l.widths = {0, 4100, W - 4100};
        l.fitGrid = l.fitPreview = true;
        break;
    case 4:  // left pane only
        l.widths = {W, 0, 0};
        l.fitGrid = true;
        break;
    case 6:  // left pane and thumbnails
        l.widths = {4400, W - 4400, 0};
        l.fitGrid = true;
        break;
    case 5:  // left pane and preview
        l.widths = {4300, 0, 9500};
        l.fitGrid = l.fitPreview = true;
        break;
    default:  // all three: the second of the two passes is what stays
        l.widths = {3600, 2100, 8100};
        l.fitGrid = l.fitPreview = true;
        break;
    }
    return l;
}

std::optional<QSize> resizedThumb(const QSize &base, int amount, const QString &mode)
{
    if (mode == QLatin1String("A"))
        return QSize(base.width() + amount, base.height() + amount);
    // A base of 1500 × 1305 with an amount of 500 gives 1000 × 805 here. The mode is compared with
    // its case, so "m" gives nothing.
    if (mode == QLatin1String("M"))
        return QSize(base.width() - amount, base.height() - amount);
    if (mode == QLatin1String("N"))
        return base;
    return std::nullopt;
}

QString listingPath(const QString &path, const QString &desktopFolder)
{
    QString p = path == QLatin1String("Desktop") ? desktopFolder : path;
    const auto isSeparator = [](QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); };
    // The size test comes first, so p.at() is not reached with an index below zero.
    if (p.size() < 2 || (!isSeparator(p.at(p.size() - 1)) && !isSeparator(p.at(p.size() - 2))))
        p += QLatin1Char('/');
    return p;
}

QString upFolder(const QString &listed)
{
    if (listed.isEmpty())
        return QString();
    // The trailing separator must go first: QFileInfo("/a/b/").path() is "/a/b" again, while the
    // cleaned "/a/b" gives "/a".
    const QString clean = QDir::cleanPath(listed);
    if (QDir(clean).isRoot())
        return clean;
    return QFileInfo(clean).path();
}

QString commandLineFolder(const QString &commandLine)
{
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (commandLine.size() >= 2 && commandLine.startsWith(QLatin1Char('"')) && commandLine.endsWith(QLatin1Char('"')))
        return commandLine.mid(1, commandLine.size() - 2);
    return commandLine;
}

QString folderNodeText(const QString &path)
{
    QString p = path;
    // One character is always left, so "/" survives; its name is then empty and the path itself is
    // returned. "/a/b/" gives "b".
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    const int sep = int(p.lastIndexOf(QLatin1Char('/')));
    const QString name = sep < 0 ? p : p.mid(sep + 1);
    return name.isEmpty() ? path : name;
}

std::optional<int> slideIntervalMs(const QString &seconds)
{
    const std::optional<double> s = text::typedNumber(seconds);
    if (!s || !std::isfinite(*s) || *s < 0)
        return std::nullopt;
    // The limit is checked while the value is still a double, because converting one too large for
    // an int is undefined. Zero seconds passes and gives 0.
    const double ms = std::nearbyint(*s * 1000.0);
    if (ms > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(ms);
}

}  // namespace photos
