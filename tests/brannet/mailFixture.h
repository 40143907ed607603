#pragma once

// A household's user database in the sandbox with contacts, mailing lists, groups and
// parties made to show the mailing list's faults, and the mailing-list class created
// by name and shown on it.

#include "common/db/Database.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace components::brannet {
class FormBrannet;
}

namespace testing {

struct MailBook {
    MailBook();

    qint32 add(const QVariantMap &fields);
    void run(const QString &sql, const QVariantList &values = {});

    QString path;
    db::DatabasePtr database;

    // Home city of the household: Leeds.
    qint32 ann = 0;    // priority 1, Leeds, relation Sister; in "Bob's Club", Chess, handy
    qint32 bob = 0;    // priority 1, York, relation Brother; kitty
    qint32 cara = 0;   // priority 2, "Leeds " (a trailing blank), relation Cousin; in Family, kitty
    qint32 dan = 0;    // priority 2, York, relation "C*"; Chess
    qint32 eve1 = 0;   // "Eve Stone", priority 3, 1 Elm Rd
    qint32 eve2 = 0;   // "Eve Stone", priority 3, 2 Oak Rd; in "Bob's Club", handy, the party's guest
    qint32 gone = 0;   // deleted; still a member of "Bob's Club" as "Gus Gone"
};

// Creates "Brannet.cBrannet" by name, sets DataPath and TabInd, and shows the window;
// act runs while it is up and the window is then closed by its close button. The
// result of show; lastError takes the class's LastError.
bool showMailList(const QVariant &dataPath, const QVariant &tabInd, std::function<void(components::brannet::FormBrannet *)> act,
                  QString *lastError = nullptr);

// What the user sees of the window.
QStringList listEntries(components::brannet::FormBrannet *w);  // the list grid's visible column, data rows
QStringList memberNames(components::brannet::FormBrannet *w);  // the member grid's names, without the count row
QString countRow(components::brannet::FormBrannet *w);         // the count row's count

// As the user does it.
void clickTab(components::brannet::FormBrannet *w, int page);
void clickListRow(components::brannet::FormBrannet *w, int row, int col = -1);
void clickMember(components::brannet::FormBrannet *w, const QString &name);

}  // namespace testing
