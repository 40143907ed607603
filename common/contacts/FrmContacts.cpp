/*
 * Builds the contacts dialog, fills it from the user's database and routes its keys, clicks and
 * closing. The constructor first creates the controls, at positions in twips and with the looks
 * and options of the given build, then puts the window's event filter on them, and last runs
 * Form_Load, which needs the controls to exist. Form_Load opens the database, ties the lists and
 * the search grid to record sources and connects the filters only once their first values are in.
 * Leaving the window goes through done(), which can refuse.
 */
#include "FrmContacts.h"

#include "contactRules.h"

#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/EditableCombo.h"
#include "common/ui/EntrySession.h"
#include "common/ui/FittedLabel.h"
#include "common/ui/GradientPanel.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>

namespace contacts {

// Sets the background alone; the other options keep the defaults of ContactsBuild.
ContactsBuild trayBuild()
{
    ContactsBuild b;
    b.backColour = QColor(189, 160, 151);
    return b;
}

namespace {

// The colour of the text boxes, and the fallback for the category and city combos when the build
// names none.
const QColor kFieldColour(211, 191, 171);

// Labels are 255 twips high, which is 17 pixels at 96 dots to the inch; a larger font needs a
// resize afterwards, as the title gets.
QLabel *label(QWidget *parent, const char *name, const QString &text, int left, int top, int width = 900)
{
    return ui::placeTwips(new QLabel(text, parent), name, left, top, width, 255);
}

// A maxLength of 0 leaves QLineEdit's own limit in place. Position and width are in twips.
QLineEdit *box(QWidget *parent, const char *name, int left, int top, int width, int maxLength = 0)
{
    auto *b = ui::placeTwips(new QLineEdit(parent), name, left, top, width, 300);
    if (maxLength > 0)
        b->setMaxLength(maxLength);
    QPalette pal = b->palette();
    pal.setColor(QPalette::Base, kFieldColour);
    b->setPalette(pal);
    return b;
}

QFrame *shape(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    auto *f = ui::placeTwips(new QFrame(parent), name, left, top, width, height);
    f->setFrameStyle(QFrame::Box | QFrame::Plain);
    f->setStyleSheet(QStringLiteral("QFrame { background-color: rgba(120, 80, 60, 40); border: 1px solid "
                                    "rgb(140, 100, 80); border-radius: 4px; }"));
    // Sent to the bottom of its siblings, so that the captions and boxes placed over the frame are
    // drawn above it and get the mouse, whichever was created first.
    f->lower();
    return f;
}

QPushButton *button(QWidget *parent, const char *name, const QIcon &icon, const QString &tip, int left, int top,
                    int width, int height)
{
    auto *b = ui::placeTwips(new QPushButton(icon, QString(), parent), name, left, top, width, height);
    b->setToolTip(tip);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box
    // would then press one of them.
    b->setAutoDefault(false);
    return b;
}

// An invalid background means the build asks for no colour: the widget is left wholly alone, and
// the text colour is not applied either. Base colours the field, Button the face of a combo.
void colour(QWidget *w, const QColor &back, const QColor &text = QColor())
{
    if (!back.isValid())
        return;
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, back);
    pal.setColor(QPalette::Button, back);
    if (text.isValid())
        pal.setColor(QPalette::Text, text);
    w->setPalette(pal);
}

}  // namespace

// CustomizeWindowHint with only the title asked for drops the frame's close button, so the window
// is left by its own Exit button or by Escape.
FrmContacts::FrmContacts(const ContactsBuild &build, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_build(build)
{
    setObjectName(QStringLiteral("FrmContacts"));
    setWindowTitle(QString(85, QLatin1Char(' ')) + QStringLiteral("Contacts Simple Form"));
    setFixedSize(ui::twipsSize(12660, 6165));
    // Without a valid colour the window keeps the palette it inherits.
    if (m_build.backColour.isValid()) {
        QPalette look = palette();
        look.setColor(QPalette::Window, m_build.backColour);
        setPalette(look);
        setAutoFillBackground(true);
    }
    // Centred by its own size, so the fixed size must be set before this. With no screen to ask,
    // the position is left to the window system.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    buildWindow();
    // The window sees every key before its controls.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    // Comes last because it writes into the controls made by buildWindow. A control created from
    // here on does not get the event filter from the loop above.
    Form_Load();
}

FrmContacts::~FrmContacts() = default;

// Creates the controls in an order that matters where they overlap: a later sibling lies above an
// earlier one. Visibility is set from the build's options, and most signals are connected at the
// end, when both sender and target controls exist.
void FrmContacts::buildWindow()
{
    // The splash panel: a warm backdrop with a soft band across the top.
    const auto band = [](QPainter &p, const QRect &r) {
        // Only the top 1,300 twips are lightened, with a nearly transparent white, so the gradient
        // shows through.
        p.fillRect(QRect(0, 0, r.width(), ui::twipsToPixels(1300)), QColor(255, 255, 255, 60));
    };
    SSSplash1 = new ui::GradientPanel({{0, QColor(222, 200, 186)}, {1, QColor(176, 146, 134)}},
                                      ui::GradientPanel::Direction::Diagonal, this, band);
    SSSplash1->setObjectName(QStringLiteral("SSSplash1"));
    SSSplash1->setGeometry(ui::twipsRect(m_build.splashAt.x(), m_build.splashAt.y(), 12765, 6150));
    // Without tracking, Qt reports mouse moves only while a button is held, and eventFilter waits
    // for plain moves over this panel.
    SSSplash1->setMouseTracking(true);
    QWidget *s = SSSplash1;
    // The style's own picture stands in where the desktop's icon theme has none of the wanted
    // name.
    const auto icon = [this](QStyle::StandardPixmap p) { return style()->standardIcon(p); };

    Label12 = label(s, "Label12", QStringLiteral("Contacts Quick -  Add/View"), 885, 825, 4800);
    QFont title(QStringLiteral("Haettenschweiler"));
    title.setPointSizeF(15.75);
    title.setBold(true);
    Label12->setFont(title);
    Label12->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
    // The title's font is too tall for the 255 twips that label() gives.
    Label12->resize(ui::twipsSize(4800, 450));
    SbPic = button(s, "SbPic", QIcon::fromTheme(QStringLiteral("x-office-address-book"), icon(QStyle::SP_DirHomeIcon)),
                   QString(), 360, 765, 480, 480);
    SbPic->setFlat(true);
    Label12->setVisible(m_build.titleShown);
    SbPic->setVisible(m_build.titleShown);

    CmdAdd = button(s, "CmdAdd", QIcon::fromTheme(QStringLiteral("contact-new"), icon(QStyle::SP_FileIcon)),
                    QStringLiteral("Add"), m_build.addPlace.x(), m_build.addPlace.y(), m_build.addPlace.width(),
                    m_build.addPlace.height());
    Command4 = button(s, "Command4", QIcon::fromTheme(QStringLiteral("document-edit"), icon(QStyle::SP_FileDialogContentsView)),
                      QStringLiteral("Edit"), m_build.editPlace.x(), m_build.editPlace.y(), m_build.editPlace.width(),
                      m_build.editPlace.height());
    CmdAdd->setVisible(m_build.addEditShown);
    Command4->setVisible(m_build.addEditShown);
    SSCommand8 = button(s, "SSCommand8", QIcon::fromTheme(QStringLiteral("avatar-default"), icon(QStyle::SP_DirHomeIcon)),
                        QStringLiteral("View all linked data"), 8085, 660, 2820, 615);
    SSCommand8->setVisible(m_build.personButtonShown);
    Shape1 = ui::placeTwips(new QFrame(s), "Shape1", 11160, 900, 1215, 255);
    Shape1->setStyleSheet(QStringLiteral("QFrame { border: 1px solid rgb(0, 0, 160); border-radius: 6px; }"));
    LblView = ui::placeTwips(new QLabel(QStringLiteral("View Mode"), s), "LblView", 11160, 900, 1215, 255);
    LblView->setAlignment(Qt::AlignCenter);
    LblView->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255); font-weight: bold;"));
    SSCommand1 = button(s, "SSCommand1", icon(QStyle::SP_DialogCloseButton), QStringLiteral("Exit"), 12165, 330, 315, 330);

    CmdTree = button(s, "CmdTree", QIcon::fromTheme(QStringLiteral("view-list-tree"), icon(QStyle::SP_DirOpenIcon)),
                     QStringLiteral("Tree View"), 1530, 1425, 375, 360);
    CmdList = button(s, "CmdList", QIcon::fromTheme(QStringLiteral("view-list-text"), icon(QStyle::SP_FileDialogListView)),
                     QStringLiteral("List View"), 2355, 1470, 270, 255);
    CmdSearch = button(s, "CmdSearch", QIcon::fromTheme(QStringLiteral("edit-find"), icon(QStyle::SP_FileDialogContentsView)),
                       QStringLiteral("Search"), 2880, 1425, 645, 375);
    CmdSearch->setVisible(m_build.searchButtonShown);

    Label4 = label(s, "Label4", QStringLiteral("First "), 6090, 1440, 600);
    // The combo and the text box for a name take nearly the same place, 6705 and 6720 from the
    // left, so they are meant to be seen one at a time. Both start hidden, with their captions.
    CmbFname = ui::placeTwips(new QComboBox(s), "CmbFname", 6705, 1425, 1680, 360);
    txtFirst = box(s, "txtFirst", 6720, 1425, 1650);
    Label5 = label(s, "Label5", QStringLiteral("Last"), 8535, 1455, 450);
    CmbLname = ui::placeTwips(new QComboBox(s), "CmbLname", 8985, 1410, 1440, 360);
    txtLast = box(s, "txtLast", 9000, 1395, 1440);
    for (QComboBox *c : {CmbFname, CmbLname}) {
        // Made editable before colouring, so that the palette is applied to the combo in its final
        // form.
        ui::makeEditable(c);
        colour(c, m_build.nameBoxColour, QColor(0, 0, 128));
        c->hide();
    }
    for (QLineEdit *b : {txtFirst, txtLast}) {
        colour(b, m_build.nameBoxColour, QColor(0, 0, 128));
        b->hide();
    }
    Label4->hide();
    Label5->hide();

    // The name list and the tree share one place on the left. The tree is created second and so
    // lies on top while both are visible.
    DBList1 = ui::placeTwips(new ui::DataGrid(s), "DBList1", m_build.treeAt.x(), m_build.treeAt.y() + 15, 3585, 3795);
    tvwdb = ui::placeTwips(new QTreeWidget(s), "tvwdb", m_build.treeAt.x(), m_build.treeAt.y(), 3585, 3870);
    tvwdb->setHeaderHidden(true);

    // The pages' indexes follow the order of addTab: Main is 0, Address 1 and Search 2. Inserting
    // a page before one of them shifts the later ones.
    SSActiveTabs1 = ui::placeTwips(new QTabWidget(s), "SSActiveTabs1",
                                   m_build.tabsAt.x(), m_build.tabsAt.y(), 6960, 3735);
    auto *mainPage = new QWidget;
    mainPage->setObjectName(QStringLiteral("SSActiveTabPanel1"));
    auto *addressPage = new QWidget;
    addressPage->setObjectName(QStringLiteral("SSActiveTabPanel2"));
    auto *searchPage = new QWidget;
    searchPage->setObjectName(QStringLiteral("SSActiveTabPanel3"));
    SSActiveTabs1->addTab(mainPage, QStringLiteral("Main"));
    SSActiveTabs1->addTab(addressPage, QStringLiteral("Address"));
    SSActiveTabs1->addTab(searchPage, QStringLiteral("Search"));
    buildMainPage(mainPage);
    buildAddressPage(addressPage);
    buildSearchPage(searchPage);

    CmdSave = button(s, "CmdSave", icon(QStyle::SP_DialogSaveButton), QStringLiteral("Save"), 10305, 5460, 450, 450);
    CmdCancel = button(s, "CmdCancel", icon(QStyle::SP_DialogCancelButton), QStringLiteral("Cancel"), 10755, 5430, 450, 450);
    ssprevious = button(s, "ssprevious", icon(QStyle::SP_ArrowBack), QStringLiteral("Previous"), 11280, 5460, 405, 405);
    ssnext = button(s, "ssnext", icon(QStyle::SP_ArrowForward), QStringLiteral("Next"), 11685, 5445, 405, 405);
    // The window opens in view mode, so the entry and step buttons are hidden at first.
    for (QPushButton *b : {CmdSave, CmdCancel, ssprevious, ssnext})
        b->hide();
    buildToolbar();

    connect(SSCommand1, &QPushButton::clicked, this, &FrmContacts::closeWindow);
    connect(CmdTree, &QPushButton::clicked, this, &FrmContacts::CmdTree_Click);
    connect(CmdList, &QPushButton::clicked, this, &FrmContacts::CmdList_Click);
    connect(CmdSearch, &QPushButton::clicked, this, &FrmContacts::CmdSearch_Click);
    connect(tvwdb, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) { tvwdb_NodeClick(node); });
    connect(DBList1, &ui::DataGrid::RowColChange, this, &FrmContacts::DBList1_RowColChange);
    // Joined to the same handler as the row change, so that a click which moves no row still
    // reaches it.
    connect(DBList1, &ui::DataGrid::Click, this, &FrmContacts::DBList1_RowColChange);
    // The click is announced before the tab bar changes its page, so the handler is queued and
    // runs when the new page is current. Together with currentChanged below, a click on another
    // tab calls it twice and a click on the current tab once; it must bear both.
    connect(SSActiveTabs1, &QTabWidget::tabBarClicked, this, [this] {
        QMetaObject::invokeMethod(this, [this] { SSActiveTabs1_Click(); }, Qt::QueuedConnection);
    });
    connect(SSActiveTabs1, &QTabWidget::currentChanged, this, &FrmContacts::SSActiveTabs1_Click);
    connect(ssnext, &QPushButton::clicked, this, &FrmContacts::ssnext_Click);
    connect(ssprevious, &QPushButton::clicked, this, &FrmContacts::ssprevious_Click);
    connect(CmdAdd, &QPushButton::clicked, this, &FrmContacts::CmdAdd_Click);
    connect(Command4, &QPushButton::clicked, this, &FrmContacts::Command4_Click);
    connect(CmdSave, &QPushButton::clicked, this, &FrmContacts::CmdSave_Click);
    connect(SSCommand8, &QPushButton::clicked, this, [this] {
        // The callback is optional, and an empty std::function throws when called.
        if (m_build.personButtonClicked)
            m_build.personButtonClicked(*this);
    });
}

// Lays out the Main page: captions at the left, home values from 1100 and work values from 3900
// twips. Controls that serve one mode only share places with those of the other.
void FrmContacts::buildMainPage(QWidget *p)
{
    Label1 = label(p, "Label1", QStringLiteral("Category"), 120, 130);
    cboCateg = ui::placeTwips(new ui::DataCombo(p), "cboCateg", 1100, 100, 2250, 315);
    cboSubCateg = ui::placeTwips(new ui::DataCombo(p), "cboSubCateg", 3400, 100, 2250, 315);
    for (ui::DataCombo *c : {cboCateg, cboSubCateg}) {
        colour(c, m_build.categoryComboColour.isValid() ? m_build.categoryComboColour : kFieldColour);
    }
    // Spans both category combos, from 1100 to 5650, where the second one ends (3400 + 2250).
    // Created after them, it covers them while it is shown.
    Text2 = box(p, "Text2", 1100, 100, 4550);
    // These two boxes, like lblId further down, get no real place on the page and are hidden at
    // once; they carry values without showing them.
    TxtCat = box(p, "TxtCat", 0, 0, 100);
    TxtScat = box(p, "TxtScat", 0, 0, 100);
    TxtCat->hide();
    TxtScat->hide();

    Label6 = label(p, "Label6", QStringLiteral("HOME"), 1100, 560);
    Label20 = label(p, "Label20", QStringLiteral("WORK"), 3900, 560);
    Shape5 = shape(p, "Shape5", 1050, 830, 2760, 880);
    Shape6 = shape(p, "Shape6", 3850, 830, 2760, 880);
    Label21 = label(p, "Label21", QStringLiteral("Phone"), 120, 900);
    // The last argument is the most characters the box takes, here 15.
    TxtHph1 = box(p, "TxtHph1", 1100, 880, 1300, 15);
    TxtHph2 = box(p, "TxtHph2", 2450, 880, 1300, 15);
    TxtWph1 = box(p, "TxtWph1", 3900, 880, 1300, 15);
    TxtWph2 = box(p, "TxtWph2", 5250, 880, 1300, 15);
    Label23 = label(p, "Label23", QStringLiteral("Mobile"), 120, 1300);
    // Short of the "Fax" caption beside it.
    TxtMobile = box(p, "TxtMobile", 1100, 1280, 2250, 20);
    Label2 = label(p, "Label2", QStringLiteral("Fax"), 3400, 1300, 450);
    TxtFax = box(p, "TxtFax", 3900, 1280, 2650, 15);
    // A number as long as its box takes is wider than the box in most fonts: in view
    // mode it shows whole, in a smaller size where it must.
    for (QLineEdit *number : {TxtHph1, TxtHph2, TxtWph1, TxtWph2, TxtMobile, TxtFax})
        ui::fitWhileReadOnly(number);
    Label9 = label(p, "Label9", QStringLiteral("E-Mail"), 120, 1900);
    TxtHEmail = box(p, "TxtHEmail", 1100, 1880, 2650, 50);
    TxtWEmail = box(p, "TxtWEmail", 3900, 1880, 2650, 50);
    // The web boxes lie below the page's visible height: out of the Tab chain too, so
    // that nothing is typed there unseen.
    Label8 = label(p, "Label8", QStringLiteral("Web"), 120, 3600);
    TxtHweb = box(p, "TxtHweb", 1100, 3580, 2650, 50);
    TxtWweb = box(p, "TxtWweb", 3900, 3580, 2650, 50);
    for (QLineEdit *b : {TxtHweb, TxtWweb})
        b->setFocusPolicy(Qt::NoFocus);
    lblId = label(p, "lblId", QString(), 0, 0, 100);
    lblId->hide();
    for (QWidget *w : {Label21, Label23, Label2})
        w->hide();
    Shape5->hide();
    Shape6->hide();
}

// Home and work addresses stand side by side, each row sharing one caption at the left. The rows
// are placed by fixed numbers, so moving one means moving its caption and both its boxes.
void FrmContacts::buildAddressPage(QWidget *p)
{
    Label11 = label(p, "Label11", QStringLiteral("HOME ADDRESS"), 1100, 120, 2000);
    Label10 = label(p, "Label10", QStringLiteral("WORK ADDRESS"), 3900, 120, 2000);
    Shape3 = shape(p, "Shape3", 1050, 420, 2760, 1940);
    Shape4 = shape(p, "Shape4", 3850, 420, 2760, 1940);
    Label19 = label(p, "Label19", QStringLiteral("Address"), 120, 480);
    TxtHAdd1 = box(p, "TxtHAdd1", 1100, 460, 2650, 50);
    TxtHAdd2 = box(p, "TxtHAdd2", 1100, 800, 2650, 50);
    TxtWAdd1 = box(p, "TxtWAdd1", 3900, 460, 2650, 50);
    TxtWAdd2 = box(p, "TxtWAdd2", 3900, 800, 2650, 50);
    Label25 = label(p, "Label25", QStringLiteral("City"), 120, 1200);
    TxtHCity = box(p, "TxtHCity", 1100, 1180, 2650, 20);
    TxtWCity = box(p, "TxtWCity", 3900, 1180, 2650, 20);
    // The city combos lie over the city boxes, ten twips higher, and stay hidden until they are
    // wanted in place of them.
    CmbCity = ui::placeTwips(new QComboBox(p), "CmbCity", 1100, 1170, 2650, 320);
    CmbWCity = ui::placeTwips(new QComboBox(p), "CmbWCity", 3900, 1170, 2650, 320);
    for (QComboBox *c : {CmbCity, CmbWCity}) {
        ui::makeEditable(c);
        // The build's city colour wins; an invalid one falls back to that of the text boxes.
        colour(c, m_build.cityComboColour.isValid() ? m_build.cityComboColour : kFieldColour);
        c->hide();
    }
    Label26 = label(p, "Label26", QStringLiteral("State,Zip"), 120, 1600);
    TxtHState = box(p, "TxtHState", 1100, 1580, 1700, 20);
    TxtHPin = box(p, "TxtHPin", 2850, 1580, 900, 10);
    TxtWState = box(p, "TxtWState", 3900, 1580, 1700, 20);
    TxtWPin = box(p, "TxtWPin", 5650, 1580, 900, 10);
    LabelCountry = label(p, "LabelCountry", QStringLiteral("Country"), 120, 2000);
    TxtHCountry = box(p, "TxtHCountry", 1100, 1980, 2650, 20);
    TxtWCountry = box(p, "TxtWCountry", 3900, 1980, 2650, 20);
    Shape3->hide();
    Shape4->hide();
}

// Lays out the filters above the result grid. Four of the filter combos belong to the grid itself
// rather than to the page.
void FrmContacts::buildSearchPage(QWidget *p)
{
    Shape2 = shape(p, "Shape2", 30, 30, 6800, 600);
    Label3 = label(p, "Label3", QStringLiteral("Category"), 120, 190);
    dbccat = ui::placeTwips(new ui::DataCombo(p), "dbccat", 1000, 150, 2200, 315);
    dbccat2 = ui::placeTwips(new ui::DataCombo(p), "dbccat2", 3300, 150, 2200, 315);
    ssrefresh = button(p, "ssrefresh", style()->standardIcon(QStyle::SP_BrowserReload), QStringLiteral("Refresh"),
                       5700, 90, 420, 420);
    Grid1 = ui::placeTwips(new ui::DataGrid(p), "Grid1", 30, 780, 6855, 2460);
    Grid1->setFixedRows(2);
    Grid1->setFixedCols(1);
    // Children of Grid1, so these positions count from the grid's corner, and the combos move and
    // hide together with it.
    cmbfl = ui::placeTwips(new ui::DataCombo(Grid1), "cmbfl", 3000, 165, 1890, 315);
    cmblf = ui::placeTwips(new ui::DataCombo(Grid1), "cmblf", 5025, 450, 1860, 315);
    dbccompny = ui::placeTwips(new ui::DataCombo(Grid1), "dbccompny", 45, 180, 2940, 315);
    dbccity = ui::placeTwips(new ui::DataCombo(Grid1), "dbccity", 4545, 0, 2175, 315);
    cmbfl->hide();
    cmblf->hide();
}

// The order here is binding: sources before the controls that show them, the suggestion lists
// before their texts are blanked, the first filter run before the filters are connected.
void FrmContacts::Form_Load()
{
    // Up until the first filter run is over, to mark changes made by the loading itself rather
    // than by the user.
    m_quiet = true;
    // One that cannot be opened is said there; a file that can only be read is shown.
    ContactDatabase = db::openUserDatabaseOrReadOnly();
    // The sources are made even when no database could be opened, because the grid and the lists
    // are tied to them regardless; only the queries are skipped. The window owns them as their
    // parent.
    Data1 = new db::RecordSource(ContactDatabase, this);
    Data2 = new db::RecordSource(ContactDatabase, this);
    Data3 = new db::RecordSource(ContactDatabase, this);
    Data4 = new db::RecordSource(ContactDatabase, this);
    Data1->setObjectName(QStringLiteral("Data1"));
    Data2->setObjectName(QStringLiteral("Data2"));
    Data3->setObjectName(QStringLiteral("Data3"));
    Data4->setObjectName(QStringLiteral("Data4"));
    if (ContactDatabase) {
        // 1 to 5: the grid, the name list and the filter lists' sources.
        Data1->setRecordSource(QStringLiteral("SELECT %1 FROM cnt_main ORDER BY First").arg(kGridFields));
        Data1->refresh();
        // Read only: the window writes no name from the list, whatever is typed there
        // (a contact's Name is its first and last name).
        Data4->setRecordSource(QStringLiteral("SELECT id,name FROM cnt_main AS cnt_main ORDER BY Name "));
        Data4->refresh();
        // Read when a filter list takes the focus, which gives it that list's own source.
        Data2->setRecordSource(QStringLiteral("select distinct NAME from CNT_MAIN where len(NAME)<>0 order by NAME"));
    }
    Grid1->setDataSource(Data1);
    DBList1->setDataSource(Data4);
    DBList1->setFixedCols(0);
    DBList1->horizontalHeader()->hide();
    // Column 0 is the contact's id: at zero width it is out of sight but still in the row, beside
    // the name in column 1.
    DBList1->setColWidth(0, 0);
    // The names fill the list's width.
    DBList1->horizontalHeader()->setStretchLastSection(true);
    // Both category lists draw on Data2 and the four others on Data3, so a source can hold the
    // rows of one list at a time.
    dbccat->setRowSource(Data2, QStringLiteral("Category1"));
    dbccat2->setRowSource(Data2, QStringLiteral("category2"));
    cmbfl->setRowSource(Data3, QStringLiteral("first"));
    cmblf->setRowSource(Data3, QStringLiteral("last"));
    dbccompny->setRowSource(Data3, QStringLiteral("company"));
    dbccity->setRowSource(Data3, QStringLiteral("H_city"));
    // 6. The fields locked for view mode.
    LockContactFields();

    // 7 to 9: name suggestions from the reference database.
    if (const db::DatabasePtr reference = db::openReferenceDatabase()) {
        // The reference database is optional: without it the name combos simply offer nothing. The
        // query lives inside this branch, so it is gone before the pointer that holds the
        // database.
        QSqlQuery q(reference->sql());
        if (q.exec(QStringLiteral("SELECT DISTINCT first FROM [vov_cntnames] where len(FIRST) <> 0  and national ='C'  "
                                  "ORDER BY first ")))
            while (q.next())
                CmbFname->addItem(q.value(0).toString());
        if (q.exec(QStringLiteral("SELECT DISTINCT last FROM [vov_cntnames] WHERE len(last) <> 0  and national ='C'  "
                                  "ORDER BY last ")))
            while (q.next())
                CmbLname->addItem(q.value(0).toString());
    }
    // The first item added to an empty combo becomes its current one and fills its text; blanked,
    // so that no suggestion looks like an entered name.
    CmbFname->setEditText(QString());
    CmbLname->setEditText(QString());
    // 10 to 12: common cities and the household's home city.
    if (ContactDatabase) {
        QSqlQuery q(ContactDatabase->sql());
        if (q.exec(QStringLiteral("select distinct CITY from CNT_TOPCITIES order by CITY")))
            while (q.next()) {
                // Home and work offer the same cities.
                CmbCity->addItem(q.value(0).toString());
                CmbWCity->addItem(q.value(0).toString());
            }
        // Blanked for the same reason as the names, and before the home city is written below,
        // which this would otherwise wipe out.
        CmbCity->setEditText(QString());
        CmbWCity->setEditText(QString());
        // Only the first row of cnt_user counts. It gives the home city alone; the work city stays
        // blank, and without a row both do.
        if (q.exec(QStringLiteral("SELECT * FROM cnt_user")) && q.next())
            CmbCity->setEditText(q.record().value(QStringLiteral("h_city")).toString());
    }
    // 13 to 17.
    FillCategoryTree();
    GridSetup();
    Place();
    // Set before the filters are connected, so filling them in starts no search.
    for (ui::DataCombo *c : {cmbfl, dbccompny, cmblf, dbccity, dbccat, dbccat2})
        c->setEditText(QStringLiteral("All"));
    // The reset's query reads the rows just read: they are not read twice.
    resetFilters(false);
    // Lowered before the connections below, since from here on a change in a filter comes from the
    // user.
    m_quiet = false;

    // The filters, the city and category combos and the key rules.
    for (ui::DataCombo *c : {dbccat, dbccat2, cmbfl, cmblf, dbccompny, dbccity}) {
        // The loop variable is captured by value: a reference to it would be dead when the signal
        // comes.
        connect(c, &ui::DataCombo::gotFocus, this, [this, c] { filterListOnFocus(c); });
        // The flag tells a choice from the list, true, from typed text, false.
        connect(ui::listPicks(c), &ui::ListPicks::picked, this, [this, c] { filterPicked(c, true); });
        // textEdited is raised by typing only, so a text set by the code, such as "All", does not
        // come back here as a filter.
        connect(c->lineEdit(), &QLineEdit::textEdited, this, [this, c] { filterPicked(c, false); });
    }
    connect(ssrefresh, &QPushButton::clicked, this, &FrmContacts::ssrefresh_Click);
    connect(Grid1, &ui::DataGrid::RowColChange, this, &FrmContacts::Grid1_RowColChange);
    connect(Grid1, &ui::DataGrid::DblClick, this, &FrmContacts::Grid1_DblClick);
    connect(ui::listPicks(cboCateg), &ui::ListPicks::picked, this, &FrmContacts::cboCateg_Click);
    // Each city combo is paired with the zip box of its own side, home with home and work with
    // work.
    connect(ui::listPicks(CmbCity), &ui::ListPicks::picked, this, [this] { cityPicked(CmbCity, TxtHPin); });
    connect(ui::listPicks(CmbWCity), &ui::ListPicks::picked, this, [this] { cityPicked(CmbWCity, TxtWPin); });
    for (QWidget *w : {static_cast<QWidget *>(CmbCity), static_cast<QWidget *>(CmbWCity)})
        w->installEventFilter(this);
    setUpEntry();
}

// Sees the events of the controls before they do. Leaving a city combo and moving the mouse are
// only noticed and passed on; Ctrl+A and Ctrl+E are taken away from the control.
bool FrmContacts::eventFilter(QObject *watched, QEvent *event)
{
    // An editable combo is the focus proxy of its line edit, so the loss of focus arrives at the
    // combo itself.
    if (event->type() == QEvent::FocusOut && (watched == CmbCity || watched == CmbWCity))
        cityLostFocus(static_cast<QComboBox *>(watched));
    // Qt sends ShortcutOverride ahead of the key press. Accepting it claims the key, so that it
    // arrives as an ordinary press instead of setting off a shortcut elsewhere.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) && m_build.windowKeys) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Exactly Ctrl: with Shift or Alt held as well, the key goes on to the control.
        const bool ctrl = key->modifiers() == Qt::ControlModifier;
        if (ctrl && (key->key() == Qt::Key_A || key->key() == Qt::Key_E)) {
            // Acts on the press alone, or one stroke would be carried out twice.
            if (event->type() == QEvent::KeyPress)
                keyPressEvent(key);
            event->accept();
            // Stops the key here, also when its button is hidden or disabled; a text box would
            // otherwise take Ctrl+A as select all.
            return true;
        }
    }
    if (event->type() == QEvent::MouseMove && watched == SSSplash1 && m_build.windowKeys)
        SSActiveToolBars1->setEnabled(true);
    return QDialog::eventFilter(watched, event);
}

// Reached from eventFilter for keys aimed at a control, and directly when the window itself has
// the focus, as the filter is not installed on the window.
void FrmContacts::keyPressEvent(QKeyEvent *event)
{
    if (m_build.windowKeys && event->modifiers() == Qt::ControlModifier) {
        // A shortcut acts only while its button does.
        if (event->key() == Qt::Key_A) {
            // isVisible() is false in a build without the Add and Edit buttons, which leaves the
            // shortcut without effect there.
            if (CmdAdd->isVisible() && CmdAdd->isEnabled())
                CmdAdd_Click();
            return;
        }
        if (event->key() == Qt::Key_E) {
            if (Command4->isVisible() && Command4->isEnabled())
                Command4_Click();
            return;
        }
    }
    // Other keys must reach QDialog, which closes the window on Escape.
    QDialog::keyPressEvent(event);
}

// Covers moves that arrive at the window itself; those over the panel are caught in eventFilter.
void FrmContacts::mouseMoveEvent(QMouseEvent *event)
{
    if (m_build.windowKeys)
        SSActiveToolBars1->setEnabled(true);
    QDialog::mouseMoveEvent(event);
}

// QDialog's accept(), reject() and close button handling all end in done(), which makes this the
// one place to hold the window open. When leaving is refused, nothing has changed and the closed
// callback is not called.
void FrmContacts::done(int result)
{
    // Every way out passes here: a contact being typed is asked about first.
    if (!ui::EntrySession::mayLeave(this))
        return;
    QDialog::done(result);
    if (m_build.closed && !m_closing) {
        // Set before the callback, so that one which closes the window again is not called a
        // second time.
        m_closing = true;
        m_build.closed();
    }
}

// Takes the same path as Escape, so the question about an unfinished entry is asked here too.
void FrmContacts::closeWindow()
{
    done(QDialog::Rejected);
}

// Looks a contact up by its exact stored name. Returns 0 when there is no database, the query
// fails or no name matches, so a caller must take 0 as "none". Where several contacts share a
// name, the first row the database gives is used, in no set order.
qint64 FrmContacts::idOfName(const QString &name) const
{
    if (!ContactDatabase)
        return 0;
    QSqlQuery q(ContactDatabase->sql());
    q.prepare(QStringLiteral("SELECT id FROM cnt_main WHERE name = ?"));
    // Bound rather than joined into the text, so an apostrophe, as in O'Neill, does not end the
    // SQL string.
    q.addBindValue(name);
    if (!q.exec() || !q.next())
        return 0;
    return q.value(0).toLongLong();
}

}  // namespace contacts
