#pragma once

#include <QFont>
#include <QLabel>

class QLineEdit;

namespace ui {

// The font at its size or a smaller one, in which the text fits the room (pixels):
// half a point at a time, down to a size still readable.
QFont fittedFont(const QFont &base, const QString &text, qreal room);

// A line edit that shows its whole text while it is read-only: a text too wide for it is
// drawn in a smaller size of its font. While it takes typing it keeps its own size.
void fitWhileReadOnly(QLineEdit *box);

// A label that always shows its whole text: a text too wide for it is drawn in a smaller
// size of its font, never cut at either end.
class FittedLabel : public QLabel {
public:
    explicit FittedLabel(QWidget *parent = nullptr);

    // The font at the size the label prefers.
    void setBaseFont(const QFont &font);
    void setFittedText(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fit();

    QFont m_base;
};

}  // namespace ui
