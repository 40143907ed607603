#pragma once

#include "EditorContext.h"

#include "common/ui/OleColor.h"

#include <QList>
#include <QImage>
#include <QPointF>
#include <QWidget>

#include <functional>

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace ui {
class EntrySession;
class ToolBars;
}

namespace pictureeditor {

class PictureCanvas;

// "Photo Editor": edits the picture of one file (EditPicturePath) with brightness,
// contrast and sharpness sliders, zoom from 25 to 400 per cent, the main toolbar
// (open, save, copy and paste, effects, the mode switch) and the drawing toolbar
// (pencil, eraser, line, circle, text, pointer, widths and colour). After most edits
// the picture is written to the working copy; the file itself changes only on Save.
// Effects and Save As hand the picture to the special-effects and Save As windows.
class FormAllFunc : public QWidget {
    Q_OBJECT
public:
    explicit FormAllFunc(const EditorContext &context, QWidget *parent = nullptr);
    ~FormAllFunc() override;

    // The windows that effects and Save As hand the picture to: the special-effects
    // window and the picture Save As window unless replaced. An empty one ends that
    // hand-over without effect.
    struct HandOvers {
        // The special-effects window, with the tool's caption; the effect's key is in
        // LastToolKey.
        std::function<void(FormAllFunc &, const QString &caption)> specialEffects;
        // The picture Save As window, plain or compressed.
        std::function<void(FormAllFunc &, bool compressed)> saveAs;
    };
    // Replaces the window that effects, or Save As, hand the picture to.
    void handEffectsTo(std::function<void(FormAllFunc &, const QString &caption)> window);
    void handSaveAsTo(std::function<void(FormAllFunc &, bool compressed)> window);

    // What an opener does after showing the window: the picture file is loaded into
    // the picture. A file that is no picture is said so; an editor that shows no picture
    // then closes.
    void openPicture(const QString &path);

    // True once the picture has been saved to a file; Open clears it.
    bool saved() const { return Saved; }

    // Saves the picture under path in the file's own format, asking first before a
    // read-only file is replaced; with an empty path hands the picture to Save As.
    // False when nothing was written.
    bool SavePicture(const QString &path);
    bool SaveCompressedPicture(const QString &path);
    // A blue circle at a fixed place of the visible picture.
    void DrawCircle();

    // The drawing state.
    QString currentDrawTool() const { return m_currentDrawTool; }
    bool effectsMode() const { return m_effectsMode; }
    QString checkedToolKey() const { return m_checkedToolKey; }
    double zoomFactor() const { return m_zoomFactor; }
    ui::OleColor brushColor() const { return m_brushColor; }

    void Combo1_Click();
    void Combo6_Click();

    void SSActiveToolBars1_ToolClick(const QString &key);
    void SSActiveToolBars2_ToolClick(const QString &key);
    void SSActiveToolBars2_ComboSelect(const QString &key);
    void Xpress1_MouseDown(const QPoint &at);
    void Xpress1_MouseMove(Qt::MouseButtons buttons, const QPoint &at);
    void Xpress1_MouseUp(const QPoint &at);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool Saved = false;

    HandOvers handOvers;

    // Controls, reached from outside by their object names.
    QLabel *Label5;
    QLabel *LblFileName;
    QWidget *Frame5;
    ui::ToolBars *SSActiveToolBars1;
    QFrame *Frame4;
    ui::ToolBars *SSActiveToolBars2;
    QFrame *Picture1;
    PictureCanvas *Xpress1;
    QLineEdit *txtText;
    QWidget *Mirrin1;  // the colour and font control; null without its library
    QGroupBox *Frame1;
    QScrollBar *HSBright;
    QScrollBar *HSContrast;
    QScrollBar *HSSharpen;
    QLabel *Label6;
    QScrollBar *HSZoom;
    QLabel *lblZoom;
    QLabel *lblBrushColor;
    QLabel *lblDraw;
    QPushButton *ssfl;
    QPushButton *ssmi;
    QPushButton *ssrotate;
    QPushButton *ssclose;
    QPushButton *ssbl;
    QPushButton *SbPic;
    QPushButton *CmdHelp;
    // The resize panel, in the photo program's editor only (null elsewhere).
    QFrame *Frame3 = nullptr;
    QComboBox *Combo1 = nullptr;
    QComboBox *Combo6 = nullptr;
    QComboBox *Combo2 = nullptr;
    QPushButton *SSCommand1x = nullptr;

    void buildWindow();
    void buildMainToolbar();
    void buildDrawingToolbar();
    void buildResizePanel();
    void Form_Load();
    void Form_Activate();
    // The picture shown becomes the document whose edits are asked about.
    void beginPicture();
    // Yes to the question about unsaved edits.
    void saveEdits();

    void sliderChanged(QScrollBar *slider, int &previous);
    void resetSliders();
    void HSZoom_Change();
    void layoutView(int level);
    void restoreView();
    void setMainToolsEnabled(bool enabled);

    // Main toolbar commands.
    void openCommand();
    void saveCommand();
    void resetCommand();
    void copyCommand();
    void pasteCommand();
    void cropCommand();
    void resizeCommand();
    void captureCommand();
    // A change of the whole picture, then the working copy when asked.
    void applyEffect(const std::function<QImage(const QImage &)> &effect, bool workingCopy);
    void writeWorkingCopy();
    void handOverEffect(const QString &key, bool record);
    void showSpecialEffects(const QString &caption);
    void showSaveAs(bool compressed);
    void showMode(const QString &key);
    // Shows one band of the drawing toolbar (1 effects, 2 drawing, 3 colour).
    void showDrawingBand(int band);
    void txtText_Enter();
    void fitTextBox();
    void setBrushColor(ui::OleColor color);
    void buttonHover(QPushButton *over);

    QList<QAction *> m_bandSeparators[3];  // the drawing toolbar's, by band
    EditorContext m_context;
    // The picture's edits, and a text still being typed onto it, until they are saved:
    // every way out of the picture asks about them.
    ui::EntrySession *m_edits;
    QImage m_depthBase;    // the picture the colour depths are made from
    QImage m_depthResult;  // what the last depth made of it
    bool m_effectsMode = false;
    QString m_currentDrawTool;
    bool m_textFontChosen = false;  // the Text tool asked for its font since it was chosen
    QString m_checkedToolKey;
    QString m_checkedWidthKey;
    bool m_drawing = false;
    bool m_selecting = false;
    QPointF m_start;
    double m_zoomFactor = 1.0;
    int m_prevBrightness = 0;
    int m_prevContrast = 0;
    int m_prevSharpness = 0;
    ui::OleColor m_brushColor = 0;          // back colour of lblBrushColor
    ui::OleColor m_eraserColor = 0xFFFFFF;  // its fore colour
};

}  // namespace pictureeditor
