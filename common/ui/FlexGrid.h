#pragma once

#include "FlexGridData.h"

#include <QIcon>
#include <QTableView>

#include <functional>

namespace ui {

class FlexGridModel;
class FlexGridDelegate;

// The list grid of the windows: a table view over its own FlexGridData, numbered as
// the windows' descriptions number it (the fixed rows and columns first, so row 0 is
// the header row). The fixed rows and columns stay in place while the rest scrolls;
// the user moves among the other cells only.
class FlexGrid : public QTableView, public FlexGridData {
    Q_OBJECT
    friend class FlexGridModel;
    friend class FlexGridDelegate;

public:
    explicit FlexGrid(QWidget *parent = nullptr);
    ~FlexGrid() override;

    // Row heights in twips and hidden rows are the grid's, not only the view's.
    using FlexGridData::setRowHeight;
    using FlexGridData::setRowHidden;

    // The current cell; -1 when there is none.
    int Row() const;
    void setRow(int row);
    int Col() const;
    void setCol(int col);

    int Width() const override;

    // The header row from one text in which "|" separates the titles of columns 0, 1,
    // 2...: each of those columns takes its title's width in the grid's font, blanks
    // included. Columns past the last title keep their titles and widths.
    void setFormatString(const QString &format);

    // Where the window draws pictures in its cells (the kind of a row's document, say):
    // asked for each shown cell that is no node of the outline; a null icon draws none.
    void setCellPictures(std::function<QIcon(int row, int col)> pictures);

    // The fixed rows and columns are laid out with the grid: a grid filled and then
    // laid out at once is drawn once, not again when their own layouts come due.
    void doItemsLayout() override;

signals:
    void RowColChange();
    // The user changed a cell (typed into it or ticked its check box).
    void AfterEdit(int row, int col);
    // A press of the left button on a fixed row's cell of the column (a header).
    void HeaderClick(int col);

protected:
    void gridRowsInserting(int first, int last) override;
    void gridRowsInserted() override;
    void gridRowsRemoving(int first, int last) override;
    void gridRowsRemoved() override;
    void gridResetting() override;
    void gridReset() override;
    void gridCellsChanged(int row1, int col1, int row2, int col2) override;
    void gridRowLayoutChanged(int row) override;
    void gridColLayoutChanged(int col) override;
    void gridRowsLayoutChanged() override;
    void gridRowsReordered(int first, const QList<int> &place, const std::function<void()> &move) override;
    void mousePressEvent(QMouseEvent *event) override;
    void gridLookChanged() override;

    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    void updateGeometries() override;
    void showEvent(QShowEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QTableView *> views() const;
    QTableView *makeOverlay();
    void makeOverlays();
    void applyLook();
    void applyRowLayout(int row);
    void applyColLayout(int col);
    void applyAllLayout();
    // Whether a view lays out the row: one that the view never shows is left as it
    // is, so that the heights and hidden states of many thousand rows are not told to
    // the views of the fixed rows.
    bool laysOutRow(const QTableView *view, int row) const;
    // The fixed rows as the grid lays them out, in the fixed rows' views, after a
    // change of the fixed counts.
    void followFixedCounts();
    bool showsRowLayout(const QTableView *view, int row) const;
    void layOutRow(QTableView *view, int row);
    // The rows' heights and hidden states that the views do not show yet, set with the
    // views' drawing held back: a view that draws lays its rows out again after each.
    void applyChangedRowLayouts();
    QList<bool> holdDrawing();
    void releaseDrawing(const QList<bool> &drawing);
    void placeOverlays();
    // Whether a cell of the grid's own view (in its viewport) lies wholly under them.
    bool underOverlays(const QRect &cell) const;
    int fixedHeight() const;  // pixels
    int fixedWidth() const;
    void scheduleSpans();
    void refreshSpans();
    void setCurrentCell(int row, int col);

    FlexGridModel *m_model = nullptr;
    QTableView *m_top = nullptr;     // the fixed rows
    QTableView *m_left = nullptr;    // the fixed columns
    QTableView *m_corner = nullptr;  // where both meet
    bool m_spansPending = false;
    std::function<QIcon(int row, int col)> m_pictures;
};

}  // namespace ui
