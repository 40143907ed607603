// Pictures of any size or damage, through every way a program shows one (a thumbnail,
// the screen, zooming, the wallpaper, a picture box, the photo viewer, a folder of
// thumbnails on every core): each holds no more than a picture shown may, valid ones
// still show, damaged ones are refused.
#include "HugePictures.h"
#include "ShowingWays.h"

#include "common/imaging/Picture.h"
#include "common/imaging/Thumbnails.h"
#include "testutils.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>
#include <malloc.h>

namespace hp = testing::hugepictures;

namespace {

// The rise of the process's peak while f runs, in bytes.
qint64 peakRiseOf(const std::function<void()> &f)
{
    malloc_trim(0);
    if (!hp::resetPeak())
        return -1;
    const qint64 before = hp::peakResident();
    f();
    return hp::peakResident() - before;
}

constexpr qint64 kMB = 1 << 20;
// A program showing a picture stays within 200 MB: its own part is the rest beside what
// it holds anyway.
constexpr qint64 kOnePictureBytes = 200 * kMB - 40 * kMB;
constexpr qint64 kFolderBytes = 400 * kMB - 40 * kMB;

}  // namespace

class tst_PictureMemory : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyWayHoldsLittle_data();
    void everyWayHoldsLittle();
    void aFolderOfThemHoldsLittle();

private:
    QTemporaryDir m_dir;
    QList<hp::HugePicture> m_pictures;
};

void tst_PictureMemory::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_pictures = hp::writeHugePictures(m_dir.path());
    QVERIFY(!m_pictures.isEmpty());
    // Loaded once, from the programs' folder a sandbox names, so that no test pays for it.
    const testing::Sandbox sandbox;
    QVERIFY(imaging::initialize());
    QVERIFY(hp::resetPeak());
}

void tst_PictureMemory::everyWayHoldsLittle_data()
{
    QTest::addColumn<int>("picture");
    QTest::addColumn<int>("way");
    // The table is written in initTestCase, which runs first.
    for (int p = 0; p < m_pictures.size(); ++p)
        for (int w = 0; w < testing::showingWays().size(); ++w)
            QTest::newRow(qPrintable(m_pictures[p].name + QStringLiteral(", ") + testing::showingWays()[w].first)) << p << w;
}

void tst_PictureMemory::everyWayHoldsLittle()
{
    QFETCH(int, picture);
    QFETCH(int, way);
    const hp::HugePicture &huge = m_pictures[picture];
    testing::Sandbox sandbox;
    testing::Seen seen;
    const qint64 rise = peakRiseOf([&] { seen = testing::showingWays()[way].second(huge.path); });
    QVERIFY(rise >= 0);
    QVERIFY2(rise < kOnePictureBytes, qPrintable(QStringLiteral("%1 MB").arg(rise / kMB)));
    if (huge.valid) {
        QVERIFY2(!seen.image.isNull(), qPrintable(seen.error));
        // Shown in proportion, never enlarged.
        QVERIFY(seen.image.width() <= huge.size.width());
        QVERIFY(qAbs(double(seen.image.width()) / seen.image.height() - double(huge.size.width()) / huge.size.height())
                < 0.02);
    } else {
        QVERIFY(seen.image.isNull());
    }
}

// Four copies of every picture in one folder, their thumbnails made on every core at
// once: together they hold no more than a folder may, and each valid one comes.
void tst_PictureMemory::aFolderOfThemHoldsLittle()
{
    testing::Sandbox sandbox;
    QTemporaryDir folder;
    QStringList paths;
    QList<bool> valid;
    for (const hp::HugePicture &huge : std::as_const(m_pictures)) {
        for (int copy = 0; copy < 4; ++copy) {
            paths << folder.filePath(QStringLiteral("%1-%2.%3").arg(paths.size()).arg(copy).arg(QFileInfo(huge.path).suffix()));
            QVERIFY(QFile::copy(huge.path, paths.last()));
            valid << huge.valid;
        }
    }
    imaging::thumbnailPool().setMaxThreadCount(16);
    QList<QImage> thumbnails(paths.size());
    const qint64 rise = peakRiseOf([&] {
        imaging::ThumbnailBatch batch(paths, QSize(128, 128));
        for (int i = 0; i < paths.size(); ++i)
            thumbnails[i] = batch.take(i, -1).value_or(QImage());
        imaging::thumbnailPool().waitForDone();
    });
    QVERIFY2(rise < kFolderBytes, qPrintable(QStringLiteral("%1 MB").arg(rise / kMB)));
    for (int i = 0; i < paths.size(); ++i)
        QVERIFY2(thumbnails[i].isNull() != valid[i], qPrintable(paths[i]));
}

QTEST_MAIN(tst_PictureMemory)
#include "tst_pictureMemory.moc"
