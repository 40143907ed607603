// The detailed contact report: its layout over a contact's rows, its table of contents
// and its PDF; and the window that shows it.
#include "components/vivaz/ContAddFullFirstNameWise.h"
#include "components/vivaz/basVivaz.h"
#include "components/vivaz/contactReport.h"
#include "common/report/Paginate.h"
#include "common/report/ReportFiles.h"
#include "common/report/ReportViewer.h"
#include "contactBook.h"
#include "testutils.h"

#include <QListWidget>
#include <QLocale>
#include <QTemporaryDir>

#ifdef OLVANE_HAVE_POPPLER
#include <poppler-qt6.h>
#endif

using report::ReportDocument;

namespace {

// Sample contact shared by the tests below. The keys are column names of the contact table. No
// anniversary and no job title are given on purpose: the tests look for those two fields as
// printed but empty.
QVariantMap ann()
{
    return {{"Name", "Ann Lee"},    {"First", "Ann"},       {"Last", "Lee"},         {"Company", "Acme Ltd"},
            {"category1", "Friends"}, {"category2", "School"}, {"h_add1", "12 High St"}, {"h_city", "Leeds"},
            {"h_std", "0113"},      {"h_ph1", "111"},       {"w_add1", "1 Mill Rd"},  {"b_add1", "9 Dock St"},
            {"h_email1", "ann@home.example"}, {"Spouse", "Bob Lee"}, {"M_BD", "1970-03-05"}, {"kid1", "Cy"},
            {"kid1_bd", "2001-11-30"}, {"Priority", "2"}};
}

// Reads the rows through the user database path, so a Sandbox and a ContactBook holding the
// contact must exist before the call. The rows are a local passed by address, so the returned
// document has to stand on its own once this function ends.
ReportDocument run(const QString &name, bool national)
{
    const report::RecordList rows = components::vivaz::contactReportRows(db::userDatabasePath(), name);
    return report::paginate(components::vivaz::contactReportLayout(national), &rows);
}

QString textOf(const ReportDocument &doc, const QString &item)
{
    for (const report::ReportPage &page : doc.pages)
        if (const report::PageItem *found = page.find(item))
            return found->text;
    return QStringLiteral("<none>");
}

}  // namespace

class tst_contactReport : public QObject {
    Q_OBJECT

private slots:
    // Month names such as "Mar" and "Dec" are compared literally, so the default locale is fixed
    // once before the first test instead of being taken from the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void oneContactsPage();
    void datesFollowTheNationalSetting_data();
    void datesFollowTheNationalSetting();
    void rowsOfOneFirstNameShareTheirGroup();
    void noSuchContactPrintsTheHeaderOnly();
    void pdfHoldsTheContactsNames();
    void windowShowsTheReportWithItsContents();
};

void tst_contactReport::oneContactsPage()
{
    testing::Sandbox sandbox;
    testing::ContactBook book;
    book.add(ann());
    // A second contact, so that the check for "Zoe" further down proves that the rows are picked
    // by name.
    book.add({{"Name", "Zoe Stone"}, {"First", "Zoe"}});
    const ReportDocument doc = run("Ann Lee", false);
    QCOMPARE(doc.pageCount(), 1);
    const QStringList texts = doc.pages[0].texts();
    // QStringList::contains compares whole strings, so the blank in front of " Olvane Contacts" is
    // part of what is expected. QVERIFY2 names the text that was not found.
    for (const char *expected : {" Olvane Contacts", "Address Book Full", "(First Name Wise)", "Ann", "Lee", "Ann Lee",
                                 "Acme Ltd", "Friends", "School", "12 High St", "Leeds", "0113", "111", "1 Mill Rd",
                                 "9 Dock St", "ann@home.example", "Bob Lee", "Cy", "Home", "Work 1", "Work 2", "Personal",
                                 "Email1", "Dt.Enter", "User"})
        QVERIFY2(texts.contains(QLatin1String(expected)), expected);
    QVERIFY(!texts.contains("Zoe"));
    QCOMPARE(textOf(doc, "Label57"), QStringLiteral("A"));     // the first name's letter
    QCOMPARE(textOf(doc, "Field6"), QStringLiteral("Ann"));
    QCOMPARE(textOf(doc, "Field97"), QStringLiteral("Lee"));
    // Fields that the contact table does not hold print empty; their captions print.
    QCOMPARE(textOf(doc, "fldJob_Title"), QString());
    QCOMPARE(textOf(doc, "lblEducation"), QStringLiteral("Education"));
}

// Birthdays print without their year, while the print date keeps it: 1970-03-05 becomes "Mar 05"
// or "05 Mar", and the sandbox's day becomes "Dec 16-2026" or "16 Dec-2026".
void tst_contactReport::datesFollowTheNationalSetting_data()
{
    QTest::addColumn<bool>("national");
    QTest::addColumn<QString>("birthday");
    QTest::addColumn<QString>("kid");
    QTest::addColumn<QString>("printedOn");
    QTest::newRow("month first") << false << "Mar 05" << "Nov 30" << "Dec 16-2026";
    QTest::newRow("day first") << true << "05 Mar" << "30 Nov" << "16 Dec-2026";
}

void tst_contactReport::datesFollowTheNationalSetting()
{
    QFETCH(bool, national);
    QFETCH(QString, birthday);
    QFETCH(QString, kid);
    QFETCH(QString, printedOn);
    testing::Sandbox sandbox;  // the clock stands at 16 December 2026
    testing::ContactBook book;
    book.add(ann());
    const ReportDocument doc = run("Ann Lee", national);
    QCOMPARE(textOf(doc, "fldM_BD"), birthday);
    QCOMPARE(textOf(doc, "fldKid1_BD"), kid);
    QCOMPARE(textOf(doc, "fldAnniv"), QString());
    QCOMPARE(textOf(doc, "Label55"), printedOn);
}

void tst_contactReport::rowsOfOneFirstNameShareTheirGroup()
{
    testing::Sandbox sandbox;
    testing::ContactBook book;
    book.add(ann());
    // The copy differs in its address alone. Since Name is equal, run() fetches both rows, and
    // since First is equal, both fall into one group.
    QVariantMap second = ann();
    second["h_add1"] = "2 Low Rd";
    book.add(second);
    const ReportDocument doc = run("Ann Lee", false);
    // Counted over all the pages, because the second contact lands on a page of its own and a
    // group header repeated there would otherwise go unseen.
    int groupHeaders = 0;
    int details = 0;
    for (const report::ReportPage &page : doc.pages) {
        groupHeaders += int(page.findAll("Field6").size());
        details += int(page.findAll("fldName").size());
    }
    QCOMPARE(groupHeaders, 1);
    QCOMPARE(details, 2);
    // The group's entry, then one for each contact under it, each on its page.
    const QList<report::ContentsEntry> contents = doc.contents();
    QCOMPARE(contents.size(), 3);
    // Page numbers in the contents count from 0. The extra parentheses keep the commas inside the
    // braces from being read as separate macro arguments.
    QCOMPARE(contents[0], (report::ContentsEntry{"Ann", 0}));
    QCOMPARE(contents[1], (report::ContentsEntry{"Ann", 0}));
    QCOMPARE(contents[2], (report::ContentsEntry{"Ann", 1}));
}

void tst_contactReport::noSuchContactPrintsTheHeaderOnly()
{
    testing::Sandbox sandbox;
    testing::ContactBook book;
    book.add(ann());
    const ReportDocument doc = run("Nobody", false);
    QCOMPARE(doc.pageCount(), 1);
    QVERIFY(doc.pages[0].texts().contains("Address Book Full"));
    QCOMPARE(textOf(doc, "fldName"), QStringLiteral("<none>"));
    QVERIFY(doc.contents().isEmpty());
    // A database that is not there gives no rows and no file.
    QVERIFY(components::vivaz::contactReportRows(sandbox.programFolder() + "/none.dll", "Ann Lee").rows().isEmpty());
    // Opening a database by path can create an empty file there, so the result being empty is not
    // enough; the path must also stay unused.
    QVERIFY(!QFile::exists(sandbox.programFolder() + "/none.dll"));
}

void tst_contactReport::pdfHoldsTheContactsNames()
{
    testing::Sandbox sandbox;
    testing::ContactBook book;
    book.add(ann());
    const ReportDocument doc = run("Ann Lee", false);
    QTemporaryDir dir;
    const QString path = dir.filePath("contact.pdf");
    // Writing is checked in every build, while reading back needs Poppler. Without it the test
    // proves no more than that writeReportFile reported success.
    QVERIFY(report::writeReportFile(doc, report::FileFormat::Pdf, path));
#ifndef OLVANE_HAVE_POPPLER
    QSKIP("Poppler is not there to read the PDF back");
#else
    std::unique_ptr<Poppler::Document> read = Poppler::Document::load(path);
    QVERIFY(read);
    QCOMPARE(read->numPages(), 1);
    // An empty rectangle asks Poppler for the text of the whole page.
    const QString text = read->page(0)->text(QRectF());
    // These are substring searches in one long text, unlike the whole-string matches in
    // oneContactsPage, so the title goes without its leading blank.
    for (const char *expected : {"Olvane Contacts", "Ann Lee", "Acme Ltd", "12 High St", "Bob Lee"})
        QVERIFY2(text.contains(QLatin1String(expected)), expected);
#endif
}

void tst_contactReport::windowShowsTheReportWithItsContents()
{
    testing::Sandbox sandbox;
    testing::ContactBook book;
    book.add(ann());
    components::vivaz::ContAddFullFirstNameWise window;
    auto *arv = testing::control<report::ReportViewer>(&window, "arv");
    QVERIFY(arv);
    // The report is run before the window is shown; the checks that follow need both, since
    // isVisible() is false for any child of a hidden window.
    window.runFor("Ann Lee");
    window.show();
    QVERIFY(arv->hasReport());
    QCOMPARE(arv->pageCount(), 1);
    auto *contents = arv->findChild<QListWidget *>("lstContents");
    QVERIFY(contents);
    QVERIFY(contents->isVisible());
    // Two entries for one contact: the group's, then the contact's own, both "Ann".
    QCOMPARE(contents->count(), 2);
    QCOMPARE(contents->item(0)->text(), QStringLiteral("Ann"));
    // Printed from the viewer: the print dialog answers through the prompts.
    QVERIFY(!arv->print());
    // No answer was queued for the print dialog, and print() returned false; this shows that it
    // did ask before giving up.
    QCOMPARE(sandbox.prompts.asked.last().kind, QStringLiteral("print"));
}

// Makes a QApplication, which the viewer window needs. The .moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_contactReport)
#include "tst_contactReport.moc"
