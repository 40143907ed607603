#pragma once

// What the records tests share: a household, a few banks, the Financial Record window
// opened on them, and a recording posting class in place of the pocket-money program.

#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/DateBox.h"
#include "common/ui/ToolBars.h"
#include "platform/PaymentPosting.h"
#include "records/financial/Bank1.h"
#include "records/frame/MdiPd.h"
#include "testutils.h"

#include <QDate>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QStringList>
#include <memory>

namespace records::fixture {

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

// The secret that a stored value stands for: what the secret store keeps under the marker
// the column holds; nothing when the column holds a value of its own.
inline std::optional<QString> keptSecret(const testing::MemorySecrets &store, const QVariant &stored)
{
    const QString marker = QStringLiteral("\x01secret-store:");
    const QString text = stored.toString();
    if (!text.startsWith(marker) || !store.stored.contains(text.mid(marker.size())))
        return std::nullopt;
    return store.stored.value(text.mid(marker.size()));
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

}  // namespace records::fixture

// ----- the Financial Record window as the user meets it -----

namespace records::fixture {

// The window on the sandbox's program folder, shown and active: its controls found by
// their names and driven by clicks and keys; reopen() closes it and opens it afresh, as
// the next start of the program does.
class Mertle {
public:
    Mertle() { open(); }
    ~Mertle() { shut(); }

    Bank1 &w() { return *m_window; }
    void reopen()
    {
        shut();
        open();
    }

    template <typename T = QWidget>
    T *get(const QString &name) const
    {
        T *found = m_window->findChild<T *>(name);
        if (!found)
            qWarning("no control %s", qPrintable(name));
        return found;
    }
    ui::DataGrid *grid(const QString &name) const { return get<ui::DataGrid>(name); }
    QPushButton *button(const QString &name) const { return get<QPushButton>(name); }
    QLineEdit *line(const QString &name) const { return get<QLineEdit>(name); }
    ui::DataCombo *picker(const QString &name) const { return get<ui::DataCombo>(name); }
    QComboBox *combo(const QString &name) const { return get<QComboBox>(name); }
    ui::DataList *list(const QString &name) const { return get<ui::DataList>(name); }
    ui::DateBox *date(const QString &name) const { return get<ui::DateBox>(name); }
    QPlainTextEdit *notes(const QString &name) const { return get<QPlainTextEdit>(name); }
    QLabel *label(const QString &name) const { return get<QLabel>(name); }
    bool shown(const QString &name) const { return !get(name)->isHidden(); }
    ui::ToolBars *toolbar() const { return get<ui::ToolBars>(QStringLiteral("TBank")); }
    QString mode() const { return label(QStringLiteral("LblView"))->text(); }

    // A tool of the toolbar, clicked (a disabled tool does nothing).
    void tool(const QString &id) const { toolbar()->clickTool(id); }
    void click(const QString &buttonName) const { button(buttonName)->click(); }
    // A row of a grid clicked in its first shown column.
    void clickRow(const QString &gridName, int row) const { clickCell(gridName, row, -1); }
    void clickCell(const QString &gridName, int row, int col, Qt::KeyboardModifiers modifiers = {}) const
    {
        ui::DataGrid *g = grid(gridName);
        if (col < 0)
            for (col = g->FixedCols(); col < g->Cols() && g->ColHidden(col); ++col) {
            }
        QTest::mouseClick(g->viewport(), Qt::LeftButton, modifiers, g->viewport()->mapFrom(g, g->cellGeometry(row, col).center()));
    }
    void doubleClickRow(const QString &gridName, int row) const
    {
        ui::DataGrid *g = grid(gridName);
        int col = g->FixedCols();
        while (col < g->Cols() && g->ColHidden(col))
            ++col;
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->viewport()->mapFrom(g, g->cellGeometry(row, col).center()));
    }
    // An entry of a list clicked.
    void choose(const QString &listName, const QString &text) const
    {
        QListWidget *l = get<QListWidget>(listName);
        const QList<QListWidgetItem *> found = l->findItems(text, Qt::MatchExactly);
        if (found.isEmpty()) {
            qWarning("no entry %s in %s", qPrintable(text), qPrintable(listName));
            return;
        }
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(found.first()).center());
    }
    // A page of a tab set chosen by a click on its tab.
    void tab(const QString &tabsName, int index) const
    {
        QTabBar *bar = get<QTabWidget>(tabsName)->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    // The focus given to a control, as a click or Tab gives it.
    void focus(const QString &name) const
    {
        get(name)->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
    // An entry of a drop-down list picked with the arrow keys, after the box got the
    // focus (which fills the pickers' lists).
    void pick(const QString &boxName, const QString &text) const
    {
        focus(boxName);
        QComboBox *box = combo(boxName);
        const int wanted = box->findText(text, Qt::MatchExactly);
        if (wanted < 0) {
            qWarning("no entry %s in %s", qPrintable(text), qPrintable(boxName));
            return;
        }
        while (box->currentIndex() < wanted)
            QTest::keyClick(box, Qt::Key_Down);
        while (box->currentIndex() > wanted)
            QTest::keyClick(box, Qt::Key_Up);
    }
    // Text typed into a box in place of what it held.
    void type(const QString &boxName, const QString &text) const
    {
        QWidget *box = get(boxName);
        focus(boxName);
        if (auto *edit = qobject_cast<QLineEdit *>(box))
            edit->selectAll();
        else if (auto *c = qobject_cast<QComboBox *>(box); c && c->lineEdit())
            c->lineEdit()->selectAll();
        else if (auto *n = qobject_cast<QPlainTextEdit *>(box))
            n->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        typeKeys(box, text);
    }
    // Keys typed into a control, letters of any script among them (as an input method
    // hands them over).
    static void typeKeys(QWidget *box, const QString &text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClick(box, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // A command of the right-click menu, which pops up over the window's background.
    void menu(const QString &actionName) const
    {
        QTest::mouseClick(get(QStringLiteral("SSSplash1")), Qt::RightButton, {}, QPoint(5, 5));
        QMenu *fmenu = get<QMenu>(QStringLiteral("FMenu"));
        QAction *action = fmenu->findChild<QAction *>(actionName);
        if (!action) {
            qWarning("no menu command %s", qPrintable(actionName));
            return;
        }
        QMenu *holder = fmenu;
        for (QMenu *sub : fmenu->findChildren<QMenu *>())
            if (sub->actions().contains(action))
                holder = sub;
        if (holder != fmenu) {
            QTest::mouseClick(fmenu, Qt::LeftButton, {}, fmenu->actionGeometry(holder->menuAction()).center());
            QCoreApplication::processEvents();
        }
        if (!holder->isVisible() || !action->isEnabled()) {
            fmenu->close();
            return;
        }
        QTest::mouseClick(holder, Qt::LeftButton, {}, holder->actionGeometry(action).center());
        fmenu->close();
    }

private:
    void open()
    {
        m_window = std::make_unique<Bank1>();
        m_window->show();
        m_window->activateWindow();
        if (!QTest::qWaitForWindowActive(m_window.get()))
            qWarning("the Financial Record window did not become active");
    }
    void shut()
    {
        m_window.reset();
        MdiPd::destroyInstance();
    }

    std::unique_ptr<Bank1> m_window;
};

}  // namespace records::fixture
