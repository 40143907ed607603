#include "PdfView.h"

#include "PdfEngine.h"
#include "platform/KeptFiles.h"
#include "platform/Plugins.h"

#include <QFileInfo>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QtMath>

namespace pdf {

namespace {

// A page is never drawn larger than this many device pixels, whatever its shape.
constexpr qreal maxPagePixels = 40.0 * 1000 * 1000;

// Opened by the first document shown; null for the rest of the run when missing.
pdf::PdfEngine *engine()
{
    static pdf::PdfEngine *const instance = platform::pluginInstance<pdf::PdfEngine>(
        QString::fromLatin1(pdf::kPdfEngineLibrary), pdf::kPdfEngineFunction);
    return instance;
}

}  // namespace

PdfView::PdfView(QWidget *parent)
    : QScrollArea(parent)
    , m_page(new QLabel)
{
    m_page->setObjectName(QStringLiteral("page"));
    m_page->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_page->setBackgroundRole(QPalette::Dark);
    m_page->setAutoFillBackground(true);
    m_page->setWordWrap(true);
    setWidget(m_page);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

PdfView::~PdfView() = default;

QString PdfView::unavailableReason()
{
    return engine() ? QString()
                    : QStringLiteral("PDF documents cannot be shown because the PDF library (libolvane-pdf.so) is missing.");
}

bool PdfView::load(const QString &path)
{
    clear();
    // A database file the program has open is no PDF, and the library would open and
    // close it by its name, dropping the engine's locks.
    if (!QFileInfo(path).isFile() || platform::isKeptOpen(path))
        return false;
    pdf::PdfEngine *const pdfEngine = engine();
    if (!pdfEngine) {
        m_page->setText(unavailableReason());
        return false;
    }
    m_document = pdfEngine->open(path);
    if (!m_document)
        return false;
    m_current = 0;
    render();
    return true;
}

void PdfView::clear()
{
    m_document.reset();
    m_current = 0;
    m_page->clear();
}

int PdfView::pageCount() const
{
    return m_document ? m_document->pageCount() : 0;
}

int PdfView::currentPage() const
{
    return m_current;
}

void PdfView::setCurrentPage(int page)
{
    if (!m_document)
        return;
    page = qBound(0, page, pageCount() - 1);
    if (page == m_current)
        return;
    m_current = page;
    render();
    verticalScrollBar()->setValue(0);
}

void PdfView::resizeEvent(QResizeEvent *e)
{
    QScrollArea::resizeEvent(e);
    if (m_document && m_renderedWidth != pageWidth())
        render();
}

int PdfView::pageWidth() const
{
    // Room for the vertical scroll bar is always kept, so that the bar coming and going
    // does not change the page's width.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return qMax(1, contentsRect().width() - bar);
}

void PdfView::render()
{
    m_renderedWidth = pageWidth();
    QImage image = renderPage();
    if (image.isNull()) {
        // A damaged page tree can count pages it does not hold; say so rather than
        // show an empty view.
        m_page->setText(QStringLiteral("Page %1 of this document cannot be shown.").arg(m_current + 1));
        return;
    }
    m_page->setPixmap(QPixmap::fromImage(image));
}

QImage PdfView::renderPage() const
{
    const QSizeF points = m_document ? m_document->pageSize(m_current) : QSizeF();
    if (points.width() <= 0 || points.height() <= 0)
        return QImage();
    const qreal ratio = devicePixelRatioF();
    qreal dpi = 72.0 * m_renderedWidth * ratio / points.width();
    const qreal pixels = (points.width() * dpi / 72.0) * (points.height() * dpi / 72.0);
    if (pixels > maxPagePixels)
        dpi *= qSqrt(maxPagePixels / pixels);
    QImage image = m_document->renderPage(m_current, dpi);
    image.setDevicePixelRatio(ratio);
    return image;
}

}  // namespace pdf
