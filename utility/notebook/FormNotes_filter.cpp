// The filter panel above the list and the content search: the list narrowed by a Find
// text or by keyword, flags, type, category, version, dates and name, or to the
// documents whose words hold a text.
#include "FormNotes.h"

#include "notesSearch.h"

#include "common/db/RecordSource.h"
#include "common/text/KeywordList.h"
#include "common/ui/DateBox.h"
#include "common/ui/EditableCombo.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Twips.h"
#include "common/ui/WaitCursor.h"
#include "platform/Services.h"
#include "utility/frame/utilityModule.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabBar>

namespace utility {

using Prompts = platform::Prompts;

namespace {


// The three headers part their column titles with pipes, and column order is not the same in each.
// The two filter headers have 13 columns, starting with an untitled one and then the creation
// date; the content header has 14, starting with id and then the document name. A header must
// therefore be set together with the rows of its own kind of search, or titles stand over the
// wrong values.
const QString kFindHeader = QStringLiteral(
    "|Date Crr.        |Category       |Document Name      |Desc         |Date Modi          |Serail no              |Ext  "
    "      |Path                             |Author               |Version              |Progress   |bgcolor");
const QString kFieldsHeader = QStringLiteral(
    "|Date Cr.        |Category       |Document Name      |Desc         |Date Modi          |Serail no              |Ext   "
    "     |Path                               |Author                   |Version        |Progress       |bgcolor");
const QString kContentHeader = QStringLiteral(
    "id|Document Name          |Date Cr.         |Category       |Desc           |Modi Date        |Serial no |Ext       "
    "  |Author              |Version|Progress  |Flags           |Path                         |bgcolor");

// Content searches over this many queued documents show their indexing.
constexpr int kShowIndexing = 200;

// The box belongs to the parent through Qt's ownership. It is made editable here because the
// callers rely on it: buildFilterPanel() takes lineEdit() of several of these boxes, and the
// filter reads typed text as well as picked text.
QComboBox *filterBox(QWidget *parent, const QString &name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    ui::makeEditable(box);
    return box;
}

}  // namespace

// Lays the panel out as a grid of four rows and six columns: Find with its buttons, then three
// rows of label and field pairs. SSPanel1 must already exist, since it becomes the parent of
// everything made here.
void FormNotes::buildFilterPanel()
{
    auto *grid = new QGridLayout(SSPanel1);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(1);
    QFont small = SSPanel1->font();
    // The panel's font shrinks to 85 percent, so 10 points become 8.5.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    SSPanel1->setFont(small);
    // The label is handed back so that From and To can be kept as members; cboDate_Click() hides
    // and shows them with their date boxes.
    const auto label = [&](const QString &text, int row, int col) {
        auto *l = new QLabel(text, SSPanel1);
        grid->addWidget(l, row, col);
        return l;
    };
    label(QStringLiteral("Find"), 0, 0);
    Text4 = new QLineEdit(SSPanel1);
    Text4->setObjectName(QStringLiteral("Text4"));
    grid->addWidget(Text4, 0, 1, 1, 3);
    cmdFilter = new QPushButton(QStringLiteral("Filter"), SSPanel1);
    cmdFilter->setObjectName(QStringLiteral("cmdFilter"));
    cmdFilter->setToolTip(QStringLiteral("Save"));
    grid->addWidget(cmdFilter, 0, 4);
    SSCommand3 = new QPushButton(QStringLiteral("x"), SSPanel1);
    SSCommand3->setObjectName(QStringLiteral("SSCommand3"));
    SSCommand3->setToolTip(QStringLiteral("Close"));
    SSCommand3->setMaximumWidth(ui::twipsToPixels(300));
    grid->addWidget(SSCommand3, 0, 5);

    label(QStringLiteral("Keyword"), 1, 0);
    cboKeyword = filterBox(SSPanel1, QStringLiteral("cboKeyword"));
    grid->addWidget(cboKeyword, 1, 1);
    label(QStringLiteral("Flags"), 1, 2);
    CmbKFlags = filterBox(SSPanel1, QStringLiteral("CmbKFlags"));
    grid->addWidget(CmbKFlags, 1, 3);
    label(QStringLiteral("File Type"), 1, 4);
    cboFileType = filterBox(SSPanel1, QStringLiteral("cboFileType"));
    grid->addWidget(cboFileType, 1, 5);

    label(QStringLiteral("Category"), 2, 0);
    cboCateg = filterBox(SSPanel1, QStringLiteral("cboCateg"));
    grid->addWidget(cboCateg, 2, 1);
    label(QStringLiteral("Version"), 2, 2);
    CmbVersion = filterBox(SSPanel1, QStringLiteral("CmbVersion"));
    grid->addWidget(CmbVersion, 2, 3);
    label(QStringLiteral("File Name"), 2, 4);
    txtFileName = new QLineEdit(SSPanel1);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    grid->addWidget(txtFileName, 2, 5);

    label(QStringLiteral("Date"), 3, 0);
    cboDate = filterBox(SSPanel1, QStringLiteral("cboDate"));
    cboDate->addItems({QStringLiteral("All"), QStringLiteral("Modified"), QStringLiteral("Created")});
    grid->addWidget(cboDate, 3, 1);
    lblFrom = label(QStringLiteral("From"), 3, 2);
    lblFrom->setObjectName(QStringLiteral("lblFrom"));
    dtpDate1 = new ui::DateBox(SSPanel1);
    dtpDate1->setObjectName(QStringLiteral("dtpDate1"));
    grid->addWidget(dtpDate1, 3, 3);
    lblTo = label(QStringLiteral("To"), 3, 4);
    lblTo->setObjectName(QStringLiteral("lblTo"));
    dtpDate2 = new ui::DateBox(SSPanel1);
    dtpDate2->setObjectName(QStringLiteral("dtpDate2"));
    grid->addWidget(dtpDate2, 3, 5);
    const QDate today = platform::services().process().today();
    dtpDate1->setValue(today);
    dtpDate2->setValue(today);
    // The signal is connected further down, so adding the items above did not run this handler.
    // Calling it here gives the date fields a visibility that matches the box from the start, and
    // it needs both labels and both date boxes to exist.
    cboDate_Click();

    // A typed apostrophe becomes a backquote in these five boxes.
    for (QWidget *box : std::initializer_list<QWidget *>{cboCateg, cboKeyword, cboFileType, CmbVersion})
        static_cast<QComboBox *>(box)->lineEdit()->installEventFilter(this);
    // The event filter goes on the line edit inside a combo box, because that inner widget
    // receives the typing. The file name is a line edit itself and takes the filter directly.
    txtFileName->installEventFilter(this);
    connect(cboDate, &QComboBox::currentTextChanged, this, &FormNotes::cboDate_Click);
    connect(cmdFilter, &QPushButton::clicked, this, &FormNotes::cmdFilter_Click);
    connect(SSCommand3, &QPushButton::clicked, this, &FormNotes::SSCommand3_Click);
}

// Builds the content search frame inside FrmSearch, which must already exist. The button and the
// Return key both start the same search.
void FormNotes::buildSearchFrame()
{
    auto *grid = new QGridLayout(FrmSearch);
    auto *title = new QLabel(QStringLiteral("Olvane Notebook - Search"), FrmSearch);
    title->setObjectName(QStringLiteral("FrmSearchTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    grid->addWidget(title, 0, 0, 1, 2);
    CmdSearchClose = new QPushButton(QStringLiteral("x"), FrmSearch);
    CmdSearchClose->setObjectName(QStringLiteral("CmdSearchClose"));
    CmdSearchClose->setToolTip(QStringLiteral("Close"));
    CmdSearchClose->setMaximumWidth(ui::twipsToPixels(300));
    grid->addWidget(CmdSearchClose, 0, 2);
    txtFind = new QLineEdit(FrmSearch);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    grid->addWidget(txtFind, 1, 0, 1, 2);
    CmdCntSearch = new QPushButton(QStringLiteral("Search"), FrmSearch);
    CmdCntSearch->setObjectName(QStringLiteral("CmdCntSearch"));
    grid->addWidget(CmdCntSearch, 1, 2);
    pbSearch = new QProgressBar(FrmSearch);
    pbSearch->setObjectName(QStringLiteral("pbSearch"));
    // The bar stays hidden until CmdCntSearch_Click() finds enough queued documents to be worth
    // showing.
    pbSearch->hide();
    grid->addWidget(pbSearch, 2, 0, 1, 3);
    connect(CmdCntSearch, &QPushButton::clicked, this, &FormNotes::CmdCntSearch_Click);
    connect(txtFind, &QLineEdit::returnPressed, this, &FormNotes::CmdCntSearch_Click);
    // Closing also cancels. A running search reads the flag at its next progress call and stops
    // there, while the frame disappears at once. With no search running the flag has no effect, as
    // the next search resets it.
    connect(CmdSearchClose, &QPushButton::clicked, this, [this] {
        m_searchCancelled = true;
        FrmSearch->hide();
    });
}

// Returns true when the key has been dealt with, so that the event filter can swallow it and the
// apostrophe is not typed as well. A combo box's editor is recognised by its parent being one of
// the four boxes.
bool FormNotes::filterBoxKey(QObject *watched, QKeyEvent *key)
{
    const bool box = watched == txtFileName
                     || (qobject_cast<QLineEdit *>(watched)
                         && (watched->parent() == cboCateg || watched->parent() == cboKeyword
                             || watched->parent() == cboFileType || watched->parent() == CmbVersion));
    if (!box || key->text() != QLatin1String("'"))
        return false;
    // insert() works at the cursor and replaces a selection, just as the typed character would
    // have. The cast holds because the test above let through nothing but line edits.
    static_cast<QLineEdit *>(watched)->insert(QStringLiteral("`"));
    return true;
}

// The comparison is exact, so "Audit" and "audit" become two entries. Items keep the order in
// which they were first seen.
void FormNotes::AddComboItemOnce(QComboBox *box, const QString &text)
{
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i) == text)
            return;
    box->addItem(text);
}

// Reloads the choices from the register. Each box is cleared first, so whatever was picked or
// typed in it is lost. Without an open register the boxes are left untouched.
void FormNotes::FillFilterLists()
{
    if (!NotesDb)
        return;
    const QSqlDatabase sql = NotesDb->sql();
    // Collects the first column of a query. A query that fails gives an empty list, so its box
    // simply offers no stored values.
    const auto rows = [&](const QString &statement) {
        QStringList values;
        QSqlQuery q(sql);
        if (q.exec(statement))
            while (q.next())
                values << q.value(0).toString();
        return values;
    };
    cboKeyword->clear();
    cboKeyword->addItem(QStringLiteral("All"));
    cboKeyword->setCurrentText(QStringLiteral("All"));
    // One stored field can hold several keywords, so distinct rows would not be enough. Rows "a,b"
    // and "b,c" are split and merged into a, b and c.
    for (const QString &stored :
         rows(QStringLiteral("select \"keyword\" from ov_notesdairy1 where \"keyword\" is not null and \"keyword\" <> ''")))
        // A list that ends in a comma, or holds two together, names no empty keyword.
        for (const QString &keyword : text::splitKeywordList(stored))
            if (!keyword.isEmpty())
                AddComboItemOnce(cboKeyword, keyword);
    // Unlike the others, this box gets no "All" entry and starts blank. "collate binary" keeps
    // values that differ in case apart.
    cboFileType->clear();
    for (const QString &ext :
         rows(QStringLiteral("select distinct \"ext\" collate binary from ov_notesdairy1 where \"ext\" is not null and "
                             "\"ext\" <> ''")))
        cboFileType->addItem(ext);
    // Adding to an empty combo box makes the first item current. Without this reset the filter
    // would start out narrowed to whichever extension came first.
    cboFileType->setCurrentIndex(-1);
    cboFileType->setEditText(QString());
    // The field name is pasted into the statement as a quoted identifier, which cannot be bound as
    // a value, so it must be a constant column name as in the calls below.
    const auto fill = [&](QComboBox *box, const char *field) {
        box->clear();
        box->addItem(QStringLiteral("All"));
        box->setCurrentText(QStringLiteral("All"));
        box->addItems(rows(QStringLiteral("select distinct \"%1\" collate binary from ov_notesdairy1 where \"%1\" is not "
                                          "null and \"%1\" <> ''")
                               .arg(QLatin1String(field))));
    };
    fill(cboCateg, "Category1");
    fill(CmbKFlags, "Flags");
    fill(CmbVersion, "Version");
}

void FormNotes::cboDate_Click()
{
    // Any text but exactly "All" shows the range, including an empty box or a half-typed "Al",
    // because the handler runs on each change of the text.
    const bool range = cboDate->currentText() != QLatin1String("All");
    for (QWidget *w : std::initializer_list<QWidget *>{dtpDate1, dtpDate2, lblFrom, lblTo})
        w->setVisible(range);
}

// Gives the list its rows from the statement; a statement that cannot run leaves the
// list as it was and says so.
bool FormNotes::applyListSource(const utility::Statement &s)
{
    // The new source is loaded beside the old one and replaces Data1 after a successful refresh.
    // On failure Data1 still matches the rows on screen, and callers must return before they touch
    // m_listRecords.
    auto records = std::make_shared<db::RecordSource>(Data1->database());
    records->setRecordSource(s.sql, s.values);
    if (records->refresh()) {
        Data1 = std::move(records);
        return true;
    }
    platform::services().prompts().inform(QStringLiteral("The notebook's register cannot be read just now; the list "
                                                         "stays as it was."),
                                          QString(), Prompts::Icon::Exclamation);
    return false;
}

// Runs the filter from the panel's current texts. Words such as "All" are passed on as they stand;
// filterList() turns them into a statement and reports through byFind whether the Find text
// decided it, which picks the header.
void FormNotes::cmdFilter_Click()
{
    utility::FilterFields f;
    f.find = Text4->text();
    f.keyword = cboKeyword->currentText();
    f.flags = CmbKFlags->currentText();
    f.fileType = cboFileType->currentText();
    f.category = cboCateg->currentText();
    f.version = CmbVersion->currentText();
    f.dateKind = cboDate->currentText();
    f.from = dtpDate1->value();
    f.to = dtpDate2->value();
    f.fileName = txtFileName->text();
    bool byFind = false;
    const utility::Statement s = utility::filterList(f, &byFind);
    if (!applyListSource(s))
        return;
    // Row r of the list stands for record r of the new source, so three records give 0, 1, 2. The
    // old mapping belonged to the replaced source and must go before the rows are filled.
    m_listRecords.clear();
    for (int r = 0; r < Data1->recordCount(); ++r)
        m_listRecords << r;
    fillListRows(shownListId(), utility::listDateFormats(utility::NationalDateFormat));
    setListHeader(byFind ? kFindHeader : kFieldsHeader);
    SetupListColumns();
    viewModeListColours();
    SetDocTypeIcons();
}

// Undoes openFilterPanel(): the list grows back over the panel's place, Notes returns, and the
// refresh replaces the filtered rows. The filter fields keep their contents.
void FormNotes::SSCommand3_Click()
{
    SSPanel1->hide();
    QRect list = grid1->geometry();
    list.setTop(SSPanel1->y());
    list.setBottom(SSActiveTabs1->y() - 1);
    grid1->setGeometry(list);
    Notes->show();
    CmdRefresh_Click();
}

// The choices are reloaded even when the panel is already open; the layout is then left alone.
void FormNotes::openFilterPanel(bool listViewFirst)
{
    FillFilterLists();
    if (SSPanel1->isVisible())
        return;
    if (listViewFirst) {
        // Setting an index that is already current sends no signal, so the tab's handler is called
        // directly.
        ssTab1->setCurrentIndex(0);
        ssTab1_TabClick(1);
    }
    SSPanel1->show();
    SSPanel1->raise();
    QRect list = grid1->geometry();
    // QRect's bottom is the last row inside it. A panel ending at 159 puts the list's top at 160,
    // and tabs at 500 put its bottom at 499, so nothing overlaps.
    list.setTop(SSPanel1->geometry().bottom() + 1);
    list.setBottom(SSActiveTabs1->y() - 1);
    grid1->setGeometry(list);
    Notes->hide();
}

// Setting the date box to "All" also hides the date range through its signal. The filter is not
// run again from here.
void FormNotes::clearFilterFields()
{
    for (QComboBox *box : {cboCateg, cboDate, cboFileType})
        box->setCurrentText(QStringLiteral("All"));
    for (QComboBox *box : {cboKeyword, CmbVersion})
        box->setCurrentText(QString());
    Text4->clear();
    txtFileName->clear();
}

// Brings the word index up to date, then lists the documents that match. The m_searching guard is
// needed because events are processed during indexing, so a second click or Return could otherwise
// start a search inside this one.
void FormNotes::CmdCntSearch_Click()
{
    if (!NotesDb || m_searching)
        return;
    const QString text = txtFind->text();
    // Processing events can also destroy the form. This pointer then turns null, which is how the
    // code below learns that its members are gone.
    QPointer<FormNotes> self(this);
    m_searching = true;
    m_searchCancelled = false;
    db::Written indexed = db::Written::done();
    {
        const ui::WaitCursor wait;
        // Whatever changed since the last search is indexed first; a register that is
        // only read is searched as it stands, its changed rows read afresh.
        const QSqlDatabase sql = NotesDb->sql();
        // With 200 queued documents the indexing runs silently and cannot be cancelled; from 201
        // on the bar is shown and the close button works.
        const bool showing = !NotesDb->isReadOnly() && utility::pendingContentRows(sql) > kShowIndexing;
        if (showing) {
            pbSearch->setValue(0);
            pbSearch->show();
        }
        if (!NotesDb->isReadOnly())
            indexed = utility::indexPendingContent(sql, [&](int done, int total) {
                if (!showing)
                    return true;
                pbSearch->setRange(0, total);
                pbSearch->setValue(done);
                QCoreApplication::processEvents();
                // Returning false asks the indexing to stop. The pointer is tested first, since
                // the flag is a member and cannot be read once the form is gone.
                return self && !m_searchCancelled;
            });
        // This must come before any use of a member, including the progress bar.
        if (!self)
            return;
        pbSearch->hide();
    }
    // The wait cursor has ended with the block above, so a message below appears under the normal
    // cursor, and a new search is possible again.
    m_searching = false;
    // A cancelled search ends without a message and leaves the list as it was.
    if (m_searchCancelled)
        return;
    if (!indexed) {
        platform::services().prompts().inform(QStringLiteral("The documents' words could not be brought up to date for "
                                                             "the search, so the list stays as it was.\n\n")
                                                  + indexed.message(),
                                              QString(), Prompts::Icon::Exclamation);
        return;
    }
    // A read-only register cannot have its index updated, so matches among the still queued
    // documents are found separately and handed to the statement.
    const utility::Statement search =
        NotesDb->isReadOnly()
            ? utility::contentSearchList(text, utility::queuedContentMatches(NotesDb->sql(), text))
            : utility::contentSearchList(text);
    if (!applyListSource(search))
        return;
    // As in the filter, rows and records are paired one to one again, now for the content search's
    // own source and header.
    m_listRecords.clear();
    for (int r = 0; r < Data1->recordCount(); ++r)
        m_listRecords << r;
    fillListRows(shownListId(), utility::listDateFormats(utility::NationalDateFormat));
    setListHeader(kContentHeader);
    viewModeListColours();
    SetDocTypeIcons();
}

}  // namespace utility
