/*
 * Opens the utility's windows by name. showWindow first looks for a visible top-level window
 * tagged with the name; failing that, it takes a factory from the table, builds the window, tags
 * it and lets the caller's loaded function fill it. A modeless window is then shown and returned,
 * while a modal one runs in runModal until it closes. No separate list of open windows is kept:
 * the tag on the live widgets is the record, so a closed window drops out by itself.
 */
#include "utilityWindows.h"

#include "utility/organizer/FrmFMRename.h"
#include "utility/organizer/FrmFMSaveFolder.h"
#include "utility/organizer/ReportFolder.h"
#include "utility/controlpanel/frmControlPanel.h"
#include "utility/converters/Form1.h"
#include "utility/converters/FrmSlider.h"
#include "common/pictureeditor/FormAllFunc.h"
#include "utility/editors/pictureEditorContext.h"
#include "utility/editors/FrmRtfEdit.h"
#include "utility/dbutility/frmDblist.h"
#include "utility/organizer/frmExpl.h"
#include "utility/organizer/frmFileSetup.h"
#include "utility/notebook/FormNotes.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QHash>
#include <functional>

namespace utility {

namespace {

// Marks the windows this registry opened, by their name.
constexpr char kWindowName[] = "olvaneWindowName";

using Factory = std::function<QWidget *(const WindowContext &)>;

// Built once, on the first call. A name must have an entry here before showWindow can create its
// window.
const QHash<QString, Factory> &windows()
{
    static const QHash<QString, Factory> all = {
        {QStringLiteral("frmControlPanel"), [](const WindowContext &c) { return new frmControlPanel(c.parent); }},
        {QStringLiteral("frmExpl"), [](const WindowContext &c) { return new frmExpl(c.parent); }},
        {QStringLiteral("frmDblist"), [](const WindowContext &c) { return new frmDblist(c.parent); }},
        {QStringLiteral("ReportFolder"), [](const WindowContext &c) { return new ReportFolder(c.parent); }},
        {QStringLiteral("frmFileSetup"), [](const WindowContext &c) { return new frmFileSetup(c.parent); }},
        {QStringLiteral("FormAllFunc"), [](const WindowContext &c) { return new pictureeditor::FormAllFunc(pictureEditorContext(), c.parent); }},
        {QStringLiteral("FrmRtfEdit"), [](const WindowContext &c) { return new FrmRtfEdit(c.parent); }},
        {QStringLiteral("FrmSlider"), [](const WindowContext &c) { return new FrmSlider(c.parent); }},
        {QStringLiteral("FormNotes"), [](const WindowContext &c) { return new FormNotes(c.parent); }},
        {QStringLiteral("Form1"), [](const WindowContext &c) { return new Form1(c.parent); }},
        {QStringLiteral("FrmFMRename"),
         [](const WindowContext &c) -> QWidget * {
             // Without a grid the factory gives nullptr, which showWindow passes on without
             // showing anything.
             return c.fileGrid ? new FrmFMRename(c.fileGrid, c.parent) : nullptr;
         }},
        {QStringLiteral("FrmFMSaveFolder"),
         [](const WindowContext &c) -> QWidget * {
             return c.fileGrid ? new FrmFMSaveFolder(c.fileGrid, c.parent) : nullptr;
         }},
    };
    return all;
}

// Ends a modal window's own event loop once the window is closed: hidden by the
// program (not minimised by the user) or gone.
class ModalEnd : public QObject {
public:
    ModalEnd(QWidget *window, QEventLoop *loop)
        : m_loop(loop)
    {
        window->installEventFilter(this);
        // Covers a window that is deleted without a hide event reaching the filter; the loop would
        // otherwise go on running.
        connect(window, &QObject::destroyed, loop, &QEventLoop::quit);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous())
            m_loop->quit();
        // The event is only watched, not consumed, so the window still handles its own hiding.
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop *m_loop;
};

void runModal(QWidget *window)
{
    // A QDialog brings its own modal loop. The pointer must not be used after exec, as showWindow
    // has set delete-on-close.
    if (auto *dialog = qobject_cast<QDialog *>(window)) {
        dialog->exec();  // deletes the dialog when it closes
        return;
    }
    // Modality has to be set before the window is shown to take effect.
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    // Declared after the loop, so it is destroyed first and never holds a pointer to a loop that
    // is gone.
    ModalEnd end(window, &loop);
    window->show();
    loop.exec();
}

}  // namespace

QWidget *openWindow(const QString &name)
{
    const QWidgetList all = QApplication::topLevelWidgets();
    // topLevelWidgets also lists hidden windows. One that is hidden does not count as open, and
    // showWindow then builds a new one.
    for (QWidget *w : all)
        if (w->isVisible() && w->property(kWindowName).toString() == name)
            return w;
    return nullptr;
}

QWidget *showWindow(const QString &name, bool modal, const WindowContext &context,
                    const std::function<void(QWidget *)> &loaded)
{
    // For a window already open, modal, context and loaded are all ignored.
    if (QWidget *open = openWindow(name)) {
        open->raise();
        open->activateWindow();
        return open;
    }
    const auto it = windows().constFind(name);
    if (it == windows().constEnd())
        return nullptr;
    QWidget *w = (*it)(context);
    if (!w)
        return nullptr;
    w->setProperty(kWindowName, name);
    // The window frees itself on closing, so a caller must not keep the returned pointer beyond
    // that.
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (loaded)
        loaded(w);
    if (!modal) {
        w->show();
        return w;
    }
    runModal(w);
    return nullptr;
}

}  // namespace utility
