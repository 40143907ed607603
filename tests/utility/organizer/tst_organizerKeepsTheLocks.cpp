// The file organizer over the program folder, where the user database lies open beside
// its log and its shared index: whatever the organizer does there (listing, previews,
// thumbnails, properties, copies, moves, renames, deletions) leaves the engine its
// record locks on the database and its index, so that another program of the suite never
// takes the log for abandoned; a copy holds everything, the log's rows included; and
// nothing moves, renames, replaces or deletes the files from under the engine.
#include "common/db/Database.h"
#include "common/ui/BrowseFolder.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/ToolBars.h"
#include "common/ui/frmInput.h"
#include "platform/KeptFiles.h"
#include "organizerControls.h"
#include "testutils.h"
#include "utility/frame/MDIForm1.h"
#include "utility/frame/utilityBuild.h"
#include "utility/frame/utilityModule.h"
#include "utility/organizer/FrmFMRename.h"
#include "utility/organizer/FrmFMSaveFolder.h"
#include "utility/organizer/frmExpl.h"
#include "utility/organizer/organizerGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

using namespace controls;
using utility::FrmFMRename;
using utility::FrmFMSaveFolder;
using utility::MDIForm1;
using utility::frmExpl;

using Answer = platform::Prompts::Answer;

namespace {

// The window's controls, found by their object names as the user finds them on screen.
QFrame *SSFrame1(QObject *w) { return testing::control<QFrame>(w, "SSFrame1"); }
QPushButton *SSCommand9(QObject *w) { return testing::control<QPushButton>(w, "SSCommand9"); }
QLabel *lblType(QObject *w) { return testing::control<QLabel>(w, "lblType"); }
QLabel *picIcon(QObject *w) { return testing::control<QLabel>(w, "picIcon"); }
QGroupBox *FrmProp(QObject *w) { return testing::control<QGroupBox>(w, "FrmProp"); }
QLabel *lblFileName1(QObject *w) { return testing::control<QLabel>(w, "lblFileName1"); }
QLabel *LblFType(QObject *w) { return testing::control<QLabel>(w, "LblFType"); }
QLineEdit *txtFolderLocation(QObject *w) { return testing::control<QLineEdit>(w, "txtFolderLocation"); }


// The organizer opened on a folder chosen in its folder box: the program folder, or the
// folder above it where a step needs the program folder as one folder among others. A
// folder for copies lies on drive C, and a picture beside the database gives the
// thumbnail view something to show and the listing's own preview a file of its own.
struct Organizer {
    enum class Listing { ProgramFolder, FolderAbove };

    Organizer(testing::Sandbox &sandbox, Listing listing)
        : box(sandbox)
        , db(QDir::cleanPath(db::userDatabasePath()))
        , shm(db + "-shm")
        , wal(db + "-wal")
        , backup(sandbox.driveC() + "/Backup")
    {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(sandbox.programFolder() + "/album.png", "PNG"));
        QVERIFY(QDir().mkpath(backup));
        QFile note(backup + "/notes.txt");
        QVERIFY(note.open(QIODevice::WriteOnly));
        note.write("kept here before");
        note.close();
        w = new frmExpl;
        w->show();
        QTRY_VERIFY(tvFolder(w)->topLevelItemCount() > 0);
        // The organizer holds the user database open itself, in WAL mode, with a row in
        // its log: the engine holds its locks on the file and on the index.
        QVERIFY(utility::UserDatabase);
        QCOMPARE(QDir::cleanPath(utility::UserDatabase->path()), db);
        QSqlQuery mode(utility::UserDatabase->sql());
        QVERIFY(mode.exec("PRAGMA journal_mode") && mode.next());
        QCOMPARE(mode.value(0).toString(), QStringLiteral("wal"));
        mode.finish();
        QVERIFY(write("Before the organizer"));
        QVERIFY(QFileInfo(wal).size() > 0);
        QVERIFY(testing::holdsLock(db));
        QVERIFY(testing::holdsLock(shm));
        if (listing == Listing::FolderAbove) {
            list(QFileInfo(sandbox.programFolder()).path());
            return;
        }
        list(sandbox.programFolder());
        // The file commands' toolbar.
        QTest::mouseClick(CmdNext(w), Qt::LeftButton);
        QVERIFY(SSFrame1(w)->isVisible());
    }
    ~Organizer()
    {
        delete w.data();
        MDIForm1::destroyInstance();
        utility::UserDatabase.reset();
    }

    // A folder chosen with the folder box's browse button.
    void list(const QString &folder)
    {
        box.prompts.texts.enqueue(folder);
        QTest::mouseClick(BrowseFolder1(w)->findChild<QToolButton *>("browseButton"), Qt::LeftButton);
        QTRY_COMPARE(lblCurrentFolder(w)->text(), folder);
    }

    // A row written through the program's own connection.
    static bool write(const QString &name)
    {
        QSqlQuery q(utility::UserDatabase->sql());
        q.prepare("INSERT INTO FileDetails (Name) VALUES (?)");
        q.addBindValue(name);
        return q.exec() && q.numRowsAffected() == 1;
    }

    int rowOf(const QString &path) const
    {
        const int location = FileGrid(w)->ColIndex("Location");
        for (int r = 2; r < FileGrid(w)->Rows(); ++r)
            if (QDir::cleanPath(FileGrid(w)->TextMatrix(r, location)) == path)
                return r;
        return -1;
    }

    QPoint rowCentre(int row) const
    {
        const QModelIndex index = FileGrid(w)->model()->index(row, 0);
        static_cast<QAbstractItemView *>(FileGrid(w))->scrollTo(index);
        return FileGrid(w)->visualRect(index).center();
    }

    void clickRow(const QString &path) const
    {
        const int row = rowOf(path);
        QVERIFY2(row >= 2, qPrintable(path));
        QTest::mouseClick(FileGrid(w)->viewport(), Qt::LeftButton, {}, rowCentre(row));
        QCOMPARE(FileGrid(w)->Row(), row);
    }

    // A double click marks the row for the organizer's dialogs.
    void markRow(const QString &path) const
    {
        clickRow(path);
        QTest::mouseDClick(FileGrid(w)->viewport(), Qt::LeftButton, {}, rowCentre(rowOf(path)));
        QCOMPARE(FileGrid(w)->CellBackColor(rowOf(path), FileGrid(w)->Cols() - 1), utility::kMarkedRowColor);
    }

    void clickNode(const QString &path) const
    {
        QTreeWidgetItem *node = w->nodeOf(path);
        QVERIFY2(node, qPrintable(path));
        tvFolder(w)->scrollToItem(node);
        QTest::mouseClick(tvFolder(w)->viewport(), Qt::LeftButton, {}, tvFolder(w)->visualItemRect(node).center());
        QCOMPARE(tvFolder(w)->currentItem(), node);
    }

    static void clickTool(ui::ToolBars *bar, const QString &id)
    {
        QWidget *button = bar->widgetForAction(bar->tool(id));
        QVERIFY2(button && button->isVisible(), qPrintable(id));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // An item of the pop-up menu that is open, clicked with the mouse.
    static void clickMenuItem(const QString &id)
    {
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        auto *menu = static_cast<QMenu *>(QApplication::activePopupWidget());
        QAction *item = nullptr;
        for (QAction *a : menu->actions())
            if (a->objectName() == id)
                item = a;
        QVERIFY2(item, qPrintable(id));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    }

    // The pop-up menu of the file list, opened on the current row.
    void fileMenuItem(const QString &id) const
    {
        QTest::mouseClick(FileGrid(w)->viewport(), Qt::RightButton, {}, rowCentre(FileGrid(w)->Row()));
        clickMenuItem(id);
    }

    // The folder commands' menu, opened on a folder of the tree: the folder toolbar shows
    // only its first tools in a pane of the usual width.
    void folderMenuItem(const QString &folder, const QString &id) const
    {
        clickNode(folder);
        QTest::mouseClick(tvFolder(w)->viewport(), Qt::RightButton, {},
                          tvFolder(w)->visualItemRect(w->nodeOf(folder)).center());
        clickMenuItem(id);
    }

    // The menu under the pop-up button beside the refresh button.
    void saveMenuItem(const QString &id) const
    {
        QTest::mousePress(cmdPopup(w), Qt::LeftButton);
        clickMenuItem(id);
        QTest::mouseRelease(cmdPopup(w), Qt::LeftButton);
    }

    QString lastMessage() const
    {
        const QStringList messages = box.prompts.messages();
        return messages.isEmpty() ? QString() : messages.last();
    }

    testing::Sandbox &box;
    const QString db, shm, wal, backup;
    QPointer<frmExpl> w;
};

using Step = std::function<void(Organizer &)>;

// The row a copy must carry, written through the program's connection at the last moment
// before the copy, so that it is in the log alone when the copy is made.
const QString kLastRow = QStringLiteral("Written just before the copy");

void writeTheLastRow()
{
    QVERIFY(Organizer::write(kLastRow));
}

// Runs the action while a timer plays the user's part on the modal window that comes up.
void withModal(const std::function<void()> &action, const std::function<void(QWidget *)> &step)
{
    QTimer timer;
    timer.setInterval(10);
    bool done = false;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal || done)
            return;
        done = true;
        step(modal);
        if (modal && modal->isVisible()) {
            if (auto *dialog = qobject_cast<QDialog *>(modal.data()))
                dialog->reject();
            else
                modal->close();
        }
    });
    timer.start();
    action();
    QVERIFY2(done, "no window came up");
}

void chooseFolderWith(Organizer &o, ui::BrowseFolder *folderBox, const QString &folder)
{
    o.box.prompts.texts.enqueue(folder);
    QTest::mouseClick(folderBox->findChild<QToolButton *>("browseButton"), Qt::LeftButton);
    QCOMPARE(folderBox->text(), folder);
}

// The rows of FileDetails with the name in the database file at path, opened read-only on
// its own; -1 where it cannot be read. With integrity, the engine's check of the whole
// file must come back "ok" too.
int rowsIn(const QString &path, const QString &name, bool integrity = false)
{
    int rows = -1;
    {
        QSqlDatabase copy = QSqlDatabase::addDatabase("QSQLITE", "copy under test");
        copy.setDatabaseName(path);
        copy.setConnectOptions("QSQLITE_OPEN_READONLY");
        // The text fields compare under the suite's collation.
        if (copy.open() && db::registerFunctions(copy)) {
            QSqlQuery q(copy);
            bool whole = !integrity || (q.exec("PRAGMA integrity_check") && q.next() && q.value(0).toString() == "ok");
            q.prepare("SELECT COUNT(*) FROM FileDetails WHERE Name = ?");
            q.addBindValue(name);
            if (whole && q.exec() && q.next())
                rows = q.value(0).toInt();
            else
                qWarning("%s: %s", qPrintable(path), qPrintable(q.lastError().text()));
            if (!whole)
                qWarning("%s fails the integrity check", qPrintable(path));
        } else {
            qWarning("%s: %s", qPrintable(path), qPrintable(copy.lastError().text()));
        }
        copy.close();
    }
    QSqlDatabase::removeDatabase("copy under test");
    return rows;
}

// What the engine needs is still whole: its locks on the database and its index, the
// files where they were, and a connection that writes.
void verifyTheEngineKeepsItsFiles(Organizer &o)
{
    QVERIFY2(testing::holdsLock(o.db), "the database's lock was dropped");
    QVERIFY2(testing::holdsLock(o.shm), "the index's lock was dropped");
    QVERIFY2(platform::isKeptOpen(o.db), "the database is no longer where the engine has it");
    QVERIFY(QFileInfo(o.shm).isFile());
    QVERIFY(QFileInfo(o.wal).isFile());
    QVERIFY(Organizer::write("After the step"));
}

}  // namespace

Q_DECLARE_METATYPE(Step)

class tst_organizerKeepsTheLocks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void init() { utility::setBuild(utility::Build::Kelvey); }
    void cleanup() { utility::setBuild(utility::Build::Kelvey); }

    void lookingLeavesTheLocks_data();
    void lookingLeavesTheLocks();
    void copiesHoldTheWholeDatabase_data();
    void copiesHoldTheWholeDatabase();
    void takingTheFilesAwayIsRefused_data();
    void takingTheFilesAwayIsRefused();
};

void tst_organizerKeepsTheLocks::lookingLeavesTheLocks_data()
{
    QTest::addColumn<Step>("look");
    QTest::newRow("every file's type and icon") << Step([](Organizer &o) {
        for (const QString &file : {o.db, o.shm, o.wal, QFileInfo(o.db).path() + "/album.png"}) {
            o.clickRow(file);
            QCOMPARE(lblFileName(o.w)->text(), QFileInfo(file).fileName());
            QVERIFY2(!lblType(o.w)->text().isEmpty(), qPrintable(file));
            QVERIFY2(!picIcon(o.w)->pixmap().isNull(), qPrintable(file));
        }
    });
    QTest::newRow("the database previewed, with its properties") << Step([](Organizer &o) {
        o.clickRow(o.db);
        Organizer::clickTool(SSActiveToolBars2(o.w), "ID_Properties");
        QVERIFY(FrmProp(o.w)->isVisible());
        QCOMPARE(lblFileName1(o.w)->text(), QStringLiteral("vazazuzada.dll"));
        QVERIFY(!LblFType(o.w)->text().isEmpty());
    });
    QTest::newRow("the index previewed") << Step([](Organizer &o) {
        o.clickRow(o.shm);
        QCOMPARE(lblFileName(o.w)->text(), QStringLiteral("vazazuzada.dll-shm"));
    });
    QTest::newRow("thumbnails of the folder") << Step([](Organizer &o) {
        o.saveMenuItem("ListThumb");
        QVERIFY(Picture1(o.w)->isVisible());
        QTRY_VERIFY(!o.w->thumbnailsLoading());
        QCOMPARE(o.w->thumbnailCount(), 1);
        QCOMPARE(Picture1(o.w)->model()->index(0, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("album.png"));
    });
    QTest::newRow("folder properties") << Step([](Organizer &o) {
        o.folderMenuItem(QFileInfo(o.db).path(), "ID_FolderPro");
        QVERIFY(pnlFolder(o.w)->isVisible());
        QCOMPARE(txtFolderLocation(o.w)->text(), QFileInfo(o.db).path());
        QVERIFY(lblFolderContains(o.w)->text().contains("Files"));
    });
}

void tst_organizerKeepsTheLocks::lookingLeavesTheLocks()
{
    QFETCH(Step, look);
    testing::Sandbox sandbox;
    Organizer o(sandbox, Organizer::Listing::ProgramFolder);
    if (QTest::currentTestFailed())
        return;
    // Listing the folder previews its first file by itself; the locks survive that too.
    QCOMPARE(lblFileName(o.w)->text(), QStringLiteral("album.png"));
    verifyTheEngineKeepsItsFiles(o);
    look(o);
    verifyTheEngineKeepsItsFiles(o);
}

void tst_organizerKeepsTheLocks::copiesHoldTheWholeDatabase_data()
{
    QTest::addColumn<bool>("above");  // the folder above the program folder is listed
    QTest::addColumn<Step>("copy");
    QTest::addColumn<QString>("copied");  // where the copy is, under the backup folder
    QTest::newRow("copy and paste") << false << Step([](Organizer &o) {
        o.clickRow(o.db);
        Organizer::clickTool(SSActiveToolBars2(o.w), "ID_Copy");
        o.list(o.backup);
        writeTheLastRow();
        Organizer::clickTool(SSActiveToolBars2(o.w), "ID_Paste");
    }) << "vazazuzada.dll";
    // The panel copies every file listed: the log and the index are refused, said once.
    QTest::newRow("copy panel") << false << Step([](Organizer &o) {
        o.saveMenuItem("ID_SelectedToFolder");
        QVERIFY(SSPanel1(o.w)->isVisible());
        QVERIFY(optCopy(o.w)->isChecked());
        chooseFolderWith(o, BrowseFolder4(o.w), o.backup);
        writeTheLastRow();
        QTest::mouseClick(SSCommand10(o.w), Qt::LeftButton);
        QCOMPARE(o.box.prompts.messages().size(), 1);
        QVERIFY2(o.lastMessage().contains("vazazuzada.dll-wal") && o.lastMessage().contains("vazazuzada.dll-shm"),
                 qPrintable(o.lastMessage()));
        QVERIFY(QFileInfo::exists(o.backup + "/album.png"));
    }) << "vazazuzada.dll";
    QTest::newRow("save to folders") << false << Step([](Organizer &o) {
        o.markRow(o.db);
        withModal([&] { o.fileMenuItem("AutoSavetoFolder"); }, [&](QWidget *modal) {
            auto *save = qobject_cast<FrmFMSaveFolder *>(modal);
            QVERIFY(save);
            chooseFolderWith(o, BrowseFolder1(save), o.backup);
            QCOMPARE(cboFolderWise(save)->currentText(), QStringLiteral("Ext"));
            writeTheLastRow();
            QTest::mouseClick(SSCommand9(save), Qt::LeftButton);
        });
        QVERIFY2(o.lastMessage().contains("is completed"), qPrintable(o.lastMessage()));
    }) << "dll/vazazuzada.dll";
    QTest::newRow("mass rename into copies") << false << Step([](Organizer &o) {
        o.markRow(o.db);
        withModal([&] { o.fileMenuItem("RenameMultiple"); }, [&](QWidget *modal) {
            auto *rename = qobject_cast<FrmFMRename *>(modal);
            QVERIFY(rename);
            QTest::mouseClick(optCopyRename(rename), Qt::LeftButton);
            chooseFolderWith(o, BrowseFolder2(rename), o.backup);
            QTest::mouseClick(Combo1(rename)->lineEdit(), Qt::LeftButton);
            testing::typeKeys(Combo1(rename)->lineEdit(), "Ext");
            writeTheLastRow();
            QTest::mouseClick(CmdSave(rename), Qt::LeftButton);
        });
        QVERIFY2(o.lastMessage().contains("is completed"), qPrintable(o.lastMessage()));
    }) << "dll-vazazuzada.dll";
    // The program folder copied as a folder: its database comes whole, its log and
    // index are the engine's and stay behind.
    QTest::newRow("the program folder copied") << true << Step([](Organizer &o) {
        o.folderMenuItem(QFileInfo(o.db).path(), "ID_Copy");
        o.clickNode(o.backup);
        writeTheLastRow();
        o.folderMenuItem(o.backup, "ID_Paste");
        QVERIFY2(o.lastMessage().startsWith("Copied folder"), qPrintable(o.lastMessage()));
    }) << "home/vazazuzada.dll";
}

void tst_organizerKeepsTheLocks::copiesHoldTheWholeDatabase()
{
    QFETCH(bool, above);
    QFETCH(Step, copy);
    QFETCH(QString, copied);
    testing::Sandbox sandbox;
    Organizer o(sandbox, above ? Organizer::Listing::FolderAbove : Organizer::Listing::ProgramFolder);
    if (QTest::currentTestFailed())
        return;
    copy(o);
    const QString target = QDir::cleanPath(o.backup + "/" + copied);
    QVERIFY2(QFileInfo(target).isFile(), qPrintable(target));
    QVERIFY(!QFileInfo::exists(target + "-wal"));
    QVERIFY(!QFileInfo::exists(target + "-shm"));
    QCOMPARE(rowsIn(target, kLastRow, true), 1);
    verifyTheEngineKeepsItsFiles(o);
    // The row came from the log: the database file's own bytes, as a plain copy would
    // have taken them, do not hold it even now.
    QTemporaryDir plain;
    QFile bytes(plain.filePath("bytes.dll"));
    QVERIFY(bytes.open(QIODevice::WriteOnly));
    QByteArray data = platform::readFile(o.db);
    QVERIFY(data.startsWith("SQLite format 3"));
    // Read as a file without a log.
    data[18] = 1;
    data[19] = 1;
    bytes.write(data);
    bytes.close();
    QCOMPARE(rowsIn(bytes.fileName(), kLastRow), 0);
}

void tst_organizerKeepsTheLocks::takingTheFilesAwayIsRefused_data()
{
    QTest::addColumn<bool>("dravo");  // a command that only Dravo's organizer has
    QTest::addColumn<bool>("above");  // the folder above the program folder is listed
    QTest::addColumn<Step>("take");
    QTest::addColumn<QString>("named");    // the file the refusal names
    QTest::addColumn<QString>("notMade");  // what the step would have made, under the sandbox

    const bool kelvey = false, dravo = true;
    const bool programFolder = false, folderAbove = true;
    const auto deleteRow = [](const QString Organizer::*file) {
        return Step([file](Organizer &o) {
            o.clickRow(o.*file);
            o.box.prompts.answers.enqueue(Answer::Yes);
            Organizer::clickTool(SSActiveToolBars2(o.w), "ID_Del");
            QVERIFY(o.box.desktop.trashed.isEmpty());
        });
    };
    const auto pasteRow = [](const QString Organizer::*file, const QString &tool) {
        return Step([file, tool](Organizer &o) {
            o.clickRow(o.*file);
            Organizer::clickTool(SSActiveToolBars2(o.w), tool);
            o.list(o.backup);
            Organizer::clickTool(SSActiveToolBars2(o.w), "ID_Paste");
        });
    };
    const auto typedName = [](const QString &name) {
        return [name](QWidget *modal) {
            auto *input = qobject_cast<ui::frmInput *>(modal);
            QVERIFY(input);
            QTest::mouseClick(testing::control<QLineEdit>(input, "Text1"), Qt::LeftButton);
            testing::typeKeys(testing::control<QLineEdit>(input, "Text1"), name);
            QTest::mouseClick(testing::control<QPushButton>(input, "SSCommand2"), Qt::LeftButton);
        };
    };

    QTest::newRow("database deleted") << kelvey << programFolder << deleteRow(&Organizer::db) << "vazazuzada.dll"
                                      << "";
    QTest::newRow("log deleted") << kelvey << programFolder << deleteRow(&Organizer::wal) << "vazazuzada.dll-wal"
                                 << "";
    QTest::newRow("database cut and pasted") << kelvey << programFolder << pasteRow(&Organizer::db, "ID_Cut")
                                             << "vazazuzada.dll" << "c/Backup/vazazuzada.dll";
    QTest::newRow("index copied alone") << kelvey << programFolder << pasteRow(&Organizer::shm, "ID_Copy")
                                        << "vazazuzada.dll-shm" << "c/Backup/vazazuzada.dll-shm";
    QTest::newRow("log copied alone") << kelvey << programFolder << pasteRow(&Organizer::wal, "ID_Copy")
                                      << "vazazuzada.dll-wal" << "c/Backup/vazazuzada.dll-wal";
    // An old copy pasted over the database in use, the user answering Replace.
    QTest::newRow("database replaced by a paste") << kelvey << programFolder << Step([](Organizer &o) {
        QFile old(o.backup + "/vazazuzada.dll");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an old copy");
        old.close();
        o.list(o.backup);
        o.clickRow(o.backup + "/vazazuzada.dll");
        Organizer::clickTool(SSActiveToolBars2(o.w), "ID_Copy");
        o.list(QFileInfo(o.db).path());
        o.box.prompts.answers.enqueue(Answer::Yes);
        Organizer::clickTool(SSActiveToolBars2(o.w), "ID_Paste");
        QVERIFY(o.box.prompts.messages().size() >= 2);
    }) << "vazazuzada.dll" << "";
    QTest::newRow("database renamed") << dravo << programFolder << Step([typedName](Organizer &o) {
        o.clickRow(o.db);
        withModal([&] { Organizer::clickTool(SSActiveToolBars2(o.w), "ID_Rename"); }, typedName("old.dll"));
    }) << "vazazuzada.dll" << "home/old.dll";
    QTest::newRow("database renamed by the mass rename") << kelvey << programFolder << Step([](Organizer &o) {
        o.markRow(o.db);
        withModal([&] { o.fileMenuItem("RenameMultiple"); }, [&](QWidget *modal) {
            auto *rename = qobject_cast<FrmFMRename *>(modal);
            QVERIFY(rename);
            QTest::mouseClick(Combo1(rename)->lineEdit(), Qt::LeftButton);
            testing::typeKeys(Combo1(rename)->lineEdit(), "Ext");
            QTest::mouseClick(CmdSave(rename), Qt::LeftButton);
        });
    }) << "vazazuzada.dll" << "home/dll-vazazuzada.dll";
    QTest::newRow("program folder deleted") << dravo << programFolder << Step([](Organizer &o) {
        o.box.prompts.answers.enqueue(Answer::Yes);
        o.folderMenuItem(QFileInfo(o.db).path(), "ID_Delete");
        QVERIFY(o.box.desktop.trashed.isEmpty());
    }) << "vazazuzada.dll" << "";
    QTest::newRow("program folder renamed") << dravo << programFolder << Step([typedName](Organizer &o) {
        withModal([&] { o.folderMenuItem(QFileInfo(o.db).path(), "ID_RenameFolder"); }, typedName("olvane-old"));
    }) << "vazazuzada.dll" << "olvane-old";
    QTest::newRow("program folder cut and pasted") << kelvey << folderAbove << Step([](Organizer &o) {
        o.folderMenuItem(QFileInfo(o.db).path(), "ID_Cut");
        o.folderMenuItem(o.backup, "ID_Paste");
    }) << "vazazuzada.dll" << "c/Backup/home";
}

void tst_organizerKeepsTheLocks::takingTheFilesAwayIsRefused()
{
    QFETCH(bool, dravo);
    QFETCH(bool, above);
    QFETCH(Step, take);
    QFETCH(QString, named);
    QFETCH(QString, notMade);
    if (dravo)
        utility::setBuild(utility::Build::Dravo);
    testing::Sandbox sandbox;
    Organizer o(sandbox, above ? Organizer::Listing::FolderAbove : Organizer::Listing::ProgramFolder);
    if (QTest::currentTestFailed())
        return;
    take(o);
    // Said, naming the file and why.
    QVERIFY2(o.lastMessage().contains("\"" + named + "\"") && o.lastMessage().contains("this program has open"),
             qPrintable(o.lastMessage()));
    if (!notMade.isEmpty())
        QVERIFY(!QFileInfo::exists(QFileInfo(sandbox.programFolder()).path() + "/" + notMade));
    verifyTheEngineKeepsItsFiles(o);
}

QTEST_MAIN(tst_organizerKeepsTheLocks)
#include "tst_organizerKeepsTheLocks.moc"
