// The folder report: the builder's rows in FOLDERREPORT, the table read back under its
// folders, and the report laid out, written as PDF and read back.
#include "common/db/Recordset.h"
#include "common/files/FolderWalker.h"
#include "common/text/PathNames.h"
#include "testutils.h"
#include "treeFixture.h"
#include "utility/organizer/OrganizerFiles.h"
#include "utility/organizer/folderReport.h"
#include "utility/frame/utilityModule.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#ifdef OLVANE_HAVE_POPPLER
#include <poppler-qt6.h>
#endif

using namespace utility;
using fixture::column;
using fixture::makeFile;
using fixture::tableRows;

namespace {

// The date form of the report folder's own row and of the file rows, such as 05-Jan-2026. The
// anchors reject a date followed by a time.
const QRegularExpression kReportDate(QStringLiteral("^\\d\\d-[A-Z][a-z]{2}-\\d{4}$"));
// The form in the sub-folder rows, date and time together, such as 2026-12-16 09:30:00.
const QRegularExpression kIsoDateTime(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));

// Puts in one row as if left by an earlier report: a successful build must replace it and a failed
// one must leave it alone. The returned pointer shares the database, so a test can reset
// UserDatabase and still read the table.
db::DatabasePtr openWithEarlierReport()
{
    UserDatabase = db::openUserDatabase();
    db::execute(UserDatabase->sql(), QStringLiteral(R"(INSERT INTO FOLDERREPORT ("RootPath", "FileName") VALUES (?, ?))"),
                {QStringLiteral("/earlier"), QStringLiteral("earlier.txt")});
    return UserDatabase;
}

// Each row as "RootPath|FolderPath|Size|FileName|ext|Attribute", the root taken off.
QStringList rowTexts(const QList<QVariantMap> &rows, const QString &root)
{
    QStringList out;
    for (const QVariantMap &row : rows) {
        QStringList cells;
        for (const char *f : {"RootPath", "FolderPath", "Size", "FileName", "ext", "Attribute"}) {
            const QVariant v = row.value(QLatin1String(f));
            // A null becomes a dash, while an empty text stays empty. The two differ in the table:
            // a folder has no extension at all, a file without one has an empty extension.
            QString text = v.isNull() ? QStringLiteral("-") : v.toString();
            // The temporary directory differs from run to run, so a leading root is replaced by a
            // tilde: the path of sub becomes ~/sub/.
            if (text.startsWith(root))
                text = QStringLiteral("~") + text.mid(root.size());
            cells << text;
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// A folder with a sub-folder two levels deep and an empty one.
QString makeTree(const QTemporaryDir &dir)
{
    // The sizes add up to 5 + 2048 + 1 + 1 + 1 + 3 + 4 = 2,063 bytes. The expected rows depend on
    // these numbers and names, so a change here has to be followed there.
    const QString root = dir.filePath(QStringLiteral("Docs"));
    makeFile(root + "/a.txt", 5);
    makeFile(root + "/B.doc", 2048);
    makeFile(root + "/noext", 1);
    makeFile(root + "/.h", 1);
    // The read-only file gives the attribute text AR. The tests that build this tree make it
    // writable again before the directory is removed.
    QFile::setPermissions(makeFile(root + "/ro.txt", 1), QFileDevice::ReadOwner);
    makeFile(root + "/sub/c.txt", 3);
    makeFile(root + "/sub/deeper/d.txt", 4);
    // The empty folder must still get a row, with a size of 0Byte and no file rows after it.
    QDir().mkpath(root + "/sub2");
    return root;
}

// Gives each row as its folder key, its kind and its name, such as "1 File n.txt". The key ties a
// file to the folder above it, so the texts show both the order and the grouping.
QStringList readBack(FolderReportOrder order)
{
    const FolderReportData data = readFolderReport(UserDatabase, order);
    QStringList out;
    for (int row = 0; row < data.rows->rowCount(); ++row) {
        const QString kind = data.rows->value(row, "Kind").toString();
        // A file row is named by its file name, any other by its folder, because a folder row has
        // no file name.
        out << QStringLiteral("%1 %2 %3")
                   .arg(data.rows->value(row, "FolderKey").toInt())
                   .arg(kind, data.rows->value(row, kind == "File" ? "FileName" : "Folder").toString());
    }
    return out;
}

// The report counted, as the window shows it.
std::shared_ptr<report::PagedReport> countedReport(const db::DatabasePtr &database,
                                                   const std::optional<FolderFigures> &figures = std::nullopt,
                                                   const report::RunOptions &options = report::RunOptions())
{
    // The report comes back uncounted, or null when there is nothing to report.
    std::shared_ptr<report::PagedReport> paged = folderReport(database, FolderReportOrder::FileName, figures, options);
    // The pages have to be counted before their number or content is asked for. A count that does
    // not finish gives null as well, so callers check one result.
    if (paged && !paged->count())
        return nullptr;
    return paged;
}

}  // namespace

// Tests the report without its window. The tests share the global UserDatabase, which the builder
// writes to and which cleanup drops after each of them.
class tst_folderReport : public QObject {
    Q_OBJECT

private slots:
    // The month names in the expected dates are English, so the default locale must not be left to
    // the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup() { UserDatabase.reset(); }

    void rowsOfAFolder_data();
    void rowsOfAFolder();
    void folderWithoutSubFoldersGivesTheSameRowsEitherWay();
    void tableKeptWithoutAReport_data();
    void tableKeptWithoutAReport();
    void volumeRootGivesItsCapacity();
    void linkLoopAndUnreadableFolderEndTheWalk();
    void readBackUnderTheFolders_data();
    void readBackUnderTheFolders();
    void layoutPutsEachFileUnderItsFolder();
    void emptyTableGivesNoReport();
    void pdfHoldsEveryFile();
    void exportPaths_data();
    void exportPaths();
};

void tst_folderReport::rowsOfAFolder_data()
{
    QTest::addColumn<bool>("subFolders");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<qint64>("folders");
    QTest::addColumn<qint64>("files");

    // Everything below the folder makes its size: 2,063 bytes.
    const QStringList direct = {"~|" " " "|2Kb|-|-|-",
                                "~|-|1Byte|.h|h|AH",
                                "~|-|5Byte|a.txt|txt|A",
                                "~|-|2Kb|B.doc|doc|A",
                                "~|-|1Byte|noext||A",
                                "~|-|1Byte|ro.txt|txt|AR"};
    // Only the folder's own five files are listed, yet its size covers the whole tree and its two
    // direct sub-folders are counted. Names are ordered without regard to case: a.txt, B.doc,
    // noext.
    QTest::newRow("the folder's own files") << false << direct << qint64(2) << qint64(5);
    // Sub-folders come level by level, so sub2 stands before sub/deeper. The size of sub includes
    // what lies below it: 3 + 4 = 7 bytes. The totals rise to 3 folders and 5 + 2 = 7 files.
    QTest::newRow("with its sub-folders")
        << true << direct + QStringList{"~/sub/|sub|7Byte|-|-|-", "~|-|3Byte|c.txt|txt|A",
                                "~/sub2/|sub2|0Byte|-|-|-",
                                "~/sub/deeper/|deeper|4Byte|-|-|-", "~|-|4Byte|d.txt|txt|A"}
        << qint64(3) << qint64(7);
}

void tst_folderReport::rowsOfAFolder()
{
    QFETCH(bool, subFolders);
    QFETCH(QStringList, expected);
    QFETCH(qint64, folders);
    QFETCH(qint64, files);
    testing::Sandbox sandbox;
    const db::DatabasePtr database = openWithEarlierReport();
    QTemporaryDir dir;
    const QString root = makeTree(dir);

    files::FolderWalker walker;
    const FolderReportOutcome outcome = BuildFolderReport(root, subFolders, walker);
    // Done before the checks, because a failing QCOMPARE leaves the function at once and the file
    // would stay read-only.
    QFile::setPermissions(root + "/ro.txt", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(outcome.result, FolderReportResult::Built);
    QVERIFY(outcome.figures);
    QCOMPARE(outcome.figures->size, QStringLiteral("2Kb"));
    QCOMPARE(outcome.figures->subFolders, folders);
    QCOMPARE(outcome.figures->files, files);

    const QList<QVariantMap> rows = tableRows(database, QStringLiteral("FOLDERREPORT"));
    QCOMPARE(rowTexts(rows, root), expected);
    for (const QVariantMap &row : rows) {
        const QString name = row.value("FileName").toString();
        // The report folder's own row has no file name either, but its folder path is a single
        // space. Both conditions are needed to pick out the sub-folders, whose dates have a
        // different form.
        const bool subFolderRow = name.isEmpty() && row.value("FolderPath").toString() != QLatin1String(" ");
        const QRegularExpression &date = subFolderRow ? kIsoDateTime : kReportDate;
        QVERIFY2(date.match(row.value("CDate").toString()).hasMatch(), qPrintable(row.value("CDate").toString()));
        QVERIFY2(date.match(row.value("mdate").toString()).hasMatch(), qPrintable(row.value("mdate").toString()));
        if (!name.isEmpty()) {
            QCOMPARE(row.value("mdate").toString(), QStringLiteral("16-Dec-2026"));
            QVERIFY(!row.value("Type").toString().isEmpty());
        }
    }
    // Row 0 is the folder itself, followed by .h, a.txt, B.doc and noext, so 2 is a.txt and 4 is
    // the file without an extension.
    QCOMPARE(rows.at(2).value("Type").toString(), QStringLiteral("Text Document"));
    QCOMPARE(rows.at(4).value("Type").toString(), QStringLiteral("File"));

    // The totals count the sub-folders also where the report lists none of them.
    const std::shared_ptr<report::PagedReport> paged = countedReport(database, outcome.figures);
    QVERIFY(paged);
    // Pages are numbered from 0 and the totals stand at the end of the report, so the last page is
    // read.
    const QStringList texts = paged->page(paged->pageCount() - 1).texts();
    QVERIFY2(texts.contains(QStringLiteral("Sub-folders: %1    Files: %2").arg(folders).arg(files)),
             qPrintable(texts.join(" | ")));
}

void tst_folderReport::folderWithoutSubFoldersGivesTheSameRowsEitherWay()
{
    testing::Sandbox sandbox;
    const db::DatabasePtr database = openWithEarlierReport();
    QTemporaryDir dir;
    makeFile(dir.filePath("one.txt"));
    makeFile(dir.filePath("two.txt"));

    files::FolderWalker walker;
    QCOMPARE(BuildFolderReport(dir.path(), false, walker).result, FolderReportResult::Built);
    const QList<QVariantMap> without = tableRows(database, QStringLiteral("FOLDERREPORT"));
    // The same walker serves a second build once the first has ended. Using one while it is still
    // walking is refused, as the next test shows.
    QCOMPARE(BuildFolderReport(dir.path(), true, walker).result, FolderReportResult::Built);
    // Compares all columns, and shows that a build replaces the rows of the one before instead of
    // adding to them.
    QCOMPARE(tableRows(database, QStringLiteral("FOLDERREPORT")), without);
    // One row for the folder and one for each of the two files.
    QCOMPARE(without.size(), 3);
}

void tst_folderReport::tableKeptWithoutAReport_data()
{
    // Names the way in which the build is made to fail; the test turns it into the matching setup.
    QTest::addColumn<QString>("how");
    QTest::addColumn<FolderReportResult>("result");
    QTest::newRow("empty path") << "empty" << FolderReportResult::NoPath;
    QTest::newRow("missing folder") << "missing" << FolderReportResult::NoFolder;
    QTest::newRow("cancelled walk") << "cancel" << FolderReportResult::Cancelled;
    QTest::newRow("walker busy") << "busy" << FolderReportResult::Refused;
    QTest::newRow("no database") << "nodb" << FolderReportResult::DatabaseFailed;
}

void tst_folderReport::tableKeptWithoutAReport()
{
    QFETCH(QString, how);
    QFETCH(FolderReportResult, result);
    testing::Sandbox sandbox;
    const db::DatabasePtr database = openWithEarlierReport();
    QTemporaryDir dir;
    const QString root = makeTree(dir);
    files::FolderWalker walker;

    FolderReportOutcome outcome;
    if (how == QLatin1String("empty")) {
        outcome = BuildFolderReport(QString(), true, walker);
    } else if (how == QLatin1String("missing")) {
        outcome = BuildFolderReport(root + "/gone", true, walker);
    } else if (how == QLatin1String("cancel")) {
        // Signal and slot belong to the same object, so cancel() is called directly, in the middle
        // of the walk, at its first progress report.
        connect(&walker, &files::FolderWalker::progress, &walker, &files::FolderWalker::cancel);
        outcome = BuildFolderReport(root, true, walker);
    } else if (how == QLatin1String("busy")) {
        // Starts the build from inside a walk that is still running on the same walker. The check
        // for depth 0 lets this happen at the starting folder and not again at each one below it.
        walker.walk(root, [&](const files::FolderVisit &v) {
            if (v.depth == 0)
                outcome = BuildFolderReport(root, false, walker);
        });
    } else {
        // The builder finds no open database, while the local pointer keeps the connection alive
        // for reading the table at the end.
        UserDatabase.reset();
        outcome = BuildFolderReport(root, false, walker);
    }
    QFile::setPermissions(root + "/ro.txt", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(outcome.result, result);
    // The strip's figures come with a folder that was read, whatever became of the table.
    QCOMPARE(bool(outcome.figures), result == FolderReportResult::DatabaseFailed);
    // The earlier row, and it alone: nothing was deleted before the failure and nothing of the new
    // report was added.
    QCOMPARE(column(tableRows(database, QStringLiteral("FOLDERREPORT")), "FileName"), QStringList{"earlier.txt"});
}

void tst_folderReport::volumeRootGivesItsCapacity()
{
    testing::Sandbox sandbox;
    const db::DatabasePtr database = openWithEarlierReport();
    // A stick mounted at a folder of the sandbox, too large for the size text.
    const QString root = sandbox.driveC() + "/media/stick";
    QVERIFY(QDir().mkpath(root + "/photos"));
    // 68,719,476,736 bytes, more than 32 bits can hold; the LL suffix makes the multiplication run
    // in 64 bits.
    const qint64 capacity = 64LL * 1024 * 1024 * 1024;
    // The stick lies below the other volume's folder, so the root must be matched with its own
    // volume and not with the one around it.
    sandbox.drives.volumes = {{sandbox.driveC(), 500LL * 1024 * 1024 * 1024, true}, {root, capacity, true}};
    // The capacity is expected as bare digits, without a unit such as the Kb of smaller sizes.
    const QString size = QString::number(capacity);
    files::FolderWalker walker;
    const FolderReportOutcome outcome = BuildFolderReport(root, false, walker);
    QCOMPARE(outcome.result, FolderReportResult::Built);
    QCOMPARE(outcome.figures->size, size);
    QCOMPARE(walker.foldersSeen(), 0);  // the drive itself is not walked for its size
    // A folder on the stick is no drive: its own size is walked.
    QVERIFY(!utility::volumeCapacity(root + "/photos"));

    const QList<QVariantMap> rows = tableRows(database, QStringLiteral("FOLDERREPORT"));
    // No cell starts with the character given as root, so rowTexts shortens nothing and the full
    // path is compared. The folder path of a volume is null, where an ordinary report folder has a
    // space.
    QCOMPARE(rowTexts({rows.first()}, QStringLiteral("\x01")), QStringList{root + "|-|" + size + "|-|-|-"});
    QVERIFY(rows.first().value("CDate").isNull());
    QVERIFY(rows.first().value("mdate").isNull());
    // One row for the volume and one for each file directly in it. The photos folder gets none,
    // since sub-folders were not asked for.
    QCOMPARE(rows.size(), 1 + QDir(root).entryList(QDir::Files | QDir::Hidden).size());
}

void tst_folderReport::linkLoopAndUnreadableFolderEndTheWalk()
{
    testing::Sandbox sandbox;
    const db::DatabasePtr database = openWithEarlierReport();
    QTemporaryDir dir;
    const QString root = dir.filePath("r");
    makeFile(root + "/a/in-a.txt");
    makeFile(root + "/closed/secret.txt");
    // Points back to the folder the walk started from; following it would lead round without end.
    QVERIFY(QFile::link(root, root + "/a/loop"));
    QFile::setPermissions(root + "/closed", QFileDevice::Permissions());
    // Permissions do not keep out every account, an administrator's for instance. The test
    // therefore finds out whether they hold here and chooses its expectations by that.
    const bool keptOut = fixture::permissionsKeepOut(root + "/closed");

    files::FolderWalker walker;
    const FolderReportOutcome outcome = BuildFolderReport(root, true, walker);
    // Makes the folder accessible before the checks, so the temporary directory can be removed
    // even when one of them fails.
    fixture::reopen(root + "/closed");
    QCOMPARE(outcome.result, FolderReportResult::Built);

    // Each file has one byte. The root's size is 2 bytes when the closed folder can be read, and 1
    // when its file stays unseen.
    QStringList expected = {"~|" " " "|" + QString(keptOut ? "1Byte" : "2Byte") + "|-|-|-",
                            "~/a/|a|1Byte|-|-|-", "~|-|1Byte|in-a.txt|txt|A"};
    // A folder that cannot be listed keeps its row, without a size and without files.
    if (keptOut)
        expected << "~/closed/|closed|-|-|-|-";
    else
        expected << "~/closed/|closed|1Byte|-|-|-" << "~|-|1Byte|secret.txt|txt|A";
    QCOMPARE(rowTexts(tableRows(database, QStringLiteral("FOLDERREPORT")), root), expected);
    // The folders a and closed. The closed one counts even when it cannot be listed, and the link
    // does not count as a folder.
    QCOMPARE(outcome.figures->subFolders, qint64(2));
}

void tst_folderReport::readBackUnderTheFolders_data()
{
    QTest::addColumn<FolderReportOrder>("order");
    QTest::addColumn<QStringList>("expected");
    // Keys follow the order of output, so they belong to one reading only: /r/old/ has key 2 here
    // and key 1 in the date order, where the folder changed earlier comes first.
    QTest::newRow("file name wise") << FolderReportOrder::FileName
                                    << QStringList{"0 Folder /r", "0 File Alpha.txt", "0 File zulu.txt",
                                                   "1 Folder /r/new/", "1 File n.txt", "2 Folder /r/old/"};
    // The report's own folder first, then the sub-folders and each one's files by last change.
    QTest::newRow("folder date wise") << FolderReportOrder::FolderDate
                                      << QStringList{"0 Folder /r", "0 File Alpha.txt", "0 File zulu.txt",
                                                     "1 Folder /r/old/", "2 Folder /r/new/", "2 File n.txt"};
}

void tst_folderReport::readBackUnderTheFolders()
{
    QFETCH(FolderReportOrder, order);
    QFETCH(QStringList, expected);
    testing::Sandbox sandbox;
    UserDatabase = db::openUserDatabase();
    fixture::insertSampleReport(UserDatabase);
    QCOMPARE(readBack(order), expected);

    const FolderReportData data = readFolderReport(UserDatabase, order);
    QCOMPARE(data.rootPath, QStringLiteral("/r"));
    // Includes the report's own folder, unlike the printed totals, which would say 2 sub-folders
    // for the same rows.
    QCOMPARE(data.folders, 3);
    QCOMPARE(data.files, 3);
    // The row of /r/old/: last of the six by name, but directly after the root's two files by
    // date.
    const int old = order == FolderReportOrder::FileName ? 5 : 3;
    QCOMPARE(data.rows->value(old, "FolderModified").toString(), QStringLiteral("01-Feb-2025"));
    // Fields are found also in other letter cases, as the layouts' database found them.
    QCOMPARE(data.rows->value(old, "folderfiles").toInt(), 0);
    // An invalid value and not an empty text: this is how a folder's row is told from a file's.
    QVERIFY(!data.rows->value(old, "FileName").isValid());
    // Row 1 is Alpha.txt in both orders, so one expected date serves both data rows.
    QCOMPARE(data.rows->value(1, "MDATE").toString(), QStringLiteral("02-Feb-2026"));
}

void tst_folderReport::layoutPutsEachFileUnderItsFolder()
{
    testing::Sandbox sandbox;
    UserDatabase = db::openUserDatabase();
    fixture::insertSampleReport(UserDatabase);
    report::RunOptions options;
    // A fixed clock makes the printed date predictable; it is checked near the end of the test.
    options.now = QDateTime(QDate(2026, 12, 16), QTime(9, 30));
    const std::shared_ptr<report::PagedReport> paged = countedReport(UserDatabase, std::nullopt, options);
    QVERIFY(paged);
    QCOMPARE(paged->pageCount(), 1);
    QCOMPARE(paged->title(), QStringLiteral("Folder Details Report"));

    const QStringList texts = paged->page(0).texts();
    // Gives -1 for a missing text. As the first text is checked to be there, each "greater than"
    // below also proves that its left side was found. Whole entries are compared, so "/r" matches
    // neither "Folder: /r" nor "/r/new/".
    const auto at = [&](const QString &text) { return texts.indexOf(text); };
    QVERIFY(at("Report - Folder Details") >= 0);
    QVERIFY(at("Folder: /r") > at("Report - Folder Details"));
    QVERIFY(at("File Name") > at("Report - Folder Details"));
    QVERIFY(at("/r") > at("File Name"));
    QVERIFY(at("Size: 3Kb    Created: 01-Jan-2026    Modified: 05-Jan-2026    2 files") > at("/r"));
    QVERIFY(at("Alpha.txt") > at("/r"));
    QVERIFY(at("zulu.txt") > at("Alpha.txt"));
    QVERIFY(at("/r/new/") > at("zulu.txt"));
    QVERIFY(at("n.txt") > at("/r/new/"));
    QVERIFY(at("/r/old/") > at("n.txt"));
    QVERIFY(at("Size: 0Byte    Created: 01-Jan-2025    Modified: 01-Feb-2025    0 files") > at("/r/old/"));
    // The report has three folders, and the totals leave out its own: 3 - 1 = 2.
    QVERIFY(at("Sub-folders: 2    Files: 3") > at("/r/old/"));
    QVERIFY(at("Page 1 of 1") >= 0);
    QVERIFY(at("16-Dec-2026") >= 0);
    // The folders' own rows print no line of their own.
    QCOMPARE(texts.count("Text Document"), 3);
}

void tst_folderReport::emptyTableGivesNoReport()
{
    testing::Sandbox sandbox;
    UserDatabase = db::openUserDatabase();
    // The table exists here but has no rows. Callers must expect null for that, just as for the
    // missing database in the next check.
    QVERIFY(!folderReport(UserDatabase, FolderReportOrder::FileName));
    QVERIFY(!folderReport(nullptr, FolderReportOrder::FileName));
}

void tst_folderReport::pdfHoldsEveryFile()
{
    testing::Sandbox sandbox;
    UserDatabase = db::openUserDatabase();
    QTemporaryDir dir;
    const QString root = dir.filePath("Household");
    QStringList names;
    for (int i = 0; i < 30; ++i)
        names << QFileInfo(makeFile(root + QStringLiteral("/bill%1.pdf").arg(i, 3, 10, QLatin1Char('0')))).fileName();
    // The folder's first letter goes into the names, itemL000.txt and itemP000.txt, so a file
    // missing from one folder cannot be hidden by its namesake in the other.
    for (const char *sub : {"Letters", "Photos"})
        for (int i = 0; i < 40; ++i)
            names << QFileInfo(makeFile(root + QStringLiteral("/%1/item%2%3.txt").arg(QLatin1String(sub)).arg(QLatin1Char(sub[0])).arg(i, 3, 10, QLatin1Char('0'))))
                         .fileName();
    files::FolderWalker walker;
    QCOMPARE(BuildFolderReport(root, true, walker).result, FolderReportResult::Built);

    const std::shared_ptr<report::PagedReport> doc = countedReport(UserDatabase);
    QVERIFY(doc);
    QVERIFY(doc->pageCount() >= 2);
    // Lies beside the reported folder, not inside it, so the report's own output is not among the
    // files reported.
    const QString pdf = dir.filePath("report.pdf");
    QVERIFY(report::writeReportFile(*doc, report::FileFormat::Pdf, pdf));
#ifndef OLVANE_HAVE_POPPLER
    // Reached after the build, the count and the writing have been checked; only the reading back
    // is skipped.
    QSKIP("Poppler is not there to read the PDF back");
#else
    std::unique_ptr<Poppler::Document> read = Poppler::Document::load(pdf);
    QVERIFY(read);
    QCOMPARE(read->numPages(), doc->pageCount());
    QString all;
    for (int p = 0; p < read->numPages(); ++p) {
        // An empty rectangle makes Poppler return the text of the whole page.
        const QString text = read->page(p)->text(QRectF());
        // Poppler counts pages from 0 and the footer from 1. Checking each page also shows that
        // the pages were written in order.
        QVERIFY2(text.contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(doc->pageCount())), qPrintable(text));
        all += text + QLatin1Char('\n');
    }
    for (const QString &name : std::as_const(names))
        QVERIFY2(all.contains(name), qPrintable(name));
    QVERIFY(all.contains(root + "/Letters/"));
    QVERIFY(all.contains(root + "/Photos/"));
    QVERIFY(read->page(0)->text(QRectF()).contains(QStringLiteral("Report - Folder Details")));
    // 30 bills and twice 40 items make 110 files, counted on the last page.
    QVERIFY(read->page(read->numPages() - 1)->text(QRectF()).contains(QStringLiteral("Files: 110")));
#endif
}

void tst_folderReport::exportPaths_data()
{
    QTest::addColumn<report::FileFormat>("format");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("pdf named") << report::FileFormat::Pdf << "/x/report.pdf" << "/x/report.pdf";
    QTest::newRow("pdf in capitals") << report::FileFormat::Pdf << "/x/REPORT.PDF" << "/x/REPORT.PDF";
    QTest::newRow("pdf without") << report::FileFormat::Pdf << "/x/report" << "/x/report.pdf";
    // An extension of another format is taken as part of the name: it stays, and the right one is
    // added behind it.
    QTest::newRow("pdf other") << report::FileFormat::Pdf << "/x/report.rtf" << "/x/report.rtf.pdf";
    QTest::newRow("rtf without") << report::FileFormat::Rtf << "/x/report" << "/x/report.rtf";
    QTest::newRow("html long") << report::FileFormat::Html << "/x/report.html" << "/x/report.html";
    QTest::newRow("html short") << report::FileFormat::Html << "/x/report.htm" << "/x/report.htm";
    QTest::newRow("html capitals") << report::FileFormat::Html << "/x/REPORT.HTM" << "/x/REPORT.HTM";
    // Both .htm and .html are accepted when typed, but the short one is added when there is none.
    QTest::newRow("html without") << report::FileFormat::Html << "/x/report" << "/x/report.htm";
    // The point belongs to the folder. Only the last part of the path decides whether an extension
    // is there, so one is still added.
    QTest::newRow("html point in a folder") << report::FileFormat::Html << "/x.htm/report" << "/x.htm/report.htm";
}

void tst_folderReport::exportPaths()
{
    QFETCH(report::FileFormat, format);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QCOMPARE(folderReportExportPath(format, chosen), written);
}

QTEST_MAIN(tst_folderReport)
#include "tst_folderReport.moc"
