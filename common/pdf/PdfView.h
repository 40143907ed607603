#pragma once

#include <QImage>
#include <QScrollArea>
#include <memory>

class QLabel;

namespace pdf {

class PdfDocument;

// Shows a PDF document page by page, scrolled, fitted to the width.
class PdfView : public QScrollArea {
    Q_OBJECT
public:
    explicit PdfView(QWidget *parent = nullptr);
    ~PdfView() override;

    // Loads the document and shows its first page; false (and the view emptied) when
    // the file is not a readable PDF, or (saying so) when the PDF library is missing.
    bool load(const QString &path);
    void clear();
    // Why no PDF document can be shown at all (the PDF library is missing); empty when
    // documents can be shown.
    static QString unavailableReason();

    int pageCount() const;
    int currentPage() const;  // 0-based
    void setCurrentPage(int page);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    int pageWidth() const;
    // Shows the current page, or a line saying it cannot be shown.
    void render();
    // The current page drawn to the width; null when it cannot be drawn.
    QImage renderPage() const;

    std::unique_ptr<pdf::PdfDocument> m_document;
    QLabel *m_page;
    int m_current = 0;
    int m_renderedWidth = 0;
};

}  // namespace pdf
