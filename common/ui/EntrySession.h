#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QAction>
#include <QVariant>
#include <functional>
#include <type_traits>

#include "platform/Prompts.h"

class QAbstractButton;
class QAbstractItemView;
class QEvent;
class QWidget;

namespace ui {

// A window's add, edit or in-place editing mode, and the one guard every way out of it
// passes.
//
// Begun at Add or Edit with the entry's controls (or panels, whose input controls are
// found when it begins), it keeps the values they showed. Any change the user makes in
// them, typed, pasted, picked, ticked or chosen, is pending work; Cancel shows the stored
// values again. While it is open:
// - the window's close (the close box, close(), a QDialog's done() through mayLeave) and
//   Esc ask Save / Discard / Stay when work is pending;
// - guarded controls outside the entry (buttons, tab bars, lists and trees, combo boxes,
//   shortcuts, actions on menus and toolbars) ask the same before they act, and act once
//   the work is saved or dropped; with nothing pending, an Add or Edit is simply left;
// - locked controls are disabled until it ends.
// Save through the guard is the window's own Save, with its validation: the work counts as
// saved when the session has ended (or, in a document, is no longer pending).
class EntrySession : public QObject {
    Q_OBJECT
public:
    // Document: the window's in-place editing of what it shows (a picture, a note's text);
    // open while it is shown, never left by a guarded control alone.
    enum class Mode { None, Add, Edit, Document };

    // A control whose value is not its user property (a colour swatch, say).
    struct CustomValue {
        QWidget *control = nullptr;
        std::function<QVariant()> read;
        std::function<void(const QVariant &)> write;
    };

    // All a session needs, given at once, so that none is half set up.
    struct Setup {
        // The entry: input controls, or panels whose input controls belong to it; input
        // controls inside those panels that are not part of it; values of their own.
        QList<QWidget *> entry;
        QList<QWidget *> leftOut;
        QList<CustomValue> customValues;
        // Pending work beyond the controls' values (a picture drawn on).
        std::function<bool()> pendingTest;
        // The window's Save: the guard presses the button, or runs the step.
        QAbstractButton *saveButton = nullptr;
        std::function<void()> save;
        // The window's Cancel button: its click puts the stored values back, ends the
        // session and then runs afterCancel, the window's own steps back to view mode.
        QAbstractButton *cancelButton = nullptr;
        std::function<void()> afterCancel;
        // The question asked while work is pending (empty: the session's own words); see
        // setQuestion.
        QString question;
        QString title;
        platform::Prompts::Icon icon = platform::Prompts::Icon::Question;
        platform::Prompts::Buttons buttons = platform::Prompts::Buttons::SaveDiscardCancel;
        // While it answers true, Esc belongs to the window (a word list or a text being
        // typed that Esc drops) and is no way out.
        std::function<bool()> ownsEscape;
        // Controls outside the entry that close, reload or switch what it shows, and stay
        // usable: they ask first. Widgets (and every control inside a guarded panel), tab
        // widgets, item views, QShortcuts and QActions. Keys that reload or switch
        // wherever they are pressed in the window (F4, F5...).
        QList<QObject *> guarded;
        QList<int> guardedKeys;
        // Guarded controls that act on the entry within its mode (a cell's Cut and
        // Paste): they ask while work is pending, and with none they act, the mode kept.
        QList<QObject *> actInMode;
        // Controls and actions outside the entry that cannot act while it is open.
        QList<QObject *> locked;
    };

    explicit EntrySession(QWidget *window);
    EntrySession(QWidget *window, const Setup &setup);
    ~EntrySession() override;

    // The whole set-up at once, before the first begin.
    void setUp(const Setup &setup);

    QWidget *window() const { return m_window; }

    QAbstractButton *saveButton() const;
    QAbstractButton *cancelButton() const;

    // The question asked while work is pending (empty: the session's own words), with
    // Save, Discard and Cancel; a question worded to be answered Yes (save), No (drop) or
    // Cancel (stay) says so.
    void setQuestion(const QString &text, const QString &title = QString(),
                     platform::Prompts::Icon icon = platform::Prompts::Icon::Question,
                     platform::Prompts::Buttons buttons = platform::Prompts::Buttons::SaveDiscardCancel);

    // Add clears the entry's text boxes, then runs defaults, before the values count as
    // the start; Edit and Document start from what the controls show.
    void begin(Mode mode, const std::function<void()> &defaults = {});
    // The window stored the entry (Add, Edit) or the document.
    void end();
    // A document stored without leaving it: what the controls show is the start again.
    void markStored();
    // Something outside the controls changed.
    void touch();
    // The stored values again, the session ended, then the window's steps.
    void cancel();

    bool isOpen() const { return m_mode != Mode::None; }
    Mode mode() const { return m_mode; }
    bool pending() const;

    // The guard: true when the caller may go on (nothing pending, saved, or dropped).
    bool settle();
    // Writes what an open cell editor of the entry holds into its cell, as leaving the cell
    // would; false where a cell refused it (said as the cell says it). Every Save runs it
    // first, since a save reads the cells: the session's own, a press of its Save button,
    // and the window's where its Save can come from elsewhere (a menu).
    bool commitOpenEditors();
    // Every open session of the window settled; false to stay.
    static bool mayLeave(QWidget *window);
    // Whether a command of a window may run now: each open session of the window that
    // guards it settled first (asked, then saved or dropped). Every command's handler asks
    // it (onCommand below), so that a command run by any path asks: its menu item's
    // mouse, keys or letter, its own shortcut, its tool button, or code that triggers it.
    static bool mayRun(const QObject *command);
    static QList<EntrySession *> sessionsOf(QWidget *window);

    // The entry's input controls as they are now.
    QList<QWidget *> entryControls() const;
    // Part of the entry: one of its controls or panels, or inside one.
    bool contains(const QObject *object) const { return insideEntry(object); }
    bool isGuarded(const QObject *control) const;

signals:
    void opened();
    void closed();
    // Whether work is pending, each time that may have changed (a typed key, a tick, a
    // save, the end): a window can enable its Save or mark its title by it. A document's
    // typing says true at once; whether it came back to what was stored is found when asked.
    void pendingChanged(bool pending);

private slots:
    void controlChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The parts of setUp: given one by one, a session could be left half set up.
    // The entry: input controls, or panels whose input controls belong to it.
    void setEntry(const QList<QWidget *> &controlsOrPanels);
    // Input controls inside the entry's panels that are not part of it.
    void leaveOut(const QList<QWidget *> &controls);
    // A control whose value is not its user property (a colour swatch, say).
    void setValueOf(QWidget *control, std::function<QVariant()> read, std::function<void(const QVariant &)> write);
    // Pending work beyond the controls' values (a picture drawn on).
    void setPendingTest(std::function<bool()> test);

    // The window's Save: settle() presses the button (or runs the step).
    void setSaveButton(QAbstractButton *button);
    void setSave(std::function<void()> save);
    // The window's Cancel button: its click puts the stored values back, ends the session
    // and then runs the window's own steps back to view mode.
    void setCancelButton(QAbstractButton *button);
    void setAfterCancel(std::function<void()> steps);

    // While it answers true, Esc belongs to the window (a word list or a text being typed
    // that Esc drops) and is no way out.
    void setOwnsEscape(std::function<bool()> owns);

    // Controls outside the entry that close, reload or switch what it shows, and stay
    // usable: they ask first. Widgets (and every control inside a guarded panel), tab
    // widgets, item views, QShortcuts and QActions.
    void guard(const QList<QObject *> &controls);
    // Keys that reload or switch wherever they are pressed in the window (F4, F5...).
    void guardKeys(const QList<int> &keys);
    // Controls and actions outside the entry that cannot act while it is open.
    void lock(const QList<QObject *> &controls);

    struct Custom {
        std::function<QVariant()> read;
        std::function<void(const QVariant &)> write;
    };
    using Values = QList<QPair<QPointer<QWidget>, QVariant>>;

    Values read() const;
    void write(const Values &values);
    QVariant valueOf(QWidget *control) const;
    void setValue(QWidget *control, const QVariant &value);
    // Change is learnt from each control's change signal, so that only what changed is
    // read again when asked.
    void watch(QWidget *control);
    void unwatch();
    void updatePending();
    void clearTexts();
    void setLocked(bool locked);
    bool insideEntry(const QObject *object) const;
    bool belongsHere(const QObject *object) const;
    // Guarded, whatever the control's state: a command can be triggered while its tool
    // bar is disabled.
    bool guards(const QObject *command) const;
    bool actsInMode(const QObject *control) const;
    // The control, or what holds it, is one of controls.
    bool listed(const QList<QPointer<QObject>> &controls, const QObject *control) const;
    bool holdAndReplay(QObject *watched, QEvent *event);
    // The item views of the entry, and whether an open cell editor among them holds a
    // value its cell does not.
    QList<QAbstractItemView *> entryViews() const;
    bool editorChanged() const;
    bool menuActionFilter(QObject *watched, QEvent *event);

    QPointer<QWidget> m_window;
    Mode m_mode = Mode::None;
    QList<QPointer<QWidget>> m_entry;
    QSet<const QObject *> m_leftOut;
    QHash<const QWidget *, Custom> m_custom;
    std::function<bool()> m_pendingTest;
    QPointer<QAbstractButton> m_saveButton;
    QPointer<QAbstractButton> m_cancelButton;
    std::function<void()> m_save;
    std::function<void()> m_afterCancel;
    QString m_question;
    QString m_title;
    platform::Prompts::Icon m_icon = platform::Prompts::Icon::Question;
    platform::Prompts::Buttons m_buttons = platform::Prompts::Buttons::SaveDiscardCancel;
    std::function<bool()> m_ownsEscape;
    QList<QPointer<QObject>> m_guarded;
    QSet<int> m_keys;
    QList<QPointer<QObject>> m_locked;
    QList<QPointer<QObject>> m_actsInMode;
    QList<QPair<QPointer<QObject>, bool>> m_lockedStates;
    Values m_shown;  // what the controls showed when the session began
    Values m_start;  // what counts as nothing changed
    bool m_touched = false;
    QSet<const QWidget *> m_watched;
    QSet<const QWidget *> m_changed;
    bool m_alwaysCompare = false;  // a control that says nothing of its changes
    QList<QMetaObject::Connection> m_watches;
    bool m_lastPending = false;
    bool m_settling = false;
    bool m_replaying = false;
    QPointer<QObject> m_eatRelease;
    QPointer<QObject> m_eatDoubleClick;
};

// Runs run whenever the action is triggered and the window's open sessions let it
// (EntrySession::mayRun); run may take the action's checked state, and may be a member
// function of the context.
template <typename Context, typename F>
QMetaObject::Connection onCommand(QAction *action, Context *context, F run)
{
    return QObject::connect(action, &QAction::triggered, context,
                            [action, context, run = std::move(run)](bool checked) mutable {
                                if (!EntrySession::mayRun(action))
                                    return;
                                if constexpr (std::is_member_function_pointer_v<F>) {
                                    if constexpr (std::is_invocable_v<F, Context *, bool>)
                                        std::invoke(run, context, checked);
                                    else
                                        std::invoke(run, context);
                                } else if constexpr (std::is_invocable_v<F &, bool>) {
                                    run(checked);
                                } else {
                                    run();
                                }
                            });
}

}  // namespace ui
