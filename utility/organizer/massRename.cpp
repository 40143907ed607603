/*
 * Works out new names for marked files from chosen fields, then renames or copies the files and
 * words the messages about it. The work has two stages: makePlan gives each file a step with a
 * status and changes nothing on disk, and run carries out the steps that are ready. A plan with a
 * name that cannot be used is refused whole, so the caller can show refusalMessage before any file
 * is touched. After a run, the Outcome carries the counts, failures and notebook problems to
 * outcomeMessage.
 */
#include "massRename.h"

#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "common/files/FileOperations.h"
#include "common/text/PathNames.h"
#include "OrganizerFiles.h"
#include "organizerGrid.h"

#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRandomGenerator>

namespace utility::massrename {

namespace {

// Spaces alone count as blank, so a box holding only spaces adds no part to a name.
bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

QString verb(Mode mode)
{
    return mode == Mode::Rename ? QStringLiteral("renamed") : QStringLiteral("copied");
}

// Gives the words that follow the file's name in a message. Unchanged reads differently by mode,
// since a copy onto itself is not a matter of names. A ready step has no reason and gives an empty
// string.
QString reason(const Step &s, Mode mode)
{
    switch (s.status) {
    case Step::Status::Ready: break;
    case Step::Status::Missing: return QStringLiteral("the file no longer exists");
    case Step::Status::NoName: return QStringLiteral("no new name could be made from its details");
    case Step::Status::Unchanged:
        return mode == Mode::Rename ? QStringLiteral("it already has that name")
                                    : QStringLiteral("the copy would be the file itself");
    case Step::Status::BadName: return QStringLiteral("\"%1\" cannot be a file name").arg(s.newName);
    case Step::Status::SameName: return QStringLiteral("another marked file would get the same name");
    case Step::Status::Exists: return QStringLiteral("a file named \"%1\" is already there").arg(s.newName);
    }
    return QString();
}

}  // namespace

// These texts are also data: namePart recognises them by their opening words and cuts the date
// pattern out at a fixed position. A changed label or an extra space must be matched there and in
// offeredChoices. The list is built once, so the returned reference stays valid.
const QStringList &fieldChoices()
{
    static const QStringList choices = {
        QStringLiteral("Date Modify (DD-MMM-YY)"),  QStringLiteral("Date Modify (MMM-DD-YY)"),
        QStringLiteral("Date Modify (YY-MMM-DD)"),  QStringLiteral("Date Created (DD-MMM-YY)"),
        QStringLiteral("Date Created (MMM-DD-YY)"), QStringLiteral("Date Created (YY-MMM-DD)"),
        QStringLiteral("Ext"),                      QStringLiteral("Year"),
    };
    return choices;
}

// Leaves out what the other two boxes already use. The first 12 characters identify a choice, so
// the three patterns of one date count as the same: with "Date Modify (DD-MMM-YY)" taken, no "Date
// Modify" entry is offered. An empty box matches none and removes nothing.
QStringList offeredChoices(const QString &otherBox1, const QString &otherBox2)
{
    const QString taken1 = otherBox1.left(12).trimmed();
    const QString taken2 = otherBox2.left(12).trimmed();
    QStringList offered;
    for (const QString &choice : fieldChoices()) {
        const QString head = choice.left(12).trimmed();
        if (head != taken1 && head != taken2)
            offered << choice;
    }
    return offered;
}

// Replaces MMM, DD and YY from left to right and copies other characters, such as dashes and
// brackets, as they are. 5 March 2024 with "(DD-MMM-YY)" gives "(05-Mar-24)" in an English locale;
// the month name follows the user's locale.
QString formatDatePattern(const QDate &date, const QString &pattern)
{
    QString out;
    for (int i = 0; i < pattern.size();) {
        const QStringView rest = QStringView(pattern).mid(i);
        if (rest.startsWith(QLatin1String("MMM"))) {
            out += QLocale().monthName(date.month(), QLocale::ShortFormat);
            i += 3;
        } else if (rest.startsWith(QLatin1String("DD"))) {
            out += QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
            i += 2;
        } else if (rest.startsWith(QLatin1String("YY"))) {
            // Two digits with a leading zero, so 2005 gives "05".
            out += QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0'));
            i += 2;
        } else {
            out += pattern[i];
            ++i;
        }
    }
    return out;
}

// Eight characters out of 36 make a repeat unlikely but do not rule it out; makePlan finds a clash
// like that of any other name.
QString randomText()
{
    static const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    QString out;
    for (int i = 0; i < 8; ++i)
        out += alphabet[int(QRandomGenerator::global()->bounded(alphabet.size()))];
    return out;
}

// Turns one box into its piece of the name. No value means a date was needed and could not be
// read; an empty string means the box has nothing to add, as with a text not known here.
std::optional<QString> namePart(const QString &boxText, const FileRow &row, const RandomText &random)
{
    if (boxText.left(11) == QLatin1String("Date Modify")) {
        const auto d = readGridDate(row.mDate);
        if (!d)
            return std::nullopt;
        // "Date Modify" and a space take 12 characters, so the 11 from position 12 are the pattern
        // with its brackets, "(DD-MMM-YY)".
        return formatDatePattern(*d, boxText.mid(12, 11));
    }
    if (boxText.left(12) == QLatin1String("Date Created")) {
        const auto d = readGridDate(row.cDate);
        if (!d)
            return std::nullopt;
        // "Date Created" is one letter longer, so the pattern starts at 13.
        return formatDatePattern(*d, boxText.mid(13, 11));
    }
    if (boxText == QLatin1String("Year")) {
        // The year is that of the modification date, not of creation.
        const auto d = readGridDate(row.mDate);
        if (!d)
            return std::nullopt;
        return QStringLiteral("%1").arg(d->year(), 4, 10, QLatin1Char('0'));
    }
    if (boxText == QLatin1String("Ext"))
        return row.ext;
    if (boxText == QLatin1String("File Name"))
        return text::GetFileNameOrEmpty(row.location);
    if (boxText == QLatin1String("Random")) {
        // Placed last like the file name, so it keeps the file's extension as that does.
        const QString ext = text::GetExtension(text::GetFileNameOrEmpty(row.location));
        // The caller's generator is used when there is one, otherwise randomText. For "photo.jpg"
        // a part "k3x9q0ab" becomes "k3x9q0ab.jpg"; a file without an extension gets no dot.
        const QString part = random ? random() : randomText();
        return ext.isEmpty() ? part : part + QLatin1Char('.') + ext;
    }
    return QString();
}

// Joins the parts with dashes in the order field1, field2, field3, newFileName. With "Year", two
// blank boxes and "File Name", a file "a.txt" modified in 2024 becomes "2024-a.txt". One
// unreadable date gives no name at all rather than a name with a piece missing.
std::optional<QString> buildNewFileName(const NameBoxes &boxes, const FileRow &row, const RandomText &random)
{
    QString name;
    bool holdsPart = false;
    if (!isBlank(boxes.field1)) {
        const auto part = namePart(boxes.field1, row, random);
        if (!part)
            return std::nullopt;
        // An empty first part, such as the extension of a file that has none, is passed over so
        // that the name does not start with a dash.
        if (!part->isEmpty()) {
            name = *part;
            holdsPart = true;
        }
    }
    for (const QString &box : {boxes.field2, boxes.field3, boxes.newFileName}) {
        if (isBlank(box))
            continue;
        const auto part = namePart(box, row, random);
        if (!part)
            return std::nullopt;
        name = holdsPart ? name + QLatin1Char('-') + *part : *part;
        holdsPart = true;
    }
    return name;
}

// These three statuses stop the whole run. Missing, NoName and Unchanged do not: such files are
// left out and the others go ahead. refusalMessage lists the same three, so a change here belongs
// there too.
bool Plan::refused() const
{
    for (const Step &s : steps)
        if (s.status == Step::Status::BadName || s.status == Step::Status::SameName
            || s.status == Step::Status::Exists)
            return true;
    return false;
}

// Makes one step for each row, in row order. The checks run from the file to the name to the
// target, and the first that fails sets the status. Targets are compared with the disk as it is
// now, so a name held by another marked file is Exists even if that file would itself be renamed.
Plan makePlan(const QList<FileRow> &rows, const NameBoxes &boxes, Mode mode, const QString &targetFolder,
              const RandomText &random)
{
    Plan plan;
    for (const FileRow &row : rows) {
        Step s;
        s.oldPath = row.location;
        const auto name = buildNewFileName(boxes, row, random);
        const QFileInfo old(row.location);
        if (row.location.isEmpty() || !old.exists() || old.isDir()) {
            s.status = Step::Status::Missing;
        } else if (!name || name->isEmpty() || (mode == Mode::Copy && isBlank(targetFolder))) {
            // A copy without a target folder lands here as well, since no path can be made for it.
            s.status = Step::Status::NoName;
        } else {
            s.newName = *name;
            // A rename stays in the file's own folder; only a copy uses targetFolder.
            const QString folder = mode == Mode::Rename ? text::GetFolderPart(row.location) : targetFolder;
            s.newPath = files::joinPath(folder, *name);
            if (!files::isAcceptableName(*name))
                s.status = Step::Status::BadName;
            else if (s.newPath == s.oldPath)
                s.status = Step::Status::Unchanged;
            else if (files::pathTaken(s.newPath) && files::sameFile(s.newPath, s.oldPath))
                // The same file under another spelling: a rename only changes the letters' case.
                s.status = mode == Mode::Rename ? Step::Status::Ready : Step::Status::Unchanged;
            else if (files::pathTaken(s.newPath))
                s.status = Step::Status::Exists;
        }
        plan.steps << s;
    }
    // Clashes between marked files show only once all targets are known, hence the separate
    // passes. Counting is finished before a status changes, so if two files would both become
    // "2024.txt" the count is 2 and both are marked SameName, not just the second.
    QHash<QString, int> targets;
    for (const Step &s : std::as_const(plan.steps))
        if (s.status == Step::Status::Ready)
            ++targets[s.newPath];
    for (Step &s : plan.steps)
        if (s.status == Step::Status::Ready && targets.value(s.newPath) > 1)
            s.status = Step::Status::SameName;
    return plan;
}

// Carries the steps out one by one and goes on after a failure, so one file that cannot be moved
// does not hold up the rest. Nothing is undone: the Outcome tells what was and was not done.
Outcome run(const Plan &plan, Mode mode, bool updateLinks, const db::DatabasePtr &database)
{
    Outcome out;
    // Checked again here, so a refused plan touches no file even if the caller did not ask. The
    // Outcome is then empty.
    if (plan.refused())
        return out;
    for (const Step &s : plan.steps) {
        const QString name = text::GetFileNameOrEmpty(s.oldPath);
        if (s.status != Step::Status::Ready) {
            // A step that was not ready is listed with its reason but does not set failed, which
            // is kept for operations that were tried.
            out.notDone << name + QStringLiteral(": ") + reason(s, mode);
            continue;
        }
        // Neither replaces a file that is there, and neither moves a database the program
        // has open from under it.
        const files::FileResult result = mode == Mode::Rename ? files::moveFile(s.oldPath, s.newPath, false)
                                                              : files::copyFile(s.oldPath, s.newPath, false);
        if (!result) {
            // A file the database engine holds is refused for a reason the user cannot
            // guess, so that reason is said; other failures are said briefly.
            const bool engines = mode == Mode::Rename ? !files::mayMoveOrDelete(s.oldPath)
                                                      : db::isLogOfOpenDatabase(s.oldPath);
            out.notDone << name + QStringLiteral(": ")
                               + (engines ? result.error : QStringLiteral("the file could not be ") + verb(mode));
            out.failed = true;
            continue;
        }
        // Counted before the notebook is updated: if that update fails, the file itself has still
        // been renamed or copied, and it appears both in done and in unlinked.
        ++out.done;
        out.lastOldPath = s.oldPath;
        out.lastNewPath = s.newPath;
        // A rename has to repoint the notes, as the old path is gone. After a copy the old path
        // still works, so the notes follow only if updateLinks asks for it. Without a database
        // this is skipped.
        if (database && (mode == Mode::Rename || updateLinks)) {
            // Paths name files exactly: letters' case matters here.
            if (const db::Written followed =
                    db::execute(database->sql(),
                                QStringLiteral("UPDATE ov_notesdairy1 SET Path = ? WHERE Path = ? COLLATE BINARY"),
                                {s.newPath, s.oldPath});
                !followed) {
                // Only the first cause is kept, and outcomeMessage shows it once below the list of
                // names.
                if (out.unlinked.isEmpty())
                    out.unlinkedWhy = followed;
                out.unlinked << name;
                out.failed = true;
            }
        }
    }
    return out;
}

// The hidden count is part of the marked count. With 3 marked and 1 hidden, a rename reads "The 3
// marked files will be renamed; 1 of them is hidden by the filter." If all are hidden it says
// "them all", or "it" for a single file.
QString confirmMessage(int marked, int hidden, Mode mode, const QString &targetFolder)
{
    QString text = marked == 1 ? QStringLiteral("The marked file will be %1").arg(verb(mode))
                               : QStringLiteral("The %1 marked files will be %2").arg(marked).arg(verb(mode));
    if (mode == Mode::Copy)
        text += QStringLiteral(" to ") + targetFolder;
    if (hidden > 0)
        text += hidden == marked ? QStringLiteral("; the filter hides %1.").arg(marked == 1 ? QStringLiteral("it")
                                                                                             : QStringLiteral("them all"))
                                 : QStringLiteral("; %1 of them %2 hidden by the filter.")
                                       .arg(hidden)
                                       .arg(hidden == 1 ? QStringLiteral("is") : QStringLiteral("are"));
    else
        text += QLatin1Char('.');
    return text + QStringLiteral("\n\nGo on?");
}

QString outcomeMessage(const Outcome &outcome, Mode mode)
{
    QString text;
    if (outcome.done > 0) {
        // Names only the last file handled; the total is added when there was more than one.
        text = QStringLiteral("File Rename ") + outcome.lastOldPath + QStringLiteral(" To ") + outcome.lastNewPath
               + QStringLiteral(" is completed");
        if (outcome.done > 1)
            text += QStringLiteral("\n%1 %2.").arg(utility::countOfFiles(outcome.done), verb(mode));
    } else {
        text = QStringLiteral("No file was %1.").arg(verb(mode));
    }
    if (!outcome.notDone.isEmpty())
        text += QStringLiteral("\n\n%1 not %2:").arg(utility::countOfFiles(int(outcome.notDone.size())), verb(mode))
                + utility::listedLines(outcome.notDone);
    // These files were renamed or copied, so they are listed apart from those not done.
    if (!outcome.unlinked.isEmpty())
        text += QStringLiteral("\n\nThe notebook could not be pointed to the new name of:") + utility::listedLines(outcome.unlinked)
                + QStringLiteral("\n\n") + outcome.unlinkedWhy.message();
    return text;
}

QString refusalMessage(const Plan &plan, Mode mode)
{
    QStringList lines;
    // Lists only the steps that caused the refusal; files that would merely have been skipped are
    // not mentioned.
    for (const Step &s : plan.steps)
        if (s.status == Step::Status::BadName || s.status == Step::Status::SameName
            || s.status == Step::Status::Exists)
            lines << text::GetFileNameOrEmpty(s.oldPath) + QStringLiteral(": ") + reason(s, mode);
    return QStringLiteral("No file was %1, because these new names cannot be used:").arg(verb(mode)) + utility::listedLines(lines)
           + QStringLiteral("\n\nChoose other fields and try again.");
}

}  // namespace utility::massrename
