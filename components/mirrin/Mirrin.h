#pragma once

#include "components/mirrin/ColorTables.h"

#include <QFrame>
#include <QList>
#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QToolButton;

namespace components::mirrin::control {

// The spectrum picture box: shows the spectrum clipped to the ellipse inscribed in the
// box and reports presses, drags and releases in picture coordinates.
class SpectrumBox : public QWidget {
    Q_OBJECT
public:
    explicit SpectrumBox(QWidget *parent = nullptr);

    // Clips the box to its ellipse, so that only the oval shows and takes presses.
    void clipToEllipse();
    // The colour of the picture under a point of the box; nothing outside the oval
    // or the picture.
    std::optional<OleColor> colorAt(const QPoint &boxPoint) const;

signals:
    void pressed(const QPoint &boxPoint);
    void moved(const QPoint &boxPoint);
    void released();

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QImage m_picture;
};

// The colour picker: a panel of fixed size that a host keeps hidden and shows when the
// user is to choose a colour, in spectrum, slider or palette mode. "Ok" raises
// ApplyColor and then Unload, "X" raises Unload alone; the host reads pcolor and hides
// the panel. The colour, the mode and the sliders stay from one showing to the next.
class Mirrin : public QWidget {
    Q_OBJECT
    Q_PROPERTY(quint32 pcolor READ pcolor)
    // Hosts set the colour by name; reading it gives the current colour, as pcolor.
    Q_PROPERTY(quint32 ccolor READ pcolor WRITE setCcolor)
public:
    explicit Mirrin(QWidget *parent = nullptr);

    // The current colour (0x00BBGGRR, or a system colour).
    quint32 pcolor() const { return m_color; }
    // Sets the current colour without moving the sliders; a value that is not a colour
    // is refused (false) and the colour stays.
    Q_INVOKABLE bool setCcolor(quint32 value);

    enum class Mode { Spectrum, Slider, Palette };
    Mode mode() const { return m_mode; }

signals:
    void FocusRecive();
    void ApplyColor();
    void MouseMove();
    void Unload();

protected:
    void focusInEvent(QFocusEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;

private:
    // Controls, named as the panel names them.
    QFrame *SSSplash1;
    SpectrumBox *pCol;
    QList<QPushButton *> SSCommand2;
    QPushButton *SSCommand1;
    QSlider *Slider1;
    QSlider *Slider2;
    QSlider *Slider3;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QComboBox *ImageCombo1;
    QComboBox *ImageCombo2;
    QComboBox *ImageCombo3;
    QLabel *Label4;
    QLabel *Label5;
    QLabel *Label6;
    QToolButton *SSOption1;
    QToolButton *SSOption2;
    QToolButton *SSOption3;
    QLabel *lblColor;
    QPushButton *Ok;
    QPushButton *ssclose;

    void buildSpectrumMode();
    void buildSliderMode();
    void buildPaletteMode();
    void buildModeButtons();
    void enterMode(Mode mode);

    // A pick: the colour changes and the sliders follow.
    void pick(OleColor color);
    void showColor(OleColor color);
    void sliderClick();
    void pickFromPalette(const QList<OleColor> &palette, int index);

    void pCol_MouseDown(const QPoint &p);
    void pCol_MouseMove(const QPoint &p);
    void SSCommand1_Click();

    OleColor m_color = ui::oleFromHtml(0xE0E0E0);
    bool DragActive = false;
    Mode m_mode = Mode::Spectrum;
    bool m_slidersFollowing = false;  // set while the sliders follow a pick
};

}  // namespace components::mirrin::control
