#pragma once

#include "browserRules.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QWidget>

namespace photos {

// The thumbnail strip: the pane that shows a thumbnail of each picture listed, with its
// file name in a label under it, flowing from left to right into rows from the element
// scrolled to. The listing is kept as rows, one path each; only the elements on the pane
// have a place and a picture, so what the strip holds beyond its paths grows with the
// pane, not with the folder.
class ThumbnailStrip : public QWidget {
    Q_OBJECT
public:
    // designSize: the pane's size in twips until the window is first shown.
    ThumbnailStrip(const QSize &designSize, QWidget *parent = nullptr);

    // A listing: one element per path, none with a picture, shown from the first.
    void setFiles(const QStringList &paths);
    int count() const { return int(m_paths.size()); }
    QString fileName(int index) const { return m_paths.value(index); }
    // The label's text: the file's name; as shown, a name too long for the label loses
    // its middle, so that its start and its type both show.
    QString caption(int index) const;
    QString shownCaption(int index) const;
    // A file renamed, and one that went: its place stays empty.
    void setFileName(int index, const QString &path);
    void setGone(int index);

    // The size of every thumbnail in twips (its label takes the width), the room the
    // scroll bar takes at the pane's right edge (twips), and the element shown at the
    // top left.
    void setThumbSize(const QSize &twips);
    QSize thumbSize() const { return m_thumbSize; }
    void setReservedRight(int twips);
    void setFirst(int index);
    int first() const { return m_first; }

    // The elements on the pane, in order, and their places in pixels (empty rectangles
    // for an element not on it).
    QList<int> shownElements() const;
    bool isShown(int index) const { return m_places.contains(index) && !m_gone.contains(index); }
    QRect thumbRect(int index) const;
    QRect labelRect(int index) const;
    // Some element from the first shown on reaches below the pane.
    bool overflows() const { return m_overflows; }
    // The pane's size in twips.
    QSize paneSize() const;

    QImage picture(int index) const { return m_pictures.value(index); }
    void setPicture(int index, const QImage &picture);
    // The pictures of the elements off the pane go.
    void dropPicturesOffPane();
    // The element of this file is drawn in the highlight colour; "" for none.
    void setHighlighted(const QString &path);
    QColor background(int index) const;

signals:
    void clicked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOut();
    StripGeometry geometry() const;
    // Where a label's text goes, inside its border.
    static QRect captionRect(const QRect &label);

    QStringList m_paths;
    QSet<int> m_gone;
    QHash<int, QImage> m_pictures;  // of elements on the pane only
    QString m_highlighted;
    QSize m_designSize;
    QSize m_thumbSize{1305, 1500};
    int m_reservedRight = 0;
    int m_first = 0;
    QHash<int, StripPlace> m_places;  // twips, of the elements on the pane
    QList<int> m_shown;
    bool m_overflows = false;
};

}  // namespace photos
