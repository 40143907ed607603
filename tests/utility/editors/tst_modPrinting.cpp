/*
 * Checks how a rich text document is cut into report pages, and that the editor's print preview
 * shows and exports such pages. The first three tests hand a QTextDocument and a letter() page
 * setup to richTextPages and read the result back. The last one goes the whole way: an RTF file on
 * disk, the editor, the modal preview, a PDF and, where Poppler is built in, the text read back
 * from that PDF. Sizes are in twips, 1440 to the inch, so 12240 by 15840 is Letter paper.
 */
#include "utility/editors/FrmRtfEdit.h"
#include "utility/editors/modPrinting.h"
#include "utility/frame/utilityModule.h"

#include "common/report/ReportFiles.h"
#include "common/report/ReportViewer.h"
#include "common/richtext/RtfFiles.h"
#include "common/ui/ToolBars.h"
#include "testutils.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#ifdef OLVANE_HAVE_POPPLER
#include <poppler-qt6.h>
#endif

using utility::FrmRtfEdit;
using utility::RichTextPreview;
using utility::currentPrinterPaper;
using utility::richTextPages;

namespace {

// Numbered lines, one paragraph each, so that every line can be found on its page.
void fillLines(QTextDocument &doc, int lines)
{
    QTextCursor cursor(&doc);
    for (int i = 1; i <= lines; ++i) {
        if (i > 1)
            cursor.insertBlock();
        cursor.insertText(QStringLiteral("Line %1 of the long document").arg(i, 3, 10, QLatin1Char('0')));
    }
}

report::PageSetup letter(report::Orientation orientation = report::Orientation::Portrait)
{
    report::PageSetup page;
    page.orientation = orientation;
    page.leftMargin = page.topMargin = page.rightMargin = page.bottomMargin = 1;
    return page;
}

// Runs the action on the first modal window that comes up, then closes it.
struct ModalHandler {
    explicit ModalHandler(std::function<void(QWidget *)> act)
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this, act] {
            // This runs inside the modal window's own event loop, while the code that opened it
            // still waits. The guarded pointer turns null if the action deletes the window, and
            // then there is nothing left to close.
            QPointer<QWidget> modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            // Stopped before the action, which may process events itself and would otherwise be
            // entered a second time.
            timer.stop();
            seen = modal->objectName();
            act(modal);
            if (modal)
                modal->close();
        });
        timer.start();
    }
    QTimer timer;
    QString seen;
};

}  // namespace

class tst_modPrinting : public QObject {
    Q_OBJECT

private slots:
    void emptyDocumentIsOnePage();
    void longDocumentRunsOverPagesLineByLine_data();
    void longDocumentRunsOverPagesLineByLine();
    void marginsAndOrientationShapeThePage();
    void previewOfTheEditorPrintsToPdf();
};

void tst_modPrinting::emptyDocumentIsOnePage()
{
    QTextDocument empty;
    QCOMPARE(richTextPages(empty, letter()).pageCount(), 1);
    QTextDocument shortOne;
    shortOne.setPlainText(QStringLiteral("A few words."));
    QCOMPARE(richTextPages(shortOne, letter()).pageCount(), 1);
}

void tst_modPrinting::longDocumentRunsOverPagesLineByLine_data()
{
    QTest::addColumn<int>("lines");
    QTest::newRow("a few pages") << 300;
    // Far beyond what a 16-bit page or position count holds.
    QTest::newRow("a long book") << 4000;
}

void tst_modPrinting::longDocumentRunsOverPagesLineByLine()
{
    QFETCH(int, lines);
    QTextDocument doc;
    fillLines(doc, lines);
    const report::ReportDocument pages = richTextPages(doc, letter());
    QVERIFY(pages.pageCount() > 1);
    // Every page but the last is full, and what one page shows the next does not.
    for (int i = 0; i + 1 < pages.pageCount(); ++i) {
        const report::PageItem *item = pages.pages.at(i).find(QStringLiteral("rtfText"));
        const report::PageItem *next = pages.pages.at(i + 1).find(QStringLiteral("rtfText"));
        QVERIFY(item && next);
        QCOMPARE(next->documentTop, item->documentTop + item->rect.height());
        QVERIFY(item->rect.bottom() <= pages.page.bodyRect().bottom() + 1);
        // Whole lines seldom fill the body exactly, so more than half of its height counts as
        // full.
        QVERIFY(item->rect.height() > pages.page.bodyRect().height() / 2);
    }
    const report::PageItem *last = pages.pages.last().find(QStringLiteral("rtfText"));
    QVERIFY(last);
    // The slices together must reach the end of the text: the laid-out height may be a fraction,
    // so the last slice ends at that height rounded up.
    QCOMPARE(qreal(last->documentTop + last->rect.height()), std::ceil(last->document->size().height()));
}

void tst_modPrinting::marginsAndOrientationShapeThePage()
{
    QTextDocument doc;
    fillLines(doc, 300);
    const report::ReportDocument portrait = richTextPages(doc, letter());
    const report::ReportDocument landscape = richTextPages(doc, letter(report::Orientation::Landscape));
    QCOMPARE(portrait.pageSize(), QSize(12240, 15840));
    QCOMPARE(landscape.pageSize(), QSize(15840, 12240));
    // The lines are too short to wrap at either width, so the lower landscape body, 12238 against
    // 15838, holds fewer of them.
    QVERIFY(landscape.pageCount() > portrait.pageCount());
    QCOMPARE(portrait.page.bodyRect(), QRect(1, 1, 12238, 15838));
}

void tst_modPrinting::previewOfTheEditorPrintsToPdf()
{
    testing::Sandbox sandbox;
    QDir().mkpath(sandbox.driveC() + QStringLiteral("/Notes"));
    const QString path = sandbox.driveC() + QStringLiteral("/Notes/long.rtf");
    QTextDocument doc;
    fillLines(doc, 300);
    QVERIFY(richtext::saveRtfFile(path, doc));
    // The form is given no path as an argument; it comes through this global, which therefore has
    // to be set before the form is built.
    utility::NoteDocumentPath = path;
    FrmRtfEdit w;
    w.show();
    const QString pdf = sandbox.driveC() + QStringLiteral("/long.pdf");
    int shown = 0;
    QRect body;
    // Must exist before the click, which does not return until the preview is closed. A QVERIFY
    // that fails in here leaves just the lambda, and the test goes on to the checks after the
    // click.
    ModalHandler handler([&](QWidget *modal) {
        auto *preview = qobject_cast<RichTextPreview *>(modal);
        QVERIFY(preview);
        auto *viewer = testing::control<report::ReportViewer>(preview, "viewer");
        QVERIFY(viewer);
        shown = viewer->pageCount();
        body = viewer->document().page.bodyRect();
        QVERIFY(viewer->exportTo(report::FileFormat::Pdf, pdf));
    });
    testing::control<ui::ToolBars>(&w, "TbarEdit")->clickTool(QStringLiteral("PrintPreview"));
    QCOMPARE(handler.seen, QStringLiteral("RichTextPreview"));
    QVERIFY(shown > 1);
    // The text keeps 2 cm from every edge of the paper.
    const QSize paper = currentPrinterPaper();
    // 1134 twips are 1134 / 1440 = 0.7875 inch, which is 2 cm; both margins come off the width and
    // the height.
    QCOMPARE(body, QRect(1134, 1134, paper.width() - 2 * 1134, paper.height() - 2 * 1134));
    QVERIFY(QFile::exists(pdf));
#ifdef OLVANE_HAVE_POPPLER
    std::unique_ptr<Poppler::Document> read = Poppler::Document::load(pdf);
    QVERIFY(read);
    QCOMPARE(read->numPages(), shown);
    // Each line is printed once, in order, none lost between two pages.
    QString all;
    for (int i = 0; i < read->numPages(); ++i)
        all += read->page(i)->text(QRectF()) + QLatin1Char('\n');
    int from = 0;
    for (int line = 1; line <= 300; ++line) {
        const QString text = QStringLiteral("Line %1").arg(line, 3, 10, QLatin1Char('0'));
        const int at = all.indexOf(text, from);
        QVERIFY2(at >= 0, qPrintable(text));
        // Searching on from the line before proves the order; a second find further on would mean
        // a line printed twice.
        QCOMPARE(all.indexOf(text, at + 1), -1);
        from = at;
    }
#endif
}

QTEST_MAIN(tst_modPrinting)
#include "tst_modPrinting.moc"
