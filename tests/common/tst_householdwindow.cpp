#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "common/ui/DateBox.h"
#include "common/ui/HouseholdWindow.h"
#include "householdDriver.h"
#include "platform/Services.h"
#include "testutils.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>

namespace {

QSqlRecord householdRow()
{
    const auto row = db::firstRow(db::openUserDatabase()->sql(), "select * from cnt_user order by rowid");
    return row.value_or(QSqlRecord());
}

// The window over a parent, opened by its button; what the test does while it is open.
void whileOpen(QPushButton *button, const std::function<void(ui::HouseholdWindow &)> &act)
{
    QTimer::singleShot(0, [&] {
        if (auto *window = qobject_cast<ui::HouseholdWindow *>(QApplication::activeModalWidget()))
            act(*window);
        if (QWidget *still = QApplication::activeModalWidget())
            still->hide();
    });
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace

class tst_householdwindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void namesTheHousehold();
    void keepsWhatElseTheRowHolds();
    void leavingWithChangesAsks_data();
    void leavingWithChangesAsks();
    void unwritableDatabaseIsSaid();
    void birthdaysTypedWithTheKeys();
    void typedBirthdaysAreStored_data();
    void typedBirthdaysAreStored();
};

// Names in any script, apostrophes and all, stored as typed in the first row; the
// window opens again on what is stored.
void tst_householdwindow::namesTheHousehold()
{
    testing::Sandbox sandbox;
    QVERIFY(ui::HouseholdWindow::isEmpty());
    QWidget parent;
    int saved = 0;
    QPushButton *button = ui::householdButton(&parent, [&saved] { ++saved; });
    QCOMPARE(button->text(), QStringLiteral("Household…"));
    QVERIFY(testing::fillHousehold(button, {{"Siobhán O'Brien", QDate(1980, 6, 15)},
                                            {"Ελένη", QDate(1982, 2, 28)},
                                            {"花子", {}}}));
    QCOMPARE(saved, 1);
    QVERIFY(!ui::HouseholdWindow::isEmpty());
    const QSqlRecord row = householdRow();
    QCOMPARE(row.value("Name").toString(), QStringLiteral("Siobhán O'Brien"));
    QCOMPARE(row.value("M_BD").toString(), QStringLiteral("1980-06-15"));
    QCOMPARE(row.value("Spouse").toString(), QStringLiteral("Ελένη"));
    QCOMPARE(row.value("Sp_BD").toString(), QStringLiteral("1982-02-28"));
    QCOMPARE(row.value("Kid1").toString(), QStringLiteral("花子"));
    QVERIFY(row.value("Kid1_BD").isNull());
    QCOMPARE(row.value("Kid2").toString(), QString());

    ui::HouseholdWindow again;
    QCOMPARE(again.names[0]->text(), QStringLiteral("Siobhán O'Brien"));
    QCOMPARE(again.birthdays[1]->value(), QDate(1982, 2, 28));
    QVERIFY(again.birthdays[2]->isEmpty());
}

// A row that holds the household's city keeps it; a second row is never read.
void tst_householdwindow::keepsWhatElseTheRowHolds()
{
    testing::Sandbox sandbox;
    auto database = db::openUserDatabase();
    QVERIFY(db::execute(database->sql(), "insert into cnt_user (Name, h_city) values ('', 'Bristol')"));
    QVERIFY(db::execute(database->sql(), "insert into cnt_user (Name) values ('Second row')"));
    QVERIFY(ui::HouseholdWindow::isEmpty());
    QWidget parent;
    QVERIFY(testing::fillHousehold(ui::householdButton(&parent, {}), {{"Asha", {}}, {"Ravi", {}}}));
    const QSqlRecord row = householdRow();
    QCOMPARE(row.value("Name").toString(), QStringLiteral("Asha"));
    QCOMPARE(row.value("h_city").toString(), QStringLiteral("Bristol"));
    QSqlQuery q(database->sql());
    QVERIFY(q.exec("select count(*) from cnt_user") && q.next());
    QCOMPARE(q.value(0).toInt(), 2);
}

void tst_householdwindow::leavingWithChangesAsks_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<bool>("leave");  // the answer
    QTest::newRow("Cancel, nothing typed") << "cancel" << false << false;
    QTest::newRow("Esc, typed, stays") << "esc" << true << false;
    QTest::newRow("close box, typed, stays") << "close" << true << false;
    QTest::newRow("Cancel, typed, leaves") << "cancel" << true << true;
}

void tst_householdwindow::leavingWithChangesAsks()
{
    QFETCH(QString, way);
    QFETCH(bool, typed);
    QFETCH(bool, leave);
    testing::Sandbox sandbox;
    sandbox.prompts.answers << (leave ? platform::Prompts::Answer::Yes : platform::Prompts::Answer::No);
    QWidget parent;
    bool stillOpen = false;
    whileOpen(ui::householdButton(&parent, {}), [&](ui::HouseholdWindow &window) {
        if (typed)
            QTest::keyClicks(window.names[0], "Asha");
        if (way == "cancel")
            QTest::mouseClick(window.cmdCancel, Qt::LeftButton);
        else if (way == "esc")
            QTest::keyClick(window.names[0], Qt::Key_Escape);
        else
            window.close();
        stillOpen = window.isVisible();
    });
    QCOMPARE(sandbox.prompts.messages().size(), typed ? 1 : 0);
    QCOMPARE(stillOpen, typed && !leave);
    QVERIFY(ui::HouseholdWindow::isEmpty());
}

void tst_householdwindow::unwritableDatabaseIsSaid()
{
    testing::Sandbox sandbox;
    db::openUserDatabase();
    QVERIFY(QFile::setPermissions(db::userDatabasePath(), QFile::ReadOwner));
    QWidget parent;
    int saved = 0;
    bool stillOpen = false;
    whileOpen(ui::householdButton(&parent, [&saved] { ++saved; }), [&](ui::HouseholdWindow &window) {
        QTest::keyClicks(window.names[0], "Asha");
        QTest::mouseClick(window.cmdSave, Qt::LeftButton);
        stillOpen = window.isVisible();
        sandbox.prompts.answers << platform::Prompts::Answer::Yes;
    });
    QVERIFY(stillOpen);
    QCOMPARE(saved, 0);
    // Said when the window read the file, and again by the Save that did not happen.
    QCOMPARE(sandbox.prompts.messages().size(), 2);
    QVERIFY(sandbox.prompts.messages()[1].startsWith("The household could not be saved."));
    QVERIFY(sandbox.prompts.messages()[1].contains("is read-only"));
}

// Tab leaves an empty birthday as it leaves a name, and digits typed into an empty
// birthday go into its day, not lost.
void tst_householdwindow::birthdaysTypedWithTheKeys()
{
    testing::Sandbox sandbox;
    QWidget parent;
    QPushButton *button = ui::householdButton(&parent, {});
    whileOpen(button, [](ui::HouseholdWindow &window) {
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.names[0]->setFocus();
        QTest::keyClicks(window.names[0], "Asha");
        QTest::keyClick(window.names[0], Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window.birthdays[0]);
        QTest::keyClick(window.birthdays[0], Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window.names[1]);
        QTest::keyClicks(window.names[1], "Ravi");
        QTest::keyClick(window.names[1], Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window.birthdays[1]);
        QTest::keyClicks(window.birthdays[1], "29");
        const QDate today = platform::services().process().today();
        QCOMPARE(window.birthdays[1]->value(), QDate(today.year(), today.month(), 29));
        QTest::mouseClick(window.cmdSave, Qt::LeftButton);
    });
    const QSqlRecord row = householdRow();
    QCOMPARE(row.value("Name").toString(), QStringLiteral("Asha"));
    QVERIFY(row.value("M_BD").isNull());
    QCOMPARE(row.value("Spouse").toString(), QStringLiteral("Ravi"));
    const QDate today = platform::services().process().today();
    QCOMPARE(row.value("Sp_BD").toString(), QDate(today.year(), today.month(), 29).toString(Qt::ISODate));
}

void tst_householdwindow::typedBirthdaysAreStored_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("stored");
    QTest::newRow("as the box shows it") << "29 Feb-1988" << QDate(1988, 2, 29);
    QTest::newRow("blanks between") << "29 Feb 1988" << QDate(1988, 2, 29);
    QTest::newRow("slashes and a month number") << "29/02/1988" << QDate(1988, 2, 29);
    QTest::newRow("one-digit day") << "3 Mar 2015" << QDate(2015, 3, 3);
    QTest::newRow("full stops") << "05.11.1961" << QDate(1961, 11, 5);
    QTest::newRow("two-digit year") << "5 nov 61" << QDate(1961, 11, 5);
    QTest::newRow("no such day: said, box stays empty") << "31 Feb 1988" << QDate();
    QTest::newRow("no date: said") << "soon" << QDate();
}

// A birthday typed into the empty box, as a user types a date, is the date stored.
void tst_householdwindow::typedBirthdaysAreStored()
{
    QFETCH(QString, typed);
    QFETCH(QDate, stored);
    testing::Sandbox sandbox;
    QWidget parent;
    whileOpen(ui::householdButton(&parent, {}), [&](ui::HouseholdWindow &window) {
        QTest::keyClicks(window.names[0], "Asha");
        QTest::mouseClick(window.birthdays[0], Qt::LeftButton);
        testing::typeKeys(window.birthdays[0], typed);
        QTest::keyClick(window.birthdays[0], Qt::Key_Tab);
        QTest::mouseClick(window.cmdSave, Qt::LeftButton);
    });
    QCOMPARE(householdRow().value("Name").toString(), QStringLiteral("Asha"));
    QCOMPARE(householdRow().value("M_BD").toString(), stored.toString(Qt::ISODate));
    QCOMPARE(sandbox.prompts.messages().size(), stored.isValid() ? 0 : 1);
    if (!stored.isValid())
        QVERIFY(sandbox.prompts.messages()[0].contains(typed));
}

QTEST_MAIN(tst_householdwindow)
#include "tst_householdwindow.moc"
