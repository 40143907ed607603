/*
 * Saves documents with richtext::saveRtfFile, loads them with loadRtfFile and checks what is left
 * on disk and in the document after success and after failure. Every test works on paths from its
 * own Sandbox. The helpers contents and writeFile go around the code under test, so a file's bytes
 * are prepared and examined independently. The last test lowers a limit of the whole process and
 * has to put it back before it judges the result.
 */
#include "testutils.h"
#include "docprobe.h"

#include "common/richtext/RtfFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

#include <csignal>
#include <sys/resource.h>

namespace {

// A file that cannot be opened gives the same empty array as an empty one, so callers compare with
// bytes that are not empty.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY and QCOMPARE return from this helper alone: a failure is recorded, but the calling test
// runs on.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), data.size());
}

}  // namespace

class TestRtfFiles : public QObject {
    Q_OBJECT

private slots:
    void savesAndLoads();
    void saveReplacesTheWholeFile();
    void loadRefuses_data();
    void loadRefuses();
    void saveRefusesAFolder();
    void failedSaveKeepsTheOldFile();
};

void TestRtfFiles::savesAndLoads()
{
    testing::Sandbox sandbox;
    const QString path = sandbox.file(QStringLiteral("Notes/letter.rtf"));
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(QString::fromUtf8("Dear Zoë,"));
    cursor.insertBlock();
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("thanks"), bold);

    QString error;
    QVERIFY2(richtext::saveRtfFile(path, doc, &error), qPrintable(error));
    QVERIFY(richtext::looksLikeRtf(contents(path)));

    QTextDocument loaded;
    loaded.setPlainText(QStringLiteral("whatever was shown before"));
    QVERIFY2(richtext::loadRtfFile(path, &loaded, &error), qPrintable(error));
    QCOMPARE(probe::paragraphs(loaded), (QStringList{QString::fromUtf8("Dear Zoë,"), "thanks"}));
    QCOMPARE(probe::property(loaded, "thanks", "bold"), QVariant(true));
    // A freshly loaded document has to count as unchanged, although filling it edits it.
    QVERIFY(!loaded.isModified());
}

void TestRtfFiles::saveReplacesTheWholeFile()
{
    testing::Sandbox sandbox;
    const QString path = sandbox.file(QStringLiteral("note.rtf"));
    // The old file is far longer than the new one, so old bytes left behind the new text would
    // show up as "xxxx".
    writeFile(path, QByteArray(100000, 'x'));
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("short"));
    QVERIFY(richtext::saveRtfFile(path, doc));
    const QByteArray saved = contents(path);
    QVERIFY(saved.startsWith("{\\rtf1"));
    QVERIFY(!saved.contains("xxxx"));
}

void TestRtfFiles::loadRefuses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("data");  // written to the file unless empty
    QTest::addColumn<QString>("message");

    QTest::newRow("missing file") << "missing.rtf" << QByteArray() << "Cannot open";
    QTest::newRow("plain text") << "notes.rtf" << QByteArray("Dear John,\r\n") << "is not a rich text file";
    // The expected message is empty, which contains() accepts for every error, so loadRefuses also
    // checks that the error is not empty.
    QTest::newRow("folder") << "folder.rtf" << QByteArray() << "";
}

void TestRtfFiles::loadRefuses()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, data);
    QFETCH(QString, message);
    testing::Sandbox sandbox;
    const QString path = sandbox.file(name);
    if (!data.isEmpty())
        writeFile(path, data);
    if (name == u"folder.rtf")
        QVERIFY(QDir().mkpath(path));

    QTextDocument doc;
    doc.setPlainText(QStringLiteral("kept"));
    QString error;
    QVERIFY(!richtext::loadRtfFile(path, &doc, &error));
    QVERIFY2(error.contains(message), qPrintable(error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(doc.toPlainText(), QStringLiteral("kept"));
}

void TestRtfFiles::saveRefusesAFolder()
{
    testing::Sandbox sandbox;
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("new"));
    const QString folder = sandbox.file(QStringLiteral("letters.rtf"));
    QVERIFY(QDir().mkpath(folder));
    // The file inside shows that the refused save neither replaces nor empties the folder.
    writeFile(folder + QStringLiteral("/inside.txt"), "inside");
    QString error;
    QVERIFY(!richtext::saveRtfFile(folder, doc, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(contents(folder + QStringLiteral("/inside.txt")), QByteArray("inside"));
}

void TestRtfFiles::failedSaveKeepsTheOldFile()
{
    testing::Sandbox sandbox;
    const QString path = sandbox.file(QStringLiteral("old.rtf"));
    const QByteArray old = "{\\rtf1 the old letter}";
    writeFile(path, old);
    QTextDocument doc;
    doc.setPlainText(QString(200000, u'n'));

    // The disk fills up halfway: files may grow no further than 4 KB while saving.
    // (Folder permissions would not stop a test run as root; this limit does.)
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when a write passes the limit; once ignored, it lets the
    // write fail with an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit goes down. With the hard limit unchanged, the process may raise it again
    // afterwards.
    small.rlim_cur = 4096;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool ok = richtext::saveRtfFile(path, doc, &error);
    // Restored before the checks, since a failing QVERIFY returns at once and would leave the
    // limit on the rest of the process.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!ok);
    QVERIFY(error.contains(QStringLiteral("old.rtf")));
    QCOMPARE(contents(path), old);
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList{"old.rtf"});  // no leftovers
}

QTEST_MAIN(TestRtfFiles)
#include "tst_rtffiles.moc"
