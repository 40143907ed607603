// The formatting toolbar, its menus and commands, and the two colour combos.
#include "utility/editors/FrmRtfEdit.h"

#include "utility/editors/modPrinting.h"
#include "utility/editors/rtfEditRules.h"
#include "utility/frame/explModule.h"
#include "utility/frame/utilityModule.h"

#include "common/richtext/CodePages.h"
#include "common/richtext/RtfClipboard.h"
#include "common/richtext/RtfFiles.h"
#include "common/text/NumberFormat.h"
#include "common/text/PathNames.h"
#include "common/ui/DesktopOpen.h"
#include "common/ui/EditableCombo.h"
#include "common/ui/Icons.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "components/mirrin/OlvaneFontColorOcx.h"
#include "platform/KeptFiles.h"
#include "platform/Services.h"

#include <QActionGroup>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPixmap>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QUrl>

namespace utility {

using Prompts = platform::Prompts;

namespace {

// The colour is the whole content of a combo entry, since FillColourCombos gives the entries no
// text.
QIcon swatch(ui::OleColor color)
{
    QPixmap pixmap(24, 14);
    pixmap.fill(ui::colorFromOle(color));
    return QIcon(pixmap);
}

// A sub-menu of a drop-down tool's menu, reached by its own ID like a tool's menu.
void addSubMenu(ui::ToolBars *bar, const QString &menuId, const QString &id, const QString &caption)
{
    // The parent menu must have been added to the bar first; without it no sub-menu is made.
    QMenu *parent = bar->menu(menuId);
    if (!parent)
        return;
    QMenu *sub = parent->addMenu(caption);
    // For the ID "Date" the menu is named "Date_menu" and its action "Date". buildToolbar then
    // passes "Date" as the parent of the items it adds, so this call has to come before them.
    sub->setObjectName(id + QLatin1String("_menu"));
    sub->menuAction()->setObjectName(id);
}

// The text of a file read as plain text: UTF-8 where it is, else the Windows code page.
QString plainTextOf(const QByteArray &bytes)
{
    // Stateless makes a multi-byte sequence cut off at the end of the data count as an error,
    // instead of being held back for a next call that never comes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The result must be stored as a QString: decode() returns a proxy that does its work on
    // conversion, and with auto the error check below would run before any decoding. A lone byte
    // E9 followed by a space is an error here, so the whole text is decoded again as code page
    // 1252, where that byte is é.
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    richtext::CodePageDecoder decoder;
    return decoder.decode(bytes, 1252);
}

}  // namespace

// Builds the tools, their menus and the right-click menu, and leads the tool clicks to
// TbarEdit_ToolClick. rtfText1 must exist by now because its context menu signal is connected
// here. The keys given to the tools are the strings that handler compares, so a key changed here
// has to change there as well; captions are free.
void FrmRtfEdit::buildToolbar()
{
    TbarEdit = new ui::ToolBars(QStringLiteral("TbarEdit"), this);
    // The row runs on to the window's edge so that all its tools show by name.
    TbarEdit->setGeometry(ui::twipsRect(1215, 705, 14460, 450));
    TbarEdit->setToolButtonStyle(Qt::ToolButtonTextOnly);
    TbarEdit->setStyleSheet(QStringLiteral("QToolButton { padding: 0px 1px; font-size: 7pt; }"
                                           " QComboBox { font-size: 7pt; }"));
    ui::ToolBars *bar = TbarEdit;
    // For tools that show a state. TbarEdit_ToolClick reads the check mark as what the user wants,
    // so a tool it asks with down() has to be made here.
    const auto stateTool = [bar](const QString &key, const QString &caption, const QString &tip) {
        QAction *a = bar->addTool(key, caption, QIcon(), tip);
        a->setCheckable(true);
        return a;
    };

    bar->addTool(QStringLiteral("Cut"), QStringLiteral("Cut"), ui::themeIcon(QStringLiteral("edit-cut")), QStringLiteral("Cut"));
    bar->addTool(QStringLiteral("Copy"), QStringLiteral("Copy"), ui::themeIcon(QStringLiteral("edit-copy")), QStringLiteral("Copy"));
    bar->addTool(QStringLiteral("Paste"), QStringLiteral("Paste"), ui::themeIcon(QStringLiteral("edit-paste")),
                 QStringLiteral("Paste"));
    bar->addSeparator();
    stateTool(QStringLiteral("Bold"), QStringLiteral("Bold"), QStringLiteral("Bold"));
    stateTool(QStringLiteral("Italic"), QStringLiteral("Italic"), QStringLiteral("Italic"));
    stateTool(QStringLiteral("Underline"), QStringLiteral("Line"), QStringLiteral("Line"));
    bar->addSeparator();
    // Not checkable: toggleStrikeout finds out from the text itself whether to strike or to clear.
    bar->addTool(QStringLiteral("Strikeout"), QStringLiteral("Strikeout"), QIcon(), QStringLiteral("Strikeout"));
    bar->addSeparator();
    // The alignment buttons: at most one is down, and a down one goes up when clicked.
    auto *eff = new QActionGroup(bar);
    eff->setObjectName(QStringLiteral("eff"));
    eff->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    eff->addAction(stateTool(QStringLiteral("AlignLeft"), QStringLiteral("Align Left"), QStringLiteral("Left")));
    eff->addAction(stateTool(QStringLiteral("AlignCenter"), QStringLiteral("Align Centre"), QStringLiteral("Centre")));
    eff->addAction(stateTool(QStringLiteral("AlignRight"), QStringLiteral("Align Right"), QStringLiteral("Right")));
    bar->addSeparator();
    bar->addTool(QStringLiteral("Bullet"), QStringLiteral("Bullet"));
    bar->addSeparator();
    bar->addTool(QStringLiteral("Font"), QStringLiteral("Font"));
    // Both boxes share one construction and one apply function; the key decides which property is
    // set.
    for (const QString &key : {QStringLiteral("Id_Font"), QStringLiteral("Id_FontSize")}) {
        auto *combo = new QComboBox(bar);
        combo->setObjectName(key);
        ui::ListPicks *picks = ui::makeEditable(combo);
        combo->setMinimumContentsLength(key == QLatin1String("Id_Font") ? 8 : 2);
        bar->addWidget(combo);
        // The combo and the key are captured by value because the function runs long after the
        // loop variables are gone. A reference to them would dangle.
        const auto apply = [this, combo, key] {
            QTextCharFormat format;
            if (key == QLatin1String("Id_Font")) {
                format.setFontFamilies({combo->currentText()});
            } else {
                // Text that gives no number, or a size of zero or less, leaves the format as it
                // was.
                const std::optional<double> points = text::typedNumber(combo->currentText());
                if (!points || *points <= 0)
                    return;
                format.setFontPointSize(*points);
            }
            // Merging sets just the one property in the format, so choosing a size keeps bold,
            // colour and font family. It acts on the selection, or on what is typed next when
            // there is none.
            rtfText1->mergeCurrentCharFormat(format);
        };
        connect(picks, &ui::ListPicks::picked, this, apply);
        // A font or size typed counts when Enter asks for it, not on leaving the box.
        connect(combo->lineEdit(), &QLineEdit::returnPressed, this, apply);
    }
    bar->addSeparator();
    bar->addTool(QStringLiteral("Forecolor"), QStringLiteral("Fore"));
    bar->addSeparator();
    bar->addTool(QStringLiteral("Backcolor"), QStringLiteral("Back"));
    bar->addSeparator();

    bar->addMenuTool(QStringLiteral("FindD"), QStringLiteral("Find"));
    // The menu gets an object name different from its tool's key. The items below are still added
    // under the tool's key, FindD.
    bar->menu(QStringLiteral("FindD"))->setObjectName(QStringLiteral("FindM"));
    bar->addMenuItem(QStringLiteral("FindD"), QStringLiteral("Find"), QStringLiteral("Find"));
    // The doubled ampersand shows as one; a single one would be taken as the mark of a shortcut
    // letter.
    bar->addMenuItem(QStringLiteral("FindD"), QStringLiteral("FindReplace"), QStringLiteral("Find && Replace"));
    bar->addSeparator();

    bar->addMenuTool(QStringLiteral("Insert"), QStringLiteral("Insert"));
    bar->menu(QStringLiteral("Insert"))->setObjectName(QStringLiteral("InsertD"));
    addSubMenu(bar, QStringLiteral("Insert"), QStringLiteral("Date"), QStringLiteral("Date"));
    addSubMenu(bar, QStringLiteral("Insert"), QStringLiteral("Time"), QStringLiteral("Time"));
    for (const QString &key : {QStringLiteral("Short"), QStringLiteral("Medium"), QStringLiteral("Long")})
        bar->addMenuItem(QStringLiteral("Date"), key, key);
    // Date and time offer the same three captions, so the time keys carry a T to stay distinct:
    // "Short" stamps the date and "ShortT" the time.
    for (const QString &key : {QStringLiteral("Short"), QStringLiteral("Medium"), QStringLiteral("Long")})
        bar->addMenuItem(QStringLiteral("Time"), key + QLatin1Char('T'), key);
    bar->addMenuSeparator(QStringLiteral("Insert"));
    bar->addMenuItem(QStringLiteral("Insert"), QStringLiteral("Picture"), QStringLiteral("Picture"));
    bar->addMenuSeparator(QStringLiteral("Insert"));
    bar->addMenuItem(QStringLiteral("Insert"), QStringLiteral("TextImport"), QStringLiteral("Text"));
    bar->addMenuItem(QStringLiteral("Insert"), QStringLiteral("RTFImport"), QStringLiteral("RTF"));
    bar->addMenuItem(QStringLiteral("Insert"), QStringLiteral("DocImport"), QStringLiteral("Doc"));
    bar->addSeparator();

    bar->addMenuTool(QStringLiteral("Fun"), QStringLiteral("Fun"));
    bar->menu(QStringLiteral("Fun"))->setObjectName(QStringLiteral("FunD"));
    addSubMenu(bar, QStringLiteral("Fun"), QStringLiteral("ChangeCase"), QStringLiteral("Change Case"));
    bar->addMenuItem(QStringLiteral("ChangeCase"), QStringLiteral("LowerCase"), QStringLiteral("Lower Case"));
    bar->addMenuItem(QStringLiteral("ChangeCase"), QStringLiteral("UpperCase"), QStringLiteral("Upper Case"));
    bar->addMenuItem(QStringLiteral("ChangeCase"), QStringLiteral("InvertSelection"), QStringLiteral("Invert Selection"));
    bar->addMenuSeparator(QStringLiteral("Fun"));
    bar->addMenuItem(QStringLiteral("Fun"), QStringLiteral("PrintPreview"), QStringLiteral("Print Preview"));
    bar->addMenuSeparator(QStringLiteral("Fun"));
    bar->addMenuItem(QStringLiteral("Fun"), QStringLiteral("SaveasWord"), QStringLiteral("Save as Word"));
    bar->addMenuSeparator(QStringLiteral("Fun"));
    bar->addMenuItem(QStringLiteral("Fun"), QStringLiteral("SavetoDesktop"), QStringLiteral("Save to Desktop"));

    // The right-click menu holds the same tools, so their states are shared.
    auto *rtfMenu = new QMenu(bar);
    rtfMenu->setObjectName(QStringLiteral("RtfMenu"));
    // Each inner list is one group of the menu. A separator goes in before every group but the
    // first, which makes two for these three groups.
    const QList<QStringList> groups{{QStringLiteral("Cut"), QStringLiteral("Copy"), QStringLiteral("Paste")},
                                    {QStringLiteral("Bold"), QStringLiteral("Italic"), QStringLiteral("Underline")},
                                    {QStringLiteral("AlignLeft"), QStringLiteral("AlignCenter"), QStringLiteral("AlignRight")}};
    for (const QStringList &group : groups) {
        if (!rtfMenu->isEmpty())
            rtfMenu->addSeparator();
        for (const QString &key : group)
            rtfMenu->addAction(bar->tool(key));
    }
    // Qt emits this signal only while the editor's context menu policy is Qt::CustomContextMenu.
    // The position arrives in the editor's coordinates and popup() needs screen coordinates.
    connect(rtfText1, &QWidget::customContextMenuRequested, rtfMenu,
            [this, rtfMenu](const QPoint &at) { rtfMenu->popup(rtfText1->mapToGlobal(at)); });
    connect(bar, &ui::ToolBars::toolClick, this, &FrmRtfEdit::TbarEdit_ToolClick);
}

void FrmRtfEdit::FillColourCombos()
{
    // The entries carry no colour value of their own. ImageCombo3_Click and ImageCombo1_Click look
    // the colour up by position in the same lists, so the entries must stay in list order.
    // ImageCombo3 holds the text colours and ImageCombo1 the backgrounds.
    for (ui::OleColor color : utility::textSwatches())
        ImageCombo3->addItem(swatch(color), QString());
    for (ui::OleColor color : utility::backgroundSwatches())
        ImageCombo1->addItem(swatch(color), QString());
}

void FrmRtfEdit::ImageCombo1_Click(int index)
{
    const QList<ui::OleColor> &colors = utility::backgroundSwatches();
    // The index counts from 1, so 1 takes the first colour. An index of 0 or one past the list's
    // end changes nothing.
    if (index >= 1 && index <= colors.size())
        setBackgroundColor(colors.at(index - 1));
}

void FrmRtfEdit::ImageCombo3_Click(int index)
{
    const QList<ui::OleColor> &colors = utility::textSwatches();
    if (index >= 1 && index <= colors.size())
        rtfText1->setTextColor(ui::colorFromOle(colors.at(index - 1)));
}

// One handler for the toolbar, its menus and the right-click menu, told apart by key. A key that
// matches no branch does nothing.
void FrmRtfEdit::TbarEdit_ToolClick(const QString &key)
{
    // Says whether a tool is pressed in; a key without a tool counts as not pressed.
    const auto down = [this](const QString &tool) {
        const QAction *a = TbarEdit->tool(tool);
        return a && a->isChecked();
    };
    if (key == QLatin1String("Copy") || key == QLatin1String("Cut")) {
        copySelection(key == QLatin1String("Cut"));
    } else if (key == QLatin1String("Paste")) {
        paste();
    } else if (key == QLatin1String("Bold")) {
        // The tool's state is applied, not the opposite of the text's present weight, so a
        // selection of mixed weights becomes uniform.
        rtfText1->setFontWeight(down(key) ? QFont::Bold : QFont::Normal);
    } else if (key == QLatin1String("Italic")) {
        rtfText1->setFontItalic(down(key));
    } else if (key == QLatin1String("Underline")) {
        rtfText1->setFontUnderline(down(key));
    } else if (key == QLatin1String("AlignLeft") || key == QLatin1String("AlignCenter")
               || key == QLatin1String("AlignRight")) {
        // A button that has just gone up leaves the paragraph's alignment as it is; there is no
        // fourth alignment to fall back to.
        if (down(key))
            rtfText1->setAlignment(key == QLatin1String("AlignLeft")     ? Qt::AlignLeft
                                   : key == QLatin1String("AlignCenter") ? Qt::AlignHCenter
                                                                         : Qt::AlignRight);
    } else if (key == QLatin1String("Bullet")) {
        toggleBullets();
    } else if (key == QLatin1String("Strikeout")) {
        toggleStrikeout();
    } else if (key == QLatin1String("Font")) {
        // The picker's values are read after the call returns, and only when UpdateFont reports a
        // choice, so the text otherwise keeps its font.
        Mirrin1->ShowFontPicker();
        if (Mirrin1->UpdateFont()) {
            QTextCharFormat format;
            format.setFontFamilies({Mirrin1->FontName()});
            // Without a positive size the property stays out of the format, and merging then keeps
            // the sizes the text already has.
            if (Mirrin1->FontSize() > 0)
                format.setFontPointSize(Mirrin1->FontSize());
            format.setFontItalic(Mirrin1->FontItalic());
            format.setFontWeight(Mirrin1->FontBold() ? QFont::Bold : QFont::Normal);
            rtfText1->mergeCurrentCharFormat(format);
        }
    } else if (key == QLatin1String("Forecolor")) {
        // Forecolor and Backcolor use the same picker; they differ in where the colour goes, here
        // to the selected or next typed text.
        Mirrin1->ShowMirrin();
        if (Mirrin1->UpdateColor())
            rtfText1->setTextColor(ui::colorFromOle(Mirrin1->pcolor()));
    } else if (key == QLatin1String("Backcolor")) {
        // The colour goes through setBackgroundColor, as it does from ImageCombo1, so both ways of
        // choosing a background share one path.
        Mirrin1->ShowMirrin();
        if (Mirrin1->UpdateColor())
            setBackgroundColor(Mirrin1->pcolor());
    } else if (key == QLatin1String("LowerCase")) {
        changeCase(0);
    } else if (key == QLatin1String("UpperCase")) {
        changeCase(1);
    } else if (key == QLatin1String("InvertSelection")) {
        changeCase(2);
    } else if (key == QLatin1String("Find")) {
        // The previous search word is cleared, and the frame is raised before its box takes the
        // focus, so that typing goes into the box and not into the document.
        Text1->clear();
        FrmFind->show();
        FrmFind->raise();
        Text1->setFocus();
    } else if (key == QLatin1String("ShortT") || key == QLatin1String("MediumT") || key == QLatin1String("LongT")
               || key == QLatin1String("Short") || key == QLatin1String("Medium") || key == QLatin1String("Long")) {
        insertStamp(key);
    } else if (key == QLatin1String("Picture")) {
        insertPicture();
    } else if (key == QLatin1String("TextImport") || key == QLatin1String("RTFImport")
               || key == QLatin1String("DocImport")) {
        importFile(key);
    } else if (key == QLatin1String("PrintPreview")) {
        // Paper keeps a margin of 2 cm on every side.
        constexpr double kMarginTwips = 1134;
        // An inch has 1440 twips and 2.54 cm, so 2 cm come to 2 / 2.54 * 1440 = 1133.9, rounded to
        // 1134.
        PrintRichText(rtfText1, kMarginTwips, kMarginTwips, kMarginTwips, kMarginTwips, 1);
    } else if (key == QLatin1String("SaveasWord")) {
        SaveAsWord();
    } else if (key == QLatin1String("SavetoDesktop")) {
        saveToDesktop();
    }
}

void FrmRtfEdit::copySelection(bool cut)
{
    QTextCursor cursor = rtfText1->textCursor();
    // Without a selection the clipboard keeps what it holds.
    if (cursor.selectedText().isEmpty())
        return;
    // The clipboard takes ownership of the data object, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(richtext::selectionMimeData(cursor));
    // The removal comes last because the clipboard data is made from this same selection.
    if (cut)
        cursor.removeSelectedText();
}

void FrmRtfEdit::paste()
{
    // textCursor() returns a copy, so the moved cursor has to be handed back for the caret to end
    // up after the pasted content. When nothing could be pasted the editor's own cursor stays
    // untouched.
    QTextCursor cursor = rtfText1->textCursor();
    if (richtext::pasteMimeData(QGuiApplication::clipboard()->mimeData(), cursor))
        rtfText1->setTextCursor(cursor);
}

// Bulleted paragraphs become plain and plain ones bulleted; a selection of both kinds
// has no one state to switch and stays as it is.
void FrmRtfEdit::toggleBullets()
{
    const QTextCursor cursor = rtfText1->textCursor();
    QTextDocument *doc = rtfText1->document();
    // The selection is widened to whole paragraphs. Without a selection both ends are the caret
    // and the one paragraph around it is switched.
    const QTextBlock first = doc->findBlock(cursor.selectionStart());
    const QTextBlock last = doc->findBlock(cursor.selectionEnd());
    QList<QTextBlock> blocks;
    // The last paragraph is added before the comparison ends the loop, so it is included; the
    // validity check stops the walk at the end of the document.
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        blocks << b;
        if (b == last)
            break;
    }
    const auto bulleted = [](const QTextBlock &b) { return b.textList() != nullptr; };
    const bool all = std::all_of(blocks.cbegin(), blocks.cend(), bulleted);
    const bool none = std::none_of(blocks.cbegin(), blocks.cend(), bulleted);
    if (!all && !none)
        return;
    // A cursor of its own does the work, which leaves the user's selection alone, and the edit
    // block makes the whole change one undo step.
    QTextCursor edit(doc);
    edit.beginEditBlock();
    if (all) {
        for (const QTextBlock &b : std::as_const(blocks)) {
            b.textList()->remove(b);
            edit.setPosition(b.position());
            QTextBlockFormat format = edit.blockFormat();
            // QTextList::remove passes the list's indent on to the paragraph. Without this reset a
            // paragraph taken out of a list with indent 1 would lose its bullet but stay shifted
            // to the right.
            format.setIndent(0);
            edit.setBlockFormat(format);
        }
    } else {
        edit.setPosition(first.position());
        QTextListFormat format;
        format.setStyle(QTextListFormat::ListDisc);
        format.setIndent(1);
        // createList already puts the paragraph at the cursor, the first one, into the new list.
        // The loop below therefore passes over it and adds the others, so that all of them form
        // one list.
        QTextList *list = edit.createList(format);
        for (const QTextBlock &b : std::as_const(blocks))
            if (!b.textList())
                list->add(b);
    }
    edit.endEditBlock();
}

void FrmRtfEdit::toggleStrikeout()
{
    QTextCursor cursor = rtfText1->textCursor();
    if (!cursor.hasSelection()) {
        // With nothing selected the switch applies to what is typed next, starting from the
        // present format so that its other properties are kept.
        rtfText1->setCurrentCharFormat([&] {
            QTextCharFormat format = rtfText1->currentCharFormat();
            format.setFontStrikeOut(!format.fontStrikeOut());
            return format;
        }());
        return;
    }
    bool anyStruck = false;
    bool anyPlain = false;
    const int from = cursor.selectionStart();
    const int to = cursor.selectionEnd();
    // The walk stops before a paragraph that begins exactly where the selection ends, since none
    // of its characters are selected.
    for (QTextBlock b = rtfText1->document()->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Skips pieces that merely touch the selection. For a selection from 10 to 20, a piece
            // from 5 to 10 and one starting at 20 are both outside, and their format must not
            // count.
            if (fragment.position() + fragment.length() <= from || fragment.position() >= to)
                continue;
            (fragment.charFormat().fontStrikeOut() ? anyStruck : anyPlain) = true;
        }
    }
    // A selection that is partly struck has no single state to turn round, so it is left alone, as
    // toggleBullets does with mixed paragraphs.
    if (anyStruck && anyPlain)
        return;
    QTextCharFormat format;
    // Past the check above the pieces agree, so any struck piece means all are struck and the line
    // is taken off; otherwise it is put on.
    format.setFontStrikeOut(!anyStruck);
    cursor.mergeCharFormat(format);
}

// 0 lower case, 1 upper case, 2 each letter's case turned round; each piece of the
// selection keeps its own format, and the same characters stay selected.
void FrmRtfEdit::changeCase(int how)
{
    QTextCursor cursor = rtfText1->textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    if (start == end)
        return;
    struct Piece {
        int from;
        int to;
        QTextCharFormat format;
        QString text;
    };
    // The pieces are gathered first and rewritten afterwards, because changing the text while
    // walking its fragments would upset the iteration.
    QList<Piece> pieces;
    for (QTextBlock b = rtfText1->document()->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = std::max(start, fragment.position());
            // Cuts the fragment to the selection. For a selection from 10 to 20 and a fragment
            // from 5 to 14 the piece runs from 10 to 14, and its text is the four characters from
            // offset 5 of the fragment.
            const int to = std::min(end, fragment.position() + fragment.length());
            // An embedded picture takes up a character position of its own; writing it back as
            // text would lose the picture, so it is left out.
            if (from >= to || fragment.charFormat().isImageFormat())
                continue;
            pieces << Piece{from, to, fragment.charFormat(), fragment.text().mid(from - fragment.position(), to - from)};
        }
    }
    const auto convert = [how](const QString &text) {
        if (how == 2)
            return utility::invertedCase(text);
        QString out = text;
        // Converting character by character keeps the length, where QString::toUpper would turn ß
        // into SS. The positions saved in start and end therefore still mark the same characters
        // afterwards.
        for (QChar &c : out)
            c = how == 0 ? c.toLower() : c.toUpper();
        return out;
    };
    QTextCursor edit(rtfText1->document());
    edit.beginEditBlock();
    // Working from the last piece to the first keeps the positions of the pieces still to come
    // valid, whatever happens to the text behind them.
    for (auto it = pieces.crbegin(); it != pieces.crend(); ++it) {
        edit.setPosition(it->from);
        edit.setPosition(it->to, QTextCursor::KeepAnchor);
        // insertText replaces the selected piece, and the stored format is passed along so that
        // each piece keeps its own look.
        edit.insertText(convert(it->text), it->format);
    }
    edit.endEditBlock();
    // The rewriting used another cursor, so the selection is set again from the saved positions
    // and a further case command can follow at once.
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    rtfText1->setTextCursor(cursor);
}

// The stamp goes to the very end of the document, wherever the caret was.
void FrmRtfEdit::insertStamp(const QString &key)
{
    QTextCursor cursor = rtfText1->textCursor();
    // Moving without keeping the anchor also drops the selection, so the stamp is added and does
    // not replace selected text. The cursor is then given to the editor because insertPlainText
    // writes at the editor's own caret.
    cursor.movePosition(QTextCursor::End);
    rtfText1->setTextCursor(cursor);
    rtfText1->insertPlainText(
        utility::stampText(key, platform::services().process().now(), utility::NationalDateFormat));
}

// A picture file is embedded at the caret; other files have no picture to show.
void FrmRtfEdit::insertPicture()
{
    // No value means the dialog was left without a choice; an empty path is treated the same way.
    const std::optional<QString> path = platform::services().prompts().openFile(
        QStringLiteral("Picture"), QString(),
        QStringLiteral("Pictures (*.jpg *.jpeg *.png *.gif *.bmp *.tif *.tiff *.pcx *.tga);;All files (*)"));
    if (!path || path->isEmpty())
        return;
    QTextCursor cursor = rtfText1->textCursor();
    utility::insertPictureFile(cursor, *path);
}

void FrmRtfEdit::importFile(const QString &key)
{
    auto &prompts = platform::services().prompts();
    QString filter;
    if (key == QLatin1String("DocImport")) {
        // The notice comes before the file dialog and asks nothing, so the import goes on after
        // it. A Doc file then takes the same plain-text path as a Text file.
        prompts.inform(QStringLiteral("Adding of *.doc file will be done along with special characters as used by "
                                      "MS-word to store formating data. These may be not viewable text file"),
                       QString(), Prompts::Icon::None);
        filter = QStringLiteral("Doc File (*.Doc *.doc)");
    } else if (key == QLatin1String("RTFImport")) {
        filter = QStringLiteral("RTF File (*.rtf)");
    } else {
        filter = QStringLiteral("Text File (*.txt)");
    }
    const std::optional<QString> path = prompts.openFile(QStringLiteral("Open"), QString(), filter);
    if (!path || path->isEmpty())
        return;
    // A file that cannot be read inserts nothing.
    if (key == QLatin1String("RTFImport")) {
        // rtfDumm serves as a scratch document: the file is loaded there first, so a failed load
        // returns before the user's text is touched.
        if (!richtext::loadRtfFile(*path, rtfDumm->document()))
            return;
    } else {
        bool read = false;
        // The flag tells a file that could not be read from one that is merely empty, which the
        // returned bytes alone would not show.
        const QByteArray text = platform::readFile(*path, -1, &read);
        if (!read)
            return;
        rtfDumm->setPlainText(plainTextOf(text));
    }
    // Both kinds of import meet here: the scratch document is written out as RTF and put in place
    // of the word being typed, followed by a space. With no typed word it goes in at the caret.
    replaceTypedWord(richtext::RtfWriter::write(*rtfDumm->document()), QStringLiteral(" "));
}

// Finds the word from the cursor on, going round to the start, and selects it. The
// find frame stays with the focus in its box, so that Enter finds the next one and
// no key meant for the search reaches the text.
void FrmRtfEdit::CmdFind_Click()
{
    QTextCursor cursor = rtfText1->textCursor();
    QTextDocument *doc = rtfText1->document();
    const QString word = Text1->text();
    // The search starts at the end of the selection, so that repeating it moves on. A four-letter
    // word found at 10 is selected up to 14, and the next search begins at 14 instead of finding
    // the same place again.
    const int hit = utility::findNextWholeWord(*doc, word, cursor.hasSelection() ? cursor.selectionEnd() : cursor.position());
    auto &prompts = platform::services().prompts();
    if (hit < 0) {
        prompts.inform(QStringLiteral("Word not found."), QString(), Prompts::Icon::None);
    } else {
        // The anchor goes to the start of the hit and the caret to its end, which is the end the
        // next search starts from.
        cursor.setPosition(hit);
        cursor.setPosition(hit + int(word.size()), QTextCursor::KeepAnchor);
        rtfText1->setTextCursor(cursor);
        rtfText1->ensureCursorVisible();
        // The line number is counted from 0 and shown from 1.
        prompts.inform(QStringLiteral("Word found on line ") + QString::number(utility::lineOfPosition(*doc, hit) + 1),
                       QString(), Prompts::Icon::None);
    }
    // Runs after either message, since the message box takes the focus. With the old word
    // selected, typing replaces it.
    Text1->setFocus();
    Text1->selectAll();
}

// A rich-text copy of the document on the desktop; a file of that name there is
// replaced only when the user says so, and a copy that cannot be written is said.
void FrmRtfEdit::saveToDesktop()
{
    const QString desktop = utility::GetSpecialFolderPath(0, 0);
    // The copy takes the file name of the save target. That is empty when the document could not
    // be read, and then no copy is made.
    const QString name = text::GetFileName(m_saveTarget);
    if (desktop.isEmpty() || name.isEmpty())
        return;
    const QString target = desktop + QLatin1Char('/') + name;
    auto &prompts = platform::services().prompts();
    // The question is asked only when the file exists, because the second condition is not
    // evaluated otherwise. Any answer but yes ends the command with the existing file unchanged.
    if (QFileInfo::exists(target)
        && !prompts.askYesNo(QStringLiteral("The file \"%1\" already exists on the desktop.\nDo you want to replace it?")
                                 .arg(name),
                             QString(), Prompts::Icon::Question, 1))
        return;
    // The copy is written from the editor's present content, so it includes changes not yet saved.
    // m_saveTarget stays as it is, and Save still goes to the document's own file.
    if (!richtext::saveRtfFile(target, *rtfText1->document()))
        prompts.inform(QStringLiteral("The copy \"%1\" could not be written on the desktop.").arg(target), QString(),
                       Prompts::Icon::Exclamation);
}

// The document goes to the program that the desktop opens its kind of file with; the
// document's own file is left as it is.
void FrmRtfEdit::SaveAsWord()
{
    if (utility::NoteDocumentPath.isEmpty())
        return;
    setCursor(Qt::WaitCursor);
    // The stored file is what opens, not the text in the editor, so changes not yet saved do not
    // appear there.
    ui::openWithDesktop(utility::NoteDocumentPath);
    unsetCursor();
}

}  // namespace utility
