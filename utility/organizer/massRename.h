#pragma once

#include "common/db/Database.h"
#include "common/db/Written.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The mass rename's rules without its window: the parts a new name is made of, the
// names for the marked files, and the run that renames or copies them.
namespace utility::massrename {

// The eight choices of the field boxes, in list order.
const QStringList &fieldChoices();

// The choices a field box offers while the two other field boxes hold these texts: a
// choice whose first 12 characters, trimmed, equal those of another box is left out,
// so a date, "Ext" and "Year" can each be chosen in one box only.
QStringList offeredChoices(const QString &otherBox1, const QString &otherBox2);

// A date written with a pattern: "DD" the two-digit day, "MMM" the locale's short
// month name, "YY" the two-digit year; every other character as it stands.
QString formatDatePattern(const QDate &date, const QString &pattern);

// What a new name is made of for one file row of the organizer's grid.
struct FileRow {
    QString location;  // full path
    QString mDate;     // cell texts
    QString cDate;
    QString ext;  // without the dot
};

struct NameBoxes {
    QString field1;
    QString field2;
    QString field3;
    QString newFileName;  // "File Name" or "Random"
};

// Random text for the "Random" choice: letters and digits.
using RandomText = std::function<QString()>;
QString randomText();

// The part that a box's text gives for a row; nothing when it cannot be worked out (a
// date choice for a cell that holds no date). A text that is no choice gives "".
std::optional<QString> namePart(const QString &boxText, const FileRow &row, const RandomText &random);

// The new name: the parts of the four boxes joined by "-". Field 1 counts only when its
// part is not empty; the other boxes count whenever they are not blank. Nothing when a
// part cannot be worked out.
std::optional<QString> buildNewFileName(const NameBoxes &boxes, const FileRow &row, const RandomText &random);

enum class Mode { Rename, Copy };

struct Step {
    enum class Status {
        Ready,
        Missing,    // no file at the old path
        NoName,     // no new name could be made
        Unchanged,  // the new path is the file itself
        BadName,    // the new name cannot be a file name (".", "..", a separator)
        SameName,   // another marked file would get the same new path
        Exists,     // a file or folder of that name is there
    };
    QString oldPath;
    QString newName;
    QString newPath;
    Status status = Status::Ready;
};

// The steps of a run, one per marked row. A plan with a step that is BadName,
// SameName or Exists is refused as a whole: nothing of it may run.
struct Plan {
    QList<Step> steps;
    bool refused() const;
};

// targetFolder is used in copy mode only.
Plan makePlan(const QList<FileRow> &rows, const NameBoxes &boxes, Mode mode, const QString &targetFolder,
              const RandomText &random);

struct Outcome {
    int done = 0;
    QString lastOldPath;  // of the last file renamed or copied
    QString lastNewPath;
    QStringList notDone;  // "name: reason" for each marked file left as it was
    QStringList unlinked; // files done whose notebook record could not follow
    db::Written unlinkedWhy;  // why the first of them could not
    bool failed = false;  // a rename, copy or record update failed
};

// Runs the ready steps of a plan that is not refused. The notebook's records
// (ov_notesdairy1, by Path) follow each renamed file, and each copy when updateLinks
// is set; database may be null, and then no record is touched.
Outcome run(const Plan &plan, Mode mode, bool updateLinks, const db::DatabasePtr &database);

// The question before a run: how many marked files change, and how many of them the
// grid's filter hides.
QString confirmMessage(int marked, int hidden, Mode mode, const QString &targetFolder);

// The message after a run, and the one that refuses a plan.
QString outcomeMessage(const Outcome &outcome, Mode mode);
QString refusalMessage(const Plan &plan, Mode mode);

}  // namespace utility::massrename
