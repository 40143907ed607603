#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The save-to-folders rules without their window: the folder each marked file goes to,
// and the run that copies the files there without ever losing one.
namespace utility::savefolders {

// The eight folder rules, in list order.
const QStringList &folderRules();

// The folder levels below the destination that a rule gives a file: {} for the
// destination itself, {"jpg"}, {"2005"}, {"2005", "2005-3-March"}... The rule text must
// match exactly. Nothing when the rule is unknown, or needs the created date and
// there is none.
std::optional<QStringList> ruleFolders(const QString &rule, const QString &ext, const std::optional<QDate> &created);
bool isDateRule(const QString &rule);

// One marked row of the organizer's grid.
struct FileRow {
    QString location;  // full path of the source
    QString ext;       // as the grid shows it, without the dot
    QString cDate;     // the created date's cell text
};

// What to do with a file that is in the way of a copy.
enum class Replace { Yes, No, Stop };
using AskReplace = std::function<Replace(const QString &target)>;

struct Outcome {
    bool destinationMade = true;  // false: the destination is no folder and could not be made
    bool ruleKnown = true;
    int copied = 0;
    QStringList notCopied;  // "name: reason" per marked file not copied
};

// Copies each file into its rule folder under destination, creating the destination
// and the rule folders one level at a time. A copy never replaces the file itself,
// and replaces another file only when ask answers Yes; a replaced file stays whole
// until its copy is complete. afterRow runs once per row handled.
Outcome saveFilesToFolders(const QString &destination, const QString &rule, const QList<FileRow> &rows,
                           const AskReplace &ask, const std::function<void(int index)> &afterRow = {});

// The message after a run.
QString outcomeMessage(const QString &destination, const Outcome &outcome);

}  // namespace utility::savefolders
