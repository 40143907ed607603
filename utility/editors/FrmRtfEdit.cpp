#include "utility/editors/FrmRtfEdit.h"

#include "utility/editors/rtfEditRules.h"
#include "utility/frame/utilityModule.h"
#include "utility/frame/utilityWindows.h"

#include "common/db/Recordset.h"
#include "common/db/WriteTransaction.h"
#include "common/richtext/DocumentInfo.h"
#include "common/richtext/KeptGroups.h"
#include "common/richtext/RtfFiles.h"
#include "common/text/KeywordList.h"
#include "common/text/NumberFormat.h"
#include "common/text/PathNames.h"
#include "common/ui/EditableCombo.h"
#include "common/ui/EntrySession.h"
#include "common/ui/HelpTip.h"
#include "common/ui/Icons.h"
#include "common/ui/Sounds.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "components/mirrin/OlvaneFontColorOcx.h"
#include "platform/Services.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QWindow>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace utility {

using Prompts = platform::Prompts;

namespace {

const QString kTitle = QStringLiteral("Olvane Notebook - Edit Document");
const QString kQuitTitle = QStringLiteral("Olvane Utility");
const QString kQuitQuestion = QStringLiteral("Quit without saving?");

QLabel *label(const QString &name, const QString &caption, QWidget *parent, const QRect &twips)
{
    return ui::placeTwips(new QLabel(caption, parent), name, twips);
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent, const QRect &twips,
                    const QString &toolTip = QString())
{
    auto *b = ui::placeTwips(new QPushButton(caption, parent), name, twips);
    if (!toolTip.isEmpty())
        b->setToolTip(toolTip);
    return b;
}

// The keyword grid's cells drop down the keyword list and take typed text as well.
class KeywordDelegate : public QStyledItemDelegate {
public:
    KeywordDelegate(QStringList keywords, QObject *parent)
        : QStyledItemDelegate(parent), m_keywords(std::move(keywords))
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *box = new QComboBox(parent);
        ui::makeEditable(box);
        box->addItems(m_keywords);
        return box;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        static_cast<QComboBox *>(editor)->setEditText(index.data().toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        model->setData(index, static_cast<QComboBox *>(editor)->currentText());
    }

private:
    QStringList m_keywords;
};

// Sees the program's key presses before the windows and their entries do; take says
// which it keeps.
class KeysFirst : public QObject {
public:
    KeysFirst(QObject *parent, std::function<bool(QObject *, QKeyEvent *)> take)
        : QObject(parent), m_take(std::move(take))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return event->type() == QEvent::KeyPress && m_take(watched, static_cast<QKeyEvent *>(event));
    }

private:
    std::function<bool(QObject *, QKeyEvent *)> m_take;
};

QString shortDateText(const QVariant &value)
{
    const QDate date = value.toDate();
    if (!date.isValid())
        return value.toString();
    return QLocale().toString(date, QLocale::ShortFormat);
}

}  // namespace

FrmRtfEdit::FrmRtfEdit(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmRtfEdit"));
    setWindowTitle(kTitle);
    buildWindow();
    Form_Load();
    // Key preview: the window sees every key before the control that has the focus,
    // the editors of the keyword cells included. Installed before the document's entry
    // begins, so that the entry sees them first.
    qApp->installEventFilter(this);
    beginDocumentEntry();
}

FrmRtfEdit::~FrmRtfEdit() = default;

void FrmRtfEdit::buildWindow()
{
    setFixedSize(ui::twipsSize(15750, 9495));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    Label4 = label(QStringLiteral("Label4"), QStringLiteral("Olvane Notebook - Edit Document"), this,
                   QRect(1890, 75, 7000, 450));
    QFont title = Label4->font();
    title.setPointSize(14);
    title.setBold(true);
    title.setItalic(true);
    Label4->setFont(title);
    Label4->adjustSize();
    LblDocName = label(QStringLiteral("LblDocName"), QString(), this, QRect(9495, 60, 3705, 315));

    SSActiveTabs1 = new QTabWidget(this);
    SSActiveTabs1->setObjectName(QStringLiteral("SSActiveTabs1"));
    SSActiveTabs1->setGeometry(ui::twipsRect(1560, 1155, 10320, 7695));
    auto *contents = new QWidget;
    auto *contentsLayout = new QVBoxLayout(contents);
    contentsLayout->setContentsMargins(0, 0, 0, 0);
    rtfText1 = new QTextEdit(contents);
    rtfText1->setObjectName(QStringLiteral("rtfText1"));
    rtfText1->setAcceptRichText(true);
    rtfText1->setContextMenuPolicy(Qt::CustomContextMenu);
    contentsLayout->addWidget(rtfText1);
    SSActiveTabs1->addTab(contents, QStringLiteral("Contents"));
    auto *property = new QWidget;
    buildPropertyTab(property);
    SSActiveTabs1->addTab(property, QStringLiteral("Property"));
    connect(SSActiveTabs1, &QTabWidget::currentChanged, this, [this](int index) {
        // Formatting applies to the text only.
        TbarEdit->setEnabled(index == 0);
    });

    rtfDumm = new QTextEdit(this);
    rtfDumm->setObjectName(QStringLiteral("rtfDumm"));
    rtfDumm->hide();

    Label16 = label(QStringLiteral("Label16"), QStringLiteral("Back"), this, QRect(11955, 1140, 620, 240));
    Label39 = label(QStringLiteral("Label39"), QStringLiteral("Font"), this, QRect(12615, 1140, 620, 240));
    ImageCombo1 = new QComboBox(this);
    ImageCombo1->setObjectName(QStringLiteral("ImageCombo1"));
    ImageCombo1->setGeometry(ui::twipsRect(11955, 1380, 620, 330));
    ImageCombo3 = new QComboBox(this);
    ImageCombo3->setObjectName(QStringLiteral("ImageCombo3"));
    ImageCombo3->setGeometry(ui::twipsRect(12615, 1365, 620, 330));
    connect(ImageCombo1, &QComboBox::activated, this, [this](int index) { ImageCombo1_Click(index + 1); });
    connect(ImageCombo3, &QComboBox::activated, this, [this](int index) { ImageCombo3_Click(index + 1); });

    CmdDef = button(QStringLiteral("CmdDef"), QString(), this, QRect(13890, 1380, 510, 510),
                    QStringLiteral("Set Default"));
    CmdDef->setIcon(ui::themeIcon(QStringLiteral("preferences-system")));
    buildKeywordPanel();
    Label11 = label(QStringLiteral("Label11"), QStringLiteral("Press dot (.) for Autotext"), this,
                    QRect(11865, 7830, 2670, 240));

    dxColorBtn2 = button(QStringLiteral("dxColorBtn2"), QStringLiteral("Cancel"), this, QRect(13755, 6210, 1170, 750));
    SSCommand2 = button(QStringLiteral("SSCommand2"), QString(), this, QRect(14415, 6345, 480, 480),
                        QStringLiteral("Cancel"));
    SSCommand2->setIcon(ui::themeIcon(QStringLiteral("dialog-cancel")));
    dxColorBtn3 = button(QStringLiteral("dxColorBtn3"), QStringLiteral("Save"), this, QRect(13800, 7080, 1140, 735));
    SSCommand1 = button(QStringLiteral("SSCommand1"), QString(), this, QRect(14385, 7200, 480, 480),
                        QStringLiteral("Save"));
    SSCommand1->setIcon(ui::themeIcon(QStringLiteral("document-save")));
    dxColorBtn1 = button(QStringLiteral("dxColorBtn1"), QString(), this, QRect(13815, 0, 705, 600));
    dxColorBtn1->setIcon(ui::themeIcon(QStringLiteral("window-close")));
    // The captions of the large buttons stand clear of the small ones laid over them.
    for (QPushButton *large : {dxColorBtn2, dxColorBtn3})
        large->setStyleSheet(QStringLiteral("text-align: left; padding-left: 4px;"));
    CmdHelp = button(QStringLiteral("CmdHelp"), QStringLiteral("?"), this, QRect(750, 8535, 405, 360));
    Lblcount = label(QStringLiteral("Lblcount"), QString(), this, QRect(1425, 8565, 3390, 450));

    connect(SSCommand1, &QPushButton::clicked, this, &FrmRtfEdit::SSCommand1_Click);
    connect(dxColorBtn3, &QPushButton::clicked, this, &FrmRtfEdit::SSCommand1_Click);
    connect(SSCommand2, &QPushButton::clicked, this, &FrmRtfEdit::SSCommand2_Click);
    connect(dxColorBtn2, &QPushButton::clicked, this, &FrmRtfEdit::SSCommand2_Click);
    connect(dxColorBtn1, &QPushButton::clicked, this, &FrmRtfEdit::dxColorBtn1_Click);
    ui::attachHelpTip(CmdHelp, QStringLiteral("WJQ4958"), [this](const db::DatabasePtr &database) {
        if (database)
            m_db = database;
    });

    // The find frame, over the text.
    FrmFind = new QWidget(this);
    FrmFind->setObjectName(QStringLiteral("FrmFind"));
    FrmFind->setGeometry(ui::twipsRect(1545, 4845, 6450, 3510));
    FrmFind->setAutoFillBackground(true);
    auto *findCaption = label(QStringLiteral("Label2"), QStringLiteral("Find"), FrmFind, QRect(4245, 1320, 900, 300));
    QFont bold = findCaption->font();
    bold.setBold(true);
    findCaption->setFont(bold);
    Text1 = new QLineEdit(FrmFind);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(ui::twipsRect(2970, 2025, 3195, 390));
    CmdFind = button(QStringLiteral("CmdFind"), QString(), FrmFind, QRect(5100, 2580, 600, 525), QStringLiteral("Find"));
    CmdFind->setIcon(ui::themeIcon(QStringLiteral("edit-find")));
    SSCommand3 = button(QStringLiteral("SSCommand3"), QStringLiteral("x"), FrmFind, QRect(5610, 1020, 270, 270));
    FrmFind->hide();
    connect(CmdFind, &QPushButton::clicked, this, &FrmRtfEdit::CmdFind_Click);
    connect(SSCommand3, &QPushButton::clicked, this, &FrmRtfEdit::closeFind);
    connect(Text1, &QLineEdit::returnPressed, this, &FrmRtfEdit::CmdFind_Click);

    Mirrin1 = new components::mirrin::Mirrin(this);
    Mirrin1->setObjectName(QStringLiteral("Mirrin1"));
    Mirrin1->hide();

    buildToolbar();
    for (QWidget *front : {static_cast<QWidget *>(dxColorBtn2), static_cast<QWidget *>(SSCommand2),
                           static_cast<QWidget *>(dxColorBtn3), static_cast<QWidget *>(SSCommand1),
                           static_cast<QWidget *>(FrmFind)})
        front->raise();
}

void FrmRtfEdit::buildPropertyTab(QWidget *page)
{
    auto *form = new QFormLayout(page);
    const auto value = [page](const QString &name) {
        auto *l = new QLabel(page);
        l->setObjectName(name);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    LblDocName1 = new QLineEdit(page);
    LblDocName1->setObjectName(QStringLiteral("LblDocName1"));
    LblDocName1->setAlignment(Qt::AlignCenter);
    // The name is the file's: shown, not changed here.
    LblDocName1->setReadOnly(true);
    form->addRow(QStringLiteral("Document Name"), LblDocName1);
    form->addRow(QStringLiteral("Category"), LblCat = value(QStringLiteral("LblCat")));
    form->addRow(QStringLiteral("Flags"), LblFlag = value(QStringLiteral("LblFlag")));
    form->addRow(QStringLiteral("Due Date"), dtpDueDate = value(QStringLiteral("dtpDueDate")));
    form->addRow(QStringLiteral("Serial No."), LblSNo = value(QStringLiteral("LblSNo")));
    form->addRow(QStringLiteral("Type"), TxtType = value(QStringLiteral("TxtType")));
    form->addRow(QStringLiteral("Author"), TxtAuthor = value(QStringLiteral("TxtAuthor")));
    form->addRow(QStringLiteral("Version"), TxtVersion = value(QStringLiteral("TxtVersion")));
    form->addRow(QStringLiteral("Progress"), TxtProgress = value(QStringLiteral("TxtProgress")));
    form->addRow(QStringLiteral("Path"), LblPath = value(QStringLiteral("LblPath")));
    LblPath->setWordWrap(true);
    GridKey = new QTableWidget(0, 1, page);
    GridKey->setObjectName(QStringLiteral("GridKey"));
    GridKey->horizontalHeader()->hide();
    GridKey->horizontalHeader()->setStretchLastSection(true);
    GridKey->setEditTriggers(QAbstractItemView::AllEditTriggers);
    form->addRow(QStringLiteral("Keyword"), GridKey);
}

// The load step; each step that fails is passed over and the next one runs.
void FrmRtfEdit::Form_Load()
{
    // A user database that can only be read still gives the document's properties.
    m_db = db::openUserDatabaseOrReadOnly();
    m_fromNotebook = utility::CallingFormName == QLatin1String("FormNotes");
    m_documentPath = utility::NoteDocumentPath;

    const QStringList sizes{QStringLiteral("8"),  QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("14"),
                            QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20")};
    if (QComboBox *size = TbarEdit->findChild<QComboBox *>(QStringLiteral("Id_FontSize"))) {
        size->addItems(sizes);
        size->setCurrentText(QStringLiteral("10"));
    }
    if (QComboBox *font = TbarEdit->findChild<QComboBox *>(QStringLiteral("Id_Font"))) {
        font->addItems({QStringLiteral("Arial"), QStringLiteral("Courier New"), QStringLiteral("MS Serif"),
                        QStringLiteral("MS Sans Serif"), QStringLiteral("Times New Roman"),
                        QStringLiteral("Tempus Sans ITC"), QStringLiteral("Verdana"), QStringLiteral("Lucida Console"),
                        QStringLiteral("Lucida Handwriting")});
        font->setCurrentText(QStringLiteral("MS Serif"));
    }

    refreshWords(QStringLiteral("select * from ut_NbKeyword order by keyword"));

    QStringList keywords;
    if (m_db) {
        QSqlQuery query(m_db->sql());
        if (query.exec(QStringLiteral("Select keyword from pda_Keyword1")))
            while (query.next())
                keywords << query.value(0).toString();
    }
    GridKey->setItemDelegateForColumn(0, new KeywordDelegate(keywords, GridKey));
    LblDocName->setText(text::GetFileName(m_documentPath));
    // The counter counts what the document holds, after every change.
    connect(rtfText1->document(), &QTextDocument::contentsChanged, this, &FrmRtfEdit::updateCounter);
    // The font boxes show the font under the cursor.
    connect(rtfText1, &QTextEdit::currentCharFormatChanged, this, &FrmRtfEdit::showFontAtCursor);
    showStoredDocument();
    connect(GridKey, &QTableWidget::itemChanged, this, [this] { m_keywordsChanged = true; });
    showProperties();
    FillColourCombos();
    fillSubjectBoxes();
}

void FrmRtfEdit::showStoredDocument()
{
    const QString &path = m_documentPath;
    const bool loaded = !path.isEmpty() && richtext::loadRtfFile(path, rtfText1->document());
    if (!loaded)
        rtfText1->clear();
    m_saveTarget = loaded ? path : QString();
    m_typedWord.clear();
    {
        // Filling the grid is no change of the user's.
        const QSignalBlocker quiet(GridKey);
        DocumentKey1(path);
        // A document the notebook keeps no keywords for may carry its own.
        if (GridKey->rowCount() == 0 && loaded)
            showKeywords(richtext::documentKeywords(*rtfText1->document()));
        // Exactly ten keyword rows: empty ones added, those past the tenth dropped.
        GridKey->setRowCount(utility::kKeywordRows);
    }
    updateCounter();
    showFontAtCursor();
    // Footnotes and annotations kept through the edit show as small marks.
    richtext::showKeptMarks(rtfText1->document());

    std::optional<QVariant> bgcolor;
    if (m_db) {
        if (const auto row = db::firstRow(
                m_db->sql(), QStringLiteral("select bgcolor from ov_notesdairy1 where Path = ? collate binary"), {path}))
            bgcolor = row->value(0);
    }
    setBackgroundColor(utility::initialBackground(bgcolor));
    documentStored();
}

// The document is edited in place for as long as the editor is open: every way out
// with changes not saved asks whether to save them. The keyword panel and autotext
// type into the text, so they belong to it.
void FrmRtfEdit::beginDocumentEntry()
{
    ui::EntrySession::Setup document;
    document.entry = {rtfText1, TabKeyword};
    document.pendingTest = [this] {
        if (rtfText1->document()->isModified() || m_backgroundChanged || m_keywordsChanged)
            return true;
        const QComboBox *typing = keywordEditor();
        const QTableWidgetItem *cell = GridKey->currentItem();
        return typing && typing->currentText() != (cell ? cell->text() : QString());
    };
    document.save = [this] { storeDocument(); };
    // Changes dropped on the way out are dropped from the screen too.
    document.afterCancel = [this] { showStoredDocument(); };
    document.question = QStringLiteral("Do you want to save this file?");
    document.title = kTitle;
    document.buttons = platform::Prompts::Buttons::YesNoCancel;
    // The program the desktop opens the document with reads the file as it is stored.
    document.guarded = {TbarEdit->tool(QStringLiteral("SaveasWord"))};
    m_document = new ui::EntrySession(this, document);
    m_document->begin(ui::EntrySession::Mode::Document);
    // Esc closes the find frame while it is open: seen before the entry, which would
    // take it for a way out of the editor.
    qApp->installEventFilter(new KeysFirst(this, [this](QObject *watched, QKeyEvent *key) {
        if (key->key() != Qt::Key_Escape || !FrmFind->isVisible() || !watched->isWidgetType()
            || static_cast<QWidget *>(watched)->window() != this)
            return false;
        closeFind();
        return true;
    }));
}

void FrmRtfEdit::DocumentKey1(const QString &path)
{
    GridKey->clearContents();
    GridKey->setRowCount(0);
    if (!m_db)
        return;
    const auto row = db::firstRow(m_db->sql(),
                                  QStringLiteral("select keyword from ov_notesdairy1 where Path = ? collate binary and keyword is not "
                                                 "null and keyword <> ''"),
                                  {path});
    if (row)
        showKeywords(row->value(0).toString());
}

// One row for each keyword of the stored list, in order, as they stand.
void FrmRtfEdit::showKeywords(const QString &keywords)
{
    for (const QString &keyword : text::splitKeywordList(keywords)) {
        const int at = GridKey->rowCount();
        GridKey->insertRow(at);
        GridKey->setItem(at, 0, new QTableWidgetItem(keyword));
    }
}

// The keywords of the grid as the row keeps them: one stored list in their order, empty
// rows left out.
QString FrmRtfEdit::documentKeywords() const
{
    QStringList keywords;
    for (int row = 0; row < GridKey->rowCount(); ++row)
        if (const QTableWidgetItem *item = GridKey->item(row, 0); item && !item->text().isEmpty())
            keywords << item->text();
    return text::joinKeywordList(keywords);
}

void FrmRtfEdit::showProperties()
{
    if (!m_db)
        return;
    const auto row = db::firstRow(m_db->sql(), QStringLiteral("select * from ov_notesdairy1 where Path = ? collate binary"),
                                  {utility::NoteDocumentPath});
    if (!row)
        return;
    LblDocName1->setText(db::fieldText(*row, QStringLiteral("documentName")));
    LblCat->setText(db::fieldText(*row, QStringLiteral("category1")));
    LblFlag->setText(db::fieldText(*row, QStringLiteral("Flags")));
    const QVariant due = row->value(QStringLiteral("DueDate"));
    dtpDueDate->setText(due.isNull() ? QString() : shortDateText(due));
    LblSNo->setText(db::fieldText(*row, QStringLiteral("serialno")));
    TxtType->setText(db::fieldText(*row, QStringLiteral("DocType")));
    TxtAuthor->setText(db::fieldText(*row, QStringLiteral("Author")));
    TxtVersion->setText(db::fieldText(*row, QStringLiteral("Version")));
    TxtProgress->setText(db::fieldText(*row, QStringLiteral("Progress")));
    LblPath->setText(db::fieldText(*row, QStringLiteral("Path")));
}

void FrmRtfEdit::setBackgroundColor(ui::OleColor color)
{
    m_background = color;
    m_backgroundChanged = true;
    QPalette palette = rtfText1->palette();
    palette.setColor(QPalette::Base, ui::colorFromOle(color));
    rtfText1->setPalette(palette);
}

void FrmRtfEdit::updateCounter()
{
    Lblcount->setText(utility::characterCountText(int(rtfText1->toPlainText().size())));
}

// Writes the text to the file it came from, then the notebook row's date, background
// and content. False, with why, when the file could not be written (the row is then
// left as it was), or when the row could not follow it. A document the notebook lists
// is not written while the notebook can only be read, so that file and row agree.
bool FrmRtfEdit::SaveDocument(QString *error)
{
    if (m_saveTarget.isEmpty()) {
        *error = QStringLiteral("\"%1\" could not be read as a rich-text document, so there is nothing to save it to.")
                     .arg(text::GetFileName(m_documentPath));
        return false;
    }
    const bool listed =
        m_db && db::firstRow(m_db->sql(), QStringLiteral("select 1 from ov_notesdairy1 where Path = ? collate binary"),
                             {m_saveTarget});
    if (listed && m_db->isReadOnly()) {
        *error = db::userDatabaseProblem()
                 + QStringLiteral("\n\n\"%1\" is kept in the notebook, so it cannot be saved until this is put right.")
                       .arg(text::GetFileName(m_saveTarget));
        return false;
    }
    // The row's write is begun before the file is: where another program keeps the
    // notebook busy past the wait, neither is written and the text stays to save.
    std::unique_ptr<db::WriteTransaction> write;
    if (listed) {
        write = std::make_unique<db::WriteTransaction>(m_db->sql());
        if (!write->isOpen()) {
            *error = QStringLiteral("\"%1\" was not saved.\n\n").arg(text::GetFileName(m_saveTarget))
                     + write->failure().message();
            return false;
        }
    }
    if (!richtext::saveRtfFile(m_saveTarget, *rtfText1->document(), error))
        return false;
    if (listed) {
        const QString content = QString::fromLatin1(richtext::RtfWriter::write(*rtfText1->document()));
        const QDate today = platform::services().process().now().date();
        db::Written recorded = db::execute(m_db->sql(),
                                           QStringLiteral("update ov_notesdairy1 set mdate = ?, bgcolor = ?, "
                                                          "content = ? where Path = ? collate binary"),
                                           {today.toString(Qt::ISODate), qlonglong(m_background), content, m_saveTarget});
        // Keywords the user changed are the row's keywords from now on (the file has
        // them too); untouched ones stay as stored, those past the tenth row included.
        if (recorded && m_keywordsChanged)
            recorded = db::execute(m_db->sql(),
                                   QStringLiteral("update ov_notesdairy1 set Keyword = ? where Path = ? collate binary"),
                                   {documentKeywords(), m_saveTarget});
        if (recorded)
            recorded = write->commit();
        if (!recorded) {
            // The file holds the text; the editor keeps it as not saved, so that the same
            // Save writes both.
            *error = QStringLiteral("\"%1\" was written, but its record in the notebook could not be brought up to "
                                    "date.\n\n")
                         .arg(text::GetFileName(m_saveTarget))
                     + recorded.message();
            return false;
        }
    }
    documentStored();
    return true;
}

void FrmRtfEdit::documentStored()
{
    m_keywordsChanged = false;
    rtfText1->document()->setModified(false);
    m_backgroundChanged = false;
    if (m_document)
        m_document->markStored();
}

// Before the first save of a document that holds parts this editor cannot keep:
// saving over it loses them, so the user may save a copy instead, or go back.
utility::LostParts FrmRtfEdit::saveOverLostParts()
{
    // Once saved over all the same, the question is not asked again.
    if (m_lostPartsAccepted)
        return utility::LostParts::SaveOver;
    const utility::LostParts answer = utility::askBeforeLosingParts(*rtfText1->document(), m_saveTarget, kTitle);
    m_lostPartsAccepted = answer == utility::LostParts::SaveOver;
    return answer;
}

// The keyword being typed into a cell of the keyword grid; nullptr when none is.
QComboBox *FrmRtfEdit::keywordEditor() const
{
    for (QComboBox *box : GridKey->viewport()->findChildren<QComboBox *>(Qt::FindDirectChildrenOnly))
        if (box->isVisible())
            return box;
    return nullptr;
}

// Saves the document, over its file or as a new one; false when nothing was saved (a
// save that failed says why, and the editor keeps the text).
bool FrmRtfEdit::storeDocument()
{
    // A keyword still being typed is one of the document's.
    if (QComboBox *typing = keywordEditor())
        emit GridKey->itemDelegateForColumn(0)->commitData(typing);
    // The keywords travel with the file, a copy saved instead included: a document the
    // notebook has no row for keeps them nowhere else.
    if (m_keywordsChanged)
        richtext::setDocumentKeywords(rtfText1->document(), documentKeywords());
    switch (saveOverLostParts()) {
    case utility::LostParts::GoBack:
        return false;
    case utility::LostParts::SavedCopy:
        // The work is kept in the new file.
        documentStored();
        break;
    case utility::LostParts::SaveOver: {
        QString error;
        if (!SaveDocument(&error)) {
            platform::services().prompts().inform(error, kTitle, Prompts::Icon::Exclamation);
            return false;
        }
        break;
    }
    }
    ui::playActionSound(ui::ActionSound::Save);
    return true;
}

void FrmRtfEdit::SSCommand1_Click()
{
    if (platform::services().prompts().askYesNo(QStringLiteral("Do you want to save this file?"), kTitle,
                                                 Prompts::Icon::None)
        && !storeDocument())
        return;
    unloadTo(true);
}

// Cancel and the close button leave without saving once the user says so; the answer
// that keeps the text is the one offered. With nothing changed there is nothing to
// lose, and nothing to ask.
bool FrmRtfEdit::mayQuitWithoutSaving() const
{
    return !m_document->pending()
        || platform::services().prompts().askYesNo(kQuitQuestion, kQuitTitle, Prompts::Icon::None, 1);
}

void FrmRtfEdit::SSCommand2_Click()
{
    if (!mayQuitWithoutSaving())
        return;
    ui::playActionSound(ui::ActionSound::Cancel);
    unloadTo(true);
}

void FrmRtfEdit::dxColorBtn1_Click()
{
    if (!mayQuitWithoutSaving())
        return;
    utility::CallingFormName.clear();
    utility::NoteDocumentPath.clear();
    unloadTo(true);
}

void FrmRtfEdit::closeFind()
{
    FrmFind->hide();
    rtfText1->setFocus();
}

void FrmRtfEdit::showFontAtCursor()
{
    const QTextCharFormat format = rtfText1->currentCharFormat();
    const QFont base = rtfText1->document()->defaultFont();
    if (auto *font = TbarEdit->findChild<QComboBox *>(QStringLiteral("Id_Font"))) {
        const QStringList families = format.fontFamilies().toStringList();
        const QSignalBlocker quiet(font);
        font->setCurrentText(families.isEmpty() || families.first().isEmpty() ? base.family() : families.first());
    }
    if (auto *size = TbarEdit->findChild<QComboBox *>(QStringLiteral("Id_FontSize"))) {
        const double points = format.fontPointSize() > 0 ? format.fontPointSize() : base.pointSizeF();
        const QSignalBlocker quiet(size);
        size->setCurrentText(text::formatGeneral(points));
    }
}

// The buttons' own questions and the entry's settled the work before.
void FrmRtfEdit::unloadTo(bool showNotebook)
{
    m_document->end();
    close();
    // The notebook comes back once the editor is gone, when the notebook handed it the
    // document; another window that opened the editor is there still.
    if (showNotebook && m_fromNotebook)
        QTimer::singleShot(0, qApp, [] { utility::showWindow(QStringLiteral("FormNotes"), true); });
}

// Closed by the desktop, as by Esc: the entry asked about changes on the way.
void FrmRtfEdit::closeEvent(QCloseEvent *event)
{
    m_document->end();
    QWidget::closeEvent(event);
}

// The window has no frame: its title moves it, through the window manager where one
// answers, else by following the pointer.
bool FrmRtfEdit::moveByTitle(QEvent *event)
{
    auto *mouse = static_cast<QMouseEvent *>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton)
            return false;
        if (windowHandle() && windowHandle()->startSystemMove())
            return true;
        m_moveOffset = mouse->globalPosition().toPoint() - frameGeometry().topLeft();
        return true;
    case QEvent::MouseMove:
        if (m_moveOffset.x() < 0 || !(mouse->buttons() & Qt::LeftButton))
            return false;
        move(mouse->globalPosition().toPoint() - m_moveOffset);
        return true;
    case QEvent::MouseButtonRelease:
        m_moveOffset = QPoint(-1, -1);
        return false;
    default:
        return false;
    }
}

bool FrmRtfEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label4 && moveByTitle(event))
        return true;
    // Pop-up menus and pickers are windows of their own and take their own keys.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == this) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Esc anywhere in the window closes it at once, once the entry let it pass.
        if (key->key() == Qt::Key_Escape) {
            unloadTo(false);
            return true;
        }
        if (watched == rtfText1)
            return textKeyPressed(key);
        if (watched == FG1) {
            if (key->key() == Qt::Key_Right) {
                KeywordTabs->setFocus();
                return true;
            }
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space)
                && FG1->rowCount() > 0) {
                FG1_Insert();
                return true;
            }
        }
        if (watched == KeywordTabs && key->key() == Qt::Key_Left) {
            FG1->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace utility
