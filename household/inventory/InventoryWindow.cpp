// The inventory window: its controls, load and close steps, keys, help and panel.
#include "InventoryWindow.h"
#include "common/ui/EntrySession.h"

#include "InventoryRules.h"

#include "household/frame/Davuvide.h"
#include "household/frame/MDI.h"

#include "common/db/Recordset.h"
#include "common/text/NumberFormat.h"
#include "common/ui/Captions.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/HelpTip.h"
#include "common/ui/Icons.h"
#include "common/ui/KeyPressFilter.h"
#include "common/ui/Sounds.h"
#include "common/ui/TextLimit.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <functional>

namespace household {

namespace {

// A colour of 0 means "leave as it is", so black cannot be asked for here. Starting from the
// widget's own palette keeps its other colours, and a back colour also needs the automatic fill,
// without which a child widget lets its parent show through.
void paint(QWidget *w, ui::OleColor back, ui::OleColor fore = 0)
{
    QPalette p = w->palette();
    if (back)
        p.setColor(QPalette::Window, ui::colorFromOle(back));
    if (fore) {
        p.setColor(QPalette::WindowText, ui::colorFromOle(fore));
        p.setColor(QPalette::Text, ui::colorFromOle(fore));
    }
    w->setPalette(p);
    if (back)
        w->setAutoFillBackground(true);
}

QPushButton *button(const QString &name, const QString &icon, const QString &toolTip, QWidget *parent)
{
    auto *b = new QPushButton(ui::themeIcon(icon), QString(), parent);
    b->setObjectName(name);
    b->setToolTip(toolTip);
    return b;
}

QFrame *frame(const QString &name, QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    return f;
}

// The validator must match the whole text and is owned by the editor, so it goes when the editor
// goes. Only combos and line edits take one; on a multi-line text box this has no effect and the
// key filter alone applies.
void setValidator(QWidget *editor, const QString &pattern)
{
    auto *validator = new QRegularExpressionValidator(QRegularExpression(pattern), editor);
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        combo->setValidator(validator);
    else if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setValidator(validator);
}

}  // namespace

InventoryWindow::InventoryWindow(InventoryProfile profile, QWidget *parent)
    : QDialog(parent)
    , m_profile(std::move(profile))
{
    setObjectName(m_profile.name);
    setWindowTitle(m_profile.caption);
    // No control box: the list closes by Esc or its exit tool.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // A file that cannot be written is still shown; its writes are refused.
    m_database = db::openUserDatabaseOrReadOnly();
    // The three sources share one connection but not their rows: DataHome feeds the grid and the
    // panel, Data1 the lists of the panel's combos, dtcfilter the lists of the filter combos. They
    // must exist before buildWindow, which hands them to those controls.
    DataHome = new db::RecordSource(m_database, this);
    DataHome->setObjectName(QStringLiteral("DataHome"));
    Data1 = new db::RecordSource(m_database, this);
    Data1->setObjectName(QStringLiteral("Data1"));
    dtcfilter = new db::RecordSource(m_database, this);
    dtcfilter->setObjectName(QStringLiteral("dtcfilter"));
    buildWindow();
    setUpEntries();
    // The window sees every key before its controls (F4, F5), and the events of the
    // controls it watches: the pop-up button, the panel's editors, the background, the
    // grid's cell editors.
    qApp->installEventFilter(this);
}

InventoryWindow::~InventoryWindow()
{
    // Taken off first, so that closing the cell editor below sends no hide or focus event back
    // through eventFilter.
    qApp->removeEventFilter(this);
    // A cell's editor would store its text as the window hides, through a window half
    // gone; every way out of the window has settled it already.
    closeCellEditor(false);
}

// Lays out the window from the profile: title row, toolbar, then the grid beside the panel. A part
// whose profile entry is empty is not built, so m_upper, m_lower and EditMenu are tested for null
// before they are used elsewhere.
void InventoryWindow::buildWindow()
{
    // A fixed border: the list keeps the size it is laid out for, and so offers no maximise.
    setFixedSize(ui::twipsSize(m_profile.widthTwips, m_profile.heightTwips));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QFrame *background = frame(m_profile.background, this);
    paint(background, m_profile.backColour);
    // Without tracking, Qt reports moves only while a button is held, and eventFilter would not
    // see the plain pointer move that enables the toolbar again.
    background->setMouseTracking(true);
    m_controls.insert(m_profile.background, background);
    outer->addWidget(background);
    auto *layout = new QVBoxLayout(background);

    // Title, mode and the exit button.
    auto *top = new QHBoxLayout;
    TitleLabel = new QLabel(ui::plainCaption(m_profile.titleText), background);
    TitleLabel->setObjectName(m_profile.titleLabel);
    QFont titleFont = TitleLabel->font();
    titleFont.setPointSizeF(12);
    titleFont.setBold(true);
    TitleLabel->setFont(titleFont);
    top->addWidget(TitleLabel);
    top->addStretch(1);
    LblView = new QLabel(QStringLiteral("View Mode"), background);
    LblView->setObjectName(QStringLiteral("LblView"));
    LblView->setFont(titleFont);
    LblView->setAlignment(Qt::AlignCenter);
    LblView->setFrameStyle(QFrame::Box | QFrame::Plain);
    LblView->setMinimumWidth(ui::twipsToPixels(1800));
    paint(LblView, 0, m_profile.viewModeColour);
    top->addWidget(LblView);
    if (!m_profile.exitButton.isEmpty()) {
        ExitButton = button(m_profile.exitButton, QStringLiteral("application-exit"), QStringLiteral("Exit"), background);
        ExitButton->setText(QStringLiteral("Exit"));
        connect(ExitButton, &QPushButton::clicked, this, &InventoryWindow::close);
        top->addWidget(ExitButton);
    }
    layout->addLayout(top);

    QFrame *toolFrame = frame(QStringLiteral("SSFrame1"), background);
    auto *toolLayout = new QHBoxLayout(toolFrame);
    toolLayout->setContentsMargins(0, 0, 0, 0);
    TBank = new ui::ToolBars(QStringLiteral("TBank"), this);
    TBank->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolLayout->addWidget(TBank);
    layout->addWidget(toolFrame);

    // The grid on the left, the panel on the right.
    auto *body = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    Grid1 = new ui::DataGrid(background);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setFixedRows(m_profile.fixedRows);
    Grid1->setDataSource(DataHome);
    left->addWidget(Grid1, 1);
    auto *buttons = new QHBoxLayout;
    CmdHelp = button(QStringLiteral("CmdHelp"), QStringLiteral("help-browser"), QString(), background);
    buttons->addWidget(CmdHelp);
    buttons->addStretch(1);
    cmdRef = button(QStringLiteral("cmdRef"), QStringLiteral("view-refresh"), QStringLiteral("Refresh"), background);
    cmdPopup = button(QStringLiteral("cmdPopup"), QStringLiteral("open-menu"), QStringLiteral("Popup Menu"), background);
    cmdPopup->setText(QStringLiteral("Menu"));
    buttons->addWidget(cmdRef);
    buttons->addWidget(cmdPopup);
    left->addLayout(buttons);
    body->addLayout(left, 3);

    auto *right = new QVBoxLayout;
    QFrame *panel = frame(QStringLiteral("Shape2"), background);
    paint(panel, m_profile.panelColour);
    panel->setFrameStyle(QFrame::StyledPanel);
    buildPanel(panel);
    right->addWidget(panel);
    auto *saveRow = new QHBoxLayout;
    cmdSave = button(QStringLiteral("cmdSave"), QStringLiteral("document-save"), QStringLiteral("Save"), background);
    cmdCancel = button(QStringLiteral("cmdCancel"), QStringLiteral("edit-undo"), QStringLiteral("Cancel"), background);
    cmdSave->setText(QStringLiteral("Save"));
    cmdCancel->setText(QStringLiteral("Cancel"));
    // The window starts in view mode, where there is no entry to save or cancel.
    cmdSave->hide();
    cmdCancel->hide();
    saveRow->addStretch(1);
    saveRow->addWidget(cmdSave);
    saveRow->addWidget(cmdCancel);
    right->addLayout(saveRow);
    if (!m_profile.keywordFields.isEmpty()) {
        buildKeywordFrame();
        right->addWidget(FrameKey);
    }
    right->addStretch(1);
    body->addLayout(right, 2);
    layout->addLayout(body, 1);

    // The colour button lives in a holder that never shows.
    if (!m_profile.colourHolder.isEmpty()) {
        ColourHolder = frame(m_profile.colourHolder, background);
        ColourHolder->hide();
        Label13 = button(QStringLiteral("Label13"), QString(), QStringLiteral("Colour"), ColourHolder);
        Label13->setProperty("Tag", QStringLiteral("off"));
        connect(Label13, &QPushButton::clicked, this, &InventoryWindow::Label13_Click);
    }

    // The panel's pop-up menu and the grid menu, which no code pops up.
    if (!m_profile.editMenu.isEmpty()) {
        EditMenu = new QMenu(QStringLiteral("Edit"), this);
        EditMenu->setObjectName(m_profile.editMenu);
        // Makes one menu action and returns it. Only Save and Cancel are kept in members, because
        // their enabled state depends on whether an entry is under way.
        const auto item = [this](const char *name, const char *caption, std::function<void()> slot) {
            QAction *a = EditMenu->addAction(QString::fromLatin1(caption));
            a->setObjectName(QString::fromLatin1(name));
            ui::onCommand(a, this, std::move(slot));
            return a;
        };
        item("mnuAdd", "Add", [this] { RecAdd(); });
        item("mnuEditedit", "Edit", [this] { RecEdit(); });
        mnuSave = item("mnuSave", "Save", [this] { RecSave(); });
        mnuCancel = item("mnuCancel", "Cancel", [this] { RecCancel(); });
        item("mnuDel", "Delete", [this] { RecDelete(); });
        mnuSave->setEnabled(false);
        mnuCancel->setEnabled(false);
    }
    if (!m_profile.gridMenuEdit.isEmpty())
        buildGridMenu();

    // The filter combos lie on the grid's filter row.
    for (const FilterCombo &f : std::as_const(m_profile.filters)) {
        // A child of the grid and in no layout, so nothing but code places it over its column.
        auto *combo = new ui::DataCombo(Grid1);
        combo->setObjectName(f.name);
        combo->setRowSource(dtcfilter, f.column);
        combo->hide();
        // Set before the signals are connected, so this first text starts no filter. Later changes
        // made by code are told from the user's by m_settingByCode.
        setFilterText(combo, QStringLiteral("All"));
        // The list is read again each time the combo gains the focus, so it offers values added
        // since the last visit.
        connect(combo, &ui::DataCombo::gotFocus, this, [this, combo, f] { reloadFilterList(combo, f.listStatement); });
        connect(combo, &QComboBox::currentTextChanged, this, [this, f] {
            if (!m_settingByCode)
                runFilter(f.name);
        });
        m_controls.insert(f.name, combo);
    }

    // These come after the grid, the menus and the filter combos have been made.
    buildToolbar();
    connectGrid();
    connect(cmdRef, &QPushButton::clicked, this, &InventoryWindow::cmdRef_Click);
    connect(cmdSave, &QPushButton::clicked, this, &InventoryWindow::cmdSave_Click);
    // One of two ways to the same help code: the tip is attached to the button, or it is fetched
    // on a click by CmdHelp_Click.
    if (m_profile.helpTipOnHover)
        ui::attachHelpTip(CmdHelp, m_profile.helpCode);
    else
        connect(CmdHelp, &QPushButton::clicked, this, &InventoryWindow::CmdHelp_Click);
}

void InventoryWindow::buildGridMenu()
{
    mnuGrd = new QMenu(QStringLiteral("Grid"), this);
    mnuGrd->setObjectName(QStringLiteral("mnuGrd"));
    QAction *gridEdit = mnuGrd->addAction(QStringLiteral("Edit"));
    gridEdit->setObjectName(m_profile.gridMenuEdit);
    ui::onCommand(gridEdit, this, [this] { MenuEdit(); });
    mnuGrd->addAction(QStringLiteral("Sort"))->setObjectName(QStringLiteral("mnuSort"));
    QAction *gridFilter = mnuGrd->addAction(QStringLiteral("Filter"));
    gridFilter->setObjectName(QStringLiteral("mnuFilter"));
    ui::onCommand(gridFilter, this, [this] { ShowFilterCombos(); });
    QAction *gridRefresh = mnuGrd->addAction(QStringLiteral("Refresh"));
    gridRefresh->setObjectName(QStringLiteral("mnuRef"));
    ui::onCommand(gridRefresh, this, [this] {
        Grid1->setEditable(ui::DataGrid::flexEDNone);
        for (const FilterCombo &f : std::as_const(m_profile.filters))
            setFilterText(filterCombo(f.name), QString());
        // Set after the filters are emptied, so that this statement decides what the grid lists,
        // whatever the change of the filter texts brought about.
        DataHome->setRecordSource(m_profile.gridMenuRefreshStatement);
        DataHome->refresh();
        if (m_profile.colcolorOnLoad)
            Colcolor();
        PlaceFilterCombos();
        for (const FilterCombo &f : std::as_const(m_profile.filters))
            filterCombo(f.name)->hide();
    });
}

// Builds an editor, and where the profile names one a read-only viewer, for each field. With an
// editUpper name the fields go into upper and lower frames, each a stack of an edit page and a
// view page. Without it they go into one grid, where each field that has a viewer gets a small
// stack of its own. showViewLayer later switches both kinds.
void InventoryWindow::buildPanel(QWidget *panel)
{
    auto *layout = new QVBoxLayout(panel);
    const bool frames = !m_profile.editUpper.isEmpty();
    QGridLayout *editUpper = nullptr;
    QGridLayout *editLower = nullptr;
    QGridLayout *viewUpper = nullptr;
    QGridLayout *viewLower = nullptr;
    QGridLayout *single = nullptr;
    if (frames) {
        // Two layers in one place: the view panel lies over the editors.
        m_upper = new QStackedWidget(panel);
        m_lower = new QStackedWidget(panel);
        const auto page = [this](QStackedWidget *stack, const QString &name) {
            QFrame *f = frame(name, stack);
            stack->addWidget(f);
            m_controls.insert(name, f);
            return new QGridLayout(f);
        };
        // The order of these calls matters: the edit page is added first and becomes index 0, the
        // view page index 1, and showViewLayer selects them by those numbers.
        editUpper = page(m_upper, m_profile.editUpper);
        viewUpper = page(m_upper, m_profile.viewUpper);
        editLower = page(m_lower, m_profile.editLower);
        viewLower = page(m_lower, m_profile.viewLower);
        layout->addWidget(m_upper);
        layout->addWidget(m_lower);
        m_lower->hide();
    } else {
        single = new QGridLayout;
        single->setColumnStretch(1, 1);
        layout->addLayout(single);
    }

    int row = 0;
    int upperRow = 0;
    int lowerRow = 0;
    for (const DetailField &f : std::as_const(m_profile.fields)) {
        QWidget *editor = nullptr;
        switch (f.editorKind) {
        case DetailField::Editor::DataCombo:
        case DetailField::Editor::Combo: {
            auto *combo = new ui::DataCombo(panel);
            if (f.editorKind == DetailField::Editor::DataCombo) {
                combo->setRowSource(Data1, f.field);
                // All data combos of the panel share Data1, which holds the list of whichever
                // combo was entered last. Each therefore sets its own statement and reads it again
                // on gaining the focus, before it refills.
                connect(combo, &ui::DataCombo::gotFocus, this, [this, combo, f] {
                    const auto [sql, values] = listStatement(f);
                    Data1->setRecordSource(sql, values);
                    Data1->refresh();
                    combo->refill();
                });
            } else {
                combo->addItems(f.fixedList);
                // Adding items to an empty combo selects the first one; -1 undoes that, so a new
                // panel does not show a value nobody chose. It is done before the change signal is
                // connected, so editorChanged is not called for it.
                combo->setCurrentIndex(-1);
            }
            ui::setTypedLimit(combo, f.limit);
            // Only combos report their changes to editorChanged; line and text editors do not.
            connect(combo, &QComboBox::currentTextChanged, this,
                    [this, f](const QString &text) { editorChanged(f.field, text); });
            editor = combo;
            break;
        }
        case DetailField::Editor::Line: {
            auto *line = new QLineEdit(panel);
            ui::setTypedLimit(line, f.limit);
            editor = line;
            break;
        }
        case DetailField::Editor::Text: {
            auto *text = new QPlainTextEdit(panel);
            text->setMaximumHeight(ui::twipsToPixels(900));
            ui::setTypedLimit(text, f.limit);
            editor = text;
            break;
        }
        }
        editor->setObjectName(f.editor);
        // A key filter returns the code to let a key through and 0 to drop it. Typed keys and
        // pasted text take different paths, which is why two of the cases set both a filter and a
        // validator.
        switch (f.keys) {
        case DetailField::Keys::Any: break;
        case DetailField::Keys::NoLetters:
            ui::setKeyPressFilter(editor, [](int code, const QString &) { return IsNotLetterKey(code) ? code : 0; });
            // What is pasted or dropped keeps to the rule of what is typed.
            setValidator(editor, QStringLiteral("[^A-Za-z]*"));
            break;
        case DetailField::Keys::DigitsOnly:
            // Code 8 is the backspace; without it a wrong digit could not be rubbed out.
            ui::setKeyPressFilter(editor, [](int code, const QString &) {
                return code == 8 || (code >= '0' && code <= '9') ? code : 0;
            });
            // The star also accepts an empty text, so the field can be cleared; "12" passes and
            // "12a" does not.
            setValidator(editor, QStringLiteral("[0-9]*"));
            break;
        case DetailField::Keys::None: ui::setKeyPressFilter(editor, ui::noKeyPasses()); break;
        }
        // Each editor is kept under two names: its control name for lookups among all controls,
        // and its field name for reading and filling the panel.
        m_controls.insert(f.editor, editor);
        m_editors.insert(f.field, editor);

        QWidget *viewer = nullptr;
        if (!f.viewer.isEmpty()) {
            QWidget *box = nullptr;
            if (f.editorKind == DetailField::Editor::Text) {
                auto *text = new QPlainTextEdit(panel);
                text->setReadOnly(true);
                text->setMaximumHeight(ui::twipsToPixels(900));
                box = text;
            } else {
                auto *line = new QLineEdit(panel);
                line->setReadOnly(true);
                line->setFrame(false);
                box = line;
            }
            box->setObjectName(f.viewer);
            paint(box, 0, m_profile.viewerColour);
            // A point size of 0 keeps the default font, and boldViewer then has no effect either.
            if (f.viewerPointSize > 0) {
                QFont large = box->font();
                large.setBold(f.boldViewer);
                large.setPointSizeF(f.viewerPointSize);
                box->setFont(large);
            }
            viewer = box;
            m_controls.insert(f.viewer, viewer);
            m_viewers.insert(f.field, viewer);
        }

        const QString caption = ui::plainCaption(f.caption);
        if (frames) {
            QGridLayout *edits = f.lower ? editLower : editUpper;
            QGridLayout *views = f.lower ? viewLower : viewUpper;
            // Upper and lower fields count their rows apart: an upper, a lower and another upper
            // field land in rows 0, 0 and 1. The row moves on even for a field without a viewer,
            // so captions stay level between the edit page and the view page.
            int &at = f.lower ? lowerRow : upperRow;
            auto *editCaption = new QLabel(caption);
            edits->addWidget(editCaption, at, 0);
            edits->addWidget(editor, at, 1);
            // A hidden field still has its editor, filled and readable like the others; only the
            // edit page leaves it out of sight. Its viewer, if it has one, is still shown.
            if (f.hidden) {
                editCaption->hide();
                editor->hide();
            }
            if (viewer) {
                views->addWidget(new QLabel(caption), at, 0);
                views->addWidget(viewer, at, 1);
            }
            ++at;
        } else {
            single->addWidget(new QLabel(caption), row, 0);
            if (viewer) {
                // The list that edits and the box that shows lie in one place.
                auto *stack = new QStackedWidget(panel);
                // The same order as in the frames: editor at index 0, viewer at index 1, as
                // showViewLayer expects.
                stack->addWidget(editor);
                stack->addWidget(viewer);
                stack->setCurrentIndex(1);
                // A stack asks for the room of its largest page and may grow; the limit keeps the
                // row at the editor's height.
                stack->setMaximumHeight(editor->sizeHint().height());
                m_fieldStacks << stack;
                single->addWidget(stack, row, 1);
            } else {
                single->addWidget(editor, row, 1);
            }
            ++row;
        }
    }
    if (frames) {
        for (QGridLayout *g : {editUpper, editLower, viewUpper, viewLower}) {
            // rowCount() is the number of the first row after the fields. Giving that empty row
            // the stretch takes up the spare height, so the fields stay together at the top.
            g->setRowStretch(g->rowCount(), 1);
            g->setColumnStretch(1, 1);
        }
        showViewLayer(true);
    }
}

// Makes the search box hidden and leaves placing it to buildWindow, which puts it under the panel.
// It is built only for a profile with keyword fields, so FrameKey and txtkey exist only then.
void InventoryWindow::buildKeywordFrame()
{
    FrameKey = frame(QStringLiteral("FrameKey"), this);
    FrameKey->setFrameStyle(QFrame::StyledPanel);
    auto *layout = new QGridLayout(FrameKey);
    auto *heading = new QLabel(QStringLiteral("Keyword Search"), FrameKey);
    heading->setObjectName(QStringLiteral("Label1"));
    txtkey = new QLineEdit(FrameKey);
    txtkey->setObjectName(QStringLiteral("txtkey"));
    txtkey->setToolTip(QStringLiteral("Type Keyword for search"));
    SSCommand1 = button(QStringLiteral("SSCommand1"), QStringLiteral("edit-find"), QStringLiteral("Save"), FrameKey);
    ssclose = button(QStringLiteral("ssclose"), QStringLiteral("window-close"), QStringLiteral("Exit"), FrameKey);
    SSCommand3 = button(QStringLiteral("SSCommand3"), QStringLiteral("view-refresh"), QStringLiteral("Refresh"), FrameKey);
    layout->addWidget(heading, 0, 0, 1, 3);
    layout->addWidget(txtkey, 1, 0, 1, 3);
    layout->addWidget(SSCommand1, 2, 0);
    layout->addWidget(SSCommand3, 2, 1);
    layout->addWidget(ssclose, 2, 2);
    FrameKey->hide();
    connect(SSCommand1, &QPushButton::clicked, this, &InventoryWindow::KeywordSearch);
    // Closing the box clears the keyword but leaves the list as the search left it.
    connect(ssclose, &QPushButton::clicked, this, [this] {
        FrameKey->hide();
        txtkey->clear();
    });
    // The keyword is cleared before the list is refreshed.
    connect(SSCommand3, &QPushButton::clicked, this, [this] {
        txtkey->clear();
        cmdRef_Click();
    });
}

// Fills and dresses a window that the constructor has built. The order counts: records first, then
// the main frame through ShowRecordPosition, then the columns and the font, and the panel last.
void InventoryWindow::Form_Load()
{
    // Centres the window in the part of the screen free of task bars. With an area of 1920 by 1080
    // at the origin and a window of 800 by 600, the centres are (959, 539) and (399, 299), so it
    // moves to (560, 240).
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());

    DataHome->setRecordSource(m_profile.loadStatement);
    DataHome->refresh();
    // The frame is loaded, hidden, by this first use of it; its load step sets the
    // settings read below.
    ShowRecordPosition(*DataHome);
    MDI &frame = MDI::instance();

    // The profile names columns by key, not by number, and the load statement has run by now, so
    // the keys are looked up in the loaded list.
    for (const QString &key : std::as_const(m_profile.hiddenAtLoad))
        Grid1->setColHidden(Grid1->ColIndex(key), true);
    // Column 0 is given no width rather than removed, so the numbers of the other columns do not
    // shift.
    Grid1->setColWidth(0, 0);
    if (m_profile.colcolorOnLoad)
        Colcolor();
    Grid1->setEditable(ui::DataGrid::flexEDNone);
    LockGrid();
    Grid1->setSelectionMode(ui::DataGrid::flexSelectionByRow);
    if (m_profile.explorerBar)
        Grid1->setExplorerBar(ui::DataGrid::flexExSortAndMove);

    frame.setStatusText(ui::plainCaption(m_profile.statusText));
    QFont gridFont = Grid1->font();
    // GridFontSize must not be read before the frame's load step above has run.
    gridFont.setPointSize(GridFontSize);
    Grid1->setFont(gridFont);
    if (m_profile.hidesListBar)
        frame.showListBar(false);
    ShowSimpleView();
    MultiDeletePending = false;
    EditPending = false;
    // 1 is the simple view and 2 the one with the lower fields; F4 and applyViewStyle go by this
    // number.
    ViewStyle = 1;
    // Called outright, so the panel shows the current record from the start and does not wait for
    // a move in the grid.
    fillPanelFromRecord();
}

// The label's text is the only record of the mode kept here. A caption passed to setMode is
// therefore also the value that callers of mode() compare with, and rewording one means changing
// both.
QString InventoryWindow::mode() const
{
    return LblView->text();
}

// A colour of 0 leaves the label in the colour it had, as paint skips it.
void InventoryWindow::setMode(const QString &caption, ui::OleColor colour)
{
    LblView->setText(caption);
    paint(LblView, 0, colour);
}

// Null for a name that is not registered or belongs to another kind of control. The grid menu's
// Refresh uses the result without a test, so each filter of the profile has to be registered under
// its name, as buildWindow does.
QComboBox *InventoryWindow::filterCombo(const QString &name) const
{
    return qobject_cast<QComboBox *>(m_controls.value(name));
}

QWidget *InventoryWindow::editorOf(const QString &field) const
{
    return m_editors.value(field);
}

QWidget *InventoryWindow::viewerOf(const QString &field) const
{
    return m_viewers.value(field);
}

namespace {

// A cast of a null pointer gives null, so a missing widget falls through to the empty text. This
// is what makes editorText and viewerText usable with a field the panel does not have.
QString textOf(const QWidget *w)
{
    if (const auto *combo = qobject_cast<const QComboBox *>(w))
        return combo->currentText();
    if (const auto *line = qobject_cast<const QLineEdit *>(w))
        return line->text();
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(w))
        return text->toPlainText();
    return QString();
}

// A null widget, or one of another kind, is passed over, so setting an unknown field does nothing.
void setTextOf(QWidget *w, const QString &t)
{
    if (auto *combo = qobject_cast<QComboBox *>(w))
        ui::setStoredText(combo, t);
    else if (auto *line = qobject_cast<QLineEdit *>(w))
        ui::setStoredText(line, t);
    else if (auto *text = qobject_cast<QPlainTextEdit *>(w))
        ui::setStoredText(text, t);
}

}  // namespace

QString InventoryWindow::editorText(const QString &field) const
{
    return textOf(editorOf(field));
}

void InventoryWindow::setEditorText(const QString &field, const QString &text)
{
    setTextOf(editorOf(field), text);
}

// A field without a viewer answers with its editor's text, which during an entry is what the user
// has typed and not what the record holds.
QString InventoryWindow::viewerText(const QString &field) const
{
    QWidget *viewer = viewerOf(field);
    return textOf(viewer ? viewer : editorOf(field));
}

void InventoryWindow::editorChanged(const QString &, const QString &) {}

// Gives the field's own statement with no values to bind; the combo's focus handler passes both
// parts to Data1.
std::pair<QString, QVariantList> InventoryWindow::listStatement(const DetailField &field) const
{
    return {field.listStatement, {}};
}

bool InventoryWindow::ownSort(const QString &)
{
    return false;
}

// Turns the whole panel to its viewers or to its editors. Index 1 is the viewer and 0 the editor
// in both kinds of panel; in a panel with frames m_fieldStacks is empty, and in one without them
// m_upper is null, so only one of the two parts has work to do.
void InventoryWindow::showViewLayer(bool shown)
{
    if (m_upper) {
        // m_upper and m_lower are made together in buildPanel, so testing one covers both.
        m_upper->setCurrentIndex(shown ? 1 : 0);
        m_lower->setCurrentIndex(shown ? 1 : 0);
    }
    for (QStackedWidget *stack : std::as_const(m_fieldStacks))
        stack->setCurrentIndex(shown ? 1 : 0);
    applyViewStyle();
}

// The lower frame shows only in view style 2, whichever of its pages is in front. A change of
// ViewStyle has no effect on the panel until this runs.
void InventoryWindow::applyViewStyle()
{
    if (m_lower)
        m_lower->setVisible(ViewStyle == 2);
}

void InventoryWindow::fillPanelFromRecord()
{
    // The panel shows the current record, or nothing where there is none (the last rows
    // deleted), never a row that the list no longer holds. An entry in the panel is never
    // overwritten by a move of the grid: only the view shows the current row then.
    // A quantity shows as the region writes numbers.
    if (!m_entry.isOpen())
        for (const DetailField &f : std::as_const(m_profile.fields))
            setEditorText(f.field, text::shownValue(DataHome->value(f.field)));
    // Viewers follow the record even during an entry. A field without one is skipped here, so it
    // keeps the text being typed.
    for (const DetailField &f : std::as_const(m_profile.fields))
        if (QWidget *viewer = viewerOf(f.field))
            setTextOf(viewer, text::shownValue(DataHome->value(f.field)));
}

void InventoryWindow::playSound(Sound sound)
{
    switch (sound) {
    case Sound::None: return;
    case Sound::Add: ui::playActionSound(ui::ActionSound::Add); return;
    case Sound::Edit: ui::playActionSound(ui::ActionSound::Edit); return;
    case Sound::Delete: ui::playActionSound(ui::ActionSound::Delete); return;
    case Sound::Save: ui::playActionSound(ui::ActionSound::Save); return;
    }
}

void InventoryWindow::CmdHelp_Click()
{
    // Each click reads the tip afresh from the database.
    const QString tip = ui::helpTipText(db::openUserDatabase(), m_profile.helpCode);
    // An empty answer leaves the tip that was there before.
    if (!tip.isEmpty())
        CmdHelp->setToolTip(tip);
}

// Esc, the exit button and closing the window all end here, since QDialog routes each through
// reject() to done(). When mayLeave says no, nothing is hidden and the window stays open. The
// result code is dropped, as unload sets Rejected for every way out.
void InventoryWindow::done(int)
{
    if (ui::EntrySession::mayLeave(this))
        unload();
}

void InventoryWindow::unload()
{
    // The frame is put back in order before the process is told to end, because in normal running
    // nothing after exitNow is reached.
    MDI &frame = MDI::instance();
    frame.setStatusText(QString());
    frame.setRecordText(QString());
    frame.enableToolbar();
    frame.showFilterButton(false);
    frame.showListBar(true);
    SelectedRowCount = 0;
    platform::services().process().exitNow(0);
    // Only a test's process goes on past the end.
    hide();
    setResult(QDialog::Rejected);
    // The base class is named outright: a plain done() would come back to this class's own
    // version, ask mayLeave again and call unload a second time.
    QDialog::done(QDialog::Rejected);
}

// Installed on the application, so it receives the events of every object, other windows included,
// and each case must first check whom the event is for. Returning true stops the event there; a
// break hands it on to the control as usual.
bool InventoryWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *w = qobject_cast<QWidget *>(watched);
        // Qt delivers a key first to the native window object and then to the focused widget. The
        // first is no QWidget and is dropped by the cast, so one press does not act twice. The
        // window test leaves the keys of other dialogs alone.
        if (!w || w->window() != this || !isVisible())
            break;
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Where the profile has view tools, F4 is used up here and so does not open the list of a
        // focused combo, which is what a combo box does with that key. Without view tools the
        // combo gets it.
        if (key == Qt::Key_F4 && !m_profile.viewTools.isEmpty()) {
            if (ViewStyle == 1)
                ShowDetailsView();
            else
                ShowSimpleView();
            return true;
        }
        if (key == Qt::Key_F5) {
            cmdRef_Click();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The menu opens on a press, never under a pointer that only passes over it.
        if (watched == cmdPopup) {
            TBank->popupMenu(QStringLiteral("Menu"), mouse->globalPosition().toPoint());
            return true;
        }
        // Matches a press on the frame itself or one that a child such as a caption passed up
        // unhandled. A right click that an editor handles itself keeps that editor's own menu.
        if (EditMenu && mouse->button() == Qt::RightButton
            && (watched == control(m_profile.editUpper) || watched == control(m_profile.editLower))) {
            EditMenu->popup(mouse->globalPosition().toPoint());
            return true;
        }
        break;
    }
    case QEvent::MouseMove:
        // Relies on the mouse tracking switched on in buildWindow.
        if (watched == control(m_profile.background))
            TBank->setEnabled(true);
        break;
    case QEvent::FocusOut:
        // A cell's editor keeps what is typed while another window has the focus (the
        // question of a way out, another program): it is stored when the user moves on
        // in the grid, or as that question's answer says.
        if (watched->isWidgetType() && static_cast<QWidget *>(watched)->parentWidget() == Grid1->viewport()
            && static_cast<QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason) {
            // The editor handles the loss of focus itself, so its cursor and look are right, but
            // returning true keeps the event from filters installed on the editor, which run after
            // the application's. An item delegate's filter would otherwise store the text and
            // close the editor.
            watched->event(event);
            return true;
        }
        break;
    case QEvent::Show:
    case QEvent::Hide: {
        // A cell's editor opens on what the cell stores, and closes having stored what was
        // typed or dropped it: only what is typed while it is open is work. (An editor
        // hidden with the window still holds its work.)
        auto *editor = qobject_cast<QWidget *>(watched);
        // isHidden() is true only for a widget that was hidden itself, not for one that vanished
        // along with its window. The parent test picks out the grid's cell editors, which are
        // children of its viewport.
        if (editor && m_cells.isOpen() && editor->parentWidget() == Grid1->viewport()
            && (event->type() == QEvent::Show || editor->isHidden()))
            m_cells.markStored();
        break;
    }
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace household
