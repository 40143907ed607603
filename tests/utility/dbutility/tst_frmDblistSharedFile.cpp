// The database utility on a user database that another program shares: a choice value
// saved while another program writes waits its turn, says the file is busy when the
// wait runs out and stays typed for the same Save to store once; a user database that
// can only be read shows its links and values, and every change is refused at once,
// saying why, with the file left as it was.
#include "dbutilityFixture.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

using utility::MDIForm1;
using utility::frmDblist;

using namespace dbutilityfixture;

namespace {

void showChoices(frmDblist *w)
{
    clickTab(testing::control<QTabWidget>(w, "SSActiveTabs2"), 3);
    QCOMPARE(items(testing::control<QListWidget>(w, "lstSFields")), (QStringList{"A", "B"}));
}

void typeValue(frmDblist *w, const QString &text)
{
    QTest::mouseClick(testing::control<QLineEdit>(w, "TxtValue"), Qt::LeftButton);
    testing::control<QLineEdit>(w, "TxtValue")->selectAll();
    testing::typeKeys(testing::control<QLineEdit>(w, "TxtValue"), text);
}

}  // namespace

class tst_frmDblistSharedFile : public QObject {
    Q_OBJECT

private slots:
    void busyFileKeepsTheValueTyped();
    void readOnlyFileShowsTheValuesAndRefusesChanges_data();
    void readOnlyFileShowsTheValuesAndRefusesChanges();
};

// A value added to A and saved while another program writes: said to be busy, the value
// stays typed with Save at hand and nothing is stored; once the other program is done
// the same Save stores it, once, and a window opened anew shows it.
void tst_frmDblistSharedFile::busyFileKeepsTheValueTyped()
{
    testing::Sandbox sandbox;
    const ChoicesFiles files = linkChoicesFiles(sandbox);
    Window w;
    delete w.w;
    w.w = openChoicesWindow(files);
    QVERIFY(QTest::qWaitForWindowExposed(w.w));
    showChoices(w.w);
    QCOMPARE(items(testing::control<QListWidget>(w, "LstValue")), (QStringList{"Apple", "Apricot"}));
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdAddValue"), Qt::LeftButton);
    typeValue(w.w, QStringLiteral("Quince"));
    {
        testing::HeldFile other(db::userDatabasePath());
        QVERIFY(other.isHeld());
        sandbox.sound.played.clear();
        QTest::mouseClick(testing::control<QPushButton>(w, "CmdSaveValue"), Qt::LeftButton);
        QCOMPARE(sandbox.prompts.messages().size(), 1);
        const QString said = sandbox.prompts.messages().first();
        QVERIFY2(said.startsWith("The value \"Quince\" could not be saved in the user database."), qPrintable(said));
        QVERIFY2(said.contains(QDir::toNativeSeparators(db::userDatabasePath()) + " is busy"), qPrintable(said));
        QVERIFY(sandbox.sound.played.isEmpty());
        QCOMPARE(testing::control<QLineEdit>(w, "TxtValue")->text(), QStringLiteral("Quince"));
        QVERIFY(!testing::control<QLineEdit>(w, "TxtValue")->isReadOnly());
        QVERIFY(!testing::control<QPushButton>(w, "CmdSaveValue")->isHidden());
        QCOMPARE(storedChoices(files.access, "Table1", "A"), (QStringList{"Apple", "Apricot"}));
    }
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdSaveValue"), Qt::LeftButton);
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY(testing::control<QPushButton>(w, "CmdSaveValue")->isHidden());
    QCOMPARE(sounds(sandbox.sound), QStringList{"save.wav"});
    clickRow(testing::control<QListWidget>(w, "lstSFields"), 1);
    QCOMPARE(items(testing::control<QListWidget>(w, "LstValue")), QStringList{"Cherry"});
    w->close();

    delete w.w;
    w.w = new frmDblist;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.w));
    showChoices(w.w);
    QCOMPARE(items(testing::control<QListWidget>(w, "LstValue")), (QStringList{"Apple", "Apricot", "Quince"}));
    QCOMPARE(storedChoices(files.access, "Table1", "A"), (QStringList{"Apple", "Apricot", "Quince"}));
}

void tst_frmDblistSharedFile::readOnlyFileShowsTheValuesAndRefusesChanges_data()
{
    QTest::addColumn<QString>("readOnly");  // the file or its folder
    QTest::addColumn<QString>("way");
    for (const char *readOnly : {"file", "folder"})
        for (const char *way : {"Add value", "Edit value", "Delete value", "Clear All", "Auto-fill", "Add link",
                                "Delete link"})
            QTest::addRow("%s, %s", readOnly, way) << QString::fromLatin1(readOnly) << QString::fromLatin1(way);
}

// The file or its folder read-only: the links and the field's values are shown, and
// each change says at once what is wrong with which file, before anything is typed or
// asked; the values stay as they are, the file as it was.
void tst_frmDblistSharedFile::readOnlyFileShowsTheValuesAndRefusesChanges()
{
    QFETCH(QString, readOnly);
    QFETCH(QString, way);
    testing::Sandbox sandbox;
    const ChoicesFiles files = linkChoicesFiles(sandbox);
    // Shown once while it can be written: the link's tables are registered.
    delete openChoicesWindow(files);
    MDIForm1::destroyInstance();
    const QString path = db::userDatabasePath();
    testing::ReadOnlyDatabase readOnlyDatabase(readOnly);
    QVERIFY(readOnlyDatabase.isReadOnly());
    {
        Window w;
        QVERIFY(QTest::qWaitForWindowExposed(w.w));
        QCOMPARE(gridColumn(testing::control<ui::FlexGrid>(w, "grdFavData"), QStringLiteral("dbname")), (QStringList{"family.mdb", "people.dbf"}));
        showChoices(w.w);
        QCOMPARE(items(testing::control<QListWidget>(w, "LstValue")), (QStringList{"Apple", "Apricot"}));
        const int said = int(sandbox.prompts.asked.size());
        sandbox.sound.played.clear();
        if (way == "Add value") {
            QTest::mouseClick(testing::control<QPushButton>(w, "CmdAddValue"), Qt::LeftButton);
        } else if (way == "Edit value") {
            clickRow(testing::control<QListWidget>(w, "LstValue"), 0);
            QTest::mouseClick(testing::control<QPushButton>(w, "CmdEditValue"), Qt::LeftButton);
        } else if (way == "Delete value") {
            clickRow(testing::control<QListWidget>(w, "LstValue"), 0);
            QTest::mouseClick(testing::control<QPushButton>(w, "CmdDelValue"), Qt::LeftButton);
        } else if (way == "Clear All") {
            QTest::mouseClick(testing::control<QPushButton>(w, "SSCommand4"), Qt::LeftButton);
        } else if (way == "Auto-fill") {
            QTest::mouseClick(testing::control<QPushButton>(w, "CmdAddDBField"), Qt::LeftButton);
            QVERIFY(!testing::control<QFrame>(w, "Frame1")->isHidden());
            testing::control<QComboBox>(w, "Combo1")->setFocus();
            testing::typeKeys(testing::control<QComboBox>(w, "Combo1")->lineEdit(), QStringLiteral("zodic-sign"));
            QTest::mouseClick(testing::control<QPushButton>(w, "SSCommand22"), Qt::LeftButton);
        } else if (way == "Add link") {
            QTest::mouseClick(testing::control<QPushButton>(w, "cmdAdd1"), Qt::LeftButton);
            QVERIFY(testing::control<QFrame>(w, "FrmSingleAdd")->isHidden());
        } else if (way == "Delete link") {
            QTest::mouseClick(testing::control<QPushButton>(w, "cmdDel"), Qt::LeftButton);
            QCOMPARE(gridColumn(testing::control<ui::FlexGrid>(w, "grdFavData"), QStringLiteral("dbname")), (QStringList{"family.mdb", "people.dbf"}));
        }
        QCOMPARE(sandbox.prompts.asked.size(), said + 1);
        const QString message = sandbox.prompts.messages().last();
        QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
        QVERIFY2(message.contains("read-only"), qPrintable(message));
        QVERIFY(message.endsWith("Nothing can be added or changed in the database utility until this is put right."));
        QVERIFY(sandbox.sound.played.isEmpty());
        QVERIFY(testing::control<QLineEdit>(w, "TxtValue")->isReadOnly());
        QVERIFY(testing::control<QPushButton>(w, "CmdSaveValue")->isHidden());
        QCOMPARE(items(testing::control<QListWidget>(w, "LstValue")), (QStringList{"Apple", "Apricot"}));
        w->close();
    }
    QVERIFY(readOnlyDatabase.restore());
    QVERIFY(readOnlyDatabase.unchanged());
    QCOMPARE(storedChoices(files.access, "Table1", "A"), (QStringList{"Apple", "Apricot"}));
}

QTEST_MAIN(tst_frmDblistSharedFile)
#include "tst_frmDblistSharedFile.moc"
