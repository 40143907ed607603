// The grouped lists: the register by category and by month of change, as an outline
// whose group rows live in the list only and start closed.
#include "FormNotes.h"

#include "notesSearch.h"

#include "common/db/RecordSource.h"
#include "common/ui/FlexGrid.h"
#include "utility/frame/utilityModule.h"

#include <QLocale>

#include <optional>
#include <vector>

namespace utility {

namespace {

constexpr ui::OleColor kGroupText = 0x8000;      // green
constexpr ui::OleColor kGroupBack = 0xC8DDC1;    // red 193, green 221, blue 200

const QString kCategoryHeader = QStringLiteral(
    "Category         |Document Name              |Date            |Mod. Date       |Desc   |SerialNo|Path        "
    "                          ");
const QString kMonthHeader = QStringLiteral(
    "Modified Date    |Date                 |Document Name              |Category           ||SerialNo|Path            "
    "                      ");

}  // namespace

void FormNotes::FillCategoryWiseList()
{
    if (!applyListSource(utility::categoryWiseList()))
        return;
    const int category = Data1->fieldIndex(QStringLiteral("Category1"));
    const auto value = [&](int record) { return Data1->valueAt(record, category).toString().trimmed(); };
    fillGroupedList(
        value, value,
        {{QStringLiteral("date"), QStringLiteral("yy-MM-dd")}, {QStringLiteral("mdate"), QStringLiteral("yy-MM-dd")}});
    setListHeader(kCategoryHeader);
    for (const char *key : {"usertemplate", "id"})
        grid1->setColHidden(grid1->ColIndex(QLatin1String(key)), true);
}

void FormNotes::FillMonthWiseList()
{
    if (!applyListSource(utility::monthWiseList()))
        return;
    const int month = Data1->fieldIndex(QStringLiteral("MONTH"));
    const int year = Data1->fieldIndex(QStringLiteral("YEAR"));
    fillGroupedList(
        [&](int record) {
            return Data1->valueAt(record, year).toString() + QLatin1Char('-') + Data1->valueAt(record, month).toString();
        },
        // The month's name from the locale, and its year.
        [&](int record) {
            const int m = Data1->valueAt(record, month).toInt();
            return m >= 1 && m <= 12
                       ? QLocale().standaloneMonthName(m) + QLatin1Char(' ') + Data1->valueAt(record, year).toString()
                       : QString();
        },
        {{QStringLiteral("date"), utility::listDateFormat(utility::NationalDateFormat)},
         {QStringLiteral("month"), QString()}});
    setListHeader(kMonthHeader);
    for (const char *key : {"Type", "usertemplate", "id", "YEAR"})
        grid1->setColHidden(grid1->ColIndex(QLatin1String(key)), true);
}

// Fills the list from Data1 with a group row above each run of rows of one value; the
// group row holds its caption in the first column. A date column is shown in its
// format; a column given no format is empty on the document rows.
void FormNotes::fillGroupedList(const std::function<QString(int)> &groupOf, const std::function<QString(int)> &captionOf,
                                const QHash<QString, QString> &formats)
{
    m_filling = true;
    QStringList fields;
    for (int f = 0; f < Data1->fieldCount(); ++f)
        fields << Data1->fieldName(f);
    m_sortField = -1;
    setListFields(fields);
    QStringList values;
    for (int r = 0; r < Data1->recordCount(); ++r)
        values << groupOf(r);
    const QList<int> starts = utility::groupStarts(values);
    // The fields given a format show their dates in it, those given an empty one nothing.
    std::vector<std::optional<utility::ShownDates>> shownDates(fields.size());
    QList<bool> dated(fields.size(), false);
    for (int f = 0; f < fields.size(); ++f)
        if (const auto format = formats.constFind(fields[f].toLower()); format != formats.constEnd()) {
            dated[f] = true;
            if (!format->isEmpty())
                shownDates[f].emplace(*format);
        }
    QList<QStringList> rows;
    QList<int> groupRows;
    m_listRecords = {-1};
    int nextStart = 0;
    for (int r = 0; r < Data1->recordCount(); ++r) {
        if (nextStart < starts.size() && starts[nextStart] == r) {
            ++nextStart;
            QStringList group(fields.size());
            group[0] = captionOf(r);
            groupRows << int(rows.size()) + 1;
            rows << group;
            m_listRecords << -1;
        }
        QStringList line;
        for (int f = 0; f < fields.size(); ++f) {
            const QVariant v = Data1->valueAt(r, f);
            if (!dated[f])
                line << (v.isNull() ? QString() : v.toString());
            else
                line << (shownDates[f] ? (*shownDates[f])(v) : QString());
        }
        rows << line;
        m_listRecords << r;
    }
    grid1->LoadRows(1, rows);
    grid1->setOutlineCol(0);
    grid1->setOutlineBar(1);
    for (const int row : std::as_const(groupRows)) {
        grid1->setIsSubtotal(row, true);
        grid1->setRowOutlineLevel(row, 1);
        for (int c = 0; c < grid1->Cols(); ++c) {
            grid1->setCellForeColor(row, c, kGroupText);
            grid1->setCellBackColor(row, c, kGroupBack);
            grid1->setCellFontBold(row, c, true);
        }
    }
    grid1->Outline(1);
    m_rowIcons.clear();
    SetDocTypeIcons();
    if (grid1->Rows() > 1)
        grid1->setRow(1);
    m_filling = false;
    m_shownRow = grid1->Row();
}

}  // namespace utility
