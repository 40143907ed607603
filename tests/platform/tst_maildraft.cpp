/*
 * Checks the text of unsent mail drafts and how they are handed to the desktop's mail program. The
 * table test runs address, subject and body through draftMessage() at a fixed moment and compares
 * headers and encoded text byte for byte. Another test covers the mailto address that carries the
 * same message. The last two go through RealMail::display() with the sandbox's recording shell,
 * and look at the files in the Outbox folder and at the arguments given to xdg-email.
 */
#include "platform/Mail.h"
#include "testutils.h"

#include <QDir>
#include <QFile>
#include <QTimeZone>
#include <QUrlQuery>

using platform::MailMessage;

namespace {

MailMessage message(const QString &to, const QString &subject, const QString &body)
{
    MailMessage m;
    m.to = to;
    m.subject = subject;
    m.body = body;
    return m;
}

QByteArray draftOf(const MailMessage &m)
{
    // The time zone is a fixed offset of 3600 seconds, so the Date header ends in +0100 whatever
    // the zone of the machine that runs the test.
    return platform::draftMessage(m, QDateTime(QDate(2026, 12, 16), QTime(9, 30), QTimeZone(3600)));
}

}  // namespace

class tst_MailDraft : public QObject {
    Q_OBJECT

private slots:
    void draftHeadersAndText_data();
    void draftHeadersAndText();
    void mailtoIsOneArgument();
    void displayWritesTheDraftAndHandsItToTheDesktop();
    void attachmentsGoWithTheDraftAndTheHandOff();
};

void tst_MailDraft::draftHeadersAndText_data()
{
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QByteArray>("headers");  // To and Subject lines
    QTest::addColumn<QByteArray>("text");     // after the blank line

    // Each lone CR becomes CRLF, and the text gets a closing CRLF. The blank after "Dear," stands
    // at the end of a line, where quoted-printable must write it as =20.
    QTest::newRow("lines ended by CR alone")
        << "ann@example.org" << "Reminder from Lees" << "Dear, \rPlease return.\rLees"
        << QByteArray("To: ann@example.org\r\nSubject: Reminder from Lees\r\n")
        << QByteArray("Dear,=20\r\nPlease return.\r\nLees\r\n");
    // Each CR and each LF turns into one blank, so CRLF leaves two blanks in To and the single LF
    // leaves one in Subject. The Bcc text stays part of the value and never starts a line.
    QTest::newRow("a line break in the address adds no header")
        << "ann@example.org\r\nBcc: all@example.org" << "Hi\nBcc: x@example.org" << "x"
        << QByteArray("To: ann@example.org  Bcc: all@example.org\r\nSubject: Hi Bcc: x@example.org\r\n")
        << QByteArray("x\r\n");
    // A header with letters outside ASCII is written whole as one base64 encoded word, the address
    // included. The body stays quoted-printable with its UTF-8 bytes: ü is =C3=BC and ß is =C3=9F.
    QTest::newRow("names in other scripts")
        << "zoë@example.org" << QString::fromUtf8("Erinnerung von Müller") << QString::fromUtf8("Grüße")
        << QByteArray("To: =?UTF-8?B?em/Dq0BleGFtcGxlLm9yZw==?=\r\nSubject: =?UTF-8?B?RXJpbm5lcnVuZyB2b24gTcO8bGxlcg==?=\r\n")
        << QByteArray("Gr=C3=BC=C3=9Fe\r\n");
    // An encoded line holds at most 76 characters, counting the = of the soft break. So 75 of the
    // 80 x go on the first line and 5 on the next, followed by the equals sign as =3D and the 1.
    QTest::newRow("long line and an equals sign")
        << "a@b" << "s" << QString(80, QLatin1Char('x')) + QStringLiteral("=1")
        << QByteArray("To: a@b\r\nSubject: s\r\n")
        << QByteArray(75, 'x') + "=\r\n" + QByteArray(5, 'x') + "=3D1\r\n";
}

void tst_MailDraft::draftHeadersAndText()
{
    QFETCH(QString, to);
    QFETCH(QString, subject);
    QFETCH(QString, body);
    QFETCH(QByteArray, headers);
    QFETCH(QByteArray, text);
    const QByteArray draft = draftOf(message(to, subject, body));
    // This also fixes the order: To comes first, directly followed by Subject. The whole draft is
    // printed when the check fails.
    QVERIFY2(draft.startsWith(headers), draft.constData());
    QVERIFY(draft.contains("\r\nDate: Wed, 16 Dec 2026 09:30:00 +0100\r\n"));
    QVERIFY(draft.contains("\r\nX-Unsent: 1\r\n"));
    QVERIFY(draft.contains("\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: quoted-printable\r\n"));
    // The first empty line parts headers from text; its four bytes are skipped when the text is
    // cut out. The name check further down would also fail on a header folded over two lines,
    // unless the second had a colon and a blank too.
    const qsizetype blank = draft.indexOf("\r\n\r\n");
    QVERIFY(blank > 0);
    QCOMPARE(draft.mid(blank + 4), text);
    // No header but the ones written: every header line has its name.
    for (const QByteArray &line : draft.left(blank).split('\n'))
        QVERIFY2(line.contains(": "), line.constData());
}

void tst_MailDraft::mailtoIsOneArgument()
{
    const QUrl url = platform::mailtoUrl(message("-x@example.org?cc=all@example.org", "Re & more", "Dear,\rSee you"));
    const QString encoded = url.toString(QUrl::FullyEncoded);
    // The ? and = of the recipient are percent-encoded, so its cc part cannot become a field of
    // the query. With mailto: in front, an address that begins with a dash does not look like an
    // option on the command line.
    QVERIFY2(encoded.startsWith(QLatin1String("mailto:-x@example.org%3Fcc%3Dall@example.org?")), qPrintable(encoded));
    const QUrlQuery query(url);
    // Exactly two fields prove that the & inside the subject was encoded and did not start a
    // third.
    QCOMPARE(query.queryItems().size(), 2);
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("Re & more"));
    QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), QStringLiteral("Dear,\r\nSee you"));
}

void tst_MailDraft::displayWritesTheDraftAndHandsItToTheDesktop()
{
    testing::Sandbox sandbox;
    platform::RealMail mail(platform::services().paths(), sandbox.shell, sandbox.process);
    const MailMessage reminder = message("ann@example.org", "Reminder from Lees", "Dear, \rPlease return.");
    QVERIFY(mail.display(reminder));
    QVERIFY(mail.display(reminder));  // the same moment: a file of its own

    const QDir outbox(sandbox.programFolder() + QStringLiteral("/Outbox"));
    const QStringList files = outbox.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name);
    // Both drafts carry the same time stamp, so the second gets -2 in its name. It still sorts
    // first, because a dash comes before a dot, and files.last() is therefore the draft written
    // first.
    QCOMPARE(files, (QStringList{"20261216-093000-000-2.eml", "20261216-093000-000.eml"}));
    QFile f(outbox.filePath(files.last()));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().contains("X-Unsent: 1\r\n"));

    QCOMPARE(sandbox.shell.programs.size(), 2);
    QCOMPARE(sandbox.shell.programs[0].first, QStringLiteral("xdg-email"));
    const QStringList arguments = sandbox.shell.programs[0].second;
    QCOMPARE(arguments.size(), 2);
    QCOMPARE(arguments[0], QStringLiteral("--utf8"));
    QCOMPARE(QUrl(arguments[1]), platform::mailtoUrl(reminder));

    // When the shell cannot start the program, display() has to report the failure.
    sandbox.shell.succeed = false;
    QVERIFY(!mail.display(reminder));
}

void tst_MailDraft::attachmentsGoWithTheDraftAndTheHandOff()
{
    testing::Sandbox sandbox;
    const QString picture = sandbox.driveC() + QStringLiteral("/my photo.jpg");
    QFile file(picture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\xFF\xD8\xFF picture bytes", 19));
    // The file must be closed here, so that its bytes are on disk before the draft is built from
    // it.
    file.close();
    MailMessage m = message(QString(), QString(), QString());
    m.attachments << picture;
    const QByteArray draft = draftOf(m);
    QVERIFY(draft.contains("Content-Type: multipart/mixed; boundary="));
    QVERIFY(draft.contains("Content-Type: image/jpeg; name=\"my photo.jpg\"\r\n"));
    QVERIFY(draft.contains("Content-Disposition: attachment; filename=\"my photo.jpg\"\r\n"));
    QVERIFY(draft.contains(QByteArray("\xFF\xD8\xFF picture bytes", 19).toBase64()));

    platform::RealMail mail(platform::services().paths(), sandbox.shell, sandbox.process);
    QVERIFY(mail.display(m));
    const QStringList arguments = sandbox.shell.programs.last().second;
    // The blank in the file name must not split it: the path stays one argument. Four arguments in
    // all leave one more after the path.
    QCOMPARE(arguments.mid(0, 3), (QStringList{"--utf8", "--attach", picture}));
    QCOMPARE(arguments.size(), 4);
}

QTEST_MAIN(tst_MailDraft)
#include "tst_maildraft.moc"
