/*
 * Runs the shared picture editor for the photo program and holds the caller until it is closed.
 * openPhotoEditor builds the editor from photoEditorContext, whose pointers lead to the
 * photoviewer globals and to the pen values kept here, then waits in a local event loop. The
 * editor reaches back through two hooks: one stores the working copy through SaveWorkingPicture,
 * the other deletes that copy at the end.
 */
#include "photoEditor.h"

#include "common/imaging/frmSaveAs.h"
#include "common/photoviewer/photoModule.h"
#include "common/pictureeditor/FormAllFunc.h"
#include "platform/Services.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFile>

namespace photos {

namespace {

// The pen of the photo program's editor.
quint32 PenColor = 0;
int PenWidth = 2;
int PenStyle = 1;
int PenMode = 13;

// Ends the editor's loop once the window is closed.
class ClosedFilter : public QObject {
public:
    explicit ClosedFilter(QEventLoop &loop)
        : m_loop(loop)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The window system sends a spontaneous hide, for example when the window is minimized;
        // the loop must go on then, so only a hide made by the program ends it.
        if (event->type() == QEvent::Hide && !event->spontaneous())
            m_loop.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop &m_loop;
};

}  // namespace

imaging::Result SaveWorkingPicture(pictureeditor::PictureCanvas &Xpress)
{
    // The process id keeps two running copies of the program apart: process 4120 writes
    // temp-4120.JPG.
    const QString path = platform::services().paths().programFolder()
                         + QStringLiteral("/temp-%1.JPG").arg(QCoreApplication::applicationPid());
    return pictureeditor::storeWorkingPicture(Xpress, path, photoviewer::PictureChanged, photoviewer::WorkingPicturePath);
}

pictureeditor::EditorContext photoEditorContext()
{
    pictureeditor::EditorContext c;
    c.EditPicturePath = &photoviewer::EditPicturePath;
    c.PictureChanged = &photoviewer::PictureChanged;
    c.WorkingPicturePath = &photoviewer::WorkingPicturePath;
    c.LastToolKey = &photoviewer::EffectName;
    c.CallingFormName = &photoviewer::CallingFormName;
    // The pen values are handed over by address and have static storage, so what is written
    // through them lasts until the program ends.
    c.PenColor = &PenColor;
    c.PenWidth = &PenWidth;
    c.PenStyle = &PenStyle;
    c.PenMode = &PenMode;
    c.saveWorkingPicture = [](pictureeditor::PictureCanvas &picture) { return SaveWorkingPicture(picture); };
    // The working copy goes with the editor.
    c.closed = [] {
        if (!photoviewer::WorkingPicturePath.isEmpty())
            QFile::remove(photoviewer::WorkingPicturePath);
        photoviewer::PictureChanged = false;
    };
    c.caption = QStringLiteral("Edit Special Effect");
    c.askBeforeSave = false;
    c.saveSound = false;
    c.resizePanel = true;
    c.colourByEffectsDialog = true;
    c.blendAndNoiseOwnEffect = true;
    c.saveAsVariant = imaging::frmSaveAs::Variant::Photo;
    return c;
}

void openPhotoEditor(QWidget *parent)
{
    pictureeditor::FormAllFunc editor(photoEditorContext(), parent);
    // The editor is a local object, so Qt must not delete it on close.
    editor.setAttribute(Qt::WA_DeleteOnClose, false);
    editor.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    ClosedFilter closed(loop);
    editor.installEventFilter(&closed);
    editor.show();
    // Cleared before the picture opens, so that a change to an earlier picture does not count for
    // this one.
    photoviewer::PictureChanged = false;
    editor.openPicture(photoviewer::EditPicturePath);
    // If the window was already hidden while the picture opened, its hide event is past and the
    // loop would wait for ever.
    if (editor.isVisible())
        loop.exec();
}

}  // namespace photos
