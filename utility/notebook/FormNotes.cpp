// The notebook window as a whole: its panes and their places, opening and closing,
// the list and folder views, the simple and details modes and the window's keys.
#include "FormNotes.h"

#include "modList.h"
#include "notesRegister.h"

#include "common/db/RecordSource.h"
#include "common/files/FolderWalker.h"
#include "common/imaging/PictureView.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/HelpTip.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "components/mirrin/OlvaneFontColorOcx.h"
#include "platform/Services.h"
#include "utility/frame/DocumentBox.h"
#include "utility/frame/MDIForm1.h"
#include "utility/frame/utilityModule.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QTextEdit>
#include <QTreeWidget>

namespace utility {

using platform::Registry;

namespace {

// An OLE colour holds blue in its high byte and red in its low one: 184 * 65536 + 156 * 256 + 133
// = 12098693. It has to pass through colorFromOle, since a reading as red-green-blue would swap
// red and blue.
constexpr ui::OleColor kWindowColor = 12098693;  // red 133, green 156, blue 184

// The application's settings: the program's own key, section by section.
QString settingsKey(const QString &section)
{
    // Both arguments are filled in one pass, so a percent sign in the application's name is not
    // taken for a place marker. With the name "X" and the section "Drag" the key is
    // Software\Olvane\X\Drag; a changed application name therefore reads and writes another set of
    // settings.
    return QStringLiteral("Software\\Olvane\\%1\\%2").arg(QCoreApplication::applicationName(), section);
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption, const QString &toolTip,
                    const QRect &twips)
{
    auto *b = ui::placeTwips(new QPushButton(caption, parent), name, twips);
    if (!toolTip.isEmpty())
        b->setToolTip(toolTip);
    return b;
}

QFrame *frame(QWidget *parent, const QString &name, const QRect &twips)
{
    auto *f = ui::placeTwips(new QFrame(parent), name, twips);
    f->setFrameShape(QFrame::StyledPanel);
    // Without a filled background the controls that lie under a frame would show through it, and
    // several of these frames open on top of the document view.
    f->setAutoFillBackground(true);
    return f;
}

}  // namespace

// Tabs report the tab clicked, numbered from 1, once the tab is the selected one; the
// keyboard does not move among them.
static QTabBar *tabs(QWidget *parent, const QString &name, const QStringList &captions, const QRect &twips,
                     std::function<void(int)> clicked)
{
    auto *bar = ui::placeTwips(new QTabBar(parent), name, twips);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setDrawBase(false);
    bar->setExpanding(false);
    for (const QString &c : captions)
        bar->addTab(c);
    // The click signal is used and not the change of the current tab, so a click on the selected
    // tab runs the handler again, while setCurrentIndex from code does not run it. Code that
    // switches a tab has to call the handler itself, as GoToSimple does.
    QObject::connect(bar, &QTabBar::tabBarClicked, bar, [bar, clicked](int index) {
        // A click beside the tabs arrives as -1. For a click on "Folder View" the index is 1, and
        // the handler gets 2.
        if (index < 0 || !bar->isTabEnabled(index))
            return;
        bar->setCurrentIndex(index);
        clicked(index + 1);
    });
    return bar;
}

FormNotes::FormNotes(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FormNotes"));
    setWindowTitle(QStringLiteral("Olvane Note Book"));
    // Form_Load fills and switches the controls that buildWindow creates, so the two cannot change
    // places. When the constructor ends, the list has had its first refresh.
    buildWindow();
    Form_Load();
}

// Destroying the window does not store its place or bring the main window's list bar back; that is
// done by closeEvent through Form_Unload.
FormNotes::~FormNotes() = default;

// Places are given in twips, 1440 to the inch, and do not follow a change of the window's size.
// Controls of the same parent that overlap are stacked in the order they are created, later ones
// on top, so moving a block of this method can hide a control behind another.
void FormNotes::buildWindow()
{
    // At 96 dots an inch a pixel is 15 twips, which makes the window 1008 by 712 pixels.
    resize(ui::twipsSize(15120, 10680));
    QPalette p = palette();
    // Child widgets inherit the palette, so the frames that fill their own background take this
    // colour too.
    p.setColor(QPalette::Window, ui::colorFromOle(kWindowColor));
    setPalette(p);
    setAutoFillBackground(true);

    Frame4 = ui::placeTwips(new QFrame(this), QStringLiteral("Frame4"), 150, 105, 12750, 525);
    SSActiveToolBars1 = new ui::ToolBars(QStringLiteral("SSActiveToolBars1"), Frame4);
    SSActiveToolBars1->setGeometry(Frame4->rect());
    buildToolbar();

    SSCommand7 = button(this, QStringLiteral("SSCommand7"), QString(), QStringLiteral("Close"), {14715, 105, 390, 405});
    SSCommand7->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(SSCommand7, &QPushButton::clicked, this, &FormNotes::SSCommand7_Click);

    ssTab1 = tabs(this, QStringLiteral("ssTab1"), {QStringLiteral("List View"), QStringLiteral("Folder View")},
                  {150, 645, 3345, 375}, [this](int i) { ssTab1_TabClick(i); });

    SSFrame3 = frame(this, QStringLiteral("SSFrame3"), {135, 990, 1290, 660});
    cmdRef = button(SSFrame3, QStringLiteral("cmdRef"), QString(), QStringLiteral("Refresh"), {45, 240, 390, 330});
    cmdRef->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    connect(cmdRef, &QPushButton::clicked, this, &FormNotes::CmdRefresh_Click);
    cmdPopup = button(SSFrame3, QStringLiteral("cmdPopup"), QStringLiteral("..."), QStringLiteral("Popup Menu"),
                      {330, 240, 390, 330});
    // The filter lets eventFilter open the same menu as soon as the pointer enters the button; the
    // click below is the second way to it.
    cmdPopup->installEventFilter(this);
    connect(cmdPopup, &QPushButton::clicked, this, [this] {
        SSActiveToolBars1->popupMenu(QStringLiteral("Menu"), cmdPopup->mapToGlobal(QPoint(0, cmdPopup->height())));
    });
    // This frame and CmdExp stay hidden until ssTab1_TabClick shows them together with the list.
    SSFrame3->hide();
    CmdExp = button(this, QStringLiteral("CmdExp"), QStringLiteral("<>"), QStringLiteral("Narrow or wide list"),
                    {855, 1245, 390, 300});
    connect(CmdExp, &QPushButton::clicked, this, &FormNotes::CmdExp_Click);
    CmdExp->hide();

    // Up to the document view, so that its six tools stand in a row.
    FrmTbar = ui::placeTwips(new QFrame(this), QStringLiteral("FrmTbar"), 135, 1005, 5700, 480);
    SSActiveToolBars2 = new ui::ToolBars(QStringLiteral("SSActiveToolBars2"), FrmTbar);
    SSActiveToolBars2->setGeometry(FrmTbar->rect());
    buildTreeToolbar();
    FrmTbar->hide();

    lblMdocname = ui::placeTwips(new QLabel(this), QStringLiteral("lblMdocname"), 6225, 990, 3630, 405);
    QFont bold = lblMdocname->font();
    bold.setBold(true);
    lblMdocname->setFont(bold);
    Label40 = ui::placeTwips(new QLabel(QStringLiteral("Olvane Note Book"), this), QStringLiteral("Label40"),
                             10830, 975, 2400, 375);
    QFont title = bold;
    title.setPointSize(title.pointSize() + 3);
    Label40->setFont(title);
    LblMode = ui::placeTwips(new QLabel(QStringLiteral("View Mode"), this), QStringLiteral("LblMode"),
                             11910, 1395, 1200, 255);

    SSActiveTabs3 = tabs(this, QStringLiteral("SSActiveTabs3"),
                         {QStringLiteral("Notes"), QStringLiteral("Quicknote"), QStringLiteral("Dazoreri Vidurus"),
                          QStringLiteral("Letter"), QStringLiteral("List"), QStringLiteral("Picture/Scaned Documents")},
                         {285, 1710, 4080, 360}, [this](int i) { SSActiveTabs3_TabClick(i); });
    // The strip is 4080 twips wide, 272 pixels at 15 twips each, which is too little for six
    // captions, so the rest are reached by scrolling.
    SSActiveTabs3->setUsesScrollButtons(true);
    SSActiveTabs3->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 1px 3px; }"));
    SSActiveTabs3->setCurrentIndex(-1);

    tvwdb = ui::placeTwips(new QTreeWidget(this), QStringLiteral("tvwdb"), 135, 1725, 4380, 8025);
    tvwdb->setHeaderHidden(true);
    tvwdb->hide();
    // An item view gets its mouse presses through its viewport, so the filter has to sit there and
    // not on the tree. treeMouseDown sees the press before the tree does and can keep it from the
    // tree by returning true.
    tvwdb->viewport()->installEventFilter(this);
    connect(tvwdb, &QTreeWidget::itemExpanded, this, &FormNotes::tvwdb_Expand);
    connect(tvwdb, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) { tvwdb_NodeClick(node); });
    m_sizeWalker = new files::FolderWalker(this);

    buildListPanel();

    // The list panel reaches to 210 + 4365 = 4575 twips, a little past this strip's left edge at
    // 4545. The strip is created after the panel and so stays on top where they overlap.
    Notes = tabs(this, QStringLiteral("Notes"), {QStringLiteral("All")}, {4545, 2130, 495, 7995},
                 [this](int) { Notes_TabClick(); });
    Notes->setShape(QTabBar::RoundedEast);
    // The 22 letters follow "All", which puts A at index 1 and V at index 22. At the 22 pixels the
    // style sheet gives each tab, all 23 take 506 pixels of the strip's 533 (7995 twips at 15 to
    // the pixel); another letter would still fit, two would not.
    for (char c = 'A'; c <= 'V'; ++c)
        Notes->addTab(QString(QLatin1Char(c)));
    // Twenty-three tabs in the strip's height.
    Notes->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 0px; margin: 0px; min-height: 22px; max-height: 22px; }"));
    Notes->setUsesScrollButtons(true);

    buildDocumentView();

    CmdHelp = button(this, QStringLiteral("CmdHelp"), QStringLiteral("?"), QString(), {450, 10260, 405, 315});
    // A help tip's connection is the shared one; where the file is only read it has
    // none, and the window keeps its own.
    ui::attachHelpTip(CmdHelp, QStringLiteral("UTL0020"), [this](const db::DatabasePtr &d) {
        if (d)
            NotesDb = d;
    });
    Command1 = button(this, QStringLiteral("Command1"), QStringLiteral("Month Wise"), QString(), {960, 10350, 1290, 315});
    Command2 = button(this, QStringLiteral("Command2"), QStringLiteral("Category Wise"), QString(), {2280, 10350, 1290, 315});
    CmdRefresh = button(this, QStringLiteral("CmdRefresh"), QStringLiteral("Refresh"), QString(), {3600, 10350, 1290, 315});
    connect(Command2, &QPushButton::clicked, this, &FormNotes::Command2_Click);
    connect(CmdRefresh, &QPushButton::clicked, this, &FormNotes::CmdRefresh_Click);

    // Frames that the commands open.
    Frame2 = frame(this, QStringLiteral("Frame2"), {6300, 2700, 5400, 3900});
    PnlDel = frame(this, QStringLiteral("PnlDel"), {6300, 3300, 5400, 2100});
    FrmSearch = frame(this, QStringLiteral("FrmSearch"), {6300, 3300, 5400, 1500});
    FrmScan = frame(this, QStringLiteral("FrmScan"), {6300, 3000, 5400, 3300});
    // A child widget appears together with its window unless it was hidden explicitly, so each of
    // these frames must be hidden here.
    for (QFrame *f : {Frame2, PnlDel, FrmSearch, FrmScan})
        f->hide();
    buildLinkedEntry();
    buildRemoveAndScan();
    buildSearchFrame();

    // The window's keys come first, whichever control has the focus.
    auto *f4 = new QShortcut(QKeySequence(Qt::Key_F4), this);
    // GoToDetails sets m_detailsLevel to 2 and GoToSimple sets it back to 1, so repeated presses
    // alternate between the two modes.
    connect(f4, &QShortcut::activated, this, [this] {
        if (m_detailsLevel == 1)
            GoToDetails();
        else
            GoToSimple();
    });
    auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, &FormNotes::CmdRefresh_Click);
}

// Everything here is a child of SSPanel2, so showing or hiding that panel takes the list, its tabs
// and the filter panel along. Places are relative to the panel: the list's 7860 twips and the
// tabs' 375 make up its height of 8235.
void FormNotes::buildListPanel()
{
    SSPanel2 = frame(this, QStringLiteral("SSPanel2"), {210, 2085, 4365, 8235});
    SSPanel1 = frame(SSPanel2, QStringLiteral("SSPanel1"), {0, 0, 4365, 1800});
    SSPanel1->hide();
    buildFilterPanel();
    grid1 = ui::placeTwips(new ui::FlexGrid(SSPanel2), QStringLiteral("grid1"), 0, 0, 4245, 7860);
    grid1->setRowSelection(true);
    // The list's menu is opened by eventFilter on the right button's press; the usual context menu
    // event is held back so that it does not bring up a second one.
    grid1->setContextMenuPolicy(Qt::PreventContextMenu);
    // Keys arrive at the grid itself and mouse presses at its viewport, and eventFilter tells the
    // two apart by the watched object, so both need the filter.
    grid1->installEventFilter(this);
    grid1->viewport()->installEventFilter(this);
    SSActiveTabs1 = tabs(SSPanel2, QStringLiteral("SSActiveTabs1"),
                         {QStringLiteral("All"), QStringLiteral("Dt Modi"), QStringLiteral("Category")},
                         {0, 7860, 4245, 375}, [this](int i) { SSActiveTabs1_TabClick(i); });
    connect(grid1, &ui::FlexGrid::HeaderClick, this, &FormNotes::listHeaderClick);
    connect(grid1, &QAbstractItemView::doubleClicked, this, [this] { grid1_DblClick(); });
    // A click and a change of the current row show the row's document.
    connect(grid1, &ui::FlexGrid::RowColChange, this, [this] {
        // Moving to another column of the same row changes nothing in the document view, and rows
        // that change while m_filling is set are passed over. m_shownRow is set before the call,
        // so a further signal for the same row raised during it does not start it again.
        if (!m_filling && grid1->Row() != m_shownRow) {
            m_shownRow = grid1->Row();
            Grid1_RowColChange();
        }
    });
    connect(grid1, &QAbstractItemView::clicked, this, [this] {
        // A click does not compare with m_shownRow, so clicking the current row shows its document
        // afresh.
        m_shownRow = grid1->Row();
        Grid1_RowColChange();
    });
}

// The text, the list, the picture and the box for other files share one place in the window, as
// does the property frame, so visibility and stacking decide which one is seen. Of these only the
// text is left visible here.
void FormNotes::buildDocumentView()
{
    // The other file's box lies under the text, the list and the picture.
    OLE1 = ui::placeTwips(new DocumentBox(this), QStringLiteral("OLE1"), 5925, 1620, 6840, 8115);
    OLE1->hide();
    rtfText = ui::placeTwips(new QTextEdit(this), QStringLiteral("rtfText"), 5895, 1635, 6510, 8385);
    rtfText->setReadOnly(true);
    // Key events go to the editor and mouse events to its viewport, so rtfTextEvent can only get
    // both with two filters. Mouse tracking adds the moves made with no button held, which Qt does
    // not send otherwise.
    rtfText->installEventFilter(this);
    rtfText->viewport()->installEventFilter(this);
    rtfText->viewport()->setMouseTracking(true);
    // A caret move that also changes the selection raises both signals, so rtfText_SelChange can
    // run twice for one step and has to give the same result each time.
    connect(rtfText, &QTextEdit::selectionChanged, this, &FormNotes::rtfText_SelChange);
    connect(rtfText, &QTextEdit::cursorPositionChanged, this, &FormNotes::rtfText_SelChange);
    GridList = ui::placeTwips(new ui::FlexGrid(this), QStringLiteral("GridList"), 5940, 1680, 6465, 8310);
    GridList->hide();
    GridList->setContextMenuPolicy(Qt::PreventContextMenu);
    GridList->viewport()->installEventFilter(this);
    Image1 = ui::placeTwips(new imaging::PictureView(this), QStringLiteral("Image1"), 5940, 1635, 6465, 8370);
    Image1->hide();
    Img1 = ui::placeTwips(new imaging::PictureView(this), QStringLiteral("Img1"), 12735, 1635, 1125, 825);
    Img1->hide();
    Mirrin1 = new components::mirrin::Mirrin(this);
    Mirrin1->setObjectName(QStringLiteral("Mirrin1"));
    Mirrin1->hide();
    connect(Mirrin1, &components::mirrin::Mirrin::ApplyColor, this, &FormNotes::SetDocumentBgColor);
    connect(Mirrin1, &components::mirrin::Mirrin::ApplyFont, this, &FormNotes::ApplyPickedFont);
    Frame3 = frame(this, QStringLiteral("Frame3"), {5865, 1620, 6645, 8400});
    Frame3->hide();

    // From the document view to the window's edge, so that every tool of the row shows.
    Frame5 = ui::placeTwips(new QFrame(this), QStringLiteral("Frame5"), 12435, 2610, 2670, 480);
    SSActiveToolBars3 = new ui::ToolBars(QStringLiteral("SSActiveToolBars3"), Frame5);
    SSActiveToolBars3->setGeometry(Frame5->rect());
    buildSideToolbar();

    SSFrame2 = frame(this, QStringLiteral("SSFrame2"), {13290, 3255, 1680, 3420});
    SSFrame2->hide();
    SSCommand1 = button(this, QStringLiteral("SSCommand1"), QString(), QStringLiteral("Save"), {13680, 7710, 480, 480});
    SSCommand1->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    SSCommand2 = button(this, QStringLiteral("SSCommand2"), QString(), QStringLiteral("Cancel"), {13680, 8625, 480, 480});
    SSCommand2->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    // detailsModeTools reads SSCommand1's visibility as the sign that a document is being edited,
    // so showing or hiding this button also decides which tools that mode enables.
    SSCommand1->hide();
    SSCommand2->hide();
    // Cancel belongs to the text entry, which shows the stored text again first.
    connect(SSCommand1, &QPushButton::clicked, this, &FormNotes::SSCommand1_Click);
    TabKeyword = ui::placeTwips(new QWidget(this), QStringLiteral("TabKeyword"), 8910, 4740, 2640, 4200);
    TabKeyword->hide();

    SSActiveTabs2 = tabs(this, QStringLiteral("SSActiveTabs2"), {QStringLiteral("Contents"), QStringLiteral("Properties")},
                         {9825, 10125, 2805, 345}, [this](int i) { SSActiveTabs2_TabClick(i); });
    Lblpath = ui::placeTwips(new QLabel(QStringLiteral("Path"), this), QStringLiteral("Lblpath"),
                             5985, 10050, 3690, 345);
    SSPanel3 = ui::placeTwips(new QLabel(QStringLiteral("."), this), QStringLiteral("SSPanel3"), 5445, 10020, 390, 345);
    SSPanel3->setAlignment(Qt::AlignCenter);
    SSPanel3->setFrameShape(QFrame::Panel);
    SSPanel3->setToolTip(QStringLiteral("Press (.) dot for Autotext"));
}

void FormNotes::Form_Load()
{
    // Override cursors are stacked, so this one lasts until the matching restore at the end. A
    // return added in between would leave the wait cursor on for the whole application.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto &services = platform::services();
    m_listExpanded = false;
    m_typedWord.clear();
    // A hand-over to the rich-text editor ends when the notebook is back.
    if (utility::CallingFormName == QLatin1String("FormNotes"))
        utility::CallingFormName.clear();
    // A register that can only be read is shown all the same; its writes are refused.
    NotesDb = db::openUserDatabaseOrReadOnly();
    // NotesDb can be null, which the check before the flags and refusedForDatabase allow for.
    // Data1 is made either way and must exist before the tab click at the end fills the list.
    Data1 = std::make_shared<db::RecordSource>(NotesDb);
    LoadDriveTree();

    // The states of "LinkDoc" and "File" set in this method are only starting values: the tab
    // click at the end shows "LinkDoc" and hides "File" when the list is the current view. The
    // same goes for the three buttons hidden further down, which it shows again.
    showOnBand(QStringLiteral("LinkDoc"), false);
    const auto fill = [this](const QString &id, const QStringList &items, const QString &shown) {
        // An id the toolbar does not know is skipped. The items go in before the text is set,
        // because a box that cannot be edited accepts only a text it already lists.
        if (QComboBox *box = SSActiveToolBars1->comboTool(id)) {
            box->addItems(items);
            box->setCurrentText(shown);
        }
    };
    fill(QStringLiteral("ID_FontSize"),
         {QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"),
          QStringLiteral("18"), QStringLiteral("20")},
         QStringLiteral("10"));
    fill(QStringLiteral("ID_Font"),
         {QStringLiteral("Arial"), QStringLiteral("Courier New"), QStringLiteral("MS Serif"), QStringLiteral("MS Sans Serif"),
          QStringLiteral("Times New Roman"), QStringLiteral("Tempus Sans ITC"), QStringLiteral("Verdana"),
          QStringLiteral("Lucida Console"), QStringLiteral("Lucida Handwriting")},
         QStringLiteral("MS Serif"));
    for (const char *id : {"Audio", "Picture", "Autotext"})
        SSActiveToolBars3->setToolVisible(QString::fromLatin1(id), false);

    MDIForm1 &frame = MDIForm1::instance();
    // The list bar gives way to the notebook while it is open; Form_Unload brings it back.
    frame.showListBar(false);

    m_detailsLevel = 1;
    enableTool(QStringLiteral("ID_Details"), false);
    showOnBand(QStringLiteral("File"), true);
    enableTool(QStringLiteral("ID_Word"), false);
    enableTool(QStringLiteral("EditFolder"), false);
    showTool(QStringLiteral("ViewContent"), false);

    SetViewModeTools();
    frame.setStatusText(QStringLiteral("Notes"));

    for (QPushButton *b : {Command1, Command2, CmdRefresh})
        b->hide();
    m_simpleMode = true;

    const auto setting = [&](const QString &name) {
        return services.registry().value(Registry::Root::CurrentUser, settingsKey(QStringLiteral("Drag")), name);
    };
    const auto textfile = setting(QStringLiteral("Textfile"));
    // A missing value becomes -1 to keep it apart from a stored 0, as only 0 turns image dropping
    // on. Textfile 0 with Image "True" gives setDropMode(true); Textfile 0 without Image, or Image
    // "True" without Textfile, gives false.
    m_dragTextfile = textfile ? textfile->toLongLong() : -1;
    const auto image = setting(QStringLiteral("Image"));
    m_dragImage = image ? image->toString() : QStringLiteral("False");
    // The drop tools as the settings leave them: dropped files go in only by "Drag Image File".
    setDropMode(m_dragTextfile == 0 && m_dragImage.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);

    enableTool(QStringLiteral("EditGriidList"), false);
    enableTool(QStringLiteral("New"), true);
    enableTool(QStringLiteral("EditDoc-Full"), true);

    // Without a connection m_flags stays empty and the window is still built.
    if (NotesDb)
        m_flags = utility::flagChoices(NotesDb->sql());
    buildPropertyPanel();
    buildWordPanels();
    CmbProgress->addItems({QStringLiteral("20"), QStringLiteral("40"), QStringLiteral("60"), QStringLiteral("80"),
                           QStringLiteral("100")});
    CmbProgress->setCurrentIndex(-1);
    loadKeywordChoices();
    utility::InitListGrid(GridList);
    // The entries guard the shown text and the property panel, so they are set up once the
    // controls of both exist and before the first document is shown.
    setUpEntries();
    // The list is shown now that the view can show its document.
    ssTab1_TabClick(ssTab1->currentIndex() + 1);
    QApplication::restoreOverrideCursor();
}

// A null NotesDb is refused just like one that can only be read. The message has been shown by the
// time this returns true, so the caller has only to stop.
bool FormNotes::refusedForDatabase()
{
    if (NotesDb && !NotesDb->isReadOnly())
        return false;
    const QString problem = db::writeRefusal(NotesDb);
    platform::services().prompts().inform(
        problem + QStringLiteral("\n\nNo document can be added or changed in the notebook until this is put right."),
        QString(), platform::Prompts::Icon::Exclamation);
    return true;
}

void FormNotes::showEvent(QShowEvent *event)
{
    // The window always opens centred, whatever place it had when it last closed.
    if (!event->spontaneous()) {
        // Spontaneous show events, such as a return from the minimised state, come from the window
        // system and leave the place alone. move() sets the corner of the frame, so the frame's
        // rectangle is centred and not the inner one: a frame of 1008 by 712 in an available area
        // of 1920 by 1040 starting at 0, 0 goes to 456, 164.
        if (const QScreen *screen = this->screen()) {
            QRect r = frameGeometry();
            r.moveCenter(screen->availableGeometry().center());
            move(r.topLeft());
        }
    }
    QWidget::showEvent(event);
}

// Work not saved was asked about before the window gets here (the entries' guard).
void FormNotes::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}

void FormNotes::Form_Unload()
{
    // The mark is set before the work, so a second close, even one raised during the first,
    // neither stores the place again nor touches the main window.
    if (m_unloaded)
        return;
    m_unloaded = true;
    auto &registry = platform::services().registry();
    // A minimised window's geometry need not be the place the user gave it, so the values stored
    // earlier are kept.
    if (!(windowState() & Qt::WindowMinimized)) {
        const QString key = settingsKey(QStringLiteral("Settings"));
        // The frame is left out of this rectangle. The values are stored as text in twips: at 15
        // to the pixel, a left edge of 456 becomes "6840".
        const QRect r = geometry();
        registry.setValue(Registry::Root::CurrentUser, key, QStringLiteral("MainLeft"), QString::number(ui::pixelsToTwips(r.x())));
        registry.setValue(Registry::Root::CurrentUser, key, QStringLiteral("MainTop"), QString::number(ui::pixelsToTwips(r.y())));
        registry.setValue(Registry::Root::CurrentUser, key, QStringLiteral("MainWidth"),
                          QString::number(ui::pixelsToTwips(r.width())));
        registry.setValue(Registry::Root::CurrentUser, key, QStringLiteral("MainHeight"),
                          QString::number(ui::pixelsToTwips(r.height())));
    }
    MDIForm1 &frame = MDIForm1::instance();
    frame.setStatusText(QString());
    frame.setRecordText(QString());
    frame.showFilterButton(false);
    frame.showListBar(true);
}

void FormNotes::SSCommand7_Click()
{
    // close() returns false when the close was refused, and the list bar then stays hidden.
    // Form_Unload shows the bar as well, but does nothing once it has run, so the call is repeated
    // here.
    if (close())
        MDIForm1::instance().showListBar(true);
}

void FormNotes::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // The label's text serves as the state here, so the caption "Edit Mode" must stay the same
        // wherever it is set. While it shows, Escape does nothing but is still used up and does
        // not reach the base class.
        if (LblMode->text() != QLatin1String("Edit Mode"))
            close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The handlers that may use up an event come first, and a true from one of them keeps the event
// from its control and from the later checks. The branches after them only act: they open a menu
// or call listKey, and the control then still gets the event.
bool FormNotes::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == rtfText || watched == rtfText->viewport()) && rtfTextEvent(event))
        return true;
    if (watched == tvwdb->viewport() && event->type() == QEvent::MouseButtonPress
        && treeMouseDown(static_cast<QMouseEvent *>(event)))
        return true;
    // Each key press from a watched control passes through filterBoxKey, which decides by the
    // watched object whether the key concerns it.
    if (event->type() == QEvent::KeyPress && filterBoxKey(watched, static_cast<QKeyEvent *>(event)))
        return true;
    if ((watched == FG1 || watched == KeywordTabs) && event->type() == QEvent::KeyPress
        && wordListKey(watched, static_cast<QKeyEvent *>(event)))
        return true;
    if (event->type() == QEvent::Enter && watched == cmdPopup)
        SSActiveToolBars1->popupMenu(QStringLiteral("Menu"), cmdPopup->mapToGlobal(QPoint(0, cmdPopup->height())));
    else if (watched == grid1 && event->type() == QEvent::KeyPress)
        listKey(static_cast<QKeyEvent *>(event));
    else if (watched == GridList->viewport() && event->type() == QEvent::MouseButtonPress
             && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
        SSActiveToolBars1->popupMenu(QStringLiteral("ListMenu"),
                                     static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
    else if (watched == grid1->viewport() && event->type() == QEvent::MouseButtonPress
             && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
        SSActiveToolBars1->popupMenu(QStringLiteral("GridMenu"), static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
    return QWidget::eventFilter(watched, event);
}

// The list with its letter strip and the folder tree take turns on the left side, and the tools
// that fit only one of them change along. Both a click on a tab and direct calls from Form_Load
// and GoToSimple come here; numbers other than 1 and 2 change nothing.
void FormNotes::ssTab1_TabClick(int index)
{
    if (index != 1 && index != 2)
        return;
    const bool list = index == 1;
    tvwdb->setVisible(!list);
    SSPanel2->setVisible(list);
    Notes->setVisible(list);
    showOnBand(QStringLiteral("File"), !list);
    showOnBand(QStringLiteral("LinkDoc"), list);
    for (QWidget *w : std::initializer_list<QWidget *>{Command1, Command2, CmdRefresh, SSFrame3, CmdExp})
        w->setVisible(list);
    enableTool(QStringLiteral("EditFolder"), !list);
    // The register's documents are removed from the list; the tree deletes files.
    enableTool(QStringLiteral("ID_DelDoc"), list);
    FrmTbar->setVisible(!list);
    if (list) {
        CmdExp->raise();
        CmdRefresh_Click();
        // The column is hidden after the refresh, since a refresh can make the columns afresh. A
        // list without this field gives a negative index and is left as it is.
        if (const int c = grid1->ColIndex(QStringLiteral("bgcolor")); c >= 0)
            grid1->setColHidden(c, true);
    } else {
        // The tree lies over the document-type tabs, which are not hidden in the folder view, so
        // it has to be raised to cover them.
        tvwdb->raise();
        FrmTbar->raise();
    }
}

// The details mode's tools, and the editing tools of that mode while a document is
// edited in place.
void FormNotes::detailsModeTools()
{
    // isVisible() is also false while the window itself is not shown, so outside a visible window
    // this never counts as editing.
    const bool editing = SSCommand1->isVisible();
    if (editing)
        enableTool(QStringLiteral("ID_NewFont"), true);
    enableTool(QStringLiteral("ID_Word"), true);
    // The tool of the mode being entered is enabled and the other one disabled; simpleModeTools
    // does the reverse.
    enableTool(QStringLiteral("ID_Details"), true);
    enableTool(QStringLiteral("ID_Simple"), false);
}

void FormNotes::simpleModeTools()
{
    enableTool(QStringLiteral("ID_Word"), false);
    enableTool(QStringLiteral("ID_Details"), false);
    enableTool(QStringLiteral("ID_Simple"), true);
    // This runs last, so where both set the same tool, the view mode's state is the one that
    // stays.
    SetViewModeTools();
}

void FormNotes::GoToDetails()
{
    detailsModeTools();
    m_detailsLevel = 2;
    ssTab1->setTabEnabled(1, true);
    // The refresh runs with m_detailsLevel already 2 but m_simpleMode not yet changed. In
    // GoToSimple both change only after the list has been refreshed, so code reached from a
    // refresh should not expect the two to agree.
    CmdRefresh_Click();
    m_simpleMode = false;
}

void FormNotes::GoToSimple()
{
    simpleModeTools();
    // Selecting the tab from code does not run its handler, hence the call that follows. The
    // folder tab is disabled only after the list view has been selected, as a tab bar moves off a
    // current tab that is disabled; from then on tabs() ignores clicks on it until GoToDetails
    // enables it again.
    ssTab1->setCurrentIndex(0);
    ssTab1_TabClick(1);
    m_detailsLevel = 1;
    ssTab1->setTabEnabled(1, false);
    m_simpleMode = true;
}

}  // namespace utility
