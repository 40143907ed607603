// The floor for start-up: a plain Qt program that shows a window with one label and
// nothing of the suite's, saying what it has done as the suite's programs do: with
// OLVANE_ANNOUNCE_WINDOWS=quit "shown: bare", "libraries: <n>", "processor: <ms> ms"
// once the window shows; with "content" or "drawn", "content: shown" or "drawn: shown",
// then "processor: <ms> ms", once the label is first drawn; then it ends.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QSet>
#include <QTimer>
#include <cstdio>
#include <ctime>

namespace {

double processorMs()
{
    timespec cpu{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return cpu.tv_sec * 1e3 + cpu.tv_nsec / 1e6;
}

int mappedLibraries()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    QSet<QByteArray> libraries;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const int path = line.indexOf('/');
        if (path >= 0 && line.indexOf(".so", path) > 0)
            libraries.insert(line.mid(path));
    }
    return int(libraries.size());
}

class Label : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void showEvent(QShowEvent *event) override
    {
        QLabel::showEvent(event);
        if (announce == "quit") {
            std::printf("shown: bare\nlibraries: %d\nprocessor: %.2f ms\n", mappedLibraries(), processorMs());
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QApplication::quit);
        }
    }
    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        // Said once the drawing has reached the screen, as the suite's programs say it.
        if ((announce == "content" || announce == "drawn") && !painted) {
            painted = true;
            QTimer::singleShot(0, qApp, [what = announce] {
                std::printf("%s: shown\nprocessor: %.2f ms\n", what.constData(), processorMs());
                std::fflush(stdout);
                QApplication::quit();
            });
        }
    }

private:
    const QByteArray announce = qgetenv("OLVANE_ANNOUNCE_WINDOWS");
    bool painted = false;
};

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Label label(QStringLiteral("bare"));
    label.setWindowTitle(QStringLiteral("bare"));
    label.resize(640, 480);
    label.show();
    return app.exec();
}
