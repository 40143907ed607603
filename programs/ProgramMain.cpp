#include "ProgramMain.h"

#include "common/ui/Icons.h"
#include "platform/Services.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QIcon>
#include <QSet>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>
#include <QWidget>
#include <csignal>
#include <fontconfig/fontconfig.h>
#include <cstdio>
#include <ctime>
#include <future>
#include <mutex>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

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

// The processor time of this process so far, all its threads.
double processorMs()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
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
                std::printf("shown: %s\nlibraries: %d\nprocessor: %.2f ms\n", qPrintable(w->windowTitle()), mappedLibraries(),
                            processorMs());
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

// Application filters see an event before the window's own do, so the announcement is
// queued ahead of what the window queues on its first expose; the drawing that expose
// starts has been sent to the display by the time the queue is worked.
class DrawnAnnouncer : public QObject {
public:
    DrawnAnnouncer(QWidget *window, void (*announce)())
        : QObject(window)
        , m_window(window)
        , m_announce(announce)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && watched == m_window->windowHandle() && m_window->windowHandle()->isExposed()) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, qApp, m_announce);
            deleteLater();
        }
        return false;
    }

private:
    QWidget *m_window;
    void (*m_announce)();
};

// The start-up window's first drawing, whatever the program counts as its content.
void announceDrawn()
{
    std::printf("drawn: shown\nprocessor: %.2f ms\n", processorMs());
    std::fflush(stdout);
    QTimer::singleShot(0, qApp, &QApplication::quit);
}

// A request to end from outside (the session ending, a kill) ends the program as its
// own Exit does, its files left whole; the signal only wakes the event loop.
int endSignalPipe[2] = {-1, -1};

void endSignalled(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(endSignalPipe[1], &byte, 1);
}

void endOnSignals()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, endSignalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(endSignalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] { platform::services().process().exitNow(0); });
    struct sigaction action = {};
    action.sa_handler = endSignalled;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
}

}  // namespace

namespace {

int run(int argc, char **argv, const ProgramName &name, const std::function<QWidget *()> &startWindow, bool resident)
{
    // Without TZ the C library looks at /etc/localtime again for every local time it
    // works out, two a file in a folder listing; named once, the zone is read once.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    // Reading the font configuration (some hundred files) takes about as long as making
    // the application and its connection to the display, which mostly waits on the
    // server: it is read alongside, and is there when the first window measures its texts.
    // Then, while the window is built, the same thread fills the application's font
    // database and finds the default font's fallbacks (the database is shared and locked,
    // so the window waits for it only if it measures a text first).
    // Whichever thread comes first reads it, the other waiting: on a busy machine the
    // new thread may not run before the application is made, and the window then
    // waited for a reading not yet begun.
    std::once_flag configurationRead;
    const auto readFontConfiguration = [&configurationRead] { std::call_once(configurationRead, [] { FcInit(); }); };
    std::promise<void> applicationMade;
    std::thread fontConfiguration([&readFontConfiguration, made = applicationMade.get_future()] {
        readFontConfiguration();
        made.wait();
        QFontMetrics(QGuiApplication::font()).height();
    });
    QApplication app(argc, argv);
    applicationMade.set_value();
    QApplication::setApplicationName(QString::fromLatin1(name.file));
    // Not Qt's display name: the platforms would add that to every window's caption.
    platform::setProgramTitle(QString::fromUtf8(name.title));
    QApplication::setOrganizationName(QStringLiteral("Olvane"));
    // Outside a desktop session no icon theme is set and toolbars would show the style's
    // few pictures; the freedesktop default theme fills in what the desktop's theme lacks.
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    // hicolor is only the base that every theme inherits (programs' own icons): where the
    // desktop names no other, the default theme is looked in first, so the first icon
    // drawn does not read hicolor's large index before finding it there.
    if (const QString theme = QIcon::themeName(); theme.isEmpty() || theme == QLatin1String("hicolor"))
        QIcon::setThemeName(QIcon::fallbackThemeName());
    QApplication::setStyle(new ui::LazyIconStyle);

    const QByteArray announce = qgetenv("OLVANE_ANNOUNCE_WINDOWS");
    if (!announce.isEmpty())
        app.installEventFilter(new WindowAnnouncer(announce == "quit"));

    platform::services().paths().ensureProgramFolder();
    endOnSignals();
    if (resident)
        QApplication::setQuitOnLastWindowClosed(false);
    readFontConfiguration();
    QWidget *window = startWindow();
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    if (announce == "drawn")
        app.installEventFilter(new DrawnAnnouncer(window, &announceDrawn));
    if (!resident) {
        // A program started by another comes to the front: no desktop lets the starter
        // raise a window of another process.
        window->show();
        window->raise();
        window->activateWindow();
    }
    const int code = app.exec();
    fontConfiguration.join();
    delete window;
    platform::runProgramEndSteps();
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
    std::printf("content: shown\nprocessor: %.2f ms\n", processorMs());
    std::fflush(stdout);
    if (announce == "content")
        QTimer::singleShot(0, qApp, &QApplication::quit);
}

void announceContentWhenDrawn(QWidget *window)
{
    if (!qEnvironmentVariableIsEmpty("OLVANE_ANNOUNCE_WINDOWS"))
        qApp->installEventFilter(new DrawnAnnouncer(window, &announceContent));
}

int runProgram(int argc, char **argv, const ProgramName &name, const std::function<QWidget *()> &startWindow)
{
    return run(argc, argv, name, startWindow, false);
}

int runResidentProgram(int argc, char **argv, const ProgramName &name, const std::function<QWidget *()> &startWindow)
{
    return run(argc, argv, name, startWindow, true);
}
