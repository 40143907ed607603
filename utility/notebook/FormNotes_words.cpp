// The words that serve the text: the common-words panel with its subject tabs, which
// autotext opens near the caret, and the keyword frame, whose grid writes the
// document's keywords; the font picked in the family control.
#include "FormNotes.h"

#include "notebookRules.h"
#include "notesRegister.h"

#include "common/db/Database.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "components/mirrin/OlvaneFontColorOcx.h"
#include "platform/Services.h"

#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabBar>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextEdit>

namespace utility {

namespace {

// The tab shows caption, while the query compares subject with the Subject column of ut_NbKeyword.
// The two may differ: the tab "Poli.Science" reads the words stored under "Political Science".
struct Subject {
    const char *caption;
    const char *subject;
};

// The order here is the order of the tabs, and the tab's position is what finds the subject again.
// "Chemistry" is tab 2 counted from zero, reaches TabKeyword_TabClick as 3 and is read back as
// kSubjects[2], so entries may be moved or added only here, never in the tab bar alone.
const Subject kSubjects[] = {
    {"English", "English"},       {"Physics", "Physics"},   {"Chemistry", "Chemistry"},
    {"Biology", "Biology"},       {"History", "History"},   {"Poli.Science", "Political Science"},
    {"Computer", "Computers"},    {"Electronics", "Electronics"}, {"Mech.Engr.", "Mechanics"},
    {"Hindi", "Hindi"},           {"Maths", "Maths"},       {"User", "UserDefine"},
};

// Just under the 1515 twips that buildWordPanels gives FG1, so the words fill the table once the
// subject column is hidden.
constexpr int kWordColumnWidth = 1500;  // twips

}  // namespace

// SSFrame2 and TabKeyword must exist before this runs: they are the Qt parents of the widgets made
// here and delete them with themselves. The word table starts hidden and is filled later by
// refreshWords.
void FormNotes::buildWordPanels()
{
    // The keyword frame: one column of keywords, each cell a drop-down of the user's
    // keywords that takes typed ones as well.
    auto *title = new QLabel(QStringLiteral("Keyword"), SSFrame2);
    title->setGeometry(ui::twipsRect(45, 30, 1500, 255));
    GridKey = new ui::FlexGrid(SSFrame2);
    GridKey->setObjectName(QStringLiteral("GridKey"));
    GridKey->setGeometry(ui::twipsRect(0, 300, 1650, 3060));
    GridKey->setRows(kKeywordRows);
    GridKey->setCols(1);
    GridKey->setFixedRows(0);
    GridKey->setFixedCols(0);
    GridKey->setColWidth(0, 1560);
    connect(GridKey, &ui::FlexGrid::AfterEdit, this, [this](int, int) { GridKey_AfterEdit(); });

    // The common-words panel: the subject tabs beside the words.
    LblCmnWord = new QLabel(QStringLiteral("Common Word English"), TabKeyword);
    LblCmnWord->setObjectName(QStringLiteral("LblCmnWord"));
    LblCmnWord->setGeometry(ui::twipsRect(15, 45, 1500, 465));
    LblCmnWord->setWordWrap(true);
    LblCmnWord->setAlignment(Qt::AlignCenter);
    QPalette dark = LblCmnWord->palette();
    dark.setColor(QPalette::WindowText, ui::colorFromOle(0x80));
    LblCmnWord->setPalette(dark);
    CmdKClose = new QPushButton(QStringLiteral("x"), TabKeyword);
    CmdKClose->setObjectName(QStringLiteral("CmdKClose"));
    CmdKClose->setGeometry(ui::twipsRect(2430, 0, 240, 255));
    FG1 = new QTableWidget(TabKeyword);
    FG1->setObjectName(QStringLiteral("FG1"));
    FG1->setGeometry(ui::twipsRect(0, 555, 1515, 3585));
    FG1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FG1->setSelectionBehavior(QAbstractItemView::SelectRows);
    FG1->setSelectionMode(QAbstractItemView::SingleSelection);
    FG1->verticalHeader()->hide();
    FG1->horizontalHeader()->hide();
    FG1->hide();
    KeywordTabs = new QTabBar(TabKeyword);
    KeywordTabs->setObjectName(QStringLiteral("KeywordTabs"));
    KeywordTabs->setShape(QTabBar::RoundedEast);
    KeywordTabs->setExpanding(false);
    KeywordTabs->setUsesScrollButtons(true);
    KeywordTabs->setGeometry(ui::twipsRect(1530, 270, 1110, 3900));
    for (const Subject &s : kSubjects)
        KeywordTabs->addTab(QLatin1String(s.caption));
    TabKeyword->setAutoFillBackground(true);
    // tabBarClicked also comes for the tab that is already current, so a click there brings back
    // the subject's words after autotext has put its own matches into the table. A click beside
    // the tabs gives -1.
    connect(KeywordTabs, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index < 0)
            return;
        // The tab is made current first because TabKeyword_TabClick takes its heading from the
        // current tab, not from the number it is given.
        KeywordTabs->setCurrentIndex(index);
        TabKeyword_TabClick(index + 1);
    });
    connect(CmdKClose, &QPushButton::clicked, TabKeyword, &QWidget::hide);
    connect(FG1, &QTableWidget::cellClicked, this, [this] { chooseWord(); });
    FG1->installEventFilter(this);
    KeywordTabs->installEventFilter(this);
}

// The words that DataWrds reads, with their subjects hidden.
bool FormNotes::refreshWords(const QString &sql, const QVariantList &values)
{
    // Each failure returns before the table is touched, so the words read earlier stay in it.
    if (!NotesDb)
        return false;
    QSqlQuery q(NotesDb->sql());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return false;
    // The values are bound by position, so their order must be that of the question marks in the
    // statement.
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        return false;
    // The rows are collected first because a forward-only query is read once, and the table needs
    // its row count before items can be set.
    QList<QStringList> rows;
    const int columns = q.record().count();
    while (q.next()) {
        QStringList row;
        for (int c = 0; c < columns; ++c)
            row << q.value(c).toString();
        rows << row;
    }
    // Clearing deletes the old items, and the table takes ownership of each new one in setItem. A
    // query without rows leaves a table of zero rows, which autotextLookup and wordListKey test
    // for.
    FG1->clearContents();
    FG1->setColumnCount(columns);
    FG1->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            FG1->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    return true;
}

// Takes the tab counted from one. A number outside the subjects leaves the words alone, and the
// heading is still set from the current tab.
void FormNotes::TabKeyword_TabClick(int index)
{
    if (index >= 1 && index <= int(std::size(kSubjects))) {
        refreshWords(QStringLiteral("select \"Subject\", \"Keyword\" from ut_NbKeyword where \"Subject\" = ? order by \"Keyword\""),
                     {QLatin1String(kSubjects[index - 1].subject)});
        // Both columns are read, but the word alone is shown. It stays in column 1, where
        // chooseWord looks for it.
        FG1->setColumnHidden(0, true);
        FG1->setColumnWidth(1, ui::twipsToPixels(kWordColumnWidth));
    }
    LblCmnWord->setText(QStringLiteral("Common Word - ") + KeywordTabs->tabText(KeywordTabs->currentIndex()));
}

// The words that begin with the typed word, of the English subject (the full stop) or
// of every subject (the side toolbar's Autotext), opened near the caret.
void FormNotes::autotextLookup(bool englishOnly)
{
    const QString pattern = db::likeLiteral(m_typedWord) + QLatin1Char('*');
    const bool read =
        englishOnly
            ? refreshWords(QStringLiteral("select \"Subject\", \"Keyword\" from ut_NbKeyword where \"Subject\" = 'English' "
                                          "and \"Keyword\" like ? order by \"Keyword\""),
                           {pattern})
            : refreshWords(QStringLiteral("select \"Subject\", \"Keyword\" from ut_NbKeyword where \"Keyword\" like ? "
                                          "order by \"Keyword\""),
                           {pattern});
    // When the reading fails or nothing matches, the panel is not opened and the focus stays in
    // the text, so typing goes on undisturbed.
    if (!read || FG1->rowCount() == 0)
        return;
    // The caret's place is in the coordinates of the text box's viewport and has to be mapped to
    // the window before the panel can be moved there.
    m_caretPos = rtfText->cursorRect().bottomLeft();
    FG1->setColumnHidden(0, true);
    FG1->setColumnWidth(1, ui::twipsToPixels(kWordColumnWidth));
    // Beside the caret, within the window.
    QPoint place = rtfText->viewport()->mapTo(this, m_caretPos + QPoint(-10, 4));
    // In a window 800 wide with a panel 180 wide, a caret at 700 puts the panel at 620. The inner
    // max keeps the upper bound from falling below zero when the panel is larger than the window,
    // since std::clamp needs its bounds in order.
    place.setX(std::clamp(place.x(), 0, std::max(0, width() - TabKeyword->width())));
    place.setY(std::clamp(place.y(), 0, std::max(0, height() - TabKeyword->height())));
    TabKeyword->move(place);
    FG1->show();
    TabKeyword->show();
    TabKeyword->raise();
    FG1->raise();
    // The first match is made current so that Enter takes it at once: chooseWord goes by the
    // table's current row.
    FG1->setCurrentCell(0, 1);
    FG1->setFocus();
}

// Leaves the focus and the remembered typed word as they are; callers that return to the text set
// the focus themselves.
void FormNotes::hideWordList()
{
    FG1->hide();
    TabKeyword->hide();
}

// The chosen word takes the place of the typed beginning and its full stop, where they
// were typed, followed by two blanks; without them (the side toolbar's list) it goes
// in at the caret.
void FormNotes::chooseWord()
{
    const int row = FG1->currentRow();
    // The item is null when no row is current; the panel then closes and the text stays unchanged.
    const QTableWidgetItem *item = row >= 0 ? FG1->item(row, 1) : nullptr;
    hideWordList();
    if (!item || rtfText->isReadOnly())
        return;
    QTextCursor cursor = rtfText->textCursor();
    const QString typed = m_typedWord + QLatin1Char('.');
    // The text may have changed since the positions were noted, so the range is used only if it
    // still holds exactly the typed word and its full stop. With "phy." at 10 to 14, choosing
    // "Physics" replaces those four characters; otherwise the word goes in at the caret. An end of
    // -1 means that no range is pending.
    if (m_autotextEnd > 0 && m_autotextEnd <= rtfText->document()->characterCount()) {
        QTextCursor range(rtfText->document());
        range.setPosition(m_autotextStart);
        range.setPosition(m_autotextEnd, QTextCursor::KeepAnchor);
        if (range.selectedText() == typed)
            cursor = range;
    }
    cursor.insertText(item->text() + QStringLiteral("  "));
    rtfText->setTextCursor(cursor);
    // The typed word and its range are used up here, so the next choice cannot replace the same
    // place again.
    m_typedWord.clear();
    m_autotextStart = m_autotextEnd = -1;
    rtfText->setFocus();
}

// Returns true for a key that was dealt with here and false for one left to the widget. Right
// moves from the words to the tabs and Left moves back.
bool FormNotes::wordListKey(QObject *watched, QKeyEvent *key)
{
    if (watched == KeywordTabs) {
        if (key->key() == Qt::Key_Left) {
            FG1->setFocus();
            return true;
        }
        return false;
    }
    // An empty list offers nothing to choose, so whatever key arrives closes the panel and is used
    // up.
    if (FG1->rowCount() == 0) {
        hideWordList();
        return true;
    }
    switch (key->key()) {
    case Qt::Key_Escape:
        hideWordList();
        rtfText->setFocus();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        chooseWord();
        return true;
    case Qt::Key_Right:
        KeywordTabs->setFocus();
        return true;
    default:
        return false;
    }
}

void FormNotes::CmdKey_Click()
{
    SSFrame2->setVisible(!SSFrame2->isVisible());
    if (SSFrame2->isVisible())
        SSFrame2->raise();
    // Room for new keywords; the keywords there stay, however many.
    GridKey->setRows(std::max(GridKey->Rows(), kKeywordRows));
    // Runs on every click, so the drop-down picks up keywords stored since the last time and the
    // editing right follows the document now shown.
    loadKeywordChoices();
}

// The keyword cells drop down the user's keywords and take typed ones as well.
void FormNotes::loadKeywordChoices()
{
    QStringList words;
    if (NotesDb) {
        QSqlQuery q(NotesDb->sql());
        if (q.exec(QStringLiteral("select \"keyword\" from pda_Keyword1")))
            while (q.next())
                words << q.value(0).toString();
    }
    // The list begins with a bar, which lets a cell take typed text: the words "optics" and
    // "waves" give "|optics|waves", and no words give a single bar.
    GridKey->setColComboList(0, QLatin1Char('|') + words.join(QLatin1Char('|')));
    // Keywords are written into the register as they are typed: a register that is
    // only read shows them and takes none.
    const bool writable = NotesDb && !NotesDb->isReadOnly();
    // setShownDocument leaves m_documentPath empty for a row whose file is missing, and there
    // would then be no path to store the keywords under.
    GridKey->setEditable(m_documentPath.isEmpty() || !writable ? ui::FlexGridData::flexEDNone
                                                               : ui::FlexGridData::flexEDKbdMouse);
}

// An edit of one cell writes the whole column again: all cells are joined into one value and
// stored under m_documentPath, so a cleared cell is handed on as empty text.
void FormNotes::GridKey_AfterEdit()
{
    QStringList cells;
    for (int r = 0; r < GridKey->Rows(); ++r)
        cells << GridKey->TextMatrix(r, 0);
    // The refusal has to come before NotesDb is used below.
    if (refusedForDatabase())
        return;
    if (const db::Written stored = utility::setKeywords(NotesDb->sql(), m_documentPath, utility::joinKeywords(cells));
        !stored)
        platform::services().prompts().inform(QStringLiteral("The keywords could not be saved.\n\n") + stored.message(),
                                              QString(), platform::Prompts::Icon::Exclamation);
}

// The font control's Tag tells where the font goes: "1" is the text box and "2" the current cell
// of GridList. With another value nothing happens.
void FormNotes::ApplyPickedFont()
{
    const QString target = Mirrin1->property("Tag").toString();
    if (target == QLatin1String("1")) {
        if (rtfText->isReadOnly())
            return;
        QTextCharFormat format;
        format.setFontFamilies({Mirrin1->FontName()});
        // A size of zero or less is passed over, so the text keeps the size it has.
        if (Mirrin1->FontSize() > 0)
            format.setFontPointSize(Mirrin1->FontSize());
        format.setFontWeight(Mirrin1->FontBold() ? QFont::Bold : QFont::Normal);
        format.setFontItalic(Mirrin1->FontItalic());
        format.setFontStrikeOut(Mirrin1->FontStrikethru());
        format.setFontUnderline(Mirrin1->FontUnderline());
        // Merging changes just the properties set above, so the text colour, for one, survives. It
        // acts on the selection, or on what is typed next if nothing is selected.
        rtfText->mergeCurrentCharFormat(format);
    } else if (target == QLatin1String("2")) {
        const int row = GridList->Row();
        const int col = GridList->Col();
        GridList->setCellFontName(row, col, Mirrin1->FontName());
        if (Mirrin1->FontSize() > 0)
            GridList->setCellFontSize(row, col, Mirrin1->FontSize());
        GridList->setCellFontBold(row, col, Mirrin1->FontBold());
        GridList->setCellFontItalic(row, col, Mirrin1->FontItalic());
        GridList->setCellFontUnderline(row, col, Mirrin1->FontUnderline());
    }
}

}  // namespace utility
