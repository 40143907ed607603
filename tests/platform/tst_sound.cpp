/*
 * Checks that the audio libraries are loaded by the first sound that can be played, not before,
 * and that a missing back end leaves the caller undisturbed. The tests write small wave files to
 * the sandbox's C drive and play them through RealSound. Loading is observed from outside, by
 * searching this process's memory map for library names.
 */
#include "platform/Sound.h"
#include "testutils.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// A tenth of a second of silence, mono 16-bit.
bool writeWave(const QString &path)
{
    const quint32 rate = 8000;
    const QByteArray samples(1600, '\0');
    QByteArray wave;
    QDataStream out(&wave, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size leaves out its own first eight bytes: 36 bytes of headers plus 1600 of samples
    // gives 1636, in a file of 1644.
    out << quint32(36 + samples.size());
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << rate << quint32(rate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples.size());
    out.writeRawData(samples.constData(), int(samples.size()));
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(wave) == wave.size();
}

// Whether a library whose file name contains the text is mapped into this process.
bool mapped(const QString &library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && QString::fromLatin1(maps.readAll()).contains(library);
}

}  // namespace

class tst_sound : public QObject {
    Q_OBJECT

private slots:
    // A loaded library may stay mapped, so this test needs a process that has played nothing yet;
    // Qt Test runs slots in the order declared.
    void audioLibrariesLoadWithTheFirstSound();
    void missingBackEndIsSilent();
};

void tst_sound::audioLibrariesLoadWithTheFirstSound()
{
    testing::Sandbox sandbox;
    const QDir drive(sandbox.driveC());
    // No sound server of this machine is reached: the run is the same with audio or without.
    qputenv("PULSE_SERVER", QFile::encodeName(drive.filePath(QStringLiteral("no-sound-server"))));
    const QString ding = drive.filePath(QStringLiteral("ding.wav"));
    const QString chime = drive.filePath(QStringLiteral("chime.wav"));
    QVERIFY(writeWave(ding));
    QVERIFY(writeWave(chime));

    // Without this check, a test program that itself linked the library would blur what the later
    // ones show.
    QVERIFY(!mapped(QStringLiteral("libQt6Multimedia")));
    platform::RealSound sound;
    sound.play(drive.filePath(QStringLiteral("no such sound.wav")));
    QVERIFY(!mapped(QStringLiteral("libolvane-sound")));
    QVERIFY(!mapped(QStringLiteral("libQt6Multimedia")));

    sound.play(ding);
    QVERIFY(mapped(QStringLiteral("libolvane-sound")));
    QVERIFY(mapped(QStringLiteral("libQt6Multimedia")));
    QCoreApplication::processEvents();
    sound.play(chime);
    sound.play(ding);
    QCoreApplication::processEvents();
}

void tst_sound::missingBackEndIsSilent()
{
    testing::Sandbox sandbox;
    const QString ding = QDir(sandbox.driveC()).filePath(QStringLiteral("ding.wav"));
    QVERIFY(writeWave(ding));
    QTemporaryDir programs;  // a programs folder without libolvane-sound.so
    platform::services().setPaths(std::make_unique<platform::Paths>(
        sandbox.programFolder(), sandbox.driveC(), programs.path(), programs.path() + QStringLiteral("/UserFiles")));

    platform::RealSound sound;
    // The test fails if no such warning arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^library olvane-sound: ")));
    sound.play(ding);
    sound.play(ding);
    QVERIFY(sandbox.prompts.asked.isEmpty());
}

QTEST_MAIN(tst_sound)
#include "tst_sound.moc"
