/*
 * Copies files into folders named after their extension, created date or both, and words the
 * result. saveFilesToFolders checks the destination and the rule once, then for each row gets the
 * levels from ruleFolders, makes them one by one and copies, calling ask when another file holds
 * the target name. Each row ends up either counted in copied or as one line in notCopied, and
 * outcomeMessage relies on that to tell a full success from a partial one and from an empty list.
 */
#include "saveToFolders.h"

#include "common/files/FileOperations.h"
#include "common/text/PathNames.h"
#include "OrganizerFiles.h"
#include "organizerGrid.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>

namespace utility::savefolders {

namespace {

// These texts are both the choices listed and the values ruleFolders compares with, letter case
// included, so a new wording must also reach whatever passes the rule in.
const QString kNone = QStringLiteral("None");
const QString kExt = QStringLiteral("Ext");
const QString kYear = QStringLiteral("Year(Date Cr.)");
const QString kYearMonth = QStringLiteral("Year-Month");
const QString kYearSlashMonth = QStringLiteral("Year\\Month");
const QString kExtYearMonth = QStringLiteral("Ext-Year-Month");
const QString kYearExt = QStringLiteral("Year-Ext");
const QString kYearMonthExt = QStringLiteral("Year-Month-Ext");

// A level must be one plain folder name: a separator would add levels, and "." or ".." would lead
// to the same folder or out to its parent.
bool isFolderName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QChar(0)) && name != QLatin1String(".") && name != QLatin1String("..");
}

}  // namespace

const QStringList &folderRules()
{
    static const QStringList rules = {kNone,          kExt,     kYear,         kYearMonth,
                                      kYearSlashMonth, kExtYearMonth, kYearExt, kYearMonthExt};
    return rules;
}

bool isDateRule(const QString &rule)
{
    return folderRules().contains(rule) && rule != kNone && rule != kExt;
}

std::optional<QStringList> ruleFolders(const QString &rule, const QString &ext, const std::optional<QDate> &created)
{
    if (rule == kNone)
        return QStringList();
    // A file without an extension goes straight into the destination, as no level is added.
    if (rule == kExt)
        return ext.isEmpty() ? QStringList() : QStringList{ext};
    // None and Ext are answered above, so they work without a created date; from here on a valid
    // one is needed.
    if (!isDateRule(rule) || !created || !created->isValid())
        return std::nullopt;
    const QString y = QStringLiteral("%1").arg(created->year(), 4, 10, QLatin1Char('0'));
    // The month name follows the default locale, so the same date can give different folders under
    // another language.
    const QString n = QLocale().monthName(created->month(), QLocale::LongFormat);
    const QString dash = QStringLiteral("-");
    if (rule == kYear)
        return QStringList{y};
    if (rule == kYearMonth)
        return QStringList{y + dash + n};
    // The second level repeats the year, and its month number has no leading zero.
    if (rule == kYearSlashMonth)
        return QStringList{y, y + dash + QString::number(created->month()) + dash + n};
    if (rule == kExtYearMonth)
        return QStringList{ext + dash + y + dash + n};
    if (rule == kYearExt)
        return QStringList{y + dash + ext};
    return QStringList{y + dash + n + dash + ext};  // Year-Month-Ext
}

Outcome saveFilesToFolders(const QString &destination, const QString &rule, const QList<FileRow> &rows,
                           const AskReplace &ask, const std::function<void(int)> &afterRow)
{
    Outcome out;
    const auto shown = [](const FileRow &row) {
        const QString name = text::GetFileNameOrEmpty(row.location);
        return name.isEmpty() ? (row.location.isEmpty() ? QStringLiteral("(no path)") : row.location) : name;
    };
    // Only the last level is made: a mistyped path must not grow a tree of folders.
    if (!QFileInfo(destination).isDir())
        QDir().mkdir(destination);
    // The folder itself is looked for again instead of trusting mkdir's answer, so one that
    // another program made meanwhile serves as well. On failure each row gets its reason and
    // afterRow is not called.
    if (!QFileInfo(destination).isDir()) {
        out.destinationMade = false;
        for (const FileRow &row : rows)
            out.notCopied << shown(row) + QStringLiteral(": the folder ") + destination
                                 + QStringLiteral(" could not be made");
        return out;
    }
    if (!folderRules().contains(rule)) {
        out.ruleKnown = false;
        for (const FileRow &row : rows)
            out.notCopied << shown(row) + QStringLiteral(": \"") + rule
                                 + QStringLiteral("\" is not one of the ways to name the folders");
        return out;
    }

    // After a Stop the loop goes on only to list the remaining rows as not copied; they skip
    // afterRow, while the row that was asked about still gets it.
    bool stopped = false;
    for (int i = 0; i < rows.size(); ++i) {
        const FileRow &row = rows[i];
        const QString display = shown(row);
        const auto notCopied = [&](const QString &why) { out.notCopied << display + QStringLiteral(": ") + why; };
        const QString name = text::GetFileNameOrEmpty(row.location);

        if (stopped) {
            notCopied(QStringLiteral("the copying was stopped"));
            continue;
        }
        // The rule is known by now, so an empty optional can only mean a missing or unreadable
        // created date, as the message below says.
        const auto levels = ruleFolders(rule, row.ext, readGridDate(row.cDate));
        if (name.isEmpty()) {
            notCopied(QStringLiteral("no file name"));
        } else if (!QFileInfo(row.location).isFile()) {
            notCopied(QStringLiteral("the file no longer exists"));
        } else if (!levels) {
            notCopied(QStringLiteral("its created date is not known"));
        } else if (!std::all_of(levels->begin(), levels->end(), isFolderName)) {
            notCopied(QStringLiteral("its extension cannot name a folder"));
        } else {
            QString folder = destination;
            bool made = true;
            for (const QString &level : *levels) {
                folder = files::joinPath(folder, level);
                if (!QFileInfo(folder).isDir())
                    QDir().mkdir(folder);
                if (!QFileInfo(folder).isDir()) {
                    notCopied(QStringLiteral("the folder ") + folder + QStringLiteral(" could not be made"));
                    made = false;
                    break;
                }
            }
            if (made) {
                const QString target = files::joinPath(folder, name);
                // A free name is copied to without a question. For a taken one, sameFile is tested
                // before ask is called, so the user is not offered to replace the source by
                // itself.
                if (!files::pathTaken(target)) {
                    if (files::copyFile(row.location, target, false))
                        ++out.copied;
                    else
                        notCopied(QStringLiteral("the copy failed"));
                } else if (files::sameFile(target, row.location)) {
                    // Copying a file onto itself would only put its one copy at risk.
                    notCopied(QStringLiteral("it is already in that folder"));
                } else if (QFileInfo(target).isDir()) {
                    notCopied(QStringLiteral("a folder of that name is in the way"));
                } else {
                    // Without an ask function nothing is replaced. The breaks leave only the
                    // switch, so Stop takes effect through the flag from the next row on.
                    switch (ask ? ask(target) : Replace::No) {
                    case Replace::Yes:
                        if (files::copyFile(row.location, target, true))
                            ++out.copied;
                        else
                            notCopied(QStringLiteral("the copy failed; the file that was there is kept"));
                        break;
                    case Replace::No: notCopied(QStringLiteral("a file of that name was kept")); break;
                    case Replace::Stop:
                        notCopied(QStringLiteral("the copying was stopped"));
                        stopped = true;
                        break;
                    }
                }
            }
        }
        if (afterRow)
            afterRow(i);
    }
    return out;
}

QString outcomeMessage(const QString &destination, const Outcome &outcome)
{
    const int missed = int(outcome.notCopied.size());
    if (outcome.copied > 0 && missed == 0)
        return QStringLiteral("File saved to folder ") + destination + QStringLiteral(" is completed");
    QString text = outcome.copied > 0
                       ? QStringLiteral("File saved to folder %1 is completed for %2.")
                             .arg(destination, utility::countOfFiles(outcome.copied))
                       : QStringLiteral("No file was copied to folder %1.").arg(destination);
    // A full success has returned above, so no missed file here means that nothing was copied
    // either: the list of rows was empty.
    if (missed > 0)
        text += QStringLiteral("\n\n%1 not copied:").arg(utility::countOfFiles(missed)) + utility::listedLines(outcome.notCopied);
    else
        text += QStringLiteral("\n\nNo file is marked in the list.");
    return text;
}

}  // namespace utility::savefolders
