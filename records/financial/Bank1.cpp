// The window's frame: load, unload, Esc, the right-click menu, the background panel,
// the shared picker source and the grid layout of the deposits and ATM cards.
#include "Bank1.h"

#include "common/db/RecordSource.h"
#include "common/text/DatePeriods.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/DateBox.h"
#include "common/ui/HelpTip.h"
#include "common/ui/KeyPad.h"
#include "common/ui/KeyPressFilter.h"
#include "common/ui/MaskedBox.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"
#include "records/engine/FieldRules.h"
#include "records/frame/MdiPd.h"
#include "records/frame/Module1.h"
#include "records/frame/recordsWindows.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTabWidget>

using records::FieldBinding;
using Rule = records::FieldBinding::Rule;

namespace {

QPointer<Bank1> theWindow;

// The household's persons: the user, the spouse and up to three children, each once.
const QString kPersonList = QStringLiteral(
    "select NAME from CNT_USER UNION select SPOUSE from CNT_USER "
    "UNION select KID1 from CNT_USER UNION select KID2 from CNT_USER "
    "UNION select KID3 from CNT_USER");

}  // namespace

Bank1::Bank1(QWidget *parent)
    : QWidget(parent)
{
    theWindow = this;
    buildWindow();
    describeKinds();
    connectHandlers();
    Form_Load();
}

Bank1::~Bank1() = default;

Bank1 *Bank1::current()
{
    return theWindow;
}

db::RecordSource *Bank1::newDataControl(const QString &name)
{
    auto *data = new db::RecordSource(m_db, this);
    data->setObjectName(name);
    return data;
}

void Bank1::openData(db::RecordSource *data, const QString &source, const QVariantList &values)
{
    data->setRecordSource(source, values);
    data->refresh();
}

void Bank1::loadPicker(QWidget *picker, const QString &source, const QVariantList &values)
{
    openData(Data2, source, values);
    if (auto *combo = qobject_cast<ui::DataCombo *>(picker))
        combo->refill();
    else if (auto *list = qobject_cast<ui::DataList *>(picker))
        list->refill();
}

void Bank1::loadPersonList(QWidget *picker)
{
    loadPicker(picker, kPersonList);
}

void Bank1::loadBankList(QWidget *picker, bool sorted)
{
    const QString order = sorted ? QStringLiteral(" order by VALUE") : QString();
    loadPicker(picker, records::NationalDateFormat
                           ? QStringLiteral("select distinct VALUE from PDB_COMMON where [ID]='Bname'") + order
                           : QStringLiteral("select distinct VALUE from PDB_COMMON where [ID]='Bname' AND [NATIONAL]='C'")
                                 + order);
}

void Bank1::clearPeriodBoxes()
{
    for (QComboBox *box : {Combo3, Combo4, Combo5})
        box->setEditText(QString());
}

void Bank1::Form_Load()
{
    MdiPd &frame = MdiPd::instance();
    move(ui::twipsToPixels(10), 0);

    m_db = db::openUserDatabase();
    Data1 = newDataControl(QStringLiteral("Data1"));
    Data2 = newDataControl(QStringLiteral("Data2"));
    Data3 = newDataControl(QStringLiteral("Data3"));
    Data4 = {newDataControl(QStringLiteral("Data4_0")), newDataControl(QStringLiteral("Data4_1")),
             newDataControl(QStringLiteral("Data4_2"))};
    Datafd = newDataControl(QStringLiteral("Datafd"));
    DataCC = newDataControl(QStringLiteral("DataCC"));
    DataLi = newDataControl(QStringLiteral("DataLi"));
    DataLand = newDataControl(QStringLiteral("DataLand"));
    DataIT = newDataControl(QStringLiteral("DataIT"));
    DataIncome = newDataControl(QStringLiteral("DataIncome"));
    DataATM = newDataControl(QStringLiteral("DataATM"));
    DataLocker = newDataControl(QStringLiteral("DataLocker"));
    DataList = newDataControl(QStringLiteral("DataList"));
    m_bank.data = Data1;
    m_deposits.data = Datafd;
    m_cards.data = DataCC;
    m_insurance.data = DataLi;
    m_property.data = DataLand;
    m_incomeTax.data = DataIT;
    m_atm.data = DataATM;
    m_lockers.data = DataLocker;

    // The lists bound to the data controls, and the pickers on the shared source.
    Grid1->setDataSource(Data1);
    GridFD->setDataSource(Datafd);
    GridCC->setDataSource(DataCC);
    GridIns->setDataSource(DataLi);
    GridPR->setDataSource(DataLand);
    GridIncome->setDataSource(DataIncome);
    GridAtm->setDataSource(DataATM);
    VSFlexGrid1->setDataSource(Data3);
    GrdPolicy->setDataSource(Data4[0]);
    GrdPayment->setDataSource(Data4[1]);
    VSFlexGrid2->setDataSource(Data4[2]);
    for (ui::DataCombo *person : {DBCPersonName, DBCPersonNameFD, DBCPersonNameCC, DBCPersonNameIns, DBCPersonNameIT,
                                  DBCPersonNameATM})
        person->setRowSource(Data2, QStringLiteral("name"));
    for (ui::DataCombo *value : {DBCName, DBCNameFD, DBCNameCC, DBCNameATM, dbcins, DBCType, CmbType})
        value->setRowSource(Data2, QStringLiteral("value"));
    DBListLocker->setRowSource(Data2, QStringLiteral("BankName"));
    for (ui::DataList *list : DBList2)
        list->setRowSource(Data2, QStringLiteral("name"));

    openData(Data1, QStringLiteral("select * from PDA_BANK order by PERSONNAME,BANKNAME "));
    openData(Data2, kPersonList);
    for (ui::DataList *list : DBList2)
        list->refill();
    DBCPersonNameIT->refill();
    if (Data1->recordCount() > 0)
        Gridsize(QStringLiteral("Personname"), QStringLiteral("BankName"));
    CmdFD->setText(QStringLiteral("Deposits"));
    if (!records::NationalDateFormat) {
        CmdIT->hide();
        CmdProperty->hide();
        SSFrame1->resize(SSFrame1->width(), SSFrame1->height() - ui::twipsToPixels(1000));
    }
    VSFlexGrid1->setEditable(ui::DataGrid::flexEDKbdMouse);
    AlignKindFrames();
    GridsizePayment();
    for (ui::DateBox *box : {InsDate1, InsDate2, SSCMB3, SSDateCombo1, SSDateCombo14, sscmb1, FdCmb1[0], FdCmb1[1]})
        records::SetDateComboFormat(box);
    for (ui::DateBox *box : {SSDTLDP, SSDTNDUE, SSDate1, Date1, Date2, Date3, Date4})
        records::SetDateComboFormat(box);
    Combo2->addItems({QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("6"),
                      QStringLiteral("12")});
    for (ui::DataGrid *grid : {Grid1, GridAtm, GridCC, GridFD, GridIncome, GridIns, GridPR}) {
        QFont f = grid->font();
        f.setPointSize(records::GridFontSize);
        grid->setFont(f);
    }

    openData(Datafd, QStringLiteral("select * from PDA_MASTER where [ITEM] = 'Fixed Deposit' or [item]='Deposit' "
                                    "order by [PERSON NAME],[NAME]"));
    TxtAmount->addItems({QStringLiteral("5000"), QStringLiteral("10000"), QStringLiteral("20000"),
                         QStringLiteral("50000"), QStringLiteral("100000")});
    for (double rate = 6; rate <= 14; rate += 0.5)
        txtnumber->addItem(QString::number(rate));
    TxtAmount->setCurrentIndex(-1);
    txtnumber->setCurrentIndex(-1);
    Gridsetup(QStringLiteral("GridFD"), QStringLiteral("Person Name"), QStringLiteral("Name"), QStringLiteral("Amount"));

    openData(DataCC, QStringLiteral(" select * from PDA_MASTER where [ITEM] = 'Credit Card' order by [PERSON NAME]"));
    if (DataCC->recordCount() > 0)
        GridsizeCC(QStringLiteral("Person Name"), QStringLiteral("Type"), QStringLiteral("Number"));
    openData(DataLi, QStringLiteral("select * from PDA_INSURANCE"));
    if (DataLi->recordCount() > 0)
        GridsizeINS();
    openData(DataLand, QStringLiteral("select * from PDA_LAND order by [DT PURCHASED],LOCATION"));
    if (DataLand->recordCount() > 0)
        GridsizePR(QStringLiteral("Location"), QStringLiteral("Area2"), QStringLiteral("Approx Value"));
    openData(DataIT, QStringLiteral("select * from PDA_INCOMETAX order by [PERSONNAME]"));
    openData(DataIncome, QStringLiteral("select * from PDA_INCOME order by [YEAR]"));
    layoutIncomeGrid(QStringLiteral("|Year  |Income          |Tax Paid        |"));

    openData(DataATM, QStringLiteral("Select * from PDA_ATMCARD order by [BANK NAME]"));
    GridAtm->setFormatString(QStringLiteral("|        Bank Name           |Person Name               ||||"));
    GridAtm->setColWidth(GridAtm->ColIndex(QStringLiteral("Bank Name")), 3000);
    GridAtm->setColWidth(GridAtm->ColIndex(QStringLiteral("Person Name")), 2500);
    GridAtm->setColWidth(0, 0);
    for (const char *hidden : {"Number", "Pin No", "Details", "ID"})
        GridAtm->setColHidden(GridAtm->ColIndex(QString::fromLatin1(hidden)), true);
    openData(DataLocker, QStringLiteral("select * from PDA_LOCKER order by [BankName]"));

    Locked();
    Grid1->setMergeCells(ui::DataGrid::flexMergeFree);
    Grid1->setColFormat(Grid1->ColIndex(QStringLiteral("Amount")), records::amountPattern(records::NationalDateFormat));
    Grid1->horizontalHeader()->setSectionsMovable(true);
    Locked();
    ApplyRecordView();
    Cmdsave->hide();
    cmdcancel->hide();
    frame.SbLbl->setText(QStringLiteral("Bank"));
    records::ShowRecordPosition(Data1);
    frame.lBarMain->hide();
    Combo3->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                      QStringLiteral("5")});
    Combo4->addItems({QStringLiteral("3"), QStringLiteral("6"), QStringLiteral("9"), QStringLiteral("12"),
                      QStringLiteral("24"), QStringLiteral("48")});
    Combo5->addItems({QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("20")});
    for (QComboBox *box : {Combo2, Combo3, Combo4, Combo5})
        box->setCurrentIndex(-1);
    KeyPad1->hide();

    openData(Data4[0], QStringLiteral("select * from PDA_LIFEINSURANCE order by PERSON"));
    GridsizePolicy();
    const QDate today = platform::services().process().today();
    for (ui::DateBox *box : {Date1, Date2, Date3, Date4})
        box->setValue(today);
    GrdPayment->setEditable(ui::DataGrid::flexEDNone);
    GrdPayment->setSelectionMode(ui::DataGrid::flexSelectionByRow);
    // The panel shows the first bank account.
    RecEdit();
}

void Bank1::Form_Unload()
{
    MdiPd &frame = MdiPd::instance();
    frame.SbLbl->clear();
    frame.LblRecord->clear();
    frame.TBank->setEnabled(true);
    frame.CmdFilter->hide();
    frame.lBarMain->show();
    platform::services().process().exitNow(0);
}

bool Bank1::inViewMode() const
{
    return LblView->text() == QLatin1String("View Mode");
}

void Bank1::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        FMenu->popup(event->globalPosition().toPoint());
    QWidget::mouseReleaseEvent(event);
}

void Bank1::closeEvent(QCloseEvent *event)
{
    event->accept();
    Form_Unload();
}

bool Bank1::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this) {
        if (!inViewMode())
            return false;
        close();
        return true;
    }
    // The pointer over a kind button highlights it.
    if ((type == QEvent::Enter || type == QEvent::MouseMove) && kindButtons().contains(watched)) {
        QList<QPushButton *> buttons{static_cast<QPushButton *>(watched)};
        for (QPushButton *b : kindButtons())
            if (b != watched)
                buttons << b;
        records::HighlightKindButton(buttons);
    }
    if (type == QEvent::MouseButtonRelease && (watched == SSSplash1 || watched == Frame1)) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton)
            FMenu->popup(mouse->globalPosition().toPoint());
        // The background panel gives the toolbar back, but never beside a pending record.
        if (watched == SSSplash1 && inViewMode())
            TBank->setEnabled(true);
    }
    // An area box takes typing only while it has the focus (its conversion runs then).
    if ((watched == TxtArea || watched == txtareayd) && (type == QEvent::FocusIn || type == QEvent::FocusOut))
        static_cast<QLineEdit *>(watched)->setReadOnly(type == QEvent::FocusOut);
    // The opening date's tool tip is the date it shows.
    if (watched == sscmb1 && (type == QEvent::Enter || type == QEvent::MouseMove) && !sscmb1->isEmpty())
        sscmb1->setToolTip(sscmb1->displayText());
    return QWidget::eventFilter(watched, event);
}

void Bank1::connectHandlers()
{
    // The window sees the keys before its controls: Esc in view mode closes it.
    qApp->installEventFilter(this);
    connect(SSCommand2, &QPushButton::clicked, this, &QWidget::close);
    ui::attachHelpTip(SSCommand3, QStringLiteral("PR0029"));

    connect(TBank, &ui::ToolBars::toolClick, this, &Bank1::TBank_ToolClick);
    connect(MnuAdd, &QAction::triggered, this, &Bank1::RecAdd);
    connect(MnuEdit, &QAction::triggered, this, &Bank1::RecEdit);
    connect(MnuSave, &QAction::triggered, this, &Bank1::RecSave);
    connect(MnuCancel, &QAction::triggered, this, &Bank1::RecCancel);
    connect(MnuPrevious, &QAction::triggered, this, &Bank1::RecPrevious);
    connect(MnuNext, &QAction::triggered, this, &Bank1::RecNext);
    connect(MnuSetup, &QAction::triggered, this, [] { records::showWindow(QStringLiteral("fomPdSetup"), true); });
    connect(person, &QAction::triggered, this, [this] {
        openData(Data1, QStringLiteral("select * from PDA_BANK order by PERSONNAME"));
        Gridsize(QStringLiteral("PersonName"), QStringLiteral("BankName"));
    });
    connect(mbank, &QAction::triggered, this, [this] {
        openData(Data1, QStringLiteral("select * from PDA_BANK order by BANKNAME"));
        Gridsize(QStringLiteral("PersonName"), QStringLiteral("BankName"));
    });
    connect(MnuDelete, &QAction::triggered, this, &Bank1::RecDelete);
    connect(MnuClose, &QAction::triggered, this, &QWidget::close);

    connect(CmdBank, &QPushButton::clicked, this, &Bank1::CmdBank_Click);
    connect(CmdFD, &QPushButton::clicked, this, &Bank1::CmdFD_Click);
    connect(CmdCC, &QPushButton::clicked, this, &Bank1::CmdCC_Click);
    connect(CmdAtm, &QPushButton::clicked, this, &Bank1::CmdAtm_Click);
    connect(CmdLocker, &QPushButton::clicked, this, &Bank1::CmdLocker_Click);
    connect(CmdLI, &QPushButton::clicked, this, &Bank1::CmdLI_Click);
    connect(CmdIT, &QPushButton::clicked, this, &Bank1::CmdIT_Click);
    connect(CmdProperty, &QPushButton::clicked, this, &Bank1::CmdProperty_Click);
    connect(Back, &QPushButton::clicked, this, &Bank1::Back_Click);
    connect(cmdCnt, &QPushButton::clicked, this, &Bank1::cmdCnt_Click);

    const struct {
        QPushButton *button;
        void (Bank1::*slot)();
    } buttons[] = {
        {Cmdsave, &Bank1::Cmdsave_Click},          {cmdcancel, &Bank1::cmdcancel_Click},
        {CmdSaveFD, &Bank1::CmdSaveFD_Click},      {CmdCancelFD, &Bank1::CmdCancelFD_Click},
        {CmdSaveCC, &Bank1::CmdSaveCC_Click},      {CmdCancelCC, &Bank1::CmdCancelCC_Click},
        {CmdSaveIns, &Bank1::CmdSaveIns_Click},    {CmdCancelIns, &Bank1::CmdCancelIns_Click},
        {CmdSaveIT, &Bank1::CmdSaveIT_Click},      {CmdCancelIT, &Bank1::CmdCancelIT_Click},
        {CmdSavePR, &Bank1::CmdSavePR_Click},      {CmdCancelPR, &Bank1::CmdCancelPR_Click},
        {CmdSaveLocker, &Bank1::CmdSaveLocker_Click}, {CmdCancelLocker, &Bank1::CmdCancelLocker_Click},
        {CmdSaveATM, &Bank1::CmdSaveATM_Click},    {CmdCancelATM, &Bank1::CmdCancelATM_Click},
        {PolicySave, &Bank1::PolicySave_Click},    {PolicyCancel, &Bank1::PolicyCancel_Click},
        {PaymentAdd, &Bank1::PaymentAdd_Click},    {PaymentEdit, &Bank1::PaymentEdit_Click},
        {PaymentSave, &Bank1::PaymentSave_Click},  {PaymentCancel, &Bank1::PaymentCancel_Click},
        {CmdAdd, &Bank1::CmdAdd_Click},            {CmdAddIT, &Bank1::CmdAddIT_Click},
    };
    for (const auto &b : buttons)
        connect(b.button, &QPushButton::clicked, this, b.slot);

    // The lists: a click or a move fills the panel, a double click opens edit mode.
    connect(Grid1, &ui::DataGrid::Click, this, [this] {
        RecEdit();
        clearPeriodBoxes();
    });
    connect(Grid1, &ui::DataGrid::RowColChange, this, [this] {
        RecEdit();
        records::ShowRecordPosition(Data1);
    });
    connect(GridFD, &ui::DataGrid::Click, this, [this] {
        RecEditFD();
        clearPeriodBoxes();
    });
    connect(GridFD, &ui::DataGrid::RowColChange, this, [this] {
        records::ShowRecordPosition(Datafd);
        records::SetDateComboFormat(FdCmb1[1]);
        RecEditFD();
        clearPeriodBoxes();
    });
    connect(GridCC, &ui::DataGrid::Click, this, &Bank1::clearPeriodBoxes);
    connect(GridCC, &ui::DataGrid::RowColChange, this, [this] {
        RecEditCC();
        records::ShowRecordPosition(DataCC);
    });
    connect(GridCC, &ui::DataGrid::AfterDataRefresh, this, &Bank1::RecEditCC);
    connect(GridIns, &ui::DataGrid::Click, this, [this] {
        RecEditIns();
        records::SetDateComboFormat(InsDate2);
        clearPeriodBoxes();
    });
    connect(GridIns, &ui::DataGrid::RowColChange, this, [this] {
        records::ShowRecordPosition(DataLi);
        const int row = GridIns->Row();
        openData(Data3, QStringLiteral("select * from PDA_LIC where [PID] =?"),
                 {qint64(records::numericValue(GridIns->TextMatrix(row, GridIns->ColIndex(QStringLiteral("id")))))});
        GridsizePayment();
    });
    connect(GridPR, &ui::DataGrid::Click, this, [this] {
        RecEditPR();
        clearPeriodBoxes();
    });
    connect(GridPR, &ui::DataGrid::RowColChange, this, [this] {
        RecEditPR();
        records::ShowRecordPosition(DataLand);
    });
    connect(GridPR, &ui::DataGrid::AfterScroll, this, &Bank1::placeSqYardLabel);
    connect(GridIncome, &ui::DataGrid::RowColChange, this, [this] {
        if (GridIncome->Row() > 0)
            MdiPd::instance().LblRecord->setText(QStringLiteral("%1 of %2").arg(GridIncome->Row()).arg(GridIncome->Rows() - 1));
    });
    connect(GridIncome, &ui::DataGrid::Click, this, &Bank1::clearPeriodBoxes);
    connect(GridAtm, &ui::DataGrid::RowColChange, this, [this] {
        records::ShowRecordPosition(DataATM);
        RecEditAtm();
        clearPeriodBoxes();
    });
    connect(GridAtm, &ui::DataGrid::Click, this, [this] {
        RecEditAtm();
        clearPeriodBoxes();
    });
    for (ui::DataGrid *grid : {Grid1, GridFD, GridCC, GridIns, GridPR, GridAtm})
        connect(grid, &ui::DataGrid::DblClick, this, &Bank1::FormEdit);
    connect(GrdPolicy, &ui::DataGrid::Click, this, &Bank1::GrdPolicy_Click);
    connect(GrdPolicy, &ui::DataGrid::RowColChange, this, [this] {
        if (GrdPolicy->Row() > 0)
            MdiPd::instance().LblRecord->setText(QStringLiteral("%1 of %2").arg(GrdPolicy->Row()).arg(GrdPolicy->Rows() - 1));
    });
    connect(GrdPayment, &ui::DataGrid::Click, this, &Bank1::GrdPayment_Click);
    connect(VSFlexGrid2, &ui::DataGrid::RowColChange, this, &Bank1::VSFlexGrid2_RowColChange);
    connect(VSFlexGrid1, &ui::DataGrid::RowColChange, this, [this] { records::ShowRecordPosition(DataLi); });
    connect(CmdRevealCC, &QPushButton::toggled, this, [this](bool shown) {
        GridCC->setColMasked(GridCC->ColIndex(QStringLiteral("Number")), !shown);
    });

    // Pickers.
    connect(DBCPersonName, &ui::DataCombo::gotFocus, this, &Bank1::DBCPersonName_GotFocus);
    connect(DBCName, &ui::DataCombo::gotFocus, this, &Bank1::DBCName_GotFocus);
    connect(DBCPersonNameFD, &ui::DataCombo::gotFocus, this, &Bank1::DBCPersonNameFD_GotFocus);
    connect(DBCNameFD, &ui::DataCombo::gotFocus, this, &Bank1::DBCNameFD_GotFocus);
    connect(DBCPersonNameCC, &ui::DataCombo::gotFocus, this, &Bank1::DBCPersonNameCC_Click);
    connect(DBCType, &ui::DataCombo::gotFocus, this, &Bank1::DBCType_GotFocus);
    connect(DBCNameCC, &ui::DataCombo::gotFocus, this, &Bank1::DBCNameCC_GotFocus);
    connect(DBCPersonNameIns, &ui::DataCombo::gotFocus, this, &Bank1::DBCPersonNameIns_Click);
    connect(dbcins, &ui::DataCombo::gotFocus, this, &Bank1::dbcins_GotFocus);
    connect(CmbType, &ui::DataCombo::gotFocus, this, &Bank1::CmbType_GotFocus);
    connect(DBCNameATM, &ui::DataCombo::gotFocus, this, &Bank1::DBCNameATM_GotFocus);
    connect(DBCPersonNameATM, &ui::DataCombo::gotFocus, this, &Bank1::DBCPersonNameATM_GotFocus);
    connect(DBListLocker, &ui::DataList::gotFocus, this, &Bank1::DBListLocker_GotFocus);
    connect(DBListLocker, &ui::DataList::Click, this, &Bank1::DBListLocker_Click);
    for (int i = 0; i < 2; ++i) {
        connect(DBList2[i], &ui::DataList::gotFocus, this, [this, i] { DBList2_GotFocus(i); });
        connect(DBList2[i], &ui::DataList::Click, this, [this, i] { DBList2_Click(i); });
        connect(DBList2[i], &ui::DataList::DblClick, this, &Bank1::FormEdit);
    }

    // Period lists: an entry picked, or a new issue date, sets the end date.
    connect(Combo4, &QComboBox::activated, this, &Bank1::Combo4_Click);
    connect(FdCmb1[0], &ui::DateBox::valueChanged, this, &Bank1::maturityFromPeriod);
    connect(Combo3, &QComboBox::activated, this, &Bank1::Combo3_Click);
    connect(SSDateCombo1, &ui::DateBox::valueChanged, this, &Bank1::expiryFromYears);
    connect(Combo5, &QComboBox::activated, this, &Bank1::Combo5_Click);
    connect(InsDate1, &ui::DateBox::valueChanged, this, &Bank1::insuranceExpiryFromYears);

    // Dates picked over the cells of the life-insurance grids.
    connect(Date1, &ui::DateBox::valueChanged, this, [this](const QDate &d) {
        if (GrdPolicy->Col() == GrdPolicy->ColIndex(QStringLiteral("IssDate")))
            GrdPolicy->setCellValue(GrdPolicy->Row(), GrdPolicy->Col(), d);
    });
    connect(Date2, &ui::DateBox::valueChanged, this, [this](const QDate &d) {
        if (GrdPolicy->Col() == GrdPolicy->ColIndex(QStringLiteral("MatDate")))
            GrdPolicy->setCellValue(GrdPolicy->Row(), GrdPolicy->Col(), d);
    });
    connect(Date3, &ui::DateBox::valueChanged, this, [this](const QDate &d) {
        if (GrdPayment->Col() == GrdPayment->ColIndex(QStringLiteral("DueDate")))
            GrdPayment->setCellValue(GrdPayment->Row(), GrdPayment->Col(), d);
    });
    connect(Date4, &ui::DateBox::valueChanged, this, [this](const QDate &d) {
        if (GrdPayment->Col() == GrdPayment->ColIndex(QStringLiteral("DatePaid")))
            GrdPayment->setCellValue(GrdPayment->Row(), GrdPayment->Col(), d);
    });

    // The area boxes convert while the user types in one of them.
    for (QLineEdit *box : {TxtArea, txtareayd}) {
        box->setReadOnly(true);
        connect(box, &QLineEdit::textChanged, this, [this, box] { areaTyped(box); });
    }

    // Key filters.
    auto numeric = [](int key, const QString &text) { return records::FilterNumericKey(key, text); };
    for (QWidget *box : std::initializer_list<QWidget *>{TxtAccount, TxtBid, Text1, TxtRemark, TxtNumATM, TxtPin,
                                                         TxtDetails, TxtContents, txtpremium, TPanNo, TxtRemarkIT,
                                                         TxtLoc, TxtAdd, TxtPower, TxtReg, TxtU1, DBCName, DBCType,
                                                         CmbType, DBCNameATM, DBCPersonNameATM, DBCNameFD, DBCNameCC,
                                                         dbcins})
        ui::setKeyPressFilter(box, ui::apostropheRule());
    for (QWidget *box : std::initializer_list<QWidget *>{txtamt, TxtNumberC, TxtSize, TxtArea, txtareayd})
        ui::setKeyPressFilter(box, numeric);
    for (QWidget *box : std::initializer_list<QWidget *>{DBCPersonName, DBCPersonNameFD, DBCPersonNameCC,
                                                         DBCPersonNameIns, DBCPersonNameIT})
        ui::setKeyPressFilter(box, ui::noKeyPasses());
}

void Bank1::describeKinds()
{
    auto describe = [](records::RecordKind &kind, const QString &name, QPushButton *button, QWidget *container,
                       const QString &kindText, QWidget *list, QPushButton *save, QPushButton *cancel,
                       const QList<FieldBinding> &fields) {
        kind.name = name;
        kind.button = button;
        kind.container = container;
        kind.kindText = kindText;
        kind.list = list;
        kind.saveButton = save;
        kind.cancelButton = cancel;
        kind.fields = fields;
    };
    describe(m_bank, QStringLiteral("bank"), CmdBank, Frame3, QStringLiteral("Bank"), Grid1, Cmdsave, cmdcancel,
              {{DBCPersonName, QStringLiteral("PersonName"), Rule::Text},
               {TxtAccount, QStringLiteral("AccountNo"), Rule::Text},
               {DBCName, QStringLiteral("BankName"), Rule::Text},
               {sscmb1, QStringLiteral("Openingdate"), Rule::Date},
               {txtamt, QStringLiteral("Amount"), Rule::Amount},
               {TxtBid, QStringLiteral("PWID"), Rule::Text}});
    describe(m_deposits, QStringLiteral("deposits"), CmdFD, Frame2, QStringLiteral("Deposits"), GridFD, CmdSaveFD,
                  CmdCancelFD,
                  {{DBCPersonNameFD, QStringLiteral("Person Name"), Rule::Text},
                   {FdCmb1[0], QStringLiteral("dtofjoin"), Rule::Date},
                   {TxtAmount, QStringLiteral("Amount"), Rule::Amount},
                   {FdCmb1[1], QStringLiteral("dtofexpiry"), Rule::Date},
                   {TxtRemark, QStringLiteral("remark"), Rule::Text},
                   {DBCNameFD, QStringLiteral("Name"), Rule::Text},
                   {txtnumber, QStringLiteral("Intrestrate"), Rule::Number},
                   {Text1, QStringLiteral("Number"), Rule::Text}});
    describe(m_cards, QStringLiteral("cards"), CmdCC, Frame5, QStringLiteral("Credit Card"), GridCC, CmdSaveCC,
               CmdCancelCC,
               {{DBCPersonNameCC, QStringLiteral("Person Name"), Rule::Text},
                {DBCType, QStringLiteral("Type"), Rule::Text},
                {DBCNameCC, QStringLiteral("Name"), Rule::Text},
                {TxtNumberC, QStringLiteral("Number"), Rule::Text},
                {SSDateCombo1, QStringLiteral("dtofjoin"), Rule::Date},
                {SSDateCombo14, QStringLiteral("dtofexpiry"), Rule::Date},
                {Text2, QStringLiteral("remark"), Rule::Text}});
    describe(m_insurance, QStringLiteral("insurance"), nullptr, Frame6, QStringLiteral("Life Insurance"), GridIns,
                   CmdSaveIns, CmdCancelIns,
                   {{DBCPersonNameIns, QStringLiteral("person"), Rule::Text},
                    {txtpolicy, QStringLiteral("policy"), Rule::Text},
                    {dbcins, QStringLiteral("insurance company"), Rule::Text},
                    {InsDate1, QStringLiteral("Issue"), Rule::Date},
                    {InsDate2, QStringLiteral("Expiry"), Rule::Date},
                    {KeyPad2, QStringLiteral("Amount"), Rule::Amount},
                    {txtAgent, QStringLiteral("agent"), Rule::Number},
                    {txtpremium, QStringLiteral("premium"), Rule::Number},
                    {SSCMB3, QStringLiteral("duedate"), Rule::Date},
                    {SSDTLDP, QStringLiteral("LastDeposit"), Rule::Date},
                    {SSDTNDUE, QStringLiteral("NextDue"), Rule::Date},
                    {Check1, QStringLiteral("nxdsch"), Rule::Check}});
    describe(m_property, QStringLiteral("property"), CmdProperty, Frame8, QStringLiteral("Property Record"), GridPR,
                  CmdSavePR, CmdCancelPR,
                  {{SSDate1, QStringLiteral("Dt Purchased"), Rule::Date},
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
                   {Regi, QStringLiteral("registered"), Rule::Check}});
    describe(m_incomeTax, QStringLiteral("incomeTax"), CmdIT, FrameIT, QStringLiteral("Income Tax"), DBList2[0],
                   CmdSaveIT, CmdCancelIT,
                   {{DBCPersonNameIT, QStringLiteral("PersonName"), Rule::Text},
                    {TPanNo, QStringLiteral("pan_no"), Rule::Text},
                    {TxtRemarkIT, QStringLiteral("Details"), Rule::Text}});
    describe(m_atm, QStringLiteral("atm"), CmdAtm, Frame7, QStringLiteral("ATM Cards"), GridAtm, CmdSaveATM,
             CmdCancelATM,
             {{DBCPersonNameATM, QStringLiteral("Person Name"), Rule::Text},
              {DBCNameATM, QStringLiteral("Bank Name"), Rule::Text},
              {TxtNumATM, QStringLiteral("Number"), Rule::Text},
              {TxtPin, QStringLiteral("Pin No"), Rule::Text},
              {TxtDetails, QStringLiteral("Details"), Rule::Text}});
    describe(m_lockers, QStringLiteral("lockers"), CmdLocker, FrameLocker, QStringLiteral("Bank Locker"),
                 DBListLocker, CmdSaveLocker, CmdCancelLocker, {});
    // What each kind does for the window's commands; the data controls are made by the
    // load step, which gives them to the descriptors.
    auto editButtons = [this](QPushButton *save, QPushButton *cancel, ui::DataGrid *list) {
        records::SetEditButtons(QStringLiteral("AddEdit"), TBank, save, cancel, list);
    };
    m_bank.add = [this] { RecAdd(); };
    m_bank.fill = [this] { RecEdit(); };
    m_bank.save = [this] { return RecSave(); };
    m_bank.cancel = [this] { RecCancel(); };
    m_bank.remove = [this] {
        RecDelete();
        return true;
    };
    m_bank.relayout = [this] { Gridsize(QStringLiteral("PersonName"), QStringLiteral("BankName")); };
    m_bank.editSteps = [this, editButtons] {
        EnableAddEditTools(false);
        editButtons(Cmdsave, cmdcancel, Grid1);
        UnLocked();
    };
    m_bank.viewItems = {QStringLiteral("person"), QStringLiteral("mbank"), QStringLiteral("subper"), QStringLiteral("subbank")};

    m_deposits.add = [this] {
        RecAddFD();
        FrameFD->setEnabled(true);
    };
    m_deposits.fill = [this] { RecEditFD(); };
    m_deposits.save = [this] { return RecSaveFD(); };
    m_deposits.cancel = [this] { RecCancelFD(); };
    m_deposits.remove = [this] {
        RecDeleteFD();
        return true;
    };
    m_deposits.relayout = [this] {
        Gridsetup(QStringLiteral("GridFD"), QStringLiteral("Person Name"), QStringLiteral("Name"), QStringLiteral("Amount"));
    };
    m_deposits.editSteps = [this, editButtons] {
        editButtons(CmdSaveFD, CmdCancelFD, GridFD);
        UnLocked();
    };
    m_deposits.viewItems = m_bank.viewItems;

    m_cards.add = [this] { RecAddCC(); };
    m_cards.fill = [this] { RecEditCC(); };
    m_cards.save = [this] { return RecSaveCC(); };
    m_cards.cancel = [this] { RecCancelCC(); };
    m_cards.remove = [this] {
        RecDeleteCC();
        return true;
    };
    m_cards.relayout = [this] {
        GridsizeCC(QStringLiteral("Person Name"), QStringLiteral("Type"), QStringLiteral("Number"));
    };
    m_cards.editSteps = [this] {
        TBank->setEnabled(false);
        EnableAddEditTools(false);
        CmdSaveCC->show();
        CmdCancelCC->show();
        FrameCC->setEnabled(true);
        GridCC->setEnabled(false);
        UnLocked();
    };
    m_cards.viewItems = {QStringLiteral("person"), QStringLiteral("mbank")};

    m_insurance.add = [this] {
        RecAddIns();
        FrameIns->setEnabled(true);
    };
    m_insurance.fill = [this] { RecEditIns(); };
    m_insurance.save = [this] { return RecSaveIns(); };
    m_insurance.cancel = [this] { RecCancelIns(); };
    m_insurance.remove = [this] {
        // The further rows selected in the list go only when the user said Yes.
        const QList<qint64> selected = records::selectedGridKeys(GridIns, QStringLiteral("ID"));
        const bool yes = RecDeleteIns();
        if (yes && DataLi->recordCount() > 0)
            records::deleteRecordsByKey(DataLi, QStringLiteral("ID"), selected);
        return yes;
    };
    m_insurance.relayout = [this] { GridsizeINS(); };
    m_insurance.editSteps = [this] {
        TBank->setEnabled(false);
        CmdSaveIns->show();
        CmdCancelIns->show();
        GridIns->setEnabled(false);
        FrameIns->setEnabled(true);
        FrameInsSub->setEnabled(true);
        EnableAddEditTools(false);
        UnLocked();
    };
    m_insurance.hidesViewTool = true;

    m_property.add = [this] { RecAddPR(); };
    m_property.fill = [this] { RecEditPR(); };
    m_property.save = [this] { return RecSavePR(); };
    m_property.cancel = [this] { RecCancelPR(); };
    m_property.remove = [this] {
        RecDelPR();
        return true;
    };
    m_property.relayout = [this] {
        GridsizePR(QStringLiteral("Location"), QStringLiteral("Area2"), QStringLiteral("Approx Value"));
    };
    m_property.editSteps = [this] {
        TBank->setEnabled(false);
        GridPR->setEnabled(false);
        FramePR->setEnabled(true);
        CmdSavePR->show();
        CmdCancelPR->show();
        UnLocked();
    };
    m_property.afterCancel = [this] {
        RestoreViewTools();
        CmdSavePR->hide();
        CmdCancelPR->hide();
    };
    m_property.viewItems = {QStringLiteral("location"), QStringLiteral("type")};

    m_incomeTax.add = [this] { RecAddIT(); };
    m_incomeTax.fill = [this] { RecEditIT(); };
    m_incomeTax.save = [this] { return RecSaveIT(); };
    m_incomeTax.cancel = [this] { RecCancelIT(); };
    m_incomeTax.remove = [this] {
        RecDeleteIT();
        return true;
    };
    m_incomeTax.editSteps = [this] {
        DBList2[0]->setEnabled(false);
        TBank->setEnabled(false);
        CmdSaveIT->show();
        CmdCancelIT->show();
        UnLocked();
    };
    m_incomeTax.viewItems = {QStringLiteral("person")};

    auto atmLayout = [this] {
        Gridsetup(QStringLiteral("GridATM"), QStringLiteral("Bank Name"), QStringLiteral("Person Name"), QString());
    };
    m_atm.add = [this] { RecAddAtm(); };
    m_atm.fill = [this] { RecEditAtm(); };
    m_atm.save = [this] { return RecSaveAtm(); };
    m_atm.cancel = [this] { RecCancelAtm(); };
    m_atm.remove = [this] {
        RecDelAtm();
        return true;
    };
    m_atm.relayout = [this] {
        Gridsetup(QStringLiteral("GridATM"), QStringLiteral("Person Name"), QStringLiteral("Bank Name"), QString());
    };
    m_atm.editSteps = [this] {
        TBank->setEnabled(false);
        CmdSaveATM->show();
        CmdCancelATM->show();
        GridAtm->setEnabled(false);
        UnLocked();
    };
    m_atm.afterSave = [this, atmLayout] {
        TBank->setEnabled(true);
        RestoreViewTools();
        atmLayout();
    };
    m_atm.afterCancel = m_atm.afterSave;
    m_atm.viewItems = {QStringLiteral("person"), QStringLiteral("mbank")};

    m_lockers.add = [this] { RecAddLocker(); };
    m_lockers.save = [this] { return RecSaveLocker(); };
    m_lockers.cancel = [this] { RecCancelLocker(); };
    m_lockers.remove = [this] {
        RecDelLocker();
        return true;
    };
    m_lockers.editSteps = [this] {
        const QListWidgetItem *item = List1->currentItem();
        m_lockerOldText = item && item->isSelected() ? item->text() : QString();
        TxtContents->setEditText(m_lockerOldText);
        TBank->setEnabled(false);
        CmdSaveLocker->show();
        CmdCancelLocker->show();
        DBListLocker->setEnabled(false);
        TxtContents->show();
        UnLocked();
    };
    m_lockers.afterSave = [this] { TxtContents->hide(); };
    m_lockers.afterCancel = [this] {
        RestoreViewTools();
        TxtContents->hide();
    };
    m_lockers.checksEmpty = false;
    m_lockers.hidesViewTool = true;

    // The data controls are made by the load step; the descriptors take them there.
    m_toolbarOrder = {&m_bank, &m_deposits, &m_cards, &m_insurance, &m_property, &m_incomeTax, &m_atm, &m_lockers};
    m_editOrder = {&m_bank, &m_deposits, &m_cards, &m_insurance, &m_property, &m_incomeTax, &m_lockers, &m_atm};
    m_viewOrder = {&m_cards, &m_bank, &m_deposits, &m_incomeTax, &m_property, &m_insurance, &m_atm, &m_lockers};
}

void Bank1::Gridsetup(const QString &GrdName, QString A1, QString A2, QString A3)
{
    ui::DataGrid *grid = GrdName == QLatin1String("GridFD") ? GridFD : GrdName == QLatin1String("GridATM") ? GridAtm : nullptr;
    if (!grid || grid->Cols() < 2)
        return;
    const bool deposits = grid == GridFD;
    const QStringList keys = deposits ? QStringList{A1, A2, A3} : QStringList{A1, A2};
    for (const QString &key : keys)
        if (grid->ColIndex(key) < 0)
            return;  // a failing step ends the layout
    for (int c = 1; c < grid->Cols(); ++c)
        grid->setColHidden(c, true);
    for (const QString &key : keys)
        grid->setColHidden(grid->ColIndex(key), false);
    grid->setRedraw(false);
    for (int i = 0; i < keys.size(); ++i)
        grid->setColPosition(grid->ColIndex(keys[i]), i + 1);
    grid->setRedraw(true);
    if (deposits) {
        if (A1 == QLatin1String("Name"))
            A1 = QStringLiteral("Bank Name");
        if (A2 == QLatin1String("Name"))
            A2 = QStringLiteral("Bank Name");
        grid->setFormatString(QStringLiteral("|") + A1 + QStringLiteral("           | ") + A2
                              + QStringLiteral("             |  ") + A3 + QStringLiteral("|"));
        grid->setColWidth(0, 0);
    } else {
        grid->setFormatString(QStringLiteral("|") + A1 + QStringLiteral("  | ") + A2 + QStringLiteral("      |"));
        grid->setColWidth(0, 0);
        grid->setColWidth(grid->ColIndex(QStringLiteral("Bank Name")), 3000);
        grid->setColWidth(grid->ColIndex(QStringLiteral("Person Name")), 2500);
    }
}

// ----- pickers -----

void Bank1::DBCPersonName_GotFocus()
{
    loadPersonList(DBCPersonName);
}

void Bank1::DBCName_GotFocus()
{
    loadBankList(DBCName, false);
}

void Bank1::DBCPersonNameFD_GotFocus()
{
    loadPersonList(DBCPersonNameFD);
}

void Bank1::DBCNameFD_GotFocus()
{
    loadBankList(DBCNameFD, false);
}

void Bank1::DBCPersonNameCC_Click()
{
    loadPersonList(DBCPersonNameCC);
}

void Bank1::DBCType_GotFocus()
{
    loadPicker(DBCType, QStringLiteral("select distinct VALUE from PDB_COMMON where [ID]='CType' or [ID]='Ctype'"));
}

void Bank1::DBCNameCC_GotFocus()
{
    loadBankList(DBCNameCC, false);
}

void Bank1::DBCPersonNameIns_Click()
{
    loadPersonList(DBCPersonNameIns);
}

void Bank1::dbcins_GotFocus()
{
    loadPicker(dbcins, records::NationalDateFormat
                           ? QStringLiteral("select * from PDB_COMMON where [ID]='Iname' order by [VALUE] ")
                           : QStringLiteral("select * from PDB_COMMON where [ID]='Iname' and [NATIONAL]='C' order by [VALUE] "));
}

void Bank1::CmbType_GotFocus()
{
    loadPicker(CmbType, QStringLiteral("select * from PDB_COMMON where [ID]='LandType' order by VALUE"));
}

void Bank1::DBCNameATM_GotFocus()
{
    loadBankList(DBCNameATM, true);
}

void Bank1::DBCPersonNameATM_GotFocus()
{
    loadPersonList(DBCPersonNameATM);
}

void Bank1::DBListLocker_GotFocus()
{
    loadPicker(DBListLocker, QStringLiteral("select distinct BANKNAME from PDA_BANK order by BANKNAME"));
}

void Bank1::DBList2_GotFocus(int index)
{
    if (index != 0)
        return;
    loadPersonList(DBList2[0]);
    DBCPersonNameIT->refill();
}

// ----- the periods -----

void Bank1::Combo4_Click()
{
    maturityFromPeriod();
}

void Bank1::Combo3_Click()
{
    expiryFromYears();
}

void Bank1::Combo5_Click()
{
    insuranceExpiryFromYears();
}

void Bank1::maturityFromPeriod()
{
    const QDate issue = FdCmb1[0]->value();
    if (!issue.isValid())
        return;
    const int months = qRound(records::numericValue(Combo4->currentText()));
    FdCmb1[1]->setValue(text::addCalendarMonths(issue, months));
}

void Bank1::expiryFromYears()
{
    const QDate issue = SSDateCombo1->value();
    if (!issue.isValid())
        return;
    const int years = qRound(records::numericValue(Combo3->currentText()));
    SSDateCombo14->setValue(text::addCalendarYears(issue, years));
}

void Bank1::insuranceExpiryFromYears()
{
    const QDate issue = InsDate1->value();
    if (!issue.isValid())
        return;
    const int years = int(records::numericValue(Combo5->currentText()));
    InsDate2->setValue(text::addCalendarYears(issue, years));
}
