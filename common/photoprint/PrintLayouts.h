#pragma once

#include "common/report/ReportLayout.h"
#include "common/report/ReportPages.h"

#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>

// The five photo print layouts as fresh report layouts: one picture alone on a page,
// or the same picture four, six, twelve or sixteen times between guide lines under a
// header with the day's date. No window is needed to build or lay them out.
namespace photoprint {

// The layouts by their names.
report::ReportLayout SinglePhoto();
report::ReportLayout SingleFourPhotos();
report::ReportLayout SingleSixPhotos();
report::ReportLayout SingleTwelvePhotos();
report::ReportLayout SixteenPhotos();

// The picture boxes of a layout, "Image1" first.
QStringList pictureBoxes(const report::ReportLayout &layout);

// What SinglePhoto's box shows until a picture is loaded (1200 × 888, 24 bits), from
// the shipped files.
QImage placeholderPicture();

// The header's date: "MMM-dd-yyyy" (Mar-05-2004).
QString headerDate(const QDate &date);

// The layout's bands made to fit one page: a band that would reach below the bottom
// margin is cut at it (an empty band that finds no room is left out), so the layout
// never runs on to a second page.
void fitToOnePage(report::ReportLayout &layout);
// What lies beyond the margins is not printed: every item is cut at the page's
// printable area, and one that lies wholly outside it is dropped.
void cutAtPrintableArea(report::ReportDocument &document);

}  // namespace photoprint
