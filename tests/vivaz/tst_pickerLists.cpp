// The picker's lists without a window: the searches, the columns and the rows of the
// address book.
#include "components/vivaz/pickerLists.h"
#include "testutils.h"

using ColumnMoves = QList<QPair<QString, int>>;

// Qt Test finds the private slots through the meta-object. A slot ending in _data fills a table,
// and the slot of the same name without the ending runs once for each row; addressBookRow() has no
// table and runs once.
class tst_pickerLists : public QObject {
    Q_OBJECT

private slots:
    void searches_data();
    void searches();
    void columnsOfEachField_data();
    void columnsOfEachField();
    void movedColumns_data();
    void movedColumns();
    void addressBookRow();
};

void tst_pickerLists::searches_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    QTest::newRow("names") << "Name" << "" << "select ID,NAME from CNT_MAIN order by NAME" << QVariantList{};
    QTest::newRow("names by letter") << "Name" << "B" << "select ID,NAME from CNT_MAIN where NAME like ? order by NAME"
                                     << QVariantList{"B*"};
    // A letter of blanks counts as no letter, so there is no where clause and no value. The whole
    // string is compared, and the two spaces before "order by" are part of it.
    QTest::newRow("first names, a blank letter")
        << "First" << "  " << "select ID,NAME,FIRST,LAST from CNT_MAIN  order by FIRST,NAME" << QVariantList{};
    // The blanks around the letter are cut and a * is added: " S " becomes the value S*, while the
    // SQL keeps a ? in its place.
    QTest::newRow("last names by letter")
        << "Last" << " S " << "select ID,NAME,LAST,FIRST from CNT_MAIN  where LAST like ? order by LAST,NAME"
        << QVariantList{"S*"};
}

void tst_pickerLists::searches()
{
    QFETCH(QString, field);
    QFETCH(QString, letter);
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    const auto search = components::vivaz::contactSearch(field, letter);
    // QVERIFY leaves the function on failure, so the lines below do not dereference an empty
    // result.
    QVERIFY(search);
    QCOMPARE(search->sql, sql);
    QCOMPARE(search->values, values);
    // A field other than Name, First and Last gives no search. Neither does "name", since the
    // field's case counts here, unlike the keys of movedColumns().
    QVERIFY(!components::vivaz::contactSearch("Company", "A"));
    QVERIFY(!components::vivaz::contactSearch("name", ""));
}

void tst_pickerLists::columnsOfEachField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("keys");  // after the moves, the result's fields behind column 0
    QTest::addColumn<QString>("header");
    QTest::newRow("Name") << "Name" << QStringList{"", "NAME", "ID"} << "|Name                            ";
    // With | between columns, the header follows the moved order: columns 0 and 1 (ID) have empty
    // labels, then come First and Last, and NAME at the end has no label.
    QTest::newRow("First") << "First" << QStringList{"", "ID", "FIRST", "LAST", "NAME"}
                           << "||First           |Last          ";
    QTest::newRow("Last") << "Last" << QStringList{"", "ID", "LAST", "FIRST", "NAME"}
                          << "||Last            |First           ";
}

void tst_pickerLists::columnsOfEachField()
{
    QFETCH(QString, field);
    QFETCH(QStringList, keys);
    QFETCH(QString, header);
    // The same field order as in the select lists of searches(), behind the blank column 0.
    const QStringList fields = field == "Name"    ? QStringList{"", "ID", "NAME"}
                               : field == "First" ? QStringList{"", "ID", "NAME", "FIRST", "LAST"}
                                                  : QStringList{"", "ID", "NAME", "LAST", "FIRST"};
    const components::vivaz::ListColumns columns = components::vivaz::listColumns(field);
    QCOMPARE(components::vivaz::movedColumns(fields, columns.moves), keys);
    QCOMPARE(columns.header, header);
}

void tst_pickerLists::movedColumns_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<ColumnMoves>("moves");
    QTest::addColumn<QStringList>("result");
    // Each position counts in the list left by the moves before it. Putting type1 at 1 pushes
    // mailtype from 5 to 6; type2 then takes 6, and mailtype ends at 7.
    const QStringList letter{"", "id", "perid", "Date", "mailid", "mailcateg", "mailtype", "type1", "type2", "merged"};
    // The letters' list: each move takes its column out and puts it in at the position.
    QTest::newRow("letters")
        << letter
        << ColumnMoves{{"Date", 2}, {"mailid", 3}, {"mailcateg", 4}, {"mailtype", 5}, {"type1", 1}, {"type2", 6}}
        << QStringList{"", "type1", "id", "Date", "mailid", "mailcateg", "type2", "mailtype", "perid", "merged"};
    // The move's b finds B, and the column keeps its own spelling.
    QTest::newRow("keys in another case") << QStringList{"", "a", "B"} << ColumnMoves{{"b", 1}}
                                          << QStringList{"", "B", "a"};
    QTest::newRow("a key the grid lacks") << QStringList{"", "a"} << ColumnMoves{{"z", 1}} << QStringList{"", "a"};
    // Such a move is dropped rather than cut to the last place, which would give "", b, a.
    QTest::newRow("a position past the end") << QStringList{"", "a", "b"} << ColumnMoves{{"a", 5}}
                                             << QStringList{"", "a", "b"};
}

void tst_pickerLists::movedColumns()
{
    QFETCH(QStringList, keys);
    // The alias is needed because the comma in QPair<QString, int> would split the macro's
    // argument.
    QFETCH(ColumnMoves, moves);
    QFETCH(QStringList, result);
    QCOMPARE(components::vivaz::movedColumns(keys, moves), result);
}

void tst_pickerLists::addressBookRow()
{
    // Each field gets a different value, so two swapped columns make the comparison fail.
    platform::ContactCard c;
    c.firstName = "Ed";
    c.lastName = "Ng";
    c.company = "Ng Labs";
    c.homeStreet = "2 Rue";
    c.homeCity = "Paris";
    c.homePostalCode = "75001";
    c.homeState = "IDF";
    c.homeCountry = "France";
    c.homePhone = "h1";
    c.homePhone2 = "h2";
    c.email1 = "e1";
    c.email2 = "e2";
    c.webPage = "w";
    c.workStreet = "3 Quai";
    c.workCity = "Lyon";
    c.workPostalCode = "69001";
    c.workState = "ARA";
    c.workCountry = "FR";
    c.workPhone = "b1";
    c.workFax = "fx";
    QCOMPARE(components::vivaz::addressBookRow(c), (QStringList{"Ed Ng", "Ng Labs", "2 Rue", "Paris", "75001", "IDF", "France", "h1",
                                                    "h2", "e1", "e2", "w", "3 Quai", "Lyon", "69001", "ARA", "FR", "b1", "fx"}));
    // The space that joins first and last name stays when both are empty. An empty card still
    // fills all 19 columns, so rows keep their alignment.
    QCOMPARE(components::vivaz::addressBookRow(platform::ContactCard()).first(), QStringLiteral(" "));
    QCOMPARE(components::vivaz::addressBookRow(platform::ContactCard()).size(), 19);
}

QTEST_MAIN(tst_pickerLists)
#include "tst_pickerLists.moc"
