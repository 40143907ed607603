/*
 * Runs Qt Test checks on free functions: swatch colours, keyword lists, key presses, date stamps
 * and word search from utility, and zoom, file names, drawing names, sizes, save types and
 * cropping from pictureeditor. Most tests are a pair of slots: the one ending in _data fills a
 * table, and its namesake runs once per row and fetches the columns by name, so column names and
 * types must agree between the two. The test object has no fields, and the only state the tests
 * share is the default locale, set before the first of them runs.
 */
#include "common/pictureeditor/pictureEditorRules.h"
#include "utility/editors/rtfEditRules.h"

#include "common/db/Database.h"

#include <QLocale>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using utility::initialBackground;
using utility::backgroundSwatches;
using utility::textSwatches;
using utility::keywordGridRows;
using utility::TypedKey;
using utility::classifyTypedKey;
using utility::beginsWithPattern;
using utility::characterCountText;
using utility::stampText;
using utility::invertedCase;
using utility::findWholeWord;
using utility::lineOfPosition;

// The test table stores its cells by metatype, so this type has to be declared before addColumn
// and QFETCH use it.
Q_DECLARE_METATYPE(std::optional<QVariant>)

class tst_editorRules : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this slot once, before the others. The rest run in the order declared here,
    // and a _data slot is never run as a test of its own.
    void initTestCase();
    void backgroundOfARow_data();
    void backgroundOfARow();
    void swatches_data();
    void swatches();
    void keywordRows_data();
    void keywordRows();
    void typedKeys_data();
    void typedKeys();
    void beginsWithMatchesItsOwnWildcards_data();
    void beginsWithMatchesItsOwnWildcards();
    void stamps_data();
    void stamps();
    void invertedCaseKeepsCaselessCharacters();
    void wholeWordsAndTheirLines();
    void zoomSteps_data();
    void zoomSteps();
    void fileNameParts_data();
    void fileNameParts();
    void drawingNames();
    void eraserAndCircleSizes_data();
    void eraserAndCircleSizes();
    void saveTypesByExtension_data();
    void saveTypesByExtension();
    void resizeAndCropSizes_data();
    void resizeAndCropSizes();
};

// The stamp rows expect English names and markers such as Jan, Friday and PM. Fixing the default
// locale keeps the results from following the settings of the machine.
void tst_editorRules::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// The outer optional tells whether there is a row, and the variant inside it tells whether the row
// has a value. No row and a stored 0 share one default colour, while a row whose value was never
// set gets a different one. Any change to the lookup must keep an empty optional and an empty
// variant apart.
void tst_editorRules::backgroundOfARow_data()
{
    QTest::addColumn<std::optional<QVariant>>("bgcolor");
    QTest::addColumn<quint32>("colour");
    QTest::newRow("no row") << std::optional<QVariant>() << quint32(ui::rgbColor(194, 175, 131));
    QTest::newRow("zero") << std::optional<QVariant>(QVariant(0)) << quint32(ui::rgbColor(194, 175, 131));
    QTest::newRow("never set") << std::optional<QVariant>(QVariant()) << quint32(ui::rgbColor(205, 193, 173));
    QTest::newRow("stored") << std::optional<QVariant>(QVariant(12632319)) << quint32(12632319);
}

void tst_editorRules::backgroundOfARow()
{
    QFETCH(std::optional<QVariant>, bgcolor);
    QFETCH(quint32, colour);
    QCOMPARE(initialBackground(bgcolor), colour);
}

// Items count from 1. Some colours occur more than once on purpose, so removing duplicates would
// shift later items and break the rows that name a repeat.
void tst_editorRules::swatches_data()
{
    QTest::addColumn<bool>("text");
    QTest::addColumn<int>("item");
    QTest::addColumn<quint32>("colour");
    QTest::newRow("back 1") << false << 1 << quint32(12632319);
    QTest::newRow("back 7") << false << 7 << quint32(16744576);
    QTest::newRow("back 9 repeats 7") << false << 9 << quint32(16744576);
    QTest::newRow("back 28") << false << 28 << quint32(10402014);
    QTest::newRow("font 1") << true << 1 << quint32(8388736);
    QTest::newRow("font 13 repeats 1") << true << 13 << quint32(8388736);
    // 8388608 is 128 * 65536: in an OLE colour blue is the third byte, so this is blue 128 with no
    // red or green.
    for (int item : {4, 11, 16, 23, 25})
        QTest::addRow("font %d navy", item) << true << item << quint32(8388608);
    QTest::newRow("font 26 repeats 12") << true << 26 << quint32(4210816);
}

void tst_editorRules::swatches()
{
    QFETCH(bool, text);
    QFETCH(int, item);
    QFETCH(quint32, colour);
    const QList<ui::OleColor> &list = text ? textSwatches() : backgroundSwatches();
    // QCOMPARE leaves the function when it fails, so a list of the wrong length stops here and the
    // index below stays in range.
    QCOMPARE(list.size(), text ? 26 : 28);
    QCOMPARE(list.at(item - 1), colour);
}

// Each expected list holds only the start of the grid. The extra empty string at the end of some
// rows proves that the row after the last keyword is blank.
void tst_editorRules::keywordRows_data()
{
    QTest::addColumn<QString>("keywords");
    QTest::addColumn<QStringList>("firstRows");
    QTest::newRow("three") << "alpha,beta,gamma" << QStringList{"alpha", "beta", "gamma", ""};
    // The text is split at the comma alone, so the blank stays and the second keyword is " beta"
    // with its leading space.
    QTest::newRow("blank after a comma stays") << "alpha, beta" << QStringList{"alpha", " beta", ""};
    QTest::newRow("empty pieces are rows") << "a,,b" << QStringList{"a", "", "b"};
    // Double quotes protect a comma inside a keyword and are themselves removed from the result.
    QTest::newRow("comma inside a keyword") << "\"milk, eggs\",bread" << QStringList{"milk, eggs", "bread", ""};
    QTest::newRow("none") << "" << QStringList{"", ""};
    // The grid has room for ten keywords, so 11 and 12 are dropped.
    QTest::newRow("twelve") << "1,2,3,4,5,6,7,8,9,10,11,12" << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
}

void tst_editorRules::keywordRows()
{
    QFETCH(QString, keywords);
    QFETCH(QStringList, firstRows);
    const QStringList rows = keywordGridRows(keywords);
    // The grid has ten rows whatever the input, even for an empty string, so callers can fill ten
    // cells without checking the length.
    QCOMPARE(rows.size(), 10);
    QCOMPARE(rows.mid(0, firstRows.size()), firstRows);
}

// Enum values and modifiers travel as int, which needs no metatype registration. The text of a key
// does not decide its kind: Shift and the left arrow both come with empty text, yet one is ignored
// and the other breaks the word.
void tst_editorRules::typedKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::newRow("letter") << int(Qt::Key_A) << 0 << "a" << int(TypedKey::Add);
    QTest::newRow("capital") << int(Qt::Key_A) << int(Qt::ShiftModifier) << "A" << int(TypedKey::Add);
    QTest::newRow("digit") << int(Qt::Key_5) << 0 << "5" << int(TypedKey::Add);
    QTest::newRow("shift alone") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << "" << int(TypedKey::Ignore);
    QTest::newRow("control alone") << int(Qt::Key_Control) << int(Qt::ControlModifier) << "" << int(TypedKey::Ignore);
    // With Control held, C arrives as the control character 3 and not as a letter, and it must not
    // be added to the word being typed.
    QTest::newRow("copy") << int(Qt::Key_C) << int(Qt::ControlModifier) << "\x03" << int(TypedKey::Ignore);
    QTest::newRow("left arrow") << int(Qt::Key_Left) << 0 << "" << int(TypedKey::Break);
    QTest::newRow("home") << int(Qt::Key_Home) << 0 << "" << int(TypedKey::Break);
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << 0 << "\b" << int(TypedKey::Break);
    QTest::newRow("delete") << int(Qt::Key_Delete) << 0 << "" << int(TypedKey::Break);
    QTest::newRow("enter") << int(Qt::Key_Return) << 0 << "\r" << int(TypedKey::Break);
    QTest::newRow("space") << int(Qt::Key_Space) << 0 << " " << int(TypedKey::Break);
    // The same key code and text give two results. Only the keypad modifier tells a decimal point,
    // which continues the number, from a full stop, which triggers autotext.
    QTest::newRow("full stop") << int(Qt::Key_Period) << 0 << "." << int(TypedKey::Autotext);
    QTest::newRow("keypad point") << int(Qt::Key_Period) << int(Qt::KeypadModifier) << "." << int(TypedKey::Add);
}

void tst_editorRules::typedKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, kind);
    QCOMPARE(int(classifyTypedKey(key, Qt::KeyboardModifiers(modifiers), text)), kind);
}

// The characters *, ?, # and [ are wildcards in a Like pattern, but in a typed prefix they must
// stand for themselves. So "a*" finds "a*b" and not "apple". An empty prefix matches any word.
void tst_editorRules::beginsWithMatchesItsOwnWildcards_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("matches");
    QTest::newRow("any case") << "CA" << "catalogue" << true;
    QTest::newRow("other start") << "ca" << "scar" << false;
    QTest::newRow("empty prefix") << "" << "anything" << true;
    QTest::newRow("star is a star") << "a*" << "apple" << false;
    QTest::newRow("star word") << "a*" << "a*b" << true;
    QTest::newRow("question mark") << "?" << "x" << false;
    QTest::newRow("hash") << "#" << "1st" << false;
    QTest::newRow("bracket") << "[a" << "[ab" << true;
}

void tst_editorRules::beginsWithMatchesItsOwnWildcards()
{
    QFETCH(QString, prefix);
    QFETCH(QString, word);
    QFETCH(bool, matches);
    // The pattern is judged by what it matches and not by its spelling, so the way wildcards are
    // escaped may change as long as jetLike still understands it.
    QCOMPARE(db::jetLike(beginsWithPattern(prefix), word), matches);
}

// The national flag puts the day before the month in the short and medium dates. The long date
// stays month first even with the flag set, and the medium time looks the same in form. Time
// stamps begin with one space and date stamps with two.
void tst_editorRules::stamps_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("national");
    QTest::addColumn<QString>("stamp");
    const QDateTime friday(QDate(2024, 1, 5), QTime(14, 7, 9));
    const QDateTime morning(QDate(2024, 1, 5), QTime(9, 5, 0));
    QTest::newRow("short time") << "ShortT" << friday << false << " Time: 14:07";
    // The short time uses the 24 hour clock without a leading zero, giving 9:05, whereas the
    // medium and long times pad the hour to two digits.
    QTest::newRow("short time, morning") << "ShortT" << morning << false << " Time: 9:05";
    QTest::newRow("medium time") << "MediumT" << friday << false << " Time: 02:07 PM";
    QTest::newRow("medium time, morning") << "MediumT" << morning << true << " Time: 09:05 AM";
    QTest::newRow("long time") << "LongT" << friday << false << " Time: 02:07:09 PM";
    QTest::newRow("short date") << "Short" << friday << false << "  Date: Jan 5-24";
    QTest::newRow("short date, day first") << "Short" << friday << true << "  Date: 5 Jan-24";
    QTest::newRow("medium date") << "Medium" << friday << false << "  Date: Jan 05-2024";
    QTest::newRow("medium date, day first") << "Medium" << friday << true << "  Date: 05 Jan-2024";
    QTest::newRow("long date") << "Long" << friday << true << "  Date: Friday January 05 2024";
    // A key that names no stamp gives an empty string, so a caller can tell it from a real stamp.
    QTest::newRow("not a stamp") << "Bold" << friday << false << "";
}

void tst_editorRules::stamps()
{
    QFETCH(QString, key);
    QFETCH(QDateTime, now);
    QFETCH(bool, national);
    QFETCH(QString, stamp);
    QCOMPARE(stampText(key, now, national), stamp);
}

void tst_editorRules::invertedCaseKeepsCaselessCharacters()
{
    QCOMPARE(invertedCase(QStringLiteral("abC 1")), QStringLiteral("ABc 1"));
    // Letters outside ASCII change case too, while the blank and the digit in the line above pass
    // through unchanged.
    QCOMPARE(invertedCase(QStringLiteral("Ärger")), QStringLiteral("äRGER"));
    QCOMPARE(characterCountText(7), QStringLiteral("No Of Character   -  7"));
}

void tst_editorRules::wholeWordsAndTheirLines()
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("catalogue here\nsecond line\nthe Cat sat"));
    // The first line takes positions 0 to 13 and its break 14, the second 15 to 25 and its break
    // 26, so the third starts at 27 and "Cat" at 31. The "cat" that opens "catalogue" is passed
    // over as part of a longer word, and case is ignored. characterCount includes the closing
    // paragraph separator, hence the minus 1.
    QCOMPARE(findWholeWord(doc, QStringLiteral("cat"), 0, doc.characterCount() - 1), 31);
    // Lines count from 0, so the third line is 2.
    QCOMPARE(lineOfPosition(doc, 31), 2);
    QCOMPARE(findWholeWord(doc, QStringLiteral("here"), 0, doc.characterCount() - 1), 10);
    QCOMPARE(lineOfPosition(doc, 10), 0);
    // Within a part only: the hit has to end inside it.
    QCOMPARE(findWholeWord(doc, QStringLiteral("cat"), 0, 20), -1);
    QCOMPARE(findWholeWord(doc, QStringLiteral("dog"), 0, doc.characterCount() - 1), -1);
    QTextDocument only;
    only.setPlainText(QStringLiteral("catalogue"));
    QCOMPARE(findWholeWord(only, QStringLiteral("cat"), 0, only.characterCount() - 1), -1);
    // Lines the layout breaks count too.
    QTextDocument wrapped;
    wrapped.setPlainText(QStringLiteral("one two three four five six seven eight nine ten eleven twelve thirteen"));
    // The width must be set before the search for a line, since it is what makes the single
    // paragraph wrap.
    wrapped.setTextWidth(60);
    const int thirteen = findWholeWord(wrapped, QStringLiteral("thirteen"), 0, wrapped.characterCount() - 1);
    // Where the text breaks depends on the font, so only a lower bound is checked: the last word
    // lies on the third line or later.
    QVERIFY(lineOfPosition(wrapped, thirteen) > 1);
}

// Below 100 per cent the view itself is scaled down, so viewScale follows the factor. Above it
// viewScale stays 1.0, scroll bars appear and the picture is no longer centred. Level 0 and level
// 1 share the factor 1.0, but level 0 has no label.
void tst_editorRules::zoomSteps_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("viewScale");
    QTest::addColumn<bool>("scrollBars");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<QString>("label");
    QTest::newRow("fit") << 0 << 1.0 << 1.0 << false << true << "";
    QTest::newRow("100") << 1 << 1.0 << 1.0 << false << true << "100";
    QTest::newRow("200") << 2 << 2.0 << 1.0 << true << false << "200";
    QTest::newRow("400") << 4 << 4.0 << 1.0 << true << false << "400";
    QTest::newRow("75") << -1 << 0.75 << 0.75 << false << true << "75";
    QTest::newRow("50") << -2 << 0.5 << 0.5 << false << true << "50";
    QTest::newRow("25") << -3 << 0.25 << 0.25 << false << true << "25";
}

void tst_editorRules::zoomSteps()
{
    QFETCH(int, level);
    QFETCH(double, factor);
    QFETCH(double, viewScale);
    QFETCH(bool, scrollBars);
    QFETCH(bool, centred);
    QFETCH(QString, label);
    const auto step = pictureeditor::zoomStep(level);
    // This stops the test on an empty result before the lines below dereference it.
    QVERIFY(step);
    QCOMPARE(step->factor, factor);
    QCOMPARE(step->viewScale, viewScale);
    QCOMPARE(step->scrollBars, scrollBars);
    QCOMPARE(step->centred, centred);
    QCOMPARE(step->label, label);
    // Level 0 is the fit mode: its step reports that it gives no factor, so its 1.0 must not be
    // read as a chosen zoom.
    QCOMPARE(step->givesFactor, level != 0);
    QCOMPARE(step->fit, level == 0);
    // 5 and -4 lie just outside the range of levels and give no step. These two checks do not
    // depend on the row and repeat for each one.
    QVERIFY(!pictureeditor::zoomStep(5));
    QVERIFY(!pictureeditor::zoomStep(-4));
}

// The two functions split at different points. The extension starts after the first point and is
// cut to six characters, while the path runs up to and including the last point. For "a.b.c" that
// gives "b.c" and "a.b.", so joining the two does not restore the name.
void tst_editorRules::fileNameParts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("path");
    QTest::newRow("photo") << "photo.jpg" << "jpg" << "photo.";
    QTest::newRow("two points") << "a.b.c" << "b.c" << "a.b.";
    QTest::newRow("long") << "x.abcdefgh" << "abcdef" << "x.";
    QTest::newRow("full path") << "C:\\a\\b.jpg" << "jpg" << "C:\\a\\b.";
    QTest::newRow("no point") << "readme" << "" << "";
}

void tst_editorRules::fileNameParts()
{
    QFETCH(QString, name);
    QFETCH(QString, extension);
    QFETCH(QString, path);
    QCOMPARE(pictureeditor::stripfilename(name), extension);
    QCOMPARE(pictureeditor::GetPath(name), path);
}

void tst_editorRules::drawingNames()
{
    // 0 is a real style number, so callers must test whether the optional holds a value and not
    // whether the number is zero.
    QCOMPARE(pictureeditor::drawStyleNamed(QStringLiteral("Transparent")), std::optional<int>(0));
    QCOMPARE(pictureeditor::drawStyleNamed(QStringLiteral("Dash Dot Dot")), std::optional<int>(5));
    QCOMPARE(pictureeditor::penModeNamed(QStringLiteral("Invert")), std::optional<int>(6));
    QCOMPARE(pictureeditor::penModeNamed(QStringLiteral("Copy Pen")), std::optional<int>(13));
    // Names compare exactly: the list's own spelling of some modes names none.
    QCOMPARE(pictureeditor::penModeNamed(QStringLiteral("Xorpen")), std::optional<int>());
    QCOMPARE(pictureeditor::drawStyleNamed(QStringLiteral("solid")), std::optional<int>());
}

// The circle starts at (100, 100) and its radius is the smaller of the two distances, taken
// without sign. Dragging to (80, 70) moves 20 across and 30 up, which gives 20.
void tst_editorRules::eraserAndCircleSizes_data()
{
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<double>("radius");
    QTest::newRow("right and down") << QPointF(140, 110) << 10.0;
    QTest::newRow("down and right") << QPointF(105, 130) << 5.0;
    QTest::newRow("up and left") << QPointF(80, 70) << 20.0;
    // With no vertical movement the smaller distance is 0. QCOMPARE allows doubles a relative
    // tolerance only, so this result has to be exactly zero.
    QTest::newRow("straight across") << QPointF(150, 100) << 0.0;
}

void tst_editorRules::eraserAndCircleSizes()
{
    QFETCH(QPointF, to);
    QFETCH(double, radius);
    QCOMPARE(pictureeditor::circleRadius(QPointF(100, 100), to), radius);
    QCOMPARE(pictureeditor::eraserReach(1), std::optional<int>(3));
    QCOMPARE(pictureeditor::eraserReach(2), std::optional<int>(6));
    QCOMPARE(pictureeditor::eraserReach(3), std::optional<int>(10));
    // Sizes 1 to 3 have a reach, and 4 gives an empty optional instead of the nearest known one.
    QCOMPARE(pictureeditor::eraserReach(4), std::optional<int>());
}

void tst_editorRules::saveTypesByExtension_data()
{
    using imaging::SaveType;
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("type");  // 0: none
    QTest::newRow("bmp") << "/p/holiday.bmp" << int(SaveType::BMP);
    QTest::newRow("capitals") << "/p/HOLIDAY.PNG" << int(SaveType::PNG);
    QTest::newRow("jpeg") << "/p/a.jpeg" << int(SaveType::JPG);
    QTest::newRow("tiff") << "/p/a.tiff" << int(SaveType::TIF);
    QTest::newRow("wpg") << "/p/a.wpg" << int(SaveType::WPG);
    // Only a point in the file name itself starts an extension, so the one in the folder name is
    // ignored.
    QTest::newRow("point in the folder") << "/p.jpg/a" << 0;
    QTest::newRow("webp") << "/p/a.webp" << 0;
}

void tst_editorRules::saveTypesByExtension()
{
    QFETCH(QString, path);
    QFETCH(int, type);
    const auto found = pictureeditor::saveTypeForFile(path);
    // No type is turned into 0 to fit the int column, so a row expecting a type tells the two
    // apart only while that SaveType is not 0.
    QCOMPARE(found ? int(*found) : 0, type);
}

// Sizes apply to a picture of 400 by 300. With proportions kept the width decides and the given
// height is ignored: 200 pixels wide gives 200 * 300 / 400 = 150 high, and 10 per cent gives 40 by
// 30 although 90 was entered for the height.
void tst_editorRules::resizeAndCropSizes_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("percent");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<QSize>("size");  // an empty size: no picture is left
    QTest::newRow("pixels") << 30.0 << 40.0 << false << false << QSize(30, 40);
    QTest::newRow("pixels, proportions kept") << 200.0 << 1.0 << false << true << QSize(200, 150);
    QTest::newRow("per cent") << 50.0 << 25.0 << true << false << QSize(200, 75);
    QTest::newRow("per cent, proportions kept") << 10.0 << 90.0 << true << true << QSize(40, 30);
    QTest::newRow("nothing wide") << 0.0 << 40.0 << false << false << QSize();
    // 0.1 per cent of 400 is 0.4 pixels, which leaves no whole pixel of width, so there is no
    // result.
    QTest::newRow("under half a pixel") << 0.1 << 40.0 << true << false << QSize();
    QTest::newRow("beyond what the editor holds") << 100000.0 << 40.0 << false << false << QSize();
}

void tst_editorRules::resizeAndCropSizes()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(bool, percent);
    QFETCH(bool, keep);
    QFETCH(QSize, size);
    const auto got = pictureeditor::resizedSize(QSize(400, 300), width, height, percent, keep);
    // An empty optional becomes the default QSize, the same value the failing rows expect.
    QCOMPARE(got.value_or(QSize()), size);
    // A crop keeps the selected part of the picture and nothing outside it.
    QCOMPARE(pictureeditor::cropRect(QRect(390, 290, 50, 50), QSize(400, 300)).value_or(QRect()), QRect(390, 290, 10, 10));
    // A selection dragged up and to the left has a negative size. It is turned round first: 15 -
    // 10 = 5 and 25 - 20 = 5 give the corner, and the size becomes 10 by 20.
    QCOMPARE(pictureeditor::cropRect(QRect(15, 25, -10, -20), QSize(400, 300)).value_or(QRect()), QRect(5, 5, 10, 20));
    // A selection wholly outside the picture, or an empty one, gives no rectangle at all, so
    // callers need not handle a crop of zero size.
    QVERIFY(!pictureeditor::cropRect(QRect(500, 10, 5, 5), QSize(400, 300)));
    QVERIFY(!pictureeditor::cropRect(QRect(), QSize(400, 300)));
}

// Creates the application object that text layout needs for its fonts, then runs the slots. The
// moc output is included below because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_MAIN(tst_editorRules)
#include "tst_editorRules.moc"
