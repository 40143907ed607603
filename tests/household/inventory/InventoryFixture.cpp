/*
 * Supplies the inventory tests with rows, with readers for the grid and the table, and with a
 * small step language that plays a user's mouse and keys. A test fills the database with
 * addInventoryRows, opens a window on it, passes strings such as "tool:Add" to act, and then reads
 * the outcome from the grid (listed, columnTexts) or from the table (row, rowCount, stored). The
 * steps go through the real child widgets, so the window has to be shown and active first.
 * listSweep builds the part that panelSweep and cellSweep share, and each of those adds its own
 * way into editing.
 */
#include "InventoryFixture.h"

#include "common/db/Recordset.h"
#include "common/ui/DataGrid.h"
#include "common/ui/ToolBars.h"
#include "household/inventory/InventoryWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <QToolButton>

namespace household::fixture {

// The IDs are written out because tests name rows by them: 3 is the row the linen list opens on, 5
// is the linen napkin full of Nulls, 7 the crockery napkin that linen filters must not find.
// Changing a row or adding one shifts the counts and orders that the tests expect.
void addInventoryRows(const db::DatabasePtr &database)
{
    const QSqlDatabase sql = database->sql();
    const char *insert =
        "INSERT INTO WMA_HomeInventory (ID, Category, Items, Qty, Design, Colour, \"Desc\", Remark) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
    // QVariant() binds as Null, while the "" in the Desc of row 4 is a stored empty string, so
    // both kinds of missing text are present.
    const QList<QVariantList> rows = {
        {1, "Linen", "Bed Sheet", 2, "Floral", "White", "Guest room", "kept aside"},
        {2, "Linen", "Bath Towel", 4, "Striped", "Blue", QVariant(), QVariant()},
        {3, "Linen", "Bath Towel", 3, "Plain", "White", "O'Brien's gift", QVariant()},
        {4, "Linen", QString::fromUtf8("\xd0\x9f\xd0\xbe\xd0\xbb\xd0\xbe\xd1\x82\xd0\xb5\xd0\xbd\xd1\x86\xd0\xb5"), 1,
         "Plain", "Red", "", QVariant()},
        {5, "Linen", "Napkin", QVariant(), QVariant(), "Cream", QVariant(), QVariant()},
        {6, "Crockery", "Dinner Plate", 6, "Floral", "White", "Wedding set", QVariant()},
        {7, "Crockery", "Napkin", 2, "Willow", "Blue", QVariant(), QVariant()},
        {8, "Cutlery", "Tea Spoon", 12, "Willow", "Silver", QVariant(), QVariant()},
        {9, "Crockery", "Cup", 4, "Grandma's", "White", QVariant(), QVariant()},
    };
    for (const QVariantList &r : rows)
        QVERIFY(db::execute(sql, QString::fromLatin1(insert), r));
    // Lookups: a linen item marked deleted, a utensils design, and a linen item that no
    // row uses yet.
    QVERIFY(db::execute(sql, "INSERT INTO WMB_HomeInventory (Items, Category, PRG, deleted) VALUES "
                             "('Old Rug', 'Linen', 'l', -1)"));
    QVERIFY(db::execute(sql, "INSERT INTO WMB_HomeInventory (Design, PRG, deleted) VALUES ('Willow', 'U', 0)"));
    // Paisley carries the deleted mark and Willow does not, so a list that honours the mark offers
    // Willow alone of the two.
    QVERIFY(db::execute(sql, "INSERT INTO WMB_HomeInventory (Design, PRG, deleted) VALUES ('Paisley', 'U', -1)"));
}

// An empty map means that no row has the ID. A row that exists has an entry for each column, Null
// ones included. The table name goes into the SQL text as it stands; only the ID is bound.
QVariantMap row(const db::DatabasePtr &database, int id, const QString &table)
{
    QVariantMap values;
    const auto r = db::firstRow(database->sql(), "select * from " + table + " where ID = ?", {id});
    if (!r)
        return values;
    for (int i = 0; i < r->count(); ++i)
        values.insert(r->fieldName(i), r->value(i));
    return values;
}

// The condition is pasted into the SQL, so a caller quotes its own text values. A query that
// yields no row gives -1, which cannot be taken for a count of zero.
int rowCount(const db::DatabasePtr &database, const QString &where)
{
    QSqlQuery q(database->sql());
    q.exec("select count(*) from WMA_HomeInventory" + (where.isEmpty() ? QString() : " where " + where));
    return q.next() ? q.value(0).toInt() : -1;
}

// Starting at FixedRows leaves out the heading rows, so the first text belongs to the first
// record.
QStringList columnTexts(household::InventoryWindow &window, const QString &field)
{
    QStringList texts;
    const int col = gridOf(window)->ColIndex(field);
    for (int r = gridOf(window)->FixedRows(); r < gridOf(window)->Rows(); ++r)
        texts << gridOf(window)->TextMatrix(r, col);
    return texts;
}

// A column counts as shown only when it is not hidden and also has a width above zero.
QStringList shownColumns(household::InventoryWindow &window)
{
    QStringList keys;
    for (int col = gridOf(window)->FixedCols(); col < gridOf(window)->Cols(); ++col)
        if (!gridOf(window)->ColHidden(col) && gridOf(window)->ColWidth(col) > 0)
            keys << gridOf(window)->ColKey(col);
    return keys;
}

// The number returned counts the fixed rows, so it fits setRow and TextMatrix directly. For a
// model index subtract FixedRows: with two fixed rows, grid row 2 is model row 0.
int gridRow(household::InventoryWindow &window, int id)
{
    const int col = gridOf(window)->ColIndex("ID");
    for (int r = gridOf(window)->FixedRows(); r < gridOf(window)->Rows(); ++r)
        if (gridOf(window)->TextMatrix(r, col).toInt() == id)
            return r;
    return -1;
}

ui::DataGrid *gridOf(household::InventoryWindow &window)
{
    return testing::control<ui::DataGrid>(&window, QStringLiteral("Grid1"));
}

ui::ToolBars *toolbarOf(household::InventoryWindow &window)
{
    return testing::control<ui::ToolBars>(&window, QStringLiteral("TBank"));
}

// Focus, and with it the typing steps, depends on the window being active, and activation arrives
// asynchronously from the window system; hence the wait.
bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

QString modalShown(const std::function<void()> &f)
{
    QString shown;
    // Queued before f runs, because f does not return while its modal window is open. The lambda
    // runs in that window's event loop, notes the name and closes it, which lets f finish.
    QTimer::singleShot(0, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            // The window by its name; one without a name by its class.
            shown = modal->objectName().isEmpty() ? QString::fromLatin1(modal->metaObject()->className())
                                                  : modal->objectName();
            modal->close();
        }
    });
    f();
    // When f opened no modal window the timer may still be pending. Running it here keeps it from
    // firing after this function has returned, when the local it writes to is gone.
    QCoreApplication::processEvents();
    return shown;
}

namespace {

// Clicks the item of the pop-up menu that is open, when it is enabled; closes the menu.
void chooseFromPopup(const QString &item)
{
    // The menu may open on a later turn of the event loop. If it never does, the macro returns
    // from this function only, and act goes on to its closing lines with the failure recorded.
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    for (QAction *a : menu->actions()) {
        // Items are matched by object name, not by caption. When no item has the name, the loop
        // ends without a click and the menu is closed below.
        if (a->objectName() != item)
            continue;
        if (a->isEnabled() && a->isVisible()) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            QCoreApplication::processEvents();
        }
        break;
    }
    // A click on an item normally closes the menu by itself; this is for a disabled or unmatched
    // item.
    if (menu->isVisible())
        menu->close();
}

// The box that takes the keys: a combo's own edit field, else the control.
QWidget *keyTarget(QWidget *control)
{
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->isEditable() ? static_cast<QWidget *>(combo->lineEdit()) : combo;
    return control;
}

QModelIndex cellIndex(household::InventoryWindow &w, const QString &where)
{
    // "<field>@<key field>=<value>"
    const QString field = where.section('@', 0, 0);
    // "Design@Items=Napkin" splits into the field Design, the key field Items and the value
    // Napkin. The value is all that follows the first equals sign, so it may contain further ones.
    const QString keyField = where.section('@', 1).section('=', 0, 0);
    const QString value = where.section('=', 1);
    ui::DataGrid *g = gridOf(w);
    // The first match from the top wins: with Items=Bath Towel that is the upper of the two
    // towels. The model has no fixed rows, so they are subtracted, and the header turns the grid's
    // column position into the model's logical column, since the two differ once columns have been
    // moved.
    for (int r = g->FixedRows(); r < g->Rows(); ++r)
        if (g->TextMatrix(r, g->ColIndex(keyField)) == value)
            return g->model()->index(r - g->FixedRows(), g->horizontalHeader()->logicalIndex(g->ColIndex(field)));
    return QModelIndex();
}

// "Items=Napkin;Design=" gives (Items, Napkin) and (Design, empty). A value may hold an equals
// sign but not a semicolon, which always starts a new pair.
QList<std::pair<QString, QString>> pairs(const QString &values)
{
    QList<std::pair<QString, QString>> out;
    for (const QString &p : values.split(';'))
        out.append({p.section('=', 0, 0), p.section('=', 1)});
    return out;
}

}  // namespace

// The step is cut at its first colon and the argument at its first equals sign:
// "type:DBCItem=Quilt" becomes kind type, name DBCItem, text Quilt. An answer step has to come
// before the step that raises the question, because answers wait in a queue. A failed check
// returns from this function only, so a caller with more steps to run looks at
// QTest::currentTestFailed().
void act(household::InventoryWindow &w, testing::Sandbox &sandbox, const QString &step)
{
    const QString kind = step.section(':', 0, 0);
    const QString arg = step.section(':', 1);
    const QString name = arg.section('=', 0, 0);
    const QString text = arg.section('=', 1);
    if (kind == "tool") {
        QToolButton *button = toolbarOf(w)->bandButton(arg);
        // An unknown tool is a mistake in the test and fails, while a known tool out of sight is
        // passed over, as a user could not click it.
        QVERIFY2(button, qPrintable(step));
        if (button->isVisible())
            QTest::mouseClick(button, Qt::LeftButton);
    } else if (kind == "menu") {
        QToolButton *button = toolbarOf(w)->bandButton(arg.section('/', 0, 0));
        QVERIFY2(button, qPrintable(step));
        if (!button->isVisible() || !button->isEnabled())
            return;
        // Four pixels in from the right edge lies on the arrow, not on the tool's caption.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 4, button->height() / 2));
        chooseFromPopup(arg.section('/', 1));
    } else if (kind == "popup") {
        // The menu may come up as soon as the pointer is over the button, so an enter event is
        // sent first. The click follows only if that opened nothing, and so never lands on a menu
        // already up.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), testing::control<QPushButton>(&w, "cmdPopup")->mapToGlobal(QPointF(2, 2)));
        QCoreApplication::sendEvent(testing::control<QPushButton>(&w, "cmdPopup"), &enter);
        if (!QApplication::activePopupWidget())
            QTest::mouseClick(testing::control<QPushButton>(&w, "cmdPopup"), Qt::LeftButton);
        chooseFromPopup(arg);
    } else if (kind == "panel") {
        QWidget *editors = w.control(w.profile().editUpper);
        QVERIFY2(editors, qPrintable(step));
        if (!editors->isVisible())
            return;
        QTest::mouseClick(editors, Qt::RightButton, {}, QPoint(3, 3));
        chooseFromPopup(arg);
    } else if (kind == "type" || kind == "paste") {
        // The lookup is by object name through the whole window, so it also finds the editor of a
        // grid cell, such as comboList, while that cell is open.
        auto *control = w.findChild<QWidget *>(name);
        QVERIFY2(control, qPrintable(step));
        if (!control->isVisible())
            return;
        QWidget *box = keyTarget(control);
        QTest::mouseClick(box, Qt::LeftButton);
        if (kind == "type") {
            // Nothing is cleared first: Blue typed into a box that holds Cream leaves CreamBlue.
            // The paste step is the one that replaces.
            QTest::keyClicks(control, text);
        } else {
            QGuiApplication::clipboard()->setText(text);
            // End and then Shift+Home select the whole text, so the paste takes its place.
            QTest::keyClick(box, Qt::Key_End);
            QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        }
    } else if (kind == "pick") {
        auto *combo = w.findChild<QComboBox *>(name);
        QVERIFY2(combo, qPrintable(step));
        if (!combo->isVisible())
            return;
        QTest::mouseClick(keyTarget(combo), Qt::LeftButton);  // the list is read as the box takes the focus
        combo->showPopup();
        QAbstractItemView *view = combo->view();
        // findText compares whole entries and minds case by default; an entry that is missing, or
        // a list that did not open, fails the step.
        const int at = combo->findText(text);
        QVERIFY2(at >= 0 && view->isVisible(), qPrintable(step));
        const QRect entry = view->visualRect(combo->model()->index(at, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entry.center());
        QCoreApplication::processEvents();
        QCOMPARE(combo->currentText(), text);
        if (view->isVisible())
            combo->hidePopup();
    } else if (kind == "key") {
        if (arg == "Esc")
            QTest::keyClick(&w, Qt::Key_Escape);
        else
            QTest::keySequence(&w, QKeySequence(arg));
    } else if (kind == "keys") {
        QWidget *focus = QApplication::focusWidget();
        // Without this check the keys could go to another window and the step would seem to have
        // worked.
        QVERIFY2(focus && focus->window() == &w, qPrintable(step));
        QTest::keyClicks(focus, arg);
    } else if (kind == "gridkey") {
        const QKeySequence key(arg);
        // Only the first key of the sequence is used, and without its modifiers.
        QTest::keyClick(gridOf(w), Qt::Key(key[0].key()));
    } else if (kind == "dblcell" || kind == "clickcell" || kind == "ctrlclickcell") {
        const QModelIndex index = cellIndex(w, arg);
        QVERIFY2(index.isValid(), qPrintable(step));
        const QPoint at = gridOf(w)->visualRect(index).center();
        if (kind == "dblcell") {
            // A press and release that make the cell current, then the double click.
            QTest::mouseClick(gridOf(w)->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(gridOf(w)->viewport(), Qt::LeftButton, {}, at);
        } else {
            QTest::mouseClick(gridOf(w)->viewport(), Qt::LeftButton,
                              kind == "ctrlclickcell" ? Qt::ControlModifier : Qt::KeyboardModifiers(), at);
        }
        QCoreApplication::processEvents();
    } else if (kind == "clickgrid") {
        // Where the first data row is, or would be.
        ui::DataGrid *g = gridOf(w);
        // Position 1 is the first column after the selector column. An empty list has no such
        // cell, its rectangle is invalid, and the click falls at (8, 8) instead.
        const QRect first = g->visualRect(g->model()->index(0, g->horizontalHeader()->logicalIndex(1)));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, first.isValid() ? first.center() : QPoint(8, 8));
    } else if (kind == "click") {
        auto *button = w.findChild<QPushButton *>(arg);
        QVERIFY2(button, qPrintable(step));
        if (button->isVisible())
            QTest::mouseClick(button, Qt::LeftButton);
    } else if (kind == "close") {
        w.close();
    } else if (kind == "answer") {
        // Any text other than Yes or No queues Cancel.
        sandbox.prompts.answers.enqueue(arg == "Yes" ? platform::Prompts::Answer::Yes
                                        : arg == "No" ? platform::Prompts::Answer::No
                                                      : platform::Prompts::Answer::Cancel);
    } else {
        QFAIL(qPrintable("no such step: " + step));
    }
    QCoreApplication::processEvents();
    // A closed menu or list gives the keys back to the window, as on a desktop.
    if (w.isVisible() && QApplication::activeWindow() != &w && !QApplication::activePopupWidget()) {
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
}

namespace {

testing::EntrySweep listSweep(const std::function<void(const db::DatabasePtr &)> &rows,
                              const std::function<household::InventoryWindow *()> &open, const QString &table)
{
    testing::EntrySweep sweep;
    // The functions are captured by value, because the sweep runs them after this call has
    // returned. The rows are added before the window is made, since the list reads them as it
    // opens.
    sweep.open = [rows, open](testing::Sandbox &) -> QWidget * {
        rows(db::openUserDatabase());
        household::InventoryWindow *window = open();
        window->show();
        window->activateWindow();
        return window;
    };
    // Every field of every row is searched, and for a part of the text, so a marker counts as
    // stored even in another column or with text around it.
    sweep.stored = [table](testing::Sandbox &, const QString &marker) {
        const db::DatabasePtr database = db::openUserDatabase();
        QSqlQuery q(database->sql());
        q.exec(QStringLiteral("select * from %1").arg(table));
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                if (q.value(i).toString().contains(marker))
                    return true;
        return false;
    };
    return sweep;
}

void clickTool(QWidget *window, const char *id)
{
    QToolButton *button = testing::control<ui::ToolBars>(window, "TBank")->bandButton(QString::fromLatin1(id));
    // Unlike the tool step of act, a button out of sight is a failure here: a sweep that entered
    // nothing would prove nothing.
    QVERIFY(button && button->isVisible());
    // On the button's own part, not on a drop-down arrow.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
}

}  // namespace

testing::EntrySweep panelSweep(const std::function<void(const db::DatabasePtr &)> &rows,
                               const std::function<household::InventoryWindow *()> &open, const QString &table)
{
    testing::EntrySweep sweep = listSweep(rows, open, table);
    sweep.add = [](QWidget *window) { clickTool(window, "Add"); };
    sweep.edit = [](QWidget *window) { clickTool(window, "Edit"); };
    return sweep;
}

// The add entry of the sweep is left unset, as this way only changes a cell of a row that exists.
testing::EntrySweep cellSweep(const std::function<void(const db::DatabasePtr &)> &rows,
                              const std::function<household::InventoryWindow *()> &open, const QString &table,
                              const QString &column)
{
    testing::EntrySweep sweep = listSweep(rows, open, table);
    sweep.edit = [column](QWidget *window) {
        ui::DataGrid *g = testing::control<ui::DataGrid>(window, "Grid1");
        const QModelIndex cell = g->model()->index(0, g->horizontalHeader()->logicalIndex(g->ColIndex(column)));
        const QPoint at = g->visualRect(cell).center();
        // The order matters: the click makes the cell current, the Shift key puts the grid into
        // cell editing, and only then does a double click open the cell's editor.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::keyClick(g, Qt::Key_Shift);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    };
    return sweep;
}

// All the pairs have to match on one and the same row. The comparison is on the text shown, so
// "Design=" also matches a Null, which the grid shows as empty.
bool listed(household::InventoryWindow &w, const QString &values)
{
    ui::DataGrid *g = gridOf(w);
    const auto wanted = pairs(values);
    for (int r = g->FixedRows(); r < g->Rows(); ++r) {
        bool all = true;
        for (const auto &[field, value] : wanted)
            all = all && g->TextMatrix(r, g->ColIndex(field)) == value;
        if (all)
            return true;
    }
    return false;
}

// Field names are quoted into the SQL and values are bound, so an apostrophe in a value does no
// harm. "Design=" finds a stored empty text but not a Null, because in SQL a comparison with Null
// is never true. A failed query gives -1.
int stored(const db::DatabasePtr &database, const QString &table, const QString &values)
{
    QStringList conditions;
    QVariantList bound;
    for (const auto &[field, value] : pairs(values)) {
        conditions << QStringLiteral("\"%1\" = ?").arg(field);
        bound << value;
    }
    QSqlQuery q(database->sql());
    q.prepare(QStringLiteral("select count(*) from %1 where %2").arg(table, conditions.join(" and ")));
    for (const QVariant &v : bound)
        q.addBindValue(v);
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
}

}  // namespace household::fixture
