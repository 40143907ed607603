// The print layout window offscreen: its opening state, sizes, arrows, border,
// multi-picture pages with their progress, printer settings that stay with every page
// shown, refusals, the PDF it writes, and its openers.
#include "browserFixture.h"
#include "photoTree.h"
#include "testutils.h"

#include "common/photoprint/PrintLayouts.h"
#include "common/photoprint/frmSinglePicture.h"
#include "common/photoviewer/PhotoView.h"
#include "common/photoviewer/frmView.h"
#include "common/photoviewer/photoModule.h"
#include "common/report/ReportText.h"
#include "common/report/ReportViewer.h"
#include "common/ui/ToolBars.h"
#include "photos/browser/BrowserPictureList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <memory>

#ifdef OLVANE_HAVE_POPPLER
#include <poppler-qt6.h>
#endif

using photoprint::frmSinglePicture;

namespace {

// Searches the layout, not the page laid out from it, so it shows what the window asked for even
// before the viewer is considered. It gives null when the window has no layout or no control of
// that name. The pointer leads into the window's own layout, so the tests call this again after
// each action that may set up a new one.
const report::Control *box(const frmSinglePicture &w, const QString &name = "Image1")
{
    const report::ReportLayout *layout = w.shownLayout();
    if (!layout)
        return nullptr;
    // The loop variable has to stay a reference: the address returned must be that of the layout's
    // control, and a copy would be gone at the end of the pass.
    for (const report::Control &c : layout->detail.controls)
        if (c.name == name)
            return &c;
    return nullptr;
}

// The counterpart of box() for the finished document: it looks on the first page only, which is
// enough because the tests expect one page. An empty document gives null, so callers check the
// result before using it.
const report::PageItem *shownItem(frmSinglePicture &w, const QString &name)
{
    const report::ReportDocument &document = testing::control<report::ReportViewer>(&w, "ARViewer1")->document();
    return document.isEmpty() ? nullptr : document.pages[0].find(name);
}

// Picks the entry from the box's list with the mouse, its page brought forward first by
// a click on its tab.
void pick(QComboBox *combo, const QString &entry)
{
    // A QVERIFY that fails in here leaves only this helper. The calling test runs on with nothing
    // picked and fails at its next comparison.
    auto *w = qobject_cast<frmSinglePicture *>(combo->window());
    QVERIFY(w);
    static_cast<QWidget *>(w)->show();  // the window's own show() shows a layout
    // Mouse events need a window that is really on the screen, so the clicks wait until it is
    // exposed.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTabWidget *tabs = testing::control<QTabWidget>(w, "SSActiveTabs1");
    // The page that holds the box is found by ancestry, so a box can move to another tab without a
    // change here. The tab is clicked only if it is not already in front. That click also sets off
    // what the window does on a tab click, and this happens before the entry is picked.
    for (int page = 0; page < tabs->count(); ++page)
        if (tabs->widget(page)->isAncestorOf(combo) && tabs->currentIndex() != page)
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
    testing::pickWithTheMouse(combo, entry);
}

}  // namespace

// Each test makes its own sandbox and window, so no settings or prompts pass from one to the next.
// The sandbox is declared before the window and therefore outlives it. Slots ending in _data fill
// the rows for the test of the same name.
class tst_frmSinglePicture : public QObject {
    Q_OBJECT

private slots:
    void opening();
    void sizes_data();
    void sizes();
    void customSize();
    void arrows_data();
    void arrows();
    void positionAndBorder();
    void multiPrint_data();
    void multiPrint();
    void printerSettingsStayWithEveryPage();
    void copies();
    void qualityAfterATabClick();
    void valuesThatMakeNoPageAreRefused_data();
    void valuesThatMakeNoPageAreRefused();
    void missingPicture();
    void writesAPdf_data();
    void writesAPdf();
    void fitKeepsThePhotosProportions_data();
    void fitKeepsThePhotosProportions();
    void openedFromTheBrowserAndTheViewer();
};

void tst_frmSinglePicture::opening()
{
    testing::Sandbox sandbox;
    const auto tree = testing::makePhotoTree(sandbox.driveC());
    frmSinglePicture w(tree.root + "/f turned.jpg");
    QCOMPARE(w.shownReport(), QStringLiteral("SinglePhoto"));
    QCOMPARE(testing::control<report::ReportViewer>(&w, "ARViewer1")->zoomPercent(), 75);
    QCOMPARE(testing::control<QComboBox>(&w, "cboSize")->currentText(), QStringLiteral("Fit To Page"));
    // The quality list stays empty until a tab is clicked; qualityAfterATabClick() covers the
    // filling.
    QCOMPARE(testing::control<QComboBox>(&w, "cboPrintQuality")->currentText(), QString());
    QCOMPARE(testing::control<QComboBox>(&w, "cboPrintQuality")->count(), 0);
    const report::Control *picture = box(w);
    QVERIFY(picture);
    // Layout measures are twips, 1440 to the inch, so this box is 6.1875 by 5.0625 inches.
    QCOMPARE(picture->rect, QRect(180, 450, 8910, 7290));
    QCOMPARE(picture->sizeMode, report::SizeMode::Zoom);
    QCOMPARE(picture->pictureAlignment, Qt::Alignment(Qt::AlignCenter));
    QCOMPARE(picture->border.weight, 1.0);
    QVERIFY(!picture->border.isNone());
    QCOMPARE(picture->image.size(), QSize(40, 80));  // the turned photo, upright
    const report::PageSetup &page = w.shownLayout()->page;
    // One inch on each side.
    QCOMPARE(QList<int>({page.leftMargin, page.topMargin, page.rightMargin, page.bottomMargin}),
             QList<int>({1440, 1440, 1440, 1440}));
    QCOMPARE(testing::control<report::ReportViewer>(&w, "ARViewer1")->pageCount(), 1);
    QVERIFY(testing::control<QRadioButton>(&w, "optPosition_2")->isChecked());
    QVERIFY(testing::control<QCheckBox>(&w, "chkBorder")->isChecked());
    // isVisibleTo() asks whether the frame would show if the window did. The window is not shown
    // in this test, so isVisible() would be false whatever the frame's own state.
    QVERIFY(!testing::control<QFrame>(&w, "SizeFrame")->isVisibleTo(&w));
    QCOMPARE(testing::control<QProgressBar>(&w, "ProgressBar1")->value(), 0);
}

// The named sizes are whole inches in twips: Full is 9 by 6, Large 8 by 5, Medium 6 by 4, Small 5
// by 3 and Very Small 3 by 2. Fit To Page and Full Image share the opening box and differ only in
// the mode, Zoom against Clip, which is why the mode is a column of its own.
void tst_frmSinglePicture::sizes_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("mode");
    QTest::newRow("Fit To Page") << "Fit To Page" << QSize(8910, 7290) << int(report::SizeMode::Zoom);
    QTest::newRow("Full Image") << "Full Image" << QSize(8910, 7290) << int(report::SizeMode::Clip);
    QTest::newRow("Full") << "Full" << QSize(12960, 8640) << int(report::SizeMode::Zoom);
    QTest::newRow("Large") << "Large" << QSize(11520, 7200) << int(report::SizeMode::Zoom);
    QTest::newRow("Medium") << "Medium" << QSize(8640, 5760) << int(report::SizeMode::Zoom);
    QTest::newRow("Small") << "Small" << QSize(7200, 4320) << int(report::SizeMode::Zoom);
    QTest::newRow("Very Small") << "Very Small" << QSize(4320, 2880) << int(report::SizeMode::Zoom);
}

void tst_frmSinglePicture::sizes()
{
    QFETCH(QString, entry);
    QFETCH(QSize, size);
    QFETCH(int, mode);
    testing::Sandbox sandbox;
    const auto tree = testing::makePhotoTree(sandbox.driveC());
    frmSinglePicture w(tree.root + "/a beach.jpg");
    // For the Fit To Page row this picks the entry that is already current, so the opening layout
    // has to satisfy the same checks.
    pick(testing::control<QComboBox>(&w, "cboSize"), entry);
    QCOMPARE(box(w)->rect.size(), size);
    QCOMPARE(int(box(w)->sizeMode), mode);
    QCOMPARE(testing::control<report::ReportViewer>(&w, "ARViewer1")->pageCount(), 1);  // also the Full picture, cut at the margins
    const report::PageItem *item = shownItem(w, "Image1");
    QVERIFY(item);
    // A null clip means the item is not cut. Otherwise the cut must lie within the margins: Full
    // is 9 inches wide, more than an upright 11 inch page leaves between margins of one inch.
    QVERIFY(item->clip.isNull() || testing::control<report::ReportViewer>(&w, "ARViewer1")->document().page.bodyRect().contains(item->clip));
}

// Choosing Custom only brings up the size frame; the picture changes when cmdReffresh is clicked.
// Medium is picked first so that the box has a known size, 6 by 4 inches, to be kept.
void tst_frmSinglePicture::customSize()
{
    testing::Sandbox sandbox;
    const auto tree = testing::makePhotoTree(sandbox.driveC());
    frmSinglePicture w(tree.root + "/a beach.jpg");
    pick(testing::control<QComboBox>(&w, "cboSize"), "Medium");
    pick(testing::control<QComboBox>(&w, "cboSize"), "Custom");
    QVERIFY(testing::control<QFrame>(&w, "SizeFrame")->isVisibleTo(&w));
    QCOMPARE(box(w)->rect.size(), QSize(8640, 5760));  // nothing applied yet
    testing::control<QPushButton>(&w, "cmdReffresh")->click();
    QCOMPARE(box(w)->rect.size(), QSize(8640, 5760));
    QCOMPARE(box(w)->sizeMode, report::SizeMode::Zoom);
    w.arrow("UpDown5", false)->click();
    QCOMPARE(testing::control<QLineEdit>(&w, "txtWidth")->text(), QStringLiteral("5.9"));
    testing::control<QPushButton>(&w, "cmdReffresh")->click();
    // The width is 5.9 * 1440 = 8496 twips. The height is now 5 inches and no longer the 4 of
    // Medium, so a changed width does not leave the old height in place.
    QCOMPARE(box(w)->rect.size(), QSize(qRound(5.9 * 1440), 5 * 1440));
}

void tst_frmSinglePicture::arrows_data()
{
    QTest::addColumn<QString>("arrows");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("clicks");  // u up, d down
    QTest::addColumn<QString>("result");
    QTest::newRow("left down") << "UpDown1" << "txtLeft" << "1.0" << "d" << "0.5";
    // The lower stop for a margin: 1.0 goes to 0.5, and the second click changes nothing.
    QTest::newRow("left down twice") << "UpDown1" << "txtLeft" << "1.0" << "dd" << "0.5";
    QTest::newRow("right down") << "UpDown3" << "txtRight" << "1.0" << "d" << ".5";
    QTest::newRow("bottom down") << "UpDown4" << "txtBottom" << "1.0" << "d" << ".5";
    QTest::newRow("top up from 2.5") << "UpDown2" << "txtTop" << "2.5" << "u" << "3.0";
    // The upper stop: 2.5 goes to 3.0 and stays there.
    QTest::newRow("top up at 3") << "UpDown2" << "txtTop" << "2.5" << "uu" << "3.0";
    // The limit is tested against the value before the step, not after it. 2.9 is below 3, so the
    // first click gives 3.4; the second finds a value past the limit and leaves it.
    QTest::newRow("typed 2.9 up") << "UpDown1" << "txtLeft" << "2.9" << "uu" << "3.4";
    // A typed value below the lower stop can still be raised by the up arrow.
    QTest::newRow("up below one") << "UpDown1" << "txtLeft" << "0" << "u" << ".5";
    QTest::newRow("width down") << "UpDown5" << "txtWidth" << "6.0" << "d" << "5.9";
    QTest::newRow("width at 6") << "UpDown5" << "txtWidth" << "6.0" << "u" << "6.0";
    QTest::newRow("height at 1") << "UpDown6" << "txtHeight" << "1.0" << "d" << "1.0";
    QTest::newRow("copies at 1") << "UpDown7" << "txtCopies" << "1" << "d" << "1";
    // 29 goes to 30, and the second click has no effect.
    QTest::newRow("copies at 30") << "UpDown7" << "txtCopies" << "29" << "uu" << "30";
    QTest::newRow("border width at 5") << "UpDown9" << "txtBWidth" << "4" << "uuu" << "5";
}

void tst_frmSinglePicture::arrows()
{
    QFETCH(QString, arrows);
    QFETCH(QString, box);
    QFETCH(QString, start);
    QFETCH(QString, clicks);
    QFETCH(QString, result);
    testing::Sandbox sandbox;
    // Braces are needed here: with round brackets the line would declare a function instead of a
    // window. The arrows work on text alone, so no picture is given.
    frmSinglePicture w{QString()};
    // The box name comes from the row, and a misspelt one gives null, hence the check before the
    // text is set.
    auto *edit = w.findChild<QLineEdit *>(box);
    QVERIFY(edit);
    edit->setText(start);
    // Taken after the start value is typed, so the comparison below sees only what the arrows did.
    // The row that works on txtBottom itself skips that comparison.
    const QString before = testing::control<QLineEdit>(&w, "txtBottom")->text();
    for (const QChar c : clicks)
        w.arrow(arrows, c == 'u')->click();
    QCOMPARE(edit->text(), result);
    if (box != "txtBottom")
        QCOMPARE(testing::control<QLineEdit>(&w, "txtBottom")->text(), before);  // each arrow its own box only
}

// The position takes effect as soon as its button is clicked, while the border waits for
// cmdReffresh. The test keeps the two apart by looking at the layout before and after that click.
void tst_frmSinglePicture::positionAndBorder()
{
    testing::Sandbox sandbox;
    const auto tree = testing::makePhotoTree(sandbox.driveC());
    frmSinglePicture w(tree.root + "/a beach.jpg");
    testing::control<QRadioButton>(&w, "optPosition_4")->click();
    // The number at the end of the button's name is the value kept: 4 is bottom right, and 2,
    // checked at opening, is the centre.
    QCOMPARE(w.pictureAlign(), 4);
    QCOMPARE(box(w)->pictureAlignment, Qt::AlignBottom | Qt::AlignRight);
    testing::control<QCheckBox>(&w, "chkBorder")->click();
    auto *txtBWidth = testing::control<QLineEdit>(&w, "txtBWidth");
    // Unchecking the border writes 0 into the width box and hides it; checking it again starts
    // from 1, not from the width used before.
    QCOMPARE(txtBWidth->text(), QStringLiteral("0"));
    QVERIFY(!txtBWidth->isVisibleTo(&w));
    QVERIFY(!box(w)->border.isNone());  // not until the page is set up again
    testing::control<QPushButton>(&w, "cmdReffresh")->click();
    QVERIFY(box(w)->border.isNone());
    testing::control<QCheckBox>(&w, "chkBorder")->click();
    QCOMPARE(txtBWidth->text(), QStringLiteral("1"));
    QVERIFY(txtBWidth->isVisibleTo(&w));
    w.arrow("UpDown9", true)->click();
    testing::control<QPushButton>(&w, "cmdReffresh")->click();
    // Checking the border gave 1 and one click of the up arrow made it 2.
    QCOMPARE(box(w)->border.weight, 2.0);
    QVERIFY(!box(w)->border.isNone());
}

// The progress column lists the bar's values in order. Without a file the page of four still runs
// to 100, while the page of sixteen ends at 50, so those rows carry their own lists.
void tst_frmSinglePicture::multiPrint_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("withPicture");
    QTest::addColumn<QList<int>>("progress");
    QTest::newRow("4") << "Option12" << "SingleFourPhotos" << true << QList<int>{10, 40, 70, 100};
    QTest::newRow("6") << "OptSixPhotos" << "SingleSixPhotos" << true << QList<int>{10, 40, 80, 100};
    QTest::newRow("12") << "OptTwelvePhotos" << "SingleTwelvePhotos" << true << QList<int>{10, 40, 80, 100};
    QTest::newRow("16") << "OptSixteenPhoto" << "SixteenPhotos" << true << QList<int>{10, 30, 50, 70, 90, 100};
    QTest::newRow("4, no file") << "Option12" << "SingleFourPhotos" << false << QList<int>{10, 40, 70, 100};
    QTest::newRow("16, no file") << "OptSixteenPhoto" << "SixteenPhotos" << false << QList<int>{10, 30, 50};
}

void tst_frmSinglePicture::multiPrint()
{
    QFETCH(QString, option);
    QFETCH(QString, report);
    QFETCH(bool, withPicture);
    QFETCH(QList<int>, progress);
    testing::Sandbox sandbox;
    const auto tree = testing::makePhotoTree(sandbox.driveC());
    frmSinglePicture w(withPicture ? tree.root + "/a beach.jpg" : tree.root + "/gone.jpg");
    QList<int> seen;
    // Connected before the click, since the page is built during it. valueChanged reports changes
    // only: the bar starts at 0, so a reset to 0 at the start would not appear in the list, nor
    // would a value set twice.
    connect(testing::control<QProgressBar>(&w, "ProgressBar1"), &QProgressBar::valueChanged, &w, [&seen](int v) { seen << v; });
    w.findChild<QRadioButton *>(option)->click();
    QCOMPARE(seen, progress);
    QCOMPARE(w.shownReport(), report);
    // The names are read from the layout itself, so the loop covers however many boxes the page
    // has.
    const QStringList boxes = photoprint::pictureBoxes(*w.shownLayout());
    for (const QString &name : boxes) {
        const report::Control *c = box(w, name);
        // On these pages a missing file leaves the boxes without an image. The single picture page
        // differs: it shows a placeholder, as missingPicture() checks.
        QCOMPARE(c->image.isNull(), !withPicture);
        if (withPicture)
            QCOMPARE(c->image.size(), QSize(400, 300));
    }
    QCOMPARE(testing::control<report::ReportViewer>(&w, "ARViewer1")->pageCount(), 1);
    // A page setup action goes back to the single picture.
    testing::control<QPushButton>(&w, "cmdReffresh")->click();
    QCOMPARE(w.shownReport(), QStringLiteral("SinglePhoto"));
}

// Orientation and colour must outlast each new report. The layout and the viewer's document are
// both checked, because a choice could reach one and not the other.
void tst_frmSinglePicture::printerSettingsStayWithEveryPage()
{
    testing::Sandbox sandbox;
    const auto tree = testing::makePhotoTree(sandbox.driveC());
    frmSinglePicture w(tree.root + "/a beach.jpg");
    testing::control<QRadioButton>(&w, "optLandSacape")->click();
    testing::control<QRadioButton>(&w, "optBlackWhite")->click();
    QCOMPARE(w.shownLayout()->page.orientation, report::Orientation::Landscape);
    // A fresh report keeps the choices: after a size, a position and a multi page.
    pick(testing::control<QComboBox>(&w, "cboSize"), "Large");
    QVERIFY(testing::control<QRadioButton>(&w, "optLandSacape")->isChecked());
    QCOMPARE(w.shownLayout()->page.orientation, report::Orientation::Landscape);
    QCOMPARE(w.shownLayout()->page.colorMode, report::ColorMode::Monochrome);
    // The viewer stays the same object while reports change, so the pointer can be kept;
    // document() is asked again for each check.
    auto *ARViewer1 = testing::control<report::ReportViewer>(&w, "ARViewer1");
    QCOMPARE(ARViewer1->document().page.orientation, report::Orientation::Landscape);
    testing::control<QRadioButton>(&w, "optPosition_0")->click();
    QCOMPARE(ARViewer1->document().page.orientation, report::Orientation::Landscape);
    testing::control<QRadioButton>(&w, "OptTwelvePhotos")->click();
    QCOMPARE(ARViewer1->document().page.orientation, report::Orientation::Landscape);
    QCOMPARE(ARViewer1->document().page.colorMode, report::ColorMode::Monochrome);
    QCOMPARE(ARViewer1->pageCount(), 1);
    // The way back is tested on the page of twelve, so a change of orientation must also reach a
    // page of several pictures already shown.
    testing::control<QRadioButton>(&w, "optPortrate")->click();
    QCOMPARE(ARViewer1->document().page.orientation, report::Orientation::Portrait);
}

// A new text reaches the document at once, without cmdReffresh. The window opens with one copy, so
// one click of the arrow gives 2.
void tst_frmSinglePicture::copies()
{
    testing::Sandbox sandbox;
    frmSinglePicture w{QString()};
    w.arrow("UpDown7", true)->click();
    auto *ARViewer1 = testing::control<report::ReportViewer>(&w, "ARViewer1");
    QCOMPARE(ARViewer1->document().page.copies, 2);
    // Zero follows 2, so the 1 expected below is a real fallback and not the old value left
    // standing.
    testing::control<QLineEdit>(&w, "txtCopies")->setText("0");
    QCOMPARE(ARViewer1->document().page.copies, 1);
    testing::control<QLineEdit>(&w, "txtCopies")->setText("none");
    QCOMPARE(ARViewer1->document().page.copies, 1);
    testing::control<QLineEdit>(&w, "txtCopies")->setText("12");
    QCOMPARE(ARViewer1->document().page.copies, 12);
}

// Follows the quality from the empty list to the document. A tab click fills the list and selects
// High, but the document keeps Default until another printer setting is clicked or an entry is
// picked.
void tst_frmSinglePicture::qualityAfterATabClick()
{
    testing::Sandbox sandbox;
    frmSinglePicture w{QString()};
    auto *ARViewer1 = testing::control<report::ReportViewer>(&w, "ARViewer1");
    QCOMPARE(ARViewer1->document().page.quality, report::PrintQuality::Default);
    // Emitting the signal sets off the window's handler without a mouse and without changing the
    // current page.
    emit testing::control<QTabWidget>(&w, "SSActiveTabs1")->tabBarClicked(1);
    auto *cboPrintQuality = testing::control<QComboBox>(&w, "cboPrintQuality");
    QCOMPARE(cboPrintQuality->currentText(), QStringLiteral("High"));
    QCOMPARE(cboPrintQuality->count(), 4);
    QCOMPARE(ARViewer1->document().page.quality, report::PrintQuality::Default);  // not applied yet
    // Any quality waiting in the list goes to the document along with the colour choice.
    testing::control<QRadioButton>(&w, "optColor")->click();
    QCOMPARE(ARViewer1->document().page.quality, report::PrintQuality::High);
    pick(cboPrintQuality, "Draft");
    QCOMPARE(ARViewer1->document().page.quality, report::PrintQuality::Draft);
    emit testing::control<QTabWidget>(&w, "SSActiveTabs1")->tabBarClicked(0);
    // Still four and not eight: a second tab click does not add the entries again. It does put the
    // selection back to High, although Draft had been picked.
    QCOMPARE(cboPrintQuality->count(), 4);
    QCOMPARE(cboPrintQuality->currentText(), QStringLiteral("High"));
}

// Each row gives one value that leaves no room for a page or a picture. The test copies the left
// margin to the right as well, so 9 inches become 18 across; 12 inches at the top exceed the
// page's 11.
void tst_frmSinglePicture::valuesThatMakeNoPageAreRefused_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");
    QTest::newRow("left and right margins wider than the page") << "txtLeft" << "9";
    QTest::newRow("top margin taller than the page") << "txtTop" << "12";
    QTest::newRow("negative margin") << "txtBottom" << "-1";
    QTest::newRow("custom width of 0") << "txtWidth" << "0";
    QTest::newRow("custom height of no number") << "txtHeight" << "tall";
}

void tst_frmSinglePicture::valuesThatMakeNoPageAreRefused()
{
    QFETCH(QString, box);
    QFETCH(QString, value);
    testing::Sandbox sandbox;
    const auto tree = testing::makePhotoTree(sandbox.driveC());
    frmSinglePicture w(tree.root + "/a beach.jpg");
    // Custom comes first so that the width and height boxes count when the page is set up.
    pick(testing::control<QComboBox>(&w, "cboSize"), "Custom");
    w.findChild<QLineEdit *>(box)->setText(value);
    if (box == "txtLeft")
        testing::control<QLineEdit>(&w, "txtRight")->setText(value);
    // A copy by value, taken before the click, so that it still holds the old page if the viewer
    // is given another.
    const report::ReportDocument before = testing::control<report::ReportViewer>(&w, "ARViewer1")->document();
    testing::control<QPushButton>(&w, "cmdReffresh")->click();
    // Exactly one message: the refusal is told to the user, and told once.
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    const report::ReportDocument after = testing::control<report::ReportViewer>(&w, "ARViewer1")->document();
    // A refused value must leave the page as it was, margins and picture alike, instead of a half
    // changed or empty one.
    QCOMPARE(after.page.leftMargin, before.page.leftMargin);
    QCOMPARE(after.page.topMargin, before.page.topMargin);
    QCOMPARE(after.pages[0].find("Image1")->rect, before.pages[0].find("Image1")->rect);
}

// Three cases to keep apart: a path with no file and a file that cannot be read both give the
// placeholder, while an empty path gives no image at all. None of them prompts.
void tst_frmSinglePicture::missingPicture()
{
    testing::Sandbox sandbox;
    frmSinglePicture missing(sandbox.driveC() + "/gone.jpg");
    QCOMPARE(box(missing)->image.size(), QSize(1200, 888));  // the placeholder
    frmSinglePicture broken(testing::makePhotoTree(sandbox.driveC()).root + "/e broken.jpg");
    QCOMPARE(box(broken)->image.size(), QSize(1200, 888));
    frmSinglePicture none{QString()};
    QVERIFY(box(none)->image.isNull());
    QVERIFY(sandbox.prompts.messages().isEmpty());
}

void tst_frmSinglePicture::writesAPdf_data()
{
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QString>("option");  // empty: the single picture
    QTest::newRow("single, portrait") << false << "";
    QTest::newRow("single, landscape") << true << "";
    QTest::newRow("four, landscape") << true << "Option12";
}

void tst_frmSinglePicture::writesAPdf()
{
    QFETCH(bool, landscape);
    QFETCH(QString, option);
    testing::Sandbox sandbox;
    const QString photo = sandbox.driveC() + "/red.jpg";
    // One solid colour, so that a single pixel from the rendered page is enough to tell whether
    // the picture was printed.
    QImage red(300, 200, QImage::Format_RGB32);
    red.fill(Qt::red);
    testing::writePicture(photo, red, imaging::SaveType::JPG);
    frmSinglePicture w(photo);
    // Landscape is chosen before the page of four, so that row also depends on the orientation
    // being carried over to the new report.
    if (landscape)
        testing::control<QRadioButton>(&w, "optLandSacape")->click();
    if (!option.isEmpty())
        w.findChild<QRadioButton *>(option)->click();
    const QString pdf = sandbox.driveC() + "/page.pdf";
    QVERIFY(testing::control<report::ReportViewer>(&w, "ARViewer1")->exportTo(report::FileFormat::Pdf, pdf));
#ifndef OLVANE_HAVE_POPPLER
    // The export has already been checked at this point; only reading the file back is skipped.
    QSKIP("Poppler is not there to read the PDF back");
#else
    std::unique_ptr<Poppler::Document> read = Poppler::Document::load(pdf);
    QVERIFY(read);
    QCOMPARE(read->numPages(), 1);
    std::unique_ptr<Poppler::Page> page = read->page(0);
    const QSizeF size = page->pageSizeF();  // points
    QCOMPARE(size.width() > size.height(), landscape);
    // The longer side is 792 points, at 72 to the inch 11 inches, whichever way the page is
    // turned.
    QCOMPARE(qRound(qMax(size.width(), size.height())), 792);
    // The picture on the page: red where the first box stands.
    const QImage rendered = page->renderToImage(36, 36);
    const report::PageItem *item = shownItem(w, "Image1");
    QVERIFY(item);
    // Twips to pixels at 36 dots per inch, 40 twips to a pixel: a centre at 7200 twips falls on
    // pixel 180. The resolution here must match the one given to renderToImage().
    const QPoint centre(item->rect.center().x() * 36 / 1440, item->rect.center().y() * 36 / 1440);
    const QColor seen = rendered.pixelColor(centre);
    // Limits instead of an exact red, because JPEG and the rendering may shift the colour a
    // little.
    QVERIFY2(seen.red() > 200 && seen.green() < 80 && seen.blue() < 80, qPrintable(seen.name()));
#endif
}

// A portrait photo fitted into a landscape box keeps its proportions, centred, in the
// preview and on the printed page, in every layout.
void tst_frmSinglePicture::fitKeepsThePhotosProportions_data()
{
    QTest::addColumn<QString>("option");  // empty: the single picture
    QTest::newRow("one") << "";
    QTest::newRow("four") << "Option12";
    QTest::newRow("six") << "OptSixPhotos";
    QTest::newRow("twelve") << "OptTwelvePhotos";
    QTest::newRow("sixteen") << "OptSixteenPhoto";
}

void tst_frmSinglePicture::fitKeepsThePhotosProportions()
{
    QFETCH(QString, option);
    testing::Sandbox sandbox;
    const QString photo = sandbox.driveC() + "/portrait.png";
    // Half as wide as it is high, which is the 0.5 the drawn rectangle is measured against.
    QImage red(200, 400, QImage::Format_RGB32);
    red.fill(Qt::red);
    testing::writePicture(photo, red, imaging::SaveType::PNG);
    frmSinglePicture w(photo);
    if (!option.isEmpty())
        w.findChild<QRadioButton *>(option)->click();
    const report::PageItem *item = shownItem(w, "Image1");
    QVERIFY(item);
    // Works out where the picture is drawn inside its box. In the single layout's box of 8910 by
    // 7290, the photo fills the height and is 3645 wide, which leaves about 2632 twips free on
    // either side.
    const QRectF drawn = report::pictureTarget(item->rect, item->image, int(item->sizeMode), item->pictureAlignment);
    QVERIFY2(qAbs(drawn.width() / drawn.height() - 0.5) < 0.01, qPrintable(QString::number(drawn.width() / drawn.height())));
    QVERIFY(qAbs(drawn.center().x() - QRectF(item->rect).center().x()) < 2);
    QVERIFY(qAbs(drawn.center().y() - QRectF(item->rect).center().y()) < 2);
    // Drawn in by one twip on each side, so that rounding at the edges does not fail the check.
    QVERIFY(QRectF(item->rect).contains(drawn.adjusted(1, 1, -1, -1)));
#ifndef OLVANE_HAVE_POPPLER
    QSKIP("Poppler is not there to read the PDF back");
#else
    const QString pdf = sandbox.driveC() + "/page.pdf";
    QVERIFY(testing::control<report::ReportViewer>(&w, "ARViewer1")->exportTo(report::FileFormat::Pdf, pdf));
    std::unique_ptr<Poppler::Document> read = Poppler::Document::load(pdf);
    QVERIFY(read);
    const QImage rendered = read->page(0)->renderToImage(72, 72);
    // Red in the middle of the box; beside the narrow picture, at the box's own height,
    // the paper shows.
    const auto at = [&rendered](double xTwips, double yTwips) {
        // At 72 dots per inch a pixel is 20 twips.
        return rendered.pixelColor(qRound(xTwips * 72 / 1440), qRound(yTwips * 72 / 1440));
    };
    const QColor middle = at(drawn.center().x(), drawn.center().y());
    QVERIFY2(middle.red() > 200 && middle.green() < 80, qPrintable(middle.name()));
    // Halfway between the box's left edge and the picture's, about 1316 twips in for the single
    // layout. A photo stretched to fill its box would be red here.
    const double besideX = (item->rect.left() + drawn.left()) / 2.0;
    const QColor beside = at(besideX, drawn.center().y());
    // Green and blue decide, since red is high both in the photo and on white paper.
    QVERIFY2(beside.green() > 200 && beside.blue() > 200, qPrintable(beside.name()));
#endif
}

// The print window is modal, so the tool click does not return until it is closed. Each half
// therefore queues a timer first; it fires inside the window's own event loop, notes the photo and
// closes the window.
void tst_frmSinglePicture::openedFromTheBrowserAndTheViewer()
{
    testing::Sandbox sandbox;
    const auto tree = testing::makePhotoTree(sandbox.driveC());
    photos::frmPhotoViewer browser(tree.root);
    browser.show();
    testing::control<ui::FlexGrid>(&browser, "Grid1")->setRow(2);
    QString handed;
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<frmSinglePicture *>(QApplication::activeModalWidget());
        QVERIFY(w);
        // Read while the window is still open; the comparison waits until the tool click has
        // returned.
        handed = w->photoPath();
        testing::control<QPushButton>(w, "SSCommand3")->click();
    });
    testing::control<ui::ToolBars>(&browser, "ToolBar")->clickTool("Print1");
    QCOMPARE(handed, tree.root + "/B.JPG");

    // From the viewer: it closes first, then the print window opens for the picture
    // it showed last.
    photoviewer::ViewPicturePath = testing::control<photoviewer::PhotoView>(&browser, "Image1")->fileName();
    // Declared before the viewer that uses it, so it is destroyed after it.
    photos::BrowserPictureList list(browser);
    photoviewer::frmView viewer(&list, &browser);
    viewer.show();
    // Moves from B.JPG to c.bmp, so the path expected below can only come from the viewer's
    // present picture and not from the browser's row.
    testing::control<QPushButton>(&viewer, "CmdNext")->click();
    // Starts as true, so the last check fails if the timer's function never gets as far as
    // looking.
    bool viewerOpen = true;
    handed.clear();
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<frmSinglePicture *>(QApplication::activeModalWidget());
        QVERIFY(w);
        handed = w->photoPath();
        viewerOpen = viewer.isVisible();
        testing::control<QPushButton>(w, "SSCommand3")->click();
    });
    testing::control<ui::ToolBars>(&viewer, "SSActiveToolBars1")->clickTool("ID_Print");
    QCOMPARE(handed, tree.root + "/c.bmp");
    QVERIFY(!viewerOpen);
}

// The class with Q_OBJECT stands in this source file and not in a header, so the moc output has to
// be included below it.
QTEST_MAIN(tst_frmSinglePicture)
#include "tst_frmSinglePicture.moc"
