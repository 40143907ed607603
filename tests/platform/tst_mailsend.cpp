/*
 * Checks that a sent message is written to the Outbox folder and, if the user has set a send
 * command, passed to that command. Each row gives the command as stored in the registry and the
 * program and leading arguments expected from it. The recording shell then shows what would have
 * been started.
 */
#include "platform/Mail.h"
#include "testutils.h"

#include <QDir>
#include <QFile>

class tst_MailSend : public QObject {
    Q_OBJECT

private slots:
    void sentMessageGoesToTheOutboxAndTheUsersCommand_data();
    void sentMessageGoesToTheOutboxAndTheUsersCommand();
};

void tst_MailSend::sentMessageGoesToTheOutboxAndTheUsersCommand_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");  // before the file's path
    QTest::newRow("no command: the outbox only") << "" << "" << QStringList{};
    QTest::newRow("command with arguments") << "msmtp -t --read-envelope-from" << "msmtp"
                                            << QStringList{"-t", "--read-envelope-from"};
    QTest::newRow("quoted program path") << "\"/home/me/send mail.sh\"" << "/home/me/send mail.sh" << QStringList{};
}

void tst_MailSend::sentMessageGoesToTheOutboxAndTheUsersCommand()
{
    QFETCH(QString, command);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    testing::Sandbox sandbox;
    // With an empty command the setting is not written at all, so that row tests a missing value.
    if (!command.isEmpty())
        sandbox.registry.setValue(platform::Registry::Root::CurrentUser, platform::RealMail::sendCommandKey(),
                                  platform::RealMail::sendCommandValue(), command);
    platform::RealMail mail(platform::services().paths(), sandbox.shell, sandbox.process);
    platform::MailMessage message;
    message.to = "me@example.org";
    message.subject = "Today'sTommorow Tasks";
    message.body = "12/16/2026 9:00 AM Home Pay \r\n";
    QVERIFY(mail.send(message));

    const QDir outbox(sandbox.programFolder() + "/Outbox");
    const QStringList files = outbox.entryList({"*.eml"}, QDir::Files);
    QCOMPARE(files.size(), 1);
    QFile f(outbox.filePath(files[0]));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // A sent message has the headers of a draft but not the X-Unsent mark.
    QVERIFY(text.startsWith("To: me@example.org\r\nSubject: Today'sTommorow Tasks\r\n"));
    QVERIFY(!text.contains("X-Unsent"));

    if (program.isEmpty()) {
        // Without a command send() still succeeds: the file in the Outbox is the whole result.
        QVERIFY(sandbox.shell.programs.isEmpty());
    } else {
        QCOMPARE(sandbox.shell.programs.size(), 1);
        QCOMPARE(sandbox.shell.programs[0].first, program);
        // The path of the written file is added as the last argument, after the user's own ones.
        QCOMPARE(sandbox.shell.programs[0].second, arguments << outbox.filePath(files[0]));
    }
}

QTEST_MAIN(tst_MailSend)
#include "tst_mailsend.moc"
