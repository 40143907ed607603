#include "FlexGrid.h"

#include "EditableCombo.h"

#include "Icons.h"
#include "Twips.h"
#include "common/text/NumberFormat.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

namespace ui {

// The table model the views read: the grid's cells, their colours, fonts and alignment.
class FlexGridModel : public QAbstractTableModel {
public:
    explicit FlexGridModel(FlexGrid *grid)
        : QAbstractTableModel(grid)
        , m_grid(*grid)
        , m_owner(grid)
    {
    }

    using QAbstractTableModel::beginInsertRows;
    using QAbstractTableModel::beginRemoveRows;
    using QAbstractTableModel::beginResetModel;
    using QAbstractTableModel::endInsertRows;
    using QAbstractTableModel::endRemoveRows;
    using QAbstractTableModel::endResetModel;

    // The persistent indexes (a view's current cell, its selection, an open editor)
    // follow their rows to where they went.
    void reorderRows(int first, const QList<int> &place, const std::function<void()> &move)
    {
        emit layoutAboutToBeChanged({}, VerticalSortHint);
        move();
        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        to.reserve(from.size());
        for (const QModelIndex &i : from)
            to << (i.row() >= first ? index(place[i.row() - first], i.column()) : i);
        changePersistentIndexList(from, to);
        emit layoutChanged({}, VerticalSortHint);
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_grid.Rows();
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_grid.Cols();
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // Fixed cells are headings: the cursor and the selection pass them by.
        if (!index.isValid() || m_grid.isFixedCell(index.row(), index.column()))
            return Qt::NoItemFlags;
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (m_grid.Editable() == FlexGridData::flexEDKbdMouse)
            flags |= isCheckCell(index.row(), index.column()) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
        return flags;
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        const int r = index.row();
        const int c = index.column();
        if (!(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
            return false;
        if (role == Qt::CheckStateRole && isCheckCell(r, c))
            m_owner->setCellChecked(r, c, value.toInt() == Qt::Checked);
        else if (role == Qt::EditRole && !isCheckCell(r, c))
            m_owner->setTextMatrix(r, c, value.toString());
        else
            return false;
        // Said once the commit is over and the editor has closed: a listener that shows a
        // message or reads the grid again must not do so inside the commit.
        QTimer::singleShot(0, m_owner, [owner = m_owner, cell = QPersistentModelIndex(index)] {
            if (cell.isValid())
                emit owner->AfterEdit(cell.row(), cell.column());
        });
        return true;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        const int r = index.row();
        const int c = index.column();
        if (!index.isValid() || !m_grid.isValidCell(r, c))
            return QVariant();
        const bool fixed = m_grid.isFixedCell(r, c);
        switch (role) {
        case Qt::DisplayRole:
            return isCheckCell(r, c) ? QVariant() : QVariant(m_grid.TextDisplay(r, c));
        case Qt::EditRole:
            return m_grid.TextMatrix(r, c);
        case Qt::CheckStateRole:
            if (const int mark = m_grid.CellCheckBox(r, c); mark != FlexGridData::flexNoCheckbox)
                return mark == FlexGridData::flexChecked ? Qt::Checked : Qt::Unchecked;
            if (!isCheckCell(r, c))
                return QVariant();
            return m_grid.CellChecked(r, c) ? Qt::Checked : Qt::Unchecked;
        case Qt::FontRole: {
            QFont font(m_grid.CellFontName(r, c));
            font.setPointSizeF(m_grid.CellFontSize(r, c));
            font.setBold(m_grid.CellFontBold(r, c) || m_grid.FontBold());
            font.setItalic(m_grid.CellFontItalic(r, c) || m_grid.FontItalic());
            font.setUnderline(m_grid.CellFontUnderline(r, c) || m_grid.FontUnderline());
            font.setStrikeOut(m_grid.FontStrikethru());
            return font;
        }
        case Qt::BackgroundRole: {
            OleColor color = m_grid.CellBackColor(r, c);
            const bool alternate = (r - m_grid.FixedRows()) % 2 == 1 && m_grid.BackColorAlternate() != 0;
            if (color == 0)
                color = fixed ? m_grid.BackColorFixed() : alternate ? m_grid.BackColorAlternate() : m_grid.BackColor();
            return QBrush(colorFromOle(color));
        }
        case Qt::ForegroundRole: {
            OleColor color = m_grid.CellForeColor(r, c);
            if (color == 0)
                color = fixed ? m_grid.ForeColorFixed() : m_grid.ForeColor();
            return QBrush(colorFromOle(color));
        }
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(alignment(r, c));
        case Qt::DecorationRole:
            // A node of the outline shows whether it is folded.
            if (m_grid.OutlineBar() != 0 && c == m_grid.OutlineCol() && m_grid.IsSubtotal(r))
                return themeIcon(m_grid.IsCollapsed(r) ? QStringLiteral("list-add") : QStringLiteral("list-remove"));
            if (m_owner->m_pictures) {
                const QIcon picture = m_owner->m_pictures(r, c);
                if (!picture.isNull())
                    return picture;
            }
            return QVariant();
        default:
            return QVariant();
        }
    }

    void cellsChanged(int row1, int col1, int row2, int col2)
    {
        if (row2 < row1 || col2 < col1)
            return;
        emit dataChanged(index(row1, col1), index(row2, col2));
    }

private:
    // A cell of a Boolean column below the fixed rows: a check box.
    bool isCheckCell(int row, int col) const
    {
        return m_grid.ColDataType(col) == FlexGridData::flexDTBoolean && !m_grid.isFixedCell(row, col);
    }

    Qt::Alignment alignment(int row, int col) const
    {
        static const Qt::Alignment fixedAlignments[] = {
            Qt::AlignLeft | Qt::AlignTop,      Qt::AlignLeft | Qt::AlignVCenter,    Qt::AlignLeft | Qt::AlignBottom,
            Qt::AlignHCenter | Qt::AlignTop,   Qt::AlignCenter,                     Qt::AlignHCenter | Qt::AlignBottom,
            Qt::AlignRight | Qt::AlignTop,     Qt::AlignRight | Qt::AlignVCenter,   Qt::AlignRight | Qt::AlignBottom,
        };
        const int own = m_grid.CellAlignment(row, col);
        const int a = own >= 0 ? own : m_grid.ColAlignment(col);
        if (a >= 0 && a < int(std::size(fixedAlignments)))
            return fixedAlignments[a];
        // General: numbers to the right, text to the left; the grid shows numbers in the
        // region's form.
        const bool number = text::typedNumber(m_grid.TextDisplay(row, col)).has_value();
        return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }

    const FlexGrid &m_grid;
    FlexGrid *m_owner;
};

// Draws the lines between cells as the grid's setting asks (the views draw none of
// their own) and edits a column that has a list with a drop-down box.
class FlexGridDelegate : public QStyledItemDelegate {
public:
    explicit FlexGridDelegate(const FlexGrid *grid, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_grid(grid)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // What the views of the fixed rows and columns cover is drawn by them alone.
        if (option.widget == m_grid && m_grid->underOverlays(option.rect))
            return;
        QStyledItemDelegate::paint(painter, option, index);
        const int lines = m_grid->GridLines();
        if (lines == FlexGridData::flexGridNone)
            return;
        const bool fixed = m_grid->isFixedCell(index.row(), index.column());
        QColor color = colorFromOle(fixed ? m_grid->GridColorFixed() : m_grid->GridColor());
        if (lines == FlexGridData::flexGridInset)
            color = color.darker(130);
        painter->save();
        painter->setPen(QPen(color, 0, lines == FlexGridData::flexGridInset ? Qt::DotLine : Qt::SolidLine));
        const QRect r = option.rect;
        if (lines != FlexGridData::flexGridFlatVert)
            painter->drawLine(r.bottomLeft(), r.bottomRight());
        if (lines != FlexGridData::flexGridFlatHorz)
            painter->drawLine(r.topRight(), r.bottomRight());
        painter->restore();
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QString list = m_grid->ColComboList(index.column());
        if (list.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *box = new QComboBox(parent);
        // A list that begins with "|" takes typed values too.
        if (list.startsWith(QLatin1Char('|')))
            makeEditable(box);
        QStringList entries = list.split(QLatin1Char('|'));
        if (list.startsWith(QLatin1Char('|')))
            entries.removeFirst();
        box->addItems(entries);
        return box;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
            const QString text = index.data(Qt::EditRole).toString();
            const int found = box->findText(text);
            if (found >= 0)
                box->setCurrentIndex(found);
            else if (box->isEditable())
                box->setEditText(text);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
            model->setData(index, box->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    const FlexGrid *m_grid;
};

namespace {

void prepareView(QTableView *view)
{
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->horizontalHeader()->setMinimumSectionSize(0);
    view->verticalHeader()->setMinimumSectionSize(0);
    view->horizontalHeader()->setDefaultSectionSize(twipsToPixels(FlexGridData::kDefaultColWidth));
    view->verticalHeader()->setDefaultSectionSize(twipsToPixels(FlexGridData::kDefaultRowHeight));
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    // The delegate draws the lines.
    view->setShowGrid(false);
}

// A header carries its hidden and resized sections through a layout change by a
// persistent index for each: for a grid of many thousand hidden rows that costs far
// more than laying out afterwards the few places that changed, which the grid does
// itself (applyChangedRowLayouts). So a view's rows stay where they are.
void keepRowsInPlace(QTableView *view)
{
    QObject::disconnect(view->model(), &QAbstractItemModel::layoutAboutToBeChanged, view->verticalHeader(), nullptr);
    QObject::disconnect(view->model(), &QAbstractItemModel::layoutChanged, view->verticalHeader(), nullptr);
}

}  // namespace

FlexGrid::FlexGrid(QWidget *parent)
    : QTableView(parent)
{
    prepareView(this);
    m_model = new FlexGridModel(this);
    setModel(m_model);
    keepRowsInPlace(this);
    setSelectionMode(QAbstractItemView::ExtendedSelection);

    setItemDelegate(new FlexGridDelegate(this, this));
    applyLook();
    applyAllLayout();
    setCurrentCell(FixedRows(), FixedCols());
}

FlexGrid::~FlexGrid()
{
    // Its scroll bars go back to the start as its rows go: the window that listens to
    // them may be half taken down already.
    horizontalScrollBar()->blockSignals(true);
    verticalScrollBar()->blockSignals(true);
    // The views must not read the grid's data while it is taken down.
    for (QTableView **overlay : {&m_top, &m_left, &m_corner}) {
        delete *overlay;
        *overlay = nullptr;
    }
    setModel(nullptr);
    delete m_model;
}

QTableView *FlexGrid::makeOverlay()
{
    auto *view = new QTableView(this);
    prepareView(view);
    view->setModel(m_model);
    keepRowsInPlace(view);
    view->setSelectionModel(selectionModel());
    view->setItemDelegate(new FlexGridDelegate(this, view));
    view->setFocusPolicy(Qt::NoFocus);
    view->setAutoScroll(false);  // only the grid scrolls to its current cell
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->viewport()->installEventFilter(this);
    view->hide();
    return view;
}

void FlexGrid::makeOverlays()
{
    m_top = makeOverlay();
    m_left = makeOverlay();
    m_corner = makeOverlay();
    // The fixed rows scroll sideways with the grid, the fixed columns up and down.
    auto follow = [](QScrollBar *leader, QScrollBar *follower) {
        connect(leader, &QScrollBar::valueChanged, follower, &QScrollBar::setValue);
        connect(follower, &QScrollBar::valueChanged, leader, &QScrollBar::setValue);
        connect(follower, &QScrollBar::rangeChanged, leader, [leader, follower] { follower->setValue(leader->value()); });
    };
    follow(horizontalScrollBar(), m_top->horizontalScrollBar());
    follow(verticalScrollBar(), m_left->verticalScrollBar());
    // They take on what the grid was given so far.
    applyLook();
    for (int c = 0; c < Cols(); ++c)
        applyColLayout(c);
    for (int r = 0; r < Rows(); ++r)
        if (RowHeight(r) != kDefaultRowHeight || RowHidden(r))
            applyRowLayout(r);
    scheduleSpans();
}

bool FlexGrid::laysOutRow(const QTableView *view, int row) const
{
    // The fixed rows' views show those rows alone. The fixed columns' view scrolls with
    // the grid, which it keeps within its own range: it lays out every row.
    return view == this || view == m_left || row < FixedRows();
}

bool FlexGrid::showsRowLayout(const QTableView *view, int row) const
{
    return view->isRowHidden(row) == RowHidden(row)
           && (RowHidden(row) || view->rowHeight(row) == twipsToPixels(RowHeight(row)));
}

void FlexGrid::layOutRow(QTableView *view, int row)
{
    view->setRowHeight(row, twipsToPixels(RowHeight(row)));
    view->QTableView::setRowHidden(row, RowHidden(row));
}

void FlexGrid::followFixedCounts()
{
    if (!m_top)
        return;
    for (QTableView *view : {m_top, m_corner})
        for (int r = 0; r < FixedRows(); ++r)
            if (!showsRowLayout(view, r))
                layOutRow(view, r);
}

void FlexGrid::doItemsLayout()
{
    QTableView::doItemsLayout();
    if (m_top)
        for (QTableView *overlay : {m_top, m_left, m_corner})
            overlay->doItemsLayout();
}

QList<QTableView *> FlexGrid::views() const
{
    QList<QTableView *> all{const_cast<FlexGrid *>(this)};
    if (m_top)
        all << m_top << m_left << m_corner;
    return all;
}

int FlexGrid::Row() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

int FlexGrid::Col() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : -1;
}

void FlexGrid::setRow(int row)
{
    if (row < 0 || row >= Rows())
        return;
    const int col = Col() >= 0 ? Col() : (FixedCols() < Cols() ? FixedCols() : 0);
    setCurrentCell(row, col);
}

void FlexGrid::setCol(int col)
{
    if (col < 0 || col >= Cols())
        return;
    const int row = Row() >= 0 ? Row() : (FixedRows() < Rows() ? FixedRows() : 0);
    setCurrentCell(row, col);
}

void FlexGrid::setCurrentCell(int row, int col)
{
    if (!isValidCell(row, col))
        return;
    selectionModel()->setCurrentIndex(m_model->index(row, col), QItemSelectionModel::ClearAndSelect);
}

int FlexGrid::Width() const
{
    return pixelsToTwips(width());
}

void FlexGrid::setFormatString(const QString &format)
{
    QFont font(FontName());
    font.setPointSizeF(FontSize());
    const QFontMetrics metrics(font);
    // A cell keeps a few pixels of margin on either side of its text.
    constexpr int margin = 6;
    const QStringList titles = format.split(QLatin1Char('|'));
    for (int col = 0; col < titles.size() && col < Cols(); ++col) {
        setTextMatrix(0, col, titles.at(col));
        setColWidth(col, pixelsToTwips(metrics.horizontalAdvance(titles.at(col)) + margin));
    }
}

void FlexGrid::setCellPictures(std::function<QIcon(int row, int col)> pictures)
{
    m_pictures = std::move(pictures);
    m_model->cellsChanged(0, 0, Rows() - 1, Cols() - 1);
}

void FlexGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (current.row() != previous.row() || current.column() != previous.column())
        emit RowColChange();
}

void FlexGrid::gridRowsInserting(int first, int last)
{
    m_model->beginInsertRows(QModelIndex(), first, last);
}

void FlexGrid::gridRowsInserted()
{
    m_model->endInsertRows();
    placeOverlays();
    scheduleSpans();
}

void FlexGrid::gridRowsRemoving(int first, int last)
{
    m_model->beginRemoveRows(QModelIndex(), first, last);
}

void FlexGrid::gridRowsRemoved()
{
    m_model->endRemoveRows();
    m_model->cellsChanged(0, 0, Rows() - 1, Cols() - 1);  // the fixed count may have dropped
    placeOverlays();
    scheduleSpans();
}

void FlexGrid::gridResetting()
{
    m_model->beginResetModel();
}

void FlexGrid::gridReset()
{
    m_model->endResetModel();
    applyAllLayout();
    setCurrentCell(FixedRows(), FixedCols());
}

void FlexGrid::gridCellsChanged(int row1, int col1, int row2, int col2)
{
    m_model->cellsChanged(row1, col1, row2, col2);
    if (MergeCells() != flexMergeNever)
        scheduleSpans();
}

void FlexGrid::gridRowLayoutChanged(int row)
{
    applyRowLayout(row);
    if (row < FixedRows())
        placeOverlays();
}

void FlexGrid::gridRowsLayoutChanged()
{
    const QList<bool> drawing = holdDrawing();
    applyChangedRowLayouts();
    releaseDrawing(drawing);
    placeOverlays();
}

void FlexGrid::gridRowsReordered(int first, const QList<int> &place, const std::function<void()> &move)
{
    const QList<bool> drawing = holdDrawing();
    // The views' rows keep their places through the change (see keepRowsInPlace); only
    // the places whose height or hidden state differs afterwards are laid out again.
    m_model->reorderRows(first, place, move);
    applyChangedRowLayouts();
    releaseDrawing(drawing);
    placeOverlays();
    if (MergeCells() != flexMergeNever)
        scheduleSpans();
}

QList<bool> FlexGrid::holdDrawing()
{
    // The headings' views are the grid's children: the grid's own state reaches them,
    // so theirs are all read before any is changed.
    const QList<QTableView *> all = views();
    QList<bool> drawing;
    for (QTableView *view : all)
        drawing << view->updatesEnabled();
    for (QTableView *view : all)
        view->setUpdatesEnabled(false);
    return drawing;
}

void FlexGrid::releaseDrawing(const QList<bool> &drawing)
{
    const QList<QTableView *> all = views();
    for (qsizetype i = 0; i < all.size() && i < drawing.size(); ++i)
        all[i]->setUpdatesEnabled(drawing[i]);
}

void FlexGrid::applyChangedRowLayouts()
{
    for (int r = 0; r < Rows(); ++r)
        if (!showsRowLayout(this, r))
            applyRowLayout(r);
}

void FlexGrid::mousePressEvent(QMouseEvent *event)
{
    // A click on a node of the outline folds or opens it.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid() && OutlineBar() != 0 && index.column() == OutlineCol()
        && IsSubtotal(index.row()))
        setIsCollapsed(index.row(), !IsCollapsed(index.row()));
    QTableView::mousePressEvent(event);
}

void FlexGrid::gridColLayoutChanged(int col)
{
    applyColLayout(col);
    if (col < FixedCols())
        placeOverlays();
}

void FlexGrid::gridLookChanged()
{
    applyLook();
    followFixedCounts();
    m_model->cellsChanged(0, 0, Rows() - 1, Cols() - 1);
    placeOverlays();
    scheduleSpans();
}

void FlexGrid::applyLook()
{
    setSelectionBehavior(RowSelection() ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setEditTriggers(Editable() == flexEDKbdMouse
                        ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed
                        : QAbstractItemView::NoEditTriggers);
    QFont font(FontName());
    font.setPointSizeF(FontSize());
    font.setBold(FontBold());
    font.setItalic(FontItalic());
    font.setUnderline(FontUnderline());
    font.setStrikeOut(FontStrikethru());
    for (QTableView *view : views()) {
        view->setFont(font);
        QPalette p = view->palette();
        p.setColor(QPalette::Base, colorFromOle(BackColor()));
        p.setColor(QPalette::Text, colorFromOle(ForeColor()));
        view->setPalette(p);
    }
}

void FlexGrid::applyRowLayout(int row)
{
    for (QTableView *view : views())
        if (laysOutRow(view, row))
            layOutRow(view, row);
}

void FlexGrid::applyColLayout(int col)
{
    for (QTableView *view : views()) {
        view->setColumnWidth(col, twipsToPixels(ColWidth(col)));
        view->setColumnHidden(col, ColHidden(col));
    }
}

void FlexGrid::applyAllLayout()
{
    for (int c = 0; c < Cols(); ++c)
        applyColLayout(c);
    // The views start every row at the default height and shown: only the others need
    // telling, which keeps a grid of many thousand rows quick to fill.
    for (int r = 0; r < Rows(); ++r)
        if (RowHeight(r) != kDefaultRowHeight || RowHidden(r))
            applyRowLayout(r);
    placeOverlays();
    scheduleSpans();
}

int FlexGrid::fixedHeight() const
{
    int h = 0;
    for (int r = 0; r < FixedRows(); ++r)
        if (!isRowHidden(r))
            h += rowHeight(r);
    return h;
}

int FlexGrid::fixedWidth() const
{
    int w = 0;
    for (int c = 0; c < FixedCols(); ++c)
        if (!isColumnHidden(c))
            w += columnWidth(c);
    return w;
}

void FlexGrid::placeOverlays()
{
    const QRect area = viewport()->geometry();
    const int h = qMin(fixedHeight(), area.height());
    const int w = qMin(fixedWidth(), area.width());
    // The views over the fixed rows and columns are made when first seen: a grid that
    // is hidden at first costs its window nothing for them.
    if (!m_top) {
        if (!isVisible() || (h <= 0 && w <= 0))
            return;
        makeOverlays();
    }
    m_top->setGeometry(area.x(), area.y(), area.width(), h);
    m_left->setGeometry(area.x(), area.y(), w, area.height());
    m_corner->setGeometry(area.x(), area.y(), w, h);
    m_top->setVisible(h > 0);
    m_left->setVisible(w > 0);
    m_corner->setVisible(h > 0 && w > 0);
    m_top->raise();
    m_left->raise();
    m_corner->raise();
    m_top->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    m_left->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

bool FlexGrid::underOverlays(const QRect &cell) const
{
    if (!m_top)
        return false;
    const int h = m_top->isVisible() ? m_top->height() : 0;
    const int w = m_left->isVisible() ? m_left->width() : 0;
    return cell.bottom() < h || cell.right() < w;
}

void FlexGrid::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    placeOverlays();
}

void FlexGrid::updateGeometries()
{
    QTableView::updateGeometries();
    placeOverlays();
}

// A cell that the user moves to must not end up under the fixed rows or columns.
void FlexGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
    if (!index.isValid())
        return;
    const QRect cell = visualRect(index);
    if (index.row() >= FixedRows()) {
        const int covered = fixedHeight() - cell.top();
        if (covered > 0)
            verticalScrollBar()->setValue(verticalScrollBar()->value() - covered);
    }
    if (index.column() >= FixedCols()) {
        const int covered = fixedWidth() - cell.left();
        if (covered > 0)
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() - covered);
    }
}

bool FlexGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && m_top && (watched == m_top->viewport() || watched == m_corner->viewport())) {
        auto *press = static_cast<QMouseEvent *>(event);
        auto *view = watched == m_top->viewport() ? m_top : m_corner;
        const QModelIndex index = view->indexAt(press->position().toPoint());
        if (press->button() == Qt::LeftButton && index.isValid() && index.row() < FixedRows())
            emit HeaderClick(index.column());
    }
    // The wheel over the fixed rows or columns scrolls the grid, never them alone.
    if (event->type() == QEvent::Wheel && watched != viewport()) {
        QCoreApplication::sendEvent(viewport(), event);
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void FlexGrid::scheduleSpans()
{
    if (m_spansPending)
        return;
    m_spansPending = true;
    QMetaObject::invokeMethod(this, &FlexGrid::refreshSpans, Qt::QueuedConnection);
}

void FlexGrid::refreshSpans()
{
    m_spansPending = false;
    for (QTableView *view : views())
        view->clearSpans();
    if (MergeCells() == flexMergeNever)
        return;
    // Each block is looked up once, from its top-left cell; the cells it covers are
    // passed over.
    QList<int> coveredUntil(Cols(), -1);
    for (int r = 0; r < Rows(); ++r) {
        for (int c = 0; c < Cols(); ++c) {
            if (coveredUntil[c] >= r)
                continue;
            const MergedRange range = GetMergedRange(r, c);
            if (range.row1 != r || range.col1 != c || (range.row2 == r && range.col2 == c))
                continue;
            for (int k = range.col1; k <= range.col2; ++k)
                coveredUntil[k] = range.row2;
            for (QTableView *view : views())
                view->setSpan(r, c, range.row2 - r + 1, range.col2 - c + 1);
        }
    }
}

}  // namespace ui

#include "moc_FlexGrid.cpp"
