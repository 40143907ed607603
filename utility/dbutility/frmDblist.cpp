/*
 * Builds the database utility's window and moves it between three places that share one grid cell:
 * a page of linked files, a page that opens one file directly, and the table viewer. The
 * constructor creates the widgets first, then the value and record entry, and Form_Load fills them
 * last, because each step uses what the one before it made. Part of the window's state lives in
 * widgets: the enabled state of two hidden buttons tells which page is in use, and the text of a
 * label tells the viewer's mode. The event filter ties the grids' keys, mouse presses and cell
 * editors to the menus and the record entry. The user database is opened on first need and held
 * for later calls.
 */
#include "frmDblist.h"

#include "dbChoices.h"
#include "dbTypes.h"

#include "common/files/FolderWalker.h"
#include "components/mirrin/OlvaneFontColorOcx.h"
#include "common/outsidedb/OutsideDatabase.h"
#include "common/ui/BrowseFolder.h"
#include "common/ui/EditableCombo.h"
#include "common/ui/EntrySession.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/HelpTip.h"
#include "common/ui/Icons.h"
#include "common/ui/Sounds.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"
#include "utility/frame/MDIForm1.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QChildEvent>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>


namespace utility {

namespace {

// The parent owns the button and deletes it with itself, so callers keep plain pointers. The
// object name is what findChild and style sheets go by, and both are case-sensitive about it.
QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// A button showing a picture of the icon theme, with its tip.
QPushButton *pictureButton(const QString &name, const QString &icon, const QString &tip, QWidget *parent)
{
    // The caption stays empty, so the tip is the only text a user gets; with an empty tip, as for
    // the help button and some close buttons, none appears.
    QPushButton *b = button(name, QString(), parent);
    b->setIcon(ui::themeIcon(icon));
    b->setToolTip(tip);
    return b;
}

// Often called with an empty caption: the label is then a place for a value that later steps
// write, such as a file's date or size.
QLabel *label(const QString &name, const QString &caption, QWidget *parent)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

// A plain frame has no border of its own and is visible as soon as its parent is; callers that
// want otherwise set a frame style or hide it, as overlay does.
QFrame *frame(const QString &name, QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    return f;
}

// An overlay panel over the pages: raised, framed, filled.
QFrame *overlay(const QString &name, QWidget *parent)
{
    QFrame *f = frame(name, parent);
    f->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // A child widget does not paint a background of its own by default, so without this the page
    // underneath would show between the panel's controls.
    f->setAutoFillBackground(true);
    // Hidden explicitly, because a child that was never hidden is shown together with its parent.
    // The panel is also in no layout, so it needs placeOverlay to get its size and place.
    f->hide();
    return f;
}

// Headings get no object name, as nothing here refers to them after they are built. The font is
// copied and set back because a widget's font cannot be changed in place.
QLabel *heading(const QString &caption, QWidget *parent)
{
    auto *l = new QLabel(caption, parent);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    return l;
}

}  // namespace

frmDblist::frmDblist(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmDblist"));
    setWindowTitle(QStringLiteral("Database Utility"));
    // Made before buildFrame, because the links page connects its Cancel button straight to the
    // walker; with a null walker that connection would fail and a scan could not be stopped from
    // there.
    m_walker = new files::FolderWalker(this);
    buildFrame();
    setUpValueEntry();
    setUpRecordEntry();
    // Comes last because it fills combo boxes, grids and toolbar tools that the steps above have
    // to have created.
    Form_Load();
}

// Asking the delegate to close the editor, without the commitData signal that normally goes before
// it, is what drops the typed text: the connection that notes a typed cell is not triggered.
frmDblist::~frmDblist()
{
    // A cell's editor still open would hand its text over as the window's parts are
    // taken down: it goes first, unwritten.
    for (ui::FlexGrid *grid : {grid1, Grid2})
        if (QWidget *editor = cellEditor(grid))
            emit grid->itemDelegateForIndex(grid->currentIndex())->closeEditor(editor);
}

// Opens the database at the first call and hands out the same connection afterwards. A failed
// opening is not remembered, so the next call tries again, and callers have to test the result for
// null. The help tip may also put a newer connection in its place.
db::DatabasePtr frmDblist::userDatabase()
{
    // A user database that can only be read shows its links all the same.
    if (!m_userDb)
        m_userDb = db::openUserDatabaseOrReadOnly();
    return m_userDb;
}

// The gate in front of steps that write: true means stop, and the user has already been told why.
// It refuses both when no database could be opened and when the one opened is read-only, since
// userDatabase settles for a read-only connection.
bool frmDblist::refusedForDatabase()
{
    const db::DatabasePtr database = userDatabase();
    if (database && !database->isReadOnly())
        return false;
    const QString problem = db::writeRefusal(database);
    platform::services().prompts().inform(
        problem + QStringLiteral("\n\nNothing can be added or changed in the database utility until this is put right."),
        QStringLiteral("Database Utility"), platform::Prompts::Icon::Exclamation);
    return true;
}

// The caller says what failed and the write result supplies the reason; the two are shown as
// separate paragraphs of one message.
void frmDblist::sayNotWritten(const QString &what, const db::Written &written)
{
    platform::services().prompts().inform(what + QStringLiteral("\n\n") + written.message(),
                                          QStringLiteral("Database Utility"), platform::Prompts::Icon::Exclamation);
}

// The order matters here. The pages come before the bottom bar and the connections, because
// buildViewer creates CmdClose, which is connected further down. The overlays come after the
// pages, because a child created later lies above its earlier siblings.
void frmDblist::buildFrame()
{
    // Sizes are given in twips, 1440 to the inch. At 96 dots per inch a pixel is 15 twips, so
    // 15270 by 11250 comes to 1018 by 750 pixels.
    resize(ui::twipsSize(15270, 11250));
    // Needs the resize above, since rect() has to be the final size for the middle to be right.
    // The available geometry leaves out the space taken by panels and docks. With no screen the
    // window stays where the system puts it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    setAutoFillBackground(true);
    QPalette p = palette();
    // OLE colours hold blue in the high byte and red in the low one, the reverse of the usual RGB
    // notation: 0x007699A7 is red A7, green 99, blue 76.
    p.setColor(QPalette::Window, ui::colorFromOle(0x007699A7));
    setPalette(p);

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    Label1 = label(QStringLiteral("Label1"), QStringLiteral("Database Utility"), this);
    QFont title(QStringLiteral("Haettenschweiler"));
    title.setPointSizeF(14.25);
    title.setBold(true);
    Label1->setFont(title);
    QPalette white = Label1->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    Label1->setPalette(white);
    SSCommand2 = pictureButton(QStringLiteral("SSCommand2"), QStringLiteral("window-close"),
                               QStringLiteral("Close"), this);
    top->addWidget(Label1, 1);
    top->addWidget(SSCommand2);
    layout->addLayout(top);

    // The three pages fill one place; one is shown at a time.
    auto *pages = new QGridLayout;
    favDatabase = buildLinksPage();
    SearchDatabase = buildDirectOpenPage();
    SSFrame1 = buildViewer();
    pages->addWidget(favDatabase, 0, 0);
    pages->addWidget(SearchDatabase, 0, 0);
    pages->addWidget(SSFrame1, 0, 0);
    // All three share cell 0,0, so two must be hidden or they would be drawn over each other. The
    // links page stays visible as the first page.
    SearchDatabase->hide();
    SSFrame1->hide();
    layout->addLayout(pages, 1);

    auto *bottom = new QHBoxLayout;
    CmdNext = button(QStringLiteral("CmdNext"), QStringLiteral("Data"), this);
    CmdReturn = button(QStringLiteral("CmdReturn"), QStringLiteral("Return"), this);
    CmdHelp = pictureButton(QStringLiteral("CmdHelp"), QStringLiteral("help-contents"), QString(), this);
    lblDate1 = label(QStringLiteral("lblDate1"), QString(), this);
    lblSize1 = label(QStringLiteral("lblSize1"), QString(), this);
    lbltype1 = label(QStringLiteral("lbltype1"), QString(), this);
    LblRcount = label(QStringLiteral("LblRcount"), QString(), this);
    LBlTable = label(QStringLiteral("LBlTable"), QString(), this);
    auto *tableCaption = label(QStringLiteral("lblTableCaption"), QStringLiteral("Table Name"), this);
    bottom->addWidget(CmdNext);
    bottom->addWidget(CmdReturn);
    bottom->addWidget(CmdHelp);
    // The first pair is spelled out as std::pair so that the type of the whole list can be
    // deduced; the others follow it. The minimum width keeps the bar from shifting each time a
    // value is filled in or cleared.
    for (const auto &[caption, value] : {std::pair{QStringLiteral("Date"), lblDate1}, {QStringLiteral("Size"), lblSize1},
                                         {QStringLiteral("Type"), lbltype1}, {QStringLiteral("Record"), LblRcount}}) {
        bottom->addSpacing(ui::twipsToPixels(240));
        bottom->addWidget(heading(caption, this));
        value->setMinimumWidth(ui::twipsToPixels(1200));
        bottom->addWidget(value);
    }
    bottom->addWidget(tableCaption);
    bottom->addWidget(LBlTable);
    tableCaption->hide();
    LBlTable->hide();
    bottom->addStretch(1);
    // The mode lives in these hidden buttons' enabled state.
    CmdFavorite = button(QStringLiteral("CmdFavorite"), QStringLiteral("Favorites"), this);
    CmdSingle = button(QStringLiteral("CmdSingle"), QStringLiteral("Single"), this);
    CmdFavorite->hide();
    CmdSingle->hide();
    layout->addLayout(bottom);

    buildOverlays();
    buildColorPanel();
    // The family's colour and font control, placed for the colour and font commands.
    Mirrin1 = new components::mirrin::Mirrin(this);
    Mirrin1->setObjectName(QStringLiteral("Mirrin1"));
    Mirrin1->hide();

    // Goes through the window's ordinary close, so closeEvent runs and the main frame gets its
    // toolbar and list bar back just as with the title bar's button.
    connect(SSCommand2, &QPushButton::clicked, this, &QWidget::close);
    connect(CmdNext, &QPushButton::clicked, this, &frmDblist::CmdNext_Click);
    connect(CmdReturn, &QPushButton::clicked, this, &frmDblist::CmdReturn_Click);
    // The viewer's own close button and the Return button below share one step: both leave the
    // viewer for the page it was opened from.
    connect(CmdClose, &QPushButton::clicked, this, &frmDblist::CmdReturn_Click);
    connect(CmdFavorite, &QPushButton::clicked, this, &frmDblist::CmdFavorite_Click);
    connect(CmdSingle, &QPushButton::clicked, this, &frmDblist::CmdSingle_Click);
    // The help tip's fresh connection becomes the window's own.
    ui::attachHelpTip(CmdHelp, QStringLiteral("UTL0031"), [this](const db::DatabasePtr &database) {
        // A null answer leaves the connection held so far in place, so a help tip that could not
        // open the database does not take it away from the window.
        if (database)
            m_userDb = database;
    });
}

// Lays out three columns: the linked files with their state, the tables of the chosen link, and
// the tabs about the chosen table. The scan panel is a child of this page rather than of the
// window, so it disappears with the page when the direct-open page is shown.
QFrame *frmDblist::buildLinksPage()
{
    QFrame *page = frame(QStringLiteral("favDatabase"), this);
    auto *layout = new QHBoxLayout(page);

    auto *left = new QVBoxLayout;
    auto *gridTop = new QHBoxLayout;
    gridTop->addWidget(heading(QStringLiteral("Database"), page), 1);
    cmdAdd1 = pictureButton(QStringLiteral("cmdAdd1"), QStringLiteral("list-add"), QStringLiteral("Add"), page);
    cmdDel = pictureButton(QStringLiteral("cmdDel"), QStringLiteral("list-remove"), QStringLiteral("Delete"), page);
    gridTop->addWidget(cmdAdd1);
    gridTop->addWidget(cmdDel);
    left->addLayout(gridTop);
    grdFavData = new ui::FlexGrid(page);
    grdFavData->setObjectName(QStringLiteral("grdFavData"));
    grdFavData->setSelectionMode(QAbstractItemView::SingleSelection);
    grdFavData->setFixedWidth(ui::twipsToPixels(3045));
    left->addWidget(grdFavData, 1);
    lblName = label(QStringLiteral("lblName"), QString(), page);
    lblName->setWordWrap(true);
    lblName->setMaximumWidth(ui::twipsToPixels(3045));
    left->addWidget(lblName);
    lblLinkState = label(QStringLiteral("lblLinkState"), QString(), page);
    lblLinkState->setWordWrap(true);
    lblLinkState->setMaximumWidth(ui::twipsToPixels(3045));
    QPalette warning = lblLinkState->palette();
    warning.setColor(QPalette::WindowText, QColor(160, 0, 0));
    lblLinkState->setPalette(warning);
    lblLinkState->hide();
    left->addWidget(lblLinkState);
    // Kept hidden because it serves as storage: it holds the name of the chosen table, or the
    // file's path where the file is itself the table (see cmdOpen_Click).
    lblTblName = label(QStringLiteral("lblTblName"), QString(), page);
    lblTblName->hide();
    SSCommand3 = button(QStringLiteral("SSCommand3"), QString(), page);
    SSCommand3->hide();
    layout->addLayout(left);

    auto *middle = new QVBoxLayout;
    middle->addWidget(heading(QStringLiteral("Tables"), page));
    lstTable = new QListWidget(page);
    lstTable->setObjectName(QStringLiteral("lstTable"));
    QPalette colours = lstTable->palette();
    colours.setColor(QPalette::Base, ui::colorFromOle(0x00ADD1E0));
    colours.setColor(QPalette::Text, ui::colorFromOle(0x000D1093));
    lstTable->setPalette(colours);
    lstTable->setFixedWidth(ui::twipsToPixels(2600));
    // A dBase or Paradox link hides the list; the page keeps its place.
    QSizePolicy keepPlace = lstTable->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    lstTable->setSizePolicy(keepPlace);
    middle->addWidget(lstTable, 1);
    layout->addLayout(middle);

    auto *right = new QVBoxLayout;
    auto *header = new QHBoxLayout;
    LblTbl = label(QStringLiteral("LblTbl"), QString(), page);
    LblTname = label(QStringLiteral("LblTname"), QString(), page);
    for (QLabel *l : {LblTbl, LblTname}) {
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
    }
    header->addWidget(LblTbl);
    header->addWidget(LblTname, 1);
    right->addLayout(header);

    SSActiveTabs2 = new QTabWidget(page);
    SSActiveTabs2->setObjectName(QStringLiteral("SSActiveTabs2"));
    Grid3 = new ui::FlexGrid(page);
    Grid3->setObjectName(QStringLiteral("Grid3"));
    Grid4 = new ui::FlexGrid(page);
    Grid4->setObjectName(QStringLiteral("Grid4"));
    lstFields = new QListWidget(page);
    lstFields->setObjectName(QStringLiteral("lstFields"));
    // The order of the addTab calls fixes the tab indexes: Form_Load picks 0, which is this tab.
    // The pages built by the tab functions have no parent until addTab takes them over, so one
    // that is not added would have no owner.
    SSActiveTabs2->addTab(Grid3, QStringLiteral("Field Info"));
    SSActiveTabs2->addTab(Grid4, QStringLiteral("Field View"));
    SSActiveTabs2->addTab(lstFields, QStringLiteral("Top 5-Fields"));
    SSActiveTabs2->addTab(buildChoicesTab(), QStringLiteral("Choices"));
    SSActiveTabs2->addTab(buildColorTab(), QStringLiteral("Color"));
    SSActiveTabs2->addTab(buildPropertyTab(), QStringLiteral("Property"));
    right->addWidget(SSActiveTabs2, 1);
    layout->addLayout(right, 1);

    // The scan frame lies over the links page.
    FrmScan = overlay(QStringLiteral("FrmScan"), page);
    auto *scan = new QVBoxLayout(FrmScan);
    auto *scanTop = new QHBoxLayout;
    scanTop->addWidget(heading(QStringLiteral("Search Database file"), FrmScan), 1);
    CmdScanClose = pictureButton(QStringLiteral("CmdScanClose"), QStringLiteral("window-close"), QString(), FrmScan);
    scanTop->addWidget(CmdScanClose);
    scan->addLayout(scanTop);
    auto *folder = new QHBoxLayout;
    FolderView = new ui::BrowseFolder(FrmScan);
    FolderView->setObjectName(QStringLiteral("FolderView"));
    CmdBrowse = button(QStringLiteral("CmdBrowse"), QStringLiteral("Browse"), FrmScan);
    folder->addWidget(FolderView, 1);
    folder->addWidget(CmdBrowse);
    scan->addLayout(folder);
    scan->addWidget(new QLabel(QStringLiteral("This will scan drive/folder for all available Database files \n"
                                              "MS-Access *.mdb, *.accdb\nFoxPro *.dbf\nfoxbase *.dbf\ndbase *.dbf\n"
                                              "Paradox *.db\n & link them automatically"),
                               FrmScan));
    auto *scanButtons = new QHBoxLayout;
    CmdScan = button(QStringLiteral("CmdScan"), QStringLiteral("Search"), FrmScan);
    CmdScanCancel = button(QStringLiteral("CmdScanCancel"), QStringLiteral("Cancel"), FrmScan);
    CmdScanCancel->hide();
    scanButtons->addWidget(CmdScan);
    scanButtons->addWidget(CmdScanCancel);
    scan->addLayout(scanButtons);
    pb1 = new QProgressBar(FrmScan);
    pb1->setObjectName(QStringLiteral("pb1"));
    pb1->setTextVisible(true);
    pb1->hide();
    scan->addWidget(pb1);

    // Filling the grid moves its current cell too. The flag keeps those moves from being taken for
    // the user choosing a link, so it has to be set while the grid is being filled and cleared
    // afterwards.
    connect(grdFavData, &ui::FlexGrid::RowColChange, this, [this] {
        if (!m_fillingFavourites)
            grdFavData_RowColChange();
    });
    connect(grdFavData, &QAbstractItemView::doubleClicked, this, &frmDblist::grdFavData_DblClick);
    connect(cmdAdd1, &QPushButton::clicked, this, &frmDblist::cmdAdd1_Click);
    connect(cmdDel, &QPushButton::clicked, this, &frmDblist::cmdDel_Click);
    // A push button has no signal for the pointer entering it, so eventFilter watches these two
    // for Enter events and calls their MouseEnter steps.
    cmdAdd1->installEventFilter(this);
    cmdDel->installEventFilter(this);
    connect(lstTable, &QListWidget::itemClicked, this, &frmDblist::lstTable_Click);
    // itemChanged comes for a change made by code as well as for the user's tick, so code that
    // alters items already in the list reaches lstFields_ItemCheck too unless it blocks the list's
    // signals.
    connect(lstFields, &QListWidget::itemChanged, this,
            [this](QListWidgetItem *item) { lstFields_ItemCheck(lstFields->row(item)); });
    connect(Grid4, &ui::FlexGrid::AfterEdit, this, &frmDblist::Grid4_AfterEdit);
    connect(Grid4, &ui::FlexGrid::RowColChange, this, &frmDblist::Grid4_RowColChange);
    // tabBarClicked comes from the user's press alone, also on the tab already shown. Setting the
    // tab from code, as Form_Load does, therefore does not run the click step, which a connection
    // to currentChanged would do.
    connect(SSActiveTabs2, &QTabWidget::tabBarClicked, this, [this](int index) {
        // The click step reads the tab selected by then.
        SSActiveTabs2->setCurrentIndex(index);
        SSActiveTabs2_TabClick();
    });
    connect(CmdScanClose, &QPushButton::clicked, FrmScan, &QWidget::hide);
    connect(CmdBrowse, &QPushButton::clicked, FolderView, &QWidget::show);
    connect(CmdScan, &QPushButton::clicked, this, &frmDblist::CmdScan_Click);
    // Cancel goes directly to the walker and not through a step of the window, so it takes effect
    // only while events are being handled during the scan.
    connect(CmdScanCancel, &QPushButton::clicked, m_walker, &files::FolderWalker::cancel);
    return page;
}

// The fields stand on the left and the values of the chosen field on the right. Frame1, below
// them, is a small form for filling the values from a category: CmdAddDBField only opens it,
// SSCommand22 does the saving, and Close puts it away without saving.
QWidget *frmDblist::buildChoicesTab()
{
    auto *tab = new QWidget;
    auto *layout = new QGridLayout(tab);
    lstSFields = new QListWidget(tab);
    lstSFields->setObjectName(QStringLiteral("lstSFields"));
    LstValue = new QListWidget(tab);
    LstValue->setObjectName(QStringLiteral("LstValue"));
    TxtValue = new QLineEdit(tab);
    TxtValue->setObjectName(QStringLiteral("TxtValue"));
    QFont bold = TxtValue->font();
    bold.setBold(true);
    TxtValue->setFont(bold);
    TxtValue->setReadOnly(true);
    CmdAddValue = pictureButton(QStringLiteral("CmdAddValue"), QStringLiteral("list-add"), QStringLiteral("Add"), tab);
    CmdEditValue = pictureButton(QStringLiteral("CmdEditValue"), QStringLiteral("document-edit"),
                                 QStringLiteral("Edit"), tab);
    CmdDelValue = pictureButton(QStringLiteral("CmdDelValue"), QStringLiteral("edit-delete"),
                                QStringLiteral("Delete"), tab);
    CmdSaveValue = pictureButton(QStringLiteral("CmdSaveValue"), QStringLiteral("document-save"),
                                 QStringLiteral("Save"), tab);
    CmdCancelValue = pictureButton(QStringLiteral("CmdCancelValue"), QStringLiteral("dialog-cancel"),
                                   QStringLiteral("Cancel"), tab);
    SSCommand4 = button(QStringLiteral("SSCommand4"), QStringLiteral("Clear All"), tab);
    lblAutoFill = label(QStringLiteral("lblAutoFill"), QStringLiteral("Auto fill Choice"), tab);
    CmdAddDBField = pictureButton(QStringLiteral("CmdAddDBField"), QStringLiteral("insert-text"),
                                  QStringLiteral("Auto fill Choice"), tab);
    Label16 = label(QStringLiteral("Label16"), QStringLiteral("Please Select Fields From Top 5-Fields to enable viewing"),
                    tab);
    Label16->setWordWrap(true);

    auto *valueButtons = new QHBoxLayout;
    for (QPushButton *b : {CmdAddValue, CmdEditValue, CmdDelValue, CmdSaveValue, CmdCancelValue})
        valueButtons->addWidget(b);
    valueButtons->addStretch(1);
    layout->addWidget(lstSFields, 0, 0, 3, 1);
    layout->addWidget(TxtValue, 0, 1);
    layout->addLayout(valueButtons, 1, 1);
    layout->addWidget(LstValue, 2, 1);
    layout->addWidget(SSCommand4, 3, 1);
    auto *autoFill = new QHBoxLayout;
    autoFill->addWidget(lblAutoFill);
    autoFill->addWidget(CmdAddDBField);
    autoFill->addStretch(1);
    layout->addLayout(autoFill, 3, 0);
    layout->addWidget(Label16, 4, 0, 1, 2);

    Frame1 = frame(QStringLiteral("Frame1"), tab);
    Frame1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *fill = new QHBoxLayout(Frame1);
    fill->addWidget(new QLabel(QStringLiteral("Select ChoiceField"), Frame1));
    Combo1 = new QComboBox(Frame1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    ui::makeEditable(Combo1);
    fill->addWidget(Combo1, 1);
    SSCommand22 = pictureButton(QStringLiteral("SSCommand22"), QStringLiteral("document-save"),
                                QStringLiteral("Save"), Frame1);
    Close = pictureButton(QStringLiteral("Close"), QStringLiteral("window-close"), QStringLiteral("Close"), Frame1);
    fill->addWidget(SSCommand22);
    fill->addWidget(Close);
    layout->addWidget(Frame1, 5, 0, 1, 2);
    Frame1->hide();

    // The buttons start hidden; the choice-field refresh shows them.
    for (QWidget *w : std::initializer_list<QWidget *>{CmdAddValue, CmdEditValue, CmdDelValue, CmdSaveValue,
                                                       CmdCancelValue, SSCommand4, CmdAddDBField})
        w->hide();

    // The two lists are wired differently on purpose of their signals: currentRowChanged also
    // follows the arrow keys, moves made by code and the clearing of the list, so lstSFields_Click
    // can run with no row current. itemClicked, used for the values, needs a real click.
    connect(lstSFields, &QListWidget::currentRowChanged, this, [this] { lstSFields_Click(); });
    connect(LstValue, &QListWidget::itemClicked, this, &frmDblist::LstValue_Click);
    connect(CmdAddValue, &QPushButton::clicked, this, &frmDblist::CmdAddValue_Click);
    connect(CmdEditValue, &QPushButton::clicked, this, &frmDblist::CmdEditValue_Click);
    connect(CmdSaveValue, &QPushButton::clicked, this, &frmDblist::CmdSaveValue_Click);
    connect(CmdCancelValue, &QPushButton::clicked, this, &frmDblist::CmdCancelValue_Click);
    connect(CmdDelValue, &QPushButton::clicked, this, &frmDblist::CmdDelValue_Click);
    connect(SSCommand4, &QPushButton::clicked, this, &frmDblist::SSCommand4_Click);
    connect(CmdAddDBField, &QPushButton::clicked, Frame1, &QWidget::show);
    connect(SSCommand22, &QPushButton::clicked, this, &frmDblist::SSCommand22_Click);
    connect(Close, &QPushButton::clicked, Frame1, &QWidget::hide);
    return tab;
}

QWidget *frmDblist::buildColorTab()
{
    auto *tab = new QWidget;
    auto *layout = new QGridLayout(tab);
    CmbScheme = new QComboBox(tab);
    CmbScheme->setObjectName(QStringLiteral("CmbScheme"));
    CmdBackcolor = button(QStringLiteral("CmdBackcolor"), QStringLiteral("Back Color"), tab);
    cmdBackColorA = button(QStringLiteral("cmdBackColorA"), QStringLiteral("Back Color Alternate"), tab);
    CmdForeColor = button(QStringLiteral("CmdForeColor"), QStringLiteral("Fore Color"), tab);
    layout->addWidget(new QLabel(QStringLiteral("Preset Scheme"), tab), 0, 0);
    layout->addWidget(CmbScheme, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("List Back Color"), tab), 1, 0);
    layout->addWidget(CmdBackcolor, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("List Back Color Alternate"), tab), 2, 0);
    layout->addWidget(cmdBackColorA, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("List Font Color"), tab), 3, 0);
    layout->addWidget(CmdForeColor, 3, 1);
    layout->setRowStretch(4, 1);
    // The colours before any link shows its own.
    setColorButtons(14737632, 13032910, 32768);
    // The three buttons share one step, and the string tells it which colour is meant. The
    // spelling, ForColor included, is part of that call and has to be changed in both places or
    // not at all.
    connect(CmdBackcolor, &QPushButton::clicked, this, [this] { colorCommand(QStringLiteral("BackColor")); });
    connect(cmdBackColorA, &QPushButton::clicked, this, [this] { colorCommand(QStringLiteral("BackColorA")); });
    connect(CmdForeColor, &QPushButton::clicked, this, [this] { colorCommand(QStringLiteral("ForColor")); });
    // activated comes only when the user picks an entry. Form_Load adds the schemes later, and the
    // first entry added becomes the current one; with currentIndexChanged that alone would run the
    // scheme step.
    connect(CmbScheme, &QComboBox::activated, this, &frmDblist::CmbScheme_Click);
    return tab;
}

QWidget *frmDblist::buildPropertyTab()
{
    auto *tab = new QWidget;
    auto *layout = new QGridLayout(tab);
    lblDate = label(QStringLiteral("lblDate"), QString(), tab);
    lblSize = label(QStringLiteral("lblSize"), QString(), tab);
    lbltype = label(QStringLiteral("lbltype"), QString(), tab);
    lbltype->setWordWrap(true);
    layout->addWidget(new QLabel(QStringLiteral("File Date"), tab), 0, 0);
    layout->addWidget(lblDate, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Size"), tab), 1, 0);
    layout->addWidget(lblSize, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Type"), tab), 2, 0);
    layout->addWidget(lbltype, 2, 1);
    auto *boxes = frame(QStringLiteral("fraAttributes"), tab);
    boxes->setFrameStyle(QFrame::StyledPanel);
    auto *boxLayout = new QGridLayout(boxes);
    // Makes one attribute box, places it and wires it. The inner handler outlives this function,
    // so it takes the box by value; capturing the locals here by reference would leave it with
    // dangling references.
    const auto box = [&](const QString &name, const QString &caption, int row, int col) {
        auto *b = new QCheckBox(caption, boxes);
        b->setObjectName(name);
        boxLayout->addWidget(b, row, col);
        // toggled also comes when code sets the tick. While a file's attributes are being shown
        // m_showingAttributes must be true, or displaying them would be handled as the user's wish
        // to change them.
        connect(b, &QCheckBox::toggled, this, [this, b] {
            if (!m_showingAttributes)
                attributeBox_Click(b);
        });
        return b;
    };
    chkAttrReadolny = box(QStringLiteral("chkAttrReadolny"), QStringLiteral("Read Only"), 0, 0);
    chkAttrHidden = box(QStringLiteral("chkAttrHidden"), QStringLiteral("Hidden"), 0, 1);
    chkAttrArchive = box(QStringLiteral("chkAttrArchive"), QStringLiteral("Archive"), 1, 0);
    chkAttrSystem = box(QStringLiteral("chkAttrSystem"), QStringLiteral("System"), 1, 1);
    // Only read-only is a setting of the file here. Hidden is a name (a leading dot):
    // setting it would rename the database behind its links and its memo file.
    chkAttrHidden->setToolTip(QStringLiteral("A file is hidden by a name that begins with a dot; the utility shows "
                                             "this and never renames a linked file."));
    chkAttrArchive->setToolTip(QStringLiteral("Files here have no archive mark of their own; shown only."));
    chkAttrSystem->setToolTip(QStringLiteral("Files here have no system mark; shown only."));
    // A disabled box can still be ticked by code, so these three go on showing the file's state
    // while the user's clicks have no effect.
    for (QCheckBox *shownOnly : {chkAttrHidden, chkAttrArchive, chkAttrSystem})
        shownOnly->setEnabled(false);
    layout->addWidget(boxes, 3, 0, 1, 2);
    layout->setRowStretch(4, 1);
    return tab;
}

QFrame *frmDblist::buildDirectOpenPage()
{
    QFrame *page = frame(QStringLiteral("SearchDatabase"), this);
    auto *layout = new QGridLayout(page);
    cboDbType = new QComboBox(page);
    cboDbType->setObjectName(QStringLiteral("cboDbType"));
    // Form_Load and Launch choose the type with setEditText, which has no effect on a combo box
    // that is not editable. It also means the text can be one that is not in the list.
    ui::makeEditable(cboDbType);
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("Table Name"), page);
    cboTableName = new QListWidget(page);
    cboTableName->setObjectName(QStringLiteral("cboTableName"));
    cmdOpen = button(QStringLiteral("cmdOpen"), QStringLiteral("Open"), page);
    dxColorBtn1 = button(QStringLiteral("dxColorBtn1"), QStringLiteral("Close"), page);
    layout->addWidget(new QLabel(QStringLiteral("Data Base Type"), page), 0, 0);
    layout->addWidget(cboDbType, 0, 1);
    layout->addWidget(cmdOpen, 0, 2);
    layout->addWidget(Label2, 1, 0, Qt::AlignTop);
    layout->addWidget(cboTableName, 1, 1);
    layout->addWidget(dxColorBtn1, 2, 2);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);

    connect(cmdOpen, &QPushButton::clicked, this, &frmDblist::cmdOpen_Click);
    // Closing this page is the same step as going to the favourites, so the links are loaded again
    // and the mode buttons change over.
    connect(dxColorBtn1, &QPushButton::clicked, this, &frmDblist::CmdFavorite_Click);
    connect(cboTableName, &QListWidget::itemClicked, this, &frmDblist::cboTableName_Click);
    return page;
}

// Builds both grids and both sets of filter lists at once; a file's type later decides which are
// seen. The toolbar object is made first but filled by buildToolbar near the end, and the grids
// are wired after that.
QFrame *frmDblist::buildViewer()
{
    QFrame *viewer = frame(QStringLiteral("SSFrame1"), this);
    auto *layout = new QVBoxLayout(viewer);
    auto *top = new QHBoxLayout;
    SSActiveToolBars1 = new ui::ToolBars(QStringLiteral("SSActiveToolBars1"), viewer);
    top->addWidget(SSActiveToolBars1, 1);
    CmdClose = pictureButton(QStringLiteral("CmdClose"), QStringLiteral("window-close"),
                             QStringLiteral("Close"), viewer);
    top->addWidget(CmdClose);
    layout->addLayout(top);

    // The five places of the filter lists, left to right.
    auto *lists = new QHBoxLayout;
    // The lists are reached by position, 0 to 4, while their names count from 1: mdbCombo[0] is
    // mdbCombo1. The second set's names are spelled with a capital only in the first, dbfCombo1
    // and then dbfcombo2, which matters to a search by name.
    for (int k = 1; k <= 5; ++k) {
        auto *access = new QComboBox(viewer);
        access->setObjectName(QStringLiteral("mdbCombo%1").arg(k));
        mdbCombo << access;
        auto *other = new QComboBox(viewer);
        other->setObjectName(k == 1 ? QStringLiteral("dbfCombo1") : QStringLiteral("dbfcombo%1").arg(k));
        dbfCombo << other;
    }
    for (QComboBox *list : std::as_const(mdbCombo))
        lists->addWidget(list, 1);
    // For this set the place on screen differs from the position in the list: from left to right
    // stand dbfCombo1, dbfcombo3, dbfcombo5, dbfcombo2 and dbfcombo4. Code that goes by
    // dbfCombo[k] must not take k for the place.
    for (int k : {0, 2, 4, 1, 3})
        lists->addWidget(dbfCombo[k], 1);
    // All ten lists lie in one row, but a hidden widget takes no room, so showing one set gives
    // five places. The handler passes on the list that was used, and runs only for the user's
    // choice, not when the lists are filled.
    for (QComboBox *list : mdbCombo + dbfCombo) {
        list->hide();
        connect(list, &QComboBox::activated, this, [this, list] { filterList_Click(list); });
    }
    layout->addLayout(lists);

    auto *state = new QHBoxLayout;
    // This text is also the viewer's mode: eventFilter compares it with "Edit Mode" and "View
    // Mode" to choose the right-button menu. Rewording or translating it would change behaviour,
    // not just the display.
    LblMode = label(QStringLiteral("LblMode"), QStringLiteral("View Mode"), viewer);
    QFont bold = LblMode->font();
    bold.setBold(true);
    LblMode->setFont(bold);
    CmdPrevious = pictureButton(QStringLiteral("CmdPrevious"), QStringLiteral("go-previous"),
                                QStringLiteral("Previous"), viewer);
    Cmdnext1 = pictureButton(QStringLiteral("Cmdnext1"), QStringLiteral("go-next"), QStringLiteral("Next"), viewer);
    cmdReffresh = pictureButton(QStringLiteral("cmdReffresh"), QStringLiteral("view-refresh"),
                                QStringLiteral("Refresh"), viewer);
    cmdPopup = pictureButton(QStringLiteral("cmdPopup"), QStringLiteral("view-sort-ascending"),
                             QStringLiteral("Popup Menu"), viewer);
    CmdRecSave = pictureButton(QStringLiteral("CmdRecSave"), QStringLiteral("document-save"),
                               QStringLiteral("Save"), viewer);
    CmdRecSave->hide();
    lblCurRecord = label(QStringLiteral("lblCurRecord"), QString(), viewer);
    state->addWidget(LblMode);
    state->addStretch(1);
    state->addWidget(heading(QStringLiteral("Records"), viewer));
    state->addWidget(lblCurRecord);
    for (QPushButton *b : {CmdPrevious, Cmdnext1, cmdReffresh, cmdPopup, CmdRecSave})
        state->addWidget(b);
    layout->addLayout(state);

    // The two grids share one place; the file's type shows one of them.
    auto *grids = new QGridLayout;
    grid1 = new ui::FlexGrid(viewer);
    grid1->setObjectName(QStringLiteral("grid1"));
    Grid2 = new ui::FlexGrid(viewer);
    Grid2->setObjectName(QStringLiteral("Grid2"));
    Grid2->setRows(1);
    grids->addWidget(grid1, 0, 0);
    grids->addWidget(Grid2, 0, 0);
    Grid2->hide();
    layout->addLayout(grids, 1);

    VTabs = new QTabBar(viewer);
    VTabs->setObjectName(QStringLiteral("VTabs"));
    VTabs->addTab(QStringLiteral("All"));
    // The five further tabs are hidden and not left out, so their indexes 1 to 5 stay fixed
    // whichever of them are visible, and index 0 remains "All".
    for (int k = 1; k <= 5; ++k) {
        VTabs->addTab(QString());
        VTabs->setTabVisible(k, false);
    }
    VTabs->hide();
    layout->addWidget(VTabs);

    buildToolbar();
    for (ui::FlexGrid *grid : {grid1, Grid2}) {
        // Both are watched because an item view receives its keys itself, while mouse presses and
        // the creation of cell editors arrive at its viewport.
        grid->installEventFilter(this);
        grid->viewport()->installEventFilter(this);
        connect(grid, &ui::FlexGrid::RowColChange, this, [this, grid] {
            showCounter(grid);
            setChoiceList(grid);
            MarkEditCell(grid);
        });
        // The cell an editor hands its typing to: the grid tells of it once the editor has
        // closed, and typing the file refuses comes back in the cell. A commit the window
        // makes itself has written the cell already, and finds it as the file holds it.
        connect(grid->itemDelegate(), &QAbstractItemDelegate::commitData, this, [this, grid](QWidget *editor) {
            // The signal hands over the editor but not its cell. The editor is a child of the
            // viewport and indexAt takes viewport coordinates, so the middle of the editor's
            // rectangle finds the cell it covers.
            m_typedCell = grid->indexAt(editor->geometry().center());
        });
        connect(grid, &ui::FlexGrid::AfterEdit, this, [this, grid](int row, int col) {
            // Only an edit of the very cell the editor handed over counts as typed. If the editor
            // committed row 3, column 2, an AfterEdit for row 3, column 2 is Typed, and one for
            // row 3, column 5 is Put.
            const bool typed = m_typedCell == grid->model()->index(row, col);
            writeCell(grid, row, col, typed ? CellText::Typed : CellText::Put);
        });
    }
    // A click on the cell that is already current moves nothing, so this refreshes the counter in
    // a case where RowColChange need not come.
    connect(Grid2, &QAbstractItemView::clicked, this, [this] { showCounter(Grid2); });
    connect(VTabs, &QTabBar::tabBarClicked, this, [this](int index) {
        // The tab is made current before the step runs, because VTabs_Click gets no index and
        // tabBarClicked comes ahead of the tab bar's own change.
        VTabs->setCurrentIndex(index);
        VTabs_Click();
    });
    connect(CmdPrevious, &QPushButton::clicked, this, &frmDblist::CmdPrevious_Click);
    connect(Cmdnext1, &QPushButton::clicked, this, &frmDblist::Cmdnext1_Click);
    connect(cmdReffresh, &QPushButton::clicked, this, &frmDblist::cmdReffresh_Click);
    connect(CmdRecSave, &QPushButton::clicked, this, &frmDblist::CmdRecSave_Click);
    cmdPopup->installEventFilter(this);
    return viewer;
}

// Builds the panel for linking a file. Its button cmdAdd, which does the adding, is a different
// one from cmdAdd1 on the links page; the names differ by a single digit.
void frmDblist::buildOverlays()
{
    FrmSingleAdd = overlay(QStringLiteral("FrmSingleAdd"), this);
    auto *add = new QVBoxLayout(FrmSingleAdd);
    auto *addTop = new QHBoxLayout;
    addTop->addWidget(heading(QStringLiteral("Add Database file"), FrmSingleAdd), 1);
    CmdClose1 = pictureButton(QStringLiteral("CmdClose1"), QStringLiteral("window-close"), QString(), FrmSingleAdd);
    addTop->addWidget(CmdClose1);
    add->addLayout(addTop);
    auto *kinds = new QLabel(QStringLiteral("User may link any of following files type in Olvane Database Utility.\n"
                                            "MS-Access *.mdb, *.accdb\nFoxPro *.dbf\nfoxbase *.dbf\ndbase *.dbf\n"
                                            "Paradox *.db\n"
                                            "These Database files may be viewed, processed, grouped, searched, "
                                            "printed & exported in various ways through Olvane Database Utility; "
                                            "dBase, FoxPro and Paradox tables may be edited too, Access files are "
                                            "read only."),
                             FrmSingleAdd);
    kinds->setWordWrap(true);
    add->addWidget(kinds);
    cmdAdd = button(QStringLiteral("cmdAdd"), QStringLiteral("Add"), FrmSingleAdd);
    add->addWidget(cmdAdd);
    connect(cmdAdd, &QPushButton::clicked, this, &frmDblist::CmdAdd_Click);
    connect(CmdClose1, &QPushButton::clicked, FrmSingleAdd, &QWidget::hide);
}

// Centres a panel over its parent, in the parent's own coordinates, at its preferred size but at
// least 5200 by 2400 twips. For a 400 by 200 panel over a parent 1000 by 700, whose middle is
// 499,349, the corner lands at 299,249. It does not show the panel. As no layout holds the panel,
// it does not follow a later resize and has to be placed again.
void frmDblist::placeOverlay(QFrame *panel)
{
    QWidget *over = panel->parentWidget();
    const QSize size = panel->sizeHint().expandedTo(ui::twipsSize(5200, 2400));
    panel->setGeometry(QRect(over->rect().center() - QPoint(size.width() / 2, size.height() / 2), size));
    panel->raise();
}

// Switches between the links page and the direct-open page only. The viewer is not touched, so a
// step that leaves the viewer has to hide it itself, as CmdReturn_Click does.
void frmDblist::showPage(QFrame *page)
{
    for (QFrame *p : {favDatabase, SearchDatabase})
        p->setVisible(p == page);
}

// Watches the two link buttons, the pop-up button, both grids with their viewports, and the cell
// editors that appear in them. Most events are only observed and go on to the widget; returning
// true, done just for an editor losing focus, keeps the event from it.
bool frmDblist::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter) {
        if (watched == cmdAdd1)
            cmdAdd1_MouseEnter();
        else if (watched == cmdDel)
            cmdDel_MouseEnter();
    }
    // The pop-up button opens the sort menu on its press, as the link buttons do on
    // the pointer's coming.
    if (watched == cmdPopup && event->type() == QEvent::MouseButtonPress)
        SSActiveToolBars1->popupMenu(QStringLiteral("ID_SortMenu"), QCursor::pos());
    // An event may belong to either grid, and a cell's editor is recognised by its parent, the
    // viewport, since it has no member of its own to compare with.
    for (ui::FlexGrid *grid : {grid1, Grid2}) {
        // A cell's editor opens with the cell's text and closes once the text is written
        // or dropped: typing counts from its opening to its closing.
        if (watched == grid->viewport() && event->type() == QEvent::ChildAdded)
            static_cast<QChildEvent *>(event)->child()->installEventFilter(this);
        // The test for null is needed because the filters are installed in buildFrame, while the
        // record entry is set up only after it. Outside an open entry the editors keep their
        // ordinary behaviour, losing focus included.
        if (watched->parent() == grid->viewport() && m_recordEntry && m_recordEntry->isOpen()) {
            if (event->type() == QEvent::Show) {
                // Seen from now on before the grid's own watch over the editor.
                watched->installEventFilter(this);
                m_recordEntry->markStored();
            } else if (event->type() == QEvent::Hide && static_cast<QWidget *>(watched)->isHidden()) {
                // Reached only when the editor itself was hidden. If the window or a page around
                // it is hidden, the editor gets a Hide event as well, but isHidden stays false, so
                // typing that is still in the cell goes on counting as unsaved.
                m_recordEntry->markStored();
            } else if (event->type() == QEvent::FocusOut) {
                const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
                // A question over the window, or another window, takes the focus: the
                // typing waits in the cell, as in any box, instead of being written.
                if (reason == Qt::ActiveWindowFocusReason)
                    return true;
                // When FocusOut arrives the application already names the widget that is gaining
                // the focus, so the decision can depend on where the user is going. Returning true
                // then hides the event from the delegate, which would otherwise write the text and
                // close the editor.
                if (typingWaitsFor(QApplication::focusWidget(), reason)) {
                    keepCellFocus(static_cast<QWidget *>(watched));
                    return true;
                }
            }
        }
        if (watched == grid || watched == grid->viewport()) {
            if (event->type() == QEvent::KeyPress) {
                // The key is seen here first and is not swallowed: the filter goes on to its end
                // and the grid then handles the key in its usual way.
                gridKey(grid, static_cast<QKeyEvent *>(event));
            } else if (event->type() == QEvent::MouseButtonPress
                       && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
                // The right button opens the cell menu while editing, the sort menu while
                // viewing, and nothing while adding.
                if (LblMode->text() == QLatin1String("Edit Mode"))
                    SSActiveToolBars1->popupMenu(QStringLiteral("Popup"), QCursor::pos());
                else if (LblMode->text() == QLatin1String("View Mode"))
                    SSActiveToolBars1->popupMenu(QStringLiteral("ID_SortMenu"), QCursor::pos());
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Fills the widgets and puts the window in its first state, the links page. It runs once, from the
// constructor. Missing databases are tolerated: without the user database the category box stays
// empty, and without the reference database the scheme boxes do.
void frmDblist::Form_Load()
{
    // The box sorts its entries.
    cboDbType->addItems({QStringLiteral("Access"), QStringLiteral("Dbase 5.0;"), QStringLiteral("FoxPro 3.0;"),
                         QStringLiteral("Paradox 5.x;")});
    cboDbType->setEditText(QStringLiteral("Access"));
    InitFieldGrids();
    userDatabase();
    PurgeLinks();
    // Called as if the button had been pressed, so that page, tabs, list of links and mode buttons
    // are set in one place and agree from the start.
    CmdFavorite_Click();
    SSActiveTabs2->setCurrentIndex(0);
    SetupFavouritesGrid();
    UpdateToolStates();
    // While the window is open the main frame's toolbar and list bar give way to it.
    MDIForm1 &frame = MDIForm1::instance();
    // Form_Unload is the counterpart that undoes these two calls; whatever is switched off here
    // has to be switched on there.
    frame.enableToolbar(false);
    frame.showListBar(false);
    if (const auto database = userDatabase())
        Combo1->addItems(choices::categories(database->sql()));
    SSActiveToolBars1->setToolEnabled(QStringLiteral("Simple"), true);
    SSActiveToolBars1->setToolEnabled(QStringLiteral("Details"), false);
    for (const char *id : {"ID_List", "ID_Query", "ListPrint", "ID_Font"})
        SSActiveToolBars1->setToolShown(QLatin1String(id), false);
    if (const auto reference = db::openReferenceDatabase()) {
        QSqlQuery q(reference->sql());
        // The length test drops empty names and also null ones, since a comparison with null is
        // not true in SQL. Both scheme boxes, the one on the Color tab and CmbScheme1, get the
        // same names in the same order.
        if (q.exec(QStringLiteral("select distinct SchemeName from [VOV_ColorScheme] where len(SchemeName) <> 0")))
            while (q.next()) {
                CmbScheme->addItem(q.value(0).toString());
                CmbScheme1->addItem(q.value(0).toString());
            }
    }
    // The tools are looked up by id and used without a test, so these ids must match, letter for
    // letter, those buildToolbar gave them; note that the font box's id is written Id_font1.
    QComboBox *sizes = SSActiveToolBars1->comboTool(QStringLiteral("ID_FontSize"));
    sizes->addItems({"8", "10", "12", "14", "16", "18", "20"});
    sizes->setCurrentText(QStringLiteral("10"));
    QComboBox *fonts = SSActiveToolBars1->comboTool(QStringLiteral("Id_font1"));
    fonts->addItems({"Arial", "Courier New", "MS Serif", "MS Sans Serif", "Times New Roman", "Tempus Sans ITC",
                     "Verdana", "Lucida Console", "Lucida Handwriting"});
    fonts->setCurrentText(QStringLiteral("MS Serif"));
    // Done last because it reads the row the filled grid stands on. The dash leads over to
    // LblTname, which stands directly to its right and carries the second half of the title.
    LblTbl->setText(grdFavData->TextMatrix(grdFavData->Row(), 1) + QStringLiteral(" - "));
}

// Form_Unload runs before the event is passed on. It cannot refuse the closing, so the main frame
// is given back its bars and the base class then accepts as usual.
void frmDblist::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    QWidget::closeEvent(event);
}

// The mark is read by Form_Unload alone among the steps here: with it set, closing this window
// leaves the main frame's toolbar and list bar as they are.
void frmDblist::markOpenedFromOutside()
{
    Tag = QStringLiteral("Outer");
}

void frmDblist::Form_Unload()
{
    if (Tag == QLatin1String("Outer"))
        return;
    MDIForm1 &frame = MDIForm1::instance();
    frame.enableToolbar(true);
    frame.showListBar(true);
    Tag.clear();
}

// Enters the favourites mode. The name labels are emptied before the links are loaded, so that a
// path picked on the direct-open page does not linger. The mode buttons are set to opposite
// states: the enabled one names the mode that can be switched to.
void frmDblist::CmdFavorite_Click()
{
    showPage(favDatabase);
    VTabs->show();
    lblName->clear();
    lblTblName->clear();
    LoadFavourites();
    CmdSingle->setEnabled(true);
    CmdFavorite->setEnabled(false);
}

// Enters the direct-open mode, the mirror of CmdFavorite_Click: the view tabs belong to the links
// and are hidden. Both name labels are emptied, so a caller that has a path to show must set it
// afterwards, as Launch does.
void frmDblist::CmdSingle_Click()
{
    lblName->clear();
    lblTblName->clear();
    showPage(SearchDatabase);
    CmdSingle->setEnabled(false);
    VTabs->hide();
    CmdFavorite->setEnabled(true);
}

void frmDblist::CmdReturn_Click()
{
    // CmdSingle being enabled means the favourites mode is on. After CmdSingle_Click it is
    // disabled, so Return leads to the direct-open page; after CmdFavorite_Click it leads to the
    // links.
    showPage(CmdSingle->isEnabled() ? favDatabase : SearchDatabase);
    SSFrame1->hide();
}

// Asks for a file of the chosen type, starting in the user's documents folder. A cancelled dialog
// counts as an empty path, which empties lblName, and no Access tables are read for it.
void frmDblist::cmdOpen_Click()
{
    const QString type = cboDbType->currentText();
    const QString folder = platform::services().paths().userFolder(platform::Paths::UserFolder::Documents);
    const QString path =
        platform::services().prompts().openFile(QStringLiteral("Open"), folder, openFilter(type)).value_or(QString());
    lblName->setText(path);
    // A dBase, FoxPro or Paradox file is a single table, so its path also serves as the table name
    // and the list is not needed. Typed text that differs from the Access entry in any way comes
    // here too.
    if (type != QLatin1String(kAccess)) {
        lblTblName->setText(path);
        cboTableName->hide();
        Label2->hide();
        return;
    }
    if (!path.isEmpty())
        listDirectTables(outsidedb::tables(outsidedb::Format::Access, path).value);
}

// The direct-open page's table box: the Access file's tables but its system tables,
// the first of them chosen.
void frmDblist::listDirectTables(const QList<outsidedb::Table> &tables)
{
    cboTableName->clear();
    // Undoes the hiding that cmdOpen_Click does for single-table files, so the box is there again
    // when an Access file follows one of them.
    cboTableName->show();
    Label2->show();
    // The prefix is compared with regard to case: MSysObjects is left out, while a table named
    // msysCopy would be listed.
    for (const outsidedb::Table &table : tables)
        if (!table.name.startsWith(QLatin1String("MSys")))
            cboTableName->addItem(table.name);
    if (cboTableName->count() > 0) {
        // Setting the row from code does not send itemClicked, so cboTableName_Click does not run
        // and the label with the table's name has to be set by hand.
        cboTableName->setCurrentRow(0);
        lblTblName->setText(cboTableName->item(0)->text());
    }
}

// Opens the window on a given Access file for a caller elsewhere, and answers false when its
// tables cannot be read. CmdSingle_Click has to come first because it empties the labels filled
// further down. After a failure the direct-open page is showing with empty labels, and the window
// is not marked as opened from outside.
bool frmDblist::Launch(const QString &Path)
{
    CmdSingle_Click();
    cboDbType->setEditText(QLatin1String(kAccess));
    const auto tables = outsidedb::tables(outsidedb::Format::Access, Path);
    if (tables.error != outsidedb::ReadError::None)
        return false;
    lblName->setText(Path);
    listDirectTables(tables.value);
    Tag = QStringLiteral("Outer");
    return true;
}

}  // namespace utility
