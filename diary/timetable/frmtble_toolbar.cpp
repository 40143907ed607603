// The timetable's toolbar, its pop-up menus, the person box and the print of the week
// grid.
#include "frmtble.h"

#include "common/frame/ToolbarTable.h"
#include "common/ui/EntrySession.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "diary/module/Module1.h"
#include "common/ui/Icons.h"
#include "platform/Services.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace diary {

namespace {

using Kind = ui::ToolBars::ToolKind;

}  // namespace

// Builds the bar in a fixed order: the person box, the tool table, the tools on the band, then the
// menus. The tools' ids are the thread through all of it: the band lists, the menus,
// SSActiveToolBars1_DropDown and SSActiveToolBars1_ToolClick repeat the same strings, so a changed
// id must be changed in each of them.
void frmtble::buildToolbar()
{
    ui::ToolBars *bar = SSActiveToolBars1;
    personBox = bar->addComboTool(QStringLiteral("Combo1"), QString(), {}, QString());
    personBox->setToolTip(QStringLiteral("Change User"));
    // The names may change after the household is named: the box follows them.
    personBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Go by the caption and not by the id for the two delete tools: "Delete All" is captioned
    // "Delete Period" and runs DeletePeriod(true), while "DeletePeriod" is captioned "Delete All"
    // and removes the periods of the current term. A null tip is passed on as an empty string.
    const struct {
        const char *id;
        const char *caption;
        const char *tip;
        const char *icon;
        Kind kind;
    } tools[] = {
        {"ID_Simple", "Simple", nullptr, "view-list-text", Kind::Button},
        {"ID_Details", "Details", nullptr, "view-list-details", Kind::Button},
        {"Add", "Add", "Add", "list-add", Kind::Button},
        {"Edit", "Edit", "Edit", "document-edit", Kind::Button},
        {"Delete All", "Delete Period", "Delete All", "edit-clear", Kind::Button},
        {"Copy", "Copy", "Copy", "edit-copy", Kind::Button},
        {"Paste", "Paste", "Paste", "edit-paste", Kind::Button},
        {"DD_Function", "Function", nullptr, "preferences-system", Kind::DropDown},
        {"Chng", "Change Name", nullptr, nullptr, Kind::Button},
        {"SetupTbl", "Setup", "Setup", nullptr, Kind::Button},
        {"Print", "Print", "Print", nullptr, Kind::Button},
        {"DeletePeriod", "Delete All", nullptr, nullptr, Kind::Button},
        {"ID_DeleteAll", "All", nullptr, nullptr, Kind::Button},
        {"Cut", "Cut", "Cut", nullptr, Kind::Button},
        {"TimeTable1", "Time Table1", "Time Table1", nullptr, Kind::Button},
        {"TimeTable2", "Time Table2", "Time Table2", nullptr, Kind::Button},
        {"TimeTable3", "Time Table3", "Time Table3", nullptr, Kind::Button},
        {"Save", "Save", "Save", nullptr, Kind::Button},
        {"Cancel", "Cancel", "Cancel", nullptr, Kind::Button},
        {"Close", "Exit", "Exit", nullptr, Kind::Button},
    };
    for (const auto &t : tools) {
        QAction *a = bar->defineTool(QString::fromLatin1(t.id), QString::fromLatin1(t.caption),
                                     t.tip ? QString::fromLatin1(t.tip) : QString(), t.kind);
        // The tools without an icon name are those that are not put on the band below.
        if (t.icon)
            a->setIcon(ui::themeIcon(QString::fromLatin1(t.icon)));
    }
    for (const char *id : {"ID_Simple", "ID_Details", "Add", "Edit", "Delete All"})
        bar->placeOnBand(QString::fromLatin1(id));
    bar->addBandSeparator();
    for (const char *id : {"Copy", "Paste", "DD_Function"})
        bar->placeOnBand(QString::fromLatin1(id));

    // The entries name tools by the ids of the table above. "SetAsDefault" is itself one of these
    // menus and stands before "MenuEdit", which takes it in as an entry.
    const familyframe::toolbartable::Menu menus[] = {
        {"Function", "Function", {"Chng", "SetupTbl", "Print"}},
        {"ID_Delete", "Delete", {"DeletePeriod", "ID_DeleteAll"}},
        {"SetAsDefault", "Set As Default", {"TimeTable1", "TimeTable2", "TimeTable3"}},
        {"MenuEdit", "Edit", {"SetAsDefault", "-", "Cut", "Copy", "Paste", "-", "DeletePeriod", "Delete All"}},
    };
    familyframe::toolbartable::defineMenus(bar, menus);
    // Connected last, so nothing the bar emits while it is being filled reaches the handlers.
    connect(bar, &ui::ToolBars::toolClick, this, &frmtble::SSActiveToolBars1_ToolClick);
    connect(bar, &ui::ToolBars::dropDown, this, &frmtble::SSActiveToolBars1_DropDown);
    connect(bar, &ui::ToolBars::comboSelect, this, &frmtble::PersonBox_Click);
}

// Turns the arrow of a tool into its menu: the tool's id and the menu's id differ, and this is
// where they are paired. Any other id is ignored.
void frmtble::SSActiveToolBars1_DropDown(const QString &id, const QPoint &pos)
{
    if (id == QLatin1String("DD_Function"))
        SSActiveToolBars1->popupMenu(QStringLiteral("Function"), pos);
    else if (id == QLatin1String("Delete All"))
        SSActiveToolBars1->popupMenu(QStringLiteral("ID_Delete"), pos);
}

void frmtble::PersonBox_Click()
{
    // While the grid is disabled the choice is not acted on. Persons are counted from 1 and the
    // box from 0, so the first name gives ChoosePerson(1).
    if (VSFlexGrid1->isEnabled())
        ChoosePerson(personBox->currentIndex() + 1);
}

// One handler for the buttons and the menu entries alike, told apart by id. An id without a branch
// does nothing.
void frmtble::SSActiveToolBars1_ToolClick(const QString &id)
{
    if (id == QLatin1String("ID_Simple")) {
        ShowDetailsView();
    } else if (id == QLatin1String("ID_Details")) {
        ShowSimpleView();
    } else if (id == QLatin1String("Chng")) {
        // Renaming is held back while the grid is disabled, as the person box and the cell editor
        // are.
        if (VSFlexGrid1->isEnabled())
            OpenRenameFrame();
    } else if (id == QLatin1String("DD_Function")) {
        // The button itself opens its menu too, not only its arrow.
        SSActiveToolBars1->dropDownTool(id);
    } else if (id == QLatin1String("Print")) {
        PrintWeekGrid();
    } else if (id == QLatin1String("SetupTbl")) {
        mnumst_Click(3);
    } else if (id == QLatin1String("Edit") || id == QLatin1String("Add")) {
        // Add and Edit share this path, and the checks run in order: a disabled grid returns
        // without a word, a timetable without periods leads to the setup, and a refused write
        // stops before the editor opens.
        if (!VSFlexGrid1->isEnabled())
            return;
        if (VSFlexGrid1->periodCount() == 0) {
            // A cell needs a period: the way to make one is opened for the user.
            showMessage(QStringLiteral("This timetable has no periods yet. Add the periods first: "
                                       "Function > Setup opens now."),
                        int(platform::Prompts::Icon::Information), MessageTitle);
            // The same call as the "SetupTbl" tool makes. The click ends here, so the user chooses
            // Add or Edit again once there are periods.
            mnumst_Click(3);
            return;
        }
        if (refusedUnwritable())
            return;
        // The id, "Add" or "Edit", is the only thing that differs between the two tools, and it is
        // put on the label before the editor opens.
        label->setText(id);
        OpenCellEditor();
    } else if (id == QLatin1String("Cancel")) {
        // Cancel and Save count only while Frame5 is open. isHidden() asks whether it was hidden
        // itself, whereas isVisible() would also be false when just its window is not on screen.
        if (!Frame5->isHidden())
            m_cellEntry->cancel();
    } else if (id == QLatin1String("Save")) {
        if (!Frame5->isHidden())
            cmdsubsv_Click();
    } else if (id == QLatin1String("DeletePeriod")) {
        // Not while Picture1, the period setup, is open. The term is the one whose tab is current.
        if (Picture1->isHidden())
            DeleteTermPeriods(TermIds.value(SSTab1->currentIndex()));
    } else if (id == QLatin1String("Delete All")) {
        DeletePeriod(true);
    } else if (id == QLatin1String("Copy")) {
        mnucp_Click();
    } else if (id == QLatin1String("Cut")) {
        mnuct_Click();
    } else if (id == QLatin1String("Paste")) {
        // The tool follows the state of the menu's paste entry, so pasting is refused here
        // whenever it is disabled there.
        if (mnupst->isEnabled())
            mnupst_Click();
    } else if (id == QLatin1String("Close")) {
        // Close goes back one step at a time: with the period setup open it leaves the setup, and
        // only otherwise the window.
        if (!Picture1->isHidden())
            ClosePeriodSetup();
        else
            close();
    } else if (id == QLatin1String("TimeTable1") || id == QLatin1String("TimeTable2")
               || id == QLatin1String("TimeTable3")) {
        // The last digit of the id, less one, is the index: "TimeTable2" gives 1. This holds for
        // ids that end in a single digit.
        mnudef_Click(id.right(1).toInt() - 1);
    }
}

// Sets up the page, lets the user choose the printer, then draws the title and the grid below it.
// Nothing is painted before the choice is confirmed, so cancelling leaves no print job.
void frmtble::PrintWeekGrid()
{
    // The page says whose timetable it is, as the document's name does.
    const QString title = SSTab1->tabText(SSTab1->currentIndex()) + QStringLiteral(" Weekly Time Table for ")
                          + personBox->currentText();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setPageOrientation(QPageLayout::Landscape);
    // 500 / 1440 is 0.347 inch, which is about 8.8 mm.
    const double margin = 500.0 / 1440.0 * 25.4;  // 500 twips, in millimetres
    // Starts from the printer's own margins, so that the top and bottom stay as they are and only
    // the sides change.
    QMarginsF margins = printer.pageLayout().margins(QPageLayout::Millimeter);
    margins.setLeft(margin);
    margins.setRight(margin);
    printer.setPageMargins(margins, QPageLayout::Millimeter);
    if (!platform::services().prompts().choosePrinter(printer))
        return;
    // Declared after the printer, so it is destroyed before the device it paints on.
    QPainter painter;
    if (!painter.begin(&printer)) {
        showMessage(QStringLiteral("The timetable could not be printed."), int(platform::Prompts::Icon::Exclamation),
                    MessageTitle);
        return;
    }
    // Measured after the dialog, since the choice there can change the paper and the resolution.
    // The rectangle starts at 0,0 because the painter's origin is the corner of the printable
    // area, not of the sheet.
    const QRect page(QPoint(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    QFont heading = Label16->font();
    heading.setPointSizeF(14);
    heading.setBold(true);
    painter.setFont(heading);
    // Measured with the heading font already set, and with the flags drawText uses, so a long
    // title that wraps gets its full height.
    const QRect titleRect = painter.boundingRect(page, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, title);
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, title);
    painter.setFont(VSFlexGrid1->font());
    // The grid starts one and a half title heights down: a title 200 pixels high puts it at 300,
    // leaving 100 pixels between them.
    VSFlexGrid1->printTo(painter, page.adjusted(0, titleRect.height() * 3 / 2, 0, 0));
    painter.end();
}

}  // namespace diary
