#pragma once

// Folder trees for the scan and the folder report: files with a size and a last
// change of their own, links, and the rows a table holds in the order written.

#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "common/ui/LongJob.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTimer>
#include <QVariantMap>

#include <functional>

namespace fixture {

inline const QDateTime kChanged{QDate(2026, 12, 16), QTime(9, 30)};

// A file of `size` bytes whose last change is `changed`; its folders are made.
inline QString makeFile(const QString &path, int size = 1, const QDateTime &changed = kChanged)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qWarning("cannot write %s", qPrintable(path));
    f.write(QByteArray(size, 'x'));
    f.flush();
    f.setFileTime(changed, QFileDevice::FileModificationTime);
    f.close();
    return path;
}

// Every row of a table in the order written.
inline QList<QVariantMap> tableRows(const db::DatabasePtr &database, const QString &table)
{
    QList<QVariantMap> rows;
    QSqlQuery q(database->sql());
    if (!q.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table)))
        qWarning("cannot read %s", qPrintable(table));
    while (q.next()) {
        QVariantMap row;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            row.insert(r.fieldName(i), r.value(i));
        rows << row;
    }
    return rows;
}

inline QStringList column(const QList<QVariantMap> &rows, const QString &field)
{
    QStringList out;
    for (const QVariantMap &row : rows)
        out << (row.value(field).isNull() ? QStringLiteral("<null>") : row.value(field).toString());
    return out;
}

// Owner-only permissions back on a folder that a test closed, so that it can be removed.
inline void reopen(const QString &folder)
{
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Whether this user is kept out of a folder without permissions (root is not).
inline bool permissionsKeepOut(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty();
}

inline void insertReportRow(const db::DatabasePtr &database, const QStringList &cells)
{
    QVariantList values;
    for (const QString &c : cells)
        values << (c == QLatin1String("-") ? QVariant() : QVariant(c));
    QVERIFY(db::execute(database->sql(),
                        QStringLiteral(R"(INSERT INTO FOLDERREPORT ("RootPath", "FolderPath", "Size", "CDate", "mdate",)"
                                       R"( "FileName", "ext", "Type", "Attribute") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?))"),
                        values));
}

// A small report as the builder writes it: the root with two files, then two
// sub-folders, the newer one first and with a file of its own. ("-" stands for Null.)
inline void insertSampleReport(const db::DatabasePtr &database)
{
    QVERIFY(db::execute(database->sql(), QStringLiteral("DELETE FROM FOLDERREPORT")));
    const QList<QStringList> rows = {
        {"/r", " ", "3Kb", "01-Jan-2026", "05-Jan-2026", "-", "-", "-", "-"},
        {"/r", "-", "1Kb", "01-Jan-2026", "09-Mar-2026", "zulu.txt", "txt", "Text Document", "S"},
        {"/r", "-", "2Kb", "01-Jan-2026", "02-Feb-2026", "Alpha.txt", "txt", "Text Document", "S"},
        {"/r/new/", "new", "5Byte", "2026-01-01 10:00:00", "2026-06-01 10:00:00", "-", "-", "-", "-"},
        {"/r", "-", "5Byte", "01-Jan-2026", "01-Jun-2026", "n.txt", "txt", "Text Document", "S"},
        {"/r/old/", "old", "0Byte", "2025-01-01 10:00:00", "2025-02-01 08:00:00", "-", "-", "-", "-"},
    };
    for (const QStringList &row : rows)
        insertReportRow(database, row);
}


// Plays the user's part with the progress dialog of a long job: Cancel as soon as it
// shows; given something to do first, once the job has shown some progress, that is
// done and then Cancel.
class CancelsProgress {
public:
    explicit CancelsProgress(QWidget *window, std::function<void()> first = {})
    {
        ui::setLongJobDialogDelay(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this, window, first] {
            auto *dialog = window->findChild<QProgressDialog *>(QStringLiteral("longJobProgress"));
            if (!dialog || !dialog->isVisible() || (first && dialog->value() <= dialog->minimum()))
                return;
            if (first && seen == 0)
                first();
            ++seen;
            dialog->findChild<QPushButton *>()->click();
        });
        m_timer.start(5);
    }
    ~CancelsProgress() { ui::setLongJobDialogDelay(400); }
    int seen = 0;

private:
    QTimer m_timer;
};

}  // namespace fixture
