#pragma once

#include "common/report/ReportFiles.h"
#include "common/report/ReportPages.h"

#include <QWidget>

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QScrollArea;
class QSpinBox;
class QToolBar;

namespace report {

class PageView;
class PagedReport;

// Shows a laid-out report a page at a time: first, previous, next and last page, the
// page number with the page count, zoom (fit width, fit page, 50 to 400 per cent),
// print, and save as PDF, RTF or HTML. A report with a table of contents shows it
// beside the page; choosing an entry turns to its page. A window that hosts it adds
// its own tools to toolBar() and hides the viewer's own by their object names.
class ReportViewer : public QWidget {
    Q_OBJECT
public:
    enum class Zoom { Percent, FitWidth, FitPage };

    explicit ReportViewer(QWidget *parent = nullptr);
    ~ReportViewer() override;

    void setDocument(ReportDocument document);
    // A report laid out a page at a time: its first page shows at once, then its pages
    // are counted, with progress and Cancel when that takes more than a moment (a
    // cancelled count leaves the viewer empty). Only the page on screen is held; print
    // and the saves lay the pages out one at a time, with progress and Cancel.
    void setReport(std::shared_ptr<PagedReport> report);
    void clear();
    bool hasReport() const { return !m_document.isEmpty() || m_paged; }
    // The document given whole; empty for a report laid out a page at a time.
    const ReportDocument &document() const { return m_document; }
    // The page on screen, or null.
    const ReportPage *shownPage() const;

    // The name proposed for saved files and printing; the report's title by default.
    void setDocumentName(const QString &name) { m_documentName = name; }
    QString documentName() const;

    int pageCount() const;
    // The sheet in twips.
    QSize pageSizeTwips() const;
    int currentPage() const { return m_page; }  // from 0
    void setCurrentPage(int index);

    Zoom zoomMode() const { return m_zoomMode; }
    // The scale the page is shown at, in per cent of its size on paper.
    int zoomPercent() const;
    void setZoomPercent(int percent);
    void setZoomMode(Zoom mode);

    QToolBar *toolBar() const { return m_toolBar; }

    // The print dialog, then the pages. False when cancelled, failed (with a message)
    // or there is nothing to print.
    bool print();
    // Writes the report to path, asking first when a file is there already; a failure
    // is reported. False when nothing was written.
    bool exportTo(FileFormat format, const QString &path);
    // The save dialog for the format, then exportTo.
    bool exportWithDialog(FileFormat format);

signals:
    void currentPageChanged(int index);

public slots:
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateControls();
    void updateScale();
    void zoomChosen(int index);
    void showContents(const QList<ContentsEntry> &contents);

    ReportDocument m_document;
    std::shared_ptr<PagedReport> m_paged;
    ReportPage m_shown;  // of the report laid out a page at a time
    QString m_documentName;
    int m_page = 0;
    Zoom m_zoomMode = Zoom::Percent;
    int m_percent = 100;
    bool m_scaling = false;  // set while the page is being resized to the room it has

    QToolBar *m_toolBar;
    QAction *m_first;
    QAction *m_previous;
    QAction *m_next;
    QAction *m_last;
    QSpinBox *m_pageBox;
    QLabel *m_pageCount;
    QComboBox *m_zoomBox;
    QAction *m_print;
    QAction *m_savePdf;
    QAction *m_saveRtf;
    QAction *m_saveHtml;
    QListWidget *m_contents;
    QScrollArea *m_scroll;
    PageView *m_view;
};

}  // namespace report
