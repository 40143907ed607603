// The palette, the fore and back swatches, the colour and font pickers and the text
// tool.
#include "frmVimsey.h"

#include "PaintControls.h"
#include "common/ui/EntrySession.h"
#include "common/ui/OleColor.h"
#include "common/ui/Twips.h"
#include "platform/Components.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pictures {

// The swatches are filled here without touching the canvas, whose first pen colour buildCanvas has
// set already.
void frmVimsey::buildColours()
{
    pCol = new pictures::PaletteBox(this);
    pCol->setObjectName(QStringLiteral("pCol"));
    pCol->move(ui::twipsToPixels(105), ui::twipsToPixels(2385));
    connect(pCol, &pictures::PaletteBox::mouseDown, this, &frmVimsey::pCol_MouseDown);
    connect(pCol, &pictures::PaletteBox::mouseMove, this, &frmVimsey::pCol_MouseMove);
    connect(pCol, &pictures::PaletteBox::mouseUp, this, &frmVimsey::pCol_MouseUp);

    const auto swatchLabel = [this](const char *name, const QString &caption, int left, const QColor &color) {
        auto *title = new QLabel(caption, this);
        title->setGeometry(ui::twipsRect(left, 780, 540, 255));
        auto *s = new QLabel(this);
        s->setObjectName(QString::fromLatin1(name));
        s->setFrameStyle(QFrame::Box | QFrame::Plain);
        // The swatch's colour is its palette's Window colour, which a label paints only with this
        // on.
        s->setAutoFillBackground(true);
        s->setGeometry(ui::twipsRect(left, 1035, 540, 450));
        // A QLabel has no click signal, so eventFilter watches for the mouse release and opens the
        // picker for the swatch it came from.
        s->installEventFilter(this);
        setSwatch(s, color);
        return s;
    };
    lblForeColor = swatchLabel("lblForeColor", QStringLiteral("Fore"), 3630, Qt::black);
    lblBackColor = swatchLabel("lblBackColor", QStringLiteral("Back"), 3045, Qt::white);

    cmdFont = new QPushButton(QStringLiteral("Font"), this);
    cmdFont->setObjectName(QStringLiteral("cmdFont"));
    // Under the tool column, where the text tool shows it.
    cmdFont->setGeometry(ui::twipsRect(2595, 7200, 900, 360));
    cmdFont->hide();
    connect(cmdFont, &QPushButton::clicked, this, &frmVimsey::cmdFont_Click);

    lblFont = new QLabel(QStringLiteral("Label1"), this);
    lblFont->setObjectName(QStringLiteral("lblFont"));
    QFont standard(QStringLiteral("MS Sans Serif"));
    standard.setPointSizeF(8.25);
    lblFont->setFont(standard);
    lblFont->hide();

    // The pickers are components, created by class name; without their library the
    // swatches and the font button do nothing.
    Mirrin1 = qobject_cast<QWidget *>(platform::createComponent(QStringLiteral("MirrinControl.Mirrin"), this));
    // Mirrin1 stays null when the component could not be made or is no widget; the code that opens
    // or looks for the picker tests for that.
    if (Mirrin1) {
        Mirrin1->setObjectName(QStringLiteral("Mirrin1"));
        Mirrin1->move(ui::twipsToPixels(7035), ui::twipsToPixels(2640));
        Mirrin1->hide();
        // The picker's class is not known at compile time, so its signals are connected by text.
        // Renaming one of these slots still compiles, but the connection then fails at run time.
        connect(Mirrin1, SIGNAL(ApplyColor()), this, SLOT(Mirrin1_ApplyColor()));
        connect(Mirrin1, SIGNAL(Unload()), this, SLOT(Mirrin1_Unload()));
    }
    font1 = qobject_cast<QWidget *>(platform::createComponent(QStringLiteral("MirrinControl.font"), this));
    if (font1) {
        font1->setObjectName(QStringLiteral("font1"));
        // Over the canvas, where the paint area begins.
        font1->move(ui::twipsToPixels(3180 + 15 + 4935), ui::twipsToPixels(2130 + 15 + 945));
        font1->hide();
        connect(font1, SIGNAL(ApplyFont()), this, SLOT(font1_ApplyFont()));
        connect(font1, SIGNAL(Unload()), this, SLOT(font1_Unload()));
    }
}

// The label's palette is the only place the fore or back colour is kept; swatch() reads it back
// from there. Setting it does not change the canvas pen, which callers do themselves.
void frmVimsey::setSwatch(QLabel *swatch, const QColor &color)
{
    QPalette p = swatch->palette();
    p.setColor(QPalette::Window, color);
    swatch->setPalette(p);
}

QColor frmVimsey::swatch(const QLabel *swatch) const
{
    return swatch->palette().color(QPalette::Window);
}

void frmVimsey::pCol_MouseDown(Qt::MouseButton button, const QPointF &point)
{
    PaletteDragging = true;
    // A point on no colour gives nothing, and both swatches and the pen stay as they are.
    const auto picked = pCol->colorAt(point);
    if (!picked)
        return;
    if (button == Qt::LeftButton) {
        setSwatch(lblForeColor, *picked);
        Picture1->setPenColor(swatch(lblForeColor));
    } else if (button == Qt::RightButton) {
        setSwatch(lblBackColor, *picked);
    }
}

void frmVimsey::pCol_MouseMove(const QPointF &point)
{
    if (!PaletteDragging)
        return;
    if (const auto picked = pCol->colorAt(point))
        setSwatch(lblBackColor, *picked);
    Picture1->setPenColor(swatch(lblForeColor));
}

void frmVimsey::pCol_MouseUp()
{
    PaletteDragging = false;
}

// One picker serves both swatches. The tag, F for fore or B for back, is kept on the picker itself
// and tells Mirrin1_ApplyColor which one to change.
void frmVimsey::showColourPicker(const QString &tag)
{
    if (!Mirrin1)
        return;
    Mirrin1->show();
    Mirrin1->raise();
    Mirrin1->setProperty("Tag", tag);
}

void frmVimsey::Mirrin1_ApplyColor()
{
    const QString tag = Mirrin1->property("Tag").toString();
    // The picker gives its colour as an OLE number, which has to be converted before Qt can use
    // it.
    const QColor picked = ui::colorFromOle(Mirrin1->property("pcolor").toUInt());
    if (tag == QLatin1String("B"))
        setSwatch(lblBackColor, picked);
    else if (tag == QLatin1String("F"))
        setSwatch(lblForeColor, picked);
    else
        return;
    // The eraser keeps drawing in the back colour.
    Picture1->setPenColor(ToolKind == 1 && EraserOn ? swatch(lblBackColor) : swatch(lblForeColor));
}

// With the tag cleared, a colour applied after closing matches neither swatch and changes nothing.
// Esc in the picker comes through here too.
void frmVimsey::Mirrin1_Unload()
{
    Mirrin1->setProperty("Tag", QString());
    Mirrin1->hide();
}

void frmVimsey::cmdFont_Click()
{
    if (!font1)
        return;
    font1->show();
    font1->raise();
}

// Starts from the font in use, so whatever the picker has no property for is kept. The hidden
// lblFont holds the result for startText and writeText.
void frmVimsey::font1_ApplyFont()
{
    QFont chosen = lblFont->font();
    chosen.setFamily(font1->property("FontName").toString());
    chosen.setBold(font1->property("FontBold").toBool());
    chosen.setItalic(font1->property("FontItalic").toBool());
    chosen.setUnderline(font1->property("FontUnderline").toBool());
    chosen.setStrikeOut(font1->property("FontStrikeThru").toBool());
    // The text is written at the size chosen in the picker too.
    if (const int size = font1->property("FontSize").toInt(); size > 0)
        chosen.setPointSize(size);
    lblFont->setFont(chosen);
    // A text being typed takes the font and waits for its Enter.
    if (txtText->isVisible()) {
        txtText->setFont(chosen);
        txtText->setFocus();
    }
}

void frmVimsey::font1_Unload()
{
    font1->hide();
}

// The order matters: writeText draws at m_textPosition, so an unfinished text must be written
// before the new position replaces it.
void frmVimsey::startText(const QPoint &at)
{
    // A text typed and not yet ended with Enter is written before the next one starts.
    if (txtText->isVisible() && !txtText->text().isEmpty())
        writeText();
    // The print position, the pen colour and the font of the text to come.
    m_textPosition = at;
    Picture1->setPenColor(swatch(lblForeColor));
    txtText->setFont(lblFont->font());
    QPalette p = txtText->palette();
    p.setColor(QPalette::Text, Picture1->penColor());
    txtText->setPalette(p);
    txtText->clear();
    // The press point is in picture coordinates and the box is placed in canvas pixels: (100, 40)
    // at zoom 2 puts it at (200, 80). m_textPosition stays unscaled for drawText.
    const QPoint shown = (QPointF(at) * Picture1->zoom()).toPoint();
    txtText->move(shown);
    // The box reaches to the canvas's right edge but is at least 120 wide: on a canvas 650 wide, a
    // press at 600 gives 120, not 50.
    txtText->resize(qMax(120, Picture1->width() - shown.x()), txtText->sizeHint().height());
    txtText->show();
    txtText->raise();
    txtText->setFocus();
}

// Reached by Enter, by starting another text and by saving with a text still open. The text has to
// be drawn before dropText clears the box.
void frmVimsey::writeText()
{
    Picture1->drawText(m_textPosition, txtText->text(), lblFont->font());
    m_drawing->touch();
    dropText();
}

// Does not mark the drawing as changed, so Esc can throw a text away without leaving work to save.
// Focus goes back to the canvas because the box that held it is now hidden.
void frmVimsey::dropText()
{
    txtText->hide();
    txtText->clear();
    Picture1->setFocus();
}

}  // namespace pictures
