/*
 * Checks the Windows-style type name, the display name and the icon given for a path. A table
 * drives most of it: each row makes a real file or folder in a fresh sandbox, and its type name
 * must come out the same from fileTypeName and shellFileInfo. That name then goes through a model
 * of the file organizer's word search, so a reworded type name that would select another preview
 * fails here. In the rows the last extension decides, whatever the content, except for folders and
 * for .db files, where the content counts.
 */
#include "platform/FileTypes.h"
#include "testutils.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QtEndian>

namespace {

// How the file organizer picks a preview from a type name: the first word found, in
// this order; "MP3" is sought in the upper-cased name, the rest case-sensitively.
QString previewWord(const QString &typeName)
{
    if (typeName.contains(QLatin1String("Image")))
        return QStringLiteral("Image");
    if (typeName.toUpper().contains(QLatin1String("MP3")))
        return QStringLiteral("MP3");
    // The order matters: "Rich Text Format" holds both "Rich Text" and "Text", and with "Text"
    // sought first a rich text file would get the plain text preview.
    for (const char *word : {"Rich Text", "Adobe", "Word Document", "PowerPoint", "Excel", "Text"})
        if (typeName.contains(QLatin1String(word)))
            return QString::fromLatin1(word);
    // "Compiled" counts only together with "HTML": "Compiled HTML Help file" gives "Compiled
    // HTML", and "HTML Document" gives "HTML".
    if (typeName.contains(QLatin1String("HTML")))
        return typeName.contains(QLatin1String("Compiled")) ? QStringLiteral("Compiled HTML") : QStringLiteral("HTML");
    for (const char *word : {"Access Application", "Database"})
        if (typeName.contains(QLatin1String(word)))
            return QString::fromLatin1(word);
    // No word means no preview. The null string compares equal to the empty word in the table's
    // rows.
    return {};
}

bool writeBytes(const QString &path, const QByteArray &data)
{
    QFile f(path);
    // A short write counts as a failure. Empty content still creates the file and succeeds, since
    // 0 bytes written equals a size of 0; the "empty txt" row needs that.
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QImage testImage()
{
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(4, 4, 10, 6, Qt::darkGreen);
    return image;
}

// The head of a Paradox table: record size, header size, table type 2 (not keyed),
// 2 KB blocks, one field, file version 12.
QByteArray paradoxHead()
{
    // The buffer is exactly as long as the header size stored at offset 2, 0x800 or 2048 bytes,
    // and no data blocks follow. Bytes not set below stay zero.
    QByteArray head(0x800, '\0');
    qToLittleEndian<quint16>(10, head.data());
    qToLittleEndian<quint16>(0x800, head.data() + 2);
    head[0x04] = 2;
    head[0x05] = 2;
    // The offset is odd, which is fine here: qToLittleEndian writes to a plain address without
    // needing alignment.
    qToLittleEndian<qint16>(1, head.data() + 0x21);
    head[0x39] = 12;
    return head;
}

// Writes a file of the given kind; an empty kind writes the content as given.
bool makeFile(const QString &path, const QString &kind, const QByteArray &content)
{
    // The kind doubles as the format name for save, so the content follows the kind and not the
    // extension. That is how photo2.png comes to hold a JPEG and photo.xyz a PNG.
    if (kind == QLatin1String("png") || kind == QLatin1String("jpeg") || kind == QLatin1String("bmp"))
        return testImage().save(path, kind.toLatin1().constData());
    if (kind == QLatin1String("pdf")) {
        QPdfWriter writer(path);
        QPainter p(&writer);
        p.drawText(QPointF(100, 100), QStringLiteral("A page"));
        // Ending the painter finishes the document while the writer still exists, and tells the
        // caller whether that worked.
        return p.end();
    }
    if (kind == QLatin1String("paradox"))
        return writeBytes(path, paradoxHead());
    // Here the path itself becomes a folder, and the content is ignored.
    if (kind == QLatin1String("folder"))
        return QDir().mkpath(path);
    return writeBytes(path, content);
}

}  // namespace

class tst_filetypes : public QObject {
    Q_OBJECT

private slots:
    void typeNames_data();
    void typeNames();
    void shellInfoOfAFile();
    void missingPathHasNoType();
};

void tst_filetypes::typeNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QString>("word");

    const QByteArray text = "Shopping list\nmilk\n";
    // 512 bytes in all. The doc, ppt and xls rows share them, as docx, pptx and xlsx share the zip
    // bytes, so only the extension can tell those types apart.
    const QByteArray ole = QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(504, '\0');
    const QByteArray zip = QByteArray("PK\x03\x04", 4) + QByteArray(26, '\0');
    const QByteArray gif = QByteArray::fromHex("4749463839610100010080000000000000ffffff21f90401000000002c00000000010001000002024401003b");

    QTest::newRow("png") << "photo.png" << "png" << QByteArray() << "PNG Image" << "Image";
    QTest::newRow("jpeg") << "photo.jpg" << "jpeg" << QByteArray() << "JPEG Image" << "Image";
    QTest::newRow("jpeg, extension in capitals") << "PHOTO.JPEG" << "jpeg" << QByteArray() << "JPEG Image" << "Image";
    QTest::newRow("jpeg named png goes by its name") << "photo2.png" << "jpeg" << QByteArray() << "PNG Image" << "Image";
    QTest::newRow("gif") << "anim.gif" << "" << gif << "GIF Image" << "Image";
    QTest::newRow("bmp") << "paint.bmp" << "bmp" << QByteArray() << "Bitmap Image" << "Image";
    // The length is given because the literal holds a zero byte, at which a QByteArray made from
    // the bare pointer would end. Other rows with zero bytes do the same.
    QTest::newRow("tiff") << "scan.tif" << "" << QByteArray("II*\0", 4) << "TIFF Image" << "Image";
    QTest::newRow("webp") << "phone.webp" << "" << QByteArray("RIFF\x24\0\0\0WEBPVP8 ", 16) << "WebP Image" << "Image";
    QTest::newRow("pcx") << "old.pcx" << "" << QByteArray("\x0a\x05\x01\x08", 4) << "PCX Image" << "Image";
    QTest::newRow("mp3") << "song.mp3" << "" << QByteArray("ID3\x03\0\0\0\0\0\0", 10) << "MP3 Format Sound" << "MP3";
    QTest::newRow("rtf") << "letter.rtf" << "" << QByteArray("{\\rtf1\\ansi Hello}") << "Rich Text Format" << "Rich Text";
    QTest::newRow("pdf") << "manual.pdf" << "pdf" << QByteArray() << "Adobe Acrobat Document" << "Adobe";
    QTest::newRow("doc") << "letter.doc" << "" << ole << "Microsoft Word Document" << "Word Document";
    QTest::newRow("docx") << "letter.docx" << "" << zip << "Microsoft Word Document" << "Word Document";
    QTest::newRow("ppt") << "slides.ppt" << "" << ole << "Microsoft PowerPoint Presentation" << "PowerPoint";
    QTest::newRow("pptx") << "slides.pptx" << "" << zip << "Microsoft PowerPoint Presentation" << "PowerPoint";
    QTest::newRow("xls") << "budget.xls" << "" << ole << "Microsoft Excel Worksheet" << "Excel";
    QTest::newRow("xlsx") << "budget.xlsx" << "" << zip << "Microsoft Excel Worksheet" << "Excel";
    QTest::newRow("txt") << "notes.txt" << "" << text << "Text Document" << "Text";
    QTest::newRow("empty txt") << "empty.txt" << "" << QByteArray() << "Text Document" << "Text";
    QTest::newRow("rtf content named txt goes by its name") << "notes2.txt" << "" << QByteArray("{\\rtf1 x}") << "Text Document" << "Text";
    QTest::newRow("log") << "setup.log" << "" << text << "Text Document" << "Text";
    QTest::newRow("html") << "page.html" << "" << QByteArray("<html><body>Hi</body></html>") << "HTML Document" << "HTML";
    QTest::newRow("htm") << "page.htm" << "" << QByteArray("<html></html>") << "HTML Document" << "HTML";
    QTest::newRow("chm") << "help.chm" << "" << QByteArray("ITSF\x03\0\0\0", 8) << "Compiled HTML Help file" << "Compiled HTML";
    // There is no real database in this file or the next, only zeros; the type name is expected
    // all the same.
    QTest::newRow("mdb") << "family.mdb" << "" << QByteArray(2048, '\0') << "Microsoft Access Application" << "Access Application";
    QTest::newRow("accdb") << "family.accdb" << "" << QByteArray(2048, '\0') << "Microsoft Access Application" << "Access Application";
    QTest::newRow("dbf") << "stock.dbf" << "" << QByteArray("\x03\x7c\x01\x01", 4) << "dBase Database" << "Database";
    QTest::newRow("paradox db") << "stock.db" << "paradox" << QByteArray() << "Paradox Database" << "Database";
    // "Data Base File" is written with a space, so the search for "Database" does not match it and
    // a .db file that is no Paradox table gets no preview.
    QTest::newRow("other db") << "Thumbs.db" << "" << QByteArray(4096, '\x11') << "Data Base File" << "";
    QTest::newRow("sqlite db") << "cache.db" << "" << QByteArray("SQLite format 3\0", 16) + QByteArray(84, '\0') << "Data Base File" << "";
    QTest::newRow("folder") << "Holiday" << "folder" << QByteArray() << "File folder" << "";
    // Being a folder must be settled before the extension is looked at, or this would come out as
    // "2024 File".
    QTest::newRow("folder with a dot") << "Holiday.2024" << "folder" << QByteArray() << "File folder" << "";
    QTest::newRow("zip") << "archive.zip" << "" << zip << "ZIP File" << "";
    // An extension without a name of its own is put in capitals before "File", and only the part
    // after the last dot is used: "GZ File", not "TAR.GZ File".
    QTest::newRow("last extension counts") << "backup.tar.gz" << "" << QByteArray("\x1f\x8b\x08\0", 4) << "GZ File" << "";
    QTest::newRow("unknown extension holding text") << "data.qqq" << "" << text << "QQQ File" << "";
    QTest::newRow("unknown extension holding a picture") << "photo.xyz" << "png" << QByteArray() << "XYZ File" << "";
    QTest::newRow("no extension") << "README" << "" << text << "File" << "";
    QTest::newRow("no extension holding a picture") << "photo" << "png" << QByteArray() << "File" << "";
}

void tst_filetypes::typeNames()
{
    testing::Sandbox sandbox;
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(QString, typeName);
    QFETCH(QString, word);

    const QString path = QDir(sandbox.driveC()).filePath(name);
    QVERIFY(makeFile(path, kind, content));

    QCOMPARE(platform::fileTypeName(path), typeName);
    const platform::ShellFileInfo info = platform::shellFileInfo(path);
    QCOMPARE(info.typeName, typeName);
    // The display name is the file's own name with extension and letter case kept, as in
    // "PHOTO.JPEG".
    QCOMPARE(info.displayName, name);
    QVERIFY(!info.icon.isNull());
    // The organizer must reach this kind's preview, and no earlier one.
    QCOMPARE(previewWord(typeName), word);
}

void tst_filetypes::shellInfoOfAFile()
{
    testing::Sandbox sandbox;
    const QString folder = QDir(sandbox.driveC()).filePath(QStringLiteral("My Pictures"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Summer Trip.jpg");
    QVERIFY(testImage().save(path, "JPEG"));

    // A trailing separator or a doubled one does not change what is shown.
    const platform::ShellFileInfo folderInfo = platform::shellFileInfo(folder + QStringLiteral("//"));
    QCOMPARE(folderInfo.displayName, QStringLiteral("My Pictures"));
    QCOMPARE(folderInfo.typeName, QStringLiteral("File folder"));

    const platform::ShellFileInfo fileInfo = platform::shellFileInfo(path);
    QCOMPARE(fileInfo.displayName, QStringLiteral("Summer Trip.jpg"));
    QCOMPARE(fileInfo.typeName, QStringLiteral("JPEG Image"));
    // Asks more than a non-null icon does: the icon must really yield a picture at 16 by 16.
    QVERIFY(!fileInfo.icon.pixmap(16, 16).isNull());
}

void tst_filetypes::missingPathHasNoType()
{
    testing::Sandbox sandbox;
    const QString path = QDir(sandbox.driveC()).filePath(QStringLiteral("gone.txt"));
    // By its extension this would be a "Text Document", so an empty type name shows that existence
    // is checked as well.
    QCOMPARE(platform::fileTypeName(path), QString());
    QCOMPARE(platform::fileTypeName(QString()), QString());
    const platform::ShellFileInfo info = platform::shellFileInfo(path);
    QCOMPARE(info.typeName, QString());
    // The name comes from the path alone, so a caller can still show it for a file that is gone,
    // without type or icon.
    QCOMPARE(info.displayName, QStringLiteral("gone.txt"));
    QVERIFY(info.icon.isNull());
}

// Icons and pixmaps need a GUI application object, so QTEST_GUILESS_MAIN would not do here.
QTEST_MAIN(tst_filetypes)
#include "tst_filetypes.moc"
