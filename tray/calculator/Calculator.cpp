/*
 * Builds the calculator window in code and hands the arithmetic to one engine that every window in
 * the process shares. A click on a key calls the engine, and afterKey() then copies the engine's
 * readout and tape text into the widgets. Form_Load() sets up the engine and the window's size
 * once the widgets exist. The "Tag" property of the enlarge button records the tape's size, and
 * both the button's handler and event() take the window's height from it. Copying and printing
 * read the text from the tape widget, not from the engine.
 */
#include "Calculator.h"

#include "tray/frame/trayPictures.h"

#include "common/ui/ColorButtonStyle.h"
#include "common/ui/FittedLabel.h"
#include "common/ui/GradientPanel.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>

namespace tray {

namespace {

// Sizes here are in twips, 1/1440 inch, and go through ui::twipsToPixels() or ui::twipsRect()
// before Qt sees them. At 96 dpi 15 twips make a pixel, so 4770 is 318 pixels.
constexpr int kWidth = 4770;
constexpr int kHeight = 5400;
constexpr int kEnlargedHeight = 8140;
constexpr int kTapeHeight = 1530;
// The tape starts at 3330, so enlarged it ends at 7330, just above the copy and print buttons at
// 7380 and 7395. A change here has to keep that gap.
constexpr int kEnlargedTapeHeight = 4000;

}  // namespace

// The local static is built on the first call and lives until the program ends, so the engine
// outlasts each dialog. Whatever one window sets on it holds for the others too.
calc::Engine &Calculator::engine()
{
    static calc::Engine theCalculator;
    return theCalculator;
}

// A null separator is replaced by the first character of the default locale's decimal point. It is
// settled before the body runs, because the caption of the Decimal key and Form_Load() both use
// it.
Calculator::Calculator(QWidget *parent, QChar decimalSeparator)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_separator(decimalSeparator.isNull() ? QLocale().decimalPoint().at(0) : decimalSeparator)
{
    setObjectName(QStringLiteral("Calculator"));
    setWindowTitle(QStringLiteral("Calculator"));
    setWindowIcon(menuPicture(QStringLiteral("Cal")));
    QPalette look = palette();
    look.setColor(QPalette::Window, QColor(64, 64, 64));
    setPalette(look);
    setAutoFillBackground(true);

    // The splash panel: a dark backdrop with a lighter band behind the keys.
    const auto ticks = [](QPainter &p, const QRect &r) {
        // Short ticks down the left edge, 12 pixels apart: a panel 40 pixels high gets them at y =
        // 6, 18 and 30.
        p.setPen(QColor(110, 110, 125));
        for (int y = 6; y < r.height(); y += 12)
            p.drawLine(0, y, 6, y);
    };
    SSSplash1 = new ui::GradientPanel({{0, QColor(40, 40, 48)}, {0.45, QColor(84, 84, 96)}, {1, QColor(30, 30, 36)}},
                                      ui::GradientPanel::Direction::Down, this, ticks);
    SSSplash1->setObjectName(QStringLiteral("SSSplash1"));
    // The panel has the enlarged height from the start; at the normal height the window just cuts
    // off its lower part, so nothing has to be resized later.
    SSSplash1->setGeometry(ui::twipsRect(0, 0, kWidth, kEnlargedHeight));

    SbPic = new QPushButton(SSSplash1);
    SbPic->setObjectName(QStringLiteral("SbPic"));
    SbPic->setIcon(menuPicture(QStringLiteral("Cal")));
    SbPic->setIconSize(QSize(24, 24));
    SbPic->setFlat(true);
    SbPic->setFocusPolicy(Qt::NoFocus);
    SbPic->setGeometry(ui::twipsRect(60, 15, 600, 600));

    Label1 = new QLabel(QStringLiteral("Olvane Calculator"), SSSplash1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    Label1->setGeometry(ui::twipsRect(780, 0, 3200, 255));

    dxColorBtn2 = new QPushButton(QStringLiteral("X"), SSSplash1);
    dxColorBtn2->setObjectName(QStringLiteral("dxColorBtn2"));
    dxColorBtn2->setStyleSheet(ui::colorButtonStyle(Qt::black, Qt::white));
    dxColorBtn2->setFocusPolicy(Qt::NoFocus);
    dxColorBtn2->setGeometry(ui::twipsRect(4065, 15, 645, 600));
    // reject() closes the dialog as Escape does. The engine is not touched.
    connect(dxColorBtn2, &QPushButton::clicked, this, &QDialog::reject);

    SSFrame1 = new QWidget(SSSplash1);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    SSFrame1->setGeometry(ui::twipsRect(780, 255, 3165, 3015));

    Readout = new ui::FittedLabel(SSFrame1);
    Readout->setObjectName(QStringLiteral("Readout"));
    Readout->setFrameStyle(QFrame::Box | QFrame::Plain);
    Readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont readoutFont(QStringLiteral("MS Sans Serif"));
    readoutFont.setPointSize(12);
    readoutFont.setBold(true);
    Readout->setBaseFont(readoutFont);
    Readout->setStyleSheet(QStringLiteral("color: rgb(168, 223, 186); background-color: rgb(64, 64, 64); "
                                          "border: 1px solid rgb(168, 223, 186); padding-right: 3px;"));
    Readout->setGeometry(ui::twipsRect(30, 30, 3105, 375));

    // Four rows of keys under the readout, five columns.
    const QColor digitFace(255, 192, 128), opFace(192, 255, 255), equalsFace(192, 255, 192), clearFace(255, 128, 128);
    // A step is the key's 560 plus a gap, 61 across and 70 down. Digit 5 in row 1, column 1 lands
    // at left 30 + 621 = 651 and top 480 + 630 = 1110.
    const auto left = [](int column) { return 30 + column * 621; };
    const auto top = [](int row) { return 480 + row * 630; };
    // Number[d] can only replace an entry that exists, so the list is filled to ten first.
    for (int d = 0; d <= 9; ++d)
        Number << nullptr;
    // Row, then column, indexed by the digit: 7, 8 and 9 are in the top row and 0 is in the bottom
    // one.
    const int digitPlaces[10][2] = {{3, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 0}, {1, 1}, {1, 2}, {0, 0}, {0, 1}, {0, 2}};
    for (int d = 0; d <= 9; ++d) {
        // Zero covers columns 0 and 1 with the gap between them: 30 + 1181 = 1211, the right edge
        // of the key above in column 1. The decimal key therefore goes in column 2.
        const int width = d == 0 ? 621 + 560 : 560;
        Number[d] = key(QString::number(d), nullptr, digitFace, left(digitPlaces[d][1]), top(digitPlaces[d][0]), width);
        Number[d]->setObjectName(QStringLiteral("Number_%1").arg(d));
        connect(Number[d], &QPushButton::clicked, this, [this, d] {
            engine().digit(d);
            afterKey();
        });
    }
    // Operator(0) "/", (1) "+", (2) "x", (3) "-", (4) "=".
    const struct {
        // The caption is what the key shows and op is what the engine works with; they differ for
        // multiplication, "x" against '*'. The engine receives both, and "=" goes the same way as
        // the other operators.
        const char *caption;
        QChar op;
        int row, column;
        QColor face;
    } operators[] = {{"/", QLatin1Char('/'), 2, 4, opFace},
                     {"+", QLatin1Char('+'), 1, 3, opFace},
                     {"x", QLatin1Char('*'), 2, 3, opFace},
                     {"-", QLatin1Char('-'), 1, 4, opFace},
                     {"=", QLatin1Char('='), 3, 3, equalsFace}};
    for (int i = 0; i < 5; ++i) {
        const auto &o = operators[i];
        QPushButton *b = key(QLatin1String(o.caption), nullptr, o.face, left(o.column), top(o.row), 560);
        b->setObjectName(QStringLiteral("Operator_%1").arg(i));
        // Copies for the lambda to hold: o refers to the local array, which is gone when a click
        // arrives after the constructor.
        const QChar op = o.op;
        const QString caption = QLatin1String(o.caption);
        connect(b, &QPushButton::clicked, this, [this, op, caption] {
            engine().operate(op, caption);
            afterKey();
        });
        Operator << b;
    }
    // The click passes no character. The engine learns the separator in Form_Load() from the same
    // m_separator, so the caption and the engine agree.
    Decimal = key(QString(m_separator), "Decimal", digitFace, left(2), top(3), 560);
    connect(Decimal, &QPushButton::clicked, this, [this] {
        engine().point();
        afterKey();
    });
    Percent = key(QStringLiteral("%"), "Percent", opFace, left(4), top(3), 560);
    connect(Percent, &QPushButton::clicked, this, [this] {
        engine().percent();
        afterKey();
    });
    Cancel = key(QStringLiteral("C"), "Cancel", clearFace, left(3), top(0), 560);
    connect(Cancel, &QPushButton::clicked, this, [this] {
        engine().clear();
        afterKey();
    });
    CancelEntry = key(QStringLiteral("CE"), "CancelEntry", clearFace, left(4), top(0), 560);
    connect(CancelEntry, &QPushButton::clicked, this, [this] {
        engine().clearEntry();
        afterKey();
    });

    SSActiveToolBars1 = new ui::ToolBars(QStringLiteral("SSActiveToolBars1"), SSSplash1);
    // The white caption needs a dark face in every state, the one after its menu too.
    SSActiveToolBars1->setStyleSheet(QStringLiteral(
        "QToolBar { background: transparent; border: none; } "
        "QToolButton { color: white; background: transparent; border: 1px solid transparent; border-radius: 3px; } "
        "QToolButton:hover, QToolButton:pressed, QToolButton:open { background: rgb(96, 96, 110); "
        "border-color: rgb(150, 150, 165); }"));
    SSActiveToolBars1->beginBand(QStringLiteral("ToolBar1"));
    SSActiveToolBars1->addMenuTool(QStringLiteral("ID_Ticker"), QStringLiteral("Ticker"));
    SSActiveToolBars1->addMenuItem(QStringLiteral("ID_Ticker"), QStringLiteral("ID_Copy"), QStringLiteral("Copy"));
    SSActiveToolBars1->addMenuItem(QStringLiteral("ID_Ticker"), QStringLiteral("ID_Print"), QStringLiteral("Print"));
    // "Show" is in the tool set but on no bar.
    SSActiveToolBars1->defineTool(QStringLiteral("ID_Show"), QStringLiteral("Show"), QString(),
                                  ui::ToolBars::ToolKind::TwoState);
    SSActiveToolBars1->setGeometry(ui::twipsRect(780, 3330, 1500, 420));
    // The menu items and the tool share this one signal, and toolClick() tells them apart by id.
    // An id changed above has to change there as well.
    connect(SSActiveToolBars1, &ui::ToolBars::toolClick, this, &Calculator::toolClick);

    txtDisplay = new QPlainTextEdit(SSSplash1);
    txtDisplay->setObjectName(QStringLiteral("txtDisplay"));
    // The tape can be selected with the mouse but not typed into.
    txtDisplay->setReadOnly(true);
    txtDisplay->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // One entry per line: a long figure scrolls rather than running on to the next line.
    txtDisplay->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtDisplay->setGeometry(ui::twipsRect(2715, 3330, 1875, kTapeHeight));

    CmdMax = new QPushButton(SSSplash1);
    CmdMax->setObjectName(QStringLiteral("CmdMax"));
    CmdMax->setToolTip(QStringLiteral("Enlarge or shrink the tape"));
    CmdMax->setIcon(style()->standardIcon(QStyle::SP_TitleBarUnshadeButton));
    CmdMax->setFocusPolicy(Qt::NoFocus);
    // The tag names what the next click does: "Max" means that the tape is small now.
    CmdMax->setProperty("Tag", QStringLiteral("Max"));
    CmdMax->setGeometry(ui::twipsRect(2355, 4230, 315, 345));
    connect(CmdMax, &QPushButton::clicked, this, &Calculator::CmdMax_Click);

    const QString darkGreen = ui::colorButtonStyle(QColor(0, 100, 0), Qt::white);
    dxColorBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QString(), SSSplash1);
    dxColorBtn1->setObjectName(QStringLiteral("dxColorBtn1"));
    dxColorBtn1->setToolTip(QStringLiteral("Copy"));
    dxColorBtn1->setStyleSheet(darkGreen);
    dxColorBtn1->setFocusPolicy(Qt::NoFocus);
    // This lies below the normal height of 5400, so the button comes into view when the window is
    // enlarged.
    dxColorBtn1->setGeometry(ui::twipsRect(3390, 7380, 300, 315));
    connect(dxColorBtn1, &QPushButton::clicked, this, &Calculator::copyTape);
    dxColorBtn3 = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QString(), SSSplash1);
    dxColorBtn3->setObjectName(QStringLiteral("dxColorBtn3"));
    dxColorBtn3->setToolTip(QStringLiteral("Print"));
    dxColorBtn3->setStyleSheet(darkGreen);
    dxColorBtn3->setFocusPolicy(Qt::NoFocus);
    dxColorBtn3->setGeometry(ui::twipsRect(3750, 7395, 315, 330));
    connect(dxColorBtn3, &QPushButton::clicked, this, &Calculator::printTape);

    // Comes last because it fills Readout and txtDisplay and gives the tape the focus, so both
    // must exist.
    Form_Load();
}

// Makes one key on SSFrame1, which owns it; left, top and width are twips within that frame. With
// a null name the caller sets the object name, as the digits and operators do with their numbers.
QPushButton *Calculator::key(const QString &caption, const char *name, const QColor &face, int left, int top, int width)
{
    auto *b = new QPushButton(caption, SSFrame1);
    if (name)
        b->setObjectName(QLatin1String(name));
    b->setStyleSheet(ui::colorButtonStyle(face));
    // The keyboard does not reach the keys: only the mouse presses them.
    b->setFocusPolicy(Qt::NoFocus);
    // Push buttons in a QDialog are auto-default, and the dialog's default button answers Enter
    // even without the focus.
    b->setAutoDefault(false);
    b->setGeometry(ui::twipsRect(left, top, width, 560));
    return b;
}

// Puts the separator, the tape setting and the division handler in place before load(), then shows
// what the engine holds through afterKey().
void Calculator::Form_Load()
{
    calc::Engine &e = engine();
    e.setDecimalSeparator(m_separator);
    e.setTapeKept(true);
    // The engine keeps this handler after the dialog is gone, so it captures nothing; a captured
    // this would be left dangling.
    e.onDivisionByZero = [] {
        platform::services().prompts().inform(QStringLiteral("Division by zero is not possible"), QString(),
                                              platform::Prompts::Icon::Exclamation);
    };
    e.load();
    afterKey();
    setFixedWidth(ui::twipsToPixels(kWidth));
    setHeightTwips(kHeight);
    // The size is fixed first because centring uses width() and height(). The horizontal place
    // stays, but the vertical one is replaced when event() sees the window being shown.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    // The keys refuse the focus, so the tape takes it.
    txtDisplay->setFocus();
}

QString Calculator::InputKind() const
{
    return calc::keyKindText(engine().lastKeyKind());
}

// Turns the engine's '*' back into the "x" on the key; any other operator is returned as it
// stands.
QString Calculator::PendingOp() const
{
    const QChar op = engine().pendingOperator();
    return op == QLatin1Char('*') ? QStringLiteral("x") : QString(op);
}

void Calculator::afterKey()
{
    Readout->setFittedText(engine().readout());
    // New entries always go to the end of the tape.
    const QString tape = engine().tapeText();
    // setPlainText() drops the selection and the scroll position, so an unchanged tape is left
    // alone and a key that adds nothing to it does not disturb what the user selected.
    if (txtDisplay->toPlainText() != tape) {
        txtDisplay->setPlainText(tape);
        txtDisplay->moveCursor(QTextCursor::End);
    }
}

void Calculator::setHeightTwips(int twips)
{
    // Sets the minimum and maximum together, so the window takes the new height at once and cannot
    // be dragged to another.
    setFixedHeight(ui::twipsToPixels(twips));
}

bool Calculator::event(QEvent *event)
{
    // Each activation puts the window at its place from the top, at the height of the
    // tape's current size.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) {
        // The tag is read inside this branch because other events, such as the title change in the
        // constructor, arrive before CmdMax exists.
        const bool enlarged = CmdMax->property("Tag").toString() == QLatin1String("Min");
        setHeightTwips(enlarged ? kEnlargedHeight : kHeight);
        // x() is passed back, so a window dragged sideways stays there while its top returns to
        // 1000 twips.
        move(x(), ui::twipsToPixels(1000));
    }
    // The base class still gets the event, as QDialog has its own work to do when it is shown.
    return QDialog::event(event);
}

void Calculator::CmdMax_Click()
{
    // Tag, window height and tape height change together. event() derives the height from the tag
    // alone, so a tag left behind would bring back the old height at the next activation. Any
    // other tag changes nothing.
    const QString tag = CmdMax->property("Tag").toString();
    if (tag == QLatin1String("Max")) {
        CmdMax->setProperty("Tag", QStringLiteral("Min"));
        setHeightTwips(kEnlargedHeight);
        txtDisplay->setFixedHeight(ui::twipsToPixels(kEnlargedTapeHeight));
    } else if (tag == QLatin1String("Min")) {
        CmdMax->setProperty("Tag", QStringLiteral("Max"));
        setHeightTwips(kHeight);
        txtDisplay->setFixedHeight(ui::twipsToPixels(kTapeHeight));
    }
}

// Handles the clicks by tool id; an id not listed here is ignored.
void Calculator::toolClick(const QString &id)
{
    if (id == QLatin1String("ID_Copy"))
        copyTape();
    else if (id == QLatin1String("ID_Print"))
        printTape();
    else if (id == QLatin1String("ID_Show"))
        showOrHideTape();
}

void Calculator::showOrHideTape()
{
    const bool shown = SSActiveToolBars1->toolPressed(QStringLiteral("ID_Show"));
    SSActiveToolBars1->setToolPressed(QStringLiteral("ID_Show"), !shown);
    txtDisplay->setVisible(!shown);
    // Both widgets lie directly on SSSplash1, which starts at the window's top left, so y() +
    // height() is also the lower edge in the window. With SSFrame1 the height comes to 255 + 3015
    // + 800 = 4070 twips.
    const QWidget *bottom = shown ? SSFrame1 : static_cast<QWidget *>(txtDisplay);
    setFixedHeight(bottom->y() + bottom->height() + ui::twipsToPixels(800));
}

void Calculator::copyTape()
{
    // Takes the whole tape even when part of it is selected, unlike printTape().
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(txtDisplay->toPlainText());
}

void Calculator::printTape()
{
    // selectedText() separates lines with U+2029, not a newline. Two selected entries 12 and 7
    // become "12\n7", the form toPlainText() gives for the whole tape.
    const QString selected = txtDisplay->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    QPrinter printer;
    // Only the printer the user chooses prints; Cancel prints nothing.
    if (!platform::services().prompts().choosePrinter(printer))
        return;
    QTextDocument page;
    // With nothing selected the whole tape is printed. The text goes through a document of its
    // own, so the widget's scrolling and size do not affect the page.
    page.setPlainText(selected.isEmpty() ? txtDisplay->toPlainText() : selected);
    page.print(&printer);
}

}  // namespace tray
