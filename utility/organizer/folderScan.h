#pragma once

#include "common/db/Database.h"
#include "common/db/Written.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <functional>

namespace files {
class FolderWalker;
}

// The file organizer's database view without its window: the scan of the default
// folder into FileDetails, the category of each file, the groups of the view's list
// bar and the stored rows in the order the grid shows them.
namespace utility {

// The categories of FileCategory in the order the table gives them. A file belongs to
// the first category that lists its whole extension, letters compared without regard
// to case: "*.doc", ".doc" and "doc" list doc; "*" and "?" stand for any run of
// characters and for one character. A file without extension, or one that no list
// names, is in "Others".
class FileCategories {
public:
    struct Category {
        QString name;
        QString extensions;  // "*.doc, *.docx", as the set-up stores it
    };

    FileCategories() = default;
    explicit FileCategories(const QList<Category> &categories);
    static FileCategories read(const db::DatabasePtr &database);

    QString groupOf(const QString &extension);

private:
    struct Listed {
        QString name;
        QStringList extensions;          // in small letters
        QList<QRegularExpression> patterns;
    };
    QList<Listed> m_categories;
    QHash<QString, QString> m_known;  // by extension in small letters
};

enum class ScanResult {
    Completed,
    NoDefaultFolder,  // none is set and the user has none of the folders: nothing walked
    NoFolder,         // the default folder is not there: nothing walked
    Cancelled,        // FileDetails kept as it was
    Refused,          // the walker was busy with another walk; FileDetails kept as it was
    DatabaseFailed,   // FileDetails could not be written; kept as it was
};

struct ScanOutcome {
    ScanResult result = ScanResult::DatabaseFailed;
    qint64 rows = 0;  // files stored
    // Where FileDetails could not be written, why.
    db::Written written;
};

// The folders a scan starts from: the default folder where one is set (nothing when
// it is not there), else the user's own folders of documents, pictures, music,
// videos and downloads, a folder that lies inside another one left out.
QStringList scanFolders();

// The files seen so far, after each folder of a scan.
using ScanProgress = std::function<void(qint64 files)>;

// Stores one row per file in each of scanFolders() and every folder below it, level
// by level, in place of the rows of the last scan. The folders are walked first and
// the rows written afterwards in one short write transaction on UserDatabase, so the
// other programs that share the database are not kept waiting through the walk; a scan
// that is cancelled or fails leaves the rows of the last scan whole. A database that is
// only read is not walked for at all: it fails at once. With no folder to
// scan FileDetails ends empty. Runs through the walker, so the window stays
// responsive, shows its progress and may cancel it.
ScanOutcome LogPath1(files::FolderWalker &walker, const ScanProgress &progress = {});

// An entry of the database view's list bar: key and caption are the same text.
struct DatabaseViewGroup {
    QString key;
    QString iconFile;  // empty: no picture
};

// "All", one entry per category in table order (a name given twice once), "Others".
// A category shows the picture file named in its Icon when that file is there; "All"
// and the nine built-in names (Database, Document, Music, New, Picture, Program Files,
// Spreadsheet, System) show the program's own picture of that name from
// UserFiles\Misc where it is there.
QList<DatabaseViewGroup> databaseViewGroups(const db::DatabasePtr &database);

// A FileDetails row as the database view's grid shows it.
struct FileDetailsRow {
    QString name;  // empty for a stored Null
    QString ext;
    QString group;
    QDateTime created;
    QDateTime modified;
    qint64 size = 0;
    QString location;
    int attribute = 0;
};

// Every row of FileDetails, ordered by name.
QList<FileDetailsRow> fileDetailsByName(const db::DatabasePtr &database);

}  // namespace utility
