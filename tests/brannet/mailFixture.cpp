/*
 * Fills the user database with a fixed set of contacts and memberships, and drives the
 * mailing-list window as a user would. A MailBook has to exist before showMailList opens its path,
 * because its constructor writes the rows the window reads. The window is modal, so a test's
 * checks run in a callback fired from inside show, and there they use the reading and clicking
 * helpers. Those helpers find the controls by object name and count grid rows from 1, row 0 being
 * the header.
 */
#include "mailFixture.h"

#include "components/brannet/FormBrannet.h"
#include "common/db/Recordset.h"
#include "common/ui/DataGrid.h"
#include "common/ui/FlexGrid.h"
#include "platform/Components.h"
#include "testutils.h"

#include <QApplication>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabBar>
#include <QTest>
#include <QTimer>

namespace testing {

MailBook::MailBook()
    : path(db::userDatabasePath())
    , database(db::openUserDatabase())
{
    // The household's own address, replaced so that there is exactly one row; its city, Leeds, is
    // what the home city filter compares with.
    run("DELETE FROM cnt_user");
    run("INSERT INTO cnt_user (Name, h_add1, h_add2, h_city, h_state, h_pin) VALUES (?, ?, ?, ?, ?, ?)",
        {"The Lees", "1 Home Rd", "Flat 2", "Leeds", "West Yorks", "LS1 1AA"});
    // Ann has nearly all the fields filled, with different values in the h_, w_ and b_ columns, so
    // that a card label fed from the wrong column shows up. w_ph1 and kid3 are left out to give
    // empty labels.
    ann = add({{"Name", "Ann Lee"}, {"Priority", "1"}, {"h_city", "Leeds"}, {"relation", "Sister"},
               {"h_add1", "12 High St"}, {"h_add2", "Hyde Park"}, {"h_state", "West Yorks"}, {"h_pin", "LS6 2AB"},
               {"h_country", "UK"}, {"w_add1", "1 Mill Rd"}, {"w_add2", "Unit 4"}, {"w_city", "Bradford"},
               {"w_State", "West Yorks"}, {"w_pin", "BD1 1AA"}, {"w_country", "UK"}, {"b_add1", "9 Dock St"},
               {"b_city", "Hull"}, {"Company", "Acme Ltd"}, {"B_Product", "Bolts"}, {"Status", "Friend"},
               {"category1", "Family"}, {"category2", "Relatives"}, {"h_ph1", "111"}, {"w_Ph2", "222"}, {"w_ph3", "333"},
               {"Mobile", "0777"}, {"SP_Mobile", "0778"}, {"Spouse", "Bob Lee"}, {"kid1", "Cy"}, {"kid2", "Di"}});
    bob = add({{"Name", "Bob Ray"}, {"Priority", "1"}, {"h_city", "York"}, {"relation", "Brother"},
               {"h_add1", "3 Low Rd"}, {"kid3", "Flo"}});
    cara = add({{"Name", "Cara Moss"}, {"Priority", "2"}, {"h_city", "Leeds "}, {"relation", "Cousin"},
                {"h_add1", "5 Park Ave"}});
    dan = add({{"Name", "Dan Poe"}, {"Priority", "2"}, {"h_city", "York"}, {"relation", "C*"}, {"h_add1", "7 Moor Ln"}});
    // The two Eves differ in address and id but not in name. Memberships below use eve2, the later
    // row, so a lookup by name that stops at the first match would show 1 Elm Rd instead of 2 Oak
    // Rd.
    eve1 = add({{"Name", "Eve Stone"}, {"Priority", "3"}, {"h_city", "Leeds"}, {"h_add1", "1 Elm Rd"}});
    eve2 = add({{"Name", "Eve Stone"}, {"Priority", "3"}, {"h_city", "Leeds"}, {"h_add1", "2 Oak Rd"},
                {"w_add1", "Stone, Sons & Co"}});
    // Added and then deleted to obtain an id that no contact has any more; the membership below
    // still refers to it.
    gone = add({{"Name", "Gus Gone"}, {"h_add1", "Nowhere"}});
    run("DELETE FROM CNT_MAIN WHERE id = ?", {gone});

    // The apostrophe in "Bob's Club" breaks SQL that pastes the name in unescaped. The last row
    // has a null listname, so Bob is in the table but under no list that the window should offer.
    for (const auto &[list, id, name] : {std::tuple{QVariant("Bob's Club"), ann, "Ann Lee"},
                                        std::tuple{QVariant("Bob's Club"), eve2, "Eve Stone"},
                                        std::tuple{QVariant("Bob's Club"), gone, "Gus Gone"},
                                        std::tuple{QVariant("Family"), cara, "Cara Moss"},
                                        std::tuple{QVariant(), bob, "Bob Ray"}})
        run("INSERT INTO cnt_brannet (listname, perid, name) VALUES (?, ?, ?)", {list, id, name});
    // Group 2 gets no members and event 2 no guests, which gives entries that exist but have an
    // empty member grid.
    run("INSERT INTO cnt_assogrp (id, [group]) VALUES (1, 'Chess'), (2, 'Empty Club')");
    run("INSERT INTO cnt_assomember (groupid, cntid) VALUES (1, ?), (1, ?)", {ann, dan});
    run("INSERT INTO wma_kittygroup (id, [group]) VALUES (1, 'Tuesday')");
    run("INSERT INTO wma_kittymember (groupid, cntid) VALUES (1, ?), (1, ?)", {bob, cara});
    run("INSERT INTO wma_partyplanner (id, [event]) VALUES (1, 'New Year'), (2, 'Quiet Night')");
    run("INSERT INTO wma_partyguest (pid, gid) VALUES (1, ?), (1, ?)", {eve2, bob});
    run("INSERT INTO wma_handycontacts (cntid, person) VALUES (?, 'Ann Lee'), (?, 'Eve Stone')", {ann, eve2});
}

qint32 MailBook::add(const QVariantMap &fields)
{
    QStringList names;
    QStringList marks;
    QVariantList values;
    // One pass over the map builds all three lists, so the n-th name, mark and value belong
    // together whatever order the keys come in. {"Name", "h_add1"} gives two quoted names and
    // "?,?".
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        names << QLatin1Char('"') + it.key() + QLatin1Char('"');
        marks << QStringLiteral("?");
        values << it.value();
    }
    QSqlQuery q(database->sql());
    q.prepare(QStringLiteral("INSERT INTO CNT_MAIN (%1) VALUES (%2)").arg(names.join(','), marks.join(',')));
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        qWarning("adding a contact: %s", qPrintable(q.lastError().text()));
    return q.lastInsertId().toInt();
}

void MailBook::run(const QString &sql, const QVariantList &values)
{
    if (!db::execute(database->sql(), sql, values))
        qWarning("failed: %s", qPrintable(sql));
}

bool showMailList(const QVariant &dataPath, const QVariant &tabInd, std::function<void(components::brannet::FormBrannet *)> act,
                  QString *lastError)
{
    // Owns both the component and the timer, so they are destroyed on each way out of this
    // function.
    QObject owner;
    QObject *mailList = platform::createComponent(QStringLiteral("Brannet.cBrannet"));
    if (!mailList)
        return false;
    mailList->setParent(&owner);
    // An invalid variant leaves the property untouched, which is not the same as setting it to an
    // empty value: the tests use it to show a window on settings made elsewhere.
    if (dataPath.isValid())
        mailList->setProperty("DataPath", dataPath);
    if (tabInd.isValid())
        mailList->setProperty("TabInd", tabInd);
    // Dies with the call, so that it never reaches a later window.
    auto *whenUp = new QTimer(&owner);
    whenUp->setSingleShot(true);
    QObject::connect(whenUp, &QTimer::timeout, [act] {
        auto *w = qobject_cast<components::brannet::FormBrannet *>(QApplication::activeModalWidget());
        if (!w) {
            qWarning("the mailing list is not up");
            return;
        }
        if (act)
            act(w);
        // Pressed after act returns, even if a check inside act failed, since otherwise show would
        // never return.
        testing::control<QPushButton>(w, "dxColorBtn6")->click();
    });
    // Started before show, because show does not return while the window is up. The timeout is
    // delivered by the window's own event loop, when it is already the active modal widget.
    whenUp->start(0);
    bool shown = false;
    QMetaObject::invokeMethod(mailList, "show", Q_RETURN_ARG(bool, shown));
    // Read before owner goes out of scope and takes the component with it.
    if (lastError)
        *lastError = mailList->property("LastError").toString();
    return shown;
}

namespace {

// Finds the column that holds an entry's text. Where column 0 is a hidden id the answer is 1;
// where column 1 holds check boxes, as for relations, it is 0. -1 means no such column.
int shownColumn(const ui::FlexGrid *grid)
{
    for (int c = 0; c < grid->Cols(); ++c)
        if (!grid->ColHidden(c) && grid->ColDataType(c) != ui::FlexGridData::flexDTBoolean)
            return c;
    return -1;
}

}  // namespace

QStringList listEntries(components::brannet::FormBrannet *w)
{
    auto *ListGrid1 = testing::control<ui::FlexGrid>(w, "ListGrid1");
    QStringList entries;
    const int col = shownColumn(ListGrid1);
    for (int r = 1; r < ListGrid1->Rows(); ++r)
        entries << ListGrid1->TextMatrix(r, col);
    return entries;
}

QStringList memberNames(components::brannet::FormBrannet *w)
{
    auto *FGPhone = testing::control<ui::DataGrid>(w, "FGPhone");
    QStringList names;
    const int col = FGPhone->ColIndex(QStringLiteral("name"));
    // The count row belongs to no record, so recordOfRow leaves it out.
    for (int r = 1; r < FGPhone->Rows(); ++r)
        if (FGPhone->recordOfRow(r) >= 0)
            names << FGPhone->TextMatrix(r, col);
    return names;
}

QString countRow(components::brannet::FormBrannet *w)
{
    auto *FGPhone = testing::control<ui::DataGrid>(w, "FGPhone");
    // The count is expected in the last row. With a header alone last is 0, and the marker text
    // returned then can't be mistaken for a count.
    const int last = FGPhone->Rows() - 1;
    if (last < 1 || !FGPhone->IsSubtotal(last))
        return QStringLiteral("<no count row>");
    return FGPhone->TextDisplay(last, FGPhone->ColIndex(QStringLiteral("name")));
}

void clickTab(components::brannet::FormBrannet *w, int page)
{
    auto *SSActiveTabs1 = testing::control<QTabBar>(w, "SSActiveTabs1");
    // Pages count from 1 and tabs from 0, so page 4 is tab 3. Page 6 has a hidden tab and is
    // reached through TabInd instead.
    QTest::mouseClick(SSActiveTabs1, Qt::LeftButton, {}, SSActiveTabs1->tabRect(page - 1).center());
}

void clickListRow(components::brannet::FormBrannet *w, int row, int col)
{
    ui::FlexGrid *grid = testing::control<ui::FlexGrid>(w, "ListGrid1");
    if (col < 0)
        col = shownColumn(grid);
    const QModelIndex index = grid->model()->index(row, col);
    // Scrolled into view first, as visualRect may otherwise lie outside the viewport and the click
    // would miss the cell.
    static_cast<QAbstractItemView *>(grid)->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

// Clicks the first row with this name. On the contacts page, which lists both Eves, "Eve Stone" is
// therefore ambiguous.
void clickMember(components::brannet::FormBrannet *w, const QString &name)
{
    ui::DataGrid *grid = testing::control<ui::DataGrid>(w, "FGPhone");
    const int col = grid->ColIndex(QStringLiteral("name"));
    for (int r = 1; r < grid->Rows(); ++r) {
        if (grid->recordOfRow(r) >= 0 && grid->TextMatrix(r, col) == name) {
            // Unlike the list grid's model, this one does not count the fixed rows: with one
            // header row, grid row 1 is model row 0.
            const QModelIndex index = grid->model()->index(r - grid->FixedRows(), col);
            grid->scrollTo(index);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
            return;
        }
    }
    qWarning("no member %s", qPrintable(name));
}

}  // namespace testing
