/*
 * Pins down the printed schedule list to the character: the column header, the two lines written
 * for an entry, and the whole text as bytes. The line functions are checked from a data table, and
 * scheduleText is then checked for how it joins header, rule and entries. The expected strings are
 * the layout itself, so a change of one space in the product code fails here.
 */
#include "diary/frame/ScheduleText.h"

#include <QLocale>
#include <QTest>

// Lets the data table store a ScheduleLine in a QVariant, which addColumn and QFETCH rely on.
Q_DECLARE_METATYPE(diary::ScheduleLine)

class tst_ScheduleText : public QObject {
    Q_OBJECT

private slots:
    // Expected entries hold English month names such as Dec and Jan, so the locale must not come
    // from the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void headerColumns();
    void entryLines_data();
    void entryLines();
    void wholeFile();
    void everyEntryTwoLines();
};

void tst_ScheduleText::headerColumns()
{
    const QString header = diary::scheduleHeader();
    QCOMPARE(header, QStringLiteral("Date        Time                         Category          Subcategory                 "));
    QCOMPARE(header.size(), 87);
    QCOMPARE(header.indexOf("Time"), 12);
    QCOMPARE(header.indexOf("Category"), 41);
    QCOMPARE(header.indexOf("Subcategory"), 59);
}

// Descriptions are cut at 35 characters: "Pay the electricity bill before the" is exactly that
// long.
void tst_ScheduleText::entryLines_data()
{
    QTest::addColumn<diary::ScheduleLine>("line");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("description");
    const QString note = "Pay the electricity bill before the tenth";
    QTest::newRow("all parts") << diary::ScheduleLine{"2026-12-16", "1899-12-30 09:05:00", "Home", "Repairs", "Self", note}
                               << "Dec-16 - 09:05   -   Home-Repairs - Self" << "Pay the electricity bill before the";
    // A missing part adds no padding; its separators stay, so the texts after it move left.
    QTest::newRow("no time, subcategory or person")
        << diary::ScheduleLine{"2026-12-16", QVariant(), "Home", QVariant(), QVariant(), note}
        << "Dec-16 -    -   Home- - " << "Pay the electricity bill before the";
    QTest::newRow("a note of several lines")
        << diary::ScheduleLine{"2026-12-16", QVariant(), "Home", "Repairs", "Self", "Buy milk\r\nand bread\nand\reggs"}
        << "Dec-16 -    -   Home-Repairs - Self" << "Buy milk and bread and eggs";
    // Breaks turn into spaces before the cut: CR LF gives one space, two LF give two, and U+2028
    // counts as a break too.
    QTest::newRow("line breaks in every text")
        << diary::ScheduleLine{"2026-12-16", QVariant(), "Home\nand garden", "Re\r\npairs", QString("Ann") + QChar(0x2028) + "Lee",
                               "first\n\nthird line, which runs on past the cut"}
        << "Dec-16 -    -   Home and garden-Re pairs - Ann Lee" << "first  third line, which runs on pa";
    // Midnight is a real time and prints as 00:00, unlike a missing one.
    QTest::newRow("midnight, short note") << diary::ScheduleLine{"2027-01-05", "1899-12-30 00:00:00", "Work", "Meetings", "", "Call"}
                                          << "Jan-05 - 00:00   -   Work-Meetings - " << "Call";
}

void tst_ScheduleText::entryLines()
{
    QFETCH(diary::ScheduleLine, line);
    QFETCH(QString, entry);
    QFETCH(QString, description);
    QCOMPARE(diary::scheduleEntryLine(line), entry);
    QCOMPARE(diary::scheduleDescriptionLine(line), description);
}

void tst_ScheduleText::wholeFile()
{
    const QByteArray text = diary::scheduleText({{"2026-12-16", "1899-12-30 09:05:00", "Home", "Repairs", "Self", "Tap"}});
    QCOMPARE(text, QByteArray("Date        Time                         Category          Subcategory                 \r\n"
                              "-----------------------------------------------------------------------------------\r\n"
                              "Dec-16 - 09:05   -   Home-Repairs - Self\r\n"
                              "Tap\r\n"));
}

// Every entry is two lines, each ended by CR LF, whatever its texts hold.
void tst_ScheduleText::everyEntryTwoLines()
{
    // The notes hold LF, CR LF and a lone CR, so the count of 2 + 2 * 2 = 6 line ends fails if one
    // slips through.
    const QByteArray text = diary::scheduleText({{"2026-12-16", QVariant(), "Home", "Bills", "Self", "Pay\nthe\r\nbill"},
                                                 {"2026-12-17", QVariant(), "Work", "Calls", "", "Ring\rBob"}});
    QVERIFY(text.endsWith("\r\n"));
    // Header, rule and two lines an entry: no bare CR or LF anywhere.
    QCOMPARE(text.count("\r\n"), 6);
    QCOMPARE(text.count('\r'), 6);
    QCOMPARE(text.count('\n'), 6);
}

QTEST_MAIN(tst_ScheduleText)
#include "tst_ScheduleText.moc"
