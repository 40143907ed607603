/*
 * Works out the measures of a report layout, builds its controls and finds them again by name. The
 * static Control functions each fill in a fresh Control and leave the other fields at their
 * defaults, so callers can adjust the result before adding it to a section. Sizes are derived on
 * each call from the page setup, from the sheet to the body between the margins, the print width
 * and the column width, so a later change to the setup is picked up.
 */
#include "common/report/ReportLayout.h"

#include "common/report/ReportData.h"

#include <algorithm>

namespace report {

bool Row::isValid() const
{
    // This also guards value() and text(): a row without data, or with an index outside it, reads
    // as an invalid value and as empty text.
    return data && index >= 0 && index < data->rowCount();
}

QVariant Row::value(const QString &field) const
{
    return isValid() ? data->value(index, field) : QVariant();
}

QString Row::text(const QString &field) const
{
    const QVariant v = value(field);
    return v.isNull() ? QString() : v.toString();
}

QSize PageSetup::pageSize() const
{
    const int shorter = std::min(paperWidth, paperHeight);
    const int longer = std::max(paperWidth, paperHeight);
    // Ordering the sides first means that paper already entered wide is not turned back upright:
    // 12240 by 15840 and 15840 by 12240 both give 15840 by 12240 in landscape.
    if (orientation == Orientation::Landscape)
        return QSize(longer, shorter);
    return QSize(paperWidth, paperHeight);
}

// Letter in portrait with the default margins of 1440 leaves 9360 by 12960. Margins wider than the
// sheet give a size of 0, never a negative one.
QRect PageSetup::bodyRect() const
{
    const QSize size = pageSize();
    return QRect(leftMargin, topMargin, std::max(0, size.width() - leftMargin - rightMargin),
                 std::max(0, size.height() - topMargin - bottomMargin));
}

namespace {

Control textControl(const QString &name, const QRect &rect, const QFont &font)
{
    Control c;
    c.kind = ControlKind::Text;
    c.name = name;
    c.rect = rect;
    c.font = font;
    return c;
}

}  // namespace

Control Control::label(const QString &name, const QRect &rect, const QString &text, const QFont &font)
{
    Control c = textControl(name, rect, font);
    c.text = text;
    return c;
}

Control Control::field(const QString &name, const QRect &rect, const QString &dataField, const QFont &font)
{
    Control c = textControl(name, rect, font);
    c.dataField = dataField;
    return c;
}

Control Control::computed(const QString &name, const QRect &rect, std::function<QVariant(const Row &)> expression,
                          const QFont &font)
{
    Control c = textControl(name, rect, font);
    c.expression = std::move(expression);
    return c;
}

Control Control::pageField(const QString &name, const QRect &rect, SpecialField special, const QString &pattern,
                           const QFont &font)
{
    Control c = textControl(name, rect, font);
    c.special = special;
    c.text = pattern;
    c.wordWrap = false;
    return c;
}

Control Control::summaryField(const QString &name, const QRect &rect, Summary summary, const QString &dataField,
                              SummaryScope scope, const QFont &font)
{
    Control c = textControl(name, rect, font);
    c.summary = summary;
    c.dataField = dataField;
    c.summaryScope = scope;
    return c;
}

Control Control::lineControl(const QString &name, const QLine &line, const Pen &pen)
{
    Control c;
    c.kind = ControlKind::Line;
    c.name = name;
    c.line = line;
    // Normalizing allows for lines given from right to left or bottom to top. QRect counts both
    // corner points as inside, so a level line from 0 to 1440 gets a box 1441 wide and 1 high.
    c.rect = QRect(line.p1(), line.p2()).normalized();
    c.pen = pen;
    return c;
}

Control Control::box(const QString &name, const QRect &rect, const Pen &pen, const QColor &fill, int cornerRadius)
{
    Control c;
    c.kind = ControlKind::Box;
    c.name = name;
    c.rect = rect;
    c.pen = pen;
    c.fillColor = fill;
    c.cornerRadius = cornerRadius;
    return c;
}

Control Control::picture(const QString &name, const QRect &rect, const QImage &image, SizeMode mode)
{
    Control c;
    c.kind = ControlKind::Picture;
    c.name = name;
    c.rect = rect;
    c.image = image;
    c.sizeMode = mode;
    return c;
}

Control Control::boundPicture(const QString &name, const QRect &rect, const QString &pathField, SizeMode mode)
{
    // The image starts out null; dataField names the field that holds the file's path, not the
    // picture itself.
    Control c = picture(name, rect, QImage(), mode);
    c.dataField = pathField;
    return c;
}

Control Control::richText(const QString &name, const QRect &rect, const QString &content, const QFont &defaultFont)
{
    Control c = textControl(name, rect, defaultFont);
    c.kind = ControlKind::RichText;
    c.text = content;
    return c;
}

Control Control::boundRichText(const QString &name, const QRect &rect, const QString &dataField,
                               const QFont &defaultFont)
{
    Control c = richText(name, rect, QString(), defaultFont);
    c.dataField = dataField;
    return c;
}

QFont font(const QString &family, qreal pointSize, bool bold, bool italic)
{
    QFont f(family);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

namespace {

// One template serves constant and changeable lists, and the pointer it returns is constant or not
// to match. Names are compared with regard to case and the first match wins. The pointer leads
// into the list itself, so adding or removing controls can leave it dangling.
template <typename List>
auto findControl(List &controls, const QString &name) -> decltype(&controls.first())
{
    for (auto &c : controls)
        if (c.name == name)
            return &c;
    return nullptr;
}

}  // namespace

Control *FormatContext::control(const QString &name)
{
    return findControl(controls, name);
}

Control *Section::control(const QString &name)
{
    return findControl(controls, name);
}

const Control *Section::control(const QString &name) const
{
    return findControl(controls, name);
}

QVariant Group::keyOf(const Row &row) const
{
    // A key function takes precedence, and keyField is then not read.
    return key ? key(row) : row.value(keyField);
}

int ReportLayout::effectivePrintWidth() const
{
    return printWidth > 0 ? printWidth : page.bodyRect().width();
}

int ReportLayout::columnWidth() const
{
    if (columns.width > 0)
        return columns.width;
    const int count = std::max(1, columns.count);
    // The gaps come off before the width is shared out: 3 columns with 180 between them in 9360
    // get (9360 - 360) / 3 = 3000 each. Division drops any remainder, a count below 1 is taken as
    // 1, and gaps wider than the print width give 0.
    return std::max(0, (effectivePrintWidth() - (count - 1) * columns.spacing) / count);
}

// When sections share a control name, the search order decides: the report, page and detail bands
// come before any group, then each group's header before its footer, outer groups first. Changes
// made through the pointer alter the layout itself.
Control *ReportLayout::control(const QString &name)
{
    for (Section *s : {&reportHeader, &pageHeader, &detail, &pageFooter, &reportFooter})
        if (Control *c = s->control(name))
            return c;
    for (Group &g : groups) {
        if (Control *c = g.header.control(name))
            return c;
        if (Control *c = g.footer.control(name))
            return c;
    }
    return nullptr;
}

}  // namespace report
