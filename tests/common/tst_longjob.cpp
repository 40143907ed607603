// A long job run away from the window: a short one shows no dialog and ends as it
// should; a long one shows its progress dialog over the window, and the dialog's
// Cancel, close box or Esc stop the job, the caller hearing that it was cancelled.
#include "common/ui/LongJob.h"
#include "testutils.h"

#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <thread>

class tst_longjob : public QObject {
    Q_OBJECT

private slots:
    void shortJobShowsNothing();
    void dialogStopsTheJob_data();
    void dialogStopsTheJob();
};

void tst_longjob::shortJobShowsNothing()
{
    QWidget window;
    window.show();
    int answer = 0;
    QVERIFY(ui::runLongJob(&window, QStringLiteral("Adding"), [&](ui::JobProgress &) { answer = 42; }));
    QCOMPARE(answer, 42);
    QVERIFY(!window.findChild<QProgressDialog *>());
}

void tst_longjob::dialogStopsTheJob_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Esc") << "escape";
    QTest::newRow("close box") << "close";
}

void tst_longjob::dialogStopsTheJob()
{
    QFETCH(QString, how);
    ui::setLongJobDialogDelay(0);
    QWidget window;
    window.show();
    bool sawDialog = false;
    QTimer user;
    user.setInterval(10);
    connect(&user, &QTimer::timeout, [&] {
        auto *dialog = window.findChild<QProgressDialog *>(QStringLiteral("longJobProgress"));
        if (!dialog || !dialog->isVisible())
            return;
        sawDialog = true;
        QVERIFY(dialog->labelText().contains(QStringLiteral("Counting")));
        if (how == QLatin1String("cancel"))
            dialog->findChild<QPushButton *>()->click();
        else if (how == QLatin1String("escape"))
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->close();
    });
    user.start();
    std::atomic<bool> ended{false};
    const bool finished = ui::runLongJob(&window, QStringLiteral("Counting..."), [&](ui::JobProgress &job) {
        job.setMaximum(1000);
        for (int i = 0; !job.cancelled(); i = (i + 1) % 1000) {
            job.setValue(i);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ended = true;
    });
    ui::setLongJobDialogDelay(400);
    QVERIFY(sawDialog);
    QVERIFY(!finished);
    QVERIFY(ended);
    QVERIFY(!window.findChild<QProgressDialog *>());
}

QTEST_MAIN(tst_longjob)
#include "tst_longjob.moc"
