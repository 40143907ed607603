/*
 * Drives a small dialog, Card, to check that ui::EntrySession keeps unsaved typing from being
 * lost. Card hands the session its entry panel, its Save and Cancel buttons and the controls and
 * keys to guard; a guarded way out with pending changes brings a question, and the answer decides
 * whether the control acts. The tests queue that answer in the sandbox before they click or press
 * a key, then compare what was asked, what the card shows and what its list of people holds. A
 * Trait builds the card with a chosen fault, and the sweeps from entrysweep.h must report the
 * faults that lose typing and pass a sound card.
 */
#include "common/ui/EditableCombo.h"
#include "common/ui/EntrySession.h"
#include "entrysweep.h"
#include "testutils.h"

#include <QFile>

#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using platform::Prompts;

// Lets addColumn() and QFETCH carry the answer as a column value. The macro has to stand at global
// scope, which is also why the unnamed namespace below is closed and opened again around the one
// for Trait.
Q_DECLARE_METATYPE(platform::Prompts::Answer)

namespace {

// How a card is built, for the sweep to judge.
enum class Trait {
    // The default: the controls that could replace the typing are guarded and the session knows
    // the Save button.
    Sound,
    ListLeftOpen,       // the list loads another person over the typing
    ListAsksThenLoads,  // the list asks its own question, then loads another person whatever the answer
    NoteBuiltLater,     // the list left open, and a note built on the toolbar as the typing starts
    TipsGoWhenTyped,    // a Tips button taken away as the typing starts
    SaveNotKnown,       // the entry is not told the card's Save, so Save through it stores nothing
    CityNeeded,         // a new person is not saved without a city, and the card says so
};

}  // namespace

Q_DECLARE_METATYPE(Trait)

namespace {

// A small card file: a list of people, an entry of name, city, kind and a tick, and the
// usual ways to reload, switch and leave.
class Card : public QDialog {
public:
    // A person without a key has id 0, and fillList() then puts no key on the list item.
    struct Person {
        QString name;
        QString city;
        int kind = 0;
        bool vip = false;
        int id = 0;  // the key the list holds, where the card gives one
    };

    // Builds the widgets, fills the list, connects the signals and hands the session its setup
    // last, when the controls it is to watch exist. The trait is consulted at the few places where
    // a faulty card differs from a sound one.
    explicit Card(Trait built = Trait::Sound)
        : trait(built)
    {
        auto *layout = new QVBoxLayout(this);
        auto *bar = new QMenuBar(this);
        layout->setMenuBar(bar);
        QMenu *menu = bar->addMenu(QStringLiteral("File"));
        // One action stands behind both the menu entry and the tool button, so the tests can reach
        // the same command by mouse, by keyboard, from the toolbar and from code.
        reload = menu->addAction(QStringLiteral("&Reload"));
        reload->setObjectName(QStringLiteral("Reload"));
        tools = new QToolBar(this);
        tools->addAction(reload);
        layout->addWidget(tools);
        list = new QListWidget(this);
        list->setObjectName(QStringLiteral("list"));
        layout->addWidget(list);
        tabs = new QTabWidget(this);
        tabs->addTab(new QWidget, QStringLiteral("Home"));
        tabs->addTab(new QWidget, QStringLiteral("Work"));
        layout->addWidget(tabs);
        panel = new QWidget(this);
        auto *fields = new QHBoxLayout(panel);
        name = new QLineEdit(panel);
        name->setObjectName(QStringLiteral("name"));
        city = new QComboBox(panel);
        city->setObjectName(QStringLiteral("city"));
        // The city has to take values outside its list: Bob's "York" is not among the two entries
        // added next.
        ui::makeEditable(city);
        city->addItems({QStringLiteral("Amsterdam"), QStringLiteral("Leeds")});
        kind = new QComboBox(panel);
        kind->setObjectName(QStringLiteral("kind"));
        kind->addItems({QStringLiteral("Family"), QStringLiteral("Friends"), QStringLiteral("Work")});
        vip = new QCheckBox(QStringLiteral("VIP"), panel);
        vip->setObjectName(QStringLiteral("vip"));
        for (QWidget *w : std::initializer_list<QWidget *>{name, city, kind, vip})
            fields->addWidget(w);
        layout->addWidget(panel);
        auto *buttons = new QHBoxLayout;
        // The loop goes over the addresses of the button members, so creating a button also sets
        // its member. Auto-default is switched off because a QDialog otherwise lets Enter in a
        // field press a button, and the tests press Enter in the city box.
        for (auto [b, text] : {std::pair{&add, "Add"}, {&edit, "Edit"}, {&save, "Save"}, {&cancel, "Cancel"},
                               {&exit, "Exit"}, {&tips, "Tips"}}) {
            *b = new QPushButton(QString::fromLatin1(text), this);
            (*b)->setObjectName(QString::fromLatin1(text));
            (*b)->setAutoDefault(false);
            buttons->addWidget(*b);
        }
        layout->addLayout(buttons);
        // On the other cards Tips stays hidden, so its removal concerns one trait alone.
        if (trait != Trait::TipsGoWhenTyped)
            tips->hide();
        refresh = new QShortcut(QKeySequence(QStringLiteral("Ctrl+R")), this);

        people = {{QStringLiteral("Ann"), QStringLiteral("Leeds"), 1, false},
                  {QStringLiteral("Bob"), QStringLiteral("York"), 2, true}};
        fillList();
        // The faulty variant asks its own question and throws the answer away: whatever the user
        // chooses, the clicked person is loaded over the typing.
        connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
            if (trait == Trait::ListAsksThenLoads && entry.pending())
                platform::services().prompts().message({QStringLiteral("Save the person?"), QStringLiteral("Card"),
                                                        Prompts::Icon::Question, Prompts::Buttons::YesNoCancel, 0});
            showPerson(row);
        });
        // textEdited comes from the user's typing and not from setText(), so showing a person
        // neither builds the note nor takes the button away.
        connect(name, &QLineEdit::textEdited, this, [this] {
            if (trait == Trait::NoteBuiltLater && !note)
                note = tools->addWidget(new QLabel(QStringLiteral("Changed")));
            // The pointer is cleared after the deletion, so at the next keystroke the delete meets
            // a null pointer and does nothing.
            if (trait == Trait::TipsGoWhenTyped) {
                delete tips;
                tips = nullptr;
            }
        });
        // The tests tell from this counter, and from reloads, whether a guarded control really
        // acted.
        connect(tabs, &QTabWidget::currentChanged, this, [this] { ++switches; });
        ui::onCommand(reload, this, [this] { ++reloads; fillList(); });
        connect(refresh, &QShortcut::activated, this, [this] { ++reloads; fillList(); });
        // The callback sets the card's own default for a new person, the first kind; the name and
        // the city are expected to be blank without its help.
        connect(add, &QPushButton::clicked, this, [this] {
            entry.begin(ui::EntrySession::Mode::Add, [this] { kind->setCurrentIndex(0); });
        });
        connect(edit, &QPushButton::clicked, this, [this] { entry.begin(ui::EntrySession::Mode::Edit); });
        connect(save, &QPushButton::clicked, this, [this] { Save(); });
        // Exit goes through reject(), which ends in done(), so the button needs no check of its
        // own.
        connect(exit, &QPushButton::clicked, this, &QDialog::reject);

        ui::EntrySession::Setup setup;
        setup.entry = {panel};
        // Without the Save button the session can ask the question, but the answer Save stores
        // nothing.
        if (trait != Trait::SaveNotKnown)
            setup.saveButton = save;
        setup.cancelButton = cancel;
        setup.question = QStringLiteral("Save the person?");
        setup.title = QStringLiteral("Card");
        setup.guarded = {tabs, reload, refresh};
        // Three traits leave the list unguarded, so that a click on a row goes straight to
        // showPerson().
        if (trait != Trait::ListLeftOpen && trait != Trait::ListAsksThenLoads && trait != Trait::NoteBuiltLater)
            setup.guarded << list;
        // F5 is handled in keyPressEvent() and has no widget or action to guard, so it is named as
        // a key.
        setup.guardedKeys = {Qt::Key_F5};
        // These two are disabled while an entry is open and return to their earlier state after
        // it, so a second entry cannot be started over the first.
        setup.locked = {add, edit};
        entry.setUp(setup);
        list->setCurrentRow(0);
    }

    // The Exit button, Esc and the close box of a visible QDialog all end here, which makes it the
    // one place to ask whether the card may be left. If mayLeave() says no, the base class is not
    // called and the dialog stays open.
    void done(int r) override
    {
        if (ui::EntrySession::mayLeave(this))
            QDialog::done(r);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        // The key counts as a reload like the action and the shortcut. Other keys must reach the
        // base class, which turns Esc into reject().
        if (event->key() == Qt::Key_F5) {
            ++reloads;
            fillList();
            return;
        }
        QDialog::keyPressEvent(event);
    }

    // The list is in name order, so a saved name may move its row.
    void fillList()
    {
        // The people are sorted themselves, not a copy, because row n of the list must be
        // people[n] for showPerson() and Save(). std::sort does not promise to keep people of one
        // name in their order.
        std::sort(people.begin(), people.end(), [](const Person &a, const Person &b) { return a.name < b.name; });
        // The row is read before clear() loses it.
        const int row = list->currentRow();
        // Clearing and filling would otherwise announce passing rows and load them into the
        // fields. As the signal is blocked for the final row too, showPerson() is called directly
        // at the end.
        const QSignalBlocker block(list);
        list->clear();
        for (const Person &p : std::as_const(people)) {
            list->addItem(p.name);
            if (p.id != 0)
                list->item(list->count() - 1)->setData(Qt::UserRole, p.id);
        }
        // The old row is kept within the list: at the first filling it is -1 and becomes 0, and
        // row 5 of two people would become 1.
        list->setCurrentRow(std::max(0, std::min(row, int(people.size()) - 1)));
        showPerson(list->currentRow());
    }

    void showPerson(int row)
    {
        // An empty list has the current row -1, and then the fields are left as they are.
        if (row < 0 || row >= people.size())
            return;
        name->setText(people[row].name);
        city->setEditText(people[row].city);
        kind->setCurrentIndex(people[row].kind);
        vip->setChecked(people[row].vip);
    }

    // The checks come first and return with the entry still open, so a refusal leaves the typing
    // in place. The Save button and the answer Save are expected to behave alike, so a message
    // shown here also reaches a user who came through the guard.
    void Save()
    {
        if (name->text().trimmed().isEmpty()) {
            platform::services().prompts().inform(QStringLiteral("A person needs a name."));
            return;
        }
        if (trait == Trait::CityNeeded && city->currentText().trimmed().isEmpty()) {
            platform::services().prompts().inform(QStringLiteral("A person needs a city."));
            return;
        }
        // The fields are copied now because fillList() below loads a person into them again.
        const Person p{name->text(), city->currentText(), kind->currentIndex(), vip->isChecked()};
        int row = list->currentRow();
        // The mode has to be asked before end() closes the entry. An edit replaces the person at
        // the current row, which works because the list and people are in the same order.
        if (entry.mode() == ui::EntrySession::Mode::Add)
            people << p;
        else
            people[row] = p;
        // The entry is closed before the list is filled, as that rewrites the fields and the row;
        // done the other way round, it would happen to an entry still open.
        entry.end();
        fillList();
        // Sorting may have moved the person, so the row is searched for by name and the loop needs
        // no body. It stops at the first person of that name.
        for (row = 0; row < people.size() && people[row].name != p.name; ++row) {
        }
        list->setCurrentRow(row);
        // The file is written whole after a save, one line of name and city per person. It gives
        // the sweep something outside the card to look into; the tests that build a Card directly
        // leave the path empty and write nothing.
        if (!file.isEmpty()) {
            QFile f(file);
            if (f.open(QIODevice::WriteOnly))
                for (const Person &q : std::as_const(people))
                    f.write((q.name + QLatin1Char(',') + q.city + QLatin1Char('\n')).toUtf8());
        }
    }

    const Trait trait;
    QString file;
    QList<Person> people;
    // Counts the runs of the menu entry, the tool button, the shortcut and F5 together, so a test
    // takes one way at a time.
    int reloads = 0;
    int switches = 0;
    QListWidget *list;
    QTabWidget *tabs;
    QWidget *panel;
    QLineEdit *name;
    QComboBox *city;
    QComboBox *kind;
    QCheckBox *vip;
    QPushButton *add, *edit, *save, *cancel, *exit, *tips;
    QToolBar *tools;
    QAction *note = nullptr;
    QAction *reload;
    QShortcut *refresh;
    // Members are destroyed before the QDialog base deletes its child widgets, so the session goes
    // while the controls it watches still exist.
    ui::EntrySession entry{this};
};

// The names come in the order of the list, since fillList() sorts people itself; a save that moves
// a row shows in the result.
QStringList names(const Card &card)
{
    QStringList out;
    for (const Card::Person &p : card.people)
        out << p.name;
    return out;
}

// The point is in the coordinates of the list's viewport, so the clicks have to be sent to the
// viewport.
QPoint rowCentre(QListWidget *list, int row)
{
    return list->visualItemRect(list->item(row)).center();
}

}  // namespace

class tst_entrysession : public QObject {
    Q_OBJECT

private slots:
    void wayOutWithPendingWork_data();
    void wayOutWithPendingWork();
    void wayOutWithNothingTypedLeavesTheEntry();
    void pickTickAndPasteArePending_data();
    void pickTickAndPasteArePending();
    void cancelShowsWhatIsStored();
    void refusedSaveKeepsTheEntry();
    void lockedControlsReturnAfterTheEntry();
    void editableComboKeepsWhatWasTyped_data();
    void editableComboKeepsWhatWasTyped();
    void rowClickedIsTheRowShownAfterTheSave();
    void rowOfANamesakeIsTheRowClicked();
    void sweepPassesAGuardedWindow();
    void sweepJudgesTheCard_data();
    void sweepJudgesTheCard();
};

namespace {

// Tells the sweep how to open a card, how to start either kind of entry and how to find out
// whether a text was stored. The trait is captured by value because open is called after this
// function has returned.
testing::EntrySweep cardSweep(Trait trait)
{
    testing::EntrySweep sweep;
    sweep.open = [trait](testing::Sandbox &sandbox) {
        auto *card = new Card(trait);
        // The path is set before the card is shown, so a save writes where stored looks.
        card->file = sandbox.file(QStringLiteral("people.txt"));
        card->show();
        return card;
    };
    // The cast holds because open returns a Card and the sweep hands that widget back.
    sweep.add = [](QWidget *w) { QTest::mouseClick(static_cast<Card *>(w)->add, Qt::LeftButton); };
    sweep.edit = [](QWidget *w) { QTest::mouseClick(static_cast<Card *>(w)->edit, Qt::LeftButton); };
    // A file that cannot be opened, as before the first save, counts as nothing stored. Otherwise
    // the marker may stand anywhere in the text.
    sweep.stored = [](testing::Sandbox &sandbox, const QString &marker) {
        QFile f(sandbox.file(QStringLiteral("people.txt")));
        return f.open(QIODevice::ReadOnly) && f.readAll().contains(marker.toUtf8());
    };
    return sweep;
}

}  // namespace

// Each way out while "Abe" is typed over Ann, with each answer: Stay keeps the entry and
// the control does not act; Discard shows Ann again and the control acts; Save stores
// Abe and the control acts.
void tst_entrysession::wayOutWithPendingWork_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<Prompts::Answer>("answer");
    // Fourteen ways with three answers make 42 rows, named like "Esc, stay".
    for (const char *way : {"close box", "Esc", "Exit", "list row", "list key", "tab", "F5", "shortcut", "menu",
                            "menu Space", "menu Enter", "menu letter", "tool", "triggered from code"})
        for (auto [answer, name] : {std::pair{Prompts::Answer::Cancel, "stay"}, {Prompts::Answer::No, "discard"},
                                    {Prompts::Answer::Yes, "save"}})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(way), QLatin1String(name))))
                << QString::fromLatin1(way) << answer;
}

void tst_entrysession::wayOutWithPendingWork()
{
    QFETCH(QString, way);
    QFETCH(Prompts::Answer, answer);
    testing::Sandbox sandbox;
    Card card;
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QTest::mouseClick(card.edit, Qt::LeftButton);
    card.name->selectAll();
    QTest::keyClicks(card.name, QStringLiteral("Abe"));
    // The answer has to be waiting before the way out is taken, because the question is asked and
    // answered while the click or key is being handled.
    sandbox.prompts.answers.enqueue(answer);

    if (way == QLatin1String("close box")) {
        card.close();
    } else if (way == QLatin1String("Esc")) {
        QTest::keyClick(card.name, Qt::Key_Escape);
    } else if (way == QLatin1String("Exit")) {
        QTest::mouseClick(card.exit, Qt::LeftButton);
    } else if (way == QLatin1String("list row")) {
        QTest::mouseClick(card.list->viewport(), Qt::LeftButton, {}, rowCentre(card.list, 1));
    } else if (way == QLatin1String("list key")) {
        // Giving the list the focus is not yet a way out and must not ask; the key is. The single
        // question counted below covers both.
        card.list->setFocus();
        QTest::keyClick(card.list, Qt::Key_Down);
    } else if (way == QLatin1String("tab")) {
        QTabBar *bar = card.tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    } else if (way == QLatin1String("F5")) {
        QTest::keyClick(card.name, Qt::Key_F5);
    } else if (way == QLatin1String("shortcut")) {
        QTest::keyClick(card.name, Qt::Key_R, Qt::ControlModifier);
    } else if (way.startsWith(QLatin1String("menu"))) {
        QMenu *menu = card.findChild<QMenuBar *>()->actions().first()->menu();
        // popup() returns at once, unlike exec(), so the test can go on to send clicks and keys to
        // the open menu.
        menu->popup(card.mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        if (way == QLatin1String("menu letter")) {
            // The letter is the one marked in "&Reload".
            QTest::keyClick(menu, Qt::Key_R);
        } else if (way == QLatin1String("menu")) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(card.reload).center());
        } else {
            QTest::keyClick(menu, Qt::Key_Down);
            QCOMPARE(menu->activeAction(), card.reload);
            QTest::keyClick(menu, way == QLatin1String("menu Space") ? Qt::Key_Space : Qt::Key_Return);
        }
    } else if (way == QLatin1String("triggered from code")) {
        // No mouse or key event is involved here, so a guard that watched widgets alone would miss
        // it.
        card.reload->trigger();
    } else if (way == QLatin1String("tool")) {
        auto *tool = qobject_cast<QToolButton *>(card.findChild<QToolBar *>()->widgetForAction(card.reload));
        QTest::mouseClick(tool, Qt::LeftButton);
    }

    QCOMPARE(sandbox.prompts.asked.size(), 1);
    QCOMPARE(sandbox.prompts.asked.first().text, QStringLiteral("Save the person?"));
    QCOMPARE(sandbox.prompts.asked.first().buttons, Prompts::Buttons::SaveDiscardCancel);
    // What shows that a control acted depends on the way: the card is hidden, the second row is
    // current, the tab has changed once or the card has reloaded once. The row test holds after a
    // save too, since Abe sorts before Bob and Bob stays in row 1.
    const bool closing = way == QLatin1String("close box") || way == QLatin1String("Esc") || way == QLatin1String("Exit");
    const bool acted = closing ? !card.isVisible()
        : way.startsWith(QLatin1String("list"))
        ? card.list->currentRow() == 1
        : way == QLatin1String("tab") ? card.switches == 1
                                      : card.reloads == 1;
    switch (answer) {
    case Prompts::Answer::Cancel:
        QVERIFY(!acted);
        QVERIFY(card.entry.isOpen());
        QCOMPARE(card.name->text(), QStringLiteral("Abe"));
        QCOMPARE(names(card), (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")}));
        break;
    case Prompts::Answer::No:
        QVERIFY(acted);
        QVERIFY(!card.entry.isOpen());
        QCOMPARE(names(card), (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")}));
        break;
    // This is the answer Save: Abe takes Ann's place and no third person appears.
    default:
        QVERIFY(acted);
        QVERIFY(!card.entry.isOpen());
        QCOMPARE(names(card), (QStringList{QStringLiteral("Abe"), QStringLiteral("Bob")}));
        break;
    }
    // Nothing else was asked on the way (a close passes the guard once).
    QCOMPARE(sandbox.prompts.asked.size(), 1);
}

// An entry opened and left untouched is closed without a question, and the clicked row is shown at
// once.
void tst_entrysession::wayOutWithNothingTypedLeavesTheEntry()
{
    testing::Sandbox sandbox;
    Card card;
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QTest::mouseClick(card.edit, Qt::LeftButton);
    QVERIFY(!card.add->isEnabled());
    QTest::mouseClick(card.list->viewport(), Qt::LeftButton, {}, rowCentre(card.list, 1));
    QVERIFY(sandbox.prompts.asked.isEmpty());
    QVERIFY(!card.entry.isOpen());
    QCOMPARE(card.list->currentRow(), 1);
    QCOMPARE(card.name->text(), QStringLiteral("Bob"));
    // Bob is not edited by a later Save of the left Edit.
    QVERIFY(card.add->isEnabled());
    // With no entry open, Esc closes the card without asking.
    QTest::keyClick(card.name, Qt::Key_Escape);
    QVERIFY(!card.isVisible());
    QVERIFY(sandbox.prompts.asked.isEmpty());
}

// A pick in a list box, a tick or a pasted text is as much pending work as typing.
void tst_entrysession::pickTickAndPasteArePending_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("picked") << "kind";
    QTest::newRow("ticked") << "vip";
    QTest::newRow("pasted") << "paste";
    QTest::newRow("typed into the combo") << "city";
}

void tst_entrysession::pickTickAndPasteArePending()
{
    QFETCH(QString, change);
    testing::Sandbox sandbox;
    Card card;
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QTest::mouseClick(card.edit, Qt::LeftButton);
    if (change == QLatin1String("kind")) {
        // Ann's kind is "Friends", so "Work" is a real change and not the same entry picked again.
        testing::pickWithTheMouse(card.kind, QStringLiteral("Work"));
    } else if (change == QLatin1String("vip")) {
        // The click goes to the left edge, where the tick box is drawn, because a QCheckBox wider
        // than its contents does not react over its empty part.
        QTest::mouseClick(card.vip, Qt::LeftButton, {}, QPoint(4, card.vip->height() / 2));
    } else if (change == QLatin1String("paste")) {
        // The cursor is put at the end with nothing selected, so the paste makes "Ann Lee" instead
        // of replacing the name.
        QApplication::clipboard()->setText(QStringLiteral(" Lee"));
        card.name->setFocus();
        card.name->end(false);
        QTest::keyClick(card.name, Qt::Key_V, Qt::ControlModifier);
    } else {
        card.city->setFocus();
        card.city->lineEdit()->selectAll();
        QTest::keyClicks(card.city, QStringLiteral("Bath"));
    }
    // The session must know of the change before a way out is tried. The close that follows,
    // answered with Stay, shows that it also acts on it.
    QVERIFY(card.entry.pending());
    sandbox.prompts.answers.enqueue(Prompts::Answer::Cancel);
    card.close();
    QCOMPARE(sandbox.prompts.asked.size(), 1);
    QVERIFY(card.isVisible());
}

// Cancel shows the stored person again; an Add after it starts empty, and a cancelled Add
// shows the person shown before it.
void tst_entrysession::cancelShowsWhatIsStored()
{
    testing::Sandbox sandbox;
    Card card;
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QTest::mouseClick(card.edit, Qt::LeftButton);
    card.name->selectAll();
    QTest::keyClicks(card.name, QStringLiteral("CANCELLED"));
    // Ann has no tick, so Cancel has two fields to put back, a text and a check box.
    QTest::mouseClick(card.vip, Qt::LeftButton, {}, QPoint(4, card.vip->height() / 2));
    QTest::mouseClick(card.cancel, Qt::LeftButton);
    QCOMPARE(card.name->text(), QStringLiteral("Ann"));
    QVERIFY(!card.vip->isChecked());
    QVERIFY(!card.entry.isOpen());

    QTest::mouseClick(card.add, Qt::LeftButton);
    QCOMPARE(card.name->text(), QString());
    QCOMPARE(card.city->currentText(), QString());
    QCOMPARE(card.kind->currentIndex(), 0);  // the window's own default
    QTest::keyClicks(card.name, QStringLiteral("Cy"));
    QTest::mouseClick(card.cancel, Qt::LeftButton);
    QCOMPARE(card.name->text(), QStringLiteral("Ann"));
    QCOMPARE(card.city->currentText(), QStringLiteral("Leeds"));
    QCOMPARE(card.kind->currentIndex(), 1);

    QTest::mouseClick(card.edit, Qt::LeftButton);
    // Nothing is selected here, so the key adds to the name: "Ann" becomes "Anne". It also shows
    // that the cancelled entries before left nothing in the way of a normal save.
    QTest::keyClicks(card.name, QStringLiteral("e"));
    QTest::mouseClick(card.save, Qt::LeftButton);
    QCOMPARE(card.people[0].name, QStringLiteral("Anne"));
    QCOMPARE(card.people.size(), 2);
    // Neither the Cancel button nor the Save button brings the question, although something had
    // been typed before each click.
    QVERIFY(sandbox.prompts.asked.isEmpty());
}

// Save through the guard is the Save button's own: a refusal keeps the entry and the
// window, and the way out does not act.
void tst_entrysession::refusedSaveKeepsTheEntry()
{
    testing::Sandbox sandbox;
    Card card;
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QTest::mouseClick(card.add, Qt::LeftButton);
    // The tick is the pending change, while the name stays empty, which Save() refuses.
    QTest::mouseClick(card.vip, Qt::LeftButton, {}, QPoint(4, card.vip->height() / 2));
    sandbox.prompts.answers.enqueue(Prompts::Answer::Yes);
    QTest::keyClick(card.name, Qt::Key_Escape);
    // Two messages in this order: the guard's question, answered with Save, then the card's own
    // reason for refusing. A further question would make the list longer.
    QCOMPARE(sandbox.prompts.messages(),
             (QStringList{QStringLiteral("Save the person?"), QStringLiteral("A person needs a name.")}));
    QVERIFY(card.isVisible());
    QVERIFY(card.entry.isOpen());
    QVERIFY(card.vip->isChecked());
    QCOMPARE(card.people.size(), 2);
}

void tst_entrysession::lockedControlsReturnAfterTheEntry()
{
    testing::Sandbox sandbox;
    Card card;
    card.edit->setEnabled(false);  // the window's own choice outlives the entry
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QTest::mouseClick(card.add, Qt::LeftButton);
    QVERIFY(!card.add->isEnabled());
    QTest::mouseClick(card.cancel, Qt::LeftButton);
    QVERIFY(card.add->isEnabled());
    // Enabling the locked buttons blindly after the entry would turn Edit on here, so the session
    // has to remember the state each one had.
    QVERIFY(!card.edit->isEnabled());
}

// Three letters of a listed entry stay three letters, in the case typed, on Tab and on
// Enter; a pick takes the entry.
void tst_entrysession::editableComboKeepsWhatWasTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("kept");
    // "Ams" begins like "Amsterdam" and "leeds" differs from "Leeds" in case alone, the two places
    // where a completing combo box would replace the typing.
    QTest::newRow("Tab") << "Ams" << int(Qt::Key_Tab) << "Ams";
    QTest::newRow("Enter") << "Ams" << int(Qt::Key_Return) << "Ams";
    QTest::newRow("other case, Enter") << "leeds" << int(Qt::Key_Return) << "leeds";
    QTest::newRow("a new city") << "Bath" << int(Qt::Key_Return) << "Bath";
}

void tst_entrysession::editableComboKeepsWhatWasTyped()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, kept);
    testing::Sandbox sandbox;
    Card card;
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    // A new entry starts with an empty city, so the typed keys are its whole text.
    QTest::mouseClick(card.add, Qt::LeftButton);
    card.city->setFocus();
    QTest::keyClicks(card.city, typed);
    QCOMPARE(card.city->currentText(), typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(card.city->currentText(), kept);
    // An editable QComboBox by default adds the text to its list on Enter; here the list must stay
    // at its two entries, even after "Bath".
    QCOMPARE(card.city->count(), 2);
    testing::pickWithTheMouse(card.city, QStringLiteral("Leeds"));
    QCOMPARE(card.city->currentText(), QStringLiteral("Leeds"));
}

// Save through the guard sorts the list again: the click goes to the row that was
// clicked, wherever it now is.
void tst_entrysession::rowClickedIsTheRowShownAfterTheSave()
{
    testing::Sandbox sandbox;
    Card card;
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QTest::mouseClick(card.edit, Qt::LeftButton);
    card.name->selectAll();
    QTest::keyClicks(card.name, QStringLiteral("Zoe"));
    sandbox.prompts.answers.enqueue(Prompts::Answer::Yes);
    // Row 1 is Bob when clicked. The save turns Ann into Zoe and sorts the list to Bob, Zoe, so
    // Bob is now row 0, and going to row 1 would show Zoe instead.
    QTest::mouseClick(card.list->viewport(), Qt::LeftButton, {}, rowCentre(card.list, 1));
    QCOMPARE(card.people[1].name, QStringLiteral("Zoe"));
    QCOMPARE(card.list->currentItem()->text(), QStringLiteral("Bob"));
    QCOMPARE(card.name->text(), QStringLiteral("Bob"));
}

// Two people of one name: the row clicked while typing is the row shown after the save
// has filled the list anew, found by the key the list holds, not by the name it shows.
void tst_entrysession::rowOfANamesakeIsTheRowClicked()
{
    testing::Sandbox sandbox;
    Card card;
    card.people << Card::Person{QStringLiteral("Smith"), QStringLiteral("York"), 0, false, 3}
                << Card::Person{QStringLiteral("Smith"), QStringLiteral("Hull"), 0, false, 4};
    // The constructor has already filled the list, so the added people appear in it only after
    // this call: Ann, Bob and the two Smiths.
    card.fillList();
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QTest::mouseClick(card.list->viewport(), Qt::LeftButton, {}, rowCentre(card.list, 0));
    QTest::mouseClick(card.edit, Qt::LeftButton);
    card.name->selectAll();
    QTest::keyClicks(card.name, QStringLiteral("Zoe"));
    // The second Smith, whose row the save gives the first one.
    QCOMPARE(card.list->item(3)->text(), QStringLiteral("Smith"));
    // The sort does not fix which Smith comes last, so the city is read from the row and not
    // assumed. York or Hull is also what tells the two apart afterwards.
    const QString clickedCity = card.people[3].city;
    sandbox.prompts.answers.enqueue(Prompts::Answer::Yes);
    QTest::mouseClick(card.list->viewport(), Qt::LeftButton, {}, rowCentre(card.list, 3));
    QCOMPARE(names(card), (QStringList{"Bob", "Smith", "Smith", "Zoe"}));
    // The save moves Zoe to the end, to the very row clicked, and a search by name would stop at
    // the first Smith. The city checked next decides whether the right one was found.
    QCOMPARE(card.name->text(), QStringLiteral("Smith"));
    QCOMPARE(card.city->currentText(), clickedCity);
}

void tst_entrysession::sweepPassesAGuardedWindow()
{
    // The same description serves the three sweeps: ways out, Cancel and combo boxes.
    const testing::EntrySweep sweep = cardSweep(Trait::Sound);
    testing::sweepWaysOut(sweep);
    testing::sweepCancel(sweep);
    testing::sweepCombos(sweep);
}

// Each fault found in either mode, on the ways it spoils and no others; a Save refused with
// the reason said, the typing kept, is no fault.
void tst_entrysession::sweepJudgesTheCard_data()
{
    QTest::addColumn<Trait>("trait");
    QTest::addColumn<QStringList>("lost");
    // Puts the mode in front of each finding, first the whole list for Add and then for Edit. The
    // lists are compared in order, so this must match the order in which the sweep reports: two
    // findings give four lines, the two for Add first.
    const auto inBothModes = [](const QStringList &ways) {
        QStringList out;
        for (const char *mode : {"Add", "Edit"})
            for (const QString &way : ways)
                out << QStringLiteral("%1: %2").arg(QLatin1String(mode), way);
        return out;
    };
    const QString row = QStringLiteral("a row of QListWidget list");
    const QString dropped = row + QStringLiteral(": dropped without a question (the typing gone from the box)");
    QTest::newRow("list left open") << Trait::ListLeftOpen << inBothModes({dropped});
    // Discard is missing from the findings because there the user agreed to lose the typing. Stay
    // and Save are broken promises: the row loads another person after either.
    QTest::newRow("list asks, then loads")
        << Trait::ListAsksThenLoads
        << inBothModes({row + QStringLiteral(": dropped after Stay (the typing gone from the box)"),
                        row + QStringLiteral(": not stored after Save (the typing gone from the box)")});
    // The expected findings equal those of the list left open, so the label added to the toolbar
    // during typing must not change what the sweep reports.
    QTest::newRow("list left open, a note built later")
        << Trait::NoteBuiltLater << inBothModes({dropped});
    // The button is deleted at the first keystroke, so the sweep cannot find it again when its
    // turn comes, and has to say so instead of passing over it.
    QTest::newRow("a button gone") << Trait::TipsGoWhenTyped
                                   << inBothModes({QStringLiteral("QPushButton Tips \"Tips\": not found again at Tips")});
    // Eight ways in two modes give sixteen findings, as the answer Save stores nothing on any of
    // these ways when the session lacks the button.
    QStringList unsaved;
    for (const char *way : {"menu File > Reload", "QToolButton (unnamed) \"Reload\"", "a row of QListWidget list",
                            "tab \"Work\" of QTabBar qt_tabwidget_tabbar", "QPushButton Exit \"Exit\"", "F5", "Esc",
                            "the close box"})
        unsaved << QLatin1String(way) + QStringLiteral(": not stored after Save");
    QTest::newRow("Save not known to the entry") << Trait::SaveNotKnown << inBothModes(unsaved);
    QTest::newRow("Save refused, the reason said") << Trait::CityNeeded << QStringList();
}

void tst_entrysession::sweepJudgesTheCard()
{
    QFETCH(Trait, trait);
    QFETCH(QStringList, lost);
    QStringList found;
    // Given a list, the sweep puts its findings there, so a faulty card can be the expected result
    // of a passing test.
    testing::sweepWaysOut(cardSweep(trait), &found);
    // The comparison is exact, so a finding too many fails the test just as a missing one does.
    QCOMPARE(found, lost);
}

QTEST_MAIN(tst_entrysession)
#include "tst_entrysession.moc"
