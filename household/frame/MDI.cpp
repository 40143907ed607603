#include "MDI.h"

#include "Davuvide.h"
#include "householdWindows.h"

#include "common/frame/FrmProjectMsg.h"
#include "common/frame/UserFolders.h"

#include <QMenu>
#include <QStatusBar>

namespace household {

namespace {

// Start-form keys of the hand-over that open a list of this program. The other keys
// the family writes for this program ("formmain", "splist", "clothes"...) name windows
// it does not have and open nothing, like an unknown key.
QHash<QString, QString> householdWindowKeys()
{
    return {
        {QStringLiteral("utensils"), QStringLiteral("Utensils")},
        {QStringLiteral("linen"), QStringLiteral("Linen")},
        {QStringLiteral("makeup"), QStringLiteral("Makeup")},
    };
}

familyframe::FamilyFrame::Profile householdProfile()
{
    familyframe::FamilyFrame::Profile profile;
    profile.caption = QStringLiteral("Olvane Kestrow");
    profile.readsBusiness = false;
    profile.windowKeys = householdWindowKeys();
    profile.missingProgram = [] { familyframe::FrmProjectMsg::showModal(); };
    profile.lowerCaseKey = true;
    profile.gridFontProgram = QStringLiteral("Kestrow");
    profile.gridFontDefault = 10;
    profile.userFolders = familyframe::userfiles::UserFolders();
    return profile;
}

}  // namespace

MDI::MDI()
    : familyframe::FamilyFrame([] {
        familyframe::FamilyFrame::Profile profile = householdProfile();
        profile.listBar = listBarGroups();
        return profile;
    }())
    , TBank(MenuL)
    , Label1(new QLabel(QStringLiteral("Olvane "), this))
    , Label2(new QLabel(QStringLiteral("Kestrow"), this))
{
    setObjectName(QStringLiteral("MDI"));
    TBank->setObjectName(QStringLiteral("TBank"));
    CmdFilter->setToolTip(QStringLiteral("Viewing Selected record"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    statusBar()->insertWidget(0, Label2);
    statusBar()->insertWidget(0, Label1);
    buildToolbar();
    buildMenu();
    setWindowState(Qt::WindowMaximized);
    MDIForm_Load();
}

void MDI::MDIForm_Load()
{
    load();
    MessageTitle = QStringLiteral("Olvane House Storage");
    // A size that is Null, nought or less would make the lists' text vanish.
    GridFontSize = gridFontSize() > 0 ? gridFontSize() : 10;
    NationalDateFormat = nationalDateFormat();
    if (!NationalDateFormat) {
        for (const QString &id : nationalBandTools())
            TBank->setToolShown(id, false);
        for (const QString &id : nationalOtherTools())
            TBank->setToolVisible(id, false);
    }
}

const QStringList &MDI::nationalBandTools()
{
    static const QStringList tools{QStringLiteral("HomePayroll"), QStringLiteral("Kitties")};
    return tools;
}

const QStringList &MDI::nationalOtherTools()
{
    static const QStringList tools{QStringLiteral("ID_KittiesPrint"), QStringLiteral("P_HomePayroll"),
                                   QStringLiteral("P_SL")};
    return tools;
}

void MDI::enableToolbar()
{
    TBank->setEnabled(true);
}

void MDI::showWindow(const QString &name, bool /*modal*/)
{
    // The frame opens its lists modally, whoever asks.
    household::showWindow(name, true);
}

void MDI::buildMenu()
{
    // The frame's menu, hidden like the frame; its commands name windows that the
    // household programs do not have, so none of them does anything.
    MenuMain = new QMenu(QStringLiteral("Main"), this);
    MenuMain->setObjectName(QStringLiteral("MenuMain"));
    const struct {
        const char *name;
        const char *caption;
        const char *shortcut;
    } commands[] = {
        {"SubVHS", "Visual Home Storage ", "Ctrl+U"},
        {"mnuClothes", "Clothes", "Ctrl+L"},
        {"mnujewellery", "Jewellery", "Ctrl+J"},
        {"MnuLinen", "Linen", "Ctrl+M"},
        {"mnuCrochery", "Crockery", "Ctrl+N"},
        {"SubShoping", "Shoping List", "Ctrl+S"},
        {"SubReciepes", "Recipes", "Ctrl+R"},
        {"MnuHome", "HomeAcc", "Ctrl+H"},
        {"SubFood", "Food Time Table", "Ctrl+F"},
        {"SubHome", "Home Inventory", "Ctrl+O"},
        {"SubParty", "Party Planner", "Ctrl+P"},
        {"SubKitties", "Kitties", "Ctrl+K"},
        {"SubBWR", "Body Weight Record", "Ctrl+B"},
        {"SubHC", "Handy Contacts", "Ctrl+D"},
        {"MnuInfo", "Info", "Ctrl+I"},
    };
    for (const auto &c : commands) {
        QAction *a = MenuMain->addAction(QString::fromUtf8(c.caption));
        a->setObjectName(QString::fromLatin1(c.name));
        a->setShortcut(QKeySequence(QString::fromLatin1(c.shortcut)));
    }
}

}  // namespace household
