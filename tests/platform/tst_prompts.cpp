// The real message and input boxes: the caption they carry, their own or the program's.
#include "platform/Prompts.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>

class tst_prompts : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void boxCarriesItsTitleOrTheProgramTitle_data();
    void boxCarriesItsTitleOrTheProgramTitle();
    void programTitleLeavesTheDisplayNameAlone();
};

namespace {

// The caption of the box that open() shows; the box is cancelled as soon as it is up.
QString captionOfBox(const std::function<void()> &open)
{
    QString caption;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&caption] {
        if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            caption = box->windowTitle();
            box->reject();
        }
    });
    poll.start(10);
    open();
    return caption;
}

}  // namespace

void tst_prompts::cleanup()
{
    platform::setProgramTitle(QString());
}

void tst_prompts::boxCarriesItsTitleOrTheProgramTitle_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("programTitle");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");
    for (const char *kind : {"message", "input", "choice"}) {
        QTest::addRow("%s with a title of its own", kind) << kind << "Olvane Recordale" << "Olvane Dazoreri Vidurus"
                                                         << "Olvane Dazoreri Vidurus";
        QTest::addRow("%s without", kind) << kind << "Olvane Recordale" << "" << "Olvane Recordale";
        // Outside a program's start (a test, a benchmark) the application's name stands.
        QTest::addRow("%s without, no program title", kind) << kind << "" << "" << "tst_prompts";
    }
}

void tst_prompts::boxCarriesItsTitleOrTheProgramTitle()
{
    QFETCH(QString, kind);
    QFETCH(QString, programTitle);
    QFETCH(QString, title);
    QFETCH(QString, caption);
    platform::setProgramTitle(programTitle);
    platform::RealPrompts prompts;
    const QString shown = captionOfBox([&] {
        if (kind == QLatin1String("message"))
            prompts.inform(QStringLiteral("Select a cell"), title);
        else if (kind == QLatin1String("input"))
            QVERIFY(!prompts.inputText(QStringLiteral("Enter New FileName"), title, QString()));
        else
            QVERIFY(!prompts.chooseItem(QStringLiteral("Choose one"), title, {QStringLiteral("One")}));
    });
    QCOMPARE(shown, caption);
}

// The platforms add Qt's display name to every window's caption ("Financial Record —
// Olvane Recordale" on X11 and Wayland): the program's title must not become it.
void tst_prompts::programTitleLeavesTheDisplayNameAlone()
{
    platform::setProgramTitle(QStringLiteral("Olvane Recordale"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

QTEST_MAIN(tst_prompts)
#include "tst_prompts.moc"
