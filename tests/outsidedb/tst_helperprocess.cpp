// Running a helper program for its answer: what it wrote comes back when it ends by
// itself; one that crashes, outlives the time limit (even with its output closed) or
// writes without end is stopped and reported as such. The test program plays the
// helper itself when started with "--act".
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

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--act") == 0)
        return act(argv[2]);
    QCoreApplication app(argc, argv);
    tst_helperprocess test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_helperprocess.moc"
