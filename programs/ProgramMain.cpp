#include "ProgramMain.h"

#include "common/ui/Icons.h"
#include "platform/Services.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

// The shared libraries mapped into this process, each once.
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

class WindowAnnouncer : public QObject {
public:
    explicit WindowAnnouncer(bool quitAfterFirst)
        : m_quit(quitAfterFirst)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (w->isWindow() && !m_seen.contains(w)) {
                m_seen.insert(w);
                std::printf("shown: %s\nlibraries: %d\n", qPrintable(w->windowTitle()), mappedLibraries());
                std::fflush(stdout);
                if (m_quit)
                    QTimer::singleShot(0, qApp, &QApplication::quit);
            }
        }
        return false;
    }

private:
    bool m_quit;
    QSet<QObject *> m_seen;
};

}  // namespace

namespace {

int run(int argc, char **argv, const char *name, const std::function<QWidget *()> &startWindow, bool resident)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(name));
    QApplication::setOrganizationName(QStringLiteral("Olvane"));
    // Outside a desktop session no icon theme is set and toolbars would show the style's
    // few pictures; the freedesktop default theme fills in what the desktop's theme lacks.
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    QApplication::setStyle(new ui::LazyIconStyle);

    const QByteArray announce = qgetenv("OLVANE_ANNOUNCE_WINDOWS");
    if (!announce.isEmpty())
        app.installEventFilter(new WindowAnnouncer(announce == "quit"));

    platform::services().paths().ensureProgramFolder();
    if (resident)
        QApplication::setQuitOnLastWindowClosed(false);
    QWidget *window = startWindow();
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    if (!resident) {
        // A program started by another comes to the front: no desktop lets the starter
        // raise a window of another process.
        window->show();
        window->raise();
        window->activateWindow();
    }
    const int code = app.exec();
    delete window;
    platform::services().reset();
    return code;
}

}  // namespace

void announceContent()
{
    static bool announced = false;
    const QByteArray announce = qgetenv("OLVANE_ANNOUNCE_WINDOWS");
    if (announced || announce.isEmpty())
        return;
    announced = true;
    std::printf("content: shown\n");
    std::fflush(stdout);
    if (announce == "content")
        QTimer::singleShot(0, qApp, &QApplication::quit);
}

int runProgram(int argc, char **argv, const char *name, const std::function<QWidget *()> &startWindow)
{
    return run(argc, argv, name, startWindow, false);
}

int runResidentProgram(int argc, char **argv, const char *name, const std::function<QWidget *()> &startWindow)
{
    return run(argc, argv, name, startWindow, true);
}
