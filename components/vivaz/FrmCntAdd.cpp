/*
 * Builds and runs the modal window in which the user picks a contact. Form_Load has to succeed
 * before the window is shown: it opens the database at ContactDataPath and fills the list. From
 * then on the tabs refill the grid, from queries in database mode and from contact cards
 * otherwise, and a move or click in the grid calls showCurrentRow. The link button copies the
 * texts of the details pane into the shared Cur variables, which the caller reads once the window
 * has closed. Each way of closing goes through done, which releases the connection.
 */
#include "FrmCntAdd.h"

#include "basVivaz.h"
#include "gridBinding.h"
#include "pickerLists.h"

#include "common/ui/FlexGrid.h"
#include "common/ui/SplashPanel.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSqlQuery>
#include <QTabBar>
#include <QVBoxLayout>

namespace components::vivaz {

namespace {

// Sizes are set with setPointSizeF because the window uses fractional ones such as 8.25 and 7.5,
// which an integer point size cannot hold.
QFont sansSerif(qreal points, bool bold = false)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The parent owns the label, so callers keep a plain pointer and never delete it. The object name
// lets the widget be found by name or addressed from a style sheet.
QLabel *label(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// A field of the pane that shows a value: drawn as a sunken box like the text boxes
// beside it, so that a row of values reads as one row.
QLabel *field(QWidget *parent, const char *name)
{
    QLabel *l = label(parent, name);
    l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    l->setMinimumWidth(ui::twipsToPixels(1500));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// The pane's text boxes show; the user cannot change them.
QLineEdit *box(QWidget *parent, const char *name, int maxLength = 0)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setReadOnly(true);
    // Zero leaves Qt's own default limit in place. A limit also cuts text that the program sets:
    // with 40, a 45-character address keeps its first 40 characters, and cmdslok_Click hands on
    // the text as the box holds it.
    if (maxLength > 0)
        b->setMaxLength(maxLength);
    return b;
}

QTabBar *tabStrip(QWidget *parent, const char *name, const QStringList &captions)
{
    auto *tabs = new QTabBar(parent);
    tabs->setObjectName(QLatin1String(name));
    tabs->setDrawBase(false);
    tabs->setExpanding(false);
    // Without scroll buttons the strip asks for room for all its tabs, so the layout has to make
    // space for the whole row.
    tabs->setUsesScrollButtons(false);
    for (const QString &c : captions)
        tabs->addTab(c);
    return tabs;
}

// Tabs as long as their captions and little more, so that all the letter tabs stand
// along the list.
class CompactTabs : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        // This is the padding along a tab's length, added to the caption; other measures come from
        // the base style.
        if (metric == PM_TabBarTabHSpace)
            return 8;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// A strip that the window disables keeps its captions readable, only greyed.
void keepCaptionsWhenDisabled(QWidget *w)
{
    QPalette p = w->palette();
    // Only the Disabled colour group changes, so an enabled strip looks as before. Three roles are
    // set because styles differ in the role they draw tab captions with.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(QPalette::Disabled, role, QColor(0x6E, 0x6E, 0x6E));
    w->setPalette(p);
}

}  // namespace

FrmCntAdd::FrmCntAdd(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmCntAdd"));
    setWindowTitle(QString());
    // The font is set before any child exists because the build functions measure size hints, such
    // as that of txtcompany, and fix other heights to them. A later change of font would leave
    // those heights out of date.
    setFont(sansSerif(8.25));
    // buildWindow comes first: it creates SSSplash1 and m_details, which buildDetailsPane fills.
    buildWindow();
    buildDetailsPane();
    // As large as designed, and larger where the fonts need it.
    setFixedSize(sizeHint().expandedTo(ui::twipsSize(13155, 10335)));

    // Connected only after the strips are filled. QTabBar emits currentChanged when its first tab
    // is added, which would otherwise start a search before the database is open.
    connect(TabSelect, &QTabBar::currentChanged, this, &FrmCntAdd::TabSelect_Click);
    connect(Tabs1, &QTabBar::currentChanged, this, &FrmCntAdd::Tabs1_Click);
    connect(ssTab1, &QTabBar::currentChanged, this, &FrmCntAdd::ssTab1_TabClick);
    connect(fg1, &ui::FlexGrid::RowColChange, this, &FrmCntAdd::showCurrentRow);
    // A click on the cell that is already current moves nothing, so RowColChange alone would miss
    // it; clicked covers that case.
    connect(fg1, &QAbstractItemView::clicked, this, &FrmCntAdd::showCurrentRow);
    connect(cmdslok, &QPushButton::clicked, this, &FrmCntAdd::cmdslok_Click);
    connect(CmdClose, &QPushButton::clicked, this, &FrmCntAdd::CmdClose_Click);
    connect(cmdContactsFolder, &QPushButton::clicked, this, &FrmCntAdd::cmdContactsFolder_Click);

    // Centred on the screen.
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

FrmCntAdd::~FrmCntAdd() = default;

// The title and "X" along the top; below, the list with its source, field and letter
// tabs on the left and the details pane on the right.
void FrmCntAdd::buildWindow()
{
    QVBoxLayout *panel = ui::fillWithSplashPanel(this);
    // fillWithSplashPanel returns the layout, and the panel is the widget that layout sits on. It
    // has to be a QFrame, as SSSplash1 is used straight away and is the parent of nearly
    // everything built below.
    SSSplash1 = qobject_cast<QFrame *>(panel->parentWidget());
    SSSplash1->setObjectName(QStringLiteral("SSSplash1"));
    // A child widget paints its Window colour only with this switched on; without it the colour
    // set below would not show.
    SSSplash1->setAutoFillBackground(true);
    QPalette colours = SSSplash1->palette();
    colours.setColor(QPalette::Window, QColor(0xC7, 0xD0, 0xDD));
    SSSplash1->setPalette(colours);
    panel->setContentsMargins(ui::twipsToPixels(870), ui::twipsToPixels(105), ui::twipsToPixels(300),
                              ui::twipsToPixels(300));

    QWidget *p = SSSplash1;
    Label11 = label(p, "Label11", QStringLiteral("Person Selection "));
    QFont title(QStringLiteral("Haettenschweiler"));
    title.setPointSizeF(20.25);
    Label11->setFont(title);
    Label11->setAttribute(Qt::WA_TranslucentBackground);
    CmdClose = new QPushButton(QStringLiteral("X"), p);
    CmdClose->setObjectName(QStringLiteral("CmdClose"));
    CmdClose->setFont(sansSerif(12, true));
    CmdClose->setFixedSize(ui::twipsSize(570, 600));
    auto *top = new QHBoxLayout;
    top->addSpacing(ui::twipsToPixels(330));
    top->addWidget(Label11);
    top->addStretch();
    top->addWidget(CmdClose, 0, Qt::AlignTop);
    panel->addLayout(top);

    auto *body = new QHBoxLayout;
    body->setSpacing(ui::twipsToPixels(300));
    panel->addLayout(body, 1);
    auto *lists = new QVBoxLayout;
    lists->setSpacing(ui::twipsToPixels(90));
    body->addLayout(lists);
    m_details = new QGridLayout;
    // The grid goes in empty and buildDetailsPane fills it later. Its stretch of 1 gives the
    // details pane the spare width, while the lists keep to what they need.
    body->addLayout(m_details, 1);

    TabSelect = tabStrip(p, "TabSelect",
                         {QStringLiteral("Olvane Contact"), QStringLiteral("Outlook Contact"), QStringLiteral("Outlook Express")});
    TabSelect->setFont(sansSerif(7.5));
    lists->addWidget(TabSelect);

    ssTab1 = tabStrip(p, "ssTab1", {QStringLiteral("Name"), QStringLiteral("First"), QStringLiteral("Last")});
    ssTab1->setFont(sansSerif(7.5));
    keepCaptionsWhenDisabled(ssTab1);

    Picture1 = new QFrame(p);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Picture1->setMinimumSize(ui::twipsSize(3375, 6450));
    auto *frame = new QGridLayout(Picture1);
    frame->setContentsMargins(1, 1, 1, 1);
    fg1 = new ui::FlexGrid(Picture1);
    fg1->setObjectName(QStringLiteral("fg1"));
    fg1->setFontName(QStringLiteral("Courier New"));
    fg1->setFontSize(9);
    fg1->setCols(2);
    fg1->setRows(1);
    // Row 0 is the header, so Rows() of 1 means an empty list; showContactsHint and the loaders
    // count on that.
    fg1->setFixedRows(1);
    fg1->setFixedCols(1);
    // Column 0 is the fixed column and is kept at zero width, so contact data starts at column 1.
    // The width is set again after each refill of the grid.
    fg1->setColWidth(0, 0);
    frame->addWidget(fg1, 0, 0);
    buildContactsHint();
    // The hint shares the grid's cell, so it lies over the list instead of taking space beside it.
    frame->addWidget(fraContactsHint, 0, 0, Qt::AlignCenter);

    // The letter tabs run down the right edge of the list.
    QStringList letters{QStringLiteral("All")};
    for (char c = 'A'; c <= 'Z'; ++c)
        letters << QString(QLatin1Char(c));
    // The strip has 27 tabs, "All" and then A to Z. Tabs1_Click works from the captions, so a
    // tab's position carries no meaning.
    Tabs1 = tabStrip(p, "Tabs1", letters);
    Tabs1->setShape(QTabBar::RoundedEast);
    Tabs1->setFont(sansSerif(8.25));
    auto *compact = new CompactTabs;
    // setStyle does not take ownership of a style, so the strip is made its parent and deletes it
    // at the end.
    compact->setParent(Tabs1);
    Tabs1->setStyle(compact);
    keepCaptionsWhenDisabled(Tabs1);

    auto *listAndLetters = new QGridLayout;
    listAndLetters->setSpacing(0);
    listAndLetters->addWidget(ssTab1, 0, 0, Qt::AlignLeft | Qt::AlignBottom);
    listAndLetters->addWidget(Picture1, 1, 0);
    // Spanning both rows lets the letters start level with the field tabs and run down past the
    // list.
    listAndLetters->addWidget(Tabs1, 0, 1, 2, 1, Qt::AlignTop);
    lists->addLayout(listAndLetters, 1);
}

// Shown over the empty list of an outside source: where its contacts come from, and a
// way to choose that folder.
void FrmCntAdd::buildContactsHint()
{
    fraContactsHint = new QFrame(Picture1);
    fraContactsHint->setObjectName(QStringLiteral("fraContactsHint"));
    fraContactsHint->setAutoFillBackground(true);
    fraContactsHint->setBackgroundRole(QPalette::Base);
    auto *layout = new QVBoxLayout(fraContactsHint);
    lblContactsHint = label(fraContactsHint, "lblContactsHint");
    lblContactsHint->setWordWrap(true);
    lblContactsHint->setAlignment(Qt::AlignCenter);
    lblContactsHint->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(lblContactsHint);
    cmdContactsFolder = new QPushButton(QStringLiteral("Choose Folder..."), fraContactsHint);
    cmdContactsFolder->setObjectName(QStringLiteral("cmdContactsFolder"));
    layout->addWidget(cmdContactsFolder, 0, Qt::AlignCenter);
    // The list's minimum width less a margin of 150 twips on each side: at 15 twips to the pixel,
    // 225 - 2 x 10 = 205 pixels. A fixed width also gives the word-wrapped text a definite place
    // to break.
    fraContactsHint->setFixedWidth(ui::twipsToPixels(3375) - 2 * ui::twipsToPixels(150));
    fraContactsHint->hide();
}

// The pane in three columns: the home set, the captions of its rows, the business set.
void FrmCntAdd::buildDetailsPane()
{
    QWidget *p = SSSplash1;
    QGridLayout *g = m_details;
    g->setHorizontalSpacing(ui::twipsToPixels(120));
    g->setVerticalSpacing(ui::twipsToPixels(30));
    // The two value columns share the spare width equally. Column 1 has no stretch, so the
    // captions take only the room they need.
    g->setColumnStretch(0, 3);
    g->setColumnStretch(2, 3);
    int row = 0;

    lblid = label(p, "lblid");
    // Never visible: it carries the contact's id as text, which cmdslok_Click turns back into a
    // number in database mode.
    lblid->hide();
    Shape1 = new QFrame(p);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblname = label(Shape1, "lblname");
    lblname->setFont(sansSerif(12, true));
    auto *nameFrame = new QHBoxLayout(Shape1);
    nameFrame->setContentsMargins(ui::twipsToPixels(45), ui::twipsToPixels(60), ui::twipsToPixels(45), ui::twipsToPixels(60));
    nameFrame->addWidget(lblname);
    Shape1->setMinimumHeight(ui::twipsToPixels(465));

    Image1 = label(p, "Image1");
    Image1->setScaledContents(true);
    Image1->setFixedSize(ui::twipsSize(1545, 690));
    Image1->hide();
    lblPhoto = label(p, "lblPhoto", QStringLiteral("Link Photo Not Available"));
    lblPhoto->setWordWrap(true);
    lblPhoto->setAlignment(Qt::AlignCenter);
    lblPhoto->setFixedSize(ui::twipsSize(1545, 690));
    lblPhoto->hide();
    auto *photo = new QGridLayout;
    photo->addWidget(Image1, 0, 0);
    photo->addWidget(lblPhoto, 0, 0);
    // Image1 and lblPhoto share this cell and both start hidden. Hidden widgets take no room in a
    // layout, so the spacer holds the place and the name frame does not change width when one of
    // them appears.
    photo->addItem(new QSpacerItem(ui::twipsToPixels(1545), ui::twipsToPixels(690)), 0, 0);
    auto *heading = new QHBoxLayout;
    heading->addWidget(Shape1, 1, Qt::AlignVCenter);
    heading->addSpacing(ui::twipsToPixels(90));
    heading->addLayout(photo);
    g->addLayout(heading, row++, 0, 1, 3);

    Label15 = label(p, "Label15", QStringLiteral("Company"));
    g->addWidget(Label15, row++, 0, 1, 3);
    txtcompany = box(p, "txtcompany");
    g->addWidget(txtcompany, row++, 0, 1, 3);

    Label17 = label(p, "Label17", QStringLiteral("Category    "));
    Label50 = label(p, "Label50", QStringLiteral("Priority    "));
    dtcmbcate = field(p, "dtcmbcate");
    dtcmbsubcate = field(p, "dtcmbsubcate");
    cmbpriority = field(p, "cmbpriority");
    cmbpriority->setMinimumWidth(ui::twipsToPixels(1200));
    // A plain label would be lower than a text box, so these take the height of txtcompany, which
    // has to exist by now.
    for (QLabel *l : {dtcmbcate, dtcmbsubcate, cmbpriority})
        l->setFixedHeight(txtcompany->sizeHint().height());
    auto *category = new QGridLayout;
    category->setHorizontalSpacing(ui::twipsToPixels(60));
    category->addWidget(Label17, 0, 0, 1, 2);
    category->addWidget(Label50, 0, 2);
    category->addWidget(dtcmbcate, 1, 0);
    category->addWidget(dtcmbsubcate, 1, 1);
    category->addWidget(cmbpriority, 1, 2);
    category->setColumnStretch(0, 3);
    category->setColumnStretch(1, 3);
    category->setColumnStretch(2, 2);
    g->addLayout(category, row++, 0, 1, 3);
    g->addItem(new QSpacerItem(0, ui::twipsToPixels(120)), row++, 0);

    Label6 = label(p, "Label6", QStringLiteral("Home"));
    Label7 = label(p, "Label7", QStringLiteral("Business"));
    Label14 = label(p, "Label14", QStringLiteral("Telephone"));
    for (QLabel *h : {Label6, Label7, Label14}) {
        h->setFont(sansSerif(8.25, true));
        h->setAlignment(Qt::AlignCenter);
    }
    g->addWidget(Label6, row, 0);
    // The row advances only with the second heading, so "Home" and "Business" stand on the same
    // line.
    g->addWidget(Label7, row++, 2);

    txtadd1 = box(p, "txtadd1", 40);
    txtadd2 = box(p, "txtadd2", 40);
    dtcmbcity = field(p, "dtcmbcity");
    dtcmbstate = field(p, "dtcmbstate");
    dtcmbpin = field(p, "dtcmbpin");
    dtcmbcountry = field(p, "dtcmbcountry");
    txtbadd1 = box(p, "txtbadd1");
    txtbadd2 = box(p, "txtbadd2");
    dtcmbbcity = field(p, "dtcmbbcity");
    dtcmbbstate = field(p, "dtcmbbstate");
    dtcmbbpin = field(p, "dtcmbbpin");
    dtcmbbcountry = field(p, "dtcmbbcountry");
    Label19 = label(p, "Label19", QStringLiteral("City"));
    Label9 = label(p, "Label9", QStringLiteral("State"));
    Label1 = label(p, "Label1", QStringLiteral("Pin/Zip"));
    Label8 = label(p, "Label8", QStringLiteral("Country"));

    txtstd = box(p, "txtstd", 10);
    txtph1 = box(p, "txtph1", 12);
    txtph2 = box(p, "txtph2", 12);
    TxtPh3 = box(p, "TxtPh3", 12);
    txtmobile = box(p, "txtmobile", 15);
    txtbstd = box(p, "txtbstd");
    txtbph1 = box(p, "txtbph1");
    txtbph2 = box(p, "txtbph2");
    txtbph3 = box(p, "txtbph3", 12);
    txtfax = box(p, "txtfax");
    // The code boxes are kept short; addRow aligns just these two to the left for that reason.
    for (QLineEdit *code : {txtstd, txtbstd})
        code->setMaximumWidth(ui::twipsToPixels(900));
    Label10 = label(p, "Label10", QStringLiteral("Mobile/Fax"));

    Label32 = label(p, "Label32", QStringLiteral("Email "));
    txtemail1 = box(p, "txtemail1", 50);
    txtbemail1 = box(p, "txtbemail1");
    Label36 = label(p, "Label36", QStringLiteral("Web"));
    txtweb = box(p, "txtweb");
    txtbweb = box(p, "txtbweb");
    Text4 = box(p, "Text4", 50);
    Text4->setToolTip(QStringLiteral("Spouse"));
    Label3 = label(p, "Label3", QStringLiteral("Sp Mobile"));
    lblspmobile = field(p, "lblspmobile");

    // Each value stands level with the caption of its row.
    const auto addRow = [&](QWidget *home, QLabel *caption, QWidget *business) {
        const int height = txtadd1->sizeHint().height();
        // Only the label fields are given the text box height; a QLineEdit has it already, and the
        // cast gives null for it.
        for (QWidget *value : {home, business})
            if (auto *l = qobject_cast<QLabel *>(value))
                l->setFixedHeight(height);
        // The two address rows pass no caption, which leaves their middle cell empty.
        if (caption) {
            caption->setAlignment(Qt::AlignCenter);
            g->addWidget(caption, row, 1);
        }
        // With no horizontal alignment a widget fills its cell, but one with a maximum width is
        // centred in it. AlignLeft keeps the short code box at the column's edge.
        g->addWidget(home, row, 0, Qt::AlignVCenter | (home == txtstd ? Qt::AlignLeft : Qt::Alignment()));
        g->addWidget(business, row, 2, Qt::AlignVCenter | (business == txtbstd ? Qt::AlignLeft : Qt::Alignment()));
        ++row;
    };
    addRow(txtadd1, nullptr, txtbadd1);
    addRow(txtadd2, nullptr, txtbadd2);
    addRow(dtcmbcity, Label19, dtcmbbcity);
    addRow(dtcmbstate, Label9, dtcmbbstate);
    addRow(dtcmbpin, Label1, dtcmbbpin);
    addRow(dtcmbcountry, Label8, dtcmbbcountry);
    g->addItem(new QSpacerItem(0, ui::twipsToPixels(60)), row++, 0);
    g->addWidget(Label14, row++, 1);
    addRow(txtstd, label(p, "lblStdCaption", QStringLiteral("STD Code")), txtbstd);
    addRow(txtph1, label(p, "lblPhone1Caption", QStringLiteral("Phone 1")), txtbph1);
    addRow(txtph2, label(p, "lblPhone2Caption", QStringLiteral("Phone 2")), txtbph2);
    addRow(TxtPh3, label(p, "lblPhone3Caption", QStringLiteral("Phone 3")), txtbph3);
    addRow(txtmobile, Label10, txtfax);
    addRow(txtemail1, Label32, txtbemail1);
    addRow(txtweb, Label36, txtbweb);
    addRow(Text4, Label3, lblspmobile);
    // An empty row takes all the spare height, so the value rows stay close together and the
    // choice and link button sit at the bottom.
    g->setRowStretch(row++, 1);

    OptHome = new QRadioButton(QStringLiteral("Home Address"), p);
    OptHome->setObjectName(QStringLiteral("OptHome"));
    // Qt makes radio buttons with the same parent exclusive. With one checked from the start, a
    // choice is always in force and cmdslok_Click needs to test OptHome alone.
    OptHome->setChecked(true);
    OptWork = new QRadioButton(QStringLiteral("Work Address"), p);
    OptWork->setObjectName(QStringLiteral("OptWork"));
    auto *choice = new QHBoxLayout;
    choice->addStretch();
    choice->addWidget(OptHome);
    choice->addWidget(OptWork);
    g->addLayout(choice, row++, 0, 1, 3);

    cmdslok = new QPushButton(QStringLiteral("Link selected Person"), p);
    cmdslok->setObjectName(QStringLiteral("cmdslok"));
    cmdslok->setMinimumSize(ui::twipsSize(3600, 975));
    cmdslok->setFont(sansSerif(10, true));
    cmdslok->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    g->addWidget(cmdslok, row++, 0, 1, 3, Qt::AlignRight);
}

// ---------------------------------------------------------------------------------
// Load and unload

bool FrmCntAdd::Form_Load(QString *error)
{
    // The connection comes first because both the table read and the search run on it.
    // OpenAdoConnection is given the error pointer to report its own reason.
    if (!OpenAdoConnection(ContactDataPath, error))
        return false;
    // openWholeTable reports only success or failure, so the message is put together here; error
    // may be null.
    if (!openWholeTable()) {
        if (error)
            *error = QStringLiteral("The contacts of \"%1\" could not be read.").arg(ContactDataPath);
        return false;
    }
    // The arguments match the tabs as they first stand: "Name" is the first field tab, and an
    // empty letter means all contacts.
    SearchContacts(QStringLiteral("Name"), QString());
    DatabaseMode = true;
    return true;
}

bool FrmCntAdd::openWholeTable()
{
    // Cleared before anything can fail, so a failed read leaves an empty list rather than the rows
    // of an earlier one.
    m_sharedRecordset.clear();
    if (!ContactConnection)
        return false;
    QSqlQuery q(ContactConnection->sql());
    // The rows are walked once with next and copied into memory, so the driver need not keep them
    // for moving back.
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT * FROM CNT_MAIN")))
        return false;
    while (q.next())
        m_sharedRecordset << q.record();
    return true;
}

// accept, reject, Escape and the title bar's close button all end here, which makes it the one
// place where the connection has to be released.
void FrmCntAdd::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

void FrmCntAdd::Form_Unload()
{
    // Leaves the pointer null, which openWholeTable tests before it uses the connection.
    ContactConnection.reset();
}

// ---------------------------------------------------------------------------------
// The lists

void FrmCntAdd::TabSelect_Click()
{
    const bool database = TabSelect->currentIndex() == 0;
    // Set before the list is filled, because showContactsHint below and cmdslok_Click decide by it
    // which kind of list they are dealing with.
    DatabaseMode = database;
    // The field and letter tabs work through database queries, so they are switched off for the
    // outside sources.
    ssTab1->setEnabled(database);
    Tabs1->setEnabled(database);
    switch (TabSelect->currentIndex()) {
    case 0:
        // Coming back to the database reads the table again, so the records in memory match what
        // it holds now. The list itself comes from a separate query in SearchContacts.
        if (OpenAdoConnection(ContactDataPath))
            openWholeTable();
        SearchContacts(QStringLiteral("Name"), QString());
        break;
    case 1:
        LoadOutlookContacts();
        break;
    case 2:
        LoadOutlookExpressContacts();
        break;
    default:
        break;
    }
    showContactsHint();
}

// An outside source with nothing to list says where its contacts come from.
void FrmCntAdd::showContactsHint()
{
    // The header counts as a row, so more than one row means that the list has at least one
    // contact.
    if (DatabaseMode || fg1->Rows() > 1) {
        fraContactsHint->hide();
        return;
    }
    const auto setting = platform::services().registry().value(
        platform::Registry::Root::CurrentUser, platform::RealContacts::folderKey(), platform::RealContacts::folderValue());
    // A missing setting, an empty one and one of blanks only all end up as an empty folder name.
    const QString folder = setting ? setting->toString().trimmed() : QString();
    const QString where = QStringLiteral("This list shows the contacts in the vCard (.vcf) files of your contacts folder, "
                                         "the setting %1\\%2.")
                              .arg(platform::RealContacts::folderKey(), platform::RealContacts::folderValue());
    QString why;
    // The empty name has to be tested first: it is not a directory either, and the second case
    // would then report that the folder "" is not there.
    if (folder.isEmpty())
        why = QStringLiteral("No contacts folder is set.");
    else if (!QFileInfo(folder).isDir())
        why = QStringLiteral("The contacts folder \"%1\" is not there.").arg(QDir::toNativeSeparators(folder));
    else
        why = QStringLiteral("The contacts folder \"%1\" holds no contacts.").arg(QDir::toNativeSeparators(folder));
    lblContactsHint->setText(why + QStringLiteral("\n\n") + where);
    fraContactsHint->show();
    // The hint overlaps the grid, so it is brought to the front to be seen and to receive clicks.
    fraContactsHint->raise();
}

// The folder chosen becomes the contacts folder of every program, and the list shows it.
void FrmCntAdd::cmdContactsFolder_Click()
{
    platform::Registry &registry = platform::services().registry();
    const auto setting = registry.value(platform::Registry::Root::CurrentUser, platform::RealContacts::folderKey(),
                                        platform::RealContacts::folderValue());
    const QString current = setting ? setting->toString().trimmed() : QString();
    // The dialog starts at the folder now set if that still exists, and at the home folder
    // otherwise.
    const auto folder = platform::services().prompts().chooseFolder(
        QStringLiteral("Contacts Folder"), QFileInfo(current).isDir() ? current : QDir::homePath());
    // A cancelled dialog leaves the setting and the list as they were.
    if (!folder || folder->isEmpty())
        return;
    registry.setValue(platform::Registry::Root::CurrentUser, platform::RealContacts::folderKey(),
                      platform::RealContacts::folderValue(), *folder);
    // Runs the tab's own handler to reload the current source. The setting has to be stored first,
    // as showContactsHint reads it again from the registry.
    TabSelect_Click();
}

void FrmCntAdd::ssTab1_TabClick()
{
    // The caption itself is the search key, passed on to contactSearch and listColumns. A reworded
    // tab would therefore ask for a different field.
    SearchContacts(ssTab1->tabText(ssTab1->currentIndex()), QString());
}

void FrmCntAdd::Tabs1_Click()
{
    const QString field = ssTab1->tabText(ssTab1->currentIndex());
    const QString letter = Tabs1->tabText(Tabs1->currentIndex());
    // For example, "B" under "Last" searches for ("Last", "B"), while "All" under "Last" searches
    // for "Last" with an empty letter.
    SearchContacts(field, letter == QLatin1String("All") ? QString() : letter);
}

void FrmCntAdd::SearchContacts(const QString &field, const QString &letter)
{
    // Every column is hidden first. If the field is not known or the query fails, the method
    // returns with them still hidden, so rows of the previous list do not show under the new tab.
    for (int c = 0; c < fg1->Cols(); ++c)
        fg1->setColHidden(c, true);
    fg1->setColWidth(0, 0);
    const auto search = contactSearch(field, letter);
    if (!search)
        return;
    const auto result = queryRows(search->sql, search->values);
    if (!result)
        return;
    const ListColumns columns = listColumns(field);
    // Set only after the early returns, so that none of them can leave the flag on. It marks the
    // time in which the grid's contents are being replaced.
    m_listing = true;
    bindGrid(*fg1, *result, columns.moves);
    QStringList visible;
    // The first part of each move is the key of a column to show. The grid is bound before this
    // list is applied, because the keys refer to the columns of the new result.
    for (const auto &move : columns.moves)
        visible << move.first;
    showOnlyColumns(*fg1, visible);
    setHeaderFormat(*fg1, columns.header);
    fg1->setColWidth(0, 0);
    m_listing = false;
}

// The outside sources list in one column keyed "Name" beside a hidden "Id".
void FrmCntAdd::setNameColumns()
{
    m_listing = true;
    // Cutting the grid down to its header row empties the list.
    fg1->setRows(1);
    fg1->setCols(3);
    fg1->setColKey(1, QStringLiteral("Name"));
    fg1->setColKey(2, QStringLiteral("Id"));
    // Only column 1 stays visible: column 0 is the fixed one, and column 2 holds the id.
    for (int c = 0; c < fg1->Cols(); ++c)
        fg1->setColHidden(c, c != 1);
    setHeaderFormat(*fg1, listColumns(QStringLiteral("Name")).header);
    fg1->setColWidth(0, 0);
    m_listing = false;
}

void FrmCntAdd::LoadOutlookContacts()
{
    setNameColumns();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QList<platform::ContactCard> cards = platform::services().contacts().contacts();
    // setNameColumns has cleared the flag on its way out, so it is set again for the filling.
    m_listing = true;
    for (const platform::ContactCard &card : cards) {
        // The name is the only text this list shows, so a card without one would give a blank row.
        if (card.fullName.isEmpty())
            continue;
        // The new row is the last one: an empty list goes from 1 row to 2, and the name is written
        // into row 1, just below the header.
        fg1->setRows(fg1->Rows() + 1);
        fg1->setTextMatrix(fg1->Rows() - 1, 1, card.fullName);
    }
    m_listing = false;
    QApplication::restoreOverrideCursor();
}

void FrmCntAdd::LoadOutlookExpressContacts()
{
    setNameColumns();
    m_listing = true;
    // setNameColumns leaves three columns, so the grid is widened here for the other texts of a
    // card. Those from column 3 on are hidden: the row carries them, but the user sees only the
    // name.
    fg1->setCols(kAddressBookColumns);
    for (int c = 3; c < fg1->Cols(); ++c)
        fg1->setColHidden(c, true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QList<platform::ContactCard> cards = platform::services().contacts().contacts();
    for (const platform::ContactCard &card : cards) {
        fg1->setRows(fg1->Rows() + 1);
        const int row = fg1->Rows() - 1;
        const QStringList texts = addressBookRow(card);
        // Column 0 is fixed, so text 0 goes into column 1, text 1 into column 2 and so on.
        // kAddressBookColumns therefore has to be at least one more than the number of texts in a
        // row.
        for (int i = 0; i < texts.size(); ++i)
            fg1->setTextMatrix(row, i + 1, texts.at(i));
    }
    m_listing = false;
    QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------------------------
// Confirmation and closing

void FrmCntAdd::cmdslok_Click()
{
    if (DatabaseMode) {
        bool ok = false;
        const qint32 id = lblid->text().trimmed().toInt(&ok);
        // An empty label fails to convert, and 0 is the value that stands for no contact, so both
        // bring up the request to select one.
        if (!ok || id == 0) {
            platform::services().prompts().message({QStringLiteral("Select Person From Grid"), QString(),
                                                    platform::Prompts::Icon::None, platform::Prompts::Buttons::OK, 0});
            return;
        }
        CurVivazId = id;
    } else if (m_shown != (TabSelect->currentIndex() == 1 ? Source::Outlook : Source::OutlookExpress)) {
        // Nothing of this list is shown yet: the pane holds no contact to hand back.
        platform::services().prompts().message({QStringLiteral("Select Person From Grid"), QString(),
                                                platform::Prompts::Icon::None, platform::Prompts::Buttons::OK, 0});
        // The window stays open for another try. A contact shown from the other outside list does
        // not count: with the third tab current, m_shown has to be OutlookExpress, and Outlook is
        // refused.
        return;
    }
    CurPersonName = lblname->text().trimmed();
    // One choice decides the phones, address, city, state, pin and country together, so home and
    // business values never mix. Name, company and mobile are the same for both.
    const bool home = OptHome->isChecked();
    // With "Work Address" checked, for instance, this takes txtbph1 instead of txtph1.
    CurPhone1 = (home ? txtph1 : txtbph1)->text();
    CurPhone2 = (home ? txtph2 : txtbph2)->text();
    CurPhone3 = (home ? TxtPh3 : txtbph3)->text();
    CurAddress1 = (home ? txtadd1 : txtbadd1)->text();
    CurAddress2 = (home ? txtadd2 : txtbadd2)->text();
    CurCity = (home ? dtcmbcity : dtcmbbcity)->text();
    CurState = (home ? dtcmbstate : dtcmbbstate)->text();
    CurPin = (home ? dtcmbpin : dtcmbbpin)->text();
    CurCountry = (home ? dtcmbcountry : dtcmbbcountry)->text();
    CurCompany = txtcompany->text();
    CurMobile = txtmobile->text();
    // Set before accept ends the modal loop, because AddVivaz::show tests picked() and not the
    // dialog's result code.
    m_picked = true;
    accept();
}

void FrmCntAdd::CmdClose_Click()
{
    // m_picked is left alone here, so without a link AddVivaz::show clears the shared values.
    reject();
}

}  // namespace components::vivaz
