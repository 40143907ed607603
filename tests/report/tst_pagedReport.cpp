// Reports laid out a page at a time: every page as the whole run lays it out, whichever
// page is asked for first, with its page number and count; the count can be stopped;
// the pages streamed to the renderers give the files of the whole document.
#include "common/report/HtmlRenderer.h"
#include "common/report/Paginate.h"
#include "common/report/ReportFiles.h"
#include "common/report/RtfRenderer.h"
#include "testutils.h"

#include <QFile>
#include <QTemporaryDir>

using namespace report;

namespace {

// One layout and one set of rows, given to both ways of paging, so a difference between their
// pages comes from the paging alone.
struct Sample {
    ReportLayout layout;
    // PagedReport takes the shared pointer, paginate the plain one from get(); both read the same
    // rows.
    std::shared_ptr<RecordList> rows = std::make_shared<RecordList>();
};

QFont arial(int size = 10)
{
    return font(QStringLiteral("Arial"), size);
}

// Rows in groups of a few, some names long enough to wrap over several lines.
void fillRows(RecordList &rows, int count, int groupSize)
{
    for (int i = 0; i < count; ++i) {
        QString name = QStringLiteral("Row %1").arg(i);
        // Rows 3, 10, 17 and so on get a long name. With canGrow they become taller than the
        // others, so the page breaks do not fall at regular distances.
        if (i % 7 == 3)
            name += QStringLiteral(" with a name long enough to be broken over two or three lines of its box");
        // The division puts neighbouring rows in one group: 300 rows by 9 give 34 groups, the last
        // with 3 rows.
        rows.append({{QStringLiteral("Group"), QStringLiteral("G%1").arg(i / groupSize)}, {QStringLiteral("Name"), name}});
    }
}

// The kind is both the title and the key to the branches below. A text that matches no branch
// gives a report without rows, so a new kind needs a branch here and an entry in the table of the
// test.
Sample sample(const QString &kind)
{
    Sample s;
    ReportLayout &layout = s.layout;
    layout.title = kind;
    layout.reportHeader.height = 900;
    layout.reportHeader.controls << Control::label(QStringLiteral("Title"), QRect(0, 0, 6000, 600), kind, arial(14));
    layout.pageHeader.height = 300;
    layout.pageHeader.controls << Control::label(QStringLiteral("Heading"), QRect(0, 0, 3000, 280), QStringLiteral("Name"));
    layout.pageFooter.height = 300;
    // The total is known only after all pages have been laid out, which makes this field the one
    // that shows whether a page was made before or after the count.
    layout.pageFooter.controls << Control::pageField(QStringLiteral("Page"), QRect(0, 0, 4000, 280), SpecialField::PageNofM,
                                                     QStringLiteral("Page %1 of %2"));
    layout.reportFooter.height = 400;
    layout.reportFooter.controls << Control::summaryField(QStringLiteral("Total"), QRect(0, 0, 3000, 300), Summary::Count,
                                                          QStringLiteral("Name"), SummaryScope::Report);
    layout.detail.height = 280;
    layout.detail.canGrow = true;
    layout.detail.controls << Control::field(QStringLiteral("Name"), QRect(0, 0, 2400, 280), QStringLiteral("Name"), arial());

    // Built for every kind, but it takes effect only in the branches that add it to the layout.
    Group group;
    group.keyField = QStringLiteral("Group");
    group.header.height = 600;
    group.header.controls << Control::field(QStringLiteral("GroupName"), QRect(0, 0, 3000, 500), QStringLiteral("Group"));
    // The group names become the bookmarks of the pages, from which the table of contents is
    // compared.
    group.header.bookmark = [](const Row &row) { return row.text(QStringLiteral("Group")); };
    group.footer.height = 300;
    group.footer.controls << Control::summaryField(QStringLiteral("GroupCount"), QRect(0, 0, 3000, 280), Summary::Count,
                                                   QStringLiteral("Name"));

    if (kind == QLatin1String("list")) {
        fillRows(*s.rows, 400, 400);
    } else if (kind == QLatin1String("groups kept with their first row")) {
        group.keepTogether = GroupKeepTogether::FirstDetail;
        layout.groups << group;
        fillRows(*s.rows, 300, 9);
    } else if (kind == QLatin1String("groups kept whole")) {
        group.keepTogether = GroupKeepTogether::All;
        layout.groups << group;
        // 300 rows by 13 give 23 full groups and one of a single row.
        fillRows(*s.rows, 300, 13);
    } else if (kind == QLatin1String("a group on a page of its own")) {
        group.header.newPageBefore = true;
        layout.groups << group;
        // Four groups of 25 rows and one of 20, each starting on a new page.
        fillRows(*s.rows, 120, 25);
    } else if (kind == QLatin1String("rows divided between pages")) {
        // Each row as tall as a third of a page, its lines cut where the page ends.
        for (int i = 0; i < 40; ++i)
            s.rows->append({{QStringLiteral("Name"), QStringLiteral("line of row %1\n").arg(i).repeated(16)}});
    } else if (kind == QLatin1String("labels across then down") || kind == QLatin1String("labels down then across")) {
        layout.columns.count = 3;
        layout.columns.spacing = 180;
        layout.columns.rowSpacing = 90;
        // The text "across then" occurs in only one of the two names; the other has the words the
        // other way round.
        layout.columns.direction = kind.contains(QLatin1String("across then")) ? ColumnDirection::AcrossThenDown
                                                                              : ColumnDirection::DownThenAcross;
        layout.detail.height = 1800;
        fillRows(*s.rows, 100, 100);
    }
    return s;
}

// A page as the renderers see it: each item with its place, cut and lines.
QStringList described(const ReportPage &page)
{
    // A page becomes a list of texts, so a failed comparison names the first item that differs.
    // Place, cut and lines are compared, fonts are not.
    QStringList out{QStringLiteral("page %1 [%2]").arg(page.number).arg(page.bookmarks.join(QLatin1Char(',')))};
    for (const PageItem &item : page.items)
        out << QStringLiteral("%1/%2 %3,%4 %5x%6 clip %7,%8 %9x%10: %11")
                   .arg(item.section, item.name)
                   .arg(item.rect.left())
                   .arg(item.rect.top())
                   .arg(item.rect.width())
                   .arg(item.rect.height())
                   .arg(item.clip.left())
                   .arg(item.clip.top())
                   .arg(item.clip.width())
                   .arg(item.clip.height())
                   .arg(item.lines.join(QLatin1Char('|')));
    return out;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// The document from paginate is the reference in these tests, and PagedReport has to give the same
// pages, counts and files without laying out everything at once.
class tst_pagedReport : public QObject {
    Q_OBJECT
private slots:
    void pagesAsTheWholeRunLaysThemOut_data();
    void pagesAsTheWholeRunLaysThemOut();
    void firstPageBeforeTheCount();
    void stoppedCountLeavesTheReportUncounted();
    void streamedFilesAreThoseOfTheWholeDocument_data();
    void streamedFilesAreThoseOfTheWholeDocument();
    void streamingStopsWhenTold();
};

void tst_pagedReport::pagesAsTheWholeRunLaysThemOut_data()
{
    QTest::addColumn<QString>("kind");
    // These texts select the branch in sample() and have to match it letter for letter.
    for (const char *kind : {"list", "groups kept with their first row", "groups kept whole", "a group on a page of its own",
                             "rows divided between pages", "labels across then down", "labels down then across"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void tst_pagedReport::pagesAsTheWholeRunLaysThemOut()
{
    testing::Sandbox sandbox;
    QFETCH(QString, kind);
    const Sample s = sample(kind);
    RunOptions options;
    // Both runs get the same fixed moment, so nothing that depends on the time can make their
    // pages differ.
    options.now = QDateTime(QDate(2026, 12, 16), QTime(9, 30));
    const ReportDocument whole = paginate(s.layout, s.rows.get(), options);
    // With fewer than three pages, going backwards or starting in the middle would prove little.
    QVERIFY2(whole.pageCount() >= 3, qPrintable(QString::number(whole.pageCount())));

    PagedReport paged(s.layout, s.rows, options);
    QVERIFY(paged.count());
    QVERIFY(paged.isCounted());
    QCOMPARE(paged.pageCount(), whole.pageCount());
    QCOMPARE(paged.contents(), whole.contents());
    // Asked for from the last page back, each page is the one the whole run made.
    for (int i = whole.pageCount() - 1; i >= 0; --i)
        QCOMPARE(described(paged.page(i)), described(whole.pages.at(i)));
    // In one go, from a page in the middle on.
    const int from = whole.pageCount() / 2;
    // Follows the page that should come next. With 5 pages the run starts at 2 and has to deliver
    // 2, 3 and 4.
    int next = from;
    QVERIFY(paged.forEachPage(from, whole.pageCount() - 1, [&](const ReportPage &page) {
        // QCOMPARE leaves its function with a plain return, which does not compile in one that
        // returns bool. The inner function returns nothing and takes that return; the failure is
        // still recorded.
        [&] { QCOMPARE(described(page), described(whole.pages.at(next))); }();
        ++next;
        return true;
    }));
    // Fails if the run ended early or passed over a page, which the comparisons inside it could
    // not notice.
    QCOMPARE(next, whole.pageCount());
    // A page past the end comes back empty and is no error.
    QVERIFY(paged.page(whole.pageCount()).items.isEmpty());
}

void tst_pagedReport::firstPageBeforeTheCount()
{
    testing::Sandbox sandbox;
    const Sample s = sample(QStringLiteral("groups kept with their first row"));
    PagedReport paged(s.layout, s.rows);
    QVERIFY(!paged.isCounted());
    QCOMPARE(paged.pageCount(), 0);
    const ReportPage first = paged.page(0);
    // A page can be had before the count, with dots in place of the total.
    QCOMPARE(first.find(QStringLiteral("Page"))->text, QStringLiteral("Page 1 of ..."));
    QVERIFY(first.find(QStringLiteral("Title")));
    QVERIFY(paged.count());
    const ReportDocument whole = paginate(s.layout, s.rows.get());
    // The same page is asked for again: it must now carry the total, so the one made earlier with
    // the dots may not be handed out a second time.
    QCOMPARE(paged.page(0).find(QStringLiteral("Page"))->text, QStringLiteral("Page 1 of %1").arg(whole.pageCount()));
}

void tst_pagedReport::stoppedCountLeavesTheReportUncounted()
{
    testing::Sandbox sandbox;
    const Sample s = sample(QStringLiteral("list"));
    PagedReport paged(s.layout, s.rows);
    int heard = 0;
    QVERIFY(!paged.count([&](int done, int rows) {
        ++heard;
        [&] { QCOMPARE(rows, 400); }();
        return done < 100;
    }));
    // The callback hears 0 to 100 rows done, which is 101 calls, and the last of them answers
    // false.
    QCOMPARE(heard, 101);
    QVERIFY(!paged.isCounted());
    QCOMPARE(paged.pageCount(), 0);
    // A stopped count leaves nothing behind that hinders the next one, which runs through and
    // finds all pages.
    QVERIFY(paged.count());
    QCOMPARE(paged.pageCount(), paginate(s.layout, s.rows.get()).pageCount());
}

void tst_pagedReport::streamedFilesAreThoseOfTheWholeDocument_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("html") << int(FileFormat::Html);
    QTest::newRow("rtf") << int(FileFormat::Rtf);
    QTest::newRow("pdf") << int(FileFormat::Pdf);
}

void tst_pagedReport::streamedFilesAreThoseOfTheWholeDocument()
{
    testing::Sandbox sandbox;
    QFETCH(int, format);
    const Sample s = sample(QStringLiteral("groups kept with their first row"));
    RunOptions options;
    // The same moment for both, since the HTML and RTF files are compared byte for byte below.
    options.now = QDateTime(QDate(2026, 12, 16), QTime(9, 30));
    const ReportDocument whole = paginate(s.layout, s.rows.get(), options);
    PagedReport paged(s.layout, s.rows, options);
    QVERIFY(paged.count());

    QTemporaryDir dir;
    // The names have no extension: the format comes from the argument and not from the path.
    const QString fromWhole = dir.filePath(QStringLiteral("whole"));
    const QString fromPages = dir.filePath(QStringLiteral("paged"));
    QVERIFY(writeReportFile(whole, FileFormat(format), fromWhole));
    QList<int> heard;
    QVERIFY(writeReportFile(paged, FileFormat(format), fromPages, nullptr, 0, [&](int done, int pages) {
        heard << done;
        [&] { QCOMPARE(pages, whole.pageCount()); }();
        return true;
    }));
    // One call for each page, the last one with done equal to the number of pages.
    QCOMPARE(heard.size(), whole.pageCount());
    QCOMPARE(heard.last(), whole.pageCount());
    const QByteArray a = readAll(fromWhole);
    const QByteArray b = readAll(fromPages);
    QVERIFY(!a.isEmpty());
    if (FileFormat(format) == FileFormat::Pdf) {
        // A PDF carries the moment it was written: its pages are compared by count.
        QCOMPARE(b.count("/Type /Page\n"), a.count("/Type /Page\n"));
        // The sizes may differ by less than 64 bytes, which leaves room for small differences in
        // the data about the file but not for lost content.
        QVERIFY(qAbs(b.size() - a.size()) < 64);
    } else {
        QCOMPARE(b, a);
    }
}

void tst_pagedReport::streamingStopsWhenTold()
{
    testing::Sandbox sandbox;
    const Sample s = sample(QStringLiteral("list"));
    PagedReport paged(s.layout, s.rows);
    QVERIFY(paged.count());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.html"));
    QFile earlier(path);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    // Closed before the export starts, so the old text is on disk and the file is not held open.
    earlier.close();
    QString error;
    // The callback says stop when the second page is done, so the export ends with part of the
    // output already made. Its false answer makes writeReportFile return false.
    QVERIFY(!writeReportFile(paged, FileFormat::Html, path, &error, 0, [](int done, int) { return done < 2; }));
    // The file there before is left whole.
    QCOMPARE(readAll(path), QByteArray("earlier"));
}

// Supplies main() and runs the slots. The moc file is included below because the class with
// Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(tst_pagedReport)
#include "tst_pagedReport.moc"
