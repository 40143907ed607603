// bench picture_memory: the most a program holds at once showing one picture, over
// pictures of every kind that hold most (huge valid ones, damaged ones that claim huge
// sizes) and every way a program shows one; each measured as the peak resident memory
// of a process of its own, against 200 MB.
#include "benchutils.h"

#include "HugePictures.h"
#include "ShowingWays.h"
#include "testutils.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// In the process of its own: shows the picture one way and prints its peak.
int showOne(const QString &path, int way)
{
    testing::Sandbox box;
    testing::showingWays().at(way).second(path);
    std::printf("%lld\n", static_cast<long long>(testing::hugepictures::peakResident()));
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--one"))
        return showOne(args[2], args[3].toInt());
    QTemporaryDir dir;
    const QList<testing::hugepictures::HugePicture> pictures = testing::hugepictures::writeHugePictures(dir.path());
    if (pictures.isEmpty()) {
        std::fprintf(stderr, "bench picture_memory: cannot write the pictures\n");
        return 1;
    }
    double worst = 0;
    QString worstOf;
    for (const auto &picture : pictures) {
        for (int way = 0; way < testing::showingWays().size(); ++way) {
            QProcess one;
            one.start(app.applicationFilePath(), {QStringLiteral("--one"), picture.path, QString::number(way)});
            if (!one.waitForFinished(120000) || one.exitCode() != 0) {
                std::fprintf(stderr, "bench picture_memory: %s, %s did not finish\n", qPrintable(picture.name),
                             qPrintable(testing::showingWays().at(way).first));
                return 1;
            }
            const double peak = one.readAllStandardOutput().trimmed().toDouble();
            if (peak > worst) {
                worst = peak;
                worstOf = picture.name + QStringLiteral(", ") + testing::showingWays().at(way).first;
            }
        }
    }
    std::fprintf(stderr, "bench picture_memory: the most, %.0f MB, for %s\n", worst / (1 << 20), qPrintable(worstOf));
    reportBytes(QStringLiteral("picture_memory"), worst, 200.0 * (1 << 20), 1.0);
    return 0;
}
