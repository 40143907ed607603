/*
 * Exports a report to one file in the chosen format. The renderers write into a QSaveFile, whose
 * commit puts the new content in place only after they have succeeded; every failure goes through
 * fail(), which passes on the reason and answers false.
 */
#include "common/report/ReportFiles.h"

#include "common/report/HtmlRenderer.h"
#include "common/report/PainterRenderer.h"
#include "common/report/RtfRenderer.h"

#include <QCoreApplication>
#include <QSaveFile>

namespace report {

namespace {

// Previews and page pictures are drawn at this resolution.
constexpr qreal kPngDpi = 150;

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

}  // namespace

bool writeReportFile(const ReportDocument &document, FileFormat format, const QString &path, QString *error,
                     int pageIndex)
{
    return writeReportFile(DocumentPages(document), format, path, error, pageIndex);
}

bool writeReportFile(const PageSource &pages, FileFormat format, const QString &path, QString *error, int pageIndex,
                     const PageProgress &goOn)
{
    // Checked before the file is opened, so a wrong page number touches nothing on disk.
    if (format == FileFormat::Png && (pageIndex < 0 || pageIndex >= pages.pageCount()))
        return fail(error, QCoreApplication::translate("report", "The report has no such page."));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, file.errorString());

    bool written = false;
    switch (format) {
    case FileFormat::Pdf:
        written = writePdf(&file, pages, goOn);
        break;
    case FileFormat::Rtf:
        written = writeRtf(file, pages, goOn);
        break;
    case FileFormat::Html:
        written = writeHtml(file, pages, goOn);
        break;
    case FileFormat::Png:
        // If the page is never handed over, written stays false and the export fails.
        pages.forEachPage(pageIndex, pageIndex, [&](const ReportPage &page) {
            written = pageImage(page, pages.pageSize(), kPngDpi).save(&file, "PNG");
            return true;
        });
        // A picture counts as page 1 of 1; a false answer here still discards it.
        written = written && (!goOn || goOn(1, 1));
        break;
    }
    if (!written) {
        // The reason must be read before cancelWriting(), which sets an error of its own. A stop
        // by goOn leaves no file error and gets the general text.
        const QString reason = file.error() != QFileDevice::NoError
                                   ? file.errorString()
                                   : QCoreApplication::translate("report", "The report could not be written.");
        file.cancelWriting();
        return fail(error, reason);
    }
    if (!file.commit())
        return fail(error, file.errorString());
    return true;
}

}  // namespace report
