#include "EditableCombo.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QTimer>
#include <utility>

namespace ui {

ListPicks::ListPicks(QComboBox *box)
    : QObject(box)
    , m_box(box)
{
    // Watched after the box and its list watch them, their clicks and keys reach this
    // first: the box chooses the entry and says activated while handling the same event.
    box->installEventFilter(this);
    QAbstractItemView *view = box->view();
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    connect(box, &QComboBox::activated, this, [this](int index) {
        if (std::exchange(m_choosing, false))
            emit picked(index);
    });
}

bool ListPicks::eventFilter(QObject *watched, QEvent *event)
{
    const auto key = [event] {
        const auto *press = static_cast<QKeyEvent *>(event);
        return press->modifiers() & Qt::AltModifier ? Qt::Key_unknown : Qt::Key(press->key());
    };
    bool chooses = false;
    if (watched == m_box) {
        // The arrows and the wheel step through the entries of the closed list.
        if (event->type() == QEvent::KeyPress) {
            const Qt::Key k = key();
            chooses = k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp || k == Qt::Key_PageDown;
        } else {
            chooses = event->type() == QEvent::Wheel;
        }
        chooses = chooses && !m_box->view()->isVisible();
    } else if (m_box->view()->isVisible()) {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            const Qt::Key k = key();
            chooses = k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Select;
        } else {
            chooses = event->type() == QEvent::MouseButtonRelease;
        }
    }
    if (chooses && !m_choosing) {
        m_choosing = true;
        // A click or key that the box does not take as a choice (a click too soon after
        // the list opened, an arrow at the end of the list) chooses nothing: the mark
        // lasts only until the event has been handled.
        QTimer::singleShot(0, this, [this] { m_choosing = false; });
    }
    return false;
}

ListPicks *makeEditable(QComboBox *box)
{
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // Without a completer the box completes nothing, and Enter takes a listed entry only
    // when it matches exactly, case and all.
    box->setCompleter(nullptr);
    if (ListPicks *picks = listPicks(box))
        return picks;
    return new ListPicks(box);
}

ListPicks *listPicks(const QComboBox *box)
{
    return box->findChild<ListPicks *>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace ui

#include "moc_EditableCombo.cpp"
