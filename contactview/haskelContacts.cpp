#include "haskelContacts.h"

#include "common/db/Database.h"
#include "common/ui/DataGrid.h"
#include "platform/Components.h"
#include "platform/Services.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <memory>

namespace contactview {

void showContactCard(qint64 id)
{
    const std::unique_ptr<QObject> viewer(platform::createComponent(QStringLiteral("ZorerorOvivuv.VivazViewer")));
    if (!viewer)
        return;
    viewer->setProperty("DataPath", db::userDatabasePath());
    bool shown = false;
    QMetaObject::invokeMethod(viewer.get(), "FindByPersonID", Qt::DirectConnection, Q_RETURN_ARG(bool, shown),
                              Q_ARG(int, int(id)));
}

namespace {

// The contact on the detail pages, also where two share its name; 0 for none.
qint64 shownId(const contacts::FrmContacts &w)
{
    // The address book's controls are its own: reached by name.
    return w.findChild<QLabel *>(QStringLiteral("lblId"))->text().toLongLong();
}

// The tools whose steps differ in this program.
bool haskelTool(contacts::FrmContacts &w, const QString &id)
{
    if (id == QLatin1String("DetailView")) {
        if (w.lookUpShownName().rows > 0)
            w.closeWindow();
        QGuiApplication::restoreOverrideCursor();
        return true;
    }
    if (id == QLatin1String("BriefView")) {
        w.closeWindow();
        return true;
    }
    if (id == QLatin1String("ViewLinkedItem")) {
        const contacts::FrmContacts::NameLookup found = w.lookUpShownName();
        if (found.rows > 0)
            showContactCard(shownId(w) ? shownId(w) : found.firstId);
        return true;
    }
    if (id == QLatin1String("Edit")) {
        // The names can be typed over; the list is read only, so nothing is stored.
        w.findChild<ui::DataGrid *>(QStringLiteral("DBList1"))->setEditable(ui::DataGrid::flexEDKbdMouse);
        return true;
    }
    return false;
}

}  // namespace

contacts::ContactsBuild haskelBuild()
{
    contacts::ContactsBuild b;
    b.splashAt = QPoint(150, 15);
    b.titleShown = false;
    b.addEditShown = false;
    b.addPlace = QRect(6075, 750, 600, 510);
    b.editPlace = QRect(7065, 765, 585, 495);
    b.searchButtonShown = true;
    b.personButtonShown = true;
    b.treeAt = QPoint(1320, 1785);
    b.tabsAt = QPoint(5115, 1785);
    b.contactNodePicture = QStringLiteral("Person");
    b.listViewRereadsList = false;
    b.windowKeys = false;
    b.menuHasSaveTools = false;
    b.printSingleCaption = QStringLiteral("Print Single");
    b.printSingleTip = QString();
    b.nameBoxColour = QColor(107, 138, 173);
    b.cityComboColour = QColor(224, 196, 141);
    b.categoryComboColour = QColor(192, 205, 205);
    b.tool = haskelTool;
    // The contact the button names: the one shown, or after a heading was clicked the
    // first of that name (0, a blank card, where none has it).
    b.personButtonClicked = [](contacts::FrmContacts &w) {
        const qint64 shown = shownId(w);
        showContactCard(shown ? shown : w.lookUpShownName().firstId);
    };
    // The program is this window: closing it by any way ends it.
    b.closed = [] { platform::services().process().exitNow(0); };
    return b;
}

}  // namespace contactview
