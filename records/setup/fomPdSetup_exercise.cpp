// "Exercise Planner": the exercise tasks (PDA_EXERCISE) with their frequency, day and
// target.
#include "fomPdSetup.h"

#include "common/db/Recordset.h"
#include "common/db/WriteTransaction.h"
#include "common/db/RecordSource.h"
#include "common/text/NumberFormat.h"
#include "common/ui/DataGrid.h"
#include "common/ui/EntrySession.h"
#include "records/engine/FieldRules.h"
#include "platform/Services.h"
#include "records/frame/Module1.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace records {

namespace {

// Lets the user add, edit and delete exercise tasks, where a frequency from 0 to 4 decides which
// entry fields show and what target is stored. Add and Edit set ExerciseMode, lock the grid and
// open the entry frame; Save reads that mode to choose between a new record and the current one,
// and a finished Save or a Cancel clears it. The task being worked on is DataExer's current row,
// so a search during an edit must put that row back. Entries in pda_exercisetrans refer to a task
// by its name, which is why a rename has to reach them too.
const QStringList kDays{QStringLiteral("Sunday"),   QStringLiteral("Monday"), QStringLiteral("Tuesday"),
                        QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
                        QStringLiteral("Saturday")};

}  // namespace

// The pipes in the format string separate columns, so the caption after two empty ones lands on
// column 2, the column given the wide setting.
void fomPdSetup::layoutTaskList()
{
    FG1->setColHidden(1, true);
    for (int c = 3; c <= 6; ++c)
        FG1->setColHidden(c, true);
    // The grid centres its headers, so the caption goes without padding blanks.
    FG1->setFormatString(QStringLiteral("||Daily Tasks||||||"));
    FG1->setColWidth(0, 0);
    FG1->setColWidth(2, 2000);
    FG1->setColWidth(7, 1500);
}

// Works from the position of the Zuvi column to the last one and leaves the header, row 0, alone.
// Save and delete call it again after their refresh, so that rows loaded anew are coloured too.
void fomPdSetup::ColColor()
{
    const int from = FG1->ColIndex(QStringLiteral("Zuvi"));
    if (from < 0)
        return;
    for (int row = 1; row < FG1->Rows(); ++row)
        for (int col = from; col < FG1->Cols(); ++col)
            FG1->setCellBackColor(row, col, 0x00C0C0FF);
}

// Brings the fields in line with one frequency: 1 shows the day, 2 the choice in Frame2E, 3 a
// typed target and 4 Frame6, while 0 shows none of them. It only changes the form; nothing is
// stored here.
void fomPdSetup::applyFrequency(int index)
{
    const int days = records::DaysInMonth(platform::services().process().today().month());
    Combo3->setVisible(index == 1);
    LabelDay->setVisible(index == 1);
    Frame2E->setVisible(index == 2);
    txttrgt->setVisible(index == 3);
    LabelTarget->setVisible(index == 3);
    Frame6->setVisible(index == 4);
    switch (index) {
    case 0: lbltrg->setText(QString::number(days)); break;
    case 1: lbltrg->setText(QStringLiteral("4")); break;
    // Half the days of the current month, divided as a floating-point number so that 31 days give
    // 15.5 and not 15.
    case 2: lbltrg->setText(text::formatGeneral(days / 2.0)); break;
    // A new task is offered the current month's number of days, while an edited one gets its
    // stored Target back. The value goes to the input field, and lbltrg keeps its text.
    case 3:
        txttrgt->setText(ExerciseMode == QLatin1String("New") ? QString::number(days)
                                                              : text::shownValue(DataExer->value(QStringLiteral("Target"))));
        break;
    case 4: lbltrg->setText(QStringLiteral("12")); break;
    default: break;
    }
}

void fomPdSetup::Option1_Click(int index)
{
    applyFrequency(index);
}

// The button's position in Option1 is the number stored as frq, so the order of the buttons must
// not change. With none checked the answer is 0.
int fomPdSetup::selectedFrequency() const
{
    for (int i = 0; i < Option1.size(); ++i)
        if (Option1[i]->isChecked())
            return i;
    return 0;
}

void fomPdSetup::ClearExerciseEntry()
{
    Combo2->setEditText(QString());
    Combo3->setEditText(QString());
    txttrgt->clear();
    Option1[0]->setChecked(true);
    // Called directly, so the layout does not depend on setChecked raising a click.
    applyFrequency(0);
    Combo3->hide();
    LabelDay->hide();
}

void fomPdSetup::ShowExerciseTask()
{
    if (!DataExer->hasCurrent())
        return;
    Combo2->setEditText(DataExer->text(QStringLiteral("Zuvi")));
    // Kept as loaded, because Save needs the old name to tell a rename and to find the entries in
    // pda_exercisetrans that carry it.
    m_oldTaskName = Combo2->currentText();
    Combo1->setEditText(db::asBool(DataExer->value(QStringLiteral("fieldtype"))) ? QStringLiteral("Yes/No")
                                                                                  : QStringLiteral("Number"));
    // The clamp keeps the index inside the handled range: a stored 7 becomes 4, and an empty value
    // becomes 0.
    const int frequency = qBound(0, DataExer->value(QStringLiteral("frq")).toInt(), 4);
    Option1[frequency]->setChecked(true);
    applyFrequency(frequency);
    const double target = DataExer->value(QStringLiteral("Target")).toDouble();
    Frame2E->setVisible(frequency == 2);
    if (frequency == 2) {
        Option2->setChecked(target == 1);
        Option3->setChecked(target == 2);
    }
    txttrgt->setVisible(frequency == 3);
    LabelTarget->setVisible(frequency == 3);
    if (frequency == 3)
        txttrgt->setText(text::shownValue(DataExer->value(QStringLiteral("Target"))));
    else
        txttrgt->clear();
    if (frequency == 1)
        Combo3->setEditText(DataExer->text(QStringLiteral("TDay")));
    if (frequency == 4) {
        // Any ttype other than TTS, an empty one included, selects Option5.
        const bool tts = DataExer->text(QStringLiteral("ttype")) == QLatin1String("TTS");
        Option4->setChecked(tts);
        Option5->setChecked(!tts);
    }
    Combo3->setVisible(frequency == 1);
    LabelDay->setVisible(frequency == 1);
}

void fomPdSetup::cmdaddE_Click()
{
    if (refusedUnwritable())
        return;
    // The switch of the form to entry is handed to the session as a callback, whereas Edit
    // switches the form itself and begins the session afterwards.
    exerciseEntry->begin(ui::EntrySession::Mode::Add, [this] {
        FG1->setEnabled(false);
        Frame1E->setEnabled(true);
        ExerciseMode = QStringLiteral("New");
        ClearExerciseEntry();
        CmdSaveE->show();
        CancelE->show();
    });
    records::playSound(QStringLiteral("Add.wav"));
}

void fomPdSetup::CmdedtE_Click()
{
    if (DataExer->recordCount() == 0 || refusedUnwritable())
        return;
    FG1->setEnabled(false);
    // Set before ShowExerciseTask, whose call of applyFrequency looks at the mode when the
    // frequency is 3.
    ExerciseMode = QStringLiteral("Edit");
    Frame1E->setEnabled(true);
    ShowExerciseTask();
    CmdSaveE->show();
    CancelE->show();
    exerciseEntry->begin(ui::EntrySession::Mode::Edit);
    records::playSound(QStringLiteral("Edit.wav"));
}

void fomPdSetup::CmdSaveE_Click()
{
    const int frequency = selectedFrequency();
    // The day can be typed freely, so it is checked against the list. The comparison is exact:
    // "monday" is refused.
    if (frequency == 1 && !kDays.contains(Combo3->currentText())) {
        records::inform(QStringLiteral("Day Not Selected"), records::MessageTitle);
        Combo3->setFocus();
        return;
    }
    const QString name = Combo2->currentText();
    // Ignores case, so "walk" collides with "Walk". A hit moves DataExer's current row, which is
    // why the edit branch notes its position first.
    auto taskNamed = [this, &name] {
        return DataExer->findFirst([&name](const QSqlRecord &r) {
            return r.value(QStringLiteral("Zuvi")).toString().compare(name, Qt::CaseInsensitive) == 0;
        });
    };
    if (ExerciseMode == QLatin1String("New")) {
        if (taskNamed()) {
            records::inform(QStringLiteral("This task already exists"), QString());
            return;
        }
        DataExer->addNew();
    } else if (ExerciseMode == QLatin1String("Edit")) {
        // A rename onto another task's name would merge the two tasks' entries for good.
        const int editing = DataExer->absolutePosition();
        // A change of case alone skips the search, since that would find the task itself and
        // refuse the save.
        if (name.compare(m_oldTaskName, Qt::CaseInsensitive) != 0 && taskNamed()) {
            DataExer->moveTo(editing);
            records::inform(QStringLiteral("This task already exists"), QString());
            return;
        }
        // The search may have moved the current row, and edit() must apply to the task the user
        // opened.
        DataExer->moveTo(editing);
        DataExer->edit();
    } else {
        return;
    }
    DataExer->setValue(QStringLiteral("Zuvi"), name);
    // Whatever the box holds other than "Number" is stored as yes.
    DataExer->setValue(QStringLiteral("fieldtype"), records::yesNo(Combo1->currentText() != QLatin1String("Number")));
    DataExer->setValue(QStringLiteral("frq"), frequency);
    if (frequency == 1)
        DataExer->setValue(QStringLiteral("TDay"), Combo3->currentText());
    if (frequency == 2)
        DataExer->setValue(QStringLiteral("Target"), Option2->isChecked() ? 1 : 2);
    else
        DataExer->setValue(QStringLiteral("Target"), records::numericValue(txttrgt->text()));
    DataExer->setValue(QStringLiteral("ttype"), Option1[frequency]->text());
    // For this frequency TTS or MWF replaces the button caption just set, and the fixed 12
    // replaces the target read from the hidden text field.
    if (frequency == 4) {
        if (Option4->isChecked())
            DataExer->setValue(QStringLiteral("ttype"), QStringLiteral("TTS"));
        else if (Option5->isChecked())
            DataExer->setValue(QStringLiteral("ttype"), QStringLiteral("MWF"));
        DataExer->setValue(QStringLiteral("Target"), 12);
    }
    // The task and the entries that carry its name change together. The entries go first:
    // the task's own write, which the list shows at once, is the last that can fail.
    db::Written written = db::Written::refused(db::userDatabaseProblem());
    if (SetupDatabase) {
        db::WriteTransaction transaction(SetupDatabase->sql());
        written = transaction.isOpen() ? db::Written::done() : transaction.failure();
        // Only an edited task can have entries under an old name; a new one skips this step.
        if (written && ExerciseMode == QLatin1String("Edit"))
            written = db::execute(SetupDatabase->sql(), QStringLiteral("update pda_exercisetrans set task=? where task=?"),
                                  {name, m_oldTaskName});
        if (written && !DataExer->update())
            written = db::Written::refused(DataExer->lastError());
        if (written) {
            written = transaction.commit();
            // The list showed the task as written: it shows the file again.
            if (!written)
                DataExer->refresh();
        }
    }
    // What was typed stays for another Save.
    if (!written) {
        reportNotStored(QStringLiteral("The exercise task was not saved."), written.message());
        return;
    }
    records::playSound(QStringLiteral("save.wav"));
    exerciseEntry->end();
    DataExer->refresh();
    FG1->setEnabled(true);
    Frame1E->setEnabled(false);
    ExerciseMode.clear();
    ColColor();
    CmdSaveE->hide();
    CancelE->hide();
}

// Leaves DataExer alone and only closes the entry. The typed name stays in its field until the
// next add or edit replaces it.
void fomPdSetup::CancelE_Click()
{
    FG1->setEnabled(true);
    Frame1E->setEnabled(false);
    ExerciseMode.clear();
    CmdSaveE->hide();
    CancelE->hide();
    records::playSound(QStringLiteral("Cancel.wav"));
}

void fomPdSetup::cmddelE_Click()
{
    if (refusedUnwritable())
        return;
    if (DeleteExerciseTask())
        records::playSound(QStringLiteral("Del.wav"));
}

// Returns false only when the deletion itself failed. A locked grid, an empty list or a No counts
// as true, so the caller plays its sound then as well.
bool fomPdSetup::DeleteExerciseTask()
{
    // The grid is disabled while an entry is open, which blocks deleting the task under edit. One
    // row means that only the header is there.
    if (!FG1->isEnabled() || FG1->Rows() <= 1 || !DataExer->hasCurrent())
        return true;
    if (!records::askYesNo(QStringLiteral("Are you Sure Do you want to Delete this "), records::MessageTitle,
                           platform::Prompts::Icon::Critical))
        return true;
    const bool deleted = DataExer->deleteCurrent();
    if (!deleted)
        reportNotStored(QStringLiteral("The exercise task was not deleted."), DataExer->lastError());
    // Done after a failure too, so that the list shows what is stored.
    DataExer->refresh();
    ColColor();
    return deleted;
}

}  // namespace records
