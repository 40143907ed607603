// Running a helper program for its answer: what it wrote comes back when it ends by
// itself; one that crashes, outlives the time limit (even with its output closed) or
// writes without end is stopped and reported as such; an answer taken in chunks as it
// comes is the same answer, and its reader can stop the helper, also a silent one. The test program plays the helper itself when started
// with "--act".
#include "platform/HelperProcess.h"

#include <QCoreApplication>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

using Outcome = platform::HelperAnswer::Outcome;
Q_DECLARE_METATYPE(Outcome)

namespace {

int act(const std::string &how)
{
    if (how == "answer") {
        std::fputs("first line\nsecond line\n", stdout);
        return 3;
    }
    if (how == "long") {
        // Many writes, so that the answer comes in more than one chunk.
        for (int i = 0; i < 2000; ++i) {
            std::printf("line %d of a long answer\n", i);
            std::fflush(stdout);
        }
        return 0;
    }
    if (how == "flood") {
        const std::string chunk(64 * 1024, 'x');
        for (;;)
            std::fwrite(chunk.data(), 1, chunk.size(), stdout);
    }
    if (how == "silent") {
        std::fclose(stdout);
        for (;;)
            pause();
    }
    if (how == "crash") {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        std::raise(SIGSEGV);
    }
    return 0;
}

}  // namespace

class tst_helperprocess : public QObject {
    Q_OBJECT

private slots:
    void outcomes_data();
    void outcomes();
    void answerInChunks_data();
    void answerInChunks();
    void stoppedByTheReader_data();
    void stoppedByTheReader();
};

void tst_helperprocess::outcomes_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output");
    QTest::newRow("answers and exits") << "answer" << Outcome::Finished << 3 << QByteArray("first line\nsecond line\n");
    QTest::newRow("writes without end") << "flood" << Outcome::TooLong << -1 << QByteArray();
    QTest::newRow("closes its output and stays") << "silent" << Outcome::TimedOut << -1 << QByteArray();
    QTest::newRow("crashes") << "crash" << Outcome::Crashed << -1 << QByteArray();
    QTest::newRow("missing") << "" << Outcome::NotStarted << -1 << QByteArray();
}

void tst_helperprocess::outcomes()
{
    QFETCH(QString, how);
    QFETCH(Outcome, outcome);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    const QString program = how.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/no-such-helper")
                                          : QCoreApplication::applicationFilePath();
    const platform::HelperAnswer answer =
        platform::runHelper(program, {QStringLiteral("--act"), how}, 1000, 1024 * 1024);
    QCOMPARE(answer.outcome, outcome);
    QCOMPARE(answer.exitCode, exitCode);
    QCOMPARE(answer.output, output);
}

void tst_helperprocess::answerInChunks_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<Outcome>("outcome");
    QTest::newRow("short answer") << "answer" << Outcome::Finished;
    QTest::newRow("long answer") << "long" << Outcome::Finished;
    QTest::newRow("writes without end") << "flood" << Outcome::TooLong;
}

void tst_helperprocess::answerInChunks()
{
    QFETCH(QString, how);
    QFETCH(Outcome, outcome);
    const QString program = QCoreApplication::applicationFilePath();
    const QStringList arguments{QStringLiteral("--act"), how};
    constexpr qint64 kLimit = 1024 * 1024;
    const platform::HelperAnswer whole = platform::runHelper(program, arguments, 5000, kLimit);
    QByteArray joined;
    const platform::HelperAnswer inChunks = platform::runHelper(program, arguments, 5000, kLimit,
                                                                [&](QByteArrayView chunk) {
                                                                    joined += chunk;
                                                                    return true;
                                                                });
    QCOMPARE(inChunks.outcome, outcome);
    QCOMPARE(inChunks.exitCode, whole.exitCode);
    QVERIFY(inChunks.output.isEmpty());
    QVERIFY(joined.size() <= kLimit);
    if (outcome == Outcome::Finished)
        QCOMPARE(joined, whole.output);
}

void tst_helperprocess::stoppedByTheReader_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("while it writes") << "flood";
    QTest::newRow("while it is silent") << "silent";
}

// Long before the time limit, the reader's word ends the helper.
void tst_helperprocess::stoppedByTheReader()
{
    QFETCH(QString, how);
    const platform::HelperAnswer answer = platform::runHelper(
        QCoreApplication::applicationFilePath(), {QStringLiteral("--act"), how}, 60000, 1024 * 1024 * 1024,
        [](QByteArrayView) { return false; });
    QCOMPARE(answer.outcome, Outcome::Stopped);
}

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--act") == 0)
        return act(argv[2]);
    QCoreApplication app(argc, argv);
    tst_helperprocess test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_helperprocess.moc"
