#pragma once

#include "Picture.h"

#include <QDialog>
#include <QList>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class BrowseFolder;
}

namespace imaging {

class PictureView;

// "Save Picture File": saves a copy of a picture under a new name, in another folder,
// in one of twelve formats, optionally at another colour depth or a reduced size.
// The caller sets OldFname (and may set CboTo's text, Label4's text and whether
// FrmCompressed shows), then shows the window modally.
class frmSaveAs : public QDialog {
    Q_OBJECT
public:
    // The photo programs' variant has no desktop button and plays no sound; its depth
    // and size choices are on show from the start, greyed until their boxes are
    // ticked; and "*.*" keeps the picture's own type.
    enum class Variant { Shared, Photo };

    explicit frmSaveAs(QWidget *parent = nullptr, Variant variant = Variant::Shared);

    // The picture as the caller shows it (turned, flipped, brightened, edited): saved
    // in place of the file OldFname as it is on disk.
    void setShownPicture(const QImage &picture);

    // What the opener hands over before it shows the window: the picture file to save
    // (empty: none) and the type pattern the format box proposes ("*.JPG"; none: the
    // box stays as it is).
    void setPictureFile(const QString &file, const std::optional<QString> &typePattern = std::nullopt);
    // The folder the window starts in, and the root of its folder box when given.
    void startInFolder(const QString &folder, std::optional<int> rootFolder = std::nullopt);
    // The compressed save: its choices on show, and a title that says so.
    void setCompressed(bool compressed);
    QString pictureFile() const { return OldFname; }
    // The file the save wrote; empty while nothing was written.
    QString savedFile() const { return NewFname; }
    // The save type number of the chosen format; empty until one is recognised.
    QString fileType() const { return File_Type; }

    // The picture as it will be written: OldFname at the chosen size and depth.
    const imaging::Picture &picture() const { return m_picture; }

    // Loads OldFname and proposes its name, when it is not the picture already loaded.
    void Form_Activate();
    // Sets the folder back to the desktop.
    void CmdDesktop_Click();
    // Recognises the format box's text as a save type.
    void CboTo_Click();
    void cmdConvert_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Controls, reached from outside by their object names.
    QLabel *Label4;
    QLabel *Label12;
    QLabel *Label2;
    ui::BrowseFolder *BrowseFolder1;
    QPushButton *CmdDesktop;
    QLabel *Label3;
    QLineEdit *txtFname;
    QCheckBox *chk1;
    QComboBox *CboTo;
    PictureView *ImagXpress1;
    QGroupBox *FrmCompressed;
    QCheckBox *chk2;
    QComboBox *Combo6;
    QLabel *Label1;
    QCheckBox *chk3;
    QRadioButton *SSOption1;
    QRadioButton *SSOption2;
    QRadioButton *SSOption3;
    QRadioButton *SSOption4;
    QList<QRadioButton *> sizeOptions;  // SSOption1 to SSOption4
    QPushButton *cmdConvert;
    QPushButton *cmdCancel;

    // Public variables.
    QString OldFname;   // the picture to save; read when the window is shown
    QString NewFname;   // the file the save wrote
    QString File_Type;  // save type number of the chosen format; empty until one is recognised

    void chk1_Click(bool ticked);
    void chk2_Click(bool ticked);
    void chk3_Click(bool ticked);
    void Combo6_Click(int index);
    void SSOption_Click(int setting);
    void loadPicture();
    void showPreview();
    void refuse(const QString &message);

    Variant m_variant;
    std::optional<QImage> m_shown;  // the caller's picture, when it gave one
    imaging::Picture m_loaded;   // OldFname (or the shown picture) at the load size
    imaging::Picture m_picture;  // m_loaded at the chosen depth
    std::optional<QString> m_loadedName;  // the OldFname that m_loaded holds
    QString m_loadError;
    imaging::LoadSize m_loadSize = imaging::LoadSize::Normal;
    std::optional<int> m_depth;  // bits per pixel chosen in Combo6
    bool m_centred = false;
};

}  // namespace imaging
