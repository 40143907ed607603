/*
 * Sets up the tray while the window is being constructed: it claims the program folder, builds the
 * menu, adds the icon and opens the database. The menu comes before the icon because the icon's
 * click handler pops it up. Some menu commands pass a file name to the shell; others open a dialog
 * through showModal and block until it closes. The ways out share m_iconShown, so the first of
 * them removes the icon and the others leave it alone. A non-null lblNoTray marks the mode in
 * which the window itself is shown.
 */
#include "Form1.h"
#include "common/ui/EntrySession.h"

#include "PopMenu.h"
#include "trayPictures.h"
#include "tray/calculator/Calculator.h"
#include "common/contacts/FrmContacts.h"
#include "common/desktop/Form17.h"
#include "tray/wallpaper/WallpaperRotation.h"

#include "platform/Services.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tray {

Form1::Form1(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Olvane Vantor"));
    Form_Load();
}

Form1::~Form1()
{
    // False when the icon was never added, or when aboutToQuit or closeEvent has already taken it
    // away.
    if (m_iconShown)
        platform::services().desktop().removeNotifyIcon();
}

void Form1::Form_Load()
{
    platform::Services &services = platform::services();
    // 1. One copy per program folder: a second one ends before it shows anything.
    const QString folder = QDir(services.paths().programFolder()).absolutePath();
    // The claim comes before the menu, icon and database, so a copy that loses it has set up none
    // of them. The absolute folder path is part of the key, so copies in two different folders get
    // different keys and can run side by side.
    if (!services.process().claimSingleInstance(QStringLiteral("Tindle ") + folder)) {
        services.process().exitNow(0);
        // Ends the set-up here should exitNow come back; Olvane is still null at this point.
        return;
    }

    // 2 to 4. The icon with its tip, the window kept out of sight, the menu.
    Picture1 = programIcon();
    setWindowIcon(Picture1);
    buildMenu();
    m_iconShown = services.desktop().addNotifyIcon(Picture1, QStringLiteral("Olvane Vantor"), Olvane,
                                                   [this](platform::IconClick click) { iconClicked(click); });
    if (!m_iconShown)
        showNoTrayWindow();
    // Logging out ends the program without a close; the icon goes with it.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        // With this as its context, the connection is dropped when the window is destroyed, so the
        // lambda cannot run on a dead object.
        if (m_iconShown)
            platform::services().desktop().removeNotifyIcon();
        m_iconShown = false;
    });

    // 5, 6. The user database, kept while the program runs, and the rotation.
    m_database = db::openUserDatabase();
    if (m_database)
        RotateWallpaper(m_database->sql());
}

// Appends to the end of the menu, so the order of calls in buildMenu is the order on screen. The
// action's parent is the menu, which deletes it; addAction by itself takes no ownership.
QAction *Form1::addEntry(const char *name, const QString &caption, bool visible)
{
    auto *entry = new QAction(caption, Olvane);
    entry->setObjectName(QLatin1String(name));
    entry->setVisible(visible);
    Olvane->addAction(entry);
    return entry;
}

QAction *Form1::addSeparator(const char *name)
{
    QAction *line = addEntry(name, QString());
    line->setSeparator(true);
    return line;
}

// Scans ImageList1, which has to be filled first. A key that is not in the list leaves the entry
// without an icon; if a key were there twice, the later picture would win.
void Form1::setEntryIcon(QAction *entry, const QString &key)
{
    for (const auto &image : std::as_const(ImageList1))
        if (image.first == key)
            entry->setIcon(image.second);
}

void Form1::buildMenu()
{
    // The colours fill PopMenu::Colours by position: highlight, border, text, lines. Swapping two
    // of them still compiles but recolours the menu.
    Olvane = new PopMenu(QStringLiteral("  Olvane"),
                         {QColor(255, 255, 192), QColor(255, 128, 128), QColor(0, 0, 128), QColor(0, 0, 192)}, this);
    Olvane->setObjectName(QStringLiteral("Olvane"));
    Olvane->setSidePicture(menuSidePicture());

    OlvaneSuit = addEntry("OlvaneSuit", QStringLiteral("Prog Launcher"));
    mnusep1 = addSeparator("mnusep1");
    mnuExecDesk = addEntry("mnuExecDesk", QStringLiteral("Executive Desk"));
    mnuPhotoView = addEntry("mnuPhotoView", QStringLiteral("Photo Viewer"));
    s = addSeparator("s");
    mnuOrganizer = addEntry("mnuOrganizer", QStringLiteral("Organizer"), false);
    mnuContacts = addEntry("mnuContacts", QStringLiteral("Contacts"), false);
    mnuDiary = addEntry("mnuDiary", QStringLiteral("Diary"), false);
    mnuPhotos = addEntry("mnuPhotos", QStringLiteral("Photos"), false);
    mnuRecordale = addEntry("mnuRecordale", QStringLiteral("Recordale"), false);
    mnuPursewell = addEntry("mnuPursewell", QStringLiteral("Pursewell"), false);
    mnuHobbies = addEntry("mnuHobbies", QStringLiteral("Hobbies"), false);
    MnuHaskel = addEntry("MnuHaskel", QStringLiteral("Contact Haskel"));
    MnuQadd = addEntry("MnuQadd", QStringLiteral("Contact Quick Add"));
    mnusep = addSeparator("mnusep");
    MnuCal = addEntry("MnuCal", QStringLiteral("Calculator"));
    mnuDesktopLauncher = addEntry("mnuDesktopLauncher", QStringLiteral("Desktop Launcher"), false);
    mnuScreenCapture = addEntry("mnuScreenCapture", QStringLiteral("Screen Capture"), false);
    mnuKids = addEntry("mnuKids", QStringLiteral("Kids"), false);
    mnuTether = addEntry("mnuTether", QStringLiteral("Tether"), false);
    mnuExit = addEntry("mnuExit", QStringLiteral("Exit"));

    for (const char *key : {"Link", "Quit", "Desk", "PhotoV", "Olvane", "Photo", "Contact", "Dairy", "Home",
                            "Hobbies", "Kids", "Pocket", "Personal", "Add", "Cal"})
        ImageList1 << qMakePair(QString::fromLatin1(key), menuPicture(QString::fromLatin1(key)));
    const QList<QPair<QAction *, const char *>> icons = {
        {OlvaneSuit, "Olvane"}, {mnuContacts, "Contact"}, {mnuPhotos, "Photo"},   {mnuRecordale, "Personal"},
        {mnuPursewell, "Pocket"}, {mnuDiary, "Dairy"},    {mnuHobbies, "Hobbies"}, {mnuKids, "Kids"},
        {mnuTether, "Link"},     {mnuPhotoView, "PhotoV"}, {mnuExecDesk, "Desk"},  {mnuExit, "Quit"},
        {MnuHaskel, "Contact"},  {MnuQadd, "Add"},        {MnuCal, "Cal"},
    };
    for (const auto &[entry, key] : icons)
        setEntryIcon(entry, QString::fromLatin1(key));

    ui::onCommand(OlvaneSuit, this, [this] { OlvaneSuit_Click(); });
    ui::onCommand(mnuPhotoView, this, [this] { startProgram(QStringLiteral("Pennor.exe")); });
    const QList<QPair<QAction *, const char *>> familyPrograms = {
        {mnuOrganizer, "Olvane Launcher.exe"}, {mnuContacts, "Olvane Contacts.exe"},
        {mnuDiary, "Olvane Scheduler.exe"},    {mnuPhotos, "Olvane Photos.exe"},
        {mnuRecordale, "Olvane Recordale.exe"}, {mnuPursewell, "Olvane Pursewell.exe"},
        {mnuHobbies, "Olvane Hobbies.exe"},    {mnuKids, "Olvane Kids.exe"},
        {mnuTether, "Olvane Tether"},
    };
    // The lambda copies the pointer, not the table. It points at a string literal, which lives as
    // long as the program, so it stays valid after familyPrograms is gone.
    for (const auto &[entry, file] : familyPrograms)
        ui::onCommand(entry, this, [this, file] { startProgram(QString::fromLatin1(file)); });
    ui::onCommand(MnuHaskel, this, [this] {
        // The dialog can live on the stack because showModal returns only after it has closed. It
        // is destroyed here, and the next click builds a new one.
        contacts::FrmContacts window(contacts::trayBuild(), this);
        showModal(window);
    });
    ui::onCommand(MnuQadd, this, [this] {
        contacts::FrmContacts window(contacts::trayBuild(), this);
        // Has to come before showModal, which does not return until the window is closed.
        window.CmdAdd_Click();
        showModal(window);
    });
    ui::onCommand(MnuCal, this, [this] {
        Calculator window(this);
        showModal(window);
    });
    ui::onCommand(mnuExecDesk, this, [this] {
        // A fresh desktop each time: it loads itself and the tray keeps nothing of it.
        desk::Form17 window;
        showModal(window);
    });
    ui::onCommand(mnuExit, this, [this] { mnuExit_Click(); });
}

void Form1::showNoTrayWindow()
{
    // Set before show(), because setWindowFlags hides a widget that is already visible.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    lblNoTray = new QLabel(QStringLiteral("This desktop has no notification area, so Olvane Vantor waits in this "
                                          "window. Its menu opens with the right mouse button or the Menu button; "
                                          "closing the window ends the program."),
                           this);
    lblNoTray->setObjectName(QStringLiteral("lblNoTray"));
    lblNoTray->setWordWrap(true);
    auto *picture = new QLabel(this);
    picture->setPixmap(Picture1.pixmap(48, 48));
    cmdMenu = new QPushButton(QStringLiteral("&Menu"), this);
    cmdMenu->setObjectName(QStringLiteral("cmdMenu"));
    // The point (0, height) is the button's lower left corner, so the menu drops down from beneath
    // it. popup returns at once instead of waiting for a choice.
    connect(cmdMenu, &QPushButton::clicked, this,
            [this] { Olvane->popup(cmdMenu->mapToGlobal(QPoint(0, cmdMenu->height()))); });

    auto *text = new QVBoxLayout;
    text->addWidget(lblNoTray);
    text->addWidget(cmdMenu, 0, Qt::AlignRight);
    auto *row = new QHBoxLayout(this);
    row->addWidget(picture, 0, Qt::AlignTop);
    row->addLayout(text, 1);
    resize(380, 120);
    show();
}

void Form1::iconClicked(platform::IconClick click)
{
    // Only the context click opens the menu; a desktop that drew it already has it up.
    if (click == platform::IconClick::Context && !Olvane->isVisible())
        Olvane->popup(QCursor::pos());
}

void Form1::contextMenuEvent(QContextMenuEvent *event)
{
    // The stand-in window's right button.
    Olvane->popup(event->globalPos());
}

void Form1::closeEvent(QCloseEvent *event)
{
    if (lblNoTray) {
        // Closing the stand-in window is Exit.
        mnuExit_Click();
    } else if (m_iconShown) {
        // Only the session's end closes the hidden window; the icon goes with it.
        platform::services().desktop().removeNotifyIcon();
        // Cleared so that aboutToQuit and the destructor do not remove the icon a second time.
        m_iconShown = false;
    }
    event->accept();
}

void Form1::OlvaneSuit_Click()
{
    platform::Services &services = platform::services();
    if (services.paths().programFile(QStringLiteral("Olvane Vantor.exe")).isEmpty()) {
        services.prompts().message({QStringLiteral("The feature you are attemptting to use is not available."),
                                    QString(), platform::Prompts::Icon::None, platform::Prompts::Buttons::OK, 0});
        return;
    }
    startProgram(QStringLiteral("Olvane Vantor.exe"));
}

void Form1::startProgram(const QString &fileName)
{
    // The started program reports its own troubles; the tray waits for nothing.
    platform::services().shell().startProgram(fileName, {});
}

void Form1::mnuExit_Click()
{
    platform::Services &services = platform::services();
    if (m_iconShown)
        services.desktop().removeNotifyIcon();
    m_iconShown = false;
    services.process().exitNow(0);
}

// Blocks in exec with the caller's dialog, which the caller still owns afterwards. The menu itself
// is not blocked: if it is popped up meanwhile, its entries show but are disabled.
void Form1::showModal(QDialog &window)
{
    QList<QPair<QAction *, bool>> was;
    for (QAction *entry : Olvane->actions()) {
        was << qMakePair(entry, entry->isEnabled());
        entry->setEnabled(false);
    }
    if (cmdMenu)
        cmdMenu->setEnabled(false);
    window.exec();
    // Puts back the recorded states instead of enabling everything, so an entry that was off
    // before the dialog stays off after it.
    for (const auto &[entry, enabled] : std::as_const(was))
        entry->setEnabled(enabled);
    if (cmdMenu)
        cmdMenu->setEnabled(true);
}

}  // namespace tray
