#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>
#include <memory>

// The PDF library behind PdfView. It lives in a back-end library of its own
// (libolvane-pdf.so beside the programs), opened the first time a document is shown,
// so that a program's start does not pay for it.
namespace pdf {

class PdfDocument {
public:
    virtual ~PdfDocument() = default;
    virtual int pageCount() const = 0;
    // In points; empty when the page cannot be read.
    virtual QSizeF pageSize(int page) const = 0;
    // Null when the page cannot be drawn.
    virtual QImage renderPage(int page, qreal dpi) const = 0;
};

class PdfEngine {
public:
    virtual ~PdfEngine() = default;
    // Null for a file that is not a readable, unlocked PDF with pages.
    virtual std::unique_ptr<PdfDocument> open(const QString &path) = 0;
};

// The library's one export: extern "C" PdfEngine *olvane_pdf_engine(), an engine that
// lives as long as the process.
inline constexpr const char *kPdfEngineLibrary = "olvane-pdf";
inline constexpr const char *kPdfEngineFunction = "olvane_pdf_engine";

}  // namespace pdf
