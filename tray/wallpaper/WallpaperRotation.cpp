#include "WallpaperRotation.h"

#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "common/db/WriteTransaction.h"
#include "common/imaging/Wallpaper.h"
#include "platform/Services.h"

#include <QFileInfo>
#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>

namespace tray {

QString GetWindowsFolder()
{
    return platform::services().paths().windowsFolder();
}

bool ChangeWallpaper(const QString &path)
{
    if (path.isEmpty())
        return false;
    platform::Services &services = platform::services();
    // The picture is read and the bitmap written whole before the desktop hears of
    // it, so that a bad file leaves the wallpaper the user had; the desktop keeps the
    // style the user gave it.
    const bool changed = imaging::writeWallpaperBitmap(path)
                         && services.desktop().setWallpaper(imaging::wallpaperBitmapPath(), std::nullopt);
    if (!changed)
        services.prompts().inform(QStringLiteral("The wallpaper could not be changed."), QStringLiteral("Olvane Photos"),
                                  platform::Prompts::Icon::Information);
    return changed;
}

namespace {

// The name of the current photo database: "Demo" when none is set, "" when the
// setting cannot be read.
QString currentPhotoDatabase(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("Select * from ov_defdatabase")))
        return QString();
    return q.next() ? db::fieldText(q.record(), QStringLiteral("Database")) : QStringLiteral("Demo");
}

// Moves the list's first mark on to the row after it, wrapping to the first row. The
// marks are read in the write, so that another program's move meanwhile is not undone.
void moveMark(const QSqlDatabase &db, const QString &list)
{
    // Nothing the user asked for: a move that fails leaves the marks as they were.
    db::inOneTransaction(db, [&] {
        QSqlQuery q(db);
        q.prepare(QStringLiteral(R"(SELECT "id", "Current" FROM ov_dtop WHERE "database" = ? ORDER BY "id")"));
        q.addBindValue(list);
        if (!q.exec())
            return db::Written::failedQuery(q);
        QList<qint64> ids;
        int marked = -1;
        while (q.next()) {
            if (marked < 0 && db::asBool(q.value(1)))
                marked = int(ids.size());
            ids << q.value(0).toLongLong();
        }
        q.finish();
        if (marked < 0)
            return db::Written::done();
        const qint64 next = ids[(marked + 1) % ids.size()];
        const db::Written cleared
            = db::execute(db, QStringLiteral(R"(UPDATE ov_dtop SET "Current" = 0 WHERE "id" = ?)"), {ids[marked]});
        if (!cleared)
            return cleared;
        return db::execute(db, QStringLiteral(R"(UPDATE ov_dtop SET "Current" = -1 WHERE "id" = ?)"), {next});
    });
}

}  // namespace

void RotateWallpaper(const QSqlDatabase &db)
{
    if (!db.isOpen())
        return;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("Select * from ov_photosetup")) || !q.next())
        return;
    // Only a stored No turns the rotation off; Null lets it run.
    const QVariant changeWall = q.record().value(QStringLiteral("Changewall"));
    if (!changeWall.isNull() && !db::asBool(changeWall))
        return;
    q.finish();

    const QString list = currentPhotoDatabase(db);
    QString path;
    {
        QSqlQuery marked(db);
        marked.prepare(QStringLiteral(
            R"(SELECT "locationmain" FROM ov_dtop WHERE "Current" <> 0 AND "database" = ? ORDER BY "id")"));
        marked.addBindValue(list);
        if (!marked.exec() || !marked.next())
            return;
        path = marked.value(0).toString();
    }
    // A marked row without a picture keeps the rotation where it is.
    if (path.isEmpty())
        return;
    if (QFileInfo(path).isFile())
        ChangeWallpaper(path);
    moveMark(db, list);
}

}  // namespace tray
