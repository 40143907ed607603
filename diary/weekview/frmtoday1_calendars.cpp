// The calendar pages: the contacts' birthdays marked by priority with a list of them,
// and the financial records' expiries of a year marked in red.
#include "frmtoday1.h"

#include "common/db/Recordset.h"
#include "common/text/DateValues.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/OleColor.h"
#include "common/ui/YearCalendar.h"
#include "diary/module/Module1.h"

#include <QLabel>
#include <QLocale>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <algorithm>

namespace diary {

namespace {

// Entry 0 is January: the build step reads month - 1 for months 1 to 12, so the array needs its
// twelve entries in calendar order.
const char *const kMonthCaptions[] = {
    "January(Capricon-Aquaris)", "February(Aquaris-Pisces)",     "March(Pisces-Aries)",
    "April(Aries-Taurus)",       "May(Taurus-Gemini)",           "June(Gemini-Cancer)",
    "July(Cancer-Leo)",          "August(Leo-Virgo)",            "September(Virgo-Libra)",
    "October(Libra-Scorpio)",    "November(Scorpio-Sagittarius)", "December(Sagittarius-Capricon)",
};

// The birthday list's columns, in their order on the page.
enum BirthdayCol { RowHeader = 0, DateCol, Address1Col, Address2Col, CityCol, NameCol, IdCol, ContactCol, kBirthdayCols };

// The five persons of a contact: the contact, the spouse and three children.
const char *const kPersons[][2] = {
    {"NAME", "M_BD"}, {"SPOUSE", "SP_BD"}, {"KID1", "KID1_BD"}, {"KID2", "KID2_BD"}, {"KID3", "KID3_BD"},
};

// Turns a contact's priority into the name of a day style: "1" and "2" give "PriI", "3" and "4"
// give "PriII", and surrounding blanks are ignored, so " 2 " is "PriI" too. The names must match
// the styles defined in buildBirthdayPage. MarkBirthdays also sorts by them, so renaming one can
// change which group shows on a shared day.
QString priorityStyle(const QString &priority)
{
    const QString p = priority.trimmed();
    if (p == QLatin1String("1") || p == QLatin1String("2"))
        return QStringLiteral("PriI");
    if (p == QLatin1String("3") || p == QLatin1String("4"))
        return QStringLiteral("PriII");
    // An empty name leaves the person unmarked on the calendar; the lists below it do not look at
    // the priority and still show them.
    return QString();
}

}  // namespace

QWidget *frmtoday1::buildBirthdayPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("birthdayPage"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(4, 4, 4, 4);
    SSYear1 = new ui::YearCalendar(QStringLiteral("SSYear1"), page);
    SSYear1->setCaption(QStringLiteral("Birthdays"));
    for (int month = 1; month <= 12; ++month)
        SSYear1->setMonthCaption(month, QString::fromLatin1(kMonthCaptions[month - 1]));
    // An OLE colour keeps blue in its high byte and red in its low one, so 0x00FF0000 is blue and
    // 0x00008000 a dark green.
    SSYear1->defineDayStyle(QStringLiteral("PriI"), ui::colorFromOle(0x00FF0000));
    SSYear1->defineDayStyle(QStringLiteral("PriII"), ui::colorFromOle(0x00008000));
    Grid11 = new ui::FlexGrid(page);
    Grid11->setObjectName(QStringLiteral("Grid11"));
    Grid11->setCols(kBirthdayCols);
    Grid11->setRows(1);
    Grid11->setFixedRows(1);
    Grid11->setFixedCols(1);
    // One key for each column of BirthdayCol, in the same order. The loop runs to kBirthdayCols,
    // so a column added to the enum needs a key here, or the loop reads past the end of the array;
    // it also needs its own section in the format string.
    const char *const keys[] = {"", "M_BD", "H_ADD1", "H_ADD2", "H_CITY", "NAME", "ID", "Contact"};
    for (int c = 0; c < kBirthdayCols; ++c)
        Grid11->setColKey(c, QString::fromLatin1(keys[c]));
    Grid11->setFormatString(QStringLiteral(" |Date              |Address 1          |Address 2          |City        "
                                           "|Name                              |ID|Contact                           "));
    // The hidden columns are still filled by showBirthdayList; the user sees the date, the name
    // and the contact.
    for (int c : {int(RowHeader), int(Address1Col), int(Address2Col), int(CityCol), int(IdCol)})
        Grid11->setColHidden(c, true);
    column->addWidget(SSYear1, 3);
    column->addWidget(Grid11, 1);
    // The two signals do separate work: a newly shown year redraws the marks, while a picked day
    // changes the list in Grid11 and leaves the marks alone.
    connect(SSYear1, &ui::YearCalendar::yearShown, this, &frmtoday1::MarkBirthdays);
    connect(SSYear1, &ui::YearCalendar::dayPicked, this, &frmtoday1::ShowDayBirthdays);
    return page;
}

// MarkExpiries fills m_expiries when a year is shown, and ShowDayExpiry looks a picked day up in
// it, so the marks and the text come from the same reading.
QWidget *frmtoday1::buildRenewalPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("renewalPage"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(4, 4, 4, 4);
    SSYear2 = new ui::YearCalendar(QStringLiteral("SSYear2"), page);
    SSYear2->setCaption(QStringLiteral("Calender"));
    LblName = new QLabel(page);
    LblName->setObjectName(QStringLiteral("LblName"));
    QFont bold = LblName->font();
    bold.setBold(true);
    LblName->setFont(bold);
    LblName->setWordWrap(true);
    LblDate = new QLabel(page);
    LblDate->setObjectName(QStringLiteral("LblDate"));
    column->addWidget(SSYear2, 1);
    column->addWidget(LblName);
    column->addWidget(LblDate);
    connect(SSYear2, &ui::YearCalendar::yearShown, this, &frmtoday1::MarkExpiries);
    connect(SSYear2, &ui::YearCalendar::dayPicked, this, &frmtoday1::ShowDayExpiry);
    return page;
}

// Gives one entry for each person with a readable birthday, not one for each contact: a contact
// with a spouse and one child can give three entries, all with the same id and contact name.
QList<frmtoday1::Birthday> frmtoday1::readBirthdays() const
{
    QList<Birthday> people;
    if (!m_db)
        return people;
    QStringList selections;
    // Builds one select for each pair in kPersons; the second, for example, reads SPOUSE as NAME
    // and SP_BD as M_BD. The column names come from that constant table, never from user input.
    // Joining with "union" also drops rows that are equal in all their columns.
    for (const auto &person : kPersons)
        selections << QStringLiteral(R"(select ID, NAME as Contact, %1 as NAME, %2 as M_BD, H_ADD1, H_ADD2, H_CITY, PRIORITY )"
                                     R"(from CNT_MAIN where %2 is not null and trim(%2) <> '')")
                          .arg(QLatin1String(person[0]), QLatin1String(person[1]));
    QSqlQuery q(m_db->sql());
    if (!q.exec(selections.join(QStringLiteral(" union "))))
        return people;
    while (q.next()) {
        Birthday b;
        // The values are read by position, so the numbers must follow the select: 0 ID, 1 Contact,
        // 2 NAME, 3 M_BD, 4 to 6 the address, 7 PRIORITY. A row whose date cannot be read is left
        // out.
        b.born = text::readDate(q.value(3));
        if (!b.born.isValid())
            continue;
        b.id = q.value(0).toLongLong();
        b.contact = q.value(1).toString();
        b.name = q.value(2).toString();
        b.address1 = q.value(4).toString();
        b.address2 = q.value(5).toString();
        b.city = q.value(6).toString();
        b.priority = q.value(7).toString();
        people << b;
    }
    return people;
}

// Every birthday on the calendar by the contact's priority; a day with birthdays of
// both groups shows the first.
void frmtoday1::MarkBirthdays(int year)
{
    // Day styles are kept by month and day without a year, so marks of the year shown before would
    // otherwise stay.
    SSYear1->clearDayStyles();
    QList<Birthday> people = readBirthdays();
    // The longer name compares greater, which gives the order "PriII", "PriI", then the empty
    // name. The loop below sets the styles in this order and skips the empty ones.
    std::stable_sort(people.begin(), people.end(), [](const Birthday &a, const Birthday &b) {
        return priorityStyle(a.priority) > priorityStyle(b.priority);  // "PriII" first, "PriI" over it
    });
    for (const Birthday &b : std::as_const(people)) {
        const QString style = priorityStyle(b.priority);
        const QDate day = weekview::birthdayIn(b.born, year);
        if (!style.isEmpty() && day.isValid())
            SSYear1->setDayStyle(day.month(), day.day(), style);
    }
}

// The birthdays that fall in the calendar's year, of everybody born by then, in the
// order of the year.
void frmtoday1::ShowYearBirthdays()
{
    const int year = SSYear1->year();
    QList<Birthday> people;
    for (const Birthday &b : readBirthdays())
        if (b.born.year() <= year)
            people << b;
    // Sorts by the day in the shown year, not by the birth date: 3 May 1980 comes before 10 June
    // 1950. People sharing a day go by name, ignoring case. Inside this lambda, db is a date and
    // hides the namespace of that name.
    std::stable_sort(people.begin(), people.end(), [year](const Birthday &a, const Birthday &b) {
        const QDate da = weekview::birthdayIn(a.born, year);
        const QDate db = weekview::birthdayIn(b.born, year);
        return da != db ? da < db : a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    showBirthdayList(people);
}

// Everybody whose birthday is the picked day, born in any year.
void frmtoday1::ShowDayBirthdays()
{
    // Each birth date is carried into the picked year and compared as a whole date: picking 14 May
    // 2024 lists someone born on 14 May 1990. Using birthdayIn here as in MarkBirthdays keeps the
    // list and the marks on the same day.
    const QDate picked = SSYear1->date();
    QList<Birthday> people;
    for (const Birthday &b : readBirthdays())
        if (weekview::birthdayIn(b.born, picked.year()) == picked)
            people << b;
    showBirthdayList(people);
}

// Shared by the year list and the day list. The cells of a row must stand in the order of
// BirthdayCol, hidden columns included.
void frmtoday1::showBirthdayList(const QList<Birthday> &people)
{
    const QLocale locale;
    // The year printed is the year of birth, not the calendar's: 5 March 1980 reads "05 Mar-1980"
    // or "Mar 05-1980" with English month names.
    const QString format = NationalDateFormat ? QStringLiteral("dd MMM-yyyy") : QStringLiteral("MMM dd-yyyy");
    QList<QStringList> rows;
    for (const Birthday &b : people)
        rows << QStringList{QString(),  locale.toString(b.born, format), b.address1, b.address2, b.city, b.name,
                            QString::number(b.id), b.contact};
    Grid11->LoadRows(1, rows);
    for (int r = 1; r < Grid11->Rows(); ++r) {
        Grid11->setCellBackColor(r, DateCol, 0x00C0FFFF);
        for (int c : {int(Address1Col), int(Address2Col), int(CityCol)})
            Grid11->setCellBackColor(r, c, 0x00C0E0FF);
        Grid11->setCellBackColor(r, NameCol, 0x00FFC0C0);
    }
}

// The expiries of the year in red; a year without any shows none.
void frmtoday1::MarkExpiries(int year)
{
    // Emptied before the database check, so that ShowDayExpiry cannot find entries of an earlier
    // year when nothing is read.
    m_expiries.clear();
    SSYear2->clearDayStyles();
    if (!m_db)
        return;
    for (const weekview::ExpirySource &source : weekview::expirySources()) {
        QSqlQuery q(m_db->sql());
        // A table this user database lacks is passed over.
        if (!q.exec(QStringLiteral(R"(select * from "%1")").arg(source.table)))
            continue;
        while (q.next()) {
            // The year is tested here and not in the query, because the date is known only once
            // readDate has parsed the stored value. Every row of the table is therefore read each
            // time a year is shown.
            const QDate expiry = text::readDate(q.value(source.dateField));
            if (!expiry.isValid() || expiry.year() != year)
                continue;
            m_expiries << Expiry{expiry, weekview::expiryDescription(source, q.record(), expiry)};
        }
    }
    // Each date gets a style named after its own stored text. Two expiries on one day define and
    // set the same style again, which changes nothing. The value 255 fills the low byte, which is
    // red.
    for (const Expiry &e : std::as_const(m_expiries)) {
        const QString style = text::storedDate(e.date);
        SSYear2->defineDayStyle(style, ui::colorFromOle(255));
        SSYear2->setDayStyle(e.date.month(), e.date.day(), style);
    }
}

// Reads no table: it searches what MarkExpiries left in m_expiries. Where several expiries share
// the day, the first one shows, in the order of expirySources(). The labels are cleared first, so
// a day without an expiry shows no old text.
void frmtoday1::ShowDayExpiry()
{
    const QDate picked = SSYear2->date();
    LblName->clear();
    LblDate->clear();
    for (const Expiry &e : std::as_const(m_expiries))
        if (e.date == picked) {
            LblName->setText(e.description);
            break;
        }
}

}  // namespace diary
