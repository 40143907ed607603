#include "photoEditor.h"

#include "common/imaging/frmSaveAs.h"
#include "common/photoviewer/photoModule.h"
#include "common/pictureeditor/FormAllFunc.h"
#include "common/pictureeditor/PictureCanvas.h"
#include "common/pictureeditor/frmSpecialEects.h"
#include "common/ui/BrowseFolder.h"
#include "common/ui/ToolBars.h"
#include "platform/Services.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>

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
        if (event->type() == QEvent::Hide && !event->spontaneous())
            m_loop.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop &m_loop;
};

void specialEffects(FormAllFunc &editor, const QString &caption)
{
    pictureeditor::frmSpecialEects dialog(editor.Xpress1->picture(), caption, &editor);
    dialog.exec();
    if (dialog.applied()) {
        editor.Xpress1->setPicture(dialog.afterPicture());
        SaveWorkingPicture(*editor.Xpress1);
    }
    editor.SSActiveToolBars2->setEnabled(true);
}

void saveAs(FormAllFunc &editor, bool compressed)
{
    frmSaveAs dialog(&editor, frmSaveAs::Variant::Photo);
    const QString photos = platform::services().paths().nativePath(QStringLiteral("C:\\Ovuserfiles\\Photos"));
    QDir().mkpath(photos);
    dialog.BrowseFolder1->setText(photos);
    dialog.BrowseFolder1->setRootFolder(0);
    const QString file = editor.Xpress1->fileName();
    dialog.OldFname = file;
    // The pattern comes from the file name's own extension.
    dialog.CboTo->setCurrentText(QStringLiteral("*.") + QFileInfo(file).suffix().toUpper());
    dialog.NewFname.clear();
    if (compressed)
        dialog.Label4->setText(QStringLiteral("Save as Compressed Picture"));
    dialog.FrmCompressed->setVisible(compressed);
    // What is saved is the picture as edited here, not the file as it was loaded.
    dialog.setShownPicture(editor.Xpress1->picture());
    dialog.exec();
    // A later Save writes to the file this one wrote.
    if (!dialog.NewFname.isEmpty())
        photoviewer::EditPicturePath = dialog.NewFname;
}

}  // namespace

imaging::Result SaveWorkingPicture(PictureCanvas &Xpress)
{
    const QString path = platform::services().paths().programFolder()
                         + QStringLiteral("/temp-%1.JPG").arg(QCoreApplication::applicationPid());
    return storeWorkingPicture(Xpress, path, photoviewer::PictureChanged, photoviewer::WorkingPicturePath);
}

EditorContext photoEditorContext()
{
    EditorContext c;
    c.EditPicturePath = &photoviewer::EditPicturePath;
    c.PictureChanged = &photoviewer::PictureChanged;
    c.WorkingPicturePath = &photoviewer::WorkingPicturePath;
    c.LastToolKey = &photoviewer::EffectName;
    c.CallingFormName = &photoviewer::CallingFormName;
    c.PenColor = &PenColor;
    c.PenWidth = &PenWidth;
    c.PenStyle = &PenStyle;
    c.PenMode = &PenMode;
    c.saveWorkingPicture = [](PictureCanvas &picture) { return SaveWorkingPicture(picture); };
    // The working copy goes with the editor.
    c.closed = [] {
        if (!photoviewer::WorkingPicturePath.isEmpty())
            QFile::remove(photoviewer::WorkingPicturePath);
        photoviewer::PictureChanged = false;
    };
    c.askBeforeSave = false;
    c.saveSound = false;
    c.resizePanel = true;
    c.colourByEffectsDialog = true;
    return c;
}

void connectPhotoHandOvers(FormAllFunc &editor)
{
    editor.handOvers.specialEffects = specialEffects;
    editor.handOvers.saveAs = saveAs;
}

void openPhotoEditor(QWidget *parent)
{
    FormAllFunc editor(photoEditorContext(), parent);
    connectPhotoHandOvers(editor);
    editor.setAttribute(Qt::WA_DeleteOnClose, false);
    editor.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    ClosedFilter closed(loop);
    editor.installEventFilter(&closed);
    editor.show();
    photoviewer::PictureChanged = false;
    editor.openPicture(photoviewer::EditPicturePath);
    if (editor.isVisible())
        loop.exec();
}

}  // namespace photos
