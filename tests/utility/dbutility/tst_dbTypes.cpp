// Type names, filter kinds, the type of a linked file and the path helpers of the
// database utility, as tables of cases.
#include "utility/dbutility/dbTypes.h"

#include <QTest>

using namespace utility;

// The functions under test work on the values they are given and need no database, file or
// sandbox. Each is a pair of slots: one adds the cases as rows, the other runs once for each row.
class tst_dbTypes : public QObject {
    Q_OBJECT

private slots:
    void adoNames_data();
    void adoNames();
    void daoNames_data();
    void daoNames();
    void accessColumnNames_data();
    void accessColumnNames();
    void filterKinds_data();
    void filterKinds();
    void pathParts_data();
    void pathParts();
    void typeOfPath_data();
    void typeOfPath();
    void kindOfFiles_data();
    void kindOfFiles();
    void dialogFilters_data();
    void dialogFilters();
    void listOrder_data();
    void listOrder();
};

void tst_dbTypes::adoNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    // Several codes may share a name, as 2 and 17 do. A code without a name gives an empty string,
    // and so do 0 and -1.
    const QList<QPair<int, QString>> cases = {
        {2, "Numeric Integer"}, {3, "Numeric Long"},  {4, "Numeric Single"},  {5, "Numeric Double"},
        {6, "Currency"},        {7, "Date/Time"},     {11, "Yes/No"},         {17, "Numeric Integer"},
        {131, "Numeric Decimal"}, {202, "Text"},      {203, "Memo"},          {205, "OLE Object"},
        {72, ""},               {128, ""},            {0, ""},                {-1, ""}};
    // The number becomes the tag of the row, so a failure tells which code it was.
    for (const auto &[type, name] : cases)
        QTest::addRow("%d", type) << type << name;
}

void tst_dbTypes::adoNames()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    // The function is called with a short, while the test column is an int; all codes in the table
    // fit.
    QCOMPARE(GetAdoFieldTypeName(short(type)), name);
}

void tst_dbTypes::daoNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    // These are the DAO codes, and the same number means something else than in the ADO table: 3
    // is Numeric Integer here and Numeric Long there, 11 is OLE Object here and Yes/No there. A
    // code must therefore go to the function of its own numbering.
    const QList<QPair<int, QString>> cases = {
        {1, "Yes/No"},  {2, "Numeric Byte"}, {3, "Numeric Integer"}, {4, "Numeric Long"}, {5, "Numeric Currency"},
        {6, "Numeric Single"}, {7, "Numeric Double"}, {8, "Date/Time"}, {9, ""}, {10, "Text"}, {11, "OLE Object"},
        {12, "Memo"},   {13, ""},            {14, ""},               {15, "dbGUID"},      {16, ""}, {20, ""}};
    for (const auto &[type, name] : cases)
        QTest::addRow("%d", type) << type << name;
}

void tst_dbTypes::daoNames()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QCOMPARE(GetFieldType1(short(type)), name);
}

// An Access column is named as ADO names it, a dBase or Paradox one as DAO does: the
// two name a byte field and currency differently.
void tst_dbTypes::accessColumnNames_data()
{
    QTest::addColumn<QString>("typeText");
    // The stored code is in DAO numbering for every kind of file, so an Access code has to be
    // translated before it is named as ADO does. Taken straight as an ADO code, 5 would come out
    // as Numeric Double and not as Currency.
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("name");
    // The byte field, DAO code 2, gets the name that ADO code 17 has.
    QTest::newRow("Access byte") << "Access" << 2 << "Numeric Integer";
    QTest::newRow("dBase byte") << "dBASE 5.0;" << 2 << "Numeric Byte";
    QTest::newRow("Access currency") << "Access" << 5 << "Currency";
    QTest::newRow("Paradox currency") << "Paradox 5.x;" << 5 << "Numeric Currency";
    QTest::newRow("Access text") << "Access" << 10 << "Text";
    QTest::newRow("Access memo") << "Access" << 12 << "Memo";
    QTest::newRow("Access date") << "Access" << 8 << "Date/Time";
    QTest::newRow("Access yes/no") << "Access" << 1 << "Yes/No";
    // DAO naming has nothing for 16, as daoNames shows, so this name exists for Access only.
    QTest::newRow("Access decimal") << "Access" << 16 << "Numeric Decimal";
    QTest::newRow("Access binary has no name") << "Access" << 9 << "";
    // The reverse of the decimal case: 15 has a name for the other file types and none for Access.
    QTest::newRow("Access GUID has no name") << "Access" << 15 << "";
    QTest::newRow("FoxPro GUID") << "FoxPro 3.0;" << 15 << "dbGUID";
}

void tst_dbTypes::accessColumnNames()
{
    QFETCH(QString, typeText);
    QFETCH(int, stored);
    QFETCH(QString, name);
    QCOMPARE(fieldTypeName(typeText, stored), name);
}

void tst_dbTypes::filterKinds_data()
{
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QString>("kind");
    QTest::newRow("text") << "Text" << "Text";
    QTest::newRow("memo") << "Memo" << "Text";
    // The type name is matched without regard to case.
    QTest::newRow("capitals") << "TEXT" << "Text";
    // Every numeric name that the ADO table gives is a Number to the filter.
    for (const char *number : {"Numeric Integer", "Numeric Long", "Numeric Single", "Numeric Double",
                               "Numeric Decimal", "Currency"})
        QTest::newRow(number) << number << "Number";
    QTest::newRow("date") << "Date/Time" << "Date";
    QTest::newRow("date in small letters") << "date/time" << "Date";
    QTest::newRow("yes/no") << "Yes/No" << "Yes";
    // Together with accessColumnNames this means that a currency or byte field can be filtered as
    // a number in an Access file, where it is called Currency or Numeric Integer, but has no kind
    // in a dBase or Paradox file.
    QTest::newRow("DAO currency") << "Numeric Currency" << "";
    QTest::newRow("DAO byte") << "Numeric Byte" << "";
    QTest::newRow("OLE") << "OLE Object" << "";
    QTest::newRow("GUID") << "dbGUID" << "";
    // An unknown or empty type name gives an empty kind, not an error.
    QTest::newRow("empty") << "" << "";
}

void tst_dbTypes::filterKinds()
{
    QFETCH(QString, typeName);
    QFETCH(QString, kind);
    QCOMPARE(GetFilterFieldKind(typeName), kind);
}

void tst_dbTypes::pathParts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("folder");
    QTest::newRow("folder and file") << "/home/ann/Data/people.dbf" << "people.dbf" << "/home/ann/Data/";
    // The backslash separates on every platform, so Windows paths are split alike everywhere.
    QTest::newRow("Windows form") << "C:\\Data\\people.dbf" << "people.dbf" << "C:\\Data\\";
    // Without a separator the folder is empty and not "./", or joining the parts would not give
    // the path back.
    QTest::newRow("bare name") << "people.dbf" << "people.dbf" << "";
    QTest::newRow("ends in a separator") << "/home/ann/Data/" << "" << "/home/ann/Data/";
    QTest::newRow("empty") << "" << "" << "";
}

// Joined again the two parts give the path.
void tst_dbTypes::pathParts()
{
    QFETCH(QString, path);
    QFETCH(QString, file);
    QFETCH(QString, folder);
    QCOMPARE(stripfilename(path), file);
    QCOMPARE(stripdir(path), folder);
    // This holds because the separator stays at the end of the folder part; whoever joins the two
    // must not add another.
    QCOMPARE(stripdir(path) + stripfilename(path), path);
}

void tst_dbTypes::typeOfPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("type");
    QTest::newRow("mdb") << "/data/family.mdb" << "Access";
    QTest::newRow("accdb") << "/data/family.accdb" << "Access";
    // The extension is matched without regard to case.
    QTest::newRow("capitals") << "/data/FAMILY.MDB" << "Access";
    // The semicolon belongs to the type name. Other code compares and passes on the whole string,
    // as fieldTypeName and openFilter are called with it here.
    QTest::newRow("dbf") << "/data/people.dbf" << "dBASE 5.0;";
    QTest::newRow("Paradox") << "/data/people.db" << "Paradox 5.x;";
    // The extension decides, not a folder that happens to hold the letters.
    QTest::newRow("dbf below an mdb folder") << "/data/mdb files/people.dbf" << "dBASE 5.0;";
    QTest::newRow("mdb below a dbf folder") << "/data/dbf/family.mdb" << "Access";
    QTest::newRow("db in the name only") << "/data/dbnotes.txt" << "";
    // Only the last extension counts, so a .dbf in front of .txt gives no type.
    QTest::newRow("dbf in the name only") << "/data/people.dbf.txt" << "";
    QTest::newRow("no extension") << "/data/people" << "";
}

void tst_dbTypes::typeOfPath()
{
    QFETCH(QString, path);
    QFETCH(QString, type);
    // The qualifier is needed because inside the class the plain name means the test slot, which
    // hides the function.
    QCOMPARE(utility::typeOfPath(path), type);
}

void tst_dbTypes::kindOfFiles_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("description");
    // Builds the start of a dBase file: the version, then the year counted from 1900, the month
    // and the day of the last update. Byte 8 starts the header length, 97 = 32 for the file, 2 x
    // 32 for the fields and 1 for the end mark; byte 10 starts the record length.
    const auto dbase = [](char version) {
        QByteArray h(64, '\0');
        h[0] = version;
        h[1] = 124;
        h[2] = 12;
        h[3] = 16;
        h[8] = 97;  // a header of two fields
        h[10] = 21;
        return h;
    };
    QByteArray paradox(64, '\0');
    paradox[0] = 30;
    // The high byte of a little-endian 16-bit length: 8 x 256 = 2048.
    paradox[3] = 0x08;  // a header of 2 KB
    paradox[4] = 2;
    paradox[5] = 4;
    // The length is given because the text holds zero bytes, at the first of which a plain C
    // string would end. It is 4 bytes plus the 15 letters of the name.
    const QByteArray access = QByteArray("\x00\x01\x00\x00Standard Jet DB", 19) + QByteArray(40, '\0');
    const QByteArray accdb = QByteArray("\x00\x01\x00\x00Standard ACE DB", 19) + QByteArray(40, '\0');
    const QByteArray sqlite = QByteArray("SQLite format 3\0", 16) + QByteArray(48, '\0');
    QTest::newRow("dBase III") << dbase(0x03) << "people.dbf" << "dBASE 5.0;" << "";
    // The extension .tab is not one that is linked, so the type comes from the header alone. A
    // FoxPro table is given the dBase type.
    QTest::newRow("FoxPro, any name") << dbase(0x30) << "people.tab" << "dBASE 5.0;" << "";
    QTest::newRow("Paradox") << paradox << "people.db" << "Paradox 5.x;" << "";
    QTest::newRow("Access") << access << "family.mdb" << "Access" << "";
    // Content goes before the name: by its extension this file would be a Paradox table.
    QTest::newRow("Access named .db") << access << "family.db" << "Access" << "";
    QTest::newRow("accdb") << accdb << "family.accdb" << "Access" << "";
    // In each of these cases either the type or the description is filled, never both. A
    // recognised file that cannot be linked has an empty type and a description of what it is,
    // whatever its extension.
    QTest::newRow("SQLite named .db") << sqlite << "cache.db" << "" << "an SQLite database";
    QTest::newRow("SQLite named .dbf") << sqlite << "cache.dbf" << "" << "an SQLite database";
    QTest::newRow("zip named .mdb") << QByteArray("PK\x03\x04", 4) + QByteArray(60, 'x') << "x.mdb" << ""
                                    << "a zip archive or office document";
    // A damaged or empty file of a linked extension is taken by its name.
    QTest::newRow("empty dbf") << QByteArray() << "empty.dbf" << "dBASE 5.0;" << "";
    // No known header begins like this, so the extension .db decides, and the description stays
    // empty.
    QTest::newRow("garbage db") << QByteArray(64, '\xFF') << "broken.db" << "Paradox 5.x;" << "";
    QTest::newRow("text") << QByteArray("just text\n") << "notes.txt" << "" << "not a database file";
}

void tst_dbTypes::kindOfFiles()
{
    QFETCH(QByteArray, head);
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(QString, description);
    // The function gets the first bytes and the path separately and the file itself need not
    // exist, so a case is just a byte array and a name.
    const FileKind kind = kindOfHeader(head, QStringLiteral("/data/") + name);
    QCOMPARE(kind.type, type);
    QCOMPARE(kind.description, description);
}

void tst_dbTypes::dialogFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("patterns");
    QTest::newRow("linking") << linkFilter() << QStringList{"*.mdb", "*.accdb", "*.dbf", "*.db"};
    QTest::newRow("Access") << openFilter("Access") << QStringList{"*.mdb", "*.accdb"};
    QTest::newRow("Paradox") << openFilter("Paradox 5.x;") << QStringList{"*.db"};
    // The name is spelled differently from the "dBASE 5.0;" that typeOfPath gives, and it still
    // finds the dBase filter.
    QTest::newRow("dBase") << openFilter("Dbase 5.0;") << QStringList{"*.dbf"};
    QTest::newRow("FoxPro") << openFilter("FoxPro 3.0;") << QStringList{"*.dbf"};
}

// A Paradox table can be picked wherever a database file is asked for.
void tst_dbTypes::dialogFilters()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, patterns);
    // Takes what follows the first parenthesis and drops the last character: "Name (*.mdb
    // *.accdb)" becomes "*.mdb *.accdb". This needs a filter of one entry that ends in its closing
    // parenthesis.
    const QString inside = filter.section(QLatin1Char('('), 1).chopped(1);
    QCOMPARE(inside.split(QLatin1Char(' ')), patterns);
}

void tst_dbTypes::listOrder_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("sorted");
    // A plain text sort would put every capital before every small letter.
    QTest::newRow("letter case aside") << QStringList{"born", "Name", "age"} << QStringList{"age", "born", "Name"};
    // Names equal but for case still get a fixed order, capitals first, so the result does not
    // depend on the order they came in.
    QTest::newRow("names alike but for case") << QStringList{"name", "NAME", "Name"}
                                              << QStringList{"NAME", "Name", "name"};
}

void tst_dbTypes::listOrder()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, sorted);
    QCOMPARE(sortedNames(names), sorted);
}

// This main function creates no application object. A test added here that needs one, for example
// to open a database, has to switch to QTEST_MAIN.
QTEST_APPLESS_MAIN(tst_dbTypes)
#include "tst_dbTypes.moc"
