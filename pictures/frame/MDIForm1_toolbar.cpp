// The frame's toolbar: thirteen tools, most of them drop-down buttons with a menu, the
// menus, and one dispatch by key. Most commands name windows of the photo program and
// only change the frame.
#include "MDIForm1.h"

#include "common/frame/ProgramStart.h"
#include "common/ui/HtmlHelp.h"
#include "common/frame/ToolbarTable.h"
#include "common/picturemodule/pictureModule.h"
#include "platform/Services.h"

#include <QHash>
#include <QPushButton>

namespace pictures {

namespace {

using familyframe::toolbartable::Kind;
using familyframe::toolbartable::Menu;
using familyframe::toolbartable::Tool;

// The collection: the tools of ToolBar1 first, then those on no bar, then those of the
// menus.
const Tool kTools[] = {
    {"ID_Application", "Apps", "Application", Kind::DropDown, "Application", "applications-other"},
    {"SetUp", "Setup", "SetUp", Kind::DropDown, "SetupM", "preferences-system"},
    {"DirView", "Pic View", "Folder View", Kind::DropDown, "DirViewM", "folder-pictures"},
    {"Home", "Home", nullptr, Kind::Button, nullptr, "go-home"},
    {"Add", "Album", nullptr, Kind::DropDown, "AddM", "list-add"},
    {"Select", "View", "Photo Database", Kind::DropDown, "SelectM", "view-list-icons"},
    {"Create", "Create", nullptr, Kind::DropDown, "CreateM", "document-new"},
    {"EditPicture", "Edit", nullptr, Kind::DropDown, "EditPictureM", "applications-graphics"},
    {"Organize", "Organize", "Organize", Kind::DropDown, "OrganizeM", "view-sort-ascending"},
    {"Utility", "Multiple", "Multiple", Kind::DropDown, "Ut", "edit-select-all"},
    {"ID_Function", "Function", "Function", Kind::DropDown, "Function", "system-run"},
    {"ID_Help", "Help", "Help", Kind::DropDown, "Help", "help-browser"},
    {"Exit", "Exit", "Exit", Kind::Button, nullptr, "application-exit"},
    {"SlidePhoto", "Slide Shows"},
    {"ThumbPhoto", "ThumbNails"},
    {"SlideDir", "Slide Show"},
    {"ThumbDir", "ThumbNail"},
    {"Album", "Album", nullptr, Kind::DropDown, "Album1"},
    {"Stamper", "Stamper"},
    {"Desktop", "Wallpapper"},
    {"ScreenSavers", "Screen Savers"},
    {"Group12", "Group"},
    {"ID_Editor", "Editor", nullptr, Kind::DropDown, "Editor"},
    {"Summary", "Summary"},
    {"Database", "Add to Database"},
    {"Group", "Add to Group"},
    {"View", "View", nullptr, Kind::DropDown, "Viewer"},
    {"ID_Report", "Report"},
    {"Report", "Prnt", nullptr, Kind::DropDown, "Report1"},
    {"ID_Photos", "Photos"},
    {"ID_HL", "HTML", nullptr, Kind::DropDown, "ID_HTML"},
    {"ID_Filter", "Filter"},
    {"ID_Album", "Photo Album"},
    {"LinkPhoto", "Link Photo"},
    {"ID_Tool1", "Tool1"},
    {"ID_Tool2", "Tool2"},
    {"ID_Tool3", "Tool3"},
    {"ID_Tool4", "Tool4"},
    {"PhotosRearrange", "Photos Rearrange To Folder"},
    {"DesktopCapture", "Desktop Capture"},
    {"ScreenCapture", "Screen Capture"},
    {"ID_Contacts", "Contacts"},
    {"ID_Scheduler", "Diary"},
    {"ID_Pursewell", "Pursewell"},
    {"ID_Recordale", "Recordale"},
    {"ID_Hobbies", "Hobbies"},
    {"ID_Kestrow", "Kestrow"},
    {"ID_Kids", "Kids"},
    {"ID_Tether", "Tether"},
    {"ID_Utilities", "Utilities"},
    {"Setup1", "Setup"},
    {"CommonFilter", "Select (Filter) Common"},
    {"DirView1", "Folder Viewer"},
    {"FolderView", "Picture Viewer"},
    {"AlbumHome", "*   Album Home"},
    {"GetPicture", "***   Get Picture   ***"},
    {"Multiple", "Get From Disk"},
    {"AdGroup", "Get From Previous Album"},
    {"Scan", "Scan"},
    {"Albuml", "***   Album   ***"},
    {"AddAlbum", "New Album"},
    {"RenameAlbum", "Rename Album"},
    {"ID_DB", "Select Album"},
    {"PhotoLauncher", "*   Photos Home"},
    {"PhotoDatabaseM", "Picture List Database"},
    {"PhotoView", "Picture Db Viewer"},
    {"ID_ThumbList", "Picture List"},
    {"RecordList", "Create Picture Album View"},
    {"SimplePictureCatalog", "Simple Picture Catalog"},
    {"ID_View", "Pic Category wise Thumbnails"},
    {"Month", "Picture Journal"},
    {"FullPictureViewer", "Full Picture Viewer"},
    {"AlbumsList", "Albums List"},
    {"NegativeList", "Negative Roll List"},
    {"CreateHome", "*   Create Home"},
    {"Presentation", "Create Presentation"},
    {"CustomePictureAlbumView", "Create Picture Album"},
    {"ID_MyAlbum", "Create My Album Maker && Flip Album Viewer"},
    {"PictureWebAlbum", "Create Picture Web Album"},
    {"ID_CreatePhotoCD", "Create CD"},
    {"PhotoPostCard", "Create Picture Post Card"},
    {"Calender", "Create Picture Calendar"},
    {"ID_Make", "Create Desktop Wallpaper Pics"},
    {"ID_Saver", "Create Screen Saver"},
    {"EditHome", "*   Edit Home"},
    {"Edit", "Edit Picture", nullptr, Kind::Button, "EditMEnu"},
    {"DrawEffect", "Picture Draw / Paint"},
    {"MergePicture", "Merge Picture"},
    {"Metrix", "Color Changer"},
    {"Button", "Picture Frame"},
    {"ID_ArrangeCategory", "Picture Organizer Tree"},
    {"Vcatedit", "Visual Pic Category Organizer"},
    {"VratEdit", "Visual Pic Rating Organizer"},
    {"VPlaceEdit", "Visual Pic Place Organizer"},
    {"fvorg", "Picture File organizer"},
    {"ID_****MultiplePicture****", "****   Multiple Picture   ****"},
    {"MultiplePictureHome", "*   Multiple Picture Home"},
    {"BatchProcessing", "Batch Processing"},
    {"Change", "Batch Rename Picture Files"},
    {"BlockLabelPictureFiles", "Batch Label Picture Files"},
    {"ID_BlockConvert", "Batch Convert Picture Files"},
    {"MassCompressedPictures", "Batch Compress Pictures"},
    {"SavePicturetoFolder", "Save to Auto folder"},
    {"SaveToPowerPoint", "Batch Save to MS-PowerPoint"},
    {"SaveToMS-Word", "Batch Save to MS-Word"},
    {"html", "Batch Save as Web Page"},
    {"FunctionHome", "*   Function Home"},
    {"Email", "Email"},
    {"PictureTile", "Picture Tile"},
    {"ID_LinkPhoto", "Linkview"},
    {"SingleSelect", "Print Filtered Record"},
    {"MultiSelect", "Print Selected Pictures"},
    {"ID_RHTML", "Report to HTML"},
    {"ID_About", "About us"},
    {"BHelp", "Help  F1"},
    {"ProgramView", "Program Overview"},
    {"OlvaneSuiteProductDetails", "Olvane Suite Product Details"},
    {"Convert", "Convert to other Picture Formats"},
    {"EditPhoto", "Edit Photo"},
};

// The menus, each with its entries in order.
const Menu kMenus[] = {
    {"Application", "Application",
     {"ID_Contacts", "ID_Scheduler", "-", "ID_Pursewell", "-", "ID_Recordale", "ID_Hobbies", "-", "ID_Kestrow",
      "ID_Kids", "-", "ID_Tether", "ID_Utilities"}},
    {"SetupM", "SetupM", {"Setup1", "CommonFilter"}},
    {"DirViewM", "DirViewM", {"DirView1", "FolderView"}},
    {"AddM", "AddM",
     {"AlbumHome", "-", "GetPicture", "Multiple", "AdGroup", "Scan", "-", "Albuml", "AddAlbum", "RenameAlbum",
      "ID_DB"}},
    {"SelectM", "SelectM",
     {"PhotoLauncher", "-", "PhotoDatabaseM", "PhotoView", "-", "ID_ThumbList", "RecordList", "SimplePictureCatalog",
      "ID_View", "-", "Month", "FullPictureViewer", "-", "AlbumsList", "NegativeList", "-", "CommonFilter"}},
    {"CreateM", "CreateM",
     {"CreateHome", "-", "Presentation", "RecordList", "CustomePictureAlbumView", "-", "ID_MyAlbum", "PictureWebAlbum",
      "ID_CreatePhotoCD", "-", "PhotoPostCard", "Calender", "-", "ID_Make", "ID_Saver"}},
    {"EditPictureM", "EditPictureM", {"EditHome", "-", "Edit", "DrawEffect", "MergePicture", "Metrix", "Button"}},
    {"OrganizeM", "OrganizeM",
     {"SimplePictureCatalog", "ID_ArrangeCategory", "-", "Vcatedit", "VratEdit", "VPlaceEdit", "-", "fvorg"}},
    {"Ut", "Ut",
     {"ID_****MultiplePicture****", "MultiplePictureHome", "-", "BatchProcessing", "-", "Change",
      "BlockLabelPictureFiles", "-", "ID_BlockConvert", "MassCompressedPictures", "-", "SavePicturetoFolder",
      "ID_CreatePhotoCD", "-", "SaveToPowerPoint", "SaveToMS-Word", "html"}},
    {"Function", "Function",
     {"FunctionHome", "-", "Email", "-", "PictureTile", "-", "ID_LinkPhoto", "-", "SingleSelect", "MultiSelect",
      "ID_RHTML"}},
    {"Help", "Help", {"ID_About", "-", "BHelp", "ProgramView", "OlvaneSuiteProductDetails"}},
    {"Editor", "Editor", {"Convert"}},
    {"EditMEnu", "EditMEnu", {"EditPhoto"}},
    {"Viewer", "Viewer", {}},
    {"Album1", "Album1", {}},
    {"ID_HTML", "ID_HTML", {}},
    {"Report1", "Report1", {}},
    {"Main", "Main", {}},
    {"ID_PhotoDatabase", "ID_PhotoDatabase", {}},
};

// What a click on a key does.
enum class Command {
    // Opens the window "frmVimsey" without making it modal, so the frame can still be used beside
    // it.
    Paint,
    // Opens "FrmMerge" as a modal window, unlike Paint.
    Merge,
    Exit,
    Help,
    ReadMe,
    // Hands the click to picturemodule::OfferSyncProgram and leaves the toolbar as it is.
    OfferSync,
    // Starts the program that familyPrograms() names for the key and, once it has started, ends
    // this one.
    FamilyProgram,
    PointerToolbarOff,  // hourglass for the click, toolbar turned off
    // Turns the toolbar off like PointerToolbarOff, but without the hourglass.
    ToolbarOff,
    // Sets and clears the hourglass within the click and changes nothing else.
    Pointer,
    PointerDisplayOff,  // hourglass for the click, display switch cleared
    // The answer for a key that commands() does not hold, such as "Home" or "Scan".
    Nothing,
};

// Maps a tool key to its command. The lookup is case-sensitive, so a key must be spelt here as in
// kTools: "html" is found, "HTML" is not. A tool that is missing from this table can still be
// shown and clicked, but the click does nothing.
const QHash<QString, Command> &commands()
{
    // Filled once, by the lambda on the first call, and constant from then on, so callers can
    // share the reference.
    static const QHash<QString, Command> all = [] {
        QHash<QString, Command> c{
            {QStringLiteral("DrawEffect"), Command::Paint},
            {QStringLiteral("MergePicture"), Command::Merge},
            {QStringLiteral("Exit"), Command::Exit},
            {QStringLiteral("BHelp"), Command::Help},
            {QStringLiteral("OlvaneSuiteProductDetails"), Command::ReadMe},
            {QStringLiteral("PhotoDatabaseM"), Command::PointerDisplayOff},
        };
        // insert replaces an earlier entry of the same key, so a key listed in two groups would
        // silently take the command of the later one. At present each key stands in one group
        // only.
        const auto add = [&c](Command command, std::initializer_list<const char *> keys) {
            for (const char *key : keys)
                c.insert(QString::fromLatin1(key), command);
        };
        add(Command::OfferSync, {"Report", "ID_SingleSelect", "SingleSelect", "ID_RHTML"});
        // These nine keys must be the same as those of familyPrograms(). A key listed only here
        // would send an empty file name to startFamilyProgram.
        add(Command::FamilyProgram, {"ID_Contacts", "ID_Scheduler", "ID_Pursewell", "ID_Recordale", "ID_Hobbies",
                                     "ID_Kestrow", "ID_Kids", "ID_Tether", "ID_Utilities"});
        // "ID_View" belongs to this group but has one step more than the others: the click handler
        // also tests for it by key.
        add(Command::PointerToolbarOff, {"MassCompressedPictures", "Change", "BlockLabelPictureFiles", "PhotosRearrange",
                                         "ID_BlockConvert", "html", "ID_HL", "Presentation", "Month",
                                         "SavePicturetoFolder", "ID_View"});
        // "SetUp" and "DirView" are drop-down tools of the bar. Their command here applies when
        // the key arrives as a click; their menus open by the other signal, through
        // SSActiveToolBars1_ComboDropDown.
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
    // The file name cannot be worked out from the key: "ID_Utilities" stands for "Olvane
    // Utility.exe". The names are passed on exactly as written, with the leading backslash, so a
    // new entry should keep the same form.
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

// Fills the toolbar the constructor has just taken over from the family frame. Tools come first,
// because the menus and the band refer to them by key: the menu "SetupM", for example, lists
// "Setup1" and "CommonFilter", which are rows of kTools.
void MDIForm1::buildToolbar()
{
    ui::ToolBars *bar = SSActiveToolBars1;
    bar->setWindowTitle(QStringLiteral("ToolBar1"));
    familyframe::toolbartable::defineTools(bar, kTools);
    familyframe::toolbartable::defineMenus(bar, kMenus);
    // The keys are the first thirteen rows of kTools in the same order. The "-" entries are not
    // tool keys; they mark the breaks between tools, so "ID_Application" and "SetUp" stand
    // together, as do "ID_Help" and "Exit".
    familyframe::toolbartable::placeOnBand(bar, {"ID_Application", "SetUp", "-", "DirView", "-", "Home", "-", "Add", "-", "Select",
                                    "-", "Create", "-", "EditPicture", "-", "Organize", "-", "Utility", "-",
                                    "ID_Function", "-", "ID_Help", "Exit"});
    // The two signals stay apart: a click carries a key to be carried out as a command, while a
    // drop-down carries a key and a position and only opens a menu. An entry chosen from that menu
    // comes back as a click.
    connect(bar, &ui::ToolBars::toolClick, this, &MDIForm1::SSActiveToolBars1_ToolClick);
    connect(bar, &ui::ToolBars::dropDown, this, &MDIForm1::SSActiveToolBars1_ComboDropDown);
}

// Finds the menu through the tool's row in kTools: the key "Add" names the menu "AddM", whose
// entries stand in kMenus. That is why the table is passed along with the key.
void MDIForm1::SSActiveToolBars1_ComboDropDown(const QString &key, const QPoint &globalPos)
{
    // The same condition guards the click handler, so a toolbar turned off neither opens menus nor
    // runs commands.
    if (SSActiveToolBars1->isEnabled())
        familyframe::toolbartable::popUpMenu(SSActiveToolBars1, kTools, key, globalPos);
}

// Carries out a click in two steps: the key is looked up in commands(), then the switch acts on
// the command. "DrawEffect", for example, gives Command::Paint and opens "frmVimsey". To give a
// tool another existing behaviour, move its key in commands(); the switch changes only for a new
// kind of behaviour.
void MDIForm1::SSActiveToolBars1_ToolClick(const QString &key)
{
    // A toolbar turned off takes no clicks, from its buttons or its menus.
    if (!SSActiveToolBars1->isEnabled())
        return;
    auto &services = platform::services();
    // The default must be given. Without it QHash would return a zero Command for an unknown key,
    // and zero is Paint, so a click on "Home" would open the paint window.
    const Command command = commands().value(key, Command::Nothing);
    switch (command) {
    // This is the frame's own override, which forwards to pictures::showWindow; the second
    // argument says whether the window is modal.
    case Command::Paint: showWindow(QStringLiteral("frmVimsey"), false); break;
    case Command::Merge: showWindow(QStringLiteral("FrmMerge"), true); break;
    case Command::Exit: services.process().exitNow(0); break;
    case Command::Help:
        // The path is taken from the program folder, so the help file is found whatever the
        // current folder is.
        picturemodule::ShowHtmlHelp(services.paths().inProgramFolder(QStringLiteral("UserFiles/Help/OlvaneHelp.chm")));
        break;
    case Command::ReadMe:
        ui::ShowReadMe();
        break;
    case Command::OfferSync: picturemodule::OfferSyncProgram(); break;
    // The lookup needs no default of its own, because only the nine keys that familyPrograms()
    // holds are given this command.
    case Command::FamilyProgram: startFamilyProgram(familyPrograms().value(key)); break;
    case Command::PointerToolbarOff:
    case Command::ToolbarOff:
    case Command::Pointer:
    case Command::PointerDisplayOff: {
        // Four commands share this block and differ in the steps they take. "ID_View" sets the
        // hourglass, turns the toolbar off, hides the properties button and clears the hourglass;
        // "Edit" only turns the toolbar off; "PhotoDatabaseM" hides the toolbar under the
        // hourglass; "ID_Make" shows the hourglass alone.
        const bool pointer = command != Command::ToolbarOff;
        if (pointer)
            setCursor(Qt::WaitCursor);
        // From here on both toolbar handlers return at their first check, until the toolbar is
        // enabled again.
        if (command == Command::PointerToolbarOff || command == Command::ToolbarOff)
            SSActiveToolBars1->setEnabled(false);
        // Tested by key and not by command, because the other keys of PointerToolbarOff leave the
        // button alone.
        if (key == QLatin1String("ID_View"))
            CmdProperty->hide();
        // The toolbar is hidden but stays enabled, so its clicks count again as soon as it is
        // shown.
        if (command == Command::PointerDisplayOff)
            SSActiveToolBars1->hide();
        // Must follow the same condition as the setCursor above: ToolbarOff set no cursor, so
        // there is none of its own to take back.
        if (pointer)
            unsetCursor();
        break;
    }
    // Listed although it does nothing: with every command named and no default label, the compiler
    // can warn when a new one is left out of the switch.
    case Command::Nothing: break;
    }
}

// Gives way to another program of the family. The order of the two tests matters: a missing file
// ends at the first one, before startOrSay is called at all. If the file is there but startOrSay
// reports failure, the frame stays open.
void MDIForm1::startFamilyProgram(const QString &programFile)
{
    // A program that is not there is not started and nothing is said. The key string
    // the frame once sent to whatever window was active has no safe counterpart here.
    if (!programFileExists(programFile) || !familyframe::programs::startOrSay(programFile))
        return;
    // Reached only after the other program has started, so a failed start never leaves the user
    // with neither program.
    platform::services().process().exitNow(0);
}

}  // namespace pictures
