/*
 * Table-driven checks of the free functions that cut path strings apart, build captions and
 * patterns from them, and put sizes and attribute values into words. Each test slot is paired with
 * a slot of the same name ending in _data: Qt Test runs that one first, then calls the test once
 * for each row, and QFETCH reads the cells by column name. The rows pin exact text, odd cases
 * included, so changed behaviour shows up as one named row. The paths are plain text and need not
 * exist.
 */
#include "common/text/PathNames.h"

#include <QLocale>
#include <QTest>

using namespace text;

class tst_pathnames : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the rows, so that number text which follows the default locale, such as the
    // point in 1.5Mb, does not vary with the machine's settings.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void splitting_data();
    void splitting();
    void displayNames_data();
    void displayNames();
    void formatFileSize_data();
    void formatFileSize();
    void attributeText_data();
    void attributeText();
};

// Marks an absent name in the nameVariant column, so that it differs from a name that is there but
// empty: "readme" expects this marker, while "C:\dir\" expects "".
static const QString none = QStringLiteral("(none)");

void tst_pathnames::splitting_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("strip");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("nameVariant");
    QTest::addColumn<QString>("nameOrEmpty");
    QTest::addColumn<QString>("trailing");

    QTest::newRow("empty") << "" << "" << "" << "" << none << "" << "\\";
    QTest::newRow("bare name") << "readme" << "readme" << "" << "readme" << none << "" << "readme\\";
    QTest::newRow("file") << "C:\\dir\\file.txt" << "C:\\dir\\file" << "txt" << "C:\\dir" << "file.txt" << "file.txt"
                          << "C:\\dir\\file.txt\\";
    QTest::newRow("folder") << "C:\\dir\\" << "C:\\dir\\" << "" << "C:\\dir" << "" << "" << "C:\\dir\\";
    // The last point of the whole path counts, even one in a folder's name: strip stops at C:\a
    // and the extension becomes b\file. Folder and name are cut at the last separator instead.
    QTest::newRow("point in folder") << "C:\\a.b\\file" << "C:\\a" << "b\\file" << "C:\\a.b" << "file" << "file"
                                     << "C:\\a.b\\file\\";
    QTest::newRow("two points") << "archive.tar.gz" << "archive.tar" << "gz" << "archive.tar.gz" << none << ""
                                << "archive.tar.gz\\";
    QTest::newRow("leading point") << ".txt" << "" << "txt" << ".txt" << none << "" << ".txt\\";
    // The folder part loses its closing separator even at a root, so "C:\" gives "C:".
    QTest::newRow("drive root") << "C:\\" << "C:\\" << "" << "C:" << "" << "" << "C:\\";
    // Native paths use the native separator.
    QTest::newRow("native file") << "/home/a/b.txt" << "/home/a/b" << "txt" << "/home/a" << "b.txt" << "b.txt"
                                 << "/home/a/b.txt/";
    QTest::newRow("native folder") << "/home/a/" << "/home/a/" << "" << "/home/a" << "" << "" << "/home/a/";
}

void tst_pathnames::splitting()
{
    QFETCH(QString, path);
    QFETCH(QString, strip);
    QFETCH(QString, extension);
    QFETCH(QString, folder);
    QFETCH(QString, nameVariant);
    QFETCH(QString, nameOrEmpty);
    QFETCH(QString, trailing);
    QCOMPARE(StripExtension(path), strip);
    QCOMPARE(GetExtension(path), extension);
    QCOMPARE(GetFolderPart(path), folder);
    const auto variant = GetFileNameVariant(path);
    QCOMPARE(variant ? *variant : none, nameVariant);
    QCOMPARE(GetFileNameOrEmpty(path), nameOrEmpty);
    QCOMPARE(EnsureTrailingBackslash(path), trailing);
}

void tst_pathnames::displayNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("extract");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("dotExtension");

    QTest::newRow("empty") << "" << "" << "" << "" << "";
    QTest::newRow("file") << "C:\\dir\\file.txt" << "file.txt" << "file.txt" << "*.txt" << ".txt";
    // Here the two name functions part: GetFileName gives nothing after a closing separator, while
    // ExtractFileName gives the last folder with its separator.
    QTest::newRow("folder") << "C:\\dir\\" << "" << "dir\\" << "" << "";
    QTest::newRow("bare name") << "readme" << "readme" << "readme" << "" << "";
    QTest::newRow("point in folder") << "C:\\a.b\\photo.jpg" << "photo.jpg" << "photo.jpg" << "*.b\\photo.jpg"
                                     << ".b\\photo.jpg";
    // The pattern and the dotted extension begin at the first point, unlike GetExtension, which
    // takes only what follows the last: archive.tar.gz gives gz there, my.photo.jpg gives
    // .photo.jpg here.
    QTest::newRow("two points") << "my.photo.jpg" << "my.photo.jpg" << "my.photo.jpg" << "*.photo.jpg" << ".photo.jpg";
    QTest::newRow("separator only") << "\\" << "" << "\\" << "" << "";
    QTest::newRow("trailing point") << "C:\\dir\\name." << "name." << "name." << "*." << ".";
}

void tst_pathnames::displayNames()
{
    QFETCH(QString, path);
    QFETCH(QString, fileName);
    QFETCH(QString, extract);
    QFETCH(QString, pattern);
    QFETCH(QString, dotExtension);
    QCOMPARE(GetFileName(path), fileName);
    QCOMPARE(ExtractFileName(path), extract);
    QCOMPARE(MakeExtensionPattern(path), pattern);
    QCOMPARE(GetDotExtension(path), dotExtension);
}

void tst_pathnames::formatFileSize_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0Byte";
    QTest::newRow("512") << qint64(512) << "512Byte";
    QTest::newRow("negative keeps sign") << qint64(-5) << "-5Byte";
    QTest::newRow("1023") << qint64(1023) << "1023Byte";
    QTest::newRow("1024") << qint64(1024) << "1Kb";
    QTest::newRow("1025") << qint64(1025) << "1Kb";
    // 1536 / 1024 is 1.5 and 2560 / 1024 is 2.5, and both become 2. The pair tells rounding to
    // even from rounding halves up, which would give 3 for the second.
    QTest::newRow("half to even up") << qint64(1536) << "2Kb";
    QTest::newRow("half to even down") << qint64(2560) << "2Kb";
    QTest::newRow("1023Kb") << qint64(1047552) << "1023Kb";
    // 1048064 / 1024 is 1023.5, which rounds to 1024; the text must then move on to 1Mb and not
    // read 1024Kb.
    QTest::newRow("rounds into Mb") << qint64(1048064) << "1Mb";
    QTest::newRow("1.5Mb") << qint64(1572864) << "1.5Mb";
    QTest::newRow("1.05Mb") << qint64(1101005) << "1.05Mb";
    QTest::newRow("1024Mb") << qint64(1073741824) << "1024Mb";
    QTest::newRow("no unit above Mb") << qint64(2147483647) << "2048Mb";
}

void tst_pathnames::formatFileSize()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(FormatFileSize(bytes), text);
}

void tst_pathnames::attributeText_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    // The letters add up by bits: 35 is 32 + 2 + 1 and reads ARH. Zero and values with other bits
    // set read S alone, so 36, which is 32 + 4, shows no A.
    const QList<QPair<int, const char *>> rows = {{32, "A"}, {33, "AR"}, {34, "AH"}, {35, "ARH"}, {1, "R"}, {3, "RH"},
                                                  {2, "H"},  {0, "S"},  {16, "S"},  {36, "S"},   {4, "S"}, {255, "S"}};
    for (const auto &[value, text] : rows)
        QTest::addRow("%d", value) << value << QString::fromLatin1(text);
}

void tst_pathnames::attributeText()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    // The column is int to suit the %d in the row names; the largest row is 255, so the cast loses
    // nothing.
    QCOMPARE(GetAttributeText(quint8(value)), text);
}

QTEST_APPLESS_MAIN(tst_pathnames)
#include "tst_pathnames.moc"
