#pragma once

#include "common/files/FileOperations.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace files {
class FolderWalker;
struct FolderVisit;
}

// What the file organizer knows of files and folders, without a window: listing,
// searching, counting, names, hiding, and the rules of its filters and sorting. The
// copy, move and delete it runs are the shared ones of files::.
namespace utility {

// The attribute bits that have a meaning here: read-only is the lack of the owner's
// write permission, hidden a leading point in the name, archive an ordinary file (one
// that is neither a folder nor a device, pipe or socket). System is never set.
enum Attribute : quint8 { ReadOnlyAttribute = 1, HiddenAttribute = 2, ArchiveAttribute = 32 };
quint8 fileAttributes(const QFileInfo &info);
// Whether a name is a hidden file's: it starts with a point.
bool isHiddenName(const QString &fileName);

// The name and the extension of a file as the organizer shows them: the extension is
// the text after the last point, except that the leading points of a hidden file's
// name belong to the name (".bashrc" has no extension; ".notes.txt" has "txt").
QString listedTitle(const QString &fileName);
QString listedExtension(const QString &fileName);

// A file as a listing shows it, created as creationTime() gives it.
struct FileFacts {
    qint64 size = 0;
    QDateTime created;
    QDateTime modified;
    quint8 attributes = 0;
};
FileFacts factsOf(const QFileInfo &info);

struct ListedFile {
    QString fileName;
    QString location;  // the full path
    FileFacts facts;
};

// The files directly in a folder, hidden ones included, in the order the file system
// gives them; nothing for a folder that cannot be read.
QList<ListedFile> folderFiles(const QString &folder);
// The files read already, as a listing shows them.
QList<ListedFile> listedFiles(const QFileInfoList &infos);

// Name patterns of the search: "*" and "?" wildcards, several patterns separated by
// ";" or ","; a pattern without a wildcard finds the names that contain it. Letters
// compare without regard to case. An empty pattern finds nothing.
// The files directly in a folder whose names match the pattern.
QList<ListedFile> findFiles(const QString &folder, const QString &pattern);
// Whether any of the files has a name that matches.
bool anyMatches(const QFileInfoList &files, const QString &pattern);

// The sub-folders and files directly in a folder, hidden ones included.
struct FolderCounts {
    qint64 folders = 0;
    qint64 files = 0;
};
FolderCounts directContents(const QString &folder);

// What one walk over a folder and everything below it tells: the folder's own files
// and the figures the organizer shows of it. Counted as the walk meets the folders, so
// a folder reached again through a link counts once.
struct FolderSurvey {
    QFileInfoList files;  // directly in the folder
    FolderCounts direct;  // sub-folders and files directly in it
    FolderCounts below;   // at every depth
    qint64 size = 0;      // of every file in and below it
    void add(const files::FolderVisit &visit);
};
// Walks over a folder and everything below it, through the window's walker (which lets
// events run between folders and may be cancelled or refuse a second walk). Nothing
// when the folder is missing or the walk did not run to its end.
std::optional<FolderSurvey> surveyFolder(files::FolderWalker &walker, const QString &folder);
// "3  Folder", CR LF, "5  Files"
QString folderContentsText(const FolderCounts &counts);

// The size of the volume that a path is the root of; nothing for any other path.
std::optional<qint64> volumeCapacity(const QString &path);

// The new path of a renamed file: the new name in the same folder, with the old
// file's extension (listedExtension of its name) kept.
QString renamedPath(const QString &oldPath, const QString &newName);
// A name in the folder that no entry has yet: "name (copy).ext", "name (copy 2).ext"...
QString freeCopyName(const QString &folder, const QString &fileName);

// The hidden box renames the file to or from a name with a leading point (the new
// path is given back); read-only is setReadOnly's.
files::FileResult setHidden(const QString &path, bool hidden, QString *newPath);

// The grid's generic order: numbers by value, other texts alphabetically without
// regard to case. Negative, zero or positive. A key worked out once serves many
// comparisons.
struct SortKey {
    QString text;
    std::optional<double> number;
    // The text folded unit by unit as a comparison without case folds it, so that two
    // keys compare as plain texts; none for a text with surrogate pairs, which is
    // compared without case as it stands.
    QString folded;
    bool foldedByUnit = false;
};
SortKey genericKey(const QString &text);
int genericCompare(const SortKey &a, const SortKey &b);
// A size text of the listing ("512Byte", "2Kb", "1.5Mb") or a plain number as bytes,
// for sorting; nothing for any other text.
std::optional<double> sizeSortValue(const QString &text);

// The grid's date columns: "dd MMM-yy" day-first, else "MMM dd-yy".
QString gridDateFormat(bool nationalDateFormat);
QString formatGridDate(const QDateTime &when, bool nationalDateFormat);

// The date-range filters: the number of days added to today (0 or negative); 0 for a
// text that is not one of the ranges.
const QStringList &dateRangeTexts();
int dateRangeDays(const QString &text);

// Whether a data row is shown by the filters: `days` from the date range (0: all),
// `extensionFilter` from the extension box ("*.*" or "*.TXT"), the row's date in the
// range's column (nothing when it cannot be read: the row passes the date test) and
// its extension.
bool rowPassesFilters(int days, const QString &extensionFilter, const QDate &today,
                      const std::optional<QDateTime> &rowDate, const QString &rowExtension);
// Whether a data row is shown by the extension filter alone.
bool rowPassesExtension(const QString &extensionFilter, const QString &rowExtension);

// The name builder of the copy and move panel. Parts are the three combos' texts;
// "Filename", "Date Created", "Date Modi" and "Todays" stand for the file's name, its
// creation date, its modification date and today; any other text is used trimmed.
struct NameSource {
    QString location;      // the file's full path
    QDateTime created;     // the file's creation date
    QString createdText;   // the date cells as the grid shows them
    QString modifiedText;
    QDate today;
};
QString composeNewFileName(const QStringList &parts, const NameSource &source);

// "1 file", "N files", for the reports of the organizer's file commands.
QString countOfFiles(int n);
// The lines of a report, each on a line of its own, the first ten only, with a count
// of the rest.
QString listedLines(const QStringList &lines);

}  // namespace utility
