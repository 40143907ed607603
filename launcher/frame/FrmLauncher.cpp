/*
 * Shows a fixed board with two columns of buttons that open the programs of the suite. The
 * constructor builds the board, and two helpers place the buttons: one only makes a button, the
 * other also ties it to a program file. A click then takes one of three paths: it starts a
 * separate program and reports a failure, opens the label maker as a modal dialog with a kind
 * preselected, or shows the desktop window, which lives in this process.
 */
#include "FrmLauncher.h"

#include "common/desktop/Form17.h"
#include "common/ui/GradientPanel.h"
#include "common/ui/Icons.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadialGradient>
#include <QRadioButton>
#include <QScreen>

namespace launcher {

namespace {

const QString kTitle = QStringLiteral("Olvane Pocketry Rivuzazo");

// Twips, turned into pixels by the ui helpers. A button is 480 high in steps of 540, which leaves
// 60 between rows; the left column ends at 240 + 3700 = 3940, short of the right one at 4200.
constexpr int kButtonWidth = 3700;
constexpr int kButtonHeight = 480;
constexpr int kRowStep = 540;
constexpr int kTop = 780;
constexpr int kColumnLeft[2] = {240, 4200};
constexpr int kWidth = 8200;
// Room for 14 rows, the length of the left column: 780 + 7560 + 180 = 8520. The last button ends
// at 780 + 13 * 540 + 480 = 8280. A fifteenth row needs the 14 raised.
constexpr int kHeight = kTop + 14 * kRowStep + 180;

}  // namespace

FrmLauncher::FrmLauncher(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmLauncher"));
    setWindowTitle(kTitle);
    // The flags are given in full because setting them replaces the whole set; leaving out the
    // maximize button suits the fixed size.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(ui::twipsSize(kWidth, kHeight));

    // The picture panel: a deep blue board with a soft light at its top left.
    const auto light = [](QPainter &p, const QRect &r) {
        // Centred a fifth across and near the top, the glow fades from alpha 70 to nothing at a
        // radius of 80 percent of the width.
        QRadialGradient glow(QPointF(r.width() * 0.2, r.height() * 0.05), r.width() * 0.8);
        glow.setColorAt(0, QColor(255, 255, 255, 70));
        glow.setColorAt(1, QColor(255, 255, 255, 0));
        p.fillRect(r, glow);
        p.setPen(QPen(QColor(255, 255, 255, 40), 1));
        p.drawLine(0, ui::twipsToPixels(kTop - 120), r.width(), ui::twipsToPixels(kTop - 120));
    };
    // A child of the window, and itself the parent of the title and the buttons, so Qt deletes
    // them all along with the board.
    SSSplash1 = new ui::GradientPanel({{0, QColor(30, 62, 112)}, {1, QColor(8, 20, 48)}},
                                      ui::GradientPanel::Direction::Diagonal, this, light);
    SSSplash1->setObjectName(QStringLiteral("SSSplash1"));
    SSSplash1->setGeometry(rect());

    Label1 = new QLabel(QStringLiteral("Rivuzazo"), SSSplash1);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont title(QStringLiteral("Verdana"));
    title.setPointSize(12);
    title.setBold(true);
    title.setItalic(true);
    Label1->setFont(title);
    // Dark red on a pale plate, so that it reads on the dark board.
    Label1->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); background-color: rgba(255, 255, 255, 200); "
                                         "border-radius: 4px; padding: 2px 8px;"));
    // The label must have its final size first, because the move below subtracts its width: its
    // right edge lands 120 twips left of the second column, however wide the text is.
    Label1->adjustSize();
    Label1->move(ui::twipsToPixels(kColumnLeft[1]) - Label1->width() - ui::twipsToPixels(120), ui::twipsToPixels(210));

    CmdClose = new QPushButton(QStringLiteral("X"), SSSplash1);
    CmdClose->setObjectName(QStringLiteral("CmdClose"));
    CmdClose->setToolTip(QStringLiteral("Close"));
    CmdClose->setStyleSheet(QStringLiteral("QPushButton { background-color: white; color: black; font-weight: bold; "
                                           "border: 1px solid #303030; border-radius: 3px; } "
                                           "QPushButton:pressed { background-color: #d0d0d0; }"));
    CmdClose->setGeometry(ui::twipsRect(kWidth - 480, 60, 390, 330));
    connect(CmdClose, &QPushButton::clicked, this, &QWidget::close);

    const auto family = [](const char *title) { return QStringLiteral("Olvane ") + QLatin1String(title); };
    // The two numbers are column and row, both counted from 0. The file name starts with a
    // backslash, which startProgram cuts off again for its messages.
    CmdPicBrowser = programButton("CmdPicBrowser", family("Photo Browser"), QStringLiteral("emblem-photos"), 0, 0,
                                  QStringLiteral("\\Pennor.exe"));
    CmdMergePic = programButton("CmdMergePic", family("Merge Picture"), QStringLiteral("insert-image"), 0, 1,
                                QStringLiteral("\\Saltro.exe"));
    CmdPicDraw = programButton("CmdPicDraw", family("Picture Draw"), QStringLiteral("applications-graphics"), 0, 2,
                               QStringLiteral("\\Vimsey.exe"));
    CmdContacts = programButton("CmdContacts", family("Contact Brief View"), QStringLiteral("x-office-address-book"),
                                0, 3, QStringLiteral("\\Haskel.exe"));
    CmdAddLabel = button("CmdAddLabel", family("Address Label"), QStringLiteral("mail-send"), 0, 4);
    CmdCustomLabl = button("CmdCustomLabl", family("Custom Label"), QStringLiteral("insert-text"), 0, 5);
    CmdNotebookLabel = button("CmdNotebookLabel", family("NoteBook Label"), QStringLiteral("accessories-text-editor"),
                              0, 6);
    // The first argument is the object name of a radio button in the label maker, the second the
    // heading shown there.
    connect(CmdAddLabel, &QPushButton::clicked, this,
            [this] { openLabelMaker(QStringLiteral("Option3"), QStringLiteral("Address Label")); });
    connect(CmdNotebookLabel, &QPushButton::clicked, this,
            [this] { openLabelMaker(QStringLiteral("Option4"), QStringLiteral("Notebook Label")); });
    connect(CmdCustomLabl, &QPushButton::clicked, this,
            [this] { openLabelMaker(QStringLiteral("Option5"), QStringLiteral("Custom Label")); });
    CmdFinRecord = programButton("CmdFinRecord", family("Financial Record"), QStringLiteral("x-office-spreadsheet"), 0,
                                 7, QStringLiteral("\\Mertle.Exe"));
    CmdTask = programButton("CmdTask", family("Zuvi"), QStringLiteral("appointment-new"), 0, 8,
                            QStringLiteral("\\Zuvi.exe"));
    CmdTaskView = programButton("CmdTaskView", family("Task Viewer"), QStringLiteral("task-due"), 0, 9,
                                QStringLiteral("\\TaskViewer.exe"));
    CmdWeekTimeTab = programButton("CmdWeekTimeTab", QStringLiteral("Weekly Time Table"),
                                   QStringLiteral("x-office-calendar"), 0, 10, QStringLiteral("\\Tolvern.exe"));
    CmCrockery = programButton("CmCrockery", family("Crockery"), QStringLiteral("applications-other"), 0, 11,
                               QStringLiteral("\\Crandle.exe"));
    CmdHomeInv1 = programButton("CmdHomeInv1", QStringLiteral("Sornet"), QStringLiteral("emblem-package"), 0, 12,
                                QStringLiteral("\\Sornet.exe"));
    CmdMakeup = programButton("CmdMakeup", family("Makeup"), QStringLiteral("face-smile"), 0, 13,
                              QStringLiteral("\\Pellow.exe"));

    CmdDesktop = button("CmdDesktop", family("Executive Desktop"), QStringLiteral("preferences-desktop"), 1, 0);
    connect(CmdDesktop, &QPushButton::clicked, this, &FrmLauncher::CmdDesktop_Click);
    // The doubled space belongs to the button's caption; startProgram reduces it to one for
    // messages.
    CmdCalculator = programButton("CmdCalculator", QStringLiteral("Olvane  Ticker Calculator"),
                                  QStringLiteral("accessories-calculator"), 1, 1, QStringLiteral("\\Calculator.exe"));
    CmdInterest = programButton("CmdInterest", family("Interest Calculator"), QStringLiteral("view-sort-ascending"), 1,
                                2, QStringLiteral("\\Interest.exe"));
    CmdQuillon = programButton("CmdQuillon", QStringLiteral("Date Difference Calculator"),
                               QStringLiteral("appointment-soon"), 1, 3, QStringLiteral("\\Quillon.exe"));
    CmdConversion = programButton("CmdConversion", family("Conversion"), QStringLiteral("preferences-desktop-locale"), 1,
                                  4, QStringLiteral("\\Conversion.exe"));
    CmdQuick = programButton("CmdQuick", QStringLiteral("Olvane  Quick Conversion"), QStringLiteral("system-run"), 1, 5,
                             QStringLiteral("\\Conversion1.exe"));
    CmdKelvey = programButton("CmdKelvey", family("File Manager"), QStringLiteral("system-file-manager"), 1, 6,
                              QStringLiteral("\\Kelvey.exe"));
    CmdControlPnl = programButton("CmdControlPnl", family("Windows Utility"), QStringLiteral("preferences-system"), 1, 7,
                                  QStringLiteral("\\Dravo.exe"));

    // The available area leaves out taskbars. Without a primary screen the position is left to the
    // window system.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Defined here, where Form17.h is included, so that the window held by m_desktop is destroyed with
// its full type known.
FrmLauncher::~FrmLauncher() = default;

// Makes and places a button but connects nothing; that is left to the caller. The column must be 0
// or 1, as it indexes kColumnLeft: column 1, row 2 lands at 4200 across and 780 + 2 * 540 = 1860
// down.
QPushButton *FrmLauncher::button(const char *name, const QString &caption, const QString &icon, int column, int row)
{
    auto *b = new QPushButton(ui::themeIcon(icon), caption, SSSplash1);
    b->setObjectName(QLatin1String(name));
    QFont face(QStringLiteral("Verdana"));
    face.setPointSize(9);
    b->setFont(face);
    b->setIconSize(QSize(24, 24));
    b->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding-left: 8px; color: rgb(16, 24, 48); "
                                    "background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f7fc, "
                                    "stop:1 #c9d5ea); border: 1px solid #0c1a36; border-radius: 4px; } "
                                    "QPushButton:hover { background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                    "stop:0 #ffffff, stop:1 #dfe8f7); } "
                                    "QPushButton:pressed { background-color: #aebcd8; } "
                                    "QPushButton:disabled { color: #7a8294; }"));
    b->setGeometry(ui::twipsRect(kColumnLeft[column], kTop + row * kRowStep, kButtonWidth, kButtonHeight));
    return b;
}

QPushButton *FrmLauncher::programButton(const char *name, const QString &caption, const QString &icon, int column,
                                        int row, const QString &file)
{
    QPushButton *b = button(name, caption, icon, column, row);
    // The file name is captured by value, since the reference passed in is gone by the time of a
    // click.
    connect(b, &QPushButton::clicked, this, [this, b, file] { startProgram(b, file); });
    return b;
}

void FrmLauncher::startProgram(const QPushButton *button, const QString &file)
{
    // The program named by the literal beside this one, with no command line; a second
    // click starts a further copy. The started program brings its own window forward.
    QString caption = button->text();
    caption.replace(QStringLiteral("  "), QStringLiteral(" "));
    // A program that ends at once (an error status, a crash) is said when it ends, also
    // once the board is closed: the message keeps its own copy of the names.
    const auto endedAtOnce = [caption, file](const QString &why) {
        // The services are fetched again here, because this can run long after startProgram has
        // returned. The three texts go in through one arg call, so a percent sign inside the
        // reason is not taken for a placeholder.
        platform::services().prompts().inform(
            QStringLiteral("%1 could not be started: the program %2 did not run.\n%3")
                .arg(caption, file.mid(1), why),
            kTitle, platform::Prompts::Icon::Exclamation);
    };
    platform::Services &services = platform::services();
    // There are two kinds of failure: false means that the start itself failed, and the message
    // below follows at once; a program that starts and then ends early is reported through
    // endedAtOnce.
    if (services.shell().startProgram(file, {}, endedAtOnce))
        return;
    services.prompts().inform(QStringLiteral("%1 could not be started: the program %2 is not in the program folder "
                                             "or cannot run.")
                                  .arg(caption, file.mid(1)),
                              kTitle, platform::Prompts::Icon::Exclamation);
}

// The dialog lives on the stack: exec() holds this method until it is closed, and then it is
// destroyed. Option and heading are set before exec() so that they show from the start. Both
// lookups are used unchecked, so kind and "Label14" must match object names in Combine, and
// renaming a control there means changing the names here.
void FrmLauncher::openLabelMaker(const QString &kind, const QString &heading)
{
    Combine window(m_labelMaker, this);
    // The kind and heading are the label maker's own controls, reached by name.
    window.findChild<QRadioButton *>(kind)->setChecked(true);
    window.findChild<QLabel *>(QStringLiteral("Label14"))->setText(heading);
    window.exec();
}

void FrmLauncher::CmdDesktop_Click()
{
    // One desktop for the run, shown beside the board without an owner; a second click
    // brings the same window forward.
    if (!m_desktop)
        m_desktop = std::make_unique<desk::Form17>();
    // show() alone would leave a window that is already open behind the others, so it is also
    // raised and made active.
    m_desktop->show();
    m_desktop->raise();
    m_desktop->activateWindow();
}

}  // namespace launcher
