/*
 * Puts Poppler behind the pdf::PdfEngine and pdf::PdfDocument interfaces: olvane_pdf_engine hands
 * out the engine, whose open loads a file and wraps it in a document that owns the Poppler one.
 */
#include "common/pdf/PdfEngine.h"

#include <poppler-qt6.h>

namespace {

class PopplerDocument : public pdf::PdfDocument {
public:
    explicit PopplerDocument(std::unique_ptr<Poppler::Document> document)
        : m_document(std::move(document))
    {
    }

    int pageCount() const override { return m_document->numPages(); }

    QSizeF pageSize(int page) const override
    {
        const std::unique_ptr<Poppler::Page> p = m_document->page(page);
        // Poppler gives no page for a number out of range, which comes back as an empty size;
        // sizes are in points, 72 to the inch.
        return p ? p->pageSizeF() : QSizeF();
    }

    QImage renderPage(int page, qreal dpi) const override
    {
        const std::unique_ptr<Poppler::Page> p = m_document->page(page);
        return p ? p->renderToImage(dpi, dpi) : QImage();
    }

private:
    std::unique_ptr<Poppler::Document> m_document;
};

class PopplerEngine : public pdf::PdfEngine {
public:
    std::unique_ptr<pdf::PdfDocument> open(const QString &path) override
    {
        std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
        // A locked document cannot be read without its password, which nobody is asked for.
        if (!document || document->isLocked() || document->numPages() <= 0)
            return nullptr;
        document->setRenderHint(Poppler::Document::Antialiasing);
        document->setRenderHint(Poppler::Document::TextAntialiasing);
        return std::make_unique<PopplerDocument>(std::move(document));
    }
};

}  // namespace

// The engine is built on the first call and belongs to this library, so callers must not delete
// it.
extern "C" Q_DECL_EXPORT pdf::PdfEngine *olvane_pdf_engine()
{
    static PopplerEngine engine;
    return &engine;
}
