// The window's controls, laid out as described (twips): the frame that every kind
// shares, the kinds' own panels (built by the kinds), the toolbar and the menu; and the
// wiring of the window's events.
#include "Bank1.h"

#include "common/ui/DataGrid.h"
#include "common/ui/EntrySession.h"
#include "common/ui/HelpTip.h"
#include "common/ui/Icons.h"
#include "common/ui/KeyPad.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "records/frame/recordsWindows.h"
#include "records/kinds/AtmCards.h"
#include "records/kinds/BankAccounts.h"
#include "records/kinds/BankLockers.h"
#include "records/kinds/CreditCards.h"
#include "records/kinds/FixedDeposits.h"
#include "records/kinds/IncomeTax.h"
#include "records/kinds/InsurancePolicies.h"
#include "records/kinds/LifePolicies.h"
#include "records/kinds/PanelBuilders.h"
#include "records/kinds/PropertyRecords.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <tuple>

namespace records {

using namespace panel;

// Runs once, from the constructor, before connectHandlers() and Form_Load(). The pointers it
// fills, apart from Data2 and DataList, have no initial value in the class, so nothing may read
// them earlier. It makes the shared controls first, then the kinds that build their panels onto
// them, then the toolbar and the menu.
void Bank1::buildWindow()
{
    setObjectName(QStringLiteral("Bank1"));
    setWindowTitle(QStringLiteral("Financial Record"));
    // CustomizeWindowHint drops the default title bar controls and only the title is asked for
    // again, so SSCommand2 and the Close and Exit commands stand in for a system close box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(ui::twipsSize(14775, 9240));

    SSSplash1 = make<QWidget>(this, "SSSplash1");
    // rect() is read after setFixedSize(), so the panel covers the whole window; taken before, it
    // would keep the earlier size, as no layout adjusts it later.
    SSSplash1->setGeometry(rect());
    // A plain child QWidget does not paint its palette's Window colour unless this is set.
    SSSplash1->setAutoFillBackground(true);
    QPalette back = SSSplash1->palette();
    // OLE colours hold blue, green and red from the high byte down: 0x97AEA6 is red 166, green
    // 174, blue 151. The widgets on the panel inherit this palette.
    back.setColor(QPalette::Window, ui::colorFromOle(0x0097AEA6));
    SSSplash1->setPalette(back);

    Label18 = make<QLabel>(SSSplash1, "Label18");
    Label18->setText(QStringLiteral("Financial Record"));
    QFont title(QStringLiteral("Bookman Old Style"));
    title.setPointSizeF(11.25);
    title.setBold(true);
    Label18->setFont(title);
    Label18->setStyleSheet(QStringLiteral("color: white"));
    ui::placeTwips(Label18, 4695, 390, 3000, 330);

    SSFrame2 = frame(SSSplash1, "SSFrame2", 3720, 840, 8300, 555);
    TBank = new ui::ToolBars(QStringLiteral("TBank"), SSFrame2);
    TBank->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto *toolbarRow = new QHBoxLayout(SSFrame2);
    toolbarRow->setContentsMargins(0, 0, 0, 0);
    toolbarRow->addWidget(TBank);

    SSCommand2 = make<QPushButton>(SSSplash1, "SSCommand2");
    SSCommand2->setIcon(ui::themeIcon(QStringLiteral("window-close")));
    SSCommand2->setToolTip(QStringLiteral("Close"));
    ui::placeTwips(SSCommand2, 8865, 375, 405, 420);

    LblView = make<QLabel>(SSSplash1, "LblView");
    // This text is also state: inViewMode() compares the label with exactly "View Mode", and Esc
    // closes the window only when they match. A changed or translated caption here must be changed
    // there too.
    LblView->setText(QStringLiteral("View Mode"));
    QFont mode(QStringLiteral("MS Sans Serif"));
    mode.setPointSize(12);
    mode.setBold(true);
    LblView->setFont(mode);
    // The mode's own colour from the start, as every return to view mode shows it.
    QPalette view = LblView->palette();
    view.setColor(QPalette::WindowText, ui::colorFromOle(kViewColor));
    LblView->setPalette(view);
    ui::placeTwips(LblView, 12200, 885, 2400, 360);

    SbPic = make<QPushButton>(SSSplash1, "SbPic");
    SbPic->setIcon(ui::themeIcon(QStringLiteral("wallet-open")));
    SbPic->setFlat(true);
    ui::placeTwips(SbPic, 1455, 1725, 600, 600);
    LblCap = make<QLabel>(SSSplash1, "LblCap");
    LblCap->setText(QStringLiteral("Bank"));
    QFont caption(QStringLiteral("Comic Sans MS"));
    caption.setPointSizeF(11.25);
    caption.setBold(true);
    LblCap->setFont(caption);
    ui::placeTwips(LblCap, 435, 2400, 2700, 400);
    LblCap->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // Each row carries the address of a member pointer, so that one loop can make the button and
    // fill the member. The rows stand in the order in which the buttons appear down the column.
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
    // One column of equal buttons, evenly spaced, as wide as the widest caption needs.
    auto *kindColumn = make<QWidget>(SSSplash1, "KindButtons");
    auto *column = new QVBoxLayout(kindColumn);
    column->setContentsMargins(0, 0, 0, 0);
    // A button is 465 twips high and the next one starts 741 twips below its top, which leaves 276
    // twips between them.
    column->setSpacing(ui::twipsToPixels(741 - 465));
    int width = ui::twipsToPixels(1875);
    int height = 0;
    for (const auto &kind : kinds) {
        QPushButton *b = make<QPushButton>(kindColumn, kind.name);
        b->setText(QString::fromLatin1(kind.caption));
        b->setIcon(ui::themeIcon(QString::fromLatin1(kind.icon)));
        b->setMinimumHeight(ui::twipsToPixels(465));
        // Without tracking, a widget gets mouse moves only while a button is pressed;
        // eventFilter() needs the plain moves to highlight the kind under the pointer.
        b->setMouseTracking(true);
        column->addWidget(b);
        width = qMax(width, b->sizeHint().width());
        // Height adds up what each button really needs, as a style may want more than 465 twips.
        // With buttons of 31 pixels and a spacing of 18, eight rows give 8 × 49 = 392 pixels, one
        // spacing more than the seven gaps use.
        height += qMax(b->minimumHeight(), b->sizeHint().height()) + column->spacing();
        *kind.button = b;
    }
    // Takes up the spare height, also when Form_Load() hides the Income Tax and Property buttons,
    // so the remaining buttons stay together at the top.
    column->addStretch(1);
    kindColumn->setGeometry(ui::twipsToPixels(435), ui::twipsToPixels(3255), width, height);

    // At 15 twips to the pixel this frame is one pixel wide: a vertical rule between the kind
    // buttons and the panels. Form_Load() shortens it when two of the buttons are hidden.
    SSFrame1 = frame(SSSplash1, "SSFrame1", 3300, 1740, 15, 6300);

    // Must exist before the insurance and property kinds are built, since both are handed it as a
    // second parent for their controls.
    FrameUp = frame(SSSplash1, "FrameUp", 3300, 5935, 10815, 2200);
    FrameUp->setFrameShape(QFrame::StyledPanel);
    FrameUp->hide();
    Back = make<QPushButton>(FrameUp, "Back");
    Back->setIcon(ui::themeIcon(QStringLiteral("go-up")));
    Back->setToolTip(QStringLiteral("Back"));
    ui::placeTwips(Back, 10320, 60, 420, 420);
    // A child of the background panel, not of FrameUp, so hiding the details frame does not hide
    // it. It starts hidden and without a position.
    cmdCnt = make<QPushButton>(SSSplash1, "cmdCnt");
    cmdCnt->setText(QStringLiteral("Details"));
    cmdCnt->hide();

    SSCommand3 = make<QPushButton>(SSSplash1, "SSCommand3");
    SSCommand3->setIcon(ui::themeIcon(QStringLiteral("help-browser")));
    ui::placeTwips(SSCommand3, 3075, 8445, 360, 360);

    KeyPad1 = make<ui::KeyPad>(SSSplash1, "KeyPad1");
    ui::placeTwips(KeyPad1, 12180, 1185, 1900, 1800);

    lblUsername = make<QLabel>(SSSplash1, "lblUsername");
    lblUsername->clear();  // the user's name, once a payment reads it from the setup
    ui::placeTwips(lblUsername, 8130, 8340, 2300, 300);
    Label11 = make<QLabel>(SSSplash1, "Label11");
    Label11->setText(QStringLiteral("Total"));
    ui::placeTwips(Label11, 10605, 8190, 500, 300);
    Label12 = make<QLabel>(SSSplash1, "Label12");
    Label12->setText(QStringLiteral("Edit "));
    Label12->setStyleSheet(QStringLiteral("color: white; background: red; font-weight: bold"));
    ui::placeTwips(Label12, 11040, 8145, 600, 300);
    Label12->hide();

    // The kinds, in the order of their buttons; the insurance panel, which no button
    // shows, after them.
    m_bank = new records::BankAccounts(*this);
    m_deposits = new records::FixedDeposits(*this);
    m_cards = new records::CreditCards(*this);
    m_atm = new records::AtmCards(*this);
    m_lockers = new records::BankLockers(*this);
    m_lifePolicies = new records::LifePolicies(*this);
    m_incomeTax = new records::IncomeTax(*this);
    m_property = new records::PropertyRecords(*this);
    m_insurance = new records::InsurancePolicies(*this);
    // Building starts only when all nine kinds have been constructed, so no kind pointer of the
    // window is still unset while a panel is made.
    m_bank->build(SSSplash1);
    m_deposits->build(SSSplash1);
    m_cards->build(SSSplash1);
    m_atm->build(SSSplash1);
    m_lockers->build(SSSplash1);
    m_insurance->build(SSSplash1, FrameUp);
    m_property->build(SSSplash1, FrameUp);
    m_incomeTax->build(SSSplash1);
    m_lifePolicies->build(SSSplash1);
    // The position in this list matters: the loop below gives button i to kind i. A kind inserted
    // or moved here without the same change in kindButtons() would put wrong buttons on the kinds
    // after it. Insurance stays last so that it takes no other kind's button.
    m_kinds = {m_bank, m_deposits, m_cards, m_atm, m_lockers, m_lifePolicies, m_incomeTax, m_property, m_insurance};
    const QList<QPushButton *> buttons = kindButtons();
    for (int i = 0; i < buttons.size(); ++i)
        m_kinds[i]->button = buttons[i];
    // The bank is the kind shown at the start, in step with the caption "Bank" set above. shown()
    // tests isHidden(), so this already counts although the window is not yet on screen.
    m_bank->container->show();
    // The details frame and the help button stand over the kinds' panels.
    FrameUp->raise();
    SSCommand3->raise();
    // The widget raised last lies on top, so the key pad covers the help button and the details
    // frame where they overlap.
    KeyPad1->raise();
    buildToolbar();
    buildMenu();
    // The tab sets stand on the dark kind frames but keep the light look of their own.
    QPalette light;
    // The fresh palette sets only these four roles, in all three colour groups; roles left unset
    // still come from the parents. Leaving out a group would let the dark colours return when the
    // window is inactive or a control disabled.
    const QPalette system = QApplication::palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            light.setColor(group, role, system.color(group, role));
    // Searches all levels below the window, so it has to follow the build() calls; a tab set made
    // later would keep the dark colours.
    for (QTabWidget *tabs : findChildren<QTabWidget *>())
        tabs->setPalette(light);
}

// The ids given here are what TBank_ToolClick() is written against, and the right-click menu sends
// "Add", "Edit" and "Del" as literals too; rename an id in all of these places.
void Bank1::buildToolbar()
{
    auto tool = [this](const char *id, const char *caption, const char *icon, const char *tip) {
        return TBank->addTool(QString::fromLatin1(id), QString::fromLatin1(caption),
                              ui::themeIcon(QString::fromLatin1(icon)), QString::fromLatin1(tip));
    };
    tool("Add", "Add", "list-add", "Add(Ctrl+A)")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    // DAdd and DEdit start hidden and carry no shortcut. Were two enabled, visible actions to
    // share Ctrl+A, Qt would find the key ambiguous and trigger neither.
    tool("DAdd", "Add", "list-add", "Add")->setVisible(false);
    tool("Edit", "Edit", "document-edit", "Edit(Ctrl+E)")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    tool("DEdit", "Edit", "document-edit", "Edit")->setVisible(false);
    // An editable Qt text box that has the focus claims the Delete key for itself, so while typing
    // it removes a character and not the record.
    tool("Del", "Delete", "edit-delete", "Delete(Delete)")->setShortcut(QKeySequence(Qt::Key_Delete));
    TBank->addSeparator();
    // Drop-down tools: the tool itself is a command, its arrow opens its menu.
    for (const auto &[id, caption, icon] : {std::tuple{"DD_Function", "Function", "system-run"},
                                            std::tuple{"DD_View", "View", "view-list-details"}}) {
        QAction *a = TBank->addMenuTool(QString::fromLatin1(id), QString::fromLatin1(caption),
                                        ui::themeIcon(QString::fromLatin1(icon)));
        // The popup mode belongs to the button that the toolbar made for the action, not to the
        // action. With no such button the cast gives null and the step is skipped.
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
        // Compares the text; == on the two char pointers would compare addresses. The separator
        // goes in before "subper" is added, which parts the four sort orders from the two
        // subtotals.
        if (QLatin1String(v[0]) == QLatin1String("subper"))
            TBank->addMenuSeparator(QStringLiteral("DD_View"));
        QAction *a = TBank->addMenuItem(QStringLiteral("DD_View"), QString::fromLatin1(v[0]), QString::fromLatin1(v[1]));
        // No exclusive group is set up here, so code that checks one view has to clear the others
        // itself.
        a->setCheckable(true);
        // An empty third column means no tip of its own; a QAction without one falls back to its
        // text.
        if (*v[2])
            a->setToolTip(QString::fromLatin1(v[2]));
    }
    tool("Exit", "Exit", "application-exit", "Exit");
}

// Only creates the actions: connectHandlers() wires them, and updateMenu() sets what is enabled
// each time the menu is about to open.
void Bank1::buildMenu()
{
    FMenu = new QMenu(QStringLiteral("Form"), this);
    FMenu->setObjectName(QStringLiteral("FMenu"));
    // The menu is a parameter so that the View submenu can use this too. The menu owns the action
    // it adds, and the window owns FMenu.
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

// Must follow buildWindow(): from the first line on, eventFilter() sees the events of the whole
// application and reads kindButtons() and m_bank->Frame1. The destructor takes the filter off
// again.
void Bank1::connectHandlers()
{
    // The window sees the keys before its controls: Esc in view mode closes it.
    qApp->installEventFilter(this);
    // close() leads to closeEvent() and from there to Form_Unload(), which ends the process; the
    // menu's Close takes the same way.
    connect(SSCommand2, &QPushButton::clicked, this, &QWidget::close);
    ui::attachHelpTip(SSCommand3, QStringLiteral("PR0029"));

    connect(TBank, &ui::ToolBars::toolClick, this, &Bank1::TBank_ToolClick);
    // The menu's record commands act on the kind shown, by the toolbar's and the panel's
    // own paths; what the kind shown cannot do is disabled when the menu opens.
    connect(FMenu, &QMenu::aboutToShow, this, &Bank1::updateMenu);
    ui::onCommand(MnuAdd, this, [this] { TBank_ToolClick(QStringLiteral("Add")); });
    ui::onCommand(MnuEdit, this, [this] { TBank_ToolClick(QStringLiteral("Edit")); });
    ui::onCommand(MnuDelete, this, [this] { TBank_ToolClick(QStringLiteral("Del")); });
    // Save and Cancel of the menu are the entry's own buttons.
    ui::onCommand(MnuSave, this, [this] {
        // Each step may give null: no kind shown, no entry open, no Save button. click() runs
        // whatever is connected to the button and does nothing while the button is disabled, so
        // the menu cannot save when the panel would not.
        if (records::RecordKind *kind = shownKind())
            if (ui::EntrySession *open = kind->openEntry(); open && open->saveButton())
                open->saveButton()->click();
    });
    ui::onCommand(MnuCancel, this, [this] {
        // Goes straight to the entry session, without a button; with no entry open nothing
        // happens.
        if (records::RecordKind *kind = shownKind())
            if (ui::EntrySession *open = kind->openEntry())
                open->cancel();
    });
    ui::onCommand(MnuPrevious, this, [this] {
        if (records::RecordKind *kind = shownKind(); kind && kind->browsable)
            kind->RecPrevious();
    });
    ui::onCommand(MnuNext, this, [this] {
        if (records::RecordKind *kind = shownKind(); kind && kind->browsable)
            kind->RecNext();
    });
    ui::onCommand(MnuSetup, this, [] { records::showWindow(QStringLiteral("fomPdSetup"), true); });
    // The two views of the menu are the bank accounts', person first in both.
    ui::onCommand(person, this, [this] {
        // Reopens Data1 on the whole table, so any narrower query it had is replaced, not just
        // reordered.
        records::openData(m_bank->Data1, QStringLiteral("select * from PDA_BANK order by PERSONNAME"));
        m_bank->Gridsize(QStringLiteral("PersonName"), QStringLiteral("BankName"));
    });
    ui::onCommand(mbank, this, [this] {
        // Here the rows follow the bank name although the person's column still comes first, so
        // the sorted column is the second one.
        records::openData(m_bank->Data1, QStringLiteral("select * from PDA_BANK order by BANKNAME"));
        m_bank->Gridsize(QStringLiteral("PersonName"), QStringLiteral("BankName"));
    });
    ui::onCommand(MnuClose, this, [this] { close(); });

    for (records::RecordKind *kind : m_kinds) {
        // Qt calls slots in the order they were connected, so a kind's own handlers hear a shared
        // signal before the window's; keep these steps in this order.
        kind->connectHandlers();
        // Life insurance is left out because its button goes to CmdLI_Click() below; with both
        // connections one click would run two handlers. A kind without a button is skipped here
        // but still gets its entry session. The lambda copies the kind pointer, as the loop
        // variable is gone by the time of the click.
        if (kind != m_lifePolicies && kind->button)
            connect(kind->button, &QPushButton::clicked, this, [this, kind] { switchKind(*kind); });
        connectEntry(*kind);
    }
    connect(CmdLI, &QPushButton::clicked, this, &Bank1::CmdLI_Click);
    connect(Back, &QPushButton::clicked, this, &Bank1::Back_Click);
    connect(cmdCnt, &QPushButton::clicked, this, &Bank1::cmdCnt_Click);
}

}  // namespace records
