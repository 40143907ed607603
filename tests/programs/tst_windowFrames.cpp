// The frames of the suite's fixed-size windows: a window laid out at one size keeps it,
// so the window manager offers no maximise for it; the household lists open at their
// own size.
#include "testutils.h"

#include "common/contacts/FrmContacts.h"
#include "common/desktop/Form17.h"
#include "common/imaging/frmSaveAs.h"
#include "common/photoviewer/FrmProperty.h"
#include "common/photoviewer/photoModule.h"
#include "common/pictureeditor/frmSpecialEects.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Twips.h"
#include "common/ui/frmInput.h"
#include "contactview/FrmHaskel.h"
#include "diary/calculator/Form5.h"
#include "diary/frame/MDIForm1.h"
#include "diary/taskdialog/Form4.h"
#include "diary/timetable/frmtble.h"
#include "diary/weekview/frmtoday1.h"
#include "household/frame/MDI.h"
#include "household/linen/Linen.h"
#include "household/makeup/Makeup.h"
#include "household/utensils/Utensils.h"
#include "launcher/frame/FrmLauncher.h"
#include "pictures/merge/FrmMerge.h"
#include "records/financial/Bank1.h"
#include "records/frame/MdiPd.h"
#include "records/setup/fomPdSetup.h"
#include "small/prentle/FormTxt.h"
#include "tray/calculator/Calculator.h"
#include "utility/controlpanel/frmControlPanel.h"
#include "utility/converters/Form1.h"
#include "utility/converters/FrmSlider.h"
#include "utility/frame/MDIForm1.h"
#include "utility/organizer/FrmFMSaveFolder.h"
#include "utility/organizer/ReportFolder.h"
#include "utility/organizer/frmFileSetup.h"

#include <QImage>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>

namespace {

// One row of the table of windows that cannot be resized. The data function turns name into a test
// row, and the test calls open inside its own sandbox, shows the window and checks its size
// limits, flags and state. open is a function and not a window so that nothing is built before
// that sandbox stands; what it returns is a new widget that belongs to the caller.
struct FixedWindow {
    const char *name;
    std::function<QWidget *()> open;
    // A row written with {} gets Qt's default QSize of -1 by -1, for which isEmpty() is true, so
    // the comparison with a laid-out size is skipped for it.
    QSize twips;  // the size it is laid out for; empty: its content's
};

// FrmFMSaveFolder is built on a grid passed by pointer. This one is made on the first call, when
// the application object a widget needs exists, and is not deleted, so the pointer stays valid
// whenever a window is closed.
ui::FlexGrid &fileGrid()
{
    static auto *grid = new ui::FlexGrid;
    return *grid;
}

// A small opaque picture for the effects window to work on. The fill matters, because a new QImage
// of a given size starts with undefined pixels.
QImage picture()
{
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

// Built once, on the first call, and shared by the data function and the test: the index that one
// writes into a row is looked up by the other in the same list, so the two cannot drift apart.
const QList<FixedWindow> &fixedWindows()
{
    static const QList<FixedWindow> windows = {
        {"Windows Utility", [] { return new utility::frmControlPanel; }, {}},
        {"Folder Details Report", [] { return new utility::ReportFolder; }, {}},
        {"Auto copy to folder", [] { return new utility::FrmFMSaveFolder(&fileGrid()); }, {}},
        {"File Category setup", [] { return new utility::frmFileSetup; }, {}},
        {"Conversions", [] { return new utility::Form1; }, {}},
        {"Olvane Conversions", [] { return new utility::FrmSlider; }, {}},
        {"Add Zuvi", [] { return new diary::Form4; }, {11160, 5625}},
        {"Date Difference", [] { return new diary::Form5; }, {}},
        {"Weekly Time Table", [] { return new diary::frmtble; }, {}},
        {"Weekly Diary", [] { return new diary::frmtoday1; }, {}},
        {"Financial Record", [] { return new records::Bank1; }, {}},
        {"Financial records setup", [] { return new records::fomPdSetup; }, {}},
        {"Home Inventory-Linen", [] { return new household::Linen; }, {14085, 8925}},
        {"Crockery and utensils", [] { return new household::Utensils; }, {13350, 8835}},
        {"Favorite Makeup", [] { return new household::Makeup; }, {14985, 9690}},
        {"Calculator", [] { return new tray::Calculator; }, {}},
        {"Contacts Simple Form", [] { return new contacts::FrmContacts; }, {}},
        {"Haskel Olvane Contacts", [] { return new contactview::FrmHaskel; }, {}},
        {"Olvane Pocketry Rivuzazo", [] { return new launcher::FrmLauncher; }, {}},
        {"Scheduler Haskel", [] { return new small::FormTxt; }, {}},
        {"Merge Picture", [] { return new pictures::FrmMerge; }, {}},
        {"Executive Desktop", [] { return new desk::Form17; }, {}},
        {"Save Picture File", [] { return new imaging::frmSaveAs; }, {}},
        {"Prompt", [] { return new ui::frmInput; }, {}},
        {"Picture Properties", [] { return new photoviewer::FrmProperty; }, {}},
        {"Special Effects",
         [] {
             // Set before the window is built, since the same variable is then passed to the
             // constructor twice.
             photoviewer::EffectName = QStringLiteral("Emboss");
             return new pictureeditor::frmSpecialEects(picture(), photoviewer::EffectName, photoviewer::EffectName);
         },
         {}},
    };
    return windows;
}

}  // namespace

class tst_windowFrames : public QObject {
    Q_OBJECT

private slots:
    // Runs after each data row, when the row's window and sandbox are already gone. Dropping the
    // four program frames here keeps a frame made under one row's sandbox from being met by the
    // next row.
    void cleanup()
    {
        household::MDI::destroyInstance();
        records::MdiPd::destroyInstance();
        utility::MDIForm1::destroyInstance();
        diary::MDIForm1::destroyInstance();
    }

    void fixedWindowsOfferNoMaximise_data();
    void fixedWindowsOfferNoMaximise();
    void householdListsOpenAtTheirSize_data();
    void householdListsOpenAtTheirSize();
};

void tst_windowFrames::fixedWindowsOfferNoMaximise_data()
{
    // An index travels through the data table in place of the row itself, so FixedWindow, with its
    // std::function, need not be known to Qt's type system.
    QTest::addColumn<int>("index");
    for (int i = 0; i < fixedWindows().size(); ++i)
        QTest::newRow(fixedWindows()[i].name) << i;
}

void tst_windowFrames::fixedWindowsOfferNoMaximise()
{
    QFETCH(int, index);
    const FixedWindow &row = fixedWindows()[index];
    // Declared before the window, so it is destroyed after it: the window closes while the sandbox
    // still stands.
    testing::Sandbox sandbox;
    std::unique_ptr<QWidget> window(row.open());
    window->show();
    // The native window is read through windowHandle() further down, which exists once the window
    // has been shown.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    // The user cannot resize it...
    QCOMPARE(window->minimumSize(), window->maximumSize());
    // Equal limits alone would not show that the window took that size; this does.
    QCOMPARE(window->size(), window->minimumSize());
    if (!row.twips.isEmpty())
        QCOMPARE(window->size(), ui::twipsSize(row.twips.width(), row.twips.height()));

    // ... and what the window manager is told names no maximise and leaves it no room
    // to add its own buttons (a plain window without any hint gets them all).
    const Qt::WindowFlags flags = window->windowHandle()->flags();
    QVERIFY2(!(flags & Qt::WindowMaximizeButtonHint), qPrintable(QString::number(flags, 16)));
    const bool namesItsButtons = flags.testAnyFlags(Qt::CustomizeWindowHint | Qt::FramelessWindowHint
                                                    | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                                                    | Qt::WindowCloseButtonHint);
    // A window without any of these hints passes if it is of another type than a plain window. A
    // dialog has type bits 3 and Qt::Window is 1, so a dialog passes here and a bare window fails.
    QVERIFY(namesItsButtons || (flags & Qt::WindowType_Mask) != Qt::Window);
    // Equal size limits do not rule out a maximised or full-screen state, so the state bits are
    // checked apart.
    QVERIFY(!(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)));
}

void tst_windowFrames::householdListsOpenAtTheirSize_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QSize>("twips");
    // The three sizes stand in fixedWindows() too; a change of layout has to be made in both
    // tables.
    QTest::newRow("linen") << "Linen" << QSize(14085, 8925);
    QTest::newRow("crockery and utensils") << "Utensils" << QSize(13350, 8835);
    QTest::newRow("makeup") << "Makeup" << QSize(14985, 9690);
}

// Each list opens as its program's start window: at the size it is laid out for, never
// filling the screen.
void tst_windowFrames::householdListsOpenAtTheirSize()
{
    QFETCH(QString, list);
    QFETCH(QSize, twips);
    testing::Sandbox sandbox;
    std::unique_ptr<QWidget> window;
    // The list column picks the class. Any text other than Linen or Utensils opens Makeup, so a
    // new row needs a branch of its own.
    if (list == QLatin1String("Linen"))
        window = std::make_unique<household::Linen>();
    else if (list == QLatin1String("Utensils"))
        window = std::make_unique<household::Utensils>();
    else
        window = std::make_unique<household::Makeup>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    QVERIFY(!(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)));
    QCOMPARE(window->size(), ui::twipsSize(twips.width(), twips.height()));
    QCOMPARE(window->minimumSize(), window->maximumSize());
}

QTEST_MAIN(tst_windowFrames)
#include "tst_windowFrames.moc"
