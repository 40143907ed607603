// The conversion panel: a value from one unit into another of the type, and into every
// unit of the type or of the From unit, with prices per unit for land.
#include "ConverterRules.h"
#include "UserChange.h"
#include "Form1.h"

#include "common/db/RecordSource.h"
#include "common/ui/DataCombo.h"
#include "common/ui/Icons.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>

namespace utility {

using ui::twipsRect;

namespace {

// Labels made with an empty text are places for results and are filled when a conversion runs.
QLabel *label(const QString &name, const QString &text, QWidget *parent, const QRect &at)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(at);
    return l;
}

// The list frames' lines stand one under the other, this far apart.
constexpr int kLinePitchTwips = 450;

// A frame's lines below its caption strip, scrolled where they run past its foot.
QScrollArea *lineScroller(const QString &name, QFrame *frame)
{
    auto *scroller = new QScrollArea(frame);
    scroller->setObjectName(name);
    scroller->setFrameShape(QFrame::NoFrame);
    // The two points are opposite corners. The area starts below the caption strip and stays one
    // pixel inside the frame on the other sides, so the frame's box line is not covered.
    scroller->setGeometry(QRect(QPoint(1, ui::twipsToPixels(330)), frame->rect().bottomRight() - QPoint(1, 1)));
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The inner widget must keep the height that addLine gives it. If the scroller resized it to
    // fit, long lists would be cut off instead of scrolling.
    scroller->setWidgetResizable(false);
    // Made without a parent because setWidget below takes ownership of it.
    auto *lines = new QWidget;
    lines->setObjectName(name + QLatin1String("_lines"));
    // As wide as the room beside the scroll bar, which the list shows when it is long.
    lines->resize(scroller->width() - scroller->verticalScrollBar()->sizeHint().width(), 0);
    scroller->setWidget(lines);
    // The frame's own colour shows through.
    scroller->viewport()->setAutoFillBackground(false);
    lines->setAutoFillBackground(false);
    return scroller;
}

// Line k of a scroller's lines, made there with the name given.
QLabel *addLine(QScrollArea *scroller, const QString &name, int k)
{
    QWidget *lines = scroller->widget();
    auto *line = new QLabel(lines);
    line->setObjectName(name);
    line->setGeometry(ui::twipsToPixels(120), ui::twipsToPixels(30 + k * kLinePitchTwips),
                      lines->width() - ui::twipsToPixels(120), ui::twipsToPixels(420));
    // The widget grows to hold the new line and never shrinks, so lines may be added in any order.
    lines->resize(lines->width(), qMax(lines->height(), line->geometry().bottom() + ui::twipsToPixels(30)));
    // A child added to a parent that is already on screen stays hidden until it is shown, and
    // lines are also added while a list is being written.
    line->show();
    return line;
}

}  // namespace

void Form1::warn(const QString &text, QWidget *focus)
{
    m_messages->say({text, QStringLiteral("Olvane Suite"), platform::Prompts::Icon::Exclamation,
                     platform::Prompts::Buttons::OK, 0},
                    focus);
}

// Returns line k, first making whatever lines are missing up to it. Asking for 14 when 13 exist
// makes 13 and 14. Lines are kept and reused. From 13 on they are named ListLine_, since Label4_13
// and up are the names of the calculator grid.
QLabel *Form1::listLine(int k)
{
    // The scroller is found by its object name, so the name must match the one given in
    // buildConversionPanel, and that must have run first.
    auto *scroller = Frame10->findChild<QScrollArea *>(QStringLiteral("ListScroll"));
    while (listLines.size() <= k) {
        const int n = int(listLines.size());
        listLines << addLine(scroller, n <= 12 ? QStringLiteral("Label4_%1").arg(n) : QStringLiteral("ListLine_%1").arg(n), n);
    }
    return listLines[k];
}

// Works as listLine does, on the price side. The same k gives the same height in both frames, so a
// price has to be written with the index of its unit's line.
QLabel *Form1::priceLine(int k)
{
    auto *scroller = FrameRate->findChild<QScrollArea *>(QStringLiteral("PriceScroll"));
    while (priceLines.size() <= k) {
        const int n = int(priceLines.size());
        priceLines << addLine(scroller, n <= 12 ? QStringLiteral("Label26_%1").arg(n) : QStringLiteral("PriceLine_%1").arg(n), n);
    }
    return priceLines[k];
}

// Builds the entry strip, the unit list and the price list beside it. It has to run before
// buildCalculatorPanel, which counts on the first thirteen entries of Label4 and Label26 being in
// place.
void Form1::buildConversionPanel()
{
    Frame7 = new QFrame(SSSplash1);
    Frame7->setObjectName(QStringLiteral("Frame7"));
    Frame7->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Frame7->setAutoFillBackground(true);
    QPalette panel = Frame7->palette();
    panel.setColor(QPalette::Window, QColor(0xDC, 0xE4, 0xEE));
    Frame7->setPalette(panel);
    Frame7->setGeometry(twipsRect(1860, 615, 11250, 8460));

    Label5 = label(QStringLiteral("Label5"), QStringLiteral("Enter  Value"), Frame7, twipsRect(495, 90, 1800, 255));
    Text1 = new QLineEdit(Frame7);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twipsRect(495, 345, 1800, 288));
    Label8 = label(QStringLiteral("Label8"), QStringLiteral("From"), Frame7, twipsRect(2500, 90, 2400, 255));
    DBCombo2 = new ui::DataCombo(Frame7);
    DBCombo2->setObjectName(QStringLiteral("DBCombo2"));
    DBCombo2->setGeometry(twipsRect(2500, 330, 2400, 315));
    Label3 = label(QStringLiteral("Label3"), QStringLiteral("To"), Frame7, twipsRect(5100, 90, 2400, 255));
    DBCombo3 = new ui::DataCombo(Frame7);
    DBCombo3->setObjectName(QStringLiteral("DBCombo3"));
    DBCombo3->setGeometry(twipsRect(5100, 330, 2400, 315));

    CmdAll = new QPushButton(ui::themeIcon(QStringLiteral("view-list-details")), QString(), Frame7);
    CmdAll->setObjectName(QStringLiteral("CmdAll"));
    CmdAll->setToolTip(QStringLiteral("Calculate"));
    CmdAll->setGeometry(twipsRect(7700, 300, 420, 380));
    cmdrefresh = new QPushButton(ui::themeIcon(QStringLiteral("view-refresh")), QString(), Frame7);
    cmdrefresh->setObjectName(QStringLiteral("cmdrefresh"));
    cmdrefresh->setToolTip(QStringLiteral("Refresh"));
    cmdrefresh->setGeometry(twipsRect(8200, 300, 420, 380));

    Lblrate = label(QStringLiteral("Lblrate"), QStringLiteral("Rate/Unit"), Frame7, twipsRect(8800, 90, 1500, 255));
    txtrate = new QLineEdit(Frame7);
    txtrate->setObjectName(QStringLiteral("txtrate"));
    txtrate->setGeometry(twipsRect(8800, 345, 1500, 288));

    QFont bold = font();
    bold.setBold(true);
    Label6 = label(QStringLiteral("Label6"), QString(), Frame7, twipsRect(495, 900, 6500, 330));
    Label6->setFont(bold);
    lblandarea = label(QStringLiteral("lblandarea"), QString(), Frame7, twipsRect(7100, 900, 4000, 330));
    lblandarea->setFont(bold);

    Frame10 = new QFrame(Frame7);
    Frame10->setObjectName(QStringLiteral("Frame10"));
    Frame10->setFrameStyle(QFrame::Box | QFrame::Plain);
    Frame10->setGeometry(twipsRect(495, 2040, 6000, 6360));
    FrameRate = new QFrame(Frame7);
    FrameRate->setObjectName(QStringLiteral("FrameRate"));
    FrameRate->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Both below the entry strip, so the rates show only with the full list.
    FrameRate->setGeometry(twipsRect(6600, 2040, 4500, 6360));
    Label1 = label(QStringLiteral("Label1"), QStringLiteral("Rate/Unit"), FrameRate, twipsRect(120, 30, 3000, 255));
    Label1->setFont(bold);
    // A price stands beside its line: the rates scroll with the list, by its bar.
    QScrollArea *list = lineScroller(QStringLiteral("ListScroll"), Frame10);
    QScrollArea *prices = lineScroller(QStringLiteral("PriceScroll"), FrameRate);
    prices->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, prices->verticalScrollBar(), &QScrollBar::setValue);
    // Thirteen lines are made ahead and entered under indexes 0 to 12. More or fewer would shift
    // the calculator labels that follow them and break their index of 13 and up.
    for (int i = 0; i <= 12; ++i) {
        Label4 << listLine(i);
        Label26 << priceLine(i);
    }

    // The lists are read on focus, so they follow the type, the From unit and Option1 as these
    // stand at that moment.
    connect(DBCombo2, &ui::DataCombo::gotFocus, this, &Form1::fillFromList);
    connect(DBCombo3, &ui::DataCombo::gotFocus, this, &Form1::fillToList);
    // A pick or a keystroke in the To box converts; a text set by the window does not.
    m_messages->onUserChange(DBCombo3, [this] { ConvertValue(); });
    connect(CmdAll, &QPushButton::clicked, this, &Form1::CmdAll_Click);
    connect(cmdrefresh, &QPushButton::clicked, this, &Form1::cmdrefresh_Click);
}

// DBCombo1 is the text of the chosen type, not a box, and fills the query's question mark. Option1
// narrows the list to the common units.
void Form1::fillFromList()
{
    Data1->setRecordSource(Option1->isChecked() ? sql::kCommonFromUnitsOfType : sql::kFromUnitsOfType,
                           {DBCombo1});
    Data1->refresh();
    DBCombo2->refill();
}

// Uses the same source as fillFromList, so the query is set and run anew before the box is
// refilled. The units offered depend on the From unit as well as the type.
void Form1::fillToList()
{
    Data1->setRecordSource(Option1->isChecked() ? sql::kCommonToUnitsInType : sql::kToUnitsInType,
                           {DBCombo1, DBCombo2->currentText()});
    Data1->refresh();
    DBCombo3->refill();
}

// Checks type, From unit and value in that order and stops at the first one missing. It then
// writes the single result and, last, the list of units, which may end early with a message of its
// own.
void Form1::ConvertValue()
{
    setPanelHeight(Frame7, 8460);
    if (DBCombo1.trimmed().isEmpty()) {
        // The type has no box on this panel to point at, so the message is given the From box.
        warn(QStringLiteral("Conversion type not selected"), DBCombo2);
        return;
    }
    const QString from = DBCombo2->currentText();
    const QString to = DBCombo3->currentText();
    if (from.trimmed().isEmpty()) {
        warn(QStringLiteral("From Unit cannot be left blank."), DBCombo2);
        return;
    }
    if (Text1->text().trimmed().isEmpty()) {
        warn(QStringLiteral("Value cannot be left blank"), Text1);
        return;
    }
    const std::optional<double> value = valueToConvert();
    if (!value)
        return;
    // Without the pair's row the result is 0.
    const std::optional<Factor> factor = factorInType(m_reference, DBCombo1, from, to);
    const double result = factor ? factor->apply(*value) : 0;
    // An overflow gives infinity rather than an error, so it is caught here before a line is
    // written. With no To unit chosen, the message names the From unit.
    if (!std::isfinite(result)) {
        Label6->clear();
        warn(QStringLiteral("The value \"%1\" is too large: in %2 it is beyond the largest number there is.")
                 .arg(Text1->text(), to.trimmed().isEmpty() ? from : to),
             Text1);
        return;
    }
    if (!to.trimmed().isEmpty()) {
        Label6->setText(resultLine(Text1->text(), from, result, to));
        // The price is optional: a rate that is blank or not a number is passed over without a
        // message. A result of 0 is left out because a price per unit would divide by it.
        const std::optional<double> price = readNumber(txtrate->text());
        if (price && result != 0)
            lblandarea->setText(rateLine(to, *price, *value, result));
    }
    listUnits(Option1->isChecked() ? ListKind::Common : ListKind::All, *value);
}

// Lists the value without asking for a type or a To unit, so unlike ConvertValue it checks the
// value alone.
void Form1::CmdAll_Click()
{
    if (Text1->text().trimmed().isEmpty()) {
        warn(QStringLiteral("Value cannot be left blank"), Text1);
        return;
    }
    if (const std::optional<double> value = valueToConvert())
        listUnits(ListKind::Calculate, *value);
}

// Shared by both ways of converting. A refused value clears the old results before the message, so
// no earlier figures stand beside it; the callers then just return.
std::optional<double> Form1::valueToConvert()
{
    const QString refusal = valueRefusal(Text1->text());
    if (refusal.isEmpty())
        return readNumber(Text1->text());
    clearConversionResults();
    warn(refusal, Text1);
    return std::nullopt;
}

// Writes one line per unit row and, if a rate is given, its price beside it. Common and All end
// with a message at a missing factor; Calculate lets such a row count as 0 and goes on.
void Form1::listUnits(ListKind kind, double value)
{
    if (kind == ListKind::Common && m_activated == 0)
        return;
    for (QLabel *line : std::as_const(listLines))
        line->clear();
    // ConvertValue has already opened the panel for the other two kinds.
    if (kind == ListKind::Calculate)
        setPanelHeight(Frame7, 8460);

    const QString from = DBCombo2->currentText();
    const std::optional<QList<ListRow>> rows =
        rowsFrom(m_reference, kind == ListKind::Calculate ? QString() : DBCombo1, from,
                             kind == ListKind::Common);
    if (!rows) {
        // Calculate ends silently here; its old lines have been cleared by now.
        if (kind != ListKind::Calculate)
            warn(QStringLiteral("The conversion table could not be read, so the units of \"%1\" are not listed.").arg(from));
        return;
    }
    const bool strict = kind != ListKind::Calculate;
    const int blanks = kind == ListKind::Common ? 6 : 5;
    const QString priceText = txtrate->text().trimmed();
    // The common list never shows prices, so a faulty rate does not stop it either.
    const bool prices = kind != ListKind::Common && !priceText.isEmpty();
    const std::optional<double> price = readNumber(priceText);
    for (int k = 0; k < rows->size(); ++k) {
        const ListRow &row = rows->at(k);
        // Factor first, then offset: a value of 2 with factor 10 and offset 5 gives 25.
        const double converted = row.value.isNull() ? 0 : value * row.value.toDouble() + row.offset;
        // A unit that the value comes to 0 in has no price per unit.
        const bool priced = prices && price && converted != 0;
        // The rate is per From unit, so rate times value is the worth of the whole, shared over
        // the converted units: 100 * 2 / 10 = 20 per unit.
        const double rate = priced ? *price * value / converted : 0;
        // A row that cannot be shown ends the list; what is written stays.
        QString stop;
        // The order of the tests decides which message appears. The missing factor comes first,
        // since without it the converted figure is just a 0 put in its place.
        if (strict && row.value.isNull())
            stop = QStringLiteral("The table gives no factor from \"%1\" to \"%2\": the list stops there.").arg(from, row.unit);
        else if (strict && prices && !price)
            stop = QStringLiteral("The rate \"%1\" is not a number, so no prices are listed.").arg(priceText);
        else if (!std::isfinite(converted))
            stop = QStringLiteral("The value \"%1\" is too large: in %2 it is beyond the largest number there is, "
                                  "so the list stops there.")
                       .arg(Text1->text(), row.unit);
        else if (!std::isfinite(rate))
            stop = QStringLiteral("The rate \"%1\" is too large: per %2 it is beyond the largest number there is, "
                                  "so the list stops there.")
                       .arg(priceText, row.unit);
        if (!stop.isEmpty()) {
            warn(stop);
            return;
        }
        // The namespace has to be written out, because inside the class the plain name means the
        // method that returns the label.
        listLine(k)->setText(utility::listLine(row.unit, blanks, converted));
        if (priced)
            priceLine(k)->setText(rateLine(row.unit, *price, value, converted));
    }
}

// Folds the panel to just above the two lists and empties the entries. The type and Option1 keep
// their settings for the next conversion.
void Form1::cmdrefresh_Click()
{
    setPanelHeight(Frame7, 2000);
    Text1->clear();
    DBCombo2->setEditText(QString());
    DBCombo3->setEditText(QString());
    txtrate->clear();
    clearConversionResults();
}

// Blanks the texts but keeps the labels, which listLine and priceLine hand out again for the next
// list.
void Form1::clearConversionResults()
{
    Label6->clear();
    lblandarea->clear();
    for (QLabel *line : std::as_const(listLines))
        line->clear();
    for (QLabel *line : std::as_const(priceLines))
        line->clear();
}

}  // namespace utility
