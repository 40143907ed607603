// The launcher driven through its buttons: the programs each one starts, the message
// for one that cannot start or that ends at once, the two columns, the one executive
// desktop and closing.
#include "testutils.h"

#include "launcher/frame/FrmLauncher.h"

#include "common/desktop/Form17.h"
#include "launcher/labelmaker/Combine.h"
#include "platform/Paths.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

using launcher::FrmLauncher;

// Each test makes a Sandbox before it makes the window, so the window is destroyed first and the
// box outlives all it records. Clicks go in as real mouse events. The results are read from
// box.shell.programs for what was started, from box.prompts.asked for what was said, and from the
// windows themselves.
class tst_FrmLauncher : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data, and runs the test once
    // for each row filled in there.
    void buttonsStartTheirPrograms_data();
    void buttonsStartTheirPrograms();
    void programThatCannotStart();
    void programThatEndsAtOnce_data();
    void programThatEndsAtOnce();
    void twoColumns();
    void oneDesktopBesideTheBoard();
    void labelButtonsOpenTheLabelMaker_data();
    void labelButtonsOpenTheLabelMaker();
};

// Captions are compared whole, so the double spaces in "Olvane  Ticker Calculator" and "Olvane
// Quick Conversion" count. The program names keep their leading backslash and their case, as in
// "\\Mertle.Exe".
void tst_FrmLauncher::buttonsStartTheirPrograms_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("program");
    const struct {
        const char *button, *caption, *program;
    } rows[] = {
        {"CmdPicBrowser", "Olvane Photo Browser", "\\Pennor.exe"},
        {"CmdMergePic", "Olvane Merge Picture", "\\Saltro.exe"},
        {"CmdPicDraw", "Olvane Picture Draw", "\\Vimsey.exe"},
        {"CmdContacts", "Olvane Contact Brief View", "\\Haskel.exe"},
        {"CmdFinRecord", "Olvane Financial Record", "\\Mertle.Exe"},
        {"CmdTask", "Olvane Zuvi", "\\Zuvi.exe"},
        {"CmdTaskView", "Olvane Task Viewer", "\\TaskViewer.exe"},
        {"CmdWeekTimeTab", "Weekly Time Table", "\\Tolvern.exe"},
        {"CmCrockery", "Olvane Crockery", "\\Crandle.exe"},
        {"CmdHomeInv1", "Sornet", "\\Sornet.exe"},
        {"CmdMakeup", "Olvane Makeup", "\\Pellow.exe"},
        {"CmdCalculator", "Olvane  Ticker Calculator", "\\Calculator.exe"},
        {"CmdInterest", "Olvane Interest Calculator", "\\Interest.exe"},
        {"CmdQuillon", "Date Difference Calculator", "\\Quillon.exe"},
        {"CmdConversion", "Olvane Conversion", "\\Conversion.exe"},
        {"CmdQuick", "Olvane  Quick Conversion", "\\Conversion1.exe"},
        {"CmdKelvey", "Olvane File Manager", "\\Kelvey.exe"},
        {"CmdControlPnl", "Olvane Windows Utility", "\\Dravo.exe"},
    };
    // The button's object name is also the row's name, so a failure says which button it was.
    for (const auto &r : rows)
        QTest::newRow(r.button) << r.button << r.caption << r.program;
}

void tst_FrmLauncher::buttonsStartTheirPrograms()
{
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(QString, program);
    testing::Sandbox box;
    FrmLauncher w;
    w.show();
    auto *b = testing::control<QPushButton>(&w, button);
    // Stops here if no such button is found, before the pointer is used.
    QVERIFY(b);
    QCOMPARE(b->text(), caption);
    QVERIFY(!b->icon().isNull());
    // Twice: a further copy each time, with no command line.
    QTest::mouseClick(b, Qt::LeftButton);
    QTest::mouseClick(b, Qt::LeftButton);
    // For CmdTask the expected record is {"\\Zuvi.exe", no arguments}, twice. A third start, a
    // single one or any argument makes the lists differ.
    const QPair<QString, QStringList> start{program, {}};
    QCOMPARE(box.shell.programs, (QList<QPair<QString, QStringList>>{start, start}));
    // A start that works says nothing, and the launcher stays open behind it.
    QVERIFY(box.prompts.asked.isEmpty());
    QVERIFY(w.isVisible());
}

void tst_FrmLauncher::programThatCannotStart()
{
    testing::Sandbox box;
    // Set before the click, as the shell's answer decides whether a message follows.
    box.shell.succeed = false;
    FrmLauncher w;
    w.show();
    QTest::mouseClick(testing::control<QPushButton>(&w, "CmdCalculator"), Qt::LeftButton);
    // The message is there as soon as the click returns, so no waiting is needed. A wrong count
    // also ends the test here, before first() could be called on an empty list.
    QCOMPARE(box.prompts.asked.size(), 1);
    const auto &asked = box.prompts.asked.first();
    // The message names the program with single spaces, although the button's caption has two
    // after "Olvane".
    QVERIFY2(asked.text.contains("Olvane Ticker Calculator") && asked.text.contains("Calculator.exe"),
             qPrintable(asked.text));
    QCOMPARE(asked.title, QStringLiteral("Olvane Pocketry Rivuzazo"));
    QCOMPARE(asked.icon, platform::Prompts::Icon::Exclamation);
    QVERIFY(w.isVisible());
}

// A real program, started through the system's own shell, that ends as soon as it
// starts: said once it has ended, with why.
void tst_FrmLauncher::programThatEndsAtOnce_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("why");
    // The script's status must reach the message as a number: "exit 3" has to give "exit status
    // 3".
    QTest::newRow("error status") << QByteArray("exit 3") << "exit status 3";
    // In sh, $$ is the script's own process id, so the script kills itself with a signal and the
    // message must speak of a crash, not a status.
    QTest::newRow("crash") << QByteArray("kill -SEGV $$") << "crash";
}

void tst_FrmLauncher::programThatEndsAtOnce()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, why);
    testing::Sandbox box;
    // The programs beside this one: a Calculator that fails at once.
    QTemporaryDir programs;
    // The file has no extension, while the message checked below still names Calculator.exe.
    QFile calculator(programs.filePath("Calculator"));
    QVERIFY(calculator.open(QIODevice::WriteOnly));
    calculator.write("#!/bin/sh\n" + script + "\n");
    // Closing writes out the buffered script, and Linux refuses to execute a file that is still
    // open for writing.
    calculator.close();
    // setPermissions replaces the whole set, so reading is named along with executing: sh has to
    // read the script it runs.
    QVERIFY(calculator.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    platform::Services &services = platform::services();
    // The paths go in first because the RealShell below is built from services.paths(). The box's
    // prompts stay in place and still collect the message.
    services.setPaths(std::make_unique<platform::Paths>(box.programFolder(), box.driveC(), programs.path(),
                                                        testing::binDir() + "/UserFiles"));
    services.setShell(std::make_unique<platform::RealShell>(services.paths()));
    FrmLauncher w;
    w.show();
    QTest::mouseClick(testing::control<QPushButton>(&w, "CmdCalculator"), Qt::LeftButton);
    // The program ends in its own time, after the click has returned, so this runs the event loop
    // until the message comes or the wait runs out.
    QTRY_COMPARE(box.prompts.asked.size(), 1);
    const auto &asked = box.prompts.asked.first();
    QVERIFY2(asked.text.contains("Olvane Ticker Calculator") && asked.text.contains("Calculator.exe")
                 && asked.text.contains(why),
             qPrintable(asked.text));
    QCOMPARE(asked.title, QStringLiteral("Olvane Pocketry Rivuzazo"));
    QCOMPARE(asked.icon, platform::Prompts::Icon::Exclamation);
    QVERIFY(w.isVisible());
}

void tst_FrmLauncher::twoColumns()
{
    testing::Sandbox box;
    FrmLauncher w;
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Olvane Pocketry Rivuzazo"));
    QCOMPARE(testing::control<QLabel>(&w, "Label1")->text(), QStringLiteral("Rivuzazo"));
    const auto buttons = [&w](const QStringList &names) {
        QList<QPushButton *> column;
        for (const QString &name : names)
            column << testing::control<QPushButton>(&w, name);
        return column;
    };
    const QList<QPushButton *> left = buttons({"CmdPicBrowser", "CmdMergePic", "CmdPicDraw", "CmdContacts",
                                               "CmdAddLabel", "CmdCustomLabl", "CmdNotebookLabel", "CmdFinRecord",
                                               "CmdTask", "CmdTaskView", "CmdWeekTimeTab", "CmCrockery",
                                               "CmdHomeInv1", "CmdMakeup"});
    const QList<QPushButton *> right = buttons({"CmdDesktop", "CmdCalculator", "CmdInterest", "CmdQuillon",
                                                "CmdConversion", "CmdQuick", "CmdKelvey", "CmdControlPnl"});
    // Checked before the loops below use the pointers.
    QVERIFY(!left.contains(nullptr) && !right.contains(nullptr));
    for (const QList<QPushButton *> &column : {left, right}) {
        for (int i = 0; i < column.size(); ++i) {
            QPushButton *b = column[i];
            // geometry() is in the parent's coordinates, so comparing it with w.rect() takes the
            // buttons to be direct children of the window.
            QVERIFY2(b->isVisible() && w.rect().contains(b->geometry()), qPrintable(b->objectName()));
            QCOMPARE(b->size(), left[0]->size());
            QCOMPARE(b->x(), column[0]->x());
            // QRect's bottom() is top + height - 1, so buttons may touch but not overlap: one at y
            // 10 with height 20 ends at 29, and the next may start at 30.
            if (i > 0)
                QVERIFY(b->y() > column[i - 1]->geometry().bottom());
        }
    }
    // One pair is enough, since the loops have shown each column to share one x and all buttons
    // one size.
    QVERIFY(right[0]->x() > left[0]->geometry().right());
    QTest::mouseClick(testing::control<QPushButton>(&w, "CmdClose"), Qt::LeftButton);
    QVERIFY(!w.isVisible());
}

void tst_FrmLauncher::oneDesktopBesideTheBoard()
{
    testing::Sandbox box;
    FrmLauncher w;
    w.show();
    auto *CmdDesktop = testing::control<QPushButton>(&w, "CmdDesktop");
    QVERIFY(CmdDesktop);
    // No desktop exists until its button is first clicked.
    QVERIFY(!w.desktop());
    QTest::mouseClick(CmdDesktop, Qt::LeftButton);
    desk::Form17 *desktop = w.desktop();
    QVERIFY(desktop && desktop->isVisible());
    auto *dxColorBtn1 = testing::control<QPushButton>(desktop, "dxColorBtn1");
    QVERIFY(dxColorBtn1);
    // Without a parent the desktop does not close with the board, which the later steps rely on.
    QVERIFY(!desktop->isModal() && !desktop->parentWidget());
    QVERIFY(w.isEnabled() && !QApplication::activeModalWidget());
    QTest::mouseClick(CmdDesktop, Qt::LeftButton);
    QCOMPARE(w.desktop(), desktop);
    // topLevelWidgets() lists hidden windows too, so a second desktop made but not shown would
    // also be counted.
    const QWidgetList windows = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(windows.begin(), windows.end(), [](QWidget *t) { return qobject_cast<desk::Form17 *>(t); }),
             1);
    // Closing the board leaves the desktop open; shown again after its own close, it is
    // the same window, loaded afresh.
    QTest::mouseClick(testing::control<QPushButton>(&w, "CmdClose"), Qt::LeftButton);
    QVERIFY(!w.isVisible() && desktop->isVisible());
    // This button closes the desktop. The window is only hidden, so both pointers stay good for
    // the checks that follow.
    QTest::mouseClick(dxColorBtn1, Qt::LeftButton);
    QVERIFY(!desktop->isVisible());
    w.show();
    QTest::mouseClick(CmdDesktop, Qt::LeftButton);
    QCOMPARE(w.desktop(), desktop);
    QVERIFY(desktop->isVisible() && dxColorBtn1->isVisible());
}

void tst_FrmLauncher::labelButtonsOpenTheLabelMaker_data()
{
    // kind is the object name of the radio button that must already be chosen when the label maker
    // opens.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("heading");
    QTest::newRow("address") << "CmdAddLabel" << "Option3" << "Address Label";
    QTest::newRow("notebook") << "CmdNotebookLabel" << "Option4" << "Notebook Label";
    QTest::newRow("custom") << "CmdCustomLabl" << "Option5" << "Custom Label";
}

void tst_FrmLauncher::labelButtonsOpenTheLabelMaker()
{
    QFETCH(QString, button);
    QFETCH(QString, kind);
    QFETCH(QString, heading);
    testing::Sandbox box;
    FrmLauncher w;
    w.show();
    QString seenHeading;
    bool kindChosen = false;
    bool modal = false;
    // Queued before the click because the label maker is modal: the click does not return until it
    // closes, and the timer fires inside the maker's own event loop.
    QTimer::singleShot(0, [&] {
        auto *maker = qobject_cast<launcher::Combine *>(QApplication::activeModalWidget());
        // A failure here leaves only the lambda. The flags then keep their false values, and the
        // checks after the click fail as well.
        QVERIFY(maker);
        modal = maker->isModal();
        seenHeading = testing::control<QLabel>(maker, "Label14")->text();
        kindChosen = testing::control<QRadioButton>(maker, kind)->isChecked();
        // Closes the maker, without which the click below would never return.
        QTest::mouseClick(testing::control<QPushButton>(maker, "SSCommand5"), Qt::LeftButton);
    });
    QTest::mouseClick(testing::control<QPushButton>(&w, button), Qt::LeftButton);
    QVERIFY(modal);
    QVERIFY(kindChosen);
    QCOMPARE(seenHeading, heading);
    QVERIFY(!QApplication::activeModalWidget());
    // The label maker opens within the launcher, so the shell is not asked to start anything.
    QVERIFY(box.shell.programs.isEmpty());
}

// Makes the QApplication that widgets need, then runs the slots. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_FrmLauncher)
#include "tst_FrmLauncher.moc"
