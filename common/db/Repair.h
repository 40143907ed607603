#pragma once

#include <QList>
#include <QString>
#include <optional>

// Repairing a database file: an integrity check and, where it finds damage, a rebuild of
// everything that can still be read into a fresh file, which takes the old file's place
// only when the rebuild succeeded. The damaged file is kept beside it.
namespace db {

struct RepairError {
    int number = 0;
    QString description;
};

struct RepairResult {
    bool ok = false;        // the file is sound now
    bool rebuilt = false;   // damage was found and the file was rebuilt
    QString keptOriginal;   // where the damaged file was kept
    QList<RepairError> errors;
};

RepairResult repairDatabaseFile(const QString &path);

}  // namespace db
