// The picture editor's drawing toolbar and what the pointer does on the picture with
// each tool: pencil, eraser, line, circle, text and the pointer's selection.
#include "common/pictureeditor/FormAllFunc.h"

#include "common/pictureeditor/PictureCanvas.h"
#include "common/pictureeditor/pictureEditorRules.h"

#include "common/imaging/Effects.h"
#include "common/imaging/Picture.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QtEndian>

using Prompts = platform::Prompts;

namespace pictureeditor {

namespace {

// One tool of a band, held as plain C strings. The key is what the click handler receives and
// compares, the caption is what the button shows, and a null toolTip stands for a tool without
// one.
struct Tool {
    const char *key;
    const char *caption;
    const char *toolTip;
};

// The pointer a cursor or icon file of the program folder gives: a cursor's own hot
// spot, an icon's centre. Nothing when the file cannot be read.
std::optional<QCursor> cursorFromFile(const QString &relative)
{
    // Pointers already read, by their relative path. Xpress1_MouseMove asks for its pointer at
    // each move with the pencil or the eraser, so a file that has been read once is not read from
    // the disk again.
    static QHash<QString, std::optional<QCursor>> loaded;
    const auto known = loaded.constFind(relative);
    if (known != loaded.constEnd())
        return *known;
    std::optional<QCursor> cursor;
    const QString path = platform::services().paths().inProgramFolder(relative);
    imaging::Picture picture;
    QFile file(path);
    // Both conditions are needed: the picture gives the image, while the hot spot is taken from
    // the file's own bytes, which the second opening reads.
    if (picture.load(path) && file.open(QIODevice::ReadOnly)) {
        const QImage image = picture.toImage();
        // An icon or cursor file begins with a 6-byte header and a 16-byte entry for its first
        // image, 22 bytes together. The little-endian word at byte 2 is the type, 2 for a cursor,
        // and a cursor's entry holds the hot spot in the words at bytes 10 and 12.
        const QByteArray head = file.read(22);
        // The centre is the starting value and stays for an icon or for a file shorter than 22
        // bytes: an icon of 32 by 32 gets (16, 16).
        QPoint hotSpot(image.width() / 2, image.height() / 2);
        if (head.size() == 22 && qFromLittleEndian<quint16>(head.constData() + 2) == 2)
            hotSpot = QPoint(qFromLittleEndian<quint16>(head.constData() + 10),
                             qFromLittleEndian<quint16>(head.constData() + 12));
        if (!image.isNull())
            cursor = QCursor(QPixmap::fromImage(image), hotSpot.x(), hotSpot.y());
    }
    // Only a found pointer is kept: a file put in place later is read then.
    if (cursor)
        loaded.insert(relative, cursor);
    return cursor;
}

// The tools of the drawing-tool group; choosing one raises the others.
const QStringList &drawingTools()
{
    // A new tool of the group has to be entered here, in the table of names in
    // SSActiveToolBars2_ToolClick and on a band. A key missing from this list is neither made the
    // current tool nor raised when another one is chosen.
    static const QStringList keys{QStringLiteral("ID_Pointer"), QStringLiteral("ID_Pencil"), QStringLiteral("ID_Eraser"),
                                  QStringLiteral("ID_Text"),    QStringLiteral("Line"),      QStringLiteral("Circle")};
    return keys;
}

// The order carries the meaning: the pen width is a key's place in the list plus one, so ID_1
// gives 1, ID_2 gives 2 and ID_Tool3 gives 3. Reordering the list would change the widths.
const QStringList &widthTools()
{
    static const QStringList keys{QStringLiteral("ID_1"), QStringLiteral("ID_2"), QStringLiteral("ID_Tool3")};
    return keys;
}

}  // namespace

// Fills the bands in the order in which showDrawingBand numbers them: 1 effects, 2 drawing, 3
// colour. The signals are connected last, so the states and combo texts set while building do not
// run the handlers, and the pen settings in the context stay as they were.
void FormAllFunc::buildDrawingToolbar()
{
    SSActiveToolBars2 = new ui::ToolBars(QStringLiteral("SSActiveToolBars2"), Frame4);
    ui::ToolBars *bar = SSActiveToolBars2;
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto tip = [](const char *text) { return text ? QLatin1String(text) : QString(); };

    bar->beginBand(QStringLiteral("ToolBar1"));
    const Tool effects[] = {{"Rotate", "Rotate", "Rotate"},          {"Ripple", "Ripple", "Ripple"},
                            {"Pinch", "Pinch", "Pinch"},             {"Soften", "Blur", "Soften"},
                            {"Parabolic", "Parabolic", "Parabolic"}, {"PSize", "Posterize", "Poster Size"},
                            {"Solarize", "Solarize", "Solarize"},    {"Emboss", "Emboss", "Emboss"},
                            {"Negative", "Negative", "Negative"},    {"Tile", "Tile", nullptr},
                            {"Blend", "Blend", nullptr},             {"Noise", "Noise", nullptr},
                            {"RBand", "Rubber Band", "Rubber Band"}};
    // The separators go with their band.
    const auto separator = [this, bar](int band) { m_bandSeparators[band - 1] << bar->addSeparator(); };
    // The thirteen effects get twelve separators, one before each tool but Rotate, filed under
    // band 1. The test is on the key and not on the position, so another tool put first in the
    // table would open the band with a separator.
    for (const Tool &tool : effects) {
        if (QLatin1String(tool.key) != QLatin1String("Rotate"))
            separator(1);
        bar->addTool(QLatin1String(tool.key), QLatin1String(tool.caption), QIcon(), tip(tool.toolTip));
    }

    bar->beginBand(QStringLiteral("ToolBar2"));
    const Tool drawing[] = {{"ID_Pointer", "Pointer", nullptr}, {"ID_Pencil", "Pencil", "Free Hand Drawing"},
                            {"ID_Eraser", "Eraser", "Eraser"},  {"ID_Text", "Text", nullptr},
                            {"Line", "Line", "Line"}};
    // State tools stay down once chosen. The click handler reads that state through toolState and
    // raises the others of the group itself.
    for (const Tool &tool : drawing)
        bar->addStateTool(QLatin1String(tool.key), QLatin1String(tool.caption), QIcon(), tip(tool.toolTip));
    separator(2);
    bar->addStateTool(QStringLiteral("Circle"), QStringLiteral("Circle"), QIcon(), QStringLiteral("Draw Circle"));
    separator(2);
    bar->addMenuTool(QStringLiteral("ID_Others"), QStringLiteral("Others"));
    bar->addMenuItem(QStringLiteral("ID_Others"), QStringLiteral("Polygon"), QStringLiteral("Polygon"))
        ->setToolTip(QStringLiteral("Polygon"));
    bar->addMenuItem(QStringLiteral("ID_Others"), QStringLiteral("Cruve"), QStringLiteral("Cruve"));
    separator(2);
    bar->addStateTool(QStringLiteral("ID_1"), QStringLiteral("1"));
    bar->addStateTool(QStringLiteral("ID_2"), QStringLiteral("2"));
    bar->addStateTool(QStringLiteral("ID_Tool3"), QStringLiteral("3"));
    // Marks the button of width 2 and no more: PenWidth in the context is not written here, so the
    // width in force is what the context holds until a width tool is clicked.
    bar->setToolState(QStringLiteral("ID_2"), 1);
    separator(2);
    bar->addTool(QStringLiteral("ID_Colour"), QStringLiteral("Colour"), QIcon(), QStringLiteral("Colour"));

    bar->beginBand(QStringLiteral("ToolBar3"));
    bar->addTool(QStringLiteral("ColorEffect"), QStringLiteral("Color Editor"));
    separator(3);
    bar->addTool(QStringLiteral("ColorChanger"), QStringLiteral("Color Changer"));

    // Tools that no band shows; their keys still reach the handlers.
    bar->addComboTool(QStringLiteral("ID_DrawMode"), QStringLiteral("Draw Pen"),
                      {QStringLiteral("Blackness"), QStringLiteral("Inverse of Merge Pen"),
                       QStringLiteral("New IteInverse of Mask Pen"), QStringLiteral("Inverse of Copy Pen"),
                       QStringLiteral("Invert"), QStringLiteral("Xorpen"), QStringLiteral("Mask Pen"),
                       QStringLiteral("Inverse of Xor Pen"), QStringLiteral("Copy Pen"), QStringLiteral("Merge Pen"),
                       QStringLiteral("Whiteness")},
                      QStringLiteral("Copy Pen"))
        ->setToolTip(QStringLiteral("Draw Mode"));
    // The wording of these texts matters: SSActiveToolBars2_ComboSelect looks the chosen text up
    // by name, so a text changed here has to be known to drawStyleNamed or penModeNamed as well.
    bar->addComboTool(QStringLiteral("ID_DrawStyle"), QStringLiteral("Draw Style"),
                      {QStringLiteral("Solid"), QStringLiteral("Dash"), QStringLiteral("Dot"), QStringLiteral("Dash Dot"),
                       QStringLiteral("Dash Dot Dot"), QStringLiteral("Transparent")},
                      QStringLiteral("Solid"));
    bar->addComboTool(QStringLiteral("ID_DrawWith"), QStringLiteral("Draw With"),
                      {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")},
                      QStringLiteral("4"));
    for (const QString &key : {QStringLiteral("ID_DrawMode"), QStringLiteral("ID_DrawStyle"), QStringLiteral("ID_DrawWith")})
        bar->setToolVisible(key, false);
    // "Text" is a key apart from the band's "ID_Text". Its own branch in the click handler makes
    // Text the current tool and lets the font be asked for again.
    for (const char *key : {"Mirror", "Blur", "Twist", "Text"})
        bar->addPopupTool(QLatin1String(key), QLatin1String(key));
    bar->addPopupTool(QStringLiteral("Draw"), QStringLiteral("Draw"));
    bar->menu(QStringLiteral("Draw"))->setObjectName(QStringLiteral("Draw1"));
    for (const QString &key : {QStringLiteral("Line"), QStringLiteral("Circle"), QStringLiteral("Polygon"),
                               QStringLiteral("Cruve"), QStringLiteral("Text")})
        bar->addMenuItem(QStringLiteral("Draw"), key, key);

    connect(bar, &ui::ToolBars::toolClick, this, &FormAllFunc::SSActiveToolBars2_ToolClick);
    connect(bar, &ui::ToolBars::comboSelect, this, &FormAllFunc::SSActiveToolBars2_ComboSelect);
}

// Shows one band and hides the other two: with 2, bands 1 and 3 go and the four separators of band
// 2 appear. Bands count from 1 and m_bandSeparators from 0, hence b - 1. A number outside 1 to 3
// hides the three of them.
void FormAllFunc::showDrawingBand(int band)
{
    for (int b = 1; b <= 3; ++b) {
        SSActiveToolBars2->setBandVisible(b, b == band);
        for (QAction *separator : std::as_const(m_bandSeparators[b - 1]))
            separator->setVisible(b == band);
    }
}

// Works in three steps: it settles the drawing tool and the width in force, then runs the command
// that the key names, then enables the main toolbar. The first step goes by the remembered keys
// and not by the key clicked, so it is repeated by clicks on other tools.
void FormAllFunc::SSActiveToolBars2_ToolClick(const QString &key)
{
    ui::ToolBars *bar = SSActiveToolBars2;
    // A tool that the click raised leaves the last chosen tool and width in force.
    if (bar->toolState(key) == 1) {
        // Both fields take the same key, whichever kind of tool it is. After ID_Pencil no width is
        // recognised below, so PenWidth stays; after ID_2 no drawing tool is recognised, so the
        // current tool stays and the width alone changes.
        m_checkedToolKey = key;
        m_checkedWidthKey = key;
    }

    // The remembered key outlives its click, so a later click that records nothing runs this block
    // again: the pen colour is set anew and the Text tool will ask for its font once more. A click
    // on the main toolbar replaces m_checkedToolKey and ends that.
    if (drawingTools().contains(m_checkedToolKey)) {
        static const QHash<QString, QString> tools{
            {QStringLiteral("ID_Pointer"), QStringLiteral("Pointer")}, {QStringLiteral("ID_Pencil"), QStringLiteral("Pencil")},
            {QStringLiteral("ID_Eraser"), QStringLiteral("Eraser")},   {QStringLiteral("ID_Text"), QStringLiteral("Text")},
            {QStringLiteral("Line"), QStringLiteral("Line")},          {QStringLiteral("Circle"), QStringLiteral("Circle")}};
        m_currentDrawTool = tools.value(m_checkedToolKey);
        m_textFontChosen = false;
        for (const QString &other : drawingTools())
            if (other != m_checkedToolKey)
                bar->setToolState(other, 0);
        // The eraser paints through the same PenColor as the other tools, so changing from Eraser
        // to Pencil has to bring m_brushColor back. The Pointer draws nothing and leaves the
        // colour alone.
        if (m_checkedToolKey == QLatin1String("ID_Eraser"))
            (*m_context.PenColor) = m_eraserColor;
        else if (m_checkedToolKey != QLatin1String("ID_Pointer"))
            (*m_context.PenColor) = m_brushColor;
        if (m_checkedToolKey == QLatin1String("ID_Text") && Xpress1->fileName().isEmpty())
            platform::services().prompts().inform(
                QStringLiteral("To draw text, first open any photo and then select this option. "));
    }
    SSActiveToolBars1->setEnabled(true);

    if (widthTools().contains(m_checkedWidthKey)) {
        (*m_context.PenWidth) = int(widthTools().indexOf(m_checkedWidthKey)) + 1;
        for (const QString &other : widthTools())
            if (other != m_checkedWidthKey)
                bar->setToolState(other, 0);
    }

    const auto directEffect = [this](const std::function<QImage(const QImage &)> &effect) {
        applyEffect(effect, true);
    };
    if (key == QLatin1String("ID_Colour")) {
        // Mirrin1 may be null, and its members are reached by name. invokeMethod gives false when
        // there is no such method, so a control without it leaves the colours as they are.
        // UpdateColor is read after ShowMirrin has returned, and pcolor is taken only when it is
        // true.
        if (Mirrin1 && QMetaObject::invokeMethod(Mirrin1, "ShowMirrin") && Mirrin1->property("UpdateColor").toBool()) {
            const quint32 chosen = Mirrin1->property("pcolor").toUInt();
            (*m_context.PenColor) = chosen;
            // The brush colour has to follow the pen: the next choice of a drawing tool copies
            // m_brushColor into PenColor and would otherwise bring the former colour back.
            setBrushColor(chosen);
            bar->setEnabled(true);
        }
    } else if (key == QLatin1String("Rotate") || key == QLatin1String("Negative") || key == QLatin1String("Solarize")
               || key == QLatin1String("Blur") || key == QLatin1String("Emboss") || key == QLatin1String("Ripple")
               || key == QLatin1String("Parabolic") || key == QLatin1String("Pinch") || key == QLatin1String("PSize")) {
        handOverEffect(key, true);
        return;
    } else if (key == QLatin1String("Blend") || key == QLatin1String("Noise")) {
        // When blendAndNoiseOwnEffect is false the key is not recorded, and LastToolKey still
        // names an earlier tool while the window is called.
        handOverEffect(key, m_context.blendAndNoiseOwnEffect);
        return;
    } else if (key == QLatin1String("Mirror")) {
        directEffect(imaging::mirrored);
    } else if (key == QLatin1String("Soften")) {
        // Here Soften blurs at once with the fixed value 2. The same key on the main toolbar goes
        // to the special-effects window instead.
        directEffect([](const QImage &image) { return imaging::blurred(image, 2); });
    } else if (key == QLatin1String("RBand")) {
        Xpress1->rubberBandOn(QPoint(10, 10), true);
        writeWorkingCopy();
        SSActiveToolBars1->setEnabled(true);
    } else if (key == QLatin1String("Twist")) {
        (*m_context.LastToolKey) = key;
        directEffect([](const QImage &image) { return imaging::twisted(image, 4, 3); });
    } else if (key == QLatin1String("Tile")) {
        (*m_context.LastToolKey) = key;
        // The working copy is held back with false because it is written once below, after the
        // view has been restored and fitted to the tiled picture.
        applyEffect([](const QImage &image) { return imaging::tiled(image, 640, 480); }, false);
        restoreView();
        Xpress1->fit();
        writeWorkingCopy();
    } else if (key == QLatin1String("Text")) {
        m_currentDrawTool = QStringLiteral("Text");
        m_textFontChosen = false;
    } else if (key == QLatin1String("ColorEffect") || key == QLatin1String("ColorChanger")) {
        // The colour windows these name are not part of this program.
        if (Xpress1->fileName().isEmpty())
            return;
        (*m_context.CallingFormName) = QStringLiteral("FormAllFunc");
    }
    SSActiveToolBars1->setEnabled(true);
}

// An effect that the special-effects window applies, with the tool's caption.
void FormAllFunc::handOverEffect(const QString &key, bool record)
{
    // A picture without a file name is not handed over, and LastToolKey then stays untouched.
    // Otherwise the key is recorded before the call, since the call carries only the caption, such
    // as "Posterize" for PSize. A key for which the toolbar has no tool serves as its own caption.
    if (Xpress1->fileName().isEmpty())
        return;
    if (record)
        (*m_context.LastToolKey) = key;
    if (handOvers.specialEffects) {
        const QAction *tool = SSActiveToolBars2->tool(key);
        handOvers.specialEffects(*this, tool ? tool->text() : key);
    }
    SSActiveToolBars1->setEnabled(true);
}

void FormAllFunc::SSActiveToolBars2_ComboSelect(const QString &key)
{
    // The text alone decides, not the combo it came from. Style names are tried first, so a text
    // known to both lookups would set the style, and one known to neither changes nothing.
    const QString text = SSActiveToolBars2->comboText(key);
    if (const std::optional<int> style = drawStyleNamed(text))
        (*m_context.PenStyle) = *style;
    else if (const std::optional<int> mode = penModeNamed(text))
        (*m_context.PenMode) = *mode;
}

// Begins what the current tool does. m_start is kept in the picture's coordinates, so that drawing
// lands under the pointer at other zooms too, while the text box is placed by the unconverted
// point of the view. In effects mode the method returns before m_drawing is set, so the press
// starts no stroke.
void FormAllFunc::Xpress1_MouseDown(const QPoint &at)
{
    if (m_effectsMode) {
        unsetCursor();
        return;
    }
    m_start = Xpress1->pictureAt(at);
    m_drawing = true;
    // The Pointer opens a new selection, which cropCommand and copyCommand read later. A press
    // with another tool takes the band away.
    if (m_currentDrawTool == QLatin1String("Pointer")) {
        Xpress1->rubberBandOn(m_start.toPoint());
        m_selecting = true;
    } else {
        Xpress1->rubberBandOff();
    }
    if (m_currentDrawTool == QLatin1String("Text")) {
        txtText->move(at);
        txtText->clear();
        fitTextBox();
        txtText->show();
        // The font is asked for once each time the tool is chosen, not at every press.
        if (!m_textFontChosen) {
            // Set before the picker opens, so leaving it without a font counts as asked too, and
            // the box keeps the font it had.
            m_textFontChosen = true;
            if (Mirrin1 && QMetaObject::invokeMethod(Mirrin1, "ShowFontPicker")
                && Mirrin1->property("UpdateFont").toBool()) {
                QFont font(Mirrin1->property("FontName").toString());
                // QFont accepts only point sizes above zero. A FontSize of 0, or a property that
                // is missing and so reads as 0, becomes 1.
                font.setPointSize(std::max(1, Mirrin1->property("FontSize").toInt()));
                font.setItalic(Mirrin1->property("FontItalic").toBool());
                font.setUnderline(Mirrin1->property("FontUnderline").toBool());
                font.setStrikeOut(Mirrin1->property("FontStrikethru").toBool());
                font.setBold(Mirrin1->property("FontBold").toBool());
                txtText->setFont(font);
                // The box was measured in the former font, so it is fitted again.
                fitTextBox();
            }
        }
        // Typing goes into the box at once.
        txtText->activateWindow();
        txtText->setFocus();
    }
}

// Runs for moves with and without a pressed button: it sets the pointer's shape for the tool, then
// stops unless a stroke is under way. Pencil and Eraser draw here, the Pointer stretches its band,
// and Line and Circle wait for the release.
void FormAllFunc::Xpress1_MouseMove(Qt::MouseButtons buttons, const QPoint &at)
{
    // A release that never reached the picture (a picker took it) ends the stroke.
    if (buttons == Qt::NoButton)
        m_drawing = false;
    const QPointF point = Xpress1->pictureAt(at);
    if (m_selecting)
        Xpress1->rubberBandTo(point.toPoint());
    if (m_currentDrawTool == QLatin1String("Pencil")) {
        if (const std::optional<QCursor> pencil = cursorFromFile(QStringLiteral("userfiles\\misc\\pencil.cur")))
            setCursor(*pencil);
    } else if (m_currentDrawTool == QLatin1String("Eraser")) {
        if (const std::optional<QCursor> eraser = cursorFromFile(QStringLiteral("userfiles\\misc\\ERASE02.ICO")))
            setCursor(*eraser);
    } else if (m_currentDrawTool == QLatin1String("Line") || m_currentDrawTool == QLatin1String("Circle")) {
        setCursor(Qt::CrossCursor);
    } else if (m_currentDrawTool == QLatin1String("Text")) {
        unsetCursor();
    }
    if (!m_drawing)
        return;
    const QColor color = ui::colorFromOle((*m_context.PenColor));
    if (m_currentDrawTool == QLatin1String("Pencil")) {
        Xpress1->setDrawWidth(*m_context.PenWidth);
        Xpress1->setDrawStyle(*m_context.PenStyle);
        // Each move draws one straight piece, whose end becomes the start of the next: from (10,
        // 10) over (14, 12) to (20, 15) gives two pieces that meet at (14, 12). If m_start stayed
        // behind, the lines would fan out from the pressed point.
        Xpress1->drawLine(m_start, point, color);
        m_start = point;
    } else if (m_currentDrawTool == QLatin1String("Eraser")) {
        Xpress1->setDrawStyle(1);
        // The reach is how far the box goes beyond the pointer; a pen width that has none erases
        // nothing. With a reach of 8, a move from (20, 20) to (25, 22) draws the box from (20, 20)
        // to (33, 30).
        const std::optional<int> reach = eraserReach((*m_context.PenWidth));
        if (!reach)
            return;
        Xpress1->drawBox(m_start.toPoint(), point.toPoint() + QPoint(*reach, *reach), color);
        m_start = point;
    }
}

// Ends the stroke. For Line and Circle m_start is still the pressed point, because moves shift it
// for Pencil and Eraser only; it is the start of the line or the centre of the circle. After a
// press in effects mode, or a move without buttons, m_drawing is false and nothing is drawn.
void FormAllFunc::Xpress1_MouseUp(const QPoint &at)
{
    m_selecting = false;
    if (m_drawing) {
        const QPointF point = Xpress1->pictureAt(at);
        const QColor color = ui::colorFromOle((*m_context.PenColor));
        const bool circle = m_currentDrawTool == QLatin1String("Circle");
        if (circle || m_currentDrawTool == QLatin1String("Line")) {
            // Mode, style and width are set anew before drawing, because Eraser and DrawCircle
            // give the same canvas settings of their own.
            Xpress1->setDrawMode(*m_context.PenMode);
            Xpress1->setDrawStyle(*m_context.PenStyle);
            Xpress1->setDrawWidth(*m_context.PenWidth);
            if (circle)
                Xpress1->drawCircle(m_start, circleRadius(m_start, point), color);
            else
                Xpress1->drawLine(m_start, point, color);
            writeWorkingCopy();
        }
    }
    m_drawing = false;
}

// Enter in the text box: its text goes onto the picture at the pressed point in its
// font; the Text tool stays, so the next press starts a new text.
void FormAllFunc::txtText_Enter()
{
    // Text that runs past the picture's right edge is cut there: the user decides.
    const qreal right = m_start.x() + QFontMetricsF(txtText->font()).horizontalAdvance(txtText->text());
    // The sum is in picture pixels: a text 80 wide begun at 600 on a picture 640 wide ends at 680
    // and brings the question, while one that ends at exactly 640 does not. After No the box stays
    // open with its text, ready to be shortened.
    if (right > Xpress1->picture().width()
        && !platform::services().prompts().askYesNo(
            QStringLiteral("The text runs past the right edge of the picture and is cut there. Put it on all the same?"),
            QString(), platform::Prompts::Icon::Question, 0))
        return;
    // The canvas needs the box's font before it draws, or the text would not look as it was typed
    // and measured. The box is then hidden with its text still in it; the next press clears it.
    Xpress1->setTextFont(txtText->font());
    Xpress1->drawText(m_start, txtText->text(), ui::colorFromOle((*m_context.PenColor)));
    txtText->hide();
}

// The text box is as wide as its text, and never narrower than it started.
void FormAllFunc::fitTextBox()
{
    // At 15 twips to the pixel, 1995 by 375 twips are 133 by 25 pixels.
    const int least = ui::twipsSize(1995, 375).width();
    // The two extra letters leave room for what is typed next, so the text does not scroll inside
    // the box.
    const int wanted = QFontMetrics(txtText->font()).horizontalAdvance(txtText->text() + QStringLiteral("MM"));
    txtText->resize(std::max(least, wanted), std::max(ui::twipsSize(1995, 375).height(), txtText->sizeHint().height()));
}

// Draws at once, without a drag and without the pen's colour. The centre lies 500 right of and 200
// below the visible corner: a view scrolled to (120, 80) gives (620, 280). A negative corner,
// which a view reaching beyond the picture gives, counts as 0, so the centre is then (500, 200).
void FormAllFunc::DrawCircle()
{
    Xpress1->setDrawMode(13);
    Xpress1->setDrawStyle(1);
    // The top left corner of what the view shows of the picture.
    const QPointF corner = Xpress1->pictureAt(QPoint(0, 0));
    const QPointF origin(std::max(0.0, corner.x()), std::max(0.0, corner.y()));
    Xpress1->drawCircle(origin + QPointF(500, 200), 50, QColor(0, 0, 255));
}

}  // namespace pictureeditor
