#pragma once

#include <QImage>
#include <QWidget>

namespace photos {

// One thumbnail of the strip: a small picture, fitted into the element keeping its
// proportions, on the element's background colour, and the file it shows.
class ThumbnailView : public QWidget {
    Q_OBJECT
public:
    explicit ThumbnailView(QWidget *parent = nullptr);

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &path) { m_fileName = path; }
    QImage picture() const { return m_picture; }
    void setPicture(const QImage &picture);
    void setBackground(const QColor &colour);
    QColor background() const { return m_background; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_fileName;
    QImage m_picture;
    QColor m_background;
};

}  // namespace photos
