#pragma once

#include "common/db/Database.h"
#include "entrysweep.h"
#include "testutils.h"

#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace household {
class InventoryWindow;
}
namespace ui {
class DataGrid;
class ToolBars;
}

// The rows the inventory tests work on: five linen rows (an apostrophe, a name in another
// script, Nulls), four crockery and cutlery rows sharing an item and a design with the
// linen (one design with an apostrophe), and lookup rows of both programs, two of them
// marked deleted.
namespace household::fixture {

void addInventoryRows(const db::DatabasePtr &database);

// A row of the table by its ID: its fields by name (Null as an invalid value).
QVariantMap row(const db::DatabasePtr &database, int id, const QString &table = QStringLiteral("WMA_HomeInventory"));
int rowCount(const db::DatabasePtr &database, const QString &where = QString());

// The column of the grid whose key is the field, and the texts of one column in the
// order the grid shows its data rows.
QStringList columnTexts(household::InventoryWindow &window, const QString &field);

// The keys of the columns the grid shows, left to right.
QStringList shownColumns(household::InventoryWindow &window);

// The row of the grid that shows the record with the ID; -1 for none.
int gridRow(household::InventoryWindow &window, int id);

// The list's grid and toolbar, by their names.
ui::DataGrid *gridOf(household::InventoryWindow &window);
ui::ToolBars *toolbarOf(household::InventoryWindow &window);

// Shows the window and makes it the active one, as a user's window is; false when it
// did not become active.
bool showActive(QWidget &window);

// A fresh sandbox whose user database holds the rows that rows adds, and the program's
// list open on them, shown and active: where each inventory's tests start.
template <typename Window>
struct OpenList {
    testing::Sandbox sandbox;
    db::DatabasePtr database;
    std::unique_ptr<Window> window;

    explicit OpenList(const std::function<void(const db::DatabasePtr &)> &rows)
        : database(db::openUserDatabase())
    {
        rows(database);
        window = std::make_unique<Window>();
        QVERIFY(showActive(*window));
    }
    Window &w() { return *window; }
    // The list's controls, by their names.
    template <typename T = QWidget>
    T *get(const QString &name) { return testing::control<T>(window.get(), name); }
    ui::DataGrid *grid() { return gridOf(*window); }
    ui::ToolBars *toolbar() { return toolbarOf(*window); }
    QStringList column(const QString &field) { return columnTexts(*window, field); }
    int gridRow(int id) { return fixture::gridRow(*window, id); }
    // The file names of the sounds played, in turn.
    QStringList soundsPlayed() const
    {
        QStringList names;
        for (const QString &path : sandbox.sound.played)
            names << path.section('/', -1);
        return names;
    }
};

// Runs f and closes the modal window that comes up (the products page, the export
// dialog); its name (its class where it has none), or "" when none came.
QString modalShown(const std::function<void()> &f);

// One step of a user at an open list, through its controls only:
//   tool:<id>                 a click on the tool's button on the band, when it is in sight
//   menu:<tool>/<item>        the arrow of a drop-down tool, then the item of its menu
//   popup:<item>              the pop-up menu button, then the item of its menu
//   panel:<item>              a right click on the panel's editors, then the item
//   type:<control>=<text>     a click into the box, then the keys
//   paste:<control>=<text>    the text on the clipboard, the box's text selected, Ctrl+V
//   pick:<control>=<text>     the combo's list opened and the entry clicked
//   key:<keys>                keys on the window ("Ctrl+E", "F5", "Esc")
//   keys:<text>               the text typed to the control that has the focus (a cell's
//                             editor just opened by a double click)
//   gridkey:<key>             a key on the grid ("Down", "Delete", "Return")
//   dblcell:<field>@<f>=<v>   a double click on the field's cell of the row whose f is v
//   clickcell:<field>@<f>=<v> a click on that cell
//   ctrlclickcell:<field>@<f>=<v> a click on that cell with Ctrl held (one more row picked)
//   clickgrid                 a click where the grid's first row is, or would be
//   click:<button>            a click on the button, when it is in sight
//   close                     the window's close box
//   answer:<Yes|No|Cancel>    the answer to the next question
// A control out of sight or disabled takes no click, as for a user.
void act(household::InventoryWindow &window, testing::Sandbox &sandbox, const QString &step);

// The sweep of a list opened on the rows that rows() adds to a fresh user database: its
// panel, entered by the Add and Edit tools; or its cells, edited by the grid's Shift key
// and a double click on the column's cell of the first row. stored: any field of the
// table holds the marker.
testing::EntrySweep panelSweep(const std::function<void(const db::DatabasePtr &)> &rows,
                               const std::function<household::InventoryWindow *()> &open, const QString &table);
testing::EntrySweep cellSweep(const std::function<void(const db::DatabasePtr &)> &rows,
                              const std::function<household::InventoryWindow *()> &open, const QString &table,
                              const QString &column);

// Whether the list shows a row whose fields hold the values ("Items=Quilt;Qty=2").
bool listed(household::InventoryWindow &window, const QString &values);
// The rows of the table whose fields hold the values.
int stored(const db::DatabasePtr &database, const QString &table, const QString &values);

}  // namespace household::fixture
