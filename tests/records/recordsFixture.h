#pragma once

// What the records tests share: a household, a few banks, the Financial Record window
// opened on them, and a recording posting class in place of the pocket-money program.

#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "platform/PaymentPosting.h"

#include <QDate>
#include <QSqlQuery>
#include <QStringList>
#include <memory>

namespace recordsfixture {

// The household Asha (the user), Ravi (spouse), Mira (first child), no second or third
// child; national flag as given.
inline void seedHousehold(const db::DatabasePtr &database, bool national = true)
{
    db::execute(database->sql(), "DELETE FROM cnt_user");
    db::execute(database->sql(), "INSERT INTO cnt_user (Name, Spouse, Kid1) VALUES ('Asha', 'Ravi', 'Mira')");
    db::execute(database->sql(), "UPDATE ov_setup SET national=?", {national ? -1 : 0});
}

// Switches a module of the diary link on or off, with categories.
inline void setScheduleSwitches(const db::DatabasePtr &database, const QString &module, bool copy, bool remind,
                                const QString &category1 = QStringLiteral("Home"),
                                const QString &category2 = QStringLiteral("Bills"))
{
    db::execute(database->sql(),
                "UPDATE PDA_SCHSETUP SET COPYTOSCH=?, REMINDERSCH=?, CATEGORY1=?, CATEGORY2=? WHERE MODULE=?",
                {copy ? -1 : 0, remind ? -1 : 0, category1, category2, module});
}

// The schedule rows of a key: date, description, categories, done mark.
struct Entry {
    int count = 0;
    QDate date;
    QString desc;
    QString categ1;
    QString categ2;
    bool done = false;
};

inline Entry scheduleEntry(const db::DatabasePtr &database, const QString &key)
{
    Entry e;
    QSqlQuery q(database->sql());
    q.prepare("select Date, Desc, categ1, categ2, Done from OVS_SCHEDULAR where frm=?");
    q.addBindValue(key);
    q.exec();
    while (q.next()) {
        ++e.count;
        e.date = QDate::fromString(q.value(0).toString().left(10), Qt::ISODate);
        e.desc = q.value(1).toString();
        e.categ1 = q.value(2).toString();
        e.categ2 = q.value(3).toString();
        e.done = db::asBool(q.value(4));
    }
    return e;
}

inline int count(const db::DatabasePtr &database, const QString &sql, const QVariantList &values = {})
{
    const auto row = db::firstRow(database->sql(), sql, values);
    return row ? row->value(0).toInt() : -1;
}

// Records each member set and each Post, in order.
class RecordingPosting : public platform::PaymentPosting {
public:
    explicit RecordingPosting(QStringList *log)
        : m_log(log)
    {
    }
    void setTransactionKey(const QString &v) override { *m_log << "TransactionKey=" + v; }
    void setAccountName(const QString &v) override { *m_log << "AccountName=" + v; }
    void setUserName(const QString &v) override { *m_log << "UserName=" + v; }
    void setCategory(const QString &v) override { *m_log << "Category=" + v; }
    void setDescription(const QString &v) override { *m_log << "Description=" + v; }
    void setDataFolder(const QString &v) override { *m_log << "DataFolder=" + v; }
    void setTransactionDate(const QDate &v) override { *m_log << "TransactionDate=" + v.toString(Qt::ISODate); }
    void setAmount(const QString &v) override { *m_log << "Amount=" + v; }
    void Post() override { *m_log << "Post"; }

private:
    QStringList *m_log;
};

// Installs the recording posting class for the life of the object.
class PostingDouble {
public:
    PostingDouble()
    {
        platform::setPaymentPostingFactory([this] { return std::make_unique<RecordingPosting>(&log); });
    }
    ~PostingDouble() { platform::setPaymentPostingFactory({}); }
    QStringList log;
};

}  // namespace recordsfixture
