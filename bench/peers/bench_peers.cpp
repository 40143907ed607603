// bench peer_<program>: our programs against the Linux programs a user would pick
// instead, on the same data, on a virtual X server: from the start of the process to
// the first map of a top-level window of at least 300 × 200 (seen as an X event on the
// root window) and to the last change of the screen under that window (the content
// drawn: the region then stays still for a while). The runs take turns, and the
// median of each is reported; the peers are run only where installed
// (`./olvane bench peers` installs them).
#include "benchutils.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

constexpr int kMinWidth = 300;
constexpr int kMinHeight = 200;
// The content is drawn once the region has not changed for this long.
constexpr qint64 kSettleMs = 1500;
constexpr qint64 kLimitMs = 60000;
// Fewer changed pixels than this are a blinking cursor, not content.
constexpr int kChangedPixels = 64;

struct Times {
    double window = -1;   // ms to the first map of a large top-level window
    double content = -1;  // ms to the region's last change
    double memoryMb = 0;  // resident memory once the content is drawn
};

// Every process that a program left behind ends too: those it started come back to this
// process (a child subreaper) when their parent goes, and are ended by their id.
void endStrays(const QSet<int> &keep)
{
    for (int round = 0; round < 40; ++round) {
        QThread::msleep(round == 0 ? 100 : 50);
        bool any = false;
        for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool number = false;
            const int pid = entry.toInt(&number);
            if (!number || keep.contains(pid))
                continue;
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray text = stat.readAll();
            const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
            if (fields.value(1).toInt() != getpid())
                continue;
            any = true;
            ::kill(pid, round < 20 ? SIGTERM : SIGKILL);
            ::waitpid(pid, nullptr, WNOHANG);
        }
        if (!any)
            break;
    }
}

// An X connection that watches the root window for top-level windows being mapped.
class Watcher {
public:
    explicit Watcher(const QString &display)
    {
        m_c = xcb_connect(display.toLocal8Bit().constData(), nullptr);
        if (xcb_connection_has_error(m_c))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_c);
        m_ok = true;
    }
    ~Watcher() { xcb_disconnect(m_c); }

    bool ok() const { return m_ok; }

    // Times one run of the program; it is ended, with all that it started, afterwards.
    Times run(const QString &program, const QStringList &arguments, const QProcessEnvironment &env)
    {
        drain();
        Times t;
        QProcess p;
        p.setProcessEnvironment(env);
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        QElapsedTimer clock;
        clock.start();
        p.start(program, arguments);
        if (!p.waitForStarted(10000))
            return t;
        xcb_window_t window = 0;
        int x = 0, y = 0, w = 0, h = 0;
        QByteArray last;
        qint64 lastChange = -1;
        while (clock.elapsed() < kLimitMs) {
            if (window == 0) {
                // The map is an event: wait for it rather than look.
                pollfd fd{xcb_get_file_descriptor(m_c), POLLIN, 0};
                ::poll(&fd, 1, 50);
            } else {
                QThread::msleep(15);
            }
            while (xcb_generic_event_t *e = xcb_poll_for_event(m_c)) {
                if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY && window == 0) {
                    const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(e);
                    const double at = clock.nsecsElapsed() / 1e6;
                    if (!map->override_redirect && largeEnough(map->window, x, y, w, h)) {
                        window = map->window;
                        t.window = at;
                    }
                } else if ((e->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY && window != 0) {
                    const auto *c = reinterpret_cast<xcb_configure_notify_event_t *>(e);
                    if (c->window == window) {
                        x = c->x, y = c->y, w = c->width, h = c->height;
                        clip(x, y, w, h);
                    }
                }
                std::free(e);
            }
            if (xcb_connection_has_error(m_c))
                break;
            if (window == 0) {
                if (p.state() == QProcess::NotRunning)
                    break;
                continue;
            }
            const QByteArray now = grab(x, y, w, h);
            if (now.isEmpty())
                continue;
            if (now.size() != last.size() || changedPixels(now, last) >= kChangedPixels)
                lastChange = clock.elapsed(), t.content = clock.nsecsElapsed() / 1e6;
            last = now;
            if (clock.elapsed() - lastChange >= kSettleMs)
                break;
        }
        t.memoryMb = residentMb(p.processId());
        end(p);
        if (t.window < 0 || clock.elapsed() >= kLimitMs)
            return {};
        return t;
    }

private:
    // Events left from an earlier run.
    void drain()
    {
        while (xcb_generic_event_t *e = xcb_poll_for_event(m_c))
            std::free(e);
    }

    void clip(int &x, int &y, int &w, int &h) const
    {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        x = std::max(0, x), y = std::max(0, y);
        w = std::min(w, int(screen->width_in_pixels) - x);
        h = std::min(h, int(screen->height_in_pixels) - y);
    }

    bool largeEnough(xcb_window_t window, int &x, int &y, int &w, int &h)
    {
        xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, window), nullptr);
        if (!g)
            return false;
        x = g->x, y = g->y, w = g->width, h = g->height;
        std::free(g);
        clip(x, y, w, h);
        return w >= kMinWidth && h >= kMinHeight;
    }

    // The screen under the window, as the user sees it (pop-ups and all).
    QByteArray grab(int x, int y, int w, int h)
    {
        xcb_get_image_reply_t *image = xcb_get_image_reply(
            m_c, xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, int16_t(x), int16_t(y), uint16_t(w), uint16_t(h), ~0u),
            nullptr);
        if (!image)
            return {};
        QByteArray bytes(reinterpret_cast<const char *>(xcb_get_image_data(image)), xcb_get_image_data_length(image));
        std::free(image);
        return bytes;
    }

    static int changedPixels(const QByteArray &a, const QByteArray &b)
    {
        const auto *p = reinterpret_cast<const quint32 *>(a.constData());
        const auto *q = reinterpret_cast<const quint32 *>(b.constData());
        int changed = 0;
        for (qsizetype i = 0, n = a.size() / 4; i < n && changed < kChangedPixels; ++i)
            changed += (p[i] & 0xffffff) != (q[i] & 0xffffff);
        return changed;
    }

    static double residentMb(qint64 pid)
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
        return 0;
    }

    static void end(QProcess &p)
    {
        p.terminate();
        if (!p.waitForFinished(3000)) {
            p.kill();
            p.waitForFinished(3000);
        }
        endStrays(kept);
    }

public:
    // The servers this benchmark keeps for all its runs.
    static inline QSet<int> kept;

private:
    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_root = 0;
    bool m_ok = false;
};

// A photo-like picture: gradients and grain, so that it compresses as photos do.
bool writePhoto(const QString &path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int grain = int(random.bounded(24));
            line[x] = qRgb((x * 255 / width + grain) & 0xff, (y * 255 / height + grain) & 0xff, ((x + y) / 16 + grain) & 0xff);
        }
    }
    return image.save(path, "JPEG", 90);
}

struct Pair {
    const char *name;
    QString ours;
    QStringList oursArguments;
    const char *peer;  // the peer's program name
    QStringList peerArguments;
    bool clearCache;   // thumbnails are made afresh each run
};

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Whatever a program leaves behind when it ends comes back here to be ended too.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    const int runs = benchRuns(15);

    VirtualDisplay display;
    if (!display.isRunning()) {
        std::fprintf(stderr, "bench peers: Xvfb is not installed\n");
        return 1;
    }
    Watcher::kept << int(display.processId());
    Watcher watcher(display.name());
    if (!watcher.ok()) {
        std::fprintf(stderr, "bench peers: cannot connect to the X server %s\n", qPrintable(display.name()));
        return 1;
    }

    // The data: a Documents folder of 2,000 files, a 24 MP photo, 500 photos of 6 MP.
    QTemporaryDir root;
    const QString home = root.filePath(QStringLiteral("home"));
    const QString documents = home + QStringLiteral("/Documents");
    const QString photos = home + QStringLiteral("/Pictures/Holiday");
    const QString large = home + QStringLiteral("/Pictures/large.jpg");
    QDir().mkpath(documents);
    QDir().mkpath(photos);
    const char *kinds[] = {"txt", "pdf", "doc", "jpg", "odt", "csv", "png", "mp3"};
    for (int i = 0; i < 2000; ++i) {
        QFile f(QStringLiteral("%1/file %2.%3").arg(documents).arg(i, 4, 10, QLatin1Char('0')).arg(QLatin1String(kinds[i % 8])));
        if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray(100 + i, 'x')) < 0) {
            std::fprintf(stderr, "bench peers: cannot write the documents\n");
            return 1;
        }
    }
    const QString first = photos + QStringLiteral("/photo0000.jpg");
    if (!writePhoto(large, 6000, 4000) || !writePhoto(first, 3000, 2000)) {
        std::fprintf(stderr, "bench peers: cannot write the photos\n");
        return 1;
    }
    for (int i = 1; i < 500; ++i)
        QFile::copy(first, QStringLiteral("%1/photo%2.jpg").arg(photos).arg(i, 4, 10, QLatin1Char('0')));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("OLVANE_HOME", root.filePath(QStringLiteral("olvane")));
    env.insert("OLVANE_DRIVE_C", home);
    env.insert("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")));
    env.insert("XDG_DATA_HOME", root.filePath(QStringLiteral("data")));
    env.insert("XDG_CACHE_HOME", root.filePath(QStringLiteral("cache")));
    usePrivateRuntimeFolder(env, root.filePath(QStringLiteral("runtime")));
    env.insert("DISPLAY", display.name());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("WAYLAND_DISPLAY");
    env.remove("OLVANE_ANNOUNCE_WINDOWS");
    // A session bus of the benchmark's own, as a desktop has: some peers show no window
    // without one.
    std::optional<SessionBus> bus(std::in_place, env);
    if (bus->isRunning()) {
        env.insert("DBUS_SESSION_BUS_ADDRESS", bus->address());
        Watcher::kept << int(bus->processId());
    }
    env.insert("NO_AT_BRIDGE", "1");
    env.insert("GIO_USE_VFS", "local");

    // The photo programs' question of their first start is answered, as it is for a
    // user after that start.
    QSettings(root.filePath(QStringLiteral("config/olvane/registry.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("HKEY_CURRENT_USER/Software/Olvane/Photos/ExplorerVerbs"), QStringLiteral("no"));

    const QString bin = QStringLiteral(OLVANE_BIN_DIR);
    const QList<Pair> pairs = {
        {"peer_kelvey", bin + "/Kelvey", {}, "pcmanfm-qt", {documents}, false},
        {"peer_larrow", bin + "/Larrow", {large}, "qimgv", {large}, true},
        {"peer_pennor", bin + "/Pennor", {photos}, "gthumb", {photos}, true},
        {"peer_vimsey", bin + "/Vimsey", {}, "kolourpaint", {}, false},
        {"peer_dravo", bin + "/Dravo", {}, nullptr, {}, false},
    };
    const QString bare = QCoreApplication::applicationDirPath() + QStringLiteral("/bare_label");
    const QString cache = root.filePath(QStringLiteral("cache"));

    // Pairs named on the command line ("larrow") are the only ones run.
    const QStringList only = QCoreApplication::arguments().mid(1);
    for (const Pair &pair : pairs) {
        if (!only.isEmpty() && !only.contains(QString::fromLatin1(pair.name).mid(5)))
            continue;
        const QString peer = pair.peer ? QStandardPaths::findExecutable(QString::fromLatin1(pair.peer)) : bare;
        const QString peerName = pair.peer ? QString::fromLatin1(pair.peer) : QStringLiteral("a bare Qt window with one label");
        if (peer.isEmpty()) {
            std::printf("bench %s: %s is not installed\n", pair.name, pair.peer);
            continue;
        }
        const QString programs[2] = {pair.ours, peer};
        const QStringList arguments[2] = {pair.oursArguments, pair.peerArguments};
        QList<double> window[2], content[2], memory[2];
        bool failed = false;
        // The first run of each seeds its settings and is not counted.
        for (int round = -1; round < runs && !failed; ++round)
            for (int i = 0; i < 2; ++i) {
                if (pair.clearCache)
                    QDir(cache).removeRecursively();
                const Times t = watcher.run(programs[i], arguments[i], env);
                if (t.window < 0) {
                    std::fprintf(stderr, "bench %s: %s showed no window\n", pair.name, qPrintable(programs[i]));
                    failed = true;
                    break;
                }
                if (round >= 0) {
                    window[i] << t.window;
                    content[i] << t.content;
                    memory[i] << t.memoryMb;
                }
            }
        if (failed)
            continue;
        const double w[2] = {medianOf(window[0]), medianOf(window[1])};
        const double c[2] = {medianOf(content[0]), medianOf(content[1])};
        std::printf("bench %s: ratio %.2f (target <= 1.00) ours %.1f ms peer %.1f ms (window shown; peer %s)\n", pair.name,
                    w[0] / w[1], w[0], w[1], qPrintable(peerName));
        std::printf("bench %s_content: ratio %.2f (target <= 1.00) ours %.1f ms peer %.1f ms (content shown)\n", pair.name,
                    c[0] / c[1], c[0], c[1]);
        std::printf("bench %s_memory: ratio %.2f ours %.0f MB peer %.0f MB\n", pair.name,
                    medianOf(memory[0]) / medianOf(memory[1]), medianOf(memory[0]), medianOf(memory[1]));
        std::fflush(stdout);
    }
    // The bus goes, and whatever it started for the programs with it.
    Watcher::kept.remove(int(bus->processId()));
    bus.reset();
    endStrays(Watcher::kept);
    return 0;
}
