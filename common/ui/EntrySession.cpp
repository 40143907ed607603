#include "EntrySession.h"

#include "platform/Services.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QShortcut>
#include <QShortcutEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QToolButton>
#include <memory>

namespace ui {

namespace {

bool isInputControl(const QWidget *w)
{
    if (auto *edit = qobject_cast<const QLineEdit *>(w))
        // The line edit inside a combo or spin box is the box's own.
        return !qobject_cast<const QComboBox *>(edit->parentWidget())
            && !qobject_cast<const QAbstractSpinBox *>(edit->parentWidget());
    // A box's own buttons (a reveal button in a line edit) are part of the box.
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->isCheckable() && !qobject_cast<const QLineEdit *>(w->parentWidget());
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QTextEdit *>(w)
        || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w);
}

// Keys that only move the focus or change a modifier never act on a control.
bool isActingKey(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Escape:
        return false;
    default:
        return true;
    }
}

QWidget *widgetOf(const QObject *object)
{
    for (QObject *o = const_cast<QObject *>(object); o; o = o->parent())
        if (o->isWidgetType())
            return static_cast<QWidget *>(o);
    return nullptr;
}

// A row of a list, as it is found again after a save has filled the list anew: by its
// key (what the list's model holds in Qt::UserRole: an id, a path) where it has one, else
// by all it shows and its place among the rows that show the same.
struct RowMark {
    QVariant key;
    QStringList texts;
    int ordinal = 0;
    int column = 0;
};

QStringList rowTexts(const QModelIndex &index)
{
    QStringList texts;
    const QAbstractItemModel *model = index.model();
    for (int c = 0; model && c < model->columnCount(index.parent()); ++c)
        texts << index.siblingAtColumn(c).data(Qt::DisplayRole).toString();
    return texts;
}

void collectRows(const QAbstractItemModel *model, const QModelIndex &parent, QModelIndexList &rows)
{
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex row = model->index(r, 0, parent);
        rows << row;
        if (model->hasChildren(row))
            collectRows(model, row, rows);
    }
}

bool sameRow(const QModelIndex &row, const RowMark &mark)
{
    if (mark.key.isValid())
        return row.siblingAtColumn(0).data(Qt::UserRole) == mark.key;
    return rowTexts(row) == mark.texts;
}

QModelIndexList rowsLike(const QAbstractItemView *view, const RowMark &mark)
{
    QModelIndexList all;
    if (view->model())
        collectRows(view->model(), view->rootIndex(), all);
    QModelIndexList like;
    for (const QModelIndex &row : std::as_const(all))
        if (sameRow(row, mark))
            like << row;
    return like;
}

RowMark markOf(const QAbstractItemView *view, const QModelIndex &clicked)
{
    RowMark mark;
    mark.key = clicked.siblingAtColumn(0).data(Qt::UserRole);
    mark.texts = rowTexts(clicked);
    mark.column = clicked.column();
    mark.ordinal = int(qMax<qsizetype>(0, rowsLike(view, mark).indexOf(clicked.siblingAtColumn(0))));
    return mark;
}

// The row marked, in the list as it is now; invalid when it is gone.
QModelIndex findRow(const QAbstractItemView *view, const QPersistentModelIndex &clicked, const RowMark &mark)
{
    if (clicked.isValid() && sameRow(clicked, mark))
        return clicked;
    const QModelIndexList like = rowsLike(view, mark);
    if (like.isEmpty())
        return QModelIndex();
    const QModelIndex row = mark.key.isValid() ? like.first() : like.value(mark.ordinal, like.last());
    return row.siblingAtColumn(mark.column);
}

// The item a menu runs for a letter typed while it is open: the one item whose mnemonic
// (the letter after "&" in its text) it is.
QAction *mnemonicAction(const QMenu *menu, const QString &typed)
{
    if (typed.isEmpty() || !typed.at(0).isPrint())
        return nullptr;
    const int letter = typed.at(0).toUpper().unicode();
    QAction *found = nullptr;
    for (QAction *a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        const QKeySequence mnemonic = QKeySequence::mnemonic(a->text());
        if (mnemonic.isEmpty() || (mnemonic[0].toCombined() & 0xffff) != letter)
            continue;
        if (found)
            return nullptr;  // several: the menu moves between them and runs none
        found = a;
    }
    return found;
}

}  // namespace

EntrySession::EntrySession(QWidget *window)
    : QObject(window)
    , m_window(window)
{
}

EntrySession::EntrySession(QWidget *window, const Setup &setup)
    : EntrySession(window)
{
    setUp(setup);
}

void EntrySession::setUp(const Setup &setup)
{
    setEntry(setup.entry);
    leaveOut(setup.leftOut);
    for (const CustomValue &v : setup.customValues)
        setValueOf(v.control, v.read, v.write);
    setPendingTest(setup.pendingTest);
    setSaveButton(setup.saveButton);
    setSave(setup.save);
    if (setup.cancelButton)
        setCancelButton(setup.cancelButton);
    setAfterCancel(setup.afterCancel);
    setQuestion(setup.question, setup.title, setup.icon, setup.buttons);
    setOwnsEscape(setup.ownsEscape);
    guard(setup.guarded);
    guard(setup.actInMode);
    for (QObject *o : setup.actInMode)
        if (o)
            m_actsInMode << o;
    guardKeys(setup.guardedKeys);
    lock(setup.locked);
}

EntrySession::~EntrySession()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void EntrySession::setEntry(const QList<QWidget *> &controlsOrPanels)
{
    m_entry.clear();
    for (QWidget *w : controlsOrPanels)
        m_entry << w;
}

void EntrySession::leaveOut(const QList<QWidget *> &controls)
{
    for (QWidget *w : controls)
        m_leftOut.insert(w);
}

void EntrySession::setValueOf(QWidget *control, std::function<QVariant()> read,
                              std::function<void(const QVariant &)> write)
{
    m_custom.insert(control, Custom{std::move(read), std::move(write)});
}

void EntrySession::setPendingTest(std::function<bool()> test)
{
    m_pendingTest = std::move(test);
}

void EntrySession::setSaveButton(QAbstractButton *button)
{
    m_saveButton = button;
}

void EntrySession::setSave(std::function<void()> save)
{
    m_save = std::move(save);
}

void EntrySession::setCancelButton(QAbstractButton *button)
{
    m_cancelButton = button;
    connect(button, &QAbstractButton::clicked, this, &EntrySession::cancel);
}

QAbstractButton *EntrySession::saveButton() const
{
    return m_saveButton;
}

QAbstractButton *EntrySession::cancelButton() const
{
    return m_cancelButton;
}

void EntrySession::setAfterCancel(std::function<void()> steps)
{
    m_afterCancel = std::move(steps);
}

void EntrySession::setQuestion(const QString &text, const QString &title, platform::Prompts::Icon icon,
                               platform::Prompts::Buttons buttons)
{
    m_question = text;
    m_title = title;
    m_icon = icon;
    m_buttons = buttons;
}

void EntrySession::setOwnsEscape(std::function<bool()> owns)
{
    m_ownsEscape = std::move(owns);
}

void EntrySession::guard(const QList<QObject *> &controls)
{
    for (QObject *o : controls) {
        if (!o)
            continue;
        // A tab widget switches through its tab bar; its pages hold controls of their own.
        if (auto *tabs = qobject_cast<QTabWidget *>(o))
            o = tabs->tabBar();
        m_guarded << o;
    }
}

void EntrySession::guardKeys(const QList<int> &keys)
{
    for (int k : keys)
        m_keys.insert(k);
}

void EntrySession::lock(const QList<QObject *> &controls)
{
    for (QObject *o : controls)
        if (o)
            m_locked << o;
}

QList<QWidget *> EntrySession::entryControls() const
{
    QList<QWidget *> controls;
    const auto take = [&](QWidget *w) {
        // insideEntry stops at a control or panel left out, so their inputs stay out too.
        if (insideEntry(w) && !controls.contains(w) && (isInputControl(w) || m_custom.contains(w)))
            controls << w;
    };
    for (const QPointer<QWidget> &w : m_entry) {
        if (!w)
            continue;
        take(w);
        for (QWidget *child : w->findChildren<QWidget *>())
            take(child);
    }
    return controls;
}

// A control's value is its user property (a box's text, a tick, a date, a document's
// HTML), but for a list box that takes no typing, whose value is the entry picked.
QVariant EntrySession::valueOf(QWidget *w) const
{
    if (auto it = m_custom.constFind(w); it != m_custom.constEnd())
        return it->read();
    if (auto *combo = qobject_cast<QComboBox *>(w); combo && !combo->isEditable())
        return combo->currentIndex();
    const QMetaProperty user = w->metaObject()->userProperty();
    return user.isValid() ? user.read(w) : QVariant();
}

void EntrySession::setValue(QWidget *w, const QVariant &value)
{
    if (auto it = m_custom.constFind(w); it != m_custom.constEnd()) {
        it->write(value);
    } else if (auto *combo = qobject_cast<QComboBox *>(w); combo && !combo->isEditable()) {
        combo->setCurrentIndex(value.toInt());
    } else if (const QMetaProperty user = w->metaObject()->userProperty(); user.isValid()) {
        // Written only where it differs, so that a box's cursor and undo stay.
        if (user.read(w) != value)
            user.write(w, value);
    }
}

void EntrySession::watch(QWidget *w)
{
    if (m_watched.contains(w))
        return;
    m_watched.insert(w);
    const QMetaProperty user = w->metaObject()->userProperty();
    if (m_custom.contains(w) || !user.isValid() || !user.hasNotifySignal()) {
        m_alwaysCompare = true;  // nothing says when it changes: it is read each time
        return;
    }
    const QMetaMethod changed = metaObject()->method(metaObject()->indexOfSlot("controlChanged()"));
    m_watches << connect(w, user.notifySignal(), this, changed);
    if (qobject_cast<QComboBox *>(w))
        m_watches << connect(w, QMetaMethod::fromSignal(&QComboBox::currentIndexChanged), this, changed);
}

void EntrySession::controlChanged()
{
    auto *w = qobject_cast<QWidget *>(sender());
    if (!w || !isOpen())
        return;
    m_changed.insert(w);
    // A document is compared only when asked: reading it on each key would be slow.
    if (qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)) {
        if (!m_lastPending) {
            m_lastPending = true;
            emit pendingChanged(true);
        }
        return;
    }
    updatePending();
}

void EntrySession::updatePending()
{
    if (!isSignalConnected(QMetaMethod::fromSignal(&EntrySession::pendingChanged)))
        return;
    const bool now = pending();
    if (now == m_lastPending)
        return;
    m_lastPending = now;
    emit pendingChanged(now);
}

void EntrySession::unwatch()
{
    for (const QMetaObject::Connection &c : std::as_const(m_watches))
        disconnect(c);
    m_watches.clear();
    m_watched.clear();
    m_changed.clear();
    m_alwaysCompare = false;
}

EntrySession::Values EntrySession::read() const
{
    Values values;
    for (QWidget *w : entryControls())
        values << qMakePair(QPointer<QWidget>(w), valueOf(w));
    return values;
}

void EntrySession::write(const Values &values)
{
    // Radio buttons are ticked last, so that clearing one never clears the one ticked.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto &[w, value] : values) {
            if (!w)
                continue;
            const bool ticks = qobject_cast<QAbstractButton *>(w) && value.toBool();
            if (ticks == (pass == 1))
                setValue(w, value);
        }
}

void EntrySession::clearTexts()
{
    for (QWidget *w : entryControls()) {
        if (m_custom.contains(w))
            continue;
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            edit->clear();
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            if (combo->isEditable()) {
                combo->setCurrentIndex(-1);
                combo->setEditText(QString());
            }
        } else if (auto *text = qobject_cast<QTextEdit *>(w)) {
            // A new entry's text starts plain, not in the format last typed there.
            text->clear();
            text->setCurrentCharFormat(QTextCharFormat());
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) {
            plain->clear();
        }
    }
}

void EntrySession::setLocked(bool locked)
{
    if (locked) {
        m_lockedStates.clear();
        for (const QPointer<QObject> &o : std::as_const(m_locked)) {
            if (auto *w = qobject_cast<QWidget *>(o.data())) {
                m_lockedStates << qMakePair(o, !w->testAttribute(Qt::WA_ForceDisabled));
                w->setEnabled(false);
            } else if (auto *a = qobject_cast<QAction *>(o.data())) {
                m_lockedStates << qMakePair(o, a->isEnabled());
                a->setEnabled(false);
            }
        }
        return;
    }
    for (const auto &[o, enabled] : std::as_const(m_lockedStates)) {
        if (auto *w = qobject_cast<QWidget *>(o.data()))
            w->setEnabled(enabled);
        else if (auto *a = qobject_cast<QAction *>(o.data()))
            a->setEnabled(enabled);
    }
    m_lockedStates.clear();
}

void EntrySession::begin(Mode mode, const std::function<void()> &defaults)
{
    if (isOpen())
        end();
    m_shown = read();
    if (mode == Mode::Add)
        clearTexts();
    if (defaults)
        defaults();
    m_start = read();
    m_touched = false;
    m_mode = mode;
    unwatch();
    for (const auto &[w, value] : std::as_const(m_start))
        if (w)
            watch(w);
    setLocked(true);
    // Installed last, so that it sees each event before the window's own filters.
    qApp->removeEventFilter(this);
    qApp->installEventFilter(this);
    emit opened();
}

void EntrySession::end()
{
    if (!isOpen())
        return;
    m_mode = Mode::None;
    m_touched = false;
    unwatch();
    setLocked(false);
    qApp->removeEventFilter(this);
    m_eatRelease = nullptr;
    m_eatDoubleClick = nullptr;
    if (m_lastPending) {
        m_lastPending = false;
        emit pendingChanged(false);
    }
    emit closed();
}

void EntrySession::markStored()
{
    m_start = read();
    m_touched = false;
    m_changed.clear();
    updatePending();
}

void EntrySession::touch()
{
    m_touched = true;
    updatePending();
}

void EntrySession::cancel()
{
    if (!isOpen())
        return;
    write(m_shown);
    end();
    if (m_afterCancel)
        m_afterCancel();
}

bool EntrySession::pending() const
{
    if (!isOpen())
        return false;
    // A cell being typed in counts before it is written.
    if (m_touched || (m_pendingTest && m_pendingTest()) || editorChanged())
        return true;
    // Only what changed since the start is read again.
    if (m_changed.isEmpty() && !m_alwaysCompare)
        return false;
    const Values now = read();
    for (const auto &[w, value] : now) {
        if (!m_alwaysCompare && !m_changed.contains(w))
            continue;
        bool found = false;
        for (const auto &[was, before] : m_start)
            if (was == w) {
                found = true;
                if (before != value)
                    return true;
                break;
            }
        // A box that came into the entry since it began counts when it holds text.
        if (!found && value.typeId() == QMetaType::QString && !value.toString().isEmpty())
            return true;
    }
    return false;
}

bool EntrySession::settle()
{
    if (!isOpen())
        return true;
    if (m_settling)
        return false;
    if (!pending()) {
        // An Add or Edit with nothing in it is simply left; a document stays open.
        if (m_mode != Mode::Document)
            cancel();
        return true;
    }
    m_settling = true;
    const QString question = !m_question.isEmpty() ? m_question
        : m_mode == Mode::Add                      ? QStringLiteral("The new entry has not been saved.\n\nSave it?")
                                                   : QStringLiteral("The changes have not been saved.\n\nSave them?");
    const auto answer = platform::services().prompts().message({question, m_title, m_icon, m_buttons, 0});
    m_settling = false;
    switch (answer) {
    case platform::Prompts::Answer::Yes:
        if (!commitOpenEditors())
            return false;
        if (m_save)
            m_save();
        else if (m_saveButton)
            m_saveButton->click();
        // A save that was refused keeps the entry, and the user where they are.
        return m_mode == Mode::Document ? !pending() : !isOpen();
    case platform::Prompts::Answer::No:
        if (m_mode == Mode::Document) {
            // The document as last stored, which the way out then leaves or replaces.
            write(m_start);
            markStored();
            if (m_afterCancel)
                m_afterCancel();
        } else {
            cancel();
        }
        return true;
    default:
        return false;
    }
}

QList<QAbstractItemView *> EntrySession::entryViews() const
{
    QList<QAbstractItemView *> views;
    for (const QPointer<QWidget> &w : std::as_const(m_entry)) {
        if (!w)
            continue;
        if (auto *view = qobject_cast<QAbstractItemView *>(w.data()))
            views << view;
        for (QAbstractItemView *view : w->findChildren<QAbstractItemView *>())
            if (insideEntry(view) && !views.contains(view))
                views << view;
    }
    return views;
}

bool EntrySession::editorChanged() const
{
    for (QAbstractItemView *view : entryViews()) {
        const QModelIndex current = view->currentIndex();
        QWidget *editor = current.isValid() ? view->indexWidget(current) : nullptr;
        if (!editor || !editor->isVisible())
            continue;
        const QMetaProperty user = editor->metaObject()->userProperty();
        const QVariant typed = qobject_cast<QComboBox *>(editor) ? QVariant(static_cast<QComboBox *>(editor)->currentText())
            : user.isValid()                                     ? user.read(editor)
                                                                 : QVariant();
        if (typed.isValid() && typed.toString() != current.data(Qt::EditRole).toString())
            return true;
    }
    return false;
}

bool EntrySession::commitOpenEditors()
{
    for (QAbstractItemView *view : entryViews()) {
        // Only a grid that knows when its cell refused a value is written here: a save
        // must not go on past a refusal it cannot see.
        bool written = true;
        if (view->metaObject()->indexOfMethod("commitOpenEditor()") >= 0)
            QMetaObject::invokeMethod(view, "commitOpenEditor", Qt::DirectConnection, Q_RETURN_ARG(bool, written));
        if (!written)
            return false;
    }
    return true;
}

QList<EntrySession *> EntrySession::sessionsOf(QWidget *window)
{
    QList<EntrySession *> sessions;
    if (!window)
        return sessions;
    for (EntrySession *s : window->findChildren<EntrySession *>())
        if (s->window() == window)
            sessions << s;
    return sessions;
}

bool EntrySession::mayRun(const QObject *command)
{
    // The window a command belongs to: a menu's owner, not the menu's own pop-up; an
    // action of no widget belongs where it is shown.
    QWidget *owner = widgetOf(command);
    if (auto *action = qobject_cast<const QAction *>(command); action && !owner)
        for (QObject *o : action->associatedObjects())
            if ((owner = widgetOf(o)))
                break;
    while (owner && owner->isWindow() && (qobject_cast<QMenu *>(owner) || owner->windowType() == Qt::Popup)
           && owner->parentWidget())
        owner = owner->parentWidget();
    QWidget *window = owner ? owner->window() : nullptr;
    for (EntrySession *s : sessionsOf(window))
        if (s->isOpen() && !s->m_settling && s->guards(command)) {
            // With nothing pending a command that acts in the mode leaves it be.
            if (!s->pending() && s->actsInMode(command))
                continue;
            if (!s->settle())
                return false;
        }
    return true;
}

bool EntrySession::mayLeave(QWidget *window)
{
    for (EntrySession *s : sessionsOf(window))
        if (!s->settle())
            return false;
    return true;
}

bool EntrySession::insideEntry(const QObject *object) const
{
    for (const QObject *o = object; o; o = o->parent()) {
        if (m_leftOut.contains(o))
            return false;
        for (const QPointer<QWidget> &w : m_entry)
            if (w == o)
                return true;
        if (o == m_window)
            break;
    }
    return false;
}

bool EntrySession::listed(const QList<QPointer<QObject>> &controls, const QObject *control) const
{
    for (const QObject *o = control; o; o = o->parent()) {
        // A tool button stands for its action.
        const auto *tool = qobject_cast<const QToolButton *>(o);
        for (const QPointer<QObject> &c : controls)
            if (c == o || (tool && c == tool->defaultAction()))
                return true;
        if (o == m_window)
            break;
    }
    return false;
}

bool EntrySession::actsInMode(const QObject *control) const
{
    return listed(m_actsInMode, control);
}

bool EntrySession::guards(const QObject *control) const
{
    return control && !insideEntry(control) && listed(m_guarded, control);
}

bool EntrySession::isGuarded(const QObject *control) const
{
    if (!control || insideEntry(control))
        return false;
    // A disabled control does nothing, so it asks nothing; scrolling shows no other thing.
    if (const QWidget *w = widgetOf(control); w && !w->isEnabled())
        return false;
    for (const QObject *o = control; o && o != m_window; o = o->parent())
        if (qobject_cast<const QScrollBar *>(o))
            return false;
    return guards(control);
}

bool EntrySession::belongsHere(const QObject *object) const
{
    const QWidget *w = widgetOf(object);
    return w && m_window && w->window() == m_window;
}

bool EntrySession::holdAndReplay(QObject *watched, QEvent *event)
{
    if (!pending()) {
        if (m_mode != Mode::Document && !actsInMode(watched))
            cancel();  // nothing to lose: the control acts on the window in view mode
        return false;
    }
    const QEvent::Type type = event->type();
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (press)
        m_eatRelease = watched;
    std::unique_ptr<QEvent> copy(event->clone());
    QPointer<QObject> target(watched);
    // A row clicked in a list: a save may sort or fill the list again, and the click is
    // for the row, not for the place.
    auto *view = qobject_cast<QAbstractItemView *>(watched->parent());
    QPersistentModelIndex clicked;
    RowMark mark;
    if (press && view && view->viewport() == watched) {
        clicked = view->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (clicked.isValid())
            mark = markOf(view, clicked);
    }
    const bool onRow = clicked.isValid();
    if (!settle()) {
        if (type == QEvent::MouseButtonPress)
            m_eatDoubleClick = watched;
        return true;
    }
    if (!target)
        return true;
    if (onRow) {
        auto *mouse = static_cast<QMouseEvent *>(copy.get());
        const QModelIndex found = findRow(view, clicked, mark);
        if (!found.isValid())
            return true;  // the row clicked is gone
        if (view->indexAt(mouse->position().toPoint()) != found) {
            view->scrollTo(found);
            const QPointF at = view->visualRect(found).center();
            copy = std::make_unique<QMouseEvent>(mouse->type(), at, view->viewport()->mapToGlobal(at), mouse->button(),
                                                 mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
        }
    }
    m_replaying = true;
    QCoreApplication::sendEvent(target, copy.get());
    if (press && target) {
        auto *mouse = static_cast<QMouseEvent *>(copy.get());
        QMouseEvent release(QEvent::MouseButtonRelease, mouse->position(), mouse->scenePosition(),
                            mouse->globalPosition(), mouse->button(), Qt::NoButton, mouse->modifiers(),
                            mouse->pointingDevice());
        QCoreApplication::sendEvent(target, &release);
    } else if (type == QEvent::KeyPress && target) {
        auto *key = static_cast<QKeyEvent *>(copy.get());
        QKeyEvent release(QEvent::KeyRelease, key->key(), key->modifiers(), key->text());
        QCoreApplication::sendEvent(target, &release);
    }
    m_replaying = false;
    return true;
}

bool EntrySession::menuActionFilter(QObject *watched, QEvent *event)
{
    auto *menu = qobject_cast<QMenu *>(watched);
    if (!menu)
        return false;
    QAction *action = nullptr;
    if (event->type() == QEvent::MouseButtonRelease) {
        action = menu->actionAt(static_cast<QMouseEvent *>(event)->position().toPoint());
    } else if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space)
            action = menu->activeAction();
        else
            action = mnemonicAction(menu, key->text());
    }
    if (!action || !action->isEnabled() || action->menu() || !m_guarded.contains(action))
        return false;
    if (!pending()) {
        if (m_mode != Mode::Document && !actsInMode(action))
            cancel();
        return false;
    }
    // The menu closes first, as it would for any command.
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    QPointer<QAction> chosen(action);
    if (settle() && chosen)
        chosen->trigger();
    return true;
}

bool EntrySession::eventFilter(QObject *watched, QEvent *event)
{
    // While the question is up, the entry keeps its focus: a cell's editor would otherwise
    // be written, as it is when the focus moves on, before the user has answered.
    if (m_settling && event->type() == QEvent::FocusOut && insideEntry(watched))
        return true;
    if (m_replaying || m_settling || !isOpen() || !m_window)
        return false;
    switch (event->type()) {
    case QEvent::Close:
        if (watched == m_window && !settle()) {
            event->ignore();
            return true;
        }
        return false;
    case QEvent::Shortcut: {
        const QKeySequence key = static_cast<QShortcutEvent *>(event)->key();
        bool guarded = false;
        for (const QPointer<QObject> &g : m_guarded)
            guarded = guarded || g == watched;
        const QObject *owner = watched->parent();
        const bool here = belongsHere(owner);
        if (!guarded && here && key.count() == 1) {
            const int k = int(key[0].key());
            guarded = (k == Qt::Key_Escape && !(m_ownsEscape && m_ownsEscape())) || m_keys.contains(k);
        }
        if (guarded && (here || qobject_cast<QAction *>(watched)) && !settle())
            return true;
        return false;
    }
    case QEvent::Show:
        // A box that comes into the entry while it is open (a cell's editor) starts from
        // what it shows as it appears.
        if (auto *w = qobject_cast<QWidget *>(watched); w && (isInputControl(w) || m_custom.contains(w)) && insideEntry(w)
            && !m_leftOut.contains(w)) {
            bool known = false;
            for (const auto &[was, value] : std::as_const(m_start))
                known = known || was == w;
            if (!known) {
                m_start << qMakePair(QPointer<QWidget>(w), valueOf(w));
                watch(w);
            }
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (watched == m_eatRelease) {
            m_eatRelease = nullptr;
            return true;
        }
        return menuActionFilter(watched, event);
    case QEvent::MouseButtonPress:
        if (watched == m_eatRelease)
            m_eatRelease = nullptr;  // a new click: the release held back earlier has passed
        m_eatDoubleClick = nullptr;
        // The open cell is written before the Save button takes the press, and a value it
        // refused keeps the button from saving without it.
        if (watched == m_saveButton && m_saveButton->isEnabled() && !commitOpenEditors()) {
            m_eatRelease = watched;
            return true;
        }
        return isGuarded(watched) && belongsHere(watched) && holdAndReplay(watched, event);
    case QEvent::MouseButtonDblClick:
        if (watched == m_eatDoubleClick) {
            m_eatDoubleClick = nullptr;
            m_eatRelease = watched;
            return true;
        }
        return isGuarded(watched) && belongsHere(watched) && holdAndReplay(watched, event);
    case QEvent::ContextMenu:
        return isGuarded(watched) && belongsHere(watched) && holdAndReplay(watched, event);
    case QEvent::Wheel:
        // A wheel turned over a list box or tab bar changes what it shows.
        if (isGuarded(watched) && belongsHere(watched)
            && (qobject_cast<QComboBox *>(watched) || qobject_cast<QTabBar *>(watched)) && pending() && !settle())
            return true;
        return false;
    case QEvent::KeyPress: {
        if (menuActionFilter(watched, event))
            return true;
        if (!belongsHere(watched))
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape)
            return !(m_ownsEscape && m_ownsEscape()) && !settle();
        if (m_keys.contains(key) || (isGuarded(watched) && isActingKey(key)))
            return holdAndReplay(watched, event);
        return false;
    }
    default:
        return false;
    }
}

}  // namespace ui

#include "moc_EntrySession.cpp"
