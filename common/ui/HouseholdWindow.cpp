#include "HouseholdWindow.h"

#include "DateBox.h"
#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "common/text/DateValues.h"
#include "platform/Services.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace ui {

namespace {

const QString kTitle = QStringLiteral("Household");
constexpr int kNameLimit = 50;

struct Member {
    const char *caption;
    const char *name;
    const char *birthday;
};

const Member kMembers[] = {
    {"You", "Name", "M_BD"},       {"Spouse", "Spouse", "Sp_BD"},  {"First child", "Kid1", "Kid1_BD"},
    {"Second child", "Kid2", "Kid2_BD"}, {"Third child", "Kid3", "Kid3_BD"},
};

// The first row, the one every reader takes.
const QString kFirstRow = QStringLiteral("rowid=(select min(rowid) from cnt_user)");

}  // namespace

HouseholdWindow::HouseholdWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("HouseholdWindow"));
    setWindowTitle(kTitle);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(QStringLiteral("The members of your household, and their birthdays. Your records, "
                                            "timetables and the date calculator list them as persons."),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Name"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Birthday"), this), 0, 2);
    int row = 1;
    for (const Member &m : kMembers) {
        auto *name = new QLineEdit(this);
        name->setObjectName(QString::fromLatin1(m.name));
        name->setMaxLength(kNameLimit);
        auto *birthday = new DateBox(this);
        birthday->setObjectName(QString::fromLatin1(m.birthday));
        auto *caption = new QLabel(QString::fromLatin1(m.caption), this);
        caption->setBuddy(name);
        grid->addWidget(caption, row, 0);
        grid->addWidget(name, row, 1);
        grid->addWidget(birthday, row, 2);
        names << name;
        birthdays << birthday;
        ++row;
    }
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        if (save())
            accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &HouseholdWindow::reject);
    load();
}

bool HouseholdWindow::isEmpty()
{
    if (!db::openUserDatabase())
        return false;  // nothing could be written either
    return memberNames().isEmpty();
}

QStringList HouseholdWindow::memberNames()
{
    QStringList out;
    const db::DatabasePtr database = db::openUserDatabase();
    const auto row = database ? db::firstRow(database->sql(), QStringLiteral("select * from cnt_user where ") + kFirstRow)
                              : std::nullopt;
    if (!row)
        return out;
    for (const Member &m : kMembers) {
        const QString name = db::fieldText(*row, QString::fromLatin1(m.name));
        if (!name.trimmed().isEmpty())
            out << name;
    }
    return out;
}

void HouseholdWindow::load()
{
    const db::DatabasePtr database = db::openUserDatabase();
    const auto row = database ? db::firstRow(database->sql(), QStringLiteral("select * from cnt_user where ") + kFirstRow)
                              : std::nullopt;
    for (int i = 0; i < names.size(); ++i) {
        const Member &m = kMembers[i];
        names[i]->setText(row ? db::fieldText(*row, QString::fromLatin1(m.name)) : QString());
        birthdays[i]->setValue(row ? text::readDate(row->value(QString::fromLatin1(m.birthday))) : QDate());
    }
    m_loaded.clear();
    for (int i = 0; i < names.size(); ++i)
        m_loaded << names[i]->text() << birthdays[i]->value().toString(Qt::ISODate);
}

bool HouseholdWindow::changed() const
{
    QStringList now;
    for (int i = 0; i < names.size(); ++i)
        now << names[i]->text() << birthdays[i]->value().toString(Qt::ISODate);
    return now != m_loaded;
}

bool HouseholdWindow::save()
{
    auto &prompts = platform::services().prompts();
    const db::DatabasePtr database = db::openUserDatabase();
    if (!database) {
        prompts.inform(QStringLiteral("The household could not be saved. ") + db::userDatabaseProblem(),
                       kTitle, platform::Prompts::Icon::Exclamation);
        return false;
    }
    QSqlDatabase sql = database->sql();
    QStringList columns;
    QVariantList values;
    for (int i = 0; i < names.size(); ++i) {
        const Member &m = kMembers[i];
        columns << QString::fromLatin1(m.name) << QString::fromLatin1(m.birthday);
        const QDate birthday = birthdays[i]->value();
        values << names[i]->text().trimmed() << (birthday.isValid() ? QVariant(birthday.toString(Qt::ISODate)) : QVariant());
    }
    const bool exists = db::firstRow(sql, QStringLiteral("select 1 from cnt_user")).has_value();
    QSqlQuery q(sql);
    if (exists) {
        QStringList sets;
        for (const QString &c : columns)
            sets << QStringLiteral("\"%1\"=?").arg(c);
        q.prepare(QStringLiteral("update cnt_user set %1 where %2").arg(sets.join(QLatin1Char(',')), kFirstRow));
    } else {
        QStringList quoted;
        for (const QString &c : columns)
            quoted << QStringLiteral("\"%1\"").arg(c);
        q.prepare(QStringLiteral("insert into cnt_user (%1) values (%2)")
                      .arg(quoted.join(QLatin1Char(',')), QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))));
    }
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        prompts.inform(QStringLiteral("The household could not be saved: %1").arg(q.lastError().text()), kTitle,
                       platform::Prompts::Icon::Exclamation);
        return false;
    }
    load();
    return true;
}

// Every way out but Save: with changes, the user is asked first.
void HouseholdWindow::reject()
{
    if (changed()
        && !platform::services().prompts().askYesNo(QStringLiteral("Leave without saving the changes to the household?"),
                                                    kTitle, platform::Prompts::Icon::Question, 1))
        return;
    QDialog::reject();
}

namespace {

// The layout, at any depth under top, that holds the widget itself.
QLayout *layoutHolding(QLayout *top, QWidget *widget)
{
    if (!top)
        return nullptr;
    for (int i = 0; i < top->count(); ++i) {
        QLayoutItem *item = top->itemAt(i);
        if (item->widget() == widget)
            return top;
        if (QLayout *inner = layoutHolding(item->layout(), widget))
            return inner;
    }
    return nullptr;
}

}  // namespace

QPushButton *householdButtonBeside(QWidget *list, std::function<void()> saved)
{
    QWidget *parent = list->parentWidget();
    QPushButton *button = householdButton(parent, std::move(saved));
    button->setObjectName(QStringLiteral("cmdHousehold_") + list->objectName());
    if (QLayout *layout = parent ? layoutHolding(parent->layout(), list) : nullptr) {
        auto *pair = new QWidget(parent);
        auto *row = new QHBoxLayout(pair);
        row->setContentsMargins(0, 0, 0, 0);
        delete layout->replaceWidget(list, pair);
        row->addWidget(list, 1);
        row->addWidget(button);
    }
    return button;
}

QPushButton *householdButton(QWidget *parent, std::function<void()> saved)
{
    auto *button = new QPushButton(QStringLiteral("Household…"), parent);
    button->setObjectName(QStringLiteral("cmdHousehold"));
    button->setToolTip(QStringLiteral("Name the members of your household"));
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, button, [button, saved = std::move(saved)] {
        HouseholdWindow window(button->window());
        if (window.exec() == QDialog::Accepted && saved)
            saved();
    });
    return button;
}

}  // namespace ui
