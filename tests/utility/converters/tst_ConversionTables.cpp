/*
 * Checks the unit conversion data in the reference database, both by plain SQL and through
 * factorOfUnits and the list queries. One sandbox and one database handle are made in initTestCase
 * and shared by the tests that only read; the last test, which writes, makes its own of both. A
 * stored row turns n into n * Value + OFFSET, and the tests come at that from several sides:
 * figures worked by hand, the number of rows in each type, the way there and back, and agreement
 * between types. The others fix the marks on rows, literal text matching, the order of the lists
 * and the repair of a file with outdated rows.
 */
#include "common/db/RecordSource.h"
#include "common/db/Recordset.h"
#include "common/db/schema/ConversionUnits.h"
#include "testutils.h"
#include "utility/converters/ConversionTables.h"

#include <QSet>
#include <QSqlQuery>
#include <cmath>

using utility::Factor;
using utility::factorOfUnits;

class tst_ConversionTables : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { delete m_sandbox; }
    void conversionsWorkedByHand_data();
    void conversionsWorkedByHand();
    void everyOrderedPairOfAType();
    void roundTripsReturnTheirValue();
    void rowsTheWindowsRelyOn();
    void marks_data();
    void marks();
    void lookupsCompareTextsLiterally_data();
    void lookupsCompareTextsLiterally();
    void listsComeInTheirAuthoredOrder();
    void densitiesAndHelpTips();
    void correctedDataReachesAnExistingFile();

private:
    // Owned by this object: made in initTestCase before any database is opened, deleted once after
    // the last test.
    testing::Sandbox *m_sandbox = nullptr;
    db::DatabasePtr m_reference;
};

void tst_ConversionTables::initTestCase()
{
    // The sandbox has to come first, as openReferenceDatabase takes no path and so depends on the
    // surroundings the sandbox has set up.
    m_sandbox = new testing::Sandbox;
    m_reference = db::openReferenceDatabase();
    // A failure here makes Qt Test skip the test functions, so they can use m_reference without
    // asking again.
    QVERIFY(m_reference);
}

// Each worked out from the definitions by hand, never by the code under test.
void tst_ConversionTables::conversionsWorkedByHand_data()
{
    QTest::addColumn<QString>("unit1");
    QTest::addColumn<QString>("unit2");
    QTest::addColumn<double>("n");
    QTest::addColumn<double>("expected");
    QTest::newRow("inch to cm") << "inch" << "cm" << 1.0 << 2.54;
    QTest::newRow("foot to inch") << "foot" << "inch" << 3.0 << 36.0;
    QTest::newRow("mile to km") << "mile" << "km" << 1.0 << 1.609344;
    QTest::newRow("pound to gram") << "pound" << "gram" << 1.0 << 453.59237;
    // 100 kg divided by 0.45359237 kg to the pound; the other direction of a pair has a row of its
    // own, so it is worth its own figure.
    QTest::newRow("kg to pound") << "kg" << "pound" << 100.0 << 220.46226218487757;
    QTest::newRow("ton to pound") << "ton" << "pound" << 1.0 << 2000.0;
    QTest::newRow("acre to hectare") << "acre" << "hectare" << 1.0 << 0.40468564224;
    QTest::newRow("sq foot to sq metre") << "sq foot" << "sq metre" << 1.0 << 0.09290304;
    QTest::newRow("gallon to litre") << "gallon" << "litre" << 1.0 << 3.785411784;
    QTest::newRow("UK gallon to litre") << "UK gallon" << "litre" << 1.0 << 4.54609;
    QTest::newRow("cup to ml") << "cup" << "ml" << 1.0 << 236.5882365;
    // A bushel is 2150.42 cubic inches, each 16.387064 ml, which gives 35239.07016688 ml.
    QTest::newRow("bushel to litre") << "bushel" << "litre" << 1.0 << 35.23907016688;
    QTest::newRow("celsius to fahrenheit") << "celsius" << "fahrenheit" << 100.0 << 212.0;
    QTest::newRow("fahrenheit to celsius") << "fahrenheit" << "celsius" << 212.0 << 100.0;
    // The point where both scales agree: -40 * 1.8 = -72, and -72 + 32 = -40. An offset added
    // before the scaling would give -14.4 instead.
    QTest::newRow("minus forty") << "celsius" << "fahrenheit" << -40.0 << -40.0;
    QTest::newRow("body temperature") << "celsius" << "fahrenheit" << 37.0 << 98.6;
    QTest::newRow("absolute zero") << "kelvin" << "celsius" << 0.0 << -273.15;
    QTest::newRow("rankine to fahrenheit") << "rankine" << "fahrenheit" << 491.67 << 32.0;
    QTest::newRow("atm to kPa") << "atm" << "kPa" << 1.0 << 101.325;
    // 100000 pascal divided by one pound-force on a square inch: 0.45359237 kg * 9.80665 over
    // 0.0254 squared, so about 14.5038 psi.
    QTest::newRow("bar to psi") << "bar" << "psi" << 1.0 << 100000 / (0.45359237 * 9.80665 / (0.0254 * 0.0254));
    QTest::newRow("kgf to newton") << "kgf" << "newton" << 1.0 << 9.80665;
    QTest::newRow("btu to kJ") << "btu" << "kJ" << 1.0 << 1.05505585262;
    QTest::newRow("horse power to watt") << "horse power" << "watt" << 1.0 << 550 * 0.3048 * 0.45359237 * 9.80665;
    QTest::newRow("day to hour") << "day" << "hour" << 1.0 << 24.0;
    QTest::newRow("cycle/second to rpm") << "cycle/second" << "rpm" << 1.0 << 60.0;
    QTest::newRow("mile/sec to km/h") << "mile/sec" << "km/h" << 1.0 << 5793.6384;
    QTest::newRow("g/cm cube to kg/cu metre") << "g/cm cube" << "kg/cu metre" << 1.0 << 1000.0;
    QTest::newRow("sq kg/m to g/sq metre") << "sq kg/m" << "g/sq metre" << 1.0 << 1000.0;
    QTest::newRow("kg/m to lb/foot") << "kg/m" << "lb/foot" << 1.0 << 0.3048 / 0.45359237;
    QTest::newRow("a unit to itself") << "metre" << "metre" << 7.5 << 7.5;
}

void tst_ConversionTables::conversionsWorkedByHand()
{
    QFETCH(QString, unit1);
    QFETCH(QString, unit2);
    QFETCH(double, n);
    QFETCH(double, expected);
    const std::optional<Factor> factor = factorOfUnits(m_reference, unit1, unit2);
    QVERIFY(factor);
    // The allowance is relative for large figures and absolute below 1: 5793.6384 may be off by
    // about 5.8e-9, while 0.09290304 may be off by 1e-12. The max keeps it from shrinking to
    // nothing for an expected 0.
    QVERIFY2(std::fabs(factor->apply(n) - expected) <= 1e-12 * std::max(1.0, std::fabs(expected)),
             qPrintable(QString::number(factor->apply(n), 'g', 17)));
}

void tst_ConversionTables::everyOrderedPairOfAType()
{
    QSqlQuery q(m_reference->sql());
    QVERIFY(q.exec("select TYPE, count(distinct UNIT1), count(*) from OV_CONVERSION group by TYPE"));
    QSet<QString> types;
    while (q.next()) {
        const QString type = q.value(0).toString();
        const int units = q.value(1).toInt();
        types << type;
        QVERIFY2(units <= 13, qPrintable(type));  // the slider window's list of a type shows whole
        // Rows run from each unit to each unit, itself included, so the four temperature units
        // need 16 rows. A missing direction or a doubled row breaks the square.
        QCOMPARE(q.value(2).toInt(), units * units);
    }
    QCOMPARE(types.size(), 18);
    // An empty or null type would have been counted above as one of the 18, so it is ruled out
    // separately.
    QVERIFY(db::firstRow(m_reference->sql(), "select count(*) from OV_CONVERSION where TYPE is null or TYPE = ''")
                ->value(0)
                .toInt()
            == 0);
}

void tst_ConversionTables::roundTripsReturnTheirValue()
{
    QSqlQuery q(m_reference->sql());
    // Joins each row to the one in the same type that leads back. Both directions of a pair come
    // up, each once as the way out, and a unit's row to itself joins itself.
    QVERIFY(q.exec(R"(select a."Value", a."OFFSET", b."Value", b."OFFSET", a.UNIT1, a.UNIT2 from OV_CONVERSION a )"
                   "join OV_CONVERSION b on a.TYPE = b.TYPE and a.UNIT1 = b.UNIT2 and a.UNIT2 = b.UNIT1"));
    int pairs = 0;
    while (q.next()) {
        ++pairs;
        // 37 and -12.5 bring the offset and the sign into play: 37 celsius becomes 98.6
        // fahrenheit, and the reverse row has to bring it back to 37.
        for (const double n : {1.0, 37.0, -12.5}) {
            const double there = n * q.value(0).toDouble() + q.value(1).toDouble();
            const double back = there * q.value(2).toDouble() + q.value(3).toDouble();
            QVERIFY2(std::fabs(back - n) <= 1e-12 * std::max(1.0, std::fabs(n)),
                     qPrintable(q.value(4).toString() + " - " + q.value(5).toString()));
        }
    }
    // Without this an empty join would pass, since the loop above would have checked nothing.
    QVERIFY(pairs > 1000);
}

// The type names, the slider window's default From units (each with rows from it),
// the base units of the calculators, and one unit under one name in every type.
void tst_ConversionTables::rowsTheWindowsRelyOn()
{
    // The first eighteen entries name each type once with its default unit; the last four add the
    // units the calculators start from.
    const QList<QPair<QString, QString>> defaults = {
        {"Length", "cm"},          {"Area", "acre"},
        {"Volume", "bushel"},      {"Mass", "gram"},
        {"Relative Density", "g/cm cube"}, {"Force", "kgf"},
        {"Mass/Unit Len", "kg/m"}, {"Mass/Unit Area", "sq kg/m"},
        {"Stress/Pressure", "atm"}, {"Energy", "btu"},
        {"Velocity", "km/h"},      {"Power", "horse power"},
        {"Time", "day"},           {"Frequency", "cycle/second"},
        {"Capacity", "cup"},       {"Temperature", "celsius"},
        {"Land Area", "acre"},     {"Speed", "mile/sec"},
        {"Length", "metre"},       {"Area", "sq metre"},
        {"Volume", "cu metre"},    {"Temperature", "fahrenheit"},
    };
    for (const auto &[type, unit] : defaults) {
        // The condition UNIT1 <> UNIT2 leaves out a unit's row to itself, which would otherwise
        // satisfy the count for a unit that converts to nothing else.
        const auto row = db::firstRow(m_reference->sql(),
                                      "select count(*) from OV_CONVERSION where TYPE = ? and UNIT1 = ? and UNIT1 <> UNIT2",
                                      {type, unit});
        QVERIFY2(row && row->value(0).toInt() > 0, qPrintable(type + ": " + unit));
    }
    // Row 5: the Celsius-to-Fahrenheit row holds 9/5.
    QCOMPARE(factorOfUnits(m_reference, "celsius", "fahrenheit")->value, 1.8);
    // A name means one unit wherever it stands: its size against a shared unit agrees.
    QSqlQuery q(m_reference->sql());
    // Looks for pairs of units that stand in two types with different factors. The acre, for one,
    // is in Area and in Land Area, and must have the same size in both. The allowance grows with
    // the factor, so tiny and huge ones are held to the same precision.
    QVERIFY(q.exec(R"(select a.UNIT1, a.UNIT2 from OV_CONVERSION a join OV_CONVERSION b on a.UNIT1 = b.UNIT1 )"
                   R"(and a.UNIT2 = b.UNIT2 and a.TYPE <> b.TYPE where abs(a."Value" - b."Value") > 1e-12 * abs(a."Value"))"));
    QVERIFY2(!q.next(), qPrintable(q.value(0).toString() + " - " + q.value(1).toString()));
}

void tst_ConversionTables::marks_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("unit1");
    QTest::addColumn<QString>("unit2");
    QTest::addColumn<QString>("viewType");
    QTest::addColumn<QString>("metric");
    // The marks belong to the pair and not to one unit: metre carries M towards cm and nothing
    // towards inch.
    QTest::newRow("metre to cm") << "Length" << "metre" << "cm" << "common" << "M";
    QTest::newRow("metre to inch") << "Length" << "metre" << "inch" << "common" << "";
    QTest::newRow("mile to nautical mile") << "Length" << "mile" << "nautical mile" << "" << "";
    QTest::newRow("micron to mm") << "Length" << "micron" << "mm" << "" << "M";
    QTest::newRow("UK gallon to gallon") << "Volume" << "UK gallon" << "gallon" << "" << "";
    QTest::newRow("celsius to itself") << "Temperature" << "celsius" << "celsius" << "common" << "M";
}

void tst_ConversionTables::marks()
{
    QFETCH(QString, type);
    QFETCH(QString, unit1);
    QFETCH(QString, unit2);
    QFETCH(QString, viewType);
    QFETCH(QString, metric);
    const auto row = db::firstRow(m_reference->sql(),
                                  "select VIEWTYPE, MATRIC from OV_CONVERSION where TYPE = ? and UNIT1 = ? and UNIT2 = ?",
                                  {type, unit1, unit2});
    QVERIFY(row);
    QCOMPARE(db::fieldText(*row, "VIEWTYPE"), viewType);
    QCOMPARE(db::fieldText(*row, "MATRIC"), metric);
}

void tst_ConversionTables::lookupsCompareTextsLiterally_data()
{
    QTest::addColumn<QString>("unit1");
    QTest::addColumn<QString>("unit2");
    QTest::addColumn<bool>("found");
    QTest::newRow("other letter case") << "METRE" << "Cm" << true;
    // Literal matching still ignores letter case, so METRE finds metre.
    QTest::newRow("an apostrophe") << "foot'" << "inch" << false;
    // Pasted into the statement, this text would close the quotes and make the condition true for
    // every row; bound as a value it matches no unit.
    QTest::newRow("a quote that would end the text") << "foot' or '1'='1" << "inch" << false;
    // With a pattern match this would find metre and others in m.
    QTest::newRow("a wildcard") << "m%" << "cm" << false;
    QTest::newRow("empty") << "" << "cm" << false;
}

void tst_ConversionTables::lookupsCompareTextsLiterally()
{
    QFETCH(QString, unit1);
    QFETCH(QString, unit2);
    QFETCH(bool, found);
    QCOMPARE(factorOfUnits(m_reference, unit1, unit2).has_value(), found);
    db::RecordSource units(m_reference);
    // This list is asked for unit1 alone, so a row of the data that expects nothing found has to
    // have its odd text in unit1.
    units.setRecordSource(utility::sql::kToUnitsOfUnit, {unit1});
    QVERIFY(units.refresh());
    QCOMPARE(units.recordCount() > 0, found);
}

void tst_ConversionTables::listsComeInTheirAuthoredOrder()
{
    db::RecordSource types(m_reference);
    types.setRecordSource(utility::sql::kTypes);
    QVERIFY(types.refresh());
    QStringList listed;
    for (int i = 0; i < types.recordCount(); ++i)
        listed << types.valueAt(i, 0).toString();
    QCOMPARE(listed, db::schema::conversionTypes());

    db::RecordSource units(m_reference);
    // The type is given in small letters on purpose: the list query has to find Temperature all
    // the same.
    units.setRecordSource(utility::sql::kFromUnitsOfType, {"temperature"});
    QVERIFY(units.refresh());
    listed.clear();
    for (int i = 0; i < units.recordCount(); ++i)
        listed << units.valueAt(i, 0).toString();
    QCOMPARE(listed, (QStringList{"celsius", "fahrenheit", "kelvin", "rankine"}));
}

void tst_ConversionTables::densitiesAndHelpTips()
{
    const auto count = db::firstRow(m_reference->sql(), "select count(*) from OV_CONDENSITY")->value(0).toInt();
    QVERIFY(count >= 15 && count <= 25);
    // A density above 7000 pins the unit to kg per cubic metre; steel in g per cubic cm would be
    // below 8.
    const auto steel = db::firstRow(m_reference->sql(), "select density from OV_CONDENSITY where MATERIAL = ?", {"steel"});
    QVERIFY(steel && steel->value(0).toDouble() > 7000);
    // The help texts are in the user database, not in the reference one.
    const db::DatabasePtr user = db::openUserDatabase();
    for (const char *code : {"UTL005", "UTL0063"})
        QVERIFY(!db::firstRow(user->sql(), "select Tooltip from ov_tooltip where Code = ?", {code})->value(0).toString().isEmpty());
}

// A factor stored by an older program is put right when the program opens the file;
// what the user keeps in the other reference lists stays.
void tst_ConversionTables::correctedDataReachesAnExistingFile()
{
    // A second sandbox, because this test spoils rows that the other tests read through
    // m_reference.
    testing::Sandbox sandbox;
    {
        // The inner block gives this handle up before the file is opened again, so that the repair
        // on opening has a fresh start.
        const db::DatabasePtr reference = db::openReferenceDatabase();
        QVERIFY(db::execute(reference->sql(), R"(update OV_CONVERSION set "Value" = 2.205, "OFFSET" = 0 where UNIT1 = 'kg' and UNIT2 = 'pound')"));
        QVERIFY(db::execute(reference->sql(), "delete from OV_CONDENSITY"));
        QVERIFY(db::execute(reference->sql(), R"(insert into VOV_Countries ("CountryName") values ('Elbonia'))"));
        // SQLite keeps this number in the file for the program's own use; a foreign value stands
        // for data of another edition.
        QVERIFY(db::execute(reference->sql(), "PRAGMA user_version = 12345"));
    }
    const db::DatabasePtr reference = db::openReferenceDatabase();
    QCOMPARE(factorOfUnits(reference, "kg", "pound")->value, 1 / 0.45359237);
    QVERIFY(db::firstRow(reference->sql(), "select count(*) from OV_CONDENSITY")->value(0).toInt() >= 15);
    // The country is a row the user added, and it has to outlive the repair of the conversion and
    // density tables.
    QVERIFY(db::firstRow(reference->sql(), R"(select * from VOV_Countries where "CountryName" = 'Elbonia')"));
}

QTEST_MAIN(tst_ConversionTables)
#include "tst_ConversionTables.moc"
