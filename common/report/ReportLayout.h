#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLine>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>

#include <functional>

// A report layout: the page in twips (1440 to the inch), the bands of a banded report
// and the controls in them. Windows build a layout in code, hand it with its rows to
// paginate() and show the pages in a ReportViewer.
namespace report {

class ReportData;

// One row of the report's data as controls and format handlers see it.
struct Row {
    const ReportData *data = nullptr;
    int index = -1;  // -1: no row (no data, or no rows)

    bool isValid() const;
    // The field's value; an invalid QVariant when there is no such row or field.
    QVariant value(const QString &field) const;
    // The value as text: Null and missing fields as the empty text.
    QString text(const QString &field) const;
};

enum class Orientation { Portrait, Landscape };
enum class ColorMode { Color, Monochrome };
enum class PrintQuality { Default, Draft, Low, Medium, High };

// The paper, its margins and the printer settings that go with the report.
struct PageSetup {
    // The sheet as it stands in portrait; Letter unless told otherwise.
    int paperWidth = 12240;
    int paperHeight = 15840;
    Orientation orientation = Orientation::Portrait;
    int leftMargin = 1440;
    int topMargin = 1440;
    int rightMargin = 1440;
    int bottomMargin = 1440;

    int copies = 1;
    ColorMode colorMode = ColorMode::Color;
    PrintQuality quality = PrintQuality::Default;

    // The sheet as printed: width and height swapped in landscape.
    QSize pageSize() const;
    // The sheet inside the margins.
    QRect bodyRect() const;
};

// A line, an outline or a border. Weights are those of the layouts: 1 is the thinnest
// line a screen shows (one pixel at 96 dots per inch, 15 twips); 0 draws nothing.
struct Pen {
    QColor color = Qt::black;
    qreal weight = 1;
    Qt::PenStyle style = Qt::SolidLine;

    bool isNone() const { return weight <= 0 || style == Qt::NoPen || !color.isValid(); }
    qreal widthTwips() const { return weight * 15; }
};

enum class ControlKind { Text, Line, Box, Picture, RichText };

// Texts that the engine fills in: the page's number, the number of pages, both as
// in "Page %1 of %2" (the control's text is the pattern), and the run's date.
enum class SpecialField { None, PageNumber, PageCount, PageNofM, RunDate };

enum class Summary { None, Count, Sum };
enum class SummaryScope { Group, Report };

// How a picture fills its box: at its own size, cut at the box; stretched to the box;
// as large as fits with its proportions kept.
enum class SizeMode { Clip, Stretch, Zoom };

struct Control {
    ControlKind kind = ControlKind::Text;
    QString name;
    QRect rect;  // twips within the section
    QLine line;  // lines: from one end to the other, twips within the section
    bool visible = true;

    // Text: the first that applies of expression, summary, special, dataField, text.
    // Rich text: text, or the field, holds RTF, HTML or plain text; RTF given as text
    // stands for its bytes one character each (a file read as Latin-1).
    QString text;
    QString dataField;
    std::function<QVariant(const Row &)> expression;
    SpecialField special = SpecialField::None;
    Summary summary = Summary::None;
    SummaryScope summaryScope = SummaryScope::Group;
    int summaryGroup = -1;  // group level summed over; -1: the section's own level
    // Turns a field's, expression's, summary's or the run date's value into text; by
    // default Null is empty and everything else as QVariant converts it.
    std::function<QString(const QVariant &)> format;

    QFont font;
    QColor foreColor = Qt::black;
    QColor backColor;  // invalid: transparent
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = true;
    bool canGrow = true;  // grows with its text when its section can grow
    Pen border{Qt::black, 0};

    // Lines and boxes.
    Pen pen;
    QColor fillColor;  // invalid: no fill
    int cornerRadius = 0;

    // Pictures: image, or the path of a picture file held in dataField.
    QImage image;
    SizeMode sizeMode = SizeMode::Clip;
    Qt::Alignment pictureAlignment = Qt::AlignCenter;

    static Control label(const QString &name, const QRect &rect, const QString &text, const QFont &font = QFont());
    static Control field(const QString &name, const QRect &rect, const QString &dataField, const QFont &font = QFont());
    static Control computed(const QString &name, const QRect &rect, std::function<QVariant(const Row &)> expression,
                            const QFont &font = QFont());
    // pattern: "%1" the page number, "%2" the page count; empty: the number alone.
    static Control pageField(const QString &name, const QRect &rect, SpecialField special,
                             const QString &pattern = QString(), const QFont &font = QFont());
    static Control summaryField(const QString &name, const QRect &rect, Summary summary, const QString &dataField,
                                SummaryScope scope = SummaryScope::Group, const QFont &font = QFont());
    static Control lineControl(const QString &name, const QLine &line, const Pen &pen = Pen());
    static Control box(const QString &name, const QRect &rect, const Pen &pen = Pen(), const QColor &fill = QColor(),
                       int cornerRadius = 0);
    static Control picture(const QString &name, const QRect &rect, const QImage &image,
                           SizeMode mode = SizeMode::Zoom);
    static Control boundPicture(const QString &name, const QRect &rect, const QString &pathField,
                                SizeMode mode = SizeMode::Zoom);
    static Control richText(const QString &name, const QRect &rect, const QString &content,
                            const QFont &defaultFont = QFont());
    static Control boundRichText(const QString &name, const QRect &rect, const QString &dataField,
                                 const QFont &defaultFont = QFont());
};

// A font as the layouts name it: face, size in points, bold.
QFont font(const QString &family, qreal pointSize, bool bold = false, bool italic = false);

// What a section's format handler may change before the section is laid out: its
// controls (a copy, fresh for each time the section is laid out) and whether it shows.
struct FormatContext {
    Row row;
    int pageNumber = 1;
    QList<Control> &controls;
    bool visible = true;

    Control *control(const QString &name);
};

using FormatHandler = std::function<void(FormatContext &)>;

struct Section {
    QString name;
    int height = 0;
    bool visible = true;
    // Text and rich-text controls grow to show all of their text; the controls under
    // a grown one move down with it.
    bool canGrow = false;
    // A section that does not fit below what is on the page starts the next page
    // rather than being divided between two pages.
    bool keepTogether = false;
    bool newPageBefore = false;
    bool newPageAfter = false;
    QList<Control> controls{};
    FormatHandler onFormat{};
    // When set, each time the section is laid out it adds an entry to the report's
    // table of contents: this text, pointing at the page where the section starts.
    std::function<QString(const Row &)> bookmark{};

    Control *control(const QString &name);
    const Control *control(const QString &name) const;
};

// Whether a group header may stand at the foot of a page without what follows it.
enum class GroupKeepTogether { None, FirstDetail, All };

// Rows with the same key in a run of rows form a group; outer groups first.
struct Group {
    QString name;
    QString keyField;
    std::function<QVariant(const Row &)> key;  // when set, used in place of keyField
    Section header;
    Section footer;
    GroupKeepTogether keepTogether = GroupKeepTogether::None;

    QVariant keyOf(const Row &row) const;
};

enum class ColumnDirection { AcrossThenDown, DownThenAcross };

// The detail band in columns, as on a sheet of labels.
struct DetailColumns {
    int count = 1;
    int width = 0;       // 0: the print width shared out among the columns
    int spacing = 0;     // between two columns
    int rowSpacing = 0;  // between two rows of labels
    ColumnDirection direction = ColumnDirection::AcrossThenDown;
};

struct ReportLayout {
    QString title;
    PageSetup page;
    int printWidth = 0;  // 0: the paper between the margins
    Section reportHeader{QStringLiteral("ReportHeader")};
    Section pageHeader{QStringLiteral("PageHeader")};
    QList<Group> groups;
    Section detail{QStringLiteral("Detail")};
    Section pageFooter{QStringLiteral("PageFooter")};
    Section reportFooter{QStringLiteral("ReportFooter")};
    DetailColumns columns;

    int effectivePrintWidth() const;
    int columnWidth() const;
    // The first control of that name in any section, for windows that set a control
    // up before the run.
    Control *control(const QString &name);
};

}  // namespace report
