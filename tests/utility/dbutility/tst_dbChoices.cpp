// The choice values of filter fields and their auto-fill: values kept once (letters
// aside from case), with quotes as typed; the auto-fill query in its four forms; the
// source database by the category's name; national mode; and only the shipped
// category rows ever run.
#include "utility/dbutility/dbChoices.h"

#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "testutils.h"

#include <QSqlQuery>

using namespace utility;

namespace {

// Path and table name both hold an apostrophe, so every call that takes this key also shows that
// quotes in it do no harm.
const choices::FieldKey kField{QStringLiteral("/data/O'Neil.dbf"), QStringLiteral("O'Neil.dbf"), QStringLiteral("CITY")};

}  // namespace

// Qt Test runs each private slot, and a slot with a _data partner once for each row the partner
// adds. The slots that need a database open it themselves and share only the constant kField, so
// they can run alone and in any order.
class tst_dbChoices : public QObject {
    Q_OBJECT

private slots:
    void valuesKeptOnce();
    void editAndRemove();
    void categories();
    void sourceDatabase_data();
    void sourceDatabase();
    void queryForms_data();
    void queryForms();
    void autoFillFromReference_data();
    void autoFillFromReference();
    void autoFillFromUserTables();
    void autoFillThatCannotRun_data();
    void autoFillThatCannotRun();
};

void tst_dbChoices::valuesKeptOnce()
{
    // Declared before the database and so destroyed after it, since locals go in reverse order;
    // keep the two in this order.
    testing::Sandbox sandbox;
    const auto user = db::openUserDatabase();
    const QSqlDatabase db = user->sql();
    QVERIFY(choices::add(db, kField, QStringLiteral("St. John's")));
    QVERIFY(choices::add(db, kField, QStringLiteral("Cork")));
    QVERIFY(choices::contains(db, kField, QStringLiteral("St. John's")));
    // The lookup ignores case: CORK finds the stored Cork.
    QVERIFY(choices::contains(db, kField, QStringLiteral("CORK")));
    QVERIFY(!choices::contains(db, kField, QStringLiteral("Dublin")));
    // Path and table are the same and only the field name differs, so a value belongs to one field
    // and not to the whole table.
    QVERIFY(!choices::contains(db, {kField.dbpath, kField.tblname, QStringLiteral("NAME")}, QStringLiteral("Cork")));
    // A copy stored by another writer is listed once, in the order first stored.
    QVERIFY(choices::add(db, kField, QStringLiteral("cork")));
    // Adding cork succeeds although Cork is there, so it is the reading that folds the two. Three
    // adds give two entries, in the spelling that came first.
    QCOMPARE(choices::values(db, kField), (QStringList{"St. John's", "Cork"}));
}

void tst_dbChoices::editAndRemove()
{
    testing::Sandbox sandbox;
    const auto user = db::openUserDatabase();
    const QSqlDatabase db = user->sql();
    for (const char *v : {"Cork", "Galway", "Sligo"})
        choices::add(db, kField, QString::fromLatin1(v));
    // The middle one of three values is replaced, because there a lost position shows: removing
    // Galway and appending Limerick would give Cork, Sligo, Limerick.
    QVERIFY(choices::replace(db, kField, QStringLiteral("Galway"), QStringLiteral("Limerick")));
    QCOMPARE(choices::values(db, kField), (QStringList{"Cork", "Limerick", "Sligo"}));
    QVERIFY(choices::remove(db, kField, QStringLiteral("Cork")));
    QCOMPARE(choices::values(db, kField), (QStringList{"Limerick", "Sligo"}));
}

// The category box lists the shipped categories once each, in name order.
void tst_dbChoices::categories()
{
    testing::Sandbox sandbox;
    const auto user = db::openUserDatabase();
    const QStringList names = choices::categories(user->sql());
    // CITY takes its values from the reference database and FILE CATEGORY from the user database,
    // yet both names are listed from the user database.
    QVERIFY(names.contains(QStringLiteral("CITY")));
    QVERIFY(names.contains(QStringLiteral("FILE CATEGORY")));
    QStringList sorted = names;
    sorted.sort(Qt::CaseInsensitive);
    QCOMPARE(names, sorted);
    // A set drops repeats, so equal sizes mean that no name is listed twice.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
}

void tst_dbChoices::sourceDatabase_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("reference");
    // A plain C string streamed into a row is stored as a QString, which is the type the column
    // declares and QFETCH asks for.
    for (const char *c : {"COMPANY NAME", "FIRST", "LAST", "MAGAZINE NAME", "NICK", "ZODIC-SIGN", "UNIT", "UNIT-TYPE",
                          "COUNTRY", "CITY"})
        QTest::newRow(c) << c << true;
    QTest::newRow("city in small letters") << "city" << true;
    QTest::newRow("Zodic-Sign mixed") << "Zodic-Sign" << true;
    QTest::newRow("FILE CATEGORY") << "FILE CATEGORY" << false;
    // A name that merely resembles CITY counts as one of the user database, and so does any other
    // name outside the list above; there is no error result.
    QTest::newRow("CITIES") << "CITIES" << false;
}

void tst_dbChoices::sourceDatabase()
{
    QFETCH(QString, category);
    QFETCH(bool, reference);
    QCOMPARE(choices::readsReferenceDatabase(category), reference);
}

void tst_dbChoices::queryForms_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("national");
    QTest::addColumn<bool>("nationalMode");
    QTest::addColumn<QString>("query");
    // The expected texts are compared character by character, so the double space before <> and
    // the case of FROM and WHERE belong to the result.
    QTest::newRow("plain") << "" << "" << false << R"(SELECT distinct "F" FROM "T" where len("F")  <> 0)";
    // Without national mode a category that has a national column is narrowed to the rows marked
    // 'C' in it.
    QTest::newRow("national column, international mode")
        << "" << R"("N")" << false << R"(SELECT distinct "F" from "T" where len("F")  <> 0  and "N"='C')";
    // National mode drops the test on the column but still uses the form with the small "from" and
    // a space at the end: the national column picks the form, the mode only its last part.
    QTest::newRow("national column, national mode")
        << "" << R"("N")" << true << R"(SELECT distinct "F" from "T" where len("F")  <> 0 )";
    QTest::newRow("condition") << R"("K" = 1)" << "" << false
                               << R"(SELECT distinct "F" FROM "T" WHERE len("F")  <> 0 AND "K" = 1)";
    // The condition comes first and the national test after it, both joined to the length test by
    // "and".
    QTest::newRow("condition and national column")
        << R"("K" = 1)" << R"("N")" << false << R"(SELECT distinct "F" FROM "T" WHERE len("F")  <> 0 AND "K" = 1 and "N"='C')";
    // With a condition, national mode gives the same text as having no national column at all.
    QTest::newRow("condition, national mode")
        << R"("K" = 1)" << R"("N")" << true << R"(SELECT distinct "F" FROM "T" WHERE len("F")  <> 0 AND "K" = 1)";
}

void tst_dbChoices::queryForms()
{
    QFETCH(QString, condition);
    QFETCH(QString, national);
    QFETCH(bool, nationalMode);
    QFETCH(QString, query);
    // Field, table and national column are passed with their double quotes on and appear in the
    // query with just those, so quoting is the caller's part.
    QCOMPARE(choices::autoFillQuery(QStringLiteral(R"("F")"), QStringLiteral(R"("T")"), condition, national, nationalMode),
             query);
}

void tst_dbChoices::autoFillFromReference_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("nationalMode");
    QTest::addColumn<bool>("withNational");  // whether a value meant for one country is taken
    QTest::newRow("CITY, international") << "CITY" << false << false;
    // National mode widens the result: the values for one country come in addition to those for
    // every country, so London is expected in each row and Glasgow only here.
    QTest::newRow("CITY, national") << "CITY" << true << true;
    QTest::newRow("city typed in small letters") << "city" << false << false;
}

// The values replace the choices added by hand; with national mode off only the values
// meant for every country are taken.
void tst_dbChoices::autoFillFromReference()
{
    QFETCH(QString, category);
    QFETCH(bool, nationalMode);
    QFETCH(bool, withNational);
    testing::Sandbox sandbox;
    const auto user = db::openUserDatabase();
    const auto reference = db::openReferenceDatabase();
    // Both handles are dereferenced below, so a database that did not open has to end the test
    // here.
    QVERIFY(user && reference);
    // This value is there to be replaced. If it survived the fill, the stored choices would hold
    // one more than the returned list and the last comparison would fail.
    choices::add(user->sql(), kField, QStringLiteral("Typed by hand"));
    // The result is tested before it is used, since autoFill gives back no list when the category
    // cannot be filled.
    const auto filled = choices::autoFill(user->sql(), reference->sql(), kField, category, nationalMode);
    QVERIFY(filled);
    QVERIFY(filled->contains(QStringLiteral("London")));
    // Glasgow stands for the values meant for one country: it must be missing with national mode
    // off and present with it on.
    QCOMPARE(filled->contains(QStringLiteral("Glasgow")), withNational);
    QCOMPARE(choices::values(user->sql(), kField), *filled);
}

// A category of the user's own tables reads the user database, with its condition;
// empty values are never taken.
void tst_dbChoices::autoFillFromUserTables()
{
    testing::Sandbox sandbox;
    const auto user = db::openUserDatabase();
    const auto reference = db::openReferenceDatabase();
    const QSqlDatabase db = user->sql();
    // The first pair spells out its type so that the others can be plain braces. Letter.rtf fails
    // the category's condition on the type, and the last row passes it but has an empty name.
    for (const auto &[name, type] : {std::pair{"Groceries.ovs", "List"}, {"Letter.rtf", "Document"},
                                     {"Books.ovs", "List"}, {"", "List"}})
        QVERIFY(db::execute(db, QStringLiteral(R"(INSERT INTO ov_notesdairy1 ("DocumentName", "DocType") VALUES (?, ?))"),
                            {QString::fromLatin1(name), QString::fromLatin1(type)}));
    // NULL is written into the statement because the loop above binds strings, and an empty string
    // is a different value from NULL.
    db::execute(db, QStringLiteral(R"(INSERT INTO ov_notesdairy1 ("DocumentName", "DocType") VALUES (NULL, 'List'))"));
    auto filled = choices::autoFill(db, reference->sql(), kField, QStringLiteral("SAVED LIST"), false);
    QVERIFY(filled);
    // Of the five rows two remain. They are compared as sets, so the order of the source rows is
    // left open.
    QCOMPARE(QSet<QString>(filled->begin(), filled->end()), (QSet<QString>{"Groceries.ovs", "Books.ovs"}));
    filled = choices::autoFill(db, reference->sql(), kField, QStringLiteral("FILE CATEGORY"), false);
    QVERIFY(filled);
    // The test never inserts Pictures, so it comes with a newly opened user database.
    QVERIFY(filled->contains(QStringLiteral("Pictures")));
}

void tst_dbChoices::autoFillThatCannotRun_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("change");  // run on the user database first
    QTest::newRow("unknown category") << "PETS" << "";
    // CITY is a shipped name, so the refusal has to come from the row's content. Put into the
    // query as it stands, this field name would end the statement early and turn the rest into a
    // comment.
    QTest::newRow("category row changed")
        << "CITY" << R"(UPDATE cla_dbchoices SET "Fieldname" = '"CityName" FROM "VOV_Cities"; --' WHERE Engname = 'CITY')";
    // Being listed in cla_dbchoices is not enough for a category to run; the row must also be one
    // of the shipped ones.
    QTest::newRow("category row added")
        << "SECRET" << R"(INSERT INTO cla_dbchoices VALUES ('SECRET', '"Tooltip"', '"ov_tooltip"', NULL, NULL))";
    // Here the category row is in order and the query itself fails, which is a later point of
    // failure than in the other cases.
    QTest::newRow("source table missing") << "SAVED LIST" << "DROP TABLE ov_notesdairy1";
}

// Nothing runs but the shipped pieces, and a category that cannot be filled leaves the
// field's choices as they were.
void tst_dbChoices::autoFillThatCannotRun()
{
    QFETCH(QString, category);
    QFETCH(QString, change);
    testing::Sandbox sandbox;
    const auto user = db::openUserDatabase();
    const auto reference = db::openReferenceDatabase();
    const QSqlDatabase db = user->sql();
    // The change must be made before autoFill, and it must succeed, or the case would run against
    // an unchanged database.
    if (!change.isEmpty())
        QVERIFY(QSqlQuery(db).exec(change));
    choices::add(db, kField, QStringLiteral("Kept"));
    QVERIFY(!choices::autoFill(db, reference->sql(), kField, category, false));
    // Old choices may go only once the new values are at hand; clearing them first would lose Kept
    // in each of these cases.
    QCOMPARE(choices::values(db, kField), QStringList{"Kept"});
}

// The main function made here creates an application object, which Qt needs to load its database
// drivers. The .moc file is included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_dbChoices)
#include "tst_dbChoices.moc"
