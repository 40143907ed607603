/*
 * Works the merge window FrmMerge as a user would, clicking its buttons, options and sliders, and
 * judges the outcome by the pictures in its views, the sounds, prompts and exits recorded by the
 * sandbox, and the files written. Browser choices and answers to questions are queued in
 * sandbox.prompts before the click that uses them up, and the modal Save As dialog is handled by a
 * timer set before the click that opens it. A result goes from the two chosen pictures through
 * Command3 into Imag3, and counts as unsaved work until it is saved or emptied; much of the file
 * checks what happens when the window is left in that state.
 */
#include "common/imaging/PictureView.h"
#include "common/imaging/frmSaveAs.h"
#include "common/ui/BrowseFolder.h"
#include "pictures/frame/MDIForm1.h"
#include "pictures/frame/programSettings.h"
#include "pictures/merge/FrmMerge.h"
#include "entrysweep.h"
#include "testutils.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

using pictures::MergeSize;
using pictures::MergeStyle;
using pictures::FrmMerge;

namespace {

// Compared word for word with the recorded messages, so it has to change together with the text in
// the window.
const QString kUnsaved = QStringLiteral("The merged picture has not been saved.\n\nDo you want to save it?");

// Two small pictures on drive C, and a texture in the program folder.
struct Pictures {
    // Black and white are chosen so that a mix shows its weights: black adds nothing, and each
    // channel of the result is the white picture's share of 255. Neither picture contains red, the
    // transparent colour at the start, so the default settings let nothing show through.
    explicit Pictures(testing::Sandbox &sandbox)
    {
        QDir().mkpath(sandbox.driveC() + "/pics");
        first = sandbox.driveC() + "/pics/first.png";
        second = sandbox.driveC() + "/pics/second.png";
        texture = sandbox.file("UserFiles/Texture/weave.png");
        write(first, qRgb(0, 0, 0), QSize(8, 6));
        write(second, qRgb(255, 255, 255), QSize(4, 4));
        write(texture, qRgb(0, 0, 200), QSize(2, 2));
    }
    // Writes PNG, which keeps the colours exactly, so that single pixels can be compared later. A
    // file of the same name is replaced, which one test uses to change the second picture.
    static void write(const QString &path, QRgb colour, const QSize &size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        QVERIFY(image.save(path, "PNG"));
    }
    QString first;
    QString second;
    QString texture;
};

// Reads the middle pixel, (4, 3) in an 8 by 6 picture. The view must hold a picture, as an empty
// one has no pixel to read.
QRgb centreOf(const imaging::PictureView *view)
{
    const QImage picture = view->picture();
    // qRgb() gives an opaque colour, so the alpha byte is set here too; otherwise a picture with
    // another alpha value would differ from the expected colour.
    return picture.pixel(picture.width() / 2, picture.height() / 2) | 0xFF000000u;
}

// Plays the user's part in the Save As dialog once it is up: the result saved as
// out/merged.png, or the dialog cancelled.
void whenSaveAsShown(const QString &out, bool save)
{
    // Must be called before the click that opens the dialog, as that click returns only once the
    // dialog is closed. The values are captured by copy because this function has long returned
    // when the timer fires.
    QTimer::singleShot(0, [out, save] {
        // The timer fires once only. If another window or none is modal at that moment, the cast
        // gives null and nothing is done.
        auto *dialog = qobject_cast<imaging::frmSaveAs *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (!save) {
            testing::control<QPushButton>(dialog, "cmdCancel")->click();
            return;
        }
        testing::control<QLineEdit>(dialog, "txtFname")->setText("merged");
        testing::control<QCheckBox>(dialog, "chk1")->setChecked(true);
        testing::control<QComboBox>(dialog, "CboTo")->setCurrentText("*.PNG");
        testing::control<ui::BrowseFolder>(dialog, "BrowseFolder1")->setText(out);
        testing::control<QPushButton>(dialog, "cmdConvert")->click();
    });
}

QStringList soundsPlayed(const testing::Sandbox &sandbox)
{
    QStringList played;
    // Keeps only the part after the last slash, such as "save.wav", in the order played.
    for (const QString &path : sandbox.sound.played)
        played << path.section('/', -1);
    return played;
}

// Chooses the two pictures through the file browser.
void choosePictures(testing::Sandbox &sandbox, FrmMerge &merge, const Pictures &pictures)
{
    // The file browser takes its answers from this queue in order, so Command1 gets the first path
    // and Command2 the second. Afterwards both are used up, and a further browse finds nothing
    // chosen, which counts as a cancel.
    sandbox.prompts.texts << pictures.first << pictures.second;
    testing::control<QPushButton>(&merge, "Command1")->click();
    testing::control<QPushButton>(&merge, "Command2")->click();
}

}  // namespace

// Nearly all windows are locals declared after their sandbox, so they are destroyed before it and
// this class needs no cleanup between tests.
class tst_FrmMerge : public QObject {
    Q_OBJECT

private slots:
    void startsWithItsDefaults();
    void entrySweep();
    void detailsShowAndHideTheSettings();
    void mergesOnSlidersOptionsAndTexture();
    void transparentColourLetsTheFirstPictureShow_data();
    void transparentColourLetsTheFirstPictureShow();
    void cancelledBrowserEmptiesTheView();
    void saveWithoutResultOpensNothing();
    void saveHandsTheResultToSaveAs_data();
    void saveHandsTheResultToSaveAs();
    void closing_data();
    void closing();
    void leavingAMergeNotSaved_data();
    void leavingAMergeNotSaved();
    void savedOrEmptiedMergeClosesAtOnce();
    void helpTipAndNoFrame();
};

// Checks the settings of a window on which nothing has been clicked; the other tests build on
// these, above all on the two weights of 50 and on red as the transparent colour.
void tst_FrmMerge::startsWithItsDefaults()
{
    testing::Sandbox sandbox;
    FrmMerge merge;
    QCOMPARE(merge.windowTitle(), QStringLiteral("Merge Picture"));
    const pictures::MergeSettings s = merge.settings();
    QCOMPARE(s.transparentColor, qRgb(255, 0, 0));
    QCOMPARE(s.size, MergeSize::ResizeImage);
    QCOMPARE(s.style, MergeStyle::Superimpose);
    QVERIFY(s.transparent);
    QCOMPARE(s.weight1, 50);
    QCOMPARE(s.weight2, 50);
    QCOMPARE(testing::control<QLabel>(&merge, "lblWeight1")->text(), QStringLiteral("First picture: 50"));
    QCOMPARE(testing::control<QLabel>(&merge, "lblWeight2")->text(), QStringLiteral("Second picture: 50"));
    // The page step of 5 is relied on further down, where one step takes the slider from 100 to
    // 95.
    for (QScrollBar *slider : {testing::control<QScrollBar>(&merge, "Slider1"), testing::control<QScrollBar>(&merge, "Slider2")}) {
        QCOMPARE(slider->minimum(), 0);
        QCOMPARE(slider->maximum(), 100);
        QCOMPARE(slider->pageStep(), 5);
    }
    // The "Basic" page offers the fourteen styles.
    QCOMPARE(testing::control<QTabWidget>(&merge, "SSActiveTabs1")->widget(2)->findChildren<QRadioButton *>().size(), 14);
    QCOMPARE(testing::control<QRadioButton>(&merge, "optSuperVTC")->text(), QStringLiteral("Superimpose Vert. To Cent."));
    QCOMPARE(testing::control<QRadioButton>(&merge, "optWhite")->text(), QStringLiteral("White"));
    QVERIFY(testing::control<imaging::PictureView>(&merge, "Imag1")->picture().isNull());
    QVERIFY(testing::control<imaging::PictureView>(&merge, "Imag3")->picture().isNull());
    QVERIFY(!testing::control<QPushButton>(&merge, "CmdRefresh")->toolTip().isEmpty());
    QCOMPARE(testing::control<QPushButton>(&merge, "Command4")->toolTip(), QStringLiteral("Save"));
}

// The Simple and Details buttons take turns: Simple opens the settings and gives way to Details,
// which closes them again.
void tst_FrmMerge::detailsShowAndHideTheSettings()
{
    testing::Sandbox sandbox;
    FrmMerge merge;
    // isVisible() is true for a control only when its window is shown, so the checks below need
    // this.
    merge.show();
    auto *SSActiveTabs1 = testing::control<QTabWidget>(&merge, "SSActiveTabs1");
    QVERIFY(SSActiveTabs1);
    QVERIFY(SSActiveTabs1->isHidden());
    auto *Details = testing::control<QPushButton>(&merge, "Details");
    QVERIFY(Details);
    QVERIFY(Details->isHidden());
    QStringList tabs;
    for (int i = 0; i < SSActiveTabs1->count(); ++i)
        tabs << SSActiveTabs1->tabText(i);
    QCOMPARE(tabs, (QStringList{"Transparent Color", "Merge Type", "Basic", "Advanced"}));
    // The last tab is there, but its page has no controls.
    QVERIFY(SSActiveTabs1->widget(3)->findChildren<QWidget *>().isEmpty());

    auto *Simple = testing::control<QPushButton>(&merge, "Simple");
    QVERIFY(Simple);
    Simple->click();
    QVERIFY(SSActiveTabs1->isVisible());
    QVERIFY(Details->isVisible());
    QVERIFY(Simple->isHidden());
    // The three options lie on different pages, and only one page is in front. click() works on a
    // button that is out of sight, so there is no need to change tabs.
    testing::control<QRadioButton>(&merge, "optBlue")->click();
    testing::control<QRadioButton>(&merge, "optTileImage")->click();
    testing::control<QRadioButton>(&merge, "optSuperHFC")->click();
    Details->click();
    QVERIFY(SSActiveTabs1->isHidden());
    QVERIFY(Simple->isVisible());
    // The settings keep their values while hidden.
    QCOMPARE(merge.settings().transparentColor, qRgb(0, 0, 255));
    QCOMPARE(merge.settings().size, MergeSize::TileImage);
    QCOMPARE(merge.settings().style, MergeStyle::SuperHFC);
}

// One long run on a single window: each step starts from the result the step before has left, so
// the order matters.
void tst_FrmMerge::mergesOnSlidersOptionsAndTexture()
{
    testing::Sandbox sandbox;
    const Pictures pictures(sandbox);
    FrmMerge merge;
    choosePictures(sandbox, merge, pictures);
    auto *Imag1 = testing::control<imaging::PictureView>(&merge, "Imag1");
    QVERIFY(Imag1);
    QCOMPARE(Imag1->picture().size(), QSize(8, 6));
    auto *Imag2 = testing::control<imaging::PictureView>(&merge, "Imag2");
    QVERIFY(Imag2);
    QCOMPARE(Imag2->picture().size(), QSize(4, 4));
    auto *Imag3 = testing::control<imaging::PictureView>(&merge, "Imag3");
    QVERIFY(Imag3);
    QVERIFY2(Imag3->picture().isNull(), "choosing the second picture does not merge");

    testing::control<QPushButton>(&merge, "Command3")->click();
    QCOMPARE(Imag3->picture().size(), QSize(8, 6));
    // Half black and half white: 255 * 50 / 100 = 127.5, rounded to 128.
    QCOMPARE(centreOf(Imag3), qRgb(128, 128, 128));

    // An option chosen shows at once on the result.
    testing::control<QRadioButton>(&merge, "optIfLighter")->click();
    // Taking the lighter of the two leaves white, whatever the weights. Choosing superimpose again
    // brings back the same grey.
    QCOMPARE(centreOf(Imag3), qRgb(255, 255, 255));
    testing::control<QRadioButton>(&merge, "optSuperimpose")->click();
    QCOMPARE(centreOf(Imag3), qRgb(128, 128, 128));

    // A slider step merges at once, from the pictures already chosen.
    auto *Slider2 = testing::control<QScrollBar>(&merge, "Slider2");
    QVERIFY(Slider2);
    Slider2->setValue(100);
    // The first weight is still 50 here. The weights are not scaled to a common sum: the second
    // picture counts with 100 / 100, and the black one adds nothing.
    QCOMPARE(centreOf(Imag3), qRgb(255, 255, 255));
    Slider2->triggerAction(QScrollBar::SliderPageStepSub);
    QCOMPARE(Slider2->value(), 95);
    QCOMPARE(testing::control<QLabel>(&merge, "lblWeight2")->text(), QStringLiteral("Second picture: 95"));
    // 255 * 95 / 100 = 242.25, which gives 242. Divided by the sum of both weights, 145, it would
    // be 167.
    QCOMPARE(centreOf(Imag3), qRgb(242, 242, 242));
    Slider2->setValue(0);
    QCOMPARE(centreOf(Imag3), qRgb(0, 0, 0));

    // A drag merges once, where it ends.
    Slider2->setSliderDown(true);
    Slider2->setSliderPosition(40);
    Slider2->setSliderPosition(100);
    // Still black from the weight of 0, although the drag has passed 40, which would give 102, and
    // reached 100. Nothing is merged until the slider is let go.
    QCOMPARE(centreOf(Imag3), qRgb(0, 0, 0));
    Slider2->setSliderDown(false);
    QCOMPARE(centreOf(Imag3), qRgb(255, 255, 255));

    // The texture button starts in the texture folder and merges at once.
    Slider2->setValue(100);
    // The texture is queued as the answer of the browser that the next click opens.
    sandbox.prompts.texts << pictures.texture;
    auto *Cmdopen = testing::control<QPushButton>(&merge, "Cmdopen");
    QVERIFY(Cmdopen);
    Cmdopen->click();
    QCOMPARE(sandbox.prompts.asked.last().kind, QStringLiteral("open"));
    // canonicalPath() clears up links and ".." parts, so the folders are compared and not the way
    // their paths are written.
    QCOMPARE(QDir(sandbox.prompts.asked.last().folder).canonicalPath(),
             QDir(sandbox.programFolder() + "/UserFiles/Texture").canonicalPath());
    // The texture takes the second picture's place: at weight 100 over black its own colour comes
    // out unchanged.
    QCOMPARE(centreOf(Imag3), qRgb(0, 0, 200));

    // A texture not chosen after all leaves the merge as it is.
    Cmdopen->click();
    QCOMPARE(centreOf(Imag3), qRgb(0, 0, 200));
    QCOMPARE(centreOf(Imag2), qRgb(0, 0, 200));

    // Emptying the result drops a merge not saved: asked first.
    sandbox.prompts.answers << platform::Prompts::Answer::No;
    testing::control<QPushButton>(&merge, "CmdRefresh")->click();
    QCOMPARE(sandbox.prompts.messages(), QStringList{kUnsaved});
    QVERIFY(Imag3->picture().isNull());
    // Only the result is emptied; the pictures chosen stay, ready for another merge.
    QCOMPARE(Imag1->picture().size(), QSize(8, 6));
}

void tst_FrmMerge::cancelledBrowserEmptiesTheView()
{
    testing::Sandbox sandbox;
    const Pictures pictures(sandbox);
    FrmMerge merge;
    choosePictures(sandbox, merge, pictures);
    // choosePictures() has used up both queued paths, so this browse ends without a choice and the
    // second view is emptied.
    testing::control<QPushButton>(&merge, "Command2")->click();  // nothing chosen this time
    QVERIFY(testing::control<imaging::PictureView>(&merge, "Imag2")->picture().isNull());
    // With one picture missing the merge leaves the result empty instead of showing the first
    // picture alone.
    testing::control<QPushButton>(&merge, "Command3")->click();
    QVERIFY(testing::control<imaging::PictureView>(&merge, "Imag3")->picture().isNull());
}

void tst_FrmMerge::saveWithoutResultOpensNothing()
{
    testing::Sandbox sandbox;
    // A result of an earlier run must not be offered.
    Pictures::write(sandbox.programFolder() + "/tmp.bmp", qRgb(9, 9, 9), QSize(3, 3));
    FrmMerge merge;
    bool dialogShown = false;
    // Should the dialog open after all, the timer notes it and closes it, so that the test fails
    // instead of waiting for ever in the dialog.
    QTimer::singleShot(0, [&] {
        if (auto *dialog = qobject_cast<imaging::frmSaveAs *>(QApplication::activeModalWidget())) {
            dialogShown = true;
            dialog->reject();
        }
    });
    testing::control<QPushButton>(&merge, "Command4")->click();
    // If no dialog came up, the timer has not fired yet. It runs here, while dialogShown still
    // exists.
    QCoreApplication::processEvents();
    QVERIFY(!dialogShown);
    QVERIFY(sandbox.sound.played.isEmpty());
}

void tst_FrmMerge::saveHandsTheResultToSaveAs_data()
{
    QTest::addColumn<bool>("convert");
    QTest::addColumn<int>("saveSounds");
    QTest::newRow("saved") << true << 2;      // the dialog's own and the window's
    QTest::newRow("cancelled") << false << 0;
}

void tst_FrmMerge::saveHandsTheResultToSaveAs()
{
    QFETCH(bool, convert);
    QFETCH(int, saveSounds);
    testing::Sandbox sandbox;
    const Pictures pictures(sandbox);
    FrmMerge merge;
    choosePictures(sandbox, merge, pictures);
    testing::control<QPushButton>(&merge, "Command3")->click();
    const QString out = sandbox.driveC() + "/out";
    QDir().mkpath(out);

    QStringList offered;
    // Does the same as whenSaveAsShown(), but first notes what the dialog offers, before the
    // fields are overwritten.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<imaging::frmSaveAs *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        offered = QStringList{testing::control<QLineEdit>(dialog, "txtFname")->text(),
                              testing::control<QComboBox>(dialog, "CboTo")->currentText()};
        if (!convert) {
            testing::control<QPushButton>(dialog, "cmdCancel")->click();
            return;
        }
        testing::control<QLineEdit>(dialog, "txtFname")->setText("merged");
        testing::control<QCheckBox>(dialog, "chk1")->setChecked(true);
        testing::control<QComboBox>(dialog, "CboTo")->setCurrentText("*.PNG");
        testing::control<ui::BrowseFolder>(dialog, "BrowseFolder1")->setText(out);
        testing::control<QPushButton>(dialog, "cmdConvert")->click();
    });
    testing::control<QPushButton>(&merge, "Command4")->click();

    // Offered in memory, named after the first picture and in its type; no working
    // file is left anywhere.
    QCOMPARE(offered, (QStringList{"first merged", "*.PNG"}));
    QVERIFY(!QFile::exists(sandbox.programFolder() + "/tmp.bmp"));
    QCOMPARE(QDir(sandbox.programFolder()).entryList({"*.bmp", "*.png"}, QDir::Files), QStringList());
    QCOMPARE(QFile::exists(out + "/merged.png"), convert);
    if (convert)
        QCOMPARE(QImage(out + "/merged.png").size(), QSize(8, 6));
    const QString save = sandbox.programFolder() + "/UserFiles/Misc/sound/save.wav";
    // Counts the full path, so only this sound file in the program's own folder is taken into
    // account. A cancelled dialog must play it not even once.
    QCOMPARE(int(sandbox.sound.played.count(save)), saveSounds);
}

// The transparent colour chosen lets the first picture show where the second has it.
void tst_FrmMerge::transparentColourLetsTheFirstPictureShow_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QRgb>("centre");
    // The second picture is wholly green, so with green transparent nothing of it is left and the
    // black first picture shows alone.
    QTest::newRow("green: the first picture shows") << "optGreen" << qRgb(0, 0, 0);
    // Green holds no red, so nothing is transparent and the two are mixed: 255 * 50 / 100 = 127.5,
    // rounded to 128 in the green channel.
    QTest::newRow("red: the two are mixed") << "optRed" << qRgb(0, 128, 0);
}

void tst_FrmMerge::transparentColourLetsTheFirstPictureShow()
{
    QFETCH(QString, option);
    QFETCH(QRgb, centre);
    testing::Sandbox sandbox;
    const Pictures pictures(sandbox);
    // Replaces the white picture before it is chosen; the window reads the file when Command2 is
    // clicked.
    Pictures::write(pictures.second, qRgb(0, 255, 0), QSize(4, 4));
    FrmMerge merge;
    merge.show();
    choosePictures(sandbox, merge, pictures);
    testing::control<QPushButton>(&merge, "Command3")->click();
    testing::control<QPushButton>(&merge, "Simple")->click();
    testing::control<QTabWidget>(&merge, "SSActiveTabs1")->setCurrentIndex(0);
    // The option takes effect on the result already shown, without another click on Command3. Red
    // is the option chosen from the start, so in that row the first merge simply stands.
    merge.findChild<QRadioButton *>(option)->click();
    QCOMPARE(centreOf(testing::control<imaging::PictureView>(&merge, "Imag3")), centre);
}

// No merge is made here, so each way closes at once, and only the cancel button has a sound.
void tst_FrmMerge::closing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("sounds");
    QTest::newRow("cancel button") << "SSCommand2" << QStringList{"Cancel.wav"};
    QTest::newRow("close button") << "dxColorBtn1" << QStringList{};
    QTest::newRow("Esc") << "Esc" << QStringList{};
}

void tst_FrmMerge::closing()
{
    QFETCH(QString, how);
    QFETCH(QStringList, sounds);
    testing::Sandbox sandbox;
    FrmMerge merge;
    merge.show();
    QVERIFY(QTest::qWaitForWindowExposed(&merge));
    if (how == "Esc") {
        // The key goes to a slider that has the focus, not to the window, so Esc must work from
        // inside a control too.
        auto *Slider1 = testing::control<QScrollBar>(&merge, "Slider1");
        Slider1->setFocus();
        QTest::keyClick(Slider1, Qt::Key_Escape);
    } else {
        testing::control<QPushButton>(&merge, how)->click();
    }
    // Closing the window ends the program with code 0, since the merge window is a program of its
    // own.
    QCOMPARE(sandbox.process.exits, QList<int>{0});
    QVERIFY(!merge.isVisible());
    QStringList played;
    for (const QString &path : sandbox.sound.played)
        played << path.section('/', -1);
    QCOMPARE(played, sounds);
}

// Every way out of a merge not saved asks first: Cancel keeps the window and the
// merge, No lets the way go on, Yes saves through the Save As dialog first; the saved
// file, opened again, holds the merge.
void tst_FrmMerge::leavingAMergeNotSaved_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    using A = platform::Prompts::Answer;
    // Four ways out with three answers each make twelve rows, named like "Esc, Cancel". The answer
    // travels as an int and is turned back into the enum in the test.
    for (const char *how : {"Esc", "cancel button", "close button", "refresh"})
        for (const auto &[answer, name] : {std::pair{A::Cancel, "Cancel"}, {A::No, "No"}, {A::Yes, "Yes"}})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(how), QLatin1String(name))))
                << QString::fromLatin1(how) << int(answer);
}

// Makes a merge, leaves it in the given way with the given answer, and derives every expected
// outcome from those two. For Yes the saved file is then opened in a second window.
void tst_FrmMerge::leavingAMergeNotSaved()
{
    QFETCH(QString, how);
    QFETCH(int, answer);
    using A = platform::Prompts::Answer;
    testing::Sandbox sandbox;
    const Pictures pictures(sandbox);
    const QString out = sandbox.driveC() + "/out";
    QDir().mkpath(out);
    QImage result;
    {
        FrmMerge merge;
        merge.show();
        QVERIFY(QTest::qWaitForWindowExposed(&merge));
        choosePictures(sandbox, merge, pictures);
        QTest::mouseClick(testing::control<QPushButton>(&merge, "Command3"), Qt::LeftButton);
        auto *Imag3 = testing::control<imaging::PictureView>(&merge, "Imag3");
        // Kept for the comparison at the end, because the window and its views are gone by then.
        result = Imag3->picture();
        QVERIFY(!result.isNull());
        sandbox.prompts.answers << A(answer);
        // Only Yes leads to the Save As dialog. The timer has to be waiting before the key or
        // click below, which does not return while the dialog is open.
        if (A(answer) == A::Yes)
            whenSaveAsShown(out, true);
        if (how == "Esc") {
            auto *Slider1 = testing::control<QScrollBar>(&merge, "Slider1");
            Slider1->setFocus();
            QTest::keyClick(Slider1, Qt::Key_Escape);
        } else if (how == "cancel button") {
            QTest::mouseClick(testing::control<QPushButton>(&merge, "SSCommand2"), Qt::LeftButton);
        } else if (how == "close button") {
            QTest::mouseClick(testing::control<QPushButton>(&merge, "dxColorBtn1"), Qt::LeftButton);
        } else {
            QTest::mouseClick(testing::control<QPushButton>(&merge, "CmdRefresh"), Qt::LeftButton);
        }
        QCOMPARE(sandbox.prompts.messages(), QStringList{kUnsaved});
        // left means that the way out went on, ends that it also closed the window. Refresh with
        // Yes, for example, gives left without ends: the window stays open, with an empty result.
        const bool left = A(answer) != A::Cancel;
        const bool ends = left && how != "refresh";
        QCOMPARE(sandbox.process.exits, ends ? QList<int>{0} : QList<int>{});
        QCOMPARE(merge.isVisible(), !ends);
        // A window that stays shows the merge, or after a Refresh none.
        if (!ends)
            QCOMPARE(Imag3->picture().isNull(), left);
        QStringList sounds;
        if (A(answer) == A::Yes)
            sounds << "save.wav" << "save.wav";  // the dialog's own and the window's
        // The order counts: saving comes first, and the cancel sound only when the window really
        // goes. After the answer Cancel it is not played at all.
        if (left && how == "cancel button")
            sounds << "Cancel.wav";
        QCOMPARE(soundsPlayed(sandbox), sounds);
        QCOMPARE(QFile::exists(out + "/merged.png"), A(answer) == A::Yes);
    }
    if (A(answer) == A::Yes) {
        FrmMerge again;
        sandbox.prompts.texts << out + "/merged.png";
        QTest::mouseClick(testing::control<QPushButton>(&again, "Command1"), Qt::LeftButton);
        // PNG loses nothing, so the pictures must agree in every pixel. Both are brought to one
        // format first, because a QImage read from a file may use another format, and images in
        // different formats can compare as unequal.
        QCOMPARE(testing::control<imaging::PictureView>(&again, "Imag1")->picture().convertToFormat(QImage::Format_RGB32), result.convertToFormat(QImage::Format_RGB32));
    }
}

// A merge saved, or a result emptied, leaves nothing to ask about: Esc closes at once.
void tst_FrmMerge::savedOrEmptiedMergeClosesAtOnce()
{
    // Each pass has a sandbox of its own, so the prompts, exits and files of the first cannot be
    // taken for those of the second.
    for (const bool save : {true, false}) {
        testing::Sandbox sandbox;
        const Pictures pictures(sandbox);
        const QString out = sandbox.driveC() + "/out";
        QDir().mkpath(out);
        FrmMerge merge;
        merge.show();
        QVERIFY(QTest::qWaitForWindowExposed(&merge));
        choosePictures(sandbox, merge, pictures);
        QTest::mouseClick(testing::control<QPushButton>(&merge, "Command3"), Qt::LeftButton);
        if (save) {
            whenSaveAsShown(out, true);
            QTest::mouseClick(testing::control<QPushButton>(&merge, "Command4"), Qt::LeftButton);
            QVERIFY(QFile::exists(out + "/merged.png"));
        } else {
            // Refresh asks about the unsaved merge itself, so it needs its answer here; saving
            // through Command4 needs none.
            sandbox.prompts.answers << platform::Prompts::Answer::No;
            QTest::mouseClick(testing::control<QPushButton>(&merge, "CmdRefresh"), Qt::LeftButton);
        }
        // Taken after the save or the refresh, as the refresh has already asked once. Only a
        // further question from Esc would change the count.
        const qsizetype asked = sandbox.prompts.messages().size();
        QTest::keyClick(testing::control<QScrollBar>(&merge, "Slider1"), Qt::Key_Escape);
        QCOMPARE(sandbox.prompts.messages().size(), asked);
        QCOMPARE(sandbox.process.exits, QList<int>{0});
        QVERIFY(!merge.isVisible());
    }
}

// Shows that the window works on its own: it opens the user database only when the help tip needs
// it, and does so without the frame that the picture programs use.
void tst_FrmMerge::helpTipAndNoFrame()
{
    testing::Sandbox sandbox;
    const Pictures pictures(sandbox);
    FrmMerge merge;
    choosePictures(sandbox, merge, pictures);
    testing::control<QPushButton>(&merge, "Command3")->click();
    // Choosing and merging pictures do not need the database, so it is still closed at this point.
    QVERIFY(!pictures::UserDatabase);
    QEvent enter(QEvent::Enter);
    auto *CmdHelp = testing::control<QPushButton>(&merge, "CmdHelp");
    QVERIFY(CmdHelp);
    // The tip is filled in when the pointer enters the button. The event is sent directly, so no
    // real pointer movement is needed, and the database must be open afterwards.
    QApplication::sendEvent(CmdHelp, &enter);
    QVERIFY(CmdHelp->toolTip().startsWith("Merge Picture:"));
    QVERIFY(pictures::UserDatabase);
    // The merge program never loads the picture programs' frame.
    QVERIFY(!pictures::MDIForm1::exists());
    // The pointer is global and would otherwise keep this sandbox's database open into the next
    // test, where it would also upset the check that it starts out closed.
    pictures::UserDatabase.reset();
}

// A merge not saved is pending work that no control drops without a question.
void tst_FrmMerge::entrySweep()
{
    // The sweep itself is in the shared test code; here it gets three steps: open a window, bring
    // it to where it can be edited, and make a change that is not saved.
    testing::EntrySweep sweep;
    sweep.open = [](testing::Sandbox &sandbox) {
        const Pictures pictures(sandbox);
        // The paths are queued already when the window opens; the Command1 and Command2 clicks in
        // change take them. They are copied into the queue and the files stay on disk, so the
        // local Pictures object may go.
        sandbox.prompts.texts << pictures.first << pictures.second;
        auto *merge = new FrmMerge;
        merge->show();
        return merge;
    };
    sweep.edit = [](QWidget *) {};  // the merge view is open as the window shows it
    // Choosing the pictures alone leaves nothing to lose; the merge by Command3 is what makes the
    // window ask before it closes.
    sweep.change = [](QWidget *window) {
        // The cast relies on the window being the one made in open, which is a FrmMerge.
        auto *merge = static_cast<FrmMerge *>(window);
        QTest::mouseClick(testing::control<QPushButton>(merge, "Command1"), Qt::LeftButton);
        QTest::mouseClick(testing::control<QPushButton>(merge, "Command2"), Qt::LeftButton);
        QTest::mouseClick(testing::control<QPushButton>(merge, "Command3"), Qt::LeftButton);
    };
    testing::sweepWaysOut(sweep);
}

QTEST_MAIN(tst_FrmMerge)
#include "tst_FrmMerge.moc"
