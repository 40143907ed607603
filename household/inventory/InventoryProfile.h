#pragma once

#include "common/ui/OleColor.h"
#include "common/ui/ToolBars.h"

#include <QHash>
#include <initializer_list>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>

// What makes one household list differ from the others. The inventory window
// (InventoryWindow) does everything the lists have in common; a list is one of these
// profiles plus what is its own.
namespace household {

// One field of the detail panel: the control that edits it and the one that shows it.
struct DetailField {
    enum class Editor { DataCombo, Combo, Line, Text };
    enum class Keys {
        Any,
        NoLetters,          // letters are refused, every other key is taken
        DigitsOnly,         // digits and editing keys only
        None,               // nothing is typed: the value is picked from the list
    };
    enum class Store {
        Text,            // trimmed text; an empty text is stored as one
        Number,          // the number the text begins with; 0 when it begins with none
        NumberOrNone,    // the number the text begins with; nothing for an empty text;
                         // a text holding a letter is refused
    };

    QString field;       // in the table ("Items")
    QString caption;     // beside the controls ("Item")
    Editor editorKind = Editor::DataCombo;
    QString editor;      // "DBCItem"
    QString viewer;      // "txtitem"; empty when the editor also shows the value
    bool lower = false;  // in the part that only the details view shows
    bool hidden = false; // never shown (the linen remark)
    int limit = 0;       // the most characters typed; 0: none
    Keys keys = Keys::Any;
    Store store = Store::Text;
    double most = 0;     // the largest number a number field takes; 0: no bound
    QString listStatement;      // what a data combo lists when it gets the focus
    QStringList choices;        // the only values it takes (picked, never typed); empty: any
    QStringList fixedList;      // what a plain combo lists
    bool boldViewer = false;
    double viewerPointSize = 0;  // 0: the window's
    bool written = true;        // saved from the panel
};

// A filter combo over the grid's filter row.
struct FilterCombo {
    QString name;          // "cmbFCat"
    QString column;        // the column it lies over and the field it matches
    QString listStatement; // what it lists when it gets the focus
    bool shownByFilterTool = true;
    bool filters = true;   // its changes run a filter
};

// A summary arrangement: the rows ordered by one field, grouped in column 1.
struct SummaryLayout {
    QString tool;           // "item"
    QString statement;      // the rows, in order
    QStringList columns;    // the fields at positions 1 on
    QString formatString;   // captions of columns 0 on
    bool mergeFreeFirst;    // the sort switches free merging on before it reads the rows
};

// The in-cell list of a column while the grid is edited: the values of a statement or
// a fixed list ("1|2|3"); typedToo: a value that is not listed may be typed.
struct CellList {
    QString column;
    QString statement;
    QString fixed;
    bool typedToo = true;
};

// A tool of the list's toolbar.
struct ToolDef {
    QString id;
    QString caption;
    ui::ToolBars::ToolKind kind = ui::ToolBars::ToolKind::Button;
    QString toolTip;
    QKeySequence shortcut;
};

// What a tool click runs.
enum class ToolAction {
    OfferSync,         // the synchronisation program's offer
    Add,
    EditForm,          // edit in the panel
    DeleteRecord,      // the list's own delete, with its question
    DeleteCurrent,     // the shared delete of the current record
    DetailsView,
    SimpleView,
    Previous,
    Next,
    ProductsPage,
    Exit,
    Export,
    Sort,              // a summary arrangement (SummaryLayout.tool)
    ListEdit,          // edit in the grid's cells
    FilterRow,
    KeywordFrame,
    Cut,
    Copy,
    Paste,
    MultipleDeletions,
    ColourToggle,
    Save,
    NextVersion,       // "This function will be made in the next version."
};

enum class Sound { None, Add, Edit, Delete, Save };

struct DispatchRow {
    QStringList ids;
    ToolAction action;
    Sound sound = Sound::None;
};

struct InventoryProfile {
    // The window.
    QString name;              // objectName, and the name the frame opens it by
    QString caption;
    int widthTwips = 14085;
    int heightTwips = 8925;
    QString background;        // the background panel: "SSSplash1"
    ui::OleColor backColour = 0x0097A0BD;
    ui::OleColor panelColour = 0x00BCCCDC;
    QString titleLabel;        // "Label31"
    QString titleText;
    QString statusText;        // the frame's status caption while the list is open
    bool hidesListBar = true;
    ui::OleColor viewModeColour = 0x00008000;
    QString helpCode;
    bool helpTipOnHover = false;
    QString exitButton;        // a button that closes the window; empty: none
    QString editMenu;          // the pop-up menu of the panel ("Mnuedit"); empty: none
    QString gridMenuEdit;      // the grid menu's Edit item ("Mnuedit1")
    QString colourHolder;      // the hidden holder of the colour button ("Picture1")
    ui::OleColor viewerColour = 0x00000080;  // the text of the boxes that show the row

    // The rows.
    QString table;
    QString loadStatement;
    QString refreshStatement;
    QString gridMenuRefreshStatement;
    int fixedRows = 2;         // 2: a filter row under the captions
    QStringList hiddenAtLoad;
    bool colcolorOnLoad = true;  // Colcolor after the load, refresh, filters, clicks
    bool explorerBar = true;     // a click on a caption sorts, a drag moves the column

    // The grid's layout and colours.
    QList<std::pair<QString, int>> widths;  // Colcolor's widths, in its order
    QStringList hiddenByColcolor;
    QList<std::pair<QString, ui::OleColor>> textColours;  // 0: none of its own
    bool toggleColoursText = false;  // the colour button turns text colours on and off
    QList<std::pair<QString, double>> plainDivisors;  // the toggle's plain layout
    bool skipRowsWithBackColour = false;
    QStringList refreshOrder;        // the refresh's columns from position 1
    QString refreshMergeColumn;      // merged after a refresh
    QString refreshMark;             // the sort tool marked after a refresh
    QStringList sortTools;           // the tools that carry the sort mark
    QList<SummaryLayout> summaries;
    QList<CellList> cellLists;
    QList<std::pair<QString, int>> cellLimits;
    bool listEditNeedsRows = false;  // Edit List on an empty list says so

    // The panel.
    QString editUpper, editLower, viewUpper, viewLower;  // its four frames
    QList<DetailField> fields;       // in the order a row fills them
    QStringList requiredFields;      // the save test, in the order the focus visits them
    QString requiredMessage;
    QString fixedCategory;           // stored for an added row ("Linen"); empty: none

    // Filters and search.
    QList<FilterCombo> filters;
    bool patternFilters = false;     // like-patterns ("*" for "All"); else exact values
    QString filterMergeColumn;       // merged after a filter; empty: the changed filter's
    QString filterOrder;             // the order of a filter's rows; empty: none
    QString filterResetText;         // the refresh's filter text ("All" or "")
    QStringList keywordFields;
    // The list's own rows (SQL, no user text): filters and the keyword search keep to
    // them. Empty: the whole table.
    QString scope;
    QString exportPrefix;

    // Messages.
    QString lastRecordMessage;
    QString firstRecordMessage;
    QString deleteQuestion;          // RecDelete's question
    int deleteIcon = 0;              // 0 none, 1 information
    bool deleteRecounts = false;     // after Yes the record count is tested again
    QString multiDeleteQuestion;
    QString multiDeleteTitle;        // empty: the program's title
    bool cancelSound = true;

    // The toolbar.
    QList<ToolDef> tools;
    QStringList band;                // "-" is a separator
    QList<std::pair<QString, QStringList>> menus;
    QHash<QString, QString> dropDowns;  // drop-down button -> its menu
    QStringList editModeTools;       // disabled in the edit modes
    QStringList viewTools;           // enabled in the details view only
    QStringList filterRowDisabled;   // disabled while the filter row shows
    QList<DispatchRow> dispatch;
};

// Shorthands for writing a profile as a table of literals.
namespace profile {

using Kind = ui::ToolBars::ToolKind;

// The most of one thing a household keeps count of: a larger number is a slip of the keys.
inline constexpr double kMostOfAnItem = 9999;

inline ToolDef tool(const char *id, const char *caption, const char *toolTip = "", Kind kind = Kind::Button,
                    const char *shortcut = "")
{
    return {QString::fromLatin1(id), QString::fromLatin1(caption), kind, QString::fromLatin1(toolTip),
            QKeySequence(QString::fromLatin1(shortcut))};
}

inline QStringList ids(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *id : list)
        out << QString::fromLatin1(id);
    return out;
}

inline DetailField field(const char *name, const char *caption, DetailField::Editor kind, const char *editor,
                         const char *viewer, int limit = 0)
{
    DetailField f;
    f.field = QString::fromLatin1(name);
    f.caption = QString::fromLatin1(caption);
    f.editorKind = kind;
    f.editor = QString::fromLatin1(editor);
    f.viewer = QString::fromLatin1(viewer);
    f.limit = limit;
    return f;
}

}  // namespace profile

}  // namespace household
