/*
 * Runs a toolbar in two ways that share the toolClick signal. The add functions put actions
 * straight on the toolbar and group them in m_bands, where a tool shows only if both it and its
 * band are visible. defineTool instead keeps a master action in m_tools, which the place functions
 * then put on the band or in menus. The band gets a button of its own, and each change of the
 * master is copied to it by syncBandButton. Define tools and menus before placing them, as an
 * unknown ID is ignored.
 */
#include "ToolBars.h"
#include "EntrySession.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <algorithm>
#include <functional>

namespace ui {

namespace {

// A tool's own visibility; what shows is that and its band's.
constexpr char kToolVisible[] = "olvaneToolVisible";
// A tool that carries a mark (the chosen one of a set) that only the window sets.
constexpr char kMarkedTool[] = "olvaneMarkedTool";

}  // namespace

namespace {

// A tool's button on the band. A press on the arrow of a drop-down button is handed to
// the toolbar, which reports it; the menu the window chooses opens then.
class BandButton : public QToolButton {
public:
    using QToolButton::QToolButton;
    // Set by placeOnBand to call dropDownTool; while it is empty, a press on the arrow does
    // nothing.
    std::function<void()> onArrow;

protected:
    // The style is asked where the arrow lies, so the test follows whatever style is in use. A
    // press there never reaches QToolButton, so the button does not go down and no clicked
    // follows; presses elsewhere take the normal path.
    void mousePressEvent(QMouseEvent *event) override
    {
        if (popupMode() == MenuButtonPopup && event->button() == Qt::LeftButton) {
            QStyleOptionToolButton option;
            initStyleOption(&option);
            const QRect arrow = style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, this);
            if (arrow.contains(event->position().toPoint())) {
                if (onArrow && isEnabled())
                    onArrow();
                event->accept();
                return;
            }
        }
        QToolButton::mousePressEvent(event);
    }
};

}  // namespace

ToolBars::ToolBars(const QString &objectName, QWidget *parent)
    : QToolBar(parent)
{
    setObjectName(objectName);
    setMovable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

// Makes the action behind a tool or menu item, named by its ID so that tool() can find it, and a
// child of the toolbar even when it is shown only in a menu. For a tool under setToolMarked the
// handler undoes the flip a click makes, before toolClick goes out.
QAction *ToolBars::makeAction(const QString &id, const QString &caption, const QIcon &icon)
{
    auto *a = new QAction(icon, caption, this);
    a->setObjectName(id);
    ui::onCommand(a, this, [this, a, id] {
        // A tool's mark is the window's to set, not the click's.
        if (a->property(kMarkedTool).toBool()) {
            const QSignalBlocker block(a);
            a->setChecked(!a->isChecked());
        }
        emit toolClick(id);
    });
    return a;
}

QAction *ToolBars::addTool(const QString &id, const QString &caption, const QIcon &icon, const QString &toolTip)
{
    QAction *a = makeAction(id, caption, icon);
    if (!toolTip.isEmpty())
        a->setToolTip(toolTip);
    addAction(a);
    addToBand(a);
    return a;
}

// The toolbar creates the button inside addAction, so the popup mode can be set only after that.
// InstantPopup opens the menu on a press anywhere on the button.
QAction *ToolBars::addMenuTool(const QString &id, const QString &caption, const QIcon &icon)
{
    QAction *a = makeAction(id, caption, icon);
    auto *m = new QMenu(this);
    m->setObjectName(id + QLatin1String("_menu"));
    a->setMenu(m);
    addAction(a);
    addToBand(a);
    if (auto *button = qobject_cast<QToolButton *>(widgetForAction(a)))
        button->setPopupMode(QToolButton::InstantPopup);
    return a;
}

// Returns nullptr when menuId names no menu. The menu may be a defined one or that of a menu tool,
// submenu or popup tool, since menu() looks through all of them.
QAction *ToolBars::addMenuItem(const QString &menuId, const QString &id, const QString &caption, const QIcon &icon)
{
    QMenu *m = menu(menuId);
    if (!m)
        return nullptr;
    QAction *a = makeAction(id, caption, icon);
    m->addAction(a);
    return a;
}

void ToolBars::addMenuSeparator(const QString &menuId)
{
    if (QMenu *m = menu(menuId))
        m->addSeparator();
}

// The new menu hangs on an action named id, which is how menu() finds it: after addSubMenu("file",
// "recent", ...), addMenuItem("recent", ...) fills the inner menu.
QAction *ToolBars::addSubMenu(const QString &menuId, const QString &id, const QString &caption)
{
    QMenu *parentMenu = menu(menuId);
    if (!parentMenu)
        return nullptr;
    QAction *a = makeAction(id, caption, QIcon());
    auto *m = new QMenu(this);
    m->setObjectName(id + QLatin1String("_menu"));
    a->setMenu(m);
    parentMenu->addAction(a);
    return a;
}

// The action is never added to the toolbar; it only carries the menu, so that menu() and popupMenu
// can reach it by ID.
QAction *ToolBars::addPopupTool(const QString &id, const QString &caption)
{
    QAction *a = makeAction(id, caption, QIcon());
    auto *m = new QMenu(this);
    m->setObjectName(id + QLatin1String("_menu"));
    a->setMenu(m);
    return a;
}

QAction *ToolBars::addStateTool(const QString &id, const QString &caption, const QIcon &icon, const QString &toolTip)
{
    QAction *a = makeAction(id, caption, icon);
    a->setCheckable(true);
    if (!toolTip.isEmpty())
        a->setToolTip(toolTip);
    addAction(a);
    addToBand(a);
    return a;
}

QComboBox *ToolBars::addComboTool(const QString &id, const QString &caption, const QStringList &items,
                                  const QString &text)
{
    auto *box = new QWidget(this);
    box->setObjectName(id + QLatin1String("_tool"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(2, 0, 2, 0);
    auto *label = new QLabel(caption, box);
    auto *combo = new QComboBox(box);
    // The combo box and the action made below share the ID; comboTool and tool search by type, so
    // each finds its own.
    combo->setObjectName(id);
    // An editable box also says activated as the focus leaves a typed text that matches
    // an entry, which is no pick.
    connect(combo, &QComboBox::activated, this, [this, combo, id] {
        // Tested at the time of the pick, because the window may make the box editable after it
        // was added.
        if (!combo->isEditable())
            emit comboSelect(id);
    });
    combo->addItems(items);
    // A text that matches no entry leaves the first entry current, as the box is not editable
    // here.
    combo->setCurrentText(text);
    row->addWidget(label);
    row->addWidget(combo);
    QAction *a = addWidget(box);
    a->setObjectName(id);
    addToBand(a);
    return combo;
}

void ToolBars::beginBand(const QString &name)
{
    m_bands.append(Band{name, true, {}});
}

// Puts the action in the band begun last, and begins an unnamed one if there is none. The action
// must be in its band before applyVisibility runs, which looks the band up.
void ToolBars::addToBand(QAction *a)
{
    if (m_bands.isEmpty())
        beginBand(QString());
    m_bands.last().tools.append(a);
    a->setProperty(kToolVisible, true);
    applyVisibility(a);
}

ToolBars::Band *ToolBars::bandOf(const QAction *a)
{
    for (Band &band : m_bands)
        if (band.tools.contains(a))
            return &band;
    return nullptr;
}

// An action without the property counts as visible, and one in no band depends on its own state
// alone. Example: a tool hidden by setToolVisible while band 2 is hidden stays hidden when band 2
// is shown, as its property is still false.
void ToolBars::applyVisibility(QAction *a)
{
    const QVariant own = a->property(kToolVisible);
    const Band *band = bandOf(a);
    a->setVisible((!own.isValid() || own.toBool()) && (!band || band->visible));
}

// Bands count from 1 and the list from 0, so band 1 is m_bands[0]; a number outside the range is
// ignored.
void ToolBars::setBandVisible(int band, bool visible)
{
    if (band < 1 || band > m_bands.size())
        return;
    m_bands[band - 1].visible = visible;
    for (QAction *a : std::as_const(m_bands[band - 1].tools))
        applyVisibility(a);
}

bool ToolBars::isBandVisible(int band) const
{
    return band >= 1 && band <= m_bands.size() && m_bands[band - 1].visible;
}

// Searches all child actions, those of menu items included. The exact spelling wins; only then, if
// the window asked for it, does the first match without regard to case count.
QAction *ToolBars::tool(const QString &id) const
{
    if (auto *exact = findChild<QAction *>(id))
        return exact;
    if (!m_idsIgnoreCase)
        return nullptr;
    const QList<QAction *> all = findChildren<QAction *>();
    for (QAction *a : all)
        if (!a->objectName().isEmpty() && a->objectName().compare(id, Qt::CaseInsensitive) == 0)
            return a;
    return nullptr;
}

QComboBox *ToolBars::comboTool(const QString &id) const
{
    const QList<QComboBox *> all = findChildren<QComboBox *>();
    for (QComboBox *c : all)
        if (c->objectName() == id)
            return c;
    if (!m_idsIgnoreCase)
        return nullptr;
    for (QComboBox *c : all)
        if (c->objectName().compare(id, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

int ToolBars::toolState(const QString &id) const
{
    const QAction *a = tool(id);
    if (!a || !a->isCheckable())
        return -1;
    return a->isChecked() ? 1 : 0;
}

void ToolBars::setToolState(const QString &id, int state)
{
    if (QAction *a = tool(id); a && a->isCheckable())
        a->setChecked(state != 0);
}

void ToolBars::setToolVisible(const QString &id, bool visible)
{
    QAction *a = tool(id);
    if (!a)
        return;
    a->setProperty(kToolVisible, visible);
    applyVisibility(a);
}

bool ToolBars::isToolVisible(const QString &id) const
{
    const QAction *a = tool(id);
    return a && a->isVisible();
}

void ToolBars::setToolEnabled(const QString &id, bool enabled)
{
    if (QAction *a = tool(id))
        a->setEnabled(enabled);
}

QString ToolBars::comboText(const QString &id) const
{
    const QComboBox *c = comboTool(id);
    return c ? c->currentText() : QString();
}

void ToolBars::setComboText(const QString &id, const QString &text)
{
    if (QComboBox *c = comboTool(id))
        c->setCurrentText(text);
}

// Defined menus come first, by exact ID and then without case, and after them the menu attached to
// a tool.
QMenu *ToolBars::menu(const QString &menuId) const
{
    if (QMenu *defined = m_menus.value(menuId))
        return defined;
    if (m_idsIgnoreCase) {
        for (auto it = m_menus.cbegin(); it != m_menus.cend(); ++it)
            if (it.key().compare(menuId, Qt::CaseInsensitive) == 0)
                return it.value();
    }
    QAction *a = tool(menuId);
    return a ? a->menu() : nullptr;
}

// Tools made by defineTool must also be reachable; those from the add functions are not in m_tools
// and need only be enabled.
void ToolBars::clickTool(const QString &id)
{
    if (m_tools.contains(id) && !reachable(id))
        return;
    if (QAction *a = tool(id); a && a->isEnabled())
        a->trigger();
}

void ToolBars::popupMenu(const QString &menuId, const QPoint &globalPos)
{
    if (QMenu *m = menu(menuId))
        m->popup(globalPos);
}

// Creates the tool without showing it anywhere; placeOnBand and placeInMenu do that. The returned
// action is the master: enabling it, renaming it or changing its icon reaches the band button
// through its changed signal.
QAction *ToolBars::defineTool(const QString &id, const QString &caption, const QString &toolTip, ToolKind kind,
                             const QKeySequence &shortcut)
{
    QAction *a = makeAction(id, caption, QIcon());
    if (!toolTip.isEmpty())
        a->setToolTip(toolTip);
    QAction *keys = nullptr;
    if (!shortcut.isEmpty()) {
        // The shortcut has an action of its own, which answers only while the tool can
        // be reached (see reachable).
        keys = new QAction(this);
        // Named apart from the tool, so that tool(id) finds the master and not this action.
        keys->setObjectName(id + QLatin1String("_keys"));
        keys->setShortcut(shortcut);
        keys->setShortcutContext(Qt::WindowShortcut);
        // A shortcut works only where its action is part of a window.
        if (parentWidget())
            parentWidget()->addAction(keys);
        ui::onCommand(keys, this, [this, id] {
            // Asked again at the press: syncBandButton enables this action by inSight alone, which
            // leaves out whether the toolbar itself is enabled.
            if (reachable(id))
                emit toolClick(id);
        });
    }
    // The entry must exist before the connection below, because syncBandButton looks it up at each
    // change of the master.
    m_tools.insert(id, {a, kind, nullptr, nullptr, keys});
    connect(a, &QAction::changed, this, [this, id] { syncBandButton(id); });
    syncBandButton(id);
    return a;
}

QMenu *ToolBars::defineMenu(const QString &menuId, const QString &caption)
{
    auto *m = new QMenu(caption, this);
    m->setObjectName(menuId);
    m_menus.insert(menuId, m);
    return m;
}

// A tool has at most one place on the band, so a second call does nothing. The ID must be spelt as
// it was defined.
void ToolBars::placeOnBand(const QString &id)
{
    auto it = m_tools.find(id);
    if (it == m_tools.end() || it->band)
        return;
    auto *button = new BandButton(this);
    button->setObjectName(id);
    button->setToolButtonStyle(toolButtonStyle());
    button->setIconSize(iconSize());
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    // The toolbar passes its style and icon size on only to buttons it makes itself, so this one
    // has to follow the signals.
    connect(this, &QToolBar::toolButtonStyleChanged, button, &QToolButton::setToolButtonStyle);
    connect(this, &QToolBar::iconSizeChanged, button, &QToolButton::setIconSize);
    button->onArrow = [this, id] { dropDownTool(id); };
    // A two-state button has already flipped when clicked arrives and keeps its new state, so
    // toolPressed gives that state to a window handling toolClick.
    connect(button, &QToolButton::clicked, this, [this, id] {
        const Tool &t = m_tools[id];
        if (t.kind != ToolKind::TwoState && t.button)
            t.button->setChecked(false);
        if (t.master->isEnabled())
            emit toolClick(id);
    });
    it->button = button;
    it->band = addWidget(button);
    syncBandButton(id);
}

void ToolBars::addBandSeparator()
{
    addSeparator();
}

// Both IDs are matched exactly. The sync is needed because a tool hidden on the band comes into
// sight by its place in a menu, which must enable its shortcut.
void ToolBars::placeInMenu(const QString &menuId, const QString &id)
{
    QMenu *m = m_menus.value(menuId);
    const auto it = m_tools.constFind(id);
    if (m && it != m_tools.constEnd()) {
        m->addAction(it->master);
        syncBandButton(id);
    }
}

bool ToolBars::reachable(const QString &id) const
{
    return isEnabled() && inSight(id);
}

// A tool never placed on the band counts as in sight whenever it is enabled, in a menu or not. For
// one on the band the place's own visible flag counts, not whether the toolbar is on screen.
bool ToolBars::inSight(const QString &id) const
{
    const auto it = m_tools.constFind(id);
    if (it == m_tools.constEnd() || !it->master->isEnabled())
        return false;
    if (!it->band || it->band->isVisible())
        return true;
    // Hidden on the band, it is still at hand in a menu that holds it.
    const QList<QObject *> places = it->master->associatedObjects();
    return std::any_of(places.cbegin(), places.cend(),
                       [](const QObject *place) { return qobject_cast<const QMenu *>(place) != nullptr; });
}

// Naming the entry lets tool() find it, so setToolEnabled and setToolVisible work on a submenu. A
// menu is not placed inside itself.
void ToolBars::placeSubMenu(const QString &menuId, const QString &subMenuId)
{
    QMenu *m = m_menus.value(menuId);
    QMenu *sub = m_menus.value(subMenuId);
    if (!m || !sub || sub == m)
        return;
    m->addMenu(sub);
    sub->menuAction()->setObjectName(subMenuId);
}

// Falls back to the ID as given when nothing matches, so the caller's own search then fails and it
// treats the tool as undefined.
QString ToolBars::definedId(const QString &id) const
{
    if (!m_idsIgnoreCase || m_tools.contains(id))
        return id;
    for (auto it = m_tools.cbegin(); it != m_tools.cend(); ++it)
        if (it.key().compare(id, Qt::CaseInsensitive) == 0)
            return it.key();
    return id;
}

// Copies the master's state to the band button and sets whether the shortcut answers. Pass the ID
// exactly as defined: m_tools[id] would insert an empty entry for any other.
void ToolBars::syncBandButton(const QString &id)
{
    const Tool &t = m_tools[id];
    if (t.keys)
        t.keys->setEnabled(inSight(id));
    if (!t.button)
        return;
    t.button->setText(t.master->text());
    t.button->setIcon(t.master->icon());
    t.button->setToolTip(t.master->toolTip());
    t.button->setEnabled(t.master->isEnabled());
    if (t.kind == ToolKind::DropDown) {
        if (!t.button->menu()) {
            // The arrow is drawn for a button with a menu; the menu itself never opens.
            t.button->setMenu(new QMenu(t.button));
        }
        t.button->setPopupMode(QToolButton::MenuButtonPopup);
    } else {
        t.button->setPopupMode(QToolButton::DelayedPopup);
        if (QMenu *m = t.button->menu()) {
            t.button->setMenu(nullptr);
            delete m;
        }
    }
    // Checkable has to be set before checked, which a plain button ignores. The pressed state of a
    // two-state button lives in the button alone, so it is not overwritten from the master.
    t.button->setCheckable(t.kind == ToolKind::TwoState || t.master->isCheckable());
    if (t.kind != ToolKind::TwoState)
        t.button->setChecked(t.master->isChecked());
}

bool ToolBars::toolEnabled(const QString &id) const
{
    const auto it = m_tools.constFind(definedId(id));
    return it != m_tools.constEnd() && it->master->isEnabled();
}

// Visibility is set on the action addWidget returned, since a toolbar governs its widgets through
// their actions. The sync then turns the shortcut off if the tool is in no menu either.
void ToolBars::setToolShown(const QString &id, bool shown)
{
    const QString defined = definedId(id);
    if (const auto it = m_tools.constFind(defined); it != m_tools.constEnd() && it->band) {
        it->band->setVisible(shown);
        syncBandButton(defined);
    }
}

bool ToolBars::toolShown(const QString &id) const
{
    const auto it = m_tools.constFind(definedId(id));
    return it != m_tools.constEnd() && it->band && it->band->isVisible();
}

// The property is set on the first call, even with marked false, and stays: from then on clicks no
// longer change the mark. The action must be checkable before it can be checked.
void ToolBars::setToolMarked(const QString &id, bool marked)
{
    if (const auto it = m_tools.constFind(definedId(id)); it != m_tools.constEnd()) {
        it->master->setProperty(kMarkedTool, true);
        it->master->setCheckable(true);
        it->master->setChecked(marked);
    }
}

bool ToolBars::toolMarked(const QString &id) const
{
    const auto it = m_tools.constFind(definedId(id));
    return it != m_tools.constEnd() && it->master->isChecked();
}

// A button that stops being two-state is released first, so no pressed state is left over;
// syncBandButton then shows the master's mark and adds or removes the arrow.
void ToolBars::setToolKind(const QString &id, ToolKind kind)
{
    const QString defined = definedId(id);
    auto it = m_tools.find(defined);
    if (it == m_tools.end() || it->kind == kind)
        return;
    it->kind = kind;
    if (it->button && kind != ToolKind::TwoState)
        it->button->setChecked(false);
    syncBandButton(defined);
}

// An unknown ID gives the default of Tool, ToolKind::Button.
ToolBars::ToolKind ToolBars::toolKind(const QString &id) const
{
    return m_tools.value(definedId(id)).kind;
}

// Has an effect only on a two-state tool placed on the band. Qt sends no clicked for setChecked,
// so the button's handler reports no toolClick.
void ToolBars::setToolPressed(const QString &id, bool pressed)
{
    const auto it = m_tools.constFind(definedId(id));
    if (it != m_tools.constEnd() && it->button && it->kind == ToolKind::TwoState)
        it->button->setChecked(pressed);
}

bool ToolBars::toolPressed(const QString &id) const
{
    const auto it = m_tools.constFind(definedId(id));
    return it != m_tools.constEnd() && it->button && it->kind == ToolKind::TwoState && it->button->isChecked();
}

QToolButton *ToolBars::bandButton(const QString &id) const
{
    return m_tools.value(definedId(id)).button;
}

// Starts from the toolbar's palette, so an invalid colour restores the toolbar's look. The fill
// flag also records whether the tool has a colour of its own, which is what toolColor tests.
void ToolBars::setToolColor(const QString &id, const QColor &color)
{
    QToolButton *button = bandButton(id);
    if (!button)
        return;
    QPalette own = palette();
    if (color.isValid()) {
        own.setColor(QPalette::Window, color);
        own.setColor(QPalette::Button, color);
    }
    button->setPalette(own);
    button->setAutoFillBackground(color.isValid());
}

QColor ToolBars::toolColor(const QString &id) const
{
    const QToolButton *button = bandButton(id);
    return button && button->autoFillBackground() ? button->palette().color(QPalette::Window) : QColor();
}

// Opens nothing itself: the signal carries the ID as defined and the point at the button's lower
// left corner, where the window can call popupMenu. A tool without a button uses the toolbar's
// corner.
void ToolBars::dropDownTool(const QString &id)
{
    const auto it = m_tools.constFind(definedId(id));
    if (it == m_tools.constEnd() || it->kind != ToolKind::DropDown || !it->master->isEnabled())
        return;
    const QWidget *at = it->button ? static_cast<QWidget *>(it->button) : this;
    emit dropDown(it.key(), at->mapToGlobal(QPoint(0, at->height())));
}

}  // namespace ui

#include "moc_ToolBars.cpp"
