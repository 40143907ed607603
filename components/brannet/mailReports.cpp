/*
 * Describes the five mailing-list printouts as data: sections holding captions, fields and lines
 * at fixed positions. mailReportLayout picks one builder; each starts from baseLayout, adds its
 * header controls and then fills the detail section, mostly through addItems. Fields name columns
 * of the rows that the caller supplies when paginating, so no query is run here. The layouts are
 * built anew on each call and share no changing state.
 */
#include "mailReports.h"

#include <QDate>
#include <QLocale>

namespace components::brannet {

namespace {

using report::Control;

const QColor kLabelFrame(224, 224, 224);

QFont detailFont(bool bold = false)
{
    return report::font(QStringLiteral("Arial"), 11, bold);
}

// Common base of the fixed texts. Wrapping is off, so a text stays on one line whatever the width
// of its box.
Control caption(const QString &name, const QRect &rect, const QString &text, const QFont &font, const QColor &color)
{
    Control c = Control::label(name, rect, text, font);
    c.foreColor = color;
    c.wordWrap = false;
    return c;
}

// The header's captions: the product line, the title, the note on labels and the run
// date; each at the place its layout gives.
Control productLine(const QRect &rect)
{
    // The typeface's stand-ins run wider than it; the line has room to its right, so the
    // box reaches further rather than cutting the name short.
    QRect room = rect;
    room.setWidth(4200);
    return caption(QStringLiteral("Label10"), room, QStringLiteral(" Olvane Contacts"),
                   report::font(QStringLiteral("Comic Sans MS"), 14.5, true), Qt::blue);
}

// The flag changes the wording only; baseLayout chooses the layout's own title by the same flag,
// so change the two together.
Control title(const QRect &rect, bool labels)
{
    return caption(QStringLiteral("Label16"), rect, labels ? QStringLiteral("Mailing List Labels") : QStringLiteral("Mailing List"),
                   report::font(QStringLiteral("Times New Roman"), 16, true), Qt::magenta);
}

Control cutNote(const QRect &rect)
{
    return caption(QStringLiteral("Label17"), rect, QStringLiteral("Note -Cut & Paste on Envelopes"),
                   report::font(QStringLiteral("Arial"), 12), Qt::black);
}

// The value comes from the run-date special field, hence the empty column name. The format uses
// the default locale: in English, 5 March 2004 prints as "05 Mar-2004".
Control runDate(const QRect &rect)
{
    Control c = Control::field(QStringLiteral("Label18"), rect, QString(), report::font(QStringLiteral("Arial"), 10, true));
    c.special = report::SpecialField::RunDate;
    c.alignment = Qt::AlignRight | Qt::AlignTop;
    c.format = [](const QVariant &v) { return QLocale().toString(v.toDate(), QStringLiteral("dd MMM-yyyy")); };
    return c;
}

// A horizontal line from the left edge to right; both ends take the same top.
Control rule(const QString &name, int top, int right)
{
    return Control::lineControl(name, QLine(0, top, right, top), report::Pen{Qt::black, 3, Qt::SolidLine});
}

report::Pen frameLine()
{
    return report::Pen{kLabelFrame, 1, Qt::DotLine};
}

// One entry of a detail section. Either field or text is set and the other is null, and addItems
// decides by field alone.
struct Item {
    const char *field;  // empty: a caption
    const char *text;
    int left, top, width, height;
};

// Turns the entries into controls in the order given, adding to whatever the section already
// holds.
void addItems(report::Section &section, std::initializer_list<Item> items)
{
    for (const Item &item : items) {
        const QRect rect(item.left, item.top, item.width, item.height);
        if (item.field) {
            const QString field = QLatin1String(item.field);
            // The column name serves as the control's name and as its data source. Only "Name" is
            // set in bold, and the comparison is case-sensitive.
            section.controls << Control::field(field, rect, field, detailFont(field == QLatin1String("Name")));
        } else {
            // The control's name is the text without its full stops: "To." becomes lblTo and "Zip"
            // becomes lblZip.
            section.controls << caption(QStringLiteral("lbl") + QString::fromLatin1(item.text).remove(QLatin1Char('.')), rect,
                                        QLatin1String(item.text), detailFont(), Qt::black);
        }
    }
}

// Settings common to all five printouts. The page header and footer get no height, so titles
// belong to the report header.
report::ReportLayout baseLayout(int printWidth, int headerHeight, int detailHeight, bool labels)
{
    report::ReportLayout layout;
    layout.title = labels ? QStringLiteral("Mailing List Labels") : QStringLiteral("Mailing List");
    // Letter paper with narrow margins, so that two columns of labels fit across.
    for (int *margin : {&layout.page.leftMargin, &layout.page.topMargin, &layout.page.rightMargin, &layout.page.bottomMargin})
        *margin = 360;
    layout.printWidth = printWidth;
    layout.reportHeader.height = headerHeight;
    layout.detail.height = detailHeight;
    // Keeps one person's block from being split between two pages.
    layout.detail.keepTogether = true;
    layout.reportFooter.height = 360;
    layout.pageHeader.height = 0;
    layout.pageFooter.height = 0;
    // Labels run across first: persons 1 and 2 stand side by side, with 3 and 4 below them. The
    // lists keep the default columns.
    if (labels) {
        layout.columns.count = 2;
        layout.columns.direction = report::ColumnDirection::AcrossThenDown;
    }
    return layout;
}

// Home address labels, the only ones with both address lines. These sit directly below each other:
// the first starts at 720 and is 270 high, so the second starts at 990.
report::ReportLayout homeLabels()
{
    report::ReportLayout l = baseLayout(11700, 1335, 2160, true);
    l.reportHeader.controls << productLine(QRect(270, 0, 2610, 450)) << title(QRect(270, 450, 2970, 450), true)
                            << cutNote(QRect(2520, 900, 3780, 360)) << runDate(QRect(9540, 180, 1710, 450))
                            << rule(QStringLiteral("Line1"), 900, 11700) << rule(QStringLiteral("Line2"), 1260, 11700);
    addItems(l.detail, {{nullptr, "To.", 270, 90, 450, 270},
                        {"Name", nullptr, 270, 360, 4860, 270},
                        {"h_add1", nullptr, 270, 720, 4860, 270},
                        {"h_add2", nullptr, 270, 990, 4860, 270},
                        {"h_city", nullptr, 270, 1260, 2250, 270},
                        {nullptr, "Zip", 2970, 1260, 630, 270},
                        {"h_pin", nullptr, 3690, 1260, 1440, 270},
                        {"h_state", nullptr, 270, 1710, 2250, 270},
                        {"h_country", nullptr, 2880, 1710, 2250, 270}});
    // The frame is drawn as four separate lines here, whereas the work labels use a single box.
    l.detail.controls << Control::lineControl(QStringLiteral("FrameTop"), QLine(180, 0, 5220, 0), frameLine())
                      << Control::lineControl(QStringLiteral("FrameLeft"), QLine(180, 0, 180, 1980), frameLine())
                      << Control::lineControl(QStringLiteral("FrameRight"), QLine(5220, 0, 5220, 1980), frameLine())
                      << Control::lineControl(QStringLiteral("FrameBottom"), QLine(0, 2160, 5040, 2160), frameLine());
    return l;
}

// Work address labels in two variants that differ in more than the address column: sizes, rule
// ends and some field positions change with secondLine too. A label shows either w_add1 or w_add2,
// not both.
report::ReportLayout workLabels(bool secondLine)
{
    report::ReportLayout l = secondLine ? baseLayout(11700, 1410, 2145, true) : baseLayout(12150, 1320, 2265, true);
    const int ruleEnd = secondLine ? 11700 : 11520;
    l.reportHeader.controls << productLine(QRect(90, 0, 2610, 540)) << title(QRect(90, 360, 2970, 450), true)
                            << cutNote(QRect(secondLine ? 2340 : 2430, 900, 3780, 360))
                            << rule(QStringLiteral("Line1"), 900, ruleEnd) << rule(QStringLiteral("Line2"), 1260, ruleEnd);
    if (secondLine) {
        addItems(l.detail, {{nullptr, "To.", 270, 90, 450, 270},
                            {"Name", nullptr, 270, 360, 4860, 270},
                            {"w_add2", nullptr, 270, 720, 4860, 270},
                            {"w_city", nullptr, 270, 1260, 2700, 270},
                            {nullptr, "Zip", 3060, 1260, 450, 270},
                            {"w_pin", nullptr, 3510, 1260, 1620, 270},
                            {"w_state", nullptr, 270, 1710, 2070, 270},
                            {"w_Country", nullptr, 3060, 1800, 2070, 270}});
    } else {
        addItems(l.detail, {{nullptr, "To.", 270, 90, 450, 270},
                            {"Name", nullptr, 270, 360, 4860, 270},
                            {"w_add1", nullptr, 270, 720, 4860, 270},
                            {"w_city", nullptr, 270, 1260, 2340, 270},
                            {nullptr, "Zip", 2880, 1260, 540, 270},
                            {"w_pin", nullptr, 3690, 1260, 1440, 270},
                            {"w_state", nullptr, 270, 1710, 2250, 270},
                            {"w_Country", nullptr, 2880, 1710, 2250, 270}});
    }
    // The box ends at 180 + 4950 = 5130, exactly where the widest fields end (270 + 4860).
    // Widening a field means moving the frame as well.
    l.detail.controls << Control::box(QStringLiteral("Frame"), QRect(180, 0, 4950, secondLine ? 1980 : 2070), frameLine());
    return l;
}

// Names alone, one to a row, each 270 high within a detail of 480.
report::ReportLayout nameList()
{
    report::ReportLayout l = baseLayout(9360, 990, 480, false);
    // Replaces the narrow margins from baseLayout, which are there for two columns of labels; this
    // list has one.
    for (int *margin : {&l.page.leftMargin, &l.page.topMargin, &l.page.rightMargin, &l.page.bottomMargin})
        *margin = 1440;
    l.reportHeader.controls << productLine(QRect(90, 0, 2610, 540)) << title(QRect(90, 360, 2970, 450), false)
                            << rule(QStringLiteral("Line1"), 900, 9720);
    addItems(l.detail, {{"Name", nullptr, 180, 90, 3060, 270}});
    return l;
}

// Two lines for each person: name and both address lines above; city, state and pin below,
// starting under the address at 2700. The upper cells join without a gap: 2700 + 3600 = 6300, and
// 6300 + 3600 = 9900, the print width.
report::ReportLayout addressList()
{
    report::ReportLayout l = baseLayout(9900, 975, 810, false);
    l.reportHeader.controls << productLine(QRect(270, 0, 2610, 450)) << title(QRect(270, 450, 2970, 360), false)
                            << runDate(QRect(9540, 180, 1710, 450)) << rule(QStringLiteral("Line1"), 900, 11700);
    addItems(l.detail, {{"Name", nullptr, 0, 180, 2700, 270},
                        {"h_add1", nullptr, 2700, 180, 3600, 270},
                        {"h_add2", nullptr, 6300, 180, 3600, 270},
                        {"h_city", nullptr, 2700, 450, 1620, 270},
                        {"h_state", nullptr, 4320, 450, 2070, 270},
                        {"h_pin", nullptr, 6390, 450, 1440, 270}});
    return l;
}

}  // namespace

// The numbers of MailReport are those of the window's options, which are cast to it, so a new
// printout needs a value, a case and an option in step.
report::ReportLayout mailReportLayout(MailReport kind)
{
    switch (kind) {
    case MailReport::HomeLabels: return homeLabels();
    case MailReport::Work1Labels: return workLabels(false);
    case MailReport::Work2Labels: return workLabels(true);
    case MailReport::NameList: return nameList();
    case MailReport::AddressList: return addressList();
    }
    // Reached only by a number outside the enumeration, and gives an empty layout. Without a
    // default case the compiler can warn about a printout left out above.
    return {};
}

}  // namespace components::brannet
