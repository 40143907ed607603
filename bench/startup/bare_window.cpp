// The floor for start-up: a plain Qt program that shows a window with one label and
// nothing of the suite's, saying when it is shown as the suite's programs do
// (OLVANE_ANNOUNCE_WINDOWS=quit): "shown: bare", "libraries: <n>", "processor: <ms> ms",
// then it ends.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QSet>
#include <QTimer>
#include <cstdio>
#include <ctime>

namespace {

class Announcer : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow()) {
            qApp->removeEventFilter(this);
            timespec cpu{};
            ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
            std::printf("shown: bare\nlibraries: %d\nprocessor: %.2f ms\n", mappedLibraries(),
                        cpu.tv_sec * 1e3 + cpu.tv_nsec / 1e6);
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QApplication::quit);
        }
        return false;
    }

private:
    static int mappedLibraries()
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
};

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Announcer announcer;
    if (qgetenv("OLVANE_ANNOUNCE_WINDOWS") == "quit")
        app.installEventFilter(&announcer);
    QLabel label(QStringLiteral("bare"));
    label.setWindowTitle(QStringLiteral("bare"));
    label.resize(640, 480);
    label.show();
    return app.exec();
}
