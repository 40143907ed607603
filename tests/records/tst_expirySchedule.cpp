// The records' entries in the diary's schedule: the writers of one record, the copies
// of a whole module with their texts, and the removal by key prefix.
#include "common/schedule/ScheduleWriter.h"
#include "records/schedule/ExpirySchedule.h"
#include "records/schedule/ModuleCopies.h"
#include "recordsFixture.h"
#include "testutils.h"

#include <QLocale>
#include <QSqlField>
#include <QSqlRecord>

using namespace records::fixture;
namespace rs = records::schedule;

namespace {

// Fixed current day handed to the writers and copies, so results for records without a date do not
// depend on when the tests run. Less 30 days it gives 16 November 2026.
const QDate kToday(2026, 12, 16);

// A record of a module's table from field and value pairs.
QSqlRecord record(const QVariantMap &fields)
{
    // The map hands its fields over in key order, not in the order a row writes them, so code
    // under test has to look fields up by name.
    QSqlRecord r;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        // The field is appended before its value is set, because setting a value by a name the
        // record lacks has no effect. A plain QVariant() becomes a field whose value reads as
        // null, which is how the rows below state an empty column.
        r.append(QSqlField(it.key(), it.value().metaType()));
        r.setValue(it.key(), it.value());
    }
    return r;
}

// Expected texts get their dates from the same function the schedule module offers, so these tests
// check where a date stands in a text and which date it is, not how it is spelled.
QString shortDate(const QDate &d)
{
    return rs::entryDateText(d);
}

}  // namespace

// Tests that write to the schedule build their own sandbox and database and then read the entry
// back by its key: a prefix for module and kind, followed by the record's number, as in FD12 and
// FDR12. The tests of texts and dates call the functions directly on a record made in memory and
// need no database.
class tst_expirySchedule : public QObject {
    Q_OBJECT

private slots:
    // The default locale is fixed before the first test, so that text formatted through it does
    // not vary with the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void expiryWriter_data();
    void expiryWriter();
    void dueDateWriter_data();
    void dueDateWriter();
    void removal_data();
    void removal();
    void templates_data();
    void templates();
    void dates_data();
    void dates();
    void fiveCardsTheThirdWithoutAPerson();
    void depositsUnderBothItems();
    void copyTwiceKeepsOneEntryAndItsDoneMark();
};

void tst_expirySchedule::expiryWriter_data()
{
    QTest::addColumn<QString>("switches");  // "both", "copy", "remind", "none", "no row"
    QTest::addColumn<QDate>("expiry");
    QTest::addColumn<int>("expiryRows");
    QTest::addColumn<int>("reminderRows");
    QTest::addColumn<QDate>("reminderDate");

    // The reminder stands 30 days before the expiry: 15 March 2027 less 15 days is 28 February,
    // less 15 more is 13 February.
    QTest::newRow("both, 15 March") << "both" << QDate(2027, 3, 15) << 1 << 1 << QDate(2027, 2, 13);
    QTest::newRow("expiry only") << "copy" << QDate(2027, 3, 15) << 1 << 0 << QDate();
    // The reminder date, 11 December 2026, is already past on kToday, and the entry is still
    // expected.
    QTest::newRow("reminder only") << "remind" << QDate(2027, 1, 10) << 0 << 1 << QDate(2026, 12, 11);
    QTest::newRow("neither") << "none" << QDate(2027, 3, 15) << 0 << 0 << QDate();
    QTest::newRow("no setup row") << "no row" << QDate(2027, 3, 15) << 0 << 0 << QDate();
    // An invalid date is replaced by kToday in both entries, so the reminder falls 30 days before
    // kToday.
    QTest::newRow("no date: today") << "both" << QDate() << 1 << 1 << kToday.addDays(-30);
}

void tst_expirySchedule::expiryWriter()
{
    QFETCH(QString, switches);
    QFETCH(QDate, expiry);
    QFETCH(int, expiryRows);
    QFETCH(int, reminderRows);
    QFETCH(QDate, reminderDate);
    testing::Sandbox sandbox;
    auto database = db::openUserDatabase();
    // The case "no row" passes false for both switches here, and its setup row is deleted
    // afterwards.
    setScheduleSwitches(database, "Fixed Deposit", switches == "both" || switches == "copy",
                        switches == "both" || switches == "remind");
    // A module without a setup row must behave like one with both switches off: nothing is written
    // and the old entries go.
    if (switches == "no row")
        db::execute(database->sql(), "delete from PDA_SCHSETUP where MODULE='Fixed Deposit'");
    // A row the module's switches now remove is there before.
    ::schedule::Entry old;
    old.desc = QStringLiteral("old");
    ::schedule::ScheduleWriter(database).upsertByKey("FD12", old);
    ::schedule::ScheduleWriter(database).upsertByKey("FDR12", old);
    // Saving twice shows that the entry is replaced under its key: the counts below expect one
    // row, not two.
    for (int save = 0; save < 2; ++save)
        rs::CopyExpiryToScheduler(database, 12, "Asha's Fixed Diposit   ", expiry, "FD", "FDR", "Fixed Deposit", kToday);
    const Entry e = scheduleEntry(database, "FD12");
    QCOMPARE(e.count, expiryRows);
    if (expiryRows) {
        QCOMPARE(e.date, expiry.isValid() ? expiry : kToday);
        // The three spaces at the end of the name are part of the input and must come through
        // untrimmed. In the reminder they are followed by " Is", which makes four spaces in a row.
        QCOMPARE(e.desc, QStringLiteral("From Fixed Deposit  Expiry Date of Asha's Fixed Diposit   "));
        QCOMPARE(e.categ1, QStringLiteral("Home"));
        QCOMPARE(e.categ2, QStringLiteral("Bills"));
        // A single count checks type, priority and diary flag together; it is 1 only if one row
        // has all of them right.
        QCOMPARE(count(database, "select count(*) from OVS_SCHEDULAR where frm='FD12' and Type='Expiry' and priority='3' "
                                 "and diary=0"),
                 1);
    }
    const Entry r = scheduleEntry(database, "FDR12");
    QCOMPARE(r.count, reminderRows);
    if (reminderRows) {
        QCOMPARE(r.date, reminderDate);
        QCOMPARE(r.desc, QStringLiteral(" From Fixed Deposit  Reminder  Expiry Date of Asha's Fixed Diposit    Is ")
                             + shortDate(expiry.isValid() ? expiry : kToday));
    }
}

void tst_expirySchedule::dueDateWriter_data()
{
    QTest::addColumn<QDate>("due");
    QTest::addColumn<int>("check");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QDate>("date");
    // Due dates are announced 15 days ahead, not 30: 10 June less 15 days is 26 May.
    QTest::newRow("10 June") << QDate(2027, 6, 10) << 1 << 1 << QDate(2027, 5, 26);
    // The value 2 is Qt's partially checked state, so the writer has to test for nonzero and not
    // for 1.
    QTest::newRow("greyed box counts as ticked") << QDate(2027, 6, 10) << 2 << 1 << QDate(2027, 5, 26);
    QTest::newRow("unticked removes") << QDate(2027, 6, 10) << 0 << 0 << QDate();
    // Without a date the writer leaves before it looks at the box: even an unticked one does not
    // remove the entry, which keeps its 2020 date.
    QTest::newRow("no date leaves the entry") << QDate() << 0 << 1 << QDate(2020, 1, 1);
}

void tst_expirySchedule::dueDateWriter()
{
    QFETCH(QDate, due);
    QFETCH(int, check);
    QFETCH(int, rows);
    QFETCH(QDate, date);
    testing::Sandbox sandbox;
    auto database = db::openUserDatabase();
    // The module's switches play no part in the due-date entry.
    setScheduleSwitches(database, "Insurance", false, false);
    ::schedule::Entry old;
    // A date that no case computes, so an entry left alone can be told from one written again.
    old.date = QDate(2020, 1, 1);
    ::schedule::ScheduleWriter(database).upsertByKey("IND7", old);
    rs::CopyDueDateToScheduler(database, 7, "Asha's Life 1", due, "IND", "Insurance", check);
    const Entry e = scheduleEntry(database, "IND7");
    QCOMPARE(e.count, rows);
    if (rows)
        QCOMPARE(e.date, date);
    // The case without a date keeps the seeded entry, which was given no text, so there is none to
    // compare.
    if (rows && due.isValid())
        QCOMPARE(e.desc, QStringLiteral("From Insurance  Next Due Date of Asha's Life 1"));
}

void tst_expirySchedule::removal_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<bool>("reminders");
    QTest::addColumn<QStringList>("left");

    // The keys share their beginnings on purpose: CC starts CCR1, PS starts PSR2, and INS3, INR3
    // and IND3 differ only in the third letter. LIC4 and Scheduler belong to none of the modules
    // removed here.
    const QStringList all{"CC1", "CCR1", "PS2", "PSR2", "INS3", "INR3", "IND3", "LIC4", "Scheduler"};
    // Takes out exact keys and keeps the order of the rest, which the final comparison depends on.
    auto without = [&all](const QStringList &gone) {
        QStringList l = all;
        for (const QString &g : gone)
            l.removeAll(g);
        return l;
    };
    // Matching on "CC" alone would take CCR1 too, so a removal of expiries has to leave the longer
    // reminder prefix out.
    QTest::newRow("credit card expiries") << "Credit Cards" << false << without({"CC1"});
    QTest::newRow("credit card reminders") << "Credit Cards" << true << without({"CCR1"});
    QTest::newRow("passport expiries") << "Passports" << false << without({"PS2"});
    QTest::newRow("passport reminders") << "Passports" << true << without({"PSR2"});
    // The due-date entry IND3 and the reminder INR3 belong to the same module and must outlive the
    // removal of its expiries.
    QTest::newRow("insurance expiries") << "Insurance" << false << without({"INS3"});
}

void tst_expirySchedule::removal()
{
    QFETCH(QString, module);
    QFETCH(bool, reminders);
    QFETCH(QStringList, left);
    testing::Sandbox sandbox;
    auto database = db::openUserDatabase();
    ::schedule::ScheduleWriter writer(database);
    // Written in the same order as the expected list, because the keys are read back by ascending
    // id.
    for (const char *key : {"CC1", "CCR1", "PS2", "PSR2", "INS3", "INR3", "IND3", "LIC4", "Scheduler"})
        writer.upsertByKey(QString::fromLatin1(key), {});
    const rs::Module *m = rs::findModule(module);
    QVERIFY(m);
    QVERIFY(reminders ? rs::RemoveModuleReminders(database, *m) : rs::RemoveModuleExpiries(database, *m));
    QStringList keys;
    QSqlQuery q(database->sql());
    QVERIFY(q.exec("select frm from OVS_SCHEDULAR order by id"));
    while (q.next())
        keys << q.value(0).toString();
    // Comparing the whole list catches a removal that takes too much as well as one that takes too
    // little.
    QCOMPARE(keys, left);
}

void tst_expirySchedule::templates_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QString>("expiry");  // "(none)": the record cannot be worded
    QTest::addColumn<QString>("reminder");

    const QString d = shortDate(QDate(2027, 1, 1));
    // A missing make drops the model as well: "Swift" appears in neither text.
    QTest::newRow("vehicle without make") << "Automobiles" << QVariantMap{{"Make", QVariant()}, {"Model", "Swift"}}
                                          << " Expiry of Insurance " << "Reminder!!! Expiry of  Insurance  is " + d;
    QTest::newRow("vehicle") << "Automobiles" << QVariantMap{{"Make", "Maruti"}, {"Model", "Swift"}}
                             << " Expiry of Insurance Maruti - Swift"
                             << "Reminder!!! Expiry of  Insurance Maruti - Swift is " + d;
    QTest::newRow("club without name") << "Club Membership" << QVariantMap{{"Type", "Gold"}, {"Name", QVariant()}}
                                       << " Expiry of Membership  Gold " << " is " + d;
    // The bank is named only in the expiry text; the reminder stops at the person.
    QTest::newRow("card") << "Credit Cards"
                          << QVariantMap{{"Item", "Credit Card"}, {"person name", "Asha"}, {"Name", "City Bank"}}
                          << "Expiry of Credit Card of Asha  City Bank"
                          << "Reminder!!! Expiry of Credit Card of Asha is " + d;
    // Without a person the card gets no expiry text at all, while its reminder shrinks to the bare
    // date and can still be written.
    QTest::newRow("card without person") << "Credit Cards"
                                         << QVariantMap{{"Item", "Credit Card"}, {"person name", QVariant()}, {"Name", "X"}}
                                         << "(none)" << d;
    QTest::newRow("licence without bank") << "Driving License"
                                          << QVariantMap{{"Item", "Driving License"}, {"person name", "Ravi"}, {"Name", QVariant()}}
                                          << "Expiry of Driving License of Ravi  "
                                          << "Reminder!!! Expiry of Driving License of Ravi Is " + d;
    // Here the reminder loses only the name and keeps its wording, unlike the credit card's.
    QTest::newRow("firearm without person") << "Firearm License"
                                            << QVariantMap{{"Item", "Firearm License"}, {"person name", QVariant()}, {"Name", "Z"}}
                                            << "(none)" << "Reminder!!! Expiry of Firearm License of " + d;
    QTest::newRow("document runs into its date") << "Important Documents" << QVariantMap{{"Category", "Will"}}
                                                 << " Expiry of Important Document   Will"
                                                 << "Reminder!!! Expiry of  Important Documents  Will" + d;
    QTest::newRow("insurance without group") << "Insurance"
                                             << QVariantMap{{"Group", QVariant()}, {"insurance company", "Northgate"}, {"policy", "7"}}
                                             << " Expiry of  Insurance of Northgate  7"
                                             << "Reminder Expiry of  Insurance Northgate  7 is " + d;
    // The expiry text leaves the missing number out, but the reminder keeps its "PPNo." label with
    // nothing after it.
    QTest::newRow("passport without number") << "Passports" << QVariantMap{{"PersonName", "Mira"}, {"PP_Number", QVariant()}}
                                             << "Expiry of Passport of Mira"
                                             << "Reminder!!! Expiry of   Passport of Mira PPNo.  is " + d;
    QTest::newRow("user record") << "User Defined Records" << QVariantMap{{"Item", "Lease"}, {"person", "Asha"}}
                                 << "Expiry of Document Lease  Asha" << "Reminder!!! Expiry of Document Lease  Asha is " + d;
    QTest::newRow("visa without person") << "Visa" << QVariantMap{{"PersonName", QVariant()}, {"CountryName", "Peru"}}
                                         << "(none)" << " is " + d;
}

void tst_expirySchedule::templates()
{
    QFETCH(QString, module);
    QFETCH(QVariantMap, fields);
    QFETCH(QString, expiry);
    QFETCH(QString, reminder);
    const rs::Module *m = rs::findModule(module);
    QVERIFY(m);
    const QSqlRecord r = record(fields);
    const std::optional<QString> text = rs::expiryText(*m, r);
    // A record that cannot be worded gives an empty optional, which is not the same as an empty
    // text; "(none)" keeps the two apart and shows in a failure message.
    QCOMPARE(text.value_or(QStringLiteral("(none)")), expiry);
    QCOMPARE(rs::reminderText(*m, r, QDate(2027, 1, 1), kToday), reminder);
}

void tst_expirySchedule::dates_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QVariant>("date");
    QTest::addColumn<QDate>("expiry");  // invalid: the record gets no expiry entry
    QTest::addColumn<QDate>("reminder");
    QTest::newRow("a date") << "Passports" << QVariant("2027-01-10") << QDate(2027, 1, 10) << QDate(2026, 12, 11);
    // The modules differ when the date is missing: a vehicle expires today with its reminder 30
    // days earlier, a user record has both entries 30 days back, and a card has a reminder but no
    // expiry.
    QTest::newRow("vehicle without a date") << "Automobiles" << QVariant() << kToday << kToday.addDays(-30);
    QTest::newRow("user record without a date") << "User Defined Records" << QVariant() << kToday.addDays(-30)
                                                << kToday.addDays(-30);
    QTest::newRow("card without a date") << "Credit Cards" << QVariant() << QDate() << kToday.addDays(-30);
}

void tst_expirySchedule::dates()
{
    QFETCH(QString, module);
    QFETCH(QVariant, date);
    QFETCH(QDate, expiry);
    QFETCH(QDate, reminder);
    const rs::Module *m = rs::findModule(module);
    // The date goes under the module's own column name, so one test body serves modules whose date
    // columns differ.
    const QSqlRecord r = record({{m->dateField, date}});
    QCOMPARE(rs::expiryDate(*m, r, kToday).value_or(QDate()), expiry);
    QCOMPARE(rs::reminderDate(*m, r, kToday), reminder);
}

// The copy skips only the card it cannot word, and flags only what it wrote.
void tst_expirySchedule::fiveCardsTheThirdWithoutAPerson()
{
    testing::Sandbox sandbox;
    auto database = db::openUserDatabase();
    // The sandbox starts without cards, so these take the numbers 1 to 5 and the one without a
    // person is CC3.
    for (int i = 1; i <= 5; ++i)
        db::execute(database->sql(), "INSERT INTO PDA_MASTER (Item, [Person Name], Name, dtofexpiry) VALUES "
                                     "('Credit Card', ?, 'City Bank', '2027-05-01')",
                    {i == 3 ? QVariant() : QVariant(QStringLiteral("Person %1").arg(i))});
    const rs::Module *cards = rs::findModule("Credit Cards");
    const rs::CopyResult expiries = rs::CopyModuleExpiries(database, *cards, "Home", "Bills", kToday);
    QCOMPARE(expiries.written, 4);
    QCOMPARE(expiries.skipped, 1);
    // Reminder keys also begin with CC, so the second condition keeps them out of the count.
    QCOMPARE(count(database, "select count(*) from OVS_SCHEDULAR where frm like 'CC*' and frm not like 'CCR*'"), 4);
    QCOMPARE(count(database, "select count(*) from PDA_MASTER where CPTOSH<>0"), 4);
    QCOMPARE(scheduleEntry(database, "CC3").count, 0);
    const rs::CopyResult reminders = rs::CopyModuleReminders(database, *cards, "Home", "Bills", kToday);
    // A missing person does not stop a reminder text, so all five cards get one, the third
    // included.
    QCOMPARE(reminders.written, 5);
    QCOMPARE(count(database, "select count(*) from OVS_SCHEDULAR where frm like 'CCR*'"), 5);
    // 1 May 2027 less 30 days is 1 April.
    QCOMPARE(scheduleEntry(database, "CCR1").date, QDate(2027, 4, 1));
    QCOMPARE(scheduleEntry(database, "CCR1").categ2, QStringLiteral("Bills"));
}

void tst_expirySchedule::depositsUnderBothItems()
{
    testing::Sandbox sandbox;
    auto database = db::openUserDatabase();
    db::execute(database->sql(), "INSERT INTO PDA_MASTER (Item, [Person Name], Name, dtofexpiry) VALUES "
                                 "('Deposit', 'Asha', 'City Bank', '2027-03-15'), "
                                 "('Fixed Deposit', 'Ravi', 'Post Office', '2028-01-01'), "
                                 "('Credit Card', 'Mira', 'City Bank', '2027-01-01')");
    // The module gathers records under two item names, "Deposit" and "Fixed Deposit". The credit
    // card in the same table is number 3 and must get no FD entry.
    const rs::CopyResult result = rs::CopyModuleExpiries(database, *rs::findModule("Fixed Deposit"), "", "", kToday);
    QCOMPARE(result.written, 2);
    QCOMPARE(scheduleEntry(database, "FD1").desc, QStringLiteral("Expiry of Deposit of Asha  City Bank"));
    QCOMPARE(scheduleEntry(database, "FD1").date, QDate(2027, 3, 15));
    QCOMPARE(scheduleEntry(database, "FD3").count, 0);
    // The deposit's reminder text ends with the expiry less 30 days.
    rs::CopyModuleReminders(database, *rs::findModule("Fixed Deposit"), "", "", kToday);
    QCOMPARE(scheduleEntry(database, "FDR1").desc,
             QStringLiteral("Reminder!!! Expiry of Deposit of Asha Is ") + shortDate(QDate(2027, 2, 13)));
}

void tst_expirySchedule::copyTwiceKeepsOneEntryAndItsDoneMark()
{
    testing::Sandbox sandbox;
    auto database = db::openUserDatabase();
    db::execute(database->sql(), "INSERT INTO PDA_INSURANCE ([Group], [insurance company], policy, Expiry) "
                                 "VALUES ('Health', 'Northgate', '7', '2027-08-01')");
    const rs::Module *insurance = rs::findModule("Insurance");
    rs::CopyModuleExpiries(database, *insurance, "A", "B", kToday);
    // Marks the entry done between the copies. The second copy must bring the new categories in
    // and still leave this mark alone.
    db::execute(database->sql(), "update OVS_SCHEDULAR set Done=-1");
    rs::CopyModuleExpiries(database, *insurance, "C", "D", kToday);
    const Entry e = scheduleEntry(database, "INS1");
    QCOMPARE(e.count, 1);
    QVERIFY(e.done);
    QCOMPARE(e.categ1, QStringLiteral("C"));
    QCOMPARE(e.desc, QStringLiteral(" Expiry of Health Insurance of Northgate  7"));
    QCOMPARE(count(database, "select count(*) from PDA_INSURANCE where COPYTOSCH<>0"), 1);
}

// The class is declared in this source file, so its generated meta-object code has to be included
// after it, which the next line does.
QTEST_MAIN(tst_expirySchedule)
#include "tst_expirySchedule.moc"
