/*
 * Feeds short pieces of RTF to RtfReader and examines the QTextDocument that comes out: its
 * paragraphs, formats, lists and pictures, the result of inserting at a cursor, and what remains
 * of damaged input. Most of the cases are rows: a function ending in _data fills a table, and Qt
 * Test runs the function of the same name once for each row. Paragraphs and properties are read
 * back through the probe functions, so expectations are written as a user would see them. Every
 * test function builds its own document and reader, and no state passes between them.
 */
#include "testutils.h"
#include "docprobe.h"

#include "common/richtext/RtfReader.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTextDocument>
#include <QTextImageFormat>

using richtext::RtfReader;

namespace {

// The line separator U+2028 is how QTextBlock::text() shows a line break inside a paragraph, so
// "a\line b" stays one paragraph of three characters.
const QChar kLine(0x2028);

QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// A document with a font of its own, so that resolved sizes and families are known.
void prepare(QTextDocument &doc)
{
    // The 9 points differ from the 12 that the reader gives text without a size, so a test can
    // tell whether a size came from the reader or from the document. The family shows up where the
    // RTF names no font.
    doc.setDefaultFont(QFont(QStringLiteral("Olvane Test Sans"), 9));
}

QByteArray pictureHex(const char *format, const QColor &color)
{
    // Width and height differ, so swapped dimensions would be noticed.
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(color);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return data.toHex();
}

// Collects the image formats in document order. A fragment is a run of characters with one format,
// so neighbouring images with identical formats would be found as one.
QList<QTextImageFormat> images(const QTextDocument &doc)
{
    QList<QTextImageFormat> found;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                found << it.fragment().charFormat().toImageFormat();
    return found;
}

}  // namespace

class TestRtfReader : public QObject {
    Q_OBJECT

private slots:
    void recognisesRtf_data();
    void recognisesRtf();
    void refusesWhatIsNotRtf();

    void readsText_data();
    void readsText();

    void readsFormats_data();
    void readsFormats();

    void readsPictures();
    void skipsPicturesItCannotShow_data();
    void skipsPicturesItCannotShow();

    void insertsAtCursor_data();
    void insertsAtCursor();
    void insertKeepsTheParagraphItSharesAndIsOneUndoStep();

    void survivesBrokenInput_data();
    void survivesBrokenInput();
};

void TestRtfReader::recognisesRtf_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("rtf");
    QTest::newRow("header") << QByteArray("{\\rtf1\\ansi x}") << true;
    QTest::newRow("without version") << QByteArray("{\\rtf x}") << true;
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF{\\rtf1 x}") << true;
    QTest::newRow("leading blanks") << QByteArray(" \r\n\t{\\rtf1 x}") << true;
    QTest::newRow("plain text") << QByteArray("Dear John,") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("cut short") << QByteArray("{\\rt") << false;
    QTest::newRow("no brace") << QByteArray("\\rtf1 x") << false;
    // A header further on does not count; the rows above allow just a byte-order mark or blanks
    // before it.
    QTest::newRow("other markup") << QByteArray("<html>{\\rtf1}</html>") << false;
}

void TestRtfReader::recognisesRtf()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, rtf);
    QCOMPARE(richtext::looksLikeRtf(data), rtf);
}

void TestRtfReader::refusesWhatIsNotRtf()
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("kept"));
    RtfReader reader;
    QVERIFY(!reader.read("just words", &doc));
    // A refusal has to explain itself and leave the document as it was, for read and insert alike.
    QVERIFY(!reader.errorString().isEmpty());
    QCOMPARE(doc.toPlainText(), QStringLiteral("kept"));

    QTextCursor cursor(&doc);
    cursor.movePosition(QTextCursor::End);
    QVERIFY(!reader.insert("more words", cursor));
    QCOMPARE(doc.toPlainText(), QStringLiteral("kept"));
}

void TestRtfReader::readsText_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("plain") << QByteArray("{\\rtf1 Hello}") << QStringList{"Hello"};
    // A paragraph mark ends a paragraph and does not open another, so the last one adds nothing.
    // In the next row "a\par\par b\par" has three marks and gives three paragraphs, the middle one
    // empty.
    QTest::newRow("last paragraph mark ends the last paragraph")
        << QByteArray("{\\rtf1 Hello\\par}") << QStringList{"Hello"};
    QTest::newRow("empty paragraphs kept") << QByteArray("{\\rtf1 a\\par\\par b\\par}") << QStringList{"a", "", "b"};
    // A QTextDocument has at least one block, so reading nothing still gives one empty paragraph.
    QTest::newRow("empty document") << QByteArray("{\\rtf1}") << QStringList{""};
    QTest::newRow("line break") << QByteArray("{\\rtf1 a\\line b}") << QStringList{"a" + QString(kLine) + "b"};
    QTest::newRow("tab") << QByteArray("{\\rtf1 a\\tab b}") << QStringList{"a\tb"};
    QTest::newRow("escaped specials") << QByteArray("{\\rtf1 \\{x\\}\\\\}") << QStringList{"{x}\\"};
    // Two spaces follow \b0: the first ends the control word and disappears, the second is text.
    QTest::newRow("space after a control word is its end")
        << QByteArray("{\\rtf1\\b bold\\b0  plain}") << QStringList{"bold plain"};
    QTest::newRow("line ends in the file are not text") << QByteArray("{\\rtf1 a\r\nb\nc}") << QStringList{"abc"};
    QTest::newRow("backslash before a line end is a paragraph")
        << QByteArray("{\\rtf1 a\\\nb}") << QStringList{"a", "b"};
    // The last three are control symbols: \~ is the no-break space U+00A0, \- the soft hyphen
    // U+00AD and \_ the non-breaking hyphen U+2011.
    QTest::newRow("special characters")
        << QByteArray("{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote\\~\\-\\_}")
        << QStringList{u("—–•‘’“”\u00A0\u00AD\u2011")};
    QTest::newRow("unicode with its fallback skipped")
        << QByteArray("{\\rtf1 caf\\u233\\'e9 \\u8364?}") << QStringList{u("café €")};
    // The two skipped bytes are the same character in Shift JIS; if they were read as well, the
    // result would have extra characters before the exclamation mark.
    QTest::newRow("two fallback bytes") << QByteArray("{\\rtf1\\uc2 \\u26085\\'93\\'fa!}") << QStringList{u("日!")};
    QTest::newRow("no fallback") << QByteArray("{\\rtf1\\uc0 \\u233 x}") << QStringList{u("éx")};
    // RTF writes these numbers as signed 16-bit values: -10916 + 65536 = 54620, which is U+D55C.
    QTest::newRow("negative number above 32767") << QByteArray("{\\rtf1 \\u-10916?}") << QStringList{u("한")};
    // The two halves arrive as separate control words, 55357 (D83D) and 56832 (DE00), with a
    // fallback character between them, and still have to join into U+1F600.
    QTest::newRow("surrogate pair") << QByteArray("{\\rtf1 \\u-10179?\\u-8704?}") << QStringList{u("😀")};
    QTest::newRow("skip count belongs to its group")
        << QByteArray("{\\rtf1 {\\uc2 \\u233 ab}\\u233 cd}") << QStringList{u("ééd")};
    // Three characters should be skipped, but the brace comes first; from there on everything is
    // text again, including the "x" inside the group.
    QTest::newRow("a brace ends the skipping") << QByteArray("{\\rtf1\\uc3 \\u233{x}y}") << QStringList{u("éxy")};
    QTest::newRow("1252 escapes") << QByteArray("{\\rtf1\\ansi \\'93quoted\\'94 \\'80}")
                                  << QStringList{u("“quoted” €")};
    QTest::newRow("document code page 1251")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}") << QStringList{u("Привет")};
    QTest::newRow("document code page 874") << QByteArray("{\\rtf1\\ansi\\ansicpg874 \\'ca\\'c7}")
                                            << QStringList{u("สว")};
    // The byte e1 occurs twice: under \f1 the Greek charset makes it alpha, and back under \f0 it
    // is á again. Decoding has to follow the current font.
    QTest::newRow("font charset Greek")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset161 Arial Greek;}}\\f1 \\'e1\\'e2\\'e3\\f0 \\'e1}")
        << QStringList{u("αβγá")};
    QTest::newRow("font code page 1250")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\cpg1250 Arial CE;}}\\f0 \\'b9}") << QStringList{u("ą")};
    // The last character is the lead byte 83 followed by a plain letter "e", which is its trail
    // byte 65. The lead byte therefore has to wait for the next byte, whether that is escaped or
    // not.
    QTest::newRow("Shift JIS with a trail byte written as a letter")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}\\f0 \\'93\\'fa\\'96\\'7b\\'83e}")
        << QStringList{u("日本テ")};
    QTest::newRow("GB2312") << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset134 SimSun;}}\\f0 \\'d6\\'d0\\'ce\\'c4}")
                            << QStringList{u("中文")};
    QTest::newRow("Big5") << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset136 MingLiU;}}\\f0 \\'a4\\'a4\\'a4\\'e5}")
                          << QStringList{u("中文")};
    QTest::newRow("Hangul") << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset129 Gulim;}}\\f0 \\'c7\\'d1\\'b1\\'b9}")
                            << QStringList{u("한국")};
    // Charset 0 means Western text even if the document's code page is Chinese, where e9 would be
    // the lead byte of a two-byte character.
    QTest::newRow("ANSI font in a Chinese document")
        << QByteArray("{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fcharset0 Times New Roman;}{\\f1\\fcharset134 SimSun;}}"
                      "\\f0 caf\\'e9 \\f1 \\'d6\\'d0\\f0 \\'93x\\'94}")
        << QStringList{u("café 中“x”")};
    // No \f appears, so the font comes from \deff0. Read as Shift JIS, e9 and the "t" after it
    // would merge into one character.
    QTest::newRow("ANSI font in a Japanese document")
        << QByteArray("{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fcharset0 Arial;}}\\'e9t\\'e9}") << QStringList{u("été")};
    // Here \fcharset is missing, which differs from \fcharset0: the document's code page 1251
    // applies.
    QTest::newRow("font without a charset follows the document")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}}\\f0 \\'cf\\'e8}") << QStringList{u("Пи")};
    QTest::newRow("Mac Roman") << QByteArray("{\\rtf1\\mac \\'d2caf\\'8e\\'d3}") << QStringList{u("“café”")};
    QTest::newRow("Mac Cyrillic") << QByteArray("{\\rtf1\\ansi\\ansicpg10007 \\'8f\\'f0\\'e8\\'e2\\'e5\\'f2}")
                                  << QStringList{u("Привет")};
    QTest::newRow("Mac Greek") << QByteArray("{\\rtf1\\ansi\\ansicpg10006 \\'e1\\'e2}") << QStringList{u("αβ")};
    QTest::newRow("Mac Central European") << QByteArray("{\\rtf1\\ansi\\ansicpg10029 \\'88\\'8c}")
                                          << QStringList{u("ąĆ")};
    QTest::newRow("Mac Turkish") << QByteArray("{\\rtf1\\ansi\\ansicpg10081 \\'da\\'dd}") << QStringList{u("Ğı")};
    QTest::newRow("Mac Japanese") << QByteArray("{\\rtf1\\mac\\ansicpg10001 \\'93\\'fa\\'96\\'7b}")
                                  << QStringList{u("日本")};
    // Charset 89 selects Mac Cyrillic for \f1, while \f0 has no charset and falls back to the Mac
    // Roman of \mac.
    QTest::newRow("Mac Cyrillic font charset")
        << QByteArray("{\\rtf1\\mac{\\fonttbl{\\f0 Geneva;}{\\f1\\fcharset89 Geneva CY;}}\\f1 \\'8f\\f0 \\'8e}")
        << QStringList{u("Пé")};
    // In the Symbol font b7 is the bullet; in code page 1252 the same byte would be a middle dot.
    QTest::newRow("Symbol font bullet")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}{\\f1 \\'b7} x}") << QStringList{u("• x")};
    // A destination marked with \* that the reader does not know is dropped with its contents.
    // Without the star, as in a later row, an unknown word is ignored and the text of its group
    // stays.
    QTest::newRow("tables and destinations are not text")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}{\\stylesheet{\\s0 Normal;}}"
                      "{\\info{\\title T}{\\author A}}{\\*\\generator Gen;}{\\*\\unknown junk}{\\header H}"
                      "{\\*\\bkmkstart b}Body}")
        << QStringList{"Body"};
    QTest::newRow("field shows its result, not its code")
        << QByteArray("{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link}} end}")
        << QStringList{"link end"};
    QTest::newRow("unknown group without star is text") << QByteArray("{\\rtf1 a{\\unknownword b}c}")
                                                        << QStringList{"abc"};
    QTest::newRow("hidden text") << QByteArray("{\\rtf1 a{\\v hidden}b}") << QStringList{"ab"};
    // Tabs stand between cells, not after them: two \cell marks give "a", a tab and "b", and \row
    // ends the paragraph.
    QTest::newRow("table rows become tab-separated paragraphs")
        << QByteArray("{\\rtf1\\trowd\\cellx1000\\cellx2000 \\intbl a\\cell b\\cell\\row c\\par}")
        << QStringList{"a\tb", "c"};
    // The \nonesttables group repeats the inner cells for readers that cannot nest tables. This
    // reader takes the \nestcell text, so it has to skip that group or "b1" and "b2" would appear
    // twice. The inner cells join the line of the outer row.
    QTest::newRow("nested table read once, not again from its stand-in")
        << QByteArray("{\\rtf1\\trowd\\cellx3000\\cellx6000\\pard\\intbl a\\cell"
                      "\\pard\\intbl\\itap2 b1\\nestcell b2\\nestcell"
                      "{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}"
                      "{\\nonesttables\\par b1\\tab b2\\par}"
                      "\\pard\\intbl\\itap1 \\cell\\row\\pard after\\par}")
        << QStringList{"a\tb1\tb2", "after"};
    // The first cell is empty but still puts a tab before "b"; otherwise the later cells would
    // move one column to the left.
    QTest::newRow("empty cells keep their columns") << QByteArray("{\\rtf1\\intbl \\cell b\\cell c\\cell\\row}")
                                                    << QStringList{"\tb\tc"};
    QTest::newRow("bullet text without list information is a list all the same")
        << QByteArray("{\\rtf1{\\pntext *\\tab}item\\par}") << QStringList{"item"};
    // Text from \pntext is dropped when it looks like a list mark, as the star in the row above
    // does. "Note:" does not, so it stays in the paragraph together with its tab.
    QTest::newRow("text that is no number or bullet stays text")
        << QByteArray("{\\rtf1{\\pntext Note:\\tab}item\\par}") << QStringList{"Note:\titem"};
    QTest::newRow("bullet text dropped for a list")
        << QByteArray("{\\rtf1{\\pntext\\f0 \\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}item\\par}")
        << QStringList{"item"};
    // After \bin3 and its space come three raw bytes, all closing braces. The fourth brace is the
    // one that ends the group, and "b" is text again.
    QTest::newRow("binary data is skipped whole")
        << QByteArray("{\\rtf1 a{\\*\\blob\\bin3 }}}}b}") << QStringList{"ab"};
    QTest::newRow("nothing after the document's end") << QByteArray("{\\rtf1 a}b") << QStringList{"a"};
    QTest::newRow("page break") << QByteArray("{\\rtf1 a\\page b}") << QStringList{"a", "b"};
    // The length is given because the literal contains a NUL, where a QByteArray made from the
    // bare pointer would stop. The literal is split before "b" because that letter would otherwise
    // belong to the hex escape.
    QTest::newRow("NUL and control bytes") << QByteArray("{\\rtf1 a\0\x01\x1f" "b}", 13) << QStringList{"ab"};
}

void TestRtfReader::readsText()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, expected);
    QTextDocument doc;
    RtfReader reader;
    QVERIFY(reader.read(rtf, &doc));
    QCOMPARE(probe::paragraphs(doc), expected);
}

void TestRtfReader::readsFormats_data()
{
    QTest::addColumn<QByteArray>("rtf");
    // The text to look up. The search ignores case and takes the first match, and character
    // properties are read at its first character, so the text has to be unique in the row's
    // document.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");

    const QByteArray fonts = "{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}";
    // The table begins with a semicolon, so entry 0 is empty and means the automatic colour. \cf1
    // is therefore red and \cf2 blue.
    const QByteArray colors = "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";
    auto row = [](const char *name, const QByteArray &rtf, const char *text, const char *property, const QVariant &v) {
        QTest::newRow(name) << rtf << QString::fromUtf8(text) << QString::fromLatin1(property) << v;
    };

    row("bold", "{\\rtf1 a{\\b B}c}", "B", "bold", true);
    row("bold ends with its group", "{\\rtf1 a{\\b B}c}", "c", "bold", false);
    row("bold off", "{\\rtf1\\b a\\b0 c}", "c", "bold", false);
    row("italic", "{\\rtf1 {\\i I}}", "I", "italic", true);
    row("underline", "{\\rtf1 {\\ul U}}", "U", "underline", true);
    row("word underline", "{\\rtf1 {\\ulw U}}", "U", "underline", true);
    row("underline none", "{\\rtf1\\ul {\\ulnone U}}", "U", "underline", false);
    row("strike", "{\\rtf1 {\\strike S}}", "S", "strike", true);
    row("double strike", "{\\rtf1 {\\striked1 S}}", "S", "strike", true);
    row("capitals", "{\\rtf1 a{\\caps shout}}", "shout", "caps", true);
    row("capitals end with caps0", "{\\rtf1\\caps a\\caps0 quiet}", "quiet", "caps", false);
    row("plain ends capitals", "{\\rtf1\\caps a\\plain quiet}", "quiet", "caps", false);
    row("superscript", "{\\rtf1 x{\\super 2}}", "2", "vertical", int(QTextCharFormat::AlignSuperScript));
    row("subscript", "{\\rtf1 H{\\sub 2}O}", "2", "vertical", int(QTextCharFormat::AlignSubScript));
    row("font", "{\\rtf1" + fonts + "\\f1 x}", "x", "family", QStringLiteral("Times New Roman"));
    row("default font", "{\\rtf1\\deff1" + fonts + " x}", "x", "family", QStringLiteral("Times New Roman"));
    // The entries share one group here, so the semicolon after each name is what separates them.
    row("font table without groups", "{\\rtf1{\\fonttbl\\f0\\fswiss Arial;\\f1\\fmodern Courier;}\\f1 x}", "x",
        "family", QStringLiteral("Courier"));
    row("alternative font name ignored", "{\\rtf1{\\fonttbl{\\f0 Arial{\\*\\falt Helvetica};}}\\f0 x}", "x",
        "family", QStringLiteral("Arial"));
    const QByteArray controlsInNames = "{\\rtf1{\\fonttbl{\\f0 Ari\\'01al\\tab;}{\\f1\\u7? Times\\'0d New Roman;}}\\f0 x\\f1 y}";
    row("control characters dropped from a font name", controlsInNames, "x", "family", QStringLiteral("Arial"));
    row("control characters dropped from another font name", controlsInNames, "y", "family",
        QStringLiteral("Times New Roman"));
    // The font number points nowhere, so no family is set and the default font from prepare()
    // shows through.
    row("no font table: the document's font", "{\\rtf1\\f3 x}", "x", "family", QStringLiteral("Olvane Test Sans"));
    row("size in half points", "{\\rtf1\\fs30 x}", "x", "size", 15.0);
    // \plain goes back to RTF's own default of 24 half points, neither to the earlier \fs40 nor to
    // the document's 9 points.
    row("plain resets the size to twelve points", "{\\rtf1\\fs40\\b a\\plain x}", "x", "size", 12.0);
    row("no size given: twelve points", "{\\rtf1 x}", "x", "size", 12.0);
    row("plain resets bold", "{\\rtf1\\fs40\\b a\\plain x}", "x", "bold", false);
    row("colour", "{\\rtf1" + colors + "\\cf2 x}", "x", "foreground", QColor(0, 0, 255));
    // Entry 0 leaves the foreground unset rather than black, which the probe reports as an invalid
    // QVariant. An index beyond the table has the same result.
    row("automatic colour", "{\\rtf1" + colors + "\\cf1 a\\cf0 x}", "x", "foreground", QVariant());
    row("highlight", "{\\rtf1" + colors + "\\highlight1 x}", "x", "background", QColor(255, 0, 0));
    row("background", "{\\rtf1" + colors + "\\cb2 x}", "x", "background", QColor(0, 0, 255));
    row("shading", "{\\rtf1" + colors + "\\chcbpat1 x}", "x", "background", QColor(255, 0, 0));
    row("no highlight", "{\\rtf1" + colors + "\\highlight1 a\\highlight0 x}", "x", "background", QVariant());
    row("colour beyond the table", "{\\rtf1" + colors + "\\cf9 x}", "x", "foreground", QVariant());

    row("left", "{\\rtf1\\ql x\\par}", "x", "align", int(Qt::AlignLeft));
    row("centre", "{\\rtf1\\qc x\\par}", "x", "align", int(Qt::AlignHCenter));
    row("right", "{\\rtf1\\qr x\\par}", "x", "align", int(Qt::AlignRight));
    row("justify", "{\\rtf1\\qj x\\par}", "x", "align", int(Qt::AlignJustify));
    row("alignment ends with pard", "{\\rtf1\\qc a\\par\\pard x\\par}", "x", "align", int(Qt::AlignLeft));
    row("alignment of the last paragraph without a mark", "{\\rtf1 a\\par\\qr x}", "x", "align", int(Qt::AlignRight));
    // The alignment follows the text but precedes \par. It applies to the whole paragraph, so the
    // format can be settled only when the mark is reached.
    row("paragraph format comes from its mark", "{\\rtf1 x\\qc\\par}", "x", "align", int(Qt::AlignHCenter));
    // Fifteen twips make one document unit, 1440 twips being an inch of 96 units: 720 / 15 = 48.
    // The rows below use the same ratio, for example -360 / 15 = -24.
    row("left indent", "{\\rtf1\\li720 x\\par}", "x", "left", 48.0);
    row("right indent", "{\\rtf1\\ri1440 x\\par}", "x", "right", 96.0);
    row("first line indent", "{\\rtf1\\li720\\fi-360 x\\par}", "x", "first", -24.0);
    row("space before", "{\\rtf1\\sb240 x\\par}", "x", "top", 16.0);
    row("space after", "{\\rtf1\\sa120 x\\par}", "x", "bottom", 8.0);

    const QByteArray wordPadBullets =
        "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}"
        "\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}\\fi-360\\li360 one\\par"
        "{\\pntext\\f1\\'b7\\tab}two\\par\\pard three\\par}";
    // Only the first paragraph has a \pn group. It stays in force for the second one, so both
    // belong to one list, until \pard ends it.
    row("bullets", wordPadBullets, "two", "list", int(QTextListFormat::ListDisc));
    row("bullets in one list", wordPadBullets, "one", "listItems", 2);
    row("bullets end with pard", wordPadBullets, "three", "list", 0);

    const QByteArray numbered =
        "{\\rtf1{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}}\\fi-360\\li720 one\\par"
        "{\\pntext 2.\\tab}two\\par}";
    row("numbers", numbered, "two", "list", int(QTextListFormat::ListDecimal));
    row("numbers count on", numbered, "two", "item", QStringLiteral("2."));
    // The letter is counted by the list, and \pntxtb and \pntxta supply the text before and after
    // it: the second item is "(", "b", ")".
    row("letters in brackets",
        "{\\rtf1{\\*\\pn\\pnlvlbody\\pnlcltr{\\pntxtb (}{\\pntxta )}}\\li720 a\\par b\\par}", "b", "item",
        QStringLiteral("(b)"));
    row("roman", "{\\rtf1{\\*\\pn\\pnlvlbody\\pnucrm{\\pntxta .}}\\li720 a\\par b\\par c\\par}", "c", "item",
        QStringLiteral("III."));
    // The \pn group names no level, so the indent decides: 1440 twips are two steps of 720.
    row("second level by its indent", "{\\rtf1{\\*\\pn\\pnlvlblt{\\pntxtb o}}\\li1440 x\\par}", "x", "listIndent", 2);
    row("circle bullet", "{\\rtf1{\\*\\pn\\pnlvlblt{\\pntxtb o}}\\li1440 x\\par}", "x", "list",
        int(QTextListFormat::ListCircle));
    // Numbers and bullets given only as their text are lists of their kind.
    const QByteArray marks = "{\\rtf1{\\pntext 1.\\tab}one\\par{\\pntext 2.\\tab}two\\par"
                             "\\li1440{\\pntext (b)\\tab}bee\\par{\\pntext iv)\\tab}four\\par"
                             "\\pard{\\pntext \\'b7\\tab}dot\\par\\pard plain\\par}";
    row("number text: numbers", marks, "one", "list", int(QTextListFormat::ListDecimal));
    row("number text: one list", marks, "two", "item", QStringLiteral("2."));
    // "(b)" is recognised as a letter between brackets, though no \pn group says so.
    row("number text: letters in brackets", marks, "bee", "list", int(QTextListFormat::ListLowerAlpha));
    // \li1440 is set in front of this item and makes it level 2. It is still in force for the next
    // item, which differs in its number style.
    row("number text: its indent is its level", marks, "bee", "listIndent", 2);
    row("number text: roman", marks, "four", "list", int(QTextListFormat::ListLowerRoman));
    row("bullet text: a bullet", marks, "dot", "list", int(QTextListFormat::ListDisc));
    row("no text, no list", marks, "plain", "list", 0);

    const QByteArray word97 =
        "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}"
        "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23\\levelstartat1{\\leveltext\\'01\\u-3913 ?;}"
        "{\\levelnumbers;}\\f1\\fi-360\\li720}{\\listlevel\\levelnfc4{\\leveltext\\'02\\'01);}{\\levelnumbers\\'01;}"
        "\\fi-360\\li1440}{\\listname ;}\\listid100}"
        "{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}\\listid200}}"
        "{\\*\\listoverridetable{\\listoverride\\listid100\\listoverridecount0\\ls1}"
        "{\\listoverride\\listid200\\listoverridecount0\\ls2}}"
        "\\pard\\ls1\\ilvl0\\fi-360\\li720 {\\listtext\\f1 \\'b7\\tab}apple\\par"
        "\\pard\\ls1\\ilvl1\\fi-360\\li1440 {\\listtext b)\\tab}banana\\par"
        "\\pard\\ls2\\ilvl0 {\\listtext 1.\\tab}cherry\\par"
        "\\pard\\ls2\\ilvl0 {\\listtext 2.\\tab}date\\par}";
    row("list table bullet", word97, "apple", "list", int(QTextListFormat::ListDisc));
    row("list table first level", word97, "apple", "listIndent", 1);
    // The indent of 720 twips is expressed as list indent 1. If it were kept as a margin too, the
    // item would be indented twice.
    row("list table bullet keeps no indent of its own", word97, "apple", "left", 0.0);
    row("list table second level", word97, "banana", "listIndent", 2);
    // The file's own \listtext says "b)", but this is the first item at its level, so the list
    // counts "a)". The written number is dropped and not used as a start value.
    row("list table letters", word97, "banana", "item", QStringLiteral("a)"));
    row("list table numbers", word97, "cherry", "item", QStringLiteral("1."));
    row("list table numbers count on", word97, "date", "item", QStringLiteral("2."));

    // Two numbered lists one after the other; a list of either kind interrupted by a
    // plain paragraph.
    const QByteArray twoLists =
        "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}\\listid7}}"
        "{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}{\\listoverride\\listid7\\ls2}}"
        "\\pard\\ls1 first\\par\\pard\\ls1 second\\par\\pard\\ls2 again\\par\\pard\\ls2 more\\par"
        "\\pard between\\par\\pard\\ls1 third\\par"
        "\\pard{\\*\\pn\\pnlvlbody\\pndec{\\pntxta .}}\\li720 old\\par old two\\par\\pard plain\\par"
        "{\\*\\pn\\pnlvlbody\\pndec{\\pntxta .}}\\li720 anew\\par}";
    // \ls1 and \ls2 are two overrides of the same list 7. Numbering goes by the override, so \ls2
    // starts again at one.
    row("second list starts at one", twoLists, "again", "item", QStringLiteral("1."));
    row("second list is a list of its own", twoLists, "more", "listItems", 2);
    // "first" and "second" were 1 and 2 under \ls1. Neither the \ls2 items nor the plain paragraph
    // in between reset that count.
    row("list table numbering goes on after a plain paragraph", twoLists, "third", "item", QStringLiteral("3."));
    row("old-style numbering counts on", twoLists, "old two", "item", QStringLiteral("2."));
    // A \pn list has no number to be recognised by, so once a plain paragraph has ended it, the
    // next one is a new list.
    row("old-style numbering starts again after a plain paragraph", twoLists, "anew", "item", QStringLiteral("1."));
}

void TestRtfReader::readsFormats()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    QTextDocument doc;
    // The probe resolves fonts against the document's default font, so it has to be set before the
    // lookup.
    prepare(doc);
    RtfReader reader;
    QVERIFY(reader.read(rtf, &doc));
    QCOMPARE(probe::property(doc, text, property), expected);
}

void TestRtfReader::readsPictures()
{
    // The first picture comes in two forms: a PNG for readers that know \shppict, and a metafile
    // in \nonshppict for the others. Its goal size is in twips, so 120 and 90 become 8 and 6
    // units. The JPEG has no goal size, just scaling in percent.
    const QByteArray rtf = "{\\rtf1 a{\\*\\shppict{\\pict\\pngblip\\picw4\\pich3\\picwgoal120\\pichgoal90\n"
        + pictureHex("PNG", Qt::red) + "}}{\\nonshppict{\\pict\\wmetafile8 0100}}b"
        + "{\\pict\\jpegblip\\picscalex200\\picscaley50 " + pictureHex("JPEG", Qt::blue) + "}}";
    QTextDocument doc;
    RtfReader reader;
    QVERIFY(reader.read(rtf, &doc));

    const QList<QTextImageFormat> found = images(doc);
    QCOMPARE(found.size(), 2);  // the metafile stand-in is not shown twice
    QCOMPARE(found[0].width(), 8.0);   // 120 twips
    QCOMPARE(found[0].height(), 6.0);
    // The name in the image format is also the key under which the picture is stored in the
    // document. The stored image keeps its 4 by 3 pixels; only the format carries the display
    // size.
    const QImage png = doc.resource(QTextDocument::ImageResource, QUrl(found[0].name())).value<QImage>();
    QCOMPARE(png.size(), QSize(4, 3));
    QCOMPARE(QColor(png.pixel(1, 1)), QColor(Qt::red));

    if (!QImageWriter::supportedImageFormats().contains("jpeg"))
        QSKIP("no JPEG support in this Qt");
    QCOMPARE(found[1].width(), 8.0);   // 4 pixels at 200 %
    QCOMPARE(found[1].height(), 1.5);  // 3 pixels at 50 %
    const QImage jpeg = doc.resource(QTextDocument::ImageResource, QUrl(found[1].name())).value<QImage>();
    QCOMPARE(jpeg.size(), QSize(4, 3));
    // JPEG is lossy, so the colour is checked by ranges instead of an exact value.
    QVERIFY(qBlue(jpeg.pixel(1, 1)) > 200 && qRed(jpeg.pixel(1, 1)) < 50);
    QCOMPARE(doc.toPlainText().remove(QChar::ObjectReplacementCharacter), QStringLiteral("ab"));
}

void TestRtfReader::skipsPicturesItCannotShow_data()
{
    QTest::addColumn<QByteArray>("picture");
    QTest::newRow("metafile") << QByteArray("{\\pict\\wmetafile8\\picw100\\pich100 010009000003}");
    QTest::newRow("enhanced metafile") << QByteArray("{\\pict\\emfblip 0100000060000000}");
    // Being announced as PNG is not enough: data that cannot be decoded leaves no empty image
    // behind.
    QTest::newRow("PNG that is not one") << QByteArray("{\\pict\\pngblip 89504e470d0a1a0a0000000d4948}");
    QTest::newRow("no data") << QByteArray("{\\pict\\pngblip}");
    // The picture itself is a valid one, so here it is the hidden text format that keeps it out.
    QTest::newRow("hidden") << QByteArray("{\\v{\\pict\\pngblip ") + pictureHex("PNG", Qt::red) + "}}";
}

void TestRtfReader::skipsPicturesItCannotShow()
{
    QFETCH(QByteArray, picture);
    QTextDocument doc;
    RtfReader reader;
    // The letters on both sides show that reading goes on right after the picture's group.
    QVERIFY(reader.read("{\\rtf1 a" + picture + "b}", &doc));
    QCOMPARE(images(doc).size(), 0);
    QCOMPARE(doc.toPlainText(), QStringLiteral("ab"));
}

void TestRtfReader::insertsAtCursor_data()
{
    QTest::addColumn<QString>("existing");
    // Anchor and position are equal when nothing is selected.
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("expected");

    // The mark after "x" does not split the paragraph; as in read(), it ends the last paragraph of
    // the RTF.
    QTest::newRow("inside a paragraph") << "AB" << 1 << 1 << QByteArray("{\\rtf1 x\\par}") << QStringList{"AxB"};
    // The first inserted paragraph joins the text before the cursor and the last one the text
    // after it.
    QTest::newRow("two paragraphs") << "AB" << 1 << 1 << QByteArray("{\\rtf1 x\\par y\\par}")
                                    << QStringList{"Ax", "yB"};
    // To insert a break, the RTF needs one mark more: the first \par ends "x", the second ends an
    // empty paragraph that "B" then joins.
    QTest::newRow("a paragraph mark inserted")
        << "AB" << 1 << 1 << QByteArray("{\\rtf1 x\\par\\par}") << QStringList{"Ax", "B"};
    QTest::newRow("replaces the selection") << "ABCD" << 1 << 3 << QByteArray("{\\rtf1 x}") << QStringList{"AxD"};
    // The paragraph separator takes one position, so 3 is the end of "B".
    QTest::newRow("at the end") << "A\nB" << 3 << 3 << QByteArray("{\\rtf1 x\\par y}") << QStringList{"A", "Bx", "y"};
    QTest::newRow("into an empty document") << "" << 0 << 0 << QByteArray("{\\rtf1 x\\par y\\par}")
                                            << QStringList{"x", "y"};
    QTest::newRow("nothing") << "AB" << 1 << 1 << QByteArray("{\\rtf1}") << QStringList{"AB"};
}

void TestRtfReader::insertsAtCursor()
{
    QFETCH(QString, existing);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, expected);
    QTextDocument doc;
    doc.setPlainText(existing);
    QTextCursor cursor(&doc);
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    RtfReader reader;
    QVERIFY(reader.insert(rtf, cursor));
    QCOMPARE(probe::paragraphs(doc), expected);
}

void TestRtfReader::insertKeepsTheParagraphItSharesAndIsOneUndoStep()
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("AB"));
    QTextCursor cursor(&doc);
    QTextBlockFormat centred;
    // Centred differs from the \qr and \qj in the inserted RTF, so a format taken over from there
    // would be seen.
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    cursor.setPosition(1);
    RtfReader reader;
    QVERIFY(reader.insert("{\\rtf1\\qr{\\b x}\\par\\qj y\\par}", cursor));

    QCOMPARE(probe::paragraphs(doc), (QStringList{"Ax", "yB"}));
    QCOMPARE(probe::property(doc, "x", "bold"), QVariant(true));
    // The inserted bold must not spread to the letters on either side.
    QCOMPARE(probe::property(doc, "A", "bold"), QVariant(false));
    QCOMPARE(probe::property(doc, "B", "bold"), QVariant(false));
    // Both paragraphs hold text that was there before: they keep their format.
    QCOMPARE(probe::property(doc, "Ax", "align"), QVariant(int(Qt::AlignHCenter)));
    QCOMPARE(probe::property(doc, "yB", "align"), QVariant(int(Qt::AlignHCenter)));
    // Four positions come before it: "A", "x", the paragraph separator and "y". The caller's
    // cursor is moved along with the insertion.
    QCOMPARE(cursor.position(), 4);  // after the inserted text

    // A single undo has to bring back the old text, so all edits of the insertion must form one
    // step.
    doc.undo();
    QCOMPARE(doc.toPlainText(), QStringLiteral("AB"));

    // A paragraph made whole by the insertion takes its own format.
    doc.setPlainText(QStringLiteral("AB"));
    QTextCursor end(&doc);
    end.movePosition(QTextCursor::End);
    // The leading \par closes the paragraph of "AB". "x" then shares its paragraph with no older
    // text and is aligned right.
    QVERIFY(reader.insert("{\\rtf1 \\par\\qr x\\par}", end));
    QCOMPARE(probe::paragraphs(doc), (QStringList{"AB", "x"}));
    QCOMPARE(probe::property(doc, "x", "align"), QVariant(int(Qt::AlignRight)));
}

void TestRtfReader::survivesBrokenInput_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("startsWith");  // what must have been understood

    QTest::newRow("cut in the text") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 Hello wor") << "Hello wor";
    QTest::newRow("cut in a control word") << QByteArray("{\\rtf1 Hello\\par\\b") << "Hello";
    QTest::newRow("cut in a hex escape") << QByteArray("{\\rtf1 Hello\\'4") << "Hello";
    QTest::newRow("cut after a backslash") << QByteArray("{\\rtf1 Hello\\") << "Hello";
    // An empty expected start matches every text, so rows like this one ask just that reading
    // comes to an end and reports success.
    QTest::newRow("cut in the font table") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Ari") << "";
    QTest::newRow("cut in a picture") << QByteArray("{\\rtf1 a{\\pict\\pngblip 89504e47") << "a";
    QTest::newRow("cut in a unicode fallback") << QByteArray("{\\rtf1 a\\uc5\\u233") << "a";
    QTest::newRow("too many closing braces") << QByteArray("{\\rtf1 a}}}}}") << "a";
    QTest::newRow("missing closing braces") << QByteArray("{\\rtf1 {{{{a") << "a";
    // A reader that called itself for each brace could run out of stack here. Whether the "y"
    // behind the braces survives is left open.
    QTest::newRow("a megabyte of opening braces") << "{\\rtf1 x" + QByteArray(1 << 20, '{') + "y" << "x";
    QTest::newRow("a megabyte of closing braces") << "{\\rtf1 x" + QByteArray(1 << 20, '}') << "x";
    // 262144 marks of four bytes each make the megabyte.
    QTest::newRow("a megabyte of paragraph marks") << "{\\rtf1 x" + QByteArray("\\par").repeated(1 << 18) << "x";
    // Only the text before the nesting is required; what becomes of "deep" and "b" is not laid
    // down.
    QTest::newRow("nesting deeper than the limit")
        << "{\\rtf1 a" + QByteArray("{\\b ").repeated(300) + "deep" + QByteArray(300, '}') + "b}" << "a";
    QTest::newRow("20-digit numbers")
        << QByteArray("{\\rtf1\\fs99999999999999999999 a\\li-99999999999999999999 b\\u99999999999999999999 c"
                      "\\uc99999999999999999999 \\u65 d\\cf99999999999999999999 e\\ls99999999999999999999\\ilvl-9 f"
                      "\\picwgoal99999999999999999999 \\sb-99999999999999999999 g\\bin99999999999999999999 h}")
        << "ab";
    // A negative length skips nothing, so "b" is still text.
    QTest::newRow("negative binary length") << QByteArray("{\\rtf1 a\\bin-5 b}") << "ab";
    QTest::newRow("endless control word") << "{\\rtf1 a\\" + QByteArray(100000, 'x') + " b}" << "ab";
    QTest::newRow("endless number") << "{\\rtf1 a\\fs" + QByteArray(100000, '9') + " b}" << "ab";
    QTest::newRow("colour table of separators") << "{\\rtf1{\\colortbl" + QByteArray(100000, ';') + "}\\cf99999 a}"
                                                << "a";
    // A thousand levels are far more than the nine an RTF list can have, and the paragraph asks
    // for the last of those, \ilvl8.
    QTest::newRow("list table of levels") << "{\\rtf1{\\*\\listtable{\\list" + QByteArray("{\\listlevel\\levelnfc4}").repeated(1000)
                                                 + "\\listid1}}{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
                                                 "\\ls1\\ilvl8 a\\par}"
                                          << "a";
    QTest::newRow("list level without a table") << QByteArray("{\\rtf1\\ls5\\ilvl3 a\\par\\pard\\ls0 b}") << "a";
    // The level text normally starts with a byte giving its length; here the group is empty and
    // that byte cannot be read.
    QTest::newRow("level text without a length") << QByteArray("{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc0"
                                                               "{\\leveltext}}\\listid1}}{\\*\\listoverridetable"
                                                               "{\\listoverride\\listid1\\ls1}}\\ls1 a\\par}")
                                                  << "a";
    // Neither the paragraph marks nor the picture inside the bullet text may reach the document,
    // which has to begin with "b".
    QTest::newRow("paragraph marks inside the bullet text")
        << QByteArray("{\\rtf1{\\pntext a\\par\\par{\\pict\\pngblip 00}}b\\par}") << "b";
    // These are characters that QTextDocument uses for its own structure: FDD0 and FDD1 mark
    // frames, 2029 separates paragraphs, and FFFC, written once as -4 and once as 65532, stands
    // for an object. As text they have to be dropped.
    QTest::newRow("frame and block markers as unicode")
        << QByteArray("{\\rtf1 a\\u-560?\\u-559?\\u8233?\\u-4?\\u65532?b}") << "ab";
    // The first half of a pair with no second half. Only the "a" before it is pinned down.
    QTest::newRow("lone surrogate") << QByteArray("{\\rtf1 a\\u-10179?b}") << "a";
    // The group closes before the trail byte comes, and the "a" after it belongs to another font.
    QTest::newRow("multi-byte lead byte at a group end")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset128 X;}}{\\f0 \\'82}a}") << "";
    QTest::newRow("unknown code page") << QByteArray("{\\rtf1\\ansicpg99999 \\'e9a}") << "";

    // The fixed seed gives the same bytes in every run, so a failing row can be repeated.
    QRandomGenerator random(20261216);
    for (int i = 0; i < 4; ++i) {
        QByteArray garbage(64 * 1024, Qt::Uninitialized);
        for (char &c : garbage)
            c = char(random.bounded(256));
        QTest::addRow("garbage %d", i) << "{\\rtf1 a" + garbage << "a";
    }
    // Garbage made of RTF's own characters reaches deeper into the reader.
    const char alphabet[] = "{}\\\\\\'*;0123456789-abcdefpqrstuvxl \r\n";
    // The alphabet holds three backslashes, so they are drawn three times as often as its other
    // characters and many control words arise. The subtracted one keeps the terminating NUL out.
    for (int i = 0; i < 4; ++i) {
        QByteArray garbage(64 * 1024, Qt::Uninitialized);
        for (char &c : garbage)
            c = alphabet[random.bounded(int(sizeof alphabet - 1))];
        QTest::addRow("rtf-like garbage %d", i) << "{\\rtf1 a" + garbage << "";
    }
}

void TestRtfReader::survivesBrokenInput()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, startsWith);
    QTextDocument doc;
    RtfReader reader;
    // Damage is no reason to refuse: data that has the RTF header is read as far as it can be
    // understood, and the call succeeds.
    QVERIFY(reader.read(data, &doc));
    QVERIFY2(doc.toPlainText().startsWith(startsWith), qPrintable(doc.toPlainText().left(80)));

    // The same data pasted into text that is already there.
    QTextDocument existing;
    existing.setPlainText(QStringLiteral("before after"));
    QTextCursor cursor(&existing);
    // Position 7 lies just behind "before ", so the data lands between the two words.
    cursor.setPosition(7);
    // The same reader is used again, so nothing left from the broken read may affect this call.
    QVERIFY(reader.insert(data, cursor));
    QVERIFY(existing.toPlainText().startsWith(QStringLiteral("before ")));
    // However broken the data, an insertion must not eat into the text on either side of it.
    QVERIFY(existing.toPlainText().endsWith(QStringLiteral("after")));
}

QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
