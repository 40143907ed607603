// The document list: its selections by letter and by type, the narrow and the wide
// list, the columns, dates, colours and icons of its rows, and the list's sorts.
#include "FormNotes.h"

#include "notesRegister.h"

#include "common/db/RecordSource.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Icons.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "utility/frame/utilityModule.h"

#include <QCollator>
#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>

#include <algorithm>
#include <optional>
#include <vector>

namespace utility {


namespace {

constexpr ui::OleColor kListBack = 6244656;       // red 48, green 73, blue 95
constexpr ui::OleColor kListAlternate = 8085054;  // red 62, green 94, blue 123
constexpr ui::OleColor kListText = 16777215;
constexpr ui::OleColor kSpreadsheetText = 65280;
constexpr ui::OleColor kMarkedRow = 9093857;      // red 225, green 194, blue 138

const QString kLetterHeader = QStringLiteral(
    "id|Document Name          |Date Cr.         |Category       |Desc           |Modi Date        |Serial no |Ext "
    "        |Author              |Version|Progress  |Flags           |Path                         |bgcolor");

// Narrow list 4365 and 4245 twips wide (panel and list), wide 12300.
constexpr int kNarrowPanel = 4365;
constexpr int kNarrowList = 4245;
constexpr int kWideList = 12300;

const QStringList &wideColumns()
{
    static const QStringList columns{
        QStringLiteral("DocumentName"), QStringLiteral("Category1"), QStringLiteral("Type"),    QStringLiteral("SerialNo"),
        QStringLiteral("Path"),         QStringLiteral("Author"),    QStringLiteral("Version"), QStringLiteral("Progress"),
        QStringLiteral("Date"),         QStringLiteral("mDate"),     QStringLiteral("Flags"),
    };
    return columns;
}

}  // namespace

// The row icons: the desktop theme's where it has one, else a small page of ours with
// the kind's letter and colour.
QIcon FormNotes::documentIcon(const QString &name)
{
    struct Kind {
        const char *theme;
        const char *letter;
        QRgb colour;
    };
    static const QHash<QString, Kind> kinds{
        {QStringLiteral("ImgNote"), {"text-x-generic", "N", 0xff3c6e9f}},
        {QStringLiteral("ImgQuickNote"), {"knotes", "Q", 0xffd8a817}},
        {QStringLiteral("ImgAudio"), {"audio-x-generic", "A", 0xff7a4fa0}},
        {QStringLiteral("ImgPicture"), {"image-x-generic", "P", 0xff2f8f5b}},
        {QStringLiteral("ImgLetter"), {"mail-message", "L", 0xffa0522d}},
        {QStringLiteral("ImgPr"), {"x-office-address-book", "R", 0xff8b2252}},
        {QStringLiteral("ImgList"), {"x-office-document", "=", 0xff505050}},
        {QStringLiteral("ImgOther"), {"unknown", "?", 0xff808080}},
        {QStringLiteral("ImgXl"), {"x-office-spreadsheet", "X", 0xff1d7a2e}},
    };
    static QHash<QString, QIcon> made;
    if (const auto hit = made.constFind(name); hit != made.constEnd())
        return *hit;
    const auto kind = kinds.constFind(name);
    if (kind == kinds.constEnd())
        return {};
    if (QIcon::hasThemeIcon(QLatin1String(kind->theme)))
        return *made.insert(name, ui::themeIcon(QLatin1String(kind->theme)));
    QPixmap page(16, 16);
    page.fill(Qt::transparent);
    QPainter p(&page);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(kind->colour));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 0.5, 11, 15));
    QFont f = p.font();
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(2, 1, 12, 15), Qt::AlignCenter, QLatin1String(kind->letter));
    p.end();
    return *made.insert(name, QIcon(page));
}

void FormNotes::CmdRefresh_Click()
{
    markSort(QStringLiteral("StDocname"));
    clearFilterFields();
    Notes->setCurrentIndex(0);
    Notes_TabClick();
    grid1->setEditable(ui::FlexGridData::flexEDNone);
}

void FormNotes::Notes_TabClick()
{
    const utility::Statement s = utility::letterList(Notes->tabText(Notes->currentIndex()));
    Data1->setRecordSource(s.sql, s.values);
    refreshList(listDateFormats(utility::NationalDateFormat));
    setListHeader(kLetterHeader);
    setListColours(kListBack, kListAlternate);
    SetDocTypeIcons();
    SetupListColumns();
}

void FormNotes::SSActiveTabs1_TabClick(int index)
{
    switch (index) {
    case 1:
        CmdRefresh_Click();
        Notes->show();
        break;
    case 2:
        FillMonthWiseList();
        Notes->hide();
        break;
    case 3:
        FillCategoryWiseList();
        Notes->hide();
        break;
    default:
        break;
    }
}

void FormNotes::Command2_Click()
{
    FillCategoryWiseList();
}

void FormNotes::SSActiveTabs3_TabClick(int index)
{
    for (const char *id : {"EditGriidList", "New", "EditDoc-Full"})
        enableTool(QString::fromLatin1(id), false);
    ssTab1->setCurrentIndex(0);
    ssTab1_TabClick(1);
    const std::optional<utility::Statement> s = utility::typeList(index);
    if (!s)
        return;
    Data1->setRecordSource(s->sql, s->values);
    reloadListKeepingDocument();
    if (index <= 4) {
        GridList->hide();
        rtfText->show();
        enableTool(QStringLiteral("New"), true);
        enableTool(QStringLiteral("EditDoc-Full"), true);
    } else if (index == 5) {
        GridList->show();
        rtfText->hide();
        enableTool(QStringLiteral("EditGriidList"), true);
    } else {
        GridList->hide();
        rtfText->show();
    }
    SetDocTypeIcons();
}

void FormNotes::SetupListColumns()
{
    for (int c = 0; c < grid1->Cols(); ++c)
        grid1->setColHidden(c, true);
    const QStringList shown = m_listExpanded ? wideColumns() : QStringList{QStringLiteral("DocumentName")};
    for (const QString &key : shown)
        if (const int c = grid1->ColIndex(key); c >= 0)
            grid1->setColHidden(c, false);
    if (m_listExpanded) {
        SSActiveTabs2->setCurrentIndex(0);
        SSActiveTabs2_TabClick(1);
    }
    // A grouped list keeps the column of its group captions, whatever its field.
    if (grid1->OutlineBar() != 0)
        grid1->setColHidden(grid1->OutlineCol(), false);
    if (const int id = grid1->ColIndex(QStringLiteral("id")); id >= 0)
        grid1->setColWidth(id, 0);
    GridColor();
}

void FormNotes::ApplyShownColumns()
{
    if (!NotesDb)
        return;
    for (const utility::ShownColumn &column : utility::shownColumns(NotesDb->sql()))
        if (const int c = grid1->ColIndex(column.key); c >= 0)
            grid1->setColHidden(c, !column.show);
}

// The icons and colours of the rows come from their records, which the rows' texts
// show: the rows not yet looked at are not made for them.
void FormNotes::SetDocTypeIcons()
{
    m_rowIcons = QStringList(grid1->Rows());
    const int docType = Data1->fieldIndex(QStringLiteral("DocType"));
    const int ext = Data1->fieldIndex(QStringLiteral("ext"));
    for (int row = grid1->FixedRows(); row < grid1->Rows(); ++row)
        if (const int record = recordOfRow(row); record >= 0)
            m_rowIcons[row] = utility::rowIconName(recordText(record, docType), recordText(record, ext));
    grid1->viewport()->update();
}

void FormNotes::GridColor()
{
    const int ext = Data1->fieldIndex(QStringLiteral("ext"));
    for (int row = grid1->FixedRows(); row < grid1->Rows(); ++row)
        if (const int record = recordOfRow(row); record >= 0 && utility::isSpreadsheet(recordText(record, ext)))
            for (int c = 0; c < grid1->Cols(); ++c)
                grid1->setCellForeColor(row, c, kSpreadsheetText);
}

void FormNotes::CmdExp_Click()
{
    m_listExpanded = !m_listExpanded;
    QRect panel = SSPanel2->geometry();
    QRect list = grid1->geometry();
    if (!m_listExpanded) {
        panel.setWidth(ui::twipsToPixels(kNarrowPanel));
        list.setWidth(ui::twipsToPixels(kNarrowList));
        SSPanel2->setGeometry(panel);
        grid1->setGeometry(list);
        showTool(QStringLiteral("ViewContent"), false);
        CmdRefresh_Click();
        SetupListColumns();
    } else {
        panel.setWidth(ui::twipsToPixels(kWideList));
        list.setWidth(ui::twipsToPixels(kWideList));
        SSPanel2->setGeometry(panel);
        grid1->setGeometry(list);
        showTool(QStringLiteral("ViewContent"), true);
        SetupListColumns();
        SSPanel2->raise();
        CmdExp->raise();
        ApplyShownColumns();
    }
}

void FormNotes::grid1_DblClick()
{
    markRow(grid1->Row());
}

void FormNotes::markRow(int row)
{
    if (row < grid1->FixedRows())
        return;
    for (int c = 0; c < grid1->Cols(); ++c)
        grid1->setCellBackColor(row, c, kMarkedRow);
}

void FormNotes::selectAllRows()
{
    for (int row = grid1->FixedRows(); row < grid1->Rows(); ++row)
        markRow(row);
}

// The header's captions; the blanks after each give its column's width and are not shown.
void FormNotes::setListHeader(const QString &format)
{
    grid1->setFormatString(format);
    for (int c = 0; c < grid1->Cols() && grid1->FixedRows() > 0; ++c)
        grid1->setTextMatrix(0, c, grid1->TextMatrix(0, c).trimmed());
}

void FormNotes::viewModeListColours()
{
    setListColours(kListBack, kListAlternate);
}

void FormNotes::setListFields(const QStringList &fields)
{
    m_listDateFormats.clear();
    grid1->setRows(1);
    grid1->setCols(int(fields.size()));
    grid1->setFixedRows(1);
    grid1->setFixedCols(0);
    for (int c = 0; c < fields.size(); ++c) {
        grid1->setColKey(c, fields[c]);
        grid1->setTextMatrix(0, c, fields[c]);
        grid1->setColWidth(c, -1);
        grid1->setColHidden(c, false);
    }
}

void FormNotes::setListColours(ui::OleColor back, ui::OleColor alternate)
{
    grid1->setBackColor(back);
    grid1->setBackColorAlternate(alternate);
    grid1->setForeColor(kListText);
}

QString FormNotes::listCell(int row, const QString &key) const
{
    return cellOf(row, grid1->ColIndex(key));
}

QString FormNotes::cellOf(int row, int col) const
{
    return col < 0 ? QString() : grid1->TextMatrix(row, col);
}

QString FormNotes::shownListId() const
{
    return listCell(grid1->Row(), QStringLiteral("id"));
}

QString FormNotes::recordText(int record, int field) const
{
    return Data1->valueAt(record, field).toString();
}

void FormNotes::refreshList(const QHash<QString, QString> &dates)
{
    // The list lets go of the records its rows were made from before they are read
    // again, which then takes the memory they leave; the document shown is kept by its id.
    const QString shownId = shownListId();
    m_filling = true;
    grid1->LoadRows(1, 0, {});
    m_filling = false;
    Data1->refresh();
    m_sortField = -1;
    m_sortDescending = false;
    m_listRecords.clear();
    for (int r = 0; r < Data1->recordCount(); ++r)
        m_listRecords << r;
    fillListRows(shownId, dates);
}

// A list that keeps its fields keeps its header, its columns' widths and shown states
// and its date formats, as a list bound to its source does; other fields start afresh.
// The date fields given take their formats from this fill on.
void FormNotes::fillListRows(const QString &shownId, const QHash<QString, QString> &dates)
{
    // The document shown stays the current one where the list still holds it.
    const int idField = Data1->fieldIndex(QStringLiteral("id"));
    m_filling = true;
    QStringList fields;
    for (int f = 0; f < Data1->fieldCount(); ++f)
        fields << Data1->fieldName(f);
    QStringList keys;
    for (int c = 0; c < grid1->Cols(); ++c)
        keys << grid1->ColKey(c);
    grid1->setOutlineBar(0);
    if (keys != fields)
        setListFields(fields);
    for (auto date = dates.constBegin(); date != dates.constEnd(); ++date)
        if (const int field = Data1->fieldIndex(date.key()); field >= 0)
            m_listDateFormats.insert(fields[field].toLower(), date.value());
    // Grid rows after the header; m_listRecords holds the records in the order shown.
    QList<int> order = m_listRecords;
    order.removeAll(-1);
    auto shownDates = std::make_shared<std::vector<std::optional<utility::ShownDates>>>(fields.size());
    for (int f = 0; f < fields.size(); ++f)
        if (const QString format = m_listDateFormats.value(fields[f].toLower()); !format.isEmpty())
            (*shownDates)[f].emplace(format);
    // A row's texts are made when the row is first looked at, from the records it was
    // read with: of a list of many thousand documents a screenful is shown.
    grid1->LoadRows(1, order.size(), [records = Data1, order, shownDates](qsizetype index) {
        const int record = order.at(index);
        QStringList line;
        line.reserve(qsizetype(shownDates->size()));
        for (int f = 0; f < int(shownDates->size()); ++f) {
            const QVariant v = records->valueAt(record, f);
            std::optional<utility::ShownDates> &date = (*shownDates)[f];
            line << (date ? (*date)(v) : v.isNull() ? QString() : v.toString());
        }
        return line;
    });
    m_listRecords = QList<int>{-1} + order;
    m_rowIcons.clear();
    grid1->setCellPictures([this](int row, int col) {
        if (col != grid1->ColIndex(QStringLiteral("DocumentName")))
            return QIcon();
        return documentIcon(m_rowIcons.value(row));
    });
    int current = grid1->Rows() > 1 ? 1 : -1;
    if (!shownId.isEmpty())
        for (int i = 0; i < order.size(); ++i)
            if (recordText(order[i], idField) == shownId) {
                current = i + 1;
                break;
            }
    if (current > 0)
        grid1->setRow(current);
    m_filling = false;
    m_shownRow = grid1->Row();
    // In the Folder View the view shows what the tree chose.
    if (current > 0 && ssTab1->currentIndex() == 0)
        Grid1_RowColChange();
}

void FormNotes::reloadListKeepingDocument()
{
    refreshList();
    SetDocTypeIcons();
    GridColor();
}

// A click on a column's header sorts the list by it, again the other way, and marks
// the header. The records stay as read; only the rows are put in order.
void FormNotes::listHeaderClick(int col)
{
    if (ssTab1->currentIndex() != 0 || grid1->OutlineBar() != 0 || col < 0 || col >= grid1->Cols())
        return;
    const int field = Data1->fieldIndex(grid1->ColKey(col));
    if (field < 0)
        return;
    m_sortDescending = m_sortField == field && !m_sortDescending;
    m_sortField = field;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    QList<int> order = m_listRecords;
    order.removeAll(-1);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const QVariant va = Data1->valueAt(a, field);
        const QVariant vb = Data1->valueAt(b, field);
        const int cmp = collator.compare(va.isNull() ? QString() : va.toString(), vb.isNull() ? QString() : vb.toString());
        return m_sortDescending ? cmp > 0 : cmp < 0;
    });
    QStringList headers;
    for (int c = 0; c < grid1->Cols(); ++c) {
        QString h = grid1->TextMatrix(0, c);
        if (h.endsWith(QStringLiteral(" \u25B2")) || h.endsWith(QStringLiteral(" \u25BC")))
            h.chop(2);
        headers << h;
    }
    headers[col] += m_sortDescending ? QStringLiteral(" \u25BC") : QStringLiteral(" \u25B2");
    m_listRecords = QList<int>{-1} + order;
    fillListRows(shownListId());
    for (int c = 0; c < headers.size(); ++c)
        grid1->setTextMatrix(0, c, headers[c]);
    SetDocTypeIcons();
    GridColor();
}

// The keypad's plus opens the current row's group of a grouped list, its minus closes it.
void FormNotes::listKey(QKeyEvent *event)
{
    if (!(event->modifiers() & Qt::KeypadModifier)
        || (event->key() != Qt::Key_Plus && event->key() != Qt::Key_Minus))
        return;
    int node = grid1->Row();
    while (node >= grid1->FixedRows() && !grid1->IsSubtotal(node))
        --node;
    if (node >= grid1->FixedRows())
        grid1->setIsCollapsed(node, event->key() == Qt::Key_Minus);
}

void FormNotes::markSort(const QString &id)
{
    for (const char *sort : {"StDocname", "StbyCat", "StDatewise"})
        SSActiveToolBars1->setToolMarked(QString::fromLatin1(sort), id == QLatin1String(sort));
}

void FormNotes::sortList(const QString &id)
{
    // By name is the whole list as a refresh shows it: read and filled once, by it.
    if (id == QLatin1String("StDocname")) {
        CmdRefresh_Click();
        return;
    }
    struct Sort {
        const char *id;
        const char *sql;
        const char *header;
    };
    static const Sort sorts[] = {
        {"StbyCat",
         "select id,CATEGORY1,[DATE],DOCUMENTNAME,[TYPE],[MDATE],SERIALNO,ext,Author,Version,Progress,PATH,bgcolor,doctype "
         "from ov_notesdairy1 order by CATEGORY1",
         "id|Category       |Date             |Document Name      |Desc        |Modi Date     |Serial No|Ext          "
         "|Author                         |Version      |Progress |Path                                "},
        {"StDatewise",
         "select id,[DATE],CATEGORY1,DOCUMENTNAME,[TYPE],[MDATE],SERIALNO,ext,Author,Version,Progress,PATH,bgcolor,Doctype "
         "from ov_notesdairy1 order by [DATE]",
         "id|Date             |Category     |Document Name      |Desc        |Modi Date     |Serial No    |Ext        "
         "|Author                      |Version       |Progress|Path                                  "},
    };
    const auto sort = std::find_if(std::begin(sorts), std::end(sorts), [&](const Sort &s) { return id == QLatin1String(s.id); });
    if (sort == std::end(sorts))
        return;
    Data1->setRecordSource(QString::fromLatin1(sort->sql));
    refreshList(listDateFormats(utility::NationalDateFormat));
    setListHeader(QString::fromLatin1(sort->header));
    setListColours(kListBack, kListAlternate);
    markSort(id);
    for (int c = 0; c < grid1->Cols(); ++c)
        grid1->setColHidden(c, true);
    for (const char *key : {"Category1", "date", "documentname", "mdate", "type", "path", "Author", "Version", "Progress"})
        if (const int c = grid1->ColIndex(QString::fromLatin1(key)); c >= 0)
            grid1->setColHidden(c, false);
    SetDocTypeIcons();
}

}  // namespace utility
