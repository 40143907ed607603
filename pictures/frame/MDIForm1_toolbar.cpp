// The frame's toolbar: thirteen tools, most of them drop-down buttons with a menu, the
// menus, and one dispatch by key. Most commands name windows of the photo program and
// only change the frame.
#include "MDIForm1.h"

#include "common/frame/ProgramStart.h"
#include "common/picturemodule/pictureModule.h"
#include "common/ui/Icons.h"
#include "platform/Services.h"

#include <QHash>
#include <QPushButton>

namespace pictures {

namespace {

struct Tool {
    const char *key;
    const char *caption;
    const char *toolTip;  // nullptr: none
    const char *menu;     // the menu of its drop-down part; nullptr: a plain button
    const char *icon;
};

// ToolBar1, in order; a separator stands between neighbours except after the first
// and before the last.
const Tool kToolBar1[] = {
    {"ID_Application", "Apps", "Application", "Application", "applications-other"},
    {"SetUp", "Setup", "SetUp", "SetupM", "preferences-system"},
    {"DirView", "Pic View", "Folder View", "DirViewM", "folder-pictures"},
    {"Home", "Home", nullptr, nullptr, "go-home"},
    {"Add", "Album", nullptr, "AddM", "list-add"},
    {"Select", "View", "Photo Database", "SelectM", "view-list-icons"},
    {"Create", "Create", nullptr, "CreateM", "document-new"},
    {"EditPicture", "Edit", nullptr, "EditPictureM", "applications-graphics"},
    {"Organize", "Organize", "Organize", "OrganizeM", "view-sort-ascending"},
    {"Utility", "Multiple", "Multiple", "Ut", "edit-select-all"},
    {"ID_Function", "Function", "Function", "Function", "system-run"},
    {"ID_Help", "Help", "Help", "Help", "help-browser"},
    {"Exit", "Exit", "Exit", nullptr, "application-exit"},
};

struct Entry {
    const char *key;  // nullptr: a separator
    const char *caption;
};

struct Menu {
    const char *key;
    QList<Entry> entries;
};

const QList<Menu> &menus()
{
    static const QList<Menu> all{
        {"Application",
         {{"ID_Contacts", "Contacts"}, {"ID_Scheduler", "Diary"}, {nullptr, nullptr}, {"ID_Pursewell", "Pursewell"},
          {nullptr, nullptr}, {"ID_Recordale", "Recordale"}, {"ID_Hobbies", "Hobbies"}, {nullptr, nullptr},
          {"ID_Kestrow", "Kestrow"}, {"ID_Kids", "Kids"}, {nullptr, nullptr}, {"ID_Tether", "Tether"},
          {"ID_Utilities", "Utilities"}}},
        {"SetupM", {{"Setup1", "Setup"}, {"CommonFilter", "Select (Filter) Common"}}},
        {"DirViewM", {{"DirView1", "Folder Viewer"}, {"FolderView", "Picture Viewer"}}},
        {"AddM",
         {{"AlbumHome", "*   Album Home"}, {nullptr, nullptr}, {"GetPicture", "***   Get Picture   ***"},
          {"Multiple", "Get From Disk"}, {"AdGroup", "Get From Previous Album"}, {"Scan", "Scan"}, {nullptr, nullptr},
          {"Albuml", "***   Album   ***"}, {"AddAlbum", "New Album"}, {"RenameAlbum", "Rename Album"},
          {"ID_DB", "Select Album"}}},
        {"SelectM",
         {{"PhotoLauncher", "*   Photos Home"}, {nullptr, nullptr}, {"PhotoDatabaseM", "Picture List Database"},
          {"PhotoView", "Picture Db Viewer"}, {nullptr, nullptr}, {"ID_ThumbList", "Picture List"},
          {"RecordList", "Create Picture Album View"}, {"SimplePictureCatalog", "Simple Picture Catalog"},
          {"ID_View", "Pic Category wise Thumbnails"}, {nullptr, nullptr}, {"Month", "Picture Journal"},
          {"FullPictureViewer", "Full Picture Viewer"}, {nullptr, nullptr}, {"AlbumsList", "Albums List"},
          {"NegativeList", "Negative Roll List"}, {nullptr, nullptr}, {"CommonFilter", "Select (Filter) Common"}}},
        {"CreateM",
         {{"CreateHome", "*   Create Home"}, {nullptr, nullptr}, {"Presentation", "Create Presentation"},
          {"RecordList", "Create Picture Album View"}, {"CustomePictureAlbumView", "Create Picture Album"},
          {nullptr, nullptr}, {"ID_MyAlbum", "Create My Album Maker && Flip Album Viewer"},
          {"PictureWebAlbum", "Create Picture Web Album"}, {"ID_CreatePhotoCD", "Create CD"}, {nullptr, nullptr},
          {"PhotoPostCard", "Create Picture Post Card"}, {"Calender", "Create Picture Calendar"}, {nullptr, nullptr},
          {"ID_Make", "Create Desktop Wallpaper Pics"}, {"ID_Saver", "Create Screen Saver"}}},
        {"EditPictureM",
         {{"EditHome", "*   Edit Home"}, {nullptr, nullptr}, {"Edit", "Edit Picture"},
          {"DrawEffect", "Picture Draw / Paint"}, {"MergePicture", "Merge Picture"}, {"Metrix", "Color Changer"},
          {"Button", "Picture Frame"}}},
        {"OrganizeM",
         {{"SimplePictureCatalog", "Simple Picture Catalog"}, {"ID_ArrangeCategory", "Picture Organizer Tree"},
          {nullptr, nullptr}, {"Vcatedit", "Visual Pic Category Organizer"}, {"VratEdit", "Visual Pic Rating Organizer"},
          {"VPlaceEdit", "Visual Pic Place Organizer"}, {nullptr, nullptr}, {"fvorg", "Picture File organizer"}}},
        {"Ut",
         {{"ID_****MultiplePicture****", "****   Multiple Picture   ****"},
          {"MultiplePictureHome", "*   Multiple Picture Home"}, {nullptr, nullptr}, {"BatchProcessing", "Batch Processing"},
          {nullptr, nullptr}, {"Change", "Batch Rename Picture Files"}, {"BlockLabelPictureFiles", "Batch Label Picture Files"},
          {nullptr, nullptr}, {"ID_BlockConvert", "Batch Convert Picture Files"},
          {"MassCompressedPictures", "Batch Compress Pictures"}, {nullptr, nullptr},
          {"SavePicturetoFolder", "Save to Auto folder"}, {"ID_CreatePhotoCD", "Create CD"}, {nullptr, nullptr},
          {"SaveToPowerPoint", "Batch Save to MS-PowerPoint"}, {"SaveToMS-Word", "Batch Save to MS-Word"},
          {"html", "Batch Save as Web Page"}}},
        {"Function",
         {{"FunctionHome", "*   Function Home"}, {nullptr, nullptr}, {"Email", "Email"}, {nullptr, nullptr},
          {"PictureTile", "Picture Tile"}, {nullptr, nullptr}, {"ID_LinkPhoto", "Linkview"}, {nullptr, nullptr},
          {"SingleSelect", "Print Filtered Record"}, {"MultiSelect", "Print Selected Pictures"},
          {"ID_RHTML", "Report to HTML"}}},
        {"Help",
         {{"ID_About", "About us"}, {nullptr, nullptr}, {"BHelp", "Help  F1"}, {"ProgramView", "Program Overview"},
          {"OlvaneSuiteProductDetails", "Olvane Suite Product Details"}}},
        {"Editor", {{"Convert", "Convert to other Picture Formats"}}},
        {"EditMEnu", {{"EditPhoto", "Edit Photo"}}},
        {"Viewer", {}},
        {"Album1", {}},
        {"ID_HTML", {}},
        {"Report1", {}},
        {"Main", {}},
        {"ID_PhotoDatabase", {}},
    };
    return all;
}

// Tools on no bar and in no menu; the drop-down ones have their menu in the table below.
const Entry kLooseTools[] = {
    {"SlidePhoto", "Slide Shows"},   {"ThumbPhoto", "ThumbNails"},     {"SlideDir", "Slide Show"},
    {"ThumbDir", "ThumbNail"},       {"Album", "Album"},               {"Stamper", "Stamper"},
    {"Desktop", "Wallpapper"},       {"ScreenSavers", "Screen Savers"}, {"Group12", "Group"},
    {"ID_Editor", "Editor"},         {"Summary", "Summary"},           {"Database", "Add to Database"},
    {"Group", "Add to Group"},       {"View", "View"},                 {"ID_Report", "Report"},
    {"Report", "Prnt"},              {"ID_Photos", "Photos"},          {"ID_HL", "HTML"},
    {"ID_Filter", "Filter"},         {"ID_Album", "Photo Album"},      {"LinkPhoto", "Link Photo"},
    {"ID_Tool1", "Tool1"},           {"ID_Tool2", "Tool2"},            {"ID_Tool3", "Tool3"},
    {"ID_Tool4", "Tool4"},           {"PhotosRearrange", "Photos Rearrange To Folder"},
    {"DesktopCapture", "Desktop Capture"}, {"ScreenCapture", "Screen Capture"},
};

// The drop-down table: the tool's key and the menu it pops up.
const QHash<QString, QString> &dropDownMenus()
{
    static const QHash<QString, QString> menus{
        {QStringLiteral("ID_Application"), QStringLiteral("Application")},
        {QStringLiteral("SetUp"), QStringLiteral("SetupM")},
        {QStringLiteral("DirView"), QStringLiteral("DirViewM")},
        {QStringLiteral("Add"), QStringLiteral("AddM")},
        {QStringLiteral("Select"), QStringLiteral("SelectM")},
        {QStringLiteral("Create"), QStringLiteral("CreateM")},
        {QStringLiteral("EditPicture"), QStringLiteral("EditPictureM")},
        {QStringLiteral("Organize"), QStringLiteral("OrganizeM")},
        {QStringLiteral("Utility"), QStringLiteral("Ut")},
        {QStringLiteral("ID_Function"), QStringLiteral("Function")},
        {QStringLiteral("ID_Help"), QStringLiteral("Help")},
        {QStringLiteral("ID_Editor"), QStringLiteral("Editor")},
        {QStringLiteral("View"), QStringLiteral("Viewer")},
        {QStringLiteral("Album"), QStringLiteral("Album1")},
        {QStringLiteral("ID_HL"), QStringLiteral("ID_HTML")},
        {QStringLiteral("Report"), QStringLiteral("Report1")},
        {QStringLiteral("Edit"), QStringLiteral("EditMEnu")},
    };
    return menus;
}

// What a click on a key does.
enum class Command {
    Paint,
    Merge,
    Exit,
    Help,
    ReadMe,
    OfferSync,
    FamilyProgram,
    PointerToolbarOff,  // hourglass for the click, toolbar turned off
    ToolbarOff,
    Pointer,
    PointerDisplayOff,  // hourglass for the click, display switch cleared
    Nothing,
};

const QHash<QString, Command> &commands()
{
    static const QHash<QString, Command> all = [] {
        QHash<QString, Command> c{
            {QStringLiteral("DrawEffect"), Command::Paint},
            {QStringLiteral("MergePicture"), Command::Merge},
            {QStringLiteral("Exit"), Command::Exit},
            {QStringLiteral("BHelp"), Command::Help},
            {QStringLiteral("OlvaneSuiteProductDetails"), Command::ReadMe},
            {QStringLiteral("PhotoDatabaseM"), Command::PointerDisplayOff},
        };
        const auto add = [&c](Command command, std::initializer_list<const char *> keys) {
            for (const char *key : keys)
                c.insert(QString::fromLatin1(key), command);
        };
        add(Command::OfferSync, {"Report", "ID_SingleSelect", "SingleSelect", "ID_RHTML"});
        add(Command::FamilyProgram, {"ID_Contacts", "ID_Scheduler", "ID_Pursewell", "ID_Recordale", "ID_Hobbies",
                                     "ID_Kestrow", "ID_Kids", "ID_Tether", "ID_Utilities"});
        add(Command::PointerToolbarOff, {"MassCompressedPictures", "Change", "BlockLabelPictureFiles", "PhotosRearrange",
                                         "ID_BlockConvert", "html", "ID_HL", "Presentation", "Month",
                                         "SavePicturetoFolder", "ID_View"});
        add(Command::ToolbarOff, {"SimplePictureCatalog", "View", "SlidePhoto", "Edit", "EditPhoto", "GrpView", "DirView",
                                  "DirView1", "SetUp", "Setup1", "Vcatedit", "VratEdit", "VPlaceEdit", "Present",
                                  "Group", "Summary", "NegativeList", "AlbumsList", "ID_Album", "fvorg"});
        add(Command::Pointer, {"PhotoPostCard", "ID_Make", "ID_Saver", "PhotoView", "MultiSelect", "ID_CreatePhotoCD",
                               "SaveToPowerPoint", "SaveToMS-Word"});
        return c;
    }();
    return all;
}

// The family's programs of the Application menu, by key.
const QHash<QString, QString> &familyPrograms()
{
    static const QHash<QString, QString> files{
        {QStringLiteral("ID_Contacts"), QStringLiteral("\\Olvane Contacts.exe")},
        {QStringLiteral("ID_Scheduler"), QStringLiteral("\\Olvane Scheduler.exe")},
        {QStringLiteral("ID_Pursewell"), QStringLiteral("\\Olvane Pursewell.exe")},
        {QStringLiteral("ID_Recordale"), QStringLiteral("\\Olvane Recordale.exe")},
        {QStringLiteral("ID_Hobbies"), QStringLiteral("\\Olvane Hobbies.exe")},
        {QStringLiteral("ID_Kestrow"), QStringLiteral("\\Olvane Kestrow.Exe")},
        {QStringLiteral("ID_Kids"), QStringLiteral("\\Olvane Kids.exe")},
        {QStringLiteral("ID_Tether"), QStringLiteral("\\Olvane Tether.exe")},
        {QStringLiteral("ID_Utilities"), QStringLiteral("\\Olvane Utility.exe")},
    };
    return files;
}

}  // namespace

void MDIForm1::buildToolbar()
{
    ui::ToolBars *bar = SSActiveToolBars1;
    bar->setWindowTitle(QStringLiteral("ToolBar1"));
    // Each tool is defined once and placed where it stands: on the bar, in one or more
    // menus, or nowhere.
    const auto define = [bar](const char *key, const char *caption, const char *toolTip = nullptr,
                              ui::ToolBars::ToolKind kind = ui::ToolBars::ToolKind::Button) {
        const QString id = QString::fromLatin1(key);
        if (!bar->hasTool(id))
            bar->defineTool(id, QString::fromLatin1(caption), toolTip ? QString::fromLatin1(toolTip) : QString(), kind);
    };
    const int last = int(std::size(kToolBar1)) - 1;
    for (int i = 0; i <= last; ++i) {
        const Tool &t = kToolBar1[i];
        define(t.key, t.caption, t.toolTip, t.menu ? ui::ToolBars::ToolKind::DropDown : ui::ToolBars::ToolKind::Button);
        bar->tool(QString::fromLatin1(t.key))->setIcon(ui::themeIcon(QString::fromLatin1(t.icon)));
        if (i > 1 && i < last)
            bar->addBandSeparator();
        bar->placeOnBand(QString::fromLatin1(t.key));
    }
    for (const Entry &e : kLooseTools) {
        const QString key = QString::fromLatin1(e.key);
        define(e.key, e.caption, nullptr,
               dropDownMenus().contains(key) ? ui::ToolBars::ToolKind::DropDown : ui::ToolBars::ToolKind::Button);
    }
    for (const Menu &m : menus()) {
        const QString key = QString::fromLatin1(m.key);
        bar->defineMenu(key, key);
        for (const Entry &e : m.entries) {
            if (!e.key) {
                bar->addMenuSeparator(key);
                continue;
            }
            define(e.key, e.caption);
            bar->placeInMenu(key, QString::fromLatin1(e.key));
        }
    }
    connect(bar, &ui::ToolBars::toolClick, this, &MDIForm1::SSActiveToolBars1_ToolClick);
    connect(bar, &ui::ToolBars::dropDown, this, &MDIForm1::SSActiveToolBars1_ComboDropDown);
}

void MDIForm1::SSActiveToolBars1_ComboDropDown(const QString &key, const QPoint &globalPos)
{
    if (!SSActiveToolBars1->isEnabled())
        return;
    const auto menu = dropDownMenus().constFind(key);
    if (menu != dropDownMenus().constEnd())
        SSActiveToolBars1->popupMenu(*menu, globalPos);
}

void MDIForm1::SSActiveToolBars1_ToolClick(const QString &key)
{
    // A toolbar turned off takes no clicks, from its buttons or its menus.
    if (!SSActiveToolBars1->isEnabled())
        return;
    auto &services = platform::services();
    const Command command = commands().value(key, Command::Nothing);
    switch (command) {
    case Command::Paint: showWindow(QStringLiteral("frmVimsey"), false); break;
    case Command::Merge: showWindow(QStringLiteral("FrmMerge"), true); break;
    case Command::Exit: services.process().exitNow(0); break;
    case Command::Help:
        picturemodule::ShowHtmlHelp(services.paths().inProgramFolder(QStringLiteral("UserFiles/Help/OlvaneHelp.chm")));
        break;
    case Command::ReadMe:
        services.shell().execute(QStringLiteral("Open"),
                                 services.paths().inProgramFolder(QStringLiteral("UserFiles/Misc/Readme/DescIndex.htm")));
        break;
    case Command::OfferSync: picturemodule::OfferSyncProgram(); break;
    case Command::FamilyProgram: startFamilyProgram(familyPrograms().value(key)); break;
    case Command::PointerToolbarOff:
    case Command::ToolbarOff:
    case Command::Pointer:
    case Command::PointerDisplayOff: {
        const bool pointer = command != Command::ToolbarOff;
        if (pointer)
            setCursor(Qt::WaitCursor);
        if (command == Command::PointerToolbarOff || command == Command::ToolbarOff)
            SSActiveToolBars1->setEnabled(false);
        if (key == QLatin1String("ID_View"))
            CmdProperty->hide();
        if (command == Command::PointerDisplayOff)
            SSActiveToolBars1->hide();
        if (pointer)
            unsetCursor();
        break;
    }
    case Command::Nothing: break;
    }
}

void MDIForm1::startFamilyProgram(const QString &programFile)
{
    // A program that is not there is not started and nothing is said. The key string
    // the frame once sent to whatever window was active has no safe counterpart here.
    if (!programFileExists(programFile) || !familyprograms::startOrSay(programFile))
        return;
    platform::services().process().exitNow(0);
}

}  // namespace pictures
