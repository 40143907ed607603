// The toolbar commands that act on the shown document: handing it to an editor or a
// viewer, a quick note, a copy on the desktop, its print, the text's styles, stamps,
// pictures and drop modes, the side toolbar, and the list document's cell commands.
#include "FormNotes.h"

#include "PrintSingle.h"
#include "notesRegister.h"

#include "common/db/Recordset.h"
#include "common/export/GridFiles.h"
#include "common/files/FileOperations.h"
#include "common/imaging/Picture.h"
#include "common/imaging/PictureView.h"
#include "common/report/Paginate.h"
#include "common/report/ReportPreview.h"
#include "common/richtext/RtfWriter.h"
#include "common/ui/DesktopOpen.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Sounds.h"
#include "common/ui/ToolBars.h"
#include "common/ui/WaitCursor.h"
#include "components/mirrin/OlvaneFontColorOcx.h"
#include "platform/Services.h"
#include "utility/editors/rtfEditRules.h"
#include "utility/frame/DocumentBox.h"
#include "utility/frame/Moduleshortcut.h"
#include "utility/frame/explModule.h"
#include "utility/frame/utilityModule.h"
#include "utility/frame/utilityWindows.h"
#include "common/pictureeditor/FormAllFunc.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>

namespace utility {

using Prompts = platform::Prompts;

namespace {

// Rows and columns grow no further than this (twips).
constexpr int kLargestCellSize = 32767;

void warn(const QString &text)
{
    platform::services().prompts().inform(text, QString(), Prompts::Icon::Exclamation);
}

}  // namespace

void FormNotes::addDocumentCommands()
{
    const auto add = [this](const char *id, std::function<void()> command) {
        m_commands.insert(QLatin1String(id), std::move(command));
    };
    add("EditPicture", [this] { editPicture(); });
    add("EditGriidList", [this] {
        ui::playActionSound(ui::ActionSound::Edit);
        editInPlace();
    });
    add("ViewContent", [this] {
        m_listExpanded = true;
        CmdExp_Click();
        SSActiveTabs2->setCurrentIndex(0);
        SSActiveTabs2_TabClick(1);
    });
    add("SideNote", [this] { sideNote(); });
    add("ID_Word", [this] {
        if (!rtfText->isVisible() || m_textPath.isEmpty())
            return;
        const QString path = m_textPath;
        if (!ui::openWithDesktop(path))
            warn(QStringLiteral("No program here opens \"%1\".").arg(QFileInfo(path).fileName()));
        // The document is the other program's now: nothing here saves over it.
        setTextDocument(QString());
    });
    add("CopytoDesktop", [this] { copyToDesktop(); });
    add("SendToDesktop", [this] { sendToDesktop(); });
    for (const char *id : {"Print", "PrintPreview", "ID_PrintSelected"})
        add(id, [this] {
            PrintAll = false;
            showPrintSingle();
        });

    // The text's styles follow the tool's state; an alignment only when it is set.
    const auto styled = [this](const char *id, std::function<void(QTextCharFormat &, bool)> set) {
        m_commands.insert(QLatin1String(id), [this, id, set] {
            if (rtfText->isReadOnly())
                return;
            const QAction *tool = SSActiveToolBars1->tool(QLatin1String(id));
            QTextCharFormat format;
            set(format, tool && tool->isChecked());
            rtfText->mergeCurrentCharFormat(format);
        });
    };
    styled("Bold", [](QTextCharFormat &f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
    styled("Italic", [](QTextCharFormat &f, bool on) { f.setFontItalic(on); });
    styled("Underline", [](QTextCharFormat &f, bool on) { f.setFontUnderline(on); });
    const std::pair<const char *, Qt::Alignment> alignments[] = {
        {"AlignLeft", Qt::AlignLeft}, {"AlignCenter", Qt::AlignHCenter}, {"AlignRight", Qt::AlignRight}};
    for (const auto &[id, alignment] : alignments)
        add(id, [this, id, alignment] {
            if (const QAction *tool = SSActiveToolBars1->tool(QLatin1String(id));
                tool && tool->isChecked() && !rtfText->isReadOnly())
                rtfText->setAlignment(alignment);
        });

    // The family's pickers, told what the colour or font is for.
    const auto pickColour = [this](const char *target) {
        return [this, target] {
            Mirrin1->setColorTarget(QLatin1String(target));
            Mirrin1->ShowMirrin();
        };
    };
    const auto pickFont = [this](const char *target) {
        return [this, target] {
            Mirrin1->setProperty("Tag", QLatin1String(target));
            Mirrin1->ShowFontPicker();
        };
    };
    add("Color", pickColour("0"));
    add("ID_Back", pickColour("1"));
    add("Fore", pickColour("3"));
    add("Back", pickColour("4"));
    add("BackColor", pickColour("5"));
    add("ColBackColor", pickColour("6"));
    add("ID_NewFont", pickFont("1"));
    add("ListFont", pickFont("2"));

    // Stamps at the end of the text. Like every command on the text, they change only a
    // text being edited: what is written into a shown document a later Save would store.
    const std::pair<const char *, const char *> stamps[] = {{"TLong", "LongT"}, {"TMedium", "MediumT"},
                                                            {"TShort", "ShortT"}, {"DLong", "Long"},
                                                            {"DMedium", "Medium"}, {"DShort", "Short"}};
    for (const auto &[id, key] : stamps)
        add(id, [this, key] {
            if (rtfText->isReadOnly())
                return;
            QTextCursor end = rtfText->textCursor();
            end.movePosition(QTextCursor::End);
            rtfText->setTextCursor(end);
            end.insertText(utility::stampText(QLatin1String(key), platform::services().process().now(),
                                              utility::NationalDateFormat));
        });
    add("ID_Pic", [this] { insertPicture(); });
    add("Text", [this] { setDropMode(false); });
    add("Image", [this] { setDropMode(true); });

    // The list document's cells.
    const std::pair<const char *, int> cellAlignments[] = {
        {"LeftTop", 0}, {"LeftCenter", 1}, {"LeftBottom", 2}, {"CenterCenter", 4},
        {"RightTop", 6}, {"RightCenter", 7}, {"RightBottom", 8}};
    for (const auto &[id, alignment] : cellAlignments)
        add(id, [this, alignment] { GridList->setCellAlignment(GridList->Row(), GridList->Col(), alignment); });
    // A mark beside the cell's text; the text stays.
    add("Checked", [this] { GridList->setCellCheckBox(GridList->Row(), GridList->Col(), ui::FlexGridData::flexChecked); });
    add("NotChecked",
        [this] { GridList->setCellCheckBox(GridList->Row(), GridList->Col(), ui::FlexGridData::flexUnchecked); });
    add("Height", [this] {
        const int row = GridList->Row();
        if (row < 0)
            return;
        const int now = GridList->RowHeight(row) > 0 ? GridList->RowHeight(row) : ui::FlexGridData::kDefaultRowHeight;
        GridList->setRowHeight(row, std::min(now * 2, kLargestCellSize));
    });
    add("Width", [this] {
        const int col = GridList->Col();
        if (col < 0)
            return;
        const int now = GridList->ColWidth(col) > 0 ? GridList->ColWidth(col) : ui::FlexGridData::kDefaultColWidth;
        GridList->setColWidth(col, std::min(now * 2, kLargestCellSize));
    });
    add("SaveasXL", [this] { saveListAsExcel(); });
}

void FormNotes::SSActiveToolBars3_ToolClick(const QString &id)
{
    const int row = grid1->Row();
    const QString docType = recordOfRow(row) >= 0 ? listCell(row, QStringLiteral("DocType")) : QString();
    if (id == QLatin1String("Keyword")) {
        CmdKey_Click();
    } else if (id == QLatin1String("Edit")) {
        if (docType == utility::kTypePicture) {
            editPicture();
        } else if (docType == utility::kTypeList) {
            ui::playActionSound(ui::ActionSound::Edit);
            editInPlace();
        } else {
            OpenInEditor();
        }
    } else if (id == QLatin1String("Picture")) {
        if (docType != utility::kTypeMultimedia && docType != utility::kTypePicture)
            return;
        // The notebook closes once the viewer has started: what was typed is asked about first.
        if (!ui::EntrySession::mayLeave(this))
            return;
        const QString picture = listCell(row, QStringLiteral("Picfilelink"));
        bool started = false;
        {
            const ui::WaitCursor wait;
            // Without a picture the viewer starts empty.
            started = platform::services().shell().startProgram(QStringLiteral("Larrow.exe"),
                                                                picture.isEmpty() ? QStringList() : QStringList{picture});
        }
        if (!started) {
            warn(QStringLiteral("The photo viewer could not be started."));
            return;
        }
        close();
    } else if (id == QLatin1String("Autotext")) {
        if (!m_typedWord.isEmpty())
            m_typedWord.chop(1);
        // The word goes in at the caret.
        m_autotextStart = m_autotextEnd = -1;
        autotextLookup(false);
    }
}

// The picture shown goes to the picture editor; the notebook closes once the editor
// has it.
void FormNotes::editPicture()
{
    if (!ui::EntrySession::mayLeave(this))
        return;
    utility::EditPicturePath = Image1->isVisible() ? Image1->fileName() : QString();
    QWidget *editor = nullptr;
    {
        const ui::WaitCursor wait;
        editor = utility::showWindow(QStringLiteral("FormAllFunc"), false);
    }
    if (!editor) {
        warn(QStringLiteral("The picture editor could not be opened."));
        return;
    }
    if (auto *pictures = qobject_cast<pictureeditor::FormAllFunc *>(editor); pictures && !utility::EditPicturePath.isEmpty())
        pictures->openPicture(utility::EditPicturePath);
    ui::playActionSound(ui::ActionSound::Edit);
    close();
}

void FormNotes::sideNote()
{
    const int row = grid1->Row();
    const QString docType = recordOfRow(row) >= 0 ? listCell(row, QStringLiteral("DocType")) : QString();
    if (docType == utility::kTypeList || docType == utility::kTypePicture)
        return;
    if (m_documentPath.isEmpty() || refusedForDatabase())
        return;
    if (const db::Written made = utility::makeQuickNote(NotesDb->sql(), m_documentPath); !made) {
        warn(QStringLiteral("The document could not be made a quick note.\n\n") + made.message());
        return;
    }
    setDocumentBackground(utility::kQuickNoteBackground);
}

// The shown document's file itself goes to the desktop, as it is stored: a text note
// stays text, and nothing that the text box does not keep is lost on the way.
void FormNotes::copyToDesktop()
{
    const QString desktop = utility::GetSpecialFolderPath(0);
    // The file on screen: the text box's, else the document box's (a picture in the
    // picture view is in it too).
    const QString source = rtfText->isVisible() && !m_textPath.isEmpty() ? m_textPath : OLE1->sourceDoc();
    const QString name = QFileInfo(source).fileName();
    if (desktop.isEmpty() || name.isEmpty()) {
        warn(desktop.isEmpty() ? QStringLiteral("This desktop has no folder to save to.")
                               : QStringLiteral("No document is shown to save to the desktop."));
        return;
    }
    const QString target = QDir(desktop).filePath(name);
    auto &prompts = platform::services().prompts();
    if (files::sameFile(target, source)) {
        prompts.inform(QStringLiteral("\"%1\" is on the desktop already.").arg(name), QString(),
                       Prompts::Icon::Information);
        return;
    }
    const bool replace = files::pathTaken(target);
    if (replace
        && !prompts.askYesNo(QStringLiteral("\"%1\" is on the desktop already. Replace it?").arg(name), QString(),
                             Prompts::Icon::Question, 1))
        return;
    if (const files::FileResult copied = files::copyFile(source, target, replace); !copied) {
        warn(QStringLiteral("\"%1\" could not be saved to the desktop: %2").arg(name, copied.error));
        return;
    }
    prompts.inform(QStringLiteral("Saved to Desktop"), QString(), Prompts::Icon::None);
}

// Takes the list's current document out of the register, once the user agrees; its
// file stays where it is.
void FormNotes::removeDocument()
{
    const int row = grid1->Row();
    const QString id = recordOfRow(row) >= 0 ? listCell(row, QStringLiteral("id")) : QString();
    if (id.isEmpty() || refusedForDatabase())
        return;
    auto &prompts = platform::services().prompts();
    if (!prompts.askYesNo(QStringLiteral("Remove \"%1\" from the notebook? Its file stays where it is.")
                              .arg(listCell(row, QStringLiteral("DocumentName"))),
                          QString(), Prompts::Icon::Question, 1))
        return;
    if (const db::Written removed = utility::removeDocument(NotesDb->sql(), id.toLongLong()); !removed) {
        warn(QStringLiteral("\"%1\" could not be removed from the notebook.\n\n")
                 .arg(listCell(row, QStringLiteral("DocumentName")))
             + removed.message());
        return;
    }
    ui::playActionSound(ui::ActionSound::Delete);
    reloadListKeepingDocument();
}

// A launcher on the desktop that opens the current row's document.
void FormNotes::sendToDesktop()
{
    const int row = grid1->Row();
    const QString target = recordOfRow(row) >= 0 ? listCell(row, QStringLiteral("Path")) : QString();
    if (target.isEmpty())
        return;
    const QString caption = QFileInfo(m_textPath.isEmpty() ? target : m_textPath).fileName();
    utility::CreateShortcut(QStringLiteral("..\\..\\Desktop"), caption, target, QString());
}

void FormNotes::showPrintSingle()
{
    const report::ReportLayout layout = utility::PrintSingle(Filenam, NotesDb ? NotesDb->sql() : QSqlDatabase());
    auto *preview = new report::PreviewDialog(report::paginate(layout, nullptr), QStringLiteral("Print Single"),
                                              QFileInfo(Filenam).completeBaseName(), this);
    preview->setObjectName(QStringLiteral("PrintSingle"));
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->open();
}

// A picture file goes into the text at the caret; a file that is no picture cannot be
// embedded here.
void FormNotes::insertPicture()
{
    if (rtfText->isReadOnly())
        return;
    const std::optional<QString> path = platform::services().prompts().openFile(
        QStringLiteral("Picture"), QString(), QStringLiteral("Pictures (%1);;All files (*)")
                                                  .arg(imaging::pictureFileMasks().replace(QLatin1Char(';'), QLatin1Char(' '))));
    if (!path || path->isEmpty())
        return;
    QTextCursor cursor = rtfText->textCursor();
    if (!utility::insertPictureFile(cursor, *path))
        warn(QStringLiteral("\"%1\" is no picture: only pictures can be put into the text here.")
                 .arg(QFileInfo(*path).fileName()));
}

// Dropped files: the text box takes them in itself (pictures), or ignores them.
void FormNotes::setDropMode(bool images)
{
    rtfText->setAcceptDrops(images);
    if (QAction *text = SSActiveToolBars1->tool(QStringLiteral("Text")))
        text->setChecked(!images);
    if (QAction *image = SSActiveToolBars1->tool(QStringLiteral("Image")))
        image->setChecked(images);
}

void FormNotes::saveListAsExcel()
{
    auto &services = platform::services();
    const QString exported = services.paths().nativePath(QStringLiteral("C:\\OVUserFiles\\Exported Files"));
    QDir().mkdir(exported);
    const std::optional<QString> chosen = services.prompts().saveFile(
        QStringLiteral("Save as Excel"), QDir(exported + QStringLiteral("/Excel")).filePath(lblMdocname->text() + QStringLiteral(".xlsx")),
        QStringLiteral("Excel File (*.xlsx)"));
    if (!chosen || chosen->isEmpty())
        return;
    if (QFileInfo::exists(*chosen)
        && !services.prompts().askYesNo(
            QStringLiteral("\"%1\" exists already. Replace it?").arg(QFileInfo(*chosen).fileName()), QString(),
            Prompts::Icon::Question, 1))
        return;
    QString error;
    if (!exporting::ExportToExcel(*GridList, *chosen, &error))
        warn(QStringLiteral("\"%1\" could not be saved: %2").arg(QFileInfo(*chosen).fileName(), error));
}

}  // namespace utility
