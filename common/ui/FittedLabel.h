#pragma once

#include <QFont>
#include <QLabel>

namespace ui {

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
