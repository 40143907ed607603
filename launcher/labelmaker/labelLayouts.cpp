#include "labelLayouts.h"

#include "common/imaging/ShownPicture.h"
#include "common/report/ReportText.h"
#include "common/ui/OleColor.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <memory>

namespace launcher {

using report::Control;
using report::Pen;
using report::ReportLayout;

namespace {

struct Shape {
    int labelsARow;
    int printWidth;
    int height;
    // The boxes that take the first and the second text colour; all of them take the
    // label font.
    QStringList firstColour;
    QStringList secondColour;
    // The box whose left edge is the logo's top-left place, and the right-hand one.
    int logoLeft;
    int logoRight;
};

const Shape &shapeOf(LabelLayout layout)
{
    static const Shape shapes[] = {
        {4, 9360, 1125, {QStringLiteral("Field1"), QStringLiteral("Telephone")}, {}, 90, 1620},
        {3, 9360, 1695, {QStringLiteral("Address1"), QStringLiteral("Address2"), QStringLiteral("Field1")}, {}, 180, 2340},
        {3, 9360, 1845,
         {QStringLiteral("Address1"), QStringLiteral("Address2"), QStringLiteral("Telephone"), QStringLiteral("Field1")},
         {}, 90, 2340},
        {3, 11685, 2250, {QStringLiteral("Field1"), QStringLiteral("Field2"), QStringLiteral("Field5")},
         {QStringLiteral("Field3"), QStringLiteral("Field4")}, 180, 3150},
    };
    return shapes[int(layout)];
}

QFont arial(qreal points, bool bold = false)
{
    return report::font(QStringLiteral("Arial"), points, bold);
}

QRect at(int left, int top, int width, int height)
{
    return QRect(left, top, width, height);
}

// The label's frame: a rounded white box with a dark red outline.
Control frameBox(const QRect &rect)
{
    return Control::box(QStringLiteral("Shape1"), rect, Pen{QColor(192, 0, 0), 3}, Qt::white, 120);
}

Control logoBox(const QString &name, int left, int top, bool visible)
{
    Control c = Control::picture(name, at(left, top, 540, 270), QImage());
    c.visible = visible;
    return c;
}

// Each layout's own design places them; the four cut lines mark where labels are cut
// apart. A line never reaches past the label's own edges, so that it does not print
// over its neighbour.
void addCutLines(ReportLayout &layout, const QList<QLine> &lines, const QList<qreal> &weights)
{
    const int width = layout.columnWidth();
    const int height = layout.detail.height;
    const auto clamp = [&](const QPoint &p) {
        return QPoint(qBound(0, p.x(), width), qBound(0, p.y(), height));
    };
    for (int i = 0; i < lines.size(); ++i) {
        const QLine cut(clamp(lines[i].p1()), clamp(lines[i].p2()));
        layout.detail.controls << Control::lineControl(QStringLiteral("Line%1").arg(i + 1), cut,
                                                       Pen{QColor(224, 224, 224), weights.value(i, 1), Qt::DotLine});
    }
}

QColor colourOf(const QVariant &value)
{
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (value.isNull() || !ok || number < 0 || number > 0xFFFFFF)
        return Qt::black;  // no colour of its own: the design's black
    return ui::colorFromOle(ui::OleColor(number));
}

// A label's box shows the whole of its value: a value too long for the box's lines at
// the label font takes a smaller size, and wraps where a second line fits the box.
void fitToBox(Control &box, const QString &text)
{
    constexpr qreal smallest = 4;
    for (;;) {
        const report::BrokenText broken = report::breakText(text, box.font, box.rect.width(), true);
        const int lines = std::max(1, box.rect.height() / std::max(1, broken.lineHeight));
        const qreal size = report::pointSizeOf(box.font);
        if (broken.lines.size() <= lines || size <= smallest)
            return;
        box.font.setPointSizeF(std::max(smallest, size - 0.5));
    }
}

// The format of one label: its colours and font from the row and the window, and the
// logo of a row that names a picture file. Every label starts from the design, so a
// row without a colour prints black and a row without a logo prints none.
report::FormatHandler detailFormat(LabelLayout layout, const LabelOptions &options)
{
    // The logo files of one build, each read once however many labels show it.
    auto pictures = std::make_shared<QHash<QString, QImage>>();
    const auto load = options.loadPicture ? options.loadPicture : logoPicture;
    return [layout, options, pictures, load](report::FormatContext &context) {
        const report::Row &row = context.row;
        if (!row.isValid())
            return;
        const Shape &shape = shapeOf(layout);
        const auto dress = [&](const QStringList &boxes, const QColor &colour) {
            for (const QString &name : boxes) {
                Control *box = context.control(name);
                if (!box)
                    continue;
                box->foreColor = colour;
                box->font.setFamily(options.fontName);
                if (options.fontSize > 0)
                    box->font.setPointSize(options.fontSize);
                fitToBox(*box, row.text(box->dataField));
            }
        };
        dress(shape.firstColour, colourOf(row.value(QStringLiteral("color1"))));
        dress(shape.secondColour, colourOf(row.value(QStringLiteral("color2"))));

        const QString logo = row.text(QStringLiteral("logo"));
        if (logo.isEmpty() || !QFileInfo(logo).isFile())
            return;
        auto known = pictures->constFind(logo);
        if (known == pictures->constEnd())
            known = pictures->insert(logo, load(logo));
        if (Control *image = context.control(QStringLiteral("Image1")); image && !known->isNull())
            image->image = *known;
    };
}

ReportLayout frame(LabelLayout kind, const QString &title)
{
    const Shape &shape = shapeOf(kind);
    ReportLayout layout;
    layout.title = title;
    layout.page.leftMargin = 50;
    layout.page.rightMargin = 50;
    layout.page.topMargin = 20;
    layout.page.bottomMargin = 20;
    layout.printWidth = shape.printWidth;
    layout.columns.count = shape.labelsARow;
    layout.columns.direction = report::ColumnDirection::AcrossThenDown;
    layout.detail.height = shape.height;
    layout.detail.keepTogether = true;
    return layout;
}

void finish(ReportLayout &layout, LabelLayout kind, const LabelOptions &options)
{
    if (Control *image = layout.detail.control(QStringLiteral("Image1")))
        image->rect.moveLeft(logoLeft(kind, options.logoAtRight));
    layout.detail.onFormat = detailFormat(kind, options);
}

}  // namespace

QImage logoPicture(const QString &path)
{
    // A logo is printed an inch or two across: a copy of 1200 pixels is sharp on any printer.
    return imaging::loadShown(path, QSize(1200, 1200)).image;
}

int logoLeft(LabelLayout layout, bool atRight)
{
    const Shape &shape = shapeOf(layout);
    return atRight ? shape.logoRight : shape.logoLeft;
}

ReportLayout LblNameTel(const LabelOptions &options)
{
    ReportLayout layout = frame(LabelLayout::NameTel, QStringLiteral("Name and Telephone"));
    layout.detail.controls = {
        frameBox(at(0, 0, 2340, 1080)),
        logoBox(QStringLiteral("Image1"), 90, 90, false),
        logoBox(QStringLiteral("Image2"), 1620, 90, false),
        Control::field(QStringLiteral("Field1"), at(90, 360, 2070, 270), QStringLiteral("Name"), arial(11, true)),
        Control::field(QStringLiteral("Telephone"), at(90, 720, 2070, 270), QStringLiteral("Telephone"), arial(8)),
    };
    addCutLines(layout, {QLine(0, 0, 2430, 0), QLine(0, 1080, 2430, 1080), QLine(2340, 90, 2340, 1080), QLine(0, 0, 0, 2070)},
                {});
    finish(layout, LabelLayout::NameTel, options);
    return layout;
}

ReportLayout LblNameAddress(const LabelOptions &options)
{
    ReportLayout layout = frame(LabelLayout::NameAddress, QStringLiteral("Name and Address"));
    layout.detail.controls = {
        Control::box(QStringLiteral("Shape2"), at(0, 0, 3060, 1620), Pen{Qt::black, 0}, QColor(192, 192, 255)),
        frameBox(at(90, 90, 2880, 1440)),
        logoBox(QStringLiteral("Image1"), 180, 180, true),
        logoBox(QStringLiteral("Image2"), 2340, 180, false),
        Control::field(QStringLiteral("Field1"), at(180, 450, 2700, 270), QStringLiteral("Name"), arial(11, true)),
        Control::field(QStringLiteral("Address1"), at(180, 720, 2700, 270), QStringLiteral("Address1"), arial(8.5)),
        Control::field(QStringLiteral("Address2"), at(180, 990, 2700, 270), QStringLiteral("Address2"), arial(8)),
        // Bound to a city that label rows do not keep: it prints nothing.
        Control::field(QStringLiteral("Field2"), at(180, 1260, 1620, 270), QStringLiteral("h_City"), arial(8)),
        Control::lineControl(QStringLiteral("Line5"), QLine(0, 1620, 3060, 1620)),
    };
    addCutLines(layout, {QLine(0, 0, 3150, 0), QLine(0, 1620, 3150, 1620), QLine(3150, 90, 3150, 1530), QLine(0, 0, 0, 2070)},
                {1, 1, 3, 1});
    finish(layout, LabelLayout::NameAddress, options);
    return layout;
}

ReportLayout LblNameAddTel(const LabelOptions &options)
{
    ReportLayout layout = frame(LabelLayout::NameAddTel, QStringLiteral("Name, Address and Telephone"));
    layout.detail.controls = {
        frameBox(at(0, 90, 3060, 1620)),
        logoBox(QStringLiteral("Image1"), 90, 180, false),
        logoBox(QStringLiteral("Image2"), 2340, 180, false),
        Control::field(QStringLiteral("Field1"), at(90, 450, 2790, 270), QStringLiteral("Name"), arial(11, true)),
        Control::field(QStringLiteral("Address1"), at(90, 810, 2790, 270), QStringLiteral("Address1"), arial(8)),
        Control::field(QStringLiteral("Address2"), at(90, 1080, 2790, 270), QStringLiteral("Address2"), arial(8)),
        Control::field(QStringLiteral("Telephone"), at(90, 1350, 2790, 270), QStringLiteral("Telephone"), arial(8)),
        Control::lineControl(QStringLiteral("Line5"), QLine(0, 1800, 3330, 1800)),
    };
    addCutLines(layout, {QLine(0, 0, 3150, 0), QLine(0, 2160, 3150, 2160), QLine(3150, 0, 3150, 1800), QLine(0, 0, 0, 2070)},
                {});
    finish(layout, LabelLayout::NameAddTel, options);
    return layout;
}

ReportLayout LblNameClass(const LabelOptions &options)
{
    ReportLayout layout = frame(LabelLayout::NameClass, QStringLiteral("School Notebook Label"));
    layout.detail.controls = {
        Control::box(QStringLiteral("Shape2"), at(0, 90, 3870, 2070), Pen{Qt::black, 1}, QColor(192, 192, 255)),
        frameBox(at(90, 180, 3690, 1890)),
        logoBox(QStringLiteral("Image1"), 180, 270, true),
        // The right-hand place of the logo, which shows it only when the logo moves there.
        logoBox(QStringLiteral("Image2"), 3150, 270, true),
        Control::field(QStringLiteral("Field1"), at(180, 540, 3060, 270), QStringLiteral("SchoolName"), arial(11, true)),
        Control::label(QStringLiteral("Class"), at(180, 900, 720, 360), QStringLiteral("Class"), arial(10, true)),
        Control::field(QStringLiteral("Field2"), at(990, 900, 540, 360), QStringLiteral("Class"), arial(8)),
        Control::label(QStringLiteral("Section"), at(2160, 900, 810, 270), QStringLiteral("Section"), arial(10, true)),
        Control::field(QStringLiteral("Field5"), at(3060, 900, 630, 270), QStringLiteral("Section"), arial(8)),
        Control::label(QStringLiteral("Subject"), at(180, 1260, 900, 270), QStringLiteral("Subject"), arial(10, true)),
        Control::field(QStringLiteral("Field3"), at(1170, 1260, 2520, 270), QStringLiteral("Subject"), arial(8.5)),
        Control::label(QStringLiteral("School"), at(180, 1620, 810, 270), QStringLiteral("School"), arial(10, true)),
        Control::field(QStringLiteral("Field4"), at(1080, 1620, 2610, 270), QStringLiteral("School"), arial(8)),
    };
    addCutLines(layout, {QLine(0, 0, 3870, 0), QLine(0, 2160, 3870, 2160), QLine(3960, 0, 3960, 2250), QLine(0, 0, 0, 2070)},
                {1, 1, 3, 1});
    finish(layout, LabelLayout::NameClass, options);
    return layout;
}

ReportLayout labelLayout(LabelLayout layout, const LabelOptions &options)
{
    switch (layout) {
    case LabelLayout::NameTel: return LblNameTel(options);
    case LabelLayout::NameAddress: return LblNameAddress(options);
    case LabelLayout::NameAddTel: return LblNameAddTel(options);
    case LabelLayout::NameClass: return LblNameClass(options);
    }
    return ReportLayout();
}

LabelQuery labelQuery(LabelLayout layout, const QString &selection)
{
    const QString column = layout == LabelLayout::NameClass ? QStringLiteral("schoolname") : QStringLiteral("name");
    if (selection == QLatin1String("All"))
        return {QStringLiteral("select * from kid_labels order by %1").arg(column), {}};
    return {QStringLiteral("select * from kid_labels where %1 = ? order by %1").arg(column), {selection}};
}

}  // namespace launcher
