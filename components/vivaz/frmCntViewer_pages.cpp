// The contact viewer's pages of linked records: what the family's other programs keep
// about the person on the card, one list at a time in the shared grid; the letters
// and e-mails shown in full; the user's own collections and the borrowing reminder.
#include "frmCntViewer.h"

#include "basVivaz.h"
#include "gridBinding.h"
#include "viewerRules.h"

#include "common/db/Recordset.h"
#include "common/richtext/RtfReader.h"
#include "common/text/NumberFormat.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/OleColor.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>

#include <algorithm>

namespace components::vivaz {

namespace {

// Numbering starts at 1, so a page is the tab's index plus one: tab index 2 is page 3, Letters.
// The values must follow the order of the tabs in ssTab1, because the switch in ssTab1_TabClick
// and the reset in clearPages both convert by that offset alone.
enum Page { Address = 1, Collections, Letters, Emails, Journal, Gift, Account, Photos, FreeDB };

// The left position is counted from the parent frame, not from the form, so both option rows can
// use the same offsets 60, 1620 and 3180.
QRadioButton *option(QWidget *parent, const char *name, const QString &caption, int left)
{
    return ui::placeTwips(new QRadioButton(caption, parent), name, {left, 60, 1500, 285});
}

// In twips, shared by the widgets that take turns in the same area. The list ends at 6015 + 3300 =
// 9315, so the option rows at 9360 start 45 twips below it.
constexpr int kListLeft = 1635;
constexpr int kListTop = 6015;
constexpr int kListHeight = 3300;
constexpr int kOptionsTop = 9360;

}  // namespace

// Creates the page widgets once, as children of SSSplash1, which therefore owns and deletes them.
// They all start hidden; ssTab1_TabClick decides later which ones a page shows. SSSplash1 and
// ssTab1 must already exist when this runs, since one is the parent and the other is connected
// below.
void frmCntViewer::buildPages()
{
    QWidget *p = SSSplash1;
    fgshow = ui::placeTwips(new ui::FlexGrid(p), "fgshow", {kListLeft, kListTop, 8370, kListHeight});
    // One fixed row means that row 0 is the header and data starts at row 1. The loops and row
    // checks further down depend on this.
    fgshow->setRows(1);
    fgshow->setCols(2);
    fgshow->setFixedRows(1);
    fgshow->setFixedCols(1);
    fgshow->hide();

    Email1 = ui::placeTwips(new QPushButton(QStringLiteral("@   Reminder"), p), "Email1", {8685, 5865, 1710, 450});
    Email1->hide();
    Lbllent = ui::placeTwips(new QLabel(QStringLiteral("Music,Videos,Books"), p), "Lbllent",
                             {kListLeft, kOptionsTop, 4000, 285});
    Lbllent->hide();

    // Radio buttons exclude each other within their parent widget. Giving the journal and the
    // money options a frame of their own keeps the two choices independent; in one common parent,
    // picking Payable would uncheck Journal.
    famjrnl = ui::placeTwips(new QFrame(p), "famjrnl", {kListLeft, kOptionsTop, 5000, 420});
    optBoth = option(famjrnl, "optBoth", QStringLiteral("Both"), 60);
    optJrnl = option(famjrnl, "optJrnl", QStringLiteral("Journal"), 1620);
    optNon = option(famjrnl, "optNon", QStringLiteral("Non -Journal"), 3180);
    optBoth->setChecked(true);
    famjrnl->hide();

    FrmRP = ui::placeTwips(new QFrame(p), "FrmRP", {kListLeft, kOptionsTop, 5000, 420});
    OptAccount = option(FrmRP, "OptAccount", QStringLiteral("Account"), 60);
    OptReceivable = option(FrmRP, "OptReceivable", QStringLiteral("Receivable"), 1620);
    OptPayable = option(FrmRP, "OptPayable", QStringLiteral("Payable"), 3180);
    OptAccount->setChecked(true);
    FrmRP->hide();

    FrmFreeDB = ui::placeTwips(new QFrame(p), "FrmFreeDB", {kListLeft, kOptionsTop, 6000, 420});
    Label5 = ui::placeTwips(new QLabel(QStringLiteral("Database Name"), FrmFreeDB), "Label5", {60, 90, 1300, 255});
    Combo1 = ui::placeTwips(new QComboBox(FrmFreeDB), "Combo1", {1440, 45, 3000, 315});
    FrmFreeDB->hide();

    // The progress bar counts in percent. The loaders set fixed stages on it rather than measured
    // progress.
    dxP = ui::placeTwips(new QProgressBar(p), "dxP", {8295, 4350, 2160, 210});
    dxP->setRange(0, 100);
    dxP->hide();

    Picture2 = ui::placeTwips(new QFrame(p), "Picture2", {kListLeft + 15, kListTop + 15, 8400, 3255});
    Picture2->setFrameStyle(QFrame::Box | QFrame::Plain);
    VScroll2 = ui::placeTwips(new QScrollBar(Qt::Vertical, Picture2), "VScroll2", {8100, 0, 285, 3255});
    // The scroll bar counts photos, not pixels: its value is the index of the photo in the first
    // place, which is why both the single step and the page step are 1.
    VScroll2->setRange(0, 0);
    VScroll2->setSingleStep(1);
    VScroll2->setPageStep(1);
    VScroll2->hide();
    Picture2->hide();

    // The slot takes no index and reads the current tab itself. The signal also comes when code
    // changes the tab, so clearPages has to block it.
    connect(ssTab1, &QTabBar::currentChanged, this, &frmCntViewer::ssTab1_TabClick);
    connect(fgshow, &ui::FlexGrid::RowColChange, this, &frmCntViewer::fgshow_RowColChange);
    for (QRadioButton *journal : {optBoth, optJrnl, optNon})
        connect(journal, &QRadioButton::clicked, this, &frmCntViewer::LoadJournal);
    // Reloading needs a contact, by name or by id. Without this check a click on an option before
    // anyone is loaded would query for an empty name.
    for (QRadioButton *account : {OptAccount, OptReceivable, OptPayable})
        connect(account, &QRadioButton::clicked, this, [this] {
            if (!CurPersonName.isEmpty() || CurVivazId != 0)
                LoadMoneyRecords();
        });
    // The activated signal comes from a choice by the user, not from filling the box in code, so
    // adding names to it starts no query. Opening the FreeDB page calls Combo1_Click directly for
    // the same reason.
    connect(Combo1, &QComboBox::activated, this, &frmCntViewer::Combo1_Click);
    connect(Email1, &QPushButton::clicked, this, &frmCntViewer::Email1_Click);
    connect(VScroll2, &QScrollBar::valueChanged, this, &frmCntViewer::SrollThumbs);
}

// ---------------------------------------------------------------------------------
// The tab switch

void frmCntViewer::ssTab1_TabClick()
{
    // The pages look up their records by name or by id; with neither there is nothing to load, and
    // the panels stay as they are.
    if (CurPersonName.isEmpty() && CurVivazId == 0)
        return;
    const int page = ssTab1->currentIndex() + 1;
    // With no current tab the index is -1 and the page 0, which is turned away here together with
    // tabs beyond the last page.
    if (page < Address || page > FreeDB)
        return;
    // A widget that any page shows must also be in this list, otherwise nothing hides it when the
    // user moves to another page.
    const QList<QWidget *> all{famAddress, fgshow, Email1, Lbllent, famjrnl, FrmRP, Picture2, FrmFreeDB};
    QList<QWidget *> shown;
    // The width is set again on each switch to a page with the grid, so the narrower 7500 of
    // Letters and Emails does not carry over to the other lists.
    int gridWidth = 8370;
    switch (page) {
    case Address: shown = {famAddress}; break;
    case Collections: shown = {fgshow, Email1, Lbllent}; break;
    case Letters: shown = {fgshow}; gridWidth = 7500; break;
    case Emails: shown = {fgshow}; gridWidth = 7500; break;
    case Journal: shown = {fgshow, famjrnl}; break;
    case Gift: shown = {fgshow}; break;
    case Account: shown = {fgshow, FrmRP}; break;
    case Photos: break;  // the photos' panel shows once they are loaded
    case FreeDB: shown = {fgshow, FrmFreeDB}; break;
    }
    for (QWidget *w : all)
        w->setVisible(shown.contains(w));
    if (shown.contains(fgshow))
        fgshow->resize(ui::twipsToPixels(gridWidth), fgshow->height());

    // Loading comes after the panels are arranged and happens on every switch. Nothing is kept
    // from an earlier visit, so a list reflects the database at the moment its tab is opened.
    switch (page) {
    case Collections: LoadLentItems(); break;
    case Letters: LoadLetters(); break;
    case Emails: LoadEmails(); break;
    case Journal: LoadJournal(); break;
    case Gift: LoadGifts(); break;
    case Account: LoadMoneyRecords(); break;
    case Photos:
        // The load below runs on this thread; processing events first lets the bar be painted
        // before the work starts.
        dxP->setValue(5);
        dxP->show();
        QApplication::processEvents();
        LoadPhotos(ContactDataPath,
                   QStringLiteral("SELECT * FROM ov_p_a_photodata WHERE person = ? OR person1 = ?"),
                   {CurPersonName, CurPersonName});
        // LoadPhotos leaves the bar visible, also when it returns early without photos, so it is
        // hidden here.
        dxP->hide();
        Picture2->show();
        break;
    case FreeDB:
        styleGrid();
        fgshow->setColHidden(1, true);
        Combo1_Click();
        break;
    default: break;
    }
    if (page != Photos)
        styleGrid();
    // The grid is shared, and the FreeDB page hides column 1. The other lists have their first
    // data column there, so it must be made visible again.
    if (page != FreeDB && fgshow->Cols() > 1)
        fgshow->setColHidden(1, false);
}

// Brings the viewer back to the Address page with no linked records left from the previous
// contact: the grid, the text of the letter or e-mail and the thumbnails are all emptied.
void frmCntViewer::clearPages()
{
    {
        // Without the blocker the tab change would run ssTab1_TabClick, which could start loading
        // for the contact still set. As the slot does not run, the panels are hidden and shown by
        // hand below.
        const QSignalBlocker quiet(ssTab1);
        ssTab1->setCurrentIndex(Address - 1);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{fgshow, Email1, Lbllent, famjrnl, FrmRP, Picture2, FrmFreeDB})
        w->hide();
    famAddress->show();
    bindGrid(*fgshow, ResultRows{});
    RT1->clear();
    clearThumbs();
}

void frmCntViewer::styleGrid()
{
    fgshow->setBackColorFixed(ui::rgbColor(128, 0, 0));
    fgshow->setForeColorFixed(ui::rgbColor(224, 224, 224));
    fgshow->setBackColor(ui::rgbColor(217, 160, 145));
}

// One list in the grid: the query's result with the columns moved, only the shown
// ones visible, the header row set and the date column in the list's date format.
void frmCntViewer::bindList(const QString &sql, const QVariantList &values, const QList<QPair<QString, int>> &moves,
                            const QStringList &shown, const QString &header, const QString &dateColumn)
{
    // The bar is shown for the length of the query and hidden at the end on both paths, since a
    // failed query does not return early.
    dxP->setValue(10);
    dxP->show();
    dxP->setValue(20);
    const auto result = queryRows(sql, values);
    dxP->setValue(60);
    // A failed query binds an empty result, so the previous page's rows do not stay in the shared
    // grid. The column choice, titles and dates are then skipped, as there are no fields to apply
    // them to.
    bindGrid(*fgshow, result.value_or(ResultRows{}), moves);
    if (result) {
        // An empty list means no choice was made, and the columns are left as bound; LoadLentItems
        // uses this.
        if (!shown.isEmpty())
            showOnlyColumns(*fgshow, shown);
        // Titles are separated by a bar and count from column 0, the fixed one. An empty title
        // keeps the numbering right over a hidden column, as with the id at column 2 in
        // LoadEmails.
        setHeaderFormat(*fgshow, header);
        // The column is looked up by its field name after the titles are set: the journal's is
        // found as jdate although its title reads Date. Row 0 is the header, so the rewriting
        // starts at row 1.
        if (const int date = columnOf(*fgshow, dateColumn); !dateColumn.isEmpty() && date >= 0)
            for (int r = 1; r < fgshow->Rows(); ++r)
                fgshow->setTextMatrix(r, date, formatListDate(fgshow->TextMatrix(r, date), NationalDateFormat));
    }
    dxP->setValue(100);
    dxP->hide();
}

// ---------------------------------------------------------------------------------
// The loaders

void frmCntViewer::LoadLentItems()
{
    // The id is a number, so it can be joined into the SQL text without quoting.
    const QString id = QString::number(CurVivazId);
    // Rows equal in all four fields are listed once.
    const QString sql =
        QStringLiteral("select 'Book' as collection,title,category,[user category] from cla_books where [lentid] =") + id
        + QStringLiteral(" union select 'Music' as collection, title,autocat as category ,[category] as  [user category] "
                         "from cla_music where [lentid] =")
        + id
        + QStringLiteral(" union select 'Software' as collection,title,category,[user category] from cla_software "
                         "where [lentid] =")
        + id
        + QStringLiteral(" union select 'Videos' as collection,title,category,[user category] from cla_videos where "
                         "[lentid]=")
        + id;
    // No moves and no column choice are passed: the select already gives the four fields in the
    // order of the titles.
    bindList(sql, {}, {}, {},
             QStringLiteral("  |Collection                |Title                            |Category                     "
                            "   |User Category                             "));
    // Neighbouring equal cells are drawn as one, here in column 1 alone, so a run of Book rows
    // shows the word once while equal titles or categories stay separate. The grid keeps this
    // mode, which is why the other bindList loaders switch merging off first.
    fgshow->setMergeCells(ui::FlexGridData::flexMergeFree);
    for (int c = 0; c < fgshow->Cols(); ++c)
        fgshow->setMergeCol(c, c == 1);
    // Column 0 carries no data and is collapsed once there are rows to show.
    if (fgshow->Rows() > 1)
        fgshow->setColWidth(0, 0);
}

// The id is moved to column 2 and left out of the shown columns. It has to stay in the grid all
// the same, because fgshow_RowColChange reads it to fetch the full e-mail.
void frmCntViewer::LoadEmails()
{
    fgshow->setMergeCells(ui::FlexGridData::flexMergeNever);
    bindList(QStringLiteral("select * from cnt_emails where perid =") + QString::number(CurVivazId), {},
             {{QStringLiteral("type"), 1}, {QStringLiteral("id"), 2}, {QStringLiteral("Date"), 3},
              {QStringLiteral("mailid"), 4}, {QStringLiteral("mailcateg"), 5}, {QStringLiteral("mailtype"), 6}},
             {QStringLiteral("Date"), QStringLiteral("mailid"), QStringLiteral("mailcateg"), QStringLiteral("mailtype"),
              QStringLiteral("type")},
             QStringLiteral("     |Sent/Recd          ||Date                  |Sr.No            |Mail Category          "
                            "       |Mail Type                    "),
             QStringLiteral("Date"));
    // Shortens the word in the grid alone; the database keeps Received. After a failed query the
    // column is not found, the index is negative and the loop does not run.
    const int type = columnOf(*fgshow, QStringLiteral("type"));
    for (int r = 1; r < fgshow->Rows() && type >= 0; ++r)
        if (fgshow->TextMatrix(r, type) == QLatin1String("Received"))
            fgshow->setTextMatrix(r, type, QStringLiteral("Recd"));
}

// Runs both when the tab is opened and when one of the three options is clicked. An entry belongs
// to the contact if the name stands in either person field, so the name is bound twice.
void frmCntViewer::LoadJournal()
{
    fgshow->setMergeCells(ui::FlexGridData::flexMergeNever);
    QString sql = QStringLiteral("SELECT * FROM ov_journal WHERE (person1 = ? OR person2 = ?)");
    // Both adds no condition. In SQL a comparison with null is not true, so an entry with no
    // source appears under Both but not under Non-Journal.
    if (optJrnl->isChecked())
        sql += QStringLiteral(" AND source = 'Journal'");
    else if (optNon->isChecked())
        sql += QStringLiteral(" AND source <> 'Journal'");
    // Sorting is done by the database on the stored date. Once bindList has turned the dates into
    // display text, their order could no longer be relied on.
    sql += QStringLiteral(" ORDER BY jdate");
    // An empty journal shows an empty list, not the list shown before.
    bindList(sql, {CurPersonName, CurPersonName},
             {{QStringLiteral("jdate"), 1}, {QStringLiteral("categ1"), 2}, {QStringLiteral("categ2"), 3},
              {QStringLiteral("desc"), 4}},
             {QStringLiteral("jdate"), QStringLiteral("categ1"), QStringLiteral("categ2"), QStringLiteral("desc")},
             QStringLiteral("     |Date               |Category              |Sub Category          |Description        "
                            "                                                             "),
             QStringLiteral("jdate"));
}

void frmCntViewer::LoadGifts()
{
    fgshow->setMergeCells(ui::FlexGridData::flexMergeNever);
    // One move is enough: with the gift type taken to column 1, the remaining fields follow in
    // select order, the date at 2, the occasion at 3 and so on to the worth at 6, matching the
    // titles.
    bindList(QStringLiteral("select ch_date,ch_gifttype,ch_occasion,gftcon,ch_cash,ch_worth from gf_gift where perid =")
                 + QString::number(CurVivazId),
             {}, {{QStringLiteral("ch_gifttype"), 1}},
             {QStringLiteral("ch_gifttype"), QStringLiteral("ch_date"), QStringLiteral("ch_occasion"),
              QStringLiteral("gftcon"), QStringLiteral("ch_cash"), QStringLiteral("ch_worth")},
             QStringLiteral("     |Gift Type           |Date              |Occassion                     |Gift          "
                            "                         |Cash             |Worth             "),
             QStringLiteral("ch_date"));
}

// The options choose between two sources with different fields: the account comes from OV_PMONEY
// with a category, the other two from OV_MONEYRP without one. Both match on the person's name, not
// on the id.
void frmCntViewer::LoadMoneyRecords()
{
    fgshow->setMergeCells(ui::FlexGridData::flexMergeNever);
    if (OptAccount->isChecked()) {
        bindList(QStringLiteral("SELECT DATE, CATE_1, AMOUNT, DESCRIPTION FROM OV_PMONEY WHERE VIVAZ = ? ORDER BY DATE"),
                 {CurPersonName}, {},
                 {QStringLiteral("DATE"), QStringLiteral("CATE_1"), QStringLiteral("AMOUNT"), QStringLiteral("DESCRIPTION")},
                 QStringLiteral("     |Date               |Category                |Amount      |Description            "
                                "                                                                     "),
                 QStringLiteral("DATE"));
    } else {
        // Both spellings are accepted, so records stored under either one are listed as
        // receivable.
        const QString types = OptReceivable->isChecked() ? QStringLiteral("TYPE IN ('Receivable', 'Recevable')")
                                                         : QStringLiteral("TYPE = 'Payable'");
        // The placeholder %1 takes one of the two fixed conditions above, while the name remains a
        // bound value, so a quote in a name cannot break the statement.
        bindList(QStringLiteral("SELECT DATE, AMOUNT, DETAILS FROM OV_MONEYRP WHERE %1 AND PERSON = ? ORDER BY DATE").arg(types),
                 {CurPersonName}, {}, {QStringLiteral("DATE"), QStringLiteral("AMOUNT"), QStringLiteral("DETAILS")},
                 QStringLiteral("     |Date               |Amount      |Description                                     "
                                "                                            "),
                 QStringLiteral("DATE"));
    }
    fgshow->setColWidth(0, 0);
}

// The order of the moves matters. The mail type is listed twice: type2 is sent to column 6 first,
// then the mail type to the same place, so that Mail Type is column 6 and Source column 7 as in
// the titles.
void frmCntViewer::LoadLetters()
{
    fgshow->setMergeCells(ui::FlexGridData::flexMergeNever);
    // "Mail Type" stands over the letter's mail type and "Source" over its second
    // description.
    bindList(QStringLiteral("SELECT * FROM [cnt_letters] WHERE perid =") + QString::number(CurVivazId), {},
             {{QStringLiteral("Date"), 2},
              {QStringLiteral("mailid"), 3},
              {QStringLiteral("mailcateg"), 4},
              {QStringLiteral("mailtype"), 5},
              {QStringLiteral("type1"), 1},
              {QStringLiteral("type2"), 6},
              {QStringLiteral("mailtype"), 6}},
             {QStringLiteral("Date"), QStringLiteral("mailid"), QStringLiteral("mailcateg"), QStringLiteral("mailtype"),
              QStringLiteral("type1"), QStringLiteral("type2")},
             QStringLiteral("|Sent/Recd   ||Date              |Sr.No     |Mail Category         |Mail Type            "
                            "|Source                    "),
             QStringLiteral("Date"));
    // The same shortening as in LoadEmails, but in letters the direction is stored in type1.
    const int type = columnOf(*fgshow, QStringLiteral("type1"));
    for (int r = 1; r < fgshow->Rows() && type >= 0; ++r)
        if (fgshow->TextMatrix(r, type) == QLatin1String("Received"))
            fgshow->setTextMatrix(r, type, QStringLiteral("Recd"));
}

// The letter or e-mail of the current row, in full.
void frmCntViewer::fgshow_RowColChange()
{
    // Cleared before any check, so a header row, another page or a missing record leaves the text
    // empty instead of showing the previous letter.
    RT1->clear();
    // The page is told by the tab's caption here, not by its number, so these two captions must
    // stay in step with the strings compared below.
    const QString page = ssTab1->tabText(ssTab1->currentIndex());
    const bool letters = page == QLatin1String("Letters");
    if (!letters && page != QLatin1String("Emails"))
        return;
    const int row = fgshow->Row();
    const int idColumn = columnOf(*fgshow, QStringLiteral("id"));
    // Row 0 is the header, and a negative column means the bound list has no id, as after a failed
    // query.
    if (row < 1 || idColumn < 0)
        return;
    // The cell holds text, so the number is read back out of it. The record is then fetched by
    // person and id together.
    const qint64 id = qint64(text::leadingStoredNumber(fgshow->TextMatrix(row, idColumn)));
    const auto record = contactRow(letters ? QStringLiteral("SELECT * FROM [cnt_letters] WHERE perid = ? AND id = ?")
                                           : QStringLiteral("SELECT * FROM [cnt_emails] WHERE perid = ? AND id = ?"),
                                   {CurVivazId, id});
    if (!record)
        return;
    // Letters keep their finished text in merged and e-mails in desc.
    const QVariant text = record->value(letters ? QStringLiteral("merged") : QStringLiteral("desc"));
    if (text.isNull() || text.toString().isEmpty())
        return;
    const QString content = text.toString();
    // Rich text kept as text holds its bytes one character each.
    const bool bytewise = std::all_of(content.cbegin(), content.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
    // A character such as é (U+00E9) fits in one byte and keeps the value E9. A single character
    // above U+00FF, such as the euro sign, makes the whole text go through UTF-8 instead. The
    // bytes serve the RTF check and reader; plain text is shown from the string itself.
    const QByteArray bytes = bytewise ? content.toLatin1() : content.toUtf8();
    if (richtext::looksLikeRtf(bytes)) {
        richtext::RtfReader reader;
        reader.read(bytes, RT1->document());
    } else {
        RT1->setPlainText(content);
    }
}

// ---------------------------------------------------------------------------------
// The user's own collections and the reminder

void frmCntViewer::Combo1_Click()
{
    const auto collection = contactRow(QStringLiteral("SELECT * FROM cla_usermast WHERE name = ?"), {Combo1->currentText()});
    if (!collection)
        return;
    const int collectionId = collection->value(QStringLiteral("id")).toInt();
    QStringList names;
    bool haveNames = false;
    if (const auto fields = queryRows(QStringLiteral("SELECT fieldname FROM [cla_fieldmast] WHERE collid=")
                                      + QString::number(collectionId));
        fields && !fields->rows.isEmpty()) {
        haveNames = true;
        // The header has room for twelve field names, so further ones are ignored.
        for (const QVariantList &row : fields->rows)
            if (names.size() < 12)
                names << row.value(0).toString();
    }
    // Padding to twelve makes the fixed positions below valid: names.at(6) would otherwise fail on
    // a collection with six fields or fewer.
    while (names.size() < 12)
        names << QString();
    bindGrid(*fgshow,
             queryRows(QStringLiteral("SELECT * FROM cla_usertrans WHERE collid = ? AND lentname = ?"),
                       {collectionId, lblname->text()})
                 .value_or(ResultRows{}));
    if (haveNames) {
        // Columns count from 0: three blank titles, the sticker number at 3, names 0 to 5 at 4 to
        // 9, the six fixed titles at 10 to 15, name 6 at 16, names 7 to 11 at 17 to 21 and the
        // category at 22. The order has to match the columns of cla_usertrans.
        QStringList titles{QString(), QString(), QString(), QStringLiteral("Sticker No ")};
        titles << names.mid(0, 6);
        titles << QStringLiteral("Date Purchased ") << QStringLiteral("Rating ") << QStringLiteral(" Status")
               << QStringLiteral("PersonName") << QStringLiteral("Amount") << QStringLiteral("Remark")
               << QLatin1Char(' ') + names.at(6);
        titles << names.mid(7, 5) << QStringLiteral("Category");
        setHeaderFormat(*fgshow, titles.join(QLatin1Char('|')));
    }
    // Hidden again after each bind, as the choice of another collection comes here without passing
    // through the tab switch.
    fgshow->setColHidden(0, true);
    fgshow->setColHidden(1, true);
    // A column the result does not have is passed over, so the widths below can be requested
    // without checking for each one.
    const auto widen = [this](const QString &key, int twips) {
        if (const int c = columnOf(*fgshow, key); c >= 0)
            fgshow->setColWidth(c, twips);
    };
    widen(QStringLiteral("Sticker No"), 1000);
    // Six Plain and six Drop columns, together as many as the field names collected above.
    for (int i = 1; i <= 6; ++i) {
        widen(QStringLiteral("Plain%1").arg(i), 1500);
        widen(QStringLiteral("Drop%1").arg(i), 1500);
    }
    for (const char *key : {"Date purchased", "Rating", "Status", "Lentname", "Amount", "Remark", "Category"})
        widen(QLatin1String(key), 1500);
}

// Prepares a reminder to the person on the card. A missing contact and a missing address are each
// reported to the user, and the mail is built only after both checks have passed.
void frmCntViewer::Email1_Click()
{
    OpenAdoConnection(ContactDataPath);
    const auto sender = contactRow(QStringLiteral("SELECT * FROM [cnt_user]"));
    const auto contact = contactRow(QStringLiteral("SELECT * FROM cnt_main WHERE name = ?"), {lblname->text()});
    const auto tell = [](const QString &text) {
        platform::services().prompts().message(
            {text, QStringLiteral("Olvane"), platform::Prompts::Icon::Information, platform::Prompts::Buttons::OK, 0});
    };
    if (!contact) {
        tell(QStringLiteral("Sorry!Can't send E-Mail reminder, No Email id for  this person"));
        return;
    }
    const QString address = reminderAddress(*contact);
    if (address.isEmpty()) {
        tell(QStringLiteral("Sorry!Can't send E-Mail reminder, No email id for  this person"));
        return;
    }
    // The reminder needs the Name field of the user's own record, so without that record no mail
    // is opened. This is tested last, so the messages about the contact appear regardless of it.
    if (!sender)
        return;
    const Reminder mail = reminderMail(address, db::fieldText(*sender, QStringLiteral("Name")));
    createmailitem(mail.to, mail.subject, mail.message);
}

void frmCntViewer::createmailitem(const QString &strreciepnt, const QString &strsubject, const QString &strMessage)
{
    platform::MailMessage mail;
    mail.to = strreciepnt;
    mail.subject = strsubject;
    // The first line break ends the message and the next two leave two blank lines before the
    // footer.
    mail.body = strMessage + QStringLiteral("\r\n\r\n\r\n This message generated by: Olvane Brightfold Software\r\n")
                + QStringLiteral("www.olvane.example ");
    // Shown for the user to send; never sent from here.
    platform::services().mail().display(mail);
}

}  // namespace components::vivaz
