// The notebook on a register that another program shares: a save or a folder scan
// while another program is writing waits its turn, says the file is busy when the wait
// runs out and keeps what was typed for the same command to store once; a register
// that can only be read is listed and searched, and every command that would write it
// is refused at once, saying why, with the file left as it was.
#include "notebookFixture.h"

#include "common/richtext/RtfFiles.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTextEdit>
#include <QTextDocument>

using namespace notebookfixture;
using utility::FormNotes;

namespace {

QString folder()
{
    return platform::services().paths().driveC() + QStringLiteral("/Notes");
}

QString note(const QString &name)
{
    return folder() + QLatin1Char('/') + name + QStringLiteral(".rtf");
}

// Alpha and Bravo, notes by Ann holding "<name> text".
void addNotes()
{
    QDir().mkpath(folder());
    for (const QString &name : {QStringLiteral("Alpha"), QStringLiteral("Bravo")}) {
        QTextDocument doc;
        doc.setPlainText(name + QStringLiteral(" text"));
        richtext::saveRtfFile(note(name), doc);
        addDocument({{"DocumentName", name},
                     {"ext", "rtf"},
                     {"Path", note(name)},
                     {"DocType", "Notes"},
                     {"Category1", "Home"},
                     {"Author", "Ann"},
                     {"Version", "1"},
                     {"Date", "2024-03-05"},
                     {"mDate", "2024-03-06"}});
    }
}

QString registerField(const QString &name, const QString &fieldName)
{
    const auto row = db::firstRow(db::openUserDatabaseOrReadOnly()->sql(),
                                  QStringLiteral("select * from ov_notesdairy1 where \"DocumentName\" = ?"), {name});
    return row ? row->value(fieldName).toString() : QStringLiteral("(no row)");
}

int rowsOfPath(const QString &path)
{
    const auto row = db::firstRow(db::openUserDatabase()->sql(),
                                  QStringLiteral("select count(*) from ov_notesdairy1 where \"Path\" = ?"), {path});
    return row ? row->value(0).toInt() : -1;
}

void showDocument(FormNotes *w, const QString &name)
{
    auto *grid1 = testing::control<ui::FlexGrid>(w, "grid1");
    clickRow(grid1, int(column(grid1, "DocumentName").indexOf(name)) + grid1->FixedRows());
}

void typeOver(QLineEdit *box, const QString &text)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

bool isBusyMessage(const QString &text)
{
    return text.contains(QDir::toNativeSeparators(db::userDatabasePath()) + QStringLiteral(" is busy"));
}

}  // namespace

class tst_FormNotesSharedFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup() { closeWindows(); }

    void busyRegisterKeepsThePropertiesTyped();
    void busyRegisterKeepsTheScanToLink();
    void readOnlyRegisterRefusesWritesAtOnce_data();
    void readOnlyRegisterRefusesWritesAtOnce();
    void readOnlyRegisterIsSearchedAsItStands();
};

// A new author typed and saved while another program writes: the save waits, says the
// file is busy and stays in edit mode with the typing, nothing renamed or stored; once
// the other program is done the same Save stores it, once.
void tst_FormNotesSharedFile::busyRegisterKeepsThePropertiesTyped()
{
    testing::Sandbox sandbox;
    addNotes();
    FormNotes *w = openNotebook();
    showDocument(w, "Alpha");
    clickTab(testing::control<QTabBar>(w, "SSActiveTabs2"), "Properties");
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdEdit"), Qt::LeftButton);
    typeOver(testing::control<QLineEdit>(w, "TxtAuthor"), "Zoe");
    typeOver(testing::control<QLineEdit>(w, "LblDocName"), "Alpha2.rtf");
    {
        testing::HeldFile other(db::userDatabasePath());
        QVERIFY(other.isHeld());
        sandbox.sound.played.clear();
        QTest::mouseClick(testing::control<QPushButton>(w, "CmdSave"), Qt::LeftButton);
        QCOMPARE(sandbox.prompts.messages().size(), 1);
        const QString said = sandbox.prompts.messages().first();
        QVERIFY2(said.startsWith("The document's properties could not be saved."), qPrintable(said));
        QVERIFY2(isBusyMessage(said), qPrintable(said));
        QVERIFY(sandbox.sound.played.isEmpty());
        QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("Edit Mode"));
        QVERIFY(testing::control<QPushButton>(w, "CmdSave")->isVisible());
        QCOMPARE(testing::control<QLineEdit>(w, "TxtAuthor")->text(), QStringLiteral("Zoe"));
        QCOMPARE(testing::control<QLineEdit>(w, "LblDocName")->text(), QStringLiteral("Alpha2.rtf"));
        // The file keeps its name while its row cannot follow.
        QVERIFY(QFile::exists(note("Alpha")));
        QVERIFY(!QFile::exists(note("Alpha2")));
        QCOMPARE(registerField("Alpha", "Author"), QStringLiteral("Ann"));
    }
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdSave"), Qt::LeftButton);
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("View Mode"));
    QVERIFY(soundName(sandbox.sound.played.last()).compare("save.wav", Qt::CaseInsensitive) == 0);
    showDocument(w, "Bravo");
    QVERIFY(w->close());

    w = openNotebook();
    QCOMPARE(column(testing::control<ui::FlexGrid>(w, "grid1"), "DocumentName"), (QStringList{"Alpha2", "Bravo"}));
    QCOMPARE(registerField("Alpha2", "Author"), QStringLiteral("Zoe"));
    QCOMPARE(registerField("Alpha2", "Path"), note("Alpha2"));
    QCOMPARE(registerField("Bravo", "Author"), QStringLiteral("Ann"));
    QVERIFY(QFile::exists(note("Alpha2")));
    QVERIFY(!QFile::exists(note("Alpha")));
}

// The scan of a folder whose files are linked while another program writes: the look-up
// of what is registered and the new rows wait as one write, which says the file is busy
// when the wait runs out and links nothing; the panel stays with its folder, and the
// same Scan links each file once.
void tst_FormNotesSharedFile::busyRegisterKeepsTheScanToLink()
{
    testing::Sandbox sandbox;
    addNotes();
    const QString scanned = sandbox.driveC() + QStringLiteral("/Scanned");
    QDir().mkpath(scanned + "/Deeper");
    for (const QString &name : {QStringLiteral("/minutes.txt"), QStringLiteral("/Deeper/plan.rtf")}) {
        QFile f(scanned + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("text");
    }
    FormNotes *w = openNotebook();
    auto *ssTab1 = testing::control<QTabBar>(w, "ssTab1");
    auto *FrmScan = testing::control<QFrame>(w, "FrmScan");
    auto *FolderView = testing::control<QLineEdit>(w, "FolderView");
    auto *CmdScan = testing::control<QPushButton>(w, "CmdScan");
    QVERIFY(ssTab1 && FrmScan && FolderView && CmdScan);
    clickTab(ssTab1, "Folder View");
    clickBandButton(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), "file");
    QVERIFY(FrmScan->isVisible());
    QTest::mouseClick(FolderView, Qt::LeftButton);
    QTest::keyClicks(FolderView, scanned);
    {
        testing::HeldFile other(db::userDatabasePath());
        QVERIFY(other.isHeld());
        QTest::mouseClick(CmdScan, Qt::LeftButton);
        QCOMPARE(sandbox.prompts.messages().size(), 1);
        const QString said = sandbox.prompts.messages().first();
        QVERIFY2(said.startsWith("The files found could not be linked."), qPrintable(said));
        QVERIFY2(isBusyMessage(said), qPrintable(said));
        QVERIFY(FrmScan->isVisible());
        QCOMPARE(FolderView->text(), scanned);
        QCOMPARE(rowsOfPath(scanned + "/minutes.txt"), 0);
    }
    QTest::mouseClick(CmdScan, Qt::LeftButton);
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    clickTab(ssTab1, "List View");
    QCOMPARE(column(testing::control<ui::FlexGrid>(w, "grid1"), "DocumentName"), (QStringList{"Alpha", "Bravo", "minutes", "plan"}));
    QVERIFY(w->close());

    openNotebook();
    QCOMPARE(rowsOfPath(scanned + "/minutes.txt"), 1);
    QCOMPARE(rowsOfPath(scanned + "/Deeper/plan.rtf"), 1);
    QCOMPARE(rowsOfPath(note("Alpha")), 1);
}

void tst_FormNotesSharedFile::readOnlyRegisterRefusesWritesAtOnce_data()
{
    QTest::addColumn<QString>("readOnly");  // the file or its folder
    QTest::addColumn<QString>("way");
    for (const char *readOnly : {"file", "folder"})
        for (const char *way : {"Edit properties", "Link Doc", "Scan", "Delete All", "Edit Document", "Remove",
                                "Quick Note", "Keyword"})
            QTest::addRow("%s, %s", readOnly, way) << QString::fromLatin1(readOnly) << QString::fromLatin1(way);
}

// The file or its folder read-only: the notebook lists the register all the same, and
// each command that would write it says at once what is wrong with which file, before
// anything is typed or asked; the window stays viewing, the file as it was.
void tst_FormNotesSharedFile::readOnlyRegisterRefusesWritesAtOnce()
{
    QFETCH(QString, readOnly);
    QFETCH(QString, way);
    testing::Sandbox sandbox;
    addNotes();
    const QString path = db::userDatabasePath();
    testing::ReadOnlyDatabase readOnlyDatabase(readOnly);
    QVERIFY(readOnlyDatabase.isReadOnly());
    {
        FormNotes *w = openNotebook();
        auto *grid1 = testing::control<ui::FlexGrid>(w, "grid1");
        auto *TxtAuthor = testing::control<QLineEdit>(w, "TxtAuthor");
        QVERIFY(grid1 && TxtAuthor);
        QCOMPARE(column(grid1, "DocumentName"), (QStringList{"Alpha", "Bravo"}));
        showDocument(w, "Alpha");
        QCOMPARE(w->textDocumentPath(), note("Alpha"));
        ui::ToolBars *bar = testing::control<ui::ToolBars>(w, "SSActiveToolBars1");
        const int said = int(sandbox.prompts.asked.size());
        if (way == "Edit properties") {
            clickTab(testing::control<QTabBar>(w, "SSActiveTabs2"), "Properties");
            QCOMPARE(TxtAuthor->text(), QStringLiteral("Ann"));
            QTest::mouseClick(testing::control<QPushButton>(w, "CmdEdit"), Qt::LeftButton);
            QVERIFY(TxtAuthor->isReadOnly());
            QVERIFY(!testing::control<QPushButton>(w, "CmdSave")->isVisible());
        } else if (way == "Link Doc") {
            clickBandButton(bar, "LinkDoc");
            QVERIFY(!testing::control<QFrame>(w, "Frame2")->isVisible());
        } else if (way == "Scan") {
            clickTab(testing::control<QTabBar>(w, "ssTab1"), "Folder View");
            clickBandButton(bar, "file");
            QVERIFY(!testing::control<QFrame>(w, "FrmScan")->isVisible());
        } else if (way == "Delete All") {
            chooseMenuItem(bar, "DelM", "DeleteAll");
            QVERIFY(!testing::control<QFrame>(w, "PnlDel")->isVisible());
        } else if (way == "Edit Document") {
            clickArrow(bar, "Edit");
            clickMenuItem(bar, "GridMenu", "New");
            QVERIFY(testing::control<QTextEdit>(w, "rtfText")->isReadOnly());
            QVERIFY(!testing::control<QPushButton>(w, "SSCommand1")->isVisible());
        } else if (way == "Remove") {
            chooseMenuItem(bar, "DelM", "ID_DelDoc");
            QCOMPARE(column(grid1, "DocumentName"), (QStringList{"Alpha", "Bravo"}));
        } else if (way == "Quick Note") {
            chooseMenuItem(bar, "SendM", "SideNote");
        } else if (way == "Keyword") {
            clickBandButton(testing::control<ui::ToolBars>(w, "SSActiveToolBars3"), "Keyword");
            QVERIFY(testing::control<QFrame>(w, "SSFrame2")->isVisible());
            QCOMPARE(testing::control<ui::FlexGrid>(w, "GridKey")->Editable(), ui::FlexGridData::flexEDNone);
        }
        if (way == "Keyword") {
            // The keywords are shown; they cannot be typed, so nothing is asked.
            QCOMPARE(sandbox.prompts.asked.size(), said);
        } else {
            QCOMPARE(sandbox.prompts.asked.size(), said + 1);
            const QString message = sandbox.prompts.messages().last();
            QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
            QVERIFY2(message.contains("read-only"), qPrintable(message));
            QVERIFY(message.endsWith("No document can be added or changed in the notebook until this is put right."));
        }
        QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("View Mode"));
        QVERIFY(sandbox.sound.played.isEmpty()
                || !soundName(sandbox.sound.played.last()).startsWith("save", Qt::CaseInsensitive));
        QVERIFY(w->close());
    }
    closeWindows();
    QVERIFY(readOnlyDatabase.restore());
    QVERIFY(readOnlyDatabase.unchanged());
    QCOMPARE(registerField("Alpha", "DocType"), QStringLiteral("Notes"));
}

// A register that can only be read is searched as it stands: the documents whose text
// changed since the last search are found by their words read afresh, never by the
// words the index kept of them before.
void tst_FormNotesSharedFile::readOnlyRegisterIsSearchedAsItStands()
{
    testing::Sandbox sandbox;
    addNotes();
    const auto setContent = [](const QString &name, const QString &content) {
        QVERIFY(db::execute(db::openUserDatabase()->sql(),
                            QStringLiteral("update ov_notesdairy1 set content = ? where DocumentName = ?"), {content, name}));
    };
    const auto search = [](FormNotes *w, const QString &text) {
        QTest::mouseClick(testing::control<QLineEdit>(w, "txtFind"), Qt::LeftButton);
        QTest::keyClick(testing::control<QLineEdit>(w, "txtFind"), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(testing::control<QLineEdit>(w, "txtFind"), Qt::Key_Delete);
        QTest::keyClicks(testing::control<QLineEdit>(w, "txtFind"), text);
        QTest::mouseClick(testing::control<QPushButton>(w, "CmdCntSearch"), Qt::LeftButton);
        return column(testing::control<ui::FlexGrid>(w, "grid1"), "DocumentName");
    };
    setContent("Alpha", "an apple pie");
    setContent("Bravo", "apple crumble");
    {
        // Searched once while the file can be written: the index holds both.
        FormNotes *w = openNotebook();
        chooseMenuItem(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), "SearchM", "SearchContent");
        QCOMPARE(search(w, "crumble"), QStringList{"Bravo"});
        QVERIFY(w->close());
    }
    closeWindows();
    setContent("Bravo", "plain cake");
    testing::ReadOnlyDatabase readOnlyDatabase(QStringLiteral("file"));
    QVERIFY(readOnlyDatabase.isReadOnly());
    {
        FormNotes *w = openNotebook();
        const int said = int(sandbox.prompts.asked.size());
        chooseMenuItem(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), "SearchM", "SearchContent");
        QCOMPARE(search(w, "crumble"), QStringList());
        QCOMPARE(search(w, "cake"), QStringList{"Bravo"});
        QCOMPARE(search(w, "apple"), QStringList{"Alpha"});
        QCOMPARE(search(w, "pl"), (QStringList{"Alpha", "Bravo"}));
        QCOMPARE(sandbox.prompts.asked.size(), said);
        QVERIFY(w->close());
    }
    closeWindows();
    QVERIFY(readOnlyDatabase.restore());
    QVERIFY(readOnlyDatabase.unchanged());
}

QTEST_MAIN(tst_FormNotesSharedFile)
#include "tst_FormNotesSharedFile.moc"
