// The column of tool buttons, the canvas's press, move and release for each tool, and
// copying and cutting the selection.
#include "frmVimsey.h"

#include "PaintControls.h"
#include "ToolPictures.h"
#include "common/ui/EntrySession.h"
#include "common/ui/Twips.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <cmath>

namespace pictures {

namespace {

// What a tool button sets up. "Keep" leaves a setting as it was.
enum class Eraser { Keep, On, Off };
enum class RadiusFrame { Keep, Hide, Show };
enum class Pen { Keep, Fore, Back };
enum class Pointer { Keep, Cross, Eraser };

// One row settles all that a click on its button changes. Rows are found again by name, through
// the button's object name, so each name must be unique. Pencil and Eraser share kind 1: the
// eraser draws through the same mouse code, only with the back colour as its pen.
struct ToolSetup {
    const char *name;
    const char *toolTip;
    ToolPicture picture;
    qint16 kind;
    Eraser eraser;
    RadiusFrame radiusFrame;
    bool widthAndStyle;  // pen width and line style from the lists
    Pen pen;
    // Left off for Filled Circle, since that tool sets a fill of its own when the mouse is
    // released.
    bool whiteTransparentFill;
    bool hidesFontButton;
    bool showsFontButton;
    Pointer pointer;
};

// Top to bottom as the column shows them.
const ToolSetup kTools[] = {
    {"cmdTekenen", "Pencil", ToolPicture::Pencil, 1, Eraser::Off, RadiusFrame::Hide, true, Pen::Fore, true, true, false, Pointer::Cross},
    {"cmdLijn", "Line", ToolPicture::Line, 2, Eraser::Keep, RadiusFrame::Hide, true, Pen::Fore, true, true, false, Pointer::Cross},
    {"cmdRechthoekgevuld", "Filled Box", ToolPicture::FilledBox, 3, Eraser::Keep, RadiusFrame::Hide, true, Pen::Fore, true, true, false, Pointer::Cross},
    {"cmdRechthoek", "Box", ToolPicture::Box, 4, Eraser::Keep, RadiusFrame::Hide, true, Pen::Fore, true, true, false, Pointer::Cross},
    {"cmdCirkel", "Circle", ToolPicture::Circle, 5, Eraser::Keep, RadiusFrame::Show, true, Pen::Fore, true, true, false, Pointer::Cross},
    {"SSRibbon5", "Filled Circle", ToolPicture::FilledCircle, 55, Eraser::Keep, RadiusFrame::Show, true, Pen::Fore, false, true, false, Pointer::Cross},
    {"cmdOpvullen", "Fill", ToolPicture::Fill, 6, Eraser::Keep, RadiusFrame::Hide, false, Pen::Keep, false, false, false, Pointer::Keep},
    {"cmdDrop", "Colour Drop", ToolPicture::Drop, 7, Eraser::Keep, RadiusFrame::Keep, false, Pen::Keep, false, false, false, Pointer::Keep},
    {"Command1", "Ribbon", ToolPicture::Ribbon, 10, Eraser::Keep, RadiusFrame::Keep, false, Pen::Keep, false, false, false, Pointer::Keep},
    {"SSRibbon10", "Eraser", ToolPicture::Eraser, 1, Eraser::On, RadiusFrame::Hide, true, Pen::Back, false, true, false, Pointer::Eraser},
    {"SSRibbon8", "Select", ToolPicture::Select, 9, Eraser::Keep, RadiusFrame::Hide, false, Pen::Keep, false, false, false, Pointer::Keep},
    // The text tool's button shows the font button, so that its font can be chosen.
    {"cmdTekst", "Text", ToolPicture::Text, 8, Eraser::Keep, RadiusFrame::Hide, true, Pen::Fore, false, false, true, Pointer::Keep},
};

// The result points into the static table, so it stays valid and is not to be deleted. A button
// without a row gives nullptr.
const ToolSetup *setupOf(const QToolButton *button)
{
    for (const ToolSetup &t : kTools)
        if (button->objectName() == QLatin1String(t.name))
            return &t;
    return nullptr;
}

// Rounds to the nearest pixel with halves going up, for negative numbers too: 2.5 becomes 3 and
// -2.5 becomes -2.
QPoint whole(const QPointF &p)
{
    return QPoint(int(std::floor(p.x() + 0.5)), int(std::floor(p.y() + 0.5)));
}

}  // namespace

void frmVimsey::buildToolButtons()
{
    SSFrame1 = new QFrame(this);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    SSFrame1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SSFrame1->setGeometry(ui::twipsRect(2640, 2445, 405, 4635));
    // The ribbon buttons stand down one at a time; the colour drop is a push button.
    auto *group = new QButtonGroup(this);
    // Must follow the order of kTools and have as many members, because row i is stored through
    // members[i]. A row added or moved in one alone would put buttons into the wrong members.
    QToolButton **members[] = {&cmdTekenen, &cmdLijn, &cmdRechthoekgevuld, &cmdRechthoek, &cmdCirkel, &SSRibbon5,
                               &cmdOpvullen, &cmdDrop, &Command1, &SSRibbon10, &SSRibbon8, &cmdTekst};
    for (int i = 0; i < int(std::size(kTools)); ++i) {
        const ToolSetup &t = kTools[i];
        auto *b = new QToolButton(SSFrame1);
        b->setObjectName(QString::fromLatin1(t.name));
        b->setToolTip(QString::fromLatin1(t.toolTip));
        b->setIcon(pictures::toolPicture(t.picture));
        // The buttons stand edge to edge: the last, with i = 11, starts at 15 + 4125 = 4140 and
        // ends at 4515, within the frame's height of 4635.
        b->setGeometry(ui::twipsRect(15, 15 + 375 * i, 375, 375));
        b->setAutoRaise(true);
        // The colour drop stays out of the exclusive group, so clicking it sets ToolKind to 7
        // while the button of the earlier tool stays down.
        if (t.kind != 7) {
            b->setCheckable(true);
            group->addButton(b);
        }
        connect(b, &QToolButton::clicked, this, [this, b] { toolButtonClick(b); });
        *members[i] = b;
    }
}

// Text that is no valid width or style changes nothing on the canvas; the list is set back to what
// the canvas uses, so that the two agree again.
void frmVimsey::takeWidthAndStyle()
{
    if (const auto width = pictures::penWidthFromText(Combo1->currentText()))
        Picture1->setPenWidth(*width);
    else
        Combo1->setEditText(QString::number(Picture1->penWidth()));
    // The position in the list is itself the line style, so the items of stijl must stand in the
    // order that setLineStyle numbers them.
    const int style = stijl->findText(stijl->currentText(), Qt::MatchExactly);
    if (style >= 0)
        Picture1->setLineStyle(style);
    else
        stijl->setEditText(stijl->itemText(Picture1->lineStyle()));
}

// The text is read when a circle is about to be drawn, so a typed radius needs no event of its
// own. Refused text is replaced by the last accepted radius, which m_radius keeps.
int frmVimsey::radius()
{
    if (const auto typed = pictures::radiusFromText(Combo2->currentText()))
        m_radius = *typed;
    else
        Combo2->setEditText(QString::number(m_radius));
    return m_radius;
}

void frmVimsey::Combo1_Click()
{
    if (const auto width = pictures::penWidthFromText(Combo1->currentText()))
        Picture1->setPenWidth(*width);
    else
        Combo1->setEditText(QString::number(Picture1->penWidth()));
}

void frmVimsey::stijl_Click()
{
    const int style = stijl->findText(stijl->currentText(), Qt::MatchExactly);
    if (style >= 0)
        Picture1->setLineStyle(style);
    else
        stijl->setEditText(stijl->itemText(Picture1->lineStyle()));
}

// Applies the button's row in the table. Settings marked Keep carry over from the tool used
// before, so the state after a click can depend on the order in which tools were chosen.
void frmVimsey::toolButtonClick(QToolButton *button)
{
    const ToolSetup *t = setupOf(button);
    if (!t)
        return;
    ToolKind = t->kind;
    // With kind 1 for both tools, ToolKind cannot tell pencil from eraser; this flag does.
    if (t->eraser != Eraser::Keep)
        EraserOn = t->eraser == Eraser::On;
    if (t->radiusFrame != RadiusFrame::Keep)
        SSFrame2->setVisible(t->radiusFrame == RadiusFrame::Show);
    if (t->widthAndStyle)
        takeWidthAndStyle();
    if (t->pen == Pen::Fore)
        Picture1->setPenColor(swatch(lblForeColor));
    else if (t->pen == Pen::Back)
        Picture1->setPenColor(swatch(lblBackColor));
    // Undoes the fill that a filled circle leaves on the canvas. Kinds 5 and 55 draw with the same
    // drawCircle call, so without this a plain circle would inherit that fill.
    if (t->whiteTransparentFill) {
        Picture1->setFill(Qt::white, false);
    }
    if (t->hidesFontButton)
        cmdFont->hide();
    if (t->showsFontButton)
        cmdFont->show();
    if (t->pointer == Pointer::Cross)
        Picture1->setCursor(Qt::CrossCursor);
    else if (t->pointer == Pointer::Eraser)
        Picture1->setCursor(pictures::eraserPointer());
}

// Starts the chosen tool's action. Fill, text and colour drop act here at once; the shapes only
// note where they begin and are drawn by Picture1_MouseUp.
void frmVimsey::Picture1_MouseDown(Qt::MouseButton, const QPointF &point)
{
    // Every press counts as work on the drawing, whatever the tool.
    m_drawing->touch();
    if (ToolKind != 9)
        SelectShape->hide();
    const QPoint at = whole(point);
    switch (ToolKind) {
    case 10:
        RibbonDragging = true;
        Ribbon.start(point, m_random);
        break;
    case 9: SelectDragging = 1; break;
    case 8: startText(at); break;
    case 7: {
        const QColor picked(Picture1->pixel(at));
        setSwatch(lblBackColor, picked);
        Picture1->setPenColor(picked);
        break;
    }
    case 6: Picture1->floodFill(at); break;
    // The line from the point to itself marks the press before any move, and PenX and PenY become
    // the start of the first stroke.
    case 1:
        PenX = point.x();
        PenY = point.y();
        Picture1->drawLine(point, point);
        break;
    default: break;
    }
    if (ToolKind == 2 || ToolKind == 3 || ToolKind == 4 || ToolKind == 5 || ToolKind == 9 || ToolKind == 55) {
        // StartX keeps its fraction while StartY is rounded to a whole number, halves to the even
        // one by default. A press at (10.5, 10.5) is kept as 10.5 and 10, which later rounds to
        // the pixel (11, 10).
        StartX = float(point.x());
        StartY = qint16(std::nearbyint(point.y()));
        StartRecorded = true;
        // Circles get no dragging flag, as no outline follows the mouse for them.
        if (ToolKind == 2)
            LineDragging = 1;
        else if (ToolKind == 3 || ToolKind == 4)
            BoxDragging = 1;
    }
}

// Pencil and ribbon draw on the canvas as the mouse moves. Line, box and selection only move a
// shape shown over it, so the picture stays unchanged until the release.
void frmVimsey::Picture1_MouseMove(Qt::MouseButtons buttons, const QPointF &point)
{
    if (ToolKind == 10 && RibbonDragging) {
        for (const pictures::Ribbon::Segment &s : Ribbon.moveTo(point))
            Picture1->drawLine(s.from, s.to, s.color);
    }
    // The comparison is exact: with a second button held down as well, the pencil does not draw.
    if (buttons == Qt::LeftButton && ToolKind == 1) {
        // The old end is saved before the new one replaces it, so strokes join up. Moving from
        // (10, 10) to (14, 12) draws between those two points, and the next stroke starts at (14,
        // 12).
        PrevPenX = PenX;
        PrevPenY = PenY;
        PenX = point.x();
        PenY = point.y();
        Picture1->drawLine(QPointF(PenX, PenY), QPointF(PrevPenX, PrevPenY));
    }
    const QPoint start(qRound(StartX), StartY);
    // The outline takes the width now in the list without setting it on the canvas; text that
    // gives no width falls back to the canvas's pen.
    const int bandWidth = pictures::penWidthFromText(Combo1->currentText()).value_or(Picture1->penWidth());
    if (ToolKind == 2 && LineDragging == 1) {
        Line1->setPen(Picture1->penColor(), bandWidth);
        Line1->setLine(start, whole(point));
        Line1->show();
    }
    if (SelectDragging == 1) {
        SelectShape->setFrame(pictures::dragFrame(start, whole(point)));
        SelectShape->show();
    }
    if (BoxDragging == 1) {
        Shape2->setPen(Picture1->penColor(), bandWidth);
        Shape2->setFrame(pictures::dragFrame(start, whole(point)));
        Shape2->show();
    }
}

// Ends the drag: the helper outline is hidden, its flag cleared, and the real shape drawn if a
// press recorded a start.
void frmVimsey::Picture1_MouseUp(Qt::MouseButton, const QPointF &point)
{
    const QPointF startF(StartX, StartY);
    const QPoint start = whole(startF);
    const QPoint end = whole(point);
    const bool recorded = StartRecorded;
    switch (ToolKind) {
    case 10: RibbonDragging = false; break;
    case 2:
        Line1->hide();
        LineDragging = 0;
        // The line gets the unrounded points, while boxes and circles use whole pixels.
        if (recorded)
            Picture1->drawLine(startF, point);
        break;
    case 3:
        Shape2->hide();
        BoxDragging = 0;
        if (recorded)
            Picture1->fillBox(start, end);
        break;
    // The selection's shape stays in view, for CopySelection and CutSelection read its frame
    // afterwards.
    case 9: SelectDragging = 0; break;
    case 4:
        Shape2->hide();
        BoxDragging = 0;
        if (recorded)
            Picture1->drawBox(start, end);
        break;
    // Where the mouse is released does not matter here: the press point and the radius from the
    // list settle the circle.
    case 5:
        if (recorded)
            Picture1->drawCircle(start, radius());
        break;
    case 55:
        if (recorded) {
            Picture1->setFill(swatch(lblForeColor), true);
            Picture1->drawCircle(start, radius());
        }
        break;
    default: break;
    }
    if (ToolKind == 2 || ToolKind == 3 || ToolKind == 4 || ToolKind == 5 || ToolKind == 55)
        StartRecorded = false;
}

// The frame is clipped to the image, so a selection dragged past the edge yields only the part
// inside: on an image 100 wide, a frame from 80 with width 50 copies 20 columns.
void frmVimsey::CopySelection()
{
    // Nothing is taken until a selection has been made.
    const QRect frame = SelectShape->frame().intersected(Picture1->image().rect());
    if (frame.isEmpty())
        return;
    QGuiApplication::clipboard()->setImage(Picture1->image().copy(frame));
}

void frmVimsey::CutSelection()
{
    const QRect frame = SelectShape->frame().intersected(Picture1->image().rect());
    if (frame.isEmpty())
        return;
    // The copy has to come before the fill, or the clipboard would receive the back colour instead
    // of the picture.
    QGuiApplication::clipboard()->setImage(Picture1->image().copy(frame));
    Picture1->fillRect(frame, swatch(lblBackColor));
}

void frmVimsey::Picture1_Click()
{
    // The preview shows the canvas's picture, stretched to its box.
    Image1->setPixmap(QPixmap::fromImage(Picture1->image()));
}

}  // namespace pictures
