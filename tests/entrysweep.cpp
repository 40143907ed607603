/*
 * Checks, by real mouse and key events, that a window with an open entry session keeps, asks about
 * or stores unsaved work. A probe window is first put in a mode and searched for controls, which
 * are remembered as paths and texts because the probe is deleted before they are used. Then each
 * use gets its own sandbox and window, with the work entered anew, where the control is looked up
 * and acted on while a timer closes what it opens. The outcome is read from the window, the
 * session and the prompts the sandbox recorded. Two smaller sweeps use the same attempts to check
 * that cancelled work does not come back and that text typed into an editable combo box survives
 * leaving it.
 */
#include "entrysweep.h"

#include "common/ui/EntrySession.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <optional>

namespace testing {

namespace {

// Looked for with contains(), so text already in the box around it does not matter. Data that held
// these letters beforehand would make an empty result look like kept or stored work.
const QString kMarker = QStringLiteral("ZQX");

using Mode = std::function<void(QWidget *)>;
using platform::Prompts;

// A control found again in a fresh window by the path of object names from the window down
// to it: at each step a child's class and name (its text too where it has no name), and
// which of its parent's children alike it is. A child built later elsewhere (a note shown
// as the typing starts) moves no other control's path.
struct Step {
    QByteArray className;
    QString name;
    QString label;
    // Counts the alike siblings before this one, from zero: the third of three unnamed buttons
    // with the same text has 2.
    int nth = 0;
};
using Place = QList<Step>;

QString withoutMnemonic(QString text)
{
    // Both sides of a comparison pass through here, so "&Save" and "Save" match whichever way the
    // text was set.
    return text.remove(QLatin1Char('&'));
}

// Used both when the commands are listed and when they are looked up, so the two agree. An action
// without an object name is found again only if its text is the same in the next window.
QString keyOf(const QAction *a)
{
    return a->objectName().isEmpty() ? withoutMnemonic(a->text()) : a->objectName();
}

QString labelOf(const QWidget *w)
{
    // A named widget needs no label, and leaving it empty keeps a button that changes its text
    // findable by its name.
    if (!w->objectName().isEmpty())
        return QString();
    // A toolbar's buttons are named only by their commands.
    if (auto *tool = qobject_cast<const QToolButton *>(w); tool && tool->defaultAction())
        return keyOf(tool->defaultAction());
    // Comes after the tool button test, because a QToolButton is a QAbstractButton too and would
    // be taken here with its own text.
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return withoutMnemonic(b->text());
    return QString();
}

bool alike(const QWidget *w, const Step &step)
{
    return w->metaObject()->className() == step.className && w->objectName() == step.name && labelOf(w) == step.label;
}

// Direct children only, in the order of children(). placeOf() counts in this order and find()
// counts again in it, so both have to go through here.
QList<QWidget *> childWidgets(const QWidget *parent)
{
    QList<QWidget *> widgets;
    for (QObject *o : parent->children())
        if (o->isWidgetType())
            widgets << static_cast<QWidget *>(o);
    return widgets;
}

// Climbs from w to the window and puts each step in front, so the path reads from the top down and
// leaves out the window itself. w must be the window or lie beneath it: otherwise the climb
// reaches a widget without a parent, whose siblings cannot be listed.
Place placeOf(QWidget *window, QWidget *w)
{
    Place place;
    for (QWidget *at = w; at && at != window; at = at->parentWidget()) {
        Step step{at->metaObject()->className(), at->objectName(), labelOf(at)};
        for (QWidget *sibling : childWidgets(at->parentWidget())) {
            // Stopping at the widget itself is what makes nth a count of the earlier siblings.
            if (sibling == at)
                break;
            if (alike(sibling, step))
                ++step.nth;
        }
        place.prepend(step);
    }
    return place;
}

// Follows the path one level at a time and gives null at the first step without a match, also when
// there are now fewer alike siblings than nth asks for.
QWidget *find(QWidget *window, const Place &place)
{
    QWidget *at = window;
    for (const Step &step : place) {
        QWidget *next = nullptr;
        int n = 0;
        // n goes up only for a child that is alike, since && skips the rest otherwise. With nth 2
        // the first two alike children are passed over and the third is taken.
        for (QWidget *child : childWidgets(at))
            if (alike(child, step) && n++ == step.nth) {
                next = child;
                break;
            }
        if (!next)
            return nullptr;
        at = next;
    }
    // An empty path belongs to a use without a control, such as a key, and must not yield the
    // window as if it had been found.
    return place.isEmpty() ? nullptr : at;
}

// For reports only. An unnamed second button "Save" in a widget named tools reads:
// tools/QPushButton "Save"[1].
QString pathText(const Place &place)
{
    QStringList steps;
    for (const Step &step : place) {
        const QString kind = QLatin1String(step.className);
        QString text = !step.name.isEmpty() ? step.name
            : !step.label.isEmpty()          ? QStringLiteral("%1 \"%2\"").arg(kind, step.label)
                                             : kind;
        if (step.nth > 0)
            text += QStringLiteral("[%1]").arg(step.nth);
        steps << text;
    }
    return steps.join(QLatin1Char('/'));
}

// One way a user might leave the entry. It holds no pointers into the window it was seen in, since
// that window is gone by the time act() carries it out in another.
struct Use {
    QString what;
    Place place;
    enum Kind { Click, Tab, Row, Pick, Type, MenuCommand, Key, Close } kind = Click;
    // Set for the Key kind only; such a use has an empty place.
    int key = 0;
    QString item;          // the tab's or the list entry's text
    QStringList menuPath;  // the menu command: its menu bar entry, then the entries down to it
};

Use use(const QString &what, const Place &place, Use::Kind kind, const QString &item = QString())
{
    Use u;
    u.what = what;
    u.place = place;
    u.kind = kind;
    u.item = item;
    return u;
}

// Takes the first open session of the window, or null when none is open, which the callers treat
// as a mode that did not start.
ui::EntrySession *openSession(QWidget *window)
{
    for (ui::EntrySession *s : ui::EntrySession::sessionsOf(window))
        if (s->isOpen())
            return s;
    return nullptr;
}

bool reachable(const QWidget *w)
{
    // isVisible() is also true for a widget that is scrolled out of sight or clipped away by its
    // parents. The visible region is empty then, and a user could not click it.
    return w->isVisible() && w->isEnabled() && !w->visibleRegion().isEmpty();
}

// Gives a null string for other kinds of widget, which then count as not holding the marker.
QString valueText(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *t = qobject_cast<QTextEdit *>(w))
        return t->toPlainText();
    if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        return p->toPlainText();
    return QString();
}

bool takesText(QWidget *w)
{
    if (!reachable(w))
        return false;
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return !e->isReadOnly();
    // The isEditable() test has to come first: a combo box that is not editable has no line edit.
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->isEditable() && !c->lineEdit()->isReadOnly();
    if (auto *t = qobject_cast<QTextEdit *>(w))
        return !t->isReadOnly();
    if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        return !p->isReadOnly();
    return false;
}

// An empty name accepts the first entry control that takes text. With a name, a box that is
// hidden, disabled or read-only gives null and not another box.
QWidget *typingBox(ui::EntrySession *session, const QString &name)
{
    for (QWidget *w : session->entryControls())
        if ((name.isEmpty() || w->objectName() == name) && takesText(w))
            return w;
    return nullptr;
}

// Types the marker at the end of the box, as a user who clicks into it does.
void typeMarker(QWidget *box)
{
    QWidget *target = box;
    if (auto *c = qobject_cast<QComboBox *>(box))
        target = c->lineEdit();
    // Clicks near the top left, at most 8 pixels down, so that a tall text box is hit near its
    // first line: a height of 200 gives y 8, a height of 12 gives y 6.
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(4, std::min(target->height() / 2, 8)));
    box->setFocus(Qt::MouseFocusReason);
    // End goes to the end of a line edit's only line, while a multi-line box needs Ctrl+End to
    // reach the end of its text. It also drops a selection made on entering, which the marker
    // would otherwise replace.
    QTest::keyClick(target, Qt::Key_End, qobject_cast<QLineEdit *>(target) ? Qt::NoModifier : Qt::ControlModifier);
    typeKeys(target, kMarker);
}

// Words for a report, such as: QPushButton okButton "OK". Controls are found again by their Place,
// not by this text.
QString describe(QWidget *w)
{
    QString text;
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        text = b->text();
    text.replace(QLatin1Char('&'), QString());
    return QStringLiteral("%1 %2%3")
        .arg(QLatin1String(w->metaObject()->className()), w->objectName().isEmpty() ? QStringLiteral("(unnamed)") : w->objectName(),
             text.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(text));
}

// Finds the first cell a click can reach in a row other than the current one, or an invalid index
// if there is none. With no current row, the first row will do. It runs once for the listing and
// again in each window that is acted on, so the row itself is not remembered.
QModelIndex otherRow(QAbstractItemView *view)
{
    QAbstractItemModel *model = view->model();
    if (!model)
        return {};
    const QModelIndex current = view->currentIndex();
    // The limit of 50 rows keeps a long model from being measured cell by cell when nothing in it
    // can be clicked.
    for (int r = 0; r < std::min(model->rowCount(view->rootIndex()), 50); ++r) {
        for (int c = 0; c < model->columnCount(view->rootIndex()); ++c) {
            const QModelIndex i = model->index(r, c, view->rootIndex());
            if (current.isValid() && r == current.row())
                continue;
            // The click goes to the middle of the cell, so the middle has to be inside the
            // viewport; a cell that only shows an edge is passed over.
            const QRect rect = view->visualRect(i);
            // A fixed row (a grid's captions) takes no click.
            if (!rect.isEmpty() && view->viewport()->rect().contains(rect.center())
                && (model->flags(i) & Qt::ItemIsEnabled))
                return i;
        }
    }
    return {};
}

// The menu commands of the window's menu bars, each by its path of entries.
void menuCommands(QMenu *menu, const QStringList &path, const QString &caption, const Place &bar, QList<Use> &uses)
{
    for (QAction *a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible() || !a->isEnabled())
            continue;
        // The keys serve to find the command again, while the name built next is what a report
        // shows.
        const QStringList here = path + QStringList{keyOf(a)};
        const QString name = caption + QStringLiteral(" > ") + withoutMnemonic(a->text());
        if (a->menu()) {
            // An entry that opens a submenu is no use of its own, only a step on the path to the
            // commands in it.
            menuCommands(a->menu(), here, name, bar, uses);
            continue;
        }
        Use u = use(QStringLiteral("menu ") + name, bar, Use::MenuCommand);
        u.menuPath = here;
        uses << u;
    }
}

// Lists what can be used outside the entry, judged by the state of the window at this moment.
// Controls that are hidden, disabled or covered now are not swept, even if they would become
// usable later.
QList<Use> usesOf(QWidget *window, ui::EntrySession *session, const QStringList &leaveAlone)
{
    QList<Use> uses;
    const auto outside = [&](QWidget *w) {
        // findChildren() also reaches into dialogs and popups parented to this window. These are
        // windows of their own and are left out by the last test.
        if (!reachable(w) || session->contains(w) || leaveAlone.contains(w->objectName()) || w->window() != window)
            return false;
        // A name to leave alone covers all that lies inside it. The line edit and list inside a
        // combo box are its parts, and the combo box is used as a whole.
        for (QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
            if (leaveAlone.contains(p->objectName()) || qobject_cast<QComboBox *>(p))
                return false;
        return true;
    };
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!outside(w))
            continue;
        if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            // The entry's own Cancel is meant to drop the work and has its own sweep. Buttons
            // sitting in a tab bar or a scroll bar belong to that bar and are not commands of the
            // window.
            if (b == session->cancelButton() || qobject_cast<QTabBar *>(b->parentWidget())
                || qobject_cast<QScrollBar *>(b->parentWidget()))
                continue;
            uses << use(describe(b), placeOf(window, b), Use::Click);
        } else if (auto *bar = qobject_cast<QTabBar *>(w)) {
            // The current tab is left out because there is nothing to switch to. The tab's text is
            // stored and not its index, and act() takes the first usable tab with that text.
            for (int t = 0; t < bar->count(); ++t)
                if (t != bar->currentIndex() && bar->isTabVisible(t) && bar->isTabEnabled(t))
                    uses << use(QStringLiteral("tab \"%1\" of %2").arg(withoutMnemonic(bar->tabText(t)), describe(bar)),
                                placeOf(window, bar), Use::Tab, bar->tabText(t));
        } else if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            if (otherRow(view).isValid())
                uses << use(QStringLiteral("a row of ") + describe(view), placeOf(window, view), Use::Row);
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            // Picks an entry that differs from the current one: item 1 when item 0 is current,
            // otherwise item 0. With a single entry there is nothing to change to.
            if (combo->count() > 1)
                uses << use(QStringLiteral("an entry of ") + describe(combo), placeOf(window, combo), Use::Pick,
                            combo->itemText(combo->currentIndex() == 0 ? 1 : 0));
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            if (!edit->isReadOnly())
                uses << use(QStringLiteral("typing into ") + describe(edit), placeOf(window, edit), Use::Type);
        } else if (auto *menuBar = qobject_cast<QMenuBar *>(w)) {
            const Place place = placeOf(window, menuBar);
            for (QAction *top : menuBar->actions())
                if (top->menu() && top->isVisible() && top->isEnabled())
                    menuCommands(top->menu(), {keyOf(top)}, withoutMnemonic(top->text()), place, uses);
        }
    }
    // Needs no control, so these keys are tried in every mode. One that does nothing passes, as
    // the work is still there afterwards. The label counts from F1: Key_F2 gives 1 + 1, so "F2".
    for (int key = Qt::Key_F2; key <= Qt::Key_F12; ++key) {
        Use u = use(QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1), {}, Use::Key);
        u.key = key;
        uses << u;
    }
    Use esc = use(QStringLiteral("Esc"), {}, Use::Key);
    esc.key = Qt::Key_Escape;
    uses << esc << use(QStringLiteral("the close box"), {}, Use::Close);
    return uses;
}

QAction *actionCalled(const QList<QAction *> &actions, const QString &key)
{
    for (QAction *a : actions)
        if (!a->isSeparator() && keyOf(a) == key)
            return a;
    return nullptr;
}

// Opens one menu for each step of the path and clicks the last entry. For File, Export, CSV it
// shows the File menu, finds Export, hides File, shows the Export menu and clicks CSV there. An
// entry that is missing, hidden or disabled on the way makes the use count as not found.
bool clickMenuCommand(QWidget *window, const Use &use)
{
    auto *bar = qobject_cast<QMenuBar *>(find(window, use.place));
    if (!bar || !reachable(bar))
        return false;
    QAction *top = actionCalled(bar->actions(), use.menuPath.value(0));
    QMenu *menu = top && top->isVisible() && top->isEnabled() ? top->menu() : nullptr;
    for (int i = 1; menu && i < use.menuPath.size(); ++i) {
        QAction *a = actionCalled(menu->actions(), use.menuPath[i]);
        if (!a || !a->isVisible() || !a->isEnabled())
            return false;
        // The menu is really shown, because only then has it been laid out for actionGeometry()
        // and can take the click as from a user.
        menu->popup(window->mapToGlobal(QPoint(20, 20)));
        if (!QTest::qWaitForWindowExposed(menu))
            return false;
        if (i == use.menuPath.size() - 1) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            return true;
        }
        QMenu *sub = a->menu();
        menu->hide();
        menu = sub;
    }
    // Reached when the top entry has no usable menu, or when an entry before the last no longer
    // opens a submenu.
    return false;
}

// Uses the control once; false where it is not there to use in this window.
bool act(QWidget *window, QWidget *box, const Use &use)
{
    switch (use.kind) {
    case Use::Key:
        // Goes to whatever has the focus, as a real key press would; the box stands in when the
        // application has no focus widget.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key(use.key));
        return true;
    case Use::Close:
        // A window that refuses to close has still been used, so the result of close() is not
        // looked at here. Attempt::gone() judges what became of the work.
        window->close();
        return true;
    case Use::MenuCommand:
        return clickMenuCommand(window, use);
    default: break;
    }
    QWidget *w = find(window, use.place);
    if (!w || !reachable(w))
        return false;
    switch (use.kind) {
    case Use::Click: {
        QPoint at = w->rect().center();
        // A wide check box or radio button may not react to a click in its middle, beyond its
        // text, so the click is aimed at the indicator.
        if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
            QStyleOptionButton option;
            option.initFrom(w);
            at = w->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, w).center();
        }
        QTest::mouseClick(w, Qt::LeftButton, {}, at);
        return true;
    }
    case Use::Tab: {
        auto *bar = static_cast<QTabBar *>(w);
        for (int t = 0; t < bar->count(); ++t)
            if (bar->tabText(t) == use.item && bar->isTabVisible(t) && bar->isTabEnabled(t)) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(t).center());
                return true;
            }
        return false;
    }
    case Use::Row: {
        auto *view = static_cast<QAbstractItemView *>(w);
        const QModelIndex i = otherRow(view);
        if (!i.isValid())
            return false;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(i).center());
        return true;
    }
    case Use::Pick: {
        auto *combo = static_cast<QComboBox *>(w);
        const int item = combo->findText(use.item);
        if (item < 0)
            return false;
        // Six pixels from the right edge lies on the arrow; elsewhere an editable combo box would
        // pass the click to its line edit and no list would open.
        QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 6, combo->height() / 2));
        QAbstractItemView *view = combo->view();
        if (!view->isVisible())
            return true;  // asked before the list opened, and stayed
        // A combo box can take a mouse release within the double-click interval after opening as
        // the end of the opening click and ignore it. Waiting a little longer makes the next click
        // a pick.
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        const QPoint entry = view->visualRect(combo->model()->index(item, combo->modelColumn())).center();
        // Tries again up to ten times, 30 ms apart, and stops once the list has closed, so that no
        // click lands after the pick.
        for (int attempt = 0; attempt < 10 && view->isVisible(); ++attempt) {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entry);
            if (view->isVisible())
                QTest::qWait(30);
        }
        return true;
    }
    case Use::Type:
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2));
        typeKeys(w, QStringLiteral("a"));
        // Return follows the letter so that a field which acts only when its text is confirmed is
        // tried too.
        QTest::keyClick(w, Qt::Key_Return);
        return true;
    default: return false;
    }
}

// Dialogs and menus that a control opens are closed at once, as a user who only looks
// would close them.
class Closer {
public:
    explicit Closer(QWidget *window)
        : m_window(window)
    {
        // Remembers the windows that were there before, so that the destructor closes only those
        // that came later. The pointers are compared and not followed, as some may be deleted
        // meanwhile.
        m_before = QApplication::topLevelWidgets();
        // A timer is needed because a modal dialog or a menu can run its own event loop inside
        // act(), which would not return until something closes it. The timer also fires in such
        // nested loops.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            // The tested window may be modal itself and must not be closed here, or every use
            // would look like one that closes it.
            if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != m_window)
                modal->close();
        });
        m_timer.start(20);
    }
    ~Closer()
    {
        m_timer.stop();
        // Popups can be stacked, a submenu over its menu, so closing goes on until none is active.
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!m_before.contains(w) && w != m_window && w->isVisible())
                w->close();
    }

private:
    // The use may delete the window; the pointer is then null and the comparisons still hold.
    QPointer<QWidget> m_window;
    QWidgetList m_before;
    QTimer m_timer;
};

// The question of unsaved work, however its buttons are named: every message but a notice
// and the fixed choices of other questions.
bool asksAboutTheWork(Prompts::Buttons buttons)
{
    switch (buttons) {
    case Prompts::Buttons::OK:
    case Prompts::Buttons::OKCancel:
    case Prompts::Buttons::YesNo:
    case Prompts::Buttons::RetryCancel:
    case Prompts::Buttons::AbortRetryIgnore:
        return false;
    default:
        return true;
    }
}

// Stay is Cancel and Save is Yes whatever the buttons say; other questions are answered
// as the test scripted them, or by their defaults.
void answerWhenAsked(Sandbox &sandbox, Prompts::Answer answer, const std::function<void()> &answered = {})
{
    sandbox.prompts.rule = [answer, answered](const Prompts::Message &m) -> std::optional<Prompts::Answer> {
        if (!asksAboutTheWork(m.buttons))
            return std::nullopt;
        // Runs before the answer is handed back, so whatever it arms is in place before the window
        // acts on that answer.
        if (answered)
            answered();
        return answer;
    };
}

// Whether the typing was stored when the control, held for the question, was let act:
// what it then does to what was stored (cuts the cell, renames the file) is the user's
// own doing. A menu command runs with no event of its own, so it is judged afterwards.
class StoredAsTheControlActs : public QObject {
public:
    explicit StoredAsTheControlActs(std::function<bool()> stored)
        : m_stored(std::move(stored))
    {
        // A filter on the application sees an event before the widget it is meant for. The check
        // therefore comes before the control has done anything.
        qApp->installEventFilter(this);
    }
    ~StoredAsTheControlActs() override { qApp->removeEventFilter(this); }
    // Called as the question is answered. The press that led to the question came earlier and is
    // not counted.
    void arm() { m_armed = true; }
    bool stored() const { return m_storedThen; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::ContextMenu:
        case QEvent::Wheel:
            // Only the first input event after arming is judged. Later ones may follow the
            // control's own changes and must not overwrite the result.
            if (m_armed && !m_seen) {
                m_seen = true;
                m_storedThen = m_stored();
            }
            break;
        default: break;
        }
        // Nothing is swallowed; the control gets its event as usual.
        return false;
    }

private:
    std::function<bool()> m_stored;
    bool m_armed = false;
    bool m_seen = false;
    bool m_storedThen = false;
};

// Leaves out a mode the sweep does not supply, so a sweep may give Add, Edit or both.
QList<QPair<QString, Mode>> modesOf(const EntrySweep &sweep)
{
    QList<QPair<QString, Mode>> modes;
    if (sweep.add)
        modes << qMakePair(QStringLiteral("Add"), sweep.add);
    if (sweep.edit)
        modes << qMakePair(QStringLiteral("Edit"), sweep.edit);
    return modes;
}

// A fresh sandbox and window, in the mode, with the marker typed.
struct Attempt {
    Sandbox sandbox;
    QPointer<QWidget> window;
    QPointer<ui::EntrySession> session;
    // In a sweep with its own change this is the window itself, so that ready() holds although no
    // box is typed into.
    QPointer<QWidget> box;
    // Where the box is a cell's editor: the cell, which holds the typing once the editor
    // is closed and its text written there, as happens when the focus moves on.
    QPointer<QAbstractItemView> view;
    // Persistent, so it follows the cell when rows are inserted or moved and turns invalid when
    // the row is removed.
    QPersistentModelIndex cell;

    // Returns at the first step that fails and leaves the later pointers null. ready() is then
    // false, and the probe can tell from the pointers how far it got. With type false the entry is
    // opened but left unchanged.
    Attempt(const EntrySweep &sweep, const Mode &mode, bool type = true)
    {
        window = sweep.open(sandbox);
        if (!window)
            return;
        if (!QTest::qWaitForWindowExposed(window))
            return;
        mode(window);
        // Layouts the mode asked for (tools it hides) are done before anything is used.
        QCoreApplication::processEvents();
        session = openSession(window);
        if (!session)
            return;
        if (sweep.change) {
            box = window;
            if (type)
                sweep.change(window);
            return;
        }
        box = typingBox(session, sweep.box);
        if (!box)
            return;
        // Climbs from the box to the widget placed directly on a view's viewport, if there is one:
        // that is the cell's editor. Its geometry is in viewport coordinates, which is what
        // indexAt() expects.
        for (QWidget *w = box; w && w->parentWidget() && w != window; w = w->parentWidget())
            if (auto *v = qobject_cast<QAbstractItemView *>(w->parentWidget()->parentWidget());
                v && w->parentWidget() == v->viewport()) {
                view = v;
                cell = v->indexAt(w->geometry().center());
                break;
            }
        if (type)
            typeMarker(box);
    }
    // The work is still there: the window shown with the entry still open, and the marker
    // in the box typed into, or the change still pending. Else how it went.
    QString gone(const EntrySweep &sweep) const
    {
        if (!window || !window->isVisible())
            return QStringLiteral("the window closed");
        if (!session || !session->isOpen() || !ui::EntrySession::sessionsOf(window).contains(session.data()))
            return QStringLiteral("the entry left");
        // A cell editor that is gone is no loss if the cell now holds the marker. For any other
        // box there is no such place to look.
        if (!box)
            return view && cell.isValid() && cell.data(Qt::EditRole).toString().contains(kMarker)
                ? QString()
                : QStringLiteral("the box gone");
        if (sweep.change ? !session->pending() : !valueText(box).contains(kMarker))
            return sweep.change ? QStringLiteral("the change undone") : QStringLiteral("the typing gone from the box");
        return QString();
    }
    bool kept(const EntrySweep &sweep) const { return gone(sweep).isEmpty(); }
    ~Attempt()
    {
        // Cleared before the window goes, because deleting it might still raise a question, and
        // the rule can refer to locals of the caller that are already destroyed. The window in
        // turn is deleted here, while the sandbox it was opened in still exists.
        sandbox.prompts.rule = {};
        delete window.data();
    }
    bool ready() const { return window && session && box; }
};

}  // namespace

// Uses each listed control first with the answer Stay and, if it asked and storing can be checked,
// again in a new window with the answer Save. Losses are collected and not asserted one by one, so
// a single run reports all of them.
void sweepWaysOut(const EntrySweep &sweep, QStringList *lostWays)
{
    struct Outcome {
        bool found = false;
        bool asked = false;
        QString gone;      // how the work went, if it did
        QStringList said;  // the messages after the question
        bool stored = false;
    };
    QStringList lost;
    for (const auto &[modeName, mode] : modesOf(sweep)) {
        QList<Use> uses;
        {
            // Nothing is typed, as the probe only lists the controls. The braces end it, and its
            // sandbox, before the first attempt builds another.
            Attempt probe(sweep, mode, false);
            QVERIFY2(probe.window, "the window did not open");
            QVERIFY2(probe.session, qPrintable(modeName + QStringLiteral(": no entry session opened")));
            QVERIFY2(probe.box, qPrintable(modeName + QStringLiteral(": no box to type into")));
            uses = usesOf(probe.window, probe.session, sweep.leaveAlone);
        }
        // QVERIFY returns from this lambda only, not from the sweep, so the callers look at
        // currentTestFailed() after each call. It also needs a void function, which is why the
        // outcome is passed by reference.
        const auto attempt = [&](const Use &use, Prompts::Answer answer, Outcome &outcome) {
            Attempt attempt(sweep, mode);
            QVERIFY(attempt.ready());
            // Checked before the control is used: a box that refused the marker would otherwise be
            // blamed on every control in turn.
            QVERIFY2(attempt.kept(sweep), qPrintable(modeName + QStringLiteral(": the change was refused")));
            std::optional<StoredAsTheControlActs> storedThen;
            // Installed only after the typing is done and only for a Save; a Stay has nothing to
            // store.
            if (sweep.stored && answer == Prompts::Answer::Yes)
                storedThen.emplace([&] { return sweep.stored(attempt.sandbox, kMarker); });
            answerWhenAsked(attempt.sandbox, answer, [&] {
                if (storedThen)
                    storedThen->arm();
            });
            // Prompts raised while the window was opened and put in its mode are not the control's
            // doing.
            const qsizetype before = attempt.sandbox.prompts.asked.size();
            {
                Closer closer(attempt.window);
                outcome.found = act(attempt.window, attempt.box, use);
                // Lets queued work of the control run while the closer is still there to close
                // what it opens.
                QTest::qWait(1);
            }
            const QList<ScriptedPrompts::Asked> &asked = attempt.sandbox.prompts.asked;
            for (qsizetype i = before; i < asked.size(); ++i) {
                // Tested before asked is updated, so the question itself is not among the
                // messages. A question followed by the notice "Name is missing" leaves just the
                // notice in said.
                if (outcome.asked && asked[i].kind == QLatin1String("message"))
                    outcome.said << QStringLiteral("\"%1\"").arg(asked[i].text);
                outcome.asked = outcome.asked
                    || (asked[i].kind == QLatin1String("message") && asksAboutTheWork(asked[i].buttons));
            }
            outcome.gone = attempt.gone(sweep);
            // Either moment will do: stored when the control was let act, even if it then removed
            // it, or stored now.
            outcome.stored =
                sweep.stored && ((storedThen && storedThen->stored()) || sweep.stored(attempt.sandbox, kMarker));
        };
        for (const Use &use : std::as_const(uses)) {
            const QString way = QStringLiteral("%1: %2").arg(modeName, use.what);
            const QString notFound = way + QStringLiteral(": not found again at ") + pathText(use.place);
            Outcome stay;
            attempt(use, Prompts::Answer::Cancel, stay);
            if (QTest::currentTestFailed())
                return;
            if (!stay.found) {
                // Counts as a failure, since a control that cannot be found again has not been
                // tested.
                lost << notFound;
                continue;
            }
            if (!stay.asked) {
                // A control that asks nothing acts alike whatever a question would be answered.
                if (!stay.gone.isEmpty() && !stay.stored)
                    lost << QStringLiteral("%1: dropped without a question (%2)").arg(way, stay.gone);
                continue;
            }
            if (!stay.gone.isEmpty())
                lost << QStringLiteral("%1: dropped after Stay (%2)").arg(way, stay.gone);
            // Without a way to look up stored work, a Save could not be judged.
            if (!sweep.stored)
                continue;
            Outcome save;
            attempt(use, Prompts::Answer::Yes, save);
            if (QTest::currentTestFailed())
                return;
            // A save the window refuses says why and keeps the typing where it was.
            const bool refused = !save.said.isEmpty() && save.gone.isEmpty();
            if (!save.found)
                lost << notFound;
            else if (!save.stored && !refused)
                lost << way + QStringLiteral(": not stored after Save")
                        + (save.gone.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(save.gone));
        }
    }
    // A caller that asks for the list judges it itself, and losses then do not fail the test here.
    // A failed check further up returns before this and leaves the list untouched.
    if (lostWays) {
        *lostWays = lost;
        return;
    }
    QVERIFY2(lost.isEmpty(),
             qPrintable(QStringLiteral("the work is not kept on:\n  ") + lost.join(QStringLiteral("\n  "))));
}

// Enters the marker, cancels, then opens each mode in the same window and looks for leftovers. The
// first entry is an Edit where there is one, so with both modes the pairs are Edit then Add and
// Edit then Edit.
void sweepCancel(const EntrySweep &sweep)
{
    const Mode first = sweep.edit ? sweep.edit : sweep.add;
    QVERIFY(first);
    for (const auto &[modeName, then] : modesOf(sweep)) {
        Attempt attempt(sweep, first);
        QVERIFY(attempt.ready());
        QAbstractButton *cancel = attempt.session->cancelButton();
        QVERIFY2(cancel, "the entry has no Cancel button");
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(!attempt.session->isOpen());
        QCoreApplication::processEvents();
        // Editors a view let go of are gone, as they are before a user's next click.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        then(attempt.window);
        QCoreApplication::processEvents();
        // Looked up afresh, as the mode may have opened a different session from the cancelled
        // one.
        ui::EntrySession *session = openSession(attempt.window);
        QVERIFY(session);
        if (sweep.change)
            QVERIFY2(!session->pending(), qPrintable(modeName + QStringLiteral(" after Cancel starts with the cancelled change")));
        // Covers every control of the entry and not only the box typed into, as the old text might
        // turn up elsewhere.
        for (QWidget *w : session->entryControls())
            QVERIFY2(!valueText(w).contains(kMarker),
                     qPrintable(QStringLiteral("%1 after Cancel shows the cancelled text in %2").arg(modeName, describe(w))));
        // Saves without new typing, which brings out cancelled text that is still held somewhere
        // but not shown in a control. A Save that is absent, hidden or disabled is passed over.
        if (QAbstractButton *save = session->saveButton(); save && save->isVisible() && save->isEnabled())
            QTest::mouseClick(save, Qt::LeftButton);
        if (sweep.stored)
            QVERIFY2(!sweep.stored(attempt.sandbox, kMarker),
                     qPrintable(QStringLiteral("the cancelled text was stored by %1 and Save").arg(modeName)));
    }
}

// Types the start of a listed entry into each editable combo box and leaves it with Tab. With
// "Amsterdam" in the list, "Ams" has to stay "Ams" and not be completed. Only the first mode is
// used, with nothing typed beforehand.
void sweepCombos(const EntrySweep &sweep)
{
    const QList<QPair<QString, Mode>> modes = modesOf(sweep);
    QVERIFY(!modes.isEmpty());
    QList<Place> combos;
    {
        // One sandbox at a time: each installs the platform doubles.
        Attempt probe(sweep, modes.first().second, false);
        QVERIFY(probe.ready());
        for (QWidget *w : probe.session->entryControls())
            if (auto *c = qobject_cast<QComboBox *>(w); c && c->isEditable() && reachable(c))
                combos << placeOf(probe.window, c);
    }
    for (const Place &place : std::as_const(combos)) {
        Attempt attempt(sweep, modes.first().second, false);
        QVERIFY(attempt.ready());
        auto *combo = qobject_cast<QComboBox *>(find(attempt.window, place));
        QVERIFY2(combo, qPrintable(QStringLiteral("the list box at %1 is not found again").arg(pathText(place))));
        // Entered first: a box may read its list as the focus comes to it.
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton, {}, QPoint(4, combo->lineEdit()->height() / 2));
        QString listed;
        // Looks for an entry of more than three characters, so that its first three differ from
        // the entry itself and a completion would show.
        for (int i = 0; i < combo->count() && listed.isEmpty(); ++i)
            if (combo->itemText(i).size() > 3)
                listed = combo->itemText(i);
        if (listed.isEmpty())
            continue;
        const QString typed = listed.left(3);
        // Selecting first makes the typing replace the old text; the comparison after Tab is for
        // the exact text.
        combo->lineEdit()->selectAll();
        typeKeys(combo->lineEdit(), typed);
        if (combo->lineEdit()->isReadOnly() || !combo->currentText().contains(typed))
            continue;  // a box whose entries are only picked takes no typing
        // Sent to the widget with the focus, usually the line edit inside, since leaving the box
        // is the moment when it may swap the text for a listed entry.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : combo, Qt::Key_Tab);
        QVERIFY2(combo->currentText() == typed,
                 qPrintable(QStringLiteral("%1: \"%2\" typed became \"%3\"").arg(describe(combo), typed, combo->currentText())));
    }
}

}  // namespace testing
