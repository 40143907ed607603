#pragma once

// What the notebook's tests share: a register of documents to start from, the
// window opened as the utility's frame opens it, and its controls driven as the user
// drives them.

#include "utility/frame/MDIForm1.h"
#include "utility/frame/utilityWindows.h"
#include "utility/notebook/FormNotes.h"

#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/ToolBars.h"
#include "testutils.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QSqlQuery>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

namespace notebookfixture {

// Adds a register row; fields by name, Path among them.
inline qint64 addDocument(const QVariantMap &fields)
{
    auto database = db::openUserDatabase();
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        names << QLatin1Char('"') + it.key() + QLatin1Char('"');
        marks << QStringLiteral("?");
        values << it.value();
    }
    QSqlQuery q(database->sql());
    q.prepare(QStringLiteral("insert into ov_notesdairy1 (%1) values (%2)").arg(names.join(','), marks.join(',')));
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        qWarning("the row could not be added");
    return q.lastInsertId().toLongLong();
}

// The notebook as the frame's "notebook" key opens it: not modal.
inline utility::FormNotes *openNotebook()
{
    auto *w = qobject_cast<utility::FormNotes *>(utility::showWindow(QStringLiteral("FormNotes"), false));
    if (w && !QTest::qWaitForWindowExposed(w))
        qWarning("the notebook was not shown");
    return w;
}

// Closes what a test left open: the notebook and the windows it handed over to (a
// top-level widget of one of the given kinds), then the utility's frame.
template <typename... Others>
void closeWindows()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<utility::FormNotes *>(w) || (qobject_cast<Others *>(w) || ...))
            windows << w;
    qDeleteAll(windows);
    utility::MDIForm1::destroyInstance();
}

// A tab scrolled out of the strip is first brought in with the strip's arrows.
inline void clickTab(QTabBar *bar, int index)
{
    const QList<QToolButton *> arrows = bar->findChildren<QToolButton *>();
    // What the strip shows of its tabs: its area less the arrows over its end.
    const auto shown = [&] {
        QRegion area(bar->rect());
        for (QToolButton *b : arrows)
            if (b->isVisible())
                area -= b->geometry();
        return area;
    };
    for (int tries = 0; tries < 50 && shown().intersected(bar->tabRect(index)) != QRegion(bar->tabRect(index)); ++tries) {
        const QPoint middle = bar->tabRect(index).center();
        const bool forward = middle.x() > bar->width() / 2 || middle.y() > bar->height() / 2;
        QToolButton *arrow = nullptr;
        for (QToolButton *b : arrows)
            if (b->isVisible() && b->isEnabled()
                && b->objectName() == (forward ? QLatin1String("ScrollRightButton") : QLatin1String("ScrollLeftButton")))
                arrow = b;
        if (!arrow)
            break;
        QTest::mouseClick(arrow, Qt::LeftButton);
    }
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

inline int tabIndex(QTabBar *bar, const QString &caption)
{
    for (int i = 0; i < bar->count(); ++i)
        if (bar->tabText(i) == caption)
            return i;
    return -1;
}

inline void clickTab(QTabBar *bar, const QString &caption)
{
    const int i = tabIndex(bar, caption);
    if (i < 0)
        qWarning("no tab %s", qPrintable(caption));
    clickTab(bar, i);
}

// The texts of a column of the list, from its first data row.
inline QStringList column(const ui::FlexGrid *grid, const QString &key)
{
    QStringList texts;
    const int c = grid->ColIndex(key);
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        texts << (c < 0 ? QString() : grid->TextMatrix(r, c));
    return texts;
}

inline QStringList shownColumns(const ui::FlexGrid *grid)
{
    QStringList keys;
    for (int c = 0; c < grid->Cols(); ++c)
        if (!grid->ColHidden(c) && grid->ColWidth(c) > 0)
            keys << grid->ColKey(c);
    return keys;
}

// A click on a tool's button on the band, the button part.
inline void clickBandButton(ui::ToolBars *bar, const QString &id)
{
    QToolButton *b = bar->bandButton(id);
    if (!b)
        b = qobject_cast<QToolButton *>(bar->widgetForAction(bar->tool(id)));
    if (!b)
        qWarning("no band button %s", qPrintable(id));
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
}

// Chooses a menu item as the user does: the item's action of the menu.
inline void chooseMenuItem(ui::ToolBars *bar, const QString &menuId, const QString &id)
{
    QMenu *m = bar->menu(menuId);
    for (QAction *a : m->actions())
        if (a->objectName() == id) {
            a->trigger();
            return;
        }
    qWarning("no item %s in %s", qPrintable(id), qPrintable(menuId));
}

// The arrow of a tool's button on the band, which opens its menu.
inline void clickArrow(ui::ToolBars *bar, const QString &id)
{
    QToolButton *b = bar->bandButton(id);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() - 3, b->height() / 2));
}

// An item of a menu that is open, clicked with the mouse.
inline void clickMenuItem(ui::ToolBars *bar, const QString &menuId, const QString &id)
{
    QMenu *m = bar->menu(menuId);
    if (!m->isVisible() || !QTest::qWaitForWindowExposed(m)) {
        qWarning("menu %s is not open", qPrintable(menuId));
        return;
    }
    for (QAction *a : m->actions())
        if (a->objectName() == id) {
            QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(a).center());
            return;
        }
    qWarning("no item %s in %s", qPrintable(id), qPrintable(menuId));
}

inline void clickRow(ui::FlexGrid *grid, int row, int col = -1)
{
    if (col < 0) {
        for (int c = 0; c < grid->Cols(); ++c)
            if (!grid->ColHidden(c) && grid->ColWidth(c) > 0) {
                col = c;
                break;
            }
    }
    static_cast<QTableView *>(grid)->scrollTo(grid->model()->index(row, col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, col)).center());
}

// A cell double-clicked, typed into and left with Tab.
inline void typeInCell(ui::FlexGrid *grid, int row, int col, const QString &text)
{
    const QPoint at = grid->visualRect(grid->model()->index(row, col)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    QWidget *editor = QApplication::focusWidget();
    if (!editor || editor == grid) {
        qWarning("no cell editor");
        return;
    }
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Tab);
}

inline QString soundName(const QString &path)
{
    return path.section(QLatin1Char('/'), -1);
}

}  // namespace notebookfixture
