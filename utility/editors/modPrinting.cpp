/*
 * Turns a rich-text document into report pages and shows them in a print preview. PrintRichText
 * builds the page setup from the printer's paper and the caller's margins, richTextPages runs the
 * document through the report paginator as a single growing RTF control, and RichTextPreview shows
 * the result. Lengths are in twips, 1440 to the inch.
 */
#include "utility/editors/modPrinting.h"

#include "common/report/Paginate.h"
#include "common/report/ReportViewer.h"
#include "common/richtext/RtfWriter.h"

#include <QPageLayout>
#include <QPrinter>
#include <QTextDocument>
#include <QTextEdit>

#include <cmath>

namespace utility {

namespace {

// Twips from a margin as given: whole twips, a half to the even neighbour.
int wholeTwips(double value)
{
    // NaN and infinities become 0, and the clamp comes before the cast because converting a double
    // outside the range of int is undefined. With the default rounding mode 2.5 gives 2 and 3.5
    // gives 4.
    if (!std::isfinite(value))
        return 0;
    return int(std::clamp(std::nearbyint(value), -1.0e6, 1.0e6));
}

}  // namespace

report::ReportDocument richTextPages(const QTextDocument &document, const report::PageSetup &page)
{
    report::ReportLayout layout;
    layout.title = QStringLiteral("Print Preview");
    layout.page = page;
    const QRect body = page.bodyRect();
    layout.detail.canGrow = true;
    // A height of 1 is only a start: canGrow lets the section take the height its text needs.
    layout.detail.height = 1;
    // The document travels as its RTF, as a file read one byte a character brings it.
    report::Control text = report::Control::richText(
        QStringLiteral("rtfText"), QRect(0, 0, std::max(1, body.width()), 1),
        QString::fromLatin1(richtext::RtfWriter::write(document)), document.defaultFont());
    layout.detail.controls << text;
    report::ReportDocument pages = report::paginate(layout, nullptr);
    // The preview gets at least one page, and it must carry the page setup to have a paper size.
    if (pages.pages.isEmpty()) {
        pages.page = page;
        pages.pages << report::ReportPage{};
    }
    return pages;
}

QSize currentPrinterPaper()
{
    QPrinter printer;
    const QSizeF points = printer.pageLayout().pageSize().size(QPageSize::Point);
    // Without a usable size the paper is 8.5 by 11 inches: 8.5 * 1440 = 12240 and 11 * 1440 =
    // 15840.
    if (points.isEmpty())
        return QSize(12240, 15840);
    // A point is 20 twips, so paper of 595 by 842 points becomes 11900 by 16840.
    const int width = qRound(points.width() * 20);
    const int height = qRound(points.height() * 20);
    // The shorter side is made the width, since the orientation is set separately in the page
    // setup.
    return QSize(std::min(width, height), std::max(width, height));
}

void PrintRichText(QTextEdit *box, double leftMargin, double topMargin, double rightMargin, double bottomMargin,
                   int orientation)
{
    if (!box)
        return;
    report::PageSetup page;
    const QSize paper = currentPrinterPaper();
    page.paperWidth = paper.width();
    page.paperHeight = paper.height();
    // Any value other than 2 means portrait.
    page.orientation = orientation == 2 ? report::Orientation::Landscape : report::Orientation::Portrait;
    page.leftMargin = wholeTwips(leftMargin);
    page.topMargin = wholeTwips(topMargin);
    page.rightMargin = wholeTwips(rightMargin);
    page.bottomMargin = wholeTwips(bottomMargin);
    RichTextPreview preview(richTextPages(*box->document(), page), box->window());
    preview.exec();
}

RichTextPreview::RichTextPreview(report::ReportDocument pages, QWidget *parent)
    : report::PreviewDialog(std::move(pages), QStringLiteral("Print Preview"), QStringLiteral("Document"), parent)
{
    setObjectName(QStringLiteral("RichTextPreview"));
}

}  // namespace utility
