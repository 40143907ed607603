#pragma once

#include "PaintRules.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QShortcut;
class QToolButton;

namespace ui {
class EntrySession;
class ToolBars;
}

namespace pictures {
class CanvasShape;
class PaintCanvas;
class PaletteBox;

// "Picture Draw / Paint": a canvas with twelve drawing tools, a pen width and line
// style, a palette with fore and back swatches, the colour and font pickers, and a
// toolbar that opens, saves, prints, copies, flips, turns, inverts and zooms the
// picture. Loading it loads the picture programs' frame hidden; closing it ends the
// program.
class frmVimsey : public QWidget {
    Q_OBJECT
public:
    explicit frmVimsey(QWidget *parent = nullptr);

    // The drawing holds work its file lacks: since the last new, open or save the
    // canvas was pressed or its picture changed.
    bool Modified() const;

    // The ribbon's colours come from here; tests give a fixed sequence.
    void setRandomSource(pictures::Ribbon::RandomSource random) { m_random = std::move(random); }

    // Called by the toolbar.
    void CopySelection();
    void CutSelection();
    void ApplyZoomLevel(quint8 level);
    // Asks for a name in the save dialog starting at path and writes the drawing there;
    // false when cancelled or not written, with nothing changed.
    bool SaveDrawingAs(QString &path);
    // Writes the drawing to path in the picture type its extension names (a Windows
    // bitmap for none or an unknown one); a failure is said and gives false.
    bool SaveDrawing(const QString &path);
    bool writeDrawing(const QString &path, imaging::SaveType type);

public slots:
    void SSActiveToolBars1_ToolClick(const QString &key);

    void Picture1_MouseDown(Qt::MouseButton button, const QPointF &point);
    void Picture1_MouseMove(Qt::MouseButtons buttons, const QPointF &point);
    void Picture1_MouseUp(Qt::MouseButton button, const QPointF &point);
    void Picture1_Click();
    void pCol_MouseDown(Qt::MouseButton button, const QPointF &point);
    void pCol_MouseMove(const QPointF &point);
    void pCol_MouseUp();
    void Combo1_Click();
    void stijl_Click();
    void cmdFont_Click();
    void Mirrin1_ApplyColor();
    void Mirrin1_Unload();
    void font1_ApplyFont();
    void font1_Unload();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Form state.
    qint16 ToolKind = 0;  // 1 pencil (or eraser), 2 line, 3 filled box, 4 box, 5 circle,
                          // 6 flood fill, 7 colour drop, 8 text, 9 selection, 10 ribbon,
                          // 55 filled circle
    bool EraserOn = false;
    float StartX = 0;
    qint16 StartY = 0;
    bool StartRecorded = false;  // a press of the line, box, circle or selection tools
    int LineDragging = 0;
    int BoxDragging = 0;
    int SelectDragging = 0;
    double PenX = 0;
    double PenY = 0;
    double PrevPenX = 0;
    double PrevPenY = 0;
    bool RibbonDragging = false;
    pictures::Ribbon Ribbon;
    QString PictureFile;
    bool OpenedFromFile = false;
    bool PaletteDragging = false;

    // Controls.
    QFrame *SSFrame3;
    ui::ToolBars *SSActiveToolBars1;
    QScrollArea *PView;
    pictures::PaintCanvas *Picture1;
    pictures::CanvasShape *Line1;
    pictures::CanvasShape *Shape2;
    pictures::CanvasShape *SelectShape;
    QFrame *SSFrame1;
    QToolButton *cmdTekenen;
    QToolButton *cmdLijn;
    QToolButton *cmdRechthoekgevuld;
    QToolButton *cmdRechthoek;
    QToolButton *cmdCirkel;
    QToolButton *SSRibbon5;
    QToolButton *cmdOpvullen;
    QToolButton *cmdDrop;
    QToolButton *Command1;
    QToolButton *SSRibbon10;
    QToolButton *SSRibbon8;
    QToolButton *cmdTekst;
    QComboBox *Combo1;
    QComboBox *stijl;
    QFrame *SSFrame2;
    QComboBox *Combo2;
    pictures::PaletteBox *pCol;
    QLabel *lblForeColor;
    QLabel *lblBackColor;
    QWidget *Mirrin1;  // the colour picker component; null when its library is missing
    QPushButton *cmdFont;
    QWidget *font1;    // the font picker component; null when its library is missing
    QLabel *lblFont;   // carries the text tool's font
    QLineEdit *txtText;  // the text tool's one-line box, shown at the press point
    QLabel *Image1;
    QPushButton *CmdHelp;
    QPushButton *SSCommand1;
    QLabel *Label5;

    void buildTitle();
    void buildCanvas();
    void buildToolButtons();
    void buildLists();
    void buildColours();
    void buildToolbar();
    void load();

    void toolButtonClick(QToolButton *button);
    // The pen width and line style from the lists; a typed value outside them is
    // refused and the list shows the value kept.
    void takeWidthAndStyle();
    int radius();
    void showColourPicker(const QString &tag);
    void setSwatch(QLabel *swatch, const QColor &color);
    QColor swatch(const QLabel *swatch) const;
    void startText(const QPoint &at);
    void writeText();
    void dropText();
    // Esc in the text box drops the text, in an open picker closes the picker; false
    // when it is in neither.
    bool escapeInside();
    // Whether Esc now belongs to the text box or a picker.
    bool escapeStaysInside() const;
    // The drawing shown from now on is bound to file (empty for a new drawing), and
    // holds no work of its own yet.
    void beginDrawing(const QString &file);
    void bindDrawing(const QString &file);
    // Yes to the question about work not saved.
    void saveWork();
    // Gives the canvas what change makes of its picture; a change of the drawing.
    void changePicture(const std::function<QImage(const QImage &)> &change);

    void New();
    void Open();
    void Save();
    void SaveAs();
    void Print();
    void CopyImage();
    void CutImage();
    void Paste();
    void FlipVert();
    void FlipHori();
    void Invert();
    void BackGround();

    // The drawing's work until it is saved: every way out of it asks about it.
    ui::EntrySession *m_drawing;
    QShortcut *m_escape;
    pictures::Ribbon::RandomSource m_random;
    int m_radius = 50;
    QPoint m_textPosition;  // the print position the text tool set
};

}  // namespace pictures
