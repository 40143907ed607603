/*
 * Checks how vCard bytes become ContactCard records and how a folder of card files is read. The
 * table rows pair raw file contents with the expected cards; cardsOfAFile() parses each row and
 * flattens every card through describe(), so one text comparison covers all the listed fields. The
 * address test fills a card by hand and checks only the joining of its parts. The last test goes
 * the whole way: it writes files into a sandbox folder, names that folder in the sandbox registry
 * and reads the names back through RealContacts.
 */
#include "platform/Contacts.h"
#include "platform/Registry.h"
#include "testutils.h"

#include <QDir>
#include <QFile>

using platform::ContactCard;

namespace {

// The fields of a card that a row of the table names, in one text for comparing.
QString describe(const ContactCard &c)
{
    // The order here is the order of every expected text in the table. There are 25 fields and so
    // 24 bars: a card with nothing but a full name reads as the name followed by 24 bars. A field
    // added, dropped or moved here shifts all rows. Note that workFax stands before mobile.
    return QStringList{c.fullName,      c.firstName,     c.lastName,    c.company,       c.categories,
                       c.homeStreet,    c.homeCity,      c.homeState,   c.homePostalCode, c.homeCountry,
                       c.workStreet,    c.workCity,      c.workState,   c.workPostalCode, c.workCountry,
                       c.homePhone,     c.homePhone2,    c.workPhone,   c.workPhone2,    c.workFax,
                       c.mobile,        c.email1,        c.email2,      c.webPage,       c.spouse}
        .join(QLatin1Char('|'));
}

// The file is flushed and closed when f goes out of scope, so the data is on disk once the call
// returns. QVERIFY leaves only this helper when the open fails: the test counts as failed, but the
// caller runs on.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data fills the table
// for the slot named without that ending. The pair is matched by name alone, so both must be
// renamed together.
class tst_Contacts : public QObject {
    Q_OBJECT

private slots:
    void cardsOfAFile_data();
    void cardsOfAFile();
    void wholeAddressOnOneLine();
    void folderOfTheSetting();
};

void tst_Contacts::cardsOfAFile_data()
{
    QTest::addColumn<QByteArray>("vcf");
    QTest::addColumn<QStringList>("cards");  // describe() of each card

    // More values come in than the card has room for. ORG keeps its first part only, the second
    // home and work numbers go to homePhone2 and workPhone2, the pager number 999 lands nowhere,
    // and the third e-mail address is dropped. The empty state of the work address stays an empty
    // field between York and YO1.
    QTest::newRow("version 3 with every field")
        << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Lee\r\nN:Lee;Ann;;;\r\nORG:Acme Ltd;Sales\r\n"
                      "CATEGORIES:Friends,Golf\r\n"
                      "ADR;TYPE=HOME:;;12 High St;Leeds;Yorks;LS1 2AB;UK\r\n"
                      "ADR;TYPE=WORK,PREF:;;1 Mill Rd;York;;YO1;UK\r\n"
                      "TEL;TYPE=HOME,VOICE:111\r\nTEL;TYPE=HOME:112\r\nTEL;TYPE=WORK:221\r\nTEL;TYPE=WORK:222\r\n"
                      "TEL;TYPE=CELL:333\r\nTEL;TYPE=WORK,FAX:444\r\nTEL;TYPE=PAGER:999\r\n"
                      "EMAIL;TYPE=INTERNET:ann@home.example\r\nEMAIL:ann@work.example\r\nEMAIL:third@example\r\n"
                      "URL:http://ann.example\r\nX-MS-SPOUSE:Bob Lee\r\nEND:VCARD\r\n")
        << QStringList{"Ann Lee|Ann|Lee|Acme Ltd|Friends, Golf|12 High St|Leeds|Yorks|LS1 2AB|UK|1 Mill Rd|York||YO1|UK|"
                       "111|112|221|222|444|333|ann@home.example|ann@work.example|http://ann.example|Bob Lee"};
    // The byte FC is ü in ISO-8859-1, so M=FCller becomes Müller. The = at the end of the FN line
    // is a soft break, which joins "M" to "=FCller" on the next line. The ADR line names no
    // character set, yet its =DF and =F6 must still come out as ß and ö.
    QTest::newRow("version 2.1: bare types, quoted-printable in a character set, soft breaks")
        << QByteArray("BEGIN:VCARD\nVERSION:2.1\nN;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:M=FCller;J=FCrgen\n"
                      "FN;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:J=FCrgen M=\n=FCller\n"
                      "TEL;HOME;VOICE:0123\nTEL;WORK;FAX:0456\nTEL;CELL:0789\n"
                      "ADR;HOME;ENCODING=QUOTED-PRINTABLE:;;Hauptstra=DFe 1;K=F6ln;;50667;Deutschland\nEND:VCARD\n")
        << QStringList{QString::fromUtf8("Jürgen Müller|Jürgen|Müller|||Hauptstraße 1|Köln||50667|Deutschland||||||"
                                         "0123||||0456|0789||||")};
    // Unfolding removes the line end and exactly one blank or tab, so "Bath" and " ampton" give
    // Bathampton. An escaped separator is text: the \; in ORG must not cut the company name, nor
    // the \, the street.
    QTest::newRow("folded lines and escapes")
        << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Smith\\, Jo\r\nN:Smith;Jo;;;\r\nORG:Jo\\;s Bakes\r\n"
                      "NOTE:line one\\nline two\r\nADR;TYPE=home:;;Flat 2\\, The Mews;Bath\r\n ampton;;;\r\n"
                      "EMAIL:jo@\r\n\texample.org\r\nEND:VCARD\r\n")
        << QStringList{"Smith, Jo|Jo|Smith|Jo;s Bakes||Flat 2, The Mews|Bathampton|||||||||||||||jo@example.org|||"};
    // Lines have to be unfolded before the end of the card is looked for. Otherwise the folded
    // END:VCARD would close the card early and the e-mail address and the mobile number after it
    // would be lost.
    QTest::newRow("version 3: a folded line that reads END:VCARD goes on the value")
        << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Lee\r\nNOTE:the last line of a card is\r\n END:VCARD\r\n"
                      "EMAIL:ann@example.org\r\nTEL;TYPE=CELL:333\r\nEND:VCARD\r\n")
        << QStringList{"Ann Lee||||||||||||||||||||333|ann@example.org|||"};
    QTest::newRow("version 4: folded lines that read BEGIN:VCARD and END:VCARD go on their values")
        << QByteArray("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Raj\r\n\tBEGIN:VCARD Patel\r\nNOTE:a card starts with\r\n"
                      "\tBEGIN:VCARD and ends\r\n  END:VCARD\r\nORG:Acme\r\nEND:VCARD\r\n"
                      "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Two\r\nEND:VCARD\r\n")
        << QStringList{"RajBEGIN:VCARD Patel|||Acme|||||||||||||||||||||", "Two||||||||||||||||||||||||"};
    // Here the line after the soft break starts with a blank but is the card's end. It must close
    // the card and not join the company, or the card Two would be swallowed by One.
    QTest::newRow("version 2.1: a soft line break before the card's end takes nothing of it")
        << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nFN:One\r\nORG;ENCODING=QUOTED-PRINTABLE:Acme=\r\n END:VCARD\r\n"
                      "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Two\r\nEND:VCARD\r\n")
        << QStringList{"One|||Acme|||||||||||||||||||||", "Two||||||||||||||||||||||||"};
    // The parts of N come as family, given, additional and prefix, but the built name runs prefix,
    // given, additional, family. May and Dr. show up in fullName only; firstName and lastName stay
    // Ann and Lee.
    QTest::newRow("no formatted name: named from its parts")
        << QByteArray("BEGIN:VCARD\nVERSION:3.0\nN:Lee;Ann;May;Dr.;\nEND:VCARD\n")
        << QStringList{"Dr. Ann May Lee|Ann|Lee||||||||||||||||||||||"};
    // The quoted type list "voice,work" has to be split to find the work number, and the tel:
    // prefix is taken off. Of two addresses without a type, the first fills the home fields and
    // the second the work fields.
    QTest::newRow("version 4: telephone as a uri, spouse as a relation, plain address untyped")
        << QByteArray("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Raj Patel\r\nTEL;VALUE=uri;TYPE=\"voice,work\":tel:+44-20-1234\r\n"
                      "RELATED;TYPE=spouse;VALUE=text:Priya Patel\r\nADR:;;5 Elm Row;Bristol;;BS1;UK\r\n"
                      "ADR:;;9 Dock St;Hull;;HU1;UK\r\nEND:VCARD\r\n")
        << QStringList{"Raj Patel|||||5 Elm Row|Bristol||BS1|UK|9 Dock St|Hull||HU1|UK|||+44-20-1234|||||||Priya Patel"};
    // The inner END:VCARD closes only the agent's card, so nesting has to be tracked, and the
    // agent's FN must not replace One. The leading byte order mark is skipped. The literal is
    // split after \xBF because the B of BEGIN is a hex digit and would be read as part of the
    // escape.
    QTest::newRow("two cards, a card inside a card is no person")
        << QByteArray("\xEF\xBB\xBF" "BEGIN:VCARD\r\nFN:One\r\nAGENT:BEGIN:VCARD\r\nBEGIN:VCARD\r\nFN:Agent\r\nEND:VCARD\r\n"
                      "END:VCARD\r\nBEGIN:VCARD\r\nFN:Two\r\nEND:VCARD\r\n")
        << QStringList{"One||||||||||||||||||||||||", "Two||||||||||||||||||||||||"};
    QTest::newRow("a photo's data is passed over")
        << QByteArray("BEGIN:VCARD\nFN:Pic\nPHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQ\nEND:VCARD\n")
        << QStringList{"Pic||||||||||||||||||||||||"};
    // A soft break removes only the = and the line end, unlike unfolding: the blank before Break
    // and the tab before Ltd stay in the value. ORG gives its encoding as a bare word, and its
    // last soft break, right before the card's end, adds nothing.
    QTest::newRow("a soft line break before a line that starts with a blank")
        << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nFN;ENCODING=QUOTED-PRINTABLE:Line=\r\n Break\r\n"
                      "ORG;QUOTED-PRINTABLE:Acme=\r\n\tLtd=\r\nEND:VCARD\r\n")
        << QStringList{"Line Break|||Acme\tLtd|||||||||||||||||||||"};
    // Only the parameters before the colon decide the encoding, not the words of the value. Were
    // a= or Sums= taken for a soft break, END:VCARD would be pulled into the value and the
    // following card lost.
    QTest::newRow("a plain value ending in = that speaks of quoted-printable")
        << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nFN:One\r\nNOTE:see QUOTED-PRINTABLE, a=\r\nEND:VCARD\r\n"
                      "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Two\r\nORG:Sums=\r\nEND:VCARD\r\n"
                      "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Three\r\nEND:VCARD\r\n")
        << QStringList{"One||||||||||||||||||||||||", "Two|||Sums=|||||||||||||||||||||", "Three||||||||||||||||||||||||"};
    // The length is passed because the data starts with a zero byte, at which a plain C string
    // would end. The FN line stands outside any BEGIN:VCARD and so makes no card.
    QTest::newRow("garbage holds no card") << QByteArray("\x00\x01\xFFnot a vcard\nFN:Nobody\n", 24) << QStringList{};
    QTest::newRow("a card cut short is not taken")
        << QByteArray("BEGIN:VCARD\nFN:Half\nTEL:12") << QStringList{};
    QTest::newRow("empty") << QByteArray() << QStringList{};
}

void tst_Contacts::cardsOfAFile()
{
    QFETCH(QByteArray, vcf);
    QFETCH(QStringList, cards);
    QStringList got;
    for (const ContactCard &c : platform::parseVCards(vcf))
        got << describe(c);
    // Comparing whole lists checks the number and the order of the cards as well as their fields.
    QCOMPARE(got, cards);
}

void tst_Contacts::wholeAddressOnOneLine()
{
    ContactCard c;
    c.homeStreet = QStringLiteral("12 High St");
    c.homeCity = QStringLiteral("Leeds");
    c.homeState = QStringLiteral("Yorks");
    c.homePostalCode = QStringLiteral("LS1 2AB");
    c.homeCountry = QStringLiteral("UK");
    // State and postal code are joined by a blank and the other parts by a comma and a blank.
    // Empty parts leave no separator behind: a city and a code alone give "York, YO1", and an
    // empty card gives an empty text.
    QCOMPARE(c.homeAddress(), QStringLiteral("12 High St, Leeds, Yorks LS1 2AB, UK"));
    c.workCity = QStringLiteral("York");
    c.workPostalCode = QStringLiteral("YO1");
    QCOMPARE(c.workAddress(), QStringLiteral("York, YO1"));
    QCOMPARE(ContactCard().homeAddress(), QString());
}

void tst_Contacts::folderOfTheSetting()
{
    testing::Sandbox sandbox;
    // The object is made once, before the setting exists, and is used for all checks below. They
    // hold only if contacts() follows the setting as it changes.
    platform::RealContacts contacts(sandbox.registry);
    // No setting: no contacts, whatever lies in the user's folders.
    QVERIFY(contacts.contacts().isEmpty());

    // Each entry tests one rule: the extension matches in any case, files are read in name order
    // although b is written first, the cards of one file keep their order, a file with another
    // extension is left out even if it holds a card, and a folder called sub.vcf is not taken for
    // a file.
    const QString folder = sandbox.driveC() + QStringLiteral("/cards");
    QVERIFY(QDir().mkpath(folder));
    writeFile(folder + QStringLiteral("/b.VCF"), "BEGIN:VCARD\nFN:Bea\nEND:VCARD\n");
    writeFile(folder + QStringLiteral("/a.vcf"), "BEGIN:VCARD\nFN:Al\nEND:VCARD\nBEGIN:VCARD\nFN:Amy\nEND:VCARD\n");
    writeFile(folder + QStringLiteral("/notes.txt"), "BEGIN:VCARD\nFN:Not a card file\nEND:VCARD\n");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/sub.vcf")));
    sandbox.registry.setValue(platform::Registry::Root::CurrentUser, platform::RealContacts::folderKey(),
                              platform::RealContacts::folderValue(), folder);
    QStringList names;
    for (const ContactCard &c : contacts.contacts())
        names << c.fullName;
    QCOMPARE(names, (QStringList{"Al", "Amy", "Bea"}));

    // A setting that names a folder which does not exist gives an empty list, just as no setting
    // does.
    sandbox.registry.setValue(platform::Registry::Root::CurrentUser, platform::RealContacts::folderKey(),
                              platform::RealContacts::folderValue(), folder + QStringLiteral("/missing"));
    QVERIFY(contacts.contacts().isEmpty());
}

QTEST_MAIN(tst_Contacts)
#include "tst_contacts.moc"
