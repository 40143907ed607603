#pragma once

// The one check of every window with an add, edit or in-place editing mode: whatever the
// user does outside the entry while typing there, the typing stays in the entry when the
// user answers Stay, is stored when the user answers Save, and is never dropped without a
// question; Cancel keeps nothing of what it cancelled; editable list boxes keep what was
// typed.

#include "testutils.h"

#include <QStringList>
#include <functional>

class QWidget;

namespace testing {

struct EntrySweep {
    // Makes what the window shows (records, files) in the fresh sandbox and opens the
    // window, shown; the sweep deletes it.
    std::function<QWidget *(Sandbox &)> open;
    // Enter each mode as a user does; a mode the window does not have is left empty.
    std::function<void(QWidget *)> add;
    std::function<void(QWidget *)> edit;
    // Whether text holding the marker was stored (database rows, files); without it Save
    // is not tried.
    std::function<bool(Sandbox &, const QString &marker)> stored;
    // Controls not to use, by objectName: the test says why for each.
    QStringList leaveAlone;
    // The box typed into, by objectName; else the entry's first visible text box.
    QString box;
    // For an entry without a text box (a picture): makes the pending change as a user does,
    // in place of typing; the work is then kept while the session is open and pending.
    std::function<void(QWidget *)> change;
};

// For each mode and each visible, enabled control outside the entry (buttons, tabs, rows
// of lists, trees and grids, other list boxes, boxes, menu commands), F2 to F12, Esc and
// the close box, one at a time on a fresh sandbox and window: enter the mode, type into
// the box, use the control once and answer Stay to the question of unsaved work. After
// Stay the typing is still in the box and the entry still open; where nothing was asked,
// the typing is kept, or stored by a control that saves. Where it was asked, the same
// again answering Save stores the typing, or the window says why it does not and keeps
// it (for a window with a stored check). Controls are found again in each fresh window by
// the path of object names from the window, and one not found again fails too. Fails
// naming each control that drops the typing, stores nothing after Save or is not found
// again (or gives them in lost, without failing).
void sweepWaysOut(const EntrySweep &sweep, QStringList *lost = nullptr);
// Edit, type, Cancel, then Edit and Save, or Add and Save: no box shows the cancelled
// text again and nothing of it is stored.
void sweepCancel(const EntrySweep &sweep);
// Each editable list box of the entry keeps three typed letters of a listed entry.
void sweepCombos(const EntrySweep &sweep);

}  // namespace testing
