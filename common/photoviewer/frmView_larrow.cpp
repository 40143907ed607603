// The viewer as the Larrow program's start-up window: an open button, the picture menu
// on its own button, the zoom slider shown, the bottom row's buttons mailing, setting
// the wallpaper and printing, the slide-show panel, and the keys that step and zoom.
#include "frmView.h"

#include "PhotoView.h"
#include "Transition.h"
#include "photoModule.h"
#include "regModule.h"

#include "common/ui/Icons.h"
#include "common/ui/ToolBars.h"
#include "platform/Services.h"

#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace photoviewer {

namespace {

// Builds a flat icon button owned by its parent. It takes no focus: a focused QPushButton would
// react to Space and arrow keys itself, before the window could use them.
QPushButton *larrowButton(const QString &name, const QString &icon, const QString &tip, QWidget *parent)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(name);
    b->setIcon(ui::themeIcon(icon));
    b->setToolTip(tip);
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

// Needs XpressView, lblZoom, CmdExit, CmdStop, cboInterval and SSCommand6 to exist already,
// because it changes or moves them rather than creating them. The menu button wired here reaches
// SSActiveToolBars1 when clicked, so buildToolbar() must have run before the first click.
void frmView::buildLarrowControls()
{
    // The window shows at once; each picture follows as it is decoded, first at the
    // screen's size, and the arrows step on meanwhile.
    XpressView->setLoadInBackground(true);
    CmdOpen = larrowButton(QStringLiteral("CmdOpen"), QStringLiteral("document-open"), QString(), this);
    SSCommand5 = larrowButton(QStringLiteral("SSCommand5"), QStringLiteral("open-menu"), QString(), this);
    SSCommand7 = larrowButton(QStringLiteral("SSCommand7"), QStringLiteral("image-x-generic"), QString(), this);
    CmdHide = larrowButton(QStringLiteral("CmdHide"), QString(), QString(), this);
    CmdHide->setText(QStringLiteral("Hide"));
    CmdHide->hide();
    SSFrame1 = new QFrame(this);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    SSFrame1->setFrameShape(QFrame::StyledPanel);
    SSFrame1->setAutoFillBackground(true);
    SSFrame1->hide();
    // The slide show's stop buttons, interval and effect button sit on the panel.
    for (QWidget *w : {static_cast<QWidget *>(CmdExit), static_cast<QWidget *>(CmdStop),
                       static_cast<QWidget *>(cboInterval), static_cast<QWidget *>(SSCommand6)})
        w->setParent(SSFrame1);
    // QWidget::setParent() hides a widget, so SSCommand6 has to be shown again after the move.
    // While SSFrame1 is hidden, this only marks the button to appear together with the panel.
    // CmdExit and CmdStop get no such call and stay hidden until one is made for them.
    SSCommand6->show();
    cboInterval->hide();

    connect(SSCommand5, &QPushButton::clicked, this, &frmView::showPictureMenu);
    connect(CmdHide, &QPushButton::clicked, this, &frmView::CmdHide_Click);
    lblZoom->setText(QStringLiteral("R100 %"));
}

// Called by buildToolbar() once SSActiveToolBars1 exists and ignores case in its ids. The ids are
// the contract with ToolClick(), which picks the action by comparing them, so an id changed here
// needs the same change there or the item does nothing. The captions can change freely.
void frmView::buildLarrowMenu()
{
    ui::ToolBars &t = *SSActiveToolBars1;
    t.setToolButtonStyle(Qt::ToolButtonIconOnly);
    t.beginBand(QStringLiteral("ToolBar1"));
    const QString menu = QStringLiteral("ID_PopPup");
    t.addMenuTool(menu, QStringLiteral("PoupPup"), ui::themeIcon(QStringLiteral("open-menu")));
    t.addMenuItem(menu, QStringLiteral("ID_Edit"), QStringLiteral("Edit Picture"));
    t.addMenuSeparator(menu);
    t.addMenuItem(menu, QStringLiteral("ID_Email"), QStringLiteral("Email"));
    // A submenu is added to its parent menu first, and its own id then serves as the menu id for
    // its items. ID_Center, ID_Tiled and ID_Stretch reach ToolClick() as ordinary clicks, which
    // turns them into wallpaper styles 1, 0 and 2.
    t.addSubMenu(menu, QStringLiteral("ID_Desktop"), QStringLiteral("Desktop"));
    t.addMenuItem(QStringLiteral("ID_Desktop"), QStringLiteral("ID_Center"), QStringLiteral("Center"));
    t.addMenuItem(QStringLiteral("ID_Desktop"), QStringLiteral("ID_Tiled"), QStringLiteral("Tiled"));
    t.addMenuItem(QStringLiteral("ID_Desktop"), QStringLiteral("ID_Stretch"), QStringLiteral("Stretch"));
    t.addMenuItem(menu, QStringLiteral("ID_SaveAs"), QStringLiteral("Save Picture as"));
    t.addMenuItem(menu, QStringLiteral("SaveCompressedPictureas"), QStringLiteral("Save as Compressed Picture"));
    t.addMenuSeparator(menu);
    t.addMenuItem(menu, QStringLiteral("ID_Details"), QStringLiteral("Property"));
    t.addMenuItem(menu, QStringLiteral("ID_Print"), QStringLiteral("Print Single"));
    t.addMenuSeparator(menu);
    // The two brightness commands go opposite ways, and say which.
    t.addMenuItem(menu, QStringLiteral("ID_BrightnessP"), QStringLiteral("Brightness Up"));
    // ToolClick() handles both commands in one branch: ID_BrightnessP adds 20 and any other id
    // reaching it subtracts 20.
    t.addMenuItem(menu, QStringLiteral("ID_BrightnessM"), QStringLiteral("Brightness Down"));
    t.addMenuSeparator(menu);
    t.addMenuItem(menu, QStringLiteral("ID_ZoomIn"), QStringLiteral("Zoom In"));
    t.addMenuItem(menu, QStringLiteral("ID_ZoomOut"), QStringLiteral("Zoom Out"));
    t.addMenuItem(menu, QStringLiteral("ID_ZoomToFit"), QStringLiteral("Zoom To Fit"));
    t.addMenuItem(menu, QStringLiteral("ID_ActualSize"), QStringLiteral("Actual Size"));
    t.addMenuSeparator(menu);
    t.addMenuItem(menu, QStringLiteral("ID_Flip"), QStringLiteral("Flip Vertical"));
    t.addMenuItem(menu, QStringLiteral("ID_FlipHorizontal"), QStringLiteral("Flip Horizontal"));
    // ID_Flip90 turns the picture by +90 degrees. ToolClick() also knows Flip90, without the
    // prefix, which turns it by -90, so the two ids must not be swapped.
    t.addMenuItem(menu, QStringLiteral("ID_Flip90"), QStringLiteral("Flip 90"));
    t.addMenuSeparator(menu);
    // The doubled f is part of the id that ToolClick() compares, so both places must keep the same
    // spelling.
    t.addMenuItem(menu, QStringLiteral("ID_Reffresh"), QStringLiteral("Refresh"));
    t.addMenuSeparator(menu);
    t.addSubMenu(menu, QStringLiteral("ID_File"), QStringLiteral("File"));
    t.addMenuItem(QStringLiteral("ID_File"), QStringLiteral("ID_Copy"), QStringLiteral("Copy Image"));
    t.addMenuItem(QStringLiteral("ID_File"), QStringLiteral("ID_Rename"), QStringLiteral("Rename"));
    t.addMenuItem(QStringLiteral("ID_File"), QStringLiteral("ID_Delete"), QStringLiteral("Delete From Disk"));
    connect(SSActiveToolBars1, &ui::ToolBars::toolClick, this, &frmView::ToolClick);
}

// The id must be the one buildLarrowMenu() gave the menu. The menu opens at the mouse pointer, not
// at the edge of the button.
void frmView::showPictureMenu()
{
    SSActiveToolBars1->popupMenu(QStringLiteral("ID_PopPup"), QCursor::pos());
}

// The caption is the state: it names what the next click does. A click on "Hide" hides the panel
// and leaves "Show", and the next click reverses both. Code that shows or hides SSFrame1 elsewhere
// must set the matching caption, and a reworded caption must be changed in the comparisons too.
void frmView::CmdHide_Click()
{
    if (CmdHide->text() == QLatin1String("Hide")) {
        CmdHide->setText(QStringLiteral("Show"));
        SSFrame1->hide();
    } else if (CmdHide->text() == QLatin1String("Show")) {
        CmdHide->setText(QStringLiteral("Hide"));
        SSFrame1->show();
    }
}

void frmView::RegisterOpenWithVerb()
{
    OfferExplorerVerbs({LarrowVerb()});
}

}  // namespace photoviewer
