#include "components/msgbox/clsMsgBox.h"
#include "testutils.h"

class tst_clsMsgBox : public QObject {
    Q_OBJECT

private slots:
    void showsTheNotice();
    void eachCallShowsItAgain();
};

void tst_clsMsgBox::showsTheNotice()
{
    testing::Sandbox sandbox;
    Quorrel::clsMsgBox box;
    box.Quorrel();
    QCOMPARE(sandbox.prompts.asked.size(), 1);
    const testing::ScriptedPrompts::Asked &asked = sandbox.prompts.asked.first();
    QCOMPARE(asked.kind, QStringLiteral("message"));
    QCOMPARE(asked.title, QStringLiteral("WARNING"));
    QCOMPARE(asked.icon, platform::Prompts::Icon::Exclamation);
    QCOMPARE(asked.buttons, platform::Prompts::Buttons::OK);
    QCOMPARE(asked.text.split(QLatin1Char('\n')),
             QStringList({"This program is still under development.", "",
                          "Some parts may be incomplete, confusing & prone to erors.",
                          "More functionality & Interface will be improved soon.", "We welecome your suggestions", "",
                          "Olvane Development Team"}));
}

void tst_clsMsgBox::eachCallShowsItAgain()
{
    testing::Sandbox sandbox;
    Quorrel::clsMsgBox box;
    box.Quorrel();
    box.Quorrel();
    QCOMPARE(sandbox.prompts.messages().size(), 2);
    QCOMPARE(sandbox.prompts.messages()[0], sandbox.prompts.messages()[1]);
}

QTEST_MAIN(tst_clsMsgBox)
#include "tst_clsMsgBox.moc"
