/*
 * Reads shipped HTML pages as plain text from the program folder of a testing::Sandbox and checks
 * them by searching that text, with no HTML parser. One data-driven test takes a page at a time,
 * looks for forbidden markup, collects the link targets with a regular expression and resolves
 * each against the page's own location on disk. The other looks for program names in two of the
 * pages. readAll() and attributeValues() serve as the shared reading steps.
 */
#include "testutils.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

// The HTML pages that ship in the program folder: the products page, the read-me page
// and the help. They must stand on their own: no scripts, nothing fetched from outside,
// and every link leads to a page (and place in it) that is there.
class tst_ShippedPages : public QObject {
    Q_OBJECT

private slots:
    void pageStandsOnItsOwn_data();
    void pageStandsOnItsOwn();
    void readMeNamesEveryProgram_data();
    void readMeNamesEveryProgram();
};

namespace {

// A file that cannot be opened gives the same empty string as an empty file, so a missing page
// fails the callers' checks instead of passing unseen.
QString readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QStringList attributeValues(const QString &html, const QString &attribute)
{
    QStringList values;
    // Values are collected only where they stand in double quotes. The word boundary keeps longer
    // words that end in the attribute's name from matching.
    const QRegularExpression re(QStringLiteral("\\b%1\\s*=\\s*\"([^\"]*)\"").arg(attribute),
                                QRegularExpression::CaseInsensitiveOption);
    for (auto it = re.globalMatch(html); it.hasNext();)
        values << it.next().captured(1);
    return values;
}

}  // namespace

void tst_ShippedPages::pageStandsOnItsOwn_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("products page") << "UserFiles/Project Msg/productmsg.htm";
    QTest::newRow("read-me page") << "UserFiles/Misc/Readme/DescIndex.htm";
    QTest::newRow("help") << "UserFiles/help/OlvaneHelp/index.html";
}

void tst_ShippedPages::pageStandsOnItsOwn()
{
    QFETCH(QString, page);
    testing::Sandbox sandbox;
    const QString path = sandbox.programFolder() + "/" + page;
    const QString html = readAll(path);
    QVERIFY2(!html.isEmpty(), qPrintable(path));
    QVERIFY(html.contains("<title>"));
    QVERIFY(!html.contains("<script", Qt::CaseInsensitive));
    QVERIFY(!html.contains("url(", Qt::CaseInsensitive));
    QVERIFY(!html.contains("@import", Qt::CaseInsensitive));
    QCOMPARE(attributeValues(html, "src"), QStringList());

    const QUrl base = QUrl::fromLocalFile(path);
    for (const QString &href : attributeValues(html, "href")) {
        const QUrl link(href);
        // An address such as //host/page has no scheme, so QUrl counts it as relative; the second
        // test is what refuses it.
        QVERIFY2(link.isRelative() && !href.startsWith("//"), qPrintable(href));
        const QUrl target = base.resolved(link);
        // A bare #place resolves to the page itself, and toLocalFile() drops the fragment, so the
        // same check serves links within a page.
        QVERIFY2(QFileInfo(target.toLocalFile()).isFile(), qPrintable(href));
        if (link.hasFragment()) {
            const QString targetHtml = readAll(target.toLocalFile());
            QVERIFY2(targetHtml.contains(QStringLiteral("id=\"%1\"").arg(link.fragment())), qPrintable(href));
        }
    }
}

void tst_ShippedPages::readMeNamesEveryProgram_data()
{
    QTest::addColumn<QString>("program");
    for (const char *name : {"Kelvey", "Dravo", "Pennor", "Larrow", "Vimsey", "Saltro", "Tolvern", "Quillon", "Zuvi",
                             "Mertle", "Crandle", "Pellow", "Sornet", "Tindle", "Haskel", "Rivuzazo", "Prentle",
                             "Stellan"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_ShippedPages::readMeNamesEveryProgram()
{
    QFETCH(QString, program);
    testing::Sandbox sandbox;
    for (const char *page : {"UserFiles/Misc/Readme/DescIndex.htm", "UserFiles/Project Msg/productmsg.htm"})
        QVERIFY2(readAll(sandbox.programFolder() + "/" + page).contains(program), page);
}

QTEST_MAIN(tst_ShippedPages)
#include "tst_ShippedPages.moc"
