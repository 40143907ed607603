/*
 * Shows a record source as an editable grid with header rows, subtotals, column formats and cell
 * colours. The model maps view rows to records or subtotals and reads values straight from the
 * source. The grid's callers count rows from the header and columns by shown position, which the
 * grid converts to model rows and logical columns. The current cell and the source's current
 * record follow each other, with m_syncing stopping the echo. Edits run from the delegate through
 * commitEdit() to the model's store(). A reload drops row order, subtotals and colours, so these
 * are applied after it.
 */
#include "DataGrid.h"

#include "EditableCombo.h"

#include "Twips.h"
#include "common/db/Database.h"
#include "common/db/RecordSource.h"
#include "common/text/DatePeriods.h"
#include "common/text/DateValues.h"
#include "common/text/NumberFormat.h"

#include "KeyPressFilter.h"
#include "platform/Services.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTimer>

#include <cmath>
#include <functional>
#include <numeric>

namespace ui {

namespace {

// The text a cell's editor starts from, and what it is compared with when it closes: a
// number as the region writes it. The edit role stays the value as stored.
constexpr int kTypedRole = Qt::UserRole + 1;

// Whether a typed text begins with a number: a digit, or a sign or point before one.
bool beginsWithNumber(const QString &typed)
{
    // "-5 kg" passes, as a digit follows the sign; "-x", a lone sign and an empty text do not. The
    // size is checked before each character is read, so short texts are fine.
    const QString t = typed.trimmed();
    qsizetype at = 0;
    if (at < t.size() && (t[at] == QLatin1Char('-') || t[at] == QLatin1Char('+')))
        ++at;
    if (at < t.size() && text::isTypedPoint(t[at]))
        ++at;
    return at < t.size() && t[at].isDigit();
}

bool isDigitPattern(const QString &format)
{
    // The mark that splits formats in two: a format with "#" is a number pattern, and any other
    // format that is not empty is treated as a date pattern throughout the grid.
    return format.contains(QLatin1Char('#'));
}

QString rawText(const QVariant &v)
{
    if (v.isNull())
        return QString();
    // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 gives "0.3", not
    // "0.30000000000000004".
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// keepDecimals: a number shows the decimals it holds, however few the pattern gives.
QString displayValue(const QVariant &v, const QString &format, bool keepDecimals = false)
{
    if (v.isNull())
        return QString();
    // Three ways to show a value: without a format as the region writes it, with a digit pattern
    // as a number, and otherwise as a date.
    if (format.isEmpty())
        return text::shownValue(v);
    if (isDigitPattern(format)) {
        const auto shown = keepDecimals ? text::formatKeepingDecimals : text::formatDigits;
        // A stored number is read as it is, never through a text in exponent form.
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            return shown(v.toDouble(), format);
        // A number held as text is read from its leading part. A blank text stays blank instead of
        // turning into a formatted zero.
        const QString raw = rawText(v).trimmed();
        return raw.isEmpty() ? QString() : shown(text::leadingStoredNumber(raw), format);
    }
    // A value that cannot be read as a date is shown as it is stored, so bad data stays visible.
    const QDate d = text::readDate(v);
    return d.isValid() ? text::formatDate(d, format) : rawText(v);
}

// A key as the windows number it: letters and digits by their capital character,
// the others by their key code; 0 for a key they do not know.
int keyCodeOf(const QKeyEvent *event)
{
    // Qt's codes for A to Z, 0 to 9 and the space equal their character codes, so they pass
    // unchanged. F1 to F24 become 112 to 135, so F5 gives 116.
    const int key = event->key();
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Space)
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

int shiftState(Qt::KeyboardModifiers modifiers)
{
    // The modifiers add up as bits: Shift with Ctrl gives 3, and Shift, Ctrl and Alt together give
    // 7.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
        | (modifiers & Qt::AltModifier ? 4 : 0);
}

int mouseButtonCode(Qt::MouseButton button)
{
    // Each code is a separate bit, and a button other than these three gives 0.
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// A text typed into a date column, read in the column's pattern or as a stored date.
QDate typedDate(const QString &typed, const QString &format)
{
    // The column's own pattern is tried first, so that an ambiguous day and month are read as the
    // column shows them. The result is an invalid date when neither reading works.
    const QString t = typed.trimmed();
    QDate d = QLocale().toDate(t, text::datePattern(format));
    if (!d.isValid())
        d = text::readDate(t);
    return d;
}

}  // namespace

// Turns view rows into records or subtotal rows, and view columns into fields after the fixed
// ones. It keeps no copy of the records: each value is read from the source when asked for. The
// grid's own private settings are read through m_grid, so a changed setting takes effect at the
// next read.
class DataGridModel : public QAbstractTableModel {
public:
    // A row that stands for no record and holds its finished texts, so later changes to the
    // records do not alter it until the subtotals are built again.
    struct SubtotalRow {
        QHash<int, QString> texts;  // by logical column
        OleColor back = 0;
        OleColor fore = 0;
        bool bold = false;
    };

    explicit DataGridModel(DataGrid *grid)
        : QAbstractTableModel(grid)
        , m_grid(grid)
    {
    }

    db::RecordSource *source() const { return m_grid->m_source; }
    int fixedCols() const { return m_grid->m_fixedCols; }
    int fieldCount() const { return source() ? source()->fieldCount() : 0; }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        if (parent.isValid() || !source())
            return 0;
        // An empty map means that rows and records are the same, so a plain grid needs no list of
        // its rows.
        return m_map.isEmpty() ? source()->recordCount() : int(m_map.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : fixedCols() + fieldCount();
    }

    // A model row's record (>= 0) or subtotal (-1 - its index).
    int entry(int row) const { return m_map.isEmpty() ? row : m_map.value(row, -1); }
    // The record behind a model row, or -1 for a subtotal or a row out of range. With the map 0,
    // 1, -1, 2, -2, row 3 is record 2, while rows 2 and 4 are subtotals.
    int recordOf(int row) const
    {
        if (row < 0 || row >= rowCount())
            return -1;
        const int e = entry(row);
        return e >= 0 ? e : -1;
    }
    // The reverse of recordOf(). The reverse hash is read only while the map is filled, so both
    // must always be filled and cleared together.
    int rowOf(int record) const
    {
        if (!source() || record < 0 || record >= source()->recordCount())
            return -1;
        return m_map.isEmpty() ? record : m_reverse.value(record, -1);
    }
    const SubtotalRow *subtotal(int row) const
    {
        if (row < 0 || row >= rowCount())
            return nullptr;
        const int e = entry(row);
        // The entry -1 stands for subtotal 0, -2 for subtotal 1 and so on; the offset keeps
        // subtotal 0 apart from record 0. The pointer is valid until the subtotals are next
        // rebuilt or cleared.
        return e < 0 ? &m_subtotals[-1 - e] : nullptr;
    }

    QVariant value(int row, int logical) const
    {
        const int record = recordOf(row);
        const int field = logical - fixedCols();
        // A subtotal row gives no record and a fixed column gives a negative field; both yield an
        // empty value without asking the source.
        return record >= 0 && field >= 0 ? source()->valueAt(record, field) : QVariant();
    }
    QString display(int row, int logical) const
    {
        // The text before masking and merging, which data() applies on top. TextDisplay(), sorting
        // and the merge test rely on getting the full text here.
        if (const SubtotalRow *s = subtotal(row))
            return s->texts.value(logical);
        return displayValue(value(row, logical), formats.value(logical), keepDecimalCols.contains(logical));
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        const int row = index.row();
        const int c = index.column();
        const SubtotalRow *s = subtotal(row);
        switch (role) {
        case Qt::DisplayRole: {
            // A check column draws its box from the check state, so its value must not appear as
            // text beside it. Subtotal rows still show their text there.
            if (checkCols.contains(c) && !s)
                return QVariant();
            const QString shown = display(row, c);
            // One bullet for each character of the shown text, so the length stays visible. This
            // comes before the merge test, so equal values in a masked column are not blanked.
            if (maskedCols.contains(c) && !s)
                return shown.isEmpty() ? shown : QString(shown.size(), QChar(0x2022));
            // Free merging: a cell equal to the record's above it shows empty.
            if (m_grid->m_merge == DataGrid::flexMergeFree && merges(c) && !s && row > 0 && recordOf(row - 1) >= 0
                && !shown.isEmpty() && display(row - 1, c) == shown)
                return QString();
            return shown;
        }
        // The stored value as plain text, without the column's format. TextMatrix() reads this
        // role.
        case Qt::EditRole:
            return s ? QVariant(s->texts.value(c)) : QVariant(rawText(value(row, c)));
        // The editor's starting text. commitEdit() compares against this same role to tell whether
        // the user changed anything, so both sides must keep using it.
        case kTypedRole:
            return s ? QVariant(s->texts.value(c)) : QVariant(text::shownValue(value(row, c)));
        case Qt::CheckStateRole:
            if (!checkCols.contains(c) || s || recordOf(row) < 0)
                return QVariant();
            return db::asBool(value(row, c)) ? Qt::Checked : Qt::Unchecked;
        case Qt::BackgroundRole: {
            // The colour 0 stands for none set, and the view then paints its usual background; the
            // text colour below follows the same rule.
            OleColor color = s ? s->back : cellBack.value(key(row, c), 0);
            if (color)
                return colorFromOle(color);
            return QVariant();
        }
        case Qt::ForegroundRole: {
            OleColor color = s ? s->fore : foreOf(row, c);
            if (color)
                return colorFromOle(color);
            return QVariant();
        }
        case Qt::FontRole: {
            if (!s || !s->bold)
                return QVariant();
            QFont bold = m_grid->font();
            bold.setBold(true);
            return bold;
        }
        case Qt::TextAlignmentRole: {
            // Alignment goes by the type of the stored value, not by the column's format: a number
            // held as text stays on the left.
            const QVariant v = value(row, c);
            const bool number = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong
                                || v.typeId() == QMetaType::Int;
            return int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        }
        default: return QVariant();
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QVariant();
        return caption(section);
    }

    // A caption that was set wins even when it is empty, which is how setFormatString() blanks a
    // column's title. Only a column never given one falls back to its field name.
    QString caption(int logical) const
    {
        if (const auto it = captions.constFind(logical); it != captions.constEnd())
            return *it;
        const int field = logical - fixedCols();
        return field >= 0 && source() ? source()->fieldName(field) : QString();
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        // Subtotal rows are enabled but can be neither selected nor edited.
        if (recordOf(index.row()) < 0)
            return Qt::ItemIsEnabled;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        const bool fixed = index.column() < fixedCols();
        // Editing needs the grid to be editable and the column not to be fixed. A check box can be
        // toggled by the user under the same conditions.
        if (m_grid->m_editable != DataGrid::flexEDNone && !fixed) {
            f |= Qt::ItemIsEditable;
            if (checkCols.contains(index.column()))
                f |= Qt::ItemIsUserCheckable;
        }
        return f;
    }

    bool setData(const QModelIndex &index, const QVariant &v, int role) override
    {
        // A checked box is stored as -1 and an unchecked one as 0. This path goes straight to
        // store(), so ValidateEdit is not raised for check boxes.
        if (role == Qt::CheckStateRole)
            return store(index.row(), index.column(), v.toInt() == Qt::Checked ? QVariant(-1) : QVariant(0));
        if (role != Qt::EditRole)
            return false;
        return store(index.row(), index.column(), v);
    }

    // Converts a value to what the field keeps and writes it through the source's edit and update
    // calls. It returns false for a row without a record, a fixed column, a text that is no date
    // in a date column, or an update that the source refuses. In the first three cases the source
    // has not been touched.
    bool store(int row, int logical, QVariant v)
    {
        const int record = recordOf(row);
        const int field = logical - fixedCols();
        if (record < 0 || field < 0)
            return false;
        const QString format = formats.value(logical);
        if (v.typeId() == QMetaType::QDate) {
            v = text::storedDate(v.toDate());
        } else if (v.typeId() == QMetaType::QString) {
            const QString typed = v.toString();
            // Blank typing clears the field to null, whatever the column's format.
            if (typed.trimmed().isEmpty()) {
                v = QVariant();
            } else if (!format.isEmpty() && !isDigitPattern(format)) {
                const QDate d = typedDate(typed, format);
                // Refused before the source enters its edit state, so there is nothing to cancel.
                if (!d.isValid())
                    return false;
                v = text::storedDate(d);
            } else if (source()->isNumberField(field) && beginsWithNumber(typed)) {
                // Typed in the region's form or with a period, stored as the number the text
                // begins with, as the panels' number boxes store theirs; a text that begins
                // with no number stays as it was typed, never a 0 it does not say.
                if (const double n = text::leadingTypedNumber(typed); std::isfinite(n))
                    v = n;
            }
        }
        // The source edits its current record, so it is moved to the edited row first. While
        // m_syncing is set, the move does not make the grid change its current cell in answer.
        db::RecordSource *src = source();
        m_grid->m_syncing = true;
        if (src->absolutePosition() != record)
            src->moveTo(record);
        src->edit();
        src->setValue(src->fieldName(field), v);
        // If the update makes the source announce changed records, reload() sees this flag and
        // keeps the rows. Without it, a single edit would drop the sort order, subtotals and
        // colours.
        m_storing = true;
        const bool ok = src->update();
        m_storing = false;
        // A failed update leaves the edit pending; cancelling it lets the source be moved and
        // edited again.
        if (!ok)
            src->cancelUpdate();
        m_grid->m_syncing = false;
        // The whole row is announced, on failure too, so the view reads again what the source now
        // holds.
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        // Listeners get the grid's numbering: the row counted with the header rows, and the column
        // by its shown position instead of its logical one.
        if (ok)
            emit m_grid->AfterEdit(row + m_grid->m_fixedRows, m_grid->horizontalHeader()->visualIndex(logical));
        return ok;
    }

    // False while a typed value is being stored: the rows stay as they are.
    bool reload()
    {
        if (m_storing)
            return false;
        // The reset makes the view drop its current cell and selection; sourceReloaded() then puts
        // the current cell back from the source's position.
        beginResetModel();
        forgetRows();
        endResetModel();
        return true;
    }

    // Adds a subtotal row after each run of neighbouring records with the same group. Groups A, A,
    // B with amounts 10, 5, 7 give the map 0, 1, -1, 2, -2 and the totals 15 and 7. Only
    // neighbours are compared, so the source must be ordered by the group columns, or a group gets
    // several subtotals.
    void buildSubtotals(int groupOn, int totalOn, const QString &text, OleColor back, OleColor fore, int matchFrom)
    {
        if (!source())
            return;
        const int records = source()->recordCount();
        // A matchFrom column before groupOn widens the key to all columns between them. With
        // matchFrom 0 and groupOn 2, a change in column 0, 1 or 2 ends the group; with a negative
        // matchFrom only column 2 counts.
        const int from = matchFrom >= 0 && matchFrom < groupOn ? matchFrom : groupOn;
        auto groupKey = [&](int record) {
            QStringList parts;
            for (int c = from; c <= groupOn; ++c) {
                const int field = c - fixedCols();
                // Groups are compared by their shown texts, so two dates that the column's format
                // writes alike fall into one group.
                parts << (field >= 0 ? displayValue(source()->valueAt(record, field), formats.value(c), keepDecimalCols.contains(c)) : QString());
            }
            // The separator keeps the parts apart: without it "ab" with "c" and "a" with "bc"
            // would make the same key.
            return parts.join(QChar(0x1f));
        };
        beginResetModel();
        forgetRows();
        double sum = 0;
        for (int r = 0; r < records; ++r) {
            // The record's row is the map's size before it is added. In the A, A, B example,
            // record 2 lands on row 3, because a subtotal already holds row 2.
            m_reverse.insert(r, int(m_map.size()));
            m_map << r;
            const int totalField = totalOn - fixedCols();
            if (totalField >= 0) {
                const QVariant v = source()->valueAt(r, totalField);
                // A value that is not a double is read from the number its text begins with.
                sum += v.typeId() == QMetaType::Double ? v.toDouble() : text::leadingStoredNumber(rawText(v));
            }
            // The test for the last record comes first, so the key is never asked for a record
            // past the end.
            if (r + 1 == records || groupKey(r + 1) != groupKey(r)) {
                SubtotalRow s;
                // The caption goes in before the total, so when both are for the same column the
                // total replaces the caption.
                s.texts.insert(groupOn, text);
                const QString format = formats.value(totalOn);
                s.texts.insert(totalOn, !isDigitPattern(format)              ? QString::number(sum, 'g', 15)
                                        : keepDecimalCols.contains(totalOn) ? text::formatKeepingDecimals(sum, format)
                                                                            : text::formatDigits(sum, format));
                s.back = back;
                s.fore = fore;
                // The entry is worked out from the list's size before the subtotal is added: the
                // first one gets -1, the second -2.
                m_map << -1 - int(m_subtotals.size());
                m_subtotals << s;
                // Each total covers its own group alone, so the sum starts again here.
                sum = 0;
            }
        }
        endResetModel();
    }

    // Adds one row under all the records with their count. Records keep their own numbers as rows,
    // so only the last row differs. An empty source still gets the row, showing a count of 0.
    void buildGrandCount(int countOn, const QString &format, const QString &caption, OleColor back, OleColor fore,
                         bool bold)
    {
        if (!source())
            return;
        const int records = source()->recordCount();
        beginResetModel();
        forgetRows();
        for (int r = 0; r < records; ++r) {
            m_reverse.insert(r, r);
            m_map << r;
        }
        SubtotalRow s;
        // The caption stands in the first column, so it is left out when the count itself goes
        // there.
        if (countOn != 0)
            s.texts.insert(0, caption);
        s.texts.insert(countOn, isDigitPattern(format) ? text::formatDigits(records, format) : QString::number(records));
        s.back = back;
        s.fore = fore;
        s.bold = bold;
        // The list of subtotals was emptied above, so this one has index 0 and its entry is -1.
        m_map << -1;
        m_subtotals << s;
        endResetModel();
    }

    // The rows' order, subtotals and cell colours, between a begin and an end of a reset.
    void forgetRows()
    {
        // What belongs to rows goes, since other records may stand there after the reset. Settings
        // kept by column, such as captions, formats, lists and widths, are not touched and outlive
        // a reload.
        m_map.clear();
        m_reverse.clear();
        m_subtotals.clear();
        cellBack.clear();
        cellFore.clear();
        colFore.clear();
    }

    // Packs row and column into one number: row 2, column 3 gives 0x0000000200000003. The casts to
    // 32 bits keep a column of -1 from spilling into the row's half. setCellForeColor() takes the
    // column back out of the low half.
    static quint64 key(int row, int col) { return (quint64(quint32(row)) << 32) | quint32(col); }

    // The settings from here on are held by logical column, so they stay with their column when
    // the user moves it.
    QHash<int, QString> captions;
    QHash<int, QString> formats;
    QSet<int> keepDecimalCols;
    // Entries parted by "|". A leading "|" means that other values may be typed as well.
    QHash<int, QString> comboLists;
    QSet<int> checkCols;
    QSet<int> maskedCols;
    // The widths asked for, which may be smaller than those on screen, because applyWidth() widens
    // a column to show its caption.
    QHash<int, int> widths;  // twips
    // A missing or zero entry means that typing is not limited.
    QHash<int, int> editMaxLengths;
    QSet<int> mergeCols;
    bool mergeColsSet = false;  // no flag set yet: every column merges

    bool merges(int logical) const { return !mergeColsSet || mergeCols.contains(logical); }

    // Orders the rows by a column's values as shown (numbers by value, before texts;
    // texts without regard to case); the records stay where they are in the source.
    void sortRows(int logical, Qt::SortOrder order)
    {
        // Subtotals belong to the order they were built in, and a sort would put a list of records
        // alone in place of the map, so a grid with subtotals is left as it is.
        if (!source() || !m_subtotals.isEmpty())
            return;
        const int records = source()->recordCount();
        struct Key {
            int kind;  // 0 empty, 1 number, 2 text
            double number;
            QString text;
        };
        QList<Key> keys;
        keys.reserve(records);
        for (int r = 0; r < records; ++r) {
            // What the cell shows, a number in the region's form.
            const QString t = display(r, logical).trimmed();
            // A text counts as a number only if it can be read as one. Then 9 comes before 10,
            // where a comparison of texts would put "10" first.
            const std::optional<double> n = text::typedNumber(t);
            keys.append(t.isEmpty() ? Key{0, 0, QString()} : n ? Key{1, *n, QString()} : Key{2, 0, t.toCaseFolded()});
        }
        QList<int> rows(records);
        std::iota(rows.begin(), rows.end(), 0);
        const bool ascending = order == Qt::AscendingOrder;
        // For a descending order the two keys change places instead of the result being negated,
        // so equal values still compare as equal and keep the source's order. The texts "10", "b",
        // "", "9" sort as "", "9", "10", "b" when ascending and exactly the other way round when
        // descending.
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            const Key &x = keys[ascending ? a : b];
            const Key &y = keys[ascending ? b : a];
            if (x.kind != y.kind)
                return x.kind < y.kind;
            return x.kind == 1 ? x.number < y.number : x.text < y.text;
        });
        beginResetModel();
        m_map = rows;
        m_reverse.clear();
        // The reverse hash is filled again from the new order, so that rowOf() finds the source's
        // current record in its new row.
        for (int row = 0; row < records; ++row)
            m_reverse.insert(rows[row], row);
        // The cells' own colours belonged to the rows' old places.
        cellBack.clear();
        // Colours of whole columns stay, since they do not depend on the order of the rows.
        cellFore.clear();
        endResetModel();
    }
    QHash<quint64, OleColor> cellBack;
    QHash<quint64, OleColor> cellFore;
    QHash<int, OleColor> colFore;  // a whole column's text colour, under the cells' own

    OleColor foreOf(int row, int logical) const
    {
        // A cell's own entry wins even when it is 0, so setting 0 on a cell hides its column's
        // colour and gives back the default text colour.
        const auto it = cellFore.constFind(key(row, logical));
        return it != cellFore.constEnd() ? *it : colFore.value(logical, 0);
    }

private:
    DataGrid *m_grid;
    QList<int> m_map;  // empty while every row is a record
    // The row of each record, filled whenever m_map is.
    QHash<int, int> m_reverse;
    QList<SubtotalRow> m_subtotals;
    // Set only around the source's update() call in store(); reload() then does nothing.
    bool m_storing = false;
};

namespace {

// The entries of a column's list; a list that begins with "|" takes typed values too.
QStringList listEntries(const QString &list)
{
    // Both "|Red|Blue" and "Red|Blue" give the entries Red and Blue; without the cut, the first
    // would begin with an empty entry.
    return (list.startsWith(QLatin1Char('|')) ? list.mid(1) : list).split(QLatin1Char('|'));
}

// How wide a cell's list editor must be to show what it holds whole: the cell's value,
// its text and each entry of its list, beside its arrow and frame.
int widthToShowWhole(const QComboBox *combo, const QString &value)
{
    // The stored value is measured apart from the box's current text, since the text may already
    // have been changed.
    int widest = qMax(combo->fontMetrics().horizontalAdvance(value),
                      combo->fontMetrics().horizontalAdvance(combo->currentText()));
    for (int i = 0; i < combo->count(); ++i)
        widest = qMax(widest, combo->fontMetrics().horizontalAdvance(combo->itemText(i)));
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    // The edit field keeps a margin of 2 pixels each side and a pixel for the cursor.
    int text = widest + 5;
    if (const QLineEdit *line = combo->lineEdit())
        text += line->textMargins().left() + line->textMargins().right();
    // What the style takes for frame and arrow is the box's width less its edit field's. If the
    // box is 100 wide with a field of 78, a widest text of 60 needs 60 + 5 + 22 = 87 pixels,
    // before any text margins.
    return text + option.rect.width() - field.width();
}

// The drop-down lists of the columns that have one. An editor shows the value stored
// even where its list does not offer it, and hands back only what the user changed:
// what was picked, or what was typed as it was typed (a list that takes only its own
// values has the grid ask whether the column takes it).
class ComboListDelegate : public QStyledItemDelegate {
public:
    using Prepare = std::function<void(QWidget *editor, const QModelIndex &index)>;
    using Commit = std::function<void(const QModelIndex &index, const QString &text)>;

    // The lists are the model's own, held by pointer, so a list set later is used the next time an
    // editor opens. The model must live as long as the delegate.
    ComboListDelegate(const QHash<int, QString> *lists, Prepare prepare, Commit commit, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_lists(lists)
        , m_prepare(std::move(prepare))
        , m_commit(std::move(commit))
    {
    }

    // A column with a list gets a combo box, and any other the default editor. Both then pass
    // through the prepare step, where the grid sets the length limit and the key filter.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QString list = m_lists->value(index.column());
        QWidget *editor = nullptr;
        if (list.isEmpty()) {
            editor = QStyledItemDelegate::createEditor(parent, option, index);
        } else {
            auto *combo = new QComboBox(parent);
            combo->setObjectName(QStringLiteral("comboList"));
            // Keys type into the cell, never search the list for an entry to put in place
            // of what is typed.
            makeEditable(combo);
            combo->addItems(listEntries(list));
            editor = combo;
        }
        if (editor && m_prepare)
            m_prepare(editor, index);
        return editor;
    }

    // A list editor in a column narrower than its text grows to the right, within the
    // grid's window, so that what it holds shows whole.
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override
    {
        // The base call first gives the editor the cell's rectangle, which the width is then
        // measured from.
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        const auto *combo = qobject_cast<QComboBox *>(editor);
        const QWidget *area = editor->parentWidget();
        if (!combo || !area)
            return;
        const QRect cell = editor->geometry();
        const int wanted = widthToShowWhole(combo, index.data(kTypedRole).toString());
        if (wanted <= cell.width())
            return;
        // In an area 300 wide, a cell at 250 whose editor needs 120 would end at 369, so the
        // editor is moved left to start at 180. One needing 400 is cut to 300 and starts at 0.
        QRect wider(cell.topLeft(), QSize(qMin(wanted, area->width()), cell.height()));
        if (wider.right() >= area->width())
            wider.moveRight(area->width() - 1);
        editor->setGeometry(wider);
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            const QString current = index.data(kTypedRole).toString();
            // The list's current entry follows the text: Return in the box takes the
            // entry as current, and it must be the stored value's, not the first.
            combo->setCurrentIndex(combo->findText(current, Qt::MatchExactly));
            combo->setEditText(current);
            combo->lineEdit()->selectAll();  // a key that opens the editor types over the text
            return;
        }
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            // The line gets the region's form of the value rather than the edit role's, so that
            // commitEdit() sees an untouched editor as unchanged.
            line->setText(index.data(kTypedRole).toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            // The text goes to the grid's commitEdit() instead of the model, so that the list
            // check, ValidateEdit and the messages are not passed by. The line editor below takes
            // the same way.
            m_commit(index, combo->currentText());
            return;
        }
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            m_commit(index, line->text());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    const QHash<int, QString> *m_lists;
    Prepare m_prepare;
    Commit m_commit;
};

}  // namespace

// Builds the model, the delegate and the header's connections. Until setEditable() and
// setDataSource() are called, the grid is empty and cannot be edited.
DataGrid::DataGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new DataGridModel(this))
{
    setModel(m_model);
    setItemDelegate(new ComboListDelegate(
        &m_model->comboLists, [this](QWidget *editor, const QModelIndex &index) { prepareEditor(editor, index); },
        [this](const QModelIndex &index, const QString &text) { commitEdit(index, text); }, this));
    verticalHeader()->hide();
    // The rows share one fixed height; cellGeometry() and RowHeight() rely on this and use the
    // default section size for any data row.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(twipsToPixels(270));
    verticalHeader()->setMinimumSectionSize(1);
    // A minimum of 0 lets a column be narrowed to nothing, which the grid treats as out of sight.
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(flexSelectionFree);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &DataGrid::AfterScroll);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &DataGrid::AfterScroll);
    // setModel() above gives the view a new selection model, so this connection has to come after
    // it.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &DataGrid::SelChange);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::headerClicked);
    // Moves made by setColPosition() are not reported, only the user's.
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, [this](int, int, int newVisual) {
        if (!m_layingOut)
            emit AfterMoveColumn(newVisual, newVisual);
    });
    // Only a resize by the user is remembered here and reported. Widths the grid sets itself carry
    // m_layingOut, so a column widened for its caption keeps the smaller width that was asked for.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logicalCol, int, int newSize) {
        if (m_layingOut || !horizontalHeader()->isVisible())
            return;
        m_model->widths.insert(logicalCol, pixelsToTwips(newSize));
        emit AfterUserResize(0, horizontalHeader()->visualIndex(logicalCol));
    });
}

DataGrid::~DataGrid() = default;

void DataGrid::setDataSource(db::RecordSource *source)
{
    // The grid must stop listening to the old source, or that source's moves would still shift the
    // current cell.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        connect(source, &db::RecordSource::recordsChanged, this, &DataGrid::sourceReloaded);
        connect(source, &db::RecordSource::repositioned, this, &DataGrid::sourceMoved);
    }
    // Runs for a null source too, which empties the grid.
    sourceReloaded();
}

void DataGrid::sourceReloaded()
{
    const int before = m_model->columnCount();
    // Read afresh, the rows come in the source's order again.
    if (m_model->reload())
        horizontalHeader()->setSortIndicatorShown(false);
    if (m_model->columnCount() != before)
        for (int c = 0; c < m_model->columnCount(); ++c)
            applyWidth(c);
    // A reset leaves no current cell, so it is set again from the source's position before
    // listeners are told.
    sourceMoved();
    emit AfterDataRefresh();
}

// Brings the current cell to the source's current record and keeps the column if it can be seen.
// Nothing happens while the grid itself is moving the source, or when that record has no row.
void DataGrid::sourceMoved()
{
    if (m_syncing || !m_source)
        return;
    const int row = m_model->rowOf(m_source->absolutePosition());
    if (row < 0)
        return;
    int col = currentIndex().isValid() ? currentIndex().column() : -1;
    if (col < 0 || isColumnHidden(col) || columnWidth(col) == 0)
        col = firstShownLogical();
    if (currentIndex().row() == row && currentIndex().column() == col)
        return;
    // The flag stops currentChanged() from moving the source again in answer.
    m_syncing = true;
    setCurrentIndex(m_model->index(row, col));
    m_syncing = false;
}

// The way back from sourceMoved(): a new current cell moves the source to its record. The change
// is then reported in the grid's numbering.
void DataGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (!current.isValid())
        return;
    const int row = current.row() + m_fixedRows;
    const int col = horizontalHeader()->visualIndex(current.column());
    if (!m_syncing && m_source) {
        // A subtotal row has no record, so the source stays on the one it had.
        const int record = m_model->recordOf(current.row());
        if (record >= 0 && record != m_source->absolutePosition()) {
            m_syncing = true;
            m_source->moveTo(record);
            m_syncing = false;
        }
    }
    // Compared with the last position reported, so setting the same cell again, for example after
    // a reload, sends nothing.
    if (row != m_lastRow || col != m_lastCol) {
        const int oldRow = m_lastRow;
        const int oldCol = m_lastCol;
        // The new position is kept before the signals go out, so a listener that moves the cell
        // again starts from the right one. All three signals are sent when the cell has already
        // moved.
        m_lastRow = row;
        m_lastCol = col;
        emit BeforeRowColChange(oldRow, oldCol, row, col);
        emit AfterRowColChange(oldRow, oldCol, row, col);
        emit RowColChange();
    }
}

void DataGrid::mouseReleaseEvent(QMouseEvent *event)
{
    QTableView::mouseReleaseEvent(event);
    // A click counts only on a cell, not on the empty area below the rows, while MouseUp is sent
    // in either case.
    if (isEnabled() && indexAt(event->position().toPoint()).isValid())
        emit Click();
    emit MouseUp(mouseButtonCode(event->button()), shiftState(event->modifiers()));
}

void DataGrid::mousePressEvent(QMouseEvent *event)
{
    // Sent before the view handles the press, so a listener still finds the earlier current cell.
    emit MouseDown(mouseButtonCode(event->button()), shiftState(event->modifiers()));
    QTableView::mousePressEvent(event);
}

void DataGrid::keyPressEvent(QKeyEvent *event)
{
    int code = keyCodeOf(event);
    // A key that a control lying on the grid left unhandled (a filter combo's Shift, a
    // cell editor's Return) is no key of the grid's own.
    const QWidget *focus = QApplication::focusWidget();
    const bool fromChild = focus && focus != this && isAncestorOf(focus);
    if (code != 0 && !fromChild) {
        // A listener can set the code to 0 to swallow the key; the view then never sees it.
        emit KeyDown(code, shiftState(event->modifiers()));
        if (code == 0) {
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

// Takes an editor's text through the checks and into the source. It ends in one of three ways:
// stored; refused with a message and the old value kept; or, when the source reports an error,
// refused with the typing put back into the cell. m_commitRefused tells commitOpenEditor() which
// it was.
void DataGrid::commitEdit(const QModelIndex &index, const QString &text)
{
    m_commitRefused = false;
    // An editor opened and left as it was writes nothing.
    if (text == index.data(kTypedRole).toString())
        return;
    const int col = horizontalHeader()->visualIndex(index.column());
    // The messages name the column by its caption, or by its field name when it has none.
    QString column = m_model->caption(index.column()).trimmed();
    if (column.isEmpty())
        column = ColKey(col);
    QString message;
    // A list of the values the column takes: a value typed that it lacks is refused
    // unless the window's own rule for the column takes it.
    const QString list = m_model->comboLists.value(index.column());
    if (!list.isEmpty() && !list.startsWith(QLatin1Char('|')) && !listEntries(list).contains(text))
        message = text.trimmed().isEmpty()
            ? QStringLiteral("%1 cannot be left empty: pick one of its values from the list. It keeps the value it had.")
                  .arg(column)
            : QStringLiteral("\"%1\" is not one of the values of %2: pick one from the list. It keeps the value it had.")
                  .arg(text, column);
    // Listeners get the message as it stands and can change it: clearing it lets through a value
    // that the list lacks, and filling it refuses one that passed.
    emit ValidateEdit(index.row() + m_fixedRows, col, text, message);
    if (message.isEmpty()) {
        // Cleared first, so that an error found after the attempt belongs to this value and not to
        // an earlier one.
        if (m_source)
            m_source->clearError();
        if (m_model->setData(index, text, Qt::EditRole))
            return;
        // The file refused the value (another program writing to it, a full disk): the
        // typing is not wrong, and comes back into the cell to be entered again.
        m_commitRefused = true;
        if (const QString why = m_source ? m_source->lastError() : QString(); !why.isEmpty()) {
            refuseEdit(QPersistentModelIndex(index), text,
                       QStringLiteral("\"%1\" could not be stored in %2.\n\n%3\n\nWhat you typed stays in the cell: "
                                      "enter it again, or press Esc to leave the value stored.")
                           .arg(text, column, why));
            return;
        }
        // The source gave no error here, so the value was turned down before or without one. In a
        // date column this is mostly a text that cannot be read as a date, hence its own message.
        const QString format = m_model->formats.value(index.column());
        message = !format.isEmpty() && !isDigitPattern(format)
            ? QStringLiteral("\"%1\" is not a date. %2 keeps the date it had.").arg(text, column)
            : QStringLiteral("\"%1\" could not be stored in %2. It keeps the value it had.").arg(text, column);
    }
    m_commitRefused = true;
    // Said once the editor has closed: a message box would take the focus from it.
    QTimer::singleShot(0, this, [this, message] {
        platform::services().prompts().inform(message, m_messageTitle, platform::Prompts::Icon::Exclamation);
    });
}

void DataGrid::refuseEdit(const QPersistentModelIndex &cell, const QString &text, const QString &message)
{
    // From here until reopenRefused() takes the cell off the list, isRefusing() is true and
    // commitOpenEditor() reports failure, even though no editor is open.
    m_refusedEdits << cell;
    // Run from the event loop, after the current commit is over. The persistent index follows the
    // cell and turns invalid if the model is reset meanwhile.
    QTimer::singleShot(0, this, [this, cell, text, message] {
        // An editor still open (its value taken without closing it) closes first: losing
        // its focus to the message would store it again.
        if (QWidget *editor = cell.isValid() ? indexWidget(cell) : nullptr)
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        platform::services().prompts().inform(message, m_messageTitle, platform::Prompts::Icon::Exclamation);
        reopenRefused(cell, text);
    });
}

void DataGrid::reopenRefused(const QPersistentModelIndex &cell, const QString &text)
{
    // A message still on the screen would take the focus from an editor opened under it,
    // and its losing the focus would store the cell again.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != window()) {
        // Tries again every tenth of a second until the other modal window has gone. The cell
        // stays on the refused list all that time.
        QTimer::singleShot(100, this, [this, cell, text] { reopenRefused(cell, text); });
        return;
    }
    // Taken off before the cell is looked at, so that a cell that has vanished does not leave the
    // grid refusing for good.
    m_refusedEdits.removeOne(cell);
    // After a reset, or with the grid hidden, there is no cell to return to and the typed text is
    // dropped.
    if (!cell.isValid() || !isVisible())
        return;
    setCurrentIndex(cell);
    // Making the cell current does not by itself open an editor, and an editor already open must
    // not be opened again.
    if (!indexWidget(cell))
        edit(cell);
    // The typed text goes in after the editor has opened, because opening fills it with the stored
    // value.
    QWidget *editor = indexWidget(cell);
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        combo->setEditText(text);
    else if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setText(text);
    if (editor)
        editor->setFocus();
}

bool DataGrid::isRefusing() const
{
    return !m_refusedEdits.isEmpty();
}

// Stores what an open editor holds and tells whether the grid may be left. It returns true when
// nothing is open and no refused value waits to go back into its cell.
bool DataGrid::commitOpenEditor()
{
    QWidget *editor = state() == EditingState ? indexWidget(currentIndex()) : nullptr;
    if (!editor)
        return !isRefusing();
    // commitData() leads to commitEdit() before it returns, so the flag read below is this
    // commit's answer.
    m_commitRefused = false;
    commitData(editor);
    // The commit may already have closed the editor, for instance through a reset, so it is closed
    // only if it is still the cell's.
    if (indexWidget(currentIndex()) == editor)
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    return !m_commitRefused && !isRefusing();
}

void DataGrid::prepareEditor(QWidget *editor, const QModelIndex &index)
{
    const int row = index.row() + m_fixedRows;
    const int col = horizontalHeader()->visualIndex(index.column());
    // For a list editor the limit belongs to the line edit inside the box.
    QLineEdit *line = qobject_cast<QLineEdit *>(editor);
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        line = combo->lineEdit();
    // The limit holds what is typed; a longer value stored before is shown whole, not cut.
    if (const int limit = m_model->editMaxLengths.value(index.column()); line && limit > 0)
        line->setMaxLength(qMax(limit, int(index.data(kTypedRole).toString().size())));
    // Row and column are fixed as they were when the editor opened. A listener may change the key,
    // and the changed key is what goes back to the filter.
    setKeyPressFilter(editor, [this, row, col](int key, const QString &) {
        emit KeyPressEdit(row, col, key);
        return key;
    });
}

// Sorts by the clicked column, ascending at first and descending on the next click; a click on
// another column begins with ascending again. Only the view's rows move, not the source's records.
void DataGrid::headerClicked(int logicalCol)
{
    if (!(m_explorerBar & flexExSort) || !m_source)
        return;
    QHeaderView *header = horizontalHeader();
    const Qt::SortOrder order = header->isSortIndicatorShown() && header->sortIndicatorSection() == logicalCol
            && header->sortIndicatorOrder() == Qt::AscendingOrder
        ? Qt::DescendingOrder
        : Qt::AscendingOrder;
    m_model->sortRows(logicalCol, order);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(logicalCol, order);
    // The sort's reset dropped the current cell; this finds the same record again in its new row.
    sourceMoved();
}

int DataGrid::SelectedRows() const
{
    // The selection is a list of cells, so three selected cells of one row must count as one row.
    QSet<int> rows;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    for (const QModelIndex &index : selected)
        rows.insert(index.row());
    return int(rows.size());
}

int DataGrid::ColEditMaxLength(int col) const
{
    return m_model->editMaxLengths.value(logical(col));
}

void DataGrid::setColEditMaxLength(int col, int length)
{
    // A negative length is kept as 0, which sets no limit.
    const int c = logical(col);
    if (c >= 0)
        m_model->editMaxLengths.insert(c, qMax(0, length));
}

bool DataGrid::MergeCol(int col) const
{
    const int c = logical(col);
    // False until a first flag is set, although free merging then covers every column.
    return c >= 0 && m_model->mergeColsSet && m_model->mergeCols.contains(c);
}

void DataGrid::setMergeCol(int col, bool merge)
{
    const int c = logical(col);
    if (c < 0)
        return;
    // The first call ends the state in which every column merges. From then on only the flagged
    // ones do, so a first call with false leaves no column merging.
    m_model->mergeColsSet = true;
    if (merge)
        m_model->mergeCols.insert(c);
    else
        m_model->mergeCols.remove(c);
    viewport()->update();
}

void DataGrid::setExplorerBar(int setting)
{
    m_explorerBar = setting;
    // Moving and sorting are separate bits of the setting, so either can be on without the other.
    horizontalHeader()->setSectionsMovable(setting & flexExMove);
    horizontalHeader()->setSectionsClickable(setting & flexExSort);
}

void DataGrid::AutoSize(int col)
{
    const int c = logical(col);
    if (c < 0)
        return;
    // The flag keeps this from being reported as a resize by the user. The handler that would
    // remember the width is skipped too, so it is stored here by hand.
    m_layingOut = true;
    resizeColumnToContents(c);
    m_layingOut = false;
    m_model->widths.insert(c, pixelsToTwips(columnWidth(c)));
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (isEnabled())
        emit DblClick();
}

void DataGrid::setFixedRows(int rows)
{
    // One or two header rows. Both are drawn by a single header view of twice the height, and with
    // two the captions start at the top left.
    m_fixedRows = qBound(1, rows, 2);
    horizontalHeader()->setDefaultAlignment(m_fixedRows > 1 ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignCenter);
    setHeaderRowHeight(270);
}

void DataGrid::setHeaderRowHeight(int twips)
{
    // Rounded to pixels for one row and then multiplied, so that cellGeometry() can divide the
    // height evenly.
    horizontalHeader()->setFixedHeight(twipsToPixels(twips) * m_fixedRows);
    // The rows start below the new height at once, not at the next resize.
    updateGeometries();
}

void DataGrid::setFixedCols(int cols)
{
    m_fixedCols = qBound(0, cols, 1);
    // Fields shift by one logical column when the fixed column comes or goes. Formats, captions
    // and widths are held by logical column and do not shift, so the fixed column is to be set
    // before them.
    sourceReloaded();
}

int DataGrid::Rows() const
{
    return m_fixedRows + m_model->rowCount();
}

int DataGrid::Cols() const
{
    return m_model->columnCount();
}

int DataGrid::Row() const
{
    return currentIndex().isValid() ? currentIndex().row() + m_fixedRows : -1;
}

void DataGrid::setRow(int row)
{
    // A row that is not a data row leaves the current cell as it was.
    const int mr = modelRow(row);
    if (mr < 0 || mr >= m_model->rowCount())
        return;
    // The column is kept unless it is hidden, in which case the first visible one is taken.
    const int col = currentIndex().isValid() && !isColumnHidden(currentIndex().column()) ? currentIndex().column()
                                                                                         : firstShownLogical();
    setCurrentIndex(m_model->index(mr, col));
}

int DataGrid::Col() const
{
    return currentIndex().isValid() ? horizontalHeader()->visualIndex(currentIndex().column()) : -1;
}

void DataGrid::setCol(int col)
{
    if (col < 0 || col >= Cols())
        return;
    // Without a current cell, the first data row is used.
    const int mr = currentIndex().isValid() ? currentIndex().row() : 0;
    if (m_model->rowCount() > 0)
        setCurrentIndex(m_model->index(mr, logical(col)));
}

int DataGrid::recordOfRow(int row) const
{
    return m_model->recordOf(modelRow(row));
}

int DataGrid::rowOfRecord(int record) const
{
    // A record out of range has no row and gives -1, which must not be mistaken for a header row,
    // so the header rows are added only to a found row.
    const int mr = m_model->rowOf(record);
    return mr < 0 ? -1 : mr + m_fixedRows;
}

bool DataGrid::IsSubtotal(int row) const
{
    return m_model->subtotal(modelRow(row)) != nullptr;
}

bool DataGrid::IsSelected(int row) const
{
    const int mr = modelRow(row);
    if (mr < 0 || mr >= m_model->rowCount())
        return false;
    // One selected cell is enough for the row to count as selected.
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return std::any_of(selected.cbegin(), selected.cend(), [mr](const QModelIndex &i) { return i.row() == mr; });
}

void DataGrid::setSelected(int row, bool selected)
{
    const int mr = modelRow(row);
    if (mr < 0 || mr >= m_model->rowCount())
        return;
    // The flag for rows spreads the change from the first cell to the whole row, and the selection
    // of other rows stays.
    selectionModel()->select(m_model->index(mr, 0), (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect)
                                                         | QItemSelectionModel::Rows);
}

int DataGrid::firstShownLogical() const
{
    // The current cell keeps off hidden columns and those narrowed to nothing, so that
    // the keys move it and the user sees it.
    for (int col = m_fixedCols; col < Cols(); ++col)
        if (!isColumnHidden(logical(col)) && columnWidth(logical(col)) > 0)
            return logical(col);
    // With no visible column, the first one after the fixed column is taken even though it is
    // hidden, or 0 if there are no fields.
    return m_model->columnCount() > m_fixedCols ? logical(m_fixedCols) : 0;
}

// Turns a shown position into the model's column, or -1 when out of range. If the user drags
// column 3 to position 1, logical(1) is 3. The public methods pass their column through here
// before they touch the model.
int DataGrid::logical(int col) const
{
    return col < 0 || col >= Cols() ? -1 : horizontalHeader()->logicalIndex(col);
}

int DataGrid::fieldOf(int logicalCol) const
{
    // A fixed column gives a negative number, which callers must test before asking the source.
    return logicalCol - m_fixedCols;
}

// The stored text of a cell, without its format. Row 0 gives the caption, and a second header row
// is always empty.
QString DataGrid::TextMatrix(int row, int col) const
{
    const int c = logical(col);
    if (c < 0)
        return QString();
    if (row == 0)
        return m_model->caption(c);
    if (row < m_fixedRows)
        return QString();
    const int mr = modelRow(row);
    if (mr >= m_model->rowCount())
        return QString();
    return m_model->data(m_model->index(mr, c), Qt::EditRole).toString();
}

QString DataGrid::TextDisplay(int row, int col) const
{
    const int c = logical(col);
    if (c < 0 || row < m_fixedRows)
        return TextMatrix(row, col);
    const int mr = modelRow(row);
    // The formatted text in full: a masked column is not turned into bullets here, and a cell
    // blanked by merging still gives its value.
    return mr < m_model->rowCount() ? m_model->display(mr, c) : QString();
}

bool DataGrid::setCellValue(int row, int col, const QVariant &value)
{
    const int c = logical(col);
    // Writes without the list check, ValidateEdit or any message to the user; a refusal shows only
    // in the result. AfterEdit is still raised on success.
    return c >= 0 && m_model->store(modelRow(row), c, value);
}

QString DataGrid::ColKey(int col) const
{
    const int c = logical(col);
    const int field = fieldOf(c);
    return c >= 0 && field >= 0 && m_source ? m_source->fieldName(field) : QString();
}

int DataGrid::ColIndex(const QString &key) const
{
    if (!m_source)
        return -1;
    const int field = m_source->fieldIndex(key);
    // The result is the shown position, so it is out of date once a column has been moved.
    return field < 0 ? -1 : horizontalHeader()->visualIndex(field + m_fixedCols);
}

void DataGrid::setColPosition(int col, int position)
{
    if (col < 0 || col >= Cols() || position < 0 || position >= Cols())
        return;
    // Keeps AfterMoveColumn for the user's own moves.
    m_layingOut = true;
    horizontalHeader()->moveSection(col, position);
    m_layingOut = false;
}

// Sets captions by shown position from a list parted by "|". "Name|Amount" on three columns titles
// the first two and blanks the third. It also sets the width of each titled column, so widths of
// the caller's own have to be set afterwards.
void DataGrid::setFormatString(const QString &format)
{
    const QStringList parts = format.split(QLatin1Char('|'));
    const QFontMetrics metrics(horizontalHeader()->font());
    for (int col = 0; col < Cols(); ++col) {
        const int c = logical(col);
        if (col < parts.size()) {
            QString caption = parts[col];
            caption.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            // Stored before the width is worked out, because leastWidth() reads the caption from
            // the model.
            m_model->captions.insert(c, caption);
            int widest = 0;
            for (const QString &line : caption.split(QLatin1Char('\n')))
                widest = qMax(widest, metrics.horizontalAdvance(line));
            m_model->widths.insert(c, pixelsToTwips(qMax(widest + 8, leastWidth(c))));
            applyWidth(c);
        } else {
            // An empty caption is stored instead of none, or the header would fall back to the
            // field's name. The width stays.
            m_model->captions.insert(c, QString());
        }
    }
    emit m_model->headerDataChanged(Qt::Horizontal, 0, qMax(0, Cols() - 1));
}

QString DataGrid::ColCaption(int col) const
{
    const int c = logical(col);
    return c < 0 ? QString() : m_model->caption(c);
}

int DataGrid::ColWidth(int col) const
{
    const int c = logical(col);
    if (c < 0)
        return 0;
    // The width asked for, not the one on screen, which may be larger to show the caption.
    return m_model->widths.value(c, pixelsToTwips(horizontalHeader()->defaultSectionSize()));
}

void DataGrid::setColWidth(int col, int twips)
{
    const int c = logical(col);
    if (c < 0)
        return;
    m_model->widths.insert(c, qMax(0, twips));
    applyWidth(c);
}

// Puts a column's remembered width on screen, or looks again at the present width if none is
// remembered. A remembered 20 pixels under a caption that needs 46 shows as 46, while the
// remembered value stays 20.
void DataGrid::applyWidth(int c)
{
    int width = 0;
    if (m_model->widths.contains(c))
        width = twipsToPixels(m_model->widths.value(c));
    else if (!isColumnHidden(c))
        width = columnWidth(c);
    else
        return;
    // A column narrowed to nothing stays out of sight; any other shows its caption whole.
    if (width > 0)
        width = qMax(width, leastWidth(c));
    // Avoids a needless resize of the header.
    if (width == columnWidth(c))
        return;
    m_layingOut = true;
    setColumnWidth(c, width);
    m_layingOut = false;
}

// The least width that shows the caption's longest line and, in a date column, any month's date.
// It measures with the current style and fonts, so changeEvent() applies the widths again when
// these change.
int DataGrid::leastWidth(int c) const
{
    int least = 0;
    const QHeaderView *header = horizontalHeader();
    // With the header hidden, captions ask for no room.
    if (!header->isHidden()) {
        QStyleOptionHeader option;
        option.initFrom(header);
        option.section = c;
        option.textAlignment = header->defaultAlignment();
        for (const QString &line : m_model->caption(c).split(QLatin1Char('\n'))) {
            // The blanks that pad a caption in a format string ask for no room.
            if (line.trimmed().isEmpty())
                continue;
            option.text = line.trimmed();
            least = qMax(least, header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width());
        }
    }
    // A date column holds a date whole, in its format and the grid's font.
    if (const QString format = m_model->formats.value(c); !format.isEmpty() && !isDigitPattern(format)) {
        // The style's margin and one pixel on each side, and two pixels more: a style margin of 2
        // gives 2 * 3 + 2 = 8.
        const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
        // Month names differ in width, so all twelve are tried, with a day of two digits.
        for (int month = 1; month <= 12; ++month)
            least = qMax(least, fontMetrics().horizontalAdvance(text::formatDate(QDate(2000, month, 28), format)) + margin);
    }
    return least;
}

void DataGrid::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        for (int c = 0; c < m_model->columnCount(); ++c)
            applyWidth(c);
}

bool DataGrid::ColHidden(int col) const
{
    const int c = logical(col);
    // A column that does not exist counts as hidden.
    return c < 0 || isColumnHidden(c);
}

void DataGrid::setColHidden(int col, bool hidden)
{
    const int c = logical(col);
    if (c < 0)
        return;
    // A hidden column without a remembered width is passed over by applyWidth(), so the width is
    // applied when the column is shown again. Hiding the current cell's column moves the cell to a
    // visible one, or the keys would move a cell that cannot be seen.
    setColumnHidden(c, hidden);
    if (!hidden)
        applyWidth(c);
    else if (currentIndex().isValid() && currentIndex().column() == c)
        setCurrentIndex(m_model->index(currentIndex().row(), firstShownLogical()));
}

QString DataGrid::ColFormat(int col) const
{
    return m_model->formats.value(logical(col));
}

void DataGrid::setColFormat(int col, const QString &format)
{
    const int c = logical(col);
    if (c < 0)
        return;
    // The format comes before the width, since a date format raises the least width of the column.
    m_model->formats.insert(c, format);
    applyWidth(c);
    viewport()->update();
}

void DataGrid::setColKeepsDecimals(int col)
{
    const int c = logical(col);
    if (c < 0)
        return;
    m_model->keepDecimalCols.insert(c);
    viewport()->update();
}

QString DataGrid::ColComboList(int col) const
{
    return m_model->comboLists.value(logical(col));
}

void DataGrid::setColComboList(int col, const QString &list)
{
    const int c = logical(col);
    // An editor already open keeps its old entries, as the list is read when an editor is made.
    if (c >= 0)
        m_model->comboLists.insert(c, list);
}

bool DataGrid::ColCheckBox(int col) const
{
    return m_model->checkCols.contains(logical(col));
}

void DataGrid::setColCheckBox(int col, bool checkBox)
{
    setColumnMark(m_model->checkCols, col, checkBox);
}

bool DataGrid::ColMasked(int col) const
{
    return m_model->maskedCols.contains(logical(col));
}

void DataGrid::setColMasked(int col, bool masked)
{
    setColumnMark(m_model->maskedCols, col, masked);
}

// Shared by the check box and masked settings: adds the column to a set or takes it out, and
// repaints.
void DataGrid::setColumnMark(QSet<int> &marked, int col, bool on)
{
    const int c = logical(col);
    if (c < 0)
        return;
    if (on)
        marked.insert(c);
    else
        marked.remove(c);
    viewport()->update();
}

void DataGrid::setEditable(int editable)
{
    m_editable = editable;
    // Triggers decide how an editor is opened, while the model's flags() decides which cells allow
    // it. Both go by m_editable, so they change together.
    applyEditTriggers();
}

void DataGrid::applyEditTriggers()
{
    setEditTriggers(m_editable == flexEDNone
                        ? QAbstractItemView::NoEditTriggers
                        : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                              | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
}

// Free selection works by single cells, and the other modes by whole rows. Several rows can be
// selected only in list box mode.
void DataGrid::setSelectionMode(int mode)
{
    m_selection = mode;
    setSelectionBehavior(mode == flexSelectionFree ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    QTableView::setSelectionMode(mode == flexSelectionListBox ? QAbstractItemView::ExtendedSelection
                                                              : QAbstractItemView::SingleSelection);
}

void DataGrid::setMergeCells(int merge)
{
    m_merge = merge;
    viewport()->update();
}

void DataGrid::setRedraw(bool redraw)
{
    setUpdatesEnabled(redraw);
}

OleColor DataGrid::CellBackColor(int row, int col) const
{
    // Gives 0 both for a cell without a colour and for one out of range.
    return m_model->cellBack.value(DataGridModel::key(modelRow(row), logical(col)), 0);
}

void DataGrid::setCellBackColor(int row, int col, OleColor color)
{
    const int mr = modelRow(row);
    const int c = logical(col);
    if (mr < 0 || mr >= m_model->rowCount() || c < 0)
        return;
    // Held by row, so the colour is lost at the next reload, sort or building of subtotals and has
    // to be set again.
    m_model->cellBack.insert(DataGridModel::key(mr, c), color);
    emit m_model->dataChanged(m_model->index(mr, c), m_model->index(mr, c));
}

OleColor DataGrid::CellForeColor(int row, int col) const
{
    return m_model->foreOf(modelRow(row), logical(col));
}

void DataGrid::setCellForeColor(int row1, int col1, int row2, int col2, OleColor color)
{
    // The range is cut to the rows and columns that exist, so a caller may pass more; a range with
    // no data row does nothing.
    const int first = qMax(0, modelRow(row1));
    const int last = qMin(m_model->rowCount() - 1, modelRow(row2));
    if (first > last)
        return;
    QList<int> cols;
    for (int col = qMax(0, col1); col <= col2 && col < Cols(); ++col)
        cols << logical(col);
    // With five data rows and a range over all of them, one colour is stored for each column
    // instead of five. Subtotal rows keep their own text colour either way.
    if (first == 0 && last == m_model->rowCount() - 1) {
        // Every row: the column's colour, in place of its cells' own.
        for (const int c : std::as_const(cols)) {
            m_model->colFore.insert(c, color);
            // A cell's own colour would win over the column's, so those of this column are
            // removed. The low 32 bits of the key are the column, and erase() hands back the next
            // entry to go on with.
            for (auto it = m_model->cellFore.begin(); it != m_model->cellFore.end();)
                it = int(it.key() & 0xffffffffu) == c ? m_model->cellFore.erase(it) : std::next(it);
        }
    } else {
        // For part of the rows each cell gets its own entry, over any colour of the column.
        for (int mr = first; mr <= last; ++mr)
            for (const int c : std::as_const(cols))
                m_model->cellFore.insert(DataGridModel::key(mr, c), color);
    }
    emit m_model->dataChanged(m_model->index(first, 0), m_model->index(last, m_model->columnCount() - 1));
}

void DataGrid::setCellForeColor(int row, int col, OleColor color)
{
    const int mr = modelRow(row);
    const int c = logical(col);
    if (mr < 0 || mr >= m_model->rowCount() || c < 0)
        return;
    m_model->cellFore.insert(DataGridModel::key(mr, c), color);
    emit m_model->dataChanged(m_model->index(mr, c), m_model->index(mr, c));
}

// A cell's rectangle in the grid widget's own coordinates, header rows included, so that controls
// can be laid over it. It moves with scrolling and can lie outside the visible area.
QRect DataGrid::cellGeometry(int row, int col) const
{
    const int c = logical(col);
    if (c < 0)
        return QRect();
    const int x = viewport()->x() + columnViewportPosition(c);
    const int rowHeight = verticalHeader()->defaultSectionSize();
    if (row < m_fixedRows) {
        // The header is one view, so a second header row is taken as the lower half of it: at a
        // height of 36, row 1 starts 18 pixels below row 0.
        const int headerRow = horizontalHeader()->height() / m_fixedRows;
        return QRect(x, horizontalHeader()->y() + headerRow * row, columnWidth(c), headerRow);
    }
    const int y = viewport()->y() + rowViewportPosition(modelRow(row));
    return QRect(x, y, columnWidth(c), rowHeight);
}

int DataGrid::ColPos(int col) const
{
    return pixelsToTwips(cellGeometry(0, col).x());
}

int DataGrid::RowPos(int row) const
{
    // The column does not matter for the height; 0 stands in when there is no current cell.
    return pixelsToTwips(cellGeometry(row, qMax(0, Col())).y());
}

int DataGrid::RowHeight(int row) const
{
    if (row < m_fixedRows)
        return pixelsToTwips(horizontalHeader()->height() / m_fixedRows);
    return pixelsToTwips(verticalHeader()->defaultSectionSize());
}

void DataGrid::Subtotal(int groupOn, int totalOn, const QString &caption, OleColor backColor, OleColor foreColor,
                        int matchFrom)
{
    // Columns out of range leave the rows as they are.
    if (groupOn < 0 || groupOn >= Cols() || totalOn < 0 || totalOn >= Cols())
        return;
    // Starts from the plain records each time, so a second call replaces the first one's rows and
    // drops cell colours set before it.
    m_model->buildSubtotals(groupOn, totalOn, caption, backColor, foreColor, matchFrom);
    // Building the rows resets the model, so the current cell is set again on the source's record,
    // which may now stand further down.
    sourceMoved();
}

void DataGrid::GrandTotalCount(int countOn, const QString &format, const QString &caption, OleColor backColor,
                               OleColor foreColor, bool bold)
{
    const int c = logical(countOn);
    if (c < 0)
        return;
    // Replaces subtotals built before, as both kinds of row share the model's one list, and clears
    // the cell colours as well.
    m_model->buildGrandCount(c, format, caption, backColor, foreColor, bold);
    sourceMoved();
}

}  // namespace ui

#include "moc_DataGrid.cpp"
