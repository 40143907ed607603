/*
 * Builds the "Windows Utility" window, a set of tabs whose buttons and lists start Control Panel
 * applets, programs and folders. The constructor lays out the frame and the System page at once
 * and leaves the other pages until their tabs are opened, then runs the load step, which relies on
 * the widgets made before it. Three static tables supply applets and shell folders, and their row
 * order or numbers tie a click to what it starts. Clicks end in one of a few shared starters: a
 * command line, a shell "Open", or a file dialog whose choice opens with its own program. Each
 * starter reports its own failure to the user, so the handlers return nothing. Closing the window
 * ends the whole process.
 */
#include "frmControlPanel.h"

#include "utility/frame/MDIForm1.h"
#include "common/ui/AfterFirstPaint.h"
#include "common/ui/DesktopOpen.h"
#include "common/ui/HelpTip.h"
#include "common/ui/Icons.h"
#include "common/ui/SplashPanel.h"
#include "common/ui/TabPages.h"
#include "common/ui/Twips.h"
#include "utility/frame/explModule.h"
#include "platform/FileTypes.h"
#include "platform/Services.h"
#include "utility/frame/utilityModule.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QHBoxLayout>
#include <QStandardItemModel>
#include <QToolBar>
#include <QVBoxLayout>

namespace utility {

namespace {

using Prompts = platform::Prompts;

// First line of the message that ShowNotAvailable builds; the name of the function that failed is
// added beneath it.
const QString kNotAvailable = QStringLiteral("The selected function is not available on this system");
// This text and the next differ only in the final full stop. buildProgramsPage picks one of them
// for each button by address, so both have to stay named objects rather than literals at the point
// of use.
const QString kNotInstalled = QStringLiteral("This application is not installed on your system.");
const QString kNotInstalledShort = QStringLiteral("This application is not installed on your system");

}  // namespace

// Rows of the List View page. The row number is the only link between a list entry and its command
// line: buildListViewPage adds the entries in this order and cboPanel_Click indexes the table with
// the clicked row. Sorting or filtering the list on its own would start the wrong applet.
const QList<frmControlPanel::Applet> &frmControlPanel::appletTable()
{
    // The first row has no command line because it is not run as one: cboPanel_Click turns row 0
    // into a call of StartSysInfo. Another entry put in front of it would be taken for System
    // Information.
    static const QList<Applet> table = {
        {"System Information", nullptr},
        {"Add/Remove Programs Properties (Install/Uninstall)", "rundll32.exe shell32.dll,Control_RunDLL appwiz.cpl,,1"},
        {"Add/Remove Programs Properties (Windows Setup)", " rundll32.exe shell32.dll,Control_RunDLL appwiz.cpl,,2"},
        {"Add/Remove Programs Properties (Startup Disk)", " rundll32.exe shell32.dll,Control_RunDLL appwiz.cpl,,3"},
        {"Display Properties (Background)", "rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,0"},
        {"Display Properties (Screen Saver)", "rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,1"},
        {"Display Properties (Appearance)", "rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,2"},
        {"Display Properties (Settings)", "rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,3"},
        {"Regional Settings Properties (Regional Settings)", "rundll32.exe shell32.dll,Control_RunDLL intl.cpl,,0"},
        {"Regional Settings Properties (Number)", "rundll32.exe shell32.dll,Control_RunDLL intl.cpl,,1"},
        {"Regional Settings Properties (Currency)", "rundll32.exe shell32.dll,Control_RunDLL intl.cpl,,2"},
        {"Regional Settings Properties (Time)", "rundll32.exe shell32.dll,Control_RunDLL intl.cpl,,3"},
        {"Regional Settings Properties (Date)", "rundll32.exe shell32.dll,Control_RunDLL intl.cpl,,4"},
        {"Joystick Properties (Joystick)", "rundll32.exe shell32.dll,Control_RunDLL joy.cpl"},
        {"Mouse Properties", " rundll32.exe shell32.dll,Control_RunDLL main.cpl @0"},
        {"Keyboard Properties", " rundll32.exe shell32.dll,Control_RunDLL main.cpl @1"},
        {"Printers", " rundll32.exe shell32.dll,Control_RunDLL main.cpl @2"},
        {"Fonts", " rundll32.exe shell32.dll,Control_RunDLL main.cpl @3"},
        {"Microsoft Exchange Profiles", "rundll32.exe shell32.dll,Control_RunDLL mlcfg32.cpl"},
        {"Multimedia Properties (Audio)", "rundll32.exe shell32.dll,Control_RunDLL mmsys.cpl,,0"},
        {"Multimedia Properties (Viedo)", "rundll32.exe shell32.dll,Control_RunDLL mmsys.cpl,,1"},
        {"Multimedia Properties (MIDI)", "rundll32.exe shell32.dll,Control_RunDLL mmsys.cpl,,2"},
        {"Multimedia Properties (CD Music)", "rundll32.exe shell32.dll,Control_RunDLL mmsys.cpl,,3"},
        {"Multimedia Properties (Advanced)", "rundll32.exe shell32.dll,Control_RunDLL mmsys.cpl,,4"},
        {"Sounds Properties", "rundll32.exe shell32.dll,Control_RunDLL mmsys.cpl @1"},
        {"Modem Properties (General)", "rundll32.exe shell32.dll,Control_RunDLL modem.cpl"},
        {"Network (Configuration)", "rundll32.exe shell32.dll,Control_RunDLL netcpl.cpl"},
        {"Password Properties (Change Passwords)", "rundll32.exe shell32.dll,Control_RunDLL password.cpl"},
        {"System Properties (General)", "rundll32.exe shell32.dll,Control_RunDLL sysdm.cpl,,0"},
        {"System Properties (Device Manager)", "rundll32.exe shell32.dll,Control_RunDLL sysdm.cpl,,1"},
        {"System Properties (Hardware Profiles)", "rundll32.exe shell32.dll,Control_RunDLL sysdm.cpl,,2"},
        {"System Properties (Performance)", "rundll32.exe shell32.dll,Control_RunDLL sysdm.cpl,,3"},
        {"Add New Hardware Wizard", "rundll32.exe shell32.dll,Control_RunDLL sysdm.cpl @1"},
        {"Date/Time Properties", "rundll32.exe shell32.dll,Control_RunDLL timedate.cpl"},
    };
    return table;
}

// Applets of the Button View page. A row's position is used three times in buildSystemPage: for
// the object name "Icon_n", for the index passed to Icon_Click, and for the place in the grid,
// where the layout names the buttons by number. A new row belongs at the end, and it also needs a
// place in that layout.
const QList<frmControlPanel::Applet> &frmControlPanel::appletButtons()
{
    static const QList<Applet> buttons = {
        {"Add New Hardware", "rundll32.exe shell32.dll,Control_RunDLL sysdm.cpl @1"},
        {"Add/Remove Prgm", "rundll32.exe shell32.dll,Control_RunDLL appwiz.cpl,,1"},
        {"Date Time", "rundll32.exe shell32.dll,Control_RunDLL timedate.cpl"},
        {"Display", "rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,0"},
        {"Internet", "rundll32.exe shell32.dll,Control_RunDLL inetcpl.cpl,,0"},
        {"Joystick", "rundll32.exe shell32.dll,Control_RunDLL joy.cpl"},
        {"Keyboard", "rundll32.exe shell32.dll,Control_RunDLL main.cpl @1"},
        {"Modems", "rundll32.exe shell32.dll,Control_RunDLL modem.cpl"},
        {"Mouse", "rundll32.exe shell32.dll,Control_RunDLL main.cpl @0"},
        {"Multimedia", "rundll32.exe shell32.dll,Control_RunDLL mmsys.cpl,,0"},
        {"Network", "rundll32.exe shell32.dll,Control_RunDLL netcpl.cpl"},
        {"Passwords", "rundll32.exe shell32.dll,Control_RunDLL password.cpl"},
        {"Regional Settings", "rundll32.exe shell32.dll,Control_RunDLL intl.cpl,,0"},
        {"Sounds", "rundll32.exe shell32.dll,Control_RunDLL mmsys.cpl @1"},
        {"System", "rundll32.exe shell32.dll,Control_RunDLL sysdm.cpl,,0"},
    };
    return buttons;
}

// Shell folders by CSIDL, the number Windows gives to a special folder. The numbers have gaps, so
// a row is not its CSIDL: row 12 holds 16, because 11 is followed by 16. That is why each list
// item carries its number as data.
const QList<QPair<int, QString>> &frmControlPanel::shellFolderTable()
{
    static const QList<QPair<int, QString>> table = {
        {0, QStringLiteral("Desktop")},
        {1, QStringLiteral("Internet")},
        {2, QStringLiteral("Program Groups")},
        {3, QStringLiteral("Control Panel")},
        {4, QStringLiteral("Printers")},
        {5, QStringLiteral("My Documents")},
        {6, QStringLiteral("Favorites")},
        {7, QStringLiteral("Startup Menu")},
        {8, QStringLiteral("Recent Documents")},
        {9, QStringLiteral("Send To")},
        {10, QStringLiteral("Recycle Bin")},
        {11, QStringLiteral("Start Menu")},
        {16, QStringLiteral("Desktop Directory")},
        {17, QStringLiteral("My Computer")},
        {18, QStringLiteral("Network Neighborhood")},
        {19, QStringLiteral("Network Neighborhood Directory")},
        {20, QStringLiteral("Fonts")},
        {21, QStringLiteral("Document Templates")},
        {22, QStringLiteral("Start Menu (All Users)")},
        {23, QStringLiteral("Program Groups (All Users)")},
        {24, QStringLiteral("Startup Menu (All Users)")},
        {25, QStringLiteral("Desktop Directory (All Users)")},
        {26, QStringLiteral("Application Data")},
        {27, QStringLiteral("Printer Directory")},
        {29, QStringLiteral("Non-Localized Startup Menu")},
        {30, QStringLiteral("Non-Localized Startup Menu (All Users)")},
        {31, QStringLiteral("Favorites (All Users)")},
        {32, QStringLiteral("Internet Cache")},
        {33, QStringLiteral("Cookies")},
        {34, QStringLiteral("History")},
    };
    return table;
}

// The flags leave the title bar without the usual window buttons, so SSCommand1 in the panel
// serves as the close button. ShellFolderNames is filled first because the Utilities page, made
// later, looks its captions up there.
frmControlPanel::frmControlPanel(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // The window's initialise step: the folder captions by CSIDL.
    for (const auto &[csidl, caption] : shellFolderTable())
        ShellFolderNames.insert(QString::number(csidl), caption);

    setObjectName(QStringLiteral("frmControlPanel"));
    setWindowTitle(QStringLiteral("Windows Utility"));
    // A twip is 1/1440 inch, so at 96 dots per inch 9045 by 9105 twips come to 603 by 607 pixels.
    setFixedSize(ui::twipsSize(9045, 9105));

    auto *layout = ui::fillWithSplashPanel(this);
    // The layout belongs to the splash panel and not to the window, so the widgets placed in it
    // are created as children of the panel.
    QWidget *splash = layout->parentWidget();

    auto *top = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Windows Utility"), splash);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont titleFont(QStringLiteral("Times New Roman"));
    titleFont.setPointSizeF(11.25);
    titleFont.setBold(true);
    Label1->setFont(titleFont);
    Label1->setAlignment(Qt::AlignCenter);
    SSCommand1 = new QPushButton(ui::themeIcon(QStringLiteral("window-close")), QString(), splash);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    SSCommand1->setToolTip(tr("Close"));
    top->addWidget(Label1, 1);
    top->addWidget(SSCommand1);
    layout->addLayout(top);

    SSActiveToolBars1 = new QToolBar(splash);
    SSActiveToolBars1->setObjectName(QStringLiteral("SSActiveToolBars1"));
    SSActiveToolBars1->addAction(ui::themeIcon(QStringLiteral("computer")), QStringLiteral("Windows Utility"));
    layout->addWidget(SSActiveToolBars1);

    SSActiveTabs1 = new QTabWidget(splash);
    SSActiveTabs1->setObjectName(QStringLiteral("SSActiveTabs1"));
    // Made at once, unlike the other pages: Form_Load disables cmdShow, which buildSystemPage
    // creates.
    SSActiveTabs1->addTab(buildSystemPage(), QStringLiteral("System"));
    // The widgets and models of these three pages do not exist until the user opens the tab, so
    // nothing that can run earlier, Form_Load included, may touch them.
    ui::addTabMadeWhenOpened(SSActiveTabs1, QStringLiteral("Utilities"), [this](QWidget *page) { buildUtilitiesPage(page); });
    ui::addTabMadeWhenOpened(SSActiveTabs1, QStringLiteral("Programs"), [this](QWidget *page) { buildProgramsPage(page); });
    ui::addTabMadeWhenOpened(SSActiveTabs1, QStringLiteral("Open Folder"), [this](QWidget *page) { buildOpenFolderPage(page); });
    layout->addWidget(SSActiveTabs1, 1);

    auto *bottom = new QHBoxLayout;
    CmdHelp = new QPushButton(ui::themeIcon(QStringLiteral("help-browser")), QString(), splash);
    CmdHelp->setObjectName(QStringLiteral("CmdHelp"));
    CmdHelp->setFixedSize(ui::twipsSize(480, 420));
    bottom->addWidget(CmdHelp);
    bottom->addStretch(1);
    layout->addLayout(bottom);

    // Goes through QWidget::close so that closeEvent runs and the process ends with the window.
    connect(SSCommand1, &QPushButton::clicked, this, &QWidget::close);
    // The database the tip hands over becomes utility::UserDatabase, which is shared beyond this
    // window: whatever reads that variable afterwards uses the new connection.
    ui::attachHelpTip(CmdHelp, QStringLiteral("UTL0029"),
                      [](const db::DatabasePtr &database) {
                          // Where the file can only be read the tip has no connection: the
                          // program's own stays.
                          if (database)
                              utility::UserDatabase = database;
                      });

    // Kept last, since the load step works on widgets made above.
    Form_Load();
}

frmControlPanel::~frmControlPanel() = default;

// The object name is more than a label for style sheets: buildProgramsPage tells the "Windows"
// button by it, and buildOpenFolderPage finds the buttons it hides by it. The parent owns the
// button.
QPushButton *frmControlPanel::button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// Returns a page without a parent; the addTab call in the constructor takes ownership of it. The
// inner tabs follow the same pattern as the outer ones: Button View is built here and List View
// when it is opened.
QWidget *frmControlPanel::buildSystemPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    SSActiveTabs2 = new QTabWidget(page);
    SSActiveTabs2->setObjectName(QStringLiteral("SSActiveTabs2"));
    layout->addWidget(SSActiveTabs2);

    auto *buttons = new QWidget;
    auto *grid = new QGridLayout(buttons);
    // The index is captured by value, so each button keeps its own number after the loop has moved
    // on. Icon receives the buttons in table order, which the grid below depends on.
    for (int i = 0; i < appletButtons().size(); ++i) {
        QPushButton *b = button(QStringLiteral("Icon_%1").arg(i), QString::fromLatin1(appletButtons()[i].entry), buttons);
        connect(b, &QPushButton::clicked, this, [this, i] { Icon_Click(i); });
        Icon << b;
    }
    // In a button caption "&&" stands for one visible ampersand; a single one would mark a
    // keyboard shortcut instead.
    Control = button(QStringLiteral("Control"), QStringLiteral("Control && Panel"), buttons);
    cmdRun = button(QStringLiteral("cmdRun"), QStringLiteral("Run"), buttons);
    Drive1 = new QComboBox(buttons);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    cmdDiskCopy = button(QStringLiteral("cmdDiskCopy"), QString(), buttons);
    cmdDiskCopy->setIcon(ui::themeIcon(QStringLiteral("media-floppy")));
    cmdDiskCopy->setToolTip(QStringLiteral("Disk Copy"));
    cmdFormat = button(QStringLiteral("cmdFormat"), QStringLiteral("Format"), buttons);
    cmdFormatFloppy = button(QStringLiteral("cmdFormatFloppy"), QStringLiteral("Format Floppy"), buttons);
    cmdSystemProperties = button(QStringLiteral("cmdSystemProperties"), QStringLiteral("System Property"), buttons);
    cmdShutDown = button(QStringLiteral("cmdShutDown"), QStringLiteral("ShutDown/Restart"), buttons);
    cmdShow = button(QStringLiteral("cmdShow"), QStringLiteral("Show Start Button"), buttons);
    cmdHide = button(QStringLiteral("cmdHide"), QStringLiteral("Hide Start Button"), buttons);

    // Each inner list is one grid column read from top to bottom, so Icon[14], "System", stands in
    // column 0, row 4. A button left out of these lists would get no place in the grid.
    const QList<QList<QWidget *>> columns = {
        {Icon[0], Icon[1], Control, cmdRun, Icon[14]},
        {Icon[12], Icon[2], Icon[11], Icon[4], Icon[10]},
        {Icon[3], Icon[6], Icon[8], Icon[7], Icon[9], Icon[13], Icon[5]},
        {cmdFormatFloppy, cmdSystemProperties, cmdShutDown, cmdShow, cmdHide},
    };
    for (int c = 0; c < columns.size(); ++c)
        for (int r = 0; r < columns[c].size(); ++r)
            grid->addWidget(columns[c][r], r, c);
    auto *driveRow = new QHBoxLayout;
    driveRow->addWidget(cmdDiskCopy);
    driveRow->addWidget(cmdFormat);
    // The first column's five buttons fill rows 0 to 4, so the drive box and its two buttons take
    // rows 5 and 6 beneath them. The third column is the longest, with seven buttons down to row
    // 6, so row 7 is free to take the spare height.
    grid->addWidget(Drive1, 5, 0);
    grid->addLayout(driveRow, 6, 0);
    grid->setRowStretch(7, 1);
    SSActiveTabs2->addTab(buttons, QStringLiteral("Button View"));
    ui::addTabMadeWhenOpened(SSActiveTabs2, QStringLiteral("List View"), [this](QWidget *page) { buildListViewPage(page); });

    // The "User" tool of the Utilities page calls the same method.
    connect(Control, &QPushButton::clicked, this, &frmControlPanel::ControlPanelProgram);
    connect(cmdRun, &QPushButton::clicked, this, &frmControlPanel::cmdRun_Click);
    // This signal comes for changes made by code as well as by the user, and the connection is
    // already in place when Form_Load sets the drives.
    connect(Drive1, &QComboBox::currentIndexChanged, this, &frmControlPanel::Drive1_Change);
    connect(cmdDiskCopy, &QPushButton::clicked, this, &frmControlPanel::cmdDiskCopy_Click);
    connect(cmdFormat, &QPushButton::clicked, this, &frmControlPanel::cmdFormat_Click);
    connect(cmdFormatFloppy, &QPushButton::clicked, this, &frmControlPanel::cmdFormatFloppy_Click);
    connect(cmdSystemProperties, &QPushButton::clicked, this, &frmControlPanel::cmdSystemProperties_Click);
    connect(cmdShutDown, &QPushButton::clicked, this, &frmControlPanel::cmdShutDown_Click);
    connect(cmdShow, &QPushButton::clicked, this, &frmControlPanel::cmdShow_Click);
    connect(cmdHide, &QPushButton::clicked, this, &frmControlPanel::cmdHide_Click);
    return page;
}

// Runs when the List View tab is first opened. Until then there is no list, which is why
// eventFilter tests cboPanel before comparing with it.
void frmControlPanel::buildListViewPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    cboPanel = new QListWidget(page);
    cboPanel->setObjectName(QStringLiteral("cboPanel"));
    layout->addWidget(cboPanel);
    // The load step's entries, added in the order of the applet table.
    for (const Applet &a : appletTable())
        cboPanel->addItem(QString::fromLatin1(a.entry));
    // A double-click starts the entry, and so does Enter; a click only chooses it, so
    // that looking through the list starts nothing.
    connect(cboPanel, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { cboPanel_Click(cboPanel->row(item)); });
    // Enter does not raise itemDoubleClicked, so eventFilter catches the key on its way to the
    // list and calls the same handler.
    cboPanel->installEventFilter(this);
}

// Builds the shell-folder browser. The order matters at the end: the models, the browser and
// Label4 must exist and the signals must be connected before the first row is selected, because
// that selection runs cboShellFolders_Click, which uses them all.
void frmControlPanel::buildUtilitiesPage(QWidget *page)
{
    // Real folders are shown through this model and folders without a path through m_virtualModel.
    // The browser switches between the two, and the window owns both, so the one not in use stays
    // alive.
    m_folderModel = new QFileSystemModel(this);
    // Its listing asks for icons on a thread of its own: the provider outlives them all.
    static auto *icons = new platform::FileIconProvider;
    m_folderModel->setIconProvider(icons);
    m_virtualModel = new QStandardItemModel(this);
    auto *layout = new QVBoxLayout(page);
    auto *row = new QHBoxLayout;
    cboShellFolders = new QListWidget(page);
    cboShellFolders->setObjectName(QStringLiteral("cboShellFolders"));
    cboShellFolders->setStyleSheet(QStringLiteral("QListWidget { background: #1f3f6f; color: white; font-weight: bold; }"));
    cboShellFolders->setFixedWidth(ui::twipsToPixels(2700));
    ShellBrowser = new QListView(page);
    ShellBrowser->setObjectName(QStringLiteral("ShellBrowser"));
    ShellBrowser->setViewMode(QListView::IconMode);
    ShellBrowser->setResizeMode(QListView::Adjust);
    ShellBrowser->setGridSize(QSize(96, 64));
    row->addWidget(cboShellFolders);
    row->addWidget(ShellBrowser, 1);
    layout->addLayout(row, 1);
    // Shows the path of the folder in the browser, or the reason why there is none.
    Label4 = new QLabel(page);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setWordWrap(true);
    layout->addWidget(Label4);

    SSActiveToolBars2 = new ui::ToolBars(QStringLiteral("SSActiveToolBars2"), page);
    SSActiveToolBars2->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The first text of each pair is the tool's id, which SSActiveToolBars2_ToolClick compares
    // letter for letter; the second is the theme icon. An id changed only here would leave its
    // tool doing nothing.
    const QList<QPair<QString, QString>> tools = {
        {QStringLiteral("MyDoc"), QStringLiteral("folder-documents")},
        {QStringLiteral("Desktop"), QStringLiteral("user-desktop")},
        {QStringLiteral("InetExp"), QStringLiteral("web-browser")},
        {QStringLiteral("Network"), QStringLiteral("network-workgroup")},
        {QStringLiteral("AddnewHardware"), QStringLiteral("computer")},
        {QStringLiteral("DateTime"), QStringLiteral("preferences-system-time")},
        {QStringLiteral("User"), QStringLiteral("preferences-system")},
        {QStringLiteral("Favorite"), QStringLiteral("bookmarks")},
        {QStringLiteral("Mouse"), QStringLiteral("input-mouse")},
        {QStringLiteral("KeyPad"), QStringLiteral("input-keyboard")},
    };
    for (int i = 0; i < tools.size(); ++i) {
        // Separators stand between tools only, so ten tools get nine and none comes before the
        // first.
        if (i > 0)
            SSActiveToolBars2->addSeparator();
        SSActiveToolBars2->addTool(tools[i].first, QString(), ui::themeIcon(tools[i].second), tools[i].first);
    }
    layout->addWidget(SSActiveToolBars2);

    // Files, folders and drives are listed without "." and "..". Hidden entries stay out because
    // QDir::Hidden is not asked for.
    m_folderModel->setFilter(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Follows the current row and not the mouse, so moving through the list with the arrow keys
    // also changes the folder shown.
    connect(cboShellFolders, &QListWidget::currentRowChanged, this, [this] { cboShellFolders_Click(); });
    // Which gesture activates an item is the desktop's choice: a double-click or Enter, or a
    // single click where the desktop is set that way.
    connect(ShellBrowser, &QListView::activated, this, &frmControlPanel::ShellBrowser_DblClick);
    connect(SSActiveToolBars2, &ui::ToolBars::toolClick, this, &frmControlPanel::SSActiveToolBars2_ToolClick);

    // The load step's folder list: each entry's data is its CSIDL. Selecting the first
    // runs the shell-folder step, so the browser opens at the desktop.
    for (const auto &entry : shellFolderTable()) {
        // The map's keys are the CSIDL written as decimal text, so folder 16 is looked up as "16".
        // Giving the list as parent also appends the item.
        auto *item = new QListWidgetItem(ShellFolderNames.value(QString::number(entry.first)), cboShellFolders);
        // cboShellFolders_Click reads the CSIDL back from this role, so the items could be
        // reordered without changing what they open.
        item->setData(Qt::UserRole, entry.first);
    }
    cboShellFolders->setCurrentRow(0);
}

// A row of the program table leads to one of three outcomes: a file name starts that program
// through the shell, "SSCommand13" opens a file dialog in the Windows folder, and a row with
// neither gives a disabled button.
void frmControlPanel::buildProgramsPage(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    struct Program {
        const char *name;
        const char *caption;
        const char *file;  // nullptr: no handler, or an Open dialog
        // Set whenever file is set; it is dereferenced without a test of its own in that case, so
        // a new program needs both.
        const QString *failure;
    };
    const Program programs[] = {
        {"SSCommand17", "MS-Outlook", "Outlook.exe", &kNotInstalled},
        {"SSCommand16", "Internet Explorer", "IEXPLORE.EXE", &kNotInstalled},
        {"SSCommand3", "CD Player", "CDPLAYER.EXE", &kNotInstalledShort},
        {"SSCommand23", "Phone Dialer", "DIALER.EXE", &kNotInstalledShort},
        {"SSCommand7", "Win Media Player", "MPLAYER2.EXE", &kNotInstalledShort},
        {"SSCommand19", "User 2", nullptr, nullptr},
        {"SSCommand22", "Calculator", "CALC.EXE", &kNotInstalledShort},
        {"SSCommand13", "Windows", nullptr, nullptr},
    };
    int i = 0;
    for (const Program &p : programs) {
        QPushButton *b = button(QString::fromLatin1(p.name), QString::fromLatin1(p.caption), page);
        // Fills the grid three rows to a column: button 4, "Win Media Player", goes to row 1 of
        // column 1.
        grid->addWidget(b, i % 3, i / 3);
        ++i;
        if (p.file) {
            // The table is local to this call, so the click handler takes its own copies of both
            // texts instead of a reference to the row.
            const QString file = QString::fromLatin1(p.file);
            const QString failure = *p.failure;
            connect(b, &QPushButton::clicked, this, [this, file, failure] { StartByShell(file, failure); });
        } else if (b->objectName() == QLatin1String("SSCommand13")) {
            connect(b, &QPushButton::clicked, this, [this] { ShowOpenDialogAt(QStringLiteral("C:\\Windows")); });
        } else {
            // A button with nothing behind it is not offered.
            b->setEnabled(false);
        }
    }
    grid->setRowStretch(3, 1);
}

// Builds three boxes of folder buttons. A button with a path function opens the file dialog there;
// the one without, "MS-Explorer", starts Explorer itself.
void frmControlPanel::buildOpenFolderPage(QWidget *page)
{
    auto *row = new QHBoxLayout(page);
    struct Folder {
        const char *name;
        const char *caption;
        // A function rather than a text, so the folder is worked out at the click and not when the
        // page is built. Empty means that there is no folder to open.
        std::function<QString()> path;
    };
    // The user's own folders, the same wherever the window names them (the toolbar's
    // Windows paths map to them too).
    const auto user = [](platform::Paths::UserFolder folder) {
        // Asks the platform afresh at each click, so a user folder that has moved since the page
        // was made is looked up where it is now.
        return [folder] { return platform::services().paths().userFolder(folder); };
    };
    // Only the pointer is kept, so the argument must outlive the page; the string literals below
    // do.
    const auto fixed = [](const char *p) { return [p] { return QString::fromLatin1(p); }; };
    using F = platform::Paths::UserFolder;
    // These are Windows paths as written; ShowOpenDialogAt passes them through nativePath before
    // they reach the dialog.
    const QList<QPair<QString, QList<Folder>>> columns = {
        {QStringLiteral("My Documents"),
         {{"SSCommand15", "My Documents", user(F::Documents)},
          {"CmdMypicture", "My Pictures", user(F::Pictures)},
          {"CmdMymusic", "My Music", user(F::Music)},
          {"CmdMyWeb", "My Webs", user(F::Webs)}}},
        {QStringLiteral("Program files"),
         {{"SSCommand14", "Program files", fixed("C:\\Program Files")},
          {"CmdStationary", "Stationery", fixed("C:\\Program Files\\Common Files\\Microsoft Shared\\Stationery")},
          {"CmdThemes", "Themes", fixed("C:\\Program Files\\Common Files\\Microsoft Shared\\Themes")},
          {"CmdClipart", "Clipart", fixed("C:\\Program Files\\Common Files\\Microsoft Shared\\Clipart")}}},
        {QStringLiteral("Others"),
         {{"SSCommand18", "MS-Explorer", nullptr},
          {"SSCommand12", "OV User files", fixed("C:\\OVUserFiles")},
          {"SSCommand11", "Favorites", fixed("C:\\Windows\\Favorites")},
          {"CmdRecent", "Recent", fixed("C:\\Windows\\Recent")}}},
    };
    for (const auto &[heading, folders] : columns) {
        auto *box = new QGroupBox(heading, page);
        auto *col = new QVBoxLayout(box);
        for (const Folder &f : folders) {
            QPushButton *b = button(QString::fromLatin1(f.name), QString::fromLatin1(f.caption), box);
            col->addWidget(b);
            // The path function is copied into the handler, because the table it comes from is
            // gone when this method returns.
            if (f.path)
                connect(b, &QPushButton::clicked, this, [this, p = f.path] { ShowOpenDialogAt(p()); });
            else
                connect(b, &QPushButton::clicked, this, [this] { StartByShell(QStringLiteral("Explorer.exe"), kNotInstalled); });
        }
        col->addStretch(1);
        row->addWidget(box);
    }
    // Two buttons that the window never shows.
    page->findChild<QPushButton *>(QStringLiteral("SSCommand11"))->hide();
    // findChild searches the boxes too, but gives null for a name it does not know, and the result
    // is used at once. Both names must therefore match the table above. An explicit hide holds
    // when the page itself is shown later.
    page->findChild<QPushButton *>(QStringLiteral("CmdRecent"))->hide();
}

// Runs once, at the end of the constructor. What is needed for the first picture is done here, and
// the main frame waits until the window has been painted.
void frmControlPanel::Form_Load()
{
    utility::CentreForm(this);
    // The hidden frame (and the user database that its load step opens) is nothing
    // this window shows: it is made once the window is on screen.
    ui::afterFirstPaint(this, [] {
        // The first call to instance() creates the frame and runs its load step. The handler
        // captures nothing of this window.
        MDIForm1 &frame = MDIForm1::instance();
        frame.enableToolbar(false);
        frame.showListBar(false);
        frame.setStatusText(QStringLiteral("Windows Utility"));
    });
    // The window starts from the view that the Start button is showing, so only hiding it is
    // offered at first.
    cmdShow->setEnabled(false);
    // The applet list and the folder list are filled when their pages are made.
    setDrives(platform::services().drives().mounted());
}

// Every way of closing the window comes through here, and it ends the program, not just the
// window. Anything that must be saved or released has to be done before the exit call.
void frmControlPanel::closeEvent(QCloseEvent *e)
{
    e->accept();
    platform::services().process().exitNow(0);
}

// Reached by a double-click and, through eventFilter, by Enter. The index is both the list row and
// the row of appletTable.
void frmControlPanel::cboPanel_Click(int index)
{
    // A row of -1, which Qt gives for an item that is not in the list, stops here before the table
    // is indexed.
    if (index < 0 || index >= appletTable().size())
        return;
    // Has to come before the general case, since this row's command line is a null pointer.
    if (index == 0) {
        StartSysInfo();
        return;
    }
    StartApplet(QString::fromLatin1(appletTable()[index].commandLine), QString::fromLatin1(appletTable()[index].entry));
}

// Does not check its index: it comes from the loop in buildSystemPage, which runs over the same
// table.
void frmControlPanel::Icon_Click(int index)
{
    // Override cursors form a stack, so each one set needs exactly one restore; a return added in
    // between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    StartApplet(QString::fromLatin1(appletButtons()[index].commandLine), QString::fromLatin1(appletButtons()[index].entry));
    QApplication::restoreOverrideCursor();
}

// Starts a command line and reports failure along two paths. When RunCommand returns false the
// message comes at once without a reason; when the program fails afterwards, the callback brings
// the reason along. The callback holds a copy of the name and no pointer to the window, so it can
// run after the window is gone.
void frmControlPanel::StartApplet(const QString &commandLine, const QString &function)
{
    // A settings program that ends at once is said later, even once this window is closed.
    if (!utility::RunCommand(commandLine, [function](const QString &why) { ShowNotAvailable(function, why); }))
        ShowNotAvailable(function);
}

// The message names the function that did not start, and why when that is known.
void frmControlPanel::ShowNotAvailable(const QString &function, const QString &why)
{
    // For "Mouse" the text is the general sentence, an empty line, then "Mouse" in quotes with
    // "could not be started."; a known reason follows on a line of its own.
    QString text = kNotAvailable + QStringLiteral("\n\n\"%1\" could not be started.").arg(function);
    if (!why.isEmpty())
        text += QLatin1Char('\n') + why;
    platform::services().prompts().message({text, QStringLiteral("Not available"), Prompts::Icon::Critical,
                                            Prompts::Buttons::OK, 0});
}

// Shows the chosen shell folder. Its item id list decides whether the folder exists at all, and
// its path decides whether files can be listed: with a path the browser lists the folder, without
// one it shows a single icon, and with no id list it is hidden.
void frmControlPanel::cboShellFolders_Click()
{
    Label4->clear();
    // Lets the cleared label be painted before the lookups below. User input is held back so that
    // another click cannot enter this method while it is still running.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QListWidgetItem *item = cboShellFolders->currentItem();
    // There is no current item when the list is empty or its selection has been cleared. The
    // cursor is restored here because this return skips the restore at the end.
    if (!item) {
        QApplication::restoreOverrideCursor();
        return;
    }
    const int c = item->data(Qt::UserRole).toInt();
    // An empty list means that the system has no such folder, which is different from a folder
    // that exists but has no path.
    const QByteArray list = utility::SpecialFolderItemIdList(c);
    if (!list.isEmpty()) {
        const int n = utility::GetItemIdListSize(&list);
        // With a size of 0 the browser keeps what it showed before; the label below is still set.
        if (n != 0) {
            const QString path = utility::GetSpecialFolderPath(0, c);
            if (!path.isEmpty()) {
                // The model goes in before the root index, because setModel resets the view's
                // root. setRootPath loads the folder and returns the index the view needs.
                ShellBrowser->setModel(m_folderModel);
                ShellBrowser->setRootIndex(m_folderModel->setRootPath(path));
            } else {
                // A virtual folder has no files to list: the browser shows the folder itself.
                m_virtualModel->clear();
                m_virtualModel->appendRow(new QStandardItem(ui::themeIcon(QStringLiteral("folder")), item->text()));
                // ShellBrowser_DblClick looks at which model is in place, so activating this
                // single icon does nothing.
                ShellBrowser->setModel(m_virtualModel);
            }
            // Undoes the hiding done for an earlier folder that did not exist.
            ShellBrowser->setVisible(true);
        }
        const QString path = utility::GetSpecialFolderPath(0, c);
        if (!path.isEmpty())
            Label4->setText(path);
        else if (c > 21)
            Label4->setText(QStringLiteral("Is either a vitual folder, or Shell32.dll is < v4.71 ")
                            + QStringLiteral("and it doesn't know about the CSIDL value)"));
        else
            Label4->setText(QStringLiteral("Folder has no path (is a vitual folder)."));
    } else {
        Label4->setText(QStringLiteral("The folder does not exist on this system."));
        ShellBrowser->setVisible(false);
    }
    QApplication::restoreOverrideCursor();
}

// Maps the tool ids given in buildUtilitiesPage to the shared starters, which report their own
// failures. An id that matches none of them is ignored.
void frmControlPanel::SSActiveToolBars2_ToolClick(const QString &id)
{
    if (id == QLatin1String("MyDoc"))
        ShowOpenDialogAt(QStringLiteral("c:\\windows\\my documents"));
    else if (id == QLatin1String("Desktop"))
        ShowOpenDialogAt(QStringLiteral("c:\\windows\\Desktop"));
    else if (id == QLatin1String("InetExp"))
        StartByShell(QStringLiteral("IEXPLORE.EXE"), kNotInstalled);
    else if (id == QLatin1String("Network"))
        StartApplet(QStringLiteral("rundll32.exe shell32.dll,Control_RunDLL netcpl.cpl"), QStringLiteral("Network"));
    else if (id == QLatin1String("AddnewHardware"))
        StartApplet(QStringLiteral("rundll32.exe shell32.dll,Control_RunDLL sysdm.cpl @1"), QStringLiteral("Add New Hardware"));
    else if (id == QLatin1String("DateTime"))
        StartApplet(QStringLiteral("rundll32.exe shell32.dll,Control_RunDLL timedate.cpl"), QStringLiteral("Date/Time"));
    else if (id == QLatin1String("User"))
        ControlPanelProgram();
    else if (id == QLatin1String("Favorite"))
        ShowOpenDialogAt(QStringLiteral("C:\\Windows\\Favorites"));
    else if (id == QLatin1String("Mouse"))
        StartApplet(QStringLiteral("rundll32.exe shell32.dll,Control_RunDLL main.cpl @0"), QStringLiteral("Mouse"));
    else if (id == QLatin1String("KeyPad"))
        StartApplet(QStringLiteral("rundll32.exe shell32.dll,Control_RunDLL main.cpl @1"), QStringLiteral("Keyboard"));
}

// Used by the folder buttons, the "Windows" button and the toolbar. The folder may be given as a
// Windows path or as one of this system; nativePath turns it into the one the dialog gets.
void frmControlPanel::ShowOpenDialogAt(const QString &windowsOrNativePath)
{
    // The file picked is opened with its program; cancelling is no error.
    auto &services = platform::services();
    const QString folder = services.paths().nativePath(windowsOrNativePath);
    const auto picked = services.prompts().openFile(QStringLiteral("Open"), folder, QStringLiteral("All Files (*)"));
    // No value and an empty name are both taken as nothing chosen, so neither reaches
    // openWithItsProgram and its error message.
    if (picked && !picked->isEmpty())
        openWithItsProgram(*picked);
}

// Common end of the file dialog and the folder browser. On failure the message gives only the
// file's name, so a path ending in "/letter.doc" appears as "letter.doc".
void frmControlPanel::openWithItsProgram(const QString &path)
{
    if (!ui::openWithDesktop(path))
        platform::services().prompts().message({QStringLiteral("\"%1\" could not be opened: no program here opens it.")
                                                    .arg(QFileInfo(path).fileName()),
                                                QStringLiteral("Open"), Prompts::Icon::Exclamation,
                                                Prompts::Buttons::OK, 0});
}

// A folder of the browser opens in the browser; a file opens with its program.
void frmControlPanel::ShellBrowser_DblClick(const QModelIndex &index)
{
    // An index of the virtual model means nothing to m_folderModel, so the model is checked before
    // the index is turned into a path.
    if (!index.isValid() || ShellBrowser->model() != m_folderModel)
        return;
    const QString path = m_folderModel->filePath(index);
    if (m_folderModel->isDir(index)) {
        // Goes down a level by moving the model's root and the view's root together, and the label
        // follows. The folder list on the left keeps its current row.
        ShellBrowser->setRootIndex(m_folderModel->setRootPath(path));
        Label4->setText(path);
    } else {
        openWithItsProgram(path);
    }
}

// Makes Enter on the applet list act like a double-click. Other events and keys go on to the base
// class.
bool frmControlPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (cboPanel && watched == cboPanel && event->type() == QEvent::KeyPress) {
        // The cast is valid because the event type has been checked. Qt::Key_Return is the main
        // key and Qt::Key_Enter the one on the number pad, so both are accepted.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && cboPanel->currentRow() >= 0) {
            cboPanel_Click(cboPanel->currentRow());
            // Marks the key as handled, so the list does not act on it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Hands a program name to the shell with the verb "Open" and shows the caller's message when the
// shell refuses. Unlike StartApplet it has no callback, so a program that starts and then fails is
// not reported here.
void frmControlPanel::StartByShell(const QString &program, const QString &failureMessage)
{
    if (!platform::services().shell().execute(QStringLiteral("Open"), program))
        platform::services().prompts().message(
            {failureMessage, QString(), Prompts::Icon::Information, Prompts::Buttons::OK, 0});
}

}  // namespace utility
