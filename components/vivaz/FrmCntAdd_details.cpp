// The picker's details pane: the contact of the list's current row in full, from
// whichever source the list shows.
#include "FrmCntAdd.h"

#include "basVivaz.h"
#include "contactPhoto.h"
#include "gridBinding.h"

#include "common/db/Recordset.h"
#include "common/ui/FlexGrid.h"
#include "platform/Services.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

namespace components::vivaz {

namespace {

// The pane mixes line edits and labels, which have no common setText, so the widget's real type is
// looked up at run time. A widget that is neither is left as it is, without an error.
void setText(QWidget *control, const QString &text)
{
    if (auto *b = qobject_cast<QLineEdit *>(control))
        b->setText(text);  // cut to the box's length, as typing would be
    else if (auto *l = qobject_cast<QLabel *>(control))
        l->setText(text);
}

}  // namespace

void FrmCntAdd::showCurrentRow()
{
    // Row 0 holds the column headings, so a grid with fewer than two rows lists nobody and a
    // current row below 1 points at no contact. While a list is filling, m_listing keeps the first
    // row from being looked up too early.
    if (m_listing || fg1->Rows() < 2 || fg1->Row() < 1)
        return;
    // DatabaseMode decides first; the tab is consulted only when it is off. Tab 1 then means the
    // contacts folder and any other tab the address book.
    if (DatabaseMode) {
        // The row is tied to its record by the id column's text. Text that is no number converts
        // to 0.
        const int idColumn = columnOf(*fg1, QStringLiteral("id"));
        ShowContactDetails(fg1->TextMatrix(fg1->Row(), idColumn).toInt());
    } else if (TabSelect->currentIndex() == 1) {
        ShowOutlookContactDetails();
    } else {
        ShowGridSelection();
    }
}

// Each fill starts from an empty pane, so that nothing of the contact shown before
// stays behind in a field that this source does not fill.
void FrmCntAdd::clearDetails()
{
    // Line edits are found by parentage, so one added directly to SSSplash1 is cleared without
    // further work, but one nested in an inner frame is not.
    for (QLineEdit *b : SSSplash1->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
        b->clear();
    // Labels have to be named one by one, because the pane's captions are labels too and a sweep
    // like the one above would blank them. A new label that shows contact data must be added here.
    for (QLabel *l : {lblid, lblname, dtcmbcate, dtcmbsubcate, cmbpriority, dtcmbcity, dtcmbstate, dtcmbpin,
                      dtcmbcountry, dtcmbbcity, dtcmbbstate, dtcmbbpin, dtcmbbcountry, lblspmobile})
        l->clear();
    Image1->clear();
    Image1->hide();
    // The state for a contact without a picture. Only the database fill goes on to load a photo,
    // so contacts from the outside sources stay like this.
    lblPhoto->show();
    m_shown.reset();
}

void FrmCntAdd::ShowContactDetails(qint32 id)
{
    clearDetails();
    // The search runs over the rows held in memory, not the database, so an edit made after they
    // were read does not show until they are read again.
    const auto row = std::find_if(m_sharedRecordset.cbegin(), m_sharedRecordset.cend(),
                                  [id](const QSqlRecord &r) { return r.value(QStringLiteral("id")).toInt() == id; });
    // An id that is not among those rows leaves the pane blank, m_shown empty and the shared
    // current contact at 0, which means none.
    if (row == m_sharedRecordset.cend()) {
        CurVivazId = 0;
        return;
    }
    lblid->setText(db::fieldText(*row, QStringLiteral("Id")));
    // The shared id follows the row being looked at, before anything has been confirmed.
    CurVivazId = lblid->text().toInt();
    // The business column shows one work address with its own telephones: the work
    // set that the address book fills.
    const struct {
        const char *column;
        QWidget *control;
    } fields[] = {
        {"Priority", cmbpriority}, {"category1", dtcmbcate}, {"category2", dtcmbsubcate},
        {"Company", txtcompany},   {"Name", lblname},        {"w_std", txtbstd},
        {"w_Ph1", txtbph1},        {"w_Ph2", txtbph2},       {"w_ph3", txtbph3},
        {"fax", txtfax},           {"b_email1", txtbemail1}, {"h_std", txtstd},
        {"h_ph1", txtph1},         {"h_ph2", txtph2},        {"h_ph3", TxtPh3},
        {"h_web", txtweb},         {"h_email1", txtemail1},  {"Mobile", txtmobile},
        {"Spouse", Text4},         {"SP_Mobile", lblspmobile}, {"h_add1", txtadd1},
        {"h_add2", txtadd2},       {"h_state", dtcmbstate},  {"h_country", dtcmbcountry},
        {"h_pin", dtcmbpin},       {"w_add1", txtbadd1},     {"w_add2", txtbadd2},
        {"w_city", dtcmbbcity},    {"h_city", dtcmbcity},    {"w_State", dtcmbbstate},
        {"w_country", dtcmbbcountry}, {"w_pin", dtcmbbpin},
    };
    // The pairs are independent of one another, so their order is free; showing another column
    // takes one more pair above.
    for (const auto &f : fields)
        setText(f.control, db::fieldText(*row, QLatin1String(f.column)));
    showContactPhoto(*row, Image1, lblPhoto);
    // Set last, since clearDetails has emptied it; from here on the pane counts as showing a
    // database contact.
    m_shown = Source::Database;
}

void FrmCntAdd::ShowOutlookContactDetails()
{
    // Override cursors stack up, so this must be matched by the restore at the end; a return added
    // in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString name = fg1->TextMatrix(fg1->Row(), columnOf(*fg1, QStringLiteral("Name")));
    // The folder's contacts are asked for again for each row shown. The list must stay alive to
    // the end of the fill, because found and c point into it.
    const QList<platform::ContactCard> cards = platform::services().contacts().contacts();
    const auto found = std::find_if(cards.cbegin(), cards.cend(),
                                    [&name](const platform::ContactCard &c) { return c.fullName == name; });
    // A blank name cell would match a card without a name, so an empty match counts as none. Where
    // several cards share a name, the first one is shown.
    if (found != cards.cend() && !found->fullName.isEmpty()) {
        clearDetails();
        const platform::ContactCard &c = *found;
        // The first e-mail goes to the work box and the second to the home box. Each address goes
        // whole into its first line, so txtadd2 and txtbadd2 stay empty.
        const std::pair<QWidget *, QString> fields[] = {
            {lblname, c.fullName},       {txtcompany, c.company},      {dtcmbcate, c.categories},
            {txtbph1, c.workPhone},      {txtbph2, c.workPhone2},      {txtfax, c.workFax},
            {txtbemail1, c.email1},      {txtph1, c.homePhone},        {txtph2, c.homePhone2},
            {txtweb, c.webPage},         {txtemail1, c.email2},        {txtmobile, c.mobile},
            {Text4, c.spouse},           {txtadd1, c.homeAddress()},   {dtcmbstate, c.homeState},
            {dtcmbcountry, c.homeCountry}, {dtcmbpin, c.homePostalCode}, {txtbadd1, c.workAddress()},
            {dtcmbbcity, c.workCity},    {dtcmbcity, c.homeCity},      {dtcmbbstate, c.workState},
            {dtcmbbcountry, c.workCountry}, {dtcmbbpin, c.workPostalCode},
        };
        for (const auto &[control, text] : fields)
            setText(control, text);
        m_shown = Source::Outlook;
    }
    QApplication::restoreOverrideCursor();
}

void FrmCntAdd::ShowGridSelection()
{
    clearDetails();
    const int row = fg1->Row();
    QWidget *const controls[] = {lblname,   txtcompany,  txtadd1,    dtcmbcity,  dtcmbpin,   dtcmbstate, dtcmbcountry,
                                 txtph1,    txtph2,      txtemail1,  txtbemail1, txtbweb,    txtbadd1,   dtcmbbcity,
                                 dtcmbbpin, dtcmbbstate, dtcmbbcountry, txtbph1, txtfax};
    // The array's order is the grid's column order, shifted by one because column 0 is skipped:
    // txtadd1 at index 2 takes column 3, and txtfax at index 18 takes column 19. A change to the
    // grid's columns must be repeated in the array.
    for (int i = 0; i < int(std::size(controls)); ++i)
        setText(controls[i], fg1->TextMatrix(row, i + 1));
    m_shown = Source::OutlookExpress;
}

}  // namespace components::vivaz
