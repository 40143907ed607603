// The answer that the outside-database helper writes over its pipe: values that hold
// the separators come back whole, a refusal keeps its reason, an answer read in
// chunks as it comes (cut anywhere, even inside an escape or a character) reads as the
// whole, and an answer that was cut short or is not one is refused as a whole.
#include "common/outsidedb/Answer.h"

#include <QTest>

#include <algorithm>

using namespace outsidedb;

// Lets a whole record be a column of test data; it must stand at global scope and ahead of the
// addColumn and QFETCH that use the type.
Q_DECLARE_METATYPE(answer::Record)

namespace {

// What the reader handed over, and how it ended. Records may already be filled when ending turns
// out empty, so they count only once ending has been checked.
struct ReadInChunks {
    std::vector<answer::Record> records;
    std::optional<answer::Reader::End> ending;
};

// The answer given to a reader in chunks of the size given.
ReadInChunks readInChunks(std::string_view text, std::size_t chunkSize)
{
    ReadInChunks read;
    // Every record is built anew from its fields, as the records are compared only after reading
    // is over.
    answer::Reader reader([&](const answer::Reader::Fields &fields) {
        read.records.emplace_back(fields.begin(), fields.end());
        return true;
    });
    // Seven bytes in chunks of 3 go in as 3, 3 and 1; an empty text feeds nothing and goes
    // straight to finish(). A chunk size of 0 would never end the loop.
    for (std::size_t at = 0; at < text.size(); at += chunkSize)
        reader.feed(text.substr(at, std::min(chunkSize, text.size() - at)));
    read.ending = reader.finish();
    return read;
}

}  // namespace

// Qt Test runs a slot once for each row that the slot of the same name with _data adds;
// refusedAnswer has none and runs once.
class tst_accessanswer : public QObject {
    Q_OBJECT

private slots:
    void valuesSurvive_data();
    void valuesSurvive();
    void refusedAnswer();
    void readInChunks_data();
    void readInChunks();
    void brokenAnswers_data();
    void brokenAnswers();
};

void tst_accessanswer::valuesSurvive_data()
{
    QTest::addColumn<answer::Record>("record");
    QTest::newRow("plain") << answer::Record{"table", "Customers", "12"};
    QTest::newRow("tab in a name") << answer::Record{"table", "Orders\t2024", "-1"};
    QTest::newRow("line ends in a value") << answer::Record{"row", "first\nsecond\r\nthird\r"};
    // The first value holds a backslash followed by the letter n, which must not come back as a
    // line end.
    QTest::newRow("backslashes") << answer::Record{"row", "C:\\Data\\n.mdb", "\\", "\\\\t"};
    QTest::newRow("empty values") << answer::Record{"row", "", "", ""};
    // The last value contains a complete last line; left unescaped, it would end the answer early.
    QTest::newRow("looks like the last line") << answer::Record{"row", "end", "1\nend\t1"};
    // The length is given because a string made from the bare literal would stop at the NUL.
    QTest::newRow("UTF-8 and a NUL") << answer::Record{"row", "Zoë Müller 日本", std::string("a\0b", 3)};
}

void tst_accessanswer::valuesSurvive()
{
    QFETCH(answer::Record, record);
    // A second record follows, so a value that spilled over its line would upset the count of 2 as
    // well.
    const std::string text =
        answer::recordLine(record) + answer::recordLine({"table", "x", "0"}) + answer::endLine(2);
    const auto parsed = answer::parse(text);
    QVERIFY(parsed);
    QVERIFY(parsed->ending == answer::Ending::Whole);
    QCOMPARE(parsed->records.size(), size_t(2));
    QVERIFY(parsed->records[0] == record);
}

// Each way an answer ends reads one way: refused alone, damaged also after records
// (which are then not the file's), and a whole answer.
void tst_accessanswer::refusedAnswer()
{
    const auto parsed = answer::parse(answer::refusedLine());
    QVERIFY(parsed);
    QVERIFY(parsed->ending == answer::Ending::Refused);
    QVERIFY(parsed->reason.empty());
    QVERIFY(parsed->records.empty());
    // No records and a count of 0 make a whole answer, distinct from a refusal.
    QVERIFY(answer::parse(answer::endLine(0)));

    // A reason comes back whole, separators and all.
    const auto withReason = answer::parse(answer::refusedLine("value Due\tDate"));
    QVERIFY(withReason);
    QVERIFY(withReason->ending == answer::Ending::Refused);
    QCOMPARE(withReason->reason, std::string("value Due\tDate"));

    const auto damaged = answer::parse(answer::recordLine({"table", "A", "1"}) + answer::damagedLine("block 7"));
    QVERIFY(damaged);
    QVERIFY(damaged->ending == answer::Ending::Damaged);
    QCOMPARE(damaged->reason, std::string("block 7"));
}

void tst_accessanswer::readInChunks_data()
{
    QTest::addColumn<int>("chunkSize");
    // Size 1 cuts between all bytes, so inside every escape and multi-byte character; 100000
    // exceeds the text, which then arrives in one piece.
    for (const int size : {1, 2, 3, 5, 64, 100000})
        QTest::newRow(qPrintable(QStringLiteral("chunks of %1 bytes").arg(size))) << size;
}

void tst_accessanswer::readInChunks()
{
    QFETCH(int, chunkSize);
    const std::vector<answer::Record> written{
        {"field", "Name", "10", "20"},
        {"row", "0", "Zoë Müller 日本", "tab\there", ""},
        {"row", "1", "C:\\Data\\", std::string("a\0b", 3)},
        {"row", "2", "first\nsecond\r\n", "end\t3"},
    };
    std::string text;
    for (const answer::Record &record : written)
        text += answer::recordLine(record);
    text += answer::endLine(written.size());

    // The leading :: is needed: inside this slot the plain name finds the slot itself, not the
    // helper.
    const ReadInChunks read = ::readInChunks(text, std::size_t(chunkSize));
    QVERIFY(read.ending);
    QVERIFY(read.ending->ending == answer::Ending::Whole);
    QCOMPARE(read.ending->records, written.size());
    QVERIFY(read.records == written);

    const ReadInChunks refused = ::readInChunks(answer::refusedLine("keyed"), std::size_t(chunkSize));
    QVERIFY(refused.ending);
    QVERIFY(refused.ending->ending == answer::Ending::Refused);
    QCOMPARE(refused.ending->reason, std::string("keyed"));
}

void tst_accessanswer::brokenAnswers_data()
{
    const std::string whole = answer::recordLine({"table", "Customers", "12"})
        + answer::recordLine({"table", "Orders", "3"}) + answer::endLine(2);
    // The two record lines without the last line, for putting other endings behind them.
    const std::string records = whole.substr(0, whole.rfind("end"));
    const auto bytes = [](const std::string &s) { return QByteArray::fromStdString(s); };
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("cut before the last line") << bytes(records);
    QTest::newRow("cut inside the last line") << bytes(whole.substr(0, whole.size() - 2));
    // Only the line end is missing here, yet the count cannot be relied on: more digits might have
    // followed.
    QTest::newRow("last line without its line end") << bytes(whole.substr(0, whole.size() - 1));
    QTest::newRow("fewer records than counted") << bytes(answer::recordLine({"table", "A", "1"}) + answer::endLine(2));
    QTest::newRow("more records than counted") << bytes(records + answer::endLine(1));
    QTest::newRow("count not a number") << QByteArray("end\tmany\n");
    QTest::newRow("negative count") << QByteArray("end\t-1\n");
    // A parser content with the leading digit would read 0, which matches the absence of records.
    QTest::newRow("count with a tail") << QByteArray("end\t0x\n");
    QTest::newRow("empty count") << QByteArray("end\t\n");
    QTest::newRow("records before a refusal") << bytes(answer::recordLine({"table", "A", "1"}) + answer::refusedLine());
    QTest::newRow("a line after the last line") << bytes(answer::endLine(0) + answer::endLine(0));
    QTest::newRow("records after a refusal") << bytes(answer::refusedLine() + records + answer::endLine(2));
    QTest::newRow("refusal with two reasons") << QByteArray("refused\ta\tb\n");
    QTest::newRow("records after damage") << bytes(answer::damagedLine() + records + answer::endLine(2));
    QTest::newRow("unknown escape") << QByteArray("row\ta\\qb\nend\t1\n");
    QTest::newRow("escape at the end of a line") << QByteArray("row\ta\\\nend\t1\n");
    QTest::newRow("empty line") << QByteArray("\nend\t1\n");
    QTest::newRow("record without a kind") << QByteArray("\tA\t1\nend\t1\n");
    // The literal is split because E is a hex digit and would be drawn into the \x7f escape; the
    // length 11 keeps the three NULs and the line end.
    QTest::newRow("garbage") << QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0\n", 11);
    QTest::newRow("message of another program") << QByteArray("Segmentation fault\n");
}

void tst_accessanswer::brokenAnswers()
{
    QFETCH(QByteArray, text);
    // Built with its size, so the NULs in the garbage row do not shorten it; it points into text,
    // which outlives it.
    const std::string_view answerText(text.constData(), size_t(text.size()));
    QVERIFY(!answer::parse(answerText));
    // However it comes in.
    for (const std::size_t chunkSize : {1, 3})
        QVERIFY(!::readInChunks(answerText, chunkSize).ending);
}

// No application object is created; these tests work on strings in memory and need no event loop.
QTEST_APPLESS_MAIN(tst_accessanswer)
#include "tst_accessanswer.moc"
