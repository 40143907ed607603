#include "common/pdf/PdfView.h"
#include "testutils.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

// The PDF back-end is opened once per run, so a run without it is a test program of
// its own.
class tst_pdfmissingbackend : public QObject {
    Q_OBJECT

private slots:
    void missingBackEndFailsCleanly();
};

void tst_pdfmissingbackend::missingBackEndFailsCleanly()
{
    testing::Sandbox sandbox;
    const QString path = QDir(sandbox.driveC()).filePath(QStringLiteral("letter.pdf"));
    {
        QPdfWriter writer(path);
        QPainter p(&writer);
        p.drawText(QPointF(200, 400), QStringLiteral("A readable document"));
    }
    QTemporaryDir programs;  // a programs folder without libolvane-pdf.so
    platform::services().setPaths(std::make_unique<platform::Paths>(
        sandbox.programFolder(), sandbox.driveC(), programs.path(), programs.path() + QStringLiteral("/UserFiles")));

    pdf::PdfView view;
    view.resize(300, 400);
    view.show();
    QLabel *page = view.findChild<QLabel *>(QStringLiteral("page"));
    QVERIFY(page);
    const QString missing = QStringLiteral("PDF documents cannot be shown because the PDF library (libolvane-pdf.so) is missing.");

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^library olvane-pdf: ")));
    QVERIFY(!view.load(path));
    QCOMPARE(view.pageCount(), 0);
    QCOMPARE(page->text(), missing);
    QCOMPARE(pdf::PdfView::unavailableReason(), missing);  // what the windows that hide the view say
    QVERIFY(page->pixmap().isNull());
    view.setCurrentPage(1);
    QCOMPARE(view.currentPage(), 0);
    view.resize(500, 400);
    QCOMPARE(page->text(), missing);

    // Asked again, the view says the same.
    QVERIFY(!view.load(path));
    QCOMPARE(page->text(), missing);
    view.clear();
    QVERIFY(page->text().isEmpty());
}

QTEST_MAIN(tst_pdfmissingbackend)
#include "tst_pdfmissingbackend.moc"
