#pragma once

#include "common/imaging/ThumbnailFlow.h"

#include <QAbstractItemView>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QStringList>
#include <memory>

class QScrollBar;

namespace imaging {

class ThumbnailBatch;
class ThumbnailModel;

// A thumbnail view over a list of picture files: a list view whose delegate draws each
// thumbnail with its file name in a caption under it, flowing from left to right into
// rows from the thumbnail scrolled to. Its scroll bar moves a thumbnail a step. The rows
// are paths alone; only the thumbnails in view (and, where asked, a few screenfuls
// around them) hold a picture, taken from the shared thumbnail cache once the scrolling
// of the moment has settled, so that what the view holds beyond its paths grows with the
// screen, not with the folder.
class ThumbnailView : public QAbstractItemView {
    Q_OBJECT
public:
    // How a view looks and where its scroll bar stands; sizes in twips.
    struct Style {
        QColor back;                  // the pane, and a thumbnail not highlighted
        QColor highlight;             // the thumbnail of the highlighted file
        QColor captionBack;           // invalid: the caption takes its thumbnail's colour
        QFont captionFont;
        int captionLines = 1;         // two: a long name breaks onto a second line
        int captionHeight = 270;
        QPoint origin{0, 0};          // where the first thumbnail in view sits
        int captionShift = 0;         // how far right of its thumbnail a caption starts
        int barWidth = 255;
        int barRightMargin = 0;
        int barTop = 0;
        int barBottomMargin = 0;
        bool barStripAlways = true;   // else the rows leave the bar room once it shows
        int screensKept = 0;          // screenfuls either side whose pictures are kept
    };

    explicit ThumbnailView(const Style &style, QWidget *parent = nullptr);
    ~ThumbnailView() override;

    // The list: a new one shows from its first thumbnail, none with a picture yet.
    void setPaths(const QStringList &paths);
    void appendPath(const QString &path);
    void clear();
    int count() const;
    QString path(int row) const;
    // The caption's text: the file's name; as shown, cut to fit its caption.
    QString caption(int row) const;
    QString shownCaption(int row) const;
    // A file renamed keeps its picture; a file gone leaves its place empty.
    void setPath(int row, const QString &path);
    void setGone(int row);

    // The size of every thumbnail (twips), and the thumbnail shown at the top left.
    void setThumbSize(const QSize &twips);
    QSize thumbSize() const { return m_thumbSize; }
    void setFirst(int row);
    int first() const;
    QScrollBar *scrollBar() const { return m_bar; }
    // The pane's size (twips) until the view is first shown.
    void setDesignSize(const QSize &twips) { m_designSize = twips; }

    // The thumbnails in view, in order, and their places in the view's pixels (empty
    // for a thumbnail not in view).
    QList<int> shownRows() const;
    bool isShown(int row) const;
    QRect thumbRect(int row) const;
    QRect captionRect(int row) const;
    QRect captionTextRect(int row) const;
    const QFont &captionFont() const { return m_style.captionFont; }
    // How many thumbnails a full screen shows, and the height (twips) the rows of count
    // thumbnails take, at most `most`.
    int perScreen() const;
    int rowsHeight(int count, int most) const;

    QImage picture(int row) const;
    // Whether thumbnails in view still wait for their pictures.
    bool picturesLoading() const;
    // The thumbnail of this file is drawn in the highlight colour; "" for none.
    void setHighlighted(const QString &path);
    QColor background(int row) const;
    QColor captionBackground(int row) const;

    // QAbstractItemView
    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;

signals:
    // A press on a thumbnail's picture, and a left click on it.
    void thumbPressed(int row, Qt::MouseButton button);
    void thumbClicked(int row);
    // Every thumbnail asked for has its picture (or is known to have none).
    void picturesShown();

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override { return 0; }
    bool isIndexHidden(const QModelIndex &index) const override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    ThumbnailFlow flow() const;
    QSize paneSize() const;
    int thumbAt(const QPoint &point) const;
    // The scroll bar placed, shown once rows reach below the pane, and the rows laid
    // out again where the room it leaves them changed.
    void layOut();
    void placeBar();
    void rangeChanged();
    void scheduleLoad();
    void loadPictures();
    void takePictures();
    ThumbnailSize wantedSize() const;
    bool wants(int row) const;

    Style m_style;
    ThumbnailModel *m_model;
    QScrollBar *m_bar;
    QSize m_thumbSize{1305, 1500};
    QSize m_designSize;
    QString m_highlighted;
    int m_pressed = -1;
    // The pictures made, by row, with the size of the cache they were made at; a null
    // one could not be read.
    struct Held {
        QImage image;
        ThumbnailSize size = ThumbnailSize::Normal;
    };
    QHash<int, Held> m_pictures;
    ThumbnailSize m_size = ThumbnailSize::Normal;
    std::unique_ptr<ThumbnailBatch> m_batch;
    QList<int> m_batchRows;
    ThumbnailSize m_batchSize = ThumbnailSize::Normal;
    bool m_loadDue = false;
};

}  // namespace imaging
