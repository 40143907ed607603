#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;
class QToolButton;

namespace ui {
class EntrySession;
class ToolBars;
}

namespace photoviewer {

class PhotoView;
class PictureList;
class Transition;

// Which window the viewer is: the one the browser opens, or the Larrow program's
// start-up window (an open button, the picture menu on a button, the zoom slider shown,
// the bottom row mailing, setting the wallpaper and printing, keys that step and zoom).
enum class ViewerProfile { Browser, Larrow };

// The full-screen viewer: the picture handed over in ViewPicturePath, stepped through
// the picture list (whose owner follows every step), zoomed in eight steps, brightened,
// and shown one after another in a slide show that runs to the last picture and back.
class frmView : public QDialog {
    Q_OBJECT
public:
    // pictures: what the steps move through; may be null (then nothing moves).
    explicit frmView(PictureList *pictures, QWidget *parent = nullptr,
                     ViewerProfile profile = ViewerProfile::Browser);
    ~frmView() override;

    // Opens the photo editor on a picture and returns once it is closed; the Edit
    // Picture button is there only when the opener gives it.
    void setPictureEditor(std::function<void(const QString &path)> editor) { editPicture = std::move(editor); }

    // The effect of the next transition, and the slide show's direction, which stays
    // from one opening to the next.
    int transitionEffect() const { return TransitionEffect; }
    static bool slidesBackward() { return SlideBackward; }
    // A fresh start of the program's slide direction: forwards.
    static void forgetSlideDirection() { SlideBackward = false; }
    // The viewing area's size as stored at the window's opening, in pixels.
    static QSizeF originalViewSize() { return {OriginalViewWidth, OriginalViewHeight}; }

    void ApplySliderZoom();
    void ShowNextSlide();
    void ShowPreviousSlide();
    void CmdNext_Click();
    void CmdPrev_Click();
    void cmdAuto_Click();
    void stopShow();
    void Timer1_Timer();
    void SSCommand6_Click();
    void zoomIn();
    void zoomOut();
    void brightness(int delta);
    // The Larrow window: its picture menu, its panel button, the Explorer verb the
    // program offers once its window shows.
    void showPictureMenu();
    void CmdHide_Click();
    static void RegisterOpenWithVerb();

    // The toolbar.
    void ToolClick(const QString &id);
    void ComboSelect(const QString &id);
    void EmailPicture();

    // The picture shown.
    QString picturePath() const;
    // Before the shown picture gives way to another or the window closes: a turn, flip
    // or brightness not saved is asked about (Save, Discard, Stay). False to stay.
    bool mayLeavePicture();

signals:
    // The shown picture's file took a new name.
    void pictureRenamed(const QString &oldPath, const QString &newPath);

public slots:
    // Every close passes here, and waits for a change not saved to be settled.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Form variables. The direction, the next picture and the stored view size stay
    // from one opening to the next.
    static inline double OriginalViewWidth = 0;   // pixels
    static inline double OriginalViewHeight = 0;
    static inline QString NextPicturePath;
    static inline bool SlideBackward = false;
    int TransitionEffect = 32;

    std::function<void(const QString &path)> editPicture;

    // Controls.
    Transition *SSTransition1;
    PhotoView *XpressView;
    ui::ToolBars *SSActiveToolBars1;
    QPushButton *ssclose;
    QPushButton *CmdPrev;
    QPushButton *CmdNext;
    QPushButton *dxColorBtn1;
    QPushButton *dxColorBtn2;
    QPushButton *dxColorBtn3;
    QPushButton *dxColorBtn4;
    QToolButton *UpDown2Up;
    QToolButton *UpDown2Down;
    QPushButton *SSCommand4;
    QPushButton *CmdExit;
    QPushButton *CmdStop;
    QPushButton *cmdAuto;
    QComboBox *cboInterval;
    QTimer *Timer1;
    QSlider *Slider1;
    QLabel *lblZoom;
    QPushButton *SSCommand6;
    // The Larrow window's own controls; null in the browser's viewer.
    QPushButton *CmdOpen = nullptr;
    QPushButton *SSCommand5 = nullptr;
    QPushButton *SSCommand7 = nullptr;
    QPushButton *CmdHide = nullptr;
    QFrame *SSFrame1 = nullptr;

    void buildWindow();
    void buildToolbar();
    void layoutWindow();
    void opening();
    enum class Step { Moved, AtEnd, Stayed };
    Step step(int delta, int durationMs);
    Step forward();
    Step backward();
    // One step of the slide show; false when the user stayed on a changed picture.
    bool showStep();
    void pauseShow();
    // The first or last picture of the list, without a transition.
    void stepToEnd(bool last);
    // The keys every viewer knows: stepping, zooming and closing. True when used.
    bool viewerKey(const QKeyEvent *event);
    void showEditButton();
    void editShownPicture();
    void pictureShown();
    void showZoomLabel();
    std::optional<int> interval() const;
    void deletePicture();
    void renamePicture();
    // True when the picture was written.
    bool saveAs(bool compressed, const QString &folder = QString());
    void saveChanges();
    void printPicture();
    QPoint designGrowth(int designWidth, int designHeight) const;
    void buildLarrowControls();
    void buildLarrowMenu();

    PictureList *m_pictures;
    ViewerProfile m_profile;
    ui::EntrySession *m_changes = nullptr;
    bool m_opened = false;
};

}  // namespace photoviewer
