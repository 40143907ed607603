#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <optional>

// The photo browser's rules without a window: fitting thumbnails, the pane widths of
// the view modes and the browser's texts.
namespace photos {

// Fits w × h into bw × bh keeping the proportions; halves round to the even
// neighbour. A picture without a width or a height leaves the outputs unchanged.
void FitToBox(int w, int h, int bw, int bh, int &fittedWidth, int &fittedHeight);

// The pane widths of a layout of the panes (the left pane, the thumbnails, the
// preview), in twips, and which contents are widened with their pane. Nothing when all
// three panes are off: the last layout stays.
struct PaneLayout {
    std::array<int, 3> widths{};
    bool fitGrid = false;
    bool fitPreview = false;
};
std::optional<PaneLayout> paneLayout(bool list, bool thumbnails, bool preview, int splitterWidth, int scrollWidth);

// The thumbnail size (height, width in twips) of a ResizeThumbs mode: "A" the base
// plus the amount, "M" minus it, "N" the base; nothing for any other mode.
std::optional<QSize> resizedThumb(const QSize &base, int amount, const QString &mode);

// The listing's path: "Desktop" stands for the desktop folder; a separator is added
// unless one of the last two characters is one (a path of fewer than two characters
// always gets one).
QString listingPath(const QString &path, const QString &desktopFolder);

// The folder the Up tool lists: the parent of the listed folder; a root has none and
// is listed again.
QString upFolder(const QString &listed);

// The folder a command line names: the whole text, less one pair of quotes around it.
QString commandLineFolder(const QString &commandLine);

// The root node's text: the part after the last separator, else the path itself.
QString folderNodeText(const QString &path);

// The slide interval of a "Slide Interval" entry in milliseconds (halves to even);
// nothing for a text that is no number of seconds the timer can hold.
std::optional<int> slideIntervalMs(const QString &seconds);

}  // namespace photos
