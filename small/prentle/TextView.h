#pragma once

#include <QPlainTextEdit>

namespace small {

// A read-only view of a text file loaded by its path, in a fixed-pitch font so that
// the columns of a schedule line up, small enough for a schedule line to fit its width.
// It scrolls; nothing in it can be changed.
class TextView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextView(QWidget *parent = nullptr);

    // Shows the file's text. False, the view left empty, when it cannot be read.
    bool LoadFile(const QString &path);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The largest size up to the font's own at which the schedule's columns fit.
    void fitColumns();

    qreal m_ownPointSize;
};

}  // namespace small
