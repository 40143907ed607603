// Programs writing one user database at the same moment, each its own process, 150
// writes each: a write that looks up rows before it writes (the notebook's folder scan,
// a schedule entry written in place) waits its turn behind the others' writes instead
// of being refused, and nothing is written twice or lost.
#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "common/text/DateValues.h"
#include "testutils.h"

#include <QProcess>

#include <memory>
#include <vector>

namespace {

constexpr int kWrites = 150;

struct Writer {
    QString path;  // a path of writerDriver
    QString tag;
};

// What the writer left in the file: its rows, and its rows less the doubles.
std::pair<int, int> stored(const QSqlDatabase &db, const Writer &writer)
{
    QString sql;
    QVariantList values;
    if (writer.path == QLatin1String("labels")) {
        sql = QStringLiteral("SELECT count(*), count(DISTINCT Name) * 20 FROM kid_labels WHERE Name LIKE ?");
        values << writer.tag + QStringLiteral(" *");
    } else if (writer.path == QLatin1String("notebook")) {
        sql = QStringLiteral("SELECT count(*), count(DISTINCT Path) FROM ov_notesdairy1 WHERE Path LIKE ?");
        values << QStringLiteral("/docs/%1/*").arg(writer.tag);
    } else {
        // Written again in place: the later date, once a key.
        sql = QStringLiteral("SELECT count(*), count(DISTINCT frm) FROM OVS_SCHEDULAR WHERE frm LIKE ? AND \"Date\" = ?");
        values << writer.tag + QStringLiteral("*") << text::storedDate(QDate(2027, 3, 17));
    }
    const auto row = db::firstRow(db, sql, values);
    return row ? std::pair{row->value(0).toInt(), row->value(1).toInt()} : std::pair{-1, -1};
}

int expected(const Writer &writer)
{
    return writer.path == QLatin1String("labels") ? kWrites * 20 : kWrites;
}

}  // namespace

Q_DECLARE_METATYPE(QList<Writer>)

class tst_writersTogether : public QObject {
    Q_OBJECT

private slots:
    void noneIsRefusedWithinTheWait_data();
    void noneIsRefusedWithinTheWait();
};

void tst_writersTogether::noneIsRefusedWithinTheWait_data()
{
    QTest::addColumn<QList<Writer>>("writers");
    const Writer labels{"labels", "Dan"};
    const Writer scan{"notebook", "Eve"};
    const Writer otherScan{"notebook", "Fay"};
    const Writer schedule{"schedule", "Gus"};
    QTest::newRow("folder scan beside the label maker") << QList<Writer>{scan, labels};
    QTest::newRow("two folder scans") << QList<Writer>{scan, otherScan};
    QTest::newRow("schedule, folder scan and label maker") << QList<Writer>{schedule, scan, labels};
}

void tst_writersTogether::noneIsRefusedWithinTheWait()
{
    QFETCH(QList<Writer>, writers);
    testing::Sandbox box;
    {
        // The file and its schema made before the writers start, as by a first start.
        const db::DatabasePtr made = db::openUserDatabase();
        QVERIFY(made);
    }
    db::forgetSharedConnections(db::userDatabasePath());
    std::vector<std::unique_ptr<QProcess>> running;
    for (const Writer &writer : writers) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationDirPath() + QStringLiteral("/writerDriver"),
                 {writer.path, writer.tag, QString::number(kWrites)});
        QVERIFY2(p->waitForStarted(10000), qPrintable(p->errorString()));
        running.push_back(std::move(p));
    }
    for (auto &p : running) {
        while (!p->canReadLine() && p->waitForReadyRead(30000)) {
        }
        QCOMPARE(p->readLine().trimmed(), QByteArray("ready"));
    }
    // All begin at once.
    for (auto &p : running) {
        p->write("go\n");
        QVERIFY(p->waitForBytesWritten(10000));
    }
    for (std::size_t i = 0; i < running.size(); ++i) {
        QProcess &p = *running[i];
        QVERIFY(p.waitForFinished(300000));
        const QByteArray out = p.readAllStandardOutput();
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
                 qPrintable(writers[qsizetype(i)].path + QStringLiteral(": ") + QString::fromUtf8(out)));
    }
    const db::DatabasePtr database = db::openUserDatabase();
    QVERIFY(database);
    for (const Writer &writer : writers)
        QCOMPARE(stored(database->sql(), writer), std::pair(expected(writer), expected(writer)));
}

QTEST_GUILESS_MAIN(tst_writersTogether)
#include "tst_writersTogether.moc"
