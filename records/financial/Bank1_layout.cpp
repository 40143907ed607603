// The window's controls, laid out as described (twips), and the wiring of their events.
#include "Bank1.h"

#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/DateBox.h"
#include "common/ui/Icons.h"
#include "common/ui/KeyPad.h"
#include "common/ui/KeyPressFilter.h"
#include "common/ui/MaskedBox.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "records/engine/FieldRules.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

namespace {

template <typename W>
W *make(QWidget *parent, const char *name)
{
    auto *w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

void place(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(ui::twipsRect(left, top, width, height));
}

QFrame *frame(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    auto *f = make<QFrame>(parent, name);
    place(f, left, top, width, height);
    return f;
}

QPushButton *iconButton(QWidget *parent, const char *name, const char *icon, const char *tip)
{
    auto *b = make<QPushButton>(parent, name);
    b->setIcon(ui::themeIcon(QString::fromLatin1(icon)));
    b->setToolTip(QString::fromLatin1(tip));
    b->setFixedSize(ui::twipsSize(480, 480));
    return b;
}

QLineEdit *lineEdit(QWidget *parent, const char *name, int maxLength = 0)
{
    auto *e = make<QLineEdit>(parent, name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

// A box of several lines that takes at most maxLength characters.
QPlainTextEdit *notes(QWidget *parent, const char *name, int maxLength)
{
    auto *e = make<QPlainTextEdit>(parent, name);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    e->setMaximumHeight(ui::twipsToPixels(700));
    if (maxLength > 0) {
        QObject::connect(e, &QPlainTextEdit::textChanged, e, [e, maxLength] {
            const QString t = e->toPlainText();
            if (t.size() > maxLength) {
                const QSignalBlocker block(e);
                e->setPlainText(t.left(maxLength));
                e->moveCursor(QTextCursor::End);
            }
        });
    }
    return e;
}

QComboBox *choiceList(QWidget *parent, const char *name, const QStringList &entries)
{
    auto *c = make<QComboBox>(parent, name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(entries);
    c->setCurrentIndex(-1);
    return c;
}

ui::DataGrid *grid(QWidget *parent, const char *name)
{
    auto *g = make<ui::DataGrid>(parent, name);
    g->setSelectionMode(ui::DataGrid::flexSelectionByRow);
    return g;
}

// The Save and Cancel buttons of a panel, side by side, hidden in view mode.
QHBoxLayout *saveCancel(QPushButton *save, QPushButton *cancel)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(save);
    row->addWidget(cancel);
    save->hide();
    cancel->hide();
    return row;
}

}  // namespace

void Bank1::buildWindow()
{
    setObjectName(QStringLiteral("Bank1"));
    setWindowTitle(QStringLiteral("Financial Record"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(ui::twipsSize(14775, 9240));

    SSSplash1 = make<QWidget>(this, "SSSplash1");
    SSSplash1->setGeometry(rect());
    SSSplash1->setAutoFillBackground(true);
    QPalette back = SSSplash1->palette();
    back.setColor(QPalette::Window, ui::colorFromOle(0x0097AEA6));
    SSSplash1->setPalette(back);

    Label18 = make<QLabel>(SSSplash1, "Label18");
    Label18->setText(QStringLiteral("Financial Record"));
    QFont title(QStringLiteral("Bookman Old Style"));
    title.setPointSizeF(11.25);
    title.setBold(true);
    Label18->setFont(title);
    Label18->setStyleSheet(QStringLiteral("color: white"));
    place(Label18, 4695, 390, 3000, 330);

    SSFrame2 = frame(SSSplash1, "SSFrame2", 3720, 840, 8300, 555);
    TBank = new ui::ToolBars(QStringLiteral("TBank"), SSFrame2);
    TBank->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto *toolbarRow = new QHBoxLayout(SSFrame2);
    toolbarRow->setContentsMargins(0, 0, 0, 0);
    toolbarRow->addWidget(TBank);

    SSCommand2 = make<QPushButton>(SSSplash1, "SSCommand2");
    SSCommand2->setIcon(ui::themeIcon(QStringLiteral("window-close")));
    SSCommand2->setToolTip(QStringLiteral("Close"));
    place(SSCommand2, 8865, 375, 405, 420);

    LblView = make<QLabel>(SSSplash1, "LblView");
    LblView->setText(QStringLiteral("View Mode"));
    QFont mode(QStringLiteral("MS Sans Serif"));
    mode.setPointSize(12);
    mode.setBold(true);
    LblView->setFont(mode);
    QPalette white = LblView->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    LblView->setPalette(white);
    place(LblView, 12200, 885, 2400, 360);

    SbPic = make<QPushButton>(SSSplash1, "SbPic");
    SbPic->setIcon(ui::themeIcon(QStringLiteral("wallet-open")));
    SbPic->setFlat(true);
    place(SbPic, 1455, 1725, 600, 600);
    LblCap = make<QLabel>(SSSplash1, "LblCap");
    LblCap->setText(QStringLiteral("Bank"));
    QFont caption(QStringLiteral("Comic Sans MS"));
    caption.setPointSizeF(11.25);
    caption.setBold(true);
    LblCap->setFont(caption);
    place(LblCap, 435, 2400, 2700, 400);
    LblCap->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    const struct {
        QPushButton **button;
        const char *name;
        const char *caption;
        const char *icon;
    } kinds[] = {
        {&CmdBank, "CmdBank", "Bank", "wallet-open"},
        {&CmdFD, "CmdFD", "Fixed Deposits", "office-chart-line"},
        {&CmdCC, "CmdCC", "Credit Card", "x-office-address-book"},
        {&CmdAtm, "CmdAtm", "ATM Card", "x-office-address-book"},
        {&CmdLocker, "CmdLocker", "Bank Locker", "folder"},
        {&CmdLI, "CmdLI", "Life Insurance", "help-about"},
        {&CmdIT, "CmdIT", "Income Tax", "accessories-calculator"},
        {&CmdProperty, "CmdProperty", "Property", "user-home"},
    };
    for (int i = 0; i < 8; ++i) {
        QPushButton *b = make<QPushButton>(SSSplash1, kinds[i].name);
        b->setText(QString::fromLatin1(kinds[i].caption));
        b->setIcon(ui::themeIcon(QString::fromLatin1(kinds[i].icon)));
        place(b, 435 + i * 60, 3255 + i * 741, i == 1 ? 1860 : 1875, 465);
        b->setMouseTracking(true);
        *kinds[i].button = b;
    }

    SSFrame1 = frame(SSSplash1, "SSFrame1", 3300, 1740, 15, 6300);

    Frame3 = frame(SSSplash1, "Frame3", 3300, 1740, 10815, 4095);
    Frame2 = frame(SSSplash1, "Frame2", 3300, 1740, 10815, 4095);
    Frame5 = frame(SSSplash1, "Frame5", 3300, 1740, 10815, 4095);
    Frame7 = frame(SSSplash1, "Frame7", 3300, 1740, 10815, 4095);
    FrameLocker = frame(SSSplash1, "FrameLocker", 3300, 1740, 10815, 4095);
    Frame6 = frame(SSSplash1, "Frame6", 3300, 1740, 10815, 4095);
    FrameIT = frame(SSSplash1, "FrameIT", 3300, 1740, 10815, 4095);
    Frame8 = frame(SSSplash1, "Frame8", 3300, 1740, 10815, 4095);
    for (QFrame *f : {Frame3, Frame2, Frame5, Frame7, FrameLocker, Frame6, FrameIT, Frame8}) {
        f->setAutoFillBackground(true);
        QPalette p = f->palette();
        p.setColor(QPalette::Window, ui::colorFromOle(f == Frame6 ? 0x00A4BDB0 : 0x00404040));
        p.setColor(QPalette::WindowText, Qt::white);
        f->setPalette(p);
        f->setVisible(f == Frame3);
    }
    Frame1 = frame(Frame3, "Frame1", 5800, 150, 4900, 3800);

    FrameUp = frame(SSSplash1, "FrameUp", 3300, 5935, 10815, 2200);
    FrameUp->setFrameShape(QFrame::StyledPanel);
    FrameUp->hide();
    FrameInsSub = frame(FrameUp, "FrameInsSub", 60, 60, 10200, 2080);
    FrameInsSub->setAutoFillBackground(true);
    QPalette insBack = FrameInsSub->palette();
    insBack.setColor(QPalette::Window, ui::colorFromOle(0x00AEEF98));
    FrameInsSub->setPalette(insBack);
    FrameInsSub->hide();
    FramePRSub = frame(FrameUp, "FramePRSub", 60, 60, 10200, 2080);
    auto *prSubText = new QLabel(QStringLiteral("Property Record"), FramePRSub);
    prSubText->setGeometry(FramePRSub->rect().adjusted(8, 8, -8, -8));
    prSubText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FramePRSub->hide();
    Back = make<QPushButton>(FrameUp, "Back");
    Back->setIcon(ui::themeIcon(QStringLiteral("go-up")));
    Back->setToolTip(QStringLiteral("Back"));
    place(Back, 10320, 60, 420, 420);
    cmdCnt = make<QPushButton>(SSSplash1, "cmdCnt");
    cmdCnt->setText(QStringLiteral("Details"));
    cmdCnt->hide();

    SSCommand3 = make<QPushButton>(SSSplash1, "SSCommand3");
    SSCommand3->setIcon(ui::themeIcon(QStringLiteral("help-browser")));
    place(SSCommand3, 3075, 8445, 360, 360);

    KeyPad1 = make<ui::KeyPad>(SSSplash1, "KeyPad1");
    place(KeyPad1, 12180, 1185, 1900, 1800);

    lblUsername = make<QLabel>(SSSplash1, "lblUsername");
    lblUsername->setText(QStringLiteral("UserName"));
    place(lblUsername, 8130, 8340, 2300, 300);
    Label11 = make<QLabel>(SSSplash1, "Label11");
    Label11->setText(QStringLiteral("Total"));
    place(Label11, 10605, 8190, 500, 300);
    Label12 = make<QLabel>(SSSplash1, "Label12");
    Label12->setText(QStringLiteral("Edit "));
    Label12->setStyleSheet(QStringLiteral("color: white; background: red; font-weight: bold"));
    place(Label12, 11040, 8145, 600, 300);
    Label12->hide();

    // The fixed choice lists of several kinds.
    Combo2 = choiceList(nullptr, "Combo2", {});
    Combo3 = choiceList(nullptr, "Combo3", {});
    Combo4 = choiceList(nullptr, "Combo4", {});
    Combo5 = choiceList(nullptr, "Combo5", {});

    buildBankPanel();
    buildDepositPanel();
    buildCardPanel();
    buildAtmPanel();
    buildLockerPanel();
    buildInsurancePanel();
    buildPropertyPanel();
    buildIncomeTaxPanel();
    buildPolicyTabs();
    buildToolbar();
    buildMenu();
    // The tab sets stand on the dark kind frames but keep the light look of their own.
    QPalette light;
    const QPalette system = QApplication::palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            light.setColor(group, role, system.color(group, role));
    for (QTabWidget *tabs : findChildren<QTabWidget *>())
        tabs->setPalette(light);
}

void Bank1::buildBankPanel()
{
    Grid1 = grid(Frame3, "Grid1");
    place(Grid1, 100, 150, 5600, 3800);
    auto *form = new QFormLayout(Frame1);
    DBCPersonName = make<ui::DataCombo>(Frame1, "DBCPersonName");
    DBCName = make<ui::DataCombo>(Frame1, "DBCName");
    TxtAccount = lineEdit(Frame1, "TxtAccount", 20);
    sscmb1 = make<ui::DateBox>(Frame1, "sscmb1");
    TxtBid = make<ui::MaskedBox>(Frame1, "TxtBid");
    TxtBid->setMaxLength(20);
    txtamt = lineEdit(Frame1, "txtamt");
    form->addRow(QStringLiteral("Person Name"), DBCPersonName);
    form->addRow(QStringLiteral("Bank Name"), DBCName);
    form->addRow(QStringLiteral("Bank A/c No"), TxtAccount);
    form->addRow(QStringLiteral("Opening Date"), sscmb1);
    form->addRow(QStringLiteral("Internet Password"), TxtBid);
    form->addRow(QStringLiteral("Amount"), txtamt);
    Cmdsave = iconButton(Frame1, "Cmdsave", "document-save", "Save");
    cmdcancel = iconButton(Frame1, "cmdcancel", "dialog-cancel", "Cancel");
    form->addRow(saveCancel(Cmdsave, cmdcancel));
}

void Bank1::buildDepositPanel()
{
    GridFD = grid(Frame2, "GridFD");
    place(GridFD, 100, 150, 5600, 3800);
    TabFD = make<QTabWidget>(Frame2, "TabFD");
    place(TabFD, 5800, 150, 4900, 3800);
    FrameFD = make<QFrame>(nullptr, "FrameFD");
    FrameFDDetail = make<QFrame>(nullptr, "FrameFDDetail");
    TabFD->addTab(FrameFD, QStringLiteral("Main"));
    TabFD->addTab(FrameFDDetail, QStringLiteral("Detail"));
    // A small sub-frame of the deposit frame that the details steps hide; nothing shows it.
    FrameFDSub = frame(Frame2, "FrameFDSub", 5800, 3960, 600, 100);
    FrameFDSub->hide();

    auto *main = new QFormLayout(FrameFD);
    DBCPersonNameFD = make<ui::DataCombo>(FrameFD, "DBCPersonNameFD");
    DBCNameFD = make<ui::DataCombo>(FrameFD, "DBCNameFD");
    TxtAmount = choiceList(FrameFD, "TxtAmount", {});
    FdCmb1 = {make<ui::DateBox>(FrameFD, "FdCmb1_0"), make<ui::DateBox>(FrameFD, "FdCmb1_1")};
    Combo4->setParent(FrameFD);
    auto *issue = new QHBoxLayout;
    issue->addWidget(FdCmb1[0], 1);
    issue->addWidget(Combo4);
    main->addRow(QStringLiteral("Person "), DBCPersonNameFD);
    main->addRow(QStringLiteral("Bank Name"), DBCNameFD);
    main->addRow(QStringLiteral("Amount"), TxtAmount);
    main->addRow(new QLabel(QStringLiteral("Date"), FrameFD));
    main->addRow(QStringLiteral("Issue"), issue);
    main->addRow(QStringLiteral("Expiry/(Maturity)"), FdCmb1[1]);
    CmdSaveFD = iconButton(FrameFD, "CmdSaveFD", "document-save", "Save");
    CmdCancelFD = iconButton(FrameFD, "CmdCancelFD", "dialog-cancel", "Cancel");
    main->addRow(saveCancel(CmdSaveFD, CmdCancelFD));

    auto *detail = new QFormLayout(FrameFDDetail);
    txtnumber = choiceList(FrameFDDetail, "txtnumber", {});
    Text1 = lineEdit(FrameFDDetail, "Text1");
    TxtRemark = notes(FrameFDDetail, "TxtRemark", 50);
    detail->addRow(QStringLiteral("Interest Rate"), txtnumber);
    detail->addRow(QStringLiteral("Number"), Text1);
    detail->addRow(QStringLiteral("Note"), TxtRemark);
}

void Bank1::buildCardPanel()
{
    GridCC = grid(Frame5, "GridCC");
    place(GridCC, 100, 150, 5600, 3800);
    CmdRevealCC = make<QPushButton>(Frame5, "CmdRevealCC");
    CmdRevealCC->setIcon(ui::themeIcon(QStringLiteral("view-visible")));
    CmdRevealCC->setToolTip(QStringLiteral("Show card numbers"));
    CmdRevealCC->setCheckable(true);
    place(CmdRevealCC, 5300, 160, 360, 300);
    auto *tabs = make<QTabWidget>(Frame5, "TabCC");
    place(tabs, 5800, 150, 4900, 3800);
    FrameCC = make<QFrame>(nullptr, "FrameCC");
    FrameCCDetail = make<QFrame>(nullptr, "FrameCCDetail");
    tabs->addTab(FrameCC, QStringLiteral("Main"));
    tabs->addTab(FrameCCDetail, QStringLiteral("Detail"));

    auto *main = new QFormLayout(FrameCC);
    DBCPersonNameCC = make<ui::DataCombo>(FrameCC, "DBCPersonNameCC");
    DBCType = make<ui::DataCombo>(FrameCC, "DBCType");
    TxtNumberC = make<ui::MaskedBox>(FrameCC, "TxtNumberC");
    QFont bookman(QStringLiteral("Bookman Old Style"));
    bookman.setBold(true);
    TxtNumberC->setFont(bookman);
    SSDateCombo1 = make<ui::DateBox>(FrameCC, "SSDateCombo1");
    SSDateCombo14 = make<ui::DateBox>(FrameCC, "SSDateCombo14");
    Combo3->setParent(FrameCC);
    auto *issue = new QHBoxLayout;
    issue->addWidget(SSDateCombo1, 1);
    issue->addWidget(Combo3);
    main->addRow(QStringLiteral("Person Name"), DBCPersonNameCC);
    main->addRow(QStringLiteral("Card Type"), DBCType);
    main->addRow(QStringLiteral("Card Number"), TxtNumberC);
    main->addRow(new QLabel(QStringLiteral("Date "), FrameCC));
    main->addRow(QStringLiteral("Issue"), issue);
    main->addRow(QStringLiteral("Expiry/(Renewal)"), SSDateCombo14);
    CmdSaveCC = iconButton(FrameCC, "CmdSaveCC", "document-save", "Save");
    CmdCancelCC = iconButton(FrameCC, "CmdCancelCC", "dialog-cancel", "Cancel");
    main->addRow(saveCancel(CmdSaveCC, CmdCancelCC));

    auto *detail = new QFormLayout(FrameCCDetail);
    DBCNameCC = make<ui::DataCombo>(FrameCCDetail, "DBCNameCC");
    Text2 = notes(FrameCCDetail, "Text2", 50);
    detail->addRow(QStringLiteral("Bank Name"), DBCNameCC);
    detail->addRow(QStringLiteral("Note"), Text2);
}

void Bank1::buildAtmPanel()
{
    GridAtm = grid(Frame7, "GridAtm");
    place(GridAtm, 100, 150, 5600, 3800);
    FrameATM = frame(Frame7, "FrameATM", 5800, 150, 4900, 3800);
    auto *form = new QFormLayout(FrameATM);
    DBCPersonNameATM = make<ui::DataCombo>(FrameATM, "DBCPersonNameATM");
    DBCNameATM = make<ui::DataCombo>(FrameATM, "DBCNameATM");
    TxtNumATM = make<ui::MaskedBox>(FrameATM, "TxtNumATM");
    TxtNumATM->setMaxLength(20);
    TxtPin = make<ui::MaskedBox>(FrameATM, "TxtPin");
    TxtPin->setMaxLength(6);
    TxtDetails = notes(FrameATM, "TxtDetails", 20);
    form->addRow(QStringLiteral("Person Name"), DBCPersonNameATM);
    form->addRow(QStringLiteral("Bank Name"), DBCNameATM);
    form->addRow(QStringLiteral("Number"), TxtNumATM);
    form->addRow(QStringLiteral("PIN Number"), TxtPin);
    form->addRow(QStringLiteral("Note"), TxtDetails);
    CmdSaveATM = iconButton(FrameATM, "CmdSaveATM", "document-save", "Save");
    CmdCancelATM = iconButton(FrameATM, "CmdCancelATM", "dialog-cancel", "Cancel");
    form->addRow(saveCancel(CmdSaveATM, CmdCancelATM));
}

void Bank1::buildLockerPanel()
{
    auto *bankLabel = new QLabel(QStringLiteral("Bank Name"), FrameLocker);
    place(bankLabel, 100, 100, 3500, 300);
    DBListLocker = make<ui::DataList>(FrameLocker, "DBListLocker");
    place(DBListLocker, 100, 420, 3500, 3500);
    auto *contentsLabel = new QLabel(QStringLiteral("Contents"), FrameLocker);
    place(contentsLabel, 6900, 100, 3700, 300);
    List1 = make<QListWidget>(FrameLocker, "List1");
    place(List1, 6900, 420, 3700, 3500);
    TxtContents = choiceList(FrameLocker, "TxtContents",
                             {QStringLiteral("Cash"), QStringLiteral("Jewellery"), QStringLiteral("Documents")});
    place(TxtContents, 3750, 1200, 3000, 330);
    TxtContents->hide();
    CmdSaveLocker = iconButton(FrameLocker, "CmdSaveLocker", "document-save", "Save");
    CmdCancelLocker = iconButton(FrameLocker, "CmdCancelLocker", "dialog-cancel", "Cancel");
    CmdSaveLocker->move(ui::twipsToPixels(4700), ui::twipsToPixels(1700));
    CmdCancelLocker->move(ui::twipsToPixels(5300), ui::twipsToPixels(1700));
    CmdSaveLocker->hide();
    CmdCancelLocker->hide();
}

void Bank1::buildInsurancePanel()
{
    GridIns = grid(Frame6, "GridIns");
    place(GridIns, 100, 150, 5600, 3800);
    FrameIns = frame(Frame6, "FrameIns", 5800, 150, 4900, 3800);
    auto *form = new QFormLayout(FrameIns);
    DBCPersonNameIns = make<ui::DataCombo>(FrameIns, "DBCPersonNameIns");
    dbcins = make<ui::DataCombo>(FrameIns, "dbcins");
    InsDate1 = make<ui::DateBox>(FrameIns, "InsDate1");
    InsDate2 = make<ui::DateBox>(FrameIns, "InsDate2");
    SSCMB3 = make<ui::DateBox>(FrameIns, "SSCMB3");
    Combo5->setParent(FrameIns);
    KeyPad2 = make<ui::KeyPad>(FrameIns, "KeyPad2");
    auto *issue = new QHBoxLayout;
    issue->addWidget(InsDate1, 1);
    issue->addWidget(Combo5);
    form->addRow(QStringLiteral(" Person Name"), DBCPersonNameIns);
    form->addRow(QStringLiteral("Company"), dbcins);
    form->addRow(QStringLiteral("Issue "), issue);
    form->addRow(QStringLiteral("Expiry/(Maturity)"), InsDate2);
    form->addRow(QStringLiteral("Due"), SSCMB3);
    form->addRow(QStringLiteral("Amount"), KeyPad2);
    CmdSaveIns = iconButton(FrameIns, "CmdSaveIns", "document-save", "Save");
    CmdCancelIns = iconButton(FrameIns, "CmdCancelIns", "dialog-cancel", "Cancel");
    form->addRow(saveCancel(CmdSaveIns, CmdCancelIns));

    auto *sub = new QHBoxLayout(FrameInsSub);
    auto *fields = new QFormLayout;
    txtAgent = lineEdit(FrameInsSub, "txtAgent");
    txtpolicy = lineEdit(FrameInsSub, "txtpolicy");
    txtpremium = lineEdit(FrameInsSub, "txtpremium");
    SSDTLDP = make<ui::DateBox>(FrameInsSub, "SSDTLDP");
    SSDTNDUE = make<ui::DateBox>(FrameInsSub, "SSDTNDUE");
    Combo2->setParent(FrameInsSub);
    auto *interval = new QHBoxLayout;
    interval->addWidget(Combo2);
    interval->addWidget(new QLabel(QStringLiteral("Month(s)"), FrameInsSub));
    Check1 = make<QCheckBox>(FrameInsSub, "Check1");
    Check1->setText(QStringLiteral("Update to Scheduler"));
    fields->addRow(QStringLiteral("Agent"), txtAgent);
    fields->addRow(QStringLiteral("Policy"), txtpolicy);
    fields->addRow(QStringLiteral("Premium"), txtpremium);
    fields->addRow(QStringLiteral("Last Deposit"), SSDTLDP);
    fields->addRow(QStringLiteral("Next Due"), SSDTNDUE);
    fields->addRow(QStringLiteral("Payment Type   :  After Every "), interval);
    fields->addRow(Check1);
    sub->addLayout(fields, 1);
    auto *payments = new QVBoxLayout;
    auto *paymentHead = new QHBoxLayout;
    CmdAdd = make<QPushButton>(FrameInsSub, "CmdAdd");
    CmdAdd->setIcon(ui::themeIcon(QStringLiteral("list-add")));
    CmdAdd->setToolTip(QStringLiteral("Add"));
    CmdAdd->setFixedSize(ui::twipsSize(360, 315));
    paymentHead->addWidget(CmdAdd);
    paymentHead->addWidget(new QLabel(QStringLiteral("Payment List"), FrameInsSub), 1);
    VSFlexGrid1 = grid(FrameInsSub, "VSFlexGrid1");
    payments->addLayout(paymentHead);
    payments->addWidget(VSFlexGrid1, 1);
    sub->addLayout(payments, 1);
}

void Bank1::buildPropertyPanel()
{
    GridPR = grid(Frame8, "GridPR");
    GridPR->setFixedRows(2);
    place(GridPR, 100, 150, 5600, 3800);
    LblExpiry = make<QLabel>(GridPR, "LblExpiry");
    LblExpiry->setText(QStringLiteral("Sq.Yard"));
    LblExpiry->setStyleSheet(QStringLiteral("color: #C000C0; font-weight: bold; background: transparent"));
    LblExpiry->hide();
    TabPR = make<QTabWidget>(Frame8, "TabPR");
    place(TabPR, 5800, 150, 4400, 3800);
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
}

void Bank1::buildIncomeTaxPanel()
{
    DBList2 = {make<ui::DataList>(FrameIT, "DBList2_0"), nullptr};
    place(DBList2[0], 100, 150, 3000, 3800);
    TabIT = make<QTabWidget>(FrameIT, "TabIT");
    place(TabIT, 3300, 150, 7400, 3800);
    auto *main = make<QFrame>(nullptr, "FrameITMain");
    auto *detail = make<QFrame>(nullptr, "FrameITDetail");
    TabIT->addTab(main, QStringLiteral("Main"));
    TabIT->addTab(detail, QStringLiteral("Detail"));
    auto *form = new QFormLayout(main);
    DBCPersonNameIT = make<ui::DataCombo>(main, "DBCPersonNameIT");
    TPanNo = lineEdit(main, "TPanNo", 20);
    TxtRemarkIT = notes(main, "TxtRemarkIT", 50);
    TxtIt = lineEdit(main, "TxtIt");
    TxtIt->setText(QStringLiteral("Text3"));
    TxtIt->hide();
    form->addRow(QStringLiteral("Person Name"), DBCPersonNameIT);
    form->addRow(QStringLiteral("Tax No."), TPanNo);
    form->addRow(QStringLiteral("Note"), TxtRemarkIT);
    CmdSaveIT = iconButton(main, "CmdSaveIT", "document-save", "Save");
    CmdCancelIT = iconButton(main, "CmdCancelIT", "dialog-cancel", "Cancel");
    form->addRow(saveCancel(CmdSaveIT, CmdCancelIT));
    auto *incomes = new QVBoxLayout(detail);
    CmdAddIT = make<QPushButton>(detail, "CmdAddIT");
    CmdAddIT->setText(QStringLiteral("Add"));
    GridIncome = make<ui::DataGrid>(detail, "GridIncome");
    GridIncome->setEditable(ui::DataGrid::flexEDKbdMouse);
    GridIncome->hide();
    incomes->addWidget(CmdAddIT, 0, Qt::AlignLeft);
    incomes->addWidget(GridIncome, 1);
}

void Bank1::buildPolicyTabs()
{
    SSActiveTabs1 = make<QWidget>(SSSplash1, "SSActiveTabs1");
    place(SSActiveTabs1, 3300, 1740, 11040, 4185);
    SSActiveTabs1->hide();
    DBList2[1] = make<ui::DataList>(SSActiveTabs1, "DBList2_1");
    place(DBList2[1], 0, 360, 1515, 1260);
    PolicyTabs = make<QTabWidget>(SSActiveTabs1, "PolicyTabs");
    place(PolicyTabs, 1600, 0, 9440, 4185);
    SSActiveTabPanel1 = make<QWidget>(nullptr, "SSActiveTabPanel1");
    SSActiveTabPanel2 = make<QWidget>(nullptr, "SSActiveTabPanel2");
    PolicyTabs->addTab(SSActiveTabPanel1, QStringLiteral("Policy Details"));
    PolicyTabs->addTab(SSActiveTabPanel2, QStringLiteral("Payment Details"));

    GrdPolicy = grid(SSActiveTabPanel1, "GrdPolicy");
    place(GrdPolicy, 0, 0, 9285, 3240);
    Date1 = make<ui::DateBox>(GrdPolicy, "Date1");
    Date2 = make<ui::DateBox>(GrdPolicy, "Date2");
    Date1->hide();
    Date2->hide();
    PolicySave = iconButton(SSActiveTabPanel1, "PolicySave", "document-save", "Save");
    PolicyCancel = iconButton(SSActiveTabPanel1, "PolicyCancel", "dialog-cancel", "Cancel");
    PolicySave->move(ui::twipsToPixels(8280), ui::twipsToPixels(3280));
    PolicyCancel->move(ui::twipsToPixels(8790), ui::twipsToPixels(3280));
    PolicySave->hide();
    PolicyCancel->hide();

    PaymentAdd = make<QPushButton>(SSActiveTabPanel2, "PaymentAdd");
    PaymentAdd->setIcon(ui::themeIcon(QStringLiteral("list-add")));
    PaymentAdd->setToolTip(QStringLiteral("Add"));
    PaymentEdit = make<QPushButton>(SSActiveTabPanel2, "PaymentEdit");
    PaymentEdit->setIcon(ui::themeIcon(QStringLiteral("document-edit")));
    PaymentEdit->setToolTip(QStringLiteral("Edit"));
    place(PaymentAdd, 0, 0, 420, 420);
    place(PaymentEdit, 480, 0, 420, 420);
    VSFlexGrid2 = grid(SSActiveTabPanel2, "VSFlexGrid2");
    place(VSFlexGrid2, 0, 480, 3030, 2910);
    GrdPayment = grid(SSActiveTabPanel2, "GrdPayment");
    place(GrdPayment, 3100, 0, 4605, 2925);
    Date3 = make<ui::DateBox>(GrdPayment, "Date3");
    Date4 = make<ui::DateBox>(GrdPayment, "Date4");
    Date3->hide();
    Date4->hide();
    PaymentSave = iconButton(SSActiveTabPanel2, "PaymentSave", "document-save", "Save");
    PaymentCancel = iconButton(SSActiveTabPanel2, "PaymentCancel", "dialog-cancel", "Cancel");
    PaymentSave->move(ui::twipsToPixels(7800), ui::twipsToPixels(2440));
    PaymentCancel->move(ui::twipsToPixels(8350), ui::twipsToPixels(2440));
    PaymentSave->hide();
    PaymentCancel->hide();
    Label9 = make<QLabel>(SSActiveTabPanel2, "Label9");
    Label9->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    place(Label9, 3100, 3000, 4605, 300);
}

void Bank1::buildToolbar()
{
    auto tool = [this](const char *id, const char *caption, const char *icon, const char *tip) {
        return TBank->addTool(QString::fromLatin1(id), QString::fromLatin1(caption),
                              ui::themeIcon(QString::fromLatin1(icon)), QString::fromLatin1(tip));
    };
    tool("Add", "Add", "list-add", "Add(Ctrl+A)")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    tool("DAdd", "DAdd", "list-add", "Add")->setVisible(false);
    tool("Edit", "Edit", "document-edit", "Edit(Ctrl+E)")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    tool("DEdit", "DEdit", "document-edit", "Edit")->setVisible(false);
    tool("Del", "Delete", "edit-delete", "Delete(Delete)")->setShortcut(QKeySequence(Qt::Key_Delete));
    TBank->addSeparator();
    // Drop-down tools: the tool itself is a command, its arrow opens its menu.
    for (const auto &[id, caption, icon] : {std::tuple{"DD_Function", "Function", "system-run"},
                                            std::tuple{"DD_View", "View", "view-list-details"}}) {
        QAction *a = TBank->addMenuTool(QString::fromLatin1(id), QString::fromLatin1(caption),
                                        ui::themeIcon(QString::fromLatin1(icon)));
        if (auto *button = qobject_cast<QToolButton *>(TBank->widgetForAction(a)))
            button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    TBank->addMenuItem(QStringLiteral("DD_Function"), QStringLiteral("Setup"), QStringLiteral("Setup"))
        ->setToolTip(QStringLiteral("Setup"));
    TBank->addMenuItem(QStringLiteral("DD_Function"), QStringLiteral("Print"), QStringLiteral("Print"))
        ->setToolTip(QStringLiteral("Print"));
    const char *const views[][3] = {
        {"person", "Sort by Person Name", "Person Name Wise"},
        {"mbank", "Sort by Bank Name", "Bank Name Wise"},
        {"type", "Sort by Type", ""},
        {"location", "Sort by Location", ""},
        {"subper", "Sort by Subtotal Person", ""},
        {"subbank", "Sort by Subtotal Bank", ""},
    };
    for (const auto &v : views) {
        if (QLatin1String(v[0]) == QLatin1String("subper"))
            TBank->addMenuSeparator(QStringLiteral("DD_View"));
        QAction *a = TBank->addMenuItem(QStringLiteral("DD_View"), QString::fromLatin1(v[0]), QString::fromLatin1(v[1]));
        a->setCheckable(true);
        if (*v[2])
            a->setToolTip(QString::fromLatin1(v[2]));
    }
    tool("Exit", "Exit", "application-exit", "Exit");
}

void Bank1::buildMenu()
{
    FMenu = new QMenu(QStringLiteral("Form"), this);
    FMenu->setObjectName(QStringLiteral("FMenu"));
    auto item = [this](QMenu *menu, const char *name, const char *caption) {
        QAction *a = menu->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    MnuAdd = item(FMenu, "MnuAdd", "Add");
    MnuEdit = item(FMenu, "MnuEdit", "Edit");
    MnuSave = item(FMenu, "MnuSave", "Save");
    MnuCancel = item(FMenu, "MnuCancel", "Cancel");
    FMenu->addSeparator();
    MnuPrevious = item(FMenu, "MnuPrevious", "Previous");
    MnuNext = item(FMenu, "MnuNext", "Next");
    FMenu->addSeparator();
    MnuSetup = item(FMenu, "MnuSetup", "Setup");
    QMenu *view = FMenu->addMenu(QStringLiteral("View"));
    view->setObjectName(QStringLiteral("MNuView"));
    person = item(view, "person", "Person Name Wise");
    mbank = item(view, "mbank", "Bank Name Wise");
    MnuDelete = item(FMenu, "MnuDelete", "Delete");
    FMenu->addSeparator();
    MnuClose = item(FMenu, "MnuClose", "Close");
}
