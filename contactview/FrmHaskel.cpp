/*
 * Lets the user browse the table cnt_main in a grid with six filter combos, and see the current
 * contact in a details panel that takes the grid's place. Data1 holds the contacts and is shared
 * by the grid, the step buttons and Edit; Data2 holds the choices for the combo that last got the
 * focus. Focus runs filterList, and typing or picking runs filter, which gives Data1 a new query.
 * Edit copies the current record to the panel and keeps its id in m_shownId, which CSelect_Click
 * uses.
 */
#include "FrmHaskel.h"

#include "haskelContacts.h"

#include "common/contacts/FrmContacts.h"
#include "common/contacts/contactRules.h"
#include "common/db/RecordSource.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/EditableCombo.h"
#include "common/ui/GradientPanel.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace contactview {

namespace {

// Form_Load and ssrefresh_Click share this query, so a refresh brings back the list and the order
// the window opened with.
const QString kAll = QStringLiteral("select * from cnt_main order by first");
const QColor kOn(192, 255, 192);
const QColor kOff(224, 224, 224);

// Replaces the widget's whole style sheet, so it must not be used on a widget that has other style
// rules, such as lblcompany. kOn is written as "#c0ffc0".
void paint(QWidget *w, const QColor &colour)
{
    w->setStyleSheet(QStringLiteral("background-color: %1;").arg(colour.name()));
}

}  // namespace

FrmHaskel::FrmHaskel(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmHaskel"));
    setWindowTitle(QStringLiteral("Haskel Olvane Contacts"));
    // Positions and sizes in this constructor are in twips, relative to the parent widget.
    setFixedSize(ui::twipsSize(8445, 5970));
    QPalette look = palette();
    look.setColor(QPalette::Window, QColor(0, 192, 192));
    setPalette(look);
    setAutoFillBackground(true);
    // The splash panel: a sea-green backdrop.
    auto *s = ui::placeTwips(new ui::GradientPanel({{0, QColor(0, 192, 192)}, {1, QColor(0, 120, 140)}},
                                                   ui::GradientPanel::Direction::Down, this),
                             "SSSplash1", 0, 0, 8445, 5970);

    const auto button = [this, s](const char *name, const QIcon &icon, const QString &tip, int left, int width) {
        auto *b = ui::placeTwips(new QPushButton(icon, QString(), s), name, left, 120, width, 450);
        b->setToolTip(tip);
        // In a dialog, Enter presses an auto-default button; with this off, Enter in a filter
        // combo sets off none of these.
        b->setAutoDefault(false);
        return b;
    };
    dxColorBtn2 = button("dxColorBtn2", QIcon(), QStringLiteral("Details"), 120, 2600);
    paint(dxColorBtn2, kOff);
    CSelect = button("CSelect", style()->standardIcon(QStyle::SP_FileDialogInfoView), QStringLiteral("Select / View"), 2800, 600);
    dxColorBtn1 = button("dxColorBtn1", QIcon(), QString(), 3500, 900);
    dxColorBtn1->setText(QStringLiteral("Back"));
    paint(dxColorBtn1, kOn);
    // The window opens on the grid, so there is nothing to go back from until showDetails(true)
    // shows this button.
    dxColorBtn1->hide();
    ssprevious = button("ssprevious", style()->standardIcon(QStyle::SP_ArrowBack), QString(), 4500, 500);
    ssnext = button("ssnext", style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Next"), 5050, 500);
    ssrefresh = button("ssrefresh", style()->standardIcon(QStyle::SP_BrowserReload), QString(), 5600, 500);
    SSCommand1 = button("SSCommand1", style()->standardIcon(QStyle::SP_DialogCloseButton), QString(), 7900, 330);

    SSFrame1 = ui::placeTwips(new QFrame(s), "SSFrame1", 120, 700, 7125, 4215);
    Label1 = ui::placeTwips(new QLabel(QStringLiteral("Category"), SSFrame1), "Label1", 60, 100, 900, 255);
    dbccat = ui::placeTwips(new ui::DataCombo(SSFrame1), "dbccat", 1000, 60, 2500, 315);
    dbccat2 = ui::placeTwips(new ui::DataCombo(SSFrame1), "dbccat2", 3600, 60, 2500, 315);
    Grid1 = ui::placeTwips(new ui::DataGrid(SSFrame1), "Grid1", 0, 480, 7125, 3700);
    Grid1->setFixedRows(2);
    Grid1->setFixedCols(1);
    // These four combos are children of the grid, so they hide with it when the details are shown.
    // Place later hands them to placeOverGrid together with the fields they belong to.
    cmbfl = ui::placeTwips(new ui::DataCombo(Grid1), "cmbfl", 0, 300, 1300, 315);
    cmblf = ui::placeTwips(new ui::DataCombo(Grid1), "cmblf", 1300, 300, 1300, 315);
    dbccompny = ui::placeTwips(new ui::DataCombo(Grid1), "dbccompny", 2600, 300, 2400, 315);
    dbccity = ui::placeTwips(new ui::DataCombo(Grid1), "dbccity", 5000, 300, 1400, 315);

    // This frame has the same rectangle as SSFrame1, so just one of the two may be visible;
    // showDetails keeps that rule.
    SSFrame2 = ui::placeTwips(new QFrame(s), "SSFrame2", 120, 700, 7125, 4215);
    SSFrame2->hide();
    const auto caption = [this](const char *text, int top) {
        ui::placeTwips(new QLabel(QLatin1String(text), SSFrame2), "", 120, top, 1000, 255);
    };
    // The default height is for a single line; the two addresses ask for 900.
    const auto value = [this](const char *name, int top, int height = 255) {
        auto *l = ui::placeTwips(new QLabel(SSFrame2), name, 1200, top, 5700, height);
        l->setWordWrap(true);
        // Level with its caption: an address of several lines runs down from there.
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    };
    const auto box = [this](const char *name, int left, int top) {
        auto *b = ui::placeTwips(new QLineEdit(SSFrame2), name, left, top, 1700, 300);
        return b;
    };
    caption("Company", 120);
    lblcompany = value("lblcompany", 120);
    lblcompany->setStyleSheet(QStringLiteral("font-weight: bold; background-color: rgb(230, 240, 240);"));
    caption("Category", 480);
    lblcat1 = value("lblcat1", 480);
    lblcat1->setStyleSheet(QStringLiteral("font-weight: bold; color: rgb(0, 0, 200);"));
    caption("Priority", 840);
    lblpriority = value("lblpriority", 840);
    caption("Home", 1200);
    // The address ends at 1200 + 900 = 2100, just above the phone boxes at 2130. The work address
    // likewise ends at 3450, above its boxes at 3480. A taller label would cover them.
    lblhadd = value("lblhadd", 1200, 900);
    hph1 = box("hph1", 1200, 2130);
    hph2 = box("hph2", 3000, 2130);
    caption("Work", 2550);
    lblwadd = value("lblwadd", 2550, 900);
    wph1 = box("wph1", 1200, 3480);
    wph2 = box("wph2", 3000, 3480);
    caption("Mobile", 3850);
    Text1 = box("Text1", 1200, 3850);
    ui::placeTwips(new QLabel(QStringLiteral("Fax"), SSFrame2), "", 3000, 3850, 500, 255);
    wfax = box("wfax", 3500, 3850);

    connect(dxColorBtn2, &QPushButton::clicked, this, [this] { showDetails(true); });
    connect(dxColorBtn1, &QPushButton::clicked, this, [this] { showDetails(false); });
    connect(CSelect, &QPushButton::clicked, this, &FrmHaskel::CSelect_Click);
    connect(ssnext, &QPushButton::clicked, this, [this] { step(true); });
    connect(ssprevious, &QPushButton::clicked, this, [this] { step(false); });
    connect(ssrefresh, &QPushButton::clicked, this, &FrmHaskel::ssrefresh_Click);
    connect(SSCommand1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Grid1, &ui::DataGrid::Click, this, &FrmHaskel::Edit);
    // This comes last because it fills and connects the widgets made above.
    Form_Load();
}

void FrmHaskel::Form_Load()
{
    // The viewer writes nothing: a file that can only be read is shown too.
    m_database = db::openUserDatabaseOrReadOnly();
    // Both sources are made even when no database could be opened, since Edit and step use Data1
    // without testing the pointer. The queries, in contrast, are run only with a database.
    Data1 = new db::RecordSource(m_database, this);
    Data2 = new db::RecordSource(m_database, this);
    if (m_database) {
        Data1->setRecordSource(kAll);
        Data1->refresh();
    }
    Grid1->setDataSource(Data1);
    const QList<QPair<ui::DataCombo *, const char *>> lists = {
        {cmbfl, "first"}, {cmblf, "last"}, {dbccompny, "company"}, {dbccity, "H_city"}, {dbccat, "category1"},
        {dbccat2, "category2"}};
    // The field paired with each combo must be the column that filterList selects for it, because
    // the combo reads its choices from Data2 under that name.
    for (const auto &[combo, field] : lists) {
        combo->setRowSource(Data2, QLatin1String(field));
        // The copy c = combo is needed because a structured binding cannot be captured by name
        // before C++20.
        connect(combo, &ui::DataCombo::gotFocus, this, [this, c = combo] { filterList(c); });
        connect(ui::listPicks(combo), &ui::ListPicks::picked, this, [this, c = combo] { filter(c, true); });
        // textEdited comes only from the user's typing, not from text set by code. That lets
        // filterList and ssrefresh_Click change the text without starting a filter.
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, c = combo] { filter(c, false); });
    }
    Edit();
    gridsetup();
    Place();
}

// Called after each refresh of Data1 here, so that the new rows are shown under the same titles. A
// new place that refreshes Data1 should call it too.
void FrmHaskel::gridsetup()
{
    contacts::FrmContacts::layOutContactGrid(
        Grid1, QStringLiteral("    |First                     |Last                    |Company                          "
                              "|Home City                "));
}

void FrmHaskel::Place()
{
    contacts::FrmContacts::placeOverGrid(Grid1,
                                         {{dbccity, "h_city"}, {dbccompny, "company"}, {cmbfl, "First"}, {cmblf, "last"}});
}

void FrmHaskel::Edit()
{
    // Without a current record the panel and m_shownId keep the contact shown before.
    if (!Data1->hasCurrent())
        return;
    const auto f = [this](const char *field) { return Data1->text(QLatin1String(field)); };
    const QString sep = QStringLiteral("  ");
    // The dash is written even when one or both of the fields are empty.
    lblcompany->setText(f("Company") + QStringLiteral(" - ") + f("B_Product"));
    lblcat1->setText(f("category1") + QStringLiteral(" - ") + f("category2"));
    lblpriority->setText(f("Priority"));
    lblhadd->setText(QStringList{f("h_add1"), f("h_add2"), f("h_city"), f("h_state"), f("h_country")}.join(sep));
    hph1->setText(f("h_ph1"));
    hph2->setText(f("h_ph2"));
    lblwadd->setText(QStringList{f("w_add1"), f("w_add2"), f("W_City"), f("w_state"), f("W_Country")}.join(sep));
    wph1->setText(f("W_ph1"));
    wph2->setText(f("W_ph2"));
    Text1->setText(f("Mobile"));
    wfax->setText(f("fax"));
    // The button that opens the details bears the contact's name from here on, in place of
    // "Details".
    dxColorBtn2->setText(f("Name"));
    // The id is taken along with the texts, so the card that CSelect opens belongs to the contact
    // on the panel.
    m_shownId = Data1->value(QStringLiteral("ID")).toLongLong();
}

// Loads the choices at the moment a combo gets the focus, because the six combos share Data2 and
// it holds one column at a time. The last branch serves dbccompny, so a further combo needs a
// branch of its own before it.
void FrmHaskel::filterList(ui::DataCombo *combo)
{
    if (!m_database)
        return;
    QString sql;
    if (combo == cmbfl)
        sql = QStringLiteral("select distinct first from cnt_main where first is not null order by first");
    else if (combo == cmblf)
        sql = QStringLiteral("select distinct last from cnt_main where last is not null order by last");
    else if (combo == dbccat)
        sql = QStringLiteral("select distinct category1 from cnt_main where category1 is not null");
    else if (combo == dbccat2)
        sql = QStringLiteral("select distinct category2 from cnt_main where category2 is not null order by category2");
    else if (combo == dbccity)
        sql = QStringLiteral("select distinct h_city from cnt_main where h_city is not null order by h_city");
    else
        sql = QStringLiteral("select distinct company from cnt_main where company is not null order by company");
    Data2->setRecordSource(sql);
    Data2->refresh();
    // The text is kept and put back around the refill, so what the user had typed does not depend
    // on what the new list does to it.
    const QString text = combo->currentText();
    combo->refill();
    combo->setEditText(text);
}

// Each call replaces the query of Data1 with one condition on one column. Filters therefore do not
// add up: choosing a city after a category lists that city's contacts in all categories.
void FrmHaskel::filter(ui::DataCombo *combo, bool picked)
{
    if (!m_database)
        return;
    const QString text = combo->currentText();
    // Names by equality; the others as a pattern when typed, themselves when picked.
    contacts::Condition c;
    if (combo == cmbfl)
        c = contacts::matching(QStringLiteral("first"), text, true);
    else if (combo == cmblf)
        c = contacts::matching(QStringLiteral("last"), text, true);
    else if (combo == dbccat)
        c = contacts::matching(QStringLiteral("category1"), text, picked);
    else if (combo == dbccat2)
        c = contacts::matching(QStringLiteral("category2"), text, picked);
    else if (combo == dbccity)
        c = contacts::matching(QStringLiteral("h_city"), text, picked);
    else
        c = contacts::matching(QStringLiteral("company"), text, picked);
    // The value travels beside the SQL text and is not written into it.
    Data1->setRecordSource(QStringLiteral("select * from cnt_main where ") + c.sql + QStringLiteral(" order by first"),
                           {c.value});
    Data1->refresh();
    gridsetup();
    if (combo == dbccompny)
        Edit();
}

void FrmHaskel::ssrefresh_Click()
{
    // Clearing the texts starts no filter, so the single query below decides what is listed.
    for (ui::DataCombo *c : {dbccat, dbccat2, dbccity, cmbfl, cmblf, dbccompny})
        c->setEditText(QString());
    if (m_database) {
        Data1->setRecordSource(kAll);
        Data1->refresh();
    }
    gridsetup();
    Edit();
}

// Positions count from 0: with 10 records the last is at 9, and 9 + 1 >= 10 stops a step forward.
// At either end the user is told and the position is set to that end again. With no records there
// is a message but no move, and Edit then returns at once.
void FrmHaskel::step(bool forward)
{
    platform::Prompts &prompts = platform::services().prompts();
    const int count = Data1->recordCount();
    const int at = Data1->absolutePosition();
    if (forward && at + 1 >= count) {
        prompts.inform(QStringLiteral("You are on the last record"), QStringLiteral("Olvane Suite"),
                       platform::Prompts::Icon::Exclamation);
        if (count > 0)
            Data1->moveLast();
    } else if (!forward && at <= 0) {
        prompts.inform(QStringLiteral("You are on the first record"), QStringLiteral("Olvane Suite"),
                       platform::Prompts::Icon::Exclamation);
        if (count > 0)
            Data1->moveFirst();
    } else if (forward) {
        Data1->moveNext();
    } else {
        Data1->movePrevious();
    }
    Edit();
}

// Switches only what is visible, since Edit has filled the panel beforehand. The step buttons stay
// in both views, so the user can go through the contacts with the details open; refresh belongs to
// the grid and is hidden with it.
void FrmHaskel::showDetails(bool details)
{
    SSFrame1->setVisible(!details);
    SSFrame2->setVisible(details);
    paint(dxColorBtn2, details ? kOn : kOff);
    paint(dxColorBtn1, details ? kOff : kOn);
    dxColorBtn1->setVisible(details);
    ssrefresh->setVisible(!details);
}

// Works from either view. A click in the grid or a step runs Edit first, and that decides which
// contact this opens.
void FrmHaskel::CSelect_Click()
{
    // The contact Edit showed, by its own id: of two contacts of one name, its card.
    showContactCard(m_shownId);
}

}  // namespace contactview
