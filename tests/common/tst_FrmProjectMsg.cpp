/*
 * Drives the products window on page files that lie in a Sandbox of each test's own. The window
 * loads its page while it is constructed, so a test that writes, renames or removes page files
 * does so before it creates the window. What is shown is read back from the Web1 browser, its
 * source for the file and its text for the content. Buttons are clicked through their control
 * names, links through clickLink, which needs a window already shown because it works with
 * positions in the viewport.
 */
#include "testutils.h"
#include "common/frame/FrmProjectMsg.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>

namespace {

const QString kPage = QStringLiteral("UserFiles/Project Msg/productmsg.htm");

// A failed QVERIFY in here marks the test as failed but returns from this helper only, so the
// caller goes on. The text is complete on disk on return, since QFile closes itself at the end of
// its scope.
void writeFile(const QString &path, const QByteArray &text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// A home page with a link to a second page, in place of the shipped one.
void writeLinkedPages(const testing::Sandbox &sandbox)
{
    // The first link is relative, so it resolves against the folder of this page, where the second
    // file is written.
    writeFile(sandbox.file(kPage), "<html><body><p>First page</p>"
                                   "<p><a href=\"second.htm\">Second</a> <a href=\"https://example.org/\">Web</a></p>"
                                   "</body></html>");
    writeFile(sandbox.file("UserFiles/Project Msg/second.htm"), "<html><body><p>Second page</p></body></html>");
}

// Clicks the link whose text is given, as the user does.
bool clickLink(QTextBrowser *browser, const QString &text)
{
    // Finds the first occurrence, without regard to case; a null cursor means that the text is not
    // in the page.
    QTextCursor c = browser->document()->find(text);
    if (c.isNull())
        return false;
    // One character into the match, the cursor lies between two letters of the link and not on its
    // edge, where the point could fall outside the anchor.
    c.setPosition(c.selectionStart() + 1);
    // cursorRect, anchorAt and the click all use viewport coordinates, so the point needs no
    // mapping.
    const QPoint at = browser->cursorRect(c).center();
    if (browser->anchorAt(at).isEmpty())
        return false;
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
    return true;
}

// Gives the path without the file scheme, so that it compares with paths built from programFolder.
QString shownFile(familyframe::FrmProjectMsg &w)
{
    return testing::control<QTextBrowser>(&w, "Web1")->source().toLocalFile();
}

}  // namespace

class tst_FrmProjectMsg : public QObject {
    Q_OBJECT

private slots:
    void opensTheShippedPage();
    void previousAndNextAtOnceDoNothing();
    void historyAfterFollowingALink();
    void pageFoundWithoutRegardToCase();
    void missingPageOpensQuietly();
    void webLinksGoToTheDesktopBrowser();
    void closeEndsTheWindow();
};

void tst_FrmProjectMsg::opensTheShippedPage()
{
    testing::Sandbox sandbox;
    familyframe::FrmProjectMsg w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Olvane"));
    QCOMPARE(testing::control<QLabel>(&w, "Label1")->text(), QStringLiteral("Products & Features"));
    QCOMPARE(shownFile(w), sandbox.programFolder() + "/" + kPage);
    // The source only names the file; the text and the title show that its content was loaded.
    QVERIFY(testing::control<QTextBrowser>(&w, "Web1")->document()->toPlainText().contains("Kelvey"));
    QVERIFY(!testing::control<QTextBrowser>(&w, "Web1")->documentTitle().isEmpty());
}

void tst_FrmProjectMsg::previousAndNextAtOnceDoNothing()
{
    testing::Sandbox sandbox;
    familyframe::FrmProjectMsg w;
    // Taken before the clicks, to show that an empty history leaves the content as well as the
    // source alone.
    const QString text = testing::control<QTextBrowser>(&w, "Web1")->toPlainText();
    testing::control<QPushButton>(&w, "cmdBack")->click();
    testing::control<QPushButton>(&w, "cmdfor")->click();
    QCOMPARE(shownFile(w), sandbox.programFolder() + "/" + kPage);
    QCOMPARE(testing::control<QTextBrowser>(&w, "Web1")->toPlainText(), text);
    QCOMPARE(sandbox.prompts.asked.size(), 0);
}

void tst_FrmProjectMsg::historyAfterFollowingALink()
{
    testing::Sandbox sandbox;
    writeLinkedPages(sandbox);
    const QString first = sandbox.programFolder() + "/" + kPage;
    const QString second = sandbox.programFolder() + "/UserFiles/Project Msg/second.htm";
    familyframe::FrmProjectMsg w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    QVERIFY(clickLink(testing::control<QTextBrowser>(&w, "Web1"), "Second"));
    QCOMPARE(shownFile(w), second);
    QVERIFY(testing::control<QTextBrowser>(&w, "Web1")->toPlainText().contains("Second page"));

    // Home adds an entry to the history instead of stepping back in it: the history is now first,
    // second, first. Hence the next Back leads to the second page, and one more to the first; had
    // Home gone back, Back would have had nowhere to go.
    testing::control<QPushButton>(&w, "CmdHome")->click();
    QCOMPARE(shownFile(w), first);
    testing::control<QPushButton>(&w, "cmdBack")->click();
    QCOMPARE(shownFile(w), second);
    testing::control<QPushButton>(&w, "cmdBack")->click();
    QCOMPARE(shownFile(w), first);
    testing::control<QPushButton>(&w, "cmdBack")->click();  // no earlier page
    QCOMPARE(shownFile(w), first);
    testing::control<QPushButton>(&w, "cmdfor")->click();
    QCOMPARE(shownFile(w), second);
    testing::control<QPushButton>(&w, "cmdfor")->click();
    QCOMPARE(shownFile(w), first);
    testing::control<QPushButton>(&w, "cmdfor")->click();  // no later page
    QCOMPARE(shownFile(w), first);
    QVERIFY(testing::control<QTextBrowser>(&w, "Web1")->toPlainText().contains("First page"));
}

void tst_FrmProjectMsg::pageFoundWithoutRegardToCase()
{
    testing::Sandbox sandbox;
    QDir userFiles(sandbox.programFolder() + "/UserFiles");
    // Both the folder and the file now differ in case from kPage; the window must report the
    // spelling found on disk.
    QVERIFY(userFiles.rename("Project Msg", "project msg"));
    QVERIFY(QFile::rename(userFiles.filePath("project msg/productmsg.htm"),
                          userFiles.filePath("project msg/ProductMsg.HTM")));
    familyframe::FrmProjectMsg w;
    QCOMPARE(shownFile(w), userFiles.filePath("project msg/ProductMsg.HTM"));
    QVERIFY(testing::control<QTextBrowser>(&w, "Web1")->document()->toPlainText().contains("Kelvey"));
}

void tst_FrmProjectMsg::missingPageOpensQuietly()
{
    testing::Sandbox sandbox;
    QVERIFY(QFile::remove(sandbox.programFolder() + "/" + kPage));
    // Set before the window is created, as the warning comes while the page loads. QtTest fails
    // the test if an expected message never arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("QTextBrowser: No document for .*productmsg.htm"));
    familyframe::FrmProjectMsg w;
    testing::control<QPushButton>(&w, "CmdHome")->click();
    testing::control<QPushButton>(&w, "cmdBack")->click();
    QCOMPARE(sandbox.prompts.asked.size(), 0);
    QVERIFY(testing::control<QTextBrowser>(&w, "Web1")->toPlainText().isEmpty());
}

void tst_FrmProjectMsg::webLinksGoToTheDesktopBrowser()
{
    testing::Sandbox sandbox;
    writeLinkedPages(sandbox);
    familyframe::FrmProjectMsg w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    QVERIFY(clickLink(testing::control<QTextBrowser>(&w, "Web1"), "Web"));

    // The link went to the shell once, and the unchanged source below shows that Web1 did not
    // follow it itself.
    QCOMPARE(sandbox.shell.executed.size(), 1);
    QCOMPARE(sandbox.shell.executed[0].first, QStringLiteral("Open"));
    QCOMPARE(sandbox.shell.executed[0].second, QStringLiteral("https://example.org/"));
    QCOMPARE(shownFile(w), sandbox.programFolder() + "/" + kPage);
}

void tst_FrmProjectMsg::closeEndsTheWindow()
{
    testing::Sandbox sandbox;
    familyframe::FrmProjectMsg w;
    w.show();
    QVERIFY(w.isVisible());
    testing::control<QPushButton>(&w, "CmdClose")->click();
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Rejected));
}

// Supplies the QApplication that the widgets need. The moc output is included below because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_FrmProjectMsg)
#include "tst_FrmProjectMsg.moc"
