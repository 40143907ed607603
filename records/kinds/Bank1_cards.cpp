// Credit cards: rows of PDA_MASTER whose Item is "Credit Card". The card number is
// text, kept digit for digit, and shown masked.
#include "records/financial/Bank1.h"

#include "common/db/RecordSource.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/DateBox.h"
#include "common/ui/MaskedBox.h"
#include "common/ui/ToolBars.h"
#include "platform/Services.h"
#include "records/engine/FieldRules.h"
#include "records/frame/Module1.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>

// Carries a credit card through adding, showing, saving, cancelling and deleting on DataCC, and
// lays out its list. CurrentItem holds the row's Item between calls: RecAddCC and RecEditCC set it
// and RecSaveCC writes it back. A save goes through writeWithSchedule, so the card and its expiry
// entries are stored together. Save and cancel both end by laying out the list with GridsizeCC and
// returning the form to viewing.
void Bank1::RecAddCC()
{
    DataCC->addNew();
    CurrentItem = QStringLiteral("Credit Card");
    records::clearControls(m_cards.fields);
    const QDate today = platform::services().process().today();
    SSDateCombo1->setValue(today);
    SSDateCombo14->setValue(today);
    FrameCC->setEnabled(true);
    TBank->setEnabled(false);
    CmdSaveCC->show();
    CmdCancelCC->show();
    GridCC->setEnabled(false);
    UnLocked();
}

void Bank1::RecEditCC()
{
    if (DataCC->recordCount() == 0 || !DataCC->hasCurrent())
        return;
    records::fillControls(m_cards.fields, *DataCC, records::NationalDateFormat);
    // Keeps the row's own Item for RecSaveCC, so saving an edited card does not change its kind.
    CurrentItem = DataCC->text(QStringLiteral("Item"));
}

bool Bank1::RecSaveCC()
{
    records::writeControls(m_cards.fields, *DataCC);
    DataCC->setValue(QStringLiteral("Item"), CurrentItem.trimmed());
    // For a person shown as Mother the schedule text is "Mother's Credit Card ", with its closing
    // space.
    const QString text = DBCPersonNameCC->currentText() + QStringLiteral("'s Credit Card ");
    const QDate expiry = SSDateCombo14->value();
    // The expiry entries need the card's id, so they are written in the callback, which runs after
    // the update. On failure the form stays in edit mode with its buttons up.
    if (!writeWithSchedule(DataCC, [&](qint64 id) {
            CopyExpiryToScheduler(id, text, expiry, QStringLiteral("CC"), QStringLiteral("CCR"),
                                  QStringLiteral("Credit Cards"));
        }))
        return false;
    DataCC->refresh();
    EnableAddEditTools(true);
    TBank->setEnabled(true);
    CmdSaveCC->hide();
    CmdCancelCC->hide();
    GridCC->setEnabled(true);
    FrameCC->setEnabled(false);
    GridsizeCC(QStringLiteral("Person Name"), QStringLiteral("Type"), QStringLiteral("Number"));
    Locked();
    RestoreViewTools();
    records::ShowRecordPosition(DataCC);
    return true;
}

void Bank1::RecCancelCC()
{
    EnableAddEditTools(true);
    DataCC->cancelUpdate();
    TBank->setEnabled(true);
    CmdSaveCC->hide();
    CmdCancelCC->hide();
    GridCC->setEnabled(true);
    FrameCC->setEnabled(false);
    GridsizeCC(QStringLiteral("Person Name"), QStringLiteral("Type"), QStringLiteral("Number"));
    Locked();
    RestoreViewTools();
    // Reloads the controls from the current row after the input is dropped, and sets CurrentItem
    // back to that row's Item.
    RecEditCC();
}

void Bank1::RecDeleteCC()
{
    if (records::askYesNo(QStringLiteral("You want to Delete this Record"), records::MessageTitle)
        && DataCC->recordCount() > 0)
        DataCC->deleteCurrent();
    DataCC->refresh();
    records::ShowRecordPosition(DataCC);
}

void Bank1::GridsizeCC(QString key1, QString key2, QString key3)
{
    const QStringList keys{key1, key2, key3};
    for (int c = 1; c < GridCC->Cols(); ++c)
        GridCC->setColHidden(c, true);
    for (const QString &key : keys) {
        if (GridCC->ColIndex(key) < 0)
            return;
        GridCC->setColHidden(GridCC->ColIndex(key), false);
    }
    GridCC->setRedraw(false);
    // Columns are placed from left to right, keys[0] at 1, keys[1] at 2 and keys[2] at 3, so a
    // later move does not push away one already placed. Each index is looked up afresh because the
    // earlier moves shift the rest.
    for (int i = 0; i < 3; ++i)
        GridCC->setColPosition(GridCC->ColIndex(keys[i]), i + 1);
    GridCC->setRedraw(true);
    // Changes the caption alone. It must follow the hiding and moving above, which look columns up
    // by the key as it was passed in.
    if (key1 == QLatin1String("Name"))
        key1 = QStringLiteral("Bank Name");
    if (key2 == QLatin1String("Name"))
        key2 = QStringLiteral("Bank Name");
    GridCC->setFormatString(QStringLiteral("|") + key1 + QStringLiteral("  | ") + key2 + QStringLiteral("              |")
                            + key3 + QStringLiteral("         |"));
    GridCC->setColWidth(GridCC->ColIndex(QStringLiteral("Person Name")), 2150);
    GridCC->setColWidth(GridCC->ColIndex(QStringLiteral("Name")), 2200);
    GridCC->setColWidth(GridCC->ColIndex(QStringLiteral("Number")), 900);
    GridCC->setColWidth(0, 0);
    // Masking follows the reveal button, so laying the list out again keeps the user's choice.
    GridCC->setColMasked(GridCC->ColIndex(QStringLiteral("Number")), !CmdRevealCC->isChecked());
}
