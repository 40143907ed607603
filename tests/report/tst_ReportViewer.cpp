// The report viewer driven as a user drives it: paging, zoom, printing and the three
// exports with their save dialog and the question before replacing a file.

#include "common/report/Paginate.h"
#include "common/report/ReportViewer.h"
#include "testutils.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QVBoxLayout>

using namespace report;

namespace {

// 80 rows of 400 twips: 32 a page, on three pages.
ReportDocument threePages()
{
    ReportLayout layout;
    // The exports propose this title as the file name, so the paths in exportWritesTheFile_data
    // change with it.
    layout.title = QStringLiteral("Folder Details Report");
    layout.detail.height = 400;
    layout.detail.controls << Control::field(QStringLiteral("Name"), QRect(0, 0, 4000, 400), QStringLiteral("Name"));
    layout.pageFooter.height = 200;
    layout.pageFooter.controls << Control::pageField(QStringLiteral("Page"), QRect(0, 0, 3000, 200), SpecialField::PageNofM);
    RecordList data;
    for (int i = 1; i <= 80; ++i)
        data.append({{QStringLiteral("Name"), QStringLiteral("Row %1").arg(i)}});
    // The records are local to this function, while the callers use the document after it has
    // returned.
    return paginate(layout, &data);
}

// Answers the print dialog by printing to a PDF file.
class PrintToPdf : public testing::ScriptedPrompts {
public:
    // The path is where the printed pages go; the tests read the file back with pdfPages.
    explicit PrintToPdf(QString path)
        : m_path(std::move(path))
    {
    }
    // The answer of the base class, which cancels, is dropped. Returning true stands for a user
    // who pressed Print.
    bool choosePrinter(QPrinter &printer) override
    {
        ScriptedPrompts::choosePrinter(printer);
        // Read before the printer is changed below, so it is the orientation the viewer had set
        // when it opened the dialog.
        orientation = printer.pageLayout().orientation();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_path);
        return true;
    }
    // Portrait to begin with, so the Landscape expected in the print test can only have come from
    // the printer handed over.
    QPageLayout::Orientation orientation = QPageLayout::Portrait;

private:
    QString m_path;
};

// Counts the page objects in the raw bytes of the file. A file that cannot be opened gives -1, so
// it is not taken for a PDF without pages.
int pdfPages(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Latin-1 turns each byte into one character, so the binary parts of the PDF pass through
    // without being rejected or merged.
    const QString pdf = QString::fromLatin1(file.readAll());
    int n = 0;
    // The lookahead keeps out the nodes of the page tree: "/Type /Page" counts, "/Type /Pages"
    // does not.
    for (auto it = QRegularExpression(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])")).globalMatch(pdf); it.hasNext(); it.next())
        ++n;
    return n;
}

// A missing file and an empty one both give an empty array, so the checks for the first bytes fail
// in either case.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Each test makes its Sandbox before the viewer, so the questions go to scripted prompts and their
// counts start at zero. The controls are looked up by object name; renaming one in the viewer
// breaks the tests that use it.
class tst_ReportViewer : public QObject {
    Q_OBJECT
private slots:
    void pagingButtons();
    void zoomChoices();
    void fitZoomFollowsTheWindow();
    void exportWritesTheFile_data();
    void exportWritesTheFile();
    void exportAsksBeforeReplacing();
    void cancelledOrFailedExport();
    void printGoesThroughThePrintDialog();
    void emptyViewerOffersNothing();
    void contentsTurnToTheirPage();
    void fitChosenBeforeTheWindowShows();
};

void tst_ReportViewer::pagingButtons()
{
    testing::Sandbox sandbox;
    ReportViewer viewer;
    viewer.resize(900, 700);
    viewer.show();
    // show() returns before the window is really up; the pictures and sizes taken later need it
    // laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    viewer.setDocument(threePages());
    // Made after the report is set, so that a signal sent while loading does not enter the count
    // checked below.
    QSignalSpy changed(&viewer, &ReportViewer::currentPageChanged);

    auto *first = testing::control<QAction>(&viewer, QStringLiteral("cmdFirstPage"));
    auto *previous = testing::control<QAction>(&viewer, QStringLiteral("cmdPreviousPage"));
    auto *next = testing::control<QAction>(&viewer, QStringLiteral("cmdNextPage"));
    auto *last = testing::control<QAction>(&viewer, QStringLiteral("cmdLastPage"));
    auto *pageBox = testing::control<QSpinBox>(&viewer, QStringLiteral("txtPage"));
    auto *pageCount = testing::control<QLabel>(&viewer, QStringLiteral("lblPageCount"));
    auto *view = testing::control<QWidget>(&viewer, QStringLiteral("pageView"));
    // Stops the test here when a name was not found, before one of the pointers is used.
    QVERIFY(first && previous && next && last && pageBox && pageCount && view);

    // Reads the actions anew at every call, in the order first, previous, next, last.
    const auto state = [&] {
        return QList<bool>{first->isEnabled(), previous->isEnabled(), next->isEnabled(), last->isEnabled()};
    };
    QCOMPARE(viewer.currentPage(), 0);
    QCOMPARE(pageBox->value(), 1);
    QCOMPARE(pageCount->text().trimmed(), QStringLiteral("of 3"));
    QCOMPARE(state(), (QList<bool>{false, false, true, true}));
    // Kept as the reference: the second page must look different, and the way back must show
    // exactly the same pixels.
    const QImage firstShot = view->grab().toImage();

    next->trigger();
    QCOMPARE(viewer.currentPage(), 1);
    QCOMPARE(pageBox->value(), 2);
    QCOMPARE(state(), (QList<bool>{true, true, true, true}));
    QVERIFY(view->grab().toImage() != firstShot);

    last->trigger();
    QCOMPARE(viewer.currentPage(), 2);
    QCOMPARE(state(), (QList<bool>{true, true, false, false}));
    next->trigger();  // nothing past the last page
    QCOMPARE(viewer.currentPage(), 2);

    previous->trigger();
    QCOMPARE(viewer.currentPage(), 1);
    first->trigger();
    QCOMPARE(viewer.currentPage(), 0);
    QCOMPARE(view->grab().toImage(), firstShot);

    // The box counts from 1 and the viewer from 0, so 3 here is page 2 there.
    pageBox->setValue(3);
    QCOMPARE(viewer.currentPage(), 2);
    // One signal each for next, last, previous, first and the page box. The attempt to go past the
    // last page sends none, since the page stays the same.
    QCOMPARE(changed.size(), 5);
    QCOMPARE(changed.last().first().toInt(), 2);

    // A new report starts at its first page.
    viewer.setDocument(threePages());
    QCOMPARE(viewer.currentPage(), 0);
    QCOMPARE(pageBox->value(), 1);
}

void tst_ReportViewer::zoomChoices()
{
    testing::Sandbox sandbox;
    ReportViewer viewer;
    viewer.resize(900, 700);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    viewer.setDocument(threePages());
    auto *zoom = testing::control<QComboBox>(&viewer, QStringLiteral("cboZoom"));
    auto *view = testing::control<QWidget>(&viewer, QStringLiteral("pageView"));
    QVERIFY(zoom && view);

    // At 100 per cent the page has its size on paper.
    const qreal dpi = viewer.logicalDpiX();
    QCOMPARE(zoom->currentText(), QStringLiteral("100%"));
    // 12240 twips at 1440 to the inch are 8.5 inches, which makes 816 pixels at 96 dpi.
    QCOMPARE(view->width(), qRound(12240 * dpi / 1440));

    viewer.setZoomPercent(200);
    QCOMPARE(zoom->currentText(), QStringLiteral("200%"));
    QCOMPARE(view->width(), qRound(12240 * 2 * dpi / 1440));

    const int fifty = zoom->findText(QStringLiteral("50%"));
    zoom->setCurrentIndex(fifty);
    // Setting the index from code does not send activated, which Qt keeps for choices made by the
    // user, so the test sends it itself.
    emit zoom->activated(fifty);
    QCOMPARE(viewer.zoomPercent(), 50);
    // 15840 twips are 11 inches; half of that is 528 pixels at 96 dpi.
    QCOMPARE(view->height(), qRound(15840 * 0.5 * dpi / 1440));

    // The windows set their own zoom; one between the listed ones joins the list.
    viewer.setZoomPercent(60);
    QCOMPARE(zoom->currentText(), QStringLiteral("60%"));
    QVERIFY(zoom->findText(QStringLiteral("60%")) < zoom->findText(QStringLiteral("75%")));
    viewer.setZoomPercent(1000);
    // A zoom outside 50 to 400 is brought to the nearer limit and not refused: 1000 becomes 400,
    // and 5 becomes 50.
    QCOMPARE(viewer.zoomPercent(), 400);
    viewer.setZoomPercent(5);
    QCOMPARE(viewer.zoomPercent(), 50);
}

void tst_ReportViewer::fitZoomFollowsTheWindow()
{
    testing::Sandbox sandbox;
    ReportViewer viewer;
    viewer.resize(900, 700);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    viewer.setDocument(threePages());
    auto *zoom = testing::control<QComboBox>(&viewer, QStringLiteral("cboZoom"));
    auto *view = testing::control<QWidget>(&viewer, QStringLiteral("pageView"));
    auto *scroll = testing::control<QScrollArea>(&viewer, QStringLiteral("scrPage"));

    const int fitWidth = zoom->findText(QStringLiteral("Fit Width"));
    zoom->setCurrentIndex(fitWidth);
    emit zoom->activated(fitWidth);
    QCOMPARE(viewer.zoomMode(), ReportViewer::Zoom::FitWidth);
    // The viewport is the area inside the scroll bars, the room that the page really has.
    const int room = scroll->viewport()->width();
    // The page may not be wider than the room, and may leave at most 40 pixels of it unused. An
    // exact width would tie the test to the margins of the style.
    QVERIFY2(view->width() <= room && view->width() >= room - 40,
             qPrintable(QStringLiteral("%1 in %2").arg(view->width()).arg(room)));

    viewer.resize(500, 700);
    // The new size may reach the scroll area only with later events, so the check is repeated
    // while the event loop runs.
    QTRY_VERIFY(view->width() <= scroll->viewport()->width());
    QVERIFY(view->width() >= scroll->viewport()->width() - 40);

    const int fitPage = zoom->findText(QStringLiteral("Fit Page"));
    zoom->setCurrentIndex(fitPage);
    emit zoom->activated(fitPage);
    QCOMPARE(viewer.zoomMode(), ReportViewer::Zoom::FitPage);
    // Only upper limits are checked: the page keeps its proportions, so one side touches the limit
    // and the other may leave a lot of room.
    QVERIFY(view->height() <= scroll->viewport()->height());
    QVERIFY(view->width() <= scroll->viewport()->width());
}

// The name chosen in the dialog stands beside the name expected on disk. The first bytes prove
// that the right format was written, whatever the file is called.
void tst_ReportViewer::exportWritesTheFile_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("offered");  // in the user-files tree
    QTest::addColumn<QByteArray>("starts");

    const QString pdf = QStringLiteral("PDF/Folder Details Report.pdf");
    const QString rtf = QStringLiteral("RTF/Folder Details Report.rtf");
    const QString html = QStringLiteral("Html/Folder Details Report.html");
    QTest::newRow("pdf, extension added") << "cmdSavePdf" << "report" << "report.pdf" << pdf << QByteArray("%PDF");
    // The extension is recognised without regard to case and the name stays as typed.
    QTest::newRow("pdf, name kept") << "cmdSavePdf" << "report.PDF" << "report.PDF" << pdf << QByteArray("%PDF");
    QTest::newRow("rtf") << "cmdSaveRtf" << "report.rtf" << "report.rtf" << rtf << QByteArray("{\\rtf1");
    QTest::newRow("html") << "cmdSaveHtml" << "report" << "report.html" << html << QByteArray("<!DOCTYPE html>");
    QTest::newRow("htm kept") << "cmdSaveHtml" << "report.htm" << "report.htm" << html << QByteArray("<!DOCTYPE html>");
    // A foreign extension is not replaced, the right one is put behind it.
    QTest::newRow("other extension") << "cmdSaveRtf" << "report.txt" << "report.txt.rtf" << rtf << QByteArray("{\\rtf1");
}

void tst_ReportViewer::exportWritesTheFile()
{
    testing::Sandbox sandbox;
    QFETCH(QString, action);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(QString, offered);
    QFETCH(QByteArray, starts);

    QTemporaryDir dir;
    ReportViewer viewer;
    viewer.setDocument(threePages());
    // The answer has to be in the queue before the action is triggered, because the dialog is
    // asked and answered within that call.
    sandbox.prompts.texts.enqueue(dir.filePath(chosen));
    testing::control<QAction>(&viewer, action)->trigger();

    // One question only: the folder is new, so there is no file to ask about replacing.
    QCOMPARE(sandbox.prompts.asked.size(), 1);
    const testing::ScriptedPrompts::Asked &asked = sandbox.prompts.asked.first();
    QCOMPARE(asked.kind, QStringLiteral("save"));
    // The dialog starts in the user-files tree, proposing the report's title.
    QCOMPARE(asked.folder, sandbox.driveC() + QStringLiteral("/OVUserFiles/Exported Files/") + offered);
    QVERIFY(contentOf(dir.filePath(written)).startsWith(starts));
    QVERIFY(sandbox.prompts.messages().isEmpty());
}

void tst_ReportViewer::exportAsksBeforeReplacing()
{
    testing::Sandbox sandbox;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    {
        // The inner block ends the life of the file object, which writes the text out and closes
        // the file before the viewer meets it.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    ReportViewer viewer;
    viewer.setDocument(threePages());
    auto *savePdf = testing::control<QAction>(&viewer, QStringLiteral("cmdSavePdf"));

    // The default answer is No: the old file stays.
    sandbox.prompts.texts.enqueue(path);
    savePdf->trigger();
    // Messages add up over the whole test, to 1, 2 and 3. The save dialogs are found in asked but
    // not here.
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY(sandbox.prompts.messages().first().contains(QLatin1String("already exists")));
    QCOMPARE(sandbox.prompts.asked.last().buttons, platform::Prompts::Buttons::YesNo);
    QCOMPARE(contentOf(path), QByteArray("old"));

    sandbox.prompts.texts.enqueue(path);
    // Names and answers wait in separate queues: the path serves the save dialog, the Yes serves
    // the question that follows it.
    sandbox.prompts.answers.enqueue(platform::Prompts::Answer::Yes);
    savePdf->trigger();
    QCOMPARE(sandbox.prompts.messages().size(), 2);
    QVERIFY(contentOf(path).startsWith("%PDF"));
    // The three pages show that the old file was replaced by a complete one.
    QCOMPARE(pdfPages(path), 3);

    // The same question from the call that windows use with a name of their own.
    QVERIFY(!viewer.exportTo(FileFormat::Html, path));
    // No answer is queued, so the default No holds again. The name is taken as given, even with
    // the extension of another format; with ".html" added there would have been no file to ask
    // about.
    QCOMPARE(sandbox.prompts.messages().size(), 3);
    QVERIFY(contentOf(path).startsWith("%PDF"));
}

void tst_ReportViewer::cancelledOrFailedExport()
{
    testing::Sandbox sandbox;
    QTemporaryDir dir;
    ReportViewer viewer;
    viewer.setDocument(threePages());

    // Cancelled: nothing written, nothing said.
    QVERIFY(!viewer.exportWithDialog(FileFormat::Rtf));
    // Without a name in the queue the dialog counts as cancelled, but the question is still
    // recorded.
    QCOMPARE(sandbox.prompts.asked.size(), 1);
    QVERIFY(QDir(dir.path()).isEmpty());

    // A folder that is not there: the failure is said, not hidden.
    sandbox.prompts.texts.enqueue(dir.filePath(QStringLiteral("gone/report.rtf")));
    QVERIFY(!viewer.exportWithDialog(FileFormat::Rtf));
    // Both cases return false, so only the message tells a failure from a cancelled dialog.
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY(sandbox.prompts.messages().first().contains(QLatin1String("could not be saved")));
}

void tst_ReportViewer::printGoesThroughThePrintDialog()
{
    testing::Sandbox sandbox;
    ReportViewer viewer;
    ReportDocument doc = threePages();
    // Set after the pages were laid out: they stay as they are, and only the paper that the viewer
    // passes to the printer changes.
    doc.page.orientation = Orientation::Landscape;
    viewer.setDocument(doc);
    auto *print = testing::control<QAction>(&viewer, QStringLiteral("cmdPrint"));
    QVERIFY(print->isEnabled());

    // Cancelled in the dialog: nothing printed.
    print->trigger();
    QCOMPARE(sandbox.prompts.asked.size(), 1);
    QCOMPARE(sandbox.prompts.asked.first().kind, QStringLiteral("print"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    auto printing = std::make_unique<PrintToPdf>(path);
    // Taken before the move below, which leaves printing empty. The services own the object from
    // then on, and the reference is good only while they keep it.
    PrintToPdf &prompts = *printing;
    // From here on the questions reach the new prompts, so the checks below read prompts and no
    // longer sandbox.prompts.
    platform::services().setPrompts(std::move(printing));
    QVERIFY(viewer.print());
    // The dialog opens on the report's own paper.
    QCOMPARE(prompts.orientation, QPageLayout::Landscape);
    QCOMPARE(pdfPages(path), 3);
    QVERIFY(prompts.messages().isEmpty());
}

void tst_ReportViewer::emptyViewerOffersNothing()
{
    testing::Sandbox sandbox;
    ReportViewer viewer;
    QVERIFY(!viewer.hasReport());
    // The name goes along as the message, so a failure tells which action was enabled.
    for (const char *name : {"cmdFirstPage", "cmdPreviousPage", "cmdNextPage", "cmdLastPage", "cmdPrint", "cmdSavePdf",
                             "cmdSaveRtf", "cmdSaveHtml"})
        QVERIFY2(!testing::control<QAction>(&viewer, QString::fromLatin1(name))->isEnabled(), name);
    QVERIFY(!testing::control<QSpinBox>(&viewer, QStringLiteral("txtPage"))->isEnabled());
    QVERIFY(!viewer.print());
    QVERIFY(!viewer.exportWithDialog(FileFormat::Pdf));
    // Printing and exporting give up before any dialog opens, not after the user has chosen
    // something.
    QVERIFY(sandbox.prompts.asked.isEmpty());

    // Emptied again after a report: back to nothing.
    viewer.setDocument(threePages());
    // Leaves the first page, so that clear() has a position to put back. Page 0 with a count of 0
    // then means no page at all.
    viewer.nextPage();
    viewer.clear();
    QCOMPARE(viewer.pageCount(), 0);
    QCOMPARE(viewer.currentPage(), 0);
    QVERIFY(!testing::control<QAction>(&viewer, QStringLiteral("cmdNextPage"))->isEnabled());
}

void tst_ReportViewer::contentsTurnToTheirPage()
{
    testing::Sandbox sandbox;
    ReportViewer viewer;
    viewer.resize(900, 700);
    // isVisible() is true only when the parents are shown as well, so the viewer has to be on
    // screen before the list can be checked.
    viewer.show();
    auto *contents = testing::control<QListWidget>(&viewer, QStringLiteral("lstContents"));
    QVERIFY(contents);
    viewer.setDocument(threePages());  // no table of contents: none shown
    QVERIFY(!contents->isVisible());

    ReportDocument doc = threePages();
    doc.pages[0].bookmarks << QStringLiteral("Ann");
    // Two entries on one page and none on the second, so the index of an entry is not the index of
    // its page: entries 1 and 2 both lead to page 2.
    doc.pages[2].bookmarks << QStringLiteral("Zoe") << QStringLiteral("Zed");
    viewer.setDocument(doc);
    QVERIFY(contents->isVisible());
    QCOMPARE(contents->count(), 3);
    QCOMPARE(contents->item(1)->text(), QStringLiteral("Zoe"));
    // Clicking and activating are separate signals of the list, and both have to turn the page.
    // The test sends them by hand.
    emit contents->itemClicked(contents->item(2));
    QCOMPARE(viewer.currentPage(), 2);
    emit contents->itemActivated(contents->item(0));
    QCOMPARE(viewer.currentPage(), 0);
}

void tst_ReportViewer::fitChosenBeforeTheWindowShows()
{
    testing::Sandbox sandbox;
    // A window sets its report and the fit up before it is shown; the page fits the
    // room the viewer has once it is laid out, beside the table of contents.
    QWidget window;
    // The window is the parent and deletes the viewer, and it is declared outside so that it lives
    // until the end of the test.
    auto *viewer = new ReportViewer(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(viewer);
    window.resize(900, 700);
    ReportDocument doc = threePages();
    doc.pages[0].bookmarks << QStringLiteral("Row 1");
    viewer->setDocument(doc);
    // The viewer has no final size yet, so a zoom worked out now would be wrong; it has to be
    // worked out again once the window is laid out.
    viewer->setZoomMode(ReportViewer::Zoom::FitWidth);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *view = testing::control<QWidget>(viewer, QStringLiteral("pageView"));
    auto *scroll = testing::control<QScrollArea>(viewer, QStringLiteral("scrPage"));
    const int room = scroll->viewport()->width();
    QVERIFY2(view->width() <= room && view->width() >= room - 40,
             qPrintable(QStringLiteral("%1 in %2").arg(view->width()).arg(room)));
}

QTEST_MAIN(tst_ReportViewer)
#include "tst_ReportViewer.moc"
