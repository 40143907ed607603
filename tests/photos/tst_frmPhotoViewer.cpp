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
    return ui::colorFromOle(grid->CellBackColor(row, col));
}

}  // namespace

void tst_frmPhotoViewer::startsWithoutAFolder()
{
    testing::Sandbox box;
    frmPhotoViewer w;
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Folder Viewer"));
    QVERIFY(w.SSTree1->isVisible());
    QCOMPARE(w.SSTree1->topLevelItemCount(), 0);
    QVERIFY(!w.Grid1->isVisible());
    QCOMPARE(w.ToolBar->toolState("List"), 1);
    QCOMPARE(w.ToolBar->toolState("Tree"), 0);
    for (const char *id : {"List1", "Thumb1", "Picture1"})
        QCOMPARE(w.ToolBar->toolState(id), 1);
    for (const char *id : {"back", "stop", "Pause", "auto", "forw", "Time"})
        QVERIFY2(!w.ToolBar->isToolVisible(id), id);
    QVERIFY(w.ToolBar->tool("ID_Simple")->isEnabled());
    QVERIFY(!w.ToolBar->tool("ID_Details")->isEnabled());
    QCOMPARE(w.ViewMode, 1);
    QCOMPARE(w.Picture1->count(), 0);
    QVERIFY(!w.Scroll1->isVisible());
    QCOMPARE(w.HSZoom->value(), 0);
    // The preview starts at its base size, centred in its pane as designed (which is
    // that size), so a first thumbnail click shows the picture inside the pane.
    QCOMPARE(w.Image1->size(), ui::twipsSize(5550, 7320));
    QCOMPARE(w.Image1->pos(), QPoint(0, 0));
    QCOMPARE(w.pos(), QPoint(ui::twipsToPixels(400), ui::twipsToPixels(500)));
    QCOMPARE(w.Timer1->interval(), 1000);
    QVERIFY(!w.Timer1->isActive());
    QCOMPARE(w.ToolBar->comboText("ThumbSize"), QStringLiteral("Small"));
    QCOMPARE(w.ToolBar->comboText("Time"), QStringLiteral(".5"));
}

void tst_frmPhotoViewer::commandLines_data()
{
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
    frmPhotoViewer w(quoted ? "\"" + path + "\"" : path);
    QCOMPARE(w.Grid1->Rows() - 1, rows);
    QCOMPARE(w.SSTree1->topLevelItemCount(), 1);
    QCOMPARE(w.SSTree1->topLevelItem(0)->text(0), nodeText);
    QCOMPARE(frmPhotoViewer::nodeKey(w.SSTree1->topLevelItem(0)), path);
    QVERIFY(box.prompts.messages().isEmpty());
}

void tst_frmPhotoViewer::listsTheFolder()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    frmPhotoViewer w(tree.root);
    w.show();
    QCOMPARE(gridColumn(w.Grid1, "FileName"), tree.listed);
    QStringList full;
    for (const QString &name : tree.listed)
        full << tree.root + "/" + name;
    QCOMPARE(gridColumn(w.Grid1, "FullName"), full);
    QCOMPARE(gridColumn(w.Grid1, "Extension"), QStringList({"jpg", "JPG", "bmp", "GIF", "jpg", "jpg"}));
    for (int row = 1; row < w.Grid1->Rows(); ++row) {
        const QFileInfo info(full[row - 1]);
        qint64 size = info.size();
        QCOMPARE(w.Grid1->TextMatrix(row, w.Grid1->ColIndex("Size")), frmPhotoViewer::ByteCala(size));
        QCOMPARE(w.Grid1->TextMatrix(row, w.Grid1->ColIndex("Date")),
                 QLocale().toString(files::creationTime(info).date(), "MMM dd-yyyy"));
    }
    QCOMPARE(w.Grid1->TextMatrix(0, 1), QStringLiteral("Name"));
    QCOMPARE(w.Grid1->TextMatrix(0, 4), QStringLiteral("Extension"));
    QVERIFY(w.Grid1->isVisible());
    QVERIFY(!w.SSTree1->isVisible());
    QCOMPARE(w.File1.path(), tree.root);
    QCOMPARE(w.File1.listIndex(), 5);

    // One thumbnail per picture, named under it; the broken one stays empty.
    const imaging::ThumbnailView *strip = w.Picture1;
    QCOMPARE(strip->count(), 6);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(strip->caption(i), tree.listed[i]);
        QCOMPARE(strip->path(i), full[i]);
        QVERIFY(strip->isShown(i));
    }
    // The grid is there at once; the pictures of the thumbnails follow.
    QVERIFY(!w.isListing());
    QTRY_VERIFY(!w.thumbnailsLoading());
    QVERIFY(strip->picture(4).isNull());
    QVERIFY(!strip->picture(0).isNull());
    QVERIFY(strip->picture(5).height() > strip->picture(5).width());  // upright
    QCOMPARE(w.Scroll1->maximum(), 5);
}

void tst_frmPhotoViewer::emptyOrMissingFolderLeavesTheListing()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    frmPhotoViewer w(tree.root);
    QString empty = tree.empty;
    w.OpenDefault(empty);
    QCOMPARE(box.prompts.messages(), QStringList{"No Picture in selected folder"});
    // The empty folder is the current one; the listing on screen stays.
    QCOMPARE(w.File1.path(), tree.empty);
    QCOMPARE(w.Grid1->Rows(), 7);
    QCOMPARE(w.Picture1->count(), 6);
    QString missing = box.driveC() + "/gone";
    w.OpenDefault(missing);
    QCOMPARE(box.prompts.messages().size(), 1);
    QCOMPARE(w.File1.path(), tree.empty);
    QCOMPARE(w.Grid1->Rows(), 7);
}

void tst_frmPhotoViewer::listingStartedDuringAListingSupersedesIt_data()
{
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
    const auto releasePool = qScopeGuard([&] { release.release(held); });
    bool started = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &w, [&] {
        if (started || !(whileThumbnailsCome ? w.thumbnailsLoading() : w.isListing()))
            return;
        started = true;
        QString other = tree.other;
        w.OpenDefault(other);  // as a double click on another folder would
    });
    poll.start(0);
    QString root = tree.root;
    w.OpenDefault(root);
    QTRY_VERIFY(started);
    poll.stop();
    release.release(held);
    held = 0;
    QTRY_VERIFY(!w.thumbnailsLoading());
    // Only the second folder, once, in grid and strip alike; no picture of the first.
    QCOMPARE(gridColumn(w.Grid1, "FileName"), QStringList({"o1.jpg", "o2.jpg"}));
    QCOMPARE(w.Picture1->count(), 2);
    QCOMPARE(w.Picture1->path(0), tree.other + "/o1.jpg");
    QCOMPARE(w.Picture1->path(1), tree.other + "/o2.jpg");
    QCOMPARE(w.Picture1->caption(1), QStringLiteral("o2.jpg"));
    for (int i = 0; i < 2; ++i)
        QCOMPARE(w.Picture1->picture(i).size(), QSize(64, 48));
    QCOMPARE(w.File1.path(), tree.other);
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
        names << QStringLiteral("p%1.png").arg(i, 2, 10, QLatin1Char('0'));
        testing::writePicture(folder + "/" + names.last(), testing::testPicture(60, 40, Qt::red), imaging::SaveType::PNG);
    }
    {
        frmPhotoViewer w(folder);
        w.show();
        QTRY_VERIFY(!w.thumbnailsLoading());
        const auto held = [&w] {
            int n = 0;
            for (int i = 0; i < w.Picture1->count(); ++i)
                n += !w.Picture1->picture(i).isNull();
            return n;
        };
        const int onScreen = held();
        QVERIFY(onScreen > 0 && onScreen < 60);
        QVERIFY(!w.Picture1->picture(0).isNull());
        QVERIFY(w.Picture1->picture(59).isNull());
        w.Scroll1->setValue(50);
        QTRY_VERIFY(!w.thumbnailsLoading());
        QVERIFY(w.Picture1->picture(0).isNull());
        QVERIFY(!w.Picture1->picture(55).isNull());
        QVERIFY(held() <= onScreen);
    }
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
    QList<int> sizes = w.Splitter1->sizes();
    const int wanted = ui::twipsToPixels(4200);
    sizes[2] -= wanted - sizes[1];
    sizes[1] = wanted;
    w.Splitter1->setSizes(sizes);
    QCoreApplication::processEvents();
    QCOMPARE(w.Picture1->width(), wanted);
    QVERIFY(w.Scroll1->isVisible());
    const QList<int> shown = w.Picture1->shownRows();
    QVERIFY(shown.size() > 8);
    int inFirstRow = 0;
    for (int i : shown) {
        QVERIFY2(!w.Picture1->thumbRect(i).intersects(w.Scroll1->geometry()), qPrintable(QString::number(i)));
        QVERIFY2(!w.Picture1->captionRect(i).intersects(w.Scroll1->geometry()), qPrintable(QString::number(i)));
        inFirstRow += w.Picture1->thumbRect(i).top() == w.Picture1->thumbRect(0).top();
    }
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
    const imaging::ThumbnailView *strip = w.Picture1;
    QCOMPARE(strip->caption(0), longName);
    const QString shown = strip->shownCaption(0);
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
    QSet<QString> captions;
    for (int i : w.Picture1->shownRows()) {
        const QString shown = w.Picture1->shownCaption(i);
        QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));  // too long for the small label
        captions.insert(shown);
    }
    QCOMPARE(captions.size(), w.Picture1->shownRows().size());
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
    QTest::mouseClick(w.Picture1->viewport(), Qt::LeftButton, {}, w.Picture1->thumbRect(1).center());
    QCOMPARE(w.Image1->fileName(), folder + "/p01.png");
    const QSize designed = w.size();
    for (const QSize &size : {designed + QSize(500, 300), designed}) {
        w.resize(size);
        QCoreApplication::processEvents();
        const QString at = QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
        QVERIFY2(w.Scroll1->isVisible(), qPrintable(at));
        QVERIFY2(w.Scroll1->geometry().bottom() >= w.Picture1->height() - ui::twipsToPixels(90), qPrintable(at));
        QVERIFY2(w.Scroll1->geometry().bottom() < w.Picture1->height(), qPrintable(at));
        QVERIFY2(qAbs(w.Image1->width() - w.Picture2->width()) <= 1, qPrintable(at));
        QVERIFY2(qAbs(w.Image1->height() - w.Picture2->height()) <= 1, qPrintable(at));
        const QRect preview(w.Picture2->mapTo(w.centralWidget(), QPoint(0, 0)), w.Picture2->size());
        QVERIFY2(w.HSZoom->geometry().top() > preview.top() && w.HSZoom->geometry().bottom() < preview.bottom(),
                 qPrintable(at));
        QVERIFY2(w.HSZoom->geometry().left() >= preview.right(), qPrintable(at));
    }
    QCOMPARE(w.Image1->fileName(), folder + "/p01.png");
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
    QCOMPARE(w.Picture1->picture(0).size(), QSize(128, 96));
    auto *size = w.ToolBar->comboTool("ThumbSize");
    const auto choose = [size](const char *text) {
        size->setCurrentText(text);
        emit size->activated(size->currentIndex());
    };
    choose("Large");
    QTRY_VERIFY(!w.thumbnailsLoading());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(w.Picture1->picture(i).size(), QSize(256, 192));
    choose("Small");
    QTRY_VERIFY(!w.thumbnailsLoading());
    QCOMPARE(w.Picture1->picture(2).size(), QSize(256, 192));
    imaging::thumbnailPool().waitForDone();
    QVERIFY(QFileInfo::exists(imaging::thumbnailcache::fileFor(folder + "/a.png", imaging::ThumbnailSize::Large)));
}

void tst_frmPhotoViewer::newListingShowsTheStripFromItsFirstThumbnail()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    frmPhotoViewer w(tree.root);
    w.show();
    w.Scroll1->setValue(3);
    QVERIFY(!w.Picture1->isShown(2));
    QCOMPARE(w.Picture1->thumbRect(3).topLeft(), QPoint(0, ui::twipsToPixels(-15)));
    QString other = tree.other;
    w.OpenDefault(other);
    QCOMPARE(w.Scroll1->value(), 0);
    QVERIFY(w.Picture1->isShown(0));
    QCOMPARE(w.Picture1->thumbRect(0).topLeft(), QPoint(0, ui::twipsToPixels(-15)));
}

void tst_frmPhotoViewer::choosingARowShowsAndHighlightsIt()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    frmPhotoViewer w(tree.root);
    w.show();
    w.HSZoom->setValue(2);
    w.Grid1->setRow(2);
    QCOMPARE(w.Image1->fileName(), tree.root + "/B.JPG");
    QCOMPARE(back(w.Grid1, 2), ui::colorFromOle(kHighlight));
    QCOMPARE(back(w.Grid1, 2, 4), ui::colorFromOle(kHighlight));
    QCOMPARE(back(w.Grid1, 1), ui::colorFromOle(kRowBack));
    QCOMPARE(w.Picture1->background(1), ui::colorFromOle(kHighlight));
    QCOMPARE(w.Picture1->background(0), ui::colorFromOle(kStripBack));
    QCOMPARE(w.Label1->text(), tree.root);
    QCOMPARE(w.HSZoom->value(), 0);

    // Another row moves the highlight.
    w.Grid1->setRow(3);
    QCOMPARE(back(w.Grid1, 2), ui::colorFromOle(kRowBack));
    QCOMPARE(back(w.Grid1, 3), ui::colorFromOle(kHighlight));
    QCOMPARE(w.Picture1->background(1), ui::colorFromOle(kStripBack));
    QCOMPARE(w.Picture1->background(2), ui::colorFromOle(kHighlight));
}

void tst_frmPhotoViewer::thumbnailClickLeavesTheRowAndTheZoom()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    frmPhotoViewer w(tree.root);
    w.show();
    w.Grid1->setRow(1);
    w.HSZoom->setValue(3);
    QTest::mouseClick(w.Picture1->viewport(), Qt::LeftButton, {}, w.Picture1->thumbRect(3).center());
    QCOMPARE(w.Image1->fileName(), tree.root + "/d.GIF");
    QCOMPARE(w.Image1->zoomFactor(), 1.0);
    QCOMPARE(w.Grid1->Row(), 1);
    QCOMPARE(w.HSZoom->value(), 3);
    QCOMPARE(back(w.Grid1, 4), ui::colorFromOle(kHighlight));
    QCOMPARE(back(w.Grid1, 1), ui::colorFromOle(kRowBack));
    QCOMPARE(w.Picture1->background(3), ui::colorFromOle(kHighlight));
    // Next steps from the grid's row, not from the thumbnail.
    w.ssnext->click();
    QCOMPARE(w.Grid1->Row(), 2);
    QCOMPARE(w.Image1->fileName(), tree.root + "/B.JPG");
}

void tst_frmPhotoViewer::nextAndPreviousStopAtTheEnds()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    frmPhotoViewer w(tree.root);
    w.GoToDetails();  // the tool row's Previous and Next
    w.Grid1->setRow(6);
    w.ssnext->click();
    QCOMPARE(w.Grid1->Row(), 6);
    w.ToolBar->clickTool("forw");
    QCOMPARE(w.Grid1->Row(), 6);
    w.Grid1->setRow(1);
    w.ssprevious->click();
    QCOMPARE(w.Grid1->Row(), 1);
    w.ToolBar->clickTool("back");
    QCOMPARE(w.Grid1->Row(), 1);
    w.ToolBar->clickTool("forw");
    QCOMPARE(w.Grid1->Row(), 2);
}

void tst_frmPhotoViewer::zoomSteps_data()
{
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
    w.Grid1->setRow(1);  // 400 × 300
    w.HSZoom->setValue(step);
    const QSize base = ui::twipsSize(qRound(w.PreviewBaseWidth * scale), qRound(w.PreviewBaseHeight * scale));
    QCOMPARE(w.Image1->size(), base);
    QCOMPARE(w.Image1->zoomFactor(), factor);
    QCOMPARE(w.Image1->displayMode(), mode);
    QCOMPARE(w.Image1->scrollBars(), bars);
    // Back at 0, the base size again, from the size the pane had at load.
    w.Splitter1->setSizes({100, 100, 300});
    w.HSZoom->setValue(0);
    QCOMPARE(w.Image1->size(), ui::twipsSize(qRound(w.PreviewBaseWidth), qRound(w.PreviewBaseHeight)));
}

void tst_frmPhotoViewer::keysOfGridAndPreview()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    frmPhotoViewer w(tree.root);
    w.show();
    QTest::keyClick(w.Grid1, Qt::Key_Plus, Qt::KeypadModifier);
    QCOMPARE(w.HSZoom->value(), 1);
    w.HSZoom->setValue(4);
    QTest::keyClick(w.Grid1, Qt::Key_Plus, Qt::KeypadModifier);
    QCOMPARE(w.HSZoom->value(), 4);
    w.HSZoom->setValue(-3);
    QTest::keyClick(w.Image1, Qt::Key_Minus, Qt::KeypadModifier);
    QCOMPARE(w.HSZoom->value(), -3);

    // The listing leaves the file list on its last entry: Page Down shows the one
    // before, Page Up the last again; the grid's row stays.
    const int row = w.Grid1->Row();
    QTest::keyClick(w.Image1, Qt::Key_PageDown);
    QCOMPARE(w.Image1->fileName(), tree.root + "/e broken.jpg");
    QTest::keyClick(w.Image1, Qt::Key_PageUp);
    QCOMPARE(w.Image1->fileName(), tree.root + "/f turned.jpg");
    QTest::keyClick(w.Image1, Qt::Key_PageUp);
    QCOMPARE(w.Image1->fileName(), tree.root + "/f turned.jpg");
    QCOMPARE(w.Grid1->Row(), row);
}

void tst_frmPhotoViewer::f4SwitchesModes()
{
    testing::Sandbox box;
    frmPhotoViewer w;
    w.show();
    QTest::keyClick(&w, Qt::Key_F4);
    QCOMPARE(w.ViewMode, 2);
    for (const char *id : {"back", "auto", "forw", "Time"})
        QVERIFY2(w.ToolBar->isToolVisible(id), id);
    QVERIFY(!w.ToolBar->isToolVisible("stop"));
    QVERIFY(!w.ToolBar->tool("ID_Simple")->isEnabled());
    QVERIFY(w.ToolBar->tool("ID_Details")->isEnabled());
    QTest::keyClick(&w, Qt::Key_F4);
    QCOMPARE(w.ViewMode, 1);
    QVERIFY(!w.ToolBar->isToolVisible("auto"));
    QVERIFY(w.ToolBar->tool("ID_Simple")->isEnabled());
    w.ToolBar->clickTool("ID_Simple");
    QCOMPARE(w.ViewMode, 2);
    w.ToolBar->clickTool("id_details");  // IDs without regard to case
    QCOMPARE(w.ViewMode, 1);
}

void tst_frmPhotoViewer::paneTools()
{
    testing::Sandbox box;
    frmPhotoViewer w;
    w.show();
    const auto ratio = [&w](int pane) {
        const QList<int> s = w.Splitter1->sizes();
        return double(s[pane]) / double(s[0] + s[1] + s[2]);
    };
    w.ToolBar->clickTool("Thumb1");  // up: the left pane and the preview
    QCOMPARE(w.ToolBar->toolState("Thumb1"), 0);
    QCOMPARE(w.Splitter1->sizes()[1], 0);
    QVERIFY(qAbs(ratio(0) - 4300.0 / 13800.0) < 0.02);
    w.ToolBar->clickTool("Thumb1");  // down: all three
    QVERIFY(qAbs(ratio(0) - 3600.0 / 13800.0) < 0.02);
    QVERIFY(qAbs(ratio(1) - 2100.0 / 13800.0) < 0.02);
    // With only the thumbnails down, putting them up keeps that layout.
    w.ToolBar->clickTool("List1");
    w.ToolBar->clickTool("Picture1");
    const QList<int> thumbsOnly = w.Splitter1->sizes();
    QCOMPARE(thumbsOnly[0], 0);
    QCOMPARE(thumbsOnly[2], 0);
    w.ToolBar->clickTool("Thumb1");
    QCOMPARE(w.Splitter1->sizes(), thumbsOnly);
    // The view tools switch the left pane; Tree put up again changes nothing.
    w.ToolBar->clickTool("Tree");
    QVERIFY(w.SSTree1->isVisibleTo(&w));
    QCOMPARE(w.ToolBar->toolState("List"), 0);
    w.ToolBar->clickTool("Tree");
    QVERIFY(w.SSTree1->isVisibleTo(&w));
    QCOMPARE(w.ToolBar->toolState("Tree"), 0);
    w.ToolBar->clickTool("List");
    QVERIFY(w.Grid1->isVisibleTo(&w));
    QVERIFY(!w.SSTree1->isVisibleTo(&w));
}

void tst_frmPhotoViewer::thumbnailSizes()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    frmPhotoViewer w(tree.root);
    w.show();
    QCOMPARE(w.Picture1->thumbRect(3).size(), ui::twipsSize(805, 1000));
    auto *size = w.ToolBar->comboTool("ThumbSize");
    size->setCurrentText("Large");
    emit size->activated(size->currentIndex());
    for (int i : w.Picture1->shownRows())
        QCOMPARE(w.Picture1->thumbRect(i).size(), ui::twipsSize(1805, 2000));
    size->setCurrentText("Med");
    emit size->activated(size->currentIndex());
    QCOMPARE(w.Picture1->thumbSize(), QSize(1305, 1500));
}

void tst_frmPhotoViewer::slideShow()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    frmPhotoViewer w(tree.root);
    w.show();
    w.Grid1->setRow(1);
    w.ToolBar->clickTool("auto");
    QVERIFY(!w.Timer1->isActive());  // the slide-show tools are there in details mode only
    QTest::keyClick(&w, Qt::Key_F4);
    w.ToolBar->clickTool("auto");
    QVERIFY(w.Timer1->isActive());
    QVERIFY(w.ToolBar->isToolVisible("stop"));
    QVERIFY(w.ToolBar->isToolVisible("Pause"));
    // The listing left the cursor on the last picture.
    QCOMPARE(w.Image1->fileName(), tree.root + "/f turned.jpg");
    QCOMPARE(back(w.Grid1, 6), ui::colorFromOle(kShownRowBack));
    QCOMPARE(ui::colorFromOle(w.Grid1->CellForeColor(6, 1)), QColor(Qt::white));
    QStringList shown;
    for (int i = 0; i < 6; ++i) {
        w.Timer1_Timer();
        shown << QFileInfo(w.Image1->fileName()).fileName();
    }
    // The picture that cannot be read is passed over.
    QCOMPARE(shown, QStringList({"a beach.jpg", "B.JPG", "c.bmp", "d.GIF", "f turned.jpg", "a beach.jpg"}));
    QCOMPARE(back(w.Grid1, 1), ui::colorFromOle(kShownRowBack));
    QCOMPARE(back(w.Grid1, 6), ui::colorFromOle(kRowBack));
    QCOMPARE(w.Grid1->Row(), 1);  // the user's row stays

    w.ToolBar->clickTool("stop");
    QVERIFY(!w.Timer1->isActive());
    QVERIFY(!w.ToolBar->isToolVisible("stop"));
    w.ToolBar->clickTool("auto");
    QCOMPARE(w.Image1->fileName(), tree.root + "/a beach.jpg");
}

void tst_frmPhotoViewer::slideIntervalAndPause()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    frmPhotoViewer w(tree.root);
    w.GoToDetails();
    w.ToolBar->clickTool("auto");
    QCOMPARE(w.Timer1->interval(), 1000);  // ".5" shows until a pick
    auto *time = w.ToolBar->comboTool("Time");
    time->setCurrentText(".2");
    emit time->activated(time->currentIndex());
    QCOMPARE(w.Timer1->interval(), 200);
    QVERIFY(w.Timer1->isActive());
    w.Timer1_Timer();
    QCOMPARE(w.Image1->fileName(), tree.root + "/a beach.jpg");
    w.ToolBar->clickTool("Pause");
    QVERIFY(!w.Timer1->isActive());
    QVERIFY(!w.ToolBar->isToolVisible("Pause"));
    w.ToolBar->clickTool("auto");
    QCOMPARE(w.Image1->fileName(), tree.root + "/B.JPG");
}

void tst_frmPhotoViewer::upListsTheParent()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    testing::writePicture(tree.root + "/Sub/s.jpg", testing::testPicture(20, 20, Qt::black), imaging::SaveType::JPG);
    frmPhotoViewer w(tree.root + "/Sub");
    QCOMPARE(w.Grid1->Rows(), 2);
    w.ToolBar->clickTool("Up");
    QCOMPARE(w.File1.path(), tree.root);
    QCOMPARE(w.Grid1->Rows(), 7);
    // The tree keeps its root.
    QCOMPARE(frmPhotoViewer::nodeKey(w.SSTree1->topLevelItem(0)), tree.root + "/Sub");
    // Above lies no picture: the message, and the listing stays; the next Up goes on
    // from the folder without pictures to the one above it.
    testing::writePicture(box.driveC() + "/../top.jpg", testing::testPicture(20, 20, Qt::black),
                          imaging::SaveType::JPG);
    w.ToolBar->clickTool("Up");
    QCOMPARE(box.prompts.messages(), QStringList{"No Picture in selected folder"});
    QCOMPARE(w.File1.path(), box.driveC());
    QCOMPARE(w.Grid1->Rows(), 7);
    w.ToolBar->clickTool("Up");
    QCOMPARE(box.prompts.messages().size(), 1);
    QCOMPARE(w.File1.path(), QFileInfo(box.driveC()).path());
    QCOMPARE(w.Grid1->Rows(), 2);
    QCOMPARE(w.Grid1->TextMatrix(1, 1), QStringLiteral("top.jpg"));
}

void tst_frmPhotoViewer::treeListsAndOpens()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    frmPhotoViewer w;
    w.show();
    w.ToolBar->clickTool("Open");
    QVERIFY(w.SSPanel1->isVisible());
    w.BrowseFolder1->setText(box.driveC());
    w.cmdConvert->click();
    QVERIFY(!w.SSPanel1->isVisible());
    QTreeWidgetItem *root = w.SSTree1->topLevelItem(0);
    QCOMPARE(frmPhotoViewer::nodeKey(root), box.driveC());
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
    QCOMPARE(w.nodeByKey(tree.empty)->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
    // A double click lists the node's folder and brings the grid forward.
    w.ToolBar->clickTool("Tree");
    emit w.SSTree1->itemDoubleClicked(holiday, 0);
    QCOMPARE(w.Grid1->Rows(), 7);
    QVERIFY(w.Grid1->isVisible());
    QCOMPARE(w.ToolBar->toolState("List"), 1);
    // Open fills the folder box with the tree's root.
    w.BrowseFolder1->setText(QString());
    w.ToolBar->clickTool("Open");
    QCOMPARE(w.BrowseFolder1->text(), box.driveC());
    w.cmdCancel->click();
    QVERIFY(!w.SSPanel1->isVisible());
}

void tst_frmPhotoViewer::emailAttachesTheShownPicture()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    frmPhotoViewer w(tree.root);
    w.ToolBar->clickTool("Email");
    QCOMPARE(box.mail.shown.size(), 1);
    QVERIFY(box.mail.shown[0].attachments.isEmpty());
    QVERIFY(box.mail.shown[0].to.isEmpty());
    w.Grid1->setRow(2);
    w.ToolBar->clickTool("Email");
    QCOMPARE(box.mail.shown.size(), 2);
    QCOMPARE(box.mail.shown[1].attachments, QStringList{tree.root + "/B.JPG"});
    QVERIFY(box.mail.shown[1].subject.isEmpty());
    QVERIFY(box.prompts.messages().isEmpty());
    // Without a mail program the user learns where the mail waits.
    box.mail.succeed = false;
    w.ToolBar->clickTool("Email");
    QCOMPARE(box.prompts.messages().size(), 1);
    QVERIFY(box.prompts.messages()[0].contains(box.programFolder() + "/Outbox"));
}

// Every type the picture library reads is listed, whatever the letter case of its name.
void tst_frmPhotoViewer::everyPictureTypeIsListed()
{
    testing::Sandbox box;
    const QString folder = box.driveC() + "/Mixed";
    const QList<QPair<QString, imaging::SaveType>> files{
        {"a.png", imaging::SaveType::PNG}, {"b.TIF", imaging::SaveType::TIF}, {"c.jpeg", imaging::SaveType::JPG},
        {"d.tiff", imaging::SaveType::TIF}, {"e.pcx", imaging::SaveType::PCX}, {"f.tga", imaging::SaveType::TGA}};
    for (const auto &[name, type] : files)
        QVERIFY(testing::writePicture(folder + "/" + name, testing::testPicture(40, 30, Qt::red), type));
    testing::writeFile(folder + "/notes.txt", "not listed");
    frmPhotoViewer w(folder);
    QTRY_VERIFY(!w.thumbnailsLoading());
    QCOMPARE(testing::gridColumn(w.Grid1, "FileName"), QStringList({"a.png", "b.TIF", "c.jpeg", "d.tiff", "e.pcx", "f.tga"}));
    QCOMPARE(testing::gridColumn(w.Grid1, "Extension"), QStringList({"png", "TIF", "jpeg", "tiff", "pcx", "tga"}));
    QCOMPARE(w.Picture1->count(), 6);
    for (int i = 0; i < 6; ++i)
        QVERIFY2(!w.Picture1->picture(i).isNull(), qPrintable(w.Picture1->path(i)));
}

// Tab leaves the grid, Enter on a row shows it full screen, the main keys' plus and
// minus zoom, and Enter in the folder box lists the folder typed.
void tst_frmPhotoViewer::keysOfTheFormAndTheFolderBox()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    frmPhotoViewer w(tree.root);
    w.show();
    QVERIFY(!w.Grid1->tabKeyNavigation());
    QTest::keyClick(w.Grid1, Qt::Key_Plus);
    QCOMPARE(w.HSZoom->value(), 1);
    QTest::keyClick(w.Grid1, Qt::Key_Minus);
    QCOMPARE(w.HSZoom->value(), 0);

    w.Grid1->setRow(2);
    QString viewed;
    QTimer::singleShot(0, [&viewed] {
        if (auto *viewer = qobject_cast<photoviewer::frmView *>(QApplication::activeModalWidget())) {
            viewed = viewer->picturePath();
            viewer->accept();
        }
    });
    QTest::keyClick(w.Grid1, Qt::Key_Return);
    QCOMPARE(viewed, tree.root + "/B.JPG");

    w.ToolBar->clickTool("Open");
    auto *typed = w.BrowseFolder1->findChild<QLineEdit *>();
    QVERIFY(typed);
    typed->setFocus();
    typed->setText(tree.other);
    QTest::keyClick(typed, Qt::Key_Return);
    QTRY_COMPARE(w.File1.path(), tree.other);
    QVERIFY(!w.SSPanel1->isVisible());
    QCOMPARE(w.Grid1->Rows(), 3);
}

// What changes on disk shows without the user asking: a new picture appears, an edited
// one shows its new size; F5 lists the folder again at once. The picture chosen stays.
void tst_frmPhotoViewer::changesOnDiskShow()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    frmPhotoViewer w(tree.other);
    w.show();
    w.Grid1->setRow(2);
    QVERIFY(testing::writePicture(tree.other + "/o3.jpg", testing::testPicture(64, 48, Qt::green),
                                  imaging::SaveType::JPG));
    QTRY_COMPARE(w.Grid1->Rows(), 4);
    QCOMPARE(testing::gridColumn(w.Grid1, "FileName"), QStringList({"o1.jpg", "o2.jpg", "o3.jpg"}));
    QCOMPARE(w.Picture1->count(), 3);
    QTRY_VERIFY(!w.Picture1->picture(2).isNull());
    QCOMPARE(w.Grid1->Row(), 2);
    QCOMPARE(w.Image1->fileName(), tree.other + "/o2.jpg");

    // Replaced as a save replaces it: the size and the thumbnail follow.
    const QString sizeBefore = w.Grid1->TextMatrix(2, w.Grid1->ColIndex("Size"));
    QVERIFY(testing::writePicture(tree.other + "/o2.jpg", testing::testPicture(900, 700, Qt::darkRed),
                                  imaging::SaveType::BMP));
    QTRY_VERIFY(w.Grid1->TextMatrix(2, w.Grid1->ColIndex("Size")) != sizeBefore);
    QTRY_COMPARE(w.Image1->picture().size(), QSize(900, 700));

    // F5 lists again at once.
    QVERIFY(testing::writePicture(tree.other + "/o0.gif", testing::testPicture(20, 20, Qt::blue),
                                  imaging::SaveType::GIF));
    QTest::keyClick(&w, Qt::Key_F5);
    QCOMPARE(testing::gridColumn(w.Grid1, "FileName"), QStringList({"o0.gif", "o1.jpg", "o2.jpg", "o3.jpg"}));
    QCOMPARE(w.Image1->fileName(), tree.other + "/o2.jpg");
    QCOMPARE(w.Grid1->Row(), 3);
}

// Stopped, a slide show leaves every row in the grid's own colours, the chosen one
// highlighted; while it runs each picture is shown whole.
void tst_frmPhotoViewer::slideShowLeavesTheGridReadable()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    testing::writePicture(tree.root + "/g large.bmp", testing::testPicture(3000, 2000, Qt::blue),
                          imaging::SaveType::BMP);
    frmPhotoViewer w(tree.root);
    w.show();
    w.Grid1->setRow(3);
    w.GoToDetails();
    w.ToolBar->clickTool("auto");
    for (int i = 0; i < 9; ++i) {
        w.Timer1_Timer();
        if (w.Image1->fileName().endsWith("g large.bmp"))
            QCOMPARE(w.Image1->displayMode(), 4);  // fitted
    }
    w.ToolBar->clickTool("stop");
    for (int row = 1; row < w.Grid1->Rows(); ++row) {
        QCOMPARE(ui::colorFromOle(w.Grid1->CellForeColor(row, 1)), ui::colorFromOle(kRowText));
        QCOMPARE(back(w.Grid1, row, 1), ui::colorFromOle(row == 3 ? kHighlight : kRowBack));
    }
}

void tst_frmPhotoViewer::exitEndsTheProgram()
{
    testing::Sandbox box;
    frmPhotoViewer w;
    w.Exit->click();
    QCOMPARE(box.process.exits, QList<int>{0});
}

QTEST_MAIN(tst_frmPhotoViewer)
#include "tst_frmPhotoViewer.moc"
