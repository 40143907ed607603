// The preview panel: the current file described and previewed by its type name.
#include "frmExpl.h"

#include "utility/frame/Kids.h"
#include "frmExpl_parts.h"
#include "utility/dbutility/dbTypes.h"

#include "common/imaging/PictureView.h"
#include "common/outsidedb/OutsideDatabase.h"
#include "common/pdf/PdfView.h"
#include "common/richtext/RtfFiles.h"
#include "common/ui/BrowseFolder.h"
#include "common/ui/EntrySession.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Icons.h"
#include "common/ui/ListBar.h"
#include "common/ui/Sounds.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "platform/FileTypes.h"
#include "platform/KeptFiles.h"
#include "platform/Services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace utility {

using namespace explparts;

namespace {

// Previews read at most this much of a document, so that a huge file cannot stall the window.
constexpr qint64 kDocumentLimit = 16 * 1024 * 1024;

}  // namespace

QWidget *frmExpl::buildPreviewPanel()
{
    pnlPro = make<QFrame>(QStringLiteral("pnlPro"));
    pnlPro->setFrameStyle(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(pnlPro);
    layout->setContentsMargins(4, 4, 4, 4);

    // The file toolbar's frame, with the file commands' buttons that it drives.
    SSFrame1 = make<QFrame>(QStringLiteral("SSFrame1"), pnlPro);
    auto *frame1 = new QHBoxLayout(SSFrame1);
    frame1->setContentsMargins(0, 0, 0, 0);
    SSActiveToolBars2 = new ui::ToolBars(QStringLiteral("SSActiveToolBars2"), SSFrame1);
    frame1->addWidget(SSActiveToolBars2, 1);
    const QList<QPair<QString, QString>> commands = {
        {QStringLiteral("cmdOpen"), QStringLiteral("Open")},     {QStringLiteral("cmdPrint"), QStringLiteral("Print")},
        {QStringLiteral("cmdRename"), QStringLiteral("Rename")}, {QStringLiteral("cmdDelete"), QStringLiteral("Delete")},
        {QStringLiteral("cmdCut"), QStringLiteral("Cut")},       {QStringLiteral("cmdCopy"), QStringLiteral("Copy")},
        {QStringLiteral("cmdPaste"), QStringLiteral("Paste")},
    };
    QList<QPushButton *> buttons;
    for (const auto &[name, caption] : commands) {
        QPushButton *b = button(name, caption, SSFrame1);
        b->hide();
        buttons << b;
    }
    cmdOpen = buttons[0];
    cmdPrint = buttons[1];
    cmdRename = buttons[2];
    cmdDelete = buttons[3];
    cmdCut = buttons[4];
    cmdCopy = buttons[5];
    cmdPaste = buttons[6];
    layout->addWidget(SSFrame1);

    auto *head = new QHBoxLayout;
    CmdNext = button(QStringLiteral("CmdNext"), QString(), pnlPro, QStringLiteral("File commands"));
    CmdNext->setIcon(ui::themeIcon(QStringLiteral("go-next")));
    picIcon = make<QLabel>(QStringLiteral("picIcon"), pnlPro);
    picIcon->setFixedSize(34, 34);
    lblFileName = make<QLabel>(QStringLiteral("lblFileName"), pnlPro);
    QFont nameFont = lblFileName->font();
    nameFont.setBold(true);
    lblFileName->setFont(nameFont);
    lblType = make<QLabel>(QStringLiteral("lblType"), pnlPro);
    auto *names = new QVBoxLayout;
    names->addWidget(lblFileName);
    names->addWidget(lblType);
    head->addWidget(CmdNext);
    head->addWidget(picIcon);
    head->addLayout(names, 1);
    layout->addLayout(head);

    SSFrame3 = make<QFrame>(QStringLiteral("SSFrame3"), pnlPro);
    auto *frame3 = new QHBoxLayout(SSFrame3);
    frame3->setContentsMargins(0, 0, 0, 0);
    SSActiveToolBars3 = new ui::ToolBars(QStringLiteral("SSActiveToolBars3"), SSFrame3);
    frame3->addWidget(SSActiveToolBars3);
    SSFrame3->hide();
    layout->addWidget(SSFrame3);

    // The previews lie over one another in the same place.
    auto *area = new QWidget(pnlPro);
    auto *stack = new QGridLayout(area);
    stack->setContentsMargins(0, 0, 0, 0);
    Image1 = make<QFrame>(QStringLiteral("Image1"), area);
    Image1->setFrameStyle(QFrame::NoFrame);
    Image11 = make<imaging::PictureView>(QStringLiteral("Image11"), Image1);
    Image1->installEventFilter(this);
    rtfText = make<QTextEdit>(QStringLiteral("rtfText"), area);
    rtfText->setReadOnly(true);
    web = make<QTextBrowser>(QStringLiteral("web"), area);
    web->setOpenExternalLinks(false);
    web->setOpenLinks(false);
    PdfViewer = make<pdf::PdfView>(QStringLiteral("PdfViewer"), area);
    OLE1 = make<QLabel>(QStringLiteral("OLE1"), area);
    OLE1->setAlignment(Qt::AlignCenter);
    OLE1->setWordWrap(true);
    SSCommand3 = button(QStringLiteral("SSCommand3"), QStringLiteral("Click To Open OLE File"), area);
    SSCommand3->setMinimumHeight(ui::twipsToPixels(1500));
    for (QWidget *w : {static_cast<QWidget *>(Image1), static_cast<QWidget *>(rtfText), static_cast<QWidget *>(web),
                       static_cast<QWidget *>(PdfViewer), static_cast<QWidget *>(OLE1),
                       static_cast<QWidget *>(SSCommand3)}) {
        stack->addWidget(w, 0, 0);
        w->hide();
    }
    layout->addWidget(area, 1);

    FrmProp = make<QGroupBox>(QStringLiteral("FrmProp"), QStringLiteral("File Properties"), pnlPro);
    auto *prop = new QGridLayout(FrmProp);
    lblFileName1 = make<QLabel>(QStringLiteral("lblFileName1"), FrmProp);
    LblFType = make<QLabel>(QStringLiteral("LblFType"), FrmProp);
    LblName = make<QLabel>(QStringLiteral("LblName"), FrmProp);
    LblSize = make<QLabel>(QStringLiteral("LblSize"), FrmProp);
    Lblcreated = make<QLabel>(QStringLiteral("Lblcreated"), FrmProp);
    LblModified = make<QLabel>(QStringLiteral("LblModified"), FrmProp);
    lblResolution = label(QStringLiteral("lblResolution"), QStringLiteral("Resolution"), FrmProp);
    LblPixels = make<QLabel>(QStringLiteral("LblPixels"), FrmProp);
    LblRes = make<QLabel>(QStringLiteral("LblRes"), FrmProp);
    lblFileCount = label(QStringLiteral("lblFileCount"), QStringLiteral("Total File"), FrmProp);
    lblFileCount->hide();
    const QList<QPair<QString, QLabel *>> rows = {
        {QStringLiteral("Name"), lblFileName1}, {QStringLiteral("Type"), LblFType},
        {QStringLiteral("Title"), LblName},     {QStringLiteral("Size"), LblSize},
        {QStringLiteral("Created"), Lblcreated}, {QStringLiteral("Modified"), LblModified},
    };
    int r = 0;
    for (const auto &[caption, value] : rows) {
        prop->addWidget(new QLabel(caption, FrmProp), r, 0);
        prop->addWidget(value, r, 1, 1, 3);
        ++r;
    }
    prop->addWidget(lblResolution, r, 0);
    prop->addWidget(LblPixels, r, 1);
    prop->addWidget(LblRes, r, 2);
    prop->addWidget(lblFileCount, r, 3);
    ++r;
    chkAttrReadolny = checkBox(QStringLiteral("chkAttrReadolny"), QStringLiteral("Read Only"), FrmProp);
    chkAttrHidden = checkBox(QStringLiteral("chkAttrHidden"), QStringLiteral("Hidden"), FrmProp);
    chkAttrArchive = checkBox(QStringLiteral("chkAttrArchive"), QStringLiteral("Archive"), FrmProp);
    chkAttrSystem = checkBox(QStringLiteral("chkAttrSystem"), QStringLiteral("System"), FrmProp);
    // Every ordinary file is an archive file and none is a system file: the two boxes
    // show that and cannot be changed.
    chkAttrArchive->setEnabled(false);
    chkAttrSystem->setEnabled(false);
    prop->addWidget(chkAttrReadolny, r, 0);
    prop->addWidget(chkAttrHidden, r, 1);
    prop->addWidget(chkAttrArchive, r, 2);
    prop->addWidget(chkAttrSystem, r, 3);
    SSCommand1 = button(QStringLiteral("SSCommand1"), QString(), FrmProp, QStringLiteral("Close"));
    SSCommand1->setIcon(ui::themeIcon(QStringLiteral("window-close")));
    prop->addWidget(SSCommand1, 0, 4);
    for (QLabel *hidden : {lblResolution, LblPixels, LblRes})
        hidden->hide();
    layout->addWidget(FrmProp);

    auto *actions = new QHBoxLayout;
    Open = button(QStringLiteral("Open"), QStringLiteral("Open With"), pnlPro);
    cmdOpenWith = button(QStringLiteral("cmdOpenWith"), QStringLiteral("DB Utility"), pnlPro);
    SSCommand5 = button(QStringLiteral("SSCommand5"), QStringLiteral("Larrow"), pnlPro);
    SSCommand6 = button(QStringLiteral("SSCommand6"), QStringLiteral("Olvane Notebook"), pnlPro);
    CmdHobbies = button(QStringLiteral("CmdHobbies"), QStringLiteral("Olvane Hobbies"), pnlPro);
    CmdEdit = button(QStringLiteral("CmdEdit"), QStringLiteral("Edit RTF"), pnlPro);
    CmdEditPic = button(QStringLiteral("CmdEditPic"), QStringLiteral("Edit Picture"), pnlPro);
    CmdEditDoc = button(QStringLiteral("CmdEditDoc"), QStringLiteral("Edit Document"), pnlPro);
    for (QPushButton *b : {Open, cmdOpenWith, SSCommand5, SSCommand6, CmdHobbies, CmdEdit, CmdEditPic, CmdEditDoc})
        actions->addWidget(b);
    actions->addStretch(1);
    layout->addLayout(actions);
    LblPath = label(QStringLiteral("LblPath"), QStringLiteral("Path"), pnlPro);
    LblPath->setWordWrap(true);
    layout->addWidget(LblPath);

    connect(Open, &QPushButton::clicked, this, &frmExpl::Open_Click);
    connect(cmdOpenWith, &QPushButton::clicked, this, &frmExpl::cmdOpenWith_Click);
    connect(SSCommand5, &QPushButton::clicked, this, &frmExpl::SSCommand5_Click);
    connect(SSCommand6, &QPushButton::clicked, this, &frmExpl::SSCommand6_Click);
    connect(SSCommand3, &QPushButton::clicked, this, &frmExpl::SSCommand3_Click);
    connect(SSCommand1, &QPushButton::clicked, this, &frmExpl::SSCommand1_Click);
    connect(CmdHobbies, &QPushButton::clicked, this, &frmExpl::CmdHobbies_Click);
    connect(CmdEdit, &QPushButton::clicked, this, &frmExpl::CmdEdit_Click);
    connect(CmdEditPic, &QPushButton::clicked, this, &frmExpl::CmdEditPic_Click);
    connect(CmdEditDoc, &QPushButton::clicked, this, &frmExpl::CmdEditDoc_Click);
    connect(CmdNext, &QPushButton::clicked, this, &frmExpl::CmdNext_Click);
    connect(cmdOpen, &QPushButton::clicked, this, &frmExpl::cmdOpen_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmExpl::cmdPrint_Click);
    connect(cmdRename, &QPushButton::clicked, this, &frmExpl::cmdRename_Click);
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdCut, &QPushButton::clicked, this, &frmExpl::cmdCut_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &frmExpl::cmdCopy_Click);
    connect(cmdPaste, &QPushButton::clicked, this, &frmExpl::cmdPaste_Click);
    for (QCheckBox *box : {chkAttrReadolny, chkAttrHidden})
        connect(box, &QCheckBox::clicked, this, [this, box] { attributeBox_Click(box); });
    connect(rtfText, &QTextEdit::cursorPositionChanged, this, &frmExpl::rtfText_SelChange);
    picIcon->installEventFilter(this);
    return pnlPro;
}

void frmExpl::FilePro(const QString &path)
{
    // Another file shown ends the editing of the one before. The controls that show
    // another file have settled it already; anything else settles it here, and a user
    // who stays keeps the document in the preview.
    if (!m_document->settle())
        return;
    watchPreviewedFile(path);
    // The formatting tools leave with the document they were opened for.
    SSFrame3->hide();
    for (QWidget *w : {static_cast<QWidget *>(web), static_cast<QWidget *>(rtfText),
                       static_cast<QWidget *>(lblResolution), static_cast<QWidget *>(LblPixels),
                       static_cast<QWidget *>(LblRes), static_cast<QWidget *>(Image1),
                       static_cast<QWidget *>(PdfViewer)})
        w->hide();

    const platform::ShellFileInfo info = platform::shellFileInfo(path);
    const int row = FileGrid->Row();
    const auto facts = factsOfRow(row);
    const auto stamp = [&](const QString &key, const QDateTime &when) {
        return when.isValid() ? when.toString(QStringLiteral("dd-MMM-yy hh:mm")) : cell(row, key);
    };
    lblFileName->setText(info.displayName);
    lblFileName1->setText(info.displayName);
    lblType->setText(info.typeName);
    Lblcreated->setText(stamp(QStringLiteral("cDate"), facts ? facts->created : QDateTime()));
    LblModified->setText(stamp(QStringLiteral("mDate"), facts ? facts->modified : QDateTime()));
    LblName->setText(cell(row, QStringLiteral("Name")));
    LblSize->setText(cell(row, QStringLiteral("Size")));
    LblFType->setText(info.typeName);
    picIcon->setPixmap(info.icon.pixmap(32, 32));

    for (QWidget *w : {static_cast<QWidget *>(chkSize), static_cast<QWidget *>(SSCommand3),
                       static_cast<QWidget *>(cmdOpenWith), static_cast<QWidget *>(SSCommand5),
                       static_cast<QWidget *>(CmdHobbies), static_cast<QWidget *>(SSCommand6),
                       static_cast<QWidget *>(CmdEditPic), static_cast<QWidget *>(CmdEditDoc),
                       static_cast<QWidget *>(CmdEdit)})
        w->hide();
    QAction *editTool = SSActiveToolBars2->tool(QStringLiteral("ID_Edit"));
    if (editTool)
        editTool->setVisible(false);
    rtfText->setReadOnly(true);

    const QString type = lblType->text();
    const auto clearContainer = [this] {
        OLE1->clear();
        OLE1->hide();
    };
    // Editing is offered for a document the preview has read, while the file toolbar shows.
    const auto offerEditing = [&] {
        if (SSFrame1->isVisible() && m_documentKind != DocumentKind::None) {
            if (editTool)
                editTool->setVisible(true);
            CmdEdit->show();
        }
    };
    const auto showText = [this](const QString &text) {
        cleanPreviewText();
        rtfText->setPlainText(text);
        m_documentKind = DocumentKind::None;
        m_documentPath.clear();
        rtfText->show();
    };
    const auto showTables = [&] {
        showText(QStringLiteral("Table Name \t\tTotal Record\n\n") + ListAccessTables(path));
    };
    bool readDocument = false;

    if (isPictureType(type)) {
        Image1->show();
        if (!Image11->showFile(path))
            showText(QStringLiteral("The picture \"%1\" cannot be shown.").arg(info.displayName));
        utility::FitPreviewPicture(Image11, Image1, chkSize->isChecked());
        clearContainer();
        // A picture is edited as a picture, never as rich text.
        for (QWidget *w : {static_cast<QWidget *>(chkSize), static_cast<QWidget *>(SSCommand5),
                           static_cast<QWidget *>(CmdEditPic)})
            w->show();
    } else if (type.toUpper().contains(QLatin1String("MP3"))) {
        // No picture, so no picture size to choose.
        clearContainer();
        CmdHobbies->show();
    } else if (type.contains(QLatin1String("Rich Text"))) {
        readDocument = loadDocument(path);
        rtfText->show();
        clearContainer();
        SSCommand6->show();
        CmdEditDoc->show();
        offerEditing();
    } else if (type.contains(QLatin1String("Adobe"))) {
        PdfViewer->show();
        if (!PdfViewer->load(path)) {
            PdfViewer->hide();
            const QString unavailable = pdf::PdfView::unavailableReason();
            showText(unavailable.isEmpty() ? QStringLiteral("The PDF document \"%1\" cannot be read.").arg(info.displayName)
                                           : unavailable);
        }
        clearContainer();
    } else if (type.contains(QLatin1String("Word Document"))) {
        rtfText->clear();
        readDocument = loadDocument(path);
        rtfText->show();
        clearContainer();
        CmdEditDoc->show();
        offerEditing();
    } else if (type.contains(QLatin1String("PowerPoint")) || type.contains(QLatin1String("Excel"))) {
        rtfText->clear();
        m_documentKind = DocumentKind::None;
        SSCommand3->setProperty("Tag", path);
        SSCommand3->show();
        if (type.contains(QLatin1String("Excel")))
            SSCommand6->show();
    } else if (type.contains(QLatin1String("Text"))) {
        readDocument = loadDocument(path);
        rtfText->show();
        clearContainer();
        SSCommand6->show();
        offerEditing();
    } else if (type.contains(QLatin1String("HTML"))) {
        if (!type.contains(QLatin1String("Compiled"))) {
            web->setSource(QUrl::fromLocalFile(path));
            web->show();
            clearContainer();
        }
    } else if (type.contains(QLatin1String("Access Application")) || type.contains(QLatin1String("Database"))) {
        showTables();
    } else {
        clearContainer();
    }
    // Every file the database utility links is offered to it.
    cmdOpenWith->setVisible(!utility::kindOfFile(path).type.isEmpty());
    m_previewReadDocument = readDocument;

    showAttributes(utility::fileAttributes(QFileInfo(path)));
    showRowLabels();
}

// Each document starts from an empty text in the default format, so that nothing of
// the one shown before (its colours, its fonts) carries over.
void frmExpl::cleanPreviewText()
{
    rtfText->clear();
    rtfText->setCurrentCharFormat(QTextCharFormat());
}

bool frmExpl::loadDocument(const QString &path)
{
    m_documentKind = DocumentKind::None;
    m_documentPath.clear();
    cleanPreviewText();
    const QString name = QFileInfo(path).fileName();
    QString unreadable;
    const std::unique_ptr<QIODevice> file = platform::openForReading(path, &unreadable);
    if (!file) {
        rtfText->setPlainText(QStringLiteral("\"%1\" cannot be read: %2").arg(name, unreadable));
        return false;
    }
    if (file->size() > kDocumentLimit) {
        rtfText->setPlainText(QStringLiteral("\"%1\" is too large to preview; open it with its program.").arg(name));
        return false;
    }
    const QByteArray data = file->readAll();
    if (richtext::looksLikeRtf(data)) {
        richtext::RtfReader reader;
        if (!reader.read(data, rtfText->document())) {
            rtfText->setPlainText(reader.errorString());
            return false;
        }
        m_documentKind = DocumentKind::RichText;
    } else if (data.left(8192).contains('\0')) {
        rtfText->setPlainText(QStringLiteral("\"%1\" has no preview here; open it with its program.").arg(name));
        return false;
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString text = utf8(data);
        if (utf8.hasError())
            text = QString::fromLocal8Bit(data);
        rtfText->setPlainText(text);
        m_documentKind = DocumentKind::PlainText;
    }
    rtfText->document()->setModified(false);
    m_documentPath = path;
    return true;
}

// Writes the edited preview back in the form it was read in.
bool frmExpl::saveDocument()
{
    if (m_documentPath.isEmpty() || m_documentKind == DocumentKind::None)
        return false;
    QString error;
    bool saved = false;
    if (m_documentKind == DocumentKind::RichText) {
        saved = richtext::saveRtfFile(m_documentPath, *rtfText->document(), &error);
    } else {
        QSaveFile file(m_documentPath);
        saved = file.open(QIODevice::WriteOnly) && file.write(rtfText->toPlainText().toUtf8()) >= 0 && file.commit();
        if (!saved)
            error = QStringLiteral("\"%1\" cannot be written: %2").arg(m_documentPath, file.errorString());
    }
    if (!saved) {
        platform::services().prompts().inform(error, QString(), platform::Prompts::Icon::Exclamation);
        return false;
    }
    rtfText->document()->setModified(false);
    return true;
}

// The document in the preview is one entry: its changes (typed, pasted, formatted)
// are the pending work, its file what is stored. While it is edited the file grid and
// the ways into editing wait; every control that shows another file, lists again or
// changes the file asks first; Exit shows the stored document again.
void frmExpl::setUpDocumentEditing()
{
    ui::EntrySession::Setup document;
    document.entry = {rtfText};
    // The document's own record of changes, not its whole text, tells what is pending:
    // a large document is not read out at every click.
    document.customValues = {{rtfText, [this] { return QVariant(rtfText->document()->isModified()); },
                              [this](const QVariant &modified) {
                                  if (!modified.toBool() && rtfText->document()->isModified())
                                      loadDocument(QString(m_documentPath));  // a copy: reading forgets the path first
                              }}};
    const auto formatButton = [this](const char *id) {
        ui::ToolBars *format = SSActiveToolBars3;
        return qobject_cast<QAbstractButton *>(format->widgetForAction(format->tool(QString::fromLatin1(id))));
    };
    document.saveButton = formatButton("ID_Save");
    document.cancelButton = formatButton("ID_Exit");
    document.afterCancel = [this] {
        rtfText->setReadOnly(true);
        SSFrame3->hide();
    };
    // A box outside the document empties with Esc, as it does at any time.
    document.ownsEscape = [this] { return typingBox() != nullptr; };
    // The question names the document: it is worded as each edit begins.

    QList<QObject *> guarded = {
        // What lists other files or switches the view.
        tvFolder, SSActiveTabs1, SSListBar1, BrowseFolder1, cboExt, cboDateRangeC, cboDateRangeM, cmdRef, cmdSearch,
        dxColorBtn1, Picture1,
        // What previews every listed file, moves files, or hands the document on.
        CmdWord, SSCommand10, Open, CmdEditDoc, SSCommand6,
        // What renames the file or keeps it from being written.
        chkAttrReadolny, chkAttrHidden};
    // Every place of a tool: on its bar and in its menus.
    const auto guardTools = [&guarded](ui::ToolBars *bar, std::initializer_list<const char *> ids) {
        for (const char *id : ids)
            for (QAction *place : bar->findChildren<QAction *>(QString::fromLatin1(id)))
                guarded << place;
    };
    // The folders and places the folder box goes to, the sorts, the listed documents
    // joined, and the folder commands that move or rename what is listed.
    guardTools(SSActiveToolBars1, {"FileM", "FindF", "ID_Desktop", "ID_MyDocuments", "ID_MyPictures", "ID_ProgrammGroup",
                                   "ID_Favorites", "ID_User1", "ID_User2", "ID_ByName", "ID_BySize", "ID_cByDate",
                                   "ID_mByDate", "ID_SelectedToWord", "ID_RenameFolder", "ID_Delete", "ID_Paste"});
    // The file commands that show the file again, rename, delete or paste.
    guardTools(SSActiveToolBars2, {"ID_Open", "ID_Rename", "ID_Del", "ID_Paste", "RenameMultiple", "AutoSavetoFolder"});
    guardTools(SSActiveToolBars4, {"ID_RenameFolder", "ID_Delete", "ID_Paste"});
    document.guarded = guarded;
    document.locked = {FileGrid, CmdEdit};
    for (QAction *place : SSActiveToolBars2->findChildren<QAction *>(QStringLiteral("ID_Edit")))
        document.locked << place;
    m_document = new ui::EntrySession(this, document);
    m_document->setObjectName(QStringLiteral("documentEntry"));

    connect(m_document, &ui::EntrySession::opened, this, [this] { setFormattingEnabled(true); });
    connect(m_document, &ui::EntrySession::closed, this, [this] { setFormattingEnabled(false); });
    setFormattingEnabled(false);
}

// The formatting tools act on a document being edited only; Exit puts them away.
void frmExpl::setFormattingEnabled(bool enabled)
{
    for (const char *id : {"ID_Bold", "ID_Italic", "ID_Underline", "ID_Font", "ID_Color", "ID_Save"})
        if (QAction *tool = SSActiveToolBars3->tool(QString::fromLatin1(id)))
            tool->setEnabled(enabled);
}

void frmExpl::editDocument()
{
    SSFrame3->show();
    rtfText->setReadOnly(false);
    m_document->setQuestion(QStringLiteral("The changes to \"%1\" are not saved.\n\nSave them?")
                                .arg(QFileInfo(m_documentPath).fileName()));
    m_document->begin(ui::EntrySession::Mode::Edit);
    ui::playActionSound(ui::ActionSound::Edit);
}

// The document goes back to the file it was read from, and only to that file. A save
// that fails says why and keeps the text and the editing; only a saved file sounds.
void frmExpl::saveEditedDocument()
{
    if (!saveDocument())
        return;
    m_document->end();
    rtfText->setReadOnly(true);
    ui::playActionSound(ui::ActionSound::Save);
}

void frmExpl::showAttributes(quint8 attributes)
{
    chkAttrArchive->setChecked(attributes & utility::ArchiveAttribute);
    chkAttrSystem->setChecked(false);
    chkAttrReadolny->setChecked(attributes & utility::ReadOnlyAttribute);
    chkAttrHidden->setChecked(attributes & utility::HiddenAttribute);
}

// Pictures by their type name: the image kinds, and icons, which are pictures too.
bool frmExpl::isPictureType(const QString &typeName)
{
    return typeName.contains(QLatin1String("Image"), Qt::CaseInsensitive) || typeName == QLatin1String("Icon");
}

QString frmExpl::GetFileTypeName(const QString &path) const
{
    return platform::fileTypeName(path);
}

// The tables of a database file with their record counts, by the file's kind as its
// opening bytes tell it: an Access file's tables, or the one table that a dBase or
// Paradox file is. A file that cannot be read says so.
QString frmExpl::ListAccessTables(const QString &path) const
{
    const QString name = QFileInfo(path).fileName();
    const utility::FileKind kind = utility::kindOfFile(path);
    const std::optional<outsidedb::Format> format = outsidedb::formatOfType(kind.type);
    if (!format)
        return QStringLiteral("\"%1\" is %2, not a database that can be shown here.")
            .arg(name, kind.description.isEmpty() ? QStringLiteral("of no kind known here") : kind.description);
    // A damaged file can keep the reader busy up to its time limit.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto tables = outsidedb::tables(*format, path);
    QApplication::restoreOverrideCursor();
    switch (tables.error) {
    case outsidedb::ReadError::None:
        break;
    case outsidedb::ReadError::Refused:
    case outsidedb::ReadError::Damaged:
        return QStringLiteral("\"%1\" cannot be read; the file may be damaged.").arg(name);
    case outsidedb::ReadError::NoReader:
        return QStringLiteral("\"%1\" cannot be read: the database reader olvane-outsidedb is missing.").arg(name);
    }
    QStringList lines;
    for (const outsidedb::Table &table : tables.value) {
        if (table.name.startsWith(QLatin1String("MSys")))
            continue;
        lines << table.name + QStringLiteral("\t\t")
                     + (table.records < 0 ? QString() : QString::number(table.records));
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace utility
