// The sticker pages: the editor of a named sticker's rich text with its formatting,
// clipboard and print tools, its Save and Cancel, and the sheets it prints on.
#include "Combine.h"

#include "common/db/Recordset.h"
#include "common/report/Paginate.h"
#include "common/report/ReportData.h"
#include "common/report/ReportViewer.h"
#include "common/richtext/RtfClipboard.h"
#include "common/richtext/RtfReader.h"
#include "common/richtext/RtfWriter.h"
#include "common/ui/EntrySession.h"
#include "common/ui/Icons.h"
#include "common/ui/KeyPressFilter.h"
#include "common/ui/OleColor.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QSqlQuery>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolButton>

namespace launcher {

namespace {

// The label is a child of the page, so the page deletes it and a caller may ignore the returned
// pointer. The bold font starts as a copy of the label's own, which keeps its family and size.
QLabel *caption(QWidget *page, const QString &text, const QRect &at)
{
    auto *l = new QLabel(text, page);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    l->setGeometry(at);
    return l;
}

}  // namespace

// The parts are made in the order they depend on each other: fields and tool bar first, then Save
// and Cancel, then the entry session that is handed both. The bar starts disabled and the buttons
// hidden; the session's opened and closed signals switch them afterwards, together with the lock
// on the fields.
void Combine::buildStickerPage()
{
    QWidget *page = SSActiveTabPanel4;
    caption(page, QStringLiteral("Name"), ui::twipsRect(300, 345, 1200, 300));
    TxtName = new QLineEdit(page);
    TxtName->setObjectName(QStringLiteral("TxtName"));
    TxtName->setFrame(false);
    TxtName->setGeometry(ui::twipsRect(1500, 300, 5400, 390));
    ui::setKeyPressFilter(TxtName, ui::apostropheRule());

    caption(page, QStringLiteral("Sticker"), ui::twipsRect(300, 900, 1200, 300));
    caption(page, QStringLiteral("Contents"), ui::twipsRect(300, 1200, 1200, 300));
    Toolbar2 = new ui::ToolBars(QStringLiteral("Toolbar2"), page);
    Toolbar2->setIconSize(QSize(16, 16));
    Toolbar2->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Toolbar2->setMovable(false);
    Toolbar2->setGeometry(ui::twipsRect(1500, 840, 9300, 480));
    // The key is passed on as the tool's id and its texts, and Toolbar2_ButtonClick and
    // showFormatState compare against the same strings, so a key changed here must change there
    // too. A null icon name picks colourIcon(), and state asks for a tool that can stay pressed,
    // such as Bold.
    const auto tool = [this](const char *key, const char *icon, bool state = false) {
        const QString id = QLatin1String(key);
        const QIcon picture = icon ? ui::themeIcon(QLatin1String(icon)) : colourIcon();
        QAction *a = state ? Toolbar2->addStateTool(id, id, picture, id) : Toolbar2->addTool(id, id, picture, id);
        // A tool whose picture the desktop lacks shows its name.
        if (a->icon().isNull())
            if (auto *button = qobject_cast<QToolButton *>(Toolbar2->widgetForAction(a)))
                button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    };
    tool("Color", nullptr);
    Toolbar2->addSeparator();
    tool("Print", "document-print");
    Toolbar2->addSeparator();
    tool("Bold", "format-text-bold", true);
    tool("Italic", "format-text-italic", true);
    tool("Underline", "format-text-underline", true);
    Toolbar2->addSeparator();
    tool("Align Left", "format-justify-left", true);
    tool("Center", "format-justify-center", true);
    tool("Align Right", "format-justify-right", true);
    Toolbar2->addSeparator();
    tool("Cut", "edit-cut");
    tool("Copy", "edit-copy");
    tool("Paste", "edit-paste");
    Toolbar2->addSeparator();
    tool("Font", "preferences-desktop-font");
    connect(Toolbar2, &ui::ToolBars::toolClick, this, &Combine::Toolbar2_ButtonClick);
    // Nothing to format until an add or edit opens the page.
    Toolbar2->setEnabled(false);

    RTF1 = new QTextEdit(page);
    RTF1->setObjectName(QStringLiteral("RTF1"));
    RTF1->setAcceptRichText(true);
    RTF1->setGeometry(ui::twipsRect(1500, 1380, 9300, 5700));
    ui::setKeyPressFilter(RTF1, ui::apostropheRule());
    // A cursor move may land in text of another format, so the pressed tools are worked out again
    // from the new place.
    connect(RTF1, &QTextEdit::cursorPositionChanged, this, &Combine::showFormatState);

    cmdsave1 = pageButton(page, "cmdsave1", QStringLiteral("document-save"), QStringLiteral("Save"),
                          ui::twipsRect(1500, 7260, 1300, 480));
    cmdsave1->setText(QStringLiteral("Save"));
    cmdcancel1 = pageButton(page, "cmdcancel1", QStringLiteral("dialog-cancel"), QStringLiteral("Cancel"),
                            ui::twipsRect(2900, 7260, 1300, 480));
    cmdcancel1->setText(QStringLiteral("Cancel"));
    cmdsave1->hide();
    cmdcancel1->hide();
    Mirrin2 = colourControl(page, "Mirrin2");
    connect(cmdsave1, &QPushButton::clicked, this, &Combine::cmdsave1_Click);

    // The session takes the shared setup, with the entry fields and the two buttons replaced by
    // those of this page.
    ui::EntrySession::Setup setup = entrySetup();
    setup.entry = {TxtName, RTF1};
    setup.saveButton = cmdsave1;
    setup.cancelButton = cmdcancel1;
    m_stickerEntry = new ui::EntrySession(this, setup);
    // Unlocking the fields and enabling the bar belong together. Read-only stops typing in a
    // QTextEdit but not changes made by code, so an enabled bar over locked fields would still let
    // Bold or Center alter the text.
    connect(m_stickerEntry, &ui::EntrySession::opened, this, [this] {
        cmdsave1->show();
        cmdcancel1->show();
        UnlockStickerFields();
        Toolbar2->setEnabled(true);
    });
    // The counterpart of opened. It also empties EntryMode, so no mode of the ended entry is left
    // behind.
    connect(m_stickerEntry, &ui::EntrySession::closed, this, [this] {
        m_state.EntryMode.clear();
        LockStickerFields();
        cmdsave1->hide();
        cmdcancel1->hide();
        Toolbar2->setEnabled(false);
    });
}

// Read-only rather than disabled: the text can still be scrolled and selected while no entry is
// open.
void Combine::LockStickerFields()
{
    TxtName->setReadOnly(true);
    RTF1->setReadOnly(true);
}

void Combine::UnlockStickerFields()
{
    TxtName->setReadOnly(false);
    RTF1->setReadOnly(false);
}

// Shows the sticker of the current list item and remembers its name in ShownSticker, which
// SaveStickerEdits later keeps in step with a rename. The list may have no current item, as after
// such a save, and then the page stays as it is.
void Combine::List3_Click()
{
    const QListWidgetItem *chosen = List3->currentItem();
    if (!chosen)
        return;
    m_state.ShownSticker = chosen->text();
    // A closed database gives the same empty optional as a name without rows, so both end in an
    // empty page under the chosen name.
    const std::optional<QByteArray> rtf =
        LabelDb ? stickerText(LabelDb->sql(), m_state.ShownSticker) : std::optional<QByteArray>();
    // A name whose rows are gone shows an empty page.
    RTF1->clear();
    if (rtf)
        richtext::RtfReader().read(*rtf, RTF1->document());
    TxtName->setText(chosen->text());
}

void Combine::addStickerTool()
{
    // A new sticker starts with an empty name and an empty, plain page: emptied, the box
    // would keep the format of the text it showed for what is typed next.
    m_stickerEntry->begin(ui::EntrySession::Mode::Add, [this] { RTF1->setCurrentCharFormat(QTextCharFormat()); });
    // Emptying a page that was already empty moves no cursor, so cursorPositionChanged cannot be
    // relied on to reset the tools here.
    showFormatState();
    TxtName->setFocus();
}

// The list can be older than the table, so the name is looked up again before the session opens. A
// sticker deleted in the meantime gives the message instead of an edit with no rows to write to.
void Combine::editStickerTool()
{
    const QListWidgetItem *chosen = List3->currentItem();
    // In a QListWidget the current item need not be selected, for instance after clearSelection().
    // Only a selected one gives its name.
    const QString name = chosen && chosen->isSelected() ? chosen->text() : QString();
    if (!chosen || !LabelDb || !stickerExists(LabelDb->sql(), name)) {
        platform::services().prompts().inform(QStringLiteral("There are no records to edit"),
                                              QStringLiteral("Olvane Hobbies Label Maker"),
                                              platform::Prompts::Icon::Information);
        return;
    }
    // The save writes into this sticker: no other can be shown until the edit ends.
    m_editedSticker = name;
    m_stickerEntry->begin(ui::EntrySession::Mode::Edit);
    RTF1->setFocus();
}

// Checks first, then one write chosen by the session's mode, then the end of the session. Each
// check or failed write returns before end(), so the entry stays open with its typing and the user
// can try again.
void Combine::cmdsave1_Click()
{
    const ui::EntrySession::Mode mode = m_stickerEntry->mode();
    if (mode != ui::EntrySession::Mode::Edit && mode != ui::EntrySession::Mode::Add)
        return;
    if (!mayWrite())
        return;
    const QString name = TxtName->text();
    // A sticker without a name could be neither chosen nor deleted.
    if (name.isEmpty()) {
        platform::services().prompts().inform(QStringLiteral("Field cannot be null"), QString(),
                                              platform::Prompts::Icon::Information);
        return;
    }
    const QByteArray rtf = richtext::RtfWriter::write(*RTF1->document());
    if (mode == ui::EntrySession::Mode::Edit) {
        // An edit is written under m_editedSticker, the name it was opened with, because TxtName
        // may already hold a new one. The failure message uses the old name for the same reason.
        if (const db::Written written = SaveStickerEdits(rtf); !written) {
            failedWrite(QStringLiteral("The sticker \"%1\" could not be saved.").arg(m_editedSticker), written);
            return;
        }
    } else {
        if (const db::Written written = addSticker(LabelDb->sql(), name, rtf); !written) {
            failedWrite(QStringLiteral("The sticker \"%1\" could not be saved.").arg(name), written);
            return;
        }
        // The list shows a name once however many rows carry it, so adding under a name that is
        // already listed adds no second item.
        if (List3->findItems(name, Qt::MatchExactly).isEmpty())
            List3->addItem(name);
    }
    m_stickerEntry->end();
    RTF1->clear();
    TxtName->clear();
}

// Rewrites the rows first and touches the list only once that has succeeded, so a refused write
// leaves the old name showing. LabelDb is used without a test: cmdsave1_Click calls mayWrite()
// before coming here.
db::Written Combine::SaveStickerEdits(const QByteArray &rtf)
{
    const QString name = TxtName->text();
    const db::Written written = rewriteSticker(LabelDb->sql(), m_editedSticker, name, rtf);
    if (!written)
        return written;
    // The list names the sticker by its new name, once.
    for (QListWidgetItem *old : List3->findItems(m_editedSticker, Qt::MatchExactly))
        delete List3->takeItem(List3->row(old));
    // With an unchanged name the loop above has just removed the item, so it is added back. With a
    // new name that another item already bears, nothing is added.
    if (List3->findItems(name, Qt::MatchExactly).isEmpty())
        List3->addItem(name);
    // Taking the current item out makes Qt choose a neighbour as current. Clearing both current
    // item and selection keeps a sticker nobody clicked from being edited or printed.
    List3->setCurrentItem(nullptr);
    List3->clearSelection();
    if (m_state.ShownSticker == m_editedSticker)
        m_state.ShownSticker = name;
    return written;
}

// Sets the state tools from the format at the cursor. It runs on cursor moves, after each tool
// click and at the start of an add.
void Combine::showFormatState()
{
    const QTextCharFormat format = RTF1->currentCharFormat();
    // Any weight above Normal counts as bold: a demi-bold 600 shows the tool pressed, a 400 does
    // not. The Bold tool uses the same test to decide which way to switch.
    Toolbar2->setToolState(QStringLiteral("Bold"), format.fontWeight() > QFont::Normal);
    Toolbar2->setToolState(QStringLiteral("Italic"), format.fontItalic());
    Toolbar2->setToolState(QStringLiteral("Underline"), format.fontUnderline());
    // AlignAbsolute is part of Qt's horizontal mask, so it has to be removed separately. Left set
    // by the tool is AlignLeft with AlignAbsolute, 0x11, and becomes 0x01, which equals AlignLeft.
    // Justified text matches none of the three tools.
    const Qt::Alignment align = RTF1->alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
    Toolbar2->setToolState(QStringLiteral("Align Left"), align == Qt::AlignLeft || align == Qt::AlignLeading);
    Toolbar2->setToolState(QStringLiteral("Center"), align == Qt::AlignHCenter);
    Toolbar2->setToolState(QStringLiteral("Align Right"), align == Qt::AlignRight || align == Qt::AlignTrailing);
}

void Combine::Toolbar2_ButtonClick(const QString &key)
{
    // A tool that cannot be pressed acts by no other path either.
    if (!Toolbar2->isEnabled())
        return;
    // This is a copy of the editor's cursor. Changes made through it reach the document, but the
    // visible cursor moves to its position only through setTextCursor.
    QTextCursor cursor = RTF1->textCursor();
    // Merging changes only the properties set in the given format, so making a selection bold
    // keeps its colours and sizes. Without a selection the format applies to what is typed next.
    const auto merge = [this](const QTextCharFormat &format) { RTF1->mergeCurrentCharFormat(format); };
    if (key == QLatin1String("Bold")) {
        QTextCharFormat f;
        f.setFontWeight(RTF1->currentCharFormat().fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
        merge(f);
    } else if (key == QLatin1String("Italic")) {
        QTextCharFormat f;
        f.setFontItalic(!RTF1->currentCharFormat().fontItalic());
        merge(f);
    } else if (key == QLatin1String("Underline")) {
        QTextCharFormat f;
        f.setFontUnderline(!RTF1->currentCharFormat().fontUnderline());
        merge(f);
    } else if (key == QLatin1String("Align Left")) {
        // AlignAbsolute keeps left as left in a right-to-left paragraph, where Qt would otherwise
        // swap the two sides. Align Right carries it for the same reason.
        RTF1->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    } else if (key == QLatin1String("Center")) {
        RTF1->setAlignment(Qt::AlignHCenter);
    } else if (key == QLatin1String("Align Right")) {
        RTF1->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    } else if (key == QLatin1String("Color")) {
        ui::OleColor chosen = 0;
        if (pickColour(Mirrin2, chosen)) {
            QTextCharFormat f;
            f.setForeground(ui::colorFromOle(chosen));
            merge(f);
        }
    } else if (key == QLatin1String("Font")) {
        // The picker is called by name and its answer is read from properties. A missing control,
        // a failed call or a false UpdateFont leaves the text unchanged.
        if (Mirrin2 && QMetaObject::invokeMethod(Mirrin2, "ShowFontPicker") && Mirrin2->property("UpdateFont").toBool()) {
            QTextCharFormat f;
            f.setFontFamilies({Mirrin2->property("FontName").toString()});
            // A size of 0 or less is not applied: the text takes the new family and keeps the size
            // it had.
            const int size = Mirrin2->property("FontSize").toInt();
            if (size > 0)
                f.setFontPointSize(size);
            merge(f);
        }
    } else if (key == QLatin1String("Cut") || key == QLatin1String("Copy")) {
        // A null result leaves the clipboard as it was. Otherwise the clipboard takes ownership of
        // the data, so it must not be deleted here, and the text is removed only after it has been
        // handed over.
        if (QMimeData *data = richtext::selectionMimeData(cursor)) {
            QApplication::clipboard()->setMimeData(data);
            if (key == QLatin1String("Cut") && !RTF1->isReadOnly())
                cursor.removeSelectedText();
        }
    } else if (key == QLatin1String("Paste")) {
        // Rich text where the clipboard has some, else its plain text; with no text
        // there the selection stays.
        if (!RTF1->isReadOnly()) {
            richtext::pasteMimeData(QApplication::clipboard()->mimeData(), cursor);
            RTF1->setTextCursor(cursor);
        }
    } else if (key == QLatin1String("Print")) {
        printSticker();
    }
    // Formatting in place moves no cursor, so the tools are refreshed by hand. The focus returns
    // to the editor so that typing can go on.
    showFormatState();
    RTF1->setFocus();
}

// Prints the selection if there is one, else the whole text. A refused printer choice ends it
// without a message; an error state after printing is reported.
void Combine::printSticker()
{
    QPrinter printer;
    printer.setDocName(TxtName->text().isEmpty() ? QStringLiteral("Sticker") : TxtName->text());
    if (!platform::services().prompts().choosePrinter(printer))
        return;
    const QTextCursor cursor = RTF1->textCursor();
    if (cursor.hasSelection()) {
        // print() works on a whole document, so the selected fragment is copied into a temporary
        // one.
        QTextDocument part;
        QTextCursor(&part).insertFragment(cursor.selection());
        part.print(&printer);
    } else {
        RTF1->document()->print(&printer);
    }
    if (printer.printerState() == QPrinter::Error)
        failed(QStringLiteral("The sticker could not be printed."));
}

void Combine::buildSheetPage()
{
    QWidget *page = SSActiveTabPanel5;
    caption(page, QStringLiteral("Label Size"), ui::twipsRect(150, 150, 2400, 300));
    sheetButtons = new QButtonGroup(this);
    sheetButtons->setExclusive(true);
    // Each button carries its own sheet in the connection, so the numbers in the object names play
    // no part: Option4N prints 24 and Option6N prints 16. A click on the button already checked
    // still builds, which picks up a sticker chosen since.
    const auto option = [this, page](const char *name, const QString &text, int top, StickerSheet sheet) {
        auto *b = new QPushButton(text, page);
        b->setObjectName(QLatin1String(name));
        b->setCheckable(true);
        b->setAutoDefault(false);
        b->setGeometry(ui::twipsRect(150, top, 2400, 480));
        sheetButtons->addButton(b);
        connect(b, &QPushButton::clicked, this, [this, sheet] { buildSheet(sheet); });
        return b;
    };
    Option1N = option("Option1N", QStringLiteral("4 Sticker"), 540, StickerSheet::Four);
    Option2N = option("Option2N", QStringLiteral("8 Sticker"), 1110, StickerSheet::Eight);
    Option3N = option("Option3N", QStringLiteral("12 Sticker"), 1680, StickerSheet::Twelve);
    Option6N = option("Option6N", QStringLiteral("16 Sticker"), 2250, StickerSheet::Sixteen);
    Option5N = option("Option5N", QStringLiteral("20 Sticker"), 2820, StickerSheet::Twenty);
    Option4N = option("Option4N", QStringLiteral("24 Sticker"), 3390, StickerSheet::TwentyFour);
    // setChecked() does not emit clicked, so this marks the first size without building a sheet.
    Option1N->setChecked(true);

    ARV1 = new report::ReportViewer(page);
    ARV1->setObjectName(QStringLiteral("ARV1"));
    ARV1->setGeometry(ui::twipsRect(2700, 60, 8200, 8200));
}

// Gathers the options and the chosen sticker's rows, lays them out and shows the pages. The size
// buttons are off meanwhile; there is no return between the two loops, and one added later would
// leave them disabled.
void Combine::buildSheet(StickerSheet sheet)
{
    const QList<QAbstractButton *> options = sheetButtons->buttons();
    for (QAbstractButton *b : options)
        b->setEnabled(false);

    // The sticker chosen in the list at this moment; none: the heading alone.
    const QListWidgetItem *chosen = List3->currentItem();
    const QString name = chosen && chosen->isSelected() ? chosen->text() : QString();
    StickerOptions sticker;
    sticker.sheet = sheet;
    sticker.today = platform::services().process().now().date();
    // Stays empty without a database or when the query fails, and the layout is still paginated
    // and shown.
    report::RecordList rows;
    if (const db::DatabasePtr database = LabelDb) {
        QSqlQuery q(database->sql());
        if (q.prepare(QStringLiteral("SELECT * FROM HB_STICKERS WHERE NAME = ? ORDER BY id"))) {
            q.addBindValue(name);
            if (q.exec())
                rows = report::RecordList::fromQuery(q);
        }
        // Unreadable: day first, the household's usual form.
        const auto flag = db::firstRow(database->sql(), QStringLiteral("Select national from ov_setup"));
        // A missing row or a NULL leaves the national value that StickerOptions starts with.
        if (flag && !flag->value(0).isNull())
            sticker.national = db::asBool(flag->value(0));
    }
    const report::ReportLayout layout = stickerSheet(sticker);
    ARV1->setDocumentName(layout.title);
    ARV1->setDocument(report::paginate(layout, &rows));

    for (QAbstractButton *b : options)
        b->setEnabled(true);
}

}  // namespace launcher
