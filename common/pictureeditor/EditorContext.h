#pragma once

#include "common/imaging/Picture.h"
#include "common/imaging/frmSaveAs.h"

#include <QString>
#include <functional>

class QPushButton;

namespace pictureeditor {

class PictureCanvas;

// What the picture editor shares with the program it runs in: the program's values
// that the editor reads and writes (the picture handed to it, the working copy, the
// last tool, the pen), how the working copy is stored, and what the program does
// around the editor (its frame, its help).
struct EditorContext {
    QString *EditPicturePath = nullptr;
    bool *PictureChanged = nullptr;
    QString *WorkingPicturePath = nullptr;
    QString *LastToolKey = nullptr;
    QString *CallingFormName = nullptr;
    quint32 *PenColor = nullptr;  // red + 256 green + 65536 blue
    int *PenWidth = nullptr;
    int *PenStyle = nullptr;
    int *PenMode = nullptr;

    // Stores the picture as the working copy after an edit.
    std::function<imaging::Result(PictureCanvas &)> saveWorkingPicture;
    // The program's main frame around the editor, where it has one: when the editor has
    // loaded, becomes active and closes.
    std::function<void()> loaded;
    std::function<void()> activated;
    std::function<void()> closed;
    // Sets up the editor's help button.
    std::function<void(QPushButton *)> attachHelp;
    // The window's caption.
    QString caption = QStringLiteral("Photo Editor");
    // Save asks before it overwrites the picture's file, and sounds when it has saved.
    bool askBeforeSave = true;
    bool saveSound = true;
    // The photo program's editor: the Res tool shows a panel that sizes the view and
    // sets the colour depth, and the Color tool opens the special effects dialog.
    bool resizePanel = false;
    bool colourByEffectsDialog = false;
    // Blend and Noise of the drawing toolbar hand the dialog their own effect, as the
    // other effects do; elsewhere the dialog gets the effect last chosen.
    bool blendAndNoiseOwnEffect = false;
    // The picture Save As window the editor hands its picture to.
    imaging::frmSaveAs::Variant saveAsVariant = imaging::frmSaveAs::Variant::Shared;
};

// Writes the picture as a JPEG working copy at path; on success sets changed and
// working to say so. Without a picture nothing is written.
imaging::Result storeWorkingPicture(PictureCanvas &picture, const QString &path, bool &changed, QString &working);

}  // namespace pictureeditor
