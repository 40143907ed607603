// Editing in place: entering it from the toolbar, the tool states of the view and edit
// modes, Save and Cancel, the entries of the text and of the property panel with what
// they guard, and the text box's own events: typing, the pop-up menu, the tools that
// follow the selection, and the clipboard.
#include "FormNotes.h"

#include "documentKind.h"
#include "notesRegister.h"

#include "common/db/RecordSource.h"
#include "common/db/WriteTransaction.h"
#include "common/files/FileOperations.h"
#include "common/richtext/KeptGroups.h"
#include "common/richtext/RtfClipboard.h"
#include "common/richtext/RtfFiles.h"
#include "common/richtext/RtfWriter.h"
#include "common/text/NumberFormat.h"
#include "common/text/PathNames.h"
#include "common/ui/DateBox.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Sounds.h"
#include "common/ui/ToolBars.h"
#include "platform/Services.h"
#include "utility/frame/DocumentBox.h"
#include "utility/editors/lostParts.h"
#include "utility/editors/rtfEditRules.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSaveFile>
#include <QTabBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

namespace utility {

using Prompts = platform::Prompts;

namespace {

constexpr ui::OleColor kEditingListColour = 12632256;  // red, green and blue 192

}  // namespace

// Edit in place: the text box of the document shown, or the cells of a list. A
// document the window shows in its box goes to its own program instead, and the window
// stays in view mode.
void FormNotes::editInPlace()
{
    if (m_listExpanded)
        CmdExp_Click();
    // Only a document that was read can be written back. A text's save writes its row
    // in the register too, which cannot be while the register is only read.
    if (rtfText->isVisible() && !m_textPath.isEmpty()) {
        if (refusedForDatabase())
            return;
        rtfText->setEnabled(true);
        rtfText->setReadOnly(false);
    } else if (GridList->isVisible() && !m_listPath.isEmpty()) {
        GridList->setEditable(ui::FlexGridData::flexEDKbdMouse);
    } else {
        if (OLE1->isVisible())
            OLE1->openExternally();
        return;
    }
    m_inPlaceEditing = true;
    SSActiveTabs2->setCurrentIndex(0);
    SSActiveTabs2_TabClick(1);
    SSActiveTabs2->setEnabled(false);
    SSCommand1->show();
    SSCommand2->show();
    SSCommand1->raise();
    SSCommand2->raise();
    setListColours(kEditingListColour, kEditingListColour);
    beginTextEntry();
    LblMode->setText(QStringLiteral("Edit Mode"));
    if (!m_simpleMode)
        SetEditModeTools();
    else
        SetTextEditModeTools();
    CmdKey_Click();
    SSActiveToolBars1->setToolShown(QStringLiteral("Search1"), false);
    SSActiveToolBars1->setToolShown(QStringLiteral("Send"), false);
    SSActiveToolBars3->setToolVisible(QStringLiteral("Autotext"), true);
    SSActiveToolBars1->setToolShown(QStringLiteral("Id_Newfont"), true);
}

// What the box or the list shows now is the start: Cancel shows it again, and what is
// changed from it is asked about on every way out.
void FormNotes::beginTextEntry()
{
    const QString name = QFileInfo(GridList->isVisible() ? m_listPath : m_textPath).fileName();
    m_textEntry.setQuestion(QStringLiteral("Save the changes to \"%1\"?").arg(name), QStringLiteral("Olvane Note Book"));
    m_textEntry.begin(ui::EntrySession::Mode::Document);
}

void FormNotes::SetViewModeTools()
{
    enableTool(QStringLiteral("Date"), false);
    enableTool(QStringLiteral("Time"), false);
    showTool(QStringLiteral("RtAlign"), false);
    for (const char *id : {"AlignLeft", "AlignCenter", "AlignRight"})
        showOnBand(QString::fromLatin1(id), false);
    for (const char *id : {"Cut", "copy", "paste"})
        showTool(QString::fromLatin1(id), false);
    for (const char *id : {"ID_Font", "Font", "Bullet", "Drag", "Strikeout", "ID_FontSize", "Id_Newfont", "ID_Speling",
                           "InsertD"})
        showOnBand(QString::fromLatin1(id), false);
    // The colour tools stand on the band beside the font tools, for editing only.
    showTool(QStringLiteral("Color"), false);
    showTool(QStringLiteral("ID_Back"), false);
}

void FormNotes::SetEditModeTools()
{
    enableTool(QStringLiteral("Date"), true);
    enableTool(QStringLiteral("Time"), true);
    showTool(QStringLiteral("RtAlign"), true);
    for (const char *id : {"AlignLeft", "AlignCenter", "AlignRight"})
        showOnBand(QString::fromLatin1(id), true);
    for (const char *id : {"Cut", "copy", "paste"})
        showTool(QString::fromLatin1(id), true);
    for (const char *id : {"ID_Font", "Font", "Bullet", "Drag", "Strikeout"})
        showOnBand(QString::fromLatin1(id), true);
    for (const char *id : {"RtAlign", "AlignLeft", "AlignCenter", "AlignRight", "ID_Back"})
        showTool(QString::fromLatin1(id), true);
    showOnBand(QStringLiteral("ID_FontSize"), true);
    showTool(QStringLiteral("Color"), true);
    showOnBand(QStringLiteral("ID_Speling"), true);
    showOnBand(QStringLiteral("InsertD"), true);
}

void FormNotes::SetTextEditModeTools()
{
    enableTool(QStringLiteral("Date"), false);
    enableTool(QStringLiteral("Time"), false);
    for (const char *id : {"color", "bold"})
        showTool(QString::fromLatin1(id), true);
    for (const char *id : {"AlignLeft", "AlignCenter", "AlignRight"})
        showTool(QString::fromLatin1(id), false);
    for (const char *id : {"Cut", "copy", "paste"})
        showTool(QString::fromLatin1(id), true);
    for (const char *id : {"ID_Font", "Font", "RtAlign", "ID_Back", "ID_FontSize", "ID_Speling"})
        showTool(QString::fromLatin1(id), false);
}

void FormNotes::fontComboChanged(const QString &id)
{
    if (rtfText->isReadOnly())
        return;
    QTextCharFormat format;
    if (id.compare(QLatin1String("ID_Font"), Qt::CaseInsensitive) == 0) {
        format.setFontFamilies({SSActiveToolBars1->comboText(QStringLiteral("ID_Font"))});
    } else if (id.compare(QLatin1String("ID_FontSize"), Qt::CaseInsensitive) == 0) {
        const std::optional<double> size = text::typedNumber(SSActiveToolBars1->comboText(QStringLiteral("ID_FontSize")));
        if (!size || *size <= 0)
            return;
        format.setFontPointSize(*size);
    } else {
        return;
    }
    rtfText->mergeCurrentCharFormat(format);
}

// Writes the document in the kind it was read in, then its register row. A write that
// fails says so and leaves the window in edit mode with the text.
void FormNotes::SSCommand1_Click()
{
    auto &prompts = platform::services().prompts();
    if (rtfText->isVisible() && !m_textPath.isEmpty()) {
        if (refusedForDatabase())
            return;
        QString copy;
        switch (saveOverLostParts(&copy)) {
        case utility::LostParts::GoBack:
            return;
        case utility::LostParts::SavedCopy: {
            // The work is in the new file, a document of the notebook as the one it came
            // from; that document stays as it is stored.
            const QString from = m_textPath;
            m_textEntry.cancel();
            const db::Written registered = db::inOneTransaction(NotesDb->sql(), [&] {
                if (const db::Written copied = utility::copyRowToPath(NotesDb->sql(), from, copy); !copied)
                    return copied;
                return utility::renameRowsOfPath(NotesDb->sql(), copy, copy,
                                                  text::StripExtension(text::GetFileName(copy)));
            });
            reloadListKeepingDocument();
            if (!registered) {
                prompts.inform(QStringLiteral("\"%1\" was saved, but it could not be added to the notebook.\n\n")
                                       .arg(QFileInfo(copy).fileName())
                                   + registered.message(),
                               QString(), Prompts::Icon::Exclamation);
                return;
            }
            ui::playActionSound(ui::ActionSound::Save);
            prompts.inform(QStringLiteral("The document was saved as \"%1\".").arg(QFileInfo(copy).fileName()), QString(),
                           Prompts::Icon::Information);
            return;
        }
        case utility::LostParts::SaveOver:
            break;
        }
        if (!writeTextDocument())
            return;
        // The file holds the text now; where its row cannot follow, the window stays in
        // edit mode, so that the same Save writes both.
        if (const db::Written recorded = utility::saveTextRecord(
                NotesDb->sql(), m_textPath, platform::services().process().today(), m_textBack,
                QString::fromLatin1(richtext::RtfWriter::write(*rtfText->document())));
            !recorded) {
            prompts.inform(QStringLiteral("\"%1\" was written, but its record in the notebook could not be brought up "
                                          "to date, so the notebook is still editing it.\n\n")
                                   .arg(QFileInfo(m_textPath).fileName())
                               + recorded.message(),
                           QString(), Prompts::Icon::Exclamation);
            return;
        }
        rtfText->document()->setModified(false);
    } else if (GridList->isVisible() && !m_listPath.isEmpty()) {
        if (!GridList->SaveGrid(m_listPath)) {
            prompts.inform(QStringLiteral("\"%1\" could not be saved.").arg(QFileInfo(m_listPath).fileName()), QString(),
                           Prompts::Icon::Exclamation);
            return;
        }
    }
    leaveEditMode();
    ui::playActionSound(ui::ActionSound::Save);
    reloadListKeepingDocument();
}

// Rich text as RTF; plain text in its own encoding and line ends, or, where the
// encoding has no letters for some of the text and the user agrees, in UTF-8. False
// when nothing was written (a failure has been said).
bool FormNotes::writeTextDocument()
{
    auto &prompts = platform::services().prompts();
    const QString name = QFileInfo(m_textPath).fileName();
    if (m_textKind == TextKind::RichText) {
        QString error;
        if (!richtext::saveRtfFile(m_textPath, *rtfText->document(), &error)) {
            prompts.inform(QStringLiteral("\"%1\" could not be saved: %2").arg(name, error), QString(),
                           Prompts::Icon::Exclamation);
            return false;
        }
        // What could not be kept is gone from the file now.
        richtext::setLostParts(rtfText->document(), {});
        return true;
    }
    // The text as typed: line breaks of either kind end a line, and no space is put for
    // another.
    QString text = rtfText->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.remove(QChar::ObjectReplacementCharacter);
    std::optional<QByteArray> bytes = utility::writePlainText(text, m_textForm);
    if (!bytes) {
        if (!prompts.askYesNo(QStringLiteral("\"%1\" is written in %2, which has no letters for some of the text. Save "
                                             "it in UTF-8 instead?")
                                  .arg(name, utility::encodingName(m_textForm.encoding)),
                              QString(), Prompts::Icon::Question, 1))
            return false;
        m_textForm.encoding = utility::TextForm::Encoding::Utf8;
        bytes = utility::writePlainText(text, m_textForm);
    }
    QSaveFile file(m_textPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.commit()) {
        prompts.inform(QStringLiteral("\"%1\" could not be saved: %2").arg(name, file.errorString()), QString(),
                       Prompts::Icon::Exclamation);
        return false;
    }
    return true;
}

// A plain text note holds no parts the text box could not keep.
utility::LostParts FormNotes::saveOverLostParts(QString *savedCopy)
{
    if (m_textKind != TextKind::RichText)
        return utility::LostParts::SaveOver;
    return utility::askBeforeLosingParts(*rtfText->document(), m_textPath, QString(), savedCopy);
}

// Cancel's steps back to view mode, once the entry shows what it showed at the start.
void FormNotes::SSCommand2_Click()
{
    leaveEditMode();
}

void FormNotes::leaveEditMode()
{
    m_textEntry.end();
    SetViewModeTools();
    SSCommand1->hide();
    SSCommand2->hide();
    m_inPlaceEditing = false;
    LblMode->setText(QStringLiteral("View Mode"));
    SSActiveTabs2->setEnabled(true);
    SSActiveToolBars1->setToolShown(QStringLiteral("Search1"), true);
    SSActiveToolBars1->setToolShown(QStringLiteral("Send"), true);
    SSActiveToolBars3->setToolVisible(QStringLiteral("Autotext"), false);
    rtfText->setReadOnly(true);
    GridList->setEditable(ui::FlexGridData::flexEDNone);
    SSFrame2->hide();
    viewModeListColours();
    hideWordList();
}

// Whatever reloads the list or the document shown, or switches what the panel shows.
QList<QObject *> FormNotes::listReloaders() const
{
    ui::ToolBars *bar = SSActiveToolBars1;
    QList<QObject *> controls{cmdRef,    CmdRefresh, Command2,     CmdExp,     ssTab1,      Notes,   SSActiveTabs1,
                              cmdFilter, SSCommand3, CmdCntSearch, txtFind,    CmdRemove,   CmdScan, SSCommand6,
                              FrmTbar};
    controls << bar->tool(QStringLiteral("ID_DelDoc"));
    for (const char *id : {"ID_Simple", "ID_Details", "Search1"})
        controls << bar->bandButton(QLatin1String(id));
    for (const char *id : {"ID_Simple", "ID_Details", "Search1", "Search11", "StDocname", "StbyCat", "StDatewise",
                           "ViewContent"})
        controls << bar->tool(QLatin1String(id));
    return controls;
}

void FormNotes::setUpEntries()
{
    ui::ToolBars *bar = SSActiveToolBars1;
    const QList<QObject *> editCommands{bar->tool(QStringLiteral("New")), bar->tool(QStringLiteral("EditDocuments")),
                                        bar->tool(QStringLiteral("EditGriidList")),
                                        SSActiveToolBars3->tool(QStringLiteral("Edit"))};

    // The text box, or a list's cells: the list's texts are its value.
    ui::EntrySession::Setup text;
    text.entry = {rtfText, GridList};
    const auto listTexts = [this] {
        QVariantList rows;
        for (int r = 0; r < GridList->Rows(); ++r) {
            QStringList texts;
            for (int c = 0; c < GridList->Cols(); ++c)
                texts << GridList->TextMatrix(r, c);
            rows << texts;
        }
        return QVariant(rows);
    };
    const auto showListTexts = [this](const QVariant &value) {
        const QVariantList rows = value.toList();
        for (int r = 0; r < std::min(int(rows.size()), GridList->Rows()); ++r) {
            const QStringList texts = rows[r].toStringList();
            for (int c = 0; c < std::min(int(texts.size()), GridList->Cols()); ++c)
                if (GridList->TextMatrix(r, c) != texts[c])
                    GridList->setTextMatrix(r, c, texts[c]);
        }
    };
    text.customValues = {{GridList, listTexts, showListTexts}};
    text.saveButton = SSCommand1;
    text.cancelButton = SSCommand2;
    // Cancel, or Discard through the guard (which puts the stored text back and leaves
    // the entry open): editing ends.
    text.afterCancel = [this] {
        m_textEntry.end();
        SSCommand2_Click();
    };
    // The question names the document: it is worded as each edit begins.
    text.guarded = listReloaders();
    text.guardedKeys = {Qt::Key_F4, Qt::Key_F5};
    text.locked = QList<QObject *>{tvwdb, grid1, SSActiveTabs3} + editCommands;
    m_textEntry.setUp(text);

    ui::EntrySession::Setup properties;
    properties.entry = {Frame3};
    // Filled by the document view and the tree; nobody types there.
    properties.leftOut = {Text3, TxtDate, TxtMdate, TxtPath1, TxtType1, TxtCat, TxtDocName};
    properties.customValues = {{dtpDueDate, [this] { return QVariant(dtpDueDate->value()); },
                                [this](const QVariant &value) { dtpDueDate->setValue(value.toDate()); }}};
    properties.saveButton = CmdSave;
    properties.cancelButton = CmdCancel;
    properties.afterCancel = [this] {
        m_propertyEntry.end();
        CmdCancel_Click();
    };
    properties.question = QStringLiteral("Save the changes to the document's properties?");
    properties.title = QStringLiteral("Olvane Note Book");
    properties.guarded = listReloaders() + QList<QObject *>{grid1, tvwdb, SSActiveTabs3, SSActiveTabs2} + editCommands;
    properties.guardedKeys = {Qt::Key_F4, Qt::Key_F5};
    properties.locked = {CmdEdit};
    m_propertyEntry.setUp(properties);
}

bool FormNotes::rtfTextEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Space)
            m_textAtKeyDown = rtfText->toPlainText();
        // Typing reaches only a box being edited.
        if (!m_inPlaceEditing || rtfText->isReadOnly())
            return false;
        switch (utility::classifyTypedKey(key->key(), key->modifiers(), key->text())) {
        case utility::TypedKey::Break:
            m_typedWord.clear();
            break;
        case utility::TypedKey::Add:
            m_typedWord += key->text();
            break;
        case utility::TypedKey::Autotext: {
            // The full stop is typed; the word chosen for it takes its place and the
            // typed beginning's.
            QTextCursor cursor = rtfText->textCursor();
            cursor.insertText(QStringLiteral("."));
            rtfText->setTextCursor(cursor);
            m_autotextEnd = cursor.position();
            m_autotextStart = std::max(0, m_autotextEnd - 1 - int(m_typedWord.size()));
            autotextLookup(true);
            return true;
        }
        case utility::TypedKey::Ignore:
            break;
        }
        return false;
    }
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton && LblMode->text() == QLatin1String("Edit Mode")) {
            SSActiveToolBars1->popupMenu(QStringLiteral("RtfMenu"), mouse->globalPosition().toPoint());
            return true;
        }
        return false;
    }
    case QEvent::MouseMove:
        clipboardToolStates();
        return false;
    case QEvent::MouseButtonDblClick:
        if (QTreeWidgetItem *item = tvwdb->currentItem();
            item && utility::hasExtension(item->text(0), QLatin1String("rtf"))) {
            SSCommand1->show();
            SSCommand2->show();
            rtfText->setReadOnly(true);
            // Save and Cancel stand as in editing, with the tree and the list locked.
            if (!m_textEntry.isOpen())
                beginTextEntry();
        }
        return false;
    default:
        return false;
    }
}

void FormNotes::clipboardToolStates()
{
    const bool selected = rtfText->textCursor().hasSelection();
    enableTool(QStringLiteral("copy"), selected);
    enableTool(QStringLiteral("cut"), selected);
    const QMimeData *data = QApplication::clipboard()->mimeData();
    enableTool(QStringLiteral("paste"), data && (data->hasText() || data->hasFormat(QStringLiteral("text/rtf"))));
}

void FormNotes::rtfText_SelChange()
{
    const QTextCursor cursor = rtfText->textCursor();
    // A selection is bold only where all of it is.
    const auto whole = [&](auto test) {
        if (!cursor.hasSelection())
            return test(rtfText->currentCharFormat());
        QTextCursor probe(rtfText->document());
        for (int pos = cursor.selectionStart() + 1; pos <= cursor.selectionEnd(); ++pos) {
            probe.setPosition(pos);
            if (!test(probe.charFormat()))
                return false;
        }
        return true;
    };
    ui::ToolBars *bar = SSActiveToolBars1;
    bar->setToolState(QStringLiteral("bold"), whole([](const QTextCharFormat &f) { return f.fontWeight() > QFont::Normal; }));
    bar->setToolState(QStringLiteral("italic"), whole([](const QTextCharFormat &f) { return f.fontItalic(); }));
    bar->setToolState(QStringLiteral("underline"), whole([](const QTextCharFormat &f) { return f.fontUnderline(); }));
    // Left or right where every paragraph of the selection is; centred otherwise.
    Qt::Alignment common;
    bool mixed = false;
    QTextBlock block = rtfText->document()->findBlock(cursor.selectionStart());
    const QTextBlock last = rtfText->document()->findBlock(cursor.selectionEnd());
    for (bool first = true; block.isValid(); block = block.next(), first = false) {
        const Qt::Alignment a = QStyle::visualAlignment(Qt::LeftToRight, block.blockFormat().alignment()) & Qt::AlignHorizontal_Mask;
        if (first)
            common = a;
        else if (a != common)
            mixed = true;
        if (block == last)
            break;
    }
    const QString pressed = mixed || !(common & (Qt::AlignLeft | Qt::AlignRight))
                                ? QStringLiteral("AlignCenter")
                                : common & Qt::AlignRight ? QStringLiteral("AlignRight") : QStringLiteral("AlignLeft");
    for (const char *id : {"AlignLeft", "AlignCenter", "AlignRight"})
        bar->setToolState(QString::fromLatin1(id), pressed == QLatin1String(id) ? 1 : 0);
}

void FormNotes::EditCopy()
{
    const QTextCursor cursor = rtfText->textCursor();
    if (!cursor.hasSelection())
        return;
    if (QMimeData *data = richtext::selectionMimeData(cursor))
        QApplication::clipboard()->setMimeData(data);
}

void FormNotes::EditCut()
{
    QTextCursor cursor = rtfText->textCursor();
    if (!cursor.hasSelection() || rtfText->isReadOnly())
        return;
    QApplication::clipboard()->clear();
    EditCopy();
    cursor.removeSelectedText();
}

void FormNotes::EditPaste()
{
    if (rtfText->isReadOnly())
        return;
    QTextCursor cursor = rtfText->textCursor();
    richtext::pasteMimeData(QApplication::clipboard()->mimeData(), cursor);
    rtfText->setTextCursor(cursor);
}

}  // namespace utility
