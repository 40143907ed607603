// The document view: the list's current document shown by its type and its file, the
// file labels, the record counter and the type icon, and the hand-over to the full
// rich-text editor.
#include "FormNotes.h"

#include "documentKind.h"
#include "modList.h"
#include "notesRegister.h"
#include "plainText.h"

#include "common/db/RecordSource.h"
#include "common/imaging/PictureView.h"
#include "common/richtext/RtfReader.h"
#include "common/text/PathNames.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/ToolBars.h"
#include "platform/FileTypes.h"
#include "platform/KeptFiles.h"
#include "utility/frame/DocumentBox.h"
#include "utility/frame/MDIForm1.h"
#include "utility/frame/utilityModule.h"
#include "utility/frame/utilityWindows.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>

namespace utility {

namespace {

// What the box reads of a document, so that a huge file cannot stall the window.
constexpr qint64 kTextLimit = 16 * 1024 * 1024;

}  // namespace

void FormNotes::Grid1_RowColChange()
{
    const int row = grid1->Row();
    // A group row of a grouped list holds no document.
    if (row < grid1->FixedRows() || recordOfRow(row) < 0)
        return;
    const QString path = listCell(row, QStringLiteral("Path"));
    const QString docType = listCell(row, QStringLiteral("DocType"));
    // A document shown afresh is shown in view mode; whatever reloads the list has had
    // what was typed saved or dropped first.
    if (m_textEntry.isOpen())
        leaveEditMode();

    const utility::DocumentTools tools = utility::documentTools(docType);
    showDocumentTools(tools);
    // The linked picture is a file of its own, shown even where the document's is not.
    Img1->setVisible(tools.linkedPicture);
    if (tools.linkedPicture) {
        Img1->raise();
        Img1->showFile(listCell(row, QStringLiteral("Picfilelink")));
    }
    Filenam = path;
    utility::NoteDocumentPath = path;
    MDIForm1::instance().setRecordText(
        QStringLiteral("%1 Of %2").arg(row - grid1->FixedRows() + 1).arg(grid1->Rows() - grid1->FixedRows()));
    showTypeIcon(docType);
    lblMdocname->setText(listCell(row, QStringLiteral("DocumentName")));

    // Nothing of the document shown before may be saved under this one's path.
    setTextDocument(QString());
    m_listPath.clear();
    const bool there = !path.isEmpty() && QFileInfo::exists(path);
    setShownDocument(there ? path : QString());
    if (!there) {
        // Nothing of another document stays shown, nor for a command to act on: the
        // row's own register fields are its only part here.
        for (QWidget *view : std::initializer_list<QWidget *>{rtfText, Image1, GridList, OLE1})
            view->hide();
        rtfText->clear();
        OLE1->clear();
        Lblpath->setText(path.isEmpty() ? QStringLiteral("No file belongs to this document.")
                                        : QStringLiteral("The file is not there: %1").arg(path));
        for (QLineEdit *copy : {TxtType1, TxtCat, TxtDate, TxtDocName, TxtPath1})
            copy->clear();
        for (QLabel *label : {Label4, lblChar, lblfType, lblSize1})
            label->clear();
        SSActiveTabs2_TabClick(SSActiveTabs2->currentIndex() + 1);
        LoadDocumentKeywords(QString());
        return;
    }
    Lblpath->setText(path);
    TxtType1->setText(listCell(row, QStringLiteral("Type")));
    TxtCat->setText(listCell(row, QStringLiteral("Category1")));
    const int record = recordOfRow(row);
    const QString dates = utility::listDateFormat(utility::NationalDateFormat);
    const QVariant created = Data1->fieldIndex(QStringLiteral("Date")) >= 0
                                 ? Data1->valueAt(record, Data1->fieldIndex(QStringLiteral("Date")))
                                 : QVariant();
    TxtDate->setText(utility::shownDate(created, dates));
    TxtDocName->setText(listCell(row, QStringLiteral("DocumentName")));
    TxtPath1->setText(path);
    SSActiveTabs2_TabClick(SSActiveTabs2->currentIndex() + 1);
    LoadDocumentKeywords(m_documentPath);

    showInView(utility::documentView(docType, path), path);
    lblfType->setText(platform::fileTypeName(path));
    lblSize1->setText(text::FormatFileSize(QFileInfo(path).size()));
    SSPanel2->raise();
    CmdExp->raise();
}

void FormNotes::showDocumentTools(const utility::DocumentTools &tools)
{
    enableTool(QStringLiteral("New"), tools.editText);
    showTool(QStringLiteral("EditDoc-Full"), tools.editText);
    showTool(QStringLiteral("EditPicture"), tools.editPicture);
    showTool(QStringLiteral("EditGriidList"), tools.editList);
    // Only a list that was read can be edited.
    enableTool(QStringLiteral("EditGriidList"), false);
    SSActiveToolBars3->setToolVisible(QStringLiteral("Edit"), tools.sideEdit);
    SSActiveToolBars3->setToolVisible(QStringLiteral("Picture"), tools.sidePicture);
}

// The view's controls for the document's file, which is there.
void FormNotes::showInView(utility::DocumentView view, const QString &path)
{
    using View = utility::DocumentView;
    rtfText->setVisible(view == View::Text);
    Image1->setVisible(view == View::Picture);
    GridList->setVisible(view == View::List);
    OLE1->setVisible(view == View::File);
    if (view == View::Text) {
        rtfText->raise();
        // A file the box cannot read leaves it empty; no other file stands in for it.
        OLE1->clear();
        loadTextDocument(path);
        Label4->setText(QStringLiteral("No Of Character"));
        lblChar->setText(QString::number(rtfText->toPlainText().size()));
        setDocumentBackground(utility::documentBackground(NotesDb ? NotesDb->sql() : QSqlDatabase(), path));
        return;
    }
    rtfText->clear();
    Label4->clear();
    lblChar->clear();
    if (view == View::Picture) {
        Image1->raise();
        Image1->showFile(path);
    } else if (view == View::List) {
        GridList->raise();
        utility::InitListGrid(GridList);
        for (int r = GridList->FixedRows(); r < GridList->Rows(); ++r)
            for (int c = GridList->FixedCols(); c < GridList->Cols(); ++c)
                GridList->setTextMatrix(r, c, QString());
        if (GridList->LoadGrid(path))
            m_listPath = path;
        enableTool(QStringLiteral("EditGriidList"), !m_listPath.isEmpty());
    }
    // The document box holds the file whatever view shows it, for the commands on the
    // file shown (Copy to Desktop).
    OLE1->showFile(path);
    OLE1->lower();
}

// The document whose register row the panel, the keywords, the quick note and the
// colours act on, and the commands that need its file; none for a row without one.
void FormNotes::setShownDocument(const QString &path)
{
    m_documentPath = path;
    const bool shown = !path.isEmpty();
    for (const char *id : {"SideNote", "CopytoDesktop", "SendToDesktop"})
        enableTool(QLatin1String(id), shown);
    // The editors that only a missing file took away come back with the next file.
    static const QStringList editTools{QStringLiteral("EditDoc-Full"), QStringLiteral("EditPicture")};
    if (shown) {
        for (const QString &id : std::as_const(m_editorsHeldByMissingFile))
            enableTool(id, true);
        m_editorsHeldByMissingFile.clear();
        return;
    }
    // A hidden tool reads as disabled whatever it was given.
    for (const QString &id : editTools)
        if ((toolEnabled(SSActiveToolBars1, id) || !toolVisible(SSActiveToolBars1, id))
            && !m_editorsHeldByMissingFile.contains(id))
            m_editorsHeldByMissingFile << id;
    for (const char *id : {"New", "EditDocuments", "EditDoc-Full", "EditPicture"})
        enableTool(QLatin1String(id), false);
}

void FormNotes::showTypeIcon(const QString &docType)
{
    struct TypeIcon {
        const QString &type;
        QLabel *icon;
        const char *caption;
    };
    const TypeIcon icons[] = {
        {utility::kTypeNotes, ImgNote, "Notes"},          {utility::kTypePicture, ImgPicture, "Picture"},
        {utility::kTypeAudio, ImgAudio, "Audio"},         {utility::kTypeLetters, ImgLetter, "Letters"},
        {utility::kTypeQuickNotes, ImgQuickNote, "Quick Notes"}, {utility::kTypePrsRecords, ImgPr, "Dazoreri Vidurus"},
        {utility::kTypeList, ImgList, "List"},
    };
    QLabel *shown = ImgOther;
    LblType->setText(QStringLiteral("Others"));
    for (const TypeIcon &t : icons)
        if (t.type == docType) {
            shown = t.icon;
            LblType->setText(QLatin1String(t.caption));
        }
    for (QLabel *icon : {ImgNote, ImgPicture, ImgAudio, ImgLetter, ImgQuickNote, ImgPr, ImgList, ImgOther})
        icon->setVisible(icon == shown);
}

// Reads a document into the text box: RTF as rich text, anything else as plain text.
// Only a document that was read becomes the box's document; one that cannot be read
// leaves the box empty with none, so that no save can write the box over that file.
bool FormNotes::loadTextDocument(const QString &path)
{
    setTextDocument(QString());
    rtfText->clear();
    rtfText->setCurrentCharFormat(QTextCharFormat());
    rtfText->setTextColor(Qt::black);
    const std::unique_ptr<QIODevice> file = platform::openForReading(path);
    if (!file || file->size() > kTextLimit)
        return false;
    const QByteArray data = file->readAll();
    TextKind kind = TextKind::PlainText;
    if (richtext::looksLikeRtf(data)) {
        if (!richtext::RtfReader().read(data, rtfText->document()))
            return false;
        kind = TextKind::RichText;
    } else if (data.left(8192).contains('\0')) {
        return false;
    } else {
        const utility::PlainText text = utility::readPlainText(data);
        rtfText->setPlainText(text.text);
        m_textForm = text.form;
    }
    rtfText->document()->setModified(false);
    setTextDocument(path, kind);
    return true;
}

void FormNotes::setTextDocument(const QString &path, TextKind kind)
{
    m_textPath = path;
    m_textKind = path.isEmpty() ? TextKind::None : kind;
    rtfText->setProperty("Tag", path);
}

// A file or folder moved or renamed: what the window shows of it, and hands on, follows
// it to its new place.
void FormNotes::followMovedDocument(const QString &from, const QString &to)
{
    const auto moved = [&](const QString &path) {
        if (path == from)
            return to;
        return path.startsWith(from + QLatin1Char('/')) ? to + path.mid(from.size()) : QString();
    };
    if (const QString path = moved(m_textPath); !path.isEmpty())
        setTextDocument(path, m_textKind);
    if (const QString path = moved(m_listPath); !path.isEmpty())
        m_listPath = path;
    if (const QString path = moved(Filenam); !path.isEmpty())
        Filenam = path;
    if (const QString path = moved(utility::NoteDocumentPath); !path.isEmpty())
        utility::NoteDocumentPath = path;
    if (const QString path = moved(m_documentPath); !path.isEmpty()) {
        m_documentPath = path;
        Lblpath->setText(path);
        TxtPath1->setText(path);
    }
}

void FormNotes::setDocumentBackground(ui::OleColor color)
{
    m_textBack = color;
    QPalette p = rtfText->palette();
    p.setColor(QPalette::Base, ui::colorFromOle(color));
    p.setColor(QPalette::Text, Qt::black);
    rtfText->setPalette(p);
}

void FormNotes::OpenInEditor()
{
    const int row = grid1->Row();
    const QString path = recordOfRow(row) >= 0 ? listCell(row, QStringLiteral("Path")) : QString();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    utility::NoteDocumentPath = path;
    utility::CallingFormName = QStringLiteral("FormNotes");
    if (!close()) {
        utility::CallingFormName.clear();
        return;
    }
    // The editor runs once the notebook is gone, and brings it back when it closes.
    QTimer::singleShot(0, qApp, [] { utility::showWindow(QStringLiteral("FrmRtfEdit"), true); });
}

}  // namespace utility
