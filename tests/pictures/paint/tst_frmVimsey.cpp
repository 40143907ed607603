/*
 * Drives the paint window through its own widgets in a sandbox and checks what reaches the canvas,
 * the files, the clipboard and the questions asked. Most tests hand run() a short script of tool
 * clicks and mouse events, then read the result back from the canvas image. Dialogs are answered
 * by filling the queues in sandbox.prompts before the action that opens them; afterwards the asked
 * list and messages() show what came up. The main frame is one shared instance that comes with the
 * window, and Paint destroys it again, so a second Paint must not be made while the first still
 * lives.
 */
#include "common/imaging/PenDrawing.h"
#include "common/ui/ToolBars.h"
#include "pictures/frame/MDIForm1.h"
#include "pictures/frame/programSettings.h"
#include "pictures/paint/PaintControls.h"
#include "pictures/paint/frmVimsey.h"
#include "entrysweep.h"
#include "testutils.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <poppler-qt6.h>

using pictures::MDIForm1;
using pictures::frmVimsey;

namespace {

// Colours by letter in the tables.
QColor colour(QChar c)
{
    // An unknown letter gives an invalid QColor, which equals no pixel's colour, so a mistyped
    // letter in a table makes the check fail rather than pass.
    switch (c.toLatin1()) {
    case 'k': return QColor(0, 0, 0);
    case 'w': return QColor(255, 255, 255);
    case 'r': return QColor(255, 0, 0);
    case 'b': return QColor(0, 0, 255);
    case 'g': return QColor(0, 255, 0);
    default: return QColor();
    }
}

QImage filled(const QSize &size, const QColor &c)
{
    // The == of QImage compares the format as well as the pixels. Tests that compare the canvas
    // with this image therefore also demand that the canvas holds Format_RGB32.
    QImage image(size, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

// Delivers the event straight to the widget and returns after its handler has run, so a result can
// be read on the next line. The window need not be shown, and the point may lie outside the
// widget. `button` is the one that changed; `buttons` are those held once the event has happened.
void mouse(QWidget *widget, QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A letter other than L, R or M gives NoButton without any failure, so a mistyped script sends an
// event that names no button.
Qt::MouseButton buttonOf(const QString &letter)
{
    if (letter == "L")
        return Qt::LeftButton;
    if (letter == "R")
        return Qt::RightButton;
    if (letter == "M")
        return Qt::MiddleButton;
    return Qt::NoButton;
}

QPoint pointOf(const QString &text)
{
    // The text must hold a comma, as both parts are read without a check: "79,64" gives QPoint(79,
    // 64). A part that is no number counts as 0.
    const QStringList xy = text.split(',');
    return QPoint(xy[0].toInt(), xy[1].toInt());
}

// Runs steps on the window, one a line:
//   tool NAME             clicks a tool button
//   width TEXT / radius TEXT   types into a list;  style N   chooses from the style list
//   press B x,y  move B x,y  release B x,y   on the canvas, B one of L R M (held for a move)
//   palette B x,y         presses and releases on the palette
void run(frmVimsey &paint, const QString &script)
{
    // Steps are parted by semicolons, and a trailing one does no harm. The words of a step are
    // parted by single spaces: two spaces in a row would make an empty word and shift the
    // arguments after it.
    for (const QString &step : script.split(';', Qt::SkipEmptyParts)) {
        const QStringList w = step.trimmed().split(' ');
        if (w[0] == "tool") {
            testing::control<QToolButton>(&paint, w[1])->click();
        } else if (w[0] == "width") {
            // This puts in the text as typing does and chooses no entry. The pen takes the width
            // at a later tool click or canvas press, so a script must follow this step with one of
            // them.
            testing::control<QComboBox>(&paint, "Combo1")->setEditText(w[1]);
        } else if (w[0] == "style") {
            // The argument is an index into the list and not its text: "style 5" picks
            // "Transparant", the last of six.
            testing::control<QComboBox>(&paint, "stijl")->setCurrentIndex(w[1].toInt());
        } else if (w[0] == "radius") {
            testing::control<QComboBox>(&paint, "Combo2")->setEditText(w[1]);
        } else if (w[0] == "palette") {
            auto *pCol = testing::control<pictures::PaletteBox>(&paint, "pCol");
            mouse(pCol, QEvent::MouseButtonPress, pointOf(w[2]), buttonOf(w[1]), buttonOf(w[1]));
            // On a release the button let go is the one that changed and no button is held any
            // more, hence NoButton in the last place.
            mouse(pCol, QEvent::MouseButtonRelease, pointOf(w[2]), buttonOf(w[1]), Qt::NoButton);
        } else if (w[0] == "press") {
            mouse(testing::control<pictures::PaintCanvas>(&paint, "Picture1"), QEvent::MouseButtonPress, pointOf(w[2]), buttonOf(w[1]), buttonOf(w[1]));
        } else if (w[0] == "move") {
            // Qt reports no changed button for a move, so the letter goes into the held buttons.
            // Nothing here remembers earlier steps: "move L" after a release still reports the
            // left button as held, which the ribbon test makes use of.
            mouse(testing::control<pictures::PaintCanvas>(&paint, "Picture1"), QEvent::MouseMove, pointOf(w[2]), Qt::NoButton, buttonOf(w[1]));
        } else if (w[0] == "release") {
            mouse(testing::control<pictures::PaintCanvas>(&paint, "Picture1"), QEvent::MouseButtonRelease, pointOf(w[2]), buttonOf(w[1]), Qt::NoButton);
        } else {
            // QFAIL records the failure and returns from run() alone; the test that called it
            // carries on with its own checks.
            QFAIL(qPrintable("unknown step " + step));
        }
    }
}

// A paint window on a small white canvas.
struct Paint {
    explicit Paint(const QSize &size = QSize(120, 120))
    {
        // The window is already built when this body runs, since members come first. Putting in
        // the picture fixes the canvas size and the white ground that the pixel checks count on,
        // and does not mark the drawing as modified.
        testing::control<pictures::PaintCanvas>(&window, "Picture1")->setPicture(filled(size, Qt::white));
    }
    // This body runs before the members are destroyed, so the frame goes while the window still
    // exists. Without it the frame would live on into the next test, and
    // loadCreatesTheFrameHidden() requires that none exists at its start.
    ~Paint() { MDIForm1::destroyInstance(); }
    // The coordinates are those of the picture itself and not of the widget, so they stay the same
    // at every zoom level.
    QColor pixel(int x, int y) { return testing::control<pictures::PaintCanvas>(&window, "Picture1")->image().pixelColor(x, y); }
    QColor swatch(const QLabel *label) const { return label->palette().color(QPalette::Window); }
    frmVimsey window;
};

// The window's title: it names the drawing's file, where it has one.
QString titleOf(const QString &file = QString())
{
    const QString caption = QStringLiteral("Picture Draw / Paint");
    // For a path ending in "/photo.png" this gives "photo.png - Picture Draw / Paint"; the folder
    // is left out. With no file the bare caption stands.
    return file.isEmpty() ? caption : QFileInfo(file).fileName() + " - " + caption;
}

QByteArray head(const QString &path, int bytes)
{
    QFile f(path);
    // A file that cannot be opened gives no bytes and a short one gives fewer than asked for. Both
    // differ from the signature expected, so a file not written shows up as a failed comparison.
    return f.open(QIODevice::ReadOnly) ? f.read(bytes) : QByteArray();
}

// Stores the drawing through File Save (the save dialog the first time): nothing is
// left to ask about after it.
void store(testing::Sandbox &sandbox, frmVimsey &paint)
{
    // The title tells whether a file is known. A name is queued just for the first save, because a
    // drawing that has its file is saved without a dialog.
    if (paint.windowTitle() == titleOf())  // a drawing of no file yet
        sandbox.prompts.texts << sandbox.driveC() + "/drawing.png";
    paint.SSActiveToolBars1_ToolClick("ID_Save");
    // Tests call this to bring Modified() back to false, so that the command they try next has to
    // set it anew. A failure here returns from store() and not from the calling test.
    QVERIFY(!paint.Modified());
}

// The window's toolbar, found in its frame: the colour picker has a toolbar of that
// name too.
ui::ToolBars *toolbarOf(frmVimsey &paint)
{
    return testing::control<ui::ToolBars>(testing::control<QFrame>(&paint, "SSFrame3"), "SSActiveToolBars1");
}

// Chooses a command of one of the toolbar's menus as the user does: the menu opened,
// then a click on its entry.
void choose(frmVimsey &paint, const QString &menu, const QString &command)
{
    auto *SSActiveToolBars1 = toolbarOf(paint);
    QMenu *m = SSActiveToolBars1->menu(menu);
    // popup() returns at once, where exec() would wait for the user, so the code below can go on
    // to click. The window should be shown before this is called, as the menu is placed relative
    // to the toolbar on screen.
    m->popup(SSActiveToolBars1->mapToGlobal(QPoint(10, 10)));
    // The click must wait until the menu is really on screen. If that does not happen in time, the
    // failure is recorded and choose() returns without a click.
    QVERIFY(QTest::qWaitForWindowExposed(m));
    // The toolbar's tool for the command is the very action that sits in the menu, so the menu can
    // tell where the entry lies, in its own coordinates.
    QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(SSActiveToolBars1->tool(command)).center());
}

// Any name other than "Yes" and "No" becomes Cancel, including a mistyped one.
platform::Prompts::Answer answerNamed(const QString &name)
{
    return name == "Yes" ? platform::Prompts::Answer::Yes
           : name == "No" ? platform::Prompts::Answer::No
                          : platform::Prompts::Answer::Cancel;
}

}  // namespace

// Qt Test runs the private slots in the order declared, and one ending in _data supplies the rows
// for the slot it is named after. A slot that makes a Paint declares its Sandbox first, so that
// the sandbox outlives the window and still stands in for dialogs and process exit while the
// window is torn down.
class tst_frmVimsey : public QObject {
    Q_OBJECT

private slots:
    void loadCreatesTheFrameHidden();
    void closeGivesTheFrameBackAndEnds();
    void tools_data();
    void tools();
    void rubberBandsFollowThePointer();
    void typedListValuesOutsideTheListsAreRefused();
    void ribbonWithAFixedSeed();
    void textIsWrittenInTheChosenFont();
    void escInTheTextBoxDropsOnlyIt();
    void selectionCopyAndCut();
    void noSelectionCopiesNothing();
    void palette();
    void colourPicker();
    void newAsksAboutChanges_data();
    void newAsksAboutChanges();
    void openTakesThePicture();
    void titleNamesTheDrawingsFile();
    void openAsksAboutAModifiedDrawing();
    void saveWritesTheTypeTheNameAsks_data();
    void saveWritesTheTypeTheNameAsks();
    void saveAsOverAFileAsksOnce();
    void unwritableTargetSaysSoAndKeepsTheState();
    void leavingAModifiedDrawing_data();
    void leavingAModifiedDrawing();
    void typedTextIsSavedWithTheDrawing();
    void flipsAndInvertAreChanges();
    void clipboardCommands();
    void backGroundAsksBeforeErasingTheDrawing();
    void zoomLevels_data();
    void zoomLevels();
    void printPlacesThePictureAnInchIn();
    void saveAsWritesTheTypeChosen_data();
    void saveAsWritesTheTypeChosen();
    void transparencyOfAPictureOpened_data();
    void transparencyOfAPictureOpened();
    void pendingTextSurvivesTheFontButton();
    void helpTip();
    void entrySweep();
};

void tst_frmVimsey::loadCreatesTheFrameHidden()
{
    testing::Sandbox sandbox;
    // Asking before and after Paint is made shows that the window brings the frame into being.
    QVERIFY(!MDIForm1::exists());
    Paint paint;
    frmVimsey &w = paint.window;
    QVERIFY(MDIForm1::exists());
    MDIForm1 &frame = MDIForm1::instance();
    QVERIFY(!frame.isVisible());
    // isHidden() tells whether the widget itself was hidden. isVisible() would prove nothing here,
    // since a child of a frame that is not shown is never visible.
    QVERIFY(testing::control<ui::ToolBars>(&frame, "SSActiveToolBars1")->isHidden());
    QVERIFY(testing::control<QWidget>(&frame, "lBarMain")->isHidden());
    QCOMPARE(w.windowTitle(), QStringLiteral("Picture Draw / Paint"));
    QVERIFY(!w.Modified());
    auto *stijl = testing::control<QComboBox>(&w, "stijl");
    QVERIFY(stijl);
    // The list has indexes 0 to 5. The style steps in the tool table use these indexes, so a
    // change of order here changes what those rows draw.
    QCOMPARE(stijl->count(), 6);
    QCOMPARE(stijl->itemText(5), QStringLiteral("Transparant"));
    QCOMPARE(stijl->currentText(), QStringLiteral("Solid"));
    auto *Combo1 = testing::control<QComboBox>(&w, "Combo1");
    QVERIFY(Combo1);
    QCOMPARE(Combo1->count(), 50);
    QCOMPARE(Combo1->currentText(), QStringLiteral("1"));
    auto *Combo2 = testing::control<QComboBox>(&w, "Combo2");
    QVERIFY(Combo2);
    QCOMPARE(Combo2->count(), 76);
    QCOMPARE(Combo2->itemText(75), QStringLiteral("200"));
    QCOMPARE(Combo2->currentText(), QStringLiteral("50"));
    QVERIFY(testing::control<QFrame>(&w, "SSFrame2")->isHidden());
    QVERIFY(testing::control<QPushButton>(&w, "cmdFont")->isHidden());
    auto *Mirrin1 = testing::control<QWidget>(&w, "Mirrin1");
    QVERIFY(Mirrin1);
    QVERIFY(Mirrin1->isHidden());
    auto *font1 = testing::control<QWidget>(&w, "font1");
    QVERIFY(font1);
    QVERIFY(font1->isHidden());
    QCOMPARE(paint.swatch(testing::control<QLabel>(&w, "lblForeColor")), QColor(Qt::black));
    QCOMPARE(paint.swatch(testing::control<QLabel>(&w, "lblBackColor")), QColor(Qt::white));
    // The pencil draws from the start, as the end of this test shows, yet its button is not
    // pressed in: no button in this frame is checked until one is clicked.
    for (QToolButton *b : testing::control<QFrame>(&w, "SSFrame1")->findChildren<QToolButton *>())
        QVERIFY2(!b->isChecked(), qPrintable(b->objectName()));
    QStringList menus;
    auto *SSActiveToolBars1 = toolbarOf(w);
    QVERIFY(SSActiveToolBars1);
    // Each entry is written as the action's name, a colon and the name of its menu, so one
    // comparison covers the order of the menus and which action opens which. An action without a
    // menu would leave nothing after the colon.
    for (QAction *a : SSActiveToolBars1->actions())
        menus << a->objectName() + ":" + (a->menu() ? a->menu()->objectName() : QString());
    QCOMPARE(menus, (QStringList{"File:ID_File", "Edit:ID_Edit", "Image:ID_Image", "Zoom:ID_Zoom", "Color:ID_Color"}));
    QCOMPARE(SSActiveToolBars1->tool("ID_Z25")->text(), QStringLiteral("25 %"));
    // The canvas starts at its own size, and the zoom menu says so.
    for (const char *zoom : {"ID_Z400", "ID_Z200", "ID_Z75", "ID_Z50", "ID_Z25"})
        QVERIFY2(!SSActiveToolBars1->tool(zoom)->isChecked(), zoom);
    QVERIFY(SSActiveToolBars1->tool("ID_ZNormal")->isChecked());
    // The pencil is the tool at start: a press leaves a dot of the fore colour.
    run(w, "press L 10,10; release L 10,10");
    QCOMPARE(paint.pixel(10, 10), QColor(Qt::black));
    // At the starting width of 1 the dot covers one pixel and leaves its right neighbour white.
    QCOMPARE(paint.pixel(11, 10), QColor(Qt::white));
}

void tst_frmVimsey::closeGivesTheFrameBackAndEnds()
{
    testing::Sandbox sandbox;
    Paint paint;
    paint.window.show();
    testing::control<QPushButton>(&paint.window, "SSCommand1")->click();
    // The sandbox notes the exit code where the real program would end, which is why the test can
    // go on and look at the frame.
    QCOMPARE(sandbox.process.exits, QList<int>{0});
    MDIForm1 &frame = MDIForm1::instance();
    // Both bars were hidden when the window loaded. isHidden() is asked again because it speaks of
    // the bars alone, whether or not the frame is on screen.
    QVERIFY(!testing::control<ui::ToolBars>(&frame, "SSActiveToolBars1")->isHidden());
    QVERIFY(!testing::control<QWidget>(&frame, "lBarMain")->isHidden());
    // Nothing was drawn, so the way out asks no question; leavingAModifiedDrawing() covers the
    // other case.
    QVERIFY(sandbox.prompts.asked.isEmpty());
}

void tst_frmVimsey::tools_data()
{
    // Steps follow the language of run(). On the palette, 79,0 is red and 79,64 is blue, as the
    // test palette() confirms. Most rows check a pixel that must be drawn and a near one that must
    // not, so a shape that is too large fails as well as one that is missing.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("checks");  // "x,y=c" where c is a colour letter

    QTest::newRow("pencil dot") << "tool cmdTekenen; press L 10,10; release L 10,10" << "10,10=k; 11,10=w";
    QTest::newRow("pencil stroke") << "tool cmdTekenen; press L 5,5; move L 15,5; release L 15,5" << "10,5=k; 10,6=w";
    // The press leaves its dot at 5,20 with either button, but moving with the right one held
    // draws nothing, so 10,20 stays white.
    QTest::newRow("pencil, right button: a dot, no stroke")
        << "tool cmdTekenen; press R 5,20; move R 15,20; release R 15,20" << "5,20=k; 10,20=w";
    // A dot of width 7 reaches about 3.5 pixels from its centre. The pixel 32,32 lies some 2.8
    // away and is black; 36,30 lies 6 away and stays white.
    QTest::newRow("wide pencil dot") << "width 7; tool cmdTekenen; press L 30,30; release L 30,30" << "30,30=k; 32,32=k; 36,30=w";
    // The right palette press makes red the back colour, and the eraser draws with it like a
    // pencil. At width 1 the row below the stroke stays white.
    QTest::newRow("eraser in the back colour")
        << "palette R 79,0; tool SSRibbon10; press L 10,10; move L 20,10; release L 20,10" << "15,10=r; 15,11=w";
    QTest::newRow("pencil brings the fore colour back")
        << "palette R 79,0; tool SSRibbon10; tool cmdTekenen; press L 10,10; release L 10,10" << "10,10=k";
    // The line ends where the button is released and not at the last move: the band stood at 15,5,
    // yet 25,5 is black.
    QTest::newRow("line") << "tool cmdLijn; press L 5,5; move L 15,5; release L 25,5" << "5,5=k; 15,5=k; 25,5=k; 15,6=w";
    // A start with a coordinate of 0 is a point like any other. This row and the next would fail
    // if 0 were taken to mean that no start had been set.
    QTest::newRow("line from the left edge") << "tool cmdLijn; press L 0,10; release L 20,10" << "0,10=k; 10,10=k";
    QTest::newRow("line from the top row") << "tool cmdLijn; press R 10,0; release R 10,20" << "10,0=k; 10,10=k";
    // Both corners belong to the box: 15,12 is filled, while 16,12 and 15,13 just beyond it stay
    // white.
    QTest::newRow("filled box") << "tool cmdRechthoekgevuld; press L 5,5; move L 10,10; release L 15,12"
                                << "5,5=k; 10,8=k; 15,12=k; 16,12=w; 15,13=w";
    // The end may lie above and to the left of the start; the box covers the same pixels as when
    // drawn the other way.
    QTest::newRow("filled box drawn backwards") << "tool cmdRechthoekgevuld; press L 15,12; release L 5,5"
                                                << "5,5=k; 10,8=k; 15,12=k; 4,5=w";
    QTest::newRow("filled box from the corner") << "tool cmdRechthoekgevuld; press L 0,0; release L 5,5" << "0,0=k; 3,3=k";
    QTest::newRow("box outline") << "tool cmdRechthoek; press L 5,5; release L 15,12" << "5,8=k; 15,8=k; 10,5=k; 10,8=w";
    QTest::newRow("box outline drawn up and left") << "tool cmdRechthoek; press L 15,12; release L 5,5"
                                                   << "5,8=k; 15,8=k; 10,12=k; 10,8=w";
    // The radius comes from the list, which starts at 50, and not from the drag: the release at
    // 10,10 has no effect on it. Around 60,60 the circle passes through 60 + 50 = 110 on the right
    // and 60 - 50 = 10 at the top. The white centre shows that it is hollow.
    QTest::newRow("circle of radius 50") << "tool cmdCirkel; press L 60,60; release L 10,10"
                                         << "110,60=k; 60,10=k; 10,60=k; 60,60=w; 100,60=w";
    QTest::newRow("filled circle") << "palette L 79,64; tool SSRibbon5; press L 60,60; release L 0,0"
                                   << "60,60=b; 100,60=b; 110,60=b; 112,60=w";
    // The first circle is filled in black and the second drawn in blue over it. The rim at 110,60
    // turns blue while the centre stays black, so the filling of the earlier tool has not carried
    // over.
    QTest::newRow("circle after a filled one is hollow")
        << "tool SSRibbon5; press L 60,60; release L 60,60; tool cmdCirkel; palette L 79,64; tool cmdCirkel; "
           "press L 60,60; release L 60,60"
        << "60,60=k; 110,60=b";
    // The radius is typed after the tool was clicked, so the press itself has to read it: 60 + 52
    // = 112 is on the rim and 110 is not.
    QTest::newRow("typed radius") << "tool cmdCirkel; radius 52; press L 60,60; release L 60,60" << "112,60=k; 110,60=w";
    // The box is drawn in black before the pen turns red, so the fill has a border of another
    // colour to stop at. The border pixels 5,10 and 30,30 keep their black, and nothing leaks out
    // to 31,31.
    QTest::newRow("flood fill stays inside its border")
        << "tool cmdRechthoek; press L 5,5; release L 30,30; palette L 79,0; tool cmdOpvullen; press L 10,10; "
           "release L 10,10"
        << "10,10=r; 29,29=r; 30,30=k; 5,10=k; 31,31=w; 100,100=w";
    QTest::newRow("transparent style draws no line") << "style 5; tool cmdLijn; press L 5,5; release L 25,5"
                                                      << "15,5=w";
    // The line would reach 60,5 if it were solid. The white pixel at 59,5 lies in a gap between
    // dashes, which shows that the style reaches even a pen of width 1.
    QTest::newRow("dash style at width 1") << "style 1; tool cmdLijn; press L 0,5; release L 60,5"
                                           << "0,5=k; 1,5=k; 59,5=w";
}

void tst_frmVimsey::tools()
{
    QFETCH(QString, steps);
    QFETCH(QString, checks);
    testing::Sandbox sandbox;
    Paint paint;
    run(paint.window, steps);
    for (const QString &check : checks.split(';', Qt::SkipEmptyParts)) {
        // A check such as "10,10=k" splits into the point and the letter; the blank after each
        // semicolon is trimmed away first.
        const QStringList parts = check.trimmed().split('=');
        const QPoint at = pointOf(parts[0]);
        // The message names the point and the colour found there, which the bare comparison would
        // not tell.
        QVERIFY2(paint.pixel(at.x(), at.y()) == colour(parts[1][0]),
                 qPrintable(QStringLiteral("%1 is %2").arg(parts[0], paint.pixel(at.x(), at.y()).name())));
    }
    // A press on the canvas counts as work even where nothing shows, as in the row of the
    // transparent style, whose checked pixel stays white.
    QVERIFY(paint.window.Modified());
    // The rubber bands are never part of the picture, and none is left shown.
    QVERIFY(testing::control<pictures::CanvasShape>(&paint.window, "Line1")->isHidden());
    QVERIFY(testing::control<pictures::CanvasShape>(&paint.window, "Shape2")->isHidden());
}

void tst_frmVimsey::rubberBandsFollowThePointer()
{
    testing::Sandbox sandbox;
    Paint paint;
    frmVimsey &w = paint.window;
    auto *Picture1 = testing::control<pictures::PaintCanvas>(&w, "Picture1");
    QVERIFY(Picture1);
    // This copy keeps the white picture while the canvas may change, and serves below to show that
    // the band is drawn over the canvas and not into it.
    const QImage blank = Picture1->image();
    // The width is typed after the tool was clicked, so it has to be picked up by the press. The
    // button stays down at the end of the script, as the band is shown during the drag.
    run(w, "tool cmdLijn; width 3; press L 10,10; move L 30,5");
    auto *Line1 = testing::control<pictures::CanvasShape>(&w, "Line1");
    QVERIFY(Line1);
    QVERIFY(!Line1->isHidden());
    QCOMPARE(Line1->lineStart(), QPoint(10, 10));
    QCOMPARE(Line1->lineEnd(), QPoint(30, 5));
    QCOMPARE(Line1->penWidth(), 3);  // the typed width, before any click on the list
    QCOMPARE(Picture1->image(), blank);
    run(w, "release L 30,5");
    QVERIFY(Line1->isHidden());

    run(w, "palette L 79,0; tool cmdRechthoek; press L 30,30; move L 10,20");
    auto *Shape2 = testing::control<pictures::CanvasShape>(&w, "Shape2");
    QVERIFY(Shape2);
    QVERIFY(!Shape2->isHidden());
    // The drag runs from 30,30 up and left to 10,20. The frame takes the smaller coordinates as
    // its corner and the differences as its size: 30 - 10 = 20 wide and 30 - 20 = 10 high.
    QCOMPARE(Shape2->frame(), QRect(10, 20, 20, 10));
    QCOMPARE(Shape2->penColor(), QColor(Qt::red));
    QCOMPARE(Shape2->penWidth(), 3);
    run(w, "release L 10,20");
    QVERIFY(Shape2->isHidden());
}

void tst_frmVimsey::typedListValuesOutsideTheListsAreRefused()
{
    testing::Sandbox sandbox;
    Paint paint;
    frmVimsey &w = paint.window;
    // The tool click makes the window read the typed width, and 4 is in the list. This gives the
    // later refusals a value to fall back on that is not the starting 1.
    run(w, "width 4; tool cmdLijn");
    auto *Picture1 = testing::control<pictures::PaintCanvas>(&w, "Picture1");
    QVERIFY(Picture1);
    QCOMPARE(Picture1->penWidth(), 4);
    // The list has 50 entries and 99 is none of them. The pen keeps its 4, and the text in the
    // list goes back to 4 as well, so list and pen agree.
    run(w, "width 99; tool cmdLijn");
    QCOMPARE(Picture1->penWidth(), 4);
    auto *Combo1 = testing::control<QComboBox>(&w, "Combo1");
    QVERIFY(Combo1);
    QCOMPARE(Combo1->currentText(), QStringLiteral("4"));
    auto *stijl = testing::control<QComboBox>(&w, "stijl");
    QVERIFY(stijl);
    // The style was Solid before the unknown word was typed. The refusal leaves line style 0, the
    // index of Solid, and restores the text.
    stijl->setEditText("Wavy");
    run(w, "tool cmdLijn");
    QCOMPARE(Picture1->lineStyle(), 0);
    QCOMPARE(stijl->currentText(), QStringLiteral("Solid"));
    // The list ends at 200, so 300 is refused at the press and the circle is drawn with the 50
    // that stood before: its rim is at 60 + 50 = 110.
    run(w, "tool cmdCirkel; radius 300; press L 60,60; release L 60,60");
    QCOMPARE(testing::control<QComboBox>(&w, "Combo2")->currentText(), QStringLiteral("50"));
    QCOMPARE(paint.pixel(110, 60), QColor(Qt::black));
    // Typing alone changes nothing until the list is chosen from or a tool is pressed.
    Combo1->setEditText("9");
    QCOMPARE(Picture1->penWidth(), 4);
}

void tst_frmVimsey::ribbonWithAFixedSeed()
{
    testing::Sandbox sandbox;
    QImage drawings[2];
    for (QImage &drawing : drawings) {
        // The Paint belongs to one pass of the loop, so the first window and its frame are gone
        // before the second are made, and both drawings start from the same state.
        Paint paint;
        // The source gives 0, 1/3, 2/3 and then starts again. Each window gets its own counter
        // from 0, so both ribbons see the same row of numbers; with a shared counter the second
        // would start somewhere in the middle.
        paint.window.setRandomSource([n = 0]() mutable { return (n++ % 3) / 3.0; });
        run(paint.window, "tool Command1; press L 30,30; move L 60,45; move L 90,90; release L 90,90");
        drawing = testing::control<pictures::PaintCanvas>(&paint.window, "Picture1")->image();
        // Released, the ribbon draws no more as the pointer moves on.
        run(paint.window, "move L 100,100");
        QCOMPARE(testing::control<pictures::PaintCanvas>(&paint.window, "Picture1")->image(), drawing);
    }
    QCOMPARE(drawings[0], drawings[1]);
    // Only the ribbon's colours are drawn.
    pictures::Ribbon ribbon;
    // A ribbon made apart from any window, with the same starting point and the same row of
    // numbers, supplies the colours that the window may draw with.
    ribbon.start(QPointF(30, 30), [n = 0]() mutable { return (n++ % 3) / 3.0; });
    QSet<QRgb> ribbonColours;
    for (int i = 1; i < pictures::Ribbon::kPoints; ++i)
        ribbonColours.insert(ribbon.color(i).rgb());
    QSet<QRgb> drawn;
    // White pixels are left out as the ground of the canvas. The rest are gathered as a set, since
    // where the ribbon runs does not matter here.
    for (int y = 0; y < drawings[0].height(); ++y)
        for (int x = 0; x < drawings[0].width(); ++x)
            if (drawings[0].pixel(x, y) != qRgb(255, 255, 255))
                drawn.insert(drawings[0].pixel(x, y));
    QVERIFY(!drawn.isEmpty());
    // contains() with a set asks whether all of its members are present. A colour mixed with the
    // ground at an edge would be missing from the ribbon's colours and fail this.
    QVERIFY(ribbonColours.contains(drawn));
}

void tst_frmVimsey::textIsWrittenInTheChosenFont()
{
    testing::Sandbox sandbox;
    Paint paint;
    frmVimsey &w = paint.window;
    run(w, "tool cmdTekst");
    auto *cmdFont = testing::control<QPushButton>(&w, "cmdFont");
    QVERIFY(cmdFont);
    // The font button is hidden when the window loads and comes out with the text tool.
    QVERIFY(!cmdFont->isHidden());
    cmdFont->click();
    auto *font1 = testing::control<QWidget>(&w, "font1");
    QVERIFY(font1);
    QVERIFY(!font1->isHidden());
    auto *apply = testing::control<QPushButton>(font1, "cmdApply");
    QVERIFY(apply);
    apply->click();
    QVERIFY(font1->isHidden());
    // The label wears the chosen font, and the text is drawn in that font later, so it is read
    // here for the comparison at the end.
    const QFont chosen = testing::control<QLabel>(&w, "lblFont")->font();
    QCOMPARE(chosen.family(), font1->property("FontName").toString());
    QCOMPARE(chosen.pointSize(), font1->property("FontSize").toInt());

    run(w, "palette L 79,64; tool cmdTekst; press L 10,20; release L 10,20");
    auto *txtText = testing::control<QLineEdit>(&w, "txtText");
    QVERIFY(txtText);
    QVERIFY(!txtText->isHidden());
    // The text box opens at the point pressed, which is also where the text is written. The key
    // events go straight to the box, so the window need not be shown.
    QCOMPARE(txtText->pos(), QPoint(10, 20));
    QTest::keyClicks(txtText, "Hi");
    // Enter is what puts the text onto the picture; until then it is held by the box alone.
    QTest::keyClick(txtText, Qt::Key_Return);
    QVERIFY(txtText->isHidden());

    // The same text written by hand in the font chosen, in the pen colour.
    QImage expected = filled(QSize(120, 120), Qt::white);
    // The same drawing function, font, point and colour must give an identical image, so any shift
    // or other font size would show. The blue matches the palette point 79,64 pressed above.
    imaging::drawText(expected, QPointF(10, 20), "Hi", chosen, imaging::DrawPen{QColor(0, 0, 255), 1, 1, 13});
    QCOMPARE(testing::control<pictures::PaintCanvas>(&w, "Picture1")->image(), expected);
    // Were nothing drawn at all, both images would be white and the comparison above would hold
    // for the wrong reason. This rules that out.
    QVERIFY(expected != filled(QSize(120, 120), Qt::white));
}

void tst_frmVimsey::escInTheTextBoxDropsOnlyIt()
{
    testing::Sandbox sandbox;
    Paint paint;
    frmVimsey &w = paint.window;
    w.show();
    w.activateWindow();
    // Keyboard focus needs an active window. Without it QApplication::focusWidget() below could be
    // null.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    run(w, "tool cmdTekst; press L 10,20; release L 10,20");
    auto *txtText = testing::control<QLineEdit>(&w, "txtText");
    QVERIFY(txtText);
    QTest::keyClicks(txtText, "gone");
    // The press counts as work on the drawing, and this Esc is the text's all the same.
    QVERIFY(w.Modified());
    QTest::keyClick(txtText, Qt::Key_Escape);
    QVERIFY(txtText->isHidden());
    auto *Picture1 = testing::control<pictures::PaintCanvas>(&w, "Picture1");
    QVERIFY(Picture1);
    // The typed word is gone without a trace on the picture, unlike Enter, which writes it.
    QCOMPARE(Picture1->image(), filled(QSize(120, 120), Qt::white));
    QVERIFY(sandbox.process.exits.isEmpty());
    QVERIFY(w.isVisible());
    QVERIFY(sandbox.prompts.asked.isEmpty());

    // Esc in the colour picker closes the picker only.
    auto *lblForeColor = testing::control<QLabel>(&w, "lblForeColor");
    QVERIFY(lblForeColor);
    lblForeColor->setFocus();
    QTest::mouseClick(lblForeColor, Qt::LeftButton);
    auto *Mirrin1 = testing::control<QWidget>(&w, "Mirrin1");
    QVERIFY(Mirrin1);
    QVERIFY(Mirrin1->isVisible());
    // Focus is put on a button inside the picker so that the Esc starts there, as it would for a
    // user who has the picker open.
    Mirrin1->findChild<QPushButton *>("Ok")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(Mirrin1->isHidden());
    QVERIFY(sandbox.process.exits.isEmpty());
    QVERIFY(sandbox.prompts.asked.isEmpty());

    // Outside them Esc is a way out of the drawing, and asks about it.
    sandbox.prompts.answers << platform::Prompts::Answer::Cancel;
    // The answer is queued first because the question is asked and answered while the key is being
    // handled.
    QTest::keyClick(Picture1, Qt::Key_Escape);
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Do you want to save New Drawing"});
    QVERIFY(w.isVisible());
    QVERIFY(sandbox.process.exits.isEmpty());
}

void tst_frmVimsey::selectionCopyAndCut()
{
    testing::Sandbox sandbox;
    Paint paint(QSize(40, 30));
    frmVimsey &w = paint.window;
    // The box up to 39,29 covers the whole canvas of 40 by 30 in red. With blue as the back
    // colour, the pixels that are cut can be told from those that stay.
    run(w, "palette L 79,0; tool cmdRechthoekgevuld; press L 0,0; release L 39,29; palette R 79,64");
    // Selected from the lower right to the upper left.
    run(w, "tool SSRibbon8; press L 20,15; move L 10,5; move L 5,3; release L 5,3");
    auto *SelectShape = testing::control<pictures::CanvasShape>(&w, "SelectShape");
    QVERIFY(SelectShape);
    // From 20,15 to 5,3 the frame takes its corner from the smaller coordinates and is 20 - 5 = 15
    // wide and 15 - 3 = 12 high. The copy below has exactly this size.
    QCOMPARE(SelectShape->frame(), QRect(5, 3, 15, 12));
    QVERIFY(!SelectShape->isHidden());
    QVERIFY2(testing::control<pictures::PaintCanvas>(&w, "Picture1")->image().pixelColor(5, 3) == QColor(Qt::red), "the frame is never drawn into the picture");

    w.SSActiveToolBars1_ToolClick("ID_CopySelected");
    QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), QSize(15, 12));
    QCOMPARE(copied.pixelColor(0, 0), QColor(Qt::red));

    // A press with another tool hides the frame; cutting still takes it.
    run(w, "tool cmdTekenen; press L 35,25; release L 35,25");
    // Hiding the frame does not forget the selection. The clipboard is emptied next, so that the
    // image found after the cut cannot be the one left by the copy.
    QVERIFY(SelectShape->isHidden());
    QGuiApplication::clipboard()->clear();
    w.SSActiveToolBars1_ToolClick("ID_CutSelected");
    copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), QSize(15, 12));
    QCOMPARE(copied.pixelColor(14, 11), QColor(Qt::red));
    // The selection covers x 5 to 19 and y 3 to 14. Its first and last pixels turn blue, while
    // 20,15 and 4,3, one step outside the corners, keep their red.
    QCOMPARE(paint.pixel(5, 3), QColor(Qt::blue));    // the back colour
    QCOMPARE(paint.pixel(19, 14), QColor(Qt::blue));
    QCOMPARE(paint.pixel(20, 15), QColor(Qt::red));
    QCOMPARE(paint.pixel(4, 3), QColor(Qt::red));
}

void tst_frmVimsey::noSelectionCopiesNothing()
{
    testing::Sandbox sandbox;
    Paint paint(QSize(40, 30));
    // The text serves as a mark: if either command touched the clipboard without a selection, it
    // would be gone. The picture must stay white too, as there is nothing to cut.
    QGuiApplication::clipboard()->setText("the user's own");
    paint.window.SSActiveToolBars1_ToolClick("ID_CopySelected");
    paint.window.SSActiveToolBars1_ToolClick("ID_CutSelected");
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("the user's own"));
    QCOMPARE(testing::control<pictures::PaintCanvas>(&paint.window, "Picture1")->image(), filled(QSize(40, 30), Qt::white));
}

void tst_frmVimsey::palette()
{
    testing::Sandbox sandbox;
    Paint paint;
    frmVimsey &w = paint.window;
    // Left: fore and pen; right: back only.
    run(w, "palette L 79,0");
    auto *lblForeColor = testing::control<QLabel>(&w, "lblForeColor");
    QVERIFY(lblForeColor);
    QCOMPARE(paint.swatch(lblForeColor), QColor(Qt::red));
    auto *Picture1 = testing::control<pictures::PaintCanvas>(&w, "Picture1");
    QVERIFY(Picture1);
    QCOMPARE(Picture1->penColor(), QColor(Qt::red));
    run(w, "palette R 79,64");
    auto *lblBackColor = testing::control<QLabel>(&w, "lblBackColor");
    QVERIFY(lblBackColor);
    QCOMPARE(paint.swatch(lblBackColor), QColor(Qt::blue));
    QCOMPARE(Picture1->penColor(), QColor(Qt::red));
    // A middle press changes no swatch but starts a drag.
    auto *pCol = testing::control<pictures::PaletteBox>(&w, "pCol");
    QVERIFY(pCol);
    mouse(pCol, QEvent::MouseButtonPress, QPoint(79, 128), Qt::MiddleButton, Qt::MiddleButton);
    QCOMPARE(paint.swatch(lblForeColor), QColor(Qt::red));
    QCOMPARE(paint.swatch(lblBackColor), QColor(Qt::blue));
    // Dragging moves the back swatch along; off the field it keeps its colour.
    mouse(pCol, QEvent::MouseMove, QPoint(79, 128), Qt::NoButton, Qt::MiddleButton);
    QCOMPARE(paint.swatch(lblBackColor), QColor(Qt::green));
    // The point is sent to the palette although it lies off the colour field, as happens when the
    // pointer is dragged out of it.
    mouse(pCol, QEvent::MouseMove, QPoint(300, 128), Qt::NoButton, Qt::MiddleButton);
    QCOMPARE(paint.swatch(lblBackColor), QColor(Qt::green));
    mouse(pCol, QEvent::MouseButtonRelease, QPoint(300, 128), Qt::MiddleButton, Qt::NoButton);
    // Released, the pointer moving over the field changes no swatch.
    mouse(pCol, QEvent::MouseMove, QPoint(79, 0), Qt::NoButton, Qt::NoButton);
    QCOMPARE(paint.swatch(lblBackColor), QColor(Qt::green));
    // With the eraser in use a left press gives the pen the fore colour.
    run(w, "tool SSRibbon10");
    // Choosing the eraser gives the pen the back colour, which the drag has left at green.
    QCOMPARE(Picture1->penColor(), QColor(Qt::green));
    run(w, "palette L 79,160");
    QCOMPARE(Picture1->penColor(), QColor(Qt::yellow));
    // The colour drop takes a canvas colour into the back swatch and the pen.
    run(w, "tool cmdRechthoekgevuld; press L 0,0; release L 20,20; palette R 79,64; tool cmdDrop");
    // Saving clears Modified(), so the check after the drop proves that taking a colour counts as
    // a change by itself.
    store(sandbox, w);
    run(w, "press L 5,5; release L 5,5");
    // A left press with the drop sets the fore swatch too. The box was drawn in yellow and the
    // back colour then set to blue, so yellow in the back swatch must come from the canvas.
    QCOMPARE(paint.swatch(lblBackColor), QColor(Qt::yellow));
    QCOMPARE(paint.swatch(lblForeColor), QColor(Qt::yellow));
    QCOMPARE(Picture1->penColor(), QColor(Qt::yellow));
    QVERIFY(w.Modified());
    // The point 50,50 lies outside the box and is white. A right press gives that white to the
    // back swatch and the pen but leaves the fore swatch yellow.
    run(w, "press R 50,50; release R 50,50");
    QCOMPARE(paint.swatch(lblBackColor), QColor(Qt::white));
    QCOMPARE(Picture1->penColor(), QColor(Qt::white));
    QCOMPARE(paint.swatch(lblForeColor), QColor(Qt::yellow));
}

void tst_frmVimsey::colourPicker()
{
    testing::Sandbox sandbox;
    Paint paint;
    frmVimsey &w = paint.window;
    // Sets the picker's colour and presses its Ok button. setProperty() returns true just for a
    // property the class declares, so a change of its name fails here instead of adding a loose
    // property. The colour is written with blue in the high byte, so 0xFF0000 is blue and not red.
    const auto apply = [&](quint32 ole) {
        auto *Mirrin1 = testing::control<QWidget>(&w, "Mirrin1");
        QVERIFY(Mirrin1->setProperty("ccolor", ole));
        Mirrin1->findChild<QPushButton *>("Ok")->click();
    };
    auto *lblForeColor = testing::control<QLabel>(&w, "lblForeColor");
    QVERIFY(lblForeColor);
    QTest::mouseClick(lblForeColor, Qt::LeftButton);
    auto *Mirrin1 = testing::control<QWidget>(&w, "Mirrin1");
    QVERIFY(Mirrin1);
    QVERIFY(!Mirrin1->isHidden());
    // "F" marks that the choice is meant for the fore colour. The picker is shared by both
    // swatches, so the mark has to be emptied again when it closes, by Ok or by its close button.
    QCOMPARE(Mirrin1->property("Tag").toString(), QStringLiteral("F"));
    apply(0x0000FF);  // red, as 0x00BBGGRR
    QVERIFY(Mirrin1->isHidden());
    QCOMPARE(Mirrin1->property("Tag").toString(), QString());
    QCOMPARE(paint.swatch(lblForeColor), QColor(Qt::red));
    auto *Picture1 = testing::control<pictures::PaintCanvas>(&w, "Picture1");
    QVERIFY(Picture1);
    QCOMPARE(Picture1->penColor(), QColor(Qt::red));

    // The eraser keeps the back colour when the fore colour changes, and takes a new
    // back colour at once.
    run(w, "tool SSRibbon10");
    w.SSActiveToolBars1_ToolClick("ID_DrawColor");
    QCOMPARE(Mirrin1->property("Tag").toString(), QStringLiteral("F"));
    apply(0x00FF00);
    QCOMPARE(paint.swatch(lblForeColor), QColor(Qt::green));
    // The pen is white because the eraser draws with the back colour, which is still the one from
    // the start.
    QCOMPARE(Picture1->penColor(), QColor(Qt::white));
    w.SSActiveToolBars1_ToolClick("ID_BackColor");
    apply(0xFF0000);
    auto *lblBackColor = testing::control<QLabel>(&w, "lblBackColor");
    QVERIFY(lblBackColor);
    QCOMPARE(paint.swatch(lblBackColor), QColor(Qt::blue));
    QCOMPARE(Picture1->penColor(), QColor(Qt::blue));

    // The close button changes nothing.
    QTest::mouseClick(lblBackColor, Qt::LeftButton);
    // Black is set in the picker but not confirmed, so the swatch and pen checks below would show
    // it if closing applied it.
    QVERIFY(Mirrin1->setProperty("ccolor", 0x000000u));
    Mirrin1->findChild<QPushButton *>("ssclose")->click();
    QVERIFY(Mirrin1->isHidden());
    QCOMPARE(Mirrin1->property("Tag").toString(), QString());
    QCOMPARE(paint.swatch(lblBackColor), QColor(Qt::blue));
    QCOMPARE(Picture1->penColor(), QColor(Qt::blue));
}

// New passes the one guard: Yes saves and then starts the new drawing, No drops the
// work, Cancel keeps it; a refused save keeps it too.
void tst_frmVimsey::newAsksAboutChanges_data()
{
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("answer");     // "Yes", "No", "Cancel", or "" for no question
    QTest::addColumn<QString>("saveAs");     // the save dialog's answer; "" cancels
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<bool>("written");

    QTest::newRow("untouched: no question") << false << false << "" << "" << "" << true << false;
    QTest::newRow("new drawing, No") << false << true << "No" << "" << "Do you want to save New Drawing" << true << false;
    QTest::newRow("new drawing, Cancel stays") << false << true << "Cancel" << "" << "Do you want to save New Drawing"
                                               << false << false;
    // Yes leads on to the save dialog, and an empty answer there cancels it. The drawing was not
    // saved, so it must not be cleared either.
    QTest::newRow("new drawing, Yes, then Cancel") << false << true << "Yes" << "" << "Do you want to save New Drawing"
                                                   << false << false;
    QTest::newRow("new drawing, Yes, saved, then new") << false << true << "Yes" << "drawing.png"
                                                       << "Do you want to save New Drawing" << true << true;
    // The drawing already has a file, so Yes writes to it without a dialog and no name is given in
    // this row.
    QTest::newRow("opened, Yes: file overwritten, then new")
        << true << true << "Yes" << "" << "Do you want to save changes" << true << true;
    QTest::newRow("opened, No") << true << true << "No" << "" << "Do you want to save changes" << true << false;
}

void tst_frmVimsey::newAsksAboutChanges()
{
    QFETCH(bool, opened);
    QFETCH(bool, modified);
    QFETCH(QString, answer);
    QFETCH(QString, saveAs);
    QFETCH(QString, question);
    QFETCH(bool, cleared);
    QFETCH(bool, written);
    testing::Sandbox sandbox;
    const QString folder = sandbox.driveC() + "/pics";
    QDir().mkpath(folder);
    const QString file = folder + "/opened.png";
    QVERIFY(filled(QSize(30, 20), Qt::green).save(file));
    Paint paint;
    frmVimsey &w = paint.window;
    if (opened) {
        sandbox.prompts.texts << file;
        w.SSActiveToolBars1_ToolClick("ID_Open");
        QCOMPARE(w.windowTitle(), titleOf(file));
    }
    if (modified)
        run(w, "tool cmdTekenen; press L 5,5; release L 5,5");
    // An answer is queued just in the rows that expect the question. The messages are then
    // compared as a whole, so a question too many fails as well as a missing one.
    if (!answer.isEmpty())
        sandbox.prompts.answers << answerNamed(answer);
    if (!saveAs.isEmpty())
        sandbox.prompts.texts << folder + "/" + saveAs;

    w.SSActiveToolBars1_ToolClick("ID_New");

    QCOMPARE(sandbox.prompts.messages(), question.isEmpty() ? QStringList() : QStringList{question});
    for (const auto &asked : sandbox.prompts.asked)
        if (asked.kind == "message")
            QCOMPARE(asked.buttons, platform::Prompts::Buttons::YesNoCancel);
    auto *Picture1 = testing::control<pictures::PaintCanvas>(&w, "Picture1");
    QVERIFY(Picture1);
    // The canvas is compared with an image of its own present size in its own back colour, so
    // nothing is assumed about how large a new drawing is.
    const bool blank = Picture1->image() == filled(Picture1->image().size(), Picture1->backColor());
    QCOMPARE(blank, cleared);
    // Work is left only where the drawing stayed.
    QCOMPARE(w.Modified(), !cleared);
    if (cleared) {
        QCOMPARE(w.windowTitle(), titleOf());
    }
    const QString target = opened ? file : folder + "/" + saveAs;
    // The pencil dot at 5,5 tells the cases apart. It is black in a file saved before the canvas
    // was cleared, and green in the opened file when nothing was saved.
    if (written)
        QCOMPARE(QImage(target).pixelColor(5, 5), QColor(Qt::black));
    else if (opened)
        QCOMPARE(QImage(file).pixelColor(5, 5), QColor(Qt::green));
    else
        QVERIFY(!QFile::exists(folder + "/drawing.png"));
}

void tst_frmVimsey::openTakesThePicture()
{
    testing::Sandbox sandbox;
    const QString file = sandbox.driveC() + "/photo.png";
    QVERIFY(filled(QSize(30, 20), Qt::green).save(file));
    Paint paint;
    frmVimsey &w = paint.window;
    // With no name queued the dialog comes back empty, as when the user cancels it, and the
    // drawing and title stay.
    w.SSActiveToolBars1_ToolClick("ID_Open");  // nothing chosen
    auto *Picture1 = testing::control<pictures::PaintCanvas>(&w, "Picture1");
    QVERIFY(Picture1);
    QCOMPARE(Picture1->image().size(), QSize(120, 120));
    QCOMPARE(w.windowTitle(), titleOf());

    const QString broken = sandbox.driveC() + "/broken.png";
    QFile f(broken);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The name ends in .png but the content cannot be read as an image, so the window must find
    // out from loading it, before it gives up the drawing it has.
    f.write("not a picture");
    f.close();
    sandbox.prompts.texts << broken;
    w.SSActiveToolBars1_ToolClick("ID_Open");
    QCOMPARE(Picture1->image().size(), QSize(120, 120));
    QCOMPARE(w.windowTitle(), titleOf());

    sandbox.prompts.texts << file;
    w.SSActiveToolBars1_ToolClick("ID_Open");
    QCOMPARE(Picture1->image().size(), QSize(30, 20));
    // The widget takes the size of the picture, which holds because the zoom is at 100 %.
    QCOMPARE(Picture1->size(), QSize(30, 20));
    QCOMPARE(paint.pixel(10, 10), QColor(Qt::green));
    QCOMPARE(w.windowTitle(), titleOf(file));
    QVERIFY(!w.Modified());
}

// The title names the drawing's file: the one opened, then the one saved as.
void tst_frmVimsey::titleNamesTheDrawingsFile()
{
    testing::Sandbox sandbox;
    const QString file = sandbox.driveC() + "/photo.png";
    QVERIFY(filled(QSize(30, 20), Qt::green).save(file));
    Paint paint;
    frmVimsey &w = paint.window;
    w.show();
    // The window has to be on screen because choose() opens a real menu on it.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Picture Draw / Paint"));
    sandbox.prompts.texts << file;
    choose(w, "File", "ID_Open");
    QCOMPARE(w.windowTitle(), QStringLiteral("photo.png - Picture Draw / Paint"));
    const QString copy = sandbox.driveC() + "/copy of photo.png";
    sandbox.prompts.texts << copy;
    choose(w, "File", "ID_SaveAs");
    // No file of this name existed, so Save As asks nothing. The drawing belongs to the copy from
    // here on, and the failed open below must leave that so.
    QVERIFY(QFile::exists(copy));
    QCOMPARE(w.windowTitle(), QStringLiteral("copy of photo.png - Picture Draw / Paint"));
    // A file that is no picture leaves the title to the drawing shown.
    const QString broken = sandbox.driveC() + "/broken.png";
    QFile f(broken);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    sandbox.prompts.texts << broken;
    choose(w, "File", "ID_Open");
    QCOMPARE(w.windowTitle(), QStringLiteral("copy of photo.png - Picture Draw / Paint"));
}

// The drawing is asked about once a picture is chosen to take its place: nothing
// chosen asks nothing, and Cancel keeps the drawing.
void tst_frmVimsey::openAsksAboutAModifiedDrawing()
{
    testing::Sandbox sandbox;
    const QString file = sandbox.driveC() + "/photo.png";
    QVERIFY(filled(QSize(30, 20), Qt::green).save(file));
    Paint paint;
    frmVimsey &w = paint.window;
    // The pencil is in use from the start, so a press without a tool step is enough to make the
    // drawing modified. Many tests below rely on this.
    run(w, "press L 5,5; release L 5,5");
    w.SSActiveToolBars1_ToolClick("ID_Open");
    QVERIFY(sandbox.prompts.messages().isEmpty());
    QVERIFY(w.Modified());

    sandbox.prompts.texts << file;
    sandbox.prompts.answers << platform::Prompts::Answer::Cancel;
    w.SSActiveToolBars1_ToolClick("ID_Open");
    // A drawing without a file is called "New Drawing" in the question; one that has a file is
    // asked about with "save changes".
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Do you want to save New Drawing"});
    QCOMPARE(sandbox.prompts.asked.last().buttons, platform::Prompts::Buttons::YesNoCancel);
    QCOMPARE(paint.pixel(5, 5), QColor(Qt::black));
    QCOMPARE(w.windowTitle(), titleOf());
    QVERIFY(w.Modified());
}

void tst_frmVimsey::saveWritesTheTypeTheNameAsks_data()
{
    QTest::addColumn<QString>("name");
    // The first bytes of the file show which format was really written, whatever its name says.
    // The length is passed where the bytes are given as hex escapes, and "\x89PNG" reads as meant
    // because P is no hex digit and so ends the escape.
    QTest::addColumn<QByteArray>("signature");
    QTest::newRow("jpg") << "drawing.jpg" << QByteArray("\xFF\xD8\xFF", 3);
    QTest::newRow("png") << "drawing.png" << QByteArray("\x89PNG", 4);
    QTest::newRow("gif") << "drawing.gif" << QByteArray("GIF8");
    QTest::newRow("bmp") << "drawing.bmp" << QByteArray("BM");
}

void tst_frmVimsey::saveWritesTheTypeTheNameAsks()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, signature);
    testing::Sandbox sandbox;
    Paint paint(QSize(30, 20));
    frmVimsey &w = paint.window;
    run(w, "tool cmdRechthoekgevuld; press L 0,0; release L 29,19");
    const QString target = sandbox.driveC() + "/" + name;
    sandbox.prompts.texts << target;
    w.SSActiveToolBars1_ToolClick("ID_Save");  // a new drawing: the save dialog
    QCOMPARE(sandbox.prompts.asked.first().kind, QStringLiteral("save"));
    QCOMPARE(head(target, int(signature.size())), signature);
    // The folder must hold this one file, so no file under another name was written beside it.
    QCOMPARE(QDir(sandbox.driveC()).entryList(QDir::Files), QStringList{name});
    QCOMPARE(w.windowTitle(), titleOf(target));
    QVERIFY(!w.Modified());
    QImage back(target);
    QCOMPARE(back.size(), QSize(30, 20));

    // Save to its own name writes again without a question; nothing is left to save.
    run(w, "press L 5,5; release L 5,5");
    QVERIFY(w.Modified());
    w.SSActiveToolBars1_ToolClick("ID_Save");
    // The count still stands at 1, the dialog of the first save. The second save used the known
    // name, and the signature below shows that it kept the format too.
    QCOMPARE(sandbox.prompts.asked.size(), 1);
    QVERIFY(!w.Modified());
    QCOMPARE(head(target, int(signature.size())), signature);
}

void tst_frmVimsey::saveAsOverAFileAsksOnce()
{
    testing::Sandbox sandbox;
    // The old file is 5 by 5 and the drawing 30 by 20, so the size alone tells which of the two is
    // on disk.
    const QString target = sandbox.driveC() + "/there.png";
    QVERIFY(filled(QSize(5, 5), Qt::green).save(target));
    Paint paint(QSize(30, 20));
    frmVimsey &w = paint.window;
    run(w, "press L 5,5; release L 5,5");

    sandbox.prompts.texts << target;
    sandbox.prompts.answers << platform::Prompts::Answer::No;
    w.SSActiveToolBars1_ToolClick("ID_SaveAs");
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY(sandbox.prompts.messages().first().contains("already exists"));
    QCOMPARE(QImage(target).size(), QSize(5, 5));
    QCOMPARE(w.windowTitle(), titleOf());
    QVERIFY(w.Modified());

    sandbox.prompts.texts << target;
    sandbox.prompts.answers << platform::Prompts::Answer::Yes;
    w.SSActiveToolBars1_ToolClick("ID_SaveAs");
    // Messages add up over the whole test: one from the refused attempt and one from this. A
    // second question about the same overwrite would make it three.
    QCOMPARE(sandbox.prompts.messages().size(), 2);
    QCOMPARE(QImage(target).size(), QSize(30, 20));
    QCOMPARE(w.windowTitle(), titleOf(target));
    QVERIFY(!w.Modified());
}

void tst_frmVimsey::unwritableTargetSaysSoAndKeepsTheState()
{
    testing::Sandbox sandbox;
    // A "folder" that is a file: nothing can be written below it, whoever runs the test.
    const QString notAFolder = sandbox.driveC() + "/notes.txt";
    QFile f(notAFolder);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    Paint paint(QSize(30, 20));
    frmVimsey &w = paint.window;
    run(w, "press L 5,5; release L 5,5");
    sandbox.prompts.texts << notAFolder + "/drawing.bmp";
    w.SSActiveToolBars1_ToolClick("ID_SaveAs");
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY(sandbox.prompts.messages().first().startsWith("The drawing could not be saved."));
    // The failed save leaves the drawing without a file and still modified, so a later way out
    // asks about it again.
    QCOMPARE(w.windowTitle(), titleOf());
    QVERIFY(w.Modified());
}

// Every way out of a drawing not saved passes the one guard: Cancel keeps the window
// and the drawing, No lets the way go on, Yes saves first; the file, opened again,
// holds the drawing.
void tst_frmVimsey::leavingAModifiedDrawing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("answer");
    // Six ways out with three answers each give 18 rows, named like "close box, No".
    for (const char *how : {"Esc", "Esc in a list", "exit button", "close box", "File New", "File Open"})
        for (const char *answer : {"Cancel", "No", "Yes"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(how), QLatin1String(answer))))
                << QString::fromLatin1(how) << QString::fromLatin1(answer);
}

void tst_frmVimsey::leavingAModifiedDrawing()
{
    QFETCH(QString, how);
    QFETCH(QString, answer);
    testing::Sandbox sandbox;
    const QString photo = sandbox.driveC() + "/photo.png";
    QVERIFY(filled(QSize(30, 20), Qt::green).save(photo));
    const QString target = sandbox.driveC() + "/kept.png";
    {
        Paint paint;
        frmVimsey &w = paint.window;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        run(w, "press L 5,5; release L 5,5");
        sandbox.prompts.answers << answerNamed(answer);
        // The names are used in the order queued. File Open asks for the picture first and comes
        // to the save dialog only after a Yes, so the photo has to stand before the target.
        if (how == "File Open")
            sandbox.prompts.texts << photo;
        sandbox.prompts.texts << target;
        if (how == "exit button") {
            QTest::mouseClick(testing::control<QPushButton>(&w, "SSCommand1"), Qt::LeftButton);
        } else if (how == "close box") {
            w.close();
        } else if (how == "File New") {
            choose(w, "File", "ID_New");
        } else if (how == "File Open") {
            choose(w, "File", "ID_Open");
        } else {
            // The two branches are pointers to different classes, so one is cast to QWidget * to
            // give the expression a type. The list is tried as well as the canvas because a combo
            // box handles keys of its own.
            QWidget *focus = how == "Esc in a list" ? static_cast<QWidget *>(testing::control<QComboBox>(&w, "Combo1")) : testing::control<pictures::PaintCanvas>(&w, "Picture1");
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_Escape);
        }
        QCOMPARE(sandbox.prompts.messages(), QStringList{"Do you want to save New Drawing"});
        const bool left = answer != "Cancel";
        // New and Open move on to another drawing inside the same window. "File New" with "No"
        // therefore leaves the drawing but ends nothing: no exit is noted and the window stays
        // visible.
        const bool ends = left && !how.startsWith("File");
        QCOMPARE(sandbox.process.exits.size(), ends ? 1 : 0);
        QCOMPARE(w.isVisible(), !ends);
        // The target name is queued in all rows, but the file may come into being only where the
        // answer was Yes.
        QCOMPARE(QFile::exists(target), answer == "Yes");
        if (!left) {
            QCOMPARE(paint.pixel(5, 5), QColor(Qt::black));
            QVERIFY(w.Modified());
        } else if (how == "File New") {
            auto *Picture1 = testing::control<pictures::PaintCanvas>(&w, "Picture1");
            QCOMPARE(Picture1->image(), filled(Picture1->image().size(), Picture1->backColor()));
        } else if (how == "File Open") {
            QCOMPARE(paint.pixel(5, 5), QColor(Qt::green));
            QCOMPARE(w.windowTitle(), titleOf(photo));
        }
    }
    if (answer == "Yes") {
        Paint again;
        again.window.show();
        sandbox.prompts.texts << target;
        choose(again.window, "File", "ID_Open");
        QCOMPARE(testing::control<pictures::PaintCanvas>(&again.window, "Picture1")->image().size(), QSize(120, 120));
        QCOMPARE(again.pixel(5, 5), QColor(Qt::black));
        // The dot was made at width 1, so 9,5 is white. With the size and the black dot this shows
        // that the file holds the drawing itself.
        QCOMPARE(again.pixel(9, 5), QColor(Qt::white));
    }
}

// A text typed and not yet ended with Enter is work on the drawing: Yes to the question
// writes it onto the drawing, which goes to its file with it.
void tst_frmVimsey::typedTextIsSavedWithTheDrawing()
{
    testing::Sandbox sandbox;
    const QString target = sandbox.driveC() + "/card.png";
    {
        Paint paint(QSize(200, 100));
        frmVimsey &w = paint.window;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::mouseClick(testing::control<QToolButton>(&w, "cmdTekst"), Qt::LeftButton);
        auto *Picture1 = testing::control<pictures::PaintCanvas>(&w, "Picture1");
        mouse(Picture1, QEvent::MouseButtonPress, QPoint(20, 20), Qt::LeftButton, Qt::LeftButton);
        mouse(Picture1, QEvent::MouseButtonRelease, QPoint(20, 20), Qt::LeftButton, Qt::NoButton);
        QTest::keyClicks(testing::control<QLineEdit>(&w, "txtText"), "Hello");
        // The typed word is still in the box alone. Had it been drawn already, the check at the
        // end would not prove that the Yes wrote it.
        QCOMPARE(Picture1->image(), filled(QSize(200, 100), Qt::white));
        sandbox.prompts.answers << platform::Prompts::Answer::Yes;
        sandbox.prompts.texts << target;
        QTest::mouseClick(testing::control<QPushButton>(&w, "SSCommand1"), Qt::LeftButton);
        QCOMPARE(sandbox.prompts.messages(), QStringList{"Do you want to save New Drawing"});
        QCOMPARE(sandbox.process.exits, QList<int>{0});
    }
    Paint again;
    again.window.show();
    sandbox.prompts.texts << target;
    choose(again.window, "File", "ID_Open");
    const QImage saved = testing::control<pictures::PaintCanvas>(&again.window, "Picture1")->image();
    QCOMPARE(saved.size(), QSize(200, 100));
    // Any pixel that is not white will do, as nothing but the text was put on this canvas.
    QVERIFY2(saved != filled(QSize(200, 100), Qt::white), "the text typed is in the file");
}

void tst_frmVimsey::flipsAndInvertAreChanges()
{
    testing::Sandbox sandbox;
    QImage picture = filled(QSize(30, 20), Qt::white);
    // One red pixel in a corner is enough to follow each flip, as every corner it can move to is a
    // different point.
    picture.setPixelColor(0, 0, Qt::red);
    Paint paint;
    frmVimsey &w = paint.window;
    auto *Picture1 = testing::control<pictures::PaintCanvas>(&w, "Picture1");
    QVERIFY(Picture1);
    Picture1->setPicture(picture);
    QGuiApplication::clipboard()->setText("the user's own");

    w.SSActiveToolBars1_ToolClick("ID_FlipVert");
    QCOMPARE(Picture1->image().size(), QSize(30, 20));
    // The height is 20, so the pixel goes from row 0 to row 19 and stays in column 0.
    QCOMPARE(paint.pixel(0, 19), QColor(Qt::red));
    QCOMPARE(paint.pixel(0, 0), QColor(Qt::white));
    QVERIFY(w.Modified());

    // Left to right: the size stays.
    store(sandbox, w);
    w.SSActiveToolBars1_ToolClick("ID_FlipHori");
    QCOMPARE(Picture1->image().size(), QSize(30, 20));
    // The flip starts from the picture as the first one left it: the pixel in row 19 moves from
    // column 0 to column 29.
    QCOMPARE(paint.pixel(29, 19), QColor(Qt::red));
    QCOMPARE(paint.pixel(0, 19), QColor(Qt::white));
    QVERIFY(w.Modified());

    store(sandbox, w);
    w.SSActiveToolBars1_ToolClick("ID_Invert");
    int red = 0;
    int cyan = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            // A comparison adds 1 where it holds and 0 where it does not. Inverting turns the
            // white into black and the one red pixel into cyan, so a single cyan pixel and no red
            // one remain.
            red += paint.pixel(x, y) == QColor(Qt::red);
            cyan += paint.pixel(x, y) == QColor(Qt::cyan);
            QVERIFY(paint.pixel(x, y) == QColor(Qt::black) || paint.pixel(x, y) == QColor(Qt::cyan));
        }
    QCOMPARE(red, 0);
    QCOMPARE(cyan, 1);
    QVERIFY(w.Modified());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("the user's own"));

    // A change of the whole picture is asked about like a stroke.
    sandbox.prompts.answers << platform::Prompts::Answer::No;
    w.SSActiveToolBars1_ToolClick("ID_New");
    // The text differs from that for a new drawing because store() has given this one a file.
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Do you want to save changes"});
}

void tst_frmVimsey::clipboardCommands()
{
    testing::Sandbox sandbox;
    Paint paint(QSize(30, 20));
    frmVimsey &w = paint.window;
    run(w, "palette L 79,0; tool cmdRechthoekgevuld; press L 0,0; release L 9,9");
    w.SSActiveToolBars1_ToolClick("ID_CopyImage");
    auto *Picture1 = testing::control<pictures::PaintCanvas>(&w, "Picture1");
    QVERIFY(Picture1);
    // The clipboard may hand back the image in another format, and == would then fail on equal
    // pixels, so it is brought to the format of the canvas first.
    QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), Picture1->image());

    store(sandbox, w);
    w.SSActiveToolBars1_ToolClick("ID_CutImage");
    // The canvas is left in the back colour, which is still white, at its old size.
    QCOMPARE(Picture1->image(), filled(QSize(30, 20), Qt::white));
    QVERIFY(w.Modified());

    store(sandbox, w);
    QGuiApplication::clipboard()->setImage(filled(QSize(12, 7), Qt::blue));
    w.SSActiveToolBars1_ToolClick("ID_Paste");
    // Pasting replaces the whole picture, so the canvas takes the size of the image pasted.
    QCOMPARE(Picture1->image().size(), QSize(12, 7));
    QCOMPARE(paint.pixel(3, 3), QColor(Qt::blue));
    QVERIFY(w.Modified());

    // No picture on the clipboard: nothing changes.
    store(sandbox, w);
    // Setting text also removes the image that was on the clipboard, so there is nothing left to
    // paste.
    QGuiApplication::clipboard()->setText("words");
    w.SSActiveToolBars1_ToolClick("ID_Paste");
    QCOMPARE(Picture1->image().size(), QSize(12, 7));
    QVERIFY(!w.Modified());
}

void tst_frmVimsey::backGroundAsksBeforeErasingTheDrawing()
{
    testing::Sandbox sandbox;
    Paint paint(QSize(30, 20));
    frmVimsey &w = paint.window;
    auto *Picture1 = testing::control<pictures::PaintCanvas>(&w, "Picture1");
    QVERIFY(Picture1);
    // The canvas now has no picture put in, just what is drawn on it. The background can then
    // cover everything, in contrast to the second half of this test.
    Picture1->setEmptyPicture();
    run(w, "press L 5,5; release L 5,5; palette R 79,0");
    // Refused (No is the default): the drawing stays.
    w.SSActiveToolBars1_ToolClick("ID_BackGround");
    QCOMPARE(sandbox.prompts.messages(),
             QStringList{"Painting the background erases what is drawn. Do you want to paint it?"});
    QCOMPARE(paint.pixel(5, 5), QColor(Qt::black));
    sandbox.prompts.answers << platform::Prompts::Answer::Yes;
    w.SSActiveToolBars1_ToolClick("ID_BackGround");
    // After the Yes the dot is gone and the whole canvas is red. The stroke was erased together
    // with the old background.
    QCOMPARE(Picture1->image(), filled(QSize(30, 20), Qt::red));
    QVERIFY(w.Modified());

    // A picture put in stays under the new background.
    QImage picture = filled(QSize(30, 20), Qt::white);
    picture.setPixelColor(1, 1, Qt::blue);
    Picture1->setPicture(picture);
    run(w, "press L 5,5; release L 5,5; palette R 79,128");
    sandbox.prompts.answers << platform::Prompts::Answer::Yes;
    w.SSActiveToolBars1_ToolClick("ID_BackGround");
    // The picture covers the canvas, so the green ground does not show. The blue pixel came with
    // the picture and stays, while the dot drawn at 5,5 afterwards is gone and shows the picture's
    // white again.
    QCOMPARE(paint.pixel(1, 1), QColor(Qt::blue));
    QCOMPARE(paint.pixel(5, 5), QColor(Qt::white));
}

void tst_frmVimsey::zoomLevels_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<double>("factor");
    QTest::newRow("25 %") << "ID_Z25" << 0.25;
    QTest::newRow("50 %") << "ID_Z50" << 0.5;
    QTest::newRow("75 %") << "ID_Z75" << 0.75;
    QTest::newRow("200 %") << "ID_Z200" << 2.0;
    QTest::newRow("400 %") << "ID_Z400" << 4.0;
}

// Every zoom level shows the canvas itself, and the tools draw on it there, in the
// picture's own pixels.
void tst_frmVimsey::zoomLevels()
{
    QFETCH(QString, tool);
    QFETCH(double, factor);
    testing::Sandbox sandbox;
    Paint paint(QSize(40, 40));
    frmVimsey &w = paint.window;
    w.show();
    QGuiApplication::clipboard()->setText("the user's own");

    w.SSActiveToolBars1_ToolClick(tool);
    auto *Picture1 = testing::control<pictures::PaintCanvas>(&w, "Picture1");
    QVERIFY(Picture1);
    QCOMPARE(Picture1->zoom(), factor);
    // The widget grows or shrinks while the picture keeps its 40 by 40 pixels: at 25 % it is 10 by
    // 10 on screen, at 400 % it is 160 by 160.
    QCOMPARE(Picture1->size(), QSize(qRound(40 * factor), qRound(40 * factor)));
    QCOMPARE(Picture1->image().size(), QSize(40, 40));
    QVERIFY(Picture1->isVisible());
    auto *SSActiveToolBars1 = toolbarOf(w);
    QVERIFY(SSActiveToolBars1);
    QVERIFY(SSActiveToolBars1->tool(tool)->isChecked());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("the user's own"));

    // A filled box dragged on screen lands on the picture's pixels under the pointer.
    const auto onScreen = [factor](int x, int y) { return QString("%1,%2").arg(qRound(x * factor)).arg(qRound(y * factor)); };
    run(w, "tool cmdRechthoekgevuld; press L " + onScreen(10, 10) + "; move L " + onScreen(20, 20) + "; release L "
               + onScreen(20, 20));
    QCOMPARE(paint.pixel(15, 15), QColor(Qt::black));
    QCOMPARE(paint.pixel(25, 25), QColor(Qt::white));
    QCOMPARE(paint.pixel(5, 5), QColor(Qt::white));
    QVERIFY(w.Modified());

    w.SSActiveToolBars1_ToolClick("ID_ZNormal");
    QCOMPARE(Picture1->zoom(), 1.0);
    QCOMPARE(Picture1->size(), QSize(40, 40));
    // The zoom entries exclude each other, so returning to normal size must take the mark from the
    // level chosen before.
    QVERIFY(!SSActiveToolBars1->tool(tool)->isChecked());
    QVERIFY(SSActiveToolBars1->tool("ID_ZNormal")->isChecked());
}

// File Print goes through the print dialog to a page: the drawing one inch in, four
// inches wide.
void tst_frmVimsey::printPlacesThePictureAnInchIn()
{
    testing::Sandbox sandbox;
    Paint paint(QSize(60, 40));
    frmVimsey &w = paint.window;
    run(w, "palette L 79,0; tool cmdRechthoekgevuld; press L 0,0; release L 59,39");
    QGuiApplication::clipboard()->setText("the user's own");
    const QString pdf = sandbox.driveC() + "/page.pdf";
    // Stands in for the user in the print dialog: it sends the page to a PDF file, and true means
    // that printing was confirmed. It holds `pdf` by reference, so the string has to live until
    // the command below has run.
    sandbox.prompts.printer = [&pdf](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    w.SSActiveToolBars1_ToolClick("ID_Print");
    QCOMPARE(sandbox.prompts.asked.last().kind, QStringLiteral("print"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("the user's own"));

    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(pdf);
    QVERIFY(document);
    QCOMPARE(document->numPages(), 1);
    // At 72 dots to the inch: the picture starts one inch in, four inches wide.
    const QImage page = document->page(0)->renderToImage(72, 72);
    const auto isRed = [&](int x, int y) {
        const QColor c = page.pixelColor(x, y);
        // Loose limits are used instead of pure red, since printing and rendering may alter the
        // colour slightly.
        return c.red() > 200 && c.green() < 60 && c.blue() < 60;
    };
    QVERIFY(isRed(74, 74));
    QVERIFY(isRed(72 + 4 * 72 - 3, 74));
    QVERIFY(!isRed(69, 74));
    QVERIFY(!isRed(74, 69));
    QVERIFY(!isRed(72 + 4 * 72 + 3, 74));
}

// Save As writes the type chosen in the dialog, with that type's extension.
void tst_frmVimsey::saveAsWritesTheTypeChosen_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("signature");
    QTest::newRow("JPEG chosen, no extension") << "paint2" << "JPEG Filter (*.jpg *.jpeg)" << "paint2.jpg"
                                               << QByteArray("\xFF\xD8\xFF", 3);
    QTest::newRow("PNG chosen") << "paint2" << "PNG picture (*.png)" << "paint2.png" << QByteArray("\x89PNG", 4);
    // The typed extension counts without regard to capitals and is kept as typed, so no second
    // ".gif" is added.
    QTest::newRow("GIF chosen, its extension typed") << "paint2.GIF" << "Compuserve GIF (*.gif)" << "paint2.GIF"
                                                     << QByteArray("GIF8");
    // An extension of a known type in the name wins over the type chosen in the dialog: the file
    // is a PNG although the bitmap filter was picked.
    QTest::newRow("bitmap chosen, a PNG name typed") << "paint2.png" << "Windows bitmap (*.bmp)" << "paint2.png"
                                                     << QByteArray("\x89PNG", 4);
    // What follows the last point, "2004", is no known type. It is kept as part of the name, and
    // ".png" is added behind it.
    QTest::newRow("PNG chosen, points in the name") << "trip..2004" << "PNG picture (*.png)" << "trip..2004.png"
                                                    << QByteArray("\x89PNG", 4);
    QTest::newRow("all files, by the name") << "paint2.jpeg" << "All files (*)" << "paint2.jpeg"
                                            << QByteArray("\xFF\xD8\xFF", 3);
    // Neither the name nor the filter tells a type here, so the drawing is written as a bitmap and
    // gets that extension.
    QTest::newRow("all files, no name of a type") << "paint2" << "All files (*)" << "paint2.bmp" << QByteArray("BM");
}

void tst_frmVimsey::saveAsWritesTheTypeChosen()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, written);
    QFETCH(QByteArray, signature);
    testing::Sandbox sandbox;
    Paint paint(QSize(30, 20));
    frmVimsey &w = paint.window;
    run(w, "press L 5,5; release L 5,5");
    sandbox.prompts.texts << sandbox.driveC() + "/" + typed;
    sandbox.prompts.filters << filter;
    w.SSActiveToolBars1_ToolClick("ID_SaveAs");
    QVERIFY(sandbox.prompts.asked.first().items.contains("PNG picture (*.png)"));
    QVERIFY(!sandbox.prompts.asked.first().items.join(' ').contains("Alle"));
    // The folder holds just the final name, so nothing was left under the name as typed when an
    // extension was added.
    QCOMPARE(QDir(sandbox.driveC()).entryList(QDir::Files), QStringList{written});
    QCOMPARE(head(sandbox.driveC() + "/" + written, int(signature.size())), signature);
    QCOMPARE(w.windowTitle(), titleOf(sandbox.driveC() + "/" + written));
    QVERIFY(!w.Modified());
}

// A picture with transparency, opened and drawn on, keeps it in a type that holds it;
// a type that cannot is asked about first, and No writes nothing.
void tst_frmVimsey::transparencyOfAPictureOpened_data()
{
    QTest::addColumn<QString>("saveAs");  // "" saves to the file opened; else the filter chosen
    QTest::addColumn<QString>("answer");  // to the question about transparency; "" for none asked
    QTest::addColumn<QString>("written");
    QTest::newRow("Save keeps it") << "" << "" << "picture.png";
    QTest::newRow("Save As PNG keeps it") << "PNG picture (*.png)" << "" << "copy.png";
    QTest::newRow("Save As bitmap, No") << "Windows bitmap (*.bmp)" << "No" << "";
    QTest::newRow("Save As bitmap, Yes") << "Windows bitmap (*.bmp)" << "Yes" << "copy.bmp";
    QTest::newRow("Save As JPEG, Yes") << "JPEG Filter (*.jpg *.jpeg)" << "Yes" << "copy.jpg";
}

void tst_frmVimsey::transparencyOfAPictureOpened()
{
    QFETCH(QString, saveAs);
    QFETCH(QString, answer);
    QFETCH(QString, written);
    testing::Sandbox sandbox;
    const QString file = sandbox.driveC() + "/picture.png";
    // The format needs an alpha channel, because the picture must start out fully transparent with
    // a half-transparent disc on it.
    QImage picture(400, 300, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 0, 0, 128));
        painter.drawEllipse(QPoint(200, 150), 100, 100);
    }
    QVERIFY(picture.save(file));
    Paint paint;
    frmVimsey &w = paint.window;
    sandbox.prompts.texts << file;
    w.SSActiveToolBars1_ToolClick("ID_Open");
    // The line runs at y 10, above the disc, which covers y 50 to 250. It thus crosses ground that
    // was transparent and shows that drawing there leaves the rest as it was.
    run(w, "tool cmdTekenen; press L 10,10; move L 390,10; release L 390,10");
    QVERIFY(w.Modified());

    if (saveAs.isEmpty()) {
        w.SSActiveToolBars1_ToolClick("ID_Save");
    } else {
        sandbox.prompts.texts << sandbox.driveC() + "/copy";
        sandbox.prompts.filters << saveAs;
        if (!answer.isEmpty())
            sandbox.prompts.answers << answerNamed(answer);
        w.SSActiveToolBars1_ToolClick("ID_SaveAs");
    }
    const QStringList asked = sandbox.prompts.messages();
    QCOMPARE(asked.size(), answer.isEmpty() ? 0 : 1);
    if (!answer.isEmpty())
        QVERIFY(asked.first().contains("transparent"));
    // The drawing counts as saved exactly where a file was written; a refused save leaves it
    // modified.
    QCOMPARE(w.Modified(), written.isEmpty());
    if (written.isEmpty()) {
        QCOMPARE(QDir(sandbox.driveC()).entryList(QDir::Files), QStringList{"picture.png"});
        return;
    }
    QCOMPARE(w.windowTitle(), titleOf(sandbox.driveC() + "/" + written));

    const QImage back = QImage(sandbox.driveC() + "/" + written).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(back.size(), QSize(400, 300));
    QCOMPARE(back.pixelColor(10, 10), QColor(Qt::black));  // the pencil line
    if (answer.isEmpty()) {
        // The point 20,280 lies outside both the disc and the line, so it must still be fully
        // transparent. The disc's alpha of 128 may be off by one, as rounding between formats can
        // cause.
        QCOMPARE(back.pixelColor(20, 280).alpha(), 0);
        QVERIFY(qAbs(back.pixelColor(200, 150).alpha() - 128) <= 1);
        QCOMPARE(back.pixelColor(200, 150).red(), 255);
    } else {
        // Laid on white.
        QCOMPARE(back.pixelColor(20, 280).alpha(), 255);
        QVERIFY(back.pixelColor(20, 280).lightness() > 245);
        // Red with alpha 128 laid on white keeps its full red, and green and blue become 255 * (1
        // - 128 / 255) = 127. The margins allow for the losses of JPEG.
        const QColor disc = back.pixelColor(200, 150);
        QVERIFY(disc.red() > 240 && qAbs(disc.green() - 127) < 10 && qAbs(disc.blue() - 127) < 10);
    }
}

// A text typed and not yet ended with Enter survives the font button and takes the
// font chosen; the next press writes it before it starts another.
void tst_frmVimsey::pendingTextSurvivesTheFontButton()
{
    testing::Sandbox sandbox;
    Paint paint(QSize(200, 100));
    frmVimsey &w = paint.window;
    w.show();
    run(w, "tool cmdTekst; press L 10,10; release L 10,10");
    auto *txtText = testing::control<QLineEdit>(&w, "txtText");
    QVERIFY(txtText);
    QVERIFY(txtText->isVisible());
    QTest::keyClicks(txtText, "Hi");
    testing::control<QPushButton>(&w, "cmdFont")->click();
    auto *font1 = testing::control<QWidget>(&w, "font1");
    QVERIFY(font1);
    QVERIFY(font1->isVisible());
    auto *apply = font1->findChild<QPushButton *>("cmdApply");
    QVERIFY(apply);
    apply->click();
    // Choosing a font neither writes the text onto the picture nor clears the box, so typing can
    // go on.
    QCOMPARE(txtText->text(), QStringLiteral("Hi"));
    QVERIFY(txtText->isVisible());
    auto *Picture1 = testing::control<pictures::PaintCanvas>(&w, "Picture1");
    QVERIFY(Picture1);
    // The picture is kept just before the second press, so the change seen after it is due to that
    // press and not to the font button.
    const QImage before = Picture1->image();
    run(w, "press L 100,60; release L 100,60");
    QVERIFY(Picture1->image() != before);  // "Hi" written at the first point
    // The box is open again at the new point and empty; otherwise the first text would be written
    // a second time.
    QCOMPARE(txtText->text(), QString());
}

void tst_frmVimsey::helpTip()
{
    testing::Sandbox sandbox;
    Paint paint;
    QEvent enter(QEvent::Enter);
    // The pointer is made to enter the button first, because the tip is read in the state it has
    // after that event.
    QApplication::sendEvent(testing::control<QPushButton>(&paint.window, "CmdHelp"), &enter);
    QVERIFY(testing::control<QPushButton>(&paint.window, "CmdHelp")->toolTip().startsWith("Picture Draw / Paint:"));
    QVERIFY(pictures::UserDatabase);
}

// A stroke on the drawing is pending work that no control drops without a question.
void tst_frmVimsey::entrySweep()
{
    testing::EntrySweep sweep;
    sweep.open = [](testing::Sandbox &) {
        // The window is made on the heap because it must outlive this function, so Paint with its
        // fixed lifetime cannot be used. The canvas is set up just as Paint does it.
        auto *w = new frmVimsey;
        testing::control<pictures::PaintCanvas>(w, "Picture1")->setPicture(filled(QSize(120, 120), Qt::white));
        // Takes over the part of Paint's destructor: the frame goes when the window is destroyed,
        // so the next window opened by the sweep starts without an old one.
        QObject::connect(w, &QObject::destroyed, [] { MDIForm1::destroyInstance(); });
        w->show();
        w->activateWindow();
        return w;
    };
    sweep.edit = [](QWidget *) {};  // the drawing is open as the window shows it
    // The cast relies on `open` above returning a frmVimsey. The single pencil dot is enough to
    // make the drawing modified.
    sweep.change = [](QWidget *window) { run(*static_cast<frmVimsey *>(window), "press L 5,5; release L 5,5"); };
    testing::sweepWaysOut(sweep);
}

// QTEST_MAIN writes a main() that sets up the QApplication the widgets need. The .moc file is
// included below because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(tst_frmVimsey)
#include "tst_frmVimsey.moc"
