/*
 * Builds the full address book report in two independent halves: contactReportLayout describes the
 * page and contactReportRows fetches the contacts to print on it. The layout names database
 * columns as text, and its bookmarks, page letter and date formats are functions that run later,
 * against the rows. Small helpers give the controls their fonts and colours, so that the long list
 * of detail controls holds little more than texts, columns and positions. The rows come from a
 * connection opened for the purpose, not from the component's shared one.
 */
#include "contactReport.h"

#include "basVivaz.h"

#include "common/db/Database.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QSqlQuery>

namespace components::vivaz {

namespace {

using report::Control;

const QColor kNavy(0, 0, 128);
const QColor kBlue(0, 0, 255);
const QColor kDarkRed(192, 0, 0);

QFont arial(qreal points, bool bold = false)
{
    return report::font(QStringLiteral("Arial"), points, bold);
}

// Works on its own copy of the control and returns it, so calls can be nested around any factory.
// It also turns word wrap off, which means a text too long for its box does not run on to a second
// line.
Control coloured(Control c, const QColor &color)
{
    c.foreColor = color;
    c.wordWrap = false;
    return c;
}

// A bound field: navy Arial 8 unless told.
Control field(const QString &column, int left, int top, int width, int height = 270, const QFont &font = arial(8))
{
    // The control's name is made from its column, so "Priority" gives "fldPriority"; the column
    // text itself is what binds it to the data.
    return coloured(Control::field(QStringLiteral("fld") + column, QRect(left, top, width, height), column, font), kNavy);
}

Control caption(const QString &text, int left, int top, int width, const QFont &font, const QColor &color = kNavy,
                int height = 270)
{
    // Named after its text in the same way: "Birthday" gives "lblBirthday".
    return coloured(Control::label(QStringLiteral("lbl") + text, QRect(left, top, width, height), text, font), color);
}

// Captions of a block ("Home", "Work 1") and of a row ("Priority").
Control blockCaption(const QString &text, int left, int top, int width = 1080)
{
    // Bold 10 point in blue sets a block's heading apart from the navy 8.5 point captions of its
    // rows.
    return caption(text, left, top, width, arial(10, true), kBlue);
}

Control rowCaption(const QString &text, int left, int top, int width = 990)
{
    return caption(text, left, top, width, arial(8.5, true));
}

Control parenthesis(const QString &text, int left, int top)
{
    // A bracket is 90 wide, so one at 5760 ends at 5850, exactly where the dialling code's field
    // begins.
    return caption(text, left, top, 90, arial(8), Qt::black);
}

Control rule(int top, int right = 9270)
{
    // The top position serves as the name, so rule(720) is "rule720" and two full-width rules at
    // one height would share a name.
    return Control::lineControl(QStringLiteral("rule%1").arg(top), QLine(0, top, right, top), report::Pen{kNavy, 1});
}

// Takes a date, a date with time or ISO text. A null or unreadable value gives an invalid date,
// which the caller must test for.
QDate dateOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    // Only the first ten characters count, so "1980-03-05 00:00:00" is read as "1980-03-05" and
    // the time is dropped.
    return QDate::fromString(value.toString().trimmed().left(10), Qt::ISODate);
}

// Birthdays and the like print without their year.
Control dateField(const QString &column, int left, int top, int width, bool national)
{
    Control c = field(column, left, top, width);
    const QString format = national ? QStringLiteral("dd MMM") : QStringLiteral("MMM dd");
    // The function is kept in the control and runs when the report is produced, long after this
    // call has returned, so it holds its own copy of the format.
    c.format = [format](const QVariant &value) {
        // A date that was never entered prints as nothing.
        if (value.isNull() || !value.isValid())
            return QString();
        const QDate date = dateOf(value);
        // In an English locale 5 March 1980 prints as "05 Mar" day-first and as "Mar 05"
        // otherwise. Text that is no date prints unchanged, so a note typed into the column is not
        // lost.
        return date.isValid() ? QLocale().toString(date, format) : value.toString();
    };
    return c;
}

// Lists the controls of one contact's block from top to bottom. The national flag reaches only the
// date fields; everything else is the same in both settings.
QList<Control> detailControls(bool national)
{
    const QFont bold12 = arial(12, true);
    // Positions are absolute within the block. Rows mostly step by 270: the home address runs
    // 1170, 1440, 1710, 1980. Full-width rules at 720, 2340, 4140, 5760, 7290, 9090 and 10080
    // close the sections, so making one section taller means moving every control below it.
    // Between 7290 and 9090 the vertical lines at 4590 and 6840 split the personal section into
    // three columns, and a field there must end before the next line: Priority starts at 5580, is
    // 1170 wide and ends at 6750.
    return {
        field(QStringLiteral("category1"), 180, 0, 2700, 360, bold12),
        field(QStringLiteral("Name"), 2880, 0, 5130, 360, bold12),
        field(QStringLiteral("category2"), 450, 360, 2430, 360, arial(11, true)),
        field(QStringLiteral("Company"), 2880, 360, 3690, 360, arial(10, true)),
        rule(720),
        blockCaption(QStringLiteral("Address"), 990, 810),
        blockCaption(QStringLiteral("Phone"), 7650, 900),
        blockCaption(QStringLiteral("Home"), 0, 1170, 990),
        field(QStringLiteral("h_add1"), 990, 1170, 3150),
        parenthesis(QStringLiteral("("), 5760, 1260),
        field(QStringLiteral("H_Std"), 5850, 1260, 720),
        parenthesis(QStringLiteral(")"), 6390, 1260),
        field(QStringLiteral("H_Ph1"), 7650, 1260, 1350),
        field(QStringLiteral("h_add2"), 990, 1440, 3150),
        field(QStringLiteral("H_Ph2"), 7650, 1530, 1350),
        field(QStringLiteral("H_city"), 990, 1710, 1800),
        field(QStringLiteral("H_Pin"), 2880, 1710, 1260),
        field(QStringLiteral("H_Ph3"), 7650, 1800, 1350),
        caption(QStringLiteral("Spouse"), 5760, 1890, 1260, arial(8.5), kNavy, 180),
        field(QStringLiteral("H_state"), 990, 1980, 1800),
        field(QStringLiteral("H_Country"), 2880, 1980, 1260),
        field(QStringLiteral("Sp_Mobile"), 5760, 2070, 1440, 180),
        field(QStringLiteral("Mobile"), 7650, 2070, 1350),
        rule(2340),
        blockCaption(QStringLiteral("Work 1"), 0, 2430),
        field(QStringLiteral("W_AddType"), 990, 2700, 3150, 270, arial(8, true)),
        field(QStringLiteral("Product"), 4320, 2700, 1350),
        field(QStringLiteral("w_add1"), 990, 2970, 3150),
        field(QStringLiteral("Job_Title"), 4320, 2970, 1350),
        parenthesis(QStringLiteral("("), 5760, 2970),
        field(QStringLiteral("w_Std"), 5850, 2970, 630),
        parenthesis(QStringLiteral(")"), 6390, 2970),
        field(QStringLiteral("W_ph1"), 7650, 2970, 1350),
        field(QStringLiteral("w_add2"), 990, 3240, 1800),
        field(QStringLiteral("W_Ph2"), 7650, 3240, 1350),
        field(QStringLiteral("w_city"), 990, 3510, 1800),
        field(QStringLiteral("W_Pin"), 2880, 3510, 1260),
        field(QStringLiteral("W_Ph3"), 7650, 3510, 1350),
        field(QStringLiteral("w_state"), 990, 3780, 1800),
        field(QStringLiteral("W_Country"), 2880, 3780, 1260),
        field(QStringLiteral("Fax"), 7650, 3780, 1350),
        rule(4140),
        blockCaption(QStringLiteral("Work 2"), 0, 4230),
        field(QStringLiteral("B_Add_Type"), 990, 4230, 3150),
        field(QStringLiteral("B_ph1"), 7650, 4320, 1350),
        parenthesis(QStringLiteral("("), 5760, 4410),
        field(QStringLiteral("B_Std"), 5850, 4410, 630),
        parenthesis(QStringLiteral(")"), 6390, 4410),
        field(QStringLiteral("B_add1"), 990, 4500, 3150),
        field(QStringLiteral("AltTitle"), 4410, 4500, 1350),
        field(QStringLiteral("B_Ph2"), 7650, 4590, 1350),
        field(QStringLiteral("B_add2"), 990, 4770, 3150),
        field(QStringLiteral("AltContact"), 4410, 4770, 1350),
        field(QStringLiteral("B_Ph3"), 7650, 4860, 1350),
        field(QStringLiteral("B_city"), 990, 5040, 1890),
        field(QStringLiteral("B_Pin"), 2880, 5040, 1260),
        field(QStringLiteral("B_Note"), 4410, 5220, 4590, 450),
        field(QStringLiteral("B_state"), 990, 5310, 1890),
        field(QStringLiteral("B_Country"), 2880, 5310, 1260),
        rule(5760),
        blockCaption(QStringLiteral("Web"), 0, 5940, 990),
        blockCaption(QStringLiteral("Home"), 990, 5940),
        blockCaption(QStringLiteral("Work"), 5490, 5940),
        caption(QStringLiteral("Email1"), 180, 6390, 630, arial(8, true)),
        field(QStringLiteral("H_Email1"), 990, 6390, 3600),
        field(QStringLiteral("B_Email1"), 5490, 6390, 3600),
        caption(QStringLiteral("Email2"), 180, 6660, 630, arial(8, true)),
        field(QStringLiteral("H_Email2"), 990, 6660, 3600),
        field(QStringLiteral("B_Email2"), 5490, 6660, 3600),
        caption(QStringLiteral("Web"), 180, 6930, 630, arial(8, true)),
        field(QStringLiteral("H_Web"), 990, 6930, 3600),
        field(QStringLiteral("B_Web"), 5490, 6930, 3600),
        rule(7290, 9180),
        Control::lineControl(QStringLiteral("ruleDown4590"), QLine(4590, 7290, 4590, 9090), report::Pen{kNavy, 1}),
        Control::lineControl(QStringLiteral("ruleDown6840"), QLine(6840, 7290, 6840, 9090), report::Pen{kNavy, 1}),
        blockCaption(QStringLiteral("Personal"), 0, 7380),
        caption(QStringLiteral("Birthday"), 2520, 7380, 1170, arial(10)),
        caption(QStringLiteral("Anniv"), 3690, 7380, 810, arial(10)),
        rowCaption(QStringLiteral("Priority"), 4590, 7470),
        field(QStringLiteral("Priority"), 5580, 7470, 1170),
        rowCaption(QStringLiteral("Education"), 6930, 7470),
        field(QStringLiteral("Education"), 7920, 7470, 1170),
        dateField(QStringLiteral("M_BD"), 2520, 7740, 1170, national),
        dateField(QStringLiteral("Anniv"), 3690, 7740, 900, national),
        rowCaption(QStringLiteral("Status"), 4590, 7740),
        field(QStringLiteral("Status"), 5580, 7740, 1170),
        rowCaption(QStringLiteral("Hobbies"), 6930, 7740),
        field(QStringLiteral("Hobbies"), 7920, 7740, 1170),
        rowCaption(QStringLiteral("Spouse"), 180, 8010, 810),
        field(QStringLiteral("Spouse"), 990, 8010, 1530),
        dateField(QStringLiteral("SP_BD"), 2520, 8010, 1170, national),
        rowCaption(QStringLiteral("Relation"), 4590, 8010),
        field(QStringLiteral("Relation"), 5580, 8010, 1170),
        rowCaption(QStringLiteral("Gender"), 6930, 8010),
        field(QStringLiteral("Sex"), 7920, 8010, 1170),
        rowCaption(QStringLiteral("Kids"), 180, 8280, 810),
        field(QStringLiteral("Kid1"), 990, 8280, 1530),
        dateField(QStringLiteral("Kid1_BD"), 2520, 8280, 1170, national),
        rowCaption(QStringLiteral("Region"), 4590, 8280),
        field(QStringLiteral("Region"), 5580, 8280, 1170),
        rowCaption(QStringLiteral("Nick Name"), 6930, 8280),
        field(QStringLiteral("Nick"), 7920, 8280, 1170),
        field(QStringLiteral("Kid2"), 990, 8550, 1530),
        dateField(QStringLiteral("Kid2_BD"), 2520, 8550, 1170, national),
        rowCaption(QStringLiteral("Religion"), 4590, 8550),
        field(QStringLiteral("Religion"), 5580, 8550, 1170),
        rowCaption(QStringLiteral("Maiden"), 6930, 8550),
        field(QStringLiteral("Maiden"), 7920, 8550, 1170),
        field(QStringLiteral("Kid3"), 990, 8820, 1530),
        dateField(QStringLiteral("Kid3_BD"), 2520, 8820, 1170, national),
        rowCaption(QStringLiteral("Dt.Enter"), 6930, 8820),
        dateField(QStringLiteral("DateEnter"), 7920, 8820, 1170, national),
        rule(9090, 9180),
        blockCaption(QStringLiteral("User"), 0, 9180),
        field(QStringLiteral("User1"), 990, 9180, 7830, 360),
        field(QStringLiteral("User2"), 990, 9540, 7830),
        field(QStringLiteral("User3"), 990, 9810, 7830),
        rule(10080, 9180),
    };
}

}  // namespace

// The date order is fixed when the layout is built and comes from the caller, not from
// NationalDateFormat, so a changed setting needs a new layout.
report::ReportLayout contactReportLayout(bool national)
{
    report::ReportLayout layout;
    layout.title = QStringLiteral("Address Book Full");

    // Two lines of text, each 360 high, end at the line drawn at 720; the height leaves 90 free
    // below it.
    layout.reportHeader.height = 810;
    Control runDate = Control::label(QStringLiteral("Label55"), QRect(7200, 90, 1800, 270), QString(), arial(10, true));
    // The label has no text or column of its own: the report supplies the run date as the value,
    // and the function below turns it into text.
    runDate.special = report::SpecialField::RunDate;
    // The same two patterns as listDateFormat, so the run date reads like the dates in the lists;
    // unlike the birthdays, it keeps its year.
    const QString dateFormat = national ? QStringLiteral("dd MMM-yyyy") : QStringLiteral("MMM dd-yyyy");
    runDate.format = [dateFormat](const QVariant &value) { return QLocale().toString(value.toDate(), dateFormat); };
    // The headings are fixed text, "(First Name Wise)" included: it describes the grouping below
    // and does not follow from it. The run date is added without coloured and so keeps the default
    // colour and wrapping.
    layout.reportHeader.controls = {
        coloured(Control::label(QStringLiteral("Label53"), QRect(0, 0, 3780, 360), QStringLiteral(" Olvane Contacts"),
                                report::font(QStringLiteral("Comic Sans MS"), 14.5, true)),
                 kNavy),
        coloured(Control::label(QStringLiteral("Label54"), QRect(0, 360, 2610, 360), QStringLiteral("Address Book Full"),
                                report::font(QStringLiteral("Times New Roman"), 16, true)),
                 kNavy),
        coloured(Control::label(QStringLiteral("Label58"), QRect(2610, 360, 3060, 360), QStringLiteral("(First Name Wise)"),
                                report::font(QStringLiteral("Times New Roman"), 16, true)),
                 kNavy),
        runDate,
        Control::lineControl(QStringLiteral("Line12"), QLine(0, 720, 9270, 720)),
    };

    // The first letter of the first name on the page.
    layout.pageHeader.height = 255;
    // Worked out from the row handed to it: a first name of "Anna" gives "A", and an empty one
    // gives an empty letter.
    layout.pageHeader.controls = {coloured(
        Control::computed(QStringLiteral("Label57"), QRect(7200, 0, 1800, 270),
                          [](const report::Row &row) { return QVariant(row.text(QStringLiteral("First")).left(1)); },
                          arial(10, true)),
        kDarkRed)};

    report::Group byFirstName;
    byFirstName.name = QStringLiteral("GroupHeader1");
    // Groups are formed on the first name alone, not on the full name by which contactReportRows
    // selects.
    byFirstName.keyField = QStringLiteral("First");
    byFirstName.header.name = QStringLiteral("GroupHeader1");
    // Holds the 360 high names and the line beneath them at 360, with 30 to spare.
    byFirstName.header.height = 390;
    const QFont groupFont = report::font(QStringLiteral("Comic Sans MS"), 14.5, true);
    byFirstName.header.controls = {
        coloured(Control::field(QStringLiteral("Field6"), QRect(0, 0, 2250, 360), QStringLiteral("First"), groupFont), kNavy),
        coloured(Control::field(QStringLiteral("Field97"), QRect(2250, 0, 1890, 360), QStringLiteral("Last"), groupFont), kNavy),
        Control::lineControl(QStringLiteral("Line8"), QLine(0, 360, 3060, 360)),
    };
    // Gives the group an entry under its first name, the same text that its header prints.
    byFirstName.header.bookmark = [](const report::Row &row) { return row.text(QStringLiteral("First")); };
    byFirstName.footer.name = QStringLiteral("GroupFooter1");
    // Nothing is printed after a group, so the footer has a name but neither height nor controls.
    byFirstName.footer.height = 0;
    layout.groups << byFirstName;

    // Must reach past the lowest control, the rule at 10080, and leaves 45 below it. A control
    // added further down needs a greater height.
    layout.detail.height = 10125;
    layout.detail.controls = detailControls(national);
    // Each contact is listed under the first name its group header shows.
    layout.detail.bookmark = [](const report::Row &row) { return row.text(QStringLiteral("First")); };

    // Both footers are blank space: they have a height but no controls.
    layout.pageFooter.height = 360;
    layout.reportFooter.height = 360;
    return layout;
}

// Selects by the exact full name, so contacts who share it all come back, in no stated order. An
// empty list can mean that nobody matched, that the database did not open or that the query
// failed; the caller cannot tell which.
report::RecordList contactReportRows(const QString &databasePath, const QString &name)
{
    // Leaves ContactConnection alone, so a report can be made before OpenAdoConnection has run and
    // does not disturb open windows. The pointer is declared ahead of the query so that it is
    // released after it: a query must not outlive its connection.
    const db::DatabasePtr database = openContactDatabase(databasePath);
    if (!database)
        return {};
    QSqlQuery q(database->sql());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT * FROM cnt_main WHERE name = ?"));
    q.addBindValue(name);
    // A statement that could not be prepared fails here as well, so this one test covers both
    // steps.
    if (!q.exec())
        return {};
    // The rows are collected while the query and its connection still exist, as both go out of
    // scope on return.
    return report::RecordList::fromQuery(q);
}

}  // namespace components::vivaz
