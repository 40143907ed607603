#pragma once

#include "dbLinks.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace files {
class FolderWalker;
}

// The folder scan of the database utility without its window: the database files
// below a folder, each told by its opening bytes, read no further. Their tables and
// fields are registered when a link is first shown, so a scan of many files starts no
// reader at all.
namespace utility::scan {

// The extensions of the files that can be linked.
bool isCandidate(const QString &fileName);

struct Found {
    bool cancelled = false;
    QList<links::Link> links;  // in the order the walk met them
    QStringList refused;       // "name: what it is" for candidates of no linked kind
};

// Walks the folder and its sub-folders; a file whose path is in linked, or was met
// before, is left out. New links take the colours given.
Found findDatabases(files::FolderWalker &walker, const QString &folder, QSet<QString> linked,
                    ui::OleColor back, ui::OleColor backAlternate, ui::OleColor fore);

}  // namespace utility::scan
