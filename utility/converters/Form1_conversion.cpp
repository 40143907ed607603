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

using ui::twipsRect;

namespace {

QLabel *label(const QString &name, const QString &text, QWidget *parent, const QRect &at)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(at);
    return l;
}

void warn(const QString &text)
{
    platform::services().prompts().message(
        {text, QStringLiteral("Olvane Suite"), platform::Prompts::Icon::Exclamation, platform::Prompts::Buttons::OK, 0});
}

}  // namespace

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
    for (int i = 0; i <= 12; ++i) {
        Label4 << label(QStringLiteral("Label4_%1").arg(i), QString(), Frame10, twipsRect(120, 360 + i * 450, 5760, 420));
        Label26 << label(QStringLiteral("Label26_%1").arg(i), QString(), FrameRate, twipsRect(120, 360 + i * 450, 4260, 420));
    }

    connect(DBCombo2, &ui::DataCombo::gotFocus, this, &Form1::fillFromList);
    connect(DBCombo3, &ui::DataCombo::gotFocus, this, &Form1::fillToList);
    // A pick or a keystroke in the To box converts; a text set by the window does not.
    converters::onUserChange(DBCombo3, this, [this] { ConvertValue(); });
    connect(CmdAll, &QPushButton::clicked, this, &Form1::CmdAll_Click);
    connect(cmdrefresh, &QPushButton::clicked, this, &Form1::cmdrefresh_Click);
}

void Form1::fillFromList()
{
    Data1->setRecordSource(Option1->isChecked() ? converters::sql::kCommonFromUnitsOfType : converters::sql::kFromUnitsOfType,
                           {DBCombo1});
    Data1->refresh();
    DBCombo2->refill();
}

void Form1::fillToList()
{
    Data1->setRecordSource(Option1->isChecked() ? converters::sql::kCommonToUnitsInType : converters::sql::kToUnitsInType,
                           {DBCombo1, DBCombo2->currentText()});
    Data1->refresh();
    DBCombo3->refill();
}

void Form1::ConvertValue()
{
    setPanelHeight(Frame7, 8460);
    if (DBCombo1.trimmed().isEmpty()) {
        warn(QStringLiteral("Conversion type not selected"));
        DBCombo2->setFocus();
        return;
    }
    const QString from = DBCombo2->currentText();
    const QString to = DBCombo3->currentText();
    if (from.trimmed().isEmpty()) {
        warn(QStringLiteral("From Unit cannot be left blank."));
        DBCombo2->setFocus();
        return;
    }
    if (Text1->text().trimmed().isEmpty()) {
        warn(QStringLiteral("Value cannot be left blank"));
        Text1->setFocus();
        return;
    }
    // Without the pair's row, or with a value that is no number, the result is 0.
    const std::optional<converters::Factor> factor = converters::factorInType(m_reference, DBCombo1, from, to);
    const std::optional<double> value = converters::readNumber(Text1->text());
    const double result = factor && value ? factor->apply(*value) : 0;
    if (!to.trimmed().isEmpty()) {
        Label6->setText(converters::resultLine(Text1->text(), from, result, to));
        const std::optional<double> price = converters::readNumber(txtrate->text());
        if (price && value && result != 0)
            lblandarea->setText(converters::rateLine(to, *price, *value, result));
    }
    listUnits(Option1->isChecked() ? ListKind::Common : ListKind::All);
}

void Form1::CmdAll_Click()
{
    listUnits(ListKind::Calculate);
}

void Form1::listUnits(ListKind kind)
{
    if (kind == ListKind::Common && m_activated == 0)
        return;
    if (kind == ListKind::Calculate && Text1->text().trimmed().isEmpty()) {
        warn(QStringLiteral("Value cannot be left blank"));
        Text1->setFocus();
        return;
    }
    for (int k = 0; k <= 12; ++k)
        Label4[k]->clear();
    if (kind == ListKind::Calculate)
        setPanelHeight(Frame7, 8460);

    const QString from = DBCombo2->currentText();
    const std::optional<QList<converters::ListRow>> rows =
        converters::rowsFrom(m_reference, kind == ListKind::Calculate ? QString() : DBCombo1, from,
                             kind == ListKind::Common);
    if (!rows) {
        if (kind != ListKind::Calculate)
            warn(QStringLiteral("The conversion table could not be read, so the units of \"%1\" are not listed.").arg(from));
        return;
    }
    const bool strict = kind != ListKind::Calculate;
    const int blanks = kind == ListKind::Common ? 6 : 5;
    const std::optional<double> value = converters::readNumber(Text1->text());
    const QString priceText = txtrate->text().trimmed();
    const bool prices = kind != ListKind::Common && !priceText.isEmpty();
    const std::optional<double> price = converters::readNumber(priceText);
    for (int k = 0; k < rows->size(); ++k) {
        const converters::ListRow &row = rows->at(k);
        if (strict) {
            // A row that cannot be shown ends the list; what is written stays.
            QString stop;
            if (!value)
                stop = QStringLiteral("The value \"%1\" is not a number, so it is not listed in other units.").arg(Text1->text());
            else if (row.value.isNull())
                stop = QStringLiteral("The table gives no factor from \"%1\" to \"%2\": the list stops there.").arg(from, row.unit);
            else if (k >= Label4.size())
                stop = QStringLiteral("\"%1\" converts to more units than the list has lines: it stops at \"%2\".").arg(from, row.unit);
            else if (prices && !price)
                stop = QStringLiteral("The rate \"%1\" is not a number, so no prices are listed.").arg(priceText);
            else if (prices && k >= Label26.size())
                stop = QStringLiteral("\"%1\" converts to more units than there are price lines: the list stops at \"%2\".")
                           .arg(from, row.unit);
            if (!stop.isEmpty()) {
                warn(stop);
                return;
            }
        }
        const double converted =
            value && !row.value.isNull() ? *value * row.value.toDouble() + row.offset : 0;
        if (k < Label4.size())
            Label4[k]->setText(converters::listLine(row.unit, blanks, converted));
        // A unit that the value comes to 0 in has no price per unit.
        if (prices && price && value && k < Label26.size() && converted != 0)
            Label26[k]->setText(converters::rateLine(row.unit, *price, *value, converted));
    }
}

void Form1::cmdrefresh_Click()
{
    setPanelHeight(Frame7, 2000);
    Text1->clear();
    DBCombo2->setEditText(QString());
    DBCombo3->setEditText(QString());
    txtrate->clear();
    Label6->clear();
    lblandarea->clear();
    for (int k = 0; k <= 12; ++k) {
        Label4[k]->clear();
        Label26[k]->clear();
    }
}
