// The organizer's preview of an Access file: its table list, also for the forms that
// mdbtools reads though older checks turned them away, and a clear line for a file that
// stops the reader, with the window going on.
#include "AccessFixtures.h"
#include "testutils.h"
#include "utility/frame/MDIForm1.h"
#include "utility/organizer/frmExpl.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTextEdit>

using utility::MDIForm1;

using namespace accessfixtures;

class tst_accesspreview : public QObject {
    Q_OBJECT

private slots:
    void tableList_data();
    void tableList();
};

void tst_accesspreview::tableList_data()
{
    const QByteArray jet3 = realFile(QStringLiteral("testV1997.mdb"));
    const QByteArray access2007 = realFile(QStringLiteral("testV2007.accdb"));
    QVERIFY(!jet3.isEmpty() && !access2007.isEmpty());
    const QString heading = QStringLiteral("Table Name \t\tTotal Record\n\n");
    const QString fourTables = heading + QStringLiteral("Table1\t\t2\nTable2\t\t0\nTable3\t\t0\nTable4\t\t0");

    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("text");
    QTest::newRow("Access 2007") << access2007 << fourTables;
    QTest::newRow("Access 2010") << asAccess2010(access2007) << fourTables;
    QTest::newRow("obfuscated Jet 3") << obfuscated(jet3, 0x2468ace0) << fourTables;
    // A file named as Access that the reader turns away is said to be unreadable too.
    QTest::newRow("no Access database") << QByteArray("Name;Phone\nAnn;555\n")
                                        << heading + QStringLiteral("\"family.accdb\" cannot be read; the file may be damaged.");
    QTest::newRow("damaged") << flipped(access2007, 0x2037)
                             << heading + QStringLiteral("\"family.accdb\" cannot be read; the file may be damaged.");
}

void tst_accesspreview::tableList()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    testing::Sandbox sandbox;
    const QString path = QDir(sandbox.driveC()).filePath(QStringLiteral("family.accdb"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    file.close();

    {
        utility::frmExpl w;
        w.show();
        w.FilePro(path);
        auto *rtfText = testing::control<QTextEdit>(&w, "rtfText");
        QVERIFY(rtfText);
        QVERIFY(!rtfText->isHidden());
        QCOMPARE(rtfText->toPlainText(), text);
        QVERIFY(!testing::control<QPushButton>(&w, "cmdOpenWith")->isHidden());
        QVERIFY(sandbox.prompts.asked.isEmpty());
    }
    MDIForm1::destroyInstance();
}

QTEST_MAIN(tst_accesspreview)
#include "tst_accesspreview.moc"
