#pragma once

// What the database utility's window tests share: the tables they link (a real Access
// file, dBase and Paradox tables made by the tests), the window with the main frame it
// makes, and reading its lists and grids.

#include "TableFixtures.h"
#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "common/ui/FlexGrid.h"
#include "testutils.h"
#include "utility/dbutility/dbLinks.h"
#include "utility/dbutility/frmDblist.h"
#include "utility/frame/MDIForm1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>

namespace dbutilityfixture {

using namespace tablefixtures;

inline QString copyAccessFile(const QString &folder, const QString &name = QStringLiteral("family.mdb"))
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name);
    QFile::copy(QStringLiteral(OUTSIDEDB_FILES "/testV1997.mdb"), path);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

inline QString peopleDbf(const QString &folder, const QString &name = QStringLiteral("people.dbf"))
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name);
    return writeDbase(path, peopleDbaseFields(), peopleRows()) ? path : QString();
}

inline QString peopleDb(const QString &folder)
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("people.db"));
    return writeParadox(path, peopleParadoxFields(), peopleRows()) ? path : QString();
}

// A table of seven text fields, for the limit of five filter fields.
inline QString sevenFields(const QString &folder)
{
    QList<DbaseField> fields;
    for (const char *name : {"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN"})
        fields << DbaseField{QString::fromLatin1(name), 'C', 10, 0};
    const QString path = QDir(folder).filePath(QStringLiteral("seven.dbf"));
    return writeDbase(path, fields, {{"1", "2", "3", "4", "5", "6", "7"}}) ? path : QString();
}

inline QStringList gridColumn(const ui::FlexGrid *grid, const QString &key)
{
    QStringList out;
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        out << grid->TextMatrix(r, grid->ColIndex(key));
    return out;
}

inline QStringList items(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

inline QStringList ticked(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            out << list->item(i)->text();
    return out;
}

inline void tick(QListWidget *list, const QString &text, bool on)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    found.first()->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

inline QStringList linkedPaths()
{
    QStringList out;
    for (const auto &link : dbutility::links::allLinks(db::openUserDatabase()->sql()))
        out << link.Loc;
    return out;
}

inline QStringList selectedFields(const QString &path, const QString &table)
{
    QStringList out;
    for (const auto &f : dbutility::links::fieldFlags(db::openUserDatabase()->sql(), path, table))
        if (f.MSelected)
            out << f.FieldName;
    return out;
}

inline void link(const QString &path, const QString &type)
{
    const auto user = db::openUserDatabase();
    dbutility::links::Link l;
    l.id = dbutility::links::addLink(user->sql());
    l.Loc = path;
    l.dbname = QFileInfo(path).fileName();
    l.dbtype = type;
    QVERIFY(dbutility::links::saveLink(user->sql(), l));
}

// The sounds played, by file name; the sound folder is looked up without regard to case.
inline QStringList sounds(const testing::RecordingSound &sound)
{
    QStringList out;
    for (const QString &path : sound.played)
        out << QFileInfo(path).fileName().toLower();
    return out;
}

// The window, shown; closed and the main frame it made gone at the end.
struct Window {
    Window()
        : w(new frmDblist)
    {
        w->show();
    }
    ~Window()
    {
        delete w;
        MDIForm1::destroyInstance();
    }
    frmDblist *operator->() const { return w; }
    QPointer<frmDblist> w;
};


}  // namespace dbutilityfixture
