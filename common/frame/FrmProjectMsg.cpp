/*
 * Shows a local HTML page in a modal dialog with browser-like buttons. The constructor builds the
 * controls, connects them and loads the start page; from then on the text browser keeps the
 * history that Previous and Next move through. Clicked links come to Web1_LinkClicked(), which
 * shows local pages in place and gives other addresses to the desktop.
 */
#include "FrmProjectMsg.h"

#include "common/ui/Captions.h"
#include "common/ui/DesktopOpen.h"
#include "common/ui/Icons.h"
#include "common/ui/SplashPanel.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace familyframe {

FrmProjectMsg::FrmProjectMsg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmProjectMsg"));
    setWindowTitle(QStringLiteral("Olvane"));
    resize(ui::twipsSize(15240, 11115));

    auto *layout = ui::fillWithSplashPanel(this);
    // The controls belong to the panel that holds the layout, not to the dialog itself, so they
    // are created with it as their parent.
    QWidget *splash = layout->parentWidget();

    auto *top = new QHBoxLayout;
    Label1 = new QLabel(ui::plainCaption(QStringLiteral("Products && Features")), splash);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont titleFont(QStringLiteral("Verdana"));
    titleFont.setPointSizeF(14.25);
    titleFont.setBold(true);
    titleFont.setItalic(true);
    Label1->setFont(titleFont);
    Label1->setAlignment(Qt::AlignCenter);
    // The button has an icon and no text, so the tooltip is what names it.
    CmdClose = new QPushButton(ui::themeIcon(QStringLiteral("window-close")), QString(), splash);
    CmdClose->setObjectName(QStringLiteral("CmdClose"));
    CmdClose->setToolTip(tr("Close"));
    // An empty box on the left balances the close button, so the title stands centred.
    top->addSpacing(CmdClose->sizeHint().width());
    top->addWidget(Label1, 1);
    top->addWidget(CmdClose);
    layout->addLayout(top);

    Web1 = new QTextBrowser(splash);
    Web1->setObjectName(QStringLiteral("Web1"));
    // Links are followed here, so that pages outside the program folder go to the desktop's browser.
    Web1->setOpenLinks(false);
    layout->addWidget(Web1, 1);

    QFont buttonFont(QStringLiteral("Verdana"));
    auto makeButton = [&](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromLatin1(caption), splash);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(buttonFont);
        return b;
    };
    cmdBack = makeButton("cmdBack", "Previous");
    CmdHome = makeButton("CmdHome", "Home");
    cmdfor = makeButton("cmdfor", "Next");
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(cmdBack);
    bottom->addStretch(1);
    bottom->addWidget(CmdHome);
    bottom->addStretch(1);
    bottom->addWidget(cmdfor);
    layout->addLayout(bottom);

    connect(cmdBack, &QPushButton::clicked, this, &FrmProjectMsg::cmdBack_Click);
    connect(cmdfor, &QPushButton::clicked, this, &FrmProjectMsg::cmdfor_Click);
    connect(CmdHome, &QPushButton::clicked, this, &FrmProjectMsg::CmdHome_Click);
    connect(CmdClose, &QPushButton::clicked, this, &FrmProjectMsg::CmdClose_Click);
    connect(Web1, &QTextBrowser::anchorClicked, this, &FrmProjectMsg::Web1_LinkClicked);

    // Comes last, because it needs Web1 to exist.
    Form_Load();
}

// Blocks until the dialog is closed. The window lives on the stack, so each showing begins at the
// start page with an empty history.
void FrmProjectMsg::showModal(QWidget *parent)
{
    FrmProjectMsg window(parent);
    window.exec();
}

QString FrmProjectMsg::pagePath()
{
    return platform::services().paths().inProgramFolder(QStringLiteral("UserFiles/Project Msg/productmsg.htm"));
}

void FrmProjectMsg::Form_Load()
{
    Web1->setSource(QUrl::fromLocalFile(pagePath()));
}

void FrmProjectMsg::cmdBack_Click()
{
    Web1->backward();  // nothing happens without an earlier page
}

void FrmProjectMsg::cmdfor_Click()
{
    Web1->forward();
}

// Home is loaded as a new step of the history, not by rewinding it, so Previous leads back to the
// page that was left.
void FrmProjectMsg::CmdHome_Click()
{
    Web1->setSource(QUrl::fromLocalFile(pagePath()));
}

void FrmProjectMsg::CmdClose_Click()
{
    reject();  // ends the caller's modal wait
}

void FrmProjectMsg::Web1_LinkClicked(const QUrl &url)
{
    // A relative link is resolved against the current page: "photos.htm" on the start page becomes
    // a file in the same "Project Msg" folder and is shown here. An absolute link stays as it is.
    const QUrl target = Web1->source().resolved(url);
    // The kind of address decides, not the folder: a local file opens in Web1 wherever it lies,
    // while an https or mailto link goes to the desktop. An address without a scheme is left to
    // the browser widget.
    if (target.isLocalFile() || target.scheme().isEmpty())
        Web1->setSource(target);
    else
        ui::openWithDesktop(target.toString());
}

}  // namespace familyframe

#include "moc_FrmProjectMsg.cpp"
