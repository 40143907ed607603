#pragma once

// What every test shares: a sandbox program folder and drive C with the platform
// doubles installed, and finding controls by objectName.

#include "platform/Services.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QFileDevice>
#include <QIcon>
#include <QList>
#include <QLocale>
#include <functional>
#include <QQueue>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantMap>
#include <QWidget>

struct sqlite3;

namespace testing {

// Records every start and answers true unless told to fail.
class RecordingShell : public platform::Shell {
public:
    bool startCommandLine(const QString &commandLine, FailedSoon failedSoon = {}) override;
    bool startProgram(const QString &program, const QStringList &arguments, FailedSoon failedSoon = {}) override;
    bool execute(const QString &verb, const QString &target, FailedSoon failedSoon = {}) override;

    QStringList commandLines;                      // as given, leading blanks kept
    QList<QPair<QString, QStringList>> programs;   // startProgram calls
    QList<QPair<QString, QString>> executed;       // verb, target
    bool succeed = true;
    // What each start or open that asked would hear of a failure after it: call one to
    // have that program or opener end at once.
    QList<FailedSoon> failedSoon;
};

// Answers from a script and records what was asked. Without a scripted answer a
// message box answers with its default button and every dialog is cancelled.
class ScriptedPrompts : public platform::Prompts {
public:
    struct Asked {
        QString kind;  // "message", "input", "open", "save", "folder", "color", "font", "print", "choose"
        QString text;
        QString title;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::OK;
        QString folder;
        QStringList items;
    };

    Answer message(const Message &m) override;
    std::optional<QString> inputText(const QString &prompt, const QString &title, const QString &defaultText) override;
    std::optional<int> chooseItem(const QString &prompt, const QString &title, const QStringList &items) override;
    std::optional<QString> openFile(const QString &title, const QString &folder, const QString &filter) override;
    std::optional<QString> saveFile(const QString &title, const QString &path, const QString &filter,
                                    QString *selectedFilter = nullptr) override;
    std::optional<QString> chooseFolder(const QString &title, const QString &folder) override;
    std::optional<QColor> chooseColor(const QColor &initial) override;
    std::optional<QFont> chooseFont(const QFont &initial) override;
    bool choosePrinter(QPrinter &printer) override;

    QList<Asked> asked;
    // Answers a message before the queue does, where it gives an answer.
    std::function<std::optional<Answer>(const Message &)> rule;
    QQueue<Answer> answers;
    QQueue<std::optional<QString>> texts;  // input boxes and file dialogs
    QQueue<QString> filters;                // the types chosen in save dialogs that offer several
    QQueue<std::optional<int>> choices;
    QQueue<std::optional<QColor>> colors;
    QQueue<std::optional<QFont>> fonts;
    // The print dialog's answer: sets the printer up (to a PDF file, say) and accepts;
    // without it the dialog is cancelled.
    std::function<bool(QPrinter &)> printer;

    QStringList messages() const;  // the texts of the message boxes shown
};

// This system as the real shell sees it: the programs installed, the running desktops,
// the document types that some program opens and whether the desktop has a chooser of
// programs. Records what would start instead of starting it.
class FakeShellHost : public platform::ShellHost {
public:
    QString findProgram(const QString &name) const override;  // "/usr/bin/<name>" when installed
    QStringList desktops() const override { return runningDesktops; }
    bool opensType(const QString &mimeType) const override { return openedTypes.contains(mimeType); }
    bool start(const QString &program, const QStringList &arguments,
               platform::Shell::FailedSoon failedSoon = {}) override;
    bool run(const QString &program, const QStringList &arguments) override;
    bool chooseApplication(const QString &file) override;

    QStringList installed;        // program names, or full paths
    QStringList runningDesktops;  // as XDG_CURRENT_DESKTOP names them
    QStringList openedTypes;      // MIME types
    bool hasChooser = false;
    bool runSucceeds = true;
    QList<QPair<QString, QStringList>> started;
    QList<QPair<QString, QStringList>> ran;
    QStringList chosenFor;  // files the chooser was shown for
};

// The built programs and their shipped resources: OLVANE_BIN_DIR under CTest, else the
// build's own folder, so that a test run by hand finds them too.
QString binDir();

// Puts the real shell over a FakeShellHost in place of the recording shell (so the
// sandbox's shell must not be used afterwards) and gives the host.
FakeShellHost &installRealShell();

// The real shell, starting real processes, in place of the recording shell (which must
// not be used afterwards), on a desktop that has a program for every type of document,
// whose opener "xdg-open" is a shell script of the test's own: a folder that holds it
// goes first on PATH while this lives.
class FakeOpener {
public:
    FakeOpener(const QString &folder, const QByteArray &script);
    ~FakeOpener();
    FakeOpener(const FakeOpener &) = delete;
    FakeOpener &operator=(const FakeOpener &) = delete;

private:
    QByteArray m_path;
};

class RecordingSound : public platform::Sound {
public:
    void play(const QString &waveFile) override { played << waveFile; }
    QStringList played;
};

class MemoryRegistry : public platform::Registry {
public:
    bool keyExists(Root root, const QString &key) const override;
    std::optional<QVariant> value(Root root, const QString &key, const QString &name) const override;
    void setValue(Root root, const QString &key, const QString &name, const QVariant &value) override;
    void removeKey(Root root, const QString &key) override;

private:
    static QString path(Root root, const QString &key);
    QMap<QString, QVariantMap> m_keys;
};

// Records the end of the program instead of ending it; the clock stands still.
class FixedProcess : public platform::Process {
public:
    void exitNow(int code) override { exits << code; }
    QDateTime now() const override { return clock; }
    bool claimSingleInstance(const QString &key) override
    {
        claims << key;
        return !otherCopyRunning;
    }
    QList<int> exits;
    QDateTime clock{QDate(2026, 12, 16), QTime(9, 30)};
    QStringList claims;
    bool otherCopyRunning = false;  // every claim is refused
};

class RecordingDesktop : public platform::Desktop {
public:
    void setTaskBarVisible(bool visible) override { taskBar = visible; }
    bool taskBarVisible() const override { return taskBar; }
    bool setWallpaper(const QString &picture, std::optional<platform::WallpaperStyle> style) override
    {
        wallpapers << qMakePair(picture, style);
        return wallpaperTaken;
    }
    bool notifyAreaAvailable() const override { return notifyArea; }
    bool addNotifyIcon(const QIcon &icon, const QString &tip, QMenu *menu,
                       std::function<void(platform::IconClick)> clicked) override
    {
        if (!notifyArea)
            return false;
        ++iconsAdded;
        iconShown = true;
        iconTip = tip;
        iconIsNull = icon.isNull();
        iconMenu = menu;
        iconClicked = std::move(clicked);
        return true;
    }
    void removeNotifyIcon() override
    {
        if (iconShown)
            ++iconsRemoved;
        iconShown = false;
    }
    // A click on the icon as the desktop would report it.
    void clickIcon(platform::IconClick click)
    {
        if (iconShown && iconClicked)
            iconClicked(click);
    }
    quintptr screenSaverWindow() const override { return saverWindow; }
    // What goes to the Trash is recorded and removed, unless the Trash is to refuse it.
    bool moveToTrash(const QString &path, QString *why) override;
    std::optional<QImage> captureScreen(QString *why) override
    {
        ++captures;
        if (!screen)
            *why = QStringLiteral("No screen here.");
        return screen;
    }
    bool taskBar = true;
    quintptr saverWindow = 0;
    QList<QPair<QString, std::optional<platform::WallpaperStyle>>> wallpapers;  // each wallpaper set, with its style
    bool wallpaperTaken = true;
    bool notifyArea = true;
    int iconsAdded = 0;
    int iconsRemoved = 0;
    bool iconShown = false;
    bool iconIsNull = true;
    QString iconTip;
    QMenu *iconMenu = nullptr;
    std::function<void(platform::IconClick)> iconClicked;
    QStringList trashed;
    bool trashTakes = true;
    std::optional<QImage> screen;  // what a capture gives; nothing: the desktop offers none
    int captures = 0;
};

// Records the verbs offered instead of writing desktop entries.
class RecordingAssociations : public platform::Associations {
public:
    bool addVerb(const platform::Verb &verb) override
    {
        verbs << verb;
        return true;
    }
    QList<platform::Verb> verbs;
};

// Drives and volumes as a test sets them; none of this machine's mounts. A path lies
// on the volume whose root is the longest that holds it.
class FakeDrives : public platform::Drives {
public:
    QList<platform::Drive> mounted() const override { return drives; }
    std::optional<platform::Volume> volumeOf(const QString &path) const override;

    QList<platform::Drive> drives;
    QList<platform::Volume> volumes;
};

// The user's contacts as a test sets them.
class FakeContacts : public platform::Contacts {
public:
    QList<platform::ContactCard> contacts() override { return cards; }
    QList<platform::ContactCard> cards;
};

// Records each mail shown instead of handing it to a mail program.
class RecordingMail : public platform::Mail {
public:
    bool display(const platform::MailMessage &message) override
    {
        shown << message;
        return succeed;
    }
    bool send(const platform::MailMessage &message) override
    {
        sent << message;
        return succeed;
    }
    QList<platform::MailMessage> shown;
    QList<platform::MailMessage> sent;
    bool succeed = true;
};

// The user's task list in memory; a test may make every write fail.
class RecordingTasks : public platform::Tasks {
public:
    using platform::Tasks::add;
    platform::TaskWrite add(const QList<platform::TaskItem> &tasks) override;
    platform::TaskWrite addOrReplace(const platform::TaskItem &task) override;
    QList<platform::TaskItem> tasks() const override { return list; }
    QList<platform::TaskItem> list;
    int writes = 0;  // every write asked for, done or not
    bool succeed = true;
};

// The desktop's secret store in memory; a test may make it not answer, as where no
// desktop session runs, or keep it locked, as a store the user does not unlock.
class MemorySecrets : public platform::Secrets {
public:
    bool available() override { return answers; }
    platform::SecretRead read(const QString &key) override
    {
        if (const platform::SecretFailure refused = refusal(); refused != platform::SecretFailure::None)
            return {std::nullopt, refused};
        if (!stored.contains(key))
            return {std::nullopt, platform::SecretFailure::NoEntry};
        return {stored.value(key), platform::SecretFailure::None};
    }
    platform::SecretFailure write(const QString &key, const QString &secret) override
    {
        ++writes;
        const platform::SecretFailure refused = refusal();
        if (refused == platform::SecretFailure::None)
            stored.insert(key, secret);
        return refused;
    }
    bool remove(const QString &key) override
    {
        const bool done = refusal() == platform::SecretFailure::None;
        if (done)
            stored.remove(key);
        return done;
    }
    QMap<QString, QString> stored;
    bool answers = true;
    bool locked = false;
    int writes = 0;  // every write asked for, taken or not

private:
    platform::SecretFailure refusal() const
    {
        return !answers ? platform::SecretFailure::NotAnswering
               : locked ? platform::SecretFailure::Locked
                        : platform::SecretFailure::None;
    }
};

// A double of every platform service, installed afresh in place of what was there, over
// the program folder and drive C given (seeded as on first use); the services are reset
// when it goes, after the work left on worker threads.
class Doubles {
public:
    Doubles(const QString &programFolder, const QString &driveC);
    ~Doubles();
    Doubles(const Doubles &) = delete;
    Doubles &operator=(const Doubles &) = delete;

    RecordingShell &shell;
    ScriptedPrompts &prompts;
    RecordingSound &sound;
    MemoryRegistry &registry;
    FixedProcess &process;
    RecordingDesktop &desktop;
    FakeDrives &drives;
    FakeContacts &contacts;
    RecordingMail &mail;
    RecordingTasks &tasks;
    RecordingAssociations &associations;
    MemorySecrets &secrets;
};

// The temporary folder of a sandbox, made the user's home (desktop, documents, menus
// belong to the sandbox too), with the program folder and drive C in it.
class SandboxFolder {
protected:
    SandboxFolder();
    QTemporaryDir m_root;
};

// A fresh program folder and drive C, seeded as on first use, with the doubles
// installed. One per test function.
class Sandbox : private SandboxFolder, public Doubles {
public:
    Sandbox();

    QString programFolder() const;
    QString driveC() const;
    // A file under the program folder, its folders created.
    QString file(const QString &relative) const;
};

// The region numbers and dates are read and written in ("C", "de_DE"), for as long as
// it lives: the region before comes back when it goes, also when a check fails.
class Region {
public:
    explicit Region(const QString &name);
    ~Region();
    Region(const Region &) = delete;
    Region &operator=(const Region &) = delete;

private:
    QLocale m_before;
};

// Another program's write in progress on the database file at path: a connection of its
// own that holds the write lock from its making until letGo, so that a window's write
// meanwhile waits for the busy wait and is then refused as busy. letGo ends that write,
// after a last statement of its own where one is given; it may be called from another
// thread, to let go while a write of the window's waits.
class HeldFile {
public:
    explicit HeldFile(const QString &path);
    ~HeldFile();
    HeldFile(const HeldFile &) = delete;
    HeldFile &operator=(const HeldFile &) = delete;
    bool isHeld() const { return m_held; }
    void letGo(const char *lastStatement = nullptr);

private:
    ::sqlite3 *m_db = nullptr;
    bool m_held = false;
};

// The user database made read-only while this lives: the file itself ("file") or its
// folder ("folder"). The program's connections close first, so that none opened for
// writing goes on past it; when this goes, or at restore, they close again and the
// permissions are put back, so that what is checked afterwards opens the file anew and
// the sandbox can be removed.
class ReadOnlyDatabase {
public:
    explicit ReadOnlyDatabase(const QString &what);
    ~ReadOnlyDatabase();
    ReadOnlyDatabase(const ReadOnlyDatabase &) = delete;
    ReadOnlyDatabase &operator=(const ReadOnlyDatabase &) = delete;

    // Made read-only, and not restored yet.
    bool isReadOnly() const { return m_readOnly; }
    // The file holds the bytes it held when it was made read-only.
    bool unchanged() const;
    // Writable again before this goes, for checks that compare the file afterwards.
    bool restore();

private:
    QString m_path;
    QString m_made;  // the file or the folder
    QFileDevice::Permissions m_permissions;
    QByteArray m_bytes;
    bool m_readOnly = false;
};

// Whether this process holds a record lock on the file at path, as another process
// sees it (asked from a child process, whose own descriptor closes nothing of ours).
// The database engine holds one on every file it has open, for as long as it has it.
bool holdsLock(const QString &path);

// The control of a window with an objectName; fails the test when there is none.
template <typename T>
T *control(QObject *window, const QString &name)
{
    T *found = window->findChild<T *>(name);
    if (!found)
        qWarning("no control %s", qPrintable(name));
    return found;
}

// Types text as a keyboard does: Shift goes down before a capital letter and up after it.
inline void typeKeys(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        const bool shifted = c.isUpper();
        if (shifted)
            QTest::keyPress(widget, Qt::Key_Shift);
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), shifted ? Qt::ShiftModifier : Qt::NoModifier);
        if (shifted)
            QTest::keyRelease(widget, Qt::Key_Shift, Qt::ShiftModifier);
    }
}

// Opens a combo box's list with the mouse and clicks the entry with the text.
inline void pickWithTheMouse(QComboBox *box, const QString &text)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 6, box->height() / 2));
    QAbstractItemView *view = box->view();
    QTRY_VERIFY(view->isVisible());
    const int row = box->findText(text);
    QVERIFY2(row >= 0, qPrintable(text));
    // A list just opened takes no release for a double-click interval, which a busy
    // machine may not have seen end by the time it is waited for: the entry is clicked
    // again, as a user would, while the list stays open.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // A long list is scrolled to the entry first, as a user scrolls it.
    view->scrollTo(box->model()->index(row, 0));
    // Where the entry is wider than the list shows, its shown part is clicked.
    const QPoint entry = view->visualRect(box->model()->index(row, 0)).intersected(view->viewport()->rect()).center();
    for (int attempt = 0; attempt < 20 && view->isVisible(); ++attempt) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entry);
        if (view->isVisible())
            QTest::qWait(50);
    }
    QTRY_VERIFY(!view->isVisible());
}

}  // namespace testing
