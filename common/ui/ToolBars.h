#pragma once

#include <QAction>
#include <QHash>
#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QStringList>
#include <QToolBar>

class QComboBox;
class QMenu;
class QToolButton;

namespace ui {

// A toolbar whose tools carry text IDs. Every tool, and every item of a tool's
// drop-down menu, arrives at the one toolClick signal with its ID, so a window keeps
// one dispatch per toolbar; IDs are compared exactly, with case, unless the window
// asks for IDs without regard to case.
class ToolBars : public QToolBar {
    Q_OBJECT
public:
    explicit ToolBars(const QString &objectName, QWidget *parent = nullptr);

    QAction *addTool(const QString &id, const QString &caption, const QIcon &icon = QIcon(),
                     const QString &toolTip = QString());
    // A tool with a drop-down menu; its items are added with addMenuItem.
    QAction *addMenuTool(const QString &id, const QString &caption, const QIcon &icon = QIcon());
    QAction *addMenuItem(const QString &menuId, const QString &id, const QString &caption,
                         const QIcon &icon = QIcon());
    void addMenuSeparator(const QString &menuId);
    // A menu inside a menu; its items are added with addMenuItem under its ID.
    QAction *addSubMenu(const QString &menuId, const QString &id, const QString &caption);
    // A menu of tools that is not on the tool row; shown by popupMenu.
    QAction *addPopupTool(const QString &id, const QString &caption);
    // A state button: it stays down (state 1) or up (state 0), and a click flips it
    // before the click is reported.
    QAction *addStateTool(const QString &id, const QString &caption, const QIcon &icon = QIcon(),
                          const QString &toolTip = QString());
    // A combo box with its caption beside it; comboSelect is raised when the user
    // picks one of its entries. Once the box is made to take typing, its picks are
    // those ui::listPicks gives, and comboSelect is no longer raised for it.
    QComboBox *addComboTool(const QString &id, const QString &caption, const QStringList &items,
                            const QString &text);

    // Bands are rows of tools, numbered from 1 in the order they are begun; the tools
    // added after beginBand belong to it. A tool added before any band is in band 1.
    void beginBand(const QString &name);
    void setBandVisible(int band, bool visible);
    bool isBandVisible(int band) const;

    // Look-ups (of tools, defined tools and menus) then take the ID as spelt first,
    // and otherwise match it without regard to case.
    void setIdsIgnoreCase(bool ignore) { m_idsIgnoreCase = ignore; }

    QAction *tool(const QString &id) const;
    QComboBox *comboTool(const QString &id) const;
    // A state button's state: 1 down, 0 up; -1 for an ID that is no state button.
    int toolState(const QString &id) const;
    void setToolState(const QString &id, int state);
    // A hidden tool stays hidden while its band is shown. IDs not found are ignored.
    void setToolVisible(const QString &id, bool visible);
    bool isToolVisible(const QString &id) const;
    void setToolEnabled(const QString &id, bool enabled);
    QString comboText(const QString &id) const;
    void setComboText(const QString &id, const QString &text);
    QMenu *menu(const QString &menuId) const;

    // Clicks a tool as the user would; used by keyboard paths and tests. A tool that is
    // disabled, or hidden on the band and in no menu, does nothing, as by its shortcut.
    void clickTool(const QString &id);

    // Shows a drop-down menu's items as a pop-up at the pointer.
    void popupMenu(const QString &menuId, const QPoint &globalPos);

    // A collection of tools defined once and placed where the window wants them: on
    // the band, in menus, in several places or nowhere. A tool has one enabled state
    // and one mark (the chosen one of a set) in all its places, and on the band a shown
    // state of its own. A drop-down button's button part clicks its own ID; its arrow
    // reports dropDown, and the window pops up the menu it chooses.
    enum class ToolKind { Button, DropDown, TwoState };

    QAction *defineTool(const QString &id, const QString &caption, const QString &toolTip = QString(),
                        ToolKind kind = ToolKind::Button, const QKeySequence &shortcut = QKeySequence());
    QMenu *defineMenu(const QString &menuId, const QString &caption);
    void placeOnBand(const QString &id);
    void addBandSeparator();
    void placeInMenu(const QString &menuId, const QString &id);
    // A defined menu as an item of another: its entry is a tool of the menu's ID, whose
    // enabled and visible states are set like any tool's.
    void placeSubMenu(const QString &menuId, const QString &subMenuId);

    bool hasTool(const QString &id) const { return m_tools.contains(id); }
    bool toolEnabled(const QString &id) const;
    // Shown on the band; a tool that is not on the band is never shown there.
    void setToolShown(const QString &id, bool shown);
    bool toolShown(const QString &id) const;
    void setToolMarked(const QString &id, bool marked);
    bool toolMarked(const QString &id) const;
    // A drop-down button becomes a two-state button (pressed or not) and back.
    void setToolKind(const QString &id, ToolKind kind);
    ToolKind toolKind(const QString &id) const;
    void setToolPressed(const QString &id, bool pressed);
    bool toolPressed(const QString &id) const;
    // The tool's button on the band; nullptr when it is not placed there.
    QToolButton *bandButton(const QString &id) const;
    // A colour of the tool's own on the band, behind its caption; an invalid colour
    // gives it the toolbar's again. An invalid colour comes back for a tool without one.
    void setToolColor(const QString &id, const QColor &color);
    QColor toolColor(const QString &id) const;
    // As a press on the arrow of the tool's button: dropDown at the button.
    void dropDownTool(const QString &id);

signals:
    void toolClick(const QString &id);
    void dropDown(const QString &id, const QPoint &globalPos);
    void comboSelect(const QString &id);

private:
    QAction *makeAction(const QString &id, const QString &caption, const QIcon &icon);
    // The ID under which a tool was defined, as the look-ups match it.
    QString definedId(const QString &id) const;
    void syncBandButton(const QString &id);

    struct Tool {
        QAction *master = nullptr;
        ToolKind kind = ToolKind::Button;
        QAction *band = nullptr;  // the band's place, when it has one
        QToolButton *button = nullptr;
        QAction *keys = nullptr;  // the tool's shortcut
    };
    // Enabled, and shown on the band or placed in a menu; reachable also on an enabled
    // toolbar.
    bool inSight(const QString &id) const;
    bool reachable(const QString &id) const;
    QHash<QString, Tool> m_tools;
    QHash<QString, QMenu *> m_menus;

    // Rows of tools added with addTool, addStateTool and addComboTool.
    struct Band {
        QString name;
        bool visible = true;
        QList<QAction *> tools;
    };
    void addToBand(QAction *a);
    void applyVisibility(QAction *a);
    Band *bandOf(const QAction *a);
    QList<Band> m_bands;
    bool m_idsIgnoreCase = false;
};

}  // namespace ui
