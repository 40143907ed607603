// Property: PDA_LAND through DataLand, listed in GridPR; the area kept in square feet
// and square yards.
#include "records/financial/Bank1.h"

#include "common/db/RecordSource.h"
#include "common/text/NumberFormat.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/DateBox.h"
#include "common/ui/ToolBars.h"
#include "records/engine/FieldRules.h"
#include "records/frame/Module1.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Keeps the property panel, the list and the DataLand record in step through adding, showing,
// saving, cancelling and deleting. An add empties the boxes, opens a new record and bars the bank
// tab and the list until save or cancel frees them. Both of those lay the list out again and
// refill the panel through RecEditPR. The area has two boxes that convert into one another while
// typing, at nine square feet to the square yard, shown with two decimals by this pattern.
const QString kAreaPattern = QStringLiteral("########.00");

}  // namespace

void Bank1::areaTyped(QLineEdit *box)
{
    // Only the box being typed in is editable: a box set by the program or by the other
    // box's conversion converts nothing.
    if (box->isReadOnly())
        return;
    const double value = records::numericValue(box->text());
    QLineEdit *other = box == TxtArea ? txtareayd : TxtArea;
    // 100 typed as square feet shows 11.11 square yards; 50 typed as square yards shows 450.00
    // square feet.
    other->setText(text::formatDigits(box == TxtArea ? value / 9 : value * 9, kAreaPattern));
}

void Bank1::RecAddPR()
{
    for (QWidget *box : std::initializer_list<QWidget *>{TxtLoc, TxtAdd, TxtSize, TxtReg, TxtPower, TxtMark, TxtApprox,
                                                         TxtPurR, TxtPurA, TxtArea, txtareayd}) {
        // With signals blocked, emptying a box does not run the handlers that answer typing, so no
        // converted figure lands in the other area box.
        const QSignalBlocker block(box);
        records::setControlText(box, QString());
    }
    DataLand->addNew();
    TxtU1->clear();
    Regi->setChecked(false);
    Tran->setChecked(false);
    // The list stays off while the new record is pending, so a click there cannot move away from
    // it.
    TBank->setEnabled(false);
    GridPR->setEnabled(false);
    FramePR->setEnabled(true);
    CmdSavePR->show();
    CmdCancelPR->show();
    UnLocked();
}

// Shows the current record in the panel; with no current record the boxes keep what they hold.
void Bank1::RecEditPR()
{
    if (DataLand->recordCount() == 0 || !DataLand->hasCurrent())
        return;
    records::fillControls(m_property.fields, *DataLand, records::NationalDateFormat);
    // Both boxes are set from stored values. The blocked signals keep one from recomputing the
    // other, which would replace the stored figure by a rounded one.
    const QSignalBlocker feet(TxtArea);
    const QSignalBlocker yards(txtareayd);
    TxtArea->setText(records::plainText(DataLand->value(QStringLiteral("Area"))));
    txtareayd->setText(records::plainText(DataLand->value(QStringLiteral("area2"))));
}

// Writes the boxes to the pending record. When the update fails it returns early, so the panel
// stays open with the typed values and its two buttons.
bool Bank1::RecSavePR()
{
    records::writeControls(m_property.fields, *DataLand);
    // The square yards come from the square feet, unrounded; unit, user2 and user3 have
    // no box and keep what they hold.
    const double area = records::numericValue(TxtArea->text());
    DataLand->setValue(QStringLiteral("Area"), area);
    // An area of 100 is stored as 11.111..., though its box shows 11.11. For 50 typed as yards,
    // the feet box holds 450.00, which gives 50 again.
    DataLand->setValue(QStringLiteral("area2"), area / 9);
    if (!DataLand->update())
        return false;
    FramePR->setEnabled(false);
    DataLand->refresh();
    // Refills the panel after the refresh, so it shows the stored values and not the typed ones.
    RecEditPR();
    TBank->setEnabled(true);
    GridPR->setEnabled(true);
    Locked();
    CmdSavePR->hide();
    CmdCancelPR->hide();
    GridsizePR(QStringLiteral("Location"), QStringLiteral("Area2"), QStringLiteral("Approx Value"));
    records::ShowRecordPosition(DataLand);
    RestoreViewTools();
    return true;
}

// The pending change is dropped first and the panel refilled last, so the boxes show a stored
// record and not the abandoned entry.
void Bank1::RecCancelPR()
{
    DataLand->cancelUpdate();
    TBank->setEnabled(true);
    LblView->show();
    GridPR->setEnabled(true);
    CmdSavePR->hide();
    CmdCancelPR->hide();
    FramePR->setEnabled(false);
    Locked();
    GridsizePR(QStringLiteral("Location"), QStringLiteral("Area2"), QStringLiteral("Approx Value"));
    RestoreViewTools();
    RecEditPR();
}

void Bank1::RecDelPR()
{
    if (records::askYesNo(QStringLiteral("You want to Delete this Record"), records::MessageTitle)
        && DataLand->recordCount() > 0)
        DataLand->deleteCurrent();
    DataLand->refresh();
    RecEditPR();
    records::ShowRecordPosition(DataLand);
}

void Bank1::GridsizePR(const QString &key1, const QString &key2, const QString &key3)
{
    const QStringList keys{key1, key2, key3};
    for (int c = 1; c < GridPR->Cols(); ++c)
        GridPR->setColHidden(c, true);
    for (const QString &key : keys) {
        if (GridPR->ColIndex(key) < 0)
            return;
        GridPR->setColHidden(GridPR->ColIndex(key), false);
    }
    GridPR->setColFormat(GridPR->ColIndex(QStringLiteral("Area")), kAreaPattern);
    GridPR->setColFormat(GridPR->ColIndex(QStringLiteral("Area2")), kAreaPattern);
    GridPR->setRedraw(false);
    // Each move can shift the other columns, so the index is looked up anew every time. The keys
    // land in columns 1 to 3, since column 0 is the zero-width leading one.
    for (int i = 0; i < 3; ++i)
        GridPR->setColPosition(GridPR->ColIndex(keys[i]), i + 1);
    GridPR->setRedraw(true);
    GridPR->setFormatString(QStringLiteral("|") + key1 + QStringLiteral("         |") + key2
                            + QStringLiteral("             |") + key3 + QStringLiteral("     |"));
    GridPR->setColWidth(0, 0);
    // The label is laid over row 1, which holds a record only when the list is not empty.
    if (DataLand->recordCount() > 0)
        placeSqYardLabel();
}

// Lays LblExpiry over the Area2 cell of row 1 and raises it above the grid. It does not follow
// later column moves by itself, so it is placed again at the end of GridsizePR.
void Bank1::placeSqYardLabel()
{
    const int col = GridPR->ColIndex(QStringLiteral("Area2"));
    if (col < 0)
        return;
    LblExpiry->setGeometry(GridPR->cellGeometry(1, col));
    LblExpiry->show();
    LblExpiry->raise();
}
