#pragma once

#include "common/db/Database.h"
#include "platform/Desktop.h"

#include <QIcon>
#include <QList>
#include <QPair>
#include <QWidget>

class QAction;
class QDialog;
class QLabel;
class QMenu;
class QPushButton;

namespace tray {

class PopMenu;

// The tray program's start-up window. It is never shown: it puts the program's icon
// into the notification area, whose context click pops up the menu "Olvane", keeps the
// user database open and moves the wallpaper rotation on. Where the desktop has no
// notification area it shows itself as a small window "Olvane Vantor" that carries the
// menu instead, and closing it ends the program. One copy runs per program folder.
class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(QWidget *parent = nullptr);
    ~Form1() override;

    db::DatabasePtr database() const { return m_database; }
    bool showsIcon() const { return m_iconShown; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // The menu and its entries, in order; the hidden entries never show.
    PopMenu *Olvane = nullptr;
    QAction *OlvaneSuit = nullptr;
    QAction *mnusep1 = nullptr;
    QAction *mnuExecDesk = nullptr;
    QAction *mnuPhotoView = nullptr;
    QAction *s = nullptr;
    QAction *mnuOrganizer = nullptr;
    QAction *mnuContacts = nullptr;
    QAction *mnuDiary = nullptr;
    QAction *mnuPhotos = nullptr;
    QAction *mnuRecordale = nullptr;
    QAction *mnuPursewell = nullptr;
    QAction *mnuHobbies = nullptr;
    QAction *MnuHaskel = nullptr;
    QAction *MnuQadd = nullptr;
    QAction *mnusep = nullptr;
    QAction *MnuCal = nullptr;
    QAction *mnuDesktopLauncher = nullptr;
    QAction *mnuScreenCapture = nullptr;
    QAction *mnuKids = nullptr;
    QAction *mnuTether = nullptr;
    QAction *mnuExit = nullptr;

    // The menu's icons by key, in order; an entry's icon is its key's place here.
    QList<QPair<QString, QIcon>> ImageList1;
    // The program's icon, shown in the notification area.
    QIcon Picture1;

    // The window that stands in for the icon where there is no notification area.
    QLabel *lblNoTray = nullptr;
    QPushButton *cmdMenu = nullptr;

    void Form_Load();
    void buildMenu();
    QAction *addEntry(const char *name, const QString &caption, bool visible = true);
    QAction *addSeparator(const char *name);
    void setEntryIcon(QAction *entry, const QString &key);
    void showNoTrayWindow();
    void iconClicked(platform::IconClick click);

    // The commands of the menu.
    void OlvaneSuit_Click();
    void startProgram(const QString &fileName);
    void mnuExit_Click();
    // Shows a window of the menu modally; while it is open the menu's entries are off,
    // so that no second window stacks on it and Exit cannot end the program under it.
    void showModal(QDialog &window);

    db::DatabasePtr m_database;
    bool m_iconShown = false;
};

}  // namespace tray
