// "Transfer to PM": the pocket-money program's user, default account and category and
// the copy switch of five modules (PM_SETUP).
#include "fomPdSetup.h"

#include "common/db/Recordset.h"
#include "common/db/WriteTransaction.h"
#include "common/db/RecordSource.h"
#include "common/ui/DataCombo.h"
#include "common/ui/EntrySession.h"
#include "records/frame/Module1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QPushButton>

namespace records {

// Edits the pocket-money defaults of five modules, held as one PM_SETUP row per module. The
// position in this list ties everything together: index r picks the module's row, its user,
// account, category and copy boxes, and its caption in messages, so the order must match in all of
// them. Edit loads the stored rows and opens the frame, and Save writes the complete rows in one
// transaction. The account choices depend on the user in the same row, and the category choices on
// both user and account.
const QStringList &fomPdSetup::pocketMoneyModules()
{
    static const QStringList modules{QStringLiteral("Doctor Visit"), QStringLiteral("Automobile Service"),
                                     QStringLiteral("Automobile Milage"), QStringLiteral("Life Insurance"),
                                     QStringLiteral("Subscription")};
    return modules;
}

void fomPdSetup::showPocketMoneyRows()
{
    if (!SetupDatabase)
        return;
    for (int r = 0; r < 5; ++r) {
        const auto row = db::firstRow(SetupDatabase->sql(), QStringLiteral("select * from PM_SETUP where [MODULE]=?"),
                                      {pocketMoneyModules()[r]});
        // A module without a row leaves its boxes as they are.
        if (!row)
            continue;
        accountBoxes[r]->setEditText(db::fieldText(*row, QStringLiteral("Account")));
        // The two levels are shown as one text, such as "Food-Fruit", which Save splits again. If
        // both are empty a lone "-" remains, and Save counts that as no category.
        categoryBoxes[r]->setEditText(db::fieldText(*row, QStringLiteral("Category")) + QStringLiteral("-")
                                      + db::fieldText(*row, QStringLiteral("SubCategory")));
        copyBoxes[r]->setChecked(db::asBool(row->value(QStringLiteral("CopyToPM"))));
        userBoxes[r]->setEditText(db::fieldText(*row, QStringLiteral("User")));
    }
}

// Reads the user box at the moment of the call, so the list has to be filled again once the user
// changes.
void fomPdSetup::accountList(int row)
{
    fillList(accountBoxes[row], QStringLiteral("select distinct ACCOUNT from OVPM_ACCOUNT where UserName=? order by ACCOUNT"),
             {userBoxes[row]->currentText()});
}

// Row 1, Automobile Service, offers only categories with both levels filled, and row 4,
// Subscription, those with at least the first. The other rows take what the user and account give.
void fomPdSetup::categoryList(int row)
{
    QString condition;
    if (row == 1)
        condition = QStringLiteral(" and len(CATEGORY1)>0 and len(CATEGORY2)>0");
    else if (row == 4)
        condition = QStringLiteral(" and len(CATEGORY1)>0");
    fillList(categoryBoxes[row],
             QStringLiteral("select distinct CATEGORY1 || '-' || CATEGORY2 as Category from OVPM_CHOICES2 "
                            "where UserName=? and ACCOUNT=?")
                 + condition,
             {userBoxes[row]->currentText(), accountBoxes[row]->currentText()});
}

void fomPdSetup::SSCommand7_Click()
{
    if (refusedUnwritable())
        return;
    // Loaded before the frame is enabled, so that editing starts from the stored values and not
    // from what a cancelled entry left behind.
    showPocketMoneyRows();
    FramePM->setEnabled(true);
    SSCommand13->show();
    SSCommand12->show();
    pocketMoneyEntry->begin(ui::EntrySession::Mode::Edit);
    records::playSound(QStringLiteral("Edit.wav"));
}

void fomPdSetup::SSCommand13_Click()
{
    // These are for the message only. They differ from the names stored in MODULE, such as "Auto
    // Service" for "Automobile Service", but must keep the same order.
    const QStringList captions{QStringLiteral("Doctor Visits"), QStringLiteral("Auto Service"), QStringLiteral("Auto Mileage"),
                               QStringLiteral("Life Insurance"), QStringLiteral("Subscription")};
    if (refusedUnwritable())
        return;
    QStringList notStored;
    const QSqlDatabase sql = SetupDatabase->sql();
    // The rows are read and written in one write: all that can be stored are, or none.
    const db::Written written = db::inOneTransaction(sql, [&] {
        notStored.clear();
        for (int r = 0; r < 5; ++r) {
            const QString account = accountBoxes[r]->currentText();
            const QString category = categoryBoxes[r]->currentText();
            const bool noCategory = category.isEmpty() || category == QLatin1String("-");
            // Account and category are both required. A row with no user, account, category or
            // tick is passed over without a word.
            if (account.isEmpty() || noCategory) {
                // A row the user filled in part cannot be stored: it is named, not lost quietly.
                if (copyBoxes[r]->isChecked() || !userBoxes[r]->currentText().isEmpty() || !account.isEmpty()
                    || !noCategory)
                    notStored << captions[r];
                continue;
            }
            const auto row = db::firstRow(sql, QStringLiteral("select ID, SubCategory from PM_SETUP where [MODULE]=?"),
                                          {pocketMoneyModules()[r]});
            // Rows are only updated here, never added, so a module that PM_SETUP lacks is reported
            // with the others.
            if (!row) {
                notStored << captions[r];
                continue;
            }
            // "Food-Fruit" stores Food and Fruit, and "Food-" stores an empty second level. "Food"
            // alone gives one piece, so the SubCategory already in the row is kept.
            const QStringList pieces = category.split(QLatin1Char('-'));
            const QVariant subCategory = pieces.size() == 2 ? QVariant(pieces[1]) : row->value(1);
            const db::Written stored = db::execute(
                sql,
                QStringLiteral("update PM_SETUP set Account=?, Category=?, SubCategory=?, CopyToPM=?, \"User\"=? "
                               "where ID=?"),
                {account, pieces[0], subCategory, copyBoxes[r]->isChecked() ? -1 : 0, userBoxes[r]->currentText(),
                 row->value(0)});
            // A failed update ends the loop and hands its error to the transaction. An incomplete
            // row does not, so the complete rows are still stored.
            if (!stored)
                return stored;
        }
        return db::Written::done();
    });
    if (!written) {
        reportNotStored(QStringLiteral("The Pursewell defaults were not saved."), written.message());
        return;
    }
    // The complete rows are stored by now. The frame stays open so that the user can fill in the
    // named ones and save again.
    if (!notStored.isEmpty()) {
        records::inform(QStringLiteral("These rows were not saved: %1. Each needs a default account and a default category.")
                            .arg(notStored.join(QStringLiteral(", "))),
                        records::MessageTitle, platform::Prompts::Icon::Exclamation);
        return;
    }
    pocketMoneyEntry->end();
    SSCommand13->hide();
    SSCommand12->hide();
    FramePM->setEnabled(false);
    records::playSound(QStringLiteral("save.wav"));
}

// Writes nothing. The changed texts stay in the disabled boxes until the next Edit loads the
// stored rows over them.
void fomPdSetup::SSCommand12_Click()
{
    SSCommand13->hide();
    SSCommand12->hide();
    FramePM->setEnabled(false);
    records::playSound(QStringLiteral("Cancel.wav"));
}

}  // namespace records
