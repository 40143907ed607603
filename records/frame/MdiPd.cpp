#include "MdiPd.h"

#include "Module1.h"
#include "recordsWindows.h"
#include "common/db/Recordset.h"
#include "common/frame/FamilyListBar.h"
#include "common/frame/FrmProjectMsg.h"
#include "common/frame/ProgramStart.h"
#include "common/frame/UserFolders.h"
#include "common/ui/Icons.h"
#include "platform/Services.h"

#include <QCoreApplication>
#include <QMenu>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QToolButton>

namespace {

MdiPd *theFrame = nullptr;

using Item = FamilyFrame::ListBarItem;

// The frame's start-form keys. The other keys of the family's full records program
// ("formnotes", "important", "medical", "auto1", "userdefined1", "frmgrowth") name
// windows this program does not have and open nothing, like an unknown key.
QHash<QString, QString> recordsWindowKeys()
{
    return {{QStringLiteral("bank1"), QStringLiteral("Bank1")}};
}

FamilyFrame::Profile recordsProfile()
{
    FamilyFrame::Profile p{QStringLiteral("Olvane Recordale"), false, recordsWindowKeys(), {},
                           [] { FrmProjectMsg::showModal(); }};
    p.lowerCaseKey = true;
    p.gridFontProgram = QStringLiteral("Recordale");
    p.gridFontDefault = 10;
    p.userFolders = records::recordsUserFolders();
    return p;
}

// The program files of the toolbar's program tools.
const QHash<QString, QString> &programTools()
{
    static const QHash<QString, QString> tools{
        {QStringLiteral("Pursewell"), familylistbar::pursewell},
        {QStringLiteral("Photographs"), familylistbar::photos},
        {QStringLiteral("Recordale"), familylistbar::recordale},
        {QStringLiteral("Hobbies"), familylistbar::hobbies},
        {QStringLiteral("Kestrow"), familylistbar::kestrow},
        {QStringLiteral("Kids"), familylistbar::kids},
        {QStringLiteral("ID_Tether"), familylistbar::tether},
        {QStringLiteral("ID_Utilities"), QStringLiteral("\\Olvane Utility.exe")},
    };
    return tools;
}

}  // namespace

MdiPd::MdiPd()
    : FamilyFrame([] {
        FamilyFrame::Profile p = recordsProfile();
        p.listBar = listBarGroups();
        return p;
    }())
    , TBank(MenuL)
{
    setObjectName(QStringLiteral("MdiPd"));
    TBank->setObjectName(QStringLiteral("TBank"));
    buildToolbar();
    setWindowState(Qt::WindowMaximized);
    // The user-files folder and the diary's folder come first; the load step makes the
    // rest of the tree.
    userfiles::CreateFolder(QStringLiteral("C:\\OVUserFiles"));
    userfiles::CreateFolder(QStringLiteral("C:\\OVUserFiles\\Diary"));
    records::MessageTitle = QStringLiteral("Olvane Dazoreri Vidurus");
    load();
    // A row whose size is empty gives no usable size: the lists keep the default.
    records::GridFontSize = gridFontSize() > 0 ? gridFontSize() : 10;
    readDocumentCopyMode();
    records::NationalDateFormat = nationalDateFormat();
}

MdiPd &MdiPd::instance()
{
    if (!theFrame) {
        theFrame = new MdiPd;
        qAddPostRoutine([] { destroyInstance(); });
    }
    return *theFrame;
}

bool MdiPd::exists()
{
    return theFrame != nullptr;
}

void MdiPd::destroyInstance()
{
    delete theFrame;
    theFrame = nullptr;
}

void MdiPd::readDocumentCopyMode()
{
    // No row leaves the mode empty; a table that cannot be read gives "Copy".
    if (!userDatabase()) {
        records::DocumentCopyMode = QStringLiteral("Copy");
        return;
    }
    QSqlQuery q(userDatabase()->sql());
    if (!q.exec(QStringLiteral("select * from pdb_visitsetup"))) {
        records::DocumentCopyMode = QStringLiteral("Copy");
        return;
    }
    records::DocumentCopyMode.clear();
    if (!q.next())
        return;
    if (q.record().indexOf(QStringLiteral("cpytoov")) < 0) {
        records::DocumentCopyMode = QStringLiteral("Copy");
        return;
    }
    const QVariant mode = q.value(QStringLiteral("cpytoov"));
    if (!mode.isNull() && mode.toInt() == 1)
        records::DocumentCopyMode = QStringLiteral("Copy");
    else if (!mode.isNull() && mode.toInt() == 2)
        records::DocumentCopyMode = QStringLiteral("Move");
}

QList<FamilyFrame::ListBarGroup> MdiPd::listBarGroups()
{
    QList<ListBarGroup> groups = familylistbar::groups();
    using familylistbar::handOverItem;
    const QString photos = familylistbar::photos;
    // "Recordale": this program's own windows; only the financial records are here.
    auto nothing = [](const char *caption, const char *key, const char *icon) {
        return Item{QString::fromLatin1(caption), QString::fromLatin1(key), QString::fromLatin1(icon),
                    Item::Action::Nothing, {}, std::nullopt, false, {}};
    };
    groups[4].items = {
        Item{QStringLiteral("Financial Record"), QStringLiteral("Fr"), QStringLiteral("wallet-open"),
             Item::Action::OpenWindow, {}, std::nullopt, false, QStringLiteral("Bank1")},
        nothing("Notes Diary", "nd", "accessories-text-editor"),
        nothing("Important Documents", "Id", "folder-documents"),
        nothing("Medical Records", "Mr", "applications-science"),
        nothing("Automobile Record", "Ar", "drive-harddisk"),
        nothing("Other Record", "Or", "folder"),
        nothing("Baby Record", "baby", "face-smile"),
    };
    // "Picture" hands over to the photographs program.
    groups[5].caption = QStringLiteral("Picture");
    const char *const pictures[][4] = {
        {"Picture Organizer", "or", "frmslidemas", "folder-pictures"},
        {"Picture Viewer", "vw", "frmsndata", "image-x-generic"},
        {"Folder Viewer", "dv", "frmsndirectory", "folder-open"},
        {"Picture Album", "al", "frmalbum", "folder-pictures"},
        {"Presentations", "pr", "frmtransition", "x-office-presentation"},
        {"Picture Web Page", "pwp", "formhtml", "text-html"},
        {"Picture Editor", "ed", "formallfunc", "applications-graphics"},
        {"Screen Saver Maker", "scr", "formhtmlscr", "preferences-desktop-screensaver"},
    };
    groups[5].items.clear();
    for (const auto &p : pictures)
        groups[5].items << handOverItem(QString::fromLatin1(p[0]), QString::fromLatin1(p[1]), photos,
                                        QString::fromLatin1(p[2]), true, QString::fromLatin1(p[3]));
    for (Item &item : groups[6].items)
        if (item.key == QLatin1String("vm"))
            item.windowKey = QStringLiteral("videos1");
    return groups;
}

void MdiPd::buildToolbar()
{
    auto menuTool = [this](const char *id, const char *caption, const char *icon) {
        QAction *a = TBank->addMenuTool(QString::fromLatin1(id), QString::fromLatin1(caption),
                                        ui::themeIcon(QString::fromLatin1(icon)));
        // The tool itself is a command; its arrow opens the menu.
        if (auto *button = qobject_cast<QToolButton *>(TBank->widgetForAction(a)))
            button->setPopupMode(QToolButton::MenuButtonPopup);
    };
    auto tool = [this](const char *id, const char *caption, const char *icon, const char *description) {
        TBank->addTool(QString::fromLatin1(id), QString::fromLatin1(caption), ui::themeIcon(QString::fromLatin1(icon)),
                       QString::fromLatin1(description));
    };
    auto item = [this](const char *menu, const char *id, const char *caption) {
        TBank->addMenuItem(QString::fromLatin1(menu), QString::fromLatin1(id), QString::fromLatin1(caption));
    };
    auto bar = [this](const char *menu) { TBank->addMenuSeparator(QString::fromLatin1(menu)); };

    menuTool("App", "Apps", "applications-other");
    tool("Setup", "Setup", "preferences-system", "Setup");
    TBank->addSeparator();
    tool("Notes", "Notes", "accessories-text-editor", "Notes Diary");
    TBank->addSeparator();
    tool("ImportantDocuments", "ImpDoc", "folder-documents", "Important Documents");
    TBank->addSeparator();
    tool("DD_Medical", "Medi", "applications-science", "Medical Record");
    tool("NewAuto", "Auto", "drive-harddisk", "Automobile Record");
    TBank->addSeparator();
    tool("FRecord", "Financ", "wallet-open", "Financial Record");
    TBank->addSeparator();
    tool("BabyRecord", "BabyRecd", "face-smile", "Baby Record");
    tool("Other", "Other", "folder", "Other Record");
    TBank->addSeparator();
    menuTool("Function", "Function", "system-run");
    TBank->addSeparator();
    menuTool("ID_Print", "Print", "document-print");
    TBank->tool(QStringLiteral("ID_Print"))->setToolTip(QStringLiteral("Print"));
    TBank->addSeparator();
    menuTool("Help", "Help", "help-browser");
    TBank->tool(QStringLiteral("Help"))->setToolTip(QStringLiteral("Help"));
    TBank->addSeparator();
    menuTool("Related", "Related", "emblem-symbolic-link");
    tool("Exit", "Exit", "application-exit", "Exit");

    item("App", "Contacts", "Contacts");
    item("App", "Diary", "Diary");
    bar("App");
    item("App", "Pursewell", "Pursewell");
    item("App", "Photographs", "Photographs");
    item("App", "Recordale", "Recordale");
    bar("App");
    item("App", "Hobbies", "Hobbies");
    bar("App");
    item("App", "Kestrow", "Kestrow");
    item("App", "Kids", "Kids");
    bar("App");
    item("App", "ID_Tether", "Tether");
    item("App", "ID_Utilities", "Utilities");
    item("ID_Print", "ID_Medical", "Medical Records");
    item("ID_Print", "ID_Financial", "Financial Records");
    item("ID_Print", "ID_Automobile", "Automobile Records");
    item("ID_Print", "ID_Other", "Other Records");
    item("ID_Print", "ID_ImportantDocuments", "Important Documents");
    item("ID_Print", "NotesDiary", "Notes Diary");
    item("Help", "ID_About", "About us");
    bar("Help");
    item("Help", "BHelp", "Help  F1");
    item("Help", "ProgramView", "Program Overview");
    item("Help", "OlvaneSuiteProductDetails", "Olvane Suite Product Details");
    item("Related", "Info-Medical", "Info - Medical");
    item("Function", "Exp_Date", "Expiry Dates");
    item("Function", "GenTextFile", "Gen Text File");

    connect(TBank, &ui::ToolBars::toolClick, this, &MdiPd::TBank_ToolClick);
}

void MdiPd::TBank_DropDown(const QString &id, const QPoint &position)
{
    static const QStringList dropDowns{QStringLiteral("App"), QStringLiteral("Function"), QStringLiteral("ID_Print"),
                                       QStringLiteral("Help"), QStringLiteral("Related")};
    if (dropDowns.contains(id))
        TBank->popupMenu(id, position);
}

void MdiPd::startFamilyProgram(const QString &programFile)
{
    if (!programFileExists(programFile)) {
        FrmProjectMsg::showModal();
        return;
    }
    // The started program is the one the user asked for; when it cannot start, this
    // one goes on rather than ending with nothing open.
    if (familyprograms::startOrSay(programFile))
        platform::services().process().exitNow(0);
}

void MdiPd::TBank_ToolClick(const QString &id)
{
    auto &services = platform::services();
    if (id == QLatin1String("Setup")) {
        TBank->setEnabled(false);
        showWindow(QStringLiteral("fomPdSetup"), true);
    } else if (id == QLatin1String("FRecord")) {
        TBank->setEnabled(false);
        showWindow(QStringLiteral("Bank1"), true);
    } else if (id == QLatin1String("Exit")) {
        services.process().exitNow(0);
    } else if (id == QLatin1String("Contacts") || id == QLatin1String("Diary")) {
        const QString file = id == QLatin1String("Contacts") ? familylistbar::contacts : familylistbar::scheduler;
        if (familyprograms::startOrSay(file))
            services.process().exitNow(0);
    } else if (programTools().contains(id)) {
        startFamilyProgram(programTools().value(id));
    } else if (id == QLatin1String("Info-Medical")) {
        const QString utility = QStringLiteral("\\Olvane Utility.exe");
        if (!programFileExists(utility)) {
            FrmProjectMsg::showModal();
            return;
        }
        if (userDatabase())
            db::execute(userDatabase()->sql(), QStringLiteral("update ov_setup set \"key\"='form19'"));
        if (familyprograms::startOrSay(utility))
            services.process().exitNow(0);
    } else if (id == QLatin1String("ID_Print") || id == QLatin1String("ID_Medical") || id == QLatin1String("ID_Financial")
               || id == QLatin1String("ID_Automobile") || id == QLatin1String("ID_Other")
               || id == QLatin1String("ID_ImportantDocuments") || id == QLatin1String("NotesDiary")) {
        records::OfferSyncProgram();
    } else if (id == QLatin1String("BHelp")) {
        records::ShowHtmlHelp(services.paths().inProgramFolder(QStringLiteral("UserFiles/Help/OlvaneHelp.chm")));
    } else if (id == QLatin1String("OlvaneSuiteProductDetails")) {
        services.shell().execute(QStringLiteral("Open"),
                                 services.paths().inProgramFolder(QStringLiteral("UserFiles/Misc/Readme/DescIndex.htm")));
    }
    // The tools that name windows of the family's full records program, and the
    // drop-down tools themselves, do nothing here.
}

void MdiPd::showWindow(const QString &name, bool modal)
{
    records::showWindow(name, modal);
}
