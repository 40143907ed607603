/*
 * Checks PdfView against real files on disk: QPdfWriter makes a sound two-page document, and the
 * broken ones are cut from its bytes or put together by hand. Each test writes its files to a
 * sandbox drive, shows a view and only then loads. The outcome is read back in two ways, through
 * the view's page numbers and through its child label named "page", whose pixmap is the drawn page
 * and whose text is the notice when there is none. Which page is up is told by its share of dark
 * pixels, so no reference images are needed.
 */
#include "common/pdf/PdfView.h"
#include "testutils.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

// Two A5 pages: the first white with a line of text, the second nearly all black, so
// that the pages tell apart on screen.
bool writeTwoPages(const QString &path)
{
    // The writer is declared before the painter so that the painter is destroyed first; a painter
    // must not outlive the device it paints on.
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A5));
    QPainter p(&writer);
    p.drawText(QPointF(200, 400), QStringLiteral("First page"));
    if (!writer.newPage())
        return false;
    // Width and height measure the area inside the page margins, so a white rim remains. That is
    // why the test asks for a dark share above 0.9 and not for a wholly black page.
    p.fillRect(QRect(0, 0, writer.width(), writer.height()), Qt::black);
    // Ending the painter completes the document, and ending it here rather than in the destructor
    // lets a failure reach the caller.
    return p.end();
}

bool writeBytes(const QString &path, const QByteArray &data)
{
    QFile f(path);
    // Writing an empty array returns 0, which equals its size, so the "empty" case counts as
    // success. The data is flushed when f goes out of scope, before the caller opens the path.
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A PDF whose page tree counts pages but holds none, with a sound cross-reference
// table: it opens, and no page of it can be drawn.
QByteArray pdfWithoutPages()
{
    QByteArray pdf("%PDF-1.4\n");
    QList<qsizetype> offsets;
    for (const char *object : {"1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n",
                               "2 0 obj << /Type /Pages /Kids [] /Count 2 >> endobj\n"}) {
        // The offset is taken before the object is appended, so it points at the object's first
        // byte: 9 for the first one, after the nine bytes of the header, and 58 for the second.
        offsets << pdf.size();
        pdf += object;
    }
    const qsizetype xref = pdf.size();
    // Three entries from object 0 on, the first being the head of the free list. Each entry must
    // be exactly 20 bytes long, hence the ten padded digits below and the blank before each line
    // end.
    pdf += "xref\n0 3\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer << /Size 3 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

QLabel *pageLabel(pdf::PdfView &view)
{
    return view.findChild<QLabel *>(QStringLiteral("page"));
}

QImage shownPage(pdf::PdfView &view)
{
    // A missing label and a label without a pixmap both give a null image, so the tests can ask
    // for "nothing drawn" with isNull() alone.
    QLabel *label = view.findChild<QLabel *>(QStringLiteral("page"));
    return label ? label->pixmap().toImage() : QImage();
}

// The share of dark pixels in an image.
double darkShare(const QImage &image)
{
    qint64 dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 64;
    // The null check keeps an empty view from dividing 0 by 0. The area is multiplied as double,
    // so large images do not overflow an int.
    return image.isNull() ? 0.0 : double(dark) / (double(image.width()) * image.height());
}

}  // namespace

class tst_pdfview : public QObject {
    Q_OBJECT

private slots:
    void showsPagesFittedToTheWidth();
    void followsResizes();
    void unreadableFilesEmptyTheView_data();
    void unreadableFilesEmptyTheView();
    void cutFileShowsWhatCanBeRead();
    void pageThatCannotBeDrawnSaysSo();
};

void tst_pdfview::showsPagesFittedToTheWidth()
{
    testing::Sandbox sandbox;
    const QString path = QDir(sandbox.driveC()).filePath(QStringLiteral("two pages.pdf"));
    QVERIFY(writeTwoPages(path));

    pdf::PdfView view;
    view.resize(420, 500);
    view.show();
    QVERIFY(view.load(path));
    QCOMPARE(view.pageCount(), 2);
    QCOMPARE(view.currentPage(), 0);

    const QImage first = shownPage(view);
    QVERIFY(!first.isNull());
    // Fitted to the width left beside the scroll bar, keeping the A5 proportions.
    const QSizeF logical = first.deviceIndependentSize();
    QVERIFY2(logical.width() > 300 && logical.width() <= 420, qPrintable(QString::number(logical.width())));
    // A5 is 148 by 210 mm, a ratio of about 1.419. The tolerance leaves room for rounding to whole
    // pixels: 400 by 568 gives 1.42.
    QVERIFY(qAbs(logical.height() / logical.width() - 210.0 / 148.0) < 0.02);
    QVERIFY(darkShare(first) < 0.1);

    view.setCurrentPage(1);
    QCOMPARE(view.currentPage(), 1);
    QVERIFY(darkShare(shownPage(view)) > 0.9);

    // Out of range goes to the nearest page.
    view.setCurrentPage(7);
    QCOMPARE(view.currentPage(), 1);
    view.setCurrentPage(-3);
    QCOMPARE(view.currentPage(), 0);
    QVERIFY(darkShare(shownPage(view)) < 0.1);

    // A new document starts on its first page.
    view.setCurrentPage(1);
    QVERIFY(view.load(path));
    QCOMPARE(view.currentPage(), 0);

    view.clear();
    QCOMPARE(view.pageCount(), 0);
    QVERIFY(shownPage(view).isNull());
    // With no pages there is nothing to clamp to, and the index has to stay 0.
    view.setCurrentPage(1);
    QCOMPARE(view.currentPage(), 0);
}

void tst_pdfview::followsResizes()
{
    testing::Sandbox sandbox;
    const QString path = QDir(sandbox.driveC()).filePath(QStringLiteral("doc.pdf"));
    QVERIFY(writeTwoPages(path));

    pdf::PdfView view;
    view.resize(300, 400);
    view.show();
    QVERIFY(view.load(path));
    const qreal narrow = shownPage(view).deviceIndependentSize().width();
    view.resize(600, 400);
    // Read straight after the resize with no event loop in between, so the view has to redraw
    // within the resize itself. Of the 300 pixels added, more than 250 must reach the page.
    const qreal wide = shownPage(view).deviceIndependentSize().width();
    QVERIFY2(wide - narrow > 250 && wide - narrow <= 300, qPrintable(QStringLiteral("%1 -> %2").arg(narrow).arg(wide)));
}

void tst_pdfview::unreadableFilesEmptyTheView_data()
{
    QTest::addColumn<QString>("damage");
    // This row matches no branch in the test, so bad.pdf is never created.
    QTest::newRow("missing") << "missing";
    QTest::newRow("empty") << "empty";
    QTest::newRow("garbage") << "garbage";
    QTest::newRow("header only") << "header";
    QTest::newRow("cut after the header") << "cut";
    QTest::newRow("folder") << "folder";
}

void tst_pdfview::unreadableFilesEmptyTheView()
{
    testing::Sandbox sandbox;
    QFETCH(QString, damage);
    const QDir drive(sandbox.driveC());
    const QString good = drive.filePath(QStringLiteral("good.pdf"));
    QVERIFY(writeTwoPages(good));
    // The damaged files are cut from a sound one, so they begin as a real PDF does. "cut" keeps
    // everything up to and including the first "obj": an object is opened and never closed.
    const QByteArray bytes = readBytes(good);

    const QString bad = drive.filePath(QStringLiteral("bad.pdf"));
    if (damage == QLatin1String("empty"))
        QVERIFY(writeBytes(bad, QByteArray()));
    else if (damage == QLatin1String("garbage"))
        QVERIFY(writeBytes(bad, QByteArray(5000, '\x5a')));
    else if (damage == QLatin1String("header"))
        QVERIFY(writeBytes(bad, bytes.left(16)));
    else if (damage == QLatin1String("cut"))
        QVERIFY(writeBytes(bad, bytes.left(bytes.indexOf("obj") + 3)));
    else if (damage == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(bad));

    pdf::PdfView view;
    view.resize(300, 400);
    view.show();
    // A sound document goes in first, so that the failed load has two pages and a picture to clear
    // away.
    QVERIFY(view.load(good));
    QVERIFY(!view.load(bad));
    QCOMPARE(view.pageCount(), 0);
    QCOMPARE(view.currentPage(), 0);
    QVERIFY(shownPage(view).isNull());
    view.setCurrentPage(1);
    QCOMPARE(view.currentPage(), 0);
}

// Poppler rebuilds a damaged cross-reference table where it can: a file cut short
// after its first page may still show that page, never a page it does not have.
void tst_pdfview::cutFileShowsWhatCanBeRead()
{
    testing::Sandbox sandbox;
    const QDir drive(sandbox.driveC());
    const QString good = drive.filePath(QStringLiteral("good.pdf"));
    QVERIFY(writeTwoPages(good));
    const QByteArray bytes = readBytes(good);
    for (const double share : {0.3, 0.5, 0.7, 0.9}) {
        const QString cut = drive.filePath(QStringLiteral("cut %1.pdf").arg(share));
        // The length is truncated to whole bytes: a share of 0.3 keeps 3000 bytes of 10000.
        QVERIFY(writeBytes(cut, bytes.left(qsizetype(bytes.size() * share))));
        pdf::PdfView view;
        view.resize(300, 400);
        view.show();
        // Either outcome is accepted, but it must be consistent: success means one or two pages
        // that can each be selected, failure means an empty view.
        if (view.load(cut)) {
            QVERIFY(view.pageCount() >= 1 && view.pageCount() <= 2);
            for (int page = 0; page < view.pageCount(); ++page) {
                view.setCurrentPage(page);
                QCOMPARE(view.currentPage(), page);
            }
        } else {
            QCOMPARE(view.pageCount(), 0);
            QVERIFY(shownPage(view).isNull());
        }
    }
}

void tst_pdfview::pageThatCannotBeDrawnSaysSo()
{
    testing::Sandbox sandbox;
    const QDir drive(sandbox.driveC());
    const QString empty = drive.filePath(QStringLiteral("no pages.pdf"));
    QVERIFY(writeBytes(empty, pdfWithoutPages()));
    const QString good = drive.filePath(QStringLiteral("good.pdf"));
    QVERIFY(writeTwoPages(good));

    pdf::PdfView view;
    view.resize(300, 400);
    view.show();
    QVERIFY(view.load(good));
    QVERIFY(pageLabel(view)->text().isEmpty());

    QVERIFY(view.load(empty));
    // The count comes from the /Count entry, which says 2, although /Kids is empty. Loading
    // therefore succeeds and the failure shows only when a page is drawn.
    QCOMPARE(view.pageCount(), 2);
    QVERIFY(shownPage(view).isNull());
    // The notice counts pages from 1 while the view's index starts at 0.
    QCOMPARE(pageLabel(view)->text(), QStringLiteral("Page 1 of this document cannot be shown."));
    view.setCurrentPage(1);
    QCOMPARE(pageLabel(view)->text(), QStringLiteral("Page 2 of this document cannot be shown."));

    // A document that draws replaces the notice.
    QVERIFY(view.load(good));
    QVERIFY(pageLabel(view)->text().isEmpty());
    QVERIFY(!shownPage(view).isNull());
    view.clear();
    QVERIFY(pageLabel(view)->text().isEmpty());
}

QTEST_MAIN(tst_pdfview)
#include "tst_pdfview.moc"
