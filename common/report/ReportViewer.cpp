/*
 * Shows a report one page at a time, with tools to move, zoom, print and save. The pages come from
 * a whole ReportDocument or, when m_paged is set, from a PagedReport asked for each page as it is
 * needed, with the page on view kept in m_shown. Moves between pages go through setCurrentPage;
 * updateScale then hands the page and its scale to the PageView, and updateControls brings the
 * tools into line. The PageView holds a bare pointer into m_document or m_shown, so updateScale
 * must follow whenever either is replaced.
 */
#include "common/report/ReportViewer.h"
#include "common/ui/EntrySession.h"

#include "common/report/Paginate.h"
#include "common/report/PainterRenderer.h"
#include "common/ui/LongJob.h"
#include "platform/Services.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

constexpr qreal kTwipsPerInch = 1440;
constexpr int kMinPercent = 50;
constexpr int kMaxPercent = 400;
constexpr int kFitWidth = -1;
constexpr int kFitPage = -2;
// Room around the page in the scroll area, in pixels.
constexpr int kPageMargin = 12;

// What the save dialog needs for one format. The first extension is the one put on a suggested
// name, and on a chosen name that has none of the listed ones.
struct ExportKind {
    QString title;
    QString folder;  // in the user-files tree
    QString filter;
    QStringList extensions;
};

ExportKind exportKind(FileFormat format)
{
    switch (format) {
    case FileFormat::Rtf:
        return {QStringLiteral("Save as RTF"), QStringLiteral("C:\\OVUserFiles\\Exported Files\\RTF"),
                QStringLiteral("Rich Text Document File (*.rtf)"), {QStringLiteral("rtf")}};
    case FileFormat::Html:
        return {QStringLiteral("Save as HTML"), QStringLiteral("C:\\OVUserFiles\\Exported Files\\Html"),
                QStringLiteral("HTML File (*.html *.htm)"), {QStringLiteral("html"), QStringLiteral("htm")}};
    case FileFormat::Png:
        return {QStringLiteral("Save as Picture"), QStringLiteral("C:\\OVUserFiles\\Exported Files"),
                QStringLiteral("PNG Picture (*.png)"), {QStringLiteral("png")}};
    // PDF leaves the switch for the return below, which also gives the function an answer on every
    // path.
    case FileFormat::Pdf:
        break;
    }
    return {QStringLiteral("Save as PDF"), QStringLiteral("C:\\OVUserFiles\\Exported Files\\PDF"),
            QStringLiteral("PDF File (*.pdf)"), {QStringLiteral("pdf")}};
}

}  // namespace

// The current page, drawn at the viewer's scale on white paper.
class PageView : public QWidget {
public:
    explicit PageView(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("pageView"));
        // Qt does not clear the background first with this set, so paintEvent has to cover the
        // whole widget, also when there is no page.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // Takes the page without owning it: the caller keeps it alive until the next call. Null
    // shrinks the view to nothing.
    void showPage(const ReportPage *page, const QSize &pageTwips, qreal dotsPerInch)
    {
        m_page = page;
        m_dpi = dotsPerInch;
        // A sheet 12240 twips wide is 816 pixels at 96 dots per inch; even a tiny scale leaves one
        // pixel.
        const QSize pixels = page ? QSize(std::max(1, int(std::lround(pageTwips.width() * dotsPerInch / kTwipsPerInch))),
                                          std::max(1, int(std::lround(pageTwips.height() * dotsPerInch / kTwipsPerInch))))
                                  : QSize(0, 0);
        resize(pixels);
        // Resizing to the same size repaints nothing, and the next page is often just as large as
        // the last.
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (!m_page)
            return;
        paintPage(painter, *m_page, m_dpi);
        painter.setPen(palette().color(QPalette::Mid));
        // A rectangle drawn with a thin pen reaches one pixel further right and down than its
        // size, which would fall outside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    const ReportPage *m_page = nullptr;
    qreal m_dpi = 96;
};

ReportViewer::ReportViewer(QWidget *parent)
    : QWidget(parent)
    , m_toolBar(new QToolBar(this))
    , m_pageBox(new QSpinBox(this))
    , m_pageCount(new QLabel(this))
    , m_zoomBox(new QComboBox(this))
    , m_contents(new QListWidget(this))
    , m_scroll(new QScrollArea(this))
{
    setObjectName(QStringLiteral("ReportViewer"));
    m_toolBar->setObjectName(QStringLiteral("tbViewer"));
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);

    // Tools show the desktop theme's icon; where the theme has none, the style's own
    // picture or, failing that, their text.
    const auto makeAction = [this](const QString &name, const QString &text, const QString &icon,
                                   const QKeySequence &key, void (ReportViewer::*slot)(),
                                   QStyle::StandardPixmap fallback = QStyle::SP_CustomBase) {
        const bool themed = !icon.isEmpty() && QIcon::hasThemeIcon(icon);
        const QIcon picture = themed                                ? QIcon::fromTheme(icon)
                              : fallback != QStyle::SP_CustomBase ? style()->standardIcon(fallback)
                                                                    : QIcon();
        QAction *action = m_toolBar->addAction(picture, text);
        // The button exists only once the action is on the tool bar, so the switch to text comes
        // after addAction.
        if (picture.isNull())
            if (auto *button = qobject_cast<QToolButton *>(m_toolBar->widgetForAction(action)))
                button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        action->setObjectName(name);
        action->setToolTip(text);
        if (!key.isEmpty()) {
            action->setShortcut(key);
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            // The shortcut works for the widgets the action belongs to and their children. On the
            // tool bar alone, Page Down would do nothing while the focus is in the page.
            this->addAction(action);
        }
        // Print and the saves pass no slot, as they answer a bool or need a format; they are
        // connected after this call.
        if (slot)
            ui::onCommand(action, this, slot);
        return action;
    };

    m_first = makeAction(QStringLiteral("cmdFirstPage"), tr("First Page"), QStringLiteral("go-first"),
                        QKeySequence(Qt::CTRL | Qt::Key_Home), &ReportViewer::firstPage, QStyle::SP_MediaSkipBackward);
    m_previous = makeAction(QStringLiteral("cmdPreviousPage"), tr("Previous Page"), QStringLiteral("go-previous"),
                           QKeySequence(Qt::Key_PageUp), &ReportViewer::previousPage, QStyle::SP_ArrowBack);
    m_pageBox->setObjectName(QStringLiteral("txtPage"));
    // Zero stands for no report; updateControls sets the range to 1 and up once there is one.
    m_pageBox->setRange(0, 0);
    // Typing 12 would otherwise go to page 1 on the way; now the value counts when the entry is
    // finished.
    m_pageBox->setKeyboardTracking(false);
    m_pageBox->setToolTip(tr("Page"));
    m_toolBar->addWidget(m_pageBox);
    m_pageCount->setObjectName(QStringLiteral("lblPageCount"));
    m_toolBar->addWidget(m_pageCount);
    m_next = makeAction(QStringLiteral("cmdNextPage"), tr("Next Page"), QStringLiteral("go-next"),
                       QKeySequence(Qt::Key_PageDown), &ReportViewer::nextPage, QStyle::SP_ArrowForward);
    m_last = makeAction(QStringLiteral("cmdLastPage"), tr("Last Page"), QStringLiteral("go-last"),
                       QKeySequence(Qt::CTRL | Qt::Key_End), &ReportViewer::lastPage, QStyle::SP_MediaSkipForward);
    m_toolBar->addSeparator();

    m_zoomBox->setObjectName(QStringLiteral("cboZoom"));
    m_zoomBox->setToolTip(tr("Zoom"));
    m_zoomBox->addItem(tr("Fit Width"), kFitWidth);
    m_zoomBox->addItem(tr("Fit Page"), kFitPage);
    // setZoomPercent finds the place for a new percentage by walking this list, so the two fits
    // must stay in front and the numbers must rise.
    for (int percent : {50, 75, 100, 150, 200, 300, 400})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(percent), percent);
    m_toolBar->addWidget(m_zoomBox);
    m_toolBar->addSeparator();

    m_print = makeAction(QStringLiteral("cmdPrint"), tr("Print"), QStringLiteral("document-print"),
                        QKeySequence(QKeySequence::Print), nullptr);
    ui::onCommand(m_print, this, [this] { print(); });
    // The three saves would look alike as pictures: they show their names.
    m_savePdf = makeAction(QStringLiteral("cmdSavePdf"), tr("Save as PDF"), QString(), {}, nullptr);
    ui::onCommand(m_savePdf, this, [this] { exportWithDialog(FileFormat::Pdf); });
    m_saveRtf = makeAction(QStringLiteral("cmdSaveRtf"), tr("Save as RTF"), QString(), {}, nullptr);
    ui::onCommand(m_saveRtf, this, [this] { exportWithDialog(FileFormat::Rtf); });
    m_saveHtml = makeAction(QStringLiteral("cmdSaveHtml"), tr("Save as HTML"), QString(), {}, nullptr);
    ui::onCommand(m_saveHtml, this, [this] { exportWithDialog(FileFormat::Html); });

    m_view = new PageView(m_scroll);
    m_scroll->setObjectName(QStringLiteral("scrPage"));
    m_scroll->setWidget(m_view);
    // The view gives itself the size of the scaled page; the scroll area must not stretch it.
    m_scroll->setWidgetResizable(false);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->viewport()->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    m_contents->setObjectName(QStringLiteral("lstContents"));
    m_contents->setMaximumWidth(180);
    m_contents->hide();
    body->addWidget(m_contents);
    body->addWidget(m_scroll, 1);
    layout->addLayout(body, 1);
    // Enter activates an entry and a click picks it. Where both signals come for one action, the
    // second finds the page already shown and does nothing.
    connect(m_contents, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { setCurrentPage(item->data(Qt::UserRole).toInt()); });
    connect(m_contents, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { setCurrentPage(item->data(Qt::UserRole).toInt()); });

    // The box counts from 1, the pages from 0.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int value) {
        if (value >= 1)
            setCurrentPage(value - 1);
    });
    // This signal comes from the user's choice only, so setting the index in code does not call
    // back into zoomChosen.
    connect(m_zoomBox, &QComboBox::activated, this, &ReportViewer::zoomChosen);

    // Ends in updateScale, which needs the view and the scroll area made above.
    setZoomPercent(100);
    updateControls();
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::setDocument(ReportDocument document)
{
    // Dropped first, because shownPage, pageCount and pageSizeTwips go by m_paged before they look
    // at the document.
    m_paged.reset();
    m_shown = ReportPage();
    m_document = std::move(document);
    m_page = 0;
    showContents(m_document.contents());
    // The view still points at a page of the old document until this call gives it the new one, so
    // nothing that paints may come between.
    updateScale();
    updateControls();
    emit currentPageChanged(m_page);
}

// Puts the first page up at once, then counts the rest in a long job and fetches the page again
// with the totals known. A null report empties the viewer.
void ReportViewer::setReport(std::shared_ptr<PagedReport> report)
{
    if (!report) {
        clear();
        return;
    }
    m_document = ReportDocument();
    m_paged = report;
    m_page = 0;
    m_shown = report->page(0);
    showContents({});
    updateScale();
    updateControls();
    emit currentPageChanged(m_page);

    // The viewer may be deleted or given another report before the job returns. The guard and the
    // comparison below notice both, and the job's own copy of the pointer keeps the report alive
    // meanwhile.
    QPointer<ReportViewer> self(this);
    const bool counted = ui::runLongJob(window(), tr("Counting the pages of the report..."), [report](ui::JobProgress &job) {
        job.setMaximum(report->rowCount());
        report->count([&](int done, int) {
            job.setValue(done);
            return !job.cancelled();
        });
    });
    if (!self || m_paged != report)
        return;
    // Without a full count the page total and the contents are not known, so a cancelled or failed
    // count leaves the viewer empty.
    if (!counted || !report->isCounted()) {
        clear();
        return;
    }
    // The page numbers now count every page.
    m_shown = report->page(m_page);
    // Only now, as the contents' entries come from the whole report and not from its first page.
    showContents(report->contents());
    updateScale();
    updateControls();
}

// Each entry carries its page index, which the click handlers read back. The list owns the items,
// so clearing it deletes them.
void ReportViewer::showContents(const QList<ContentsEntry> &contents)
{
    m_contents->clear();
    for (const ContentsEntry &entry : contents) {
        auto *item = new QListWidgetItem(entry.text, m_contents);
        item->setData(Qt::UserRole, entry.page);
    }
    m_contents->setVisible(!contents.isEmpty());
}

void ReportViewer::clear()
{
    setDocument(ReportDocument());
}

// The pointer leads into a member and holds until the page, document or report is next replaced.
const ReportPage *ReportViewer::shownPage() const
{
    if (m_paged)
        return &m_shown;
    return hasReport() ? &m_document.pages.at(m_page) : nullptr;
}

int ReportViewer::pageCount() const
{
    // Before its count, a report laid out a page at a time has its first page.
    if (m_paged)
        return std::max(1, m_paged->pageCount());
    return m_document.pageCount();
}

QSize ReportViewer::pageSizeTwips() const
{
    if (m_paged)
        return m_paged->pageSize();
    // With no report a default sheet stands in, as zoomPercent divides by the sheet's size in the
    // fit modes.
    return m_document.isEmpty() ? PageSetup().pageSize() : m_document.pageSize();
}

QString ReportViewer::documentName() const
{
    // The name set from outside goes before the report's title. A title of "Labs 3/4" becomes
    // "Labs 3-4".
    QString name = m_documentName.isEmpty() ? (m_paged ? m_paged->title() : m_document.title) : m_documentName;
    // A name for a file: no folder separators.
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    name.replace(QLatin1Char('\\'), QLatin1Char('-'));
    return name.trimmed();
}

void ReportViewer::setCurrentPage(int index)
{
    // Must come before the clamp, whose upper bound would be -1, below its lower one, with no
    // pages.
    if (!hasReport())
        return;
    // Lets previousPage and nextPage step without checking: from the first page -1 becomes 0,
    // which is the page already shown.
    index = std::clamp(index, 0, pageCount() - 1);
    if (index == m_page)
        return;
    m_page = index;
    // Replaced before updateScale, which reads the new page through shownPage.
    if (m_paged)
        m_shown = m_paged->page(index);
    updateScale();
    updateControls();
    m_scroll->verticalScrollBar()->setValue(0);
    emit currentPageChanged(m_page);
}

void ReportViewer::firstPage()
{
    setCurrentPage(0);
}

void ReportViewer::previousPage()
{
    setCurrentPage(m_page - 1);
}

void ReportViewer::nextPage()
{
    setCurrentPage(m_page + 1);
}

void ReportViewer::lastPage()
{
    setCurrentPage(pageCount() - 1);
}

// In the fit modes the percentage is worked out anew from the room at hand. A sheet 816 pixels
// wide at full size in a viewport of 900 has 876 after the margins: 107 percent.
int ReportViewer::zoomPercent() const
{
    if (m_zoomMode == Zoom::Percent)
        return m_percent;
    const QSize page = pageSizeTwips();
    const qreal dpi = logicalDpiX();
    const qreal fullWidth = page.width() * dpi / kTwipsPerInch;
    const qreal fullHeight = page.height() * logicalDpiY() / kTwipsPerInch;
    const QSize room = m_scroll->viewport()->size() - QSize(2 * kPageMargin, 2 * kPageMargin);
    qreal scale = room.width() / fullWidth;
    if (m_zoomMode == Zoom::FitPage)
        scale = std::min(scale, room.height() / fullHeight);
    // Rounding down keeps the page within the room. The floor is 10 and not kMinPercent, so a
    // small window can still fit a page; a viewport narrower than its margins gives a negative
    // scale and ends there too.
    return std::clamp(int(std::floor(scale * 100)), 10, kMaxPercent);
}

void ReportViewer::setZoomPercent(int percent)
{
    percent = std::clamp(percent, kMinPercent, kMaxPercent);
    m_zoomMode = Zoom::Percent;
    m_percent = percent;
    int index = m_zoomBox->findData(percent);
    // A percentage not on the list is added in its place: 120 starts after the two fits, passes
    // 50, 75 and 100, and goes in before 150. It stays there for later choices.
    if (index < 0) {
        index = 2;
        while (index < m_zoomBox->count() && m_zoomBox->itemData(index).toInt() < percent)
            ++index;
        m_zoomBox->insertItem(index, QStringLiteral("%1%").arg(percent), percent);
    }
    m_zoomBox->setCurrentIndex(index);
    updateScale();
}

void ReportViewer::setZoomMode(Zoom mode)
{
    // Returns to the last fixed percentage, which the fit modes leave untouched.
    if (mode == Zoom::Percent) {
        setZoomPercent(m_percent);
        return;
    }
    m_zoomMode = mode;
    m_zoomBox->setCurrentIndex(m_zoomBox->findData(mode == Zoom::FitWidth ? kFitWidth : kFitPage));
    updateScale();
}

void ReportViewer::zoomChosen(int index)
{
    const int data = m_zoomBox->itemData(index).toInt();
    if (data == kFitWidth)
        setZoomMode(Zoom::FitWidth);
    else if (data == kFitPage)
        setZoomMode(Zoom::FitPage);
    else
        setZoomPercent(data);
}

void ReportViewer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_zoomMode != Zoom::Percent)
        updateScale();
}

// The room for the page changes also without the viewer changing size: when the
// window is first laid out, and when the table of contents comes or goes.
bool ReportViewer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize && m_zoomMode != Zoom::Percent
        && !m_scaling) {
        // The page's new size may bring or take a scroll bar, which resizes the room
        // again: that once is taken as it comes.
        m_scaling = true;
        updateScale();
        m_scaling = false;
    }
    return QWidget::eventFilter(watched, event);
}

void ReportViewer::updateScale()
{
    // At 150 percent a screen of 96 dots per inch draws the page at 144.
    const qreal dpi = logicalDpiX() * zoomPercent() / 100.0;
    m_view->showPage(shownPage(), pageSizeTwips(), dpi);
}

void ReportViewer::updateControls()
{
    const bool any = hasReport();
    m_first->setEnabled(any && m_page > 0);
    m_previous->setEnabled(any && m_page > 0);
    m_next->setEnabled(any && m_page < pageCount() - 1);
    m_last->setEnabled(any && m_page < pageCount() - 1);
    m_print->setEnabled(any);
    m_savePdf->setEnabled(any);
    m_saveRtf->setEnabled(any);
    m_saveHtml->setEnabled(any);
    {
        // Setting the range or value would otherwise signal a change and call setCurrentPage from
        // within its own update.
        const QSignalBlocker block(m_pageBox);
        m_pageBox->setEnabled(any);
        // The range goes first: the box would cut a new value to the old range.
        m_pageBox->setRange(any ? 1 : 0, pageCount());
        m_pageBox->setValue(any ? m_page + 1 : 0);
    }
    // Until the count is done pageCount gives a provisional number, so the label leaves the total
    // open.
    m_pageCount->setText(m_paged && !m_paged->isCounted() ? tr(" of ... ") : tr(" of %1 ").arg(pageCount()));
}

// Answers true only when the pages were printed. Backing out of the printer choice or cancelling
// the job answers false without a message; a failure is reported.
bool ReportViewer::print()
{
    if (!hasReport())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    if (m_paged)
        setUpPrinter(printer, m_paged->pageSetup(), m_paged->title());
    else
        setUpPrinter(printer, m_document);
    // After setUpPrinter, which is handed the report's title, so that the name set for the viewer
    // has the last word.
    printer.setDocName(documentName());
    platform::Prompts &prompts = platform::services().prompts();
    if (!prompts.choosePrinter(printer))
        return false;
    if (m_paged) {
        bool printed = false;
        // Holds the report for the whole job, even if the viewer lets go of it meanwhile.
        const std::shared_ptr<PagedReport> report = m_paged;
        if (!ui::runLongJob(window(), tr("Printing the report..."), [&](ui::JobProgress &job) {
                printed = printDocument(printer, *report, [&](int done, int count) {
                    job.setMaximum(count);
                    job.setValue(done);
                    return !job.cancelled();
                });
            }))
            return false;
        if (!printed)
            prompts.inform(tr("The report could not be printed."), QString(), platform::Prompts::Icon::Exclamation);
        return printed;
    }
    if (!printDocument(printer, m_document)) {
        prompts.inform(tr("The report could not be printed."), QString(), platform::Prompts::Icon::Exclamation);
        return false;
    }
    return true;
}

bool ReportViewer::exportTo(FileFormat format, const QString &path)
{
    if (!hasReport() || path.isEmpty())
        return false;
    platform::Prompts &prompts = platform::services().prompts();
    // Asked here on the final path, as exportWithDialog may add an extension after the file was
    // chosen and so arrive at another file.
    if (QFileInfo::exists(path)
        && !prompts.askYesNo(
            tr("The file %1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(path)),
            QString(), platform::Prompts::Icon::Exclamation, 1))
        return false;
    QString error;
    bool written = false;
    if (m_paged) {
        // Report and page are copied before the job starts, so a change in the viewer while it
        // runs does not alter what is written.
        const std::shared_ptr<PagedReport> report = m_paged;
        const int page = m_page;
        if (!ui::runLongJob(window(), tr("Saving the report..."), [&](ui::JobProgress &job) {
                written = writeReportFile(*report, format, path, &error, page, [&](int done, int count) {
                    job.setMaximum(count);
                    job.setValue(done);
                    return !job.cancelled();
                });
            }))
            return false;  // cancelled: an earlier file stays as it was
    } else {
        written = writeReportFile(m_document, format, path, &error, m_page);
    }
    // Reached only when the job was not cancelled, so the message tells of a real failure, with
    // the writer's reason.
    if (!written) {
        prompts.inform(tr("The file %1 could not be saved.\n%2").arg(QDir::toNativeSeparators(path), error),
                       QString(), platform::Prompts::Icon::Exclamation);
        return false;
    }
    return true;
}

bool ReportViewer::exportWithDialog(FileFormat format)
{
    if (!hasReport())
        return false;
    const ExportKind kind = exportKind(format);
    QString start = platform::services().paths().nativePath(kind.folder);
    const QString name = documentName();
    // Without a name the dialog starts at the folder alone and not at a file called just ".pdf".
    if (!name.isEmpty())
        start += QLatin1Char('/') + name + QLatin1Char('.') + kind.extensions.first();
    const std::optional<QString> chosen = platform::services().prompts().saveFile(kind.title, start, kind.filter);
    if (!chosen || chosen->isEmpty())
        return false;
    QString path = *chosen;
    // For PDF "notes" becomes "notes.pdf" and "notes.txt" becomes "notes.txt.pdf"; for HTML
    // "page.HTM" stays as it is, since case does not count.
    if (!kind.extensions.contains(QFileInfo(path).suffix().toLower()))
        path += QLatin1Char('.') + kind.extensions.first();
    return exportTo(format, path);
}

}  // namespace report
