#include "LongJob.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace ui {

namespace {

// A job shorter than this shows no dialog: it would only flash.
std::atomic<int> g_showAfterMs{400};
constexpr int kLookMs = 50;
// The bar's steps: a job's own count may pass what the bar takes.
constexpr int kBarSteps = 1000;

}  // namespace

void setLongJobDialogDelay(int ms)
{
    g_showAfterMs = ms;
}

bool runLongJob(QWidget *window, const QString &label, const std::function<void(JobProgress &)> &job)
{
    JobProgress progress;
    QEventLoop loop;
    std::unique_ptr<QThread> thread(QThread::create([&] { job(progress); }));
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);

    QPointer<QProgressDialog> dialog;
    QElapsedTimer clock;
    clock.start();
    const auto look = [&] {
        if (!dialog && !thread->isFinished() && clock.elapsed() >= g_showAfterMs.load() && !progress.cancelled()) {
            dialog = new QProgressDialog(label, QStringLiteral("Cancel"), 0, 0, window);
            dialog->setObjectName(QStringLiteral("longJobProgress"));
            dialog->setWindowModality(Qt::WindowModal);
            dialog->setMinimumDuration(0);
            dialog->setAutoClose(false);
            dialog->setAutoReset(false);
            QObject::connect(dialog, &QProgressDialog::canceled, [&] { progress.cancel(); });
            QObject::connect(dialog, &QDialog::rejected, [&] { progress.cancel(); });
            dialog->show();
            // From now on the dialog keeps the window's controls still: the user's input
            // may flow again, to its Cancel.
            loop.quit();
        }
        if (dialog) {
            const qint64 maximum = progress.maximum();
            dialog->setMaximum(maximum > 0 ? kBarSteps : 0);
            if (maximum > 0)
                dialog->setValue(int(qBound<qint64>(0, progress.value() * kBarSteps / maximum, qint64(kBarSteps))));
        }
    };
    QTimer ticks;
    ticks.setInterval(kLookMs);
    QObject::connect(&ticks, &QTimer::timeout, look);
    ticks.start();
    thread->start();
    look();
    // Until the dialog stands over the window, the user's input waits, so that no
    // control of the window acts while the job works for it.
    if (!dialog)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (dialog && !thread->isFinished())
        loop.exec();
    thread->wait();
    ticks.stop();
    delete dialog;
    return !progress.cancelled();
}

}  // namespace ui
