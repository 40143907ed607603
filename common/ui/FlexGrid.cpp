#include "FlexGrid.h"

#include "Twips.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QFont>
#include <QHeaderView>
#include <QLocale>
#include <QProxyStyle>
#include <QScrollBar>
#include <QWheelEvent>

namespace ui {

// The table model the views read: the grid's cells, their colours, fonts and alignment.
class FlexGridModel : public QAbstractTableModel {
public:
    explicit FlexGridModel(FlexGrid *grid)
        : QAbstractTableModel(grid)
        , m_grid(*grid)
    {
    }

    using QAbstractTableModel::beginInsertRows;
    using QAbstractTableModel::beginRemoveRows;
    using QAbstractTableModel::beginResetModel;
    using QAbstractTableModel::endInsertRows;
    using QAbstractTableModel::endRemoveRows;
    using QAbstractTableModel::endResetModel;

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
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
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
            return m_grid.TextDisplay(r, c);
        case Qt::FontRole: {
            QFont font(m_grid.CellFontName(r, c));
            font.setPointSizeF(m_grid.CellFontSize(r, c));
            font.setBold(m_grid.CellFontBold(r, c));
            font.setItalic(m_grid.CellFontItalic(r, c));
            font.setUnderline(m_grid.CellFontUnderline(r, c));
            return font;
        }
        case Qt::BackgroundRole: {
            OleColor color = m_grid.CellBackColor(r, c);
            if (color == 0)
                color = fixed ? m_grid.BackColorFixed() : m_grid.BackColor();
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
    Qt::Alignment alignment(int row, int col) const
    {
        static const Qt::Alignment fixedAlignments[] = {
            Qt::AlignLeft | Qt::AlignTop,      Qt::AlignLeft | Qt::AlignVCenter,    Qt::AlignLeft | Qt::AlignBottom,
            Qt::AlignHCenter | Qt::AlignTop,   Qt::AlignCenter,                     Qt::AlignHCenter | Qt::AlignBottom,
            Qt::AlignRight | Qt::AlignTop,     Qt::AlignRight | Qt::AlignVCenter,   Qt::AlignRight | Qt::AlignBottom,
        };
        const int a = m_grid.ColAlignment(col);
        if (a >= 0 && a < int(std::size(fixedAlignments)))
            return fixedAlignments[a];
        // General: numbers to the right, text to the left.
        const QString text = m_grid.TextDisplay(row, col).trimmed();
        bool number = false;
        if (!text.isEmpty()) {
            QLocale::c().toDouble(text, &number);
            if (!number)
                QLocale().toDouble(text, &number);
        }
        return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }

    const FlexGrid &m_grid;
};

namespace {

// Grid lines in the grid's own colour.
class GridLineStyle : public QProxyStyle {
public:
    explicit GridLineStyle(QObject *owner) { setParent(owner); }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_Table_GridLineColor)
            return int(color.rgba());
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    QColor color;
};

void setGridLineColor(QTableView *view, const QColor &color)
{
    auto *style = dynamic_cast<GridLineStyle *>(view->style());
    if (!style) {
        style = new GridLineStyle(view);
        view->setStyle(style);
    }
    style->color = color;
    view->viewport()->update();
}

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
}

}  // namespace

FlexGrid::FlexGrid(QWidget *parent)
    : QTableView(parent)
{
    prepareView(this);
    m_model = new FlexGridModel(this);
    setModel(m_model);
    setSelectionMode(QAbstractItemView::ExtendedSelection);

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

    applyLook();
    applyAllLayout();
    setCurrentCell(FixedRows(), FixedCols());
}

FlexGrid::~FlexGrid()
{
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
    view->setSelectionModel(selectionModel());
    view->setFocusPolicy(Qt::NoFocus);
    view->setAutoScroll(false);  // only the grid scrolls to its current cell
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->viewport()->installEventFilter(this);
    view->hide();
    return view;
}

QList<QTableView *> FlexGrid::views() const
{
    return {const_cast<FlexGrid *>(this), m_top, m_left, m_corner};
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

void FlexGrid::gridColLayoutChanged(int col)
{
    applyColLayout(col);
    if (col < FixedCols())
        placeOverlays();
}

void FlexGrid::gridLookChanged()
{
    applyLook();
    m_model->cellsChanged(0, 0, Rows() - 1, Cols() - 1);
    placeOverlays();
    scheduleSpans();
}

void FlexGrid::applyLook()
{
    QFont font(FontName());
    font.setPointSizeF(FontSize());
    for (QTableView *view : views()) {
        view->setFont(font);
        QPalette p = view->palette();
        p.setColor(QPalette::Base, colorFromOle(BackColor()));
        p.setColor(QPalette::Text, colorFromOle(ForeColor()));
        view->setPalette(p);
        setGridLineColor(view, colorFromOle(view == this ? GridColor() : GridColorFixed()));
    }
}

void FlexGrid::applyRowLayout(int row)
{
    for (QTableView *view : views()) {
        view->setRowHeight(row, twipsToPixels(RowHeight(row)));
        view->QTableView::setRowHidden(row, RowHidden(row));
    }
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
    for (int r = 0; r < Rows(); ++r)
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
    if (!m_top || !m_left || !m_corner)
        return;
    const QRect area = viewport()->geometry();
    const int h = qMin(fixedHeight(), area.height());
    const int w = qMin(fixedWidth(), area.width());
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
