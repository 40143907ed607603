/*
 * Checks the diary's shared helpers: palette colours and their names, date texts and formats,
 * steps by month, the search for a weekday, and the calls that start another program, send mail or
 * ask for contacts. The pure functions are run over tables of inputs and results. The calls that
 * reach outside run in a Sandbox, whose doubles record prompts, started programs, exits and mail
 * for the test to compare. The default locale and NationalDateFormat are shared by the whole
 * process, so tests that change them rely on their being put back.
 */
#include "diary/module/DiaryDates.h"
#include "diary/module/Module1.h"
#include "testutils.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>

class tst_diaryModule : public QObject {
    Q_OBJECT

private slots:
    // The date texts are read and written in the default locale's short form. Fixing it to US
    // English keeps the expected month-first texts independent of the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Runs after each data row, also after a failed one, and so undoes the German locale that
    // findDay sets.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void paletteEntries_data();
    void paletteEntries();
    void colourNames_data();
    void colourNames();
    void dateComboFormat();
    void dateTexts_data();
    void dateTexts();
    void monthSteps_data();
    void monthSteps();
    void findDay_data();
    void findDay();
    void offerSyncProgram_data();
    void offerSyncProgram();
    void mailIsSentWithoutShowing();
    void contactsMissingAreTold();
};

void tst_diaryModule::paletteEntries_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<quint32>("colour");
    QTest::newRow("1") << 1 << quint32(0x800080);
    QTest::newRow("4") << 4 << quint32(0x800000);
    // Entries 4 and 11 share one colour, so a colour can't be turned back into its entry number.
    QTest::newRow("11 is 4's") << 11 << quint32(0x800000);
    QTest::newRow("12") << 12 << quint32(0x404080);
    // Numbers just outside 1 to 12 give 0 instead of failing.
    QTest::newRow("0") << 0 << quint32(0);
    QTest::newRow("13") << 13 << quint32(0);
}

void tst_diaryModule::paletteEntries()
{
    QFETCH(int, entry);
    QFETCH(quint32, colour);
    QCOMPARE(diary::GetPaletteColour(entry), colour);
}

// A name is found only within the set asked for, and the set's letter may be in either case.
// "User" is the answer when nothing matches: white is "White" in set L but "User" with no set.
void tst_diaryModule::colourNames_data()
{
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("name");
    QTest::newRow("white, light set") << quint32(0xFFFFFF) << "L" << "White";
    QTest::newRow("white, no set") << quint32(0xFFFFFF) << "" << "User";
    QTest::newRow("black, lower-case l") << quint32(0) << "l" << "Black";
    // The top bit is set here, which is why the column is quint32; a signed int can't hold this
    // value.
    QTest::newRow("menu grey") << quint32(0x80000004) << "L" << "Light Grey";
    QTest::newRow("light in the dark set") << quint32(0xC0FFC0) << "D" << "User";
    QTest::newRow("khaki") << quint32(0x8080) << "D" << "Khaki";
}

void tst_diaryModule::colourNames()
{
    QFETCH(quint32, colour);
    QFETCH(QString, set);
    QFETCH(QString, name);
    QCOMPARE(diary::GetColourName(colour, set), name);
}

// The flag is read when SetDateComboFormat is called, so the test calls it again after changing
// the flag. The last line puts the flag back, as cleanup restores only the locale.
void tst_diaryModule::dateComboFormat()
{
    QDateEdit box;
    diary::NationalDateFormat = false;
    diary::SetDateComboFormat(&box);
    QCOMPARE(box.displayFormat(), QStringLiteral("MMM-dd-yyyy"));
    diary::NationalDateFormat = true;
    diary::SetDateComboFormat(&box);
    QCOMPARE(box.displayFormat(), QStringLiteral("dd MMM-yyyy"));
    diary::NationalDateFormat = false;
}

// The date texts of the system's short form (here month first, four-digit years).
void tst_diaryModule::dateTexts_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("result");
    // Ten days are added and the result is written without leading zeros: 25 December 2026 gives
    // 1/4/2027.
    QTest::newRow("MNTH10") << "MNTH10" << "12/16/2026" << "12/26/2026";
    QTest::newRow("MNTH10 across a year") << "MNTH10" << "12/25/2026" << "1/4/2027";
    QTest::newRow("MNTH10 not a date") << "MNTH10" << "soon" << "";
    // Up to day 12 the slashes become hyphens; from day 13 the text stays as it was. The rows for
    // the 12th and the 20th stand on either side of that limit.
    QTest::newRow("MNTHCNV before the 13th") << "MNTHCNV" << "3/5/2026" << "3-5-2026";
    QTest::newRow("MNTHCNV the 12th") << "MNTHCNV" << "3/12/2026" << "3-12-2026";
    QTest::newRow("MNTHCNV from the 13th") << "MNTHCNV" << "3/20/2026" << "3/20/2026";
    QTest::newRow("MNTHCNV not a date") << "MNTHCNV" << "" << "";
    QTest::newRow("mnthyr") << "mnthyr" << "12/16/2026" << "1-16-2027";
    // One month on from 31 January is cut to the last day of February.
    QTest::newRow("mnthyr month end") << "mnthyr" << "1/31/2026" << "2-28-2026";
}

void tst_diaryModule::dateTexts()
{
    QFETCH(QString, function);
    QFETCH(QString, argument);
    QFETCH(QString, result);
    // A name other than the first two runs mnthyr, so a new function needs its own branch here as
    // well as its data rows.
    const QString out = function == "MNTH10" ? diary::MNTH10(argument)
                        : function == "MNTHCNV" ? diary::MNTHCNV(argument)
                                                : diary::mnthyr(argument);
    QCOMPARE(out, result);
}

void tst_diaryModule::monthSteps_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDate>("oneMonth");
    QTest::addColumn<QDate>("twoMonths");
    QTest::newRow("mid-month") << QDate(2005, 11, 15) << QDate(2005, 12, 15) << QDate(2006, 1, 15);
    QTest::newRow("December") << QDate(2005, 12, 15) << QDate(2006, 1, 15) << QDate(2006, 2, 15);
    // Two months are counted from the date itself, not from the one-month result: 31 January gives
    // 31 March, where a second step from 28 February would give the 28th.
    QTest::newRow("from the 31st") << QDate(2026, 1, 31) << QDate(2026, 2, 28) << QDate(2026, 3, 31);
    // 29 February exists because 2024 is a leap year.
    QTest::newRow("leap year") << QDate(2023, 12, 29) << QDate(2024, 1, 29) << QDate(2024, 2, 29);
}

void tst_diaryModule::monthSteps()
{
    QFETCH(QDate, date);
    QFETCH(QDate, oneMonth);
    QFETCH(QDate, twoMonths);
    QCOMPARE(diary::Mnth(date), oneMonth);
    QCOMPARE(diary::mnth2(date), twoMonths);
}

void tst_diaryModule::findDay_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QString>("weekday");
    QTest::addColumn<QDate>("found");
    const QDate monday(2005, 1, 3);
    // The search begins with the given day, so a Monday asked for on a Monday is that same day,
    // not a week later.
    QTest::newRow("the day itself") << "en_US" << monday << "Monday" << monday;
    QTest::newRow("later that week") << "en_US" << monday << "Friday" << QDate(2005, 1, 7);
    QTest::newRow("next Sunday") << "en_US" << monday << "Sunday" << QDate(2005, 1, 9);
    // A name that matches no day ends the search seven days on, at 10 January. The result is still
    // a valid date, so callers can't tell from it that the name was unknown.
    QTest::newRow("no such day") << "en_US" << monday << "Funday" << QDate(2005, 1, 10);
    // The Day list names the days in English; the system's own names work too.
    QTest::newRow("English names elsewhere") << "de_DE" << monday << "Friday" << QDate(2005, 1, 7);
    QTest::newRow("the system's names") << "de_DE" << monday << "Freitag" << QDate(2005, 1, 7);
}

void tst_diaryModule::findDay()
{
    QFETCH(QString, locale);
    QFETCH(QDate, from);
    QFETCH(QString, weekday);
    QFETCH(QDate, found);
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(diary::FindDay(from, weekday), found);
}

void tst_diaryModule::offerSyncProgram_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QList<platform::Prompts::Answer>>("answers");
    QTest::addColumn<bool>("started");
    QTest::newRow("not installed: nothing asked") << false << QList<platform::Prompts::Answer>{} << false;
    QTest::newRow("Yes") << true << QList<platform::Prompts::Answer>{platform::Prompts::Answer::Yes} << true;
    QTest::newRow("No") << true << QList<platform::Prompts::Answer>{platform::Prompts::Answer::No} << false;
}

void tst_diaryModule::offerSyncProgram()
{
    QFETCH(bool, installed);
    QFETCH(QList<platform::Prompts::Answer>, answers);
    QFETCH(bool, started);
    testing::Sandbox sandbox;
    const QString programs = sandbox.driveC() + "/bin";
    QDir().mkpath(programs);
    // Installed means an executable file of this name in the programs folder; the file is empty,
    // so its owner's execute permission is set by hand.
    if (installed) {
        QFile program(programs + "/Olvane Tether");
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.close();
        program.setPermissions(program.permissions() | QFile::ExeOwner);
    }
    // Points the programs folder at the one just made, so that a copy on the machine running the
    // test plays no part. It comes after the Sandbox, whose folders it uses.
    platform::services().setPaths(
        std::make_unique<platform::Paths>(sandbox.programFolder(), sandbox.driveC(), programs, QString()));
    // Answers are queued before the call, because the prompt takes its answer while
    // OfferSyncProgram runs.
    for (auto a : answers)
        sandbox.prompts.answers.enqueue(a);

    diary::OfferSyncProgram();

    QCOMPARE(sandbox.prompts.messages(),
             installed ? QStringList{"Do you wish to close  Olvane Scheduler and Open Olvane Tether? "} : QStringList{});
    QCOMPARE(sandbox.shell.programs.size(), started ? 1 : 0);
    // Yes starts the program and then leaves this one with exit code 0; after No, or with nothing
    // installed, neither happens.
    QCOMPARE(sandbox.process.exits, started ? QList<int>{0} : QList<int>{});
}

// The mail goes straight out and isn't opened for the user to look at first. The count is compared
// before the first entry is read, since a failed comparison ends the test there.
void tst_diaryModule::mailIsSentWithoutShowing()
{
    testing::Sandbox sandbox;
    diary::SendOutlookMail("me@example.org", "Subject", "Body", "ignored");
    QCOMPARE(sandbox.mail.sent.size(), 1);
    QCOMPARE(sandbox.mail.sent[0].to, QStringLiteral("me@example.org"));
    QCOMPARE(sandbox.mail.sent[0].body, QStringLiteral("Body"));
    QVERIFY(sandbox.mail.shown.isEmpty());
}

// With an empty programs folder, PickPerson gives no person and ShowContact returns without
// failing. Each tells the user once, hence the same message twice.
void tst_diaryModule::contactsMissingAreTold()
{
    testing::Sandbox sandbox;
    const QString programs = sandbox.driveC() + "/empty";
    QDir().mkpath(programs);
    platform::services().setPaths(
        std::make_unique<platform::Paths>(sandbox.programFolder(), sandbox.driveC(), programs, QString()));
    QVERIFY(!diary::PickPerson());
    diary::ShowContact(3);
    QCOMPARE(sandbox.prompts.messages(), (QStringList{"The contacts are not available in this program.",
                                                      "The contacts are not available in this program."}));
}

QTEST_MAIN(tst_diaryModule)
#include "tst_diaryModule.moc"
