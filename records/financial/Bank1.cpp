// The window's frame: load, unload, Esc, the right-click menu, the background panel,
// the shared picker source and the schedule writers of the kinds.
#include "Bank1.h"

#include "common/db/RecordSource.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/EntrySession.h"
#include "common/ui/HelpTip.h"
#include "common/ui/HouseholdWindow.h"
#include "common/ui/KeyPad.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"
#include "records/engine/FieldRules.h"
#include "records/engine/SecretFields.h"
#include "records/frame/MdiPd.h"
#include "records/frame/Module1.h"
#include "records/frame/recordsWindows.h"
#include "records/kinds/AtmCards.h"
#include "records/kinds/BankAccounts.h"
#include "records/kinds/BankLockers.h"
#include "records/kinds/CreditCards.h"
#include "records/kinds/FixedDeposits.h"
#include "records/kinds/IncomeTax.h"
#include "records/kinds/InsurancePolicies.h"
#include "records/kinds/LifePolicies.h"
#include "records/kinds/PropertyRecords.h"
#include "records/schedule/ExpirySchedule.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

namespace records {

namespace {

QPointer<Bank1> theWindow;

// The household's persons: the user, the spouse and up to three children, each once;
// a place left empty (no spouse, fewer children) is no person.
const QString kPersonList = QStringLiteral(
    "select NAME from (select NAME from CNT_USER UNION select SPOUSE from CNT_USER "
    "UNION select KID1 from CNT_USER UNION select KID2 from CNT_USER "
    "UNION select KID3 from CNT_USER) where trim(NAME) <> ''");

}  // namespace

Bank1::Bank1(QWidget *parent)
    : QWidget(parent)
{
    theWindow = this;
    // The main frame first: the program's settings and message title, which the kinds'
    // questions carry, come with it.
    MdiPd::instance();
    buildWindow();
    records::titleControlMessages(this);
    connectHandlers();
    Form_Load();
}

Bank1::~Bank1()
{
    qApp->removeEventFilter(this);
}

Bank1 *Bank1::current()
{
    return theWindow;
}

void Bank1::loadPicker(QWidget *picker, const QString &source, const QVariantList &values)
{
    records::openData(Data2, source, values);
    if (auto *combo = qobject_cast<ui::DataCombo *>(picker))
        combo->refill();
    else if (auto *list = qobject_cast<ui::DataList *>(picker))
        list->refill();
}

void Bank1::loadPersonList(QWidget *picker)
{
    loadPicker(picker, kPersonList);
}

void Bank1::offerHousehold()
{
    static const char *const lists[] = {"DBCPersonName",    "DBCPersonNameFD",  "DBCPersonNameCC", "DBCPersonNameATM",
                                        "DBCPersonNameIT",  "DBCPersonNameIns", "DBList2_0",       "DBList2_1"};
    for (const char *name : lists) {
        QWidget *list = findChild<QWidget *>(QString::fromLatin1(name));
        if (!list)
            continue;
        QPushButton *button = ui::householdButtonBeside(list, [this] {
            records::openData(Data2, kPersonList);
            for (const char *named : lists)
                if (QWidget *l = findChild<QWidget *>(QString::fromLatin1(named)))
                    loadPersonList(l);
        });
        // A list placed by hand gets the button above it, or over its top with the list
        // moved down, never over its entries.
        if (QWidget *panel = list->parentWidget(); panel && !panel->layout()) {
            const int height = button->sizeHint().height();
            button->resize(button->sizeHint());
            if (list->y() >= height) {
                button->move(list->x(), list->y() - height);
            } else {
                button->move(list->pos());
                list->setGeometry(list->x(), list->y() + height + 2, list->width(), list->height() - height - 2);
            }
        }
        button->show();
    }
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
    for (records::RecordKind *kind : m_kinds)
        if (QComboBox *box = kind->periodBox())
            box->setEditText(QString());
}

void Bank1::Form_Load()
{
    MdiPd &frame = MdiPd::instance();
    move(ui::twipsToPixels(10), 0);

    m_db = db::openUserDatabaseOrReadOnly();
    Data2 = new db::RecordSource(m_db, this);
    Data2->setObjectName(QStringLiteral("Data2"));
    DataList = new db::RecordSource(m_db, this);
    DataList->setObjectName(QStringLiteral("DataList"));
    records::openData(Data2, kPersonList);
    // Passwords and PINs that the file still holds go to the desktop's secret store.
    records::secrets::beginSession();
    for (const auto &[table, column] : records::secrets::secretColumns())
        records::secrets::moveIntoStore(m_db, table, column);

    m_bank->load();
    CmdFD->setText(QStringLiteral("Deposits"));
    if (!records::NationalDateFormat) {
        CmdIT->hide();
        CmdProperty->hide();
        SSFrame1->resize(SSFrame1->width(), SSFrame1->height() - ui::twipsToPixels(1000));
    }
    AlignKindFrames();
    m_insurance->load();
    m_deposits->load();
    m_cards->load();
    m_property->load();
    m_incomeTax->load();
    m_atm->load();
    m_lockers->load();
    for (const char *name : {"Grid1", "GridAtm", "GridCC", "GridFD", "GridIncome", "GridIns", "GridPR"}) {
        auto *grid = findChild<ui::DataGrid *>(QString::fromLatin1(name));
        QFont f = grid->font();
        f.setPointSize(records::GridFontSize);
        grid->setFont(f);
    }

    Locked();
    ApplyRecordView();
    frame.setStatusText(QStringLiteral("Bank"));
    records::ShowRecordPosition(m_bank->Data1);
    frame.showListBar(false);
    KeyPad1->hide();
    m_lifePolicies->load();
    offerHousehold();
    // The panel shows the first bank account.
    m_bank->RecEdit();
    reportUnreadableRecords();
}

void Bank1::reportUnreadableRecords()
{
    // Empty lists must not pass for a household without records.
    const QString file = QDir::toNativeSeparators(db::userDatabasePath());
    // A file that cannot be opened was said, with what is wrong, when it was opened.
    if (!m_db)
        return;
    for (records::RecordKind *kind : std::as_const(m_kinds)) {
        if (kind->data && !kind->data->lastError().isEmpty()) {
            records::inform(QStringLiteral("The records file %1 cannot be read: %2\n\nSome records cannot be shown or "
                                           "saved.")
                                .arg(file, kind->data->lastError()),
                            records::MessageTitle, platform::Prompts::Icon::Critical);
            return;
        }
    }
}

void Bank1::Form_Unload()
{
    MdiPd &frame = MdiPd::instance();
    frame.setStatusText(QString());
    frame.setRecordText(QString());
    frame.enableToolbar();
    frame.showFilterButton(false);
    frame.showListBar(true);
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
    // Every way out (the close button and box, the menu's Close, Exit, Esc) comes here,
    // past the entry sessions, which have settled a pending record first.
    event->accept();
    Form_Unload();
}

bool Bank1::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this) {
        // In add or edit mode Esc is the entry's: it leaves the entry, asking about what
        // was typed, and goes no further (a key passed on comes back here from each
        // parent of the control).
        if (records::RecordKind *kind = shownKind(); kind && kind->openEntry()) {
            kind->openEntry()->settle();
            return true;
        }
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
    if (type == QEvent::MouseButtonRelease && (watched == SSSplash1 || watched == m_bank->Frame1)) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton)
            FMenu->popup(mouse->globalPosition().toPoint());
        // The background panel gives the toolbar back; beside a pending record its tools
        // ask about the record first.
        if (watched == SSSplash1)
            TBank->setEnabled(true);
    }
    return QWidget::eventFilter(watched, event);
}

void Bank1::Gridsetup(const QString &GrdName, const QString &A1, const QString &A2, const QString &A3)
{
    if (GrdName == QLatin1String("GridFD"))
        m_deposits->layoutGrid(A1, A2, A3);
    else if (GrdName == QLatin1String("GridATM"))
        m_atm->layoutGrid(A1, A2);
}

db::Written Bank1::CopyExpiryToScheduler(qint64 recordId, const QString &recordText, const QDate &expiry,
                                         const QString &expiryCode, const QString &reminderCode, const QString &module)
{
    return records::schedule::CopyExpiryToScheduler(m_db, recordId, recordText, expiry, expiryCode, reminderCode, module,
                                             platform::services().process().today());
}

db::Written Bank1::CopyDueDateToScheduler(qint64 recordId, const QString &recordText, const QDate &due,
                                          const QString &dueCode, const QString &module)
{
    return records::schedule::CopyDueDateToScheduler(m_db, recordId, recordText, due, dueCode, module,
                                              m_insurance->Check1->checkState());
}

}  // namespace records
