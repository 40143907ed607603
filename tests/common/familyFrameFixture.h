#pragma once

// What the tests of the family's frames share: programs of the family installed in a
// programs folder of the test's own, the start-form key of ov_setup, and the products
// page closed as soon as it comes up.

#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "common/frame/FrmProjectMsg.h"
#include "common/ui/ListBar.h"
#include "testutils.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

namespace familyframe::fixture {

// The programs ("Olvane Contacts"; a name given with ".exe" stands without it, as the
// suite's programs stand beside each other).
inline void installPrograms(testing::Sandbox &sandbox, const QStringList &names)
{
    const QString dir = sandbox.driveC() + "/programs";
    QDir().mkpath(dir);
    for (QString name : names) {
        if (name.endsWith(".exe", Qt::CaseInsensitive))
            name.chop(4);
        QFile f(dir + "/" + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    platform::services().setPaths(
        std::make_unique<platform::Paths>(sandbox.programFolder(), sandbox.driveC(), dir, QString()));
}

inline QString storedKey()
{
    auto database = db::openUserDatabase();
    const auto row = db::firstRow(database->sql(), "select \"key\" from ov_setup");
    return row ? db::fieldText(*row, "key") : QStringLiteral("<no row>");
}

inline void setStoredKey(const QVariant &key)
{
    auto database = db::openUserDatabase();
    QVERIFY(db::execute(database->sql(), "update ov_setup set \"key\"=?", {key}));
}

// A user database that cannot be opened: garbage where the file stands.
inline void spoilUserDatabase()
{
    QFile garbage(db::userDatabasePath());
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, 'x'));
}

// What a list-bar click left behind, the stored key having been "earlier": the key
// ("(kept)" for unchanged), the one program started ("" for none), the "Internal
// error" message or none, and whether this program ended.
inline void compareHandOver(const testing::Sandbox &sandbox, const QString &keyAfter, const QString &started,
                            bool internalError, bool ended)
{
    QCOMPARE(storedKey(), keyAfter == "(kept)" ? QStringLiteral("earlier") : keyAfter);
    QCOMPARE(sandbox.shell.programs.size(), started.isEmpty() ? 0 : 1);
    if (!started.isEmpty())
        QCOMPARE(sandbox.shell.programs[0].first, started);
    QCOMPARE(sandbox.prompts.messages(), internalError ? QStringList{"Internal error"} : QStringList{});
    QCOMPARE(sandbox.process.exits, ended ? QList<int>{0} : QList<int>{});
}

// Runs f and closes the products page should it come up; true when it did.
inline bool productsPageShown(const std::function<void()> &f)
{
    bool shown = false;
    QTimer::singleShot(0, [&] {
        if (auto *page = qobject_cast<familyframe::FrmProjectMsg *>(QApplication::activeModalWidget())) {
            shown = true;
            page->reject();
        }
    });
    f();
    QCoreApplication::processEvents();
    return shown;
}

// The family list bar: nine groups of 68 items.
inline void compareListBarSize(const ui::ListBar *bar)
{
    const QStringList groups = bar->groupKeys();
    QCOMPARE(groups.size(), 9);
    qsizetype items = 0;
    for (const QString &g : groups)
        items += bar->itemKeys(g).size();
    QCOMPARE(items, qsizetype(68));
}

// A click on a list-bar item of the frame, from the test's columns item, installed,
// keyAfter, started, productsPage, internalError and ended.
template <typename Frame>
void clickListBarItem(testing::Sandbox &sandbox)
{
    QFETCH(QString, item);
    QFETCH(QStringList, installed);
    QFETCH(QString, keyAfter);
    QFETCH(QString, started);
    QFETCH(bool, productsPage);
    QFETCH(bool, internalError);
    QFETCH(bool, ended);

    installPrograms(sandbox, installed);
    Frame &frame = Frame::instance();
    setStoredKey("earlier");
    QCOMPARE(productsPageShown([&] { frame.lBarMain_ItemClick(item); }), productsPage);
    compareHandOver(sandbox, keyAfter, started, internalError, ended);
}

}  // namespace familyframe::fixture
