// The photo browser window offscreen: listing, the strip, choosing pictures, zoom,
// modes and panes, the slide show and the toolbar.
#include "browserFixture.h"
#include "photoTree.h"
#include "testutils.h"

#include "common/files/FileOperations.h"
#include "common/imaging/Thumbnails.h"
#include "common/photoviewer/PhotoView.h"
#include "common/photoviewer/frmView.h"
#include "common/photoviewer/photoModule.h"
#include "common/ui/BrowseFolder.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "photos/browser/frmPhotoViewer_parts.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSemaphore>
#include <QSplitter>
#include <QThreadPool>
#include <QTimer>
#include <QTreeWidget>

using namespace photos;
using testing::gridColumn;

// Drives the photo browser window through its own widgets, found by object name, and compares what
// the grid, the thumbnail strip, the preview and the tool row then show. Each test makes its
// Sandbox before the window, so the window is destroyed first; the sandbox supplies the folder
// used as drive C and records messages, mails and exits. Listing a folder is finished when the
// call returns, but thumbnail pictures follow from worker threads, so tests that look at them
// first wait for thumbnailsLoading() to turn false. Grid row 0 holds the headings, which makes
// grid row n the same picture as strip index n - 1. Functions ending in _data supply the rows
// their namesake runs with.
class tst_frmPhotoViewer : public QObject {
    Q_OBJECT

private slots:
    void startsWithoutAFolder();
    void commandLines_data();
    void commandLines();
    void listsTheFolder();
    void emptyOrMissingFolderLeavesTheListing();
    void listingStartedDuringAListingSupersedesIt_data();
    void listingStartedDuringAListingSupersedesIt();
    void onlyTheThumbnailsOnScreenHoldPictures();
    void scrollBarCoversNoThumbnail();
    void longNamesShowTheirStart();
    void captionsOfSimilarNamesDiffer();
    void resizedWindowLaysOutItsPanes();
    void grownThumbnailsGetLargerPictures();
    void newListingShowsTheStripFromItsFirstThumbnail();
    void choosingARowShowsAndHighlightsIt();
    void thumbnailClickLeavesTheRowAndTheZoom();
    void nextAndPreviousStopAtTheEnds();
    void zoomSteps_data();
    void zoomSteps();
    void keysOfGridAndPreview();
    void f4SwitchesModes();
    void paneTools();
    void thumbnailSizes();
    void slideShow();
    void slideIntervalAndPause();
    void upListsTheParent();
    void treeListsAndOpens();
    void emailAttachesTheShownPicture();
    void everyPictureTypeIsListed();
    void keysOfTheFormAndTheFolderBox();
    void changesOnDiskShow();
    void slideShowLeavesTheGridReadable();
    void exitEndsTheProgram();
};

namespace {

QColor back(const ui::FlexGrid *grid, int row, int col = 1)
{
    // The grid keeps cell colours as OLE numbers, so both sides of a comparison go through
    // colorFromOle and compare as QColor. Column 1, the default, holds the file name.
    return ui::colorFromOle(grid->CellBackColor(row, col));
}

// The view the toolbar shows: 1 simple (Details offered), 2 details (Simple offered);
// 0 when it offers both or neither.
int viewMode(frmPhotoViewer &w)
{
    ui::ToolBars *bar = testing::control<ui::ToolBars>(&w, "ToolBar");
    const bool simpleOffered = bar->tool("ID_Simple")->isEnabled();
    // Exactly one of the two tools may be enabled. Equal states give 0, which matches neither of
    // the values the tests expect, so a half-switched tool row fails there. Otherwise the result
    // is 1 while ID_Simple is enabled and 2 while ID_Details is.
    if (simpleOffered == bar->tool("ID_Details")->isEnabled())
        return 0;
    return simpleOffered ? 1 : 2;
}

}  // namespace

void tst_frmPhotoViewer::startsWithoutAFolder()
{
    testing::Sandbox box;
    frmPhotoViewer w;
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Folder Viewer"));
    auto *SSTree1 = testing::control<QTreeWidget>(&w, "SSTree1");
    QVERIFY(SSTree1);
    QVERIFY(SSTree1->isVisible());
    QCOMPARE(SSTree1->topLevelItemCount(), 0);
    // No grid shows before a folder is listed: it is made then.
    const auto *Grid1 = w.findChild<ui::FlexGrid *>("Grid1");
    // findChild gives null when there is no such child, so this holds for a grid not made yet as
    // well as for a hidden one.
    QVERIFY(!Grid1 || !Grid1->isVisible());
    auto *ToolBar = testing::control<ui::ToolBars>(&w, "ToolBar");
    QVERIFY(ToolBar);
    QCOMPARE(ToolBar->toolState("List"), 1);
    QCOMPARE(ToolBar->toolState("Tree"), 0);
    for (const char *id : {"List1", "Thumb1", "Picture1"})
        QCOMPARE(ToolBar->toolState(id), 1);
    // These tools belong to the slide show and stay hidden until the mode changes; f4SwitchesModes
    // checks which of them come up then.
    for (const char *id : {"back", "stop", "Pause", "auto", "forw", "Time"})
        QVERIFY2(!ToolBar->isToolVisible(id), id);
    QVERIFY(ToolBar->tool("ID_Simple")->isEnabled());
    QVERIFY(!ToolBar->tool("ID_Details")->isEnabled());
    QCOMPARE(viewMode(w), 1);
    QCOMPARE(testing::control<imaging::ThumbnailView>(&w, "Picture1")->count(), 0);
    QVERIFY(!testing::control<QScrollBar>(&w, "Scroll1")->isVisible());
    QCOMPARE(testing::control<QScrollBar>(&w, "HSZoom")->value(), 0);
    // The preview starts at its base size, centred in its pane as designed (which is
    // that size), so a first thumbnail click shows the picture inside the pane.
    auto *Image1 = testing::control<photoviewer::PhotoView>(&w, "Image1");
    QVERIFY(Image1);
    QCOMPARE(Image1->size(), ui::twipsSize(5550, 7320));
    QCOMPARE(Image1->pos(), QPoint(0, 0));
    QCOMPARE(w.pos(), QPoint(ui::twipsToPixels(400), ui::twipsToPixels(500)));
    auto *Timer1 = testing::control<QTimer>(&w, "Timer1");
    QVERIFY(Timer1);
    // The timer starts at 1000 ms although the Time box shows .5, as the last line of this test
    // checks. The two agree once the user picks an entry, which slideIntervalAndPause follows.
    QCOMPARE(Timer1->interval(), 1000);
    QVERIFY(!Timer1->isActive());
    QCOMPARE(ToolBar->comboText("ThumbSize"), QStringLiteral("Small"));
    QCOMPARE(ToolBar->comboText("Time"), QStringLiteral(".5"));
}

void tst_frmPhotoViewer::commandLines_data()
{
    // The rows column counts pictures without the heading row. A missing folder still expects a
    // tree node with its name, but no picture rows.
    QTest::addColumn<QString>("folder");  // under drive C
    QTest::addColumn<bool>("quoted");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("nodeText");
    QTest::newRow("blanks") << "Holiday 2004" << false << 6 << "Holiday 2004";
    QTest::newRow("one pair of quotes") << "Holiday 2004" << true << 6 << "Holiday 2004";
    QTest::newRow("point in the name") << "My.Pics" << false << 1 << "My.Pics";
    QTest::newRow("missing") << "Nowhere" << false << 0 << "Nowhere";
}

void tst_frmPhotoViewer::commandLines()
{
    QFETCH(QString, folder);
    QFETCH(bool, quoted);
    QFETCH(int, rows);
    QFETCH(QString, nodeText);
    testing::Sandbox box;
    testing::makePhotoTree(box.driveC());
    const QString path = box.driveC() + "/" + folder;
    // The path goes in as the whole command line, with its blanks and, in one row, with a pair of
    // quotes around it. The node key compared below is the bare path, so the quotes must be gone
    // by then. The window is never shown: the constructor alone has to do the listing.
    frmPhotoViewer w(quoted ? "\"" + path + "\"" : path);
    // The rows listed: none where no grid was made.
    const auto *Grid1 = w.findChild<ui::FlexGrid *>("Grid1");
    // Rows() includes the headings, so the six pictures of Holiday 2004 give 7 - 1 = 6. Without a
    // grid there is nothing to subtract from and the count is 0.
    QCOMPARE(Grid1 ? Grid1->Rows() - 1 : 0, rows);
    auto *SSTree1 = testing::control<QTreeWidget>(&w, "SSTree1");
    QVERIFY(SSTree1);
    QCOMPARE(SSTree1->topLevelItemCount(), 1);
    QCOMPARE(SSTree1->topLevelItem(0)->text(0), nodeText);
    QCOMPARE(frmPhotoViewer::nodeKey(SSTree1->topLevelItem(0)), path);
    // This holds for the missing folder too: a wrong path on the command line is passed over
    // without a message.
    QVERIFY(box.prompts.messages().isEmpty());
}

void tst_frmPhotoViewer::listsTheFolder()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    frmPhotoViewer w(tree.root);
    w.show();
    auto *Grid1 = testing::control<ui::FlexGrid>(&w, "Grid1");
    QVERIFY(Grid1);
    // The comparison covers the order as well as the names. Later tests rely on that order when
    // they expect B.JPG in row 2 or d.GIF in row 4.
    QCOMPARE(gridColumn(Grid1, "FileName"), tree.listed);
    QStringList full;
    for (const QString &name : tree.listed)
        full << tree.root + "/" + name;
    QCOMPARE(gridColumn(Grid1, "FullName"), full);
    QCOMPARE(gridColumn(Grid1, "Extension"), QStringList({"jpg", "JPG", "bmp", "GIF", "jpg", "jpg"}));
    for (int row = 1; row < Grid1->Rows(); ++row) {
        // Rows start at 1 and the list of paths at 0, so row 1 is checked against full[0]. Size
        // and date are read from the file itself rather than written down here, because both
        // depend on the run.
        const QFileInfo info(full[row - 1]);
        qint64 size = info.size();
        auto *Grid1 = testing::control<ui::FlexGrid>(&w, "Grid1");
        QCOMPARE(Grid1->TextMatrix(row, Grid1->ColIndex("Size")), frmPhotoViewer::ByteCala(size));
        // The expected text goes through the default locale, as month names differ from one
        // language to another.
        QCOMPARE(Grid1->TextMatrix(row, Grid1->ColIndex("Date")),
                 QLocale().toString(files::creationTime(info).date(), "MMM dd-yyyy"));
    }
    QCOMPARE(Grid1->TextMatrix(0, 1), QStringLiteral("Name"));
    QCOMPARE(Grid1->TextMatrix(0, 4), QStringLiteral("Extension"));
    QVERIFY(Grid1->isVisible());
    QVERIFY(!testing::control<QTreeWidget>(&w, "SSTree1")->isVisible());
    QCOMPARE(w.listedFolder(), tree.root);

    // One thumbnail per picture, named under it; the broken one stays empty.
    const imaging::ThumbnailView *strip = testing::control<imaging::ThumbnailView>(&w, "Picture1");
    QCOMPARE(strip->count(), 6);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(strip->caption(i), tree.listed[i]);
        QCOMPARE(strip->path(i), full[i]);
        QVERIFY(strip->isShown(i));
    }
    // The grid is there at once; the pictures of the thumbnails follow.
    QVERIFY(!w.isListing());
    QTRY_VERIFY(!w.thumbnailsLoading());
    // Index 4 is "e broken.jpg" and index 5 "f turned.jpg". The check for an empty picture means
    // something only after the wait above: before it, a picture could be missing merely because it
    // had not arrived yet.
    QVERIFY(strip->picture(4).isNull());
    QVERIFY(!strip->picture(0).isNull());
    QVERIFY(strip->picture(5).height() > strip->picture(5).width());  // upright
    // The scroll bar counts thumbnails, not pixels: its value is the index of the thumbnail at the
    // top, so six pictures give a maximum of 5.
    QCOMPARE(testing::control<QScrollBar>(&w, "Scroll1")->maximum(), 5);
}

void tst_frmPhotoViewer::emptyOrMissingFolderLeavesTheListing()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    frmPhotoViewer w(tree.root);
    QString empty = tree.empty;
    // An empty folder and a missing one are treated differently. The empty one brings a message
    // and becomes the current folder; the missing one, opened further down, brings no message and
    // leaves the current folder alone. In both cases grid and strip keep their six pictures.
    w.OpenDefault(empty);
    QCOMPARE(box.prompts.messages(), QStringList{"No Picture in selected folder"});
    // The empty folder is the current one; the listing on screen stays.
    QCOMPARE(w.listedFolder(), tree.empty);
    auto *Grid1 = testing::control<ui::FlexGrid>(&w, "Grid1");
    QVERIFY(Grid1);
    QCOMPARE(Grid1->Rows(), 7);
    QCOMPARE(testing::control<imaging::ThumbnailView>(&w, "Picture1")->count(), 6);
    QString missing = box.driveC() + "/gone";
    w.OpenDefault(missing);
    // Still the one message from the empty folder, so the missing folder added none.
    QCOMPARE(box.prompts.messages().size(), 1);
    QCOMPARE(w.listedFolder(), tree.empty);
    QCOMPARE(Grid1->Rows(), 7);
}

void tst_frmPhotoViewer::listingStartedDuringAListingSupersedesIt_data()
{
    // The flag picks the moment at which the second listing starts. The first row meets the
    // listing itself, the second the time after it, when the grid is filled but thumbnails are
    // still on their way.
    QTest::addColumn<bool>("whileThumbnailsCome");  // else while the first fills its grid
    QTest::newRow("before the grid") << false;
    QTest::newRow("while the thumbnails come") << true;
}

void tst_frmPhotoViewer::listingStartedDuringAListingSupersedesIt()
{
    QFETCH(bool, whileThumbnailsCome);
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    frmPhotoViewer w;
    w.show();
    // Six small thumbnails are made before the next timer fires: the worker threads are
    // held until the second listing has started, so that it meets the first one's.
    QSemaphore release;
    QThreadPool &pool = imaging::thumbnailPool();
    int held = whileThumbnailsCome ? pool.maxThreadCount() : 0;
    for (int t = 0; t < held; ++t)
        pool.start([&release] { release.acquire(); });
    // A failing check returns from the test early, and the blocked threads would then wait for
    // good. The guard reads held by reference when the test ends: after the normal release held is
    // 0 and the guard releases nothing more.
    const auto releasePool = qScopeGuard([&] { release.release(held); });
    bool started = false;
    QTimer poll;
    // The timer has an interval of 0 and fires whenever events are processed. In the first data
    // row it must fire while isListing() is true, so the listing has to let events run, and the
    // second OpenDefault is then called from inside the first.
    connect(&poll, &QTimer::timeout, &w, [&] {
        if (started || !(whileThumbnailsCome ? w.thumbnailsLoading() : w.isListing()))
            return;
        // Set before OpenDefault, because that call can process events itself and bring this timer
        // round again. Set afterwards, the second folder could be opened once more from within its
        // own listing.
        started = true;
        QString other = tree.other;
        w.OpenDefault(other);  // as a double click on another folder would
    });
    poll.start(0);
    QString root = tree.root;
    w.OpenDefault(root);
    // In the thumbnail row the timer may fire only after OpenDefault has returned; this wait keeps
    // events running until it has.
    QTRY_VERIFY(started);
    poll.stop();
    // The threads must be let go before the next wait, since the second folder's thumbnails need
    // the same pool and loading would never end. Setting held to 0 afterwards leaves nothing for
    // the guard to do.
    release.release(held);
    held = 0;
    QTRY_VERIFY(!w.thumbnailsLoading());
    // Only the second folder, once, in grid and strip alike; no picture of the first.
    QCOMPARE(gridColumn(testing::control<ui::FlexGrid>(&w, "Grid1"), "FileName"), QStringList({"o1.jpg", "o2.jpg"}));
    auto *Picture1 = testing::control<imaging::ThumbnailView>(&w, "Picture1");
    QVERIFY(Picture1);
    QCOMPARE(Picture1->count(), 2);
    QCOMPARE(Picture1->path(0), tree.other + "/o1.jpg");
    QCOMPARE(Picture1->path(1), tree.other + "/o2.jpg");
    QCOMPARE(Picture1->caption(1), QStringLiteral("o2.jpg"));
    // The pictures of the second folder are 64 × 48. A thumbnail of the first folder that arrived
    // late and landed at index 0 or 1 would show up here by its size.
    for (int i = 0; i < 2; ++i)
        QCOMPARE(Picture1->picture(i).size(), QSize(64, 48));
    QCOMPARE(w.listedFolder(), tree.other);
    QVERIFY(!w.isListing());
}

// The thumbnails off screen hold no picture, those scrolled onto it get theirs; a
// second start shows them from the shared cache.
void tst_frmPhotoViewer::onlyTheThumbnailsOnScreenHoldPictures()
{
    testing::Sandbox box;
    const QString folder = box.driveC() + "/Many";
    QStringList names;
    for (int i = 0; i < 60; ++i) {
        // Two digits with a leading zero keep the order by name equal to the order by number, so
        // index 55 in the strip is p55.png.
        names << QStringLiteral("p%1.png").arg(i, 2, 10, QLatin1Char('0'));
        testing::writePicture(folder + "/" + names.last(), testing::testPicture(60, 40, Qt::red), imaging::SaveType::PNG);
    }
    {
        frmPhotoViewer w(folder);
        w.show();
        QTRY_VERIFY(!w.thumbnailsLoading());
        auto *Picture1 = testing::control<imaging::ThumbnailView>(&w, "Picture1");
        QVERIFY(Picture1);
        // Counts the thumbnails that hold a picture, on screen or off; a comparison adds 1 or 0 to
        // the sum.
        const auto held = [Picture1] {
            int n = 0;
            for (int i = 0; i < Picture1->count(); ++i)
                n += !Picture1->picture(i).isNull();
            return n;
        };
        const int onScreen = held();
        // Both limits are needed. With 0 nothing would have loaded, and with 60 the strip would
        // hold every picture and the test would say nothing about those off screen.
        QVERIFY(onScreen > 0 && onScreen < 60);
        QVERIFY(!Picture1->picture(0).isNull());
        QVERIFY(Picture1->picture(59).isNull());
        // Puts p50 at the top of the strip. Index 55 lies a little below it and must load its
        // picture, while index 0 has left the screen and must give its picture up.
        testing::control<QScrollBar>(&w, "Scroll1")->setValue(50);
        QTRY_VERIFY(!w.thumbnailsLoading());
        QVERIFY(Picture1->picture(0).isNull());
        QVERIFY(!Picture1->picture(55).isNull());
        // The count may not grow after scrolling. It would if the strip loaded new pictures
        // without dropping the ones that left the screen.
        QVERIFY(held() <= onScreen);
    }
    // The window is gone here, but jobs it started can still be running. The cache files are
    // looked for once the pool is idle, so the check does not depend on timing.
    imaging::thumbnailPool().waitForDone();
    // Thumbnails this small are kept at the cache's normal size.
    for (const QString &name : names.mid(0, 3))
        QVERIFY(QFileInfo::exists(imaging::thumbnailcache::fileFor(folder + "/" + name, imaging::ThumbnailSize::Normal)));
}

// Once the strip scrolls, its scroll bar stands at the pane's right edge and the rows
// leave it room: no thumbnail or label lies under it.
void tst_frmPhotoViewer::scrollBarCoversNoThumbnail()
{
    testing::Sandbox box;
    const QString folder = box.driveC() + "/Many";
    for (int i = 0; i < 40; ++i)
        testing::writePicture(folder + QStringLiteral("/p%1.png").arg(i, 2, 10, QLatin1Char('0')),
                              testing::testPicture(60, 40, Qt::red), imaging::SaveType::PNG);
    frmPhotoViewer w(folder);
    w.resize(1200, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // A pane where a fifth thumbnail of a row would reach under the scroll bar.
    auto *Splitter1 = testing::control<QSplitter>(&w, "Splitter1");
    QVERIFY(Splitter1);
    QList<int> sizes = Splitter1->sizes();
    const int wanted = ui::twipsToPixels(4200);
    // The width the strip gains is taken from the preview, so the sum stays the same and the
    // splitter has no reason to scale the sizes. This has to come before sizes[1] is overwritten.
    // With panes of 240, 140 and 420 and a wanted width of 280 the result is 240, 280 and 280.
    sizes[2] -= wanted - sizes[1];
    sizes[1] = wanted;
    Splitter1->setSizes(sizes);
    QCoreApplication::processEvents();
    auto *Picture1 = testing::control<imaging::ThumbnailView>(&w, "Picture1");
    QVERIFY(Picture1);
    // Makes sure the splitter really gave the width asked for. A narrower pane would have no room
    // for a fifth thumbnail anyway, and the count at the end would prove nothing.
    QCOMPARE(Picture1->width(), wanted);
    QVERIFY(testing::control<QScrollBar>(&w, "Scroll1")->isVisible());
    const QList<int> shown = Picture1->shownRows();
    // At four to a row, more than eight thumbnails reach into a third row, so the loop tests rows
    // beside the middle of the scroll bar and not just its upper end.
    QVERIFY(shown.size() > 8);
    int inFirstRow = 0;
    for (int i : shown) {
        auto *Scroll1 = testing::control<QScrollBar>(&w, "Scroll1");
        auto *Picture1 = testing::control<imaging::ThumbnailView>(&w, "Picture1");
        QVERIFY2(!Picture1->thumbRect(i).intersects(Scroll1->geometry()), qPrintable(QString::number(i)));
        QVERIFY2(!Picture1->captionRect(i).intersects(Scroll1->geometry()), qPrintable(QString::number(i)));
        // Thumbnails of one row share their top edge, so this counts those level with the first
        // one.
        inFirstRow += Picture1->thumbRect(i).top() == Picture1->thumbRect(0).top();
    }
    // Small thumbnails are 805 twips wide, so five take 4025 of the pane's 4200 twips. It is the
    // room left for the scroll bar that holds the row to four.
    QCOMPARE(inFirstRow, 4);
}

// A file name longer than its label shows its start, cut off at the end; a short one
// shows whole.
void tst_frmPhotoViewer::longNamesShowTheirStart()
{
    testing::Sandbox box;
    const QString folder = box.driveC() + "/Party";
    const QString longName = QStringLiteral("Grandmother's ninetieth birthday party in the garden.jpg");
    testing::writePicture(folder + "/" + longName, testing::testPicture(60, 40, Qt::red), imaging::SaveType::JPG);
    testing::writePicture(folder + "/z.jpg", testing::testPicture(60, 40, Qt::red), imaging::SaveType::JPG);
    frmPhotoViewer w(folder);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const imaging::ThumbnailView *strip = testing::control<imaging::ThumbnailView>(&w, "Picture1");
    // caption() gives the whole name and shownCaption() the text as cut for the label. Only the
    // second depends on the font and the width of the label.
    QCOMPARE(strip->caption(0), longName);
    const QString shown = strip->shownCaption(0);
    // U+2026 is the ellipsis, a single character, so chopped(1) takes off just that and the rest
    // must be the start of the name. A length above 4 asks for at least four letters before it; an
    // ellipsis alone would otherwise pass, as an empty text starts every name.
    QVERIFY2(shown.endsWith(QChar(0x2026)) && longName.startsWith(shown.chopped(1)) && shown.size() > 4,
             qPrintable(shown));
    QVERIFY(QFontMetrics(strip->captionFont()).horizontalAdvance(shown) < strip->captionRect(0).width());
    QCOMPARE(strip->shownCaption(1), QStringLiteral("z.jpg"));
}

// Names that differ only after their first letters still read apart on the small
// thumbnails the window starts with.
void tst_frmPhotoViewer::captionsOfSimilarNamesDiffer()
{
    testing::Sandbox box;
    const QString folder = box.driveC() + "/Many";
    for (int i = 0; i < 12; ++i)
        testing::writePicture(folder + QStringLiteral("/p%1.png").arg(i, 2, 10, QLatin1Char('0')),
                              testing::testPicture(60, 40, Qt::red), imaging::SaveType::PNG);
    frmPhotoViewer w(folder);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // A set keeps equal texts once. If two names were cut to the same text, it would end up
    // smaller than the number of thumbnails shown.
    QSet<QString> captions;
    auto *Picture1 = testing::control<imaging::ThumbnailView>(&w, "Picture1");
    QVERIFY(Picture1);
    for (int i : Picture1->shownRows()) {
        const QString shown = testing::control<imaging::ThumbnailView>(&w, "Picture1")->shownCaption(i);
        // Unlike in longNamesShowTheirStart, the ellipsis may stand anywhere in the text. Names
        // such as p00.png and p01.png differ late, so cutting them at the end could make them look
        // alike.
        QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));  // too long for the small label
        captions.insert(shown);
    }
    QCOMPARE(captions.size(), Picture1->shownRows().size());
    // With a single thumbnail on screen the comparison above would hold without comparing
    // anything.
    QVERIFY(captions.size() > 1);
}

// A window grown (maximised) or shrunk again lays its panes out anew: the strip's scroll
// bar spans the strip's height, the preview fills its pane at zoom step 0, and the zoom
// bar stays beside the preview.
void tst_frmPhotoViewer::resizedWindowLaysOutItsPanes()
{
    testing::Sandbox box;
    const QString folder = box.driveC() + "/Many";
    for (int i = 0; i < 40; ++i)
        testing::writePicture(folder + QStringLiteral("/p%1.png").arg(i, 2, 10, QLatin1Char('0')),
                              testing::testPicture(60, 40, Qt::red), imaging::SaveType::PNG);
    frmPhotoViewer w(folder);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *Picture1 = testing::control<imaging::ThumbnailView>(&w, "Picture1");
    QVERIFY(Picture1);
    // A scroll area takes its mouse events at the viewport, so the click is sent there, in the
    // coordinates thumbRect uses. The file names count from 0, which makes index 1 p01.png.
    QTest::mouseClick(Picture1->viewport(), Qt::LeftButton, {}, Picture1->thumbRect(1).center());
    auto *Image1 = testing::control<photoviewer::PhotoView>(&w, "Image1");
    QVERIFY(Image1);
    QCOMPARE(Image1->fileName(), folder + "/p01.png");
    const QSize designed = w.size();
    // Grows the window first and then returns it to the starting size, so panes that follow a
    // larger window but stay large afterwards are noticed.
    for (const QSize &size : {designed + QSize(500, 300), designed}) {
        w.resize(size);
        QCoreApplication::processEvents();
        const QString at = QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
        auto *Scroll1 = testing::control<QScrollBar>(&w, "Scroll1");
        QVERIFY2(Scroll1->isVisible(), qPrintable(at));
        auto *Picture1 = testing::control<imaging::ThumbnailView>(&w, "Picture1");
        // The scroll bar may end up to 90 twips above the lower edge of the strip but, by the next
        // check, not below it. A bar that kept its old height would fail here in the grown window.
        QVERIFY2(Scroll1->geometry().bottom() >= Picture1->height() - ui::twipsToPixels(90), qPrintable(at));
        QVERIFY2(Scroll1->geometry().bottom() < Picture1->height(), qPrintable(at));
        auto *Picture2 = testing::control<QWidget>(&w, "Picture2");
        auto *Image1 = testing::control<photoviewer::PhotoView>(&w, "Image1");
        // One pixel of difference is allowed, since the sizes pass through twips and are rounded
        // on the way.
        QVERIFY2(qAbs(Image1->width() - Picture2->width()) <= 1, qPrintable(at));
        QVERIFY2(qAbs(Image1->height() - Picture2->height()) <= 1, qPrintable(at));
        // The preview pane lies inside the splitter, so its rectangle is moved into the
        // coordinates of the central widget before it is compared with the position of the zoom
        // bar.
        const QRect preview(Picture2->mapTo(w.centralWidget(), QPoint(0, 0)), Picture2->size());
        auto *HSZoom = testing::control<QScrollBar>(&w, "HSZoom");
        QVERIFY2(HSZoom->geometry().top() > preview.top() && HSZoom->geometry().bottom() < preview.bottom(),
                 qPrintable(at));
        // QRect::right() is the last column inside the rectangle, left + width - 1, so a zoom bar
        // that starts directly beside the preview passes.
        QVERIFY2(HSZoom->geometry().left() >= preview.right(), qPrintable(at));
    }
    QCOMPARE(Image1->fileName(), folder + "/p01.png");
}

// Thumbnails grown beyond the cache's normal size get pictures of its large size; shrunk
// again, they keep them.
void tst_frmPhotoViewer::grownThumbnailsGetLargerPictures()
{
    testing::Sandbox box;
    const QString folder = box.driveC() + "/Grown";
    for (const char *name : {"a.png", "b.png", "c.png"})
        testing::writePicture(folder + "/" + name, testing::testPicture(400, 300, Qt::blue), imaging::SaveType::PNG);
    frmPhotoViewer w(folder);
    w.show();
    QTRY_VERIFY(!w.thumbnailsLoading());
    auto *Picture1 = testing::control<imaging::ThumbnailView>(&w, "Picture1");
    QVERIFY(Picture1);
    // The longer side is brought down to 128: 400 / 128 = 3.125, and 300 / 3.125 = 96.
    QCOMPARE(Picture1->picture(0).size(), QSize(128, 96));
    auto *size = testing::control<ui::ToolBars>(&w, "ToolBar")->comboTool("ThumbSize");
    // Setting a combo box from code does not emit activated, which Qt sends for a choice by the
    // user. The signal is therefore emitted by hand, or the window would not learn of the new
    // size.
    const auto choose = [size](const char *text) {
        size->setCurrentText(text);
        emit size->activated(size->currentIndex());
    };
    choose("Large");
    QTRY_VERIFY(!w.thumbnailsLoading());
    // The longer side is now 256, so 400 × 300 becomes 256 × 192. These must be loaded afresh:
    // pictures of 128 × 96 merely drawn larger would still report their old size.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(Picture1->picture(i).size(), QSize(256, 192));
    choose("Small");
    QTRY_VERIFY(!w.thumbnailsLoading());
    QCOMPARE(Picture1->picture(2).size(), QSize(256, 192));
    imaging::thumbnailPool().waitForDone();
    QVERIFY(QFileInfo::exists(imaging::thumbnailcache::fileFor(folder + "/a.png", imaging::ThumbnailSize::Large)));
}

void tst_frmPhotoViewer::newListingShowsTheStripFromItsFirstThumbnail()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    frmPhotoViewer w(tree.root);
    w.show();
    auto *Scroll1 = testing::control<QScrollBar>(&w, "Scroll1");
    QVERIFY(Scroll1);
    // Three thumbnails are scrolled away, so index 3 takes the place at the top left and index 2
    // is no longer shown. The second folder has just two pictures, and a strip still scrolled by 3
    // would appear empty.
    Scroll1->setValue(3);
    auto *Picture1 = testing::control<imaging::ThumbnailView>(&w, "Picture1");
    QVERIFY(Picture1);
    QVERIFY(!Picture1->isShown(2));
    QCOMPARE(Picture1->thumbRect(3).topLeft(), QPoint(0, ui::twipsToPixels(-15)));
    QString other = tree.other;
    w.OpenDefault(other);
    // Checked directly after the call, without waiting: the strip returns to its start as part of
    // the listing.
    QCOMPARE(Scroll1->value(), 0);
    QVERIFY(Picture1->isShown(0));
    QCOMPARE(Picture1->thumbRect(0).topLeft(), QPoint(0, ui::twipsToPixels(-15)));
}

void tst_frmPhotoViewer::choosingARowShowsAndHighlightsIt()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    frmPhotoViewer w(tree.root);
    w.show();
    auto *HSZoom = testing::control<QScrollBar>(&w, "HSZoom");
    QVERIFY(HSZoom);
    // Moved away from 0 so that the reset checked below can be seen. Choosing a row in the grid
    // sets the zoom back, whereas a click on a thumbnail does not.
    HSZoom->setValue(2);
    auto *Grid1 = testing::control<ui::FlexGrid>(&w, "Grid1");
    QVERIFY(Grid1);
    // Row 2 of the grid is index 1 of the strip, and the highlight has to reach both.
    Grid1->setRow(2);
    QCOMPARE(testing::control<photoviewer::PhotoView>(&w, "Image1")->fileName(), tree.root + "/B.JPG");
    QCOMPARE(back(Grid1, 2), ui::colorFromOle(kHighlight));
    // Column 4 is checked beside the file name to see that the colour covers more of the row than
    // its first cell.
    QCOMPARE(back(Grid1, 2, 4), ui::colorFromOle(kHighlight));
    QCOMPARE(back(Grid1, 1), ui::colorFromOle(kRowBack));
    auto *Picture1 = testing::control<imaging::ThumbnailView>(&w, "Picture1");
    QVERIFY(Picture1);
    QCOMPARE(Picture1->background(1), ui::colorFromOle(kHighlight));
    QCOMPARE(Picture1->background(0), ui::colorFromOle(kStripBack));
    QCOMPARE(testing::control<QLabel>(&w, "Label1")->text(), tree.root);
    QCOMPARE(HSZoom->value(), 0);

    // Another row moves the highlight.
    Grid1->setRow(3);
    QCOMPARE(back(Grid1, 2), ui::colorFromOle(kRowBack));
    QCOMPARE(back(Grid1, 3), ui::colorFromOle(kHighlight));
    QCOMPARE(Picture1->background(1), ui::colorFromOle(kStripBack));
    QCOMPARE(Picture1->background(2), ui::colorFromOle(kHighlight));
}

void tst_frmPhotoViewer::thumbnailClickLeavesTheRowAndTheZoom()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    frmPhotoViewer w(tree.root);
    w.show();
    auto *Grid1 = testing::control<ui::FlexGrid>(&w, "Grid1");
    QVERIFY(Grid1);
    Grid1->setRow(1);
    auto *HSZoom = testing::control<QScrollBar>(&w, "HSZoom");
    QVERIFY(HSZoom);
    HSZoom->setValue(3);
    auto *Picture1 = testing::control<imaging::ThumbnailView>(&w, "Picture1");
    QVERIFY(Picture1);
    // Index 3 is d.GIF, which stands in grid row 4. The click moves the highlight there, while the
    // grid's current row stays at 1.
    QTest::mouseClick(Picture1->viewport(), Qt::LeftButton, {}, Picture1->thumbRect(3).center());
    auto *Image1 = testing::control<photoviewer::PhotoView>(&w, "Image1");
    QVERIFY(Image1);
    QCOMPARE(Image1->fileName(), tree.root + "/d.GIF");
    // The new picture is shown at factor 1.0 although the zoom bar still stands at 3: the click
    // leaves the bar's value alone and does not apply it to the picture.
    QCOMPARE(Image1->zoomFactor(), 1.0);
    QCOMPARE(Grid1->Row(), 1);
    QCOMPARE(HSZoom->value(), 3);
    QCOMPARE(back(Grid1, 4), ui::colorFromOle(kHighlight));
    QCOMPARE(back(Grid1, 1), ui::colorFromOle(kRowBack));
    QCOMPARE(Picture1->background(3), ui::colorFromOle(kHighlight));
    // Next steps from the grid's row, not from the thumbnail.
    testing::control<QPushButton>(&w, "ssnext")->click();
    QCOMPARE(Grid1->Row(), 2);
    QCOMPARE(Image1->fileName(), tree.root + "/B.JPG");
}

void tst_frmPhotoViewer::nextAndPreviousStopAtTheEnds()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    frmPhotoViewer w(tree.root);
    w.GoToDetails();  // the tool row's Previous and Next
    auto *Grid1 = testing::control<ui::FlexGrid>(&w, "Grid1");
    QVERIFY(Grid1);
    // Row 6 is the last of the six pictures. The button and the tool are tried separately at both
    // ends, and neither may wrap round to the other end.
    Grid1->setRow(6);
    testing::control<QPushButton>(&w, "ssnext")->click();
    QCOMPARE(Grid1->Row(), 6);
    auto *ToolBar = testing::control<ui::ToolBars>(&w, "ToolBar");
    QVERIFY(ToolBar);
    ToolBar->clickTool("forw");
    QCOMPARE(Grid1->Row(), 6);
    Grid1->setRow(1);
    testing::control<QPushButton>(&w, "ssprevious")->click();
    QCOMPARE(Grid1->Row(), 1);
    ToolBar->clickTool("back");
    QCOMPARE(Grid1->Row(), 1);
    // One step that does move shows that the tool works, so the clicks without effect above were
    // stopped by the ends of the list.
    ToolBar->clickTool("forw");
    QCOMPARE(Grid1->Row(), 2);
}

void tst_frmPhotoViewer::zoomSteps_data()
{
    // Below 0 the preview itself shrinks by a quarter for each step: -3 gives 1 - 3 × 0.25 = 0.25
    // of its size, with the same factor for the picture. Above 0 the preview keeps its size and
    // the step becomes the factor, so step 3 shows the picture three times as large and needs
    // scroll bars.
    QTest::addColumn<int>("step");
    QTest::addColumn<double>("scale");  // of the pane's size at load
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("bars");
    QTest::newRow("-3") << -3 << 0.25 << 0.25 << 2 << false;
    QTest::newRow("-1") << -1 << 0.75 << 0.75 << 2 << false;
    // 400 pixels are wider than the pane: step 0 fits the picture in, step 1 shows it
    // at its own size.
    QTest::newRow("0") << 0 << 1.0 << 1.0 << 4 << false;
    QTest::newRow("1") << 1 << 1.0 << 1.0 << 2 << false;
    QTest::newRow("3") << 3 << 1.0 << 3.0 << 0 << true;
}

void tst_frmPhotoViewer::zoomSteps()
{
    QFETCH(int, step);
    QFETCH(double, scale);
    QFETCH(double, factor);
    QFETCH(int, mode);
    QFETCH(bool, bars);
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    frmPhotoViewer w(tree.root);
    w.show();
    testing::control<ui::FlexGrid>(&w, "Grid1")->setRow(1);  // 400 × 300
    // The preview's base size (twips) is the size it shows at step 0.
    auto *Image1 = testing::control<photoviewer::PhotoView>(&w, "Image1");
    QVERIFY(Image1);
    // The base is measured rather than written down, because it depends on the pane the window was
    // given when it was shown.
    const QSize atZero = Image1->size();
    const double baseWidth = ui::pixelsToTwips(atZero.width());
    const double baseHeight = ui::pixelsToTwips(atZero.height());
    auto *HSZoom = testing::control<QScrollBar>(&w, "HSZoom");
    QVERIFY(HSZoom);
    // For the row with step 0 the bar already stands at 0, so Qt reports no change and the checks
    // see the state that choosing the picture left behind.
    HSZoom->setValue(step);
    // The scaling is done in twips and the result turned into pixels afterwards. A base width of
    // 5550 twips at 0.25 gives 1387.5, rounded to 1388.
    const QSize base = ui::twipsSize(qRound(baseWidth * scale), qRound(baseHeight * scale));
    QCOMPARE(Image1->size(), base);
    QCOMPARE(Image1->zoomFactor(), factor);
    QCOMPARE(Image1->displayMode(), mode);
    QCOMPARE(Image1->scrollBars(), bars);
    // Back at 0, the base size again, from the size the pane had at load.
    testing::control<QSplitter>(&w, "Splitter1")->setSizes({100, 100, 300});
    HSZoom->setValue(0);
    QCOMPARE(Image1->size(), atZero);
}

void tst_frmPhotoViewer::keysOfGridAndPreview()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    frmPhotoViewer w(tree.root);
    w.show();
    auto *Grid1 = testing::control<ui::FlexGrid>(&w, "Grid1");
    QVERIFY(Grid1);
    QTest::keyClick(Grid1, Qt::Key_Plus, Qt::KeypadModifier);
    auto *HSZoom = testing::control<QScrollBar>(&w, "HSZoom");
    QVERIFY(HSZoom);
    QCOMPARE(HSZoom->value(), 1);
    // 4 and -3 are the ends of the zoom bar. A further key press there must leave the value alone
    // and not wrap round.
    HSZoom->setValue(4);
    QTest::keyClick(Grid1, Qt::Key_Plus, Qt::KeypadModifier);
    QCOMPARE(HSZoom->value(), 4);
    HSZoom->setValue(-3);
    auto *Image1 = testing::control<photoviewer::PhotoView>(&w, "Image1");
    QVERIFY(Image1);
    QTest::keyClick(Image1, Qt::Key_Minus, Qt::KeypadModifier);
    QCOMPARE(HSZoom->value(), -3);

    // The listing leaves the file list on its last entry: Page Down shows the one
    // before, Page Up the last again; the grid's row stays.
    const int row = Grid1->Row();
    QTest::keyClick(Image1, Qt::Key_PageDown);
    // The broken picture is reached by key like the others, and the preview reports its name
    // although it cannot be read. The slide show leaves it out.
    QCOMPARE(Image1->fileName(), tree.root + "/e broken.jpg");
    QTest::keyClick(Image1, Qt::Key_PageUp);
    QCOMPARE(Image1->fileName(), tree.root + "/f turned.jpg");
    QTest::keyClick(Image1, Qt::Key_PageUp);
    QCOMPARE(Image1->fileName(), tree.root + "/f turned.jpg");
    QCOMPARE(Grid1->Row(), row);
}

void tst_frmPhotoViewer::f4SwitchesModes()
{
    testing::Sandbox box;
    frmPhotoViewer w;
    w.show();
    QTest::keyClick(&w, Qt::Key_F4);
    QCOMPARE(viewMode(w), 2);
    auto *ToolBar = testing::control<ui::ToolBars>(&w, "ToolBar");
    QVERIFY(ToolBar);
    for (const char *id : {"back", "auto", "forw", "Time"})
        QVERIFY2(ToolBar->isToolVisible(id), id);
    // Stop comes up with a running slide show, so switching the mode alone must leave it hidden.
    QVERIFY(!ToolBar->isToolVisible("stop"));
    QVERIFY(!ToolBar->tool("ID_Simple")->isEnabled());
    QVERIFY(ToolBar->tool("ID_Details")->isEnabled());
    QTest::keyClick(&w, Qt::Key_F4);
    QCOMPARE(viewMode(w), 1);
    QVERIFY(!ToolBar->isToolVisible("auto"));
    QVERIFY(ToolBar->tool("ID_Simple")->isEnabled());
    // A click on the enabled tool has the same effect as F4: ID_Simple leads to the state viewMode
    // calls 2, and ID_Details back to 1.
    ToolBar->clickTool("ID_Simple");
    QCOMPARE(viewMode(w), 2);
    ToolBar->clickTool("id_details");  // IDs without regard to case
    QCOMPARE(viewMode(w), 1);
}

void tst_frmPhotoViewer::paneTools()
{
    testing::Sandbox box;
    frmPhotoViewer w;
    w.show();
    // Gives one pane's share of the whole width, so the checks do not depend on how wide the
    // window is.
    const auto ratio = [&w](int pane) {
        const QList<int> s = testing::control<QSplitter>(&w, "Splitter1")->sizes();
        return double(s[pane]) / double(s[0] + s[1] + s[2]);
    };
    auto *ToolBar = testing::control<ui::ToolBars>(&w, "ToolBar");
    QVERIFY(ToolBar);
    ToolBar->clickTool("Thumb1");  // up: the left pane and the preview
    QCOMPARE(ToolBar->toolState("Thumb1"), 0);
    auto *Splitter1 = testing::control<QSplitter>(&w, "Splitter1");
    QVERIFY(Splitter1);
    QCOMPARE(Splitter1->sizes()[1], 0);
    // 4300 / 13800 is about 0.312, while the share with all three panes is 3600 / 13800, about
    // 0.261. The tolerance of 0.02 takes up rounding and is still narrow enough to tell the two
    // layouts apart.
    QVERIFY(qAbs(ratio(0) - 4300.0 / 13800.0) < 0.02);
    ToolBar->clickTool("Thumb1");  // down: all three
    QVERIFY(qAbs(ratio(0) - 3600.0 / 13800.0) < 0.02);
    QVERIFY(qAbs(ratio(1) - 2100.0 / 13800.0) < 0.02);
    // With only the thumbnails down, putting them up keeps that layout.
    ToolBar->clickTool("List1");
    ToolBar->clickTool("Picture1");
    const QList<int> thumbsOnly = Splitter1->sizes();
    QCOMPARE(thumbsOnly[0], 0);
    QCOMPARE(thumbsOnly[2], 0);
    ToolBar->clickTool("Thumb1");
    QCOMPARE(Splitter1->sizes(), thumbsOnly);
    // The view tools switch the left pane; Tree put up again changes nothing.
    ToolBar->clickTool("Tree");
    auto *SSTree1 = testing::control<QTreeWidget>(&w, "SSTree1");
    QVERIFY(SSTree1);
    // isVisibleTo asks about the tree's own state below the window. That state can be checked here
    // although the left pane has been given a width of 0.
    QVERIFY(SSTree1->isVisibleTo(&w));
    QCOMPARE(ToolBar->toolState("List"), 0);
    ToolBar->clickTool("Tree");
    QVERIFY(SSTree1->isVisibleTo(&w));
    QCOMPARE(ToolBar->toolState("Tree"), 0);
    ToolBar->clickTool("List");
    // No folder has been listed in this test, so it is the List tool that makes the grid available
    // here.
    QVERIFY(testing::control<ui::FlexGrid>(&w, "Grid1")->isVisibleTo(&w));
    QVERIFY(!SSTree1->isVisibleTo(&w));
}

void tst_frmPhotoViewer::thumbnailSizes()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    frmPhotoViewer w(tree.root);
    w.show();
    auto *Picture1 = testing::control<imaging::ThumbnailView>(&w, "Picture1");
    QVERIFY(Picture1);
    // thumbRect is in pixels and the expected size in twips, hence the conversion. Index 3 stands
    // for a thumbnail other than the first.
    QCOMPARE(Picture1->thumbRect(3).size(), ui::twipsSize(805, 1000));
    auto *size = testing::control<ui::ToolBars>(&w, "ToolBar")->comboTool("ThumbSize");
    size->setCurrentText("Large");
    emit size->activated(size->currentIndex());
    for (int i : Picture1->shownRows())
        QCOMPARE(Picture1->thumbRect(i).size(), ui::twipsSize(1805, 2000));
    size->setCurrentText("Med");
    emit size->activated(size->currentIndex());
    // thumbSize() gives twips and is compared without conversion. From Small to Med to Large both
    // sides grow by 500 each time: 805, 1305, 1805 wide and 1000, 1500, 2000 high.
    QCOMPARE(Picture1->thumbSize(), QSize(1305, 1500));
}

void tst_frmPhotoViewer::slideShow()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    frmPhotoViewer w(tree.root);
    w.show();
    auto *Grid1 = testing::control<ui::FlexGrid>(&w, "Grid1");
    QVERIFY(Grid1);
    Grid1->setRow(1);
    auto *ToolBar = testing::control<ui::ToolBars>(&w, "ToolBar");
    QVERIFY(ToolBar);
    // Clicked while the window is still in the mode it starts with, where this tool is hidden, so
    // the click must have no effect. The same click after F4 starts the show.
    ToolBar->clickTool("auto");
    auto *Timer1 = testing::control<QTimer>(&w, "Timer1");
    QVERIFY(Timer1);
    QVERIFY(!Timer1->isActive());  // the slide-show tools are there in details mode only
    QTest::keyClick(&w, Qt::Key_F4);
    ToolBar->clickTool("auto");
    QVERIFY(Timer1->isActive());
    QVERIFY(ToolBar->isToolVisible("stop"));
    QVERIFY(ToolBar->isToolVisible("Pause"));
    // The listing left the cursor on the last picture.
    auto *Image1 = testing::control<photoviewer::PhotoView>(&w, "Image1");
    QVERIFY(Image1);
    // Starting the show displays the picture at the file list's position and not the one in the
    // chosen row 1. The row of the shown picture gets colours of its own, checked next.
    QCOMPARE(Image1->fileName(), tree.root + "/f turned.jpg");
    QCOMPARE(back(Grid1, 6), ui::colorFromOle(kShownRowBack));
    QCOMPARE(ui::colorFromOle(Grid1->CellForeColor(6, 1)), QColor(Qt::white));
    QStringList shown;
    for (int i = 0; i < 6; ++i) {
        // Called directly instead of waiting for the timer, so the number of steps is exact and
        // the test does not spend a second on each.
        w.Timer1_Timer();
        shown << QFileInfo(testing::control<photoviewer::PhotoView>(&w, "Image1")->fileName()).fileName();
    }
    // The picture that cannot be read is passed over.
    QCOMPARE(shown, QStringList({"a beach.jpg", "B.JPG", "c.bmp", "d.GIF", "f turned.jpg", "a beach.jpg"}));
    QCOMPARE(back(Grid1, 1), ui::colorFromOle(kShownRowBack));
    QCOMPARE(back(Grid1, 6), ui::colorFromOle(kRowBack));
    QCOMPARE(Grid1->Row(), 1);  // the user's row stays

    ToolBar->clickTool("stop");
    QVERIFY(!Timer1->isActive());
    QVERIFY(!ToolBar->isToolVisible("stop"));
    ToolBar->clickTool("auto");
    // After Stop, the show starts again with the picture it was showing. After Pause it goes on to
    // the next one, as slideIntervalAndPause checks.
    QCOMPARE(Image1->fileName(), tree.root + "/a beach.jpg");
}

void tst_frmPhotoViewer::slideIntervalAndPause()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    frmPhotoViewer w(tree.root);
    w.GoToDetails();
    auto *ToolBar = testing::control<ui::ToolBars>(&w, "ToolBar");
    QVERIFY(ToolBar);
    ToolBar->clickTool("auto");
    auto *Timer1 = testing::control<QTimer>(&w, "Timer1");
    QVERIFY(Timer1);
    QCOMPARE(Timer1->interval(), 1000);  // ".5" shows until a pick
    auto *time = ToolBar->comboTool("Time");
    time->setCurrentText(".2");
    emit time->activated(time->currentIndex());
    // The entries are seconds and the timer takes milliseconds: .2 becomes 200. Picking an
    // interval during a show changes its pace without stopping it.
    QCOMPARE(Timer1->interval(), 200);
    QVERIFY(Timer1->isActive());
    w.Timer1_Timer();
    auto *Image1 = testing::control<photoviewer::PhotoView>(&w, "Image1");
    QVERIFY(Image1);
    // The file list stood on its last entry after the listing, so the first step wraps round to
    // the first picture.
    QCOMPARE(Image1->fileName(), tree.root + "/a beach.jpg");
    ToolBar->clickTool("Pause");
    QVERIFY(!Timer1->isActive());
    QVERIFY(!ToolBar->isToolVisible("Pause"));
    ToolBar->clickTool("auto");
    // Continuing after Pause moves one picture on, from "a beach.jpg" to B.JPG, rather than
    // showing the same one again.
    QCOMPARE(Image1->fileName(), tree.root + "/B.JPG");
}

void tst_frmPhotoViewer::upListsTheParent()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    // Gives the subfolder a picture of its own, so that the window opens with a grid of one row
    // besides the headings and the step up to seven rows can be seen.
    testing::writePicture(tree.root + "/Sub/s.jpg", testing::testPicture(20, 20, Qt::black), imaging::SaveType::JPG);
    frmPhotoViewer w(tree.root + "/Sub");
    auto *Grid1 = testing::control<ui::FlexGrid>(&w, "Grid1");
    QVERIFY(Grid1);
    QCOMPARE(Grid1->Rows(), 2);
    auto *ToolBar = testing::control<ui::ToolBars>(&w, "ToolBar");
    QVERIFY(ToolBar);
    ToolBar->clickTool("Up");
    QCOMPARE(w.listedFolder(), tree.root);
    QCOMPARE(Grid1->Rows(), 7);
    // The tree keeps its root.
    QCOMPARE(frmPhotoViewer::nodeKey(testing::control<QTreeWidget>(&w, "SSTree1")->topLevelItem(0)), tree.root + "/Sub");
    // Above lies no picture: the message, and the listing stays; the next Up goes on
    // from the folder without pictures to the one above it.
    testing::writePicture(box.driveC() + "/../top.jpg", testing::testPicture(20, 20, Qt::black),
                          imaging::SaveType::JPG);
    ToolBar->clickTool("Up");
    QCOMPARE(box.prompts.messages(), QStringList{"No Picture in selected folder"});
    // The folder without pictures becomes the current one although the grid still shows the
    // listing before it. Without that, the next Up would start from Holiday 2004 and arrive at the
    // same folder again.
    QCOMPARE(w.listedFolder(), box.driveC());
    QCOMPARE(Grid1->Rows(), 7);
    ToolBar->clickTool("Up");
    // No second message: the folder above drive C holds top.jpg, written before the first of these
    // two clicks.
    QCOMPARE(box.prompts.messages().size(), 1);
    QCOMPARE(w.listedFolder(), QFileInfo(box.driveC()).path());
    QCOMPARE(Grid1->Rows(), 2);
    QCOMPARE(Grid1->TextMatrix(1, 1), QStringLiteral("top.jpg"));
}

void tst_frmPhotoViewer::treeListsAndOpens()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    frmPhotoViewer w;
    w.show();
    auto *ToolBar = testing::control<ui::ToolBars>(&w, "ToolBar");
    QVERIFY(ToolBar);
    ToolBar->clickTool("Open");
    auto *SSPanel1 = testing::control<QFrame>(&w, "SSPanel1");
    QVERIFY(SSPanel1);
    QVERIFY(SSPanel1->isVisible());
    auto *BrowseFolder1 = testing::control<ui::BrowseFolder>(&w, "BrowseFolder1");
    QVERIFY(BrowseFolder1);
    BrowseFolder1->setText(box.driveC());
    // Confirms the folder panel: the panel closes, the folder becomes the root of the tree and is
    // listed. Drive C itself holds no pictures, which accounts for the message checked below.
    testing::control<QPushButton>(&w, "cmdConvert")->click();
    QVERIFY(!SSPanel1->isVisible());
    auto *SSTree1 = testing::control<QTreeWidget>(&w, "SSTree1");
    QVERIFY(SSTree1);
    QTreeWidgetItem *root = SSTree1->topLevelItem(0);
    QCOMPARE(frmPhotoViewer::nodeKey(root), box.driveC());
    // The root offers to be opened before anything has expanded it. Its children are read after
    // setExpanded, so they may be filled in at that moment.
    QCOMPARE(root->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    QVERIFY(box.prompts.messages().contains("No Picture in selected folder"));
    root->setExpanded(true);
    QStringList children;
    for (int i = 0; i < root->childCount(); ++i)
        children << root->child(i)->text(0);
    QCOMPARE(children, QStringList({"Empty", "Holiday 2004", "My.Pics", "Other"}));
    QTreeWidgetItem *holiday = w.nodeByKey(tree.root);
    QVERIFY(holiday);
    QCOMPARE(holiday->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);  // it has Sub
    // A folder without subfolders must not offer to be opened. Empty and Holiday 2004, which
    // contains Sub, show the two cases.
    QCOMPARE(w.nodeByKey(tree.empty)->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
    // A double click lists the node's folder and brings the grid forward.
    ToolBar->clickTool("Tree");
    // The signal stands in for a real double click, so the test need not find the node's place on
    // screen. The tree was brought forward just before, which makes the change to the grid
    // visible.
    emit SSTree1->itemDoubleClicked(holiday, 0);
    auto *Grid1 = testing::control<ui::FlexGrid>(&w, "Grid1");
    QVERIFY(Grid1);
    QCOMPARE(Grid1->Rows(), 7);
    QVERIFY(Grid1->isVisible());
    QCOMPARE(ToolBar->toolState("List"), 1);
    // Open fills the folder box with the tree's root.
    BrowseFolder1->setText(QString());
    ToolBar->clickTool("Open");
    QCOMPARE(BrowseFolder1->text(), box.driveC());
    testing::control<QPushButton>(&w, "cmdCancel")->click();
    QVERIFY(!SSPanel1->isVisible());
}

void tst_frmPhotoViewer::emailAttachesTheShownPicture()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    frmPhotoViewer w(tree.root);
    auto *ToolBar = testing::control<ui::ToolBars>(&w, "ToolBar");
    QVERIFY(ToolBar);
    ToolBar->clickTool("Email");
    QCOMPARE(box.mail.shown.size(), 1);
    // Nothing has been chosen yet, and the mail opens without an attachment. The listing leaving
    // the file list on its last entry does not count as showing a picture.
    QVERIFY(box.mail.shown[0].attachments.isEmpty());
    QVERIFY(box.mail.shown[0].to.isEmpty());
    testing::control<ui::FlexGrid>(&w, "Grid1")->setRow(2);
    ToolBar->clickTool("Email");
    QCOMPARE(box.mail.shown.size(), 2);
    QCOMPARE(box.mail.shown[1].attachments, QStringList{tree.root + "/B.JPG"});
    QVERIFY(box.mail.shown[1].subject.isEmpty());
    QVERIFY(box.prompts.messages().isEmpty());
    // Without a mail program the user learns where the mail waits.
    box.mail.succeed = false;
    ToolBar->clickTool("Email");
    QCOMPARE(box.prompts.messages().size(), 1);
    QVERIFY(box.prompts.messages()[0].contains(box.programFolder() + "/Outbox"));
}

// Every type the picture library reads is listed, whatever the letter case of its name.
void tst_frmPhotoViewer::everyPictureTypeIsListed()
{
    testing::Sandbox box;
    const QString folder = box.driveC() + "/Mixed";
    // The first letters fix the order in the listing, so the expected columns can be read straight
    // from this table. Endings in capitals and both spellings of the JPEG and TIFF endings are
    // included.
    const QList<QPair<QString, imaging::SaveType>> files{
        {"a.png", imaging::SaveType::PNG}, {"b.TIF", imaging::SaveType::TIF}, {"c.jpeg", imaging::SaveType::JPG},
        {"d.tiff", imaging::SaveType::TIF}, {"e.pcx", imaging::SaveType::PCX}, {"f.tga", imaging::SaveType::TGA}};
    for (const auto &[name, type] : files)
        QVERIFY(testing::writePicture(folder + "/" + name, testing::testPicture(40, 30, Qt::red), type));
    // A file that is not a picture: the exact comparison of the names below fails if it gets into
    // the grid.
    testing::writeFile(folder + "/notes.txt", "not listed");
    frmPhotoViewer w(folder);
    QTRY_VERIFY(!w.thumbnailsLoading());
    auto *Grid1 = testing::control<ui::FlexGrid>(&w, "Grid1");
    QVERIFY(Grid1);
    QCOMPARE(testing::gridColumn(Grid1, "FileName"), QStringList({"a.png", "b.TIF", "c.jpeg", "d.tiff", "e.pcx", "f.tga"}));
    QCOMPARE(testing::gridColumn(Grid1, "Extension"), QStringList({"png", "TIF", "jpeg", "tiff", "pcx", "tga"}));
    auto *Picture1 = testing::control<imaging::ThumbnailView>(&w, "Picture1");
    QVERIFY(Picture1);
    QCOMPARE(Picture1->count(), 6);
    // Being listed is not enough: every one of these files must also have been read, or its
    // thumbnail would be empty. The path in the failure message tells which type it was.
    for (int i = 0; i < 6; ++i)
        QVERIFY2(!Picture1->picture(i).isNull(), qPrintable(Picture1->path(i)));
}

// Tab leaves the grid, Enter on a row shows it full screen, the main keys' plus and
// minus zoom, and Enter in the folder box lists the folder typed.
void tst_frmPhotoViewer::keysOfTheFormAndTheFolderBox()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    frmPhotoViewer w(tree.root);
    w.show();
    auto *Grid1 = testing::control<ui::FlexGrid>(&w, "Grid1");
    QVERIFY(Grid1);
    // With this off, Qt moves the focus to the next widget on Tab instead of going from cell to
    // cell.
    QVERIFY(!Grid1->tabKeyNavigation());
    QTest::keyClick(Grid1, Qt::Key_Plus);
    auto *HSZoom = testing::control<QScrollBar>(&w, "HSZoom");
    QVERIFY(HSZoom);
    QCOMPARE(HSZoom->value(), 1);
    QTest::keyClick(Grid1, Qt::Key_Minus);
    QCOMPARE(HSZoom->value(), 0);

    Grid1->setRow(2);
    QString viewed;
    // Must be set up before the key is sent, because the full-screen view is modal and keyClick
    // returns only after it closes. The timer fires inside the view's event loop, notes the
    // picture and closes it. If no view opens, viewed stays empty and the comparison below fails.
    QTimer::singleShot(0, [&viewed] {
        if (auto *viewer = qobject_cast<photoviewer::frmView *>(QApplication::activeModalWidget())) {
            viewed = viewer->picturePath();
            viewer->accept();
        }
    });
    QTest::keyClick(Grid1, Qt::Key_Return);
    QCOMPARE(viewed, tree.root + "/B.JPG");

    testing::control<ui::ToolBars>(&w, "ToolBar")->clickTool("Open");
    // The folder box is made of several widgets; the key has to go to the line edit inside it,
    // where a user would type.
    auto *typed = testing::control<ui::BrowseFolder>(&w, "BrowseFolder1")->findChild<QLineEdit *>();
    QVERIFY(typed);
    typed->setFocus();
    typed->setText(tree.other);
    QTest::keyClick(typed, Qt::Key_Return);
    // Waits, since the listing may start only after the key event has been dealt with. The second
    // folder has two pictures, hence three rows at the end.
    QTRY_COMPARE(w.listedFolder(), tree.other);
    QVERIFY(!testing::control<QFrame>(&w, "SSPanel1")->isVisible());
    QCOMPARE(Grid1->Rows(), 3);
}

// What changes on disk shows without the user asking: a new picture appears, an edited
// one shows its new size; F5 lists the folder again at once. The picture chosen stays.
void tst_frmPhotoViewer::changesOnDiskShow()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    frmPhotoViewer w(tree.other);
    w.show();
    auto *Grid1 = testing::control<ui::FlexGrid>(&w, "Grid1");
    QVERIFY(Grid1);
    Grid1->setRow(2);
    // The name sorts behind the two pictures already there, so the chosen o2.jpg keeps row 2 and
    // the strip gets its new thumbnail at index 2.
    QVERIFY(testing::writePicture(tree.other + "/o3.jpg", testing::testPicture(64, 48, Qt::green),
                                  imaging::SaveType::JPG));
    QTRY_COMPARE(Grid1->Rows(), 4);
    QCOMPARE(testing::gridColumn(Grid1, "FileName"), QStringList({"o1.jpg", "o2.jpg", "o3.jpg"}));
    auto *Picture1 = testing::control<imaging::ThumbnailView>(&w, "Picture1");
    QVERIFY(Picture1);
    QCOMPARE(Picture1->count(), 3);
    // The row and the place in the strip come first, and the picture follows from a worker thread,
    // so it needs a wait of its own.
    QTRY_VERIFY(!Picture1->picture(2).isNull());
    QCOMPARE(Grid1->Row(), 2);
    auto *Image1 = testing::control<photoviewer::PhotoView>(&w, "Image1");
    QVERIFY(Image1);
    QCOMPARE(Image1->fileName(), tree.other + "/o2.jpg");

    // Replaced as a save replaces it: the size and the thumbnail follow.
    const QString sizeBefore = Grid1->TextMatrix(2, Grid1->ColIndex("Size"));
    // The file keeps its .jpg name but now holds BMP data of 900 × 700, far larger than before, so
    // the Size text must change. That the preview then reports 900 × 700 shows it is read by its
    // content and not by its name.
    QVERIFY(testing::writePicture(tree.other + "/o2.jpg", testing::testPicture(900, 700, Qt::darkRed),
                                  imaging::SaveType::BMP));
    QTRY_VERIFY(Grid1->TextMatrix(2, Grid1->ColIndex("Size")) != sizeBefore);
    QTRY_COMPARE(Image1->picture().size(), QSize(900, 700));

    // F5 lists again at once.
    QVERIFY(testing::writePicture(tree.other + "/o0.gif", testing::testPicture(20, 20, Qt::blue),
                                  imaging::SaveType::GIF));
    QTest::keyClick(&w, Qt::Key_F5);
    // Compared without waiting, unlike the changes above: F5 must have finished the listing by the
    // time the key event returns.
    QCOMPARE(testing::gridColumn(Grid1, "FileName"), QStringList({"o0.gif", "o1.jpg", "o2.jpg", "o3.jpg"}));
    QCOMPARE(Image1->fileName(), tree.other + "/o2.jpg");
    QCOMPARE(Grid1->Row(), 3);
}

// Stopped, a slide show leaves every row in the grid's own colours, the chosen one
// highlighted; while it runs each picture is shown whole.
void tst_frmPhotoViewer::slideShowLeavesTheGridReadable()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    // At 3000 × 2000 it is far larger than the preview, so fitting it in is a real task. Its name
    // puts it last, in row 7.
    testing::writePicture(tree.root + "/g large.bmp", testing::testPicture(3000, 2000, Qt::blue),
                          imaging::SaveType::BMP);
    frmPhotoViewer w(tree.root);
    w.show();
    auto *Grid1 = testing::control<ui::FlexGrid>(&w, "Grid1");
    QVERIFY(Grid1);
    Grid1->setRow(3);
    w.GoToDetails();
    auto *ToolBar = testing::control<ui::ToolBars>(&w, "ToolBar");
    QVERIFY(ToolBar);
    ToolBar->clickTool("auto");
    // The show starts from the last picture, so the steps give a, B, c, d, f, g, a, B, c: the
    // large picture comes sixth, and nine steps pass the end of the list once. The broken one is
    // left out.
    for (int i = 0; i < 9; ++i) {
        w.Timer1_Timer();
        auto *Image1 = testing::control<photoviewer::PhotoView>(&w, "Image1");
        // Mode 4 is the one zoomSteps finds at zoom step 0, where the whole picture fits the pane.
        if (Image1->fileName().endsWith("g large.bmp"))
            QCOMPARE(Image1->displayMode(), 4);  // fitted
    }
    ToolBar->clickTool("stop");
    // Goes through all rows below the headings, not just the last one shown, so colours left
    // behind by an earlier step of the show are found as well.
    for (int row = 1; row < Grid1->Rows(); ++row) {
        auto *Grid1 = testing::control<ui::FlexGrid>(&w, "Grid1");
        QCOMPARE(ui::colorFromOle(Grid1->CellForeColor(row, 1)), ui::colorFromOle(kRowText));
        QCOMPARE(back(Grid1, row, 1), ui::colorFromOle(row == 3 ? kHighlight : kRowBack));
    }
}

void tst_frmPhotoViewer::exitEndsTheProgram()
{
    testing::Sandbox box;
    frmPhotoViewer w;
    testing::control<QPushButton>(&w, "Exit")->click();
    // The sandbox records the exit instead of ending the test program. The list must hold one
    // entry, so this also fails if the window asks to end twice or with another code.
    QCOMPARE(box.process.exits, QList<int>{0});
}

// Supplies main() with the application object the widgets need. The generated .moc file has to be
// included after it in this source, because a class with Q_OBJECT is declared here and not in a
// header.
QTEST_MAIN(tst_frmPhotoViewer)
#include "tst_frmPhotoViewer.moc"
