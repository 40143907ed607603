// "Transfer to Scheduler": per module, expiries and reminders copied to the diary's
// schedule or removed from it, and the categories of their entries.
#include "fomPdSetup.h"

#include "common/db/RecordSource.h"
#include "common/db/Recordset.h"
#include "common/ui/DataGrid.h"
#include "platform/Services.h"
#include "records/frame/Module1.h"
#include "records/schedule/ModuleCopies.h"

#include <QSqlQuery>

namespace records {

namespace {

// Shows a grid of the modules' scheduler switches and categories, and carries out a switch as soon
// as it is changed. Loading binds the PDA_SCHSETUP rows to the grid, a click decides whether the
// chosen column may be edited, and the handler after an edit copies a module's entries to the
// schedule or removes them. These numbers are the positions of the columns in the query that loads
// the grid, so the two must change together. If the schedule cannot be written, the stored switch
// is turned back and the grid loaded again.
enum SchedulerColumn { colId = 0, colModule = 1, colReminder = 2, colCopy = 3, colCategory = 4, colSubcategory = 5 };

// Joins the first column of the result with "|", the form in which the grid takes its drop-down
// choices. Without a database, or if the query fails, the text is empty.
QString choiceList(const db::DatabasePtr &database, const QString &sql)
{
    QStringList items;
    if (database) {
        QSqlQuery q(database->sql());
        if (q.exec(sql))
            while (q.next())
                items << q.value(0).toString();
    }
    return items.join(QLatin1Char('|'));
}

}  // namespace

// Also called to show the stored state again after a switch was put back. The layout comes last
// because it colours row by row and needs the rows loaded.
void fomPdSetup::loadSchedulerSettings()
{
    Data14->setRecordSource(QStringLiteral("select ID,MODULE,REMINDERSCH,COPYTOSCH,CATEGORY1,CATEGORY2 from PDA_SCHSETUP "
                                           "where [PROJECT] = 'Recordale' order by PROJECT"));
    Data14->refresh();
    // The grid is bound only once; later calls just refresh the source.
    if (VSFlexGrid2->dataSource() != Data14)
        VSFlexGrid2->setDataSource(Data14);
    SetupSchedulerGrid();
}

void fomPdSetup::SetupSchedulerGrid()
{
    VSFlexGrid2->setFormatString(QStringLiteral("|Module|Reminder in \r Scheduler|Copy To \r Scheduler|Category|Subcategory"));
    VSFlexGrid2->setHeaderRowHeight(500);
    VSFlexGrid2->setColHidden(colId, true);
    const int widths[] = {2300, 1200, 1200, 1500, 2500};
    // The hidden ID column has no entry in widths, hence the shift by one: column 1 takes 2300 and
    // column 5 takes 2500.
    for (int c = colModule; c <= colSubcategory; ++c)
        VSFlexGrid2->setColWidth(c, widths[c - 1]);
    // A module's name shows whole in the window's font, whatever width the font needs.
    const int designed = VSFlexGrid2->ColWidth(colModule);
    VSFlexGrid2->AutoSize(colModule);
    // The larger width wins: if AutoSize finds 1800 the designed 2300 stays, and if it finds 2600
    // that is used.
    VSFlexGrid2->setColWidth(colModule, qMax(designed, VSFlexGrid2->ColWidth(colModule)));
    VSFlexGrid2->setColCheckBox(colReminder, true);
    VSFlexGrid2->setColCheckBox(colCopy, true);
    for (int row = 1; row < VSFlexGrid2->Rows(); ++row) {
        for (int c = colModule; c <= colSubcategory; ++c) {
            VSFlexGrid2->setCellBackColor(row, c, ui::rgbColor(224, 224, 224));
            VSFlexGrid2->setCellForeColor(row, c, ui::rgbColor(0, 0, 255));
        }
    }
}

// Editing is allowed for the grid as a whole, so it is set anew on each click according to the
// column. The module name stays locked because the handler after an edit looks the module up by
// it.
void fomPdSetup::VSFlexGrid2_Click()
{
    const int col = VSFlexGrid2->Col();
    if (col == colModule) {
        VSFlexGrid2->setEditable(ui::DataGrid::flexEDNone);
    } else if (!writable()) {
        // The switches and categories are the file's: none can be changed in it.
        VSFlexGrid2->setEditable(ui::DataGrid::flexEDNone);
        refusedUnwritable();
    } else if (col == colReminder || col == colCopy) {
        VSFlexGrid2->setEditable(ui::DataGrid::flexEDKbdMouse);
    } else if (col == colCategory || col == colSubcategory) {
        VSFlexGrid2->setEditable(ui::DataGrid::flexEDKbdMouse);
        // Both lists are read again at the click, so categories added in the meantime are offered.
        VSFlexGrid2->setColComboList(colCategory,
                                     choiceList(SetupDatabase, QStringLiteral("select distinct CATEG1 from OVS_CHOICES order by CATEG1")));
        VSFlexGrid2->setColComboList(colSubcategory,
                                     choiceList(SetupDatabase, QStringLiteral("select distinct CATEG2 from OVS_CHOICES order by CATEG2")));
    }
}

void fomPdSetup::VSFlexGrid2_AfterEdit(int row, int col)
{
    // A changed category starts no copying. It is used the next time one of the row's switches is
    // ticked.
    if (col != colCopy && col != colReminder)
        return;
    // A row whose name matches no known module has nothing to copy or remove.
    const records::schedule::Module *module = records::schedule::findModule(VSFlexGrid2->TextMatrix(row, colModule));
    if (!module)
        return;
    const bool ticked = db::asBool(VSFlexGrid2->TextMatrix(row, col));
    const QString category1 = VSFlexGrid2->TextMatrix(row, colCategory);
    const QString category2 = VSFlexGrid2->TextMatrix(row, colSubcategory);
    const QDate today = platform::services().process().today();
    const bool reminders = col == colReminder;
    const QString switchName = reminders ? QStringLiteral("reminders") : QStringLiteral("expiries");
    // The switch shows what the schedule holds: where its entries could not be written, it
    // goes back (once the grid has stored the change it was told of).
    const auto putBack = [this, row, col, ticked] {
        // Queued, so it runs after this handler has returned to the event loop. A direct call
        // would write before the grid stores its own change, which would then overwrite the value
        // put back.
        QMetaObject::invokeMethod(
            this,
            [this, row, col, ticked] {
                // Read before loadSchedulerSettings, which fills the grid anew.
                const QVariant id = VSFlexGrid2->TextMatrix(row, colId);
                const QString field = col == colReminder ? QStringLiteral("REMINDERSCH") : QStringLiteral("COPYTOSCH");
                // Writes the opposite of the user's change: a tick that failed goes back to 0, a
                // removed tick to -1.
                const db::Written back = db::execute(
                    SetupDatabase->sql(), QStringLiteral("update PDA_SCHSETUP set %1=? where ID=?").arg(field),
                    {ticked ? 0 : -1, id});
                // Loaded whether or not the write succeeded, so the grid shows the stored switch
                // in both cases.
                loadSchedulerSettings();
                if (!back)
                    reportNotStored(QStringLiteral("The switch could not be set back either: it shows what is stored."),
                                    back.message());
            },
            Qt::QueuedConnection);
    };
    if (ticked) {
        const records::schedule::CopyResult result =
            reminders ? records::schedule::CopyModuleReminders(SetupDatabase, *module, category1, category2, today)
                      : records::schedule::CopyModuleExpiries(SetupDatabase, *module, category1, category2, today);
        // Only a failed outcome turns the switch back. Skipped records are merely counted and
        // reported below, and the tick stays.
        if (!result.outcome) {
            reportNotStored(QStringLiteral("The %1 of %2 were not copied to the schedule.").arg(switchName, module->name),
                            result.outcome.message());
            putBack();
            return;
        }
        if (result.skipped > 0)
            records::inform(QStringLiteral("%1 record(s) of %2 got no entry in the schedule: a name or date they need is "
                                           "empty.")
                                .arg(result.skipped)
                                .arg(module->name),
                            records::MessageTitle, platform::Prompts::Icon::Exclamation);
        return;
    }
    QString question = QStringLiteral("Do you want to Delete The Related Records From Scheduler");
    // The module's letter only selects the wording: R and r differ in the capital of "Delete".
    // Expiries, and reminders with another letter, get the general question.
    if (reminders && module->reminderQuestion == QLatin1Char('R'))
        question = QStringLiteral("Do you want to Delete The Present Reminders From Scheduler");
    else if (reminders && module->reminderQuestion == QLatin1Char('r'))
        question = QStringLiteral("Do you want to delete The Present Reminders From Scheduler");
    if (!records::askYesNo(question, records::MessageTitle, platform::Prompts::Icon::Critical))
        return;
    const db::Written removed = reminders ? records::schedule::RemoveModuleReminders(SetupDatabase, *module)
                                          : records::schedule::RemoveModuleExpiries(SetupDatabase, *module);
    // The entries are still in the schedule, so the switch is ticked again.
    if (!removed) {
        reportNotStored(QStringLiteral("The %1 of %2 were not removed from the schedule.").arg(switchName, module->name),
                        removed.message());
        putBack();
    }
}

}  // namespace records
