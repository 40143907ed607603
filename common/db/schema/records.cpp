// Tables of the financial records (Mertle) in vazazuzada.dll: the record kinds, their
// lookups, the settings of the setup window, and the tables of the family's full
// records and pocket-money programs that the setup reads and flags. Counters are never
// reused: payments, incomes and schedule rows carry the ids of their records.
#include "common/db/schema/UserTables.h"

namespace db::schema {

namespace {

#define OV_KEY "\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT"

// Short generic names; the rows marked 'C' are the ones listed without the national flag.
QStringList lookupRows()
{
    const char *const rows[][3] = {
        {"Bname", "City Bank", "C"},       {"Bname", "Savings Bank", "C"},   {"Bname", "Post Office", ""},
        {"Bname", "Cooperative Bank", ""}, {"Iname", "Life Assurance", "C"}, {"Iname", "General Insurance", "C"},
        {"Iname", "Mutual Insurance", ""}, {"CType", "Visa", "C"},           {"CType", "MasterCard", "C"},
        {"CType", "Store Card", ""},       {"LandType", "House", "C"},       {"LandType", "Flat", "C"},
        {"LandType", "Plot", ""},          {"LandType", "Farm Land", ""},
    };
    QStringList out;
    for (const auto &r : rows)
        out << QStringLiteral(R"(INSERT INTO PDB_COMMON ("ID", "VALUE", "NATIONAL") VALUES ('%1', '%2', '%3'))")
                   .arg(QLatin1String(r[0]), QLatin1String(r[1]), QLatin1String(r[2]));
    return out;
}

// One row per module of the schedule link, switches off.
QStringList scheduleSetupRows()
{
    QStringList out;
    for (const char *module : {"Automobiles", "Club Membership", "Credit Cards", "Driving License", "Firearm License",
                               "Fixed Deposit", "Important Documents", "Insurance", "Passports", "User Defined Records",
                               "Visa", "Life Insurance"})
        out << QStringLiteral(R"(INSERT INTO PDA_SCHSETUP ("PROJECT", "MODULE", "REMINDERSCH", "COPYTOSCH", )"
                              R"("CATEGORY1", "CATEGORY2") VALUES ('Recordale', '%1', 0, 0, '', ''))")
                   .arg(QLatin1String(module));
    return out;
}

QStringList pocketMoneySetupRows()
{
    QStringList out;
    for (const char *module : {"Doctor Visit", "Automobile Service", "Automobile Milage", "Life Insurance", "Subscription"})
        out << QStringLiteral(R"(INSERT INTO PM_SETUP ("MODULE", "CopyToPM") VALUES ('%1', 0))").arg(QLatin1String(module));
    return out;
}

}  // namespace

Schema recordsTables()
{
    return {
        // Field orders matter: the subtotal views count columns in them.
        {QStringLiteral("PDA_BANK"),
         QStringLiteral(R"("PersonName" )" OV_TEXT R"(, "AccountNo" )" OV_TEXT R"(, "BankName" )" OV_TEXT
                        R"(, "Openingdate" TEXT, "PWID" )" OV_TEXT R"(, "Amount" REAL, )" OV_KEY),
         {}},
        // Deposits, credit cards and the full program's licences, told apart by Item. A
        // card's Number is text, kept digit for digit.
        {QStringLiteral("PDA_MASTER"),
         QStringLiteral(OV_KEY R"(, "Item" )" OV_TEXT R"(, "Person Name" )" OV_TEXT R"(, "Name" )" OV_TEXT
                        R"(, "Amount" REAL, "dtofjoin" TEXT, "dtofexpiry" TEXT, "Number" )" OV_TEXT
                        R"(, "Intrestrate" REAL, "remark" )" OV_TEXT R"(, "Type" )" OV_TEXT
                        R"(, "CPTOSH" INTEGER DEFAULT 0, "REMINDERBEFORE" INTEGER DEFAULT 0)"),
         {}},
        {QStringLiteral("PDA_PASSWORD"),
         QStringLiteral(OV_KEY R"(, "pw_type" )" OV_TEXT R"(, "Name" )" OV_TEXT R"(, "pw" )" OV_TEXT
                        R"(, "Remarks" )" OV_TEXT),
         {}},
        {QStringLiteral("PDA_LIFEINSURANCE"),
         QStringLiteral(R"("id" INTEGER PRIMARY KEY AUTOINCREMENT, "PERSON" )" OV_TEXT R"(, "PolicyNo" )" OV_TEXT
                        R"(, "PolicyName" )" OV_TEXT R"(, "Amount" REAL, "IssDate" TEXT, "MatDate" TEXT)"
                        R"(, "PremType" )" OV_TEXT R"(, "PremAmount" REAL, "Type1" )" OV_TEXT R"(, "Type2" )" OV_TEXT),
         {}},
        // Premium payments of life policies and of insurance rows, by PID.
        {QStringLiteral("PDA_LIC"),
         QStringLiteral(OV_KEY R"(, "PID" INTEGER, "PolicyNo" )" OV_TEXT R"(, "PolicyName" )" OV_TEXT
                        R"(, "Premium" REAL, "DueDate" TEXT, "DatePaid" TEXT, "Amount" REAL, "Date" TEXT)"
                        R"(, "AmountPaid" REAL, "Remark" )" OV_TEXT),
         {}},
        {QStringLiteral("PDA_INSURANCE"),
         QStringLiteral(OV_KEY R"(, "person" )" OV_TEXT R"(, "policy" )" OV_TEXT R"(, "insurance company" )" OV_TEXT
                        R"(, "Number" REAL, "Issue" TEXT, "Expiry" TEXT, "Amount" REAL, "agent" REAL, "premium" REAL)"
                        R"(, "duedate" TEXT, "LastDeposit" TEXT, "NextDue" TEXT, "Mofpymt" REAL)"
                        R"(, "nxdsch" INTEGER DEFAULT 0, "Group" )" OV_TEXT
                        R"(, "COPYTOSCH" INTEGER DEFAULT 0, "REMIND" INTEGER DEFAULT 0)"),
         {}},
        {QStringLiteral("PDA_LAND"),
         QStringLiteral(R"("Dt Purchased" TEXT, "Type" )" OV_TEXT R"(, "Location" )" OV_TEXT R"(, "Address" )" OV_TEXT
                        R"(, "Size" )" OV_TEXT R"(, "Area" REAL, "area2" REAL, "unit" )" OV_TEXT
                        R"(, "requesting Detail" )" OV_TEXT R"(, "Power of Atorny Detail" )" OV_TEXT
                        R"(, "Market Rate" )" OV_TEXT R"(, "Approx Value" )" OV_TEXT R"(, "Purchase Rate" )" OV_TEXT
                        R"(, "Purchase Amount" )" OV_TEXT R"(, "user1" )" OV_TEXT R"(, "user2" )" OV_TEXT
                        R"(, "user3" )" OV_TEXT R"(, "transfered" INTEGER DEFAULT 0, "registered" INTEGER DEFAULT 0)"),
         {}},
        {QStringLiteral("PDA_INCOMETAX"),
         QStringLiteral(OV_KEY R"(, "PersonName" )" OV_TEXT R"(, "pan_no" )" OV_TEXT R"(, "Details" )" OV_TEXT),
         {}},
        // A person's yearly incomes; ID is the ID of the person's income-tax row.
        {QStringLiteral("PDA_INCOME"),
         QStringLiteral(R"("Year" )" OV_TEXT R"(, "Income" REAL, "Tax Paid" REAL, "ID" INTEGER)"),
         {}},
        {QStringLiteral("PDA_ATMCARD"),
         QStringLiteral(R"("Bank Name" )" OV_TEXT R"(, "Person Name" )" OV_TEXT R"(, "Number" )" OV_TEXT
                        R"(, "Pin No" )" OV_TEXT R"(, "Details" )" OV_TEXT R"(, )" OV_KEY),
         {}},
        {QStringLiteral("PDA_LOCKER"), QStringLiteral(R"("BankName" )" OV_TEXT R"(, "Contents" )" OV_TEXT), {}},
        {QStringLiteral("PDB_COMMON"),
         QStringLiteral(R"("ID" )" OV_TEXT R"(, "VALUE" )" OV_TEXT R"(, "NATIONAL" )" OV_TEXT),
         lookupRows()},
        // The link to the diary, one row per module; no window adds rows.
        {QStringLiteral("PDA_SCHSETUP"),
         QStringLiteral(OV_KEY R"(, "PROJECT" )" OV_TEXT R"(, "MODULE" )" OV_TEXT
                        R"(, "REMINDERSCH" INTEGER DEFAULT 0, "COPYTOSCH" INTEGER DEFAULT 0)"
                        R"(, "CATEGORY1" )" OV_TEXT R"(, "CATEGORY2" )" OV_TEXT),
         scheduleSetupRows()},
        // The link to the pocket-money program, one row per module; no window adds rows.
        {QStringLiteral("PM_SETUP"),
         QStringLiteral(OV_KEY R"(, "MODULE" )" OV_TEXT R"(, "Account" )" OV_TEXT R"(, "Category" )" OV_TEXT
                        R"(, "SubCategory" )" OV_TEXT R"(, "CopyToPM" INTEGER DEFAULT 0, "User" )" OV_TEXT),
         pocketMoneySetupRows()},
        {QStringLiteral("PDB_VISITSETUP"),
         QStringLiteral(R"("CATEGORY1" )" OV_TEXT R"(, "CATEGORY2" )" OV_TEXT R"(, "ACCOUNT" )" OV_TEXT
                        R"(, "SCHCATEGORY1" )" OV_TEXT R"(, "SCHCATEGORY2" )" OV_TEXT
                        R"(, "PCM" INTEGER DEFAULT 0, "SCH" INTEGER DEFAULT 0, "cpytoov" INTEGER DEFAULT 0)"),
         {QStringLiteral(R"(INSERT INTO PDB_VISITSETUP ("cpytoov") VALUES (0))")}},
        // The program's list font, Medium; the font Save writes the row's form and control too.
        {QStringLiteral("OV_GRIDFONT"), QString(),
         {QStringLiteral(R"(INSERT INTO OV_GRIDFONT ("PROJ", "FONT") VALUES ('Recordale', 10))")}, false,
         {QStringLiteral(R"("frm" )" OV_TEXT), QStringLiteral(R"("contr" )" OV_TEXT)}},
        {QStringLiteral("OV_COMMON"), QStringLiteral(R"("NOTESCAT" )" OV_TEXT), {}},
        {QStringLiteral("Pda_Keyword"), QStringLiteral(R"("Keyword" )" OV_TEXT), {}},
        // The key comes first: the task list counts it as column 1.
        {QStringLiteral("PDA_EXERCISE"),
         QStringLiteral(OV_KEY R"(, "Zuvi" )" OV_TEXT R"(, "fieldtype" INTEGER DEFAULT 0, "frq" INTEGER)"
                        R"(, "TDay" )" OV_TEXT R"(, "Target" REAL, "ttype" )" OV_TEXT),
         {}},
        {QStringLiteral("pda_exercisetrans"), QStringLiteral(R"("task" )" OV_TEXT R"(, "tdate" TEXT, "tvalue" TEXT)"), {}},
        // The pocket-money program's accounts and categories, read by the setup.
        {QStringLiteral("OVPM_ACCOUNT"), QStringLiteral(R"("ACCOUNT" )" OV_TEXT R"(, "UserName" )" OV_TEXT), {}},
        {QStringLiteral("OVPM_CHOICES2"),
         QStringLiteral(R"("CATEGORY1" )" OV_TEXT R"(, "CATEGORY2" )" OV_TEXT R"(, "ACCOUNT" )" OV_TEXT
                        R"(, "UserName" )" OV_TEXT),
         {}},
        // The full records program's tables, whose expiries the setup copies to the diary.
        {QStringLiteral("PDA_AUTO"),
         QStringLiteral(OV_KEY R"(, "Make" )" OV_TEXT R"(, "Model" )" OV_TEXT R"(, "Ins_Date_Exp" TEXT)"
                        R"(, "COPYTOSHEDULER" INTEGER DEFAULT 0, "REMINDERBEFORE" INTEGER DEFAULT 0)"),
         {}},
        {QStringLiteral("PDA_MEMBERSHIP"),
         QStringLiteral(OV_KEY R"(, "Type" )" OV_TEXT R"(, "Name" )" OV_TEXT R"(, "Date_Exp" TEXT)"
                        R"(, "COPYTOSHEDULER" INTEGER DEFAULT 0, "REMINDER" INTEGER DEFAULT 0)"),
         {},
         false,
         {QStringLiteral(R"("Personname" )" OV_TEXT)}},
        {QStringLiteral("PDA_PASSPORT"),
         QStringLiteral(OV_KEY R"(, "PersonName" )" OV_TEXT R"(, "PP_Number" )" OV_TEXT R"(, "Date_Exp" TEXT)"
                        R"(, "COPYTOSHEDULER" INTEGER DEFAULT 0, "REMINDBEFORE" INTEGER DEFAULT 0)"),
         {}},
        {QStringLiteral("PDA_USERPDATA"),
         QStringLiteral(OV_KEY R"(, "Item" )" OV_TEXT R"(, "person" )" OV_TEXT R"(, "Expiry_date" TEXT)"
                        R"(, "COPYTOSCHEDULER" INTEGER DEFAULT 0, "REMINDER" INTEGER DEFAULT 0)"),
         {}},
        {QStringLiteral("PDA_VISA"),
         QStringLiteral(OV_KEY R"(, "PersonName" )" OV_TEXT R"(, "CountryName" )" OV_TEXT R"(, "DATE_EXPIRY" TEXT)"),
         {}},
        {QStringLiteral("pda_subscription"),
         QStringLiteral(OV_KEY R"(, "Name" )" OV_TEXT R"(, "Dt Expiry" TEXT)"), {}},
        {QStringLiteral("PDA_IMPDOCUMENTS"),
         QStringLiteral(OV_KEY R"(, "Category" )" OV_TEXT R"(, "DATE_EXPIRY" TEXT)"), {}},
        // The schedule rows of the records are found by their key: an index serves the
        // look-ups (made on every open, so that older files get it too).
        {QStringLiteral("OVS_SCHEDULAR"), QString(),
         {QStringLiteral(R"(CREATE INDEX IF NOT EXISTS "OVS_SCHEDULAR_frm" ON "OVS_SCHEDULAR" ("frm"))")}, true},
        {QStringLiteral("ov_tooltip"), QString(),
         {
             QStringLiteral("INSERT INTO ov_tooltip VALUES ('PR0029', 'Financial Record: pick a kind with the buttons "
                            "on the left; the list shows its records and the panel the one you are on. Add and Edit "
                            "open the panel, its Save and Cancel buttons close it; Delete removes the record. View "
                            "orders the list, Function opens the setup.')"),
             QStringLiteral("INSERT INTO ov_tooltip VALUES ('PR0023', 'Notes Diary: keep the categories and keywords "
                            "of your documents. Add or Edit, type the text, then Save; Delete removes the selected "
                            "entry from every document that uses it.')"),
             QStringLiteral("INSERT INTO ov_tooltip VALUES ('PR0024', 'Exercise Planner: add your exercise tasks with "
                            "how often you do them (daily, on a weekday, on alternate days, three days a week or "
                            "your own target), edit or delete them.')"),
             QStringLiteral("INSERT INTO ov_tooltip VALUES ('PR0025', 'Transfer to Pursewell: press Edit, then choose "
                            "for each module whether its amounts go to Pursewell, under which user, account and "
                            "category; Save keeps the rows that have an account and a category.')"),
         },
         true},
    };
}

}  // namespace db::schema
