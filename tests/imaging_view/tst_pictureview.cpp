#include "common/imaging/PictureView.h"
#include "testutils.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>

using Fit = imaging::PictureView::Fit;

Q_DECLARE_METATYPE(imaging::PictureView::Fit)

namespace {

// A picture whose left half is red and right half blue, so that a squeezed or
// mirrored view shows.
QImage halves(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter p(&image);
    p.fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
    return image;
}

QLabel *pictureLabel(imaging::PictureView &view)
{
    return view.findChild<QLabel *>(QStringLiteral("picture"));
}

// What the view shows, in its own (logical) pixels; empty when it shows nothing. A
// picture shown larger than it is held is drawn as it comes on screen, into a label of
// its shown size.
QSize shownSize(imaging::PictureView &view)
{
    const QPixmap pixmap = pictureLabel(view)->pixmap();
    if (!pixmap.isNull())
        return pixmap.deviceIndependentSize().toSize();
    return view.picture().isNull() ? QSize() : pictureLabel(view)->sizeHint();
}

// The picture as the view draws it, at its shown size.
QImage shownImage(imaging::PictureView &view)
{
    QLabel *label = pictureLabel(view);
    if (!label->pixmap().isNull())
        return label->pixmap().toImage();
    QCoreApplication::sendPostedEvents();  // the label takes its size
    const QSize shown = shownSize(view);
    const QPoint corner((label->width() - shown.width()) / 2, (label->height() - shown.height()) / 2);
    return label->grab(QRect(corner, shown)).toImage();
}

bool writeBytes(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// A view with a frameless inside of exactly the given size.
void sizeInside(imaging::PictureView &view, const QSize &inside)
{
    view.setFrameShape(QFrame::NoFrame);
    view.resize(inside);
    view.show();
}

}  // namespace

class tst_pictureview : public QObject {
    Q_OBJECT

private slots:
    void fitKeepsProportions_data();
    void fitKeepsProportions();
    void fitFollowsResizes();
    void actualSizeWithZoom_data();
    void actualSizeWithZoom();
    void hugeZoomStaysDrawable();
    void loadsAtReducedSizes();
    void theWholePictureServesZoomingIn();
    void brokenFilesEmptyTheView_data();
    void brokenFilesEmptyTheView();
    void aTextAfterAZoomedPictureIsInView();
};

void tst_pictureview::fitKeepsProportions_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("view");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("wide into square") << QSize(400, 200) << QSize(200, 200) << QSize(200, 100);
    QTest::newRow("tall into square") << QSize(100, 300) << QSize(200, 200) << QSize(67, 200);
    QTest::newRow("same shape") << QSize(640, 480) << QSize(320, 240) << QSize(320, 240);
    QTest::newRow("small picture grows") << QSize(20, 10) << QSize(300, 300) << QSize(300, 150);
    QTest::newRow("one pixel line") << QSize(1000, 1) << QSize(100, 100) << QSize(100, 1);
}

void tst_pictureview::fitKeepsProportions()
{
    testing::Sandbox sandbox;
    QFETCH(QSize, picture);
    QFETCH(QSize, view);
    QFETCH(QSize, shown);

    imaging::PictureView pv;
    QCOMPARE(pv.fit(), Fit::FitToView);
    sizeInside(pv, view);
    pv.setPicture(halves(picture.width(), picture.height()));
    QCOMPARE(shownSize(pv), shown);
    QCOMPARE(pv.picture().size(), picture);
    // Fitted pictures never scroll.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(pv.horizontalScrollBar()->maximum(), 0);
    QCOMPARE(pv.verticalScrollBar()->maximum(), 0);

    // Zoom belongs to the actual size: it changes nothing here.
    pv.setZoom(3.0);
    QCOMPARE(shownSize(pv), shown);

    const QImage image = shownImage(pv);
    QCOMPARE(QColor(image.pixel(0, image.height() / 2)), QColor(Qt::red));
    QCOMPARE(QColor(image.pixel(image.width() - 1, image.height() / 2)), QColor(Qt::blue));
}

void tst_pictureview::fitFollowsResizes()
{
    testing::Sandbox sandbox;
    imaging::PictureView pv;
    sizeInside(pv, QSize(200, 200));
    pv.setPicture(halves(400, 200));
    QCOMPARE(shownSize(pv), QSize(200, 100));
    pv.resize(300, 600);
    QCOMPARE(shownSize(pv), QSize(300, 150));
    pv.resize(100, 20);
    QCOMPARE(shownSize(pv), QSize(40, 20));

    // Back from the actual size, the picture is fitted to the size the view has now.
    pv.setFit(Fit::ActualSize);
    QCOMPARE(shownSize(pv), QSize(400, 200));
    pv.resize(80, 80);
    QCOMPARE(shownSize(pv), QSize(400, 200));
    pv.setFit(Fit::FitToView);
    QCOMPARE(shownSize(pv), QSize(80, 40));
}

void tst_pictureview::actualSizeWithZoom_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("expectedZoom");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("own size") << 1.0 << 1.0 << QSize(300, 120);
    QTest::newRow("half") << 0.5 << 0.5 << QSize(150, 60);
    QTest::newRow("two and a half") << 2.5 << 2.5 << QSize(750, 300);
    QTest::newRow("third, rounded") << 1.0 / 3 << 1.0 / 3 << QSize(100, 40);
    QTest::newRow("zero refused") << 0.0 << 1.0 << QSize(300, 120);
    QTest::newRow("negative refused") << -2.0 << 1.0 << QSize(300, 120);
    QTest::newRow("NaN refused") << qQNaN() << 1.0 << QSize(300, 120);
    QTest::newRow("tiny kept to the least") << 0.0001 << 0.01 << QSize(3, 1);
}

void tst_pictureview::actualSizeWithZoom()
{
    testing::Sandbox sandbox;
    QFETCH(double, zoom);
    QFETCH(double, expectedZoom);
    QFETCH(QSize, shown);

    imaging::PictureView pv;
    sizeInside(pv, QSize(200, 200));
    pv.setFit(Fit::ActualSize);
    pv.setPicture(halves(300, 120));
    pv.setZoom(zoom);
    QCOMPARE(pv.zoom(), expectedZoom);
    QCOMPARE(shownSize(pv), shown);
    // Scroll bars where the picture is larger than the view, once the layout has run.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(pv.horizontalScrollBar()->maximum() > 0, shown.width() > 200);
    QCOMPARE(pv.verticalScrollBar()->maximum() > 0, shown.height() > 200);
}

void tst_pictureview::hugeZoomStaysDrawable()
{
    testing::Sandbox sandbox;
    imaging::PictureView pv;
    sizeInside(pv, QSize(200, 200));
    pv.setFit(Fit::ActualSize);
    pv.setPicture(halves(4000, 3000));
    pv.setZoom(100.0);
    QCOMPARE(pv.zoom(), 16.0);
    const QSize shown = shownSize(pv);
    QVERIFY(!shown.isEmpty());
    QVERIFY(qint64(shown.width()) * shown.height() <= 64LL * 1024 * 1024);
    // Still the picture's proportions.
    QVERIFY(qAbs(double(shown.width()) / shown.height() - 4.0 / 3.0) < 0.01);
}

void tst_pictureview::loadsAtReducedSizes()
{
    testing::Sandbox sandbox;
    const QString path = QDir(sandbox.driveC()).filePath(QStringLiteral("photo.jpg"));
    QVERIFY(halves(401, 203).save(path, "JPEG", 95));

    imaging::PictureView pv;
    sizeInside(pv, QSize(200, 200));
    pv.setFit(Fit::ActualSize);
    for (const auto size : {imaging::LoadSize::Normal, imaging::LoadSize::Quarter, imaging::LoadSize::Sixteenth}) {
        QVERIFY(pv.load(path, size));
        QCOMPARE(pv.fileName(), path);
        QCOMPARE(pv.picture().size(), imaging::reducedSize(QSize(401, 203), size));
        QCOMPARE(shownSize(pv), pv.picture().size());
    }

    // A picture set from memory has no file.
    pv.setPicture(halves(10, 10));
    QCOMPARE(pv.fileName(), QString());
}

// A reduced image stands for a large photo until the whole one comes: the screen stays
// as it is while the reduced one has detail enough, and zooming in then shows the whole.
void tst_pictureview::theWholePictureServesZoomingIn()
{
    testing::Sandbox sandbox;
    imaging::PictureView pv;
    sizeInside(pv, QSize(200, 200));
    pv.setPicture(halves(400, 300), QSize(1600, 1200));
    QCOMPARE(shownSize(pv), QSize(200, 150));
    const qint64 before = pictureLabel(pv)->pixmap().cacheKey();
    QImage whole = halves(1600, 1200);
    whole.setPixel(1000, 10, qRgb(0, 255, 0));
    pv.refinePicture(whole);
    QCOMPARE(pictureLabel(pv)->pixmap().cacheKey(), before);
    QCOMPARE(pv.naturalSize(), QSize(1600, 1200));
    QCOMPARE(pv.picture(), whole);

    pv.setFit(Fit::ActualSize);
    pv.setZoom(1.0);
    QCOMPARE(shownSize(pv), QSize(1600, 1200));
    QCOMPARE(shownImage(pv).pixel(1000, 10), qRgb(0, 255, 0));

    // Where the reduced image was too coarse for the zoom, the whole one is drawn at once.
    pv.setPicture(halves(400, 300), QSize(1600, 1200));
    pv.refinePicture(whole);
    QCOMPARE(shownImage(pv).pixel(1000, 10), qRgb(0, 255, 0));
}

void tst_pictureview::brokenFilesEmptyTheView_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("missing") << "" << QByteArray();
    QTest::newRow("empty") << "empty.png" << QByteArray();
    QTest::newRow("text") << "notes.jpg" << QByteArray("not a picture at all\n");
    QTest::newRow("cut PNG header") << "cut.png" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
}

void tst_pictureview::brokenFilesEmptyTheView()
{
    testing::Sandbox sandbox;
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    const QDir drive(sandbox.driveC());
    const QString good = drive.filePath(QStringLiteral("good.png"));
    QVERIFY(halves(60, 40).save(good, "PNG"));
    const QString bad = drive.filePath(name.isEmpty() ? QStringLiteral("gone.png") : name);
    if (!name.isEmpty())
        QVERIFY(writeBytes(bad, content));

    imaging::PictureView pv;
    sizeInside(pv, QSize(200, 200));
    QVERIFY(pv.load(good));
    QVERIFY(!shownSize(pv).isEmpty());

    QVERIFY(!pv.load(bad));
    QVERIFY(pv.picture().isNull());
    QCOMPARE(pv.fileName(), QString());
    QVERIFY(shownSize(pv).isEmpty());
    // Fit and zoom stay as they were for the next picture.
    QCOMPARE(pv.fit(), Fit::FitToView);
    QVERIFY(pv.load(good));
    QCOMPARE(shownSize(pv).width(), 200);
}

// Why a picture cannot be shown stands in the view, also after one shown larger than
// the view (drawn as it comes on screen), and while the view is zoomed.
void tst_pictureview::aTextAfterAZoomedPictureIsInView()
{
    testing::Sandbox sandbox;
    imaging::PictureView pv;
    sizeInside(pv, QSize(200, 200));
    pv.setFit(Fit::ActualSize);
    pv.setPicture(halves(100, 100), QSize(4000, 4000));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(shownSize(pv), QSize(4000, 4000));
    pv.clear();
    pv.showText(QStringLiteral("The picture cannot be shown."));
    pv.setZoom(2.0);  // drawn again: the text stays
    QCoreApplication::sendPostedEvents();
    QLabel *label = pictureLabel(pv);
    QCOMPARE(label->text(), QStringLiteral("The picture cannot be shown."));
    QCOMPARE(label->size(), pv.viewport()->size());
    QCOMPARE(label->pos(), QPoint(0, 0));
}

QTEST_MAIN(tst_pictureview)
#include "tst_pictureview.moc"
