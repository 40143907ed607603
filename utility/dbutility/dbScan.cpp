/*
 * Walks a folder tree and turns the database files it meets into link records, without storing
 * them. The extension picks the candidates, so other files are not opened; the opening bytes then
 * decide between a link and a refusal.
 */
#include "dbScan.h"

#include "dbTypes.h"

#include "common/files/FolderWalker.h"

#include <QFileInfo>

namespace utility::scan {

bool isCandidate(const QString &fileName)
{
    return !typeOfPath(fileName).isEmpty();
}

Found findDatabases(files::FolderWalker &walker, const QString &folder, QSet<QString> linked, ui::OleColor back,
                    ui::OleColor backAlternate, ui::OleColor fore)
{
    Found found;
    // linked was passed by value, so it can also hold the paths met during this walk without
    // changing the caller's set.
    const auto result = walker.walk(folder, [&](const files::FolderVisit &visit) {
        for (const QFileInfo &file : visit.files) {
            if (!isCandidate(file.fileName()))
                continue;
            // Joined without a separator, so visit.path has to end in one.
            const QString path = visit.path + file.fileName();
            if (linked.contains(path))
                continue;
            // Entered before the file is read, so a refused file met again is not listed twice.
            linked.insert(path);
            const FileKind kind = kindOfFile(path);
            if (kind.type.isEmpty()) {
                found.refused << file.fileName() + QStringLiteral(": ") + kind.description;
                continue;
            }
            links::Link link;
            link.dbname = file.fileName();
            link.dbtype = kind.type;
            link.Loc = path;
            link.BackColor = back;
            link.BackColorA = backAlternate;
            link.ForColor = fore;
            found.links << link;
        }
    });
    // What was found before a cancel stays in the result.
    found.cancelled = result == files::FolderWalker::Result::Cancelled;
    return found;
}

}  // namespace utility::scan
