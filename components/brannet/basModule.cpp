/*
 * Holds the settings, connection and queries shared across the process, and turns them into an
 * open database and an exported file. OpenAdoConnection resolves the caller's text to a file and
 * fills AdoConn, which must happen before ExportAddresses can run. The export then reads ExportSql
 * with ExportValues, collects all rows under a header line and only afterwards touches the target
 * file. Failures come back as false with a reason in the optional error text.
 */
#include "basModule.h"
#include "common/db/Database.h"

#include "mailingRules.h"

#include "common/export/GridFiles.h"
#include "common/ui/FlexGridData.h"
#include "platform/Paths.h"
#include "platform/Services.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace components::brannet {

QString DataPathValue;
int StartTab = 0;
db::DatabasePtr AdoConn;
std::optional<QSqlRecord> UserRs;
QString PageSql;
// ExportSql and ExportValues belong together: the first value fills the first "?", and so on.
// Change both or neither.
QString ExportSql;
QVariantList ExportValues;

// Takes the path out of a connection text if there is one, and otherwise treats the whole text as
// the path.
QString databaseFileOf(const QString &connection)
{
    QString path = connection.trimmed();
    // A connection text: "Provider=...;Data Source=C:\...\vazazuzada.dll;..."
    static const QRegularExpression dataSource(QStringLiteral(R"((?:^|;)\s*data\s+source\s*=\s*("[^"]*"|'[^']*'|[^;]*))"),
                                               QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = dataSource.match(path); m.hasMatch()) {
        path = m.captured(1).trimmed();
        // The capture still includes its quotes: "C:\a;b.dll" in quotes loses its first and last
        // character here.
        if (path.size() >= 2 && (path.front() == QLatin1Char('"') || path.front() == QLatin1Char('\'')))
            path = path.mid(1, path.size() - 2);
    }
    const QString native = platform::services().paths().nativePath(path);
    // An exact match wins; the folder is searched without regard to case only when no such file
    // exists.
    if (native.isEmpty() || QFileInfo(native).isFile())
        return native;
    const QFileInfo given(native);
    return platform::findIgnoringCase(given.absolutePath(), given.fileName());
}

bool OpenAdoConnection(const QString &connection, QString *error)
{
    const QString file = databaseFileOf(connection);
    if (file.isEmpty()) {
        if (error)
            *error = connection.trimmed().isEmpty() ? QStringLiteral("No database was given.")
                                                    : QStringLiteral("\"%1\" names no database file.").arg(connection);
        return false;
    }
    // Opened into a local first, so that a failure leaves the connection in use untouched.
    db::DatabasePtr opened = db::Database::openReadOnly(file, error);
    if (!opened)
        return false;
    AdoConn = std::move(opened);
    return true;
}

namespace {

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

// Needs at least one row, since the first sets the column count; the header row provides it.
bool writeWorkbook(const QList<QStringList> &rows, const QString &path, QString *error)
{
    ui::FlexGridData sheet;
    sheet.setCols(int(rows.first().size()));
    sheet.LoadRows(0, rows);
    return exporting::ExportToExcel(sheet, path, error);
}

// Each line ends in CR LF, the last one too. "csv" and "txt" both come through here, so their
// content is the same.
bool writeLines(const QList<QStringList> &rows, const QString &path, QString *error)
{
    QString text;
    for (const QStringList &row : rows)
        text += exportLine(row) + QStringLiteral("\r\n");
    return exporting::WriteTextFile(text, path, error);
}

}  // namespace

bool ExportAddresses(const QString &path, const QString &kind, const QString &prefix, QString *error)
{
    if (!AdoConn)
        return fail(error, QStringLiteral("The database is not open."));
    QSqlQuery q(AdoConn->sql());
    q.setForwardOnly(true);
    bool ok = q.prepare(ExportSql);
    for (const QVariant &v : std::as_const(ExportValues))
        q.addBindValue(v);
    if (!ok || !q.exec())
        return fail(error, QStringLiteral("The list could not be read: %1").arg(db::errorText(q)));
    // With the header put in first, a list without people still gives a file with its headings.
    QList<QStringList> rows{exportHeader()};
    while (q.next())
        rows << exportFields(q.record(), prefix);

    // Tested before the target's permissions are touched, so an unknown kind leaves an existing
    // file alone.
    if (kind != QLatin1String("xls") && kind != QLatin1String("csv") && kind != QLatin1String("txt"))
        return fail(error, QStringLiteral("\"%1\" is no file format of the export.").arg(kind));

    // A read-only file of that name is replaced as well (the window has asked); should
    // the write fail, it keeps its content and its permissions.
    const QFileInfo target(path);
    const QFileDevice::Permissions before = target.exists() ? QFile::permissions(path) : QFileDevice::Permissions();
    const bool unlocked = target.exists() && !(before & QFileDevice::WriteOwner)
                          && QFile::setPermissions(path, before | QFileDevice::WriteOwner);
    const bool written = kind == QLatin1String("xls") ? writeWorkbook(rows, path, error) : writeLines(rows, path, error);
    // Only a write permission added above is taken back, and only after a failed write.
    if (!written && unlocked)
        QFile::setPermissions(path, before);
    return written;
}

}  // namespace components::brannet
