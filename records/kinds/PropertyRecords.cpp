// Property: PDA_LAND through DataLand, listed in GridPR; the area kept in square feet
// and square yards.
#include "PropertyRecords.h"

#include "PanelBuilders.h"
#include "common/db/RecordSource.h"
#include "common/text/NumberFormat.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/DateBox.h"
#include "common/ui/EntrySession.h"
#include "common/ui/KeyPressFilter.h"
#include "common/ui/ToolBars.h"
#include "records/engine/FieldRules.h"
#include "records/frame/Module1.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>

namespace records {

using namespace panel;
using Rule = FieldBinding::Rule;

namespace {

// Shared by areaTyped and the grid's area columns, so a converted area and a listed one look
// alike, with two decimals. It shapes shown text only; RecSavePR gives the table plain numbers.
const QString kAreaPattern = QStringLiteral("########.00");

}  // namespace

PropertyRecords::PropertyRecords(Bank1 &window)
    : RecordKind(window, QStringLiteral("property"), QStringLiteral("Property Record"))
{
    viewItems = {QStringLiteral("location"), QStringLiteral("type")};
}

// Makes the controls and then fills in the members inherited from RecordKind. It must run before
// connectHandlers and load, which use these pointers without a check. Qt parents own the controls,
// so the class frees none of them itself.
void PropertyRecords::build(QWidget *splash, QWidget *detailsFrame)
{
    Frame8 = kindFrame(splash, "Frame8", 0x00404040);
    GridPR = grid(Frame8, "GridPR");
    // The second heading row, row 1, is needed by placeSqYardLabel, which lays LblExpiry over its
    // Area2 cell.
    GridPR->setFixedRows(2);
    ui::placeTwips(GridPR, 100, 150, 5600, 3800);
    LblExpiry = make<QLabel>(GridPR, "LblExpiry");
    LblExpiry->setText(QStringLiteral("Sq.Yard"));
    LblExpiry->setStyleSheet(QStringLiteral("color: #C000C0; font-weight: bold; background: transparent"));
    LblExpiry->hide();
    TabPR = make<QTabWidget>(Frame8, "TabPR");
    ui::placeTwips(TabPR, 5800, 150, 4400, 3800);
    // The three pages start without a parent; addTab below hands each one to TabPR, which then
    // owns it.
    FramePR = make<QFrame>(nullptr, "FramePR");
    FramePRDetail = make<QFrame>(nullptr, "FramePRDetail");
    FramePRRegistry = make<QFrame>(nullptr, "FramePRRegistry");
    TabPR->addTab(FramePR, QStringLiteral("Main"));
    TabPR->addTab(FramePRDetail, QStringLiteral("Detail"));
    TabPR->addTab(FramePRRegistry, QStringLiteral("Registry"));

    auto *main = new QFormLayout(FramePR);
    CmbType = make<ui::DataCombo>(FramePR, "CmbType");
    TxtLoc = lineEdit(FramePR, "TxtLoc", 25);
    TxtAdd = notes(FramePR, "TxtAdd", 30);
    TxtArea = lineEdit(FramePR, "TxtArea");
    txtareayd = lineEdit(FramePR, "txtareayd");
    TxtSize = lineEdit(FramePR, "TxtSize", 25);
    auto *area = new QHBoxLayout;
    area->addWidget(TxtArea);
    area->addWidget(new QLabel(QStringLiteral("Sq.Feet"), FramePR));
    area->addWidget(txtareayd);
    area->addWidget(new QLabel(QStringLiteral("Sq.Yard"), FramePR));
    main->addRow(QStringLiteral("Type"), CmbType);
    main->addRow(QStringLiteral("Location"), TxtLoc);
    main->addRow(QStringLiteral("Address"), TxtAdd);
    main->addRow(QStringLiteral("Area"), area);
    main->addRow(QStringLiteral("Size"), TxtSize);

    auto *detail = new QFormLayout(FramePRDetail);
    SSDate1 = make<ui::DateBox>(FramePRDetail, "SSDate1");
    TxtMark = lineEdit(FramePRDetail, "TxtMark", 50);
    TxtApprox = lineEdit(FramePRDetail, "TxtApprox");
    TxtPurR = lineEdit(FramePRDetail, "TxtPurR", 50);
    TxtPurA = lineEdit(FramePRDetail, "TxtPurA", 50);
    TxtU1 = notes(FramePRDetail, "TxtU1", 20);
    detail->addRow(QStringLiteral("Dt Purchased"), SSDate1);
    detail->addRow(QStringLiteral("Market Rate"), TxtMark);
    detail->addRow(QStringLiteral("Approx. Value"), TxtApprox);
    detail->addRow(QStringLiteral("Purchase Rate"), TxtPurR);
    detail->addRow(QStringLiteral("Purchase Amount"), TxtPurA);
    detail->addRow(QStringLiteral("User"), TxtU1);

    auto *registry = new QFormLayout(FramePRRegistry);
    Regi = make<QCheckBox>(FramePRRegistry, "Regi");
    Regi->setText(QStringLiteral("Registered"));
    Tran = make<QCheckBox>(FramePRRegistry, "Tran");
    Tran->setText(QStringLiteral("Transfered"));
    TxtReg = lineEdit(FramePRRegistry, "TxtReg", 50);
    TxtPower = lineEdit(FramePRRegistry, "TxtPower", 50);
    registry->addRow(Regi);
    registry->addRow(Tran);
    registry->addRow(QStringLiteral("Registry Detail"), TxtReg);
    registry->addRow(QStringLiteral("Power of Attorney Details"), TxtPower);

    CmdSavePR = iconButton(Frame8, "CmdSavePR", "document-save", "Save");
    CmdCancelPR = iconButton(Frame8, "CmdCancelPR", "dialog-cancel", "Cancel");
    CmdSavePR->move(ui::twipsToPixels(10250), ui::twipsToPixels(1200));
    CmdCancelPR->move(ui::twipsToPixels(10250), ui::twipsToPixels(1750));
    CmdSavePR->hide();
    CmdCancelPR->hide();

    FramePRSub = frame(detailsFrame, "FramePRSub", 60, 60, 10200, 2080);
    auto *prSubText = new QLabel(QStringLiteral("Property Record"), FramePRSub);
    prSubText->setGeometry(FramePRSub->rect().adjusted(8, 8, -8, -8));
    prSubText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FramePRSub->hide();

    // These members come from RecordKind and hold copies of the pointers above, so they can be set
    // only after the controls exist.
    container = Frame8;
    list = GridPR;
    saveButton = CmdSavePR;
    cancelButton = CmdCancelPR;
    entrySetup.entry = {TabPR};
    // Each entry ties a box to its column and to the rule for converting the value; RecEditPR
    // reads through this list and RecSavePR writes through it. The names are those of the table
    // and differ in places from the captions, so correcting a spelling here would break the tie.
    // The two area boxes are left out on purpose: both methods handle them by hand, because one
    // area is worked out from the other.
    fields = {{SSDate1, QStringLiteral("Dt Purchased"), Rule::Date},
              {CmbType, QStringLiteral("Type"), Rule::Text},
              {TxtLoc, QStringLiteral("Location"), Rule::Text},
              {TxtAdd, QStringLiteral("Address"), Rule::Text},
              {TxtSize, QStringLiteral("Size"), Rule::Text},
              {TxtReg, QStringLiteral("requesting Detail"), Rule::Text},
              {TxtPower, QStringLiteral("Power of Atorny Detail"), Rule::Text},
              {TxtMark, QStringLiteral("Market Rate"), Rule::Text},
              {TxtApprox, QStringLiteral("Approx Value"), Rule::Text},
              {TxtPurR, QStringLiteral("Purchase Rate"), Rule::Text},
              {TxtPurA, QStringLiteral("Purchase Amount"), Rule::Text},
              {TxtU1, QStringLiteral("user1"), Rule::Text},
              {Tran, QStringLiteral("transfered"), Rule::Check},
              {Regi, QStringLiteral("registered"), Rule::Check}};
}

void PropertyRecords::connectHandlers()
{
    // A click on the row that is already current moves nothing, so it may bring no RowColChange;
    // the boxes are therefore filled here as well.
    connect(GridPR, &ui::DataGrid::Click, this, [this] {
        RecEditPR();
        clearPeriodBoxes();
    });
    connect(GridPR, &ui::DataGrid::RowColChange, this, [this] {
        RecEditPR();
        ShowRecordPosition(DataLand);
    });
    connect(GridPR, &ui::DataGrid::DblClick, this, [this] { FormEdit(); });
    connect(GridPR, &ui::DataGrid::AfterScroll, this, &PropertyRecords::placeSqYardLabel);
    connect(CmbType, &ui::DataCombo::gotFocus, this, &PropertyRecords::CmbType_GotFocus);
    // The area boxes convert while the user types in one of them.
    for (QLineEdit *box : {TxtArea, txtareayd}) {
        // Both boxes start read-only, the state in which areaTyped ignores changes. eventFilter
        // lifts it for the box that gets the focus.
        box->setReadOnly(true);
        box->installEventFilter(this);
        // textChanged also fires when the program sets the text, not just on typing, so areaTyped
        // has to tell the two apart itself.
        connect(box, &QLineEdit::textChanged, this, [this, box] { areaTyped(box); });
    }
    for (QWidget *box : std::initializer_list<QWidget *>{TxtSize, TxtArea, txtareayd})
        ui::setKeyPressFilter(box, [](int key, const QString &text) { return FilterNumericKey(key, text); });
}

bool PropertyRecords::eventFilter(QObject *watched, QEvent *event)
{
    // An area box takes typing only while it has the focus (its conversion runs then).
    if ((watched == TxtArea || watched == txtareayd)
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        static_cast<QLineEdit *>(watched)->setReadOnly(event->type() == QEvent::FocusOut);
    return RecordKind::eventFilter(watched, event);
}

// Creates DataLand, on which nearly every other method relies, so it comes before any add, fill,
// save or delete. The grid is bound before the query is opened, and the columns are laid out last,
// because GridsizePR looks them up by field name.
void PropertyRecords::load()
{
    DataLand = newDataControl(QStringLiteral("DataLand"));
    data = DataLand;
    GridPR->setDataSource(DataLand);
    CmbType->setRowSource(pickerSource(), QStringLiteral("value"));
    SetDateComboFormat(SSDate1);
    openData(DataLand, QStringLiteral("select * from PDA_LAND order by [DT PURCHASED],LOCATION"));
    // An empty list is laid out too: it shows its captions, not the fields' names.
    GridsizePR(QStringLiteral("Location"), QStringLiteral("Area2"), QStringLiteral("Approx Value"));
}

bool PropertyRecords::remove()
{
    return RecDelPR();
}

void PropertyRecords::relayout()
{
    GridsizePR(QStringLiteral("Location"), QStringLiteral("Area2"), QStringLiteral("Approx Value"));
}

void PropertyRecords::editSteps()
{
    // With the toolbar and the list disabled, the user cannot move to another record from them
    // while this one is being edited. RecSavePR and RecCancelPR enable both again.
    toolbar()->setEnabled(false);
    GridPR->setEnabled(false);
    FramePR->setEnabled(true);
    CmdSavePR->show();
    CmdCancelPR->show();
    UnLocked();
}

void PropertyRecords::afterCancel()
{
    RestoreViewTools();
    CmdSavePR->hide();
    CmdCancelPR->hide();
}

void PropertyRecords::setLocked(bool locked)
{
    // The property's other tabs are read-only in view mode too, so nothing typed there
    // is silently lost.
    for (QWidget *panel : std::initializer_list<QWidget *>{FramePR, FramePRDetail, FramePRRegistry, FramePRSub})
        panel->setEnabled(!locked);
}

// Keeps the two area boxes in step at 9 square feet to the square yard. Typing 5000 in TxtArea
// puts 555.56 in txtareayd; typing 100 in txtareayd puts 900.00 in TxtArea.
void PropertyRecords::areaTyped(QLineEdit *box)
{
    // Only the box being typed in is editable: a box set by the program or by the other
    // box's conversion converts nothing.
    if (box->isReadOnly())
        return;
    const double value = numericValue(box->text());
    QLineEdit *other = box == TxtArea ? txtareayd : TxtArea;
    // This setText raises textChanged for the other box, which calls areaTyped again. That box
    // lacks the focus and is read-only, so the second call returns at once and the figure being
    // typed is not overwritten by its own rounded conversion.
    other->setText(text::formatDigits(box == TxtArea ? value / 9 : value * 9, kAreaPattern));
}

// Empties the boxes, starts a new record in DataLand and switches the window to entry, as
// editSteps does for an existing record. The record stays pending until RecSavePR writes it or
// RecCancelPR drops it.
void PropertyRecords::RecAddPR()
{
    for (QWidget *box : std::initializer_list<QWidget *>{TxtLoc, TxtAdd, TxtSize, TxtReg, TxtPower, TxtMark, TxtApprox,
                                                         TxtPurR, TxtPurA, TxtArea, txtareayd}) {
        // Keeps the clearing silent: an area box that still has the focus is editable, and
        // emptying it would otherwise start a conversion into the other one.
        const QSignalBlocker block(box);
        setControlText(box, QString());
    }
    DataLand->addNew();
    TxtU1->clear();
    Regi->setChecked(false);
    Tran->setChecked(false);
    toolbar()->setEnabled(false);
    GridPR->setEnabled(false);
    FramePR->setEnabled(true);
    CmdSavePR->show();
    CmdCancelPR->show();
    UnLocked();
}

// Shows the current record in the boxes. It runs on every move in the list and again after a save,
// a cancel or a delete, so the boxes follow DataLand and not what was typed last.
void PropertyRecords::RecEditPR()
{
    if (DataLand->recordCount() == 0 || !DataLand->hasCurrent())
        return;
    fillControls(fields, *DataLand, NationalDateFormat);
    // The read-only check in areaTyped is not enough here, since a box with the focus is editable.
    // Blocking the signals lets both stored figures appear as they are: 5000.5 square feet beside
    // 555.611111…, not beside a rounded 555.61.
    const QSignalBlocker feet(TxtArea);
    const QSignalBlocker yards(txtareayd);
    TxtArea->setText(text::shownValue(DataLand->value(QStringLiteral("Area"))));
    txtareayd->setText(text::shownValue(DataLand->value(QStringLiteral("area2"))));
    // A narrow box shows the start of a long area (555.611111…), not its last digits.
    TxtArea->setCursorPosition(0);
    txtareayd->setCursorPosition(0);
}

// Checks, writes, and only then leaves entry mode. Both early returns come before any control is
// locked or hidden, so after a refusal the user still has the typed values and can save again.
bool PropertyRecords::RecSavePR()
{
    // A property with nothing entered is no property.
    if (nothingEntered(fields, {TxtArea})) {
        inform(QStringLiteral("Nothing was entered: enter the property's Type, Location, Address or Area."),
               MessageTitle, platform::Prompts::Icon::Exclamation);
        return false;
    }
    writeControls(fields, *DataLand);
    // The square yards come from the square feet, unrounded; unit, user2 and user3 have
    // no box and keep what they hold.
    const double area = numericValue(TxtArea->text());
    // The square feet box decides even when the yards were typed, because areaTyped has already
    // converted them into it. With 33.333 typed as yards, TxtArea shows 300.00, so 300 is stored
    // as Area and 33.3333… as area2.
    DataLand->setValue(QStringLiteral("Area"), area);
    DataLand->setValue(QStringLiteral("area2"), area / 9);
    if (!writeRecord(DataLand))
        return false;
    FramePR->setEnabled(false);
    refreshOnSaved(DataLand);
    // Filled again after the refresh, so that the boxes show the record as stored, including the
    // square yards just worked out.
    RecEditPR();
    toolbar()->setEnabled(true);
    GridPR->setEnabled(true);
    Locked();
    CmdSavePR->hide();
    CmdCancelPR->hide();
    GridsizePR(QStringLiteral("Location"), QStringLiteral("Area2"), QStringLiteral("Approx Value"));
    ShowRecordPosition(DataLand);
    RestoreViewTools();
    return true;
}

void PropertyRecords::RecCancelPR()
{
    // The pending changes are dropped first; RecEditPR at the end then reads stored values back
    // into the boxes and not the abandoned ones.
    DataLand->cancelUpdate();
    toolbar()->setEnabled(true);
    modeLabel()->show();
    GridPR->setEnabled(true);
    CmdSavePR->hide();
    CmdCancelPR->hide();
    FramePR->setEnabled(false);
    Locked();
    GridsizePR(QStringLiteral("Location"), QStringLiteral("Area2"), QStringLiteral("Approx Value"));
    RestoreViewTools();
    RecEditPR();
}

bool PropertyRecords::RecDelPR()
{
    // Stays true when the user declines or the list is empty, since then no delete was tried. Only
    // a failing deleteRecord turns it false. The refresh and the refill below run in all of these
    // cases.
    bool deleted = true;
    if (confirmDelete() && DataLand->recordCount() > 0)
        deleted = deleteRecord(DataLand);
    DataLand->refresh();
    RecEditPR();
    ShowRecordPosition(DataLand);
    return deleted;
}

// Shows three columns of the grid, in the order of the keys, and hides the others. It is called
// again after a save or a cancel, and by relayout, to put the columns back in this order.
void PropertyRecords::GridsizePR(const QString &key1, const QString &key2, const QString &key3)
{
    const QStringList keys{key1, key2, key3};
    for (int c = 1; c < GridPR->Cols(); ++c)
        GridPR->setColHidden(c, true);
    for (const QString &key : keys) {
        // A key that is not among the grid's columns ends the layout here, before a column is
        // moved or captioned by an index of -1.
        if (GridPR->ColIndex(key) < 0)
            return;
        GridPR->setColHidden(GridPR->ColIndex(key), false);
    }
    GridPR->setColFormat(GridPR->ColIndex(QStringLiteral("Area")), kAreaPattern);
    GridPR->setColFormat(GridPR->ColIndex(QStringLiteral("Area2")), kAreaPattern);
    GridPR->setRedraw(false);
    // The index is looked up again on each pass because moving one column shifts others. The keys
    // end up in columns 1, 2 and 3.
    for (int i = 0; i < 3; ++i)
        GridPR->setColPosition(GridPR->ColIndex(keys[i]), i + 1);
    GridPR->setRedraw(true);
    // Captions go by position, so they are set after the move. The text starts with a bar, which
    // leaves column 0 without a caption and puts key1 over column 1.
    GridPR->setFormatString(QStringLiteral("|") + key1 + QStringLiteral("         |") + key2
                            + QStringLiteral("             |") + key3 + QStringLiteral("     |"));
    // The loop that hides columns starts at 1, so column 0 is put out of sight by its width
    // instead.
    GridPR->setColWidth(0, 0);
    if (DataLand->recordCount() > 0)
        placeSqYardLabel();
}

// The label is a widget of its own and does not move with the cells, so it is placed anew after
// each scroll and each layout of a list with records. The column is looked up by name because
// GridsizePR moves it.
void PropertyRecords::placeSqYardLabel()
{
    const int col = GridPR->ColIndex(QStringLiteral("Area2"));
    if (col < 0)
        return;
    LblExpiry->setGeometry(GridPR->cellGeometry(1, col));
    LblExpiry->show();
    LblExpiry->raise();
}

// The land types are read each time the box gets the focus, so a type added to PDB_COMMON in the
// meantime is offered without reopening the window.
void PropertyRecords::CmbType_GotFocus()
{
    loadPicker(CmbType, QStringLiteral("select * from PDB_COMMON where [ID]='LandType' order by VALUE"));
}

QString PropertyRecords::describeCurrent() const
{
    // With no current record there is no type or location to name, and the description is empty.
    if (!DataLand->hasCurrent())
        return QString();
    return joinedDescription({DataLand->text(QStringLiteral("Type")), DataLand->text(QStringLiteral("Location"))});
}

}  // namespace records
