/*
 * Edits the five persons of a household in one dialog and keeps them in the first row of cnt_user.
 * load fills the boxes from that row, the entry session then begins on what they show, and save
 * checks the birthdays in turn before one transaction writes all the columns. The event filter
 * keeps half-typed birthday text in its box, and typingIn and readBirthday judge that text later.
 * The constructor and showEvent both load before they begin the entry, and that order must stay.
 * The button helpers at the end run the dialog modally and call back only when it was accepted.
 */
#include "HouseholdWindow.h"

#include "DateBox.h"
#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "common/db/WriteTransaction.h"
#include "common/text/DatePeriods.h"
#include "common/text/DateValues.h"
#include "platform/Services.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

namespace {

const QString kTitle = QStringLiteral("Household");
// QLineEdit applies this to text set by load as well as to typing.
constexpr int kNameLimit = 50;

// Ties one person's boxes to the table: name and birthday are both the columns of cnt_user and the
// object names of the boxes, so renaming one changes the SQL and how the controls are found.
struct Member {
    const char *caption;
    const char *name;
    const char *birthday;
    const char *birthdayCaption;
};

// The position here is also the index into names and birthdays, and one less than the grid row:
// index 2 is the first child, stored in Kid1 and Kid1_BD and shown in row 3.
const Member kMembers[] = {
    {"You", "Name", "M_BD", "Your birthday"},
    {"Spouse", "Spouse", "Sp_BD", "The spouse's birthday"},
    {"First child", "Kid1", "Kid1_BD", "The first child's birthday"},
    {"Second child", "Kid2", "Kid2_BD", "The second child's birthday"},
    {"Third child", "Kid3", "Kid3_BD", "The third child's birthday"},
};

// Both ends are allowed, and only typed text is held to them. A typed year 2101 is answered as no
// date, while a later day within the range is answered as after today.
const QDate kFirstDate(1900, 1, 1);
const QDate kLastDate(2100, 12, 31);

// The line edit inside the date box, where unfinished text lives. Callers use the result
// unchecked, so a DateBox must have such a child.
QLineEdit *editOf(const DateBox *box)
{
    return box->findChild<QLineEdit *>();
}

// The first row, the one every reader takes.
const QString kFirstRow = QStringLiteral("rowid=(select min(rowid) from cnt_user)");

}  // namespace

HouseholdWindow::HouseholdWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("HouseholdWindow"));
    setWindowTitle(kTitle);
    // CustomizeWindowHint drops the default title bar buttons, so the title and the close button
    // have to be asked for by name.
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
        birthday->setAccessibleName(QString::fromLatin1(m.birthdayCaption));
        // The filter sits on the box and not on its line edit, since eventFilter finds the person
        // by looking the watched object up in birthdays.
        birthday->installEventFilter(this);
        auto *caption = new QLabel(QString::fromLatin1(m.caption), this);
        caption->setBuddy(name);
        grid->addWidget(caption, row, 0);
        grid->addWidget(name, row, 1);
        grid->addWidget(birthday, row, 2);
        // Both lists grow in the same pass over kMembers, which keeps one index good for all
        // three.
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
    connect(cmdSave, &QPushButton::clicked, this, &HouseholdWindow::saveAndClose);
    // One connection for the window's life; a file that can only be read is shown.
    m_database = db::openUserDatabaseOrReadOnly();
    if (!writable()) {
        // Nothing typed could be kept: the boxes take no typing, and the window says why.
        lblReadOnly = new QLabel(unwritableReason(), this);
        lblReadOnly->setObjectName(QStringLiteral("lblReadOnly"));
        lblReadOnly->setWordWrap(true);
        // Place 1 lies between the introduction and the grid.
        layout->insertWidget(1, lblReadOnly);
        for (QLineEdit *name : std::as_const(names))
            name->setReadOnly(true);
        for (DateBox *box : std::as_const(birthdays))
            box->setLocked(true);
    }
    // Loaded before the entry begins below, so that the stored household, not a set of blank
    // boxes, is the state it starts from.
    load();

    EntrySession::Setup setup;
    for (int i = 0; i < names.size(); ++i)
        setup.entry << names[i] << birthdays[i];
    // A birthday being typed is work as much as a date picked: its text counts with its date.
    for (DateBox *box : std::as_const(birthdays))
        setup.customValues << EntrySession::CustomValue{
            box, [box] { return QVariant(QVariantList{box->date(), editOf(box)->text()}); },
            [box](const QVariant &value) {
                // The value is a pair of date and text. The date goes in first because setting it
                // can rewrite the text; the typed text is then laid over it with the line edit's
                // signals blocked, so that the box does not react to it as to typing.
                const QVariantList shown = value.toList();
                box->setDate(shown.value(0).toDate());
                const QSignalBlocker quiet(editOf(box));
                editOf(box)->setText(shown.value(1).toString());
            }};
    setup.saveButton = cmdSave;
    setup.cancelButton = cmdCancel;
    // Cancel, and any way out with nothing changed, closes the window.
    setup.afterCancel = [this] { reject(); };
    setup.question = QStringLiteral("Save the changes to the household?");
    setup.title = kTitle;
    m_entry.setUp(setup);
    m_entry.begin(EntrySession::Mode::Edit);
}

// The constructor has begun the entry already, so the first showing leaves the boxes alone.
void HouseholdWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Shown again after a Save or Cancel: the household as it is stored now.
    if (!m_entry.isOpen()) {
        load();
        m_entry.begin(EntrySession::Mode::Edit);
    }
}

// Opens a connection of its own, as no window need exist. Blank names are left out, so a place in
// the list is not a place in kMembers: with only the user and the first child named, the child is
// second. Without a database or a row the list is empty.
QStringList HouseholdWindow::memberNames()
{
    QStringList out;
    const db::DatabasePtr database = db::openUserDatabaseOrReadOnly();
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

bool HouseholdWindow::writable() const
{
    // No connection at all counts the same as one that can only read.
    return m_database && !m_database->isReadOnly();
}

QString HouseholdWindow::unwritableReason() const
{
    const QString problem = db::writeRefusal(m_database);
    return problem + QStringLiteral(" The household is shown, but it cannot be changed until this is put right.");
}

// Without a database or a row every box is emptied, so nothing of an earlier showing remains.
void HouseholdWindow::load()
{
    const auto row = m_database
                         ? db::firstRow(m_database->sql(), QStringLiteral("select * from cnt_user where ") + kFirstRow)
                         : std::nullopt;
    for (int i = 0; i < names.size(); ++i) {
        const Member &m = kMembers[i];
        names[i]->setText(row ? db::fieldText(*row, QString::fromLatin1(m.name)) : QString());
        birthdays[i]->setValue(row ? text::readDate(row->value(QString::fromLatin1(m.birthday))) : QDate());
    }
}

// Blanks around the text do not count as typing, but clearing a box that showed a date does.
bool HouseholdWindow::typingIn(int i) const
{
    return editOf(birthdays[i])->text().trimmed() != birthdays[i]->displayText();
}

// Starts from the box's own date and turns to the text only when typingIn says they differ.
// birthday is set only on success and problem only on failure. A cleared box succeeds with an
// invalid date, which save stores as null.
bool HouseholdWindow::readBirthday(int i, QDate *birthday, QString *problem) const
{
    const DateBox *box = birthdays[i];
    const QString caption = QString::fromLatin1(kMembers[i].birthdayCaption);
    const QString pattern = box->displayFormat();
    const QDate today = platform::services().process().today();
    QDate date = box->value();
    if (typingIn(i)) {
        // Read as the box itself reads a typed date when the user leaves it.
        const QString typed = editOf(box)->text().trimmed();
        date = typed.isEmpty() ? QDate() : QLocale().toDate(typed, pattern);
        // The second, freer reading is told whether the day comes first, by the order of the
        // letters in the pattern: in dd/MM/yyyy d is at 0 and M at 3, so it does; in M/d/yyyy d is
        // at 2 and M at 0, so it does not. The box's date, or today for an empty box, goes along
        // as the date to start from.
        if (!typed.isEmpty() && !date.isValid())
            date = text::readTypedDate(typed, pattern.indexOf(QLatin1Char('d')) < pattern.indexOf(QLatin1Char('M')),
                                       today, box->isEmpty() ? today : box->value());
        if (!typed.isEmpty() && (!date.isValid() || date < kFirstDate || date > kLastDate)) {
            *problem = QStringLiteral("%1, \"%2\", is no date. Type it as the box shows dates, for example %3, "
                                      "or leave the box empty.")
                           .arg(caption, typed, text::formatDate(today, pattern));
            return false;
        }
    }
    // Holds for a picked or stored date as well as a typed one; today itself passes.
    if (date.isValid() && date > today) {
        *problem = QStringLiteral("%1, %2, is after today.").arg(caption, text::formatDate(date, pattern));
        return false;
    }
    *birthday = date;
    return true;
}

void HouseholdWindow::saveAndClose()
{
    if (save()) {
        // accept runs through done, which asks the entry's guard, so the entry is ended before
        // that.
        m_entry.end();
        accept();
    }
}

// All birthdays are read before anything is written, so one bad date leaves the row untouched; the
// first bad one is reported and gets the focus.
bool HouseholdWindow::save()
{
    auto &prompts = platform::services().prompts();
    // Asked again although the boxes are locked, as save is a public slot and the Save button
    // stays enabled.
    if (!writable()) {
        prompts.inform(QStringLiteral("The household could not be saved.\n\n") + unwritableReason(), kTitle,
                       platform::Prompts::Icon::Exclamation);
        return false;
    }
    const QSqlDatabase sql = m_database->sql();
    // Filled in step, two entries a person, since the values are bound to the question marks by
    // position.
    QStringList columns;
    QVariantList values;
    for (int i = 0; i < names.size(); ++i) {
        const Member &m = kMembers[i];
        columns << QString::fromLatin1(m.name) << QString::fromLatin1(m.birthday);
        QDate birthday;
        QString problem;
        if (!readBirthday(i, &birthday, &problem)) {
            prompts.inform(problem, kTitle, platform::Prompts::Icon::Exclamation);
            // Back in the box, with what was typed there still to mend.
            DateBox *box = birthdays[i];
            // Taken before the focus moves, as gaining it can make the box show its date over the
            // text.
            const QString typed = editOf(box)->text();
            box->setFocus(Qt::OtherFocusReason);
            const QSignalBlocker quiet(editOf(box));
            editOf(box)->setText(typed);
            editOf(box)->selectAll();
            return false;
        }
        // Dates are stored as ISO text, such as 1990-05-02, whatever pattern the box shows.
        values << names[i]->text().trimmed() << (birthday.isValid() ? QVariant(birthday.toString(Qt::ISODate)) : QVariant());
    }
    // Whether the row is there is read in the write itself: another program may add it
    // meanwhile.
    const db::Written written = db::inOneTransaction(sql, [&] {
        // Any row at all leads to the update, which then changes the first one alone; the insert
        // is for an empty table.
        if (db::firstRow(sql, QStringLiteral("select 1 from cnt_user")).has_value()) {
            QStringList sets;
            for (const QString &c : columns)
                sets << QStringLiteral("\"%1\"=?").arg(c);
            return db::execute(
                sql, QStringLiteral("update cnt_user set %1 where %2").arg(sets.join(QLatin1Char(',')), kFirstRow),
                values);
        }
        QStringList quoted;
        for (const QString &c : columns)
            quoted << QStringLiteral("\"%1\"").arg(c);
        return db::execute(sql,
                           QStringLiteral("insert into cnt_user (%1) values (%2)")
                               .arg(quoted.join(QLatin1Char(',')),
                                    QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                           values);
    });
    if (!written) {
        prompts.inform(QStringLiteral("The household could not be saved.\n\n") + written.message(), kTitle,
                       platform::Prompts::Icon::Exclamation);
        return false;
    }
    // Shows what was stored: names without outer blanks, and typed birthdays as dates.
    load();
    return true;
}

// QDialog's accept, reject and close button all arrive here, so the guard needs no other place.
// When it refuses, no result is set and the window stays.
void HouseholdWindow::done(int result)
{
    // A question answered with a save or a discard has closed the window already.
    if (!EntrySession::mayLeave(this) || !isVisible())
        return;
    QDialog::done(result);
}

bool HouseholdWindow::eventFilter(QObject *watched, QEvent *event)
{
    // An object that is no DateBox casts to null, which is not in the list, and gets -1.
    const int i = birthdays.indexOf(qobject_cast<DateBox *>(watched));
    if (i < 0)
        return QDialog::eventFilter(watched, event);
    DateBox *box = birthdays[i];
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Shortcuts with these keys stay with the box. Shift is not among them, because Shift+Tab
        // is handled below.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            break;
        switch (key->key()) {
        // Tab moves on to the next box, not through the date's parts: the arrow keys
        // and typing reach those.
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            return true;
        // Enter saves from a birthday as from a name, whatever is typed there.
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The key is consumed, or it could go on to the dialog and press the default button as
            // well.
            saveAndClose();
            return true;
        default:
            break;
        }
        break;
    }
    case QEvent::FocusOut:
        // A birthday typed that is no date stays as typed until Save, which says so; the
        // box itself would put its date back over it. The calendar's own pop-up is left
        // to the box.
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason && typingIn(i)) {
            QDate date;
            QString problem;
            // A date after today fails here too and stays as typed. A cleared box is left to the
            // normal handling.
            if (!readBirthday(i, &date, &problem) && !editOf(box)->text().trimmed().isEmpty()) {
                // Only the line edit hears that the focus has gone, so its cursor stops while the
                // box gets no chance to rewrite the text.
                QCoreApplication::sendEvent(editOf(box), event);
                box->update();
                return true;
            }
        }
        break;
    case QEvent::FocusIn:
        // Coming back to a box with text typed in it: the box would show its date over it.
        if (typingIn(i)) {
            const QString typed = editOf(box)->text();
            // Called directly, so the box does its own focus work without passing this filter
            // again; the text can then be put back. The cast is needed because event is public in
            // QObject but protected in QWidget. Returning true keeps the box from getting the
            // event twice.
            static_cast<QObject *>(box)->event(event);
            const QSignalBlocker quiet(editOf(box));
            editOf(box)->setText(typed);
            box->update();
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

namespace {

// The layout, at any depth under top, that holds the widget itself.
QLayout *layoutHolding(QLayout *top, QWidget *widget)
{
    // Items that are widgets or spacers have no layout, so the search below them ends here.
    // Layouts inside child widgets are not entered.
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

// When the list lies in no layout of its parent, the button is only created there, and placing it
// is left to the caller.
QPushButton *householdButtonBeside(QWidget *list, std::function<void()> saved)
{
    QWidget *parent = list->parentWidget();
    QPushButton *button = householdButton(parent, std::move(saved));
    button->setObjectName(QStringLiteral("cmdHousehold_") + list->objectName());
    if (QLayout *layout = parent ? layoutHolding(parent->layout(), list) : nullptr) {
        auto *pair = new QWidget(parent);
        auto *row = new QHBoxLayout(pair);
        row->setContentsMargins(0, 0, 0, 0);
        // replaceWidget hands back the old layout item, which is the caller's to delete; the list
        // itself lives on. This has to come before the list joins the new row, since joining takes
        // it out of its old layout and its place would be lost. Afterwards the list's parent is
        // pair.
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
    // In a dialog a push button is auto-default, and Enter could open this window instead of
    // pressing the dialog's own default button.
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, button, [button, saved = std::move(saved)] {
        // The owner is looked up at the click, as the button may have been moved to another window
        // since it was made. An empty saved is allowed.
        HouseholdWindow window(button->window());
        if (window.exec() == QDialog::Accepted && saved)
            saved();
    });
    return button;
}

}  // namespace ui

#include "moc_HouseholdWindow.cpp"
