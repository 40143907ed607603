// Save: the checks, the row or the repeat series written to the schedule, the copy in
// the user's task list and the close.
#include "Form4.h"

#include "RepeatRules.h"
#include "common/db/Recordset.h"
#include "common/db/WriteTransaction.h"
#include "common/schedule/ScheduleWriter.h"
#include "common/text/NumberFormat.h"
#include "common/ui/DateBox.h"
#include "common/ui/EntrySession.h"
#include "diary/module/Module1.h"
#include "diary/module/Module2.h"
#include "platform/Services.h"

#include <QComboBox>
#include <QDir>
#include <QDateEdit>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimeEdit>
#include <tuple>

namespace diary {

namespace {

using Icon = platform::Prompts::Icon;

void warn(const QString &text, const QString &title = QStringLiteral("Olvane Scheduler"))
{
    platform::services().prompts().inform(text, title, Icon::Exclamation);
}

bool tasksAreCopied(const db::DatabasePtr &database)
{
    if (!database)
        return false;
    const auto row = db::firstRow(database->sql(), QStringLiteral("select * from ov_setup"));
    return row && db::asBool(row->value(QStringLiteral("updoutllok")));
}

}  // namespace

QString Form4::categoryText() const
{
    return DBCombo1->currentText();
}

QString Form4::subcategoryText() const
{
    return DBCombo2->currentText();
}

QPair<QString, QString> Form4::storedCategories() const
{
    if (m_pickedCategory.size() == 2 && categoryText() == m_pickedCategoryText)
        return {m_pickedCategory[0], m_pickedCategory[1]};
    return {categoryText(), subcategoryText()};
}

void Form4::CountRepeats(const QList<QDate> &dates)
{
    Cmbtimes->setEditText(QString::number(dates.size()));
}

platform::TaskItem Form4::taskItem(qint64 id, const QDate &due) const
{
    return {
        QStringLiteral("OVS%1").arg(id),
        false,
        Combo->currentText(),
        due,
        categoryText() + QLatin1Char(',') + subcategoryText(),
        QStringLiteral("Zuvi-") + categoryText() + QLatin1Char('-') + subcategoryText() + QLatin1Char('-')
            + Txtdesc->toPlainText(),
    };
}

platform::TaskWrite Form4::UpdateOutlookTask(qint64 id, const QString &mode)
{
    const platform::TaskItem task = taskItem(id, label3->date());
    platform::Tasks &tasks = platform::services().tasks();
    return mode.compare(QLatin1String("Edit"), Qt::CaseInsensitive) == 0 ? tasks.addOrReplace(task) : tasks.add(task);
}

// The rows of the series, one on each date; the user's task list gets an entry for
// each of them, all in one write, when tasks are copied there. The failure where the
// rows could not be written; then none stays written.
db::Written Form4::SaveRepeatTasks(const QList<QDate> &dates, std::optional<platform::TaskWrite> &copy)
{
    schedule::ScheduleWriter writer(UserDatabase);
    // The series is named after the highest id, read inside the write that adds it: a
    // series another program adds meanwhile cannot get the same name.
    db::WriteTransaction transaction(UserDatabase->sql());
    if (!transaction.isOpen())
        return transaction.failure();
    const auto highest = writer.highestId();
    if (!highest)
        return db::Written::refused(QStringLiteral("The schedule cannot be read."));
    const QString series = QStringLiteral("R%1").arg(*highest + 1);
    QList<platform::TaskItem> entries;
    for (const QDate &d : dates) {
        schedule::Entry e;
        e.done = false;
        e.priority = Combo->currentText();
        e.date = d;
        e.categ1 = categoryText();
        e.categ2 = subcategoryText();
        e.desc = Txtdesc->toPlainText();
        e.diary = true;
        e.type = QStringLiteral("Zuvi");
        e.recurring = true;
        e.recid = series;
        // Every day of a series keeps the time and person chosen.
        e.time = DTTime->time();
        e.person = cboPerson->currentText();
        if (!writer.add(e))
            return writer.lastFailure();
        entries << taskItem(*highest + 1, d);
    }
    if (const db::Written committed = transaction.commit(); !committed)
        return committed;
    label3->setDate(dates.last());
    if (tasksAreCopied(UserDatabase))
        copy = platform::services().tasks().add(entries);
    return db::Written::done(int(dates.size()));
}

void Form4::Command1_Click()
{
    if (!label3->date().isValid()) {
        warn(QStringLiteral("The Date Format is not correct."));
        return;
    }
    // A task with no category is saved at once as "Undefined".
    if (categoryText().trimmed().isEmpty())
        DBCombo1->setEditText(QStringLiteral("Undefined"));
    if (!UserDatabase)
        UserDatabase = OpenUserDatabase();
    schedule::ScheduleWriter writer(UserDatabase);
    // A schedule that cannot be read takes nothing.
    if (!writer.highestId()) {
        const QString problem = db::userDatabaseProblem();
        warn(problem.isEmpty() ? QStringLiteral("The schedule cannot be read; nothing was saved.")
                               : QStringLiteral("Nothing was saved. ") + problem);
        return;
    }
    const double priority = text::leadingTypedNumber(Combo->currentText());
    if (priority < 1 || priority > 5) {
        warn(QStringLiteral("Change Priority"), QStringLiteral("Olvane Schedular"));
        if (!Combo->isHidden())
            Combo->setFocus();
        return;
    }

    schedule::Entry e;
    e.priority = Combo->currentText();
    e.date = label3->date();
    e.time = DTTime->time();
    std::tie(e.categ1, e.categ2) = storedCategories();
    e.desc = Txtdesc->toPlainText();
    e.diary = true;
    e.type = QStringLiteral("Zuvi");
    e.person = cboPerson->currentText();

    std::optional<platform::TaskWrite> copy;
    // What was typed stays, for another Save or a Cancel.
    const auto notSaved = [](const db::Written &why) {
        warn(QStringLiteral("The task could not be saved.\n\n%1").arg(why.message()));
    };
    if (Edition) {
        const qint64 id = Lblid->text().trimmed().toLongLong();
        bool gone = false;
        e.done = ChkDone->isChecked();
        // The row is looked for inside the write that changes it.
        const db::Written written = db::inOneTransaction(UserDatabase->sql(), [&] {
            gone = !db::firstRow(UserDatabase->sql(), QStringLiteral("select id from OVS_SCHEDULAR where id=?"), {id});
            if (gone)
                return db::Written::refused(QStringLiteral("This task is no longer in the schedule; nothing was saved."));
            return writer.update(id, e);
        });
        if (gone) {
            warn(written.message());
            return;
        }
        if (!written) {
            notSaved(written);
            return;
        }
        if (tasksAreCopied(OpenUserDatabase()))
            copy = UpdateOutlookTask(id, QStringLiteral("Edit"));
    } else if (dxCheckBox1->isChecked()) {
        if (!RepeatFrequencies().contains(Cmbfreq->currentText().trimmed(), Qt::CaseInsensitive)) {
            warn(QStringLiteral("\"%1\" is not a way to repeat: choose Daily, Weekly, Bi-Weekly, Monthly, Bi-Monthly or "
                                "Annualy; nothing was saved.")
                     .arg(Cmbfreq->currentText()));
            if (!Cmbfreq->isHidden())
                Cmbfreq->setFocus();
            return;
        }
        const QList<QDate> dates = RepeatDates(Cmbfreq->currentText(), DTPicker1->date(), dtpicker2->date(),
                                               !CmbDay->isHidden() ? CmbDay->currentText() : QString());
        CountRepeats(dates);
        if (dates.isEmpty()) {
            warn(QStringLiteral("No day of the repeat lies between the From and To dates; nothing was saved."));
            return;
        }
        // The series' entries in the task list are all it gets: its last row is one of them.
        if (const db::Written written = SaveRepeatTasks(dates, copy); !written) {
            notSaved(written);
            return;
        }
    } else {
        e.done = false;
        e.recurring = false;
        e.frm = QStringLiteral("Scheduler");
        const std::optional<qint64> added = writer.add(e);
        if (!added) {
            notSaved(writer.lastFailure());
            return;
        }
        // The task list's entry is keyed by the id the row was given.
        if (tasksAreCopied(UserDatabase))
            copy = UpdateOutlookTask(*added, QStringLiteral("Add"));
    }
    if (copy && !copy->ok)
        warn(QStringLiteral("The task was saved, but it could not be copied to the task list."));
    else if (copy && !copy->setAside.isEmpty())
        platform::services().prompts().inform(
            QStringLiteral("The task list \"%1\" could not be read whole, so it was left as it is. The task was "
                           "copied to \"%2\" beside it.")
                .arg(QDir::toNativeSeparators(copy->setAside), QDir::toNativeSeparators(copy->file)),
            QStringLiteral("Olvane Scheduler"), Icon::Information);
    m_entry->end();
    PlayWaveFile(SoundFile(QStringLiteral("save.wav")));
    accept();
}

}  // namespace diary
