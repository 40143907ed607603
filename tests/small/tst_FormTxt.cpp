/*
 * Drives a text viewer window end to end: each test builds a sandbox, usually writes a schedule
 * file into its program folder, constructs the form and then inspects the text view, the recorded
 * prompts or the window's visibility. The file must be on disk before the form is constructed,
 * because the prompt about a missing one is already recorded when the constructor returns.
 * Declaring the sandbox ahead of the form also means that the form is destroyed first. The
 * table-driven tests take their rows from the function of the same name ending in _data.
 */
#include "small/prentle/FormTxt.h"
#include "small/prentle/ScheduleFile.h"
#include "small/prentle/TextView.h"
#include "testutils.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QScrollBar>
#include <QStringEncoder>

using small::FormTxt;

// Qt Test finds the tests through the meta-object, so each has to be a private slot. A slot ending
// in _data is not run as a test; it fills the table for its namesake, which then runs once per
// row.
class tst_FormTxt : public QObject {
    Q_OBJECT

private slots:
    void showsTheScheduleFile_data();
    void showsTheScheduleFile();
    void missingFileIsSaidBeforeAnEmptyWindow();
    void escClosesFromTheView();
    void escClosesAsSoonAsTheWindowShows_data();
    void escClosesAsSoonAsTheWindowShows();
    void anyFileOpensAtOnce_data();
    void anyFileOpensAtOnce();
    void scheduleLinesFitTheView();
};

namespace {

// Creates or overwrites a file, making missing parent folders first. The return type has to be
// void because QVERIFY leaves by a plain return, which ends this helper and not the calling test.
// The QFile closes on leaving scope, so the bytes are flushed before the caller constructs a form.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

// The file as written (under either spelling of its name) and the text shown. The
// diary finds the program folder's UserFiles whatever its case; "own folder" is a
// program folder whose only such folder is the diary's "Userfiles".
void tst_FormTxt::showsTheScheduleFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ownFolder");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the diary's spelling, CR LF lines")
        << "Userfiles/Schedule.txt" << false
        << QByteArray("Date        Time\r\n----\r\nDec-16 - 09:05   -   Home-Repairs - Self\r\nCall the plumber\r\n")
        << "Date        Time\n----\nDec-16 - 09:05   -   Home-Repairs - Self\nCall the plumber\n";
    QTest::newRow("the diary's folder only") << "Userfiles/Schedule.txt" << true << QByteArray("one\r\n") << "one\n";
    QTest::newRow("the viewer's spelling") << "UserFiles/schedule.txt" << false << QByteArray("one\ntwo") << "one\ntwo";
    QTest::newRow("UTF-8 with a byte-order mark") << "UserFiles/Schedule.txt" << false
                                                  << QByteArray("\xEF\xBB\xBFM\xC3\xBCller \xCE\xB1")
                                                  << QString::fromUtf8("Müller α");
    // The byte E9 followed by a space is not valid UTF-8, so this row passes only if the bytes are
    // read as Windows-1252, where 80 is the euro sign and 96 the en dash.
    QTest::newRow("Windows-1252") << "UserFiles/Schedule.txt" << false << QByteArray("Caf\xE9 \x80 5 \x96 M\xFCller\r\n")
                                  << QString::fromUtf8("Café € 5 – Müller\n");
    // An empty file still counts as found: the view is blank and no prompt is expected, unlike
    // when the file is missing.
    QTest::newRow("zero bytes") << "UserFiles/Schedule.txt" << false << QByteArray() << "";
    const QString written = QString::fromUtf8("Müller α\r\nnext");
    // Each call makes a fresh encoder, since the byte-order mark is written only at the start of
    // an encoder's output.
    const auto encoded = [&written](QStringConverter::Encoding encoding) {
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        return QByteArray(encoder.encode(written));
    };
    QTest::newRow("UTF-16 with its byte-order mark") << "UserFiles/Schedule.txt" << false
                                                     << encoded(QStringConverter::Utf16LE)
                                                     << QString::fromUtf8("Müller α\nnext");
    QTest::newRow("UTF-16, big-endian") << "UserFiles/Schedule.txt" << false << encoded(QStringConverter::Utf16BE)
                                        << QString::fromUtf8("Müller α\nnext");
    QTest::newRow("UTF-32") << "UserFiles/Schedule.txt" << false << encoded(QStringConverter::Utf32LE)
                            << QString::fromUtf8("Müller α\nnext");
}

void tst_FormTxt::showsTheScheduleFile()
{
    QFETCH(QString, name);
    QFETCH(bool, ownFolder);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    testing::Sandbox sandbox;
    // With the existing folder renamed away, writeBytes creates the one named in the row, leaving
    // no second spelling to be found instead.
    if (ownFolder)
        QVERIFY(QDir(sandbox.programFolder()).rename("UserFiles", "Shipped"));
    writeBytes(platform::services().paths().inProgramFolder(name), bytes);
    FormTxt form;
    QVERIFY(sandbox.prompts.asked.isEmpty());
    auto *Txtview1 = testing::control<small::TextView>(&form, "Txtview1");
    QVERIFY(Txtview1);
    QCOMPARE(Txtview1->toPlainText(), shown);
    QVERIFY(Txtview1->isReadOnly());
    // font() holds what was requested and QFontInfo what the system actually matched; either being
    // fixed pitch is enough.
    QVERIFY(Txtview1->font().fixedPitch() || QFontInfo(Txtview1->font()).fixedPitch());
    QCOMPARE(form.windowTitle(), QStringLiteral("Scheduler Haskel"));
    // Typing changes nothing.
    form.show();
    Txtview1->setFocus();
    QTest::keyClicks(Txtview1, "xyz");
    QCOMPARE(Txtview1->toPlainText(), shown);
}

// Writes no file, so it relies on a new sandbox having no schedule. The count is checked before
// first() is called, and again after show() to prove that showing the window does not ask a second
// time.
void tst_FormTxt::missingFileIsSaidBeforeAnEmptyWindow()
{
    testing::Sandbox sandbox;
    FormTxt form;
    QCOMPARE(sandbox.prompts.asked.size(), 1);
    const auto &asked = sandbox.prompts.asked.first();
    QCOMPARE(asked.text, QStringLiteral("Expiry records not found"));
    QCOMPARE(asked.title, QStringLiteral("Prentle"));
    QCOMPARE(asked.icon, platform::Prompts::Icon::Information);
    QCOMPARE(asked.buttons, platform::Prompts::Buttons::OK);
    QVERIFY(!form.isVisible());  // said before the window shows
    form.show();
    QCOMPARE(testing::control<small::TextView>(&form, "Txtview1")->toPlainText(), QString());
    QCOMPARE(sandbox.prompts.asked.size(), 1);
}

void tst_FormTxt::escClosesFromTheView()
{
    testing::Sandbox sandbox;
    writeBytes(sandbox.programFolder() + "/UserFiles/Schedule.txt", "a line\r\n");
    FormTxt form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *Txtview1 = testing::control<small::TextView>(&form, "Txtview1");
    QVERIFY(Txtview1);
    Txtview1->setFocus();
    // An ordinary key goes first, to show that it is Esc and not just any key that closes the
    // window.
    QTest::keyClick(Txtview1, Qt::Key_A);
    QVERIFY(form.isVisible());
    QTest::keyClick(Txtview1, Qt::Key_Escape);
    QVERIFY(!form.isVisible());
    QVERIFY(sandbox.process.exits.isEmpty());  // closing the last window is what ends the program
}

// Keys pressed on the window as the desktop hands them to it, before anything in it has
// been clicked, with and without a schedule file (the message about it answered first):
// the text has the keyboard, and Esc ends the window.
void tst_FormTxt::escClosesAsSoonAsTheWindowShows_data()
{
    QTest::addColumn<bool>("file");
    QTest::newRow("a schedule") << true;
    QTest::newRow("no schedule") << false;
}

void tst_FormTxt::escClosesAsSoonAsTheWindowShows()
{
    QFETCH(bool, file);
    testing::Sandbox sandbox;
    if (file)
        writeBytes(sandbox.programFolder() + "/UserFiles/Schedule.txt", "a line\r\n");
    FormTxt form;
    QCOMPARE(sandbox.prompts.asked.size(), file ? 0 : 1);
    form.show();
    auto *Txtview1 = testing::control<small::TextView>(&form, "Txtview1");
    QVERIFY(Txtview1);
    // A window remembers its focus child even while inactive, whereas QApplication::focusWidget()
    // is set only once the window is active, hence the wait between the two checks.
    QCOMPARE(form.focusWidget(), Txtview1);  // before the desktop has activated it
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), Txtview1);
    // Sent to the native window rather than to the view, so Qt itself must route the key to the
    // focused widget. The handle exists only after show().
    QTest::keyClick(form.windowHandle(), Qt::Key_Down);
    QVERIFY(form.isVisible());
    QTest::keyClick(form.windowHandle(), Qt::Key_Escape);
    QVERIFY(!form.isVisible());
}

// Binary bytes and files far larger than any schedule open without hanging: the
// beginning shows, and a last line says the rest is not shown.
void tst_FormTxt::anyFileOpensAtOnce_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("starts");
    QTest::addColumn<bool>("cut");
    QByteArray binary;
    // Since 7 and 256 share no factor, each run of 256 steps yields every byte value once, zero
    // included; 4096 steps make 16 such runs.
    for (int i = 0; i < 4096; ++i)
        binary.append(char(i * 7 % 256));
    QTest::newRow("binary") << binary << QString() << false;
    QByteArray lines;
    // Each line is 45 bytes, so the loop ends after 932068 lines, 20 bytes past 40 MB.
    while (lines.size() < 40 * 1024 * 1024)
        lines.append("Dec-16 - 09:05   -   Home-Repairs - Self \xC3\xA9\r\n");
    QTest::newRow("40 MB of lines") << lines << QStringLiteral("Dec-16 - 09:05") << true;
    QTest::newRow("one line of 8 MB") << QByteArray(8 * 1024 * 1024, 'x') << QStringLiteral("xxxx") << true;
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    // The same line is 44 UTF-16 units, or 88 bytes, so 100000 of them come to 8.8 million bytes
    // plus the mark.
    QTest::newRow("8 MB of UTF-16 lines")
        << QByteArray(utf16.encode(QString::fromUtf8("Dec-16 - 09:05   -   Home-Repairs - Self é\r\n").repeated(100000)))
        << QStringLiteral("Dec-16 - 09:05") << true;
}

void tst_FormTxt::anyFileOpensAtOnce()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, starts);
    QFETCH(bool, cut);
    testing::Sandbox sandbox;
    writeBytes(sandbox.programFolder() + "/UserFiles/schedule.txt", bytes);
    FormTxt form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QString text = testing::control<small::TextView>(&form, "Txtview1")->toPlainText();
    // The binary row has an empty start, which any text satisfies; what it really tests is the
    // next check, that no zero character reaches the view.
    QVERIFY(text.startsWith(starts));
    QVERIFY(!text.contains(QChar(0)));
    QCOMPARE(text.contains("are shown.]"), cut);
    // The extra 200 characters leave room for the closing notice.
    QVERIFY(text.size() <= small::kMaxShownBytes + 200);
    // A cut at a line end keeps whole lines, and UTF-8 stays UTF-8.
    if (cut && starts.startsWith("Dec"))
        QVERIFY(text.section('\n', -2, -2).endsWith(QString::fromUtf8("Self é")));
}

// The diary's schedule lines, 87 characters wide, show whole without scrolling sideways,
// also where the schedule is long enough to scroll down.
void tst_FormTxt::scheduleLinesFitTheView()
{
    testing::Sandbox sandbox;
    QByteArray lines;
    // The 200 rows force a vertical scroll bar, which takes width from the text, so the sideways
    // check below runs in the tighter case.
    for (int i = 0; i < 200; ++i)
        lines += QByteArray(small::kScheduleColumns, 'W') + "\r\n";
    writeBytes(sandbox.programFolder() + "/UserFiles/Schedule.txt", lines);
    FormTxt form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *Txtview1 = testing::control<small::TextView>(&form, "Txtview1");
    QVERIFY(Txtview1);
    QVERIFY(Txtview1->verticalScrollBar()->maximum() > 0);
    QCOMPARE(Txtview1->horizontalScrollBar()->maximum(), 0);
    // Keeps the fit from being won by shrinking the text too far. A font sized in pixels would
    // report -1 here, so the size must be set in points.
    QVERIFY(Txtview1->font().pointSizeF() >= 6);
}

// Supplies main() with the application object that widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(tst_FormTxt)
#include "tst_FormTxt.moc"
