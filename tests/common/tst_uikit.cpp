#include "common/ui/Captions.h"
#include "common/ui/HelpTip.h"
#include "common/ui/ListBar.h"
#include "common/ui/Sounds.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "testutils.h"

#include <QEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolBox>

class tst_uikit : public QObject {
    Q_OBJECT

private slots:
    void twips_data();
    void twips();
    void captions_data();
    void captions();
    void toolClicksCarryTheirIds();
    void listBarReportsItemAndGroup();
    void listBarMakesItsPagesWhenShown();
    void helpTipReadsItsCode();
    void actionSoundsLiveInTheProgramFolder();
};

void tst_uikit::twips_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("one pixel") << 15 << 1;
    QTest::newRow("rounds down") << 22 << 1;
    QTest::newRow("rounds up") << 23 << 2;
    QTest::newRow("window") << 9045 << 603;
    QTest::newRow("negative") << -30 << -2;
}

void tst_uikit::twips()
{
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QCOMPARE(ui::twipsToPixels(twips), pixels);
}

void tst_uikit::captions_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("double ampersand") << "Control && Panel" << "Control & Panel";
    QTest::newRow("access key") << "&Open" << "Open";
    QTest::newRow("both") << "&Save && Close" << "Save & Close";
    QTest::newRow("plain") << "Run" << "Run";
    QTest::newRow("trailing single") << "Odd&" << "Odd";
}

void tst_uikit::captions()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(ui::plainCaption(stored), shown);
}

void tst_uikit::toolClicksCarryTheirIds()
{
    ui::ToolBars bar("MenuL");
    bar.addTool("ID_Copy", "Copy");
    bar.addMenuTool("FileM", "File");
    bar.addMenuItem("FileM", "ID_Open", "Open");
    QSignalSpy spy(&bar, &ui::ToolBars::toolClick);
    bar.clickTool("ID_Copy");
    bar.menu("FileM")->actions().first()->trigger();
    bar.clickTool("id_copy");  // IDs are exact
    bar.tool("ID_Copy")->setEnabled(false);
    bar.clickTool("ID_Copy");
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("ID_Copy"));
    QCOMPARE(spy.at(1).at(0).toString(), QStringLiteral("ID_Open"));
}

void tst_uikit::listBarReportsItemAndGroup()
{
    ui::ListBar bar("lBarMain");
    bar.addGroup("Utility", "Utilities");
    bar.addItem("Utility", "Or", "Organizer");
    bar.addItem("Utility", "or", "Other");
    QCOMPARE(bar.itemKeys("Utility"), (QStringList{"Or", "or"}));
    QCOMPARE(bar.itemCaption("Utility", "or"), QStringLiteral("Other"));
    QSignalSpy spy(&bar, &ui::ListBar::itemClick);
    bar.clickItem("Utility", "or");
    bar.clickItem("Utility", "OR");
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("or"));
    QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("Utility"));
}

// A hidden frame's bar answers from what it holds and makes no widgets; shown, its
// pages hold the same groups and items, and clicks and group changes still report.
void tst_uikit::listBarMakesItsPagesWhenShown()
{
    ui::ListBar bar("lBarMain");
    QSignalSpy groups(&bar, &ui::ListBar::groupClick);
    bar.addGroup("g0", "Family");
    bar.addGroup("g1", "Utilities");
    bar.addItem("g1", "Or", "Organizer");
    bar.addItem("g1", "Dv", "Diary");
    bar.addItem("g9", "xx", "Nowhere");
    QVERIFY(!bar.findChild<QToolBox *>());
    QCOMPARE(bar.groupKeys(), (QStringList{"g0", "g1"}));
    QCOMPARE(bar.currentGroup(), QStringLiteral("g0"));
    bar.setCurrentGroup("g1");
    QCOMPARE(bar.currentGroup(), QStringLiteral("g1"));

    bar.show();
    auto *box = bar.findChild<QToolBox *>();
    QVERIFY(box);
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->currentIndex(), 1);
    QCOMPARE(box->itemText(0), QStringLiteral("Family"));
    auto *utilities = bar.findChild<QListWidget *>("g1");
    QVERIFY(utilities);
    QCOMPARE(utilities->count(), 2);
    QCOMPARE(utilities->item(1)->text(), QStringLiteral("Diary"));

    bar.addItem("g0", "Hb", "Hobbies");  // after the pages are made
    QCOMPARE(bar.findChild<QListWidget *>("g0")->count(), 1);
    QSignalSpy items(&bar, &ui::ListBar::itemClick);
    emit utilities->itemClicked(utilities->item(1));
    QCOMPARE(items.count(), 1);
    QCOMPARE(items.at(0).at(0).toString(), QStringLiteral("Dv"));
    box->setCurrentIndex(0);
    QCOMPARE(bar.currentGroup(), QStringLiteral("g0"));
    QCOMPARE(groups.last().at(0).toString(), QStringLiteral("g0"));

    bar.clear();
    QCOMPARE(box->count(), 0);
    QCOMPARE(bar.groupCount(), 0);
    QVERIFY(bar.currentGroup().isEmpty());
}

void tst_uikit::helpTipReadsItsCode()
{
    testing::Sandbox sandbox;
    QPushButton button;
    button.setToolTip("before");
    db::DatabasePtr opened;
    ui::attachHelpTip(&button, "UTL0029", [&](const db::DatabasePtr &d) { opened = d; });
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&button, &enter);
    QVERIFY(opened);
    QVERIFY(button.toolTip().startsWith("Windows Utility"));

    QPushButton unknown;
    unknown.setToolTip("kept");
    ui::attachHelpTip(&unknown, "NOPE000");
    QApplication::sendEvent(&unknown, &enter);
    QCOMPARE(unknown.toolTip(), QStringLiteral("kept"));
}

void tst_uikit::actionSoundsLiveInTheProgramFolder()
{
    testing::Sandbox sandbox;
    ui::playActionSound(ui::ActionSound::Delete);
    ui::playActionSound(ui::ActionSound::Save);
    QCOMPARE(sandbox.sound.played.size(), 2);
    QCOMPARE(sandbox.sound.played[0], sandbox.programFolder() + "/UserFiles/Misc/sound/Del.wav");
    QVERIFY(QFile::exists(sandbox.sound.played[1]));
}

QTEST_MAIN(tst_uikit)
#include "tst_uikit.moc"
