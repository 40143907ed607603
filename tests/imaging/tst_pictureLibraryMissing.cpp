// Without its picture library a program still runs: every picture step fails with a
// message saying what is missing. One process, so the library is looked for only here.
#include "common/imaging/Picture.h"
#include "testutils.h"

#include <QImage>
#include <QTemporaryDir>

using imaging::Picture;

class tst_pictureLibraryMissing : public QObject {
    Q_OBJECT
private slots:
    void everyStepSaysTheLibraryIsMissing();
};

void tst_pictureLibraryMissing::everyStepSaysTheLibraryIsMissing()
{
    testing::Sandbox sandbox;
    QTemporaryDir programs;
    platform::services().setPaths(std::make_unique<platform::Paths>(
        sandbox.programFolder(), sandbox.driveC(), programs.path(), programs.path() + QStringLiteral("/UserFiles")));
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString png = sandbox.file("red.png");
    QVERIFY(red.save(png));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^library olvane-imaging: ")));
    QVERIFY(!imaging::initialize());
    Picture picture;
    const imaging::Result loaded = picture.load(png);
    QVERIFY(!loaded);
    QVERIFY2(loaded.error.contains(QStringLiteral("picture library")), qPrintable(loaded.error));
    QVERIFY(picture.isNull());
    QVERIFY(Picture::fromImage(red).isNull());
    QVERIFY(!picture.save(sandbox.file("copy.png"), imaging::SaveType::PNG));
    QVERIFY(!QFileInfo::exists(sandbox.file("copy.png")));
}

QTEST_MAIN(tst_pictureLibraryMissing)
#include "tst_pictureLibraryMissing.moc"
