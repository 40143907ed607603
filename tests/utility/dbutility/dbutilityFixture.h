#pragma once

// What the database utility's window tests share: the tables they link (a real Access
// file, dBase and Paradox tables made by the tests), the window with the main frame it
// makes, and reading its lists and grids.

#include "TableFixtures.h"
#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/ToolBars.h"
#include "testutils.h"
#include "utility/dbutility/dbChoices.h"
#include "utility/dbutility/dbLinks.h"
#include "utility/dbutility/frmDblist.h"
#include "utility/frame/MDIForm1.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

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
    for (const auto &link : utility::links::allLinks(db::openUserDatabase()->sql()))
        out << link.Loc;
    return out;
}

inline QStringList selectedFields(const QString &path, const QString &table)
{
    QStringList out;
    for (const auto &f : utility::links::fieldFlags(db::openUserDatabase()->sql(), path, table))
        if (f.MSelected)
            out << f.FieldName;
    return out;
}

inline void link(const QString &path, const QString &type)
{
    const auto user = db::openUserDatabase();
    utility::links::Link l;
    l.id = utility::links::addLink(user->sql());
    l.Loc = path;
    l.dbname = QFileInfo(path).fileName();
    l.dbtype = type;
    QVERIFY(utility::links::saveLink(user->sql(), l));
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
        : w(new utility::frmDblist)
    {
        w->show();
    }
    ~Window()
    {
        delete w;
        utility::MDIForm1::destroyInstance();
    }
    utility::frmDblist *operator->() const { return w; }
    // Its controls are found by name: testing::control<QPushButton>(w, "CmdNext").
    operator utility::frmDblist *() const { return w; }
    QPointer<utility::frmDblist> w;
};

// The choices of a table's field as stored.
inline QStringList storedChoices(const QString &path, const QString &table, const QString &field)
{
    const auto user = db::openUserDatabase();
    return utility::choices::values(user->sql(), {path, table, field});
}

// Filter fields of a linked table with their choices, as the user chose them.
inline void chooseFilterFields(const QString &path, const QString &table,
                               const QList<QPair<QString, QStringList>> &fields)
{
    const auto user = db::openUserDatabase();
    const QSqlDatabase db = user->sql();
    for (const auto &[field, values] : fields) {
        QVERIFY(utility::links::setMSelected(db, path, table, field, true));
        for (const QString &value : values)
            QVERIFY(utility::choices::add(db, {path, table, field}, value));
    }
}

// An Access file linked and shown first, and a dBase table after it; the Access
// file's Table1 has the filter fields A (Apple, Apricot) and B (Cherry).
struct ChoicesFiles {
    QString access;
    QString people;
};

inline ChoicesFiles linkChoicesFiles(const testing::Sandbox &sandbox)
{
    const QString data = QDir(sandbox.driveC()).filePath(QStringLiteral("Data"));
    ChoicesFiles files{copyAccessFile(data), peopleDbf(data)};
    link(files.access, QStringLiteral("Access"));
    link(files.people, QStringLiteral("dBASE 5.0;"));
    return files;
}

// The window on the files linked: the link shown first is registered as it is shown.
inline utility::frmDblist *openChoicesWindow(const ChoicesFiles &files)
{
    utility::MDIForm1::destroyInstance();
    auto *w = new utility::frmDblist;
    chooseFilterFields(files.access, QStringLiteral("Table1"),
                       {{QStringLiteral("A"), {QStringLiteral("Apple"), QStringLiteral("Apricot")}},
                        {QStringLiteral("B"), {QStringLiteral("Cherry")}}});
    w->show();
    return w;
}

// The viewer's five filter lists: mdbCombo1 to mdbCombo5 of Access tables, dbfCombo1
// and dbfcombo2 to dbfcombo5 of the others.
inline QList<QComboBox *> filterLists(QObject *w, bool access)
{
    QList<QComboBox *> out;
    for (int k = 1; k <= 5; ++k)
        out << testing::control<QComboBox>(w, access ? QStringLiteral("mdbCombo%1").arg(k)
                                                     : k == 1 ? QStringLiteral("dbfCombo1")
                                                              : QStringLiteral("dbfcombo%1").arg(k));
    return out;
}

inline void clickTab(QTabWidget *tabs, int index)
{
    QTabBar *bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

inline void clickRow(QListWidget *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

inline void clickCell(ui::FlexGrid *grid, int row, int col)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, col)).center());
}

inline void clickTool(ui::ToolBars *bar, const QString &id)
{
    QTest::mouseClick(bar->bandButton(id), Qt::LeftButton);
}

}  // namespace dbutilityfixture
