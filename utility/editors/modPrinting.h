#pragma once

#include "common/report/ReportPages.h"
#include "common/report/ReportPreview.h"

class QTextDocument;
class QTextEdit;

namespace utility {

// The pages of a rich-text document on paper of the page setup: the text runs in the
// paper within the margins and breaks between lines to the next page. An empty
// document gives one page.
report::ReportDocument richTextPages(const QTextDocument &document, const report::PageSetup &page);

// The paper of the system's current printer (Letter when there is none), as it stands
// in portrait, in twips.
QSize currentPrinterPaper();

// Lays the text of the box out on the current printer's paper, in the orientation
// (1 portrait, 2 landscape) with the margins in twips, and shows the pages in the
// print preview until it is closed. Nothing goes to the printer unless the user
// prints from the preview.
void PrintRichText(QTextEdit *box, double leftMargin, double topMargin, double rightMargin, double bottomMargin,
                   int orientation);

// "Print Preview": the laid-out pages a page at a time, zoom, print, and save as PDF,
// RTF or HTML.
class RichTextPreview : public report::PreviewDialog {
    Q_OBJECT
public:
    explicit RichTextPreview(report::ReportDocument pages, QWidget *parent = nullptr);
};

}  // namespace utility
