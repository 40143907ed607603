#pragma once

#include "common/report/ReportLayout.h"

#include <QDate>
#include <QImage>
#include <QString>
#include <functional>

// The sticker sheets and the visiting cards of the label maker. No window: each layout
// is built from a plain options struct and formats its rows itself.
namespace launcher {

// The six sheets, in the order the Print page lists them.
enum class StickerSheet { Four, Eight, Twelve, Sixteen, Twenty, TwentyFour };

// A sheet's measures in twips: the row of two stickers, the sticker's frame within
// it, and the box of its rich text within the frame.
struct SheetMeasures {
    int rowHeight;
    int frameHeight;
    int contentsHeight;
};
SheetMeasures sheetMeasures(StickerSheet sheet);

struct StickerOptions {
    StickerSheet sheet = StickerSheet::Four;
    // The date under the heading, written day first when the household's national
    // flag is set ("16 Dec-2026"), else month first ("Dec 16-2026").
    QDate today;
    bool national = true;
};

// The sheet: a heading with the date on the first page only, then one sticker a row of
// HB_STICKERS (its descrtf shown as rich text), two across, then down.
report::ReportLayout stickerSheet(const StickerOptions &options);
QString stickerDate(const QDate &date, bool national);

// The visiting cards, two columns filled down then across, one card a row with the
// fields Name, Designation, Company, Address1, Address2, Phone1 to Phone3, Fax,
// E-mail, Web, color1 to color4 and logo (a picture file's path).
struct VisitCardOptions {
    // Reads a picture file; a null image when it cannot. By default through the
    // suite's picture library.
    std::function<QImage(const QString &path)> loadPicture;
};
report::ReportLayout rptvisitcard2(const VisitCardOptions &options = {});
report::ReportLayout rptvisitcard4(const VisitCardOptions &options = {});

}  // namespace launcher
