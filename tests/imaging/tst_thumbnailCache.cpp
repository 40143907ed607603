// The thumbnail cache shared with the desktop's programs: where a thumbnail lies and
// what it says of its file, that it is used while it stands for the file and made
// again when the file changes, and that a file that is no picture is recorded once.
#include "common/imaging/Thumbnails.h"
#include "testutils.h"
#include "turnedJpeg.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QThreadPool>
#include <QtEndian>
#include <QStandardPaths>
#include <QThreadPool>

using imaging::ThumbnailSize;

namespace {

// The top half is red and the bottom half blue; with an odd height the middle row is blue, as
// height / 2 rounds down.
QImage halves(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < height / 2; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

// Makes the parent folders first, as opening a file for writing does not. The result is true only
// if the count written equals the whole length; a failed write returns -1 and so gives false.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The text chunks a PNG file holds ahead of its pixels, plain or compressed, as the
// desktop's programs read them.
QHash<QString, QString> pngTexts(const QString &file)
{
    // A file that cannot be opened gives an empty hash, so that a lookup yields an empty string
    // and the caller's comparison fails there.
    QFile in(file);
    QHash<QString, QString> texts;
    if (!in.open(QIODevice::ReadOnly))
        return texts;
    const QByteArray png = in.readAll();
    // The walk starts behind the 8-byte PNG signature. Each chunk is a 4-byte big-endian length, a
    // 4-byte type, the data and a 4-byte checksum, and the loop goes on only while a whole length
    // and type can still be read.
    for (qsizetype at = 8; at + 8 <= png.size();) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        const QByteArray type = png.mid(at + 4, 4);
        const QByteArray data = png.mid(at + 8, qsizetype(length));
        // The keyword ends at the first zero byte. Asking for zero > 0 passes over chunks with no
        // such byte (-1) and those with an empty keyword (0).
        const qsizetype zero = data.indexOf('\0');
        if (type == "tEXt" && zero > 0)
            texts.insert(QString::fromLatin1(data.left(zero)), QString::fromLatin1(data.mid(zero + 1)));
        // In zTXt one byte for the compression method follows the zero, hence zero + 2.
        // qUncompress wants the expected size in four big-endian bytes ahead of the zlib data;
        // 4096 is given here as a first guess, which Qt enlarges when the text is longer.
        if (type == "zTXt" && zero > 0)
            texts.insert(QString::fromLatin1(data.left(zero)),
                         QString::fromLatin1(qUncompress(QByteArray("\0\0\x10\0", 4) + data.mid(zero + 2))));
        // The 12 bytes are length, type and checksum. The header chunk with its 13 bytes of data
        // thus leads from 8 to 33, and even an empty chunk moves the walk on.
        at += 12 + qsizetype(length);
    }
    return texts;
}

// The sum is taken over the UTF-8 bytes and written as 32 lower-case hex digits.
QString md5(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

}  // namespace

// Qt Test runs each slot once for every row of the slot with the same name and _data, or once if
// there is none. Each test has its own Sandbox, and waits for the thumbnail pool before it looks
// for files the pool has written.
class tst_thumbnailCache : public QObject {
    Q_OBJECT

private slots:
    void thumbnailsAreStoredAsTheDesktopFindsThem_data();
    void thumbnailsAreStoredAsTheDesktopFindsThem();
    void aStoredThumbnailIsUsedWhileItStandsForTheFile();
    void aChangedFileIsMadeAgain();
    void aFileThatIsNoPictureIsRecordedOnce();
    void largerBoxesThanTheCacheHoldsAreMadeFromTheFile();
    void cacheFoldersAreTheUsersAlone_data();
    void cacheFoldersAreTheUsersAlone();
};

void tst_thumbnailCache::thumbnailsAreStoredAsTheDesktopFindsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("uriName");  // as the URI spells it
    QTest::addColumn<int>("size");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("thumbnail");
    // The longer side fills the box and the other is rounded down: 800 * 256 / 1200 is 170.67, so
    // 170; in the next row 300 * 128 / 900 is 42.67, so 42.
    QTest::newRow("large, wide") << "beach.jpg" << "beach.jpg" << int(ThumbnailSize::Large) << QSize(1200, 800)
                                 << QSize(256, 170);
    QTest::newRow("normal, tall") << "tall.png" << "tall.png" << int(ThumbnailSize::Normal) << QSize(300, 900)
                                  << QSize(42, 128);
    QTest::newRow("small pictures are not enlarged") << "icon.png" << "icon.png" << int(ThumbnailSize::Large)
                                                     << QSize(40, 30) << QSize(40, 30);
    // The URI keeps the apostrophe but escapes the blanks and the two UTF-8 bytes of the é.
    // QUrl::toPercentEncoding would turn the apostrophe into %27, so the name is spelled out by
    // hand; any other spelling gives another MD5 sum and so another file name.
    QTest::newRow("a name with blanks, an apostrophe, accents")
        << "Beach's day é.jpg" << "Beach's%20day%20%C3%A9.jpg" << int(ThumbnailSize::Large) << QSize(600, 600)
        << QSize(256, 256);
}

void tst_thumbnailCache::thumbnailsAreStoredAsTheDesktopFindsThem()
{
    QFETCH(QString, name);
    QFETCH(QString, uriName);
    QFETCH(int, size);
    QFETCH(QSize, picture);
    QFETCH(QSize, thumbnail);
    testing::Sandbox box;
    const QString folder = box.driveC() + "/Pictures";
    QDir().mkpath(folder);
    const QString path = folder + "/" + name;
    QVERIFY(halves(picture.width(), picture.height()).save(path, QFileInfo(path).suffix() == "png" ? "PNG" : "JPG"));

    const QImage made = imaging::cachedThumbnail(path, ThumbnailSize(size));
    QCOMPARE(made.size(), thumbnail);
    imaging::thumbnailPool().waitForDone();  // stored beside the caller

    // Under the user's cache folder, named by the MD5 sum of the file's URI.
    const QString uri = "file://" + QUrl::toPercentEncoding(folder, "/") + "/" + uriName;
    const QString stored = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/thumbnails/"
                           + (size == int(ThumbnailSize::Normal) ? "normal/" : "large/") + md5(uri) + ".png";
    QCOMPARE(imaging::thumbnailcache::fileFor(path, ThumbnailSize(size)), stored);
    QVERIFY2(QFileInfo::exists(stored), qPrintable(stored));
    const QHash<QString, QString> texts = pngTexts(stored);
    QCOMPARE(texts.value("Thumb::URI"), uri);
    // The time is kept in whole seconds, as decimal text.
    QCOMPARE(texts.value("Thumb::MTime"), QString::number(QFileInfo(path).lastModified().toSecsSinceEpoch()));
    QCOMPARE(QImage(stored, "PNG").size(), thumbnail);
    // The user's alone.
    QCOMPARE(QFile::permissions(stored) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    // Beside a large thumbnail the normal one, which the desktop's programs mostly show.
    const QString normal = imaging::thumbnailcache::fileFor(path, ThumbnailSize::Normal);
    QVERIFY(QFileInfo::exists(normal));
    QCOMPARE(pngTexts(normal).value("Thumb::URI"), uri);
    // The expected size is derived from the large thumbnail: 256 by 170 becomes 128 by 85. The 40
    // by 30 icon would grow to 128 by 96 here, and boundedTo brings it back to 40 by 30.
    QCOMPARE(QImage(normal, "PNG").size(), thumbnail.scaled(128, 128, Qt::KeepAspectRatio).boundedTo(thumbnail));
}

void tst_thumbnailCache::aStoredThumbnailIsUsedWhileItStandsForTheFile()
{
    testing::Sandbox box;
    const QString path = box.driveC() + "/phone.jpg";
    // Taken with the phone turned: stored sideways, shown upright.
    QVERIFY(writeFile(path, jpegWithOrientation(halves(400, 200), 6)));
    const QImage made = imaging::cachedThumbnail(path, ThumbnailSize::Large);
    // 400 by 200 turned a quarter is 200 by 400, which fits the 256 box as 128 by 256.
    QCOMPARE(made.size(), QSize(128, 256));
    imaging::thumbnailPool().waitForDone();

    // What the cache holds is what comes back: here a thumbnail another program left.
    const QString stored = imaging::thumbnailcache::fileFor(path, ThumbnailSize::Large);
    // Neither this size nor this colour can come from the red and blue photo, so a green pixel
    // below shows that the stored file was read.
    QImage other(10, 20, QImage::Format_RGB32);
    other.fill(Qt::green);
    // Read before the save below overwrites the file. With both texts copied, the green image
    // names the same file and the same time as the thumbnail it replaces.
    const QHash<QString, QString> texts = pngTexts(stored);
    other.setText("Thumb::URI", texts.value("Thumb::URI"));
    other.setText("Thumb::MTime", texts.value("Thumb::MTime"));
    QVERIFY(other.save(stored, "PNG"));
    QCOMPARE(imaging::cachedThumbnail(path, ThumbnailSize::Large).pixelColor(5, 5), QColor(Qt::green));
    // The normal size is a file of its own.
    QCOMPARE(imaging::cachedThumbnail(path, ThumbnailSize::Normal).size(), QSize(64, 128));
}

void tst_thumbnailCache::aChangedFileIsMadeAgain()
{
    testing::Sandbox box;
    const QString path = box.driveC() + "/changing.png";
    QVERIFY(halves(400, 200).save(path, "PNG"));
    QCOMPARE(imaging::cachedThumbnail(path, ThumbnailSize::Large).size(), QSize(256, 128));
    imaging::thumbnailPool().waitForDone();
    // A square, so that the size alone tells the new thumbnail (256 by 256) from the old one (256
    // by 128).
    QImage square(300, 300, QImage::Format_RGB32);
    square.fill(Qt::yellow);
    QVERIFY(square.save(path, "PNG"));
    QFile file(path);
    // ReadWrite keeps the contents, where WriteOnly alone would empty the file; setFileTime needs
    // it open.
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Both saves may fall within the same second, and the cache records whole seconds. A minute
    // ahead makes the times differ for certain.
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    file.close();
    const QImage again = imaging::cachedThumbnail(path, ThumbnailSize::Large);
    QCOMPARE(again.size(), QSize(256, 256));
    QCOMPARE(again.pixelColor(100, 100), QColor(Qt::yellow));
}

void tst_thumbnailCache::aFileThatIsNoPictureIsRecordedOnce()
{
    testing::Sandbox box;
    const QString path = box.driveC() + "/broken.jpg";
    // The first bytes are those of a JPEG, so the failure shows only once something tries to
    // decode the rest.
    QVERIFY(writeFile(path, QByteArray("\xFF\xD8\xFF not a picture", 18)));
    QVERIFY(imaging::cachedThumbnail(path, ThumbnailSize::Large).isNull());
    imaging::thumbnailPool().waitForDone();
    const QString failure = imaging::thumbnailcache::failureFileFor(path);
    QVERIFY(failure.contains("/thumbnails/fail/olvane/"));
    // The failure record is itself a PNG with the file's time in it, like a thumbnail.
    QCOMPARE(pngTexts(failure).value("Thumb::MTime"), QString::number(QFileInfo(path).lastModified().toSecsSinceEpoch()));
    QVERIFY(!QFileInfo::exists(imaging::thumbnailcache::fileFor(path, ThumbnailSize::Large)));
    QVERIFY(imaging::cachedThumbnail(path, ThumbnailSize::Large).isNull());
    // A file that does not exist gives a null image as well.
    QVERIFY(imaging::cachedThumbnail(box.driveC() + "/gone.jpg", ThumbnailSize::Large).isNull());
}

void tst_thumbnailCache::largerBoxesThanTheCacheHoldsAreMadeFromTheFile()
{
    testing::Sandbox box;
    const QString path = box.driveC() + "/big.png";
    QVERIFY(halves(2000, 1000).save(path, "PNG"));
    // Here the picture covers the box instead of fitting inside it: the shorter side fills 400 and
    // the longer one runs over to 800. Likewise a box of 60 gives 120 by 60 below, which the
    // normal thumbnail of 128 by 64 is large enough for.
    QCOMPARE(imaging::loadThumbnail(path, QSize(400, 400)).size(), QSize(800, 400));
    QVERIFY(!QFileInfo::exists(imaging::thumbnailcache::fileFor(path, ThumbnailSize::Large)));
    // A box the cache holds is taken from it.
    QCOMPARE(imaging::loadThumbnail(path, QSize(60, 60)).size(), QSize(120, 60));
    imaging::thumbnailPool().waitForDone();
    QVERIFY(QFileInfo::exists(imaging::thumbnailcache::fileFor(path, ThumbnailSize::Normal)));
}

// The folders of the cache tell what pictures the user has: each one made is his alone,
// from the cache's own folder down.
void tst_thumbnailCache::cacheFoldersAreTheUsersAlone_data()
{
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QStringList>("folders");
    // The folders are given relative to the cache's own, which the empty string stands for.
    QTest::newRow("a picture, large and normal") << true << QStringList{"", "/large", "/normal"};
    QTest::newRow("a file that is no picture") << false << QStringList{"", "/fail", "/fail/olvane"};
}

void tst_thumbnailCache::cacheFoldersAreTheUsersAlone()
{
    QFETCH(bool, picture);
    QFETCH(QStringList, folders);
    testing::Sandbox box;
    const QString path = box.driveC() + "/holiday.png";
    if (picture)
        QVERIFY(halves(600, 400).save(path, "PNG"));
    else
        QVERIFY(writeFile(path, QByteArray("not a picture")));
    // The folder must not be there yet, or the permissions checked below could be those of a
    // folder made earlier.
    QVERIFY(!QFileInfo::exists(imaging::thumbnailcache::folder()));
    // The image returned does not matter here, only the folders that storing it, or recording the
    // failure, leaves behind.
    imaging::cachedThumbnail(path, ThumbnailSize::Large);
    imaging::thumbnailPool().waitForDone();
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    for (const QString &folder : folders) {
        const QString made = imaging::thumbnailcache::folder() + folder;
        QVERIFY2(QFileInfo(made).isDir(), qPrintable(made));
        // Qt also reports what the current user may do, in flags of their own; the mask drops
        // these. What remains must be exactly the owner's three rights, so a missing one fails as
        // much as one too many.
        QCOMPARE(QFile::permissions(made) & (ownerOnly | others), ownerOnly);
    }
}

// Supplies main(). The moc output is included below because the Q_OBJECT class is declared in this
// source file and not in a header.
QTEST_MAIN(tst_thumbnailCache)
#include "tst_thumbnailCache.moc"
