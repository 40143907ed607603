/*
 * Turns RTF bytes into formatted text at a QTextCursor, either filling a whole document or pasting
 * into one. The parser keeps a stack with one state per open brace, so formatting and destination
 * end with their group. Text bytes are first gathered and decoded in the current code page, then
 * routed by destination, and document text is gathered again into runs of one look before it is
 * inserted. A paragraph mark only records its formats; they are applied when later content or the
 * end of the data shows whether that paragraph is the last. Each stage must therefore be flushed,
 * in this order, before anything that depends on the state or the cursor's position.
 */
#include "common/richtext/RtfReader.h"

#include "common/richtext/CodePages.h"
#include "common/richtext/KeptGroups.h"
#include "common/richtext/TextRules.h"
#include "common/ui/Twips.h"

#include <QColor>
#include <QCryptographicHash>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace richtext {

namespace {

// Real documents nest a few dozen groups at most; deeper groups are skipped whole.
constexpr int kMaxDepth = 200;
constexpr int kMaxTwips = 31680;  // 22 inches
// Bounds every kind of level: \ilvl runs from 0 to 8, \pnlvl and the indent of a list from 1 to 9,
// and the placeholders in a level's text are the characters 0 to 8.
constexpr int kMaxListLevels = 9;
// Keeps a huge or malformed table from growing without end; entries past the limit are dropped
// while the parse goes on.
constexpr int kMaxTableEntries = 65536;

// Where the text of a group goes. Inner groups inherit it with the rest of the state, and the
// keyword table carries it as a plain int in Keyword::arg.
enum class Dest {
    Text,
    Skip,
    FontTable,
    ColorTable,
    ListTable,
    List,
    ListLevel,
    LevelText,
    ListOverride,
    Pn,
    PnTextBefore,
    PnTextAfter,
    BulletText,  // \pntext, \listtext: the bullet as plain text, for readers without lists
    Picture,
    // Groups kept as RTF, their content not read: headers, footers and the document's
    // information (the document's own), footnotes and annotations (an object in the
    // text), and the parts of an annotation that come before its mark.
    KeepDocument,
    KeepInline,
    KeepInlinePart,
};

// A group whose content is no text of the document.
bool skipping(Dest dest)
{
    // The kept kinds count as skipped because their RTF is later copied from the data by position,
    // not put together from parsed pieces.
    return dest == Dest::Skip || dest == Dest::KeepDocument || dest == Dest::KeepInline || dest == Dest::KeepInlinePart;
}

// What controlWord does for a word. Words that differ only in a constant share one value and carry
// that constant as their argument.
enum class Op {
    Destination,
    Bin,
    Unicode,
    UnicodeSkip,
    CodePage,       // arg: the page (\ansi, \mac, \pc, \pca)
    AnsiCodePage,   // \ansicpgN
    DefaultFont,
    Font,
    FontCharset,
    FontCodePage,
    FontSize,
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    Caps,
    Hidden,
    Vertical,       // arg: 0 none, 1 super, 2 sub
    Foreground,
    Background,     // \cb, \chcbpat
    Highlight,
    Red,
    Green,
    Blue,
    Pard,
    Align,          // arg: 0 left, 1 centre, 2 right, 3 justify
    LeftIndent,
    RightIndent,
    FirstIndent,
    SpaceBefore,
    SpaceAfter,
    ListOverrideIndex,  // \ls
    ListLevelIndex,     // \ilvl
    ListId,
    LevelNumberFormat,
    PnBullet,
    PnBody,
    PnContinue,
    PnOutline,      // \pnlvlN
    PnStyle,        // arg: QTextListFormat::Style
    Char,           // arg: the character
    Par,
    SectionEnd,     // \sect, \page: end the paragraph when it holds anything
    Cell,
    Row,
    PictureFormat,  // arg: 1 PNG, 2 JPEG, 0 another kind
    PictureGoalWidth,
    PictureGoalHeight,
    PictureScaleX,
    PictureScaleY,
    KeptWord,       // \chftn, \chatn: the mark of a footnote or annotation, kept with it
    Lost,           // a group whose content cannot be kept; arg: what it is
};

// What a read may have to leave out, for the question before a save.
enum Lost { LostFields = 1, LostObjects, LostDrawings, LostPictures };

struct Keyword {
    Op op;
    int arg = 0;
};

const Keyword *findKeyword(std::string_view word)
{
    using S = QTextListFormat::Style;
    // Built once, on the first call, and never changed, so the pointers handed out stay good.
    // Words match whole and by case. A null result matters to the caller: an unknown word is
    // ignored, but after \* it makes the whole group be skipped.
    static const std::unordered_map<std::string_view, Keyword> table = {
        // destinations whose content is read
        {"fonttbl", {Op::Destination, int(Dest::FontTable)}},
        {"colortbl", {Op::Destination, int(Dest::ColorTable)}},
        {"listtable", {Op::Destination, int(Dest::ListTable)}},
        {"list", {Op::Destination, int(Dest::List)}},
        {"listlevel", {Op::Destination, int(Dest::ListLevel)}},
        {"leveltext", {Op::Destination, int(Dest::LevelText)}},
        {"listoverridetable", {Op::Destination, int(Dest::ListTable)}},
        {"listoverride", {Op::Destination, int(Dest::ListOverride)}},
        {"pn", {Op::Destination, int(Dest::Pn)}},
        {"pntxtb", {Op::Destination, int(Dest::PnTextBefore)}},
        {"pntxta", {Op::Destination, int(Dest::PnTextAfter)}},
        {"pntext", {Op::Destination, int(Dest::BulletText)}},
        {"listtext", {Op::Destination, int(Dest::BulletText)}},
        {"pict", {Op::Destination, int(Dest::Picture)}},
        // groups that hold the visible text of something richer
        {"shppict", {Op::Destination, int(Dest::Text)}},
        {"fldrslt", {Op::Destination, int(Dest::Text)}},
        {"shprslt", {Op::Destination, int(Dest::Text)}},
        {"result", {Op::Destination, int(Dest::Text)}},
        // groups whose content is never document text
        {"stylesheet", {Op::Destination, int(Dest::Skip)}},
        // kept as they are (see Dest::KeepDocument and the rest)
        {"info", {Op::Destination, int(Dest::KeepDocument)}},
        {"header", {Op::Destination, int(Dest::KeepDocument)}},
        {"headerl", {Op::Destination, int(Dest::KeepDocument)}},
        {"headerr", {Op::Destination, int(Dest::KeepDocument)}},
        {"headerf", {Op::Destination, int(Dest::KeepDocument)}},
        {"footer", {Op::Destination, int(Dest::KeepDocument)}},
        {"footerl", {Op::Destination, int(Dest::KeepDocument)}},
        {"footerr", {Op::Destination, int(Dest::KeepDocument)}},
        {"footerf", {Op::Destination, int(Dest::KeepDocument)}},
        {"footnote", {Op::Destination, int(Dest::KeepInline)}},
        {"annotation", {Op::Destination, int(Dest::KeepInline)}},
        {"atnid", {Op::Destination, int(Dest::KeepInlinePart)}},
        {"atnauthor", {Op::Destination, int(Dest::KeepInlinePart)}},
        {"atntime", {Op::Destination, int(Dest::KeepInlinePart)}},
        {"atnref", {Op::Destination, int(Dest::KeepInlinePart)}},
        {"atndate", {Op::Destination, int(Dest::KeepInlinePart)}},
        {"atnicn", {Op::Destination, int(Dest::KeepInlinePart)}},
        {"atnparent", {Op::Destination, int(Dest::KeepInlinePart)}},
        {"chftn", {Op::KeptWord}},
        {"chatn", {Op::KeptWord}},
        // not kept: a save loses them
        {"fldinst", {Op::Lost, LostFields}},
        {"object", {Op::Lost, LostObjects}},
        {"shp", {Op::Lost, LostDrawings}},
        {"do", {Op::Lost, LostDrawings}},
        {"xe", {Op::Destination, int(Dest::Skip)}},
        {"tc", {Op::Destination, int(Dest::Skip)}},
        {"txe", {Op::Destination, int(Dest::Skip)}},
        {"rxe", {Op::Destination, int(Dest::Skip)}},
        {"bkmkstart", {Op::Destination, int(Dest::Skip)}},
        {"bkmkend", {Op::Destination, int(Dest::Skip)}},
        {"filetbl", {Op::Destination, int(Dest::Skip)}},
        {"revtbl", {Op::Destination, int(Dest::Skip)}},
        {"rsidtbl", {Op::Destination, int(Dest::Skip)}},
        {"listname", {Op::Destination, int(Dest::Skip)}},
        {"levelnumbers", {Op::Destination, int(Dest::Skip)}},
        {"nonshppict", {Op::Destination, int(Dest::Skip)}},
        {"shpinst", {Op::Destination, int(Dest::Skip)}},
        {"objdata", {Op::Destination, int(Dest::Skip)}},
        {"objclass", {Op::Destination, int(Dest::Skip)}},
        {"objname", {Op::Destination, int(Dest::Skip)}},
        {"template", {Op::Destination, int(Dest::Skip)}},
        {"ftnsep", {Op::Destination, int(Dest::Skip)}},
        {"ftnsepc", {Op::Destination, int(Dest::Skip)}},
        {"ftncn", {Op::Destination, int(Dest::Skip)}},
        {"aftnsep", {Op::Destination, int(Dest::Skip)}},
        {"aftnsepc", {Op::Destination, int(Dest::Skip)}},
        {"aftncn", {Op::Destination, int(Dest::Skip)}},
        {"author", {Op::Destination, int(Dest::Skip)}},
        {"operator", {Op::Destination, int(Dest::Skip)}},
        {"title", {Op::Destination, int(Dest::Skip)}},
        {"subject", {Op::Destination, int(Dest::Skip)}},
        {"keywords", {Op::Destination, int(Dest::Skip)}},
        {"comment", {Op::Destination, int(Dest::Skip)}},
        {"doccomm", {Op::Destination, int(Dest::Skip)}},
        {"falt", {Op::Destination, int(Dest::Skip)}},
        {"panose", {Op::Destination, int(Dest::Skip)}},
        {"private", {Op::Destination, int(Dest::Skip)}},
        {"nonesttables", {Op::Destination, int(Dest::Skip)}},  // nested tables again, for readers without them
        // document code page and default font
        {"ansi", {Op::CodePage, 1252}},
        {"mac", {Op::CodePage, 10000}},
        {"pc", {Op::CodePage, 437}},
        {"pca", {Op::CodePage, 850}},
        {"ansicpg", {Op::AnsiCodePage}},
        {"deff", {Op::DefaultFont}},
        {"bin", {Op::Bin}},
        {"u", {Op::Unicode}},
        {"uc", {Op::UnicodeSkip}},
        // character formats
        {"f", {Op::Font}},
        {"fcharset", {Op::FontCharset}},
        {"cpg", {Op::FontCodePage}},
        {"fs", {Op::FontSize}},
        {"plain", {Op::Plain}},
        {"b", {Op::Bold}},
        {"i", {Op::Italic}},
        {"ul", {Op::Underline}},
        {"uld", {Op::Underline}},
        {"uldash", {Op::Underline}},
        {"uldashd", {Op::Underline}},
        {"uldashdd", {Op::Underline}},
        {"uldb", {Op::Underline}},
        {"ulhwave", {Op::Underline}},
        {"ulldash", {Op::Underline}},
        {"ulth", {Op::Underline}},
        {"ulthd", {Op::Underline}},
        {"ulthdash", {Op::Underline}},
        {"ulw", {Op::Underline}},
        {"ulwave", {Op::Underline}},
        {"ululdbwave", {Op::Underline}},
        {"ulnone", {Op::UnderlineNone}},
        {"strike", {Op::Strike}},
        {"striked", {Op::Strike}},
        {"caps", {Op::Caps}},
        {"v", {Op::Hidden}},
        {"super", {Op::Vertical, 1}},
        {"sub", {Op::Vertical, 2}},
        {"nosupersub", {Op::Vertical, 0}},
        {"cf", {Op::Foreground}},
        {"cb", {Op::Background}},
        {"chcbpat", {Op::Background}},
        {"highlight", {Op::Highlight}},
        {"red", {Op::Red}},
        {"green", {Op::Green}},
        {"blue", {Op::Blue}},
        // paragraph formats
        {"pard", {Op::Pard}},
        {"ql", {Op::Align, 0}},
        {"qc", {Op::Align, 1}},
        {"qr", {Op::Align, 2}},
        {"qj", {Op::Align, 3}},
        {"qd", {Op::Align, 3}},
        {"li", {Op::LeftIndent}},
        {"lin", {Op::LeftIndent}},
        {"ri", {Op::RightIndent}},
        {"rin", {Op::RightIndent}},
        {"fi", {Op::FirstIndent}},
        {"sb", {Op::SpaceBefore}},
        {"sa", {Op::SpaceAfter}},
        // lists
        {"ls", {Op::ListOverrideIndex}},
        {"ilvl", {Op::ListLevelIndex}},
        {"listid", {Op::ListId}},
        {"levelnfc", {Op::LevelNumberFormat}},
        {"levelnfcn", {Op::LevelNumberFormat}},
        {"pnlvlblt", {Op::PnBullet}},
        {"pnlvlbody", {Op::PnBody}},
        {"pnlvlcont", {Op::PnContinue}},
        {"pnlvl", {Op::PnOutline}},
        {"pndec", {Op::PnStyle, int(S::ListDecimal)}},
        {"pncard", {Op::PnStyle, int(S::ListDecimal)}},
        {"pnord", {Op::PnStyle, int(S::ListDecimal)}},
        {"pnordt", {Op::PnStyle, int(S::ListDecimal)}},
        {"pnucltr", {Op::PnStyle, int(S::ListUpperAlpha)}},
        {"pnlcltr", {Op::PnStyle, int(S::ListLowerAlpha)}},
        {"pnucrm", {Op::PnStyle, int(S::ListUpperRoman)}},
        {"pnlcrm", {Op::PnStyle, int(S::ListLowerRoman)}},
        // special characters and breaks
        {"par", {Op::Par}},
        {"line", {Op::Char, 0x2028}},
        {"tab", {Op::Char, '\t'}},
        {"emdash", {Op::Char, 0x2014}},
        {"endash", {Op::Char, 0x2013}},
        {"emspace", {Op::Char, 0x2003}},
        {"enspace", {Op::Char, 0x2002}},
        {"qmspace", {Op::Char, 0x2005}},
        {"bullet", {Op::Char, 0x2022}},
        {"lquote", {Op::Char, 0x2018}},
        {"rquote", {Op::Char, 0x2019}},
        {"ldblquote", {Op::Char, 0x201C}},
        {"rdblquote", {Op::Char, 0x201D}},
        {"zwj", {Op::Char, 0x200D}},
        {"zwnj", {Op::Char, 0x200C}},
        {"ltrmark", {Op::Char, 0x200E}},
        {"rtlmark", {Op::Char, 0x200F}},
        {"sect", {Op::SectionEnd}},
        {"page", {Op::SectionEnd}},
        {"cell", {Op::Cell}},
        {"nestcell", {Op::Cell}},
        {"row", {Op::Row}},
        {"nestrow", {Op::Row}},
        // pictures
        {"pngblip", {Op::PictureFormat, 1}},
        {"jpegblip", {Op::PictureFormat, 2}},
        {"emfblip", {Op::PictureFormat, 0}},
        {"wmetafile", {Op::PictureFormat, 0}},
        {"dibitmap", {Op::PictureFormat, 0}},
        {"wbitmap", {Op::PictureFormat, 0}},
        {"macpict", {Op::PictureFormat, 0}},
        {"pmmetafile", {Op::PictureFormat, 0}},
        {"picwgoal", {Op::PictureGoalWidth}},
        {"pichgoal", {Op::PictureGoalHeight}},
        {"picscalex", {Op::PictureScaleX}},
        {"picscaley", {Op::PictureScaleY}},
    };
    const auto found = table.find(word);
    return found == table.end() ? nullptr : &found->second;
}

// The look of a piece of text. The defaults are also what \plain goes back to. The generated
// comparison decides whether new text joins the waiting run, so a field added here takes part in
// that without further work.
struct CharState {
    int font = -1;        // font table index; -1: the document's default font
    int halfPoints = 24;  // RTF's default size, 12 points, where a text names none
    int foreground = -1;  // colour table index; -1: automatic
    int background = 0;   // colour table index; 0: none
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool caps = false;
    bool hidden = false;
    int vertical = 0;
    bool operator==(const CharState &) const = default;
};

// Word 6 style paragraph numbering (\pn), as WordPad and rich edit boxes write it.
struct PnState {
    // None and Continue both mean that the paragraph has no number of its own. Outline takes its
    // level from \pnlvl, while the other kinds derive it from the left indent.
    enum Kind { None, Bullet, Body, Continue, Outline };
    Kind kind = None;
    int level = 0;
    QTextListFormat::Style style = QTextListFormat::ListDecimal;
    QString before;
    QString after;
};

// Lengths are in twips, as in the data. The values stay in force from one paragraph to the next
// until \pard or the end of the group.
struct ParaState {
    int align = 0;
    int left = 0;
    int right = 0;
    int first = 0;
    int before = 0;
    int after = 0;
    int listOverride = 0;  // \ls, Word 97 lists
    int listLevel = 0;
    PnState pn;
};

// Copied whole when a group opens and dropped when it closes, so what a group sets ends with it.
// Anything that must outlive the group has to be carried over in finishDestination.
struct State {
    Dest dest = Dest::Text;
    bool destOwner = false;  // this group named the destination (its end finishes it)
    qsizetype start = 0;     // where the group's brace stands in the data
    int unicodeSkip = 1;
    CharState ch;
    ParaState para;
};

struct Font {
    QString name;
    int codePage = 0;  // 0: the document's
    bool symbol = false;
};

// The text is kept raw, with its leading length character and its placeholders; listPlace takes it
// apart.
struct ListLevelDef {
    int numberFormat = 0;
    QString text;
};

struct ListDef {
    int id = 0;
    QList<ListLevelDef> levels;
};

// The bullet as plain text, with the document position where it would stand. It is written there
// only if the paragraph turns out to be in no list.
struct Bullet {
    QString text;
    int position = 0;
    QTextCharFormat format;
};

struct ListPlace {
    QString key;  // the list's override and level, or the old-style numbering's look
    bool oldStyle = false;
    // Used only when the list is created; later paragraphs with the same key join the list as it
    // is.
    QTextListFormat format;
};

// What a paragraph mark fixes for its paragraph; applied once it is known whether the
// paragraph is the last one of the insertion.
struct Paragraph {
    QTextBlockFormat block;
    QTextCharFormat mark;
    std::optional<ListPlace> list;
    std::optional<Bullet> bullet;
};

// Goal sizes are in twips, where 0 means that none was given, and scales are in percent. The image
// arrives as hex digits or as \bin data, and the binary form wins when there is any.
struct Picture {
    int format = 0;
    int goalWidth = 0;
    int goalHeight = 0;
    int scaleX = 100;
    int scaleY = 100;
    QByteArray hex;
    QByteArray binary;
};

QTextListFormat::Style styleForBullet(const QString &text)
{
    // The first character that is not a blank decides, so " o" is a circle; empty or blank text
    // falls back to a disc. Values from 0xF000 up are the same signs as symbol fonts give them, as
    // 0xF06F for o.
    for (QChar c : text) {
        switch (c.unicode()) {
        case 'o':
        case 0x25E6:
        case 0xF06F:
            return QTextListFormat::ListCircle;
        case 0xA7:
        case 0x25AA:
        case 0x25A0:
        case 0xF0A7:
        case 0xF06E:
            return QTextListFormat::ListSquare;
        default:
            if (!c.isSpace())
                return QTextListFormat::ListDisc;
        }
    }
    return QTextListFormat::ListDisc;
}

QTextListFormat::Style styleForNumberFormat(int nfc)
{
    switch (nfc) {
    case 1: return QTextListFormat::ListUpperRoman;
    case 2: return QTextListFormat::ListLowerRoman;
    case 3: return QTextListFormat::ListUpperAlpha;
    case 4: return QTextListFormat::ListLowerAlpha;
    case 23: return QTextListFormat::ListDisc;
    // Number formats without a Qt counterpart still number their items, in plain decimal.
    default: return QTextListFormat::ListDecimal;
    }
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // A negative result is what ends the digit loop in controlSequence.
    return -1;
}

qreal twipsToUnits(int twips)
{
    return qreal(twips) / ui::kTwipsPerPixel;
}

class Parser {
public:
    // The block and mark formats are taken before anything is inserted: each new paragraph starts
    // from them, and not from the formats of the paragraph before it. The cursor is the caller's
    // own and ends up behind the inserted content.
    Parser(QTextCursor &cursor, bool textBefore, bool textAfter)
        : m_cursor(cursor),
          m_doc(cursor.document()),
          m_textBefore(textBefore),
          m_textAfter(textAfter),
          m_baseBlock(cursor.blockFormat()),
          m_baseMark(cursor.blockCharFormat())
    {
    }

    void run(const QByteArray &data);

private:
    // Needs an open group. The reference must not be held across openGroup or closeGroup, since
    // the list may move or drop its elements.
    State &top() { return m_states.back(); }

    void openGroup();
    void closeGroup();
    void controlSequence();
    void controlWord(std::string_view word, bool hasParam, int param);
    void controlSymbol(char c);
    void textByte(char c);
    void character(char16_t c);
    void enterDestination(Dest dest);
    void finishDestination(const State &group);
    void skipBinary(int count);

    void flushBytes();
    void deliver(const QString &text);
    void appendText(const QString &text);
    void flushRun();
    void beginContent();
    void endParagraph();
    Paragraph currentParagraph();
    void applyParagraph(const Paragraph &paragraph, bool last);
    std::optional<ListPlace> listPlace(const ParaState &para) const;
    std::optional<ListPlace> listOfMark(const QString &text, const ParaState &para) const;
    QTextCharFormat charFormat(const CharState &ch) const;
    QTextBlockFormat blockFormat(const ParaState &para, bool inList) const;
    int codePage() const;
    const Font *font(int index) const;

    void finishFont();
    void finishPicture(const State &group);
    KeptGroup keptGroup(const QByteArray &rtf) const;
    void insertKeptMark(const QString &kind);

    QTextCursor &m_cursor;
    QTextDocument *m_doc;
    const bool m_textBefore;
    const bool m_textAfter;
    const QTextBlockFormat m_baseBlock;
    const QTextCharFormat m_baseMark;

    // Points into the bytes given to run, which must stay alive until it returns; kept groups are
    // cut out of them by position.
    const char *m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_pos = 0;
    bool m_done = false;
    QList<State> m_states;
    int m_overflow = 0;  // groups opened past the depth limit
    // Set by \* and used up by the next control word; a brace clears it too.
    bool m_star = false;
    int m_unicodeSkip = 0;

    int m_docCodePage = kDefaultCodePage;
    int m_defaultFont = -1;
    CodePageDecoder m_decoder;
    QByteArray m_bytes;  // text bytes waiting to be decoded in the current code page
    QString m_collected; // text of the current small destination (bullet, level text...)

    QHash<int, Font> m_fonts;
    int m_fontIndex = 0;
    bool m_fontOpen = false;
    QString m_fontName;
    int m_fontCharset = -1;  // -1: the entry names no charset
    int m_fontCodePage = 0;

    // A colour's number is its position here. An entry without components is stored as an invalid
    // QColor, which stands for the automatic colour, so that later entries keep their numbers.
    QList<QColor> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorGiven = false;

    QHash<int, ListDef> m_listDefs;
    ListDef m_list;
    QHash<int, int> m_overrides;  // \ls → \listid
    int m_overrideList = 0;
    int m_overrideIndex = 0;
    // Word 97 lists go on across other paragraphs; old-style numbering ends at the first
    // paragraph outside it, so only the numbering since then is kept apart.
    QHash<QString, QPointer<QTextList>> m_wordLists;
    QHash<QString, QPointer<QTextList>> m_pnLists;

    Picture m_picture;

    // Text of one look not yet in the document. The cursor's position is behind by this much, so
    // whatever inserts directly or records a position has to call flushRun first.
    QString m_run;
    CharState m_runState;
    // Cell ends not yet written as tabs; the next text of the row writes them.
    int m_pendingCells = 0;
    // True once the current paragraph holds something. It keeps \sect and \page from making empty
    // paragraphs, and tells run whether text after the last mark still needs its formats.
    bool m_paraTouched = false;
    // True while the cursor is in the paragraph where the insertion began, which may be shared
    // with text already there.
    bool m_firstBlock = true;
    std::optional<Paragraph> m_pendingPara;  // ended by \par, not yet known to be the last
    std::optional<Bullet> m_bullet;

public:
    QList<KeptGroup> documentGroups;  // headers, footers, information, in their order
    QStringList lost;                 // what the document holds that is not kept

private:
    QByteArray m_keptInline;  // the RTF of a footnote or annotation and its mark, so far
    std::optional<CharState> m_keptMarkState;  // the look of its mark in the text
};

void Parser::run(const QByteArray &data)
{
    m_data = data.constData();
    m_size = data.size();
    // Starts at the first brace, which passes over the byte-order mark and white space that
    // looksLikeRtf allows.
    m_pos = data.indexOf('{');
    if (m_pos < 0)
        return;
    m_states.reserve(64);
    while (m_pos < m_size && !m_done) {
        const char c = m_data[m_pos++];
        switch (c) {
        case '{':
            openGroup();
            break;
        case '}':
            closeGroup();
            break;
        case '\\':
            controlSequence();
            break;
        // Line breaks in the source are layout only. They do not flush the waiting bytes, so a
        // double-byte character split over two source lines still decodes whole.
        case '\r':
        case '\n':
            break;
        case '\t':
            character('\t');
            break;
        default:
            // Raw control bytes are dropped here. Those written as \'hh reach textByte through
            // controlSequence, which the length byte of a list level's text relies on.
            if (static_cast<unsigned char>(c) >= 0x20)
                textByte(c);
        }
    }
    if (m_states.isEmpty())
        return;
    // Data that breaks off may leave something in every stage: undecoded bytes, then a footnote
    // mark, then a run. They are emptied in the order in which they follow each other in the text.
    flushBytes();
    insertKeptMark(QStringLiteral("footnote"));
    flushRun();
    // A closing \par ends the last paragraph without opening another: "a\par b\par" gives two
    // paragraphs, not three.
    if (m_pendingPara)
        applyParagraph(*m_pendingPara, true);
    else if (m_paraTouched || m_bullet)
        applyParagraph(currentParagraph(), true);
}

void Parser::openGroup()
{
    m_unicodeSkip = 0;
    m_star = false;
    // Groups past the limit get no state and are only counted, so that their closing braces are
    // matched by closeGroup and the outer groups stay in step.
    if (m_overflow > 0 || m_states.size() >= kMaxDepth) {
        ++m_overflow;
        return;
    }
    // The waiting bytes belong to the outer group and are decoded before the inner state comes on
    // top.
    flushBytes();
    if (m_states.isEmpty()) {
        m_states.append(State{});
        return;
    }
    State inner = top();
    // The inner group inherits the destination but did not name it; without this reset its closing
    // brace would finish the destination too early.
    inner.destOwner = false;
    // The position is already past the brace, so one is taken off to let a kept group include it.
    inner.start = m_pos - 1;
    m_states.append(inner);
}

void Parser::closeGroup()
{
    m_unicodeSkip = 0;
    m_star = false;
    if (m_overflow > 0) {
        --m_overflow;
        return;
    }
    // Decoded before the state is dropped, because the closing group's font names the code page.
    flushBytes();
    // The outermost state stays on the stack, as run still reads it for the last paragraph.
    if (m_states.size() <= 1) {
        m_done = true;  // the document's own group has ended; what follows is not RTF
        return;
    }
    // Taken off first, so that in finishDestination top() is the enclosing group, which receives
    // the results.
    const State group = m_states.takeLast();
    if (group.destOwner)
        finishDestination(group);
}

void Parser::controlSequence()
{
    // A lone backslash at the very end of the data stands for nothing.
    if (m_pos >= m_size)
        return;
    const char c = m_data[m_pos];
    if (!std::isalpha(static_cast<unsigned char>(c))) {
        ++m_pos;
        if (c == '\'') {
            int value = 0;
            int digits = 0;
            // Reads up to two hex digits: \'e9 gives 14 * 16 + 9 = 233. With fewer than two, the
            // digits read are consumed and no byte results.
            for (int digit; digits < 2 && m_pos < m_size && (digit = hexValue(m_data[m_pos])) >= 0; ++digits) {
                value = value * 16 + digit;
                ++m_pos;
            }
            if (digits == 2)
                textByte(static_cast<char>(value));
            return;
        }
        controlSymbol(c);
        return;
    }
    const qsizetype start = m_pos;
    while (m_pos < m_size && std::isalpha(static_cast<unsigned char>(m_data[m_pos])))
        ++m_pos;
    const qsizetype length = m_pos - start;
    bool negative = false;
    // A minus belongs to the word only when a digit follows; otherwise it stays in the data as
    // text.
    if (m_pos + 1 < m_size && m_data[m_pos] == '-' && std::isdigit(static_cast<unsigned char>(m_data[m_pos + 1]))) {
        negative = true;
        ++m_pos;
    }
    bool hasParam = false;
    qint64 value = 0;
    while (m_pos < m_size && std::isdigit(static_cast<unsigned char>(m_data[m_pos]))) {
        hasParam = true;
        if (value < 10'000'000'000LL)  // absurd numbers saturate instead of overflowing
            value = value * 10 + (m_data[m_pos] - '0');
        ++m_pos;
    }
    // One blank ends the word and is part of it; further blanks are text. For \bin this puts the
    // position on the first data byte.
    if (m_pos < m_size && m_data[m_pos] == ' ')
        ++m_pos;
    // The bounds fit an int on both sides, so the conversion below cannot overflow.
    value = std::clamp<qint64>(negative ? -value : value, -2147483647LL, 2147483647LL);
    // RTF words are at most 32 letters; longer ones are nothing we know.
    const std::string_view word = length <= 32 ? std::string_view(m_data + start, size_t(length)) : std::string_view("?");
    controlWord(word, hasParam, int(value));
}

void Parser::skipBinary(int count)
{
    // A negative count skips nothing and one past the end stops at the end, so the position stays
    // inside the data.
    const qsizetype n = std::min<qsizetype>(std::max(count, 0), m_size - m_pos);
    if (m_overflow == 0 && !m_states.isEmpty() && top().dest == Dest::Picture)
        m_picture.binary.append(m_data + m_pos, n);
    m_pos += n;
}

void Parser::controlWord(std::string_view word, bool hasParam, int param)
{
    const bool star = m_star;
    m_star = false;
    const Keyword *keyword = findKeyword(word);
    // Comes before the checks for skipped and overflowing groups: there, too, a brace byte inside
    // binary data would upset the count of groups.
    if (keyword && keyword->op == Op::Bin) {
        skipBinary(hasParam ? param : 0);  // binary data may hold braces: never parse it
        return;
    }
    if (m_overflow > 0 || m_states.isEmpty() || skipping(top().dest))
        return;
    // The bytes so far were written under the old formats, and the word may change font or code
    // page, so they are decoded first.
    flushBytes();
    if (m_unicodeSkip > 0) {
        --m_unicodeSkip;  // a control word counts as one character of the fallback text
        return;
    }
    if (!keyword) {
        // RTF marks with \* a group that a reader may ignore when it does not know its word.
        // Without the star, only the word is ignored and the group's text is still read.
        if (star)
            enterDestination(Dest::Skip);
        return;
    }
    if (keyword->op == Op::Destination) {
        // Only text of the document itself is kept; such a group elsewhere is skipped.
        const Dest dest = Dest(keyword->arg);
        const bool kept = dest == Dest::KeepDocument || dest == Dest::KeepInline || dest == Dest::KeepInlinePart;
        enterDestination(kept && top().dest != Dest::Text ? Dest::Skip : dest);
        return;
    }
    if (keyword->op == Op::Lost) {
        const QString what = keyword->arg == LostFields    ? QStringLiteral("fields")
                           : keyword->arg == LostObjects   ? QStringLiteral("embedded objects")
                           : keyword->arg == LostDrawings  ? QStringLiteral("drawings")
                                                           : QStringLiteral("pictures");
        if (!lost.contains(what))
            lost << what;
        enterDestination(Dest::Skip);
        return;
    }
    // The word is known but names no destination, so the starred group holds nothing this parser
    // reads.
    if (star) {
        enterDestination(Dest::Skip);
        return;
    }

    State &s = top();
    CharState &ch = s.ch;
    ParaState &para = s.para;
    // A switch is on when it has no number or one that is not 0: \b and \b1 turn bold on, \b0
    // turns it off.
    const bool on = !hasParam || param != 0;
    auto twips = [&](int limit) { return std::clamp(param, -limit, limit); };
    switch (keyword->op) {
    case Op::Destination:
    case Op::Bin:
    case Op::Lost:
        break;
    case Op::KeptWord:
        if (s.dest == Dest::Text) {
            if (!m_keptMarkState)
                m_keptMarkState = s.ch;  // the mark keeps its own look (raised, as a rule)
            // Only the word is copied, not the formatting around it. The footnote's group is added
            // behind it when it ends, so the kept RTF reads as mark, then note.
            m_keptInline += '\\';
            m_keptInline.append(word.data(), qsizetype(word.size()));
            m_keptInline += ' ';
        }
        break;
    case Op::Unicode: {
        if (!hasParam)
            break;
        const int code = param < 0 ? param + 65536 : param;
        if (code > 0 && code <= 0xFFFF)
            deliver(QString(QChar(char16_t(code))));
        m_unicodeSkip = s.unicodeSkip;
        break;
    }
    case Op::UnicodeSkip:
        // Part of the state, so the count goes back to the outer group's when the group ends.
        s.unicodeSkip = std::clamp(hasParam ? param : 1, 0, 16);
        break;
    case Op::CodePage:
        m_docCodePage = keyword->arg;
        break;
    case Op::AnsiCodePage:
        if (hasParam && param > 0)
            m_docCodePage = param;
        break;
    case Op::DefaultFont:
        m_defaultFont = hasParam ? param : 0;
        break;
    case Op::Font:
        // Inside the font table \f opens an entry, and elsewhere it chooses a font. The entry
        // before is finished first, in case no semicolon closed it.
        if (s.dest == Dest::FontTable) {
            finishFont();
            m_fontOpen = true;
            m_fontIndex = hasParam ? param : 0;
            m_fontName.clear();
            m_fontCharset = -1;
            m_fontCodePage = 0;
        } else {
            ch.font = hasParam ? param : 0;
        }
        break;
    case Op::FontCharset:
        m_fontCharset = param;
        break;
    case Op::FontCodePage:
        m_fontCodePage = std::max(param, 0);
        break;
    case Op::FontSize:
        // Sizes are in half points: the limits are 1 and 1638 points, and \fs without a number
        // means the default 12.
        ch.halfPoints = hasParam ? std::clamp(param, 2, 3276) : 24;
        break;
    case Op::Plain:
        ch = CharState{};
        break;
    case Op::Bold:
        ch.bold = on;
        break;
    case Op::Italic:
        ch.italic = on;
        break;
    case Op::Underline:
        ch.underline = on;
        break;
    case Op::UnderlineNone:
        ch.underline = false;
        break;
    case Op::Strike:
        ch.strike = on;
        break;
    case Op::Caps:
        ch.caps = on;
        break;
    case Op::Hidden:
        ch.hidden = on;
        break;
    case Op::Vertical:
        ch.vertical = keyword->arg;
        break;
    case Op::Foreground:
        ch.foreground = hasParam ? param : 0;
        break;
    case Op::Background:
    // Both words write the same field, so the later one in the text wins.
    case Op::Highlight:
        ch.background = hasParam ? param : 0;
        break;
    case Op::Red:
        m_red = std::clamp(param, 0, 255);
        // Recorded apart from the values, since \red0\green0\blue0 is a real black while an entry
        // without any component is the automatic colour.
        m_colorGiven = true;
        break;
    case Op::Green:
        m_green = std::clamp(param, 0, 255);
        m_colorGiven = true;
        break;
    case Op::Blue:
        m_blue = std::clamp(param, 0, 255);
        m_colorGiven = true;
        break;
    case Op::Pard:
        // Resets the list and the old-style numbering too, so a paragraph after \pard is in no
        // list until it names one again.
        para = ParaState{};
        break;
    case Op::Align:
        para.align = keyword->arg;
        break;
    case Op::LeftIndent:
        para.left = twips(kMaxTwips);
        break;
    case Op::RightIndent:
        para.right = twips(kMaxTwips);
        break;
    case Op::FirstIndent:
        para.first = twips(kMaxTwips);
        break;
    case Op::SpaceBefore:
        para.before = std::clamp(param, 0, kMaxTwips);
        break;
    case Op::SpaceAfter:
        para.after = std::clamp(param, 0, kMaxTwips);
        break;
    case Op::ListOverrideIndex:
        // In the override table \ls gives the number being defined; in the text it chooses one. A
        // number of 0 or less puts the paragraph in no such list.
        if (s.dest == Dest::ListOverride)
            m_overrideIndex = param;
        else
            para.listOverride = std::max(param, 0);
        break;
    case Op::ListLevelIndex:
        para.listLevel = std::clamp(param, 0, kMaxListLevels - 1);
        break;
    case Op::ListId:
        if (s.dest == Dest::ListOverride)
            m_overrideList = param;
        else if (s.dest == Dest::List)
            m_list.id = param;
        break;
    case Op::LevelNumberFormat:
        if (s.dest == Dest::ListLevel && !m_list.levels.isEmpty())
            m_list.levels.last().numberFormat = param;
        break;
    case Op::PnBullet:
        para.pn.kind = PnState::Bullet;
        break;
    case Op::PnBody:
        para.pn.kind = PnState::Body;
        break;
    case Op::PnContinue:
        para.pn.kind = PnState::Continue;
        break;
    case Op::PnOutline:
        para.pn.kind = PnState::Outline;
        para.pn.level = std::clamp(param, 1, kMaxListLevels);
        break;
    case Op::PnStyle:
        para.pn.style = QTextListFormat::Style(keyword->arg);
        break;
    case Op::Char:
        character(char16_t(keyword->arg));
        break;
    case Op::Par:
        if (s.dest == Dest::Text)
            endParagraph();
        break;
    case Op::SectionEnd:
        // A break right after a paragraph mark finds nothing to end and adds no empty paragraph.
        if (s.dest == Dest::Text && (m_paraTouched || !m_run.isEmpty()))
            endParagraph();
        break;
    case Op::Cell:
        // Only counted here and written as a tab before the next text, so the last cell leaves no
        // tab behind: "a\cell b\cell\row" becomes a, a tab and b in one paragraph.
        if (s.dest == Dest::Text)
            ++m_pendingCells;
        break;
    case Op::Row:
        if (s.dest == Dest::Text)
            endParagraph();
        break;
    case Op::PictureFormat:
        if (s.dest == Dest::Picture)
            m_picture.format = keyword->arg;
        break;
    case Op::PictureGoalWidth:
        m_picture.goalWidth = std::clamp(param, 0, kMaxTwips);
        break;
    case Op::PictureGoalHeight:
        m_picture.goalHeight = std::clamp(param, 0, kMaxTwips);
        break;
    case Op::PictureScaleX:
        m_picture.scaleX = std::clamp(param, 1, 1000);
        break;
    case Op::PictureScaleY:
        m_picture.scaleY = std::clamp(param, 1, 1000);
        break;
    }
}

void Parser::controlSymbol(char c)
{
    switch (c) {
    case '\\':
    case '{':
    case '}':
        // An escaped brace or backslash is ordinary text, so it also counts as fallback text and
        // waits with the other bytes.
        textByte(c);
        break;
    case '~':
        character(0x00A0);
        break;
    case '-':
        character(0x00AD);
        break;
    case '_':
        character(0x2011);
        break;
    case '*':
        m_star = true;
        break;
    case '\r':
    case '\n':
        // A backslash before a line break means the same as \par in RTF.
        controlWord("par", false, 0);
        break;
    default:
        break;  // \: \| and anything unknown
    }
}

void Parser::textByte(char c)
{
    if (m_overflow > 0 || m_states.isEmpty())
        return;
    const Dest dest = top().dest;
    if (skipping(dest))
        return;
    // Each byte counts as one character of the fallback, and so does a whole \'hh, which arrives
    // here as one byte.
    if (m_unicodeSkip > 0) {
        --m_unicodeSkip;
        return;
    }
    if (dest == Dest::Picture) {
        // Blanks and other signs between the hex digits are left out.
        if (std::isxdigit(static_cast<unsigned char>(c)))
            m_picture.hex += c;
        return;
    }
    // Not decoded one by one, because a character may take several bytes: in page 932, \'82\'a0 is
    // a single letter.
    m_bytes += c;
}

void Parser::character(char16_t c)
{
    if (m_overflow > 0 || m_states.isEmpty() || skipping(top().dest))
        return;
    // Goes first so that the bytes read before this character also come before it in the text.
    flushBytes();
    if (m_unicodeSkip > 0) {
        --m_unicodeSkip;
        return;
    }
    deliver(QString(QChar(c)));
}

void Parser::enterDestination(Dest dest)
{
    State &s = top();
    if (skipping(s.dest))
        return;
    // Changes the state of the group that is open now, and marks it as the one whose end finishes
    // the destination.
    s.dest = dest;
    s.destOwner = true;
    switch (dest) {
    case Dest::FontTable:
        m_fontOpen = false;
        break;
    case Dest::ColorTable:
        m_colorGiven = false;
        m_red = m_green = m_blue = 0;
        break;
    case Dest::List:
        m_list = ListDef{};
        break;
    case Dest::ListLevel:
        m_list.levels.append(ListLevelDef{});
        break;
    case Dest::ListOverride:
        m_overrideList = 0;
        m_overrideIndex = 0;
        break;
    case Dest::Pn:
        // Cleared so that numbering inherited from the enclosing group does not mix with what this
        // group describes.
        s.para.pn = PnState{};
        break;
    case Dest::LevelText:
    case Dest::PnTextBefore:
    case Dest::PnTextAfter:
        m_collected.clear();
        break;
    case Dest::BulletText:
        // The bullet opens a new paragraph, which has to exist, with all earlier text inserted,
        // before finishDestination takes the cursor's position for it.
        beginContent();
        flushRun();
        m_collected.clear();
        break;
    case Dest::Picture:
        m_picture = Picture{};
        break;
    case Dest::Text:
    case Dest::Skip:
    case Dest::ListTable:
    case Dest::KeepDocument:
    case Dest::KeepInline:
    case Dest::KeepInlinePart:
        break;
    }
}

void Parser::finishDestination(const State &group)
{
    switch (group.dest) {
    case Dest::FontTable:
        finishFont();
        break;
    case Dest::List:
        // A later definition with the same id replaces the earlier one.
        if (m_listDefs.size() < kMaxTableEntries)
            m_listDefs.insert(m_list.id, m_list);
        break;
    case Dest::ListLevel:
        // A level past the ninth is still read into an entry of its own, so its words do not
        // overwrite the ninth, and is removed when its group ends.
        if (m_list.levels.size() > kMaxListLevels)
            m_list.levels.removeLast();
        break;
    case Dest::LevelText:
        if (!m_list.levels.isEmpty())
            m_list.levels.last().text = m_collected;
        break;
    case Dest::ListOverride:
        if (m_overrides.size() < kMaxTableEntries)
            m_overrides.insert(m_overrideIndex, m_overrideList);
        break;
    case Dest::Pn:
        // The numbering describes the paragraph around the group, so it moves to the enclosing
        // state; it would be lost with this group otherwise. The texts before and after reached
        // this group's state in the same way.
        top().para.pn = group.para.pn;
        break;
    case Dest::PnTextBefore:
        top().para.pn.before = m_collected;
        break;
    case Dest::PnTextAfter:
        top().para.pn.after = m_collected;
        break;
    case Dest::BulletText:
        if (!group.ch.hidden)
            m_bullet = Bullet{m_collected, m_cursor.position(), charFormat(group.ch)};
        break;
    case Dest::Picture:
        finishPicture(group);
        break;
    case Dest::KeepDocument:
        // Runs from the opening brace to just past the closing one, so the kept RTF is a complete
        // group.
        documentGroups << keptGroup(QByteArray(m_data + group.start, m_pos - group.start));
        break;
    case Dest::KeepInlinePart:
        // These groups come before the annotation itself and are gathered until it ends, so that
        // one object carries them all.
        m_keptInline.append(m_data + group.start, m_pos - group.start);
        break;
    case Dest::KeepInline: {
        m_keptInline.append(m_data + group.start, m_pos - group.start);
        // The two kinds share this destination. The group's own word stands near its start, so the
        // first 64 bytes are enough to tell them apart.
        const QByteArray word = QByteArray(m_data + group.start, std::min<qsizetype>(m_pos - group.start, 64));
        insertKeptMark(word.contains("annotation") ? QStringLiteral("annotation") : QStringLiteral("footnote"));
        break;
    }
    case Dest::Text:
    case Dest::Skip:
    case Dest::ColorTable:
    case Dest::ListTable:
        break;
    }
}

// A kept group with the names of the fonts and the colours it numbers.
KeptGroup Parser::keptGroup(const QByteArray &rtf) const
{
    KeptGroup group;
    group.rtf = rtf;
    QList<int> fonts;
    QList<int> colors;
    namedIndices(rtf, &fonts, &colors);
    // A number that the font table does not name, or a colour that is automatic or out of range,
    // gets no entry in the group.
    for (const int n : std::as_const(fonts))
        if (const Font *f = font(n); f && !f->name.isEmpty())
            group.fonts.insert(n, f->name);
    for (const int n : std::as_const(colors))
        if (n >= 0 && n < m_colors.size() && m_colors.at(n).isValid())
            group.colors.insert(n, m_colors.at(n));
    return group;
}

// The footnote or annotation kept so far becomes an object character where it stood.
void Parser::insertKeptMark(const QString &kind)
{
    // Makes the call free when nothing is kept, so the places that add text or end a paragraph can
    // call it every time.
    if (m_keptInline.isEmpty())
        return;
    beginContent();
    flushRun();
    const KeptGroup group = keptGroup(m_keptInline);
    m_keptInline.clear();
    // The look is the one noted at the mark's own word. A note without such a word takes the look
    // of the text around it.
    QTextCharFormat format = charFormat(m_keptMarkState.value_or(top().ch));
    m_keptMarkState.reset();
    format.setObjectType(kKeptObjectType);
    format.setProperty(KeptRtf, group.rtf);
    QVariantMap fonts;
    for (auto it = group.fonts.cbegin(); it != group.fonts.cend(); ++it)
        fonts.insert(QString::number(it.key()), it.value());
    QVariantMap colors;
    for (auto it = group.colors.cbegin(); it != group.colors.cend(); ++it)
        colors.insert(QString::number(it.key()), it.value());
    format.setProperty(KeptFonts, fonts);
    format.setProperty(KeptColors, colors);
    format.setProperty(KeptKind, kind);
    // One object replacement character stands for the whole note and carries its RTF in its
    // format, so that deleting the character deletes the note.
    m_cursor.insertText(QString(QChar(QChar::ObjectReplacementCharacter)), format);
    m_paraTouched = true;
}

int Parser::codePage() const
{
    if (m_states.last().dest == Dest::FontTable) {
        // Inside the font table the names are written in the page of their own entry: \cpg comes
        // first, then the charset (128 gives 932), then the document's page.
        if (m_fontCodePage > 0)
            return m_fontCodePage;
        if (const int page = codePageForCharset(m_fontCharset))
            return page;
        return m_docCodePage;
    }
    // The last state is the one the bytes were read under, as long as callers flush before they
    // change it.
    const Font *f = font(m_states.last().ch.font);
    return f && f->codePage > 0 ? f->codePage : m_docCodePage;
}

const Font *Parser::font(int index) const
{
    // A negative index means the document's default font. The result is null when the table has no
    // such number, and the pointer holds only until another font is added.
    const auto found = m_fonts.constFind(index >= 0 ? index : m_defaultFont);
    return found == m_fonts.constEnd() ? nullptr : &found.value();
}

void Parser::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    // The page depends on the current group and font, so this must run before either changes.
    QString text = m_decoder.decode(m_bytes, codePage());
    m_bytes.clear();
    if (top().dest != Dest::FontTable) {
        // The Symbol font's bullet sits where 1252 has a middle dot.
        const Font *f = font(top().ch.font);
        if (f && f->symbol && f->name.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0)
            text.replace(QChar(0x00B7), QChar(0x2022));
    }
    deliver(text);
}

void Parser::deliver(const QString &text)
{
    switch (top().dest) {
    case Dest::Text:
        appendText(text);
        break;
    case Dest::FontTable:
        for (QChar c : text) {
            // Names are gathered between \f and the semicolon, which works alike for entries in
            // groups of their own and for entries written in a row. Text outside an open entry is
            // dropped.
            if (c == u';')
                finishFont();
            else if (m_fontOpen)
                m_fontName += c;
        }
        break;
    case Dest::ColorTable:
        for (QChar c : text) {
            if (c != u';')
                continue;
            // The semicolon closes an entry: ";\red255\green0\blue0;" stores the automatic colour
            // as 0 and red as 1.
            if (m_colors.size() < kMaxTableEntries)
                m_colors.append(m_colorGiven ? QColor(m_red, m_green, m_blue) : QColor());
            m_colorGiven = false;
            m_red = m_green = m_blue = 0;
        }
        break;
    case Dest::LevelText:
    case Dest::PnTextBefore:
    case Dest::PnTextAfter:
    case Dest::BulletText:
        // Bullets and level texts are short, so the text stops growing once it has reached 256
        // characters.
        if (m_collected.size() < 256)
            m_collected += text;
        break;
    case Dest::Skip:
    case Dest::ListTable:
    case Dest::List:
    case Dest::ListLevel:
    case Dest::ListOverride:
    case Dest::Pn:
    case Dest::Picture:
    case Dest::KeepDocument:
    case Dest::KeepInline:
    case Dest::KeepInlinePart:
        break;
    }
}

void Parser::appendText(const QString &text)
{
    // A footnote mark without its footnote is kept where it stood.
    insertKeptMark(QStringLiteral("footnote"));
    const State &s = top();
    // Hidden text is dropped, but only after a waiting note has been placed.
    if (s.ch.hidden)
        return;
    QString clean;
    clean.reserve(text.size());
    for (QChar c : text) {
        if (!isUnwanted(c.unicode()))
            clean += c;
    }
    // Text of which nothing is left must not count as content: it would open a new paragraph after
    // a mark that may be the last.
    if (clean.isEmpty())
        return;
    beginContent();
    // Text joins the waiting run while its look stays the same, so a line cut up by groups that
    // change nothing is inserted in one piece.
    if (!m_run.isEmpty() && !(m_runState == s.ch))
        flushRun();
    m_runState = s.ch;
    for (; m_pendingCells > 0; --m_pendingCells)
        m_run += u'\t';
    m_run += clean;
    m_paraTouched = true;
}

void Parser::flushRun()
{
    if (m_run.isEmpty())
        return;
    m_cursor.insertText(m_run, charFormat(m_runState));
    m_run.clear();
}

// Content after a paragraph mark: only now is the paragraph before it known not to be
// the last, and the new paragraph is made.
void Parser::beginContent()
{
    // Without a waiting mark the paragraph for the content already exists.
    if (!m_pendingPara)
        return;
    // Comes before the new block because it formats the block the cursor is in, and before the
    // flag below because it asks whether that is the first one.
    applyParagraph(*m_pendingPara, false);
    m_pendingPara.reset();
    m_cursor.insertBlock(m_baseBlock, m_baseMark);
    m_firstBlock = false;
}

void Parser::endParagraph()
{
    insertKeptMark(QStringLiteral("footnote"));
    beginContent();  // a mark after a mark: the empty paragraph between them is real
    flushRun();
    // The formats in force at the mark count for the whole paragraph, wherever in it they were
    // set.
    m_pendingPara = currentParagraph();
    // Drops the end of the row's last cell, which has no text after it.
    m_pendingCells = 0;
    m_paraTouched = false;
}

Paragraph Parser::currentParagraph()
{
    const State &s = top();
    Paragraph p;
    p.bullet = std::move(m_bullet);
    // A moved-from optional still counts as filled, so without this reset the next paragraph would
    // seem to have a bullet as well.
    m_bullet.reset();
    p.list = listPlace(s.para);
    // A number or bullet given only as its text ({\pntext 1.\tab}) is a list all the same.
    if (!p.list && p.bullet)
        p.list = listOfMark(p.bullet->text, s.para);
    p.block = blockFormat(s.para, p.list.has_value());
    p.mark = charFormat(s.ch);
    return p;
}

// The list that a paragraph's number or bullet text stands for: "1.", "a)", "(iv)",
// "IX." number it; a single sign bullets it; anything else is no list.
std::optional<ListPlace> Parser::listOfMark(const QString &text, const ParaState &para) const
{
    // Also takes off the tab that usually ends the bullet text.
    const QString mark = text.trimmed();
    if (mark.isEmpty() || mark.size() > 10)
        return std::nullopt;
    ListPlace place;
    QTextListFormat &format = place.format;
    static const QRegularExpression numbered(
        QStringLiteral("^(\\(?)([0-9]{1,4}|[ivxlcdm]{1,6}|[IVXLCDM]{1,6}|[a-z]|[A-Z])([.):\\]]?)$"));
    const QRegularExpressionMatch match = numbered.match(mark);
    if (match.hasMatch()) {
        const QString number = match.captured(2);
        const QChar first = number.front();
        // Letters such as c and v fit both numberings. Alone, only i counts as roman and the
        // others as letters, while two or more are roman. "(iv)" becomes lower roman with prefix
        // "(" and suffix ")".
        const bool roman = (number.size() > 1 || first == u'i' || first == u'I')
            && number.toLower().count(QRegularExpression(QStringLiteral("[^ivxlcdm]"))) == 0;
        if (first.isDigit())
            format.setStyle(QTextListFormat::ListDecimal);
        else if (roman)
            format.setStyle(first.isLower() ? QTextListFormat::ListLowerRoman : QTextListFormat::ListUpperRoman);
        else if (number.size() == 1)
            format.setStyle(first.isLower() ? QTextListFormat::ListLowerAlpha : QTextListFormat::ListUpperAlpha);
        else
            return std::nullopt;
        format.setNumberPrefix(match.captured(1));
        format.setNumberSuffix(match.captured(3));
    } else if (mark.size() == 1 && !mark.front().isLetterOrNumber()) {
        format.setStyle(styleForBullet(mark));
    } else {
        return std::nullopt;
    }
    // Takes 720 twips, half an inch, as one level: 1440 gives 2, and an indent of 0 still gives
    // level 1.
    const int level = std::clamp(qRound(para.left / 720.0), 1, kMaxListLevels);
    format.setIndent(level);
    // Holds the look and level but not the number itself, so "1." and "2." get the same key and
    // end up in one list.
    place.key = QStringLiteral("mark.%1.%2.%3.%4")
                    .arg(int(format.style()))
                    .arg(level)
                    .arg(format.numberPrefix(), format.numberSuffix());
    place.oldStyle = true;
    return place;
}

std::optional<ListPlace> Parser::listPlace(const ParaState &para) const
{
    ListPlace place;
    QTextListFormat &format = place.format;
    int level = 0;
    // The \ls lists take precedence over \pn numbering when a paragraph has both.
    if (para.listOverride > 0) {
        level = para.listLevel + 1;
        // Stays in force when the override or its list is not defined: the paragraph is then a
        // plain bullet and not ordinary text.
        int numberFormat = 23;
        QString text;
        const auto def = m_listDefs.constFind(m_overrides.value(para.listOverride, -1));
        if (def != m_listDefs.constEnd() && para.listLevel < def->levels.size()) {
            numberFormat = def->levels.at(para.listLevel).numberFormat;
            text = def->levels.at(para.listLevel).text;
        }
        if (numberFormat == 255)  // a level without a number or bullet
            return std::nullopt;
        // Level text: a length, then the text with level numbers as characters 0..8.
        if (!text.isEmpty()) {
            // For the characters 2, 0, "." and ";" the length 2 leaves the placeholder and the
            // full stop. A length greater than the text is cut to what is there.
            const int length = std::min<int>(text.at(0).unicode(), text.size() - 1);
            text = text.mid(1, length);
        }
        format.setStyle(numberFormat == 23 ? styleForBullet(text) : styleForNumberFormat(numberFormat));
        const auto isPlaceholder = [](QChar c) { return c.unicode() < kMaxListLevels; };
        const auto first = std::find_if(text.cbegin(), text.cend(), isPlaceholder);
        const auto last = std::find_if(text.crbegin(), text.crend(), isPlaceholder);
        // What stands before the first placeholder is the prefix and what follows the last one the
        // suffix. A level such as "1.2." keeps only its final full stop, as the text between
        // placeholders is not used.
        if (first != text.cend()) {
            format.setNumberPrefix(QString(text.cbegin(), first - text.cbegin()));
            format.setNumberSuffix(QString(last.base(), text.cend() - last.base()));
        }
        // Paragraphs that share override and level continue one list, even with other text between
        // them.
        place.key = QStringLiteral("%1.%2").arg(para.listOverride).arg(para.listLevel);
    } else {
        const PnState &pn = para.pn;
        if (pn.kind == PnState::None || pn.kind == PnState::Continue)
            return std::nullopt;
        if (pn.kind == PnState::Bullet) {
            // A bullet has no number to stand around, so its text chooses the sign and is not used
            // as a prefix.
            format.setStyle(styleForBullet(pn.before));
        } else {
            format.setStyle(pn.style);
            format.setNumberPrefix(pn.before);
            format.setNumberSuffix(pn.after);
        }
        level = pn.kind == PnState::Outline ? pn.level
                                            : std::clamp(qRound(para.left / 720.0), 1, kMaxListLevels);
        // The two texts go in with one call, so that a percent sign followed by a digit in the
        // first is not taken for a place to fill.
        place.key = QStringLiteral("%1.%2.%3.%4").arg(int(format.style())).arg(level).arg(pn.before, pn.after);
        place.oldStyle = true;
    }
    format.setIndent(level);
    return place;
}

QTextCharFormat Parser::charFormat(const CharState &ch) const
{
    QTextCharFormat format;
    // A font that the table does not name sets no family, which leaves the choice to the
    // document's default.
    if (const Font *f = font(ch.font); f && !f->name.isEmpty())
        format.setFontFamilies({f->name});
    if (ch.halfPoints > 0)
        format.setFontPointSize(ch.halfPoints / 2.0);
    if (ch.bold)
        format.setFontWeight(QFont::Bold);
    if (ch.italic)
        format.setFontItalic(true);
    if (ch.underline)
        format.setFontUnderline(true);
    if (ch.strike)
        format.setFontStrikeOut(true);
    if (ch.caps)
        format.setFontCapitalization(QFont::AllUppercase);
    if (ch.vertical == 1)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (ch.vertical == 2)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    // An automatic colour or a number past the table sets nothing, so the text follows the colours
    // of the view.
    if (ch.foreground >= 0 && ch.foreground < m_colors.size() && m_colors.at(ch.foreground).isValid())
        format.setForeground(m_colors.at(ch.foreground));
    // For a background, 0 means none, so the first table entry is not used here even if it holds a
    // real colour.
    if (ch.background > 0 && ch.background < m_colors.size() && m_colors.at(ch.background).isValid())
        format.setBackground(m_colors.at(ch.background));
    return format;
}

QTextBlockFormat Parser::blockFormat(const ParaState &para, bool inList) const
{
    QTextBlockFormat format;
    switch (para.align) {
    case 1: format.setAlignment(Qt::AlignHCenter); break;
    case 2: format.setAlignment(Qt::AlignRight); break;
    case 3: format.setAlignment(Qt::AlignJustify); break;
    default: break;
    }
    // A list's own indent places its items; the paragraph indents only say which level.
    if (!inList) {
        if (para.left)
            format.setLeftMargin(twipsToUnits(para.left));
        if (para.first)
            format.setTextIndent(twipsToUnits(para.first));
    }
    if (para.right)
        format.setRightMargin(twipsToUnits(para.right));
    if (para.before)
        format.setTopMargin(twipsToUnits(para.before));
    if (para.after)
        format.setBottomMargin(twipsToUnits(para.after));
    return format;
}

// Works on the paragraph the cursor is in, so it has to run before the next block is inserted.
void Parser::applyParagraph(const Paragraph &paragraph, bool last)
{
    if (paragraph.bullet && !paragraph.list && !paragraph.bullet->text.isEmpty()) {
        QString text;
        for (QChar c : paragraph.bullet->text)
            if (!isUnwanted(c.unicode()))
                text += c;
        // A second cursor writes at the start of the paragraph, while the parser's own stays
        // behind the content, moved along by the insertion.
        QTextCursor at(m_doc);
        at.setPosition(paragraph.bullet->position);
        at.insertText(text, paragraph.bullet->format);
    }
    // Where the insertion shares a paragraph with text already there, that
    // paragraph keeps its own format.
    if ((m_firstBlock && m_textBefore) || (last && m_textAfter))
        return;
    m_cursor.setBlockFormat(paragraph.block);
    m_cursor.setBlockCharFormat(paragraph.mark);
    if (!paragraph.list) {
        // A paragraph outside any list ends the old-style numbering, so the next one with the same
        // look starts a new list. The \ls lists are left as they are.
        m_pnLists.clear();
        return;
    }
    auto &lists = paragraph.list->oldStyle ? m_pnLists : m_wordLists;
    // Null both for a key not seen before and for a list the document has deleted since; a new
    // list is created in either case.
    if (QTextList *list = lists.value(paragraph.list->key))
        list->add(m_cursor.block());
    else
        lists.insert(paragraph.list->key, m_cursor.createList(paragraph.list->format));
}

void Parser::finishFont()
{
    // The semicolon, the next \f and the end of the table all come here, so an entry that is
    // already finished must be passed over.
    if (!m_fontOpen)
        return;
    m_fontOpen = false;
    if (m_fonts.size() >= kMaxTableEntries)
        return;
    Font f;
    f.name = fontTableName(m_fontName);
    // The entry's own \cpg outranks its charset. A result of 0 leaves the choice to the document's
    // page.
    f.codePage = m_fontCodePage > 0 ? m_fontCodePage : codePageForCharset(m_fontCharset);
    f.symbol = m_fontCharset == 2;
    // A number defined twice keeps its later entry.
    m_fonts.insert(m_fontIndex, f);
    m_fontName.clear();
}

void Parser::finishPicture(const State &group)
{
    // The picture's own group is already off the stack, so its hidden flag comes from the
    // argument. A hidden picture was not visible and is not reported as lost.
    if (m_picture.format == 0 && !group.ch.hidden && !lost.contains(QStringLiteral("pictures")))
        lost << QStringLiteral("pictures");
    if (m_picture.format == 0 || group.ch.hidden)
        return;
    const QByteArray data = m_picture.binary.isEmpty() ? QByteArray::fromHex(m_picture.hex) : m_picture.binary;
    m_picture.hex.clear();
    QImage image;
    // Data that does not decode in the format it claims inserts nothing.
    if (!image.loadFromData(data, m_picture.format == 1 ? "PNG" : "JPEG"))
        return;
    beginContent();
    flushRun();
    // The name comes from the image data, so a picture that occurs several times is stored under
    // one name.
    const QString name = QStringLiteral("rtfimage:")
        + QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex());
    m_doc->addResource(QTextDocument::ImageResource, QUrl(name), image);
    const qreal width = m_picture.goalWidth > 0 ? twipsToUnits(m_picture.goalWidth) : image.width();
    const qreal height = m_picture.goalHeight > 0 ? twipsToUnits(m_picture.goalHeight) : image.height();
    QTextImageFormat format;
    format.setName(name);
    // The scale applies to the goal size or, without one, to the image's pixels: 200 pixels at 50
    // percent give 100. The result never falls below 1.
    format.setWidth(std::max<qreal>(1, width * m_picture.scaleX / 100));
    format.setHeight(std::max<qreal>(1, height * m_picture.scaleY / 100));
    m_cursor.insertImage(format);
    m_paraTouched = true;
}

}  // namespace

bool looksLikeRtf(const QByteArray &data)
{
    QByteArrayView rest(data);
    // The UTF-8 byte-order mark is three bytes, which some editors put before the text.
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    while (!rest.isEmpty() && std::isspace(static_cast<unsigned char>(rest.front())))
        rest = rest.sliced(1);
    return rest.startsWith("{\\rtf");
}

bool RtfReader::read(const QByteArray &rtf, QTextDocument *doc)
{
    m_error.clear();
    // A null document fails without a message.
    if (!doc)
        return false;
    if (!looksLikeRtf(rtf)) {
        m_error = QStringLiteral("The text is not in rich text format.");
        return false;
    }
    // Filling the document is no edit to take back, so undo is off meanwhile; switching it off
    // also empties the history. The earlier setting returns at the end.
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    doc->clear();
    QTextCursor cursor(doc);
    cursor.beginEditBlock();  // one layout at the end rather than one per paragraph
    // The document has just been emptied, so no paragraph is shared with older text.
    Parser parser(cursor, false, false);
    parser.run(rtf);
    cursor.endEditBlock();
    // Set even when empty: the lists are properties of the document object, which clear leaves in
    // place, and those of the earlier content would stay otherwise.
    setDocumentGroups(doc, parser.documentGroups);
    setLostParts(doc, parser.lost);
    doc->setUndoRedoEnabled(undo);
    doc->setModified(false);
    return true;
}

bool RtfReader::insert(const QByteArray &rtf, QTextCursor &cursor)
{
    m_error.clear();
    if (cursor.isNull())
        return false;
    if (!looksLikeRtf(rtf)) {
        m_error = QStringLiteral("The text is not in rich text format.");
        return false;
    }
    // Joins the removal of the selection and all insertions into one undo step.
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // Looked up after the selection is gone, since the removal may have joined paragraphs and
    // moved the cursor.
    const QTextBlock block = cursor.block();
    const bool textBefore = cursor.position() > block.position();
    // The length of a block includes its end mark: "abc" starting at 10 has length 4, so its text
    // ends at 13, and a cursor there has nothing after it.
    const bool textAfter = cursor.position() < block.position() + block.length() - 1;
    // Groups and lost parts that the parser collects are not stored here, so the target document
    // keeps its own headers and information.
    Parser(cursor, textBefore, textAfter).run(rtf);
    cursor.endEditBlock();
    return true;
}

}  // namespace richtext
