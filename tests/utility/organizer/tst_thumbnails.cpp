#include "common/imaging/Thumbnails.h"
#include "testutils.h"
#include "imaging/turnedJpeg.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>

namespace {

// Red on the left, blue on the right.
QImage halves(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    QPainter(&image).fillRect(0, 0, width / 2, height, QColor(255, 0, 0));
    return image;
}

bool isRed(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}

bool isBlue(QRgb c)
{
    return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) > 200;
}

}  // namespace

class tst_thumbnails : public QObject {
    Q_OBJECT

private slots:
    void turnedPhotosFillTheirBox_data();
    void turnedPhotosFillTheirBox();
};

// A photo stored 400 x 200 and shown turned is 200 x 400; its thumbnail is that
// picture fitted into twice the box, as sharp as an unturned photo of that shape.
void tst_thumbnails::turnedPhotosFillTheirBox_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("redOnTop");
    QTest::newRow("turned right") << 6 << true;
    QTest::newRow("turned left") << 8 << false;
}

void tst_thumbnails::turnedPhotosFillTheirBox()
{
    testing::Sandbox sandbox;
    QFETCH(int, orientation);
    QFETCH(bool, redOnTop);

    const QString path = QDir(sandbox.driveC()).filePath(QStringLiteral("phone.jpg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(jpegWithOrientation(halves(400, 200), orientation)) > 0);
    file.close();

    const QImage thumbnail = imaging::loadThumbnail(path, QSize(50, 100));
    QCOMPARE(thumbnail.size(), QSize(100, 200));
    const QRgb top = thumbnail.pixel(50, 40);
    const QRgb bottom = thumbnail.pixel(50, 160);
    QVERIFY(redOnTop ? isRed(top) && isBlue(bottom) : isBlue(top) && isRed(bottom));
}

QTEST_MAIN(tst_thumbnails)
#include "tst_thumbnails.moc"
