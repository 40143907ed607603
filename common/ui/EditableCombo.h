#pragma once

#include <QObject>

class QComboBox;
class QEvent;

namespace ui {

// The picks from the list of a box made editable: an entry clicked in its open list or
// chosen there by keys, or stepped to in the closed box by the arrow keys or the wheel.
// A typed text is never a pick, not even one that matches an entry as the focus leaves
// the box or Enter is pressed, which the box reports as activated all the same.
class ListPicks : public QObject {
    Q_OBJECT
public:
    explicit ListPicks(QComboBox *box);

signals:
    void picked(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QComboBox *m_box;
    bool m_choosing = false;  // the open list is taking a click or key that chooses
};

// Makes a combo box take typing: its list drops down from the arrow, and what is typed is
// never completed, changed in letter case or added to the list, so that what the box
// holds is what was typed or picked. Gives the box's picks from the list.
ListPicks *makeEditable(QComboBox *box);

// The picks of a box made editable; nothing for any other box.
ListPicks *listPicks(const QComboBox *box);

}  // namespace ui
