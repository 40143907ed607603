// The keyword panel, the subject frame, autotext and the character counter.
#include "utility/editors/FrmRtfEdit.h"

#include "utility/editors/rtfEditRules.h"

#include "common/richtext/RtfReader.h"
#include "common/ui/EditableCombo.h"
#include "common/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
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

// The subject tabs: caption and the subject whose words they list (none: every word).
struct SubjectTab {
    // Shown on the tab and repeated in LblCmnWord. It may differ from the stored subject, as
    // "Poli.Science" does from "Political Science", so it must not be used in a query.
    const char *caption;
    const char *statement;
};

// The order here is the order of the tabs, because buildKeywordPanel adds them by walking this
// table and TabKeyword_Click indexes it by tab number. Tab 2 reads entry 1, Physics, so an entry
// can be inserted anywhere without the two falling out of step.
const SubjectTab kTabs[] = {
    {"English", "select * from ut_NbKeyword where subject= 'English' order by keyword"},
    {"Physics", "select * from ut_NbKeyword where subject= 'Physics' order by keyword"},
    {"Chemistry", "select * from ut_NbKeyword where subject= 'Chemistry' order by keyword"},
    {"Biology", "select * from ut_NbKeyword where subject= 'Biology' order by keyword"},
    {"History", "select * from ut_NbKeyword where subject= 'History' order by keyword"},
    {"Poli.Science", "select * from ut_NbKeyword where subject= 'Political Science' order by keyword"},
    {"Computer", "select * from ut_NbKeyword where subject= 'Computers' order by keyword"},
    {"Electronics", "select * from ut_NbKeyword where subject= 'Electronics' order by keyword"},
    {"Mech.Engr.", "select * from ut_NbKeyword where subject= 'Mechanics' order by keyword"},
    {"Maths", "select * from ut_NbKeyword where subject= 'Maths' order by keyword"},
    {"User", "select * from ut_NbKeyword where subject= 'UserDefine' order by keyword"},
    {"All", "select * from ut_NbKeyword order by keyword"},
};

const QString kAllWords = QStringLiteral("select * from ut_NbKeyword order by keyword");
constexpr int kWordColumnWidth = 1500;  // twips

}  // namespace

// Builds the panel and the subject frame and connects their signals. CmdDef must exist before this
// runs, because its click is connected here to open the frame.
void FrmRtfEdit::buildKeywordPanel()
{
    TabKeyword = new QWidget(this);
    TabKeyword->setObjectName(QStringLiteral("TabKeyword"));
    TabKeyword->setGeometry(ui::twipsRect(11865, 1905, 2670, 5550));
    LblCmnWord = new QLabel(QStringLiteral(" English"), TabKeyword);
    LblCmnWord->setObjectName(QStringLiteral("LblCmnWord"));
    LblCmnWord->setGeometry(ui::twipsRect(0, 0, 1275, 300));
    CmdKClose = new QPushButton(QStringLiteral("x"), TabKeyword);
    CmdKClose->setObjectName(QStringLiteral("CmdKClose"));
    CmdKClose->setGeometry(ui::twipsRect(1275, 0, 240, 240));
    FG1 = new QTableWidget(TabKeyword);
    FG1->setObjectName(QStringLiteral("FG1"));
    FG1->setGeometry(ui::twipsRect(0, 315, 1515, 4890));
    FG1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FG1->setSelectionBehavior(QAbstractItemView::SelectRows);
    FG1->setSelectionMode(QAbstractItemView::SingleSelection);
    FG1->verticalHeader()->hide();
    // The subject tabs stand beside the grid.
    KeywordTabs = new QTabBar(TabKeyword);
    KeywordTabs->setObjectName(QStringLiteral("KeywordTabs"));
    KeywordTabs->setShape(QTabBar::RoundedEast);
    KeywordTabs->setExpanding(false);
    KeywordTabs->setUsesScrollButtons(true);
    for (const SubjectTab &tab : kTabs)
        KeywordTabs->addTab(QString::fromLatin1(tab.caption));
    // The tabs end above the Cancel and Save buttons, which stand over the panel's foot.
    KeywordTabs->setGeometry(ui::twipsRect(1530, 0, 1140, 4275));
    // tabBarClicked also comes for the tab that is already current. That matters because autotext
    // and the subject boxes fill the same grid, and a second click on the tab brings its own list
    // back. The index is -1 when the click hits no tab, and handler numbers start from 1.
    connect(KeywordTabs, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0)
            TabKeyword_Click(index + 1);
    });
    // A mouse click inserts the word at once. Moving through the rows with the arrow keys does not
    // emit this signal, so it inserts nothing.
    connect(FG1, &QTableWidget::cellClicked, this, [this] { FG1_Insert(); });
    // CmdDef goes with the panel because it opens the subject frame that filters the panel's
    // words. autotextLookup shows both again.
    connect(CmdKClose, &QPushButton::clicked, this, [this] {
        TabKeyword->hide();
        CmdDef->hide();
    });

    FrmAText = new QWidget(this);
    FrmAText->setObjectName(QStringLiteral("FrmAText"));
    FrmAText->setGeometry(ui::twipsRect(7215, 7650, 4635, 780));
    FrmAText->setAutoFillBackground(true);
    auto *subject1 = new QLabel(QStringLiteral("Subject1"), FrmAText);
    subject1->setGeometry(ui::twipsRect(60, 0, 1500, 240));
    CmbSub = new QComboBox(FrmAText);
    CmbSub->setObjectName(QStringLiteral("CmbSub"));
    ui::makeEditable(CmbSub);
    CmbSub->setGeometry(ui::twipsRect(60, 270, 1635, 330));
    auto *plus = new QLabel(QStringLiteral("+"), FrmAText);
    plus->setGeometry(ui::twipsRect(1755, 300, 180, 240));
    auto *subject2 = new QLabel(QStringLiteral("Subject2"), FrmAText);
    subject2->setGeometry(ui::twipsRect(1995, 0, 1500, 240));
    CmbSub1 = new QComboBox(FrmAText);
    CmbSub1->setObjectName(QStringLiteral("CmbSub1"));
    ui::makeEditable(CmbSub1);
    CmbSub1->setGeometry(ui::twipsRect(1995, 270, 1635, 330));
    Chkall = new QCheckBox(QStringLiteral("All"), FrmAText);
    Chkall->setObjectName(QStringLiteral("Chkall"));
    Chkall->setGeometry(ui::twipsRect(3705, 285, 600, 300));
    dxColorBtn4 = new QPushButton(QStringLiteral("x"), FrmAText);
    dxColorBtn4->setObjectName(QStringLiteral("dxColorBtn4"));
    dxColorBtn4->setGeometry(ui::twipsRect(4350, 0, 270, 270));
    FrmAText->hide();
    // The frame is a child of the window like the editor's other parts, so it has to be raised to
    // stand above those it overlaps.
    connect(CmdDef, &QPushButton::clicked, FrmAText, [this] {
        FrmAText->show();
        FrmAText->raise();
    });
    connect(dxColorBtn4, &QPushButton::clicked, FrmAText, &QWidget::hide);
    // clicked comes from the user's own click, so changing the check mark from code would not run
    // the query.
    connect(Chkall, &QCheckBox::clicked, this, &FrmRtfEdit::Chkall_Click);
    connect(ui::listPicks(CmbSub), &ui::ListPicks::picked, this, &FrmRtfEdit::CmbSub_Click);
    connect(ui::listPicks(CmbSub1), &ui::ListPicks::picked, this, &FrmRtfEdit::CmbSub1_Click);
}

// Offers each stored subject once in both boxes. Without a database, or when the query fails, the
// boxes stay without entries.
void FrmRtfEdit::fillSubjectBoxes()
{
    if (!m_db)
        return;
    QSqlQuery query(m_db->sql());
    if (!query.exec(QStringLiteral("select distinct subject from ut_NbKeyword")))
        return;
    QStringList subjects;
    while (query.next())
        subjects << query.value(0).toString();
    CmbSub->addItems(subjects);
    CmbSub1->addItems(subjects);
    // Adding items to an empty combo box makes the first one current and shows it. Clearing the
    // edit text keeps that first subject from looking like the user's choice.
    CmbSub->setEditText(QString());
    CmbSub1->setEditText(QString());
}

// Runs the statement and rebuilds FG1 from its result. All rows are read into memory before the
// grid is touched, so the early returns leave the previous list standing.
bool FrmRtfEdit::refreshWords(const QString &sql, const QVariantList &values)
{
    if (!m_db)
        return false;
    QSqlQuery query(m_db->sql());
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return false;
    // The values are bound by position, so the list must hold one value for each question mark, in
    // the order of the statement.
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        return false;
    const QSqlRecord columns = query.record();
    QList<QStringList> rows;
    while (query.next()) {
        QStringList row;
        for (int c = 0; c < columns.count(); ++c)
            row << query.value(c).toString();
        rows << row;
    }
    // clear() drops the items and headings but keeps the grid's dimensions, so both counts are set
    // anew. The column count has to come before the headings, since labels for columns that do not
    // exist are dropped.
    FG1->clear();
    FG1->setColumnCount(columns.count());
    QStringList headings;
    for (int c = 0; c < columns.count(); ++c)
        headings << columns.fieldName(c);
    FG1->setHorizontalHeaderLabels(headings);
    FG1->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            FG1->setItem(r, c, new QTableWidgetItem(rows.at(r).at(c)));
    // The subject stays out of sight; the words show.
    if (FG1->columnCount() > 1) {
        // The statements select every column, so this relies on the table's column order: column 0
        // is the subject and column 1 the word. FG1_Insert and autotextLookup count on column 1
        // too.
        FG1->setColumnHidden(0, true);
        FG1->setColumnWidth(1, ui::twipsToPixels(kWordColumnWidth));
    }
    return true;
}

void FrmRtfEdit::TabKeyword_Click(int tab)
{
    // With twelve entries in the table, 1 to 12 are accepted; 0 and 13 leave the grid and the
    // label alone.
    if (tab < 1 || tab > int(std::size(kTabs)))
        return;
    refreshWords(QString::fromLatin1(kTabs[tab - 1].statement));
    LblCmnWord->setText(QString::fromLatin1(kTabs[tab - 1].caption));
}

// The words of the subjects in the boxes: the first box's only, or either box's.
void FrmRtfEdit::subjectFilter(bool bothBoxes)
{
    // The check box overrides whatever the boxes say. Otherwise their text is bound as a value, so
    // a typed subject with an apostrophe in it does not break the statement.
    if (Chkall->isChecked())
        refreshWords(kAllWords);
    else if (bothBoxes)
        refreshWords(QStringLiteral("select * from ut_NbKeyword where subject = ? or subject = ? order by keyword"),
                     {CmbSub->currentText(), CmbSub1->currentText()});
    else
        refreshWords(QStringLiteral("select * from ut_NbKeyword where subject = ? order by keyword"),
                     {CmbSub->currentText()});
}

void FrmRtfEdit::Chkall_Click()
{
    if (Chkall->isChecked()) {
        // The word "All" in the boxes is more than display: autotextLookup looks for it there and
        // then drops its subject condition.
        refreshWords(kAllWords);
        CmbSub->setEditText(QStringLiteral("All"));
        CmbSub1->setEditText(QStringLiteral("All"));
        return;
    }
    // The boxes are emptied before subjectFilter reads them; otherwise "All" would be searched for
    // as the name of a subject.
    CmbSub->setEditText(QString());
    CmbSub1->setEditText(QString());
    subjectFilter(true);
}

void FrmRtfEdit::CmbSub_Click()
{
    // Lists the first box's subject alone; a pick in the second box lists the words of both.
    subjectFilter(false);
    LblCmnWord->setText(CmbSub->currentText() + QStringLiteral(" +") + CmbSub1->currentText());
}

void FrmRtfEdit::CmbSub1_Click()
{
    subjectFilter(true);
    // With Physics and Maths in the boxes the label reads "Physics +Maths".
    LblCmnWord->setText(CmbSub->currentText() + QStringLiteral(" +") + CmbSub1->currentText());
}

// The full stop: the words that begin with what was typed, in the chosen subjects.
// False when there are none to show.
bool FrmRtfEdit::autotextLookup()
{
    const QString pattern = utility::beginsWithPattern(m_typedWord);
    // One box reading "All", in any letter case, is enough to search every subject. This covers
    // the text typed by hand as well as the one Chkall_Click puts there.
    const bool all = CmbSub->currentText().compare(QLatin1String("All"), Qt::CaseInsensitive) == 0
        || CmbSub1->currentText().compare(QLatin1String("All"), Qt::CaseInsensitive) == 0;
    const bool listed =
        all ? refreshWords(QStringLiteral("select * from ut_NbKeyword where keyword like ? order by keyword"), {pattern})
            : refreshWords(QStringLiteral("select * from ut_NbKeyword where keyword like ? and (subject = ? or "
                                          "subject = ?) order by keyword"),
                           {pattern, CmbSub->currentText(), CmbSub1->currentText()});
    // When nothing matches, the focus stays in the text and textKeyPressed lets the full stop
    // through.
    if (!listed || FG1->rowCount() == 0)
        return false;
    TabKeyword->show();
    CmdDef->show();
    FG1->show();
    FG1->raise();
    // The focus moves from the text to the grid, and the first row becomes current so that
    // FG1_Insert has a row to take. The cell is in column 1 because column 0 is hidden.
    FG1->setFocus();
    FG1->setCurrentCell(0, 1);
    return true;
}

void FrmRtfEdit::FG1_Insert()
{
    const int row = FG1->currentRow();
    // No row is current, or no word list has been loaded yet.
    if (row < 0 || FG1->columnCount() < 2)
        return;
    const QTableWidgetItem *word = FG1->item(row, 1);
    QTextCursor cursor = rtfText1->textCursor();
    cursor.clearSelection();
    // Selects backwards from the caret over the typed word, which the insertion then replaces.
    // With "phot" typed and the caret at 20, the selection runs from 20 to 16. The lower bound of
    // 0 keeps the position inside the document, and an empty typed word selects nothing, so the
    // chosen word is simply inserted.
    cursor.setPosition(std::max(0, cursor.position() - int(m_typedWord.size())), QTextCursor::KeepAnchor);
    cursor.insertText((word ? word->text() : QString()) + QLatin1Char(' '));
    rtfText1->setTextCursor(cursor);
    // The inserted word ends with a space, so the next letter starts a new typed word.
    m_typedWord.clear();
    rtfText1->setFocus();
}

// What a key pressed in the text does before it reaches the text: the counter, then
// the typed word. True when the key is taken here (the full stop of autotext).
bool FrmRtfEdit::textKeyPressed(QKeyEvent *event)
{
    // The typed word is collected from the keys and not read back from the document. FG1_Insert
    // and replaceTypedWord use its length to decide how much text before the caret to replace, so
    // it must match what stands there.
    switch (utility::classifyTypedKey(event->key(), event->modifiers(), event->text())) {
    case utility::TypedKey::Break:
        m_typedWord.clear();
        return false;
    case utility::TypedKey::Add:
        m_typedWord += event->text();
        return false;
    case utility::TypedKey::Autotext:
        // Where no word begins so, the full stop is typed as it stands.
        return autotextLookup();
    case utility::TypedKey::Ignore:
        return false;
    }
    return false;
}

void FrmRtfEdit::replaceTypedWord(const QByteArray &rtf, const QString &plainAfter)
{
    QTextCursor cursor = rtfText1->textCursor();
    cursor.clearSelection();
    cursor.setPosition(std::max(0, cursor.position() - int(m_typedWord.size())), QTextCursor::KeepAnchor);
    // The edit block joins the rich text and the plain text after it into one undo step.
    cursor.beginEditBlock();
    richtext::RtfReader().insert(rtf, cursor);
    cursor.insertText(plainAfter);
    cursor.endEditBlock();
    rtfText1->setTextCursor(cursor);
    m_typedWord.clear();
    rtfText1->setFocus();
}

}  // namespace utility
