#pragma once

#include "common/db/Database.h"
#include "common/db/Written.h"
#include "common/report/Paginate.h"
#include "common/report/ReportData.h"
#include "common/report/ReportFiles.h"
#include "common/report/ReportLayout.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace files {
class FolderWalker;
}
namespace ui {
class JobProgress;
}

// The folder report without its window: the builder that writes one folder's account
// into FOLDERREPORT, and the report laid out from that table.
namespace utility {

// The folder strip's figures for the report's folder: the size text, and the numbers
// of sub-folders and files (directly in the folder, or at every depth).
struct FolderFigures {
    QString size;
    qint64 subFolders = 0;
    qint64 files = 0;
};

enum class FolderReportResult {
    Built,
    NoPath,          // an empty path: the table is left as it was
    NoFolder,        // not a folder (removed meanwhile): left as it was
    Cancelled,       // the walk or the writing was cancelled: left as it was
    Refused,         // the walker was busy with another walk: left as it was
    DatabaseFailed,  // the table could not be written: left as it was
};

struct FolderReportOutcome {
    FolderReportResult result = FolderReportResult::NoPath;
    // Set once the folder has been read, also when the table could not be written.
    std::optional<FolderFigures> figures;
    // Where the table could not be written, why.
    db::Written written;
};

// A date as the report's file and root rows hold it: "dd-MMM-yyyy", the month's short
// name in the user's language.
QString folderReportDate(const QDate &date);

// How the rows are written: the job given runs to its end, or until its progress is
// cancelled; false when the user cancelled it. A window runs it as a long job, with
// progress and Cancel; left out, it runs at once on the calling thread.
using FolderReportWriting = std::function<bool(const std::function<void(ui::JobProgress &)> &job)>;

// Replaces FOLDERREPORT in the user database with the report of path, in one
// transaction: the root row (a folder with its size and dates; a volume's root with its
// capacity), one row per file directly in the folder and, with includeSubFolders, level
// by level each sub-folder's row followed by the rows of its own files. Every walk goes
// through the walker, so the window stays responsive and may cancel it; the rows are
// written through writing, on the thread it runs the job on, and a cancelled writing
// leaves the table as it was.
FolderReportOutcome BuildFolderReport(const QString &path, bool includeSubFolders, files::FolderWalker &walker,
                                      const FolderReportWriting &writing = {});

// How the report orders what it prints: folders as written and each folder's files by
// name; or folders, after the report's own folder, and their files by last change.
enum class FolderReportOrder { FileName, FolderDate };

// FOLDERREPORT read back for printing: one row per folder (Kind "Folder": Folder,
// FolderSize, FolderCreated, FolderModified, FolderFiles) followed by the rows of its
// files (Kind "File": FileName, Type, Size, CDate, mdate, ext, Attribute), all rows of
// one folder sharing FolderKey. A file line keeps its name and the places of its other
// texts, which many lines share (types, sizes, dates), so a large folder is read lean.
class FolderReportRows final : public report::ReportData {
public:
    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, const QString &field) const override;

private:
    friend struct FolderReportReader;
    struct Folder {
        QString path, size, created, modified;
        qint64 changed = 0;  // ms since the epoch; 0 unknown
        qint32 files = 0;
    };
    struct File {
        QString name;
        qint32 folder = 0;
        qint32 type = 0, size = 0, created = 0, modified = 0, ext = 0, attribute = 0;  // in m_texts
        qint64 changed = 0;
    };
    QList<Folder> m_folders;
    std::vector<File> m_files;
    QStringList m_texts;
    std::vector<qint32> m_rows;  // a file's index, or -1 - a folder's
};

struct FolderReportData {
    std::shared_ptr<FolderReportRows> rows = std::make_shared<FolderReportRows>();
    QString rootPath;
    int folders = 0;
    int files = 0;
    qint64 subFolders = 0;  // below the report's folder, whether the report lists them or not
};

// subFolders counts the sub-folder rows unless the figures of the build are given:
// a report of the folder alone lists none of its sub-folders.
FolderReportData readFolderReport(const db::DatabasePtr &database, FolderReportOrder order,
                                  const std::optional<FolderFigures> &figures = std::nullopt);

// One line per file under its folder's heading, with type, size, dates and attributes;
// page headings and page numbers on every page; the counts at the end.
report::ReportLayout folderReportLayout(const FolderReportData &data);

// The report of the table as the window shows it, laid out a page at a time and not yet
// counted; null when the table holds no rows.
std::shared_ptr<report::PagedReport> folderReport(const db::DatabasePtr &database, FolderReportOrder order,
                                                  const std::optional<FolderFigures> &figures = std::nullopt,
                                                  const report::RunOptions &options = report::RunOptions());

// The file an export writes, from the name chosen in the save dialog: the chosen name
// when it ends with one of the format's extensions (for HTML: .htm or .html), else the
// name with the format's default extension appended.
QString folderReportExportPath(report::FileFormat format, const QString &chosen);

}  // namespace utility
