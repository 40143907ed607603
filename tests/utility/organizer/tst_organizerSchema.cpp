/*
 * Checks what a newly opened user database holds: the fields of four tables, the default file
 * categories, the category an extension is filed under and the help tips of three windows. Each
 * test makes its own sandbox before it opens the database, so no test relies on rows left by
 * another. Where the sandbox and the database handle are both locals, the sandbox is declared
 * first and so is destroyed last, after the handle has gone.
 */
#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "testutils.h"
#include "utility/organizer/folderScan.h"

#include <QSqlQuery>
#include <QSqlRecord>

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row, so
// the two names must change together.
class tst_organizerSchema : public QObject {
    Q_OBJECT

private slots:
    void freshDatabaseHasTheTables_data();
    void freshDatabaseHasTheTables();
    void defaultCategories();
    void categoryOfAnExtension_data();
    void categoryOfAnExtension();
    void helpTipsOfTheWindows_data();
    void helpTipsOfTheWindows();
};

void tst_organizerSchema::freshDatabaseHasTheTables_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("FileCategory") << "FileCategory"
                                  << QStringList{"FolderType", "Fileext", "Icon", "DefFolderPath", "RootPath", "User1",
                                                 "User2"};
    QTest::newRow("FileDetails") << "FileDetails"
                                 << QStringList{"Name", "ext", "Group", "CDate", "mdate", "Size", "Location",
                                                "Attribute"};
    QTest::newRow("FOLDERREPORT") << "FOLDERREPORT"
                                  << QStringList{"RootPath", "FolderPath", "Size", "CDate", "mdate", "FileName", "ext",
                                                 "Type", "Attribute"};
    QTest::newRow("ov_notesdairy1")
        << "ov_notesdairy1"
        << QStringList{"id",       "DocumentName", "Date",    "Category1", "Type",        "mDate",
                       "SerialNo", "ext",          "Author",  "Version",   "Progress",    "Flags",
                       "Path",     "bgcolor",      "DocType", "Picfilelink", "content",   "keyword",
                       "Current",  "DueDate",      "usertemplate"};
}

void tst_organizerSchema::freshDatabaseHasTheTables()
{
    QFETCH(QString, table);
    QFETCH(QStringList, fields);
    testing::Sandbox sandbox;
    const db::DatabasePtr database = db::openUserDatabase();
    QVERIFY(database);
    // For a table that does not exist Qt gives an empty record, so a missing table shows up below
    // as an empty list of names.
    const QSqlRecord record = database->sql().record(table);
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    // Order and capitals count as well as the names: a field added, moved or respelled in the
    // schema needs the same change in the data rows. Field types are not compared.
    QCOMPARE(names, fields);
}

void tst_organizerSchema::defaultCategories()
{
    testing::Sandbox sandbox;
    const db::DatabasePtr database = db::openUserDatabase();
    QSqlQuery q(database->sql());
    QVERIFY(q.exec("SELECT FolderType, Fileext, Icon, DefFolderPath FROM FileCategory ORDER BY rowid"));
    QStringList names;
    while (q.next()) {
        names << q.value(0).toString();
        QVERIFY(q.value(1).toString().startsWith("*."));
        QVERIFY(q.value(2).isNull());
        QVERIFY(q.value(3).isNull());
    }
    // The extra parentheses keep the macro from splitting the braced list at its commas. An empty
    // table, which skips the loop's checks, fails here.
    QCOMPARE(names, (QStringList{"Documents", "Pictures", "Music", "Videos", "Web pages", "Databases", "Archives",
                                 "Programs"}));
}

void tst_organizerSchema::categoryOfAnExtension_data()
{
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("category");
    QTest::newRow("doc") << "doc" << "Documents";
    // The lookup must ignore case.
    QTest::newRow("capitals") << "PDF" << "Documents";
    QTest::newRow("jpeg") << "jpeg" << "Pictures";
    QTest::newRow("flac") << "flac" << "Music";
    QTest::newRow("mkv") << "mkv" << "Videos";
    QTest::newRow("html") << "html" << "Web pages";
    QTest::newRow("sqlite") << "sqlite" << "Databases";
    QTest::newRow("gz") << "gz" << "Archives";
    QTest::newRow("sh") << "sh" << "Programs";
    // "Others" is the fallback, not one of the eight stored categories.
    QTest::newRow("unknown") << "qqq" << "Others";
    // Whole extensions only: no default list holds these.
    QTest::newRow("c") << "c" << "Others";
    QTest::newRow("h") << "h" << "Others";
    // "do" begins "doc", so a lookup by prefix or substring would answer "Documents" here.
    QTest::newRow("do") << "do" << "Others";
}

void tst_organizerSchema::categoryOfAnExtension()
{
    // The default categories as the scan files an extension under them.
    QFETCH(QString, ext);
    QFETCH(QString, category);
    testing::Sandbox sandbox;
    utility::FileCategories categories = utility::FileCategories::read(db::openUserDatabase());
    QCOMPARE(categories.groupOf(ext), category);
}

void tst_organizerSchema::helpTipsOfTheWindows_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("mass rename") << "UTL0037";
    QTest::newRow("save to folders") << "UTL0038";
    QTest::newRow("folder report") << "UTL0052";
}

void tst_organizerSchema::helpTipsOfTheWindows()
{
    QFETCH(QString, code);
    testing::Sandbox sandbox;
    const db::DatabasePtr database = db::openUserDatabase();
    const auto row = db::firstRow(database->sql(), "SELECT Tooltip FROM ov_tooltip WHERE Code = ?", {code});
    QVERIFY(row);
    // Only the length is tested, so the wording may change freely: 41 characters pass, 40 fail.
    QVERIFY(db::fieldText(*row, "Tooltip").size() > 40);
}

// Runs on a QCoreApplication, with no display needed, so tests added here cannot create widgets.
QTEST_GUILESS_MAIN(tst_organizerSchema)
#include "tst_organizerSchema.moc"
