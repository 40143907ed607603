#include "entrysweep.h"

#include "common/ui/EntrySession.h"

#include <QAbstractItemView>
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

namespace testing {

namespace {

const QString kMarker = QStringLiteral("ZQX");

using Mode = std::function<void(QWidget *)>;

// A control found again in a fresh window: the windows are built the same way each time,
// so its place among the window's widgets (with its class and name) finds it.
struct Place {
    int index = -1;
    QByteArray className;
    QString objectName;
};

struct Use {
    QString what;
    Place place;
    enum Kind { Click, Tab, Row, Pick, Type, MenuCommand, Key, Close } kind = Click;
    int item = -1;      // the tab, row or list entry; the key
    QList<int> menuPath;  // the menu command: menu bar entry, then entries down to it
};

Use use(const QString &what, const Place &place, Use::Kind kind, int item = -1)
{
    Use u;
    u.what = what;
    u.place = place;
    u.kind = kind;
    u.item = item;
    return u;
}

Place placeOf(QWidget *window, QWidget *w)
{
    return {int(window->findChildren<QWidget *>().indexOf(w)), w->metaObject()->className(), w->objectName()};
}

QWidget *find(QWidget *window, const Place &place)
{
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    if (place.index >= 0 && place.index < all.size() && all[place.index]->metaObject()->className() == place.className
        && all[place.index]->objectName() == place.objectName)
        return all[place.index];
    return nullptr;
}

ui::EntrySession *openSession(QWidget *window)
{
    for (ui::EntrySession *s : ui::EntrySession::sessionsOf(window))
        if (s->isOpen())
            return s;
    return nullptr;
}

bool reachable(const QWidget *w)
{
    return w->isVisible() && w->isEnabled() && !w->visibleRegion().isEmpty();
}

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
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->isEditable() && !c->lineEdit()->isReadOnly();
    if (auto *t = qobject_cast<QTextEdit *>(w))
        return !t->isReadOnly();
    if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        return !p->isReadOnly();
    return false;
}

QWidget *typingBox(QWidget *window, ui::EntrySession *session, const QString &name)
{
    for (QWidget *w : session->entryControls())
        if ((name.isEmpty() || w->objectName() == name) && takesText(w))
            return w;
    Q_UNUSED(window);
    return nullptr;
}

// Types the marker at the end of the box, as a user who clicks into it does.
void typeMarker(QWidget *box)
{
    QWidget *target = box;
    if (auto *c = qobject_cast<QComboBox *>(box))
        target = c->lineEdit();
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(4, std::min(target->height() / 2, 8)));
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(target, Qt::Key_End, qobject_cast<QLineEdit *>(target) ? Qt::NoModifier : Qt::ControlModifier);
    typeKeys(target, kMarker);
}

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

QModelIndex otherRow(QAbstractItemView *view)
{
    QAbstractItemModel *model = view->model();
    if (!model)
        return {};
    const QModelIndex current = view->currentIndex();
    for (int r = 0; r < std::min(model->rowCount(view->rootIndex()), 50); ++r) {
        for (int c = 0; c < model->columnCount(view->rootIndex()); ++c) {
            const QModelIndex i = model->index(r, c, view->rootIndex());
            if (current.isValid() && r == current.row())
                continue;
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
void menuCommands(QMenu *menu, QList<int> path, const QString &caption, QList<Use> &uses)
{
    const QList<QAction *> actions = menu->actions();
    for (int i = 0; i < actions.size(); ++i) {
        QAction *a = actions[i];
        if (a->isSeparator() || !a->isVisible() || !a->isEnabled())
            continue;
        QList<int> here = path;
        here << i;
        const QString name = caption + QStringLiteral(" > ") + a->text().remove(QLatin1Char('&'));
        if (a->menu()) {
            menuCommands(a->menu(), here, name, uses);
            continue;
        }
        Use u;
        u.what = QStringLiteral("menu ") + name;
        u.kind = Use::MenuCommand;
        u.menuPath = here;
        uses << u;
    }
}

QList<Use> usesOf(QWidget *window, ui::EntrySession *session, const QStringList &leaveAlone)
{
    QList<Use> uses;
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    const auto outside = [&](QWidget *w) {
        if (!reachable(w) || session->contains(w) || leaveAlone.contains(w->objectName()) || w->window() != window)
            return false;
        for (QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
            if (leaveAlone.contains(p->objectName()) || qobject_cast<QComboBox *>(p))
                return false;
        return true;
    };
    for (QWidget *w : all) {
        if (!outside(w))
            continue;
        if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            if (b == session->cancelButton() || qobject_cast<QTabBar *>(b->parentWidget())
                || qobject_cast<QScrollBar *>(b->parentWidget()))
                continue;
            uses << use(describe(b), placeOf(window, b), Use::Click);
        } else if (auto *bar = qobject_cast<QTabBar *>(w)) {
            for (int t = 0; t < bar->count(); ++t)
                if (t != bar->currentIndex() && bar->isTabVisible(t) && bar->isTabEnabled(t))
                    uses << use(QStringLiteral("tab \"%1\" of %2").arg(bar->tabText(t).remove(QLatin1Char('&')), describe(bar)),
                                placeOf(window, bar), Use::Tab, t);
        } else if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            if (otherRow(view).isValid())
                uses << use(QStringLiteral("a row of ") + describe(view), placeOf(window, view), Use::Row);
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            if (combo->count() > 1)
                uses << use(QStringLiteral("an entry of ") + describe(combo), placeOf(window, combo), Use::Pick,
                            combo->currentIndex() == 0 ? 1 : 0);
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            if (!edit->isReadOnly())
                uses << use(QStringLiteral("typing into ") + describe(edit), placeOf(window, edit), Use::Type);
        } else if (auto *menuBar = qobject_cast<QMenuBar *>(w)) {
            const QList<QAction *> tops = menuBar->actions();
            for (int i = 0; i < tops.size(); ++i)
                if (tops[i]->menu() && tops[i]->isVisible() && tops[i]->isEnabled())
                    menuCommands(tops[i]->menu(), {int(all.indexOf(menuBar)), i}, tops[i]->text().remove(QLatin1Char('&')),
                                 uses);
        }
    }
    for (int key = Qt::Key_F2; key <= Qt::Key_F12; ++key)
        uses << use(QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1), {}, Use::Key, key);
    uses << use(QStringLiteral("Esc"), {}, Use::Key, Qt::Key_Escape);
    uses << use(QStringLiteral("the close box"), {}, Use::Close);
    return uses;
}

void clickMenuCommand(QWidget *window, const QList<int> &path)
{
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    auto *bar = qobject_cast<QMenuBar *>(all.value(path[0]));
    if (!bar)
        return;
    QMenu *menu = bar->actions().value(path[1])->menu();
    for (int i = 2; menu && i < path.size(); ++i) {
        QAction *a = menu->actions().value(path[i]);
        if (!a)
            return;
        menu->popup(window->mapToGlobal(QPoint(20, 20)));
        if (!QTest::qWaitForWindowExposed(menu))
            return;
        if (i == path.size() - 1) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            return;
        }
        QMenu *sub = a->menu();
        menu->hide();
        menu = sub;
    }
}

bool act(QWidget *window, QWidget *box, const Use &use)
{
    switch (use.kind) {
    case Use::Key:
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key(use.item));
        return true;
    case Use::Close:
        window->close();
        return true;
    case Use::MenuCommand:
        clickMenuCommand(window, use.menuPath);
        return true;
    default: break;
    }
    QWidget *w = find(window, use.place);
    if (!w || !reachable(w))
        return false;
    switch (use.kind) {
    case Use::Click: {
        QPoint at = w->rect().center();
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
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(use.item).center());
        return true;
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
        QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 6, combo->height() / 2));
        QAbstractItemView *view = combo->view();
        if (!view->isVisible())
            return true;  // asked before the list opened, and stayed
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        const QPoint entry = view->visualRect(combo->model()->index(use.item, combo->modelColumn())).center();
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
        m_before = QApplication::topLevelWidgets();
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != m_window)
                modal->close();
        });
        m_timer.start(20);
    }
    ~Closer()
    {
        m_timer.stop();
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!m_before.contains(w) && w != m_window && w->isVisible())
                w->close();
    }

private:
    QPointer<QWidget> m_window;
    QWidgetList m_before;
    QTimer m_timer;
};

// The question of unsaved work: in the session's words, or in a window's own.
bool isSaveQuestion(platform::Prompts::Buttons buttons)
{
    return buttons == platform::Prompts::Buttons::SaveDiscardCancel || buttons == platform::Prompts::Buttons::YesNoCancel;
}

bool askedToSave(const Sandbox &sandbox, qsizetype from)
{
    for (qsizetype i = from; i < sandbox.prompts.asked.size(); ++i)
        if (sandbox.prompts.asked[i].kind == QLatin1String("message")
            && isSaveQuestion(sandbox.prompts.asked[i].buttons))
            return true;
    return false;
}

void stayWhenAsked(Sandbox &sandbox)
{
    sandbox.prompts.rule = [](const platform::Prompts::Message &m) -> std::optional<platform::Prompts::Answer> {
        if (isSaveQuestion(m.buttons))
            return platform::Prompts::Answer::Cancel;
        return std::nullopt;
    };
}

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
    QPointer<QWidget> box;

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
        box = typingBox(window, session, sweep.box);
        if (box && type)
            typeMarker(box);
    }
    // The work is still there: the marker in the box, or the change still pending.
    bool kept(const EntrySweep &sweep) const
    {
        if (!window || !session || !session->isOpen() || !box || !window->isVisible())
            return false;
        return sweep.change ? session->pending() : valueText(box).contains(kMarker);
    }
    ~Attempt()
    {
        sandbox.prompts.rule = {};
        delete window.data();
    }
    bool ready() const { return window && session && box; }
};

}  // namespace

void sweepWaysOut(const EntrySweep &sweep, QStringList *lostWays)
{
    QStringList lost;
    for (const auto &[modeName, mode] : modesOf(sweep)) {
        QList<Use> uses;
        {
            Attempt probe(sweep, mode, false);
            QVERIFY2(probe.window, "the window did not open");
            QVERIFY2(probe.session, qPrintable(modeName + QStringLiteral(": no entry session opened")));
            QVERIFY2(probe.box, qPrintable(modeName + QStringLiteral(": no box to type into")));
            uses = usesOf(probe.window, probe.session, sweep.leaveAlone);
        }
        for (const Use &use : std::as_const(uses)) {
            Attempt attempt(sweep, mode);
            QVERIFY(attempt.ready());
            QVERIFY2(attempt.kept(sweep), qPrintable(modeName + QStringLiteral(": the change was refused")));
            stayWhenAsked(attempt.sandbox);
            const qsizetype before = attempt.sandbox.prompts.asked.size();
            bool used = false;
            {
                Closer closer(attempt.window);
                used = act(attempt.window, attempt.box, use);
                QTest::qWait(1);
            }
            if (!used)
                continue;  // the control went away on its own
            const bool asked = askedToSave(attempt.sandbox, before);
            const bool kept = attempt.kept(sweep);
            const bool saved = sweep.stored && sweep.stored(attempt.sandbox, kMarker);
            if (!asked && !kept && !saved)
                lost << QStringLiteral("%1: %2").arg(modeName, use.what);
        }
    }
    if (lostWays) {
        *lostWays = lost;
        return;
    }
    QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("typing lost without a question on:\n  ") + lost.join(QStringLiteral("\n  "))));
}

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
        ui::EntrySession *session = openSession(attempt.window);
        QVERIFY(session);
        if (sweep.change)
            QVERIFY2(!session->pending(), qPrintable(modeName + QStringLiteral(" after Cancel starts with the cancelled change")));
        for (QWidget *w : session->entryControls())
            QVERIFY2(!valueText(w).contains(kMarker),
                     qPrintable(QStringLiteral("%1 after Cancel shows the cancelled text in %2").arg(modeName, describe(w))));
        if (QAbstractButton *save = session->saveButton(); save && save->isVisible() && save->isEnabled())
            QTest::mouseClick(save, Qt::LeftButton);
        if (sweep.stored)
            QVERIFY2(!sweep.stored(attempt.sandbox, kMarker),
                     qPrintable(QStringLiteral("the cancelled text was stored by %1 and Save").arg(modeName)));
    }
}

void sweepCombos(const EntrySweep &sweep)
{
    const QList<QPair<QString, Mode>> modes = modesOf(sweep);
    QVERIFY(!modes.isEmpty());
    QList<int> combos;
    {
        // One sandbox at a time: each installs the platform doubles.
        Attempt probe(sweep, modes.first().second, false);
        QVERIFY(probe.ready());
        const QList<QWidget *> all = probe.window->findChildren<QWidget *>();
        for (QWidget *w : probe.session->entryControls())
            if (auto *c = qobject_cast<QComboBox *>(w); c && c->isEditable() && reachable(c))
                combos << all.indexOf(c);
    }
    for (int index : std::as_const(combos)) {
        Attempt attempt(sweep, modes.first().second, false);
        QVERIFY(attempt.ready());
        auto *combo = qobject_cast<QComboBox *>(attempt.window->findChildren<QWidget *>().value(index));
        QVERIFY(combo);
        // Entered first: a box may read its list as the focus comes to it.
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton, {}, QPoint(4, combo->lineEdit()->height() / 2));
        QString listed;
        for (int i = 0; i < combo->count() && listed.isEmpty(); ++i)
            if (combo->itemText(i).size() > 3)
                listed = combo->itemText(i);
        if (listed.isEmpty())
            continue;
        const QString typed = listed.left(3);
        combo->lineEdit()->selectAll();
        typeKeys(combo->lineEdit(), typed);
        if (combo->lineEdit()->isReadOnly() || !combo->currentText().contains(typed))
            continue;  // a box whose entries are only picked takes no typing
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : combo, Qt::Key_Tab);
        QVERIFY2(combo->currentText() == typed,
                 qPrintable(QStringLiteral("%1: \"%2\" typed became \"%3\"").arg(describe(combo), typed, combo->currentText())));
    }
}

}  // namespace testing
