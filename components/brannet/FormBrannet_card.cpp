// The contact card beside the member grid, and the member grid's own events.
#include "FormBrannet.h"

#include "basModule.h"

#include "common/db/Recordset.h"
#include "common/report/ReportViewer.h"
#include "common/text/NumberFormat.h"
#include "common/ui/DataGrid.h"
#include "common/ui/OleColor.h"
#include "common/ui/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace components::brannet {

namespace {

// Bold throughout. The size defaults to 8.25 points, and only the "Address:" heading asks for
// another.
QFont cardFont(qreal points = 8.25)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

// The label is a child of the card, so its position counts from the card's top left corner and Qt
// deletes it with the card. The default height of 255 twips is 17 pixels at 96 dots per inch, room
// for one line.
QLabel *cardLabel(QWidget *card, const char *name, const QString &text, ui::OleColor colour, int left, int top,
                  int width, int height = 255)
{
    auto *l = ui::placeTwips(new QLabel(text, card), name, left, top, width, height);
    l->setFont(cardFont());
    // The palette is changed on a copy and set back, so the label's other colour roles stay as
    // they were.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, ui::colorFromOle(colour));
    l->setPalette(p);
    return l;
}

// An OLE colour holds blue in its high byte and red in its low one: 0x800000 is blue 128 alone and
// 0x000080 is red 128 alone. Read as ordinary RGB, the two would swap.
constexpr ui::OleColor kHeading = 0x800000;  // navy
constexpr ui::OleColor kValue = 0x000080;    // dark red

}  // namespace

// The label pointers get no value in the class definition, so this must run before showCardFields
// uses them. The value labels start empty; their text comes only from showCardFields.
void FormBrannet::buildCard()
{
    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(ui::twipsRect(7440, 1080, 4860, 7575));
    Picture1->setFrameShape(QFrame::StyledPanel);
    Picture1->hide();

    const auto heading = [this](const char *name, const QString &text, int left, int top, int width = 720) {
        return cardLabel(Picture1, name, text, kHeading, left, top, width);
    };
    const auto value = [this](const char *name, int left, int top, int width, const QString &tip = QString()) {
        QLabel *l = cardLabel(Picture1, name, QString(), kValue, left, top, width);
        l->setToolTip(tip);
        return l;
    };

    heading("Label4", QStringLiteral("Co."), 60, 60);
    lblcmp = value("lblcmp", 780, 60, 3980, QStringLiteral("Company Name"));
    heading("Label5", QStringLiteral("Prod."), 60, 360);
    lblbus = value("lblbus", 780, 360, 1920, QStringLiteral("Product"));
    lbljob = value("lbljob", 2760, 360, 2040, QStringLiteral("Relation"));
    heading("Label6", QStringLiteral("Rel"), 60, 660);
    LblRel = value("LblRel", 780, 660, 3980);
    heading("Label7", QStringLiteral("Status"), 60, 960);
    lblst = value("lblst", 780, 960, 3980);
    heading("Label8", QStringLiteral("Cat"), 60, 1260);
    lblcat = value("lblcat", 780, 1260, 1920, QStringLiteral("Category"));
    lblsub = value("lblsub", 2760, 1260, 2040, QStringLiteral("Sub Category"));

    // This heading is larger than the others, so the font and height that cardLabel gave it are
    // both replaced: 9.75 points in 300 twips instead of 8.25 in 255.
    QLabel *address = heading("Label9", QStringLiteral("Address:"), 60, 1620, 1500);
    address->setFont(cardFont(9.75));
    address->setGeometry(ui::twipsRect(60, 1620, 1500, 300));

    // Lines within an address block are 270 twips apart, 15 more than a label's height. An extra
    // line here means moving the blocks below it down.
    heading("Label11", QStringLiteral("Home"), 60, 1980);
    lbladd1 = value("lbladd1", 780, 1980, 3980);
    lbladd2 = value("lbladd2", 780, 2250, 3980);
    lblcity = value("lblcity", 780, 2520, 3980);
    lblstate = value("lblstate", 780, 2790, 1920);
    lblcountry = value("lblcountry", 2760, 2790, 2040);

    heading("Label12", QStringLiteral("Work"), 60, 3150);
    lblbadd1 = value("lblbadd1", 780, 3150, 3980);
    lblbadd2 = value("lblbadd2", 780, 3420, 3980);
    lblbcity = value("lblbcity", 780, 3690, 3980);
    lblbstate = value("lblbstate", 780, 3960, 1920);
    lblbcountry = value("lblbcountry", 2760, 3960, 2040);

    heading("Label13", QStringLiteral("Phone"), 60, 4380);
    heading("Label14", QStringLiteral("Home"), 780, 4380);
    heading("Label15", QStringLiteral("Work"), 2760, 4380);
    lblhph1 = value("lblhph1", 780, 4650, 1920);
    lblhph2 = value("lblhph2", 780, 4920, 1920);
    lblhph3 = value("lblhph3", 780, 5190, 1920);
    lblwph1 = value("lblwph1", 2760, 4650, 2040);
    lblwph2 = value("lblwph2", 2760, 4920, 2040);
    lblwph3 = value("lblwph3", 2760, 5190, 2040);

    heading("Label16", QStringLiteral("Mobile"), 60, 5550);
    lblmobile = value("lblmobile", 780, 5550, 1920, QStringLiteral("Mobile"));
    lblspmobile = value("lblspmobile", 2760, 5550, 2040, QStringLiteral("Spouse Mobile"));

    // The spouse and kid headings are kept in members, unlike the other headings, because
    // showCardFields hides them when there is no name to go with them.
    lblspouse = heading("lblspouse", QStringLiteral("Spouse:"), 60, 5910, 900);
    lblaspouse = value("lblaspouse", 1020, 5910, 3700);
    lblkid1 = heading("lblkid1", QStringLiteral("Kid"), 60, 6270, 900);
    lblakid1 = value("lblakid1", 1020, 6270, 3700);
    lblkid2 = value("lblkid2", 1020, 6540, 3700);
    lblkid3 = value("lblkid3", 1020, 6810, 3700);
}

std::optional<qint64> FormBrannet::memberKey() const
{
    const int row = FGPhone->Row();
    // Only a member's row has a contact; the header and the count row have none.
    if (!m_members || FGPhone->recordOfRow(row) < 0)
        return std::nullopt;
    // The key column depends on the page: the contacts and family pages carry the contact's own
    // "id", while the other pages' rows point to the contact through "perid".
    const QString key = m_page == ContactsPage || m_page == FamilyPage ? QStringLiteral("id") : QStringLiteral("perid");
    const int col = FGPhone->ColIndex(key);
    // A member's row without the key column gives 0, not an empty result. Callers then look up
    // contact 0, whereas an empty result tells them that no member is chosen.
    return col < 0 ? 0 : qint64(text::leadingStoredNumber(FGPhone->TextMatrix(row, col)));
}

// The id is bound to the placeholder, not written into the SQL. All columns are read because the
// card and the letter draw different fields from the same record.
std::optional<QSqlRecord> FormBrannet::contactOf(qint64 id) const
{
    return db::firstRow(AdoConn->sql(), QStringLiteral("select * from cnt_main where id = ?"), {id});
}

void FormBrannet::ShowContactCard()
{
    // With no member in the current row the card keeps what it last showed.
    const std::optional<qint64> key = memberKey();
    if (!key)
        return;
    // A member whose contact is gone gets an empty card, not the last one shown.
    const std::optional<QSqlRecord> contact = contactOf(*key);
    // The pointer leads into the local optional, so it is good only during this call;
    // showCardFields must not keep it.
    showCardFields(contact ? &*contact : nullptr);
}

// A null contact clears the card: each field then reads as empty text, which blanks the values and
// hides the headings through the same steps as a real record.
void FormBrannet::showCardFields(const QSqlRecord *contact)
{
    const auto text = [contact](const char *field) {
        return contact ? db::fieldText(*contact, QLatin1String(field)) : QString();
    };
    // Only the heading is hidden here; the spouse's name label stays visible with empty text. The
    // "Kid" heading follows kid1 alone, so it stays hidden when only kid2 or kid3 is filled.
    lblspouse->setVisible(!text("Spouse").isEmpty());
    pb1->setValue(60);
    lblkid1->setVisible(!text("kid1").isEmpty());
    pb1->setValue(70);
    lblkid2->setVisible(!text("kid2").isEmpty());
    lblkid3->setVisible(!text("kid3").isEmpty());
    // Each pair ties a label to its column in cnt_main. Relation appears twice on purpose of
    // layout: once beside the product and once on its own "Rel" line.
    const std::pair<QLabel *, const char *> values[] = {
        {lbladd1, "h_add1"},     {lbladd2, "h_add2"},       {lblcity, "h_city"},     {lblstate, "h_state"},
        {lblcountry, "h_country"}, {lblaspouse, "Spouse"},  {lblakid1, "kid1"},      {lblkid2, "kid2"},
        {lblkid3, "kid3"},       {lblhph1, "h_ph1"},        {lblhph2, "h_ph2"},      {lblhph3, "h_ph3"},
        {lblwph1, "w_ph1"},      {lblwph2, "w_ph2"},        {lblwph3, "w_ph3"},      {lblmobile, "Mobile"},
        {lblbadd1, "w_add1"},    {lblbadd2, "w_add2"},      {lblbcity, "w_city"},    {lblbstate, "w_state"},
        {lblbcountry, "w_country"}, {lblcmp, "Company"},    {lblcat, "category1"},   {lblsub, "category2"},
        {lbljob, "Relation"},    {lblbus, "B_Product"},     {lblspmobile, "sp_mobile"}, {lblst, "Status"},
        {LblRel, "Relation"},
    };
    // Labels are set even when the field is empty, so nothing from the member shown before
    // remains.
    for (const auto &[label, field] : values)
        label->setText(text(field));
}

void FormBrannet::FGPhone_Click()
{
    if (m_loading)
        return;
    // memberKey makes the same test, but it is needed here too: without it a click on the header
    // or the count row would still close the report page.
    if (FGPhone->recordOfRow(FGPhone->Row()) < 0)
        return;
    ShowContactCard();
    closeReportPage();
}

void FormBrannet::FGPhone_AfterDataRefresh()
{
    // A list without a "Name" column gets no count row. Where there is one, memberKey and
    // FGPhone_Click pass over it because it stands for no record.
    const int nameCol = FGPhone->ColIndex(QStringLiteral("Name"));
    if (nameCol < 0)
        return;
    // The count of the members, in bold yellow on blue, below them.
    FGPhone->GrandTotalCount(nameCol, QStringLiteral("###"), QString(), 0xFF0000, 0x00FFFF, true);
}

}  // namespace components::brannet
