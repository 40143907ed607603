// The stored keyword list shared by the notebook's register and the rich-text editor:
// what a list of keywords is written as and read back as, and how lists that other
// programs and older files wrote are read.
#include "common/text/KeywordList.h"

#include <QTest>

using namespace text;

// Qt Test runs a slot once for every row of the slot with the same name ending in _data, so a new
// case is a new row, and the column names there must match the QFETCH names in the test.
class tst_keywordlist : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void listsWrittenElsewhere_data();
    void listsWrittenElsewhere();
};

void tst_keywordlist::roundTrip_data()
{
    QTest::addColumn<QStringList>("keywords");
    QTest::addColumn<QString>("stored");
    // An empty text reads back as no keywords at all, not as one empty keyword, although ",,"
    // further down gives three.
    QTest::newRow("none") << QStringList{} << "";
    QTest::newRow("one") << QStringList{"milk"} << "milk";
    QTest::newRow("several") << QStringList{"home", "tax", "bank"} << "home,tax,bank";
    QTest::newRow("blanks kept") << QStringList{"budget", " hall ", "rota"} << "budget, hall ,rota";
    QTest::newRow("empty keyword inside") << QStringList{"home", "tax", "", "bank"} << "home,tax,,bank";
    // The comma at the end stands for a last empty keyword: "a,b," must split into three pieces,
    // so empty ones may not be skipped.
    QTest::newRow("empty keyword last") << QStringList{"a", "b", ""} << "a,b,";
    QTest::newRow("comma inside") << QStringList{"milk, eggs", "bread"} << "\"milk, eggs\",bread";
    QTest::newRow("comma inside, last") << QStringList{"bread", "milk, eggs"} << "bread,\"milk, eggs\"";
    QTest::newRow("comma inside, alone") << QStringList{"milk, eggs"} << "\"milk, eggs\"";
    QTest::newRow("two with commas") << QStringList{"a,b", "c,d"} << "\"a,b\",\"c,d\"";
    QTest::newRow("only a comma") << QStringList{","} << "\",\"";
    QTest::newRow("comma and blanks at the ends") << QStringList{" milk, eggs "} << "\" milk, eggs \"";
    // Quotes inside a keyword stay bare when it has no comma and does not begin with one. In the
    // next row the comma brings outer quotes and doubles the inner ones.
    QTest::newRow("quotes inside, no comma") << QStringList{"say \"hi\"", "tax"} << "say \"hi\",tax";
    QTest::newRow("quotes and a comma") << QStringList{"say \"hi\", ok"} << "\"say \"\"hi\"\", ok\"";
    QTest::newRow("begins with a quote") << QStringList{"\"home\"", "tax"} << "\"\"\"home\"\"\",tax";
    QTest::newRow("a quote alone") << QStringList{"\""} << "\"\"\"\"";
    // Joined bare, these two would give "a,b" in quotes, the written form of the single keyword
    // a,b. Quoting a keyword that begins with a quote keeps the two lists apart.
    QTest::newRow("quote closing a piece") << QStringList{"\"a", "b\""} << "\"\"\"a\",b\"";
    QTest::newRow("other scripts") << QStringList{QString::fromUtf8("Ζωή, φως"), QString::fromUtf8("čaj")}
                                   << QString::fromUtf8("\"Ζωή, φως\",čaj");
}

void tst_keywordlist::roundTrip()
{
    QFETCH(QStringList, keywords);
    QFETCH(QString, stored);
    QCOMPARE(joinKeywordList(keywords), stored);
    QCOMPARE(splitKeywordList(stored), keywords);
}

// Lists that this system would not write: each piece between the commas is read as it
// stands, as such lists have always been read.
void tst_keywordlist::listsWrittenElsewhere_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("keywords");
    QTest::newRow("quoted, no comma inside") << "\"home\",tax" << QStringList{"\"home\"", "tax"};
    QTest::newRow("quote never closed") << "\"milk,eggs" << QStringList{"\"milk", "eggs"};
    // A quoted piece must end at a comma or at the end of the text. Here c follows the closing
    // quote, so the quotes lose their meaning and the text is cut at both commas.
    QTest::newRow("text after the closing quote") << "\"a,b\"c,d" << QStringList{"\"a", "b\"c", "d"};
    // A quote counts only as the first character of a piece; after the blank it is plain text.
    QTest::newRow("blank before the quote") << "x, \"a,b\"" << QStringList{"x", " \"a", "b\""};
    QTest::newRow("quote inside a piece") << "a\"b,c\"" << QStringList{"a\"b", "c\""};
    QTest::newRow("backslashes") << "C:\\docs\\,tax" << QStringList{"C:\\docs\\", "tax"};
    QTest::newRow("only commas") << ",," << QStringList{"", "", ""};
    QTest::newRow("leading comma") << ",a" << QStringList{"", "a"};
    QTest::newRow("semicolons are no separators") << "a;b" << QStringList{"a;b"};
}

void tst_keywordlist::listsWrittenElsewhere()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, keywords);
    QCOMPARE(splitKeywordList(stored), keywords);
}

QTEST_APPLESS_MAIN(tst_keywordlist)
#include "tst_keywordlist.moc"
