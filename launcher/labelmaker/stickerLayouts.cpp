/*
 * Builds the report layouts of the sticker sheets and of the two visiting cards, as plain data
 * that the report engine then prints. Both cards come from one shared builder, visitCard, and
 * differ in their title, their row height, their print width and the heights at which their text
 * fields stand. What depends on a row, such as colours, blank phones and the logo, is settled
 * while printing by the format handler that visitCard stores in the layout. A sticker sheet needs
 * no such handler: its rich text is bound to a field, and the chosen sheet size sets its measures.
 */
#include "stickerLayouts.h"

#include "labelLayouts.h"

#include "common/text/NumberFormat.h"
#include "common/ui/OleColor.h"

#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <memory>

namespace launcher {

using report::Control;
using report::Pen;
using report::ReportLayout;

namespace {

// Positions and sizes are in twips, 1440 to the inch, so the one-inch margins below read 1440.
QRect at(int left, int top, int width, int height)
{
    return QRect(left, top, width, height);
}

QFont face(const char *family, qreal points, bool bold = false)
{
    return report::font(QLatin1String(family), points, bold);
}

// A row's colour is a number in the OLE order, red in the lowest byte, so 255 gives red. Null,
// text that is no number, a negative value or one above 0xFFFFFF gives black, so that the text
// still prints; a system colour such as 0x80000008 lies above that limit and prints black too.
QColor oleColour(const QVariant &value)
{
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (value.isNull() || !ok || number < 0 || number > 0xFFFFFF)
        return Qt::black;
    return ui::colorFromOle(ui::OleColor(number));
}

// A phone of 0 or none prints nothing.
bool noPhone(const QVariant &value)
{
    // Trimming makes a phone of spaces count as none.
    const QString text = value.toString().trimmed();
    const std::optional<double> n = text::storedNumber(text);
    return text.isEmpty() || (n && *n == 0);
}

// Builds a card from what its two designs share. tops gives each text field its top by control
// name; a name left out of it reads as 0 and would put that field at the card's upper edge.
ReportLayout visitCard(const QString &title, int rowHeight, int printWidth, const QHash<QString, int> &tops,
                       const VisitCardOptions &options)
{
    ReportLayout layout;
    layout.title = title;
    layout.page.leftMargin = 300;
    layout.page.rightMargin = 1440;
    layout.page.topMargin = 300;
    layout.page.bottomMargin = 1440;
    layout.printWidth = printWidth;
    layout.columns.count = 2;
    // Cards fill the left column before the right one, whereas the sticker sheet goes across
    // first.
    layout.columns.direction = report::ColumnDirection::DownThenAcross;
    layout.detail.height = rowHeight;
    // A card that does not fit in the rest of a column moves on as a whole instead of being split.
    layout.detail.keepTogether = true;
    QList<Control> &c = layout.detail.controls;
    c << Control::box(QStringLiteral("Shape2"), at(0, 90, 4950, 2790))
      << Control::box(QStringLiteral("Shape1"), at(90, 180, 4680, 2610))
      << Control::lineControl(QStringLiteral("Line1"), QLine(0, 2970, 5040, 2970))
      << Control::lineControl(QStringLiteral("Line2"), QLine(5040, 0, 5040, 2970))
      << Control::lineControl(QStringLiteral("Line3"), QLine(0, 0, 3870, 0))
      << Control::lineControl(QStringLiteral("Line4"), QLine(0, 0, 0, 2070))
      << Control::picture(QStringLiteral("Image1"), at(180, 270, 630, 270), QImage());
    // The right-hand picture box stays hidden, and the format handler below puts the logo into
    // Image1 alone.
    Control right = Control::picture(QStringLiteral("Image2"), at(3960, 270, 630, 270), QImage());
    right.visible = false;
    c << right;
    // The control name in the first column is also the key into tops and the name the format
    // handler looks up, so a rename has to be made in each place. Fields on one line share the
    // width: Add1 starts at 180 and is 2160 wide, so Add2 starts at 2340.
    const struct {
        const char *name, *field;
        int left, width, height;
        QFont font;
    } fields[] = {
        {"Comp", "Company", 180, 4410, 270, face("Verdana", 11.5, true)},
        {"Name1", "Name", 180, 4410, 270, face("Comic Sans MS", 9, true)},
        {"Desig", "Designation", 180, 4410, 270, face("Arial", 8.5)},
        {"Add1", "Address1", 180, 2160, 270, face("Arial", 8.5)},
        {"Add2", "Address2", 2340, 2250, 270, face("Arial", 8)},
        {"Ph1", "Phone1", 810, 1080, 180, face("Arial", 8.5)},
        {"Ph2", "Phone2", 2070, 1170, 180, face("Arial", 8.5)},
        {"Ph3", "Phone3", 3420, 1170, 180, face("Arial", 8.5)},
        {"Fax", "Fax", 810, 2430, 180, face("Arial", 8.5)},
        {"Email", "E-mail", 810, 3780, 180, face("Arial", 8.5)},
        {"Web", "Web", 810, 3780, 180, face("Arial", 8.5)},
    };
    for (const auto &f : fields) {
        const QString name = QLatin1String(f.name);
        c << Control::field(name, at(f.left, tops.value(name), f.width, f.height), QLatin1String(f.field), f.font);
    }
    // The captions have fixed tops, so the phone, fax, e-mail and web tops passed in by each card
    // must match them: 1800, 1980, 2160 and 2340. Moving one of those fields alone would part it
    // from its caption.
    const struct {
        const char *name, *text;
        int top;
    } captions[] = {{"lblPhone", "Phone :", 1800}, {"lblFax", "Fax :", 1980}, {"lblEmail", "Em@il :", 2160},
                    {"lblWeb", "Web :", 2340}};
    for (const auto &caption : captions)
        c << Control::label(QLatin1String(caption.name), at(180, caption.top, 630, 180), QLatin1String(caption.text),
                            face("Arial", 8));

    // The handler runs after this function has returned, so it holds the picture cache through a
    // shared pointer, and copies of the handler share one cache. A logo used on many cards is thus
    // read from disk once.
    auto pictures = std::make_shared<QHash<QString, QImage>>();
    // The loader is copied out of options, since options may be a temporary that is gone by the
    // time a row is formatted.
    const auto load = options.loadPicture ? options.loadPicture : logoPicture;
    layout.detail.onFormat = [pictures, load](report::FormatContext &context) {
        const report::Row &row = context.row;
        if (!row.isValid())
            return;
        const struct {
            const char *box, *field;
        } phones[] = {{"Ph1", "Phone1"}, {"Ph2", "Phone2"}, {"Ph3", "Phone3"}};
        // Replacing the field's expression with one that yields a null value leaves the box empty,
        // where the bound field would print the stored 0.
        for (const auto &phone : phones)
            if (noPhone(row.value(QLatin1String(phone.field))))
                if (Control *box = context.control(QLatin1String(phone.box)))
                    box->expression = [](const report::Row &) { return QVariant(); };
        // Each colour column paints a group of boxes: color4 the name, color1 the designation and
        // company, color2 the address, phones and fax, color3 the e-mail and web lines.
        const struct {
            const char *field;
            QStringList boxes;
        } colours[] = {
            {"color4", {QStringLiteral("Name1")}},
            {"color1", {QStringLiteral("Desig"), QStringLiteral("Comp")}},
            {"color2", {QStringLiteral("Add1"), QStringLiteral("Add2"), QStringLiteral("Ph1"), QStringLiteral("Ph2"),
                        QStringLiteral("Ph3"), QStringLiteral("Fax")}},
            {"color3", {QStringLiteral("Email"), QStringLiteral("Web")}},
        };
        for (const auto &colour : colours)
            for (const QString &name : colour.boxes)
                if (Control *box = context.control(name))
                    box->foreColor = oleColour(row.value(QLatin1String(colour.field)));
        // The logo comes last because a card without a usable file leaves the handler here; a step
        // added further down would be skipped for such cards.
        const QString logo = row.text(QStringLiteral("logo"));
        if (logo.isEmpty() || !QFileInfo(logo).isFile())
            return;
        // A null image from a failed load is stored as well, so a file that cannot be read is not
        // tried again for the next card.
        auto known = pictures->constFind(logo);
        if (known == pictures->constEnd())
            known = pictures->insert(logo, load(logo));
        if (Control *image = context.control(QStringLiteral("Image1")))
            image->image = *known;
    };
    return layout;
}

}  // namespace

// The rows stand in the order of StickerSheet, whose value is the index, so a new sheet needs its
// row at the same position. In each one the contents box, which starts 90 below the frame's top,
// ends within the frame: for Four, 90 + 4860 = 4950 against 5040; for Twelve, 90 + 1980 = 2070,
// exactly the frame's height.
SheetMeasures sheetMeasures(StickerSheet sheet)
{
    static const SheetMeasures measures[] = {{5100, 5040, 4860}, {3060, 2970, 2790}, {2160, 2070, 1980},
                                             {1620, 1530, 1350}, {1275, 1170, 1080}, {870, 810, 720}};
    return measures[int(sheet)];
}

// The C locale keeps the month names English whatever the system's language is.
QString stickerDate(const QDate &date, bool national)
{
    return QLocale::c().toString(date, national ? QStringLiteral("dd MMM-yyyy") : QStringLiteral("MMM dd-yyyy"));
}

ReportLayout stickerSheet(const StickerOptions &options)
{
    // Stickers per page, indexed by StickerSheet like the measures: Twelve has the value 2, which
    // gives 12 and the title "Stickers12".
    static const int counts[] = {4, 8, 12, 16, 20, 24};
    const SheetMeasures m = sheetMeasures(options.sheet);
    ReportLayout layout;
    layout.title = QStringLiteral("Stickers%1").arg(counts[int(options.sheet)]);
    layout.page.leftMargin = 500;
    layout.page.rightMargin = 1440;
    layout.page.topMargin = 500;
    layout.page.bottomMargin = 300;
    // Twice the frame's width of 4680, one for each of the two columns.
    layout.printWidth = 9360;
    layout.columns.count = 2;
    layout.columns.direction = report::ColumnDirection::AcrossThenDown;

    layout.reportHeader.height = 1380;
    Control heading = Control::label(QStringLiteral("Label17"), at(0, 0, 3780, 450), QStringLiteral("Olvane Hobbies"),
                                     face("Comic Sans MS", 14.5, true));
    heading.foreColor = Qt::blue;
    Control title = Control::label(QStringLiteral("Label1"), at(0, 360, 3330, 360), QStringLiteral("Stickers"),
                                   face("Arial", 18, true));
    title.foreColor = Qt::magenta;
    layout.reportHeader.controls
        << heading << title
        << Control::label(QStringLiteral("Label19"), at(7740, 360, 1530, 360), stickerDate(options.today, options.national),
                          face("Arial", 10, true))
        << Control::lineControl(QStringLiteral("Line9"), QLine(0, 900, 9270, 900))
        << Control::lineControl(QStringLiteral("Line10"), QLine(0, 1260, 9270, 1260));

    layout.detail.height = m.rowHeight;
    layout.detail.keepTogether = true;
    // Four lines draw the frame. It is lower than the row, and the difference is the gap to the
    // next sticker: 5100 - 5040 = 60 twips on the sheet of four.
    layout.detail.controls << Control::lineControl(QStringLiteral("Line1"), QLine(0, 0, 4680, 0))
                           << Control::lineControl(QStringLiteral("Line2"), QLine(0, m.frameHeight, 4680, m.frameHeight))
                           << Control::lineControl(QStringLiteral("Line3"), QLine(0, 0, 0, m.frameHeight))
                           << Control::lineControl(QStringLiteral("Line4"), QLine(4680, 0, 4680, m.frameHeight));
    // Text without a font of its own shows in the sheet's small sans serif.
    Control contents = Control::boundRichText(QStringLiteral("RichEdit1"), at(90, 90, 4500, m.contentsHeight),
                                              QStringLiteral("descrtf"), face("MS Sans Serif", 8.25));
    // A box that grew with a long text would run through the frame and push the following rows
    // down, so fewer stickers would fit on the page.
    contents.canGrow = false;
    layout.detail.controls << contents;
    layout.reportFooter.height = 360;
    return layout;
}

// The company stands at the top of this card, with the name and the designation under it.
ReportLayout rptvisitcard2(const VisitCardOptions &options)
{
    return visitCard(QStringLiteral("rptvisitcard2"), 3030, 10275,
                     {{QStringLiteral("Comp"), 540},   {QStringLiteral("Name1"), 990}, {QStringLiteral("Desig"), 1260},
                      {QStringLiteral("Add1"), 1530},  {QStringLiteral("Add2"), 1530}, {QStringLiteral("Ph1"), 1800},
                      {QStringLiteral("Ph2"), 1800},   {QStringLiteral("Ph3"), 1800},  {QStringLiteral("Fax"), 1980},
                      {QStringLiteral("Email"), 2160}, {QStringLiteral("Web"), 2340}},
                     options);
}

// The name and the designation lead here and the company follows at 1260; from the address down
// the tops equal those of rptvisitcard2.
ReportLayout rptvisitcard4(const VisitCardOptions &options)
{
    return visitCard(QStringLiteral("rptvisitcard4"), 3000, 10050,
                     {{QStringLiteral("Comp"), 1260},  {QStringLiteral("Name1"), 540}, {QStringLiteral("Desig"), 810},
                      {QStringLiteral("Add1"), 1530},  {QStringLiteral("Add2"), 1530}, {QStringLiteral("Ph1"), 1800},
                      {QStringLiteral("Ph2"), 1800},   {QStringLiteral("Ph3"), 1800},  {QStringLiteral("Fax"), 1980},
                      {QStringLiteral("Email"), 2160}, {QStringLiteral("Web"), 2340}},
                     options);
}

}  // namespace launcher
