/*
 * Calls the utility's shell and frame helpers directly and compares their results with fixed
 * values or with what Qt reports for the same folders. Item lists are built byte by byte in
 * itemList(), so the size rules can be tried at their limits. Where a helper would start a program
 * or ask the user, a testing::Sandbox stands in: a test sets the outcome or queues the answer
 * before the call, then reads what was recorded. The products page is the exception, a real modal
 * window closed by a timer.
 */
#include "common/db/RecordSource.h"
#include "common/db/Recordset.h"
#include "testutils.h"
#include "common/frame/FrmProjectMsg.h"
#include "utility/frame/Module2.h"
#include "utility/frame/explModule.h"

#include <QDir>
#include <QStandardPaths>
#include <QTimer>
#include <QtEndian>

using namespace utility;

class tst_explModule : public QObject {
    Q_OBJECT

private slots:
    void itemIdListSize_data();
    void itemIdListSize();
    void specialFolderItemIdListMatchesItsSize();
    void centredPosition_data();
    void centredPosition();
    void specialFolderPath();
    void runCommandIgnoresFailure();
    void deleteCurrentRecord();
    void promptForTextShowsTheProductsPage();
};

// Each item starts with a two-byte little-endian count that includes those two bytes, so a count
// of 20 is followed by 18 filler bytes. A count of zero ends the list; leaving it out gives a
// buffer that stops without an end mark.
static QByteArray itemList(const QList<int> &counts, bool terminated = true)
{
    QByteArray list;
    for (int c : counts) {
        char head[2];
        qToLittleEndian<quint16>(quint16(c), head);
        list.append(head, 2);
        list.append(QByteArray(qMax(0, c - 2), 'x'));
    }
    if (terminated)
        list.append(2, '\0');
    return list;
}

void tst_explModule::itemIdListSize_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("size");
    // The size includes the terminator: 20 + 14 + 2 = 36.
    QTest::newRow("two items") << itemList({20, 14}) << 36;
    QTest::newRow("terminator only") << itemList({}) << 2;
    // 30000 + 3000 + 2 = 33002 is more than a signed 16-bit number holds, so the result is 0. The
    // next row, 32765 + 2 = 32767, is the largest that fits.
    QTest::newRow("overflow gives 0") << itemList({30000, 3000}) << 0;
    QTest::newRow("just fits") << itemList({32765}) << 32767;
    QTest::newRow("no terminator in buffer") << itemList({20}, false) << 0;
}

void tst_explModule::itemIdListSize()
{
    QFETCH(QByteArray, list);
    QFETCH(int, size);
    QCOMPARE(int(GetItemIdListSize(&list)), size);
    QCOMPARE(int(GetItemIdListSize(nullptr)), 0);
}

void tst_explModule::specialFolderItemIdListMatchesItsSize()
{
    testing::Sandbox sandbox;
    const QByteArray documents = SpecialFolderItemIdList(5);
    QVERIFY(QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    const QByteArray real = SpecialFolderItemIdList(5);
    QCOMPARE(int(GetItemIdListSize(&real)), real.size());
    // The first item's count is two bytes more than the UTF-8 length of the path's first part: for
    // a path under /home that is 2 + 4 = 6.
    QCOMPARE(GetItemIdSize(real, 0), quint16(2 + QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                                       .split('/', Qt::SkipEmptyParts)
                                                       .first()
                                                       .toUtf8()
                                                       .size()));
    const QByteArray controlPanel = SpecialFolderItemIdList(3);
    QCOMPARE(int(GetItemIdListSize(&controlPanel)), controlPanel.size());
    QVERIFY(SpecialFolderItemIdList(33).isEmpty());
    Q_UNUSED(documents);
}

void tst_explModule::centredPosition_data()
{
    QTest::addColumn<double>("screenW");
    QTest::addColumn<double>("screenH");
    QTest::addColumn<double>("w");
    QTest::addColumn<double>("h");
    QTest::addColumn<QPoint>("topLeft");
    // The differences are 6315 and 2415; halved, they lose the remainder and give 3157 and 1207.
    QTest::newRow("even") << 15360.0 << 11520.0 << 9045.0 << 9105.0 << QPoint(3157, 1207);
    QTest::newRow("odd difference drops the remainder") << 1001.0 << 1001.0 << 0.0 << 0.0 << QPoint(500, 500);
    // Sizes are rounded before the division, halves going to the even number: 10.5 becomes 10 and
    // gives 5, 11.5 becomes 12 and gives 6.
    QTest::newRow("half rounds to even first") << 10.5 << 11.5 << 0.0 << 0.0 << QPoint(5, 6);
    // A negative difference is cut towards zero: -3 gives -1 and -1 gives 0.
    QTest::newRow("larger than the screen") << 1000.0 << 1000.0 << 1003.0 << 1001.0 << QPoint(-1, 0);
}

void tst_explModule::centredPosition()
{
    QFETCH(double, screenW);
    QFETCH(double, screenH);
    QFETCH(double, w);
    QFETCH(double, h);
    QFETCH(QPoint, topLeft);
    // The namespace must be written out, because inside the class the bare name means this test
    // slot.
    QCOMPARE(utility::centredPosition(screenW, screenH, w, h), topLeft);
}

void tst_explModule::specialFolderPath()
{
    testing::Sandbox sandbox;
    QCOMPARE(GetSpecialFolderPath(0, 33), QString());
    QCOMPARE(GetSpecialFolderPath(3), QString());  // a virtual folder has no path
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    QCOMPARE(GetSpecialFolderPath(0, 0), QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)));
    QCOMPARE(GetWindowsFolder(), sandbox.programFolder() + "/Windows");
}

void tst_explModule::runCommandIgnoresFailure()
{
    testing::Sandbox sandbox;
    sandbox.shell.succeed = false;
    // Nothing is shown; the caller learns of the failure and decides.
    QVERIFY(!RunCommand("rundll32.exe shell32.dll,Control_RunDLL timedate.cpl"));
    QCOMPARE(sandbox.shell.commandLines.size(), 1);
    QVERIFY(sandbox.prompts.asked.isEmpty());
    sandbox.shell.succeed = true;
    QVERIFY(RunCommand("rundll32.exe shell32.dll,Control_RunDLL timedate.cpl"));
}

void tst_explModule::deleteCurrentRecord()
{
    testing::Sandbox sandbox;
    auto database = db::openUserDatabase();
    QVERIFY(db::execute(database->sql(), "INSERT INTO ov_tooltip VALUES ('ZZ1', 'one')"));
    QVERIFY(db::execute(database->sql(), "INSERT INTO ov_tooltip VALUES ('ZZ2', 'two')"));
    db::RecordSource data(database);
    // The order by Code makes ZZ1 the current record after the refresh, and so the one the
    // deletion is about.
    data.setRecordSource("select * from ov_tooltip where Code like 'ZZ*' order by Code");
    QVERIFY(data.refresh());

    sandbox.prompts.answers.enqueue(platform::Prompts::Answer::No);
    DeleteCurrentRecord(data);
    QCOMPARE(data.recordCount(), 2);
    QCOMPARE(sandbox.prompts.asked[0].text, QStringLiteral("Delete the record ? "));
    QCOMPARE(sandbox.prompts.asked[0].icon, platform::Prompts::Icon::Critical);

    sandbox.prompts.answers.enqueue(platform::Prompts::Answer::Yes);
    DeleteCurrentRecord(data);
    QCOMPARE(data.recordCount(), 1);
    // After the deletion the record that followed, ZZ2, has become the current one.
    QCOMPARE(data.text("Code"), QStringLiteral("ZZ2"));
    QVERIFY(!db::firstRow(database->sql(), "select * from ov_tooltip where Code='ZZ1'"));

    db::RecordSource empty(database);
    empty.setRecordSource("select * from ov_tooltip where Code='none'");
    QVERIFY(empty.refresh());
    // With no record there is no question: the count of prompts stays at the two from above, and
    // no answer is queued for a third.
    DeleteCurrentRecord(empty);
    QCOMPARE(sandbox.prompts.asked.size(), 2);
}

void tst_explModule::promptForTextShowsTheProductsPage()
{
    testing::Sandbox sandbox;
    bool shown = false;
    // PromptForText() does not return while its modal window is open, so the closing step is
    // queued beforehand and runs in that window's event loop. The result is empty, not the default
    // Folder1.
    QTimer::singleShot(0, [&] {
        if (auto *page = qobject_cast<familyframe::FrmProjectMsg *>(QApplication::activeModalWidget())) {
            shown = true;
            page->reject();
        }
    });
    QCOMPARE(PromptForText("Enter New Folder To Create", "New Folder", "Folder1"), QString());
    QVERIFY(shown);
    QVERIFY(sandbox.prompts.asked.isEmpty());
}

QTEST_MAIN(tst_explModule)
#include "tst_explModule.moc"
