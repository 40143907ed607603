/*
 * Builds small Qt text documents or parses RTF literals, runs them through RtfWriter, and checks
 * the result on two levels. Some checks look at the written bytes, such as escapes, tables and
 * brace pairing. Others read the bytes into a second document with RtfReader and compare the two
 * through the probe helpers. Data slots fill a table, and the slot of the same name without the
 * suffix then runs once per row. Each test makes its own documents, so the tests share nothing but
 * the constant default font.
 */
#include "testutils.h"
#include "docprobe.h"

#include "common/richtext/RtfReader.h"
#include "common/richtext/DocumentInfo.h"
#include "common/richtext/KeptGroups.h"
#include "common/richtext/RtfWriter.h"

#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>

using richtext::RtfReader;
using richtext::RtfWriter;
using namespace richtext;

namespace {

// A family name that none of the character format rows use, so it can be told apart from a font a
// test sets. Its 10 points show up in the output as \fs20, because RTF counts font sizes in half
// points.
const QFont kDocumentFont(QStringLiteral("Olvane Test Sans"), 10);

// Gives the source and the document read back the same default font. A comparison of text without
// a font of its own then depends on the RTF and not on the defaults of the machine.
void prepare(QTextDocument &doc)
{
    doc.setDefaultFont(kDocumentFont);
}

// Reads RTF into a document set up like the one it came from.
void readInto(const QByteArray &rtf, QTextDocument &doc)
{
    // Has to come before the read, so that the reader already finds the default font in the
    // target.
    prepare(doc);
    RtfReader reader;
    // QVERIFY returns from this helper alone: a failed read marks the test as failed, but the
    // caller still goes on to its next statement.
    QVERIFY(reader.read(rtf, &doc));
}

bool isAscii(const QByteArray &data)
{
    // The cast matters where char is signed: a byte such as 0xE9 would be negative there, and so
    // would pass the comparison with 0x80.
    return std::all_of(data.cbegin(), data.cend(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Opening and closing braces pair up, not counting escaped ones.
bool bracesBalance(const QByteArray &rtf)
{
    // Counts the groups open at the current byte. It must never go below zero on the way and must
    // end at zero, so "}{" is refused although its counts are equal.
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        if (rtf[i] == '{')
            ++depth;
        else if (rtf[i] == '}' && --depth < 0)
            return false;
    }
    return depth == 0;
}

// The text that a reader shows raised when only \nosupersub ends super- and subscript
// for it (\plain and \pard do not), as LibreOffice does; "|" stands for a raised
// paragraph mark. Text in groups counts too: a list's number is in one.
QString raisedForStrictReaders(const QByteArray &rtf)
{
    QString raised;
    // One flag per open group, telling whether text there is raised. The first entry stands for
    // the level outside all groups and is never removed, so last() has something to return even
    // when closing braces are in excess.
    QList<bool> groups{false};
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') {
            // A group starts with the state of the one around it. Changes inside touch only its
            // own entry, so the closing brace brings the outer state back, as RTF groups require.
            groups.append(groups.last());
        } else if (c == '}') {
            if (groups.size() > 1)
                groups.removeLast();
        } else if (c == '\\') {
            // Finds the end of the control word: first its letters, then a numeric parameter, then
            // one blank. For "\fs20 red" the word is "fs", and end stops at the "r".
            qsizetype end = i + 1;
            while (end < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[end])))
                ++end;
            const QByteArray word = rtf.mid(i + 1, end - i - 1);
            if (word.isEmpty()) {  // \'hh or an escaped character
                // Records just the character after the backslash, so an escaped brace counts as
                // itself and a hex escape as its apostrophe. That is enough to show that something
                // raised stood there.
                if (groups.last())
                    raised += rtf.mid(i + 1, 1);
                // Steps onto the last byte of the escape, and the loop's own increment then moves
                // past it: three on for \'e9, one for \{.
                i += rtf.mid(i + 1, 1) == "'" ? 3 : 1;
                continue;
            }
            while (end < rtf.size() && (std::isdigit(static_cast<unsigned char>(rtf[end])) || rtf[end] == '-'))
                ++end;
            // A single blank after a control word is its delimiter and not text. A second blank
            // would be text and would be collected if raised.
            if (end < rtf.size() && rtf[end] == ' ')
                ++end;
            // \plain and \pard fall through here without any effect. That is the point of the
            // check: raised text they alone were meant to end would keep growing in the result.
            if (word == "super" || word == "sub")
                groups.last() = true;
            else if (word == "nosupersub")
                groups.last() = false;
            else if (word == "par" && groups.last())
                raised += u'|';
            // Goes to the last byte of the word, since the loop increments i before the next
            // character is looked at.
            i = end - 1;
        } else if (c != '\n' && c != '\r' && groups.last()) {
            raised += QLatin1Char(c);
        }
    }
    return raised;
}

}  // namespace

// Qt Test finds the private slots through the meta-object and runs them as tests. A slot whose
// name ends in _data is not a test itself: it is called to fill the table for the slot it is named
// after.
class TestRtfWriter : public QObject {
    Q_OBJECT

private slots:
    void writesWhatWordProcessorsOpen();
    void escapesText_data();
    void escapesText();
    void roundTripsText_data();
    void roundTripsText();
    void roundTripsCharacterFormats_data();
    void roundTripsCharacterFormats();
    void roundTripsParagraphFormats_data();
    void roundTripsParagraphFormats();
    void roundTripsPictures();
    void leavesOutPicturesItCannotReach();
    void writingIsStableAcrossRoundTrips();
    void endsRaisedTextForEveryReader();
    void keepsListsThatFollowEachOtherApart_data();
    void keepsListsThatFollowEachOtherApart();
    void keepsTheListsItReads();
    void fontNamesLoseControlCharacters_data();
    void fontNamesLoseControlCharacters();
    void writesSelection_data();
    void writesSelection();
    void selectionPastesWithItsFormats();
    void keepsWhatItDoesNotShow();
    void keywordsTravelWithTheDocument_data();
    void keywordsTravelWithTheDocument();
    void namesWhatItCannotKeep_data();
    void namesWhatItCannotKeep();
};

void TestRtfWriter::writesWhatWordProcessorsOpen()
{
    QTextDocument doc;
    prepare(doc);
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("plain "));
    QTextCharFormat courier;
    // The second font in the document. The default font takes \f0, so this one is expected as \f1.
    courier.setFontFamilies({QStringLiteral("Courier New")});
    courier.setForeground(QColor(255, 0, 0));
    cursor.insertText(QStringLiteral("red"), courier);

    const QByteArray rtf = RtfWriter::write(doc);
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
    QVERIFY(rtf.contains("{\\fonttbl{\\f0\\fnil\\fcharset0 Olvane Test Sans;}{\\f1\\fnil\\fcharset0 Courier New;}}"));
    // The empty entry before the first semicolon is colour 0, the automatic colour. Colours that
    // are really used therefore start at 1, which is why the red text is expected with \cf1.
    QVERIFY(rtf.contains("{\\colortbl ;\\red255\\green0\\blue0;}"));
    // Ties the tables to the text: font 1, 20 half points for the inherited 10 points, colour 1,
    // and one blank that ends the last control word without being part of the text.
    QVERIFY(rtf.contains("\\f1\\fs20\\cf1 red"));
    QVERIFY(isAscii(rtf));
    QVERIFY(bracesBalance(rtf));

    // The smallest input: no text and no colours. The output must still be a complete RTF
    // document, go without a colour table, and read back as empty.
    QTextDocument empty;
    const QByteArray nothing = RtfWriter::write(empty);
    QVERIFY(bracesBalance(nothing));
    QVERIFY(!nothing.contains("colortbl"));
    QTextDocument back;
    readInto(nothing, back);
    QCOMPARE(back.toPlainText(), QString());
}

void TestRtfWriter::escapesText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("written");
    // Braces and the backslash are RTF syntax, so each has to be written with a backslash in front
    // or it would open a group or start a control word.
    QTest::newRow("braces and backslash") << "{a\\b}" << QByteArray("\\{a\\\\b\\}");
    // The blank in the expected bytes ends the control word. Without it, \tab and the following
    // "b" would run together into another word, \tabb.
    QTest::newRow("tab") << "a\tb" << QByteArray("a\\tab b");
    // U+2028 is how Qt holds a line break inside a paragraph, so it must become \line and not
    // \par.
    QTest::newRow("line break") << QString("a") + QChar(0x2028) + "b" << QByteArray("a\\line b");
    QTest::newRow("no-break space, soft and hard hyphen") << QString::fromUtf8("\u00A0\u00AD\u2011")
                                                          << QByteArray("\\~\\-\\_");
    QTest::newRow("Latin-1 with its 1252 byte") << QString::fromUtf8("é") << QByteArray("\\u233\\'e9");
    // The code point and the byte differ for this one: U+20AC is 8364, but code page 1252 has the
    // euro sign at 0x80. Taking the low byte of the code point would give the wrong fallback.
    QTest::newRow("1252 beyond Latin-1") << QString::fromUtf8("€") << QByteArray("\\u8364\\'80");
    QTest::newRow("no 1252 byte") << QString::fromUtf8("日") << QByteArray("\\u26085?");
    QTest::newRow("above 32767 is negative") << QString::fromUtf8("한") << QByteArray("\\u-10916?");
    // Characters outside the basic plane are written as their two UTF-16 halves, each with its own
    // fallback: 0xD83D is 55357, written as -10179, and 0xDE00 is 56832, written as -8704.
    QTest::newRow("surrogate pair") << QString::fromUtf8("😀") << QByteArray("\\u-10179?\\u-8704?");
}

void TestRtfWriter::escapesText()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, written);
    QTextDocument doc;
    doc.setPlainText(text);
    const QByteArray rtf = RtfWriter::write(doc);
    // Looks for the text with the blank that ends the control words before it and the \par that
    // follows. Anything extra written at either end of the text would make this fail.
    QVERIFY2(rtf.contains(' ' + written + "\\par"), rtf.constData());
}

void TestRtfWriter::roundTripsText_data()
{
    QTest::addColumn<QString>("text");  // paragraphs split at "\n"
    const auto row = [](const char *name, const QString &text) { QTest::newRow(name) << text; };
    row("empty", QString());
    row("ASCII", QStringLiteral("Dear John, thank you."));
    // Text that looks like RTF must come back as the same characters, and not as bold text or a
    // new paragraph.
    row("RTF's own characters", QStringLiteral("{\\b not bold} \\par {}"));
    row("tabs", QStringLiteral("a\tb\t\tc"));
    row("line breaks", QString("one") + QChar(0x2028) + "two");
    row("special spaces and hyphens", QString::fromUtf8("a\u00A0b\u00ADc\u2011d"));
    // Leading blanks are the delicate part: the first blank after a control word is taken as its
    // delimiter, so the writer needs one of its own before the text begins.
    row("blanks kept", QStringLiteral("  two  spaces  "));
    row("Latin-1", QString::fromUtf8("café naïve Øre"));
    row("1252 punctuation", QString::fromUtf8("€ “quoted” ‘single’ — – … •"));
    row("Greek", QString::fromUtf8("Καλημέρα"));
    row("Cyrillic", QString::fromUtf8("Здравствуйте"));
    row("Chinese and Japanese", QString::fromUtf8("中文 日本語テキスト"));
    row("Korean", QString::fromUtf8("한국어"));
    row("Hebrew and Arabic", QString::fromUtf8("שלום مرحبا"));
    row("outside the basic plane", QString::fromUtf8("😀 𝄞"));
    row("a question mark after a fallback", QString::fromUtf8("é? 日? ?"));
    row("digits after a fallback", QString::fromUtf8("é1 日2"));
    row("empty paragraphs", QStringLiteral("a\n\n\nb"));
    // split() gives "a" and an empty string here, so the reader must keep the empty paragraph at
    // the end and neither drop it nor add another.
    row("empty last paragraph", QStringLiteral("a\n"));
    row("empty first paragraph", QStringLiteral("\na"));
}

void TestRtfWriter::roundTripsText()
{
    QFETCH(QString, text);
    QTextDocument doc;
    prepare(doc);
    doc.setPlainText(text);
    const QByteArray rtf = RtfWriter::write(doc);
    QVERIFY(isAscii(rtf));
    QTextDocument back;
    readInto(rtf, back);
    // An empty text splits into one empty string, which matches a Qt document: it has at least one
    // block even without text.
    QCOMPARE(probe::paragraphs(back), text.split(u'\n'));
}

void TestRtfWriter::roundTripsCharacterFormats_data()
{
    // Held as the base class QTextFormat, which Qt can store in a QVariant by itself. The
    // properties stay in it, and the test turns it back with toCharFormat().
    QTest::addColumn<QTextFormat>("format");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");

    const auto row = [](const char *name, const QTextCharFormat &format, const char *property, const QVariant &v) {
        QTest::newRow(name) << QTextFormat(format) << QString::fromLatin1(property) << v;
    };
    QTextCharFormat f;
    f.setFontWeight(QFont::Bold);
    row("bold", f, "bold", true);
    // Starts from an empty format again. Otherwise the bold of the row before would stay set and
    // each row would test more than its name says.
    f = {};
    f.setFontItalic(true);
    row("italic", f, "italic", true);
    f = {};
    f.setFontUnderline(true);
    row("underline", f, "underline", true);
    f = {};
    f.setFontStrikeOut(true);
    row("strike-through", f, "strike", true);
    f = {};
    f.setFontFamilies({QStringLiteral("Courier New")});
    row("font", f, "family", QStringLiteral("Courier New"));
    f = {};
    f.setFontPointSize(17.5);
    row("size", f, "size", 17.5);
    f = {};
    f.setFontPointSize(8.25);
    // RTF has no finer step than half a point: 8.25 points are 16.5 half points, which round up to
    // 17 and read back as 8.5.
    row("size to the nearest half point", f, "size", 8.5);
    f = {};
    f.setForeground(QColor(12, 34, 56));
    row("colour", f, "foreground", QColor(12, 34, 56));
    f = {};
    f.setBackground(QColor(255, 255, 0));
    row("background", f, "background", QColor(255, 255, 0));
    f = {};
    f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    row("superscript", f, "vertical", int(QTextCharFormat::AlignSuperScript));
    f = {};
    f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    row("subscript", f, "vertical", int(QTextCharFormat::AlignSubScript));
    f = {};
    f.setFontCapitalization(QFont::AllUppercase);
    row("capitals", f, "caps", true);

    // The same format is used for several rows, each asking for another property. This shows that
    // one control word does not undo what another has set in the same run.
    QTextCharFormat all;
    all.setFontWeight(QFont::Bold);
    all.setFontItalic(true);
    all.setFontUnderline(true);
    all.setFontFamilies({QStringLiteral("Times New Roman")});
    all.setFontPointSize(14);
    all.setForeground(QColor(0, 128, 0));
    all.setBackground(QColor(0, 0, 255));
    row("together: bold", all, "bold", true);
    row("together: italic", all, "italic", true);
    row("together: underline", all, "underline", true);
    row("together: font", all, "family", QStringLiteral("Times New Roman"));
    row("together: size", all, "size", 14.0);
    row("together: colour", all, "foreground", QColor(0, 128, 0));
    row("together: background", all, "background", QColor(0, 0, 255));
}

void TestRtfWriter::roundTripsCharacterFormats()
{
    QFETCH(QTextFormat, format);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);

    QTextDocument doc;
    prepare(doc);
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("before "));
    cursor.insertText(QStringLiteral("word"), format.toCharFormat());
    // The empty format is passed explicitly, since insertText() without one would go on with the
    // format of "word".
    cursor.insertText(QStringLiteral(" after"), QTextCharFormat());

    QTextDocument back;
    readInto(RtfWriter::write(doc), back);
    QCOMPARE(back.toPlainText(), QStringLiteral("before word after"));
    QCOMPARE(probe::property(back, "word", property), expected);
    // The neighbours are compared with the source and not with a fixed value. A format that leaks
    // past the end of its run, or starts too early, shows up here.
    QCOMPARE(probe::property(back, "after", property), probe::property(doc, "after", property));
    QCOMPARE(probe::property(back, "before", property), probe::property(doc, "before", property));
}

void TestRtfWriter::roundTripsParagraphFormats_data()
{
    QTest::addColumn<QTextFormat>("block");
    // The tests for plain paragraphs pass a default QTextFormat, for which isListFormat() is
    // false, so no list is made.
    QTest::addColumn<QTextFormat>("list");  // an invalid format: no list
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");

    const auto row = [](const char *name, const QTextBlockFormat &block, const QTextFormat &list,
                        const char *property, const QVariant &v) {
        QTest::newRow(name) << QTextFormat(block) << list << QString::fromLatin1(property) << v;
    };
    const QTextFormat noList;
    QTextBlockFormat b;
    b.setAlignment(Qt::AlignHCenter);
    row("centred", b, noList, "align", int(Qt::AlignHCenter));
    b.setAlignment(Qt::AlignRight);
    row("right", b, noList, "align", int(Qt::AlignRight));
    b.setAlignment(Qt::AlignJustify);
    row("justified", b, noList, "align", int(Qt::AlignJustify));
    b = {};
    b.setLeftMargin(48);
    row("left indent", b, noList, "left", 48.0);
    b = {};
    b.setRightMargin(96);
    row("right indent", b, noList, "right", 96.0);
    b = {};
    b.setLeftMargin(48);
    // The first line is measured from the left margin: with 48 and -24 it starts at 24, while the
    // lines after it start at 48.
    b.setTextIndent(-24);
    row("hanging first line", b, noList, "first", -24.0);
    b = {};
    b.setTopMargin(16);
    row("space before", b, noList, "top", 16.0);
    b = {};
    b.setBottomMargin(8);
    row("space after", b, noList, "bottom", 8.0);
    b = {};
    b.setIndent(2);
    // Qt's indent steps are 40 pixels wide by default, so two of them make 80. RTF gets this as a
    // distance, and what comes back is a margin.
    row("indent steps become a margin", b, noList, "left", 80.0);

    const QTextBlockFormat plain;
    const auto list = [](QTextListFormat::Style style, int indent = 1) {
        QTextListFormat format;
        format.setStyle(style);
        format.setIndent(indent);
        return format;
    };
    row("bullets", plain, list(QTextListFormat::ListDisc), "list", int(QTextListFormat::ListDisc));
    // Both items must still belong to one list. Two lists of one bullet each would look the same
    // on the page but give 1 here.
    row("bullets stay one list", plain, list(QTextListFormat::ListDisc), "listItems", 2);
    row("circles", plain, list(QTextListFormat::ListCircle), "list", int(QTextListFormat::ListCircle));
    row("squares", plain, list(QTextListFormat::ListSquare), "list", int(QTextListFormat::ListSquare));
    // The item's own text is checked, and "two" is the second item. A list that was split in two
    // would number it "1." again.
    row("numbers", plain, list(QTextListFormat::ListDecimal), "item", QStringLiteral("2."));
    row("small letters", plain, list(QTextListFormat::ListLowerAlpha), "item", QStringLiteral("b."));
    row("capitals", plain, list(QTextListFormat::ListUpperAlpha), "item", QStringLiteral("B."));
    row("small roman", plain, list(QTextListFormat::ListLowerRoman), "item", QStringLiteral("ii."));
    row("roman", plain, list(QTextListFormat::ListUpperRoman), "item", QStringLiteral("II."));
    row("second level", plain, list(QTextListFormat::ListDisc, 2), "listIndent", 2);
    QTextListFormat brackets = list(QTextListFormat::ListDecimal);
    brackets.setNumberPrefix(QStringLiteral("("));
    brackets.setNumberSuffix(QStringLiteral(")"));
    row("number in brackets", plain, brackets, "item", QStringLiteral("(2)"));
    QTextListFormat bare = list(QTextListFormat::ListDecimal);
    // Qt puts a dot after the number as long as no suffix is set, so the suffix has to be set,
    // even though to nothing, for the number to stand alone.
    bare.setNumberSuffix(QString());
    row("number alone", plain, bare, "item", QStringLiteral("2"));
    b = {};
    b.setAlignment(Qt::AlignRight);
    row("list item aligned", b, list(QTextListFormat::ListDecimal), "align", int(Qt::AlignRight));
}

void TestRtfWriter::roundTripsParagraphFormats()
{
    QFETCH(QTextFormat, block);
    QFETCH(QTextFormat, list);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);

    // "one" and "two" carry the format; "first" and "last" stay plain around them.
    QTextDocument doc;
    prepare(doc);
    doc.setPlainText(QStringLiteral("first\none\ntwo\nlast"));
    QTextCursor cursor(doc.findBlockByNumber(1));
    // The selection runs from the start of "one" to the start of "two". Block formats apply to
    // every paragraph a selection touches, so this is enough to cover both.
    cursor.setPosition(doc.findBlockByNumber(2).position(), QTextCursor::KeepAnchor);
    cursor.setBlockFormat(block.toBlockFormat());
    if (list.isListFormat())
        cursor.createList(list.toListFormat());
    // Checks the source before anything is written, so that a mistake in the setup is not taken
    // for one in the round trip.
    QCOMPARE(probe::property(doc, "two", property), expected);

    QTextDocument back;
    readInto(RtfWriter::write(doc), back);
    QCOMPARE(probe::paragraphs(back), (QStringList{"first", "one", "two", "last"}));
    QCOMPARE(probe::property(back, "two", property), expected);
    // Paragraph settings in RTF stay in force until they are reset, so the paragraph after the
    // formatted ones is where a missing reset would show.
    QCOMPARE(probe::property(back, "last", property), probe::property(doc, "last", property));
    QCOMPARE(probe::property(back, "first", property), probe::property(doc, "first", property));
}

void TestRtfWriter::roundTripsPictures()
{
    QTextDocument doc;
    // The image is 5 by 4 pixels but is shown at 30 by 20. The sizes differ on purpose, so that
    // the stored size and the displayed size cannot be mixed up unnoticed.
    QImage image(5, 4, QImage::Format_ARGB32);
    image.fill(QColor(0, 200, 0));
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("memory:green")), image);
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("a"));
    QTextImageFormat picture;
    picture.setName(QStringLiteral("memory:green"));
    picture.setWidth(30);
    picture.setHeight(20);
    cursor.insertImage(picture);
    cursor.insertText(QStringLiteral("b"));

    const QByteArray rtf = RtfWriter::write(doc);
    // \picw and \pich hold the pixels of the image, the goal values its size on the page in twips.
    // At 96 pixels per inch one pixel is 15 twips, so 30 by 20 becomes 450 by 300.
    QVERIFY(rtf.contains("\\pict\\pngblip\\picw5\\pich4\\picwgoal450\\pichgoal300"));
    QTextDocument back;
    readInto(rtf, back);
    QCOMPARE(back.toPlainText(), QString("a") + QChar::ObjectReplacementCharacter + "b");
    QTextCursor at(&back);
    // charFormat() describes the character before the cursor. With "a" at 0 and the picture at 1,
    // position 2 is the one that gives the picture's format.
    at.setPosition(2);
    const QTextImageFormat read = at.charFormat().toImageFormat();
    QVERIFY(read.isValid());
    QCOMPARE(read.width(), 30.0);
    QCOMPARE(read.height(), 20.0);
    // The reader may store the image under a name of its own, so it is looked up by the name in
    // the format read and not by the one used above.
    const QImage readImage = back.resource(QTextDocument::ImageResource, QUrl(read.name())).value<QImage>();
    QCOMPARE(readImage.size(), QSize(5, 4));
    QCOMPARE(QColor(readImage.pixel(2, 2)), QColor(0, 200, 0));
}

void TestRtfWriter::leavesOutPicturesItCannotReach()
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("a"));
    QTextImageFormat picture;
    // No resource is added under this name, so the writer has no image data to write. The picture
    // goes without leaving a placeholder, and the text on both sides stays joined.
    picture.setName(QStringLiteral("memory:nowhere"));
    cursor.insertImage(picture);
    cursor.insertText(QStringLiteral("b"));

    const QByteArray rtf = RtfWriter::write(doc);
    QVERIFY(!rtf.contains("\\pict"));
    QTextDocument back;
    readInto(rtf, back);
    QCOMPARE(back.toPlainText(), QStringLiteral("ab"));
}

void TestRtfWriter::writingIsStableAcrossRoundTrips()
{
    // Everything the writer knows, once: what it writes must read back to the same RTF.
    QTextDocument doc;
    prepare(doc);
    QTextCursor cursor(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setBottomMargin(8);
    cursor.setBlockFormat(centred);
    QTextCharFormat title;
    title.setFontWeight(QFont::Bold);
    title.setFontPointSize(16);
    title.setFontFamilies({QStringLiteral("Times New Roman")});
    cursor.insertText(QStringLiteral("Shopping list"), title);
    QTextBlockFormat indented;
    indented.setLeftMargin(24);
    indented.setTextIndent(12);
    // Both formats are given explicitly, so the new paragraph takes over neither the centring nor
    // the bold title font.
    cursor.insertBlock(indented, QTextCharFormat());
    cursor.insertText(QString::fromUtf8("For Zoë’s party — ¥500 budget, 日本 "));
    QTextCharFormat marked;
    marked.setForeground(QColor(200, 0, 0));
    marked.setBackground(QColor(255, 255, 0));
    marked.setFontUnderline(true);
    cursor.insertText(QStringLiteral("urgent"), marked);
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    bullets.setIndent(1);
    cursor.createList(bullets);
    cursor.insertText(QStringLiteral("bread"));
    // Without arguments insertBlock() copies the format of the current paragraph, including its
    // place in the list, so "milk" becomes the second bullet. The calls with an empty
    // QTextBlockFormat are the ones that leave a list.
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("milk\tsemi-skimmed"));
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListLowerRoman);
    numbers.setIndent(2);
    cursor.createList(numbers);
    cursor.insertText(QStringLiteral("first"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("second"));
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QTextCharFormat small;
    small.setFontItalic(true);
    small.setFontStrikeOut(true);
    small.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    cursor.insertText(QStringLiteral("x"));
    cursor.insertText(QStringLiteral("2"), small);
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());

    const QByteArray once = RtfWriter::write(doc);
    QTextDocument back;
    readInto(once, back);
    QCOMPARE(probe::paragraphs(back), probe::paragraphs(doc));
    // Comparing the bytes covers everything the writer puts out, including the order of the font
    // and colour tables, without a check for each property.
    QCOMPARE(RtfWriter::write(back), once);
}

void TestRtfWriter::endsRaisedTextForEveryReader()
{
    QTextDocument doc;
    prepare(doc);
    QTextCursor cursor(&doc);
    QTextCharFormat super;
    super.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    QTextCharFormat sub;
    sub.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    // Raised like the text before it but with another weight, so "n" and "th" are two runs. The
    // change between them must neither end the raising for good nor lose it.
    QTextCharFormat boldSuper = super;
    boldSuper.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("E = mc"));
    cursor.insertText(QStringLiteral("2"), super);
    cursor.insertText(QStringLiteral(" and H"), QTextCharFormat());
    cursor.insertText(QStringLiteral("2"), sub);
    cursor.insertText(QStringLiteral("O, "), QTextCharFormat());
    cursor.insertText(QStringLiteral("n"), super);
    cursor.insertText(QStringLiteral("th"), boldSuper);
    cursor.insertText(QStringLiteral(" ends raised "), QTextCharFormat());
    cursor.insertText(QStringLiteral("TM"), super);
    cursor.insertBlock(QTextBlockFormat(), super);  // an empty paragraph with a raised mark
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);
    cursor.createList(numbers);
    cursor.insertText(QStringLiteral("item"));

    const QByteArray rtf = RtfWriter::write(doc);
    // Exactly the raised pieces in order: 2, 2, n, th, TM. A "|" would mean that a paragraph mark
    // was still raised, and a further digit could be the number of the list item that follows.
    QCOMPARE(raisedForStrictReaders(rtf), QStringLiteral("22nthTM"));
    QTextDocument back;
    readInto(rtf, back);
    QCOMPARE(probe::paragraphs(back), (QStringList{"E = mc2 and H2O, nth ends raised TM", "", "item"}));
    QCOMPARE(probe::property(back, "th ", "vertical"), QVariant(int(QTextCharFormat::AlignSuperScript)));
    // Our own reader must see the same ends as the strict one, so the text right after "th" has to
    // be back on the normal line.
    QCOMPARE(probe::property(back, " ends", "vertical"), QVariant(int(QTextCharFormat::AlignNormal)));
    QCOMPARE(probe::property(back, "item", "item"), QVariant(QStringLiteral("1.")));
}

void TestRtfWriter::keepsListsThatFollowEachOtherApart_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("indent");
    QTest::newRow("numbers") << int(QTextListFormat::ListDecimal) << 1;
    QTest::newRow("letters") << int(QTextListFormat::ListLowerAlpha) << 1;
    QTest::newRow("roman") << int(QTextListFormat::ListUpperRoman) << 1;
    QTest::newRow("numbers at the third level") << int(QTextListFormat::ListDecimal) << 3;
    // Bullets have no numbers that could start again, so only the count of items tells two lists
    // from one.
    QTest::newRow("bullets") << int(QTextListFormat::ListDisc) << 1;
    QTest::newRow("squares at the second level") << int(QTextListFormat::ListSquare) << 2;
}

void TestRtfWriter::keepsListsThatFollowEachOtherApart()
{
    QFETCH(int, style);
    QFETCH(int, indent);

    QTextDocument doc;
    prepare(doc);
    QTextListFormat format;
    format.setStyle(QTextListFormat::Style(style));
    format.setIndent(indent);
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("before"));
    for (const QStringList &items : {QStringList{"one", "two"}, QStringList{"three", "four"}}) {
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        // Each pass makes a new list object from the same format. The two lists are alike in
        // everything and directly follow each other, so the written RTF has to carry the
        // difference itself.
        cursor.createList(format);
        cursor.insertText(items[0]);
        cursor.insertBlock();
        cursor.insertText(items[1]);
    }
    QCOMPARE(probe::property(doc, "three", "listItems"), QVariant(2));

    QTextDocument back;
    readInto(RtfWriter::write(doc), back);
    QCOMPARE(probe::paragraphs(back), (QStringList{"before", "one", "two", "three", "four"}));
    QCOMPARE(probe::property(back, "one", "listItems"), QVariant(2));
    // If the two lists were joined, this would be 4, and "three" would be numbered as the third
    // item instead of the first.
    QCOMPARE(probe::property(back, "three", "listItems"), QVariant(2));
    QCOMPARE(probe::property(back, "three", "item"), probe::property(doc, "three", "item"));  // 1. a. I. again
    QCOMPARE(probe::property(back, "four", "list"), QVariant(style));
    QCOMPARE(probe::property(back, "four", "listIndent"), QVariant(indent));
}

void TestRtfWriter::keepsTheListsItReads()
{
    // Two lists one after the other, the first going on after a plain paragraph.
    const QByteArray rtf =
        "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc4{\\leveltext\\'02\\'00);}}\\listid1}}"
        "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}{\\listoverride\\listid1\\ls2}}"
        "\\pard\\ls1 first\\par\\pard\\ls1 second\\par\\pard\\ls2 again\\par\\pard\\ls2 more\\par"
        "\\pard between\\par\\pard\\ls1 third\\par}";
    QTextDocument read;
    readInto(rtf, read);
    QTextDocument back;
    readInto(RtfWriter::write(read), back);
    QCOMPARE(probe::paragraphs(back), probe::paragraphs(read));
    for (const char *text : {"first", "second", "again", "more", "between", "third"}) {
        for (const char *property : {"item", "listItems"})
            QCOMPARE(probe::property(back, text, property), probe::property(read, text, property));
    }
    // Fixed values in addition to the comparison above, which would also hold if both documents
    // were wrong in the same way. "third" is c) because \ls1 goes on counting after the plain
    // paragraph and the other list.
    QCOMPARE(probe::property(back, "again", "item"), QVariant(QStringLiteral("a)")));
    QCOMPARE(probe::property(back, "third", "item"), QVariant(QStringLiteral("c)")));
}

void TestRtfWriter::fontNamesLoseControlCharacters_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("read");
    QTest::newRow("tab") << "Ari\tal" << "Arial";
    // The control characters are removed and not replaced by blanks, so "Times" and "New" are
    // joined, while the ordinary blank before "Roman" stays.
    QTest::newRow("control characters") << QString("\x01" "Times\x1fNew Roman\x07") << "TimesNew Roman";
    QTest::newRow("line break") << QString("Cou") + QChar(0x0B) + "rier" << "Courier";
    // A semicolon ends an entry in the RTF font table. Left in the name, it would cut it off after
    // "Comic".
    QTest::newRow("entry end") << "Comic;Sans" << "ComicSans";
}

void TestRtfWriter::fontNamesLoseControlCharacters()
{
    QFETCH(QString, family);
    QFETCH(QString, read);
    QTextDocument doc;
    prepare(doc);
    QTextCursor cursor(&doc);
    QTextCharFormat font;
    font.setFontFamilies({family});
    cursor.insertText(QStringLiteral("x"), font);

    const QByteArray rtf = RtfWriter::write(doc);
    QVERIFY2(rtf.contains(" " + read.toLatin1() + ";}"), rtf.constData());
    QTextDocument back;
    readInto(rtf, back);
    QCOMPARE(probe::property(back, "x", "family"), QVariant(read));
    // Cleaning a name that is already clean must change nothing, so a second write gives the same
    // bytes.
    QCOMPARE(RtfWriter::write(back), rtf);
}

void TestRtfWriter::writesSelection_data()
{
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("alone");   // read as a document of its own
    QTest::addColumn<QStringList>("pasted");  // inserted into "XY" between X and Y

    // "one\ntwo\nthree": one 0-2, mark 3, two 4-6, mark 7, three 8-12
    QTest::newRow("inside a paragraph") << 1 << 3 << QStringList{"ne"} << QStringList{"XneY"};
    // The anchor lies behind the position here. The result must be the same as for the selection
    // made forwards.
    QTest::newRow("backwards") << 3 << 1 << QStringList{"ne"} << QStringList{"XneY"};
    QTest::newRow("across a paragraph mark") << 1 << 6 << QStringList{"ne", "tw"} << QStringList{"Xne", "twY"};
    // The selection ends just behind the mark of "one". The mark counts as selected, so a paste
    // splits "XY", and Y moves to a paragraph of its own.
    QTest::newRow("with the paragraph mark") << 0 << 4 << QStringList{"one", ""} << QStringList{"Xone", "Y"};
    QTest::newRow("everything") << 0 << 13 << QStringList{"one", "two", "three"}
                                << QStringList{"Xone", "two", "threeY"};
    // An empty selection still has to give RTF that reads without an error, and pasting it must
    // leave the target as it was.
    QTest::newRow("nothing") << 2 << 2 << QStringList{""} << QStringList{"XY"};
}

void TestRtfWriter::writesSelection()
{
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QStringList, alone);
    QFETCH(QStringList, pasted);

    QTextDocument doc;
    doc.setPlainText(QStringLiteral("one\ntwo\nthree"));
    QTextCursor selection(&doc);
    selection.setPosition(anchor);
    selection.setPosition(position, QTextCursor::KeepAnchor);
    const QByteArray rtf = RtfWriter::writeSelection(selection);

    QTextDocument own;
    readInto(rtf, own);
    QCOMPARE(probe::paragraphs(own), alone);

    QTextDocument target;
    target.setPlainText(QStringLiteral("XY"));
    QTextCursor at(&target);
    at.setPosition(1);
    RtfReader reader;
    QVERIFY(reader.insert(rtf, at));
    // A selection that stops inside a paragraph must not bring a paragraph mark along: "ne" has to
    // give "XneY", and not "Xne" with Y below it.
    QCOMPARE(probe::paragraphs(target), pasted);
}

void TestRtfWriter::selectionPastesWithItsFormats()
{
    QTextDocument doc;
    prepare(doc);
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("plain "));
    QTextCharFormat strong;
    strong.setFontWeight(QFont::Bold);
    strong.setForeground(QColor(0, 0, 255));
    cursor.insertText(QStringLiteral("BOLD"), strong);
    cursor.insertText(QStringLiteral(" plain"), QTextCharFormat());
    // find() returns a cursor with the match selected, which is what writeSelection() works from.
    QTextCursor selection = doc.find(QStringLiteral("BOLD"));

    QTextDocument target;
    prepare(target);
    target.setPlainText(QStringLiteral("AB"));
    QTextCursor at(&target);
    at.setPosition(1);
    RtfReader reader;
    QVERIFY(reader.insert(RtfWriter::writeSelection(selection), at));
    QCOMPARE(target.toPlainText(), QStringLiteral("ABOLDB"));
    QCOMPARE(probe::property(target, "BOLD", "bold"), QVariant(true));
    QCOMPARE(probe::property(target, "BOLD", "foreground"), QVariant(QColor(0, 0, 255)));
    QCOMPARE(probe::property(target, "A", "bold"), QVariant(false));
    QTextCursor after(&target);
    // Looked up by position, as "BOLD" contains a B too. In "ABOLDB" the old letter is character
    // 5, and a cursor at 6 reports the format of the character before it.
    after.setPosition(6);  // the "B" that was there
    QCOMPARE(after.charFormat().fontWeight(), int(QFont::Normal));
    QCOMPARE(after.charFormat().foreground().style(), Qt::NoBrush);
}

// What the document has no place for stays through a read and a write: headers,
// footers, the information group, footnotes and annotations where they stood, their
// fonts and colours by name; what cannot be kept is named.
void TestRtfWriter::keepsWhatItDoesNotShow()
{
    // The body uses font 0, the footnote font 1 with colour 1, and the header font 2 with colour
    // 2. Each kept group thus depends on table entries that the visible text does not use.
    const QByteArray rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}{\\f2 Georgia;}}"
        "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}"
        "{\\info{\\title Minutes}{\\keywords hall, rota}}"
        "{\\header \\pard\\f2\\cf2 Club news\\par}{\\footer \\pard Page \\chpgn\\par}"
        "\\pard\\f0 Tea{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} Earl \\f1\\cf1 Grey\\par} and cake"
        "{\\*\\atnid AB}{\\*\\atnauthor Ann}\\chatn{\\*\\annotation\\pard Ask Bob\\par}.\\par}";
    QTextDocument doc;
    QVERIFY(RtfReader().read(rtf, &doc));
    // The footnote and the annotation each take one object character in the text, which marks the
    // place where they must be written again.
    QCOMPARE(doc.toPlainText(), QStringLiteral("Tea\uFFFC and cake\uFFFC."));
    QVERIFY(lostParts(doc).isEmpty());
    // The information group, the header and the footer belong to the document as a whole and have
    // no place in the text, so they are counted here and the footnote and annotation are not.
    QCOMPARE(documentGroups(doc).size(), 3);

    // Edited: text around the footnote, a new font put first in the writer's table.
    QTextCursor cursor(&doc);
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat times;
    times.setFontFamilies({QStringLiteral("Times New Roman")});
    cursor.insertText(QStringLiteral(" Yes."), times);
    const QByteArray written = RtfWriter::write(doc);
    QVERIFY2(written.contains("\\super \\chftn {\\footnote"), written.constData());
    // These groups refer to no font or colour numbers, so they are expected back byte for byte.
    // The footnote and the header do refer to some, and are checked further down by what their
    // numbers mean.
    for (const char *kept : {"{\\info{\\title Minutes}{\\keywords hall, rota}}", "{\\footer \\pard Page \\chpgn\\par}",
                             "{\\*\\atnid AB}{\\*\\atnauthor Ann}\\chatn {\\*\\annotation\\pard Ask Bob\\par}"})
        QVERIFY2(written.contains(kept), written.constData());

    QTextDocument again;
    QVERIFY(RtfReader().read(written, &again));
    QCOMPARE(again.toPlainText(), QStringLiteral("Tea\uFFFC and cake\uFFFC. Yes."));
    QCOMPARE(documentGroups(again).size(), 3);
    // The kept groups name the same fonts and colours as before, by their new numbers.
    KeptGroup footnote;
    for (QTextBlock block = again.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // Kept groups in the text are custom text objects, recognised by their object type.
            // Their content sits in properties of the character format, so it moves with the
            // character when the text around it is edited.
            if (format.objectType() == kKeptObjectType && format.stringProperty(KeptKind) == QLatin1String("footnote")) {
                footnote.rtf = format.property(KeptRtf).toByteArray();
                const QVariantMap fonts = format.property(KeptFonts).toMap();
                // A QVariantMap has text keys, so the font numbers are turned back into integers
                // here. The colours below are handled the same way.
                for (auto f = fonts.cbegin(); f != fonts.cend(); ++f)
                    footnote.fonts.insert(f.key().toInt(), f.value().toString());
                const QVariantMap colors = format.property(KeptColors).toMap();
                for (auto c = colors.cbegin(); c != colors.cend(); ++c)
                    footnote.colors.insert(c.key().toInt(), c.value().value<QColor>());
            }
        }
    QVERIFY(footnote.rtf.contains("Earl") && footnote.rtf.contains("Grey"));
    // Only the names are compared, since the numbers may change with every write. The list also
    // shows that the group carries just the fonts it uses and not the whole table.
    QCOMPARE(footnote.fonts.values(), QStringList{"Courier New"});
    QCOMPARE(footnote.colors.values(), QList<QColor>{QColor(255, 0, 0)});
    // The groups come in the order of the source: information, header, footer.
    const KeptGroup header = documentGroups(again).at(1);
    QVERIFY(header.rtf.contains("Club news"));
    QCOMPARE(header.fonts.values(), QStringList{"Georgia"});
    QCOMPARE(header.colors.values(), QList<QColor>{QColor(0, 128, 0)});
}

void TestRtfWriter::namesWhatItCannotKeep_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("lost");
    // A footnote is kept with the text, so it does not count as lost even though the document does
    // not show its content.
    QTest::newRow("nothing") << QByteArray("{\\rtf1 a{\\footnote b}}") << QStringList();
    QTest::newRow("a field") << QByteArray("{\\rtf1{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}}") << QStringList{"fields"};
    QTest::newRow("an object") << QByteArray("{\\rtf1{\\object\\objemb{\\*\\objdata 01}}}")
                               << QStringList{"embedded objects"};
    QTest::newRow("a metafile") << QByteArray("{\\rtf1{\\pict\\wmetafile8 0100}}") << QStringList{"pictures"};
    // The metafile is only the alternative for readers that cannot use the PNG beside it. Skipping
    // it loses nothing, so it must not be reported.
    QTest::newRow("a metafile beside its PNG") << QByteArray("{\\rtf1{\\*\\shppict{\\pict\\pngblip 00}}"
                                                             "{\\nonshppict{\\pict\\wmetafile8 0100}}}")
                                               << QStringList();
}

void TestRtfWriter::namesWhatItCannotKeep()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, lost);
    QTextDocument doc;
    QVERIFY(RtfReader().read(rtf, &doc));
    QCOMPARE(lostParts(doc), lost);
}

// The document's keywords as its information holds them, read and given anew through a
// write and a read; the rest of the information stays as it was.
void TestRtfWriter::keywordsTravelWithTheDocument_data()
{
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QByteArrayList>("kept");
    // Holds what is hardest to carry: a leading blank, which must not be taken for the delimiter
    // of \keywords, letters outside ASCII, and the braces and backslash that need escaping.
    const QString mixed = QString::fromUtf8(" Ζωή, {café}\\tea");
    QTest::newRow("no information") << QByteArray() << QString() << mixed << QByteArrayList{};
    QTest::newRow("information without keywords")
        << QByteArray("{\\info{\\title Minutes}{\\author Ann}}") << QString() << QStringLiteral("hall,rota")
        << QByteArrayList{"{\\title Minutes}", "{\\author Ann}"};
    QTest::newRow("keywords replaced")
        << QByteArray("{\\info{\\title Minutes}{\\keywords hall, rota}{\\author Ann}}") << QStringLiteral("hall, rota")
        << mixed << QByteArrayList{"{\\title Minutes}", "{\\author Ann}"};
    QTest::newRow("escapes, code page and Unicode read as text")
        << QByteArray("{\\info{\\keywords caf\\'e9, \\{x\\}, \\u918?x}}") << QString::fromUtf8("café, {x}, Ζx")
        << QString() << QByteArrayList{};
    // Giving no keywords must remove the whole group, while the subject beside it stays.
    QTest::newRow("taken out") << QByteArray("{\\info{\\keywords a,b}{\\subject S}}") << QStringLiteral("a,b")
                               << QString() << QByteArrayList{"{\\subject S}"};
    // Control words have to be compared in full. Matching only the start would read \keywordsx as
    // keywords, and would overwrite it when new ones are set.
    QTest::newRow("a longer word that starts the same is no keyword")
        << QByteArray("{\\info{\\keywordsx a}}") << QString() << QStringLiteral("b")
        << QByteArrayList{"{\\keywordsx a}"};
}

void TestRtfWriter::keywordsTravelWithTheDocument()
{
    QFETCH(QByteArray, info);
    QFETCH(QString, read);
    QFETCH(QString, given);
    QFETCH(QByteArrayList, kept);
    QTextDocument doc;
    QVERIFY(RtfReader().read("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}" + info + "\\pard Text\\par}", &doc));
    QCOMPARE(documentKeywords(doc), read);
    setDocumentKeywords(&doc, given);
    const QByteArray written = RtfWriter::write(doc);
    QVERIFY(isAscii(written));
    QVERIFY(bracesBalance(written));
    // Searches with the trailing blank, so the kept \keywordsx does not count. With nothing given,
    // not even an empty group may be written.
    QCOMPARE(written.contains("\\keywords "), !given.isEmpty());
    for (const QByteArray &part : kept)
        QVERIFY2(written.contains(part), written.constData());
    QTextDocument again;
    QVERIFY(RtfReader().read(written, &again));
    QCOMPARE(documentKeywords(again), given);
    QCOMPARE(again.toPlainText(), QStringLiteral("Text"));
}


// Supplies main() with the Qt application object that fonts and text documents need. The moc
// include after it is required because a class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_MAIN(TestRtfWriter)
#include "tst_rtfwriter.moc"
