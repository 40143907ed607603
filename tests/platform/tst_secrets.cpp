#include "platform/Secrets.h"
#include "testutils.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Whether a library whose file name contains the text is mapped into this process.
bool mapped(const QString &library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && QString::fromLatin1(maps.readAll()).contains(library);
}

}  // namespace

class tst_secrets : public QObject {
    Q_OBJECT

private slots:
    void noStoreAnswersWithoutASession();
    void missingBackEndIsNoStore();
};

// The real store on a machine without a desktop session (no session bus): the back-end
// loads with the first use, finds no store and keeps nothing.
void tst_secrets::noStoreAnswersWithoutASession()
{
    testing::Sandbox sandbox;
    const QDir drive(sandbox.driveC());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(drive.filePath(QStringLiteral("no-bus"))));
    qunsetenv("DISPLAY");
    platform::RealSecrets secrets;
    QVERIFY(!mapped(QStringLiteral("libolvane-secrets")));
    QVERIFY(!secrets.available());
    QVERIFY(mapped(QStringLiteral("libolvane-secrets")));
    QCOMPARE(secrets.write(QStringLiteral("key"), QStringLiteral("secret")), platform::SecretFailure::NotAnswering);
    const platform::SecretRead read = secrets.read(QStringLiteral("key"));
    QVERIFY(!read.secret);
    QCOMPARE(read.failure, platform::SecretFailure::NotAnswering);
}

void tst_secrets::missingBackEndIsNoStore()
{
    testing::Sandbox sandbox;
    QTemporaryDir programs;  // a programs folder without libolvane-secrets.so
    platform::services().setPaths(std::make_unique<platform::Paths>(
        sandbox.programFolder(), sandbox.driveC(), programs.path(), programs.path() + QStringLiteral("/UserFiles")));
    platform::RealSecrets secrets;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^library olvane-secrets: ")));
    QVERIFY(!secrets.available());
    QVERIFY(!secrets.remove(QStringLiteral("key")));
}

QTEST_MAIN(tst_secrets)
#include "tst_secrets.moc"
