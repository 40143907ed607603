/*
 * Connects the shared picture editor to this program by filling a context with addresses and
 * callbacks. The editor works on the program's own variables through those addresses, so a change
 * on either side is seen by the other at once. The callbacks reach the main frame when they run,
 * not when the context is built.
 */
#include "pictureEditorContext.h"

#include "utility/frame/MDIForm1.h"
#include "utility/frame/explModule.h"
#include "utility/frame/utilityModule.h"

#include "common/ui/HelpTip.h"
#include "platform/Services.h"

#include <QLabel>
#include <QPushButton>

namespace utility {

pictureeditor::EditorContext pictureEditorContext()
{
    pictureeditor::EditorContext c;
    c.EditPicturePath = &EditPicturePath;
    c.PictureChanged = &PictureChanged;
    c.WorkingPicturePath = &WorkingPicturePath;
    c.LastToolKey = &LastToolKey;
    c.CallingFormName = &CallingFormName;
    c.PenColor = &PenColor;
    c.PenWidth = &PenWidth;
    c.PenStyle = &PenStyle;
    c.PenMode = &PenMode;
    c.saveWorkingPicture = [](pictureeditor::PictureCanvas &picture) { return SaveWorkingPicture(picture); };
    c.loaded = [] {
        // Referring to the main frame loads it, which reads the date setting first.
        MDIForm1 &frame = MDIForm1::instance();
        const QDate today = platform::services().process().now().date();
        // NationalDateFormat is read only here, after the frame has been fetched, so that it holds
        // the loaded setting.
        frame.setDateText(familyframe::FamilyFrame::formatFrameDate(today, NationalDateFormat));
    };
    c.activated = [] { MDIForm1::instance().showListBar(false); };
    // Undoes what activated did to the list bar, and hides the filter button as well.
    c.closed = [] {
        MDIForm1 &frame = MDIForm1::instance();
        frame.showFilterButton(false);
        frame.showListBar(true);
    };
    c.attachHelp = [](QPushButton *help) {
        ui::attachHelpTip(help, QStringLiteral("UTL0015"), [](const db::DatabasePtr &database) {
            // A null database leaves the current UserDatabase in place.
            if (database)
                UserDatabase = database;
        });
    };
    return c;
}

}  // namespace utility
