/*
 * Runs a mailing list window in which a tab page chooses a list on the left, the list chooses
 * members in the grid beside it, and the current member fills a contact card. A page change goes
 * through SSActiveTabs1_TabClick, which loads the left grid with bindList and the member grid with
 * bindMembers. Form_Load has to succeed first, since it opens the connection and creates the
 * record source behind the member grid. m_page and m_shownEntry remember what is on view;
 * ExportQry rebuilds the matching query from them, the filter boxes and the ticked relations.
 */
#include "FormBrannet.h"
#include "common/db/Database.h"

#include "basModule.h"

#include "common/db/RecordSource.h"
#include "common/db/Recordset.h"
#include "common/report/ReportViewer.h"
#include "common/ui/DataGrid.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/OleColor.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>

#include <tuple>

namespace components::brannet {

namespace {

// Captions and colour of one page. Pages count from 1 while the array and the tab indexes count
// from 0, so page n is kPages[n - 1].
struct PageLook {
    const char *caption;
    ui::OleColor colour;
    const char *listCaption;  // Label22
    const char *memberCaption;  // Label23
};

// The pages in the order of their tabs.
const PageLook kPages[] = {
    {"Mail", 0x00CBBCA9, "Mail", "Contacts"},
    {"Contacts", 0x00F0D8C1, "", "Contacts"},
    {"Family Tree", 0x00B9D9D5, "", "Family Members"},
    {"Associations", 0x00C5DFB3, "Associations", "Member"},
    {"Handy Contacts", 0x00ACB9D7, "", "Contacts"},
    {"Kitty", 0x00B3F2FD, "Groups", "Members"},
    {"Party", 0x00D5B7C5, "Parties", "Guests"},
};

const PageLook &lookOf(int page)
{
    // Clamps instead of failing: page 0 gives the first look and page 9 the last. The 7 must stay
    // equal to the number of entries in kPages.
    return kPages[qBound(1, page, 7) - 1];
}

// A tab strip whose tabs each wear their page's colour.
class ColouredTabs : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    // Paints each tab in three layers: the style's shape, the page colour, then the label, which
    // the colour would otherwise cover. The current tab comes last so that its shape lies over its
    // neighbours.
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        const auto paintTab = [&](int i) {
            if (!isTabVisible(i))
                return;
            QStyleOptionTab option;
            initStyleOption(&option, i);
            painter.drawControl(QStyle::CE_TabBarTabShape, option);
            // Inset by 3 pixels to leave the tab's border visible. The current tab's colour runs
            // down to the bottom edge, the others stop one pixel short.
            painter.fillRect(option.rect.adjusted(3, 3, -3, i == currentIndex() ? 0 : -1),
                             ui::colorFromOle(lookOf(i + 1).colour));
            painter.drawControl(QStyle::CE_TabBarTabLabel, option);
        };
        for (int i = 0; i < count(); ++i)
            if (i != currentIndex())
                paintTab(i);
        if (currentIndex() >= 0)
            paintTab(currentIndex());
    }
};

QFont windowFont(const QString &family, qreal points, bool bold)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Sets both Window and Base, so plain frames and item views take the colour alike. A fore of 0
// means leave the text colours alone, so 0 itself cannot be requested as a text colour.
void paint(QWidget *w, ui::OleColor back, ui::OleColor fore = 0)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, ui::colorFromOle(back));
    p.setColor(QPalette::Base, ui::colorFromOle(back));
    if (fore) {
        p.setColor(QPalette::WindowText, ui::colorFromOle(fore));
        p.setColor(QPalette::Text, ui::colorFromOle(fore));
    }
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// A caption padded with blanks to a length, as the header formats size their columns.
QString padded(const QString &text, int length)
{
    // Text longer than the length comes back whole. "Relation" padded to 28 is 8 letters and 20
    // blanks.
    return text.leftJustified(length, QLatin1Char(' '));
}

}  // namespace

FormBrannet::FormBrannet(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormBrannet"));
    setWindowTitle(QStringLiteral("Mail List"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    // 15270 by 10230 twips is 1018 by 682 pixels.
    setFixedSize(ui::twipsSize(15270, 10230));
    paint(this, 0x00C0C0FF);
    buildWindow();
    buildCard();
    buildReportPage();
    buildExportPanel();
}

FormBrannet::~FormBrannet() = default;

void FormBrannet::buildWindow()
{
    const QFont titleFont = windowFont(QStringLiteral("Comic Sans MS"), 11.25, true);
    const auto titleLabel = [&](const char *name, int left, int width, const QString &text) {
        auto *l = ui::placeTwips(new QLabel(this), name, left, 60, width, 420);
        l->setFont(titleFont);
        l->setAlignment(Qt::AlignCenter);
        l->setText(text);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(p);
        return l;
    };
    Label19 = titleLabel("Label19", 120, 2400, QStringLiteral("Mailing List"));
    LblTab = titleLabel("LblTab", 2640, 2700, QString());
    Label1 = titleLabel("Label1", 5460, 3600, QString());

    SSActiveToolBars1 = new ui::ToolBars(QStringLiteral("SSActiveToolBars1"), this);
    SSActiveToolBars1->setGeometry(ui::twipsRect(12600, 60, 1400, 420));
    SSActiveToolBars1->addMenuTool(QStringLiteral("Menu"), QStringLiteral("Menu"));
    SSActiveToolBars1->addMenuItem(QStringLiteral("Menu"), QStringLiteral("Export"), QStringLiteral("Export"));
    SSActiveToolBars1->addMenuItem(QStringLiteral("Menu"), QStringLiteral("MSWord"), QStringLiteral("MS Word"));
    SSActiveToolBars1->addMenuItem(QStringLiteral("Menu"), QStringLiteral("PrintAll"), QStringLiteral("Print"))
        ->setToolTip(QStringLiteral("Print All"));
    connect(SSActiveToolBars1, &ui::ToolBars::toolClick, this, &FormBrannet::SSActiveToolBars1_ToolClick);

    dxColorBtn6 = ui::placeTwips(new QPushButton(this), "dxColorBtn6", 14100, 60, 1050, 420);
    dxColorBtn6->setText(QStringLiteral("Close"));
    dxColorBtn6->setToolTip(QStringLiteral("Close"));
    connect(dxColorBtn6, &QPushButton::clicked, this, &QDialog::accept);

    SSActiveTabs1 = new ColouredTabs(this);
    SSActiveTabs1->setObjectName(QStringLiteral("SSActiveTabs1"));
    SSActiveTabs1->setGeometry(ui::twipsRect(120, 600, 8880, 420));
    SSActiveTabs1->setDrawBase(false);
    SSActiveTabs1->setExpanding(false);
    // Tabs are added in the order of kPages, which the index + 1 conversions rely on.
    for (const PageLook &look : kPages)
        SSActiveTabs1->addTab(QLatin1String(look.caption));
    // The kitty groups are reached only by opening the window on them.
    SSActiveTabs1->setTabVisible(KittyPage - 1, false);
    SSActiveTabs1->setTabEnabled(KittyPage - 1, false);
    SSActiveTabs1->setCurrentIndex(0);
    // Connected only after the tabs are added and the first is selected. QTabBar emits
    // currentChanged when its first tab goes in, and the handler would then use ListGrid1 before
    // it is created.
    connect(SSActiveTabs1, &QTabBar::currentChanged, this, [this](int index) { SSActiveTabs1_TabClick(index + 1); });

    CmdFunction = ui::placeTwips(new QPushButton(this), "CmdFunction", 9060, 600, 480, 420);
    CmdFunction->setText(QStringLiteral("+"));
    CmdFunction->setFont(windowFont(QStringLiteral("MS Sans Serif"), 12, true));
    CmdFunction->setToolTip(QStringLiteral("Add"));
    // The menu opens on press, below the button. The button is raised by hand afterwards, because
    // the menu may take the mouse release that would normally do it.
    connect(CmdFunction, &QPushButton::pressed, this, [this] {
        SSActiveToolBars1->popupMenu(QStringLiteral("Menu"), CmdFunction->mapToGlobal(CmdFunction->rect().bottomLeft()));
        CmdFunction->setDown(false);
    });

    const QFont captionFont = windowFont(QStringLiteral("MS Sans Serif"), 9.75, true);
    Label22 = ui::placeTwips(new QLabel(this), "Label22", 120, 1080, 2900, 330);
    Label22->setFont(captionFont);
    Label22->setText(QStringLiteral("List Name"));
    Label23 = ui::placeTwips(new QLabel(this), "Label23", 3120, 1080, 4200, 330);
    Label23->setFont(captionFont);
    Label23->setText(QStringLiteral("Members"));

    ListGrid1 = ui::placeTwips(new ui::FlexGrid(this), "ListGrid1", 120, 1440, 2900, 7700);
    ListGrid1->setBackColor(0x00BBD676);
    ListGrid1->setRowSelection(true);
    connect(ListGrid1, &QAbstractItemView::clicked, this, [this] { ListGrid1_Click(); });

    // Shares its top left corner with ListGrid1, so the pages show one or the other, or neither.
    Frame1 = ui::placeTwips(new QFrame(this), "Frame1", 120, 1440, 2900, 1800);
    paint(Frame1, 0x009FA09F, 0x000000C0);
    Frame1->setFrameShape(QFrame::Panel);
    Frame1->hide();
    const QFont filterFont = windowFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    int top = 240;
    // Each tuple carries the address of a member pointer, so the loop can store the new box in it.
    // The boxes end up at 240, 720 and 1200 twips inside the frame.
    for (auto [box, name, text] : {std::tuple{&Check1, "Check1", "Priority 1"}, std::tuple{&Check2, "Check2", "Priority 2"},
                                   std::tuple{&Check3, "Check3", "Home City Only"}}) {
        *box = ui::placeTwips(new QCheckBox(Frame1), name, 240, top, 2400, 360);
        (*box)->setText(QLatin1String(text));
        (*box)->setFont(filterFont);
        // The clicked signal comes from the user's action and not from setChecked, so setting a
        // box in code runs no query.
        connect(*box, &QCheckBox::clicked, this, &FormBrannet::applyFilters);
        top += 480;
    }

    pb1 = ui::placeTwips(new QProgressBar(this), "pb1", 120, 9300, 2900, 240);
    pb1->setRange(0, 100);
    pb1->hide();
    ProgressBar1 = ui::placeTwips(new QProgressBar(this), "ProgressBar1", 120, 9660, 2900, 240);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->hide();

    FGPhoneFrame = ui::placeTwips(new QFrame(this), "FGPhoneFrame", 3120, 1440, 4200, 7700);
    paint(FGPhoneFrame, 0x00C8B8A4);
    FGPhone = new ui::DataGrid(FGPhoneFrame);
    FGPhone->setObjectName(QStringLiteral("FGPhone"));
    FGPhone->setGeometry(ui::twipsRect(60, 60, 4080, 7580));
    paint(FGPhone, 0x00C8B8A4);
    FGPhone->setFixedCols(1);
    FGPhone->setSelectionMode(ui::DataGrid::flexSelectionByRow);
    connect(FGPhone, &ui::DataGrid::AfterDataRefresh, this, &FormBrannet::FGPhone_AfterDataRefresh);
    // Click and RowColChange share one slot, so moving to a row by keyboard is handled like
    // clicking it.
    connect(FGPhone, &ui::DataGrid::Click, this, &FormBrannet::FGPhone_Click);
    connect(FGPhone, &ui::DataGrid::RowColChange, this, &FormBrannet::FGPhone_Click);

    sshelp = ui::placeTwips(new QPushButton(this), "sshelp", 3120, 9240, 420, 420);
    sshelp->setText(QStringLiteral("?"));
    sshelp->setToolTip(QStringLiteral("Help"));
    Label17 = ui::placeTwips(new QLabel(this), "Label17", 3600, 9240, 3720, 420);
    Label17->setText(QStringLiteral("Quick Mailing List Maker."));
    Label17->setFont(windowFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    QPalette help = Label17->palette();
    help.setColor(QPalette::WindowText, ui::colorFromOle(0x00FF0000));
    Label17->setPalette(help);
    Label17->hide();
    // isHidden reads the label's own flag, so each click flips it.
    connect(sshelp, &QPushButton::clicked, this, [this] { Label17->setVisible(Label17->isHidden()); });
}

// Opens the connection and loads the start page. It returns false when the connection, the
// household or the contacts cannot be read; error may be null for the two queries made here.
bool FormBrannet::Form_Load(QString *error)
{
    if (!OpenAdoConnection(DataPathValue, error))
        return false;
    Picture1->show();
    // The household, read once for the life of the window; a contact is read when its
    // card is shown.
    QSqlQuery q(AdoConn->sql());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("Select * from cnt_User"))) {
        if (error)
            *error = QStringLiteral("The household could not be read: %1").arg(db::errorText(q));
        return false;
    }
    // An empty table is no failure: UserRs stays empty and the city filter later gets an empty
    // city.
    UserRs = q.next() ? std::optional<QSqlRecord>(q.record()) : std::nullopt;
    // A file without the contacts opens no window; none of them is held here.
    if (!q.exec(QStringLiteral("select * from cnt_main limit 0"))) {
        if (error)
            *error = QStringLiteral("The contacts could not be read: %1").arg(db::errorText(q));
        return false;
    }
    // Releases the statement before the pages run their own queries on the same connection.
    q.finish();
    m_members = new db::RecordSource(AdoConn, this);
    FGPhone->setDataSource(m_members);

    // A start page outside the seven opens the first.
    const int start = StartTab >= 1 && StartTab <= 7 ? StartTab : MailPage;
    // Changing the index emits currentChanged, which loads the page through
    // SSActiveTabs1_TabClick. The mail tab is already current and would emit nothing, so its
    // content is loaded directly.
    if (start != MailPage) {
        SSActiveTabs1->setCurrentIndex(start - 1);
    } else {
        ShowListNames();
        Picture1->show();
        ShowContactCard();
    }
    return true;
}

void FormBrannet::failed(const QString &what, const QString &why)
{
    platform::services().prompts().inform(QStringLiteral("%1 could not be read.\n\n%2").arg(what, why),
                                          QStringLiteral("Mail List"), platform::Prompts::Icon::Exclamation);
}

void FormBrannet::SSActiveTabs1_TabClick(int page)
{
    // Set before anything is loaded, because ShowListMembers, ShowGroupMembers and setTabColour
    // read it.
    m_page = page;
    // Hidden while the page loads; the end of the method decides whether it comes back.
    FGPhoneFrame->hide();
    switch (page) {
    case MailPage:
        ShowListNames();
        ShowContactCard();
        Frame1->hide();
        Picture1->show();
        sshelp->show();
        Label17->hide();
        break;
    case ContactsPage:
        pb1->show();
        ListGrid1->hide();
        // The values mark the stages passed and are not measured progress.
        pb1->setValue(20);
        Frame1->show();
        pb1->setValue(40);
        ApplyContactFilters(Check1->isChecked(), Check2->isChecked(), Check3->isChecked());
        pb1->setValue(50);
        ShowContactCard();
        for (int step : {80, 90, 100})
            pb1->setValue(step);
        pb1->hide();
        break;
    case FamilyPage:
        ListGrid1->show();
        Frame1->hide();
        if (bindList(listQuery(FamilyPage))) {
            // Widens the relation list by a second column of tick boxes. The boxes are cleared and
            // the first relation ticked before ShowFamilyMembers reads them, so the page opens on
            // one relation.
            ListGrid1->setCols(2);
            ListGrid1->setColKey(1, QStringLiteral("Seleect"));
            ListGrid1->setColDataType(1, ui::FlexGridData::flexDTBoolean);
            for (int r = 1; r < ListGrid1->Rows(); ++r)
                ListGrid1->setCellChecked(r, 1, false);
            if (ListGrid1->Rows() > 1)
                ListGrid1->setCellChecked(1, 1, true);
            ShowFamilyMembers();
            setListFormat(padded(QStringLiteral("Relation"), 28) + QStringLiteral("|Seleect"));
        }
        break;
    case AssociationsPage:
    case KittyPage:
    case PartyPage:
        ListGrid1->show();
        Frame1->hide();
        // Reset first, so that after a failed or empty load ExportQry finds no entry to export.
        m_shownEntry = -1;
        if (bindList(listQuery(page))) {
            // Column 0 holds the entry's id: hidden from the user but still read as the key for
            // the members. Column 1 carries the visible name.
            ListGrid1->setColHidden(0, true);
            ListGrid1->setColWidth(0, 0);
            // The leading bar leaves the hidden column's caption empty and puts the text over
            // column 1. The width is set afterwards because the format sizes columns too.
            setListFormat(page == PartyPage ? QStringLiteral("|Event         ") : QStringLiteral("|Group       "));
            ListGrid1->setColWidth(1, 2000);
            if (ListGrid1->Rows() > 1) {
                m_shownEntry = 1;
                ShowListMembers(ListGrid1->TextMatrix(1, 0));
            }
        }
        break;
    case HandyPage:
        ListGrid1->hide();
        Frame1->hide();
        bindMembers(handyContactsQuery());
        break;
    default:
        break;
    }
    if (page != MailPage) {
        sshelp->setVisible(page == ContactsPage);
        Label17->hide();
    }
    Label22->setText(QLatin1String(lookOf(page).listCaption));
    Label23->setText(QLatin1String(lookOf(page).memberCaption));
    // Row 0 is the header, so more than one row means the list has an entry. Contacts and handy
    // contacts do not use the list, which may still hold an earlier page's rows, so they are not
    // tested against it.
    const bool members = page == ContactsPage || page == HandyPage || ListGrid1->Rows() > 1;
    FGPhoneFrame->setVisible(members);
    setTabColour();
    LblTab->setText(QLatin1String(lookOf(page).caption));
}

void FormBrannet::setListFormat(const QString &format)
{
    // The blanks after a caption size its column; they are not shown.
    ListGrid1->setFormatString(format);
    for (int c = 0; c < ListGrid1->Cols(); ++c)
        ListGrid1->setTextMatrix(0, c, ListGrid1->TextMatrix(0, c).trimmed());
}

void FormBrannet::setTabColour()
{
    ListGrid1->setBackColor(lookOf(m_page).colour);
    ListGrid1->setBackColorAlternate(lookOf(m_page).colour);
}

// Runs the query and copies its result into the left grid. On failure the user is told and the
// grid keeps just a header row without columns, so callers must check the result before they touch
// columns.
bool FormBrannet::bindList(const Query &query)
{
    PageSql = query.sql;
    QSqlQuery q(AdoConn->sql());
    q.setForwardOnly(true);
    bool ok = q.prepare(query.sql);
    for (const QVariant &v : query.values)
        q.addBindValue(v);
    ListGrid1->setRows(1);
    ListGrid1->setFixedRows(1);
    ListGrid1->setFixedCols(0);
    if (!ok || !q.exec()) {
        ListGrid1->setCols(0);
        failed(QStringLiteral("The list"), db::errorText(q));
        return false;
    }
    // The grid takes the result's columns, keyed by their names, and its rows.
    const QSqlRecord fields = q.record();
    ListGrid1->setCols(fields.count());
    // Visibility, width and data type are reset for each column because pages reuse the grid: an
    // association page hides column 0 and the family page turns column 1 into tick boxes.
    for (int c = 0; c < fields.count(); ++c) {
        ListGrid1->setColKey(c, fields.fieldName(c));
        ListGrid1->setColHidden(c, false);
        ListGrid1->setColWidth(c, -1);
        ListGrid1->setColDataType(c, ui::FlexGridData::flexDTEmpty);
        ListGrid1->setTextMatrix(0, c, fields.fieldName(c));
    }
    QList<QStringList> rows;
    while (q.next()) {
        QStringList row;
        for (int c = 0; c < fields.count(); ++c)
            row << db::fieldText(q.record(), fields.fieldName(c));
        rows << row;
    }
    // Row 1 is the first below the header.
    ListGrid1->LoadRows(1, rows);
    ListGrid1->setEditable(ui::FlexGridData::flexEDNone);
    return true;
}

// Points the record source at a new query and refreshes the member grid from it. The format is
// applied again each time, since another query can place the name column elsewhere.
bool FormBrannet::bindMembers(const Query &query)
{
    PageSql = query.sql;
    m_members->setRecordSource(query.sql, query.values);
    m_loading = true;
    const bool ok = m_members->refresh();
    // Cleared before the result is tested, so a failed refresh does not leave the window marked as
    // loading.
    m_loading = false;
    if (!ok) {
        failed(QStringLiteral("The members"), m_members->lastError());
        return false;
    }
    FormatMemberGrid();
    // The card follows the member grid's current row.
    if (FGPhone->recordOfRow(FGPhone->Row()) >= 0)
        ShowContactCard();
    return true;
}

void FormBrannet::ShowListNames()
{
    ListGrid1->show();
    Frame1->hide();
    m_shownEntry = -1;
    if (!bindList(listQuery(MailPage)))
        return;
    setListFormat(padded(QStringLiteral("List Name"), 34));
    ListGrid1->setEditable(ui::FlexGridData::flexEDNone);
    // With no list the members are left untouched and m_shownEntry stays -1.
    if (ListGrid1->Rows() < 2)
        return;
    m_shownEntry = 1;
    const QString first = ListGrid1->TextMatrix(1, 0);
    ShowListMembers(first);
    Label1->setText(first);
}

// The key is the text of the entry's column 0: a list's name on the mail page, an id written as
// digits on the three group pages. The other pages load their members in their own way and fall
// through to nothing.
void FormBrannet::ShowListMembers(const QString &key)
{
    switch (m_page) {
    case MailPage:
        bindMembers(listMembersQuery(key));
        break;
    case AssociationsPage:
    case KittyPage:
    case PartyPage: {
        bool ok = false;
        // "12" becomes 12; text that is not a whole number clears ok and leads to the message
        // instead of a query for id 0.
        const qint64 id = key.trimmed().toLongLong(&ok);
        if (!ok) {
            failed(QStringLiteral("The members"), QStringLiteral("\"%1\" is no entry of the list.").arg(key));
            return;
        }
        ShowGroupMembers(id);
        break;
    }
    default:
        break;
    }
}

void FormBrannet::ShowGroupMembers(qint64 id)
{
    bindMembers(groupMembersQuery(m_page, id));
}

// Collects the names of the ticked rows. The result is empty only when the list has no rows below
// its header. Calling this can change the grid, also from ExportQry: clearing the last tick puts
// one back on the first relation.
QStringList FormBrannet::checkedRelations()
{
    QStringList relations;
    for (int r = 1; r < ListGrid1->Rows(); ++r)
        if (ListGrid1->CellChecked(r, 1))
            relations << ListGrid1->TextMatrix(r, 0);
    // With none ticked, the first relation is taken, and ticked again.
    if (relations.isEmpty() && ListGrid1->Rows() > 1) {
        relations << ListGrid1->TextMatrix(1, 0);
        ListGrid1->setCellChecked(1, 1, true);
    }
    return relations;
}

void FormBrannet::ShowFamilyMembers()
{
    const QStringList relations = checkedRelations();
    if (relations.isEmpty())
        return;
    bindMembers(familyMembersQuery(relations));
}

void FormBrannet::applyFilters()
{
    // The signal tells the state of the clicked box alone, so all three are read again.
    ApplyContactFilters(Check1->isChecked(), Check2->isChecked(), Check3->isChecked());
}

void FormBrannet::ApplyContactFilters(bool p1, bool p2, bool city)
{
    ContactFilters filters{p1, p2, city, UserRs ? db::fieldText(*UserRs, QStringLiteral("h_city")) : QString()};
    bindMembers(contactsQuery(filters));
}

void FormBrannet::FormatMemberGrid()
{
    const int nameCol = FGPhone->ColIndex(QStringLiteral("name"));
    for (int c = 0; c < FGPhone->Cols(); ++c)
        FGPhone->setColHidden(c, c != nameCol && c >= FGPhone->FixedCols());
    if (nameCol < 0)
        return;
    // "Name" over the name column, wherever the query put it.
    QString format = QStringLiteral("   |");
    // One empty field for each column before the name. With one fixed column and the name in
    // column 3 the format becomes "   |||Name", whose fourth field is column 3.
    for (int c = FGPhone->FixedCols(); c < nameCol; ++c)
        format += QLatin1Char('|');
    FGPhone->setFormatString(format + QStringLiteral("Name"));
    FGPhone->setColWidth(nameCol, 3000);
}

void FormBrannet::ListGrid1_Click()
{
    const int row = ListGrid1->Row();
    // Skips the header row and a grid without a current row.
    if (row < 1 || row >= ListGrid1->Rows())
        return;
    int nameCol = 0;
    if (m_page == FamilyPage) {
        // A click on a relation's box ticks or clears it; the relations' names are
        // not for typing over.
        if (ListGrid1->Col() == 1)
            ListGrid1->setCellChecked(row, 1, !ListGrid1->CellChecked(row, 1));
        ShowFamilyMembers();
    }
    else if (m_page == AssociationsPage || m_page == KittyPage || m_page == PartyPage)
        nameCol = 1;
    // The family page has no single shown entry; there ExportQry goes by the ticks.
    if (m_page != FamilyPage)
        m_shownEntry = row;
    // Column 0 is the key even where the label below takes the name from column 1. On the family
    // page this call does nothing, as the members were loaded above.
    ShowListMembers(ListGrid1->TextMatrix(row, 0));
    Label1->setText(ListGrid1->TextMatrix(row, nameCol));
    // bindMembers refreshes the card only when the grid has a current record; this call covers the
    // other cases.
    ShowContactCard();
}

void FormBrannet::SSActiveToolBars1_ToolClick(const QString &id)
{
    // The ids must match those given to addMenuItem in buildWindow; an unknown id is ignored.
    if (id == QLatin1String("Export"))
        OpenExportPanel();
    else if (id == QLatin1String("MSWord"))
        WriteLetter();
    else if (id == QLatin1String("PrintAll"))
        ShowReportOptions();
}

// Describes the current view as a ListChoice and has exportQuery turn it into a query. The result
// is empty when no entry or relation is there to export.
std::optional<Query> FormBrannet::ExportQry()
{
    ListChoice choice;
    choice.page = m_page;
    // Rejects -1, the header row and a row number beyond the present list.
    const bool entry = m_shownEntry >= 1 && m_shownEntry < ListGrid1->Rows();
    switch (m_page) {
    case MailPage:
    case AssociationsPage:
    case KittyPage:
    case PartyPage:
        // The list whose members the grid shows.
        if (!entry)
            return std::nullopt;
        choice.listName = ListGrid1->TextMatrix(m_shownEntry, 0);
        // Both fields come from the same cell. On the mail page it holds a name, and toLongLong
        // gives 0 for text that is no number; choice.page goes along to tell which kind of key
        // applies.
        choice.groupId = ListGrid1->TextMatrix(m_shownEntry, 0).toLongLong();
        break;
    case ContactsPage:
        choice.filters = {Check1->isChecked(), Check2->isChecked(), Check3->isChecked(),
                          UserRs ? db::fieldText(*UserRs, QStringLiteral("h_city")) : QString()};
        break;
    case FamilyPage:
        choice.relations = checkedRelations();
        if (choice.relations.isEmpty())
            return std::nullopt;
        break;
    default:
        break;
    }
    const std::optional<Query> query = exportQuery(choice);
    if (query) {
        // Stored only on success, so the previous export's text and values survive an empty
        // result. They are replaced together because the values belong to that text's
        // placeholders.
        ExportSql = query->sql;
        ExportValues = query->values;
    }
    return query;
}

}  // namespace components::brannet
