#include "FrmCntAdd.h"

#include "basVivaz.h"
#include "gridBinding.h"
#include "pickerLists.h"

#include "common/ui/FlexGrid.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSqlQuery>
#include <QTabBar>

namespace vivaz {

namespace {

QFont sansSerif(qreal points, bool bold = false)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &twips)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(ui::twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return l;
}

// The pane's text boxes show; the user cannot change them.
QLineEdit *box(QWidget *parent, const char *name, const QRect &twips, int maxLength = 0)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(ui::twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    b->setReadOnly(true);
    if (maxLength > 0)
        b->setMaxLength(maxLength);
    return b;
}

QTabBar *tabStrip(QWidget *parent, const char *name, const QStringList &captions, const QRect &twips)
{
    auto *tabs = new QTabBar(parent);
    tabs->setObjectName(QLatin1String(name));
    tabs->setDrawBase(false);
    tabs->setExpanding(false);
    for (const QString &c : captions)
        tabs->addTab(c);
    tabs->setGeometry(ui::twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return tabs;
}

// Every tab in sight: the strip grows past its place where the captions need it.
void fitTabs(QTabBar *tabs)
{
    const QSize needed = tabs->sizeHint();
    tabs->resize(std::max(tabs->width(), needed.width()), std::max(tabs->height(), needed.height()));
}

}  // namespace

FrmCntAdd::FrmCntAdd(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmCntAdd"));
    setWindowTitle(QString());
    setFont(sansSerif(8.25));
    setFixedSize(ui::twipsSize(13155, 10335));
    buildWindow();
    buildDetailsPane();

    connect(TabSelect, &QTabBar::currentChanged, this, &FrmCntAdd::TabSelect_Click);
    connect(Tabs1, &QTabBar::currentChanged, this, &FrmCntAdd::Tabs1_Click);
    connect(ssTab1, &QTabBar::currentChanged, this, &FrmCntAdd::ssTab1_TabClick);
    connect(fg1, &ui::FlexGrid::RowColChange, this, &FrmCntAdd::showCurrentRow);
    connect(fg1, &QAbstractItemView::clicked, this, &FrmCntAdd::showCurrentRow);
    connect(cmdslok, &QPushButton::clicked, this, &FrmCntAdd::cmdslok_Click);
    connect(CmdClose, &QPushButton::clicked, this, &FrmCntAdd::CmdClose_Click);

    // Centred on the screen.
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

FrmCntAdd::~FrmCntAdd() = default;

void FrmCntAdd::buildWindow()
{
    SSSplash1 = new QFrame(this);
    SSSplash1->setObjectName(QStringLiteral("SSSplash1"));
    SSSplash1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SSSplash1->setGeometry(rect());
    SSSplash1->setAutoFillBackground(true);
    QPalette panel = SSSplash1->palette();
    panel.setColor(QPalette::Window, QColor(0xC7, 0xD0, 0xDD));
    SSSplash1->setPalette(panel);

    Label11 = label(SSSplash1, "Label11", QStringLiteral("Person Selection "), {1200, 105, 2205, 420});
    QFont title(QStringLiteral("Haettenschweiler"));
    title.setPointSizeF(20.25);
    Label11->setFont(title);
    Label11->setAttribute(Qt::WA_TranslucentBackground);
    // Where the narrow face is missing, its stand-in takes the room it needs.
    Label11->resize(std::max(Label11->width(), Label11->sizeHint().width()), Label11->height());

    CmdClose = new QPushButton(QStringLiteral("X"), SSSplash1);
    CmdClose->setObjectName(QStringLiteral("CmdClose"));
    CmdClose->setGeometry(ui::twipsRect(11760, 240, 570, 600));
    CmdClose->setFont(sansSerif(12, true));

    TabSelect = tabStrip(SSSplash1, "TabSelect",
                         {QStringLiteral("Olvane Contact"), QStringLiteral("Outlook Contact"), QStringLiteral("Outlook Express")},
                         {870, 705, 4815, 360});
    TabSelect->setFont(sansSerif(7.5));
    fitTabs(TabSelect);

    // The letter tabs run down the right edge of the list, small enough for all 27.
    QStringList letters{QStringLiteral("All")};
    for (char c = 'A'; c <= 'Z'; ++c)
        letters << QString(QLatin1Char(c));
    Tabs1 = tabStrip(SSSplash1, "Tabs1", letters, {4290, 1200, 690, 7035});
    Tabs1->setShape(QTabBar::RoundedEast);
    Tabs1->setFont(sansSerif(7));
    Tabs1->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 2px 4px; margin: 0px; min-height: 13px; }"));

    ssTab1 = tabStrip(SSSplash1, "ssTab1", {QStringLiteral("Name"), QStringLiteral("First"), QStringLiteral("Last")},
                      {915, 1215, 2160, 345});
    ssTab1->setFont(sansSerif(7.5));
    fitTabs(ssTab1);

    Picture1 = new QFrame(SSSplash1);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Picture1->setGeometry(ui::twipsRect(900, 1545, 3375, 6450));
    fg1 = new ui::FlexGrid(Picture1);
    fg1->setObjectName(QStringLiteral("fg1"));
    fg1->setGeometry(QRect(QPoint(0, 0), Picture1->size()));
    fg1->setFontName(QStringLiteral("Courier New"));
    fg1->setFontSize(9);
    fg1->setCols(2);
    fg1->setRows(1);
    fg1->setFixedRows(1);
    fg1->setFixedCols(1);
    fg1->setColWidth(0, 0);
}

void FrmCntAdd::buildDetailsPane()
{
    QWidget *p = SSSplash1;
    lblid = label(p, "lblid", QString(), {4275, 885, 495, 255});
    lblid->hide();
    Shape1 = new QFrame(p);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Shape1->setGeometry(ui::twipsRect(5835, 825, 4440, 465));
    lblname = label(p, "lblname", QStringLiteral("NameView"), {5880, 900, 4230, 285});
    lblname->setFont(sansSerif(12, true));

    Image1 = label(p, "Image1", QString(), {10365, 690, 1545, 690});
    Image1->setScaledContents(true);
    lblPhoto = label(p, "lblPhoto", QStringLiteral("Link Photo Not Available"), {10365, 690, 1545, 690});
    lblPhoto->setWordWrap(true);
    lblPhoto->setAlignment(Qt::AlignCenter);
    lblPhoto->hide();

    Label15 = label(p, "Label15", QStringLiteral("Company"), {5505, 1395, 1500, 255});
    txtcompany = box(p, "txtcompany", {5505, 1650, 6525, 360});
    txtcompany->setText(QStringLiteral("Company"));
    Label17 = label(p, "Label17", QStringLiteral("Category    "), {5505, 2010, 2000, 210});
    dtcmbcate = label(p, "dtcmbcate", QString(), {5505, 2220, 2250, 255});
    dtcmbsubcate = label(p, "dtcmbsubcate", QString(), {7815, 2220, 1850, 255});
    Label50 = label(p, "Label50", QStringLiteral("Priority    "), {9750, 1980, 1200, 240});
    cmbpriority = label(p, "cmbpriority", QString(), {9735, 2220, 1200, 255});

    Label6 = label(p, "Label6", QStringLiteral("Home"), {6360, 2640, 1200, 255});
    Label7 = label(p, "Label7", QStringLiteral("Business"), {9450, 2640, 1200, 255});
    for (QLabel *heading : {Label6, Label7})
        heading->setFont(sansSerif(8.25, true));

    txtadd1 = box(p, "txtadd1", {5535, 3195, 2580, 255}, 40);
    txtadd2 = box(p, "txtadd2", {5535, 3450, 2580, 255}, 40);
    dtcmbcity = label(p, "dtcmbcity", QString(), {5535, 3705, 2580, 255});
    dtcmbstate = label(p, "dtcmbstate", QString(), {5535, 3960, 2580, 255});
    dtcmbpin = label(p, "dtcmbpin", QString(), {5535, 4215, 2580, 255});
    dtcmbcountry = label(p, "dtcmbcountry", QString(), {5535, 4470, 2580, 255});
    Label19 = label(p, "Label19", QStringLiteral("City"), {8175, 3705, 1050, 255});
    Label9 = label(p, "Label9", QStringLiteral("State"), {8175, 4035, 1050, 255});
    Label1 = label(p, "Label1", QStringLiteral("Pin/Zip"), {8175, 4275, 1050, 255});
    Label8 = label(p, "Label8", QStringLiteral("Country"), {8175, 4545, 1050, 255});
    txtbadd1 = box(p, "txtbadd1", {9270, 3165, 2760, 255});
    txtbadd2 = box(p, "txtbadd2", {9270, 3435, 2760, 255});
    dtcmbbcity = label(p, "dtcmbbcity", QString(), {9270, 3705, 2760, 255});
    dtcmbbstate = label(p, "dtcmbbstate", QString(), {9270, 3990, 2760, 255});
    dtcmbbpin = label(p, "dtcmbbpin", QString(), {9270, 4260, 2760, 255});
    dtcmbbcountry = label(p, "dtcmbbcountry", QString(), {9270, 4515, 2760, 255});

    Label14 = label(p, "Label14", QStringLiteral("Telephone"), {8175, 4920, 1200, 255});
    Label14->setFont(sansSerif(8.25, true));
    txtstd = box(p, "txtstd", {6795, 5340, 700, 255}, 10);
    txtph1 = box(p, "txtph1", {6795, 5610, 1320, 255}, 12);
    txtph2 = box(p, "txtph2", {6795, 5880, 1320, 255}, 12);
    TxtPh3 = box(p, "TxtPh3", {6795, 6165, 1320, 255}, 12);
    txtmobile = box(p, "txtmobile", {6795, 6420, 1320, 255}, 15);
    txtbstd = box(p, "txtbstd", {9420, 5340, 700, 255});
    txtbph1 = box(p, "txtbph1", {9420, 5610, 1320, 255});
    txtbph2 = box(p, "txtbph2", {9420, 5880, 1320, 255});
    txtbph3 = box(p, "txtbph3", {9420, 6165, 1320, 255}, 12);
    txtfax = box(p, "txtfax", {9420, 6420, 1320, 255});
    Label10 = label(p, "Label10", QStringLiteral("Mobile/Fax"), {8235, 6420, 1100, 255});

    Label32 = label(p, "Label32", QStringLiteral("Email "), {5505, 6700, 450, 255});
    txtemail1 = box(p, "txtemail1", {5955, 6700, 3345, 255}, 50);
    txtbemail1 = box(p, "txtbemail1", {9420, 6700, 2610, 255});
    Label36 = label(p, "Label36", QStringLiteral("Web"), {5505, 6960, 450, 255});
    txtweb = box(p, "txtweb", {5955, 6960, 3345, 255});
    txtbweb = box(p, "txtbweb", {9420, 6960, 2610, 255});
    Text4 = box(p, "Text4", {5955, 7230, 2220, 255}, 50);
    Label3 = label(p, "Label3", QStringLiteral("Sp Mobile"), {8235, 7230, 1100, 255});
    lblspmobile = label(p, "lblspmobile", QString(), {9420, 7230, 2610, 255});

    OptHome = new QRadioButton(QStringLiteral("Home Address"), p);
    OptHome->setObjectName(QStringLiteral("OptHome"));
    OptHome->setGeometry(ui::twipsRect(7950, 8685, 1605, 270));
    OptHome->setChecked(true);
    OptWork = new QRadioButton(QStringLiteral("Work Address"), p);
    OptWork->setObjectName(QStringLiteral("OptWork"));
    OptWork->setGeometry(ui::twipsRect(9555, 8685, 1605, 285));

    cmdslok = new QPushButton(QStringLiteral("Link selected Person"), p);
    cmdslok->setObjectName(QStringLiteral("cmdslok"));
    cmdslok->setGeometry(ui::twipsRect(7650, 8970, 3600, 975));
    cmdslok->setFont(sansSerif(10, true));
    cmdslok->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
}

// ---------------------------------------------------------------------------------
// Load and unload

bool FrmCntAdd::Form_Load(QString *error)
{
    if (!OpenAdoConnection(ContactDataPath, error))
        return false;
    if (!openWholeTable()) {
        if (error)
            *error = QStringLiteral("The contacts of \"%1\" could not be read.").arg(ContactDataPath);
        return false;
    }
    SearchContacts(QStringLiteral("Name"), QString());
    DatabaseMode = true;
    return true;
}

bool FrmCntAdd::openWholeTable()
{
    m_sharedRecordset.clear();
    if (!ContactConnection)
        return false;
    QSqlQuery q(ContactConnection->sql());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT * FROM CNT_MAIN")))
        return false;
    while (q.next())
        m_sharedRecordset << q.record();
    return true;
}

void FrmCntAdd::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

void FrmCntAdd::Form_Unload()
{
    ContactConnection.reset();
}

// ---------------------------------------------------------------------------------
// The lists

void FrmCntAdd::TabSelect_Click()
{
    const bool database = TabSelect->currentIndex() == 0;
    DatabaseMode = database;
    ssTab1->setEnabled(database);
    Tabs1->setEnabled(database);
    switch (TabSelect->currentIndex()) {
    case 0:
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
}

void FrmCntAdd::ssTab1_TabClick()
{
    SearchContacts(ssTab1->tabText(ssTab1->currentIndex()), QString());
}

void FrmCntAdd::Tabs1_Click()
{
    const QString field = ssTab1->tabText(ssTab1->currentIndex());
    const QString letter = Tabs1->tabText(Tabs1->currentIndex());
    SearchContacts(field, letter == QLatin1String("All") ? QString() : letter);
}

void FrmCntAdd::SearchContacts(const QString &field, const QString &letter)
{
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
    m_listing = true;
    bindGrid(*fg1, *result, columns.moves);
    QStringList visible;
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
    fg1->setRows(1);
    fg1->setCols(3);
    fg1->setColKey(1, QStringLiteral("Name"));
    fg1->setColKey(2, QStringLiteral("Id"));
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
    m_listing = true;
    for (const platform::ContactCard &card : cards) {
        if (card.fullName.isEmpty())
            continue;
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
    fg1->setCols(kAddressBookColumns);
    for (int c = 3; c < fg1->Cols(); ++c)
        fg1->setColHidden(c, true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QList<platform::ContactCard> cards = platform::services().contacts().contacts();
    for (const platform::ContactCard &card : cards) {
        fg1->setRows(fg1->Rows() + 1);
        const int row = fg1->Rows() - 1;
        const QStringList texts = addressBookRow(card);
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
        return;
    }
    CurPersonName = lblname->text().trimmed();
    const bool home = OptHome->isChecked();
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
    m_picked = true;
    accept();
}

void FrmCntAdd::CmdClose_Click()
{
    reject();
}

}  // namespace vivaz
