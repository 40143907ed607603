// The photo programs' module: the name prompt and its window.
#include "common/ui/frmInput.h"
#include "common/photoviewer/photoModule.h"
#include "testutils.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

// Drives the text prompt the way a user would, since PromptForText returns only once its window
// has gone. Each case queues a zero-delay timer first; its callback runs while the prompt is up,
// finds the window as the active modal widget, fills in the field and presses a button or closes
// it. What the callback saw goes into local variables, which are checked together with the
// returned text after the call.
class tst_photoModule : public QObject {
    Q_OBJECT

private slots:
    void promptForText_data();
    void promptForText();
    void blanksKeepThePromptOpen();
};

void tst_photoModule::promptForText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("action");  // save, cancel, close
    QTest::addColumn<QString>("result");
    QTest::newRow("saved") << "Beach" << "save" << "Beach";
    QTest::newRow("blanks kept") << "  Beach " << "save" << "  Beach ";
    QTest::newRow("cancelled") << "Beach" << "cancel" << "";
    QTest::newRow("closed") << "Beach" << "close" << "";
}

void tst_photoModule::promptForText()
{
    QFETCH(QString, typed);
    QFETCH(QString, action);
    QFETCH(QString, result);
    testing::Sandbox box;
    QString caption;
    QString prompt;
    // Starts as something other than the expected empty text, so the last comparison also shows
    // that the callback ran and read the field.
    QString startText = "?";
    // Must be queued before the prompt opens, because the call below blocks. The captures by
    // reference stay valid for the same reason: this function is still waiting when the callback
    // runs. A failed QVERIFY in here leaves only the callback.
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<ui::frmInput *>(QApplication::activeModalWidget());
        QVERIFY(w);
        caption = w->windowTitle();
        prompt = testing::control<QLabel>(w, "lblPrompt")->text();
        startText = testing::control<QLineEdit>(w, "Text1")->text();
        testing::control<QLineEdit>(w, "Text1")->setText(typed);
        if (action == "save")
            testing::control<QPushButton>(w, "SSCommand2")->click();
        else if (action == "cancel")
            testing::control<QPushButton>(w, "SSCommand8")->click();
        else
            w->close();
    });
    QCOMPARE(photoviewer::PromptForText("Enter New FileName", "Rename File", "default"), result);
    QCOMPARE(caption, QStringLiteral("Olvane Photos"));
    QCOMPARE(prompt, QStringLiteral("Enter New FileName"));
    // The field opens empty even though "default" was passed as the third argument.
    QCOMPARE(startText, QString());
}

void tst_photoModule::blanksKeepThePromptOpen()
{
    testing::Sandbox box;
    bool stillOpen = false;
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<ui::frmInput *>(QApplication::activeModalWidget());
        QVERIFY(w);
        testing::control<QLineEdit>(w, "Text1")->setText("   ");
        testing::control<QPushButton>(w, "SSCommand2")->click();
        // Read between the two saves: three blanks must leave the window up, and the "x" that
        // follows lets the blocked call return.
        stillOpen = w->isVisible();
        testing::control<QLineEdit>(w, "Text1")->setText("x");
        testing::control<QPushButton>(w, "SSCommand2")->click();
    });
    QCOMPARE(photoviewer::PromptForText("Enter Folder Name"), QStringLiteral("x"));
    QVERIFY(stillOpen);
}

QTEST_MAIN(tst_photoModule)
#include "tst_photoModule.moc"
