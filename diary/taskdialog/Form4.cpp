#include "Form4.h"

#include "RepeatRules.h"
#include "common/db/Recordset.h"
#include "common/text/DateValues.h"
#include "common/ui/DateBox.h"
#include "common/ui/EditableCombo.h"
#include "common/ui/EntrySession.h"
#include "common/ui/HouseholdWindow.h"
#include "common/ui/ListRefill.h"
#include "common/ui/SplashPanel.h"
#include "common/ui/TextLimit.h"
#include "common/ui/Twips.h"
#include "diary/module/Module1.h"
#include "diary/module/Module2.h"
#include "common/ui/Icons.h"
#include "platform/Services.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QWindow>

namespace diary {

namespace {

const QString kTitle = QStringLiteral("Olvane Scheduler");
constexpr int kPersonLimit = 30;
constexpr int kPriorityLimit = 5;
constexpr int kCategoryLimit = 25;


QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, const QString &toolTip, const char *icon)
{
    // Buttons known by their picture show their tip as well: the desktop may lack the
    // picture.
    auto *b = new QPushButton(text.isEmpty() ? toolTip : text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(toolTip);
    if (icon)
        b->setIcon(ui::themeIcon(QString::fromLatin1(icon)));
    // Enter belongs to the fields; no button is pressed by it.
    b->setAutoDefault(false);
    return b;
}

// A combo box that shows any text: a read-only one takes no typing but may hold a
// value its list lacks.
QComboBox *comboBox(QWidget *parent, const char *name, bool readOnly)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    ui::makeEditable(c);
    c->lineEdit()->setReadOnly(readOnly);
    return c;
}

QDateEdit *dateBox(QWidget *parent, const char *name)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setCalendarPopup(true);
    d->setDateRange(QDate(1900, 1, 1), QDate(2100, 12, 31));
    return d;
}

// A date of the repeat, picked from its calendar or typed as the suite's date boxes take it.
ui::DateBox *repeatDateBox(QWidget *parent, const char *name)
{
    auto *d = new ui::DateBox(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setRequired(true);
    return d;
}

// Esc puts the open word list away before anything else sees the key, the entry's guard
// included: the note is still being typed.
class WordListEscape : public QObject {
public:
    WordListEscape(QWidget *dialog, std::function<bool()> putAway)
        : QObject(dialog)
        , m_dialog(dialog)
        , m_putAway(std::move(putAway))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
            return false;
        auto *w = qobject_cast<QWidget *>(watched);
        return w && w->window() == m_dialog && m_putAway();
    }

private:
    QWidget *m_dialog;
    std::function<bool()> m_putAway;
};

QString formatChosenDate(const QDate &date)
{
    return QLocale().toString(date, NationalDateFormat ? QStringLiteral("dd MMM-yyyy") : QStringLiteral("MMM dd-yyyy"));
}

}  // namespace

Form4::Form4(QWidget *parent)
    : QDialog(parent)
    , m_entry(new ui::EntrySession(this))
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Add Zuvi"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    buildControls();
    m_wordListEscape = new WordListEscape(this, [this] {
        if (FG1->isHidden())
            return false;
        hideWords();
        return true;
    });
    // A fixed border: the dialog keeps the size it is laid out for, and so offers no maximise.
    setFixedSize(ui::twipsSize(11160, 5625));
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *w) {
        if (w && w != windowHandle())
            m_lastOtherWindow = w;
    });
}

Form4::~Form4() = default;

void Form4::buildControls()
{
    QVBoxLayout *panel = ui::fillWithSplashPanel(this);
    panel->parentWidget()->setObjectName(QStringLiteral("SSSplash1"));
    QWidget *p = panel->parentWidget();

    Label14 = label(p, "Label14", QStringLiteral("Add / Edit Zuvi"));
    QFont heading = Label14->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    Label14->setFont(heading);
    panel->addWidget(Label14);

    auto *columns = new QHBoxLayout;
    panel->addLayout(columns, 1);

    // The date.
    auto *left = new QVBoxLayout;
    columns->addLayout(left);
    Label7 = label(p, "Label7", QStringLiteral("Date"));
    Label5 = label(p, "Label5", QString());
    QFont bold = Label5->font();
    bold.setBold(true);
    Label5->setFont(bold);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(Label7);
    dateRow->addWidget(Label5, 1);
    left->addLayout(dateRow);
    abc = new QCalendarWidget(p);
    abc->setObjectName(QStringLiteral("abc"));
    abc->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    abc->setDateRange(QDate(1900, 1, 1), QDate(2100, 12, 31));
    left->addWidget(abc);
    left->addStretch(1);

    // Categories, note and details.
    auto *right = new QGridLayout;
    columns->addLayout(right, 1);
    int row = 0;
    DBCombo1 = comboBox(p, "DBCombo1", true);
    DBCombo2 = comboBox(p, "DBCombo2", false);
    SSCommand3 = button(p, "SSCommand3", QString(), QStringLiteral("Setup Categories"), "preferences-system");
    // The category set-up is not part of these programs.
    SSCommand3->setEnabled(false);
    auto *categories = new QHBoxLayout;
    categories->addWidget(DBCombo1, 1);
    categories->addWidget(DBCombo2, 1);
    categories->addWidget(SSCommand3);
    right->addWidget(label(p, "LabelCategory", QStringLiteral("Category")), row, 0);
    right->addLayout(categories, row++, 1, 1, 3);

    Label6 = label(p, "Label6", QStringLiteral("Note"));
    Txtdesc = new QPlainTextEdit(p);
    Txtdesc->setObjectName(QStringLiteral("Txtdesc"));
    Txtdesc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on, as in every other box; Ctrl+Tab types a tab.
    Txtdesc->setTabChangesFocus(true);
    right->addWidget(Label6, row, 0, Qt::AlignTop);
    right->addWidget(Txtdesc, row++, 1, 1, 3);

    SSPanel1 = new QFrame(p);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setToolTip(QStringLiteral("Press (.) dot for Autotext"));
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto *hint = new QHBoxLayout(SSPanel1);
    hint->setContentsMargins(2, 2, 2, 2);
    CmdHelp = button(SSPanel1, "CmdHelp", QString(), QString(), "help-browser");
    Label11 = label(SSPanel1, "Label11", QStringLiteral("Press dot for auto text"));
    Label11->hide();
    hint->addWidget(CmdHelp);
    hint->addWidget(Label11, 1);
    right->addWidget(SSPanel1, row++, 1, 1, 3);

    Label9 = label(p, "Label9", QStringLiteral("Priority"));
    Label13 = label(p, "Label13", QStringLiteral(" Priority"));
    Combo = comboBox(p, "Combo", true);
    for (int n = 1; n <= 4; ++n)
        Combo->addItem(QString::number(n));
    Label2 = label(p, "Label2", QStringLiteral("Time"));
    DTTime = new QTimeEdit(p);
    DTTime->setObjectName(QStringLiteral("DTTime"));
    DTTime->setDisplayFormat(QStringLiteral("hh:mm AP"));
    auto *priorityRow = new QHBoxLayout;
    priorityRow->addWidget(Label13);
    priorityRow->addWidget(Combo);
    priorityRow->addSpacing(12);
    priorityRow->addWidget(Label2);
    priorityRow->addWidget(DTTime);
    priorityRow->addStretch(1);
    right->addWidget(Label9, row, 0);
    right->addLayout(priorityRow, row++, 1, 1, 3);

    Label4 = label(p, "Label4", QStringLiteral("Person"));
    cboPerson = comboBox(p, "cboPerson", false);
    SSCommand6 = button(p, "SSCommand6", QString(), QStringLiteral("Select Person"), "contact-new");
    dxCheckBox1 = new QCheckBox(QStringLiteral("Repeat"), p);
    dxCheckBox1->setObjectName(QStringLiteral("dxCheckBox1"));
    // The household's members are named here, and one still missing added later.
    cmdHousehold = ui::householdButton(p, [this] { fillPersons(); });
    auto *personRow = new QHBoxLayout;
    personRow->addWidget(cboPerson, 1);
    personRow->addWidget(cmdHousehold);
    personRow->addWidget(SSCommand6);
    personRow->addWidget(dxCheckBox1);
    right->addWidget(Label4, row, 0);
    right->addLayout(personRow, row++, 1, 1, 3);

    Frame1 = new QFrame(p);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameStyle(QFrame::StyledPanel);
    auto *repeat = new QGridLayout(Frame1);
    Label19 = label(Frame1, "Label19", QStringLiteral("Repeat"));
    Cmbfreq = comboBox(Frame1, "Cmbfreq", false);
    Cmbfreq->addItems(RepeatFrequencies());
    Label1 = label(Frame1, "Label1", QStringLiteral("From"));
    DTPicker1 = repeatDateBox(Frame1, "DTPicker1");
    Label8 = label(Frame1, "Label8", QStringLiteral("To"));
    dtpicker2 = repeatDateBox(Frame1, "dtpicker2");
    Label10 = label(Frame1, "Label10", QStringLiteral("Day"));
    CmbDay = comboBox(Frame1, "CmbDay", false);
    CmbDay->addItems(RepeatWeekdays());
    CmbDay->setCurrentIndex(-1);
    Label20 = label(Frame1, "Label20", QStringLiteral("For"));
    Cmbtimes = comboBox(Frame1, "Cmbtimes", false);
    repeat->addWidget(Label19, 0, 0);
    repeat->addWidget(Cmbfreq, 0, 1);
    repeat->addWidget(Label10, 0, 2);
    repeat->addWidget(CmbDay, 0, 3);
    repeat->addWidget(Label1, 1, 0);
    repeat->addWidget(DTPicker1, 1, 1);
    repeat->addWidget(Label8, 1, 2);
    repeat->addWidget(dtpicker2, 1, 3);
    repeat->addWidget(Label20, 2, 0);
    repeat->addWidget(Cmbtimes, 2, 1);
    Label10->hide();
    CmbDay->hide();
    // The count is worked out by Save, never chosen.
    Label20->hide();
    Cmbtimes->hide();
    Frame1->hide();
    right->addWidget(Frame1, row++, 1, 1, 3);
    right->setRowStretch(1, 1);
    right->setColumnStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    ChkDone = new QCheckBox(QStringLiteral("Done"), p);
    ChkDone->setObjectName(QStringLiteral("ChkDone"));
    LblTask = label(p, "LblTask", QString());
    SSCommand4 = button(p, "SSCommand4", QString(), QStringLiteral("Go to details"), "go-down");
    SSCommand5 = button(p, "SSCommand5", QString(), QStringLiteral("Hide details"), "go-up");
    Command1 = button(p, "Command1", QString(), QStringLiteral("Save"), "document-save");
    Command2 = button(p, "Command2", QString(), QStringLiteral("Cancel"), "dialog-cancel");
    buttons->addWidget(ChkDone);
    buttons->addWidget(LblTask);
    buttons->addStretch(1);
    buttons->addWidget(SSCommand4);
    buttons->addWidget(SSCommand5);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    panel->addLayout(buttons);

    // Holders that are never shown.
    label3 = dateBox(p, "label3");
    label3->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    label3->hide();
    Lblid = label(p, "Lblid", QString());
    Lblid->hide();

    // The autotext word list, over the note while a word is chosen.
    FG1 = new QListWidget(p);
    FG1->setObjectName(QStringLiteral("FG1"));
    FG1->setWindowTitle(QStringLiteral("Common Words"));
    FG1->hide();

    setDetailsVisible(false);

    // The boxes hold the schedule's limits as the user types.
    for (auto [box, limit] : {std::pair{cboPerson, kPersonLimit}, std::pair{Combo, kPriorityLimit},
                              std::pair{DBCombo1, kCategoryLimit}, std::pair{DBCombo2, kCategoryLimit}})
        ui::setTypedLimit(box, limit);

    // The whole panel is the task: the dialog's buttons only save, drop or show more of it.
    ui::EntrySession::Setup task;
    task.entry = {p};
    // The calendar's own month and year boxes only browse: the day chosen is the date holder's.
    task.leftOut = abc->findChildren<QWidget *>();
    task.saveButton = Command1;
    task.cancelButton = Command2;
    // The question is worded for a new task or a changed one as each begins. Set up ahead
    // of the Cancel button's own handler: what was typed is dropped before the dialog
    // closes, so that closing asks nothing.
    m_entry->setUp(task);

    connect(Command1, &QPushButton::clicked, this, &Form4::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form4::Command2_Click);
    connect(SSCommand4, &QPushButton::clicked, this, &Form4::SSCommand4_Click);
    connect(SSCommand5, &QPushButton::clicked, this, &Form4::SSCommand5_Click);
    connect(SSCommand6, &QPushButton::clicked, this, &Form4::SSCommand6_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &Form4::CmdHelp_Click);
    connect(dxCheckBox1, &QCheckBox::toggled, Frame1, &QWidget::setVisible);
    connect(Cmbfreq, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        const bool weekly = text.trimmed().compare(QLatin1String("Weekly"), Qt::CaseInsensitive) == 0;
        Label10->setVisible(weekly);
        CmbDay->setVisible(weekly);
    });
    // A day chosen with the mouse or the keys is the task's day.
    const auto chooseDay = [this](const QDate &date) {
        label3->setDate(date);
        showChosenDate(date);
    };
    connect(abc, &QCalendarWidget::clicked, this, chooseDay);
    connect(abc, &QCalendarWidget::selectionChanged, this, [this, chooseDay] { chooseDay(abc->selectedDate()); });
    connect(DTPicker1, &QDateEdit::dateChanged, this, [this](const QDate &) { repeatDatesChanged(DTPicker1, m_from); });
    connect(dtpicker2, &QDateEdit::dateChanged, this, [this](const QDate &) { repeatDatesChanged(dtpicker2, m_to); });
    ui::refillOnEntry(DBCombo1, [this] { DBCombo1_GotFocus(); });
    // A joined entry picked is the category and subcategory it stands for.
    connect(ui::listPicks(DBCombo1), &ui::ListPicks::picked, this, [this](int index) {
        m_pickedCategory = DBCombo1->itemData(index).toStringList();
        m_pickedCategoryText = DBCombo1->itemText(index);
    });
    ui::refillOnEntry(DBCombo2, [this] { DBCombo2_GotFocus(); });
    connect(FG1, &QListWidget::itemClicked, this, [this] { chooseWord(); });
    // The dialog keeps its width: narrowed, it would cut off its own buttons.
    connect(FG1, &QListWidget::itemDoubleClicked, FG1, &QWidget::hide);

    // The dialog sees every key before the control that has the focus.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

void Form4::setDetailsVisible(bool visible)
{
    for (QWidget *w : std::initializer_list<QWidget *>{Combo, Label9, Label13, DTTime, Label2, cboPerson, Label4,
                                                       cmdHousehold, SSCommand6, dxCheckBox1, SSCommand5})
        w->setVisible(visible);
}

void Form4::showEvent(QShowEvent *event)
{
    const bool first = !m_loaded;
    Form_Load();
    QDialog::showEvent(event);
    if (first)
        Form_Activate();
    // What a caller set after loading is part of what the dialog opens with.
    if (!event->spontaneous() && !m_entry->isOpen())
        beginEntry();
}

void Form4::beginEntry()
{
    if (Edition) {
        m_entry->setQuestion(QStringLiteral("The changes to the task have not been saved.\n\nSave them?"), kTitle);
        m_entry->begin(ui::EntrySession::Mode::Edit);
        return;
    }
    m_entry->setQuestion(QStringLiteral("The new task has not been saved.\n\nSave it?"), kTitle);
    // A new task starts from empty boxes and the diary's defaults.
    m_entry->begin(ui::EntrySession::Mode::Add, [this] {
        loadDefaults();
        Cmbfreq->setCurrentIndex(Cmbfreq->findText(QStringLiteral("Monthly")));
    });
}

bool Form4::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate && m_loaded && m_lastOtherWindow) {
        // A window of the program that was active meanwhile, unless it was opened over
        // the dialog (a message, the contact picker, a date's calendar).
        const bool overUs = m_lastOtherWindow->modality() != Qt::NonModal
                            || m_lastOtherWindow->transientParent() == windowHandle()
                            || m_lastOtherWindow->flags().testFlag(Qt::Popup);
        m_lastOtherWindow.clear();
        if (!overUs)
            Form_Activate();
    }
    return QDialog::event(e);
}

void Form4::Form_Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_compactView = true;
    m_autoTextWord.clear();
    Label11->hide();
    for (int n = 1; n <= 60; ++n)
        Cmbtimes->addItem(QString::number(n));
    DTTime->setTime(QTime(0, 0));

    // What the lists and the task shown are read from; a file that cannot be written is
    // read all the same, and Save says why it wrote nothing.
    m_db = db::openUserDatabaseOrReadOnly();
    fillPersons();

    if (Edition) {
        dxCheckBox1->hide();
        m_taskId = Lblid->text().trimmed().toLongLong();
        Lblid->setText(QString::number(m_taskId));
        loadRowToEdit(m_taskId);
    } else {
        loadDefaults();
    }

    // The details are one press away: the button shows from the start, and the first
    // F4 opens them.
    m_detailsState = 2;
    SSCommand4->show();
    // Chosen in the list too, so that the list opens on it.
    Cmbfreq->setCurrentIndex(Cmbfreq->findText(QStringLiteral("Monthly")));
    label3->setDate(platform::services().process().today());
    // The repeat's dates start on today.
    m_from = m_to = platform::services().process().today();
    SetDateComboFormat(DTPicker1);
    SetDateComboFormat(dtpicker2);
    m_restoringDates = true;
    DTPicker1->setDate(m_from);
    dtpicker2->setDate(m_to);
    m_restoringDates = false;
    m_compactView = true;
    DBCombo2->show();
}

// The diary's persons and the household's members, in order; what the box holds stays.
void Form4::fillPersons()
{
    const QString typed = cboPerson->currentText();
    cboPerson->clear();
    QStringList persons;
    if (m_db) {
        QSqlQuery q(m_db->sql());
        q.exec(QStringLiteral("select distinct person from ov_pperson where source='Diary' and person is not null "
                              "and trim(person)<>'' order by person"));
        while (q.next())
            persons << q.value(0).toString();
    }
    for (const QString &member : ui::HouseholdWindow::memberNames())
        if (!persons.contains(member, Qt::CaseInsensitive))
            persons << member;
    std::sort(persons.begin(), persons.end(), [](const QString &a, const QString &b) {
        return QString::localeAwareCompare(a.toCaseFolded(), b.toCaseFolded()) < 0;
    });
    cboPerson->addItems(persons);
    ui::setStoredText(cboPerson, typed);
}

void Form4::loadDefaults()
{
    QString priority = QStringLiteral("2");
    QString categ1;
    QString categ2;
    if (m_db) {
        if (const auto row = db::firstRow(m_db->sql(), QStringLiteral("select * from ovs_setup"))) {
            const QString p = db::fieldText(*row, QStringLiteral("priority"));
            priority = p.isEmpty() ? QStringLiteral("2") : p;
            categ1 = db::fieldText(*row, QStringLiteral("categ1"));
            categ2 = db::fieldText(*row, QStringLiteral("categ2"));
        }
    }
    ui::setStoredText(Combo, priority);
    m_pickedCategory.clear();
    ui::setStoredText(DBCombo1, categ1);
    ui::setStoredText(DBCombo2, categ2);
    ChkDone->hide();
    LblTask->setText(QStringLiteral("Zuvi"));
    cboPerson->setEditText(QString());
}

void Form4::loadRowToEdit(qint64 id)
{
    const auto row = m_db ? db::firstRow(m_db->sql(), QStringLiteral("select * from OVS_SCHEDULAR where id=?"), {id})
                          : std::nullopt;
    if (!row)
        return;  // Save tells the user that the task is gone
    ui::setStoredText(Combo, db::fieldText(*row, QStringLiteral("priority")));
    const QDate date = text::readDate(row->value(QStringLiteral("Date")));
    if (date.isValid()) {
        label3->setDate(date);
        TaskDate = date;
    }
    const QDateTime time = text::readDateTime(row->value(QStringLiteral("Ttime")));
    if (time.isValid())
        DTTime->setTime(QTime(time.time().hour(), time.time().minute()));
    m_pickedCategory.clear();
    ui::setStoredText(DBCombo1, db::fieldText(*row, QStringLiteral("categ1")));
    ui::setStoredText(DBCombo2, db::fieldText(*row, QStringLiteral("categ2")));
    Txtdesc->setPlainText(db::fieldText(*row, QStringLiteral("Desc")));
    ui::setStoredText(cboPerson, db::fieldText(*row, QStringLiteral("person")));
    LblTask->setText(db::fieldText(*row, QStringLiteral("Type")));
    ChkDone->show();
    ChkDone->setChecked(db::asBool(row->value(QStringLiteral("Done"))));
}

void Form4::Form_Activate()
{
    const QDate day = UseTaskDate ? TaskDate : platform::services().process().today();
    showChosenDate(day);
    abc->setSelectedDate(day);
    label3->setDate(day);
    label3->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
}

void Form4::showChosenDate(const QDate &date)
{
    Label5->setText(formatChosenDate(date));
}

void Form4::openToAdd()
{
    Adition = true;
    Edition = false;
}

void Form4::openToEdit(qint64 id)
{
    Edition = true;
    Adition = false;
    Lblid->setText(QString::number(id));
}

void Form4::done(int result)
{
    if (!ui::EntrySession::mayLeave(this))
        return;
    Adition = false;
    Edition = false;
    UseTaskDate = false;
    QDialog::done(result);
}

void Form4::Command2_Click()
{
    PlayWaveFile(SoundFile(QStringLiteral("Cancel.wav")));
    reject();
}

void Form4::SSCommand5_Click()
{
    setDetailsVisible(false);
    SSCommand4->show();
    DBCombo2->show();
    m_compactView = true;
    m_detailsState = 2;
}

void Form4::SSCommand4_Click()
{
    setDetailsVisible(true);
    SSCommand4->hide();
    DBCombo2->setVisible(!MergeCategories);
    m_compactView = false;
    m_detailsState = 1;
}

// A person picked from the contacts; a picker left without a pick keeps the box.
void Form4::SSCommand6_Click()
{
    if (const auto person = PickPerson())
        cboPerson->setEditText(*person);
}

void Form4::CmdHelp_Click()
{
    Label11->setVisible(Label11->isHidden());
}

void Form4::fillCategories()
{
    const QString current = DBCombo1->currentText();
    DBCombo1->clear();
    if (m_db) {
        QSqlQuery q(m_db->sql());
        if (MergeCategories && !m_compactView) {
            // Each joined entry keeps its own category and subcategory: either may hold a
            // hyphen itself.
            q.exec(QStringLiteral("select distinct coalesce(categ1,''), coalesce(categ2,'') from OVS_CHOICES "
                                  "where type='Scheduler'"));
            while (q.next()) {
                const QStringList pair{q.value(0).toString(), q.value(1).toString()};
                DBCombo1->addItem(pair.join(QLatin1Char('-')), pair);
            }
        } else {
            q.exec(QStringLiteral("select distinct categ1 from OVS_CHOICES where type<>'Journal' and "
                                  "coalesce(deleted,0)=0 order by categ1"));
            while (q.next())
                DBCombo1->addItem(q.value(0).toString());
        }
    }
    DBCombo1->setEditText(current);
}

void Form4::fillSubcategories()
{
    const QString current = DBCombo2->currentText();
    DBCombo2->clear();
    if (m_db) {
        QSqlQuery q(m_db->sql());
        q.prepare(QStringLiteral("select categ2 from OVS_CHOICES where categ1=? and type<>'Journal' and "
                                 "coalesce(deleted,0)=0 order by categ1"));
        q.addBindValue(DBCombo1->currentText());
        q.exec();
        while (q.next())
            DBCombo2->addItem(q.value(0).toString());
    }
    DBCombo2->setEditText(current);
}

void Form4::DBCombo1_GotFocus()
{
    fillCategories();
}

void Form4::DBCombo2_GotFocus()
{
    fillSubcategories();
}

void Form4::repeatDatesChanged(QDateEdit *changed, const QDate &previous)
{
    if (m_restoringDates)
        return;
    if (DTPicker1->date() > dtpicker2->date()) {
        m_restoringDates = true;
        if (changed == DTPicker1) {
            // A From moved past To takes To along.
            dtpicker2->setDate(DTPicker1->date());
        } else {
            platform::services().prompts().inform(QStringLiteral("From Date should always be less than To Date"), kTitle,
                                                  platform::Prompts::Icon::Exclamation);
            changed->setDate(previous);
        }
        m_restoringDates = false;
    }
    m_from = DTPicker1->date();
    m_to = dtpicker2->date();
}

bool Form4::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return handleKey(w, static_cast<QKeyEvent *>(event));
    case QEvent::MouseButtonRelease:
        // A click in the time takes the part under it whole, so that the digits typed
        // next replace it: a full hour or minute takes no digit more.
        if (w->parentWidget() == DTTime && qobject_cast<QLineEdit *>(w))
            DTTime->setSelectedSection(DTTime->currentSection());
        break;
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

// The dialog's keys first, then the field's: Enter moves on, some boxes take no typing,
// and the note offers its words.
bool Form4::handleKey(QWidget *field, QKeyEvent *key)
{
    if (key->key() == Qt::Key_F4) {
        if (m_detailsState == 1)
            SSCommand5_Click();
        else
            SSCommand4_Click();
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        // Esc in an open drop-down list closes that list only.
        if (field->window() != this)
            return false;
        // The entry's guard has been passed; a save asked for on the way has closed the
        // dialog already.
        if (!isVisible() && result() == Accepted)
            return true;
        reject();
        return true;
    }
    if (field == FG1) {
        if (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            chooseWord();
            return true;
        }
        return false;
    }
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool typed = !key->text().isEmpty() && key->text().at(0).isPrint();

    if (field == Txtdesc)
        return noteKeyDown(key);
    if (field == Combo || field == DBCombo1) {
        if (enter && field == DBCombo1 && !DBCombo2->isHidden())
            DBCombo2->setFocus();
        return enter || typed;
    }
    if (enter) {
        QWidget *next = nullptr;
        if (field == Cmbfreq)
            next = DTPicker1;
        else if (field == DTPicker1)
            next = dtpicker2;
        else if (field == dtpicker2)
            next = !Cmbtimes->isHidden() ? Cmbtimes : nullptr;
        else if (field == Cmbtimes)
            next = Combo;
        else if (field == DBCombo2)
            next = Txtdesc;
        if (next)
            next->setFocus();
        if (field == Cmbfreq || field == DTPicker1 || field == dtpicker2 || field == Cmbtimes || field == DBCombo2)
            return true;
    }
    return false;
}

// The note's keys. A full stop offers the words that begin with the word just typed;
// the typing goes on in the note, and the list is entered with the arrow keys or the
// mouse. True when the key was taken here.
bool Form4::noteKeyDown(QKeyEvent *key)
{
    if (key->key() == Qt::Key_Tab && key->modifiers().testFlag(Qt::ControlModifier)) {
        Txtdesc->insertPlainText(QStringLiteral("\t"));
        return true;
    }
    if (!FG1->isHidden()) {
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) {
            FG1->setFocus();
            if (FG1->currentRow() < 0)
                FG1->setCurrentRow(0);
            return true;
        }
        hideWords();
    }
    if (key->text() == QLatin1String(".")) {
        // The word is the run of letters and digits just before the caret.
        const QTextCursor cursor = Txtdesc->textCursor();
        const QString before = Txtdesc->toPlainText().left(cursor.position());
        int start = int(before.size());
        while (start > 0 && before.at(start - 1).isLetterOrNumber())
            --start;
        m_wordStart = start;
        m_typedWord = before.mid(start);
        m_autoTextWord = m_typedWord.toUpper();
        showWords();
    }
    FG1->raise();
    return false;
}

void Form4::showWords()
{
    FG1->clear();
    if (m_db) {
        QSqlQuery q(m_db->sql());
        q.prepare(QStringLiteral("select word from OV_CmmWrds where substr(word,1,?)=? collate UNOCASE order by word"));
        q.addBindValue(int(m_autoTextWord.size()));
        q.addBindValue(m_autoTextWord);
        q.exec();
        while (q.next())
            FG1->addItem(q.value(0).toString());
    }
    if (FG1->count() == 0)
        return;
    const QRect note = Txtdesc->geometry();
    FG1->setGeometry(note.left() + note.width() / 2, note.top(), ui::twipsToPixels(1500) + 24, note.height());
    FG1->show();
    FG1->raise();
    FG1->setCurrentRow(0);
    // Installed last, it sees the keys first.
    qApp->installEventFilter(m_wordListEscape);
}

void Form4::hideWords()
{
    const bool hadFocus = FG1->hasFocus();
    FG1->hide();
    m_autoTextWord.clear();
    if (hadFocus)
        Txtdesc->setFocus();
}

// The typed beginning of the word, and only it, becomes the word chosen; the caret
// goes on after the full stop that followed it.
void Form4::chooseWord()
{
    const QListWidgetItem *item = FG1->currentItem();
    const QString word = item ? item->text() : QString();
    FG1->hide();
    QString note = Txtdesc->toPlainText();
    const int end = m_wordStart + int(m_typedWord.size());
    if (item && end <= note.size() && note.mid(m_wordStart, m_typedWord.size()) == m_typedWord) {
        QTextCursor cursor = Txtdesc->textCursor();
        cursor.setPosition(m_wordStart);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.insertText(word);
        note = Txtdesc->toPlainText();
        int caret = m_wordStart + int(word.size());
        if (caret < note.size() && note.at(caret) == QLatin1Char('.'))
            ++caret;
        cursor.setPosition(caret);
        Txtdesc->setTextCursor(cursor);
    }
    m_autoTextWord.clear();
    m_typedWord.clear();
    Txtdesc->setFocus();
}

}  // namespace diary
