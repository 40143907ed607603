/*
 * Turns what Qt reports of folders and files into the plain records, texts and yes-or-no answers
 * that the organizer shows and filters by. The listings and the search meet in listedFiles(),
 * which takes the facts of each file from factsOf(). The functions that rename, copy or compose
 * names split them through one helper, so they agree on where an extension starts. Walking folders
 * and moving files is left to files::, and volumes to the platform services. No function keeps
 * changing state between calls, so they need no set order.
 */
#include "OrganizerFiles.h"

#include "common/files/FolderWalker.h"
#include "common/text/NumberFormat.h"
#include "platform/Services.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace utility {

namespace {

// Without QDir::Hidden Qt would leave out names with a leading point. QDir::System is not asked
// for, so pipes, sockets and devices are not listed.
constexpr QDir::Filters kFileFilter = QDir::Files | QDir::Hidden;
constexpr QDir::Filters kFolderFilter = QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden;

// The compiled form of a search pattern.
class PatternMatcher {
public:
    // Sorts each piece into one of three kinds, so that matching a name needs no parsing: "*.doc;
    // report" becomes one wildcard and one plain part. A pattern of separators alone leaves all
    // three empty and matches nothing.
    explicit PatternMatcher(const QString &pattern)
    {
        const QStringList pieces = pattern.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts);
        for (QString piece : pieces) {
            piece = piece.trimmed();
            piece.remove(QLatin1Char(' '));  // "*. doc" as the set-up's hint writes it
            if (piece.isEmpty())
                continue;
            if (piece == QLatin1String("*.*") || piece == QLatin1String("*")) {
                m_all = true;
            } else if (piece.contains(QLatin1Char('*')) || piece.contains(QLatin1Char('?'))) {
                // The expression is anchored at both ends, so "*.doc" finds "a.doc" but not
                // "a.docx".
                m_wildcards << QRegularExpression(QRegularExpression::wildcardToRegularExpression(piece),
                                                  QRegularExpression::CaseInsensitiveOption);
            } else {
                m_parts << piece;
            }
        }
    }

    bool matches(const QString &name) const
    {
        if (m_all)
            return true;
        for (const QRegularExpression &re : m_wildcards)
            if (re.match(name).hasMatch())
                return true;
        for (const QString &part : m_parts)
            if (name.contains(part, Qt::CaseInsensitive))
                return true;
        return false;
    }

private:
    bool m_all = false;
    QList<QRegularExpression> m_wildcards;
    QStringList m_parts;
};

// The canonical path resolves links but is empty for a path that does not exist; the cleaned
// absolute path then stands in, so that two such paths are not taken as equal for both being
// empty.
QString canonicalOrClean(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
}

// Where the extension's point is, or -1 when the name has no extension.
qsizetype extensionPoint(const QString &fileName)
{
    qsizetype leading = 0;
    while (leading < fileName.size() && fileName.at(leading) == QLatin1Char('.'))
        ++leading;
    // For ".notes.txt" one leading point is counted and the last point is at 6, which is the
    // answer. For ".bashrc" the last point is at 0, below the count of 1, so there is no
    // extension. A name without a point gives -1 and fails the same test.
    const qsizetype point = fileName.lastIndexOf(QLatin1Char('.'));
    return point < leading ? -1 : point;
}

}  // namespace

// The bits are combined: an ordinary file with a leading point and no owner's write permission
// gives 32 + 2 + 1 = 35.
quint8 fileAttributes(const QFileInfo &info)
{
    quint8 value = 0;
    // A missing file has no permissions to report and would otherwise be marked read-only.
    if (!info.exists())
        return value;
    if (info.isFile())
        value |= ArchiveAttribute;
    // Only the owner's write bit, which the stat already read gives: the user's own
    // rights would cost a stat and three access calls a file.
    if (!info.permission(QFileDevice::WriteOwner))
        value |= ReadOnlyAttribute;
    if (isHiddenName(info.fileName()))
        value |= HiddenAttribute;
    return value;
}

bool isHiddenName(const QString &fileName)
{
    return fileName.startsWith(QLatin1Char('.'));
}

QString listedTitle(const QString &fileName)
{
    const qsizetype point = extensionPoint(fileName);
    return point < 0 ? fileName : fileName.left(point);
}

// A closing point belongs to neither half: "notes." has the title "notes" and an empty extension.
QString listedExtension(const QString &fileName)
{
    const qsizetype point = extensionPoint(fileName);
    return point < 0 ? QString() : fileName.mid(point + 1);
}

// QFileInfo caches what it has read, so the facts can be older than the file's present state.
FileFacts factsOf(const QFileInfo &info)
{
    FileFacts facts;
    facts.size = info.size();
    facts.modified = info.lastModified();
    facts.created = files::creationTime(info);
    facts.attributes = fileAttributes(info);
    return facts;
}

QList<ListedFile> listedFiles(const QFileInfoList &infos)
{
    QList<ListedFile> files;
    files.reserve(infos.size());
    for (const QFileInfo &info : infos)
        files.append(ListedFile{info.fileName(), info.filePath(), factsOf(info)});
    return files;
}

QList<ListedFile> folderFiles(const QString &folder)
{
    // QDir takes an empty path as the program's working folder, which would then be listed.
    // findFiles() and directContents() make the same check for this reason.
    if (folder.isEmpty())
        return {};
    return listedFiles(QDir(folder).entryInfoList(kFileFilter, QDir::NoSort));
}

QList<ListedFile> findFiles(const QString &folder, const QString &pattern)
{
    if (folder.isEmpty())
        return {};
    const PatternMatcher matcher(pattern);
    QFileInfoList found;
    const QFileInfoList infos = QDir(folder).entryInfoList(kFileFilter, QDir::NoSort);
    // Names are tested first, so the facts are worked out for matching files only.
    for (const QFileInfo &info : infos)
        if (matcher.matches(info.fileName()))
            found << info;
    return listedFiles(found);
}

// Works on entries read earlier, without listing the folder again, and stops at the first match.
bool anyMatches(const QFileInfoList &files, const QString &pattern)
{
    const PatternMatcher matcher(pattern);
    return std::any_of(files.begin(), files.end(), [&](const QFileInfo &f) { return matcher.matches(f.fileName()); });
}

FolderCounts directContents(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    return FolderCounts{dir.entryList(kFolderFilter, QDir::NoSort).size(), dir.entryList(kFileFilter, QDir::NoSort).size()};
}

// Expects one call for each folder visited, with depth 0 for the starting folder. If that holds 2
// folders and 3 files, and one of the folders holds 4 files, direct is 2 and 3 while below is 2
// and 7.
void FolderSurvey::add(const files::FolderVisit &visit)
{
    if (visit.depth == 0) {
        files = visit.files;
        direct = {visit.folders.size(), visit.files.size()};
    }
    below.folders += visit.folders.size();
    below.files += visit.files.size();
    for (const QFileInfo &file : visit.files)
        size += file.size();
}

std::optional<FolderSurvey> surveyFolder(files::FolderWalker &walker, const QString &folder)
{
    FolderSurvey survey;
    const auto result = walker.walk(folder, [&survey](const files::FolderVisit &visit) { survey.add(visit); });
    // A walk cut short has counted only part of the tree, so its totals are dropped.
    if (result != files::FolderWalker::Result::Completed)
        return std::nullopt;
    return survey;
}

QString folderContentsText(const FolderCounts &counts)
{
    return QStringLiteral("%1  Folder\r\n%2  Files").arg(counts.folders).arg(counts.files);
}

std::optional<qint64> volumeCapacity(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    const auto volume = platform::services().drives().volumeOf(path);
    // volumeOf is asked for the volume of the path, and only a path that is the volume's root may
    // show its capacity. Comparing canonical forms lets a link or a closing slash still count as
    // the root.
    if (!volume || canonicalOrClean(volume->root) != canonicalOrClean(path))
        return std::nullopt;
    return volume->bytesTotal;
}

// The new name is expected without an extension, as the old one is always added: "list" for
// "/a/notes.txt" gives "/a/list.txt".
QString renamedPath(const QString &oldPath, const QString &newName)
{
    const QFileInfo old(oldPath);
    const QString extension = listedExtension(old.fileName());
    const QString name = extension.isEmpty() ? newName : newName + QLatin1Char('.') + extension;
    return files::joinPath(old.path(), name);
}

// Tries the numbers in turn: with "a.txt" and "a (copy).txt" present, the second round gives "a
// (copy 2).txt". Nothing is created, so the name is free only as of the check.
QString freeCopyName(const QString &folder, const QString &fileName)
{
    const QString base = listedTitle(fileName);
    const QString extension = listedExtension(fileName);
    for (int n = 1;; ++n) {
        const QString copy = n == 1 ? QStringLiteral(" (copy)") : QStringLiteral(" (copy %1)").arg(n);
        const QString name = base + copy + (extension.isEmpty() ? QString() : QLatin1Char('.') + extension);
        if (!QFileInfo::exists(files::joinPath(folder, name)))
            return name;
    }
}

// newPath must not be null. It is set to the old path at once, so it names the file on each early
// return and changes only after the move has succeeded.
files::FileResult setHidden(const QString &path, bool hidden, QString *newPath)
{
    const QFileInfo info(path);
    *newPath = path;
    if (!info.isFile())
        return files::FileResult::failure(QStringLiteral("The file \"%1\" no longer exists.").arg(path));
    QString name = info.fileName();
    // The file is already as wanted, which counts as success without a move.
    if (name.startsWith(QLatin1Char('.')) == hidden)
        return {};
    if (hidden) {
        name.prepend(QLatin1Char('.'));
    } else {
        // All leading points go, since "..a" less one point would still be hidden. A name made
        // only of points ends up empty and is meant to be refused by the next test.
        while (name.startsWith(QLatin1Char('.')))
            name.remove(0, 1);
    }
    if (!files::isAcceptableName(name))
        return files::FileResult::failure(QStringLiteral("\"%1\" cannot be shown without a name.").arg(info.fileName()));
    const QString target = files::joinPath(info.path(), name);
    if (QFileInfo::exists(target))
        return files::FileResult::failure(QStringLiteral("A file named \"%1\" exists already.").arg(name));
    if (files::FileResult moved = files::moveFile(path, target, false); !moved)
        return moved;
    *newPath = target;
    return {};
}

SortKey genericKey(const QString &text)
{
    // The grid's texts are shown ones, in the region's form.
    SortKey key{text, text::typedNumber(text), QString(text.size(), Qt::Uninitialized), true};
    // The buffer starts uninitialised, so the loop must either write every unit or clear the text
    // and take back foldedByUnit.
    QChar *folded = key.folded.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Half of a surrogate pair has no case of its own, so the text cannot be folded unit by
        // unit.
        if (text[i].isSurrogate()) {
            key.folded.clear();
            key.foldedByUnit = false;
            break;
        }
        folded[i] = text[i].toCaseFolded();
    }
    return key;
}

int genericCompare(const SortKey &a, const SortKey &b)
{
    // Only two numbers compare by value, which puts "9" before "10"; a number and a text compare
    // as texts.
    if (a.number && b.number)
        return *a.number < *b.number ? -1 : (*a.number > *b.number ? 1 : 0);
    // The same order as a comparison without case, at the cost of a plain one.
    if (a.foldedByUnit && b.foldedByUnit)
        return QString::compare(a.folded, b.folded, Qt::CaseSensitive);
    return QString::compare(a.text, b.text, Qt::CaseInsensitive);
}

std::optional<double> sizeSortValue(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([0-9.,]+)\\s*(Byte|Kb|Mb)?\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // The pattern lets through any run of digits, points and commas; typedNumber decides whether
    // it is a number.
    const std::optional<double> shown = text::typedNumber(m.captured(1));
    if (!shown)
        return std::nullopt;
    // "2Kb" becomes 2048 and "1.5Mb" 1572864, while "512Byte" stays 512. A bare "3" counts as
    // megabytes and gives 3145728.
    double value = *shown;
    const QString unit = m.captured(2);
    if (unit == QLatin1String("Kb"))
        value *= 1024.0;
    else if (unit == QLatin1String("Mb"))
        value *= 1024.0 * 1024.0;
    else if (unit.isEmpty())
        value *= 1024.0 * 1024.0;  // the search lists sizes as plain megabytes
    return value;
}

QString gridDateFormat(bool nationalDateFormat)
{
    return nationalDateFormat ? QStringLiteral("dd MMM-yy") : QStringLiteral("MMM dd-yy");
}

QString formatGridDate(const QDateTime &when, bool nationalDateFormat)
{
    if (!when.isValid())
        return QString();
    // The month's name follows the application's default locale; the order of day and month comes
    // from the flag alone.
    return QLocale().toString(when.date(), gridDateFormat(nationalDateFormat));
}

const QStringList &dateRangeTexts()
{
    static const QStringList texts = {
        QStringLiteral("All"),          QStringLiteral("Last During 1 Day"), QStringLiteral("Last 1 Week"),
        QStringLiteral("Last 1 Month"), QStringLiteral("Last 2 Month"),      QStringLiteral("Last 3 Month"),
        QStringLiteral("Last 6 Month"), QStringLiteral("Last 1 Year"),
    };
    return texts;
}

int dateRangeDays(const QString &text)
{
    // Must keep the order and length of dateRangeTexts(), as the text's position picks the number:
    // "Last 2 Month" is at 4 and gives -60. Months count as 30 days.
    static const int days[] = {0, -1, -7, -30, -60, -90, -180, -365};
    const int i = dateRangeTexts().indexOf(text);
    return i < 0 ? 0 : days[i];
}

bool rowPassesExtension(const QString &extensionFilter, const QString &rowExtension)
{
    if (extensionFilter == QLatin1String("*.*"))
        return true;
    return extensionFilter.toUpper().mid(2) == rowExtension.toUpper();
}

bool rowPassesFilters(int days, const QString &extensionFilter, const QDate &today,
                      const std::optional<QDateTime> &rowDate, const QString &rowExtension)
{
    const bool allExtensions = extensionFilter == QLatin1String("*.*");
    // The filter is compared as it comes, so it must be in upper case here, unlike in
    // rowPassesExtension(), which raises both sides.
    const bool extensionMatches = allExtensions || extensionFilter.mid(2) == rowExtension.toUpper();
    // With 0 the row's date is not looked at. On 10 March, -7 lets through rows dated 3 March or
    // later.
    if (days >= 0)
        return extensionMatches;
    // The cutoff is midnight at the start of the day `days` before today; no upper bound.
    const bool dateMatches = !rowDate || rowDate->date() >= today.addDays(days);
    return dateMatches && extensionMatches;
}

// For "report.txt" the parts "Filename", " old " and "" give "report", "-old" and nothing, so the
// result is "report-old.txt".
QString composeNewFileName(const QStringList &parts, const NameSource &source)
{
    const QString fileName = QFileInfo(source.location).fileName();
    QString joined;
    for (int i = 0; i < 3; ++i) {
        // value() gives an empty text past the end, so fewer than three parts will do.
        const QString t = parts.value(i);
        QString part;
        if (t == QLatin1String("Filename"))
            part = listedTitle(fileName);
        else if (t == QLatin1String("Date Created"))
            part = i == 0 ? source.created.date().toString(QStringLiteral("dd-MMM-yyyy")) : source.createdText;
        else if (t == QLatin1String("Date Modi"))
            part = source.modifiedText;
        else if (t == QLatin1String("Todays"))
            part = source.today.toString(QStringLiteral("dd-MMM-yyyy"));
        else
            part = t.trimmed();
        // A blank part brings no hyphen, so "a", "" and "b" join as "a-b".
        if (i > 0 && !part.isEmpty())
            part.prepend(QLatin1Char('-'));
        joined += part;
    }
    // When the first part is blank the joined text starts with the next part's hyphen, which is
    // dropped here.
    if (joined.startsWith(QLatin1Char('-')))
        joined.remove(0, 1);
    joined = joined.trimmed();
    const QString extension = listedExtension(fileName);
    return extension.isEmpty() ? joined : joined + QLatin1Char('.') + extension;
}

QString countOfFiles(int n)
{
    return n == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(n);
}

// Each line brings its own line break in front, so the result can directly follow a heading and is
// empty for no lines. Twelve lines give ten and "... and 2 more".
QString listedLines(const QStringList &lines)
{
    constexpr int kListedAtMost = 10;
    QString out;
    for (int i = 0; i < lines.size() && i < kListedAtMost; ++i)
        out += QStringLiteral("\n") + lines[i];
    if (lines.size() > kListedAtMost)
        out += QStringLiteral("\n... and %1 more").arg(lines.size() - kListedAtMost);
    return out;
}

}  // namespace utility
