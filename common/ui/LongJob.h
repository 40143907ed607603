#pragma once

#include <QString>

#include <atomic>
#include <functional>

class QWidget;

namespace ui {

// What a long job sees of the window that waits for it: whether the user cancelled,
// and where to tell how far it has come. Safe to use from the job's thread.
class JobProgress {
public:
    bool cancelled() const { return m_cancelled.load(std::memory_order_relaxed); }
    // The steps of the whole job; 0 while they are not known (the bar then only moves).
    void setMaximum(qint64 steps) { m_maximum.store(steps, std::memory_order_relaxed); }
    void setValue(qint64 done) { m_value.store(done, std::memory_order_relaxed); }

    qint64 maximum() const { return m_maximum.load(std::memory_order_relaxed); }
    qint64 value() const { return m_value.load(std::memory_order_relaxed); }
    void cancel() { m_cancelled.store(true, std::memory_order_relaxed); }

private:
    std::atomic<bool> m_cancelled{false};
    std::atomic<qint64> m_maximum{0};
    std::atomic<qint64> m_value{0};
};

// Runs job on a thread of its own while the window waits for it, its events going on,
// so that it stays drawn. When the job takes more than a moment, a progress dialog over
// the window ("longJobProgress", labelled label, with a Cancel button) shows how far it
// has come and keeps the window's other controls from acting meanwhile; its Cancel, its
// close box and Esc ask the job to stop. False when the user cancelled; the job has
// ended either way. The job touches no widget.
bool runLongJob(QWidget *window, const QString &label, const std::function<void(JobProgress &)> &job);

// How long a job runs before its dialog comes up (400 ms); a test that plays the
// user's part with the dialog has it come at once.
void setLongJobDialogDelay(int ms);

}  // namespace ui
