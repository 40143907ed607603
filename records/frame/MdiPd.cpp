#include "MdiPd.h"

#include "Module1.h"
#include "recordsWindows.h"
#include "common/db/Recordset.h"
#include "common/ui/HtmlHelp.h"
#include "common/frame/FamilyListBar.h"
#include "common/frame/FrmProjectMsg.h"
#include "common/frame/ProgramStart.h"
#include "common/frame/UserFolders.h"
#include "common/ui/Icons.h"
#include "platform/Services.h"

#include <QMenu>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QToolButton>

namespace records {

namespace {

// The frame's start-form keys. The other keys of the family's full records program
// ("formnotes", "important", "medical", "auto1", "userdefined1", "frmgrowth") name
// windows this program does not have and open nothing, like an unknown key.
QHash<QString, QString> recordsWindowKeys()
{
    return {{QStringLiteral("bank1"), QStringLiteral("Bank1")}};
}

familyframe::FamilyFrame::Profile recordsProfile()
{
    familyframe::FamilyFrame::Profile p{QStringLiteral("Olvane Recordale"), false, recordsWindowKeys(), {},
                           [] { familyframe::FrmProjectMsg::showModal(); }};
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
        {QStringLiteral("Pursewell"), familyframe::listbar::pursewell},
        {QStringLiteral("Photographs"), familyframe::listbar::photos},
        {QStringLiteral("Recordale"), familyframe::listbar::recordale},
        {QStringLiteral("Hobbies"), familyframe::listbar::hobbies},
        {QStringLiteral("Kestrow"), familyframe::listbar::kestrow},
        {QStringLiteral("Kids"), familyframe::listbar::kids},
        {QStringLiteral("ID_Tether"), familyframe::listbar::tether},
        {QStringLiteral("ID_Utilities"), QStringLiteral("\\Olvane Utility.exe")},
    };
    return tools;
}

}  // namespace

MdiPd::MdiPd()
    : familyframe::FamilyFrame([] {
        familyframe::FamilyFrame::Profile p = recordsProfile();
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
    familyframe::userfiles::CreateFolder(QStringLiteral("C:\\OVUserFiles"));
    familyframe::userfiles::CreateFolder(QStringLiteral("C:\\OVUserFiles\\Diary"));
    records::MessageTitle = QStringLiteral("Olvane Dazoreri Vidurus");
    load();
    // A row whose size is empty gives no usable size: the lists keep the default.
    records::GridFontSize = gridFontSize() > 0 ? gridFontSize() : 10;
    readDocumentCopyMode();
    records::NationalDateFormat = nationalDateFormat();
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

// This frame's rows of the family list bar: of the records group only the financial
// records are here; the pocket-money keys keep their capitals; the shopping list spells
// its program file in lower case.
QList<familyframe::FamilyFrame::ListBarGroup> MdiPd::listBarGroups()
{
    return familyframe::listbar::groups({
        {{.group = familyframe::listbar::Group::Recordale, .nothing = true}},
        {
            {.item = "Fr", .window = "Bank1"},
            {.item = "a", .windowKey = "FrmAcctPass"},
            {.item = "s", .windowKey = "FormShareTrans"},
            {.item = "intcal", .windowKey = "FrmICal"},
            {.item = "sp", .programFile = "\\Olvane Kestrow.exe"},
        },
    });
}

namespace {

// TBank, left to right ("-" a separator): its ID, caption, icon, description, and
// whether it drops down a menu; the tool itself is a command too, its arrow opens the
// menu.
const struct {
    const char *id;
    const char *caption = nullptr;
    const char *icon = nullptr;
    const char *description = nullptr;
    bool menu = false;
} kTools[] = {
    {"App", "Apps", "applications-other", nullptr, true},
    {"Setup", "Setup", "preferences-system", "Setup"},
    {"-"},
    {"Notes", "Notes", "accessories-text-editor", "Notes Diary"},
    {"-"},
    {"ImportantDocuments", "ImpDoc", "folder-documents", "Important Documents"},
    {"-"},
    {"DD_Medical", "Medi", "applications-science", "Medical Record"},
    {"NewAuto", "Auto", "drive-harddisk", "Automobile Record"},
    {"-"},
    {"FRecord", "Financ", "wallet-open", "Financial Record"},
    {"-"},
    {"BabyRecord", "BabyRecd", "face-smile", "Baby Record"},
    {"Other", "Other", "folder", "Other Record"},
    {"-"},
    {"Function", "Function", "system-run", nullptr, true},
    {"-"},
    {"ID_Print", "Print", "document-print", "Print", true},
    {"-"},
    {"Help", "Help", "help-browser", "Help", true},
    {"-"},
    {"Related", "Related", "emblem-symbolic-link", nullptr, true},
    {"Exit", "Exit", "application-exit", "Exit"},
};

// The menus of the drop-down tools: the tool's ID and its entries ("-" a separator).
const struct {
    const char *tool;
    std::initializer_list<std::pair<const char *, const char *>> entries;  // ID, caption
} kMenus[] = {
    {"App",
     {{"Contacts", "Contacts"}, {"Diary", "Diary"}, {"-", nullptr}, {"Pursewell", "Pursewell"},
      {"Photographs", "Photographs"}, {"Recordale", "Recordale"}, {"-", nullptr}, {"Hobbies", "Hobbies"},
      {"-", nullptr}, {"Kestrow", "Kestrow"}, {"Kids", "Kids"}, {"-", nullptr}, {"ID_Tether", "Tether"},
      {"ID_Utilities", "Utilities"}}},
    {"ID_Print",
     {{"ID_Medical", "Medical Records"}, {"ID_Financial", "Financial Records"}, {"ID_Automobile", "Automobile Records"},
      {"ID_Other", "Other Records"}, {"ID_ImportantDocuments", "Important Documents"}, {"NotesDiary", "Notes Diary"}}},
    {"Help",
     {{"ID_About", "About us"}, {"-", nullptr}, {"BHelp", "Help  F1"}, {"ProgramView", "Program Overview"},
      {"OlvaneSuiteProductDetails", "Olvane Suite Product Details"}}},
    {"Related", {{"Info-Medical", "Info - Medical"}}},
    {"Function", {{"Exp_Date", "Expiry Dates"}, {"GenTextFile", "Gen Text File"}}},
};

}  // namespace

void MdiPd::buildToolbar()
{
    for (const auto &t : kTools) {
        const QString id = QString::fromLatin1(t.id);
        const QIcon icon = t.icon ? ui::themeIcon(QString::fromLatin1(t.icon)) : QIcon();
        if (id == QLatin1String("-")) {
            TBank->addSeparator();
        } else if (t.menu) {
            QAction *a = TBank->addMenuTool(id, QString::fromLatin1(t.caption), icon);
            if (t.description)
                a->setToolTip(QString::fromLatin1(t.description));
            if (auto *button = qobject_cast<QToolButton *>(TBank->widgetForAction(a)))
                button->setPopupMode(QToolButton::MenuButtonPopup);
        } else {
            TBank->addTool(id, QString::fromLatin1(t.caption), icon, QString::fromLatin1(t.description));
        }
    }
    for (const auto &m : kMenus) {
        const QString menu = QString::fromLatin1(m.tool);
        for (const auto &[id, caption] : m.entries) {
            if (qstrcmp(id, "-") == 0)
                TBank->addMenuSeparator(menu);
            else
                TBank->addMenuItem(menu, QString::fromLatin1(id), QString::fromLatin1(caption));
        }
    }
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
        familyframe::FrmProjectMsg::showModal();
        return;
    }
    // The started program is the one the user asked for; when it cannot start, this
    // one goes on rather than ending with nothing open.
    if (familyframe::programs::startOrSay(programFile))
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
        const QString file = id == QLatin1String("Contacts") ? familyframe::listbar::contacts : familyframe::listbar::scheduler;
        if (familyframe::programs::startOrSay(file))
            services.process().exitNow(0);
    } else if (programTools().contains(id)) {
        startFamilyProgram(programTools().value(id));
    } else if (id == QLatin1String("Info-Medical")) {
        const QString utility = QStringLiteral("\\Olvane Utility.exe");
        if (!programFileExists(utility)) {
            familyframe::FrmProjectMsg::showModal();
            return;
        }
        if (!writeStartKey(QStringLiteral("form19")))
            return;
        if (familyframe::programs::startOrSay(utility))
            services.process().exitNow(0);
    } else if (id == QLatin1String("ID_Print") || id == QLatin1String("ID_Medical") || id == QLatin1String("ID_Financial")
               || id == QLatin1String("ID_Automobile") || id == QLatin1String("ID_Other")
               || id == QLatin1String("ID_ImportantDocuments") || id == QLatin1String("NotesDiary")) {
        records::OfferSyncProgram();
    } else if (id == QLatin1String("BHelp")) {
        records::ShowHtmlHelp(services.paths().inProgramFolder(QStringLiteral("UserFiles/Help/OlvaneHelp.chm")));
    } else if (id == QLatin1String("OlvaneSuiteProductDetails")) {
        ui::ShowReadMe();
    }
    // The tools that name windows of the family's full records program, and the
    // drop-down tools themselves, do nothing here.
}

void MdiPd::enableToolbar()
{
    TBank->setEnabled(true);
}

void MdiPd::showWindow(const QString &name, bool modal)
{
    records::showWindow(name, modal);
}

}  // namespace records
