/*
 * Builds the contact viewer window and moves one contact row at a time onto it. The constructor
 * lays out the controls and connects them; Form_Load, a separate call, then opens the data and
 * picks the first contact. Each lookup ends either in fillCard, which writes a row to the controls
 * and enables the person tools, or in ViewBlank, which undoes both and shows the pickers. The
 * person shown is kept in the shared CurVivazId and CurPersonName, which the caller also uses, and
 * in SelectedPersonName, so all three have to change together with the card.
 */
#include "frmCntViewer.h"

#include "basVivaz.h"
#include "contactPhoto.h"
#include "gridBinding.h"

#include "common/db/Recordset.h"
#include "common/ui/EditableCombo.h"
#include "common/ui/Icons.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTextEdit>

namespace components::vivaz {

namespace {

// Sizes are fractional, such as 8.25 or 13.5, so the point size goes through setPointSizeF; the
// integer setter would cut 8.25 to 8.
QFont sansSerif(qreal points, bool bold = false)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont namedFont(const QString &family, qreal points, bool bold = false, bool italic = false)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Changes one role on a copy of the palette and sets it back, so the other roles stay as they
// were. A Window colour shows on a child frame only if it also has setAutoFillBackground(true), as
// Frame1 and Shape1 do.
void setColor(QWidget *w, QPalette::ColorRole role, const QColor &color)
{
    QPalette p = w->palette();
    p.setColor(role, color);
    w->setPalette(p);
}

// The parent owns the new label, so a caller that needs no later access, as with the fixed
// captions, can drop the returned pointer.
QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &twips)
{
    return ui::placeTwips(new QLabel(text, parent), name, twips);
}

// A read-only line edit still lets the user select and copy its text and scroll through a long
// address, but not change it.
QLineEdit *box(QWidget *parent, const char *name, const QRect &twips)
{
    auto *b = ui::placeTwips(new QLineEdit(parent), name, twips);
    b->setReadOnly(true);
    return b;
}

QPushButton *button(QWidget *parent, const char *name, const QRect &twips, const QIcon &icon = QIcon())
{
    auto *b = ui::placeTwips(new QPushButton(parent), name, twips);
    b->setIcon(icon);
    return b;
}

}  // namespace

// The order matters: buildWindow creates SSSplash1, the parent that buildCard and the toolbar use,
// and the sizes can be worked out only once all the controls stand on it. The signals are
// connected last because they need the finished controls.
frmCntViewer::frmCntViewer(Lookup lookup, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
    , m_lookup(lookup)
{
    setObjectName(QStringLiteral("frmCntViewer"));
    setWindowTitle(QString());
    setFont(sansSerif(8.25));
    // A starting size only. The panel ends at 30 + 15060 = 15090 twips, past these 14550, so the
    // resize to contentSize() further down widens the window.
    resize(ui::twipsSize(14550, 10140));
    setAutoFillBackground(true);
    setColor(this, QPalette::Window, QColor(0xAD, 0x94, 0x92));
    buildWindow();
    buildCard();
    buildPages();

    SSActiveToolBars1 = new ui::ToolBars(QStringLiteral("SSActiveToolBars1"), SSSplash1);
    // setPersonTools switches the tools by these same id strings, so an id changed here must be
    // changed there too.
    SSActiveToolBars1->addTool(QStringLiteral("SavetoDesktop"), QStringLiteral("Save to Desktop"),
                               ui::themeIcon(QStringLiteral("user-desktop")));
    SSActiveToolBars1->addTool(QStringLiteral("DetailedReport"), QStringLiteral("Detailed Report"),
                               ui::themeIcon(QStringLiteral("document-print-preview")));
    SSActiveToolBars1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SSActiveToolBars1->setGeometry(ui::twipsRect(10395, 1125, 4380, 480));
    // expandedTo takes the larger value in each direction, so the bar grows for wide button texts
    // but never drops below its laid-out size. A hint of 250 x 40 against a size of 292 x 32 gives
    // 292 x 40.
    SSActiveToolBars1->resize(SSActiveToolBars1->sizeHint().expandedTo(SSActiveToolBars1->size()));
    // The panel holds every control, "View Mode" and the letter panel at its right edge
    // included, with a margin after the rightmost.
    const QRect used = SSSplash1->childrenRect();
    // The + 1 is needed because QRect::right() and bottom() give the last pixel inside: a child at
    // 0 that is 100 wide has right() 99. childrenRect leaves out hidden children, so the hidden
    // pickers and progress bar do not count here.
    SSSplash1->resize(std::max(SSSplash1->width(), used.right() + 1 + ui::twipsToPixels(105)),
                      std::max(SSSplash1->height(), used.bottom() + 1));
    resize(contentSize().expandedTo(size()));
    connect(SSActiveToolBars1, &ui::ToolBars::toolClick, this, &frmCntViewer::SSActiveToolBars1_ToolClick);

    // A pick from the list and Enter in the edit box both run DBCombo1_Click, which reads the name
    // from the box's current text and so does not care which of them started it.
    connect(ui::listPicks(DBCombo1), &ui::ListPicks::picked, this, &frmCntViewer::DBCombo1_Click);
    // A name typed is looked up when Enter asks for it, not on leaving the box.
    connect(DBCombo1->lineEdit(), &QLineEdit::returnPressed, this, &frmCntViewer::DBCombo1_Click);
    connect(ui::listPicks(DBCombo2), &ui::ListPicks::picked, this, &frmCntViewer::DBCombo2_Click);
    connect(Lbl2, &QPushButton::clicked, this, &frmCntViewer::Lbl2_Click);
    connect(SSCommand9, &QPushButton::clicked, this, &frmCntViewer::SSCommand9_Click);
    connect(SSCommand1, &QPushButton::clicked, this, &frmCntViewer::SSCommand1_Click);
    connect(SSCommand2, &QPushButton::clicked, this, &frmCntViewer::SSCommand2_Click);
    connect(ssclose, &QPushButton::clicked, this, &frmCntViewer::ssclose_Click);
}

// Nothing to delete by hand: the controls are children of the dialog or of its panels, and Qt
// deletes them with their parent.
frmCntViewer::~frmCntViewer() = default;

// Creates the panel and the controls around the card in name view: lblname is left visible, while
// the pickers and their headings start hidden. showNameView and showPickerView switch between the
// two sets, which share the same area.
void frmCntViewer::buildWindow()
{
    SSSplash1 = ui::placeTwips(new QFrame(this), "SSSplash1", {30, 90, 15060, 10050});
    SSSplash1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    QWidget *p = SSSplash1;

    // The text is a placeholder until Form_Load runs; fillCard then overwrites it, or ViewBlank
    // clears it.
    lblname = label(p, "lblname", QStringLiteral("NameView"), {1605, 405, 2670, 405});
    lblname->setFont(sansSerif(13.5, true));
    setColor(lblname, QPalette::WindowText, Qt::blue);
    Lbl2 = button(p, "Lbl2", {4020, 405, 555, 540}, style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Lbl2->setToolTip(tr("Choose another person"));

    Label16 = label(p, "Label16", QStringLiteral("Name"), {405, 420, 600, 195});
    Label12 = label(p, "Label12", QStringLiteral("Category"), {390, 780, 825, 225});
    for (QLabel *heading : {Label16, Label12}) {
        heading->setFont(sansSerif(8.25, true));
        setColor(heading, QPalette::WindowText, Qt::red);
        heading->hide();
    }
    DBCombo1 = ui::placeTwips(new QComboBox(p), "DBCombo1", {1185, 420, 2055, 315});
    DBCombo2 = ui::placeTwips(new QComboBox(p), "DBCombo2", {1185, 735, 1695, 315});
    for (QComboBox *combo : {DBCombo1, DBCombo2}) {
        // The boxes must be editable: DBCombo1 takes typed names through its line edit, and both
        // are emptied with setEditText.
        ui::makeEditable(combo);
        combo->setFont(sansSerif(8.25, true));
        setColor(combo, QPalette::Base, QColor(0xAD, 0xBC, 0xC7));
        combo->hide();
    }
    // The pickers stand clear of their headings in whatever font the headings get.
    int headingsEnd = 0;
    // Finds the right edge of the wider heading plus a gap of 60 twips. Even at its laid-out size
    // Label12 ends at 390 + 825 = 1215, so the edge is about 1275 and both pickers move right from
    // 1185. Using one edge for both keeps them aligned.
    for (QLabel *heading : {Label16, Label12}) {
        heading->resize(heading->sizeHint().expandedTo(heading->size()));
        headingsEnd = std::max(headingsEnd, heading->geometry().right() + 1 + ui::twipsToPixels(60));
    }
    for (QComboBox *combo : {DBCombo1, DBCombo2})
        combo->move(std::max(combo->x(), headingsEnd), combo->y());

    SSCommand9 = button(p, "SSCommand9", {6600, 2325, 510, 510}, style()->standardIcon(QStyle::SP_BrowserReload));
    SSCommand9->setToolTip(QStringLiteral("Refresh"));
    dxP1 = ui::placeTwips(new QProgressBar(p), "dxP1", {8445, 2700, 1335, 255});
    // The range makes the values set in DBCombo1_Click (5, 20, 60, 75, 100) read as percentages.
    dxP1->setRange(0, 100);
    dxP1->setTextVisible(true);
    dxP1->hide();
    SSCommand1 = button(p, "SSCommand1", {11085, 105, 255, 255}, style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    // Closes as the button above does, and forgets the person shown, so that the
    // program that opened the window is handed no name.
    SSCommand2 = button(p, "SSCommand2", {10395, 630, 345, 315});
    // The doubled ampersand draws a single one; one alone would turn the next character into a
    // shortcut key.
    SSCommand2->setText(QStringLiteral("Clear && Close"));
    SSCommand2->setToolTip(QStringLiteral("Close, and hand no person back"));
    SSCommand2->resize(SSCommand2->sizeHint().expandedTo(SSCommand2->size()));

    Frame1 = ui::placeTwips(new QFrame(p), "Frame1", {10395, 1800, 4410, 7635});
    Frame1->setAutoFillBackground(true);
    setColor(Frame1, QPalette::Window, QColor(0xFF, 0xE0, 0xC0));
    RT1 = ui::placeTwips(new QTextEdit(Frame1), "RT1", {0, 840, 4125, 6795});
    RT1->setReadOnly(true);
    // Beyond the frame's right edge, out of sight.
    ssclose = button(Frame1, "ssclose", {7080, 0, 300, 300}, style()->standardIcon(QStyle::SP_TitleBarCloseButton));

    Shape1 = ui::placeTwips(new QFrame(p), "Shape1", {5310, 345, 4290, 630});
    Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Shape1->setAutoFillBackground(true);
    setColor(Shape1, QPalette::Window, QColor(0xE0, 0xE8, 0xF4));
    Label11 = label(Shape1, "Label11", QStringLiteral("View all linked  data"), {0, 75, 4290, 480});
    Label11->setFont(namedFont(QStringLiteral("Garamond"), 18, true, true));
    Label11->setAlignment(Qt::AlignCenter);
    Label13 = label(p, "Label13", QStringLiteral("View Mode"), {13500, 0, 1500, 420});
    Label13->setFont(namedFont(QStringLiteral("Comic Sans MS"), 15.75, true));
    setColor(Label13, QPalette::WindowText, QColor(0, 128, 0));
    // The fonts that stand in for the named ones take the room they need.
    for (QLabel *l : {Label13, Label11})
        l->resize(l->sizeHint().expandedTo(l->size()));

    // A QTabBar holds only the tabs, not pages, so the panels are separate frames placed under it:
    // famAddress starts at 5670 + 345 = 6015, right where the tabs end.
    ssTab1 = ui::placeTwips(new QTabBar(p), "ssTab1", {1635, 5670, 8760, 345});
    ssTab1->setDrawBase(false);
    ssTab1->setExpanding(false);
    // The order fixes the tab indexes. Address must stay first, since DBCombo1_Click returns to it
    // with index 0.
    for (const char *page : {"Address", "Collections", "Letters", "Emails", "Journal", "Gift", "Account", "Photos", "Free DB"})
        ssTab1->addTab(QLatin1String(page));
    famAddress = ui::placeTwips(new QFrame(p), "famAddress", {1635, 6015, 8760, 3810});
    famAddress->setFrameStyle(QFrame::StyledPanel);
    buildAddressPanel(famAddress);
}

// Creates the upper part of the card on SSSplash1. The value labels start empty, apart from the
// placeholder in txtcompany, and get their text from fillCard.
void frmCntViewer::buildCard()
{
    QWidget *p = SSSplash1;
    Label15 = label(p, "Label15", QStringLiteral("Company"), {1680, 1215, 1500, 255});
    txtcompany = label(p, "txtcompany", QStringLiteral("Label4"), {1680, 1515, 4860, 330});
    txtcompany->setFont(sansSerif(12, true));
    Label17 = label(p, "Label17", QStringLiteral("Category    "), {1710, 1890, 2000, 255});
    dtcmbcate = label(p, "dtcmbcate", QString(), {1710, 2175, 2250, 255});
    dtcmbsubcate = label(p, "dtcmbsubcate", QString(), {4050, 2175, 1850, 255});
    Label50 = label(p, "Label50", QStringLiteral("Priority    "), {6000, 1875, 1200, 255});
    cmbpriority = label(p, "cmbpriority", QString(), {6075, 2175, 900, 255});
    for (QLabel *heading : {Label15, Label17, Label50})
        heading->setFont(sansSerif(8.25, true));
    // Hidden, but not spare: fillCard puts the row's id here, and ShowContactByName and
    // ShowContactByCompany read it back to set CurVivazId.
    lblid = label(p, "lblid", QString(), {6945, 1230, 600, 255});
    lblid->hide();
    // Image1 and lblPhoto occupy the same rectangle, so only one of them should be visible at a
    // time. Scaled contents stretch a picture to fill the label, without keeping its proportions.
    Image1 = label(p, "Image1", QString(), {8070, 1170, 1800, 1335});
    Image1->setScaledContents(true);
    lblPhoto = label(p, "lblPhoto", QStringLiteral("Link Photo Not Available"), {8070, 1170, 1800, 1335});
    lblPhoto->setAlignment(Qt::AlignCenter);
    lblPhoto->setWordWrap(true);
    lblPhoto->hide();

    Shape3 = ui::placeTwips(new QFrame(p), "Shape3", {1695, 3285, 7755, 2220});
    Shape3->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Puts the frame behind its siblings, so that it does not cover the telephone labels laid over
    // it. Label14 starts at 3255, just above the frame's top edge at 3285, and so sits across the
    // line as a group title.
    Shape3->lower();
    Label14 = label(p, "Label14", QStringLiteral("Telephone"), {4695, 3255, 1200, 255});
    Label14->setFont(sansSerif(8.25, true));
    txtstd = label(p, "txtstd", QString(), {3540, 3630, 2200, 255});
    txtph1 = label(p, "txtph1", QString(), {3540, 3915, 2200, 255});
    txtph2 = label(p, "txtph2", QString(), {3540, 4200, 2200, 255});
    // Each telephone row and column says what it holds, as the mobile rows do.
    const std::tuple<const char *, const char *, QRect> captions[] = {
        {"lblPhoneHome", "Home", {3540, 3390, 1600, 240}},     {"lblPhoneBusiness", "Business", {6060, 3390, 1600, 240}},
        {"lblStdCaption", "STD Code", {1800, 3630, 1600, 255}}, {"lblPhone1Caption", "Phone 1", {1800, 3915, 1600, 255}},
        {"lblPhone2Caption", "Phone 2", {1800, 4200, 1600, 255}}, {"lblPhone3Caption", "Phone 3", {1800, 4485, 1600, 255}},
    };
    // The first string becomes the object name and the second the visible text. Phone 3 has a
    // value only in the business column, txtbph3; the home column stops at Phone 2.
    for (const auto &[name, text, twips] : captions)
        label(p, name, QLatin1String(text), twips);
    label(p, "Label20", QStringLiteral("Mobile"), {1800, 4770, 1600, 255});
    txtmobile = label(p, "txtmobile", QString(), {3540, 4770, 2200, 255});
    label(p, "Label21", QStringLiteral("Sp Mobile"), {1800, 5055, 1600, 255});
    lblspmobile = label(p, "lblspmobile", QString(), {3540, 5055, 2200, 255});
    txtbstd = label(p, "txtbstd", QString(), {6060, 3645, 2200, 255});
    txtbph1 = label(p, "txtbph1", QString(), {6060, 3930, 2200, 255});
    txtbph2 = label(p, "txtbph2", QString(), {6060, 4215, 2200, 255});
    txtbph3 = label(p, "txtbph3", QString(), {6060, 4500, 2200, 255});
}

// Lays out nine rows in a home and a business column, in twips relative to the page. The columns
// do not overlap: home ends at 1080 + 3480 = 4560, before business starts at 4680, which ends at
// 8160 inside the 8760 wide panel.
void frmCntViewer::buildAddressPanel(QWidget *page)
{
    const int captionLeft = 120;
    const int homeLeft = 1080;
    const int workLeft = 4680;
    const int width = 3480;
    // Rows are 285 apart and controls 255 high, leaving a gap of 30. Row 0 is at 330, below the
    // column titles, and row 8 at 330 + 8 * 285 = 2610, ending at 2865 within the panel's 3810.
    const auto row = [](int n) { return 330 + n * 285; };
    label(page, "Label6", QStringLiteral("Home"), {homeLeft, 60, width, 255})->setFont(sansSerif(8.25, true));
    label(page, "Label7", QStringLiteral("Business"), {workLeft, 60, width, 255})->setFont(sansSerif(8.25, true));
    // A caption's position in this array is its row number, so inserting one means renumbering the
    // row(n) calls below. The empty caption belongs to the second address line. Row 7 holds the
    // web address under Home and the fax under Business, and row 8 has a home field only.
    const char *captions[] = {"Address", "", "City", "State", "Zip", "Country", "Email", "Web / Fax", "Spouse"};
    for (int i = 0; i < int(std::size(captions)); ++i)
        label(page, qPrintable(QStringLiteral("lblAddressCaption_%1").arg(i)), QLatin1String(captions[i]),
              {captionLeft, row(i), 940, 255});
    txtadd1 = box(page, "txtadd1", {homeLeft, row(0), width, 255});
    txtadd2 = box(page, "txtadd2", {homeLeft, row(1), width, 255});
    dtcmbcity = label(page, "dtcmbcity", QString(), {homeLeft, row(2), width, 255});
    dtcmbstate = label(page, "dtcmbstate", QString(), {homeLeft, row(3), width, 255});
    dtcmbpin = label(page, "dtcmbpin", QString(), {homeLeft, row(4), width, 255});
    dtcmbcountry = label(page, "dtcmbcountry", QString(), {homeLeft, row(5), width, 255});
    txtemail1 = box(page, "txtemail1", {homeLeft, row(6), width, 255});
    txtweb = box(page, "txtweb", {homeLeft, row(7), width, 255});
    Text4 = box(page, "Text4", {homeLeft, row(8), width, 255});
    txtbadd1 = box(page, "txtbadd1", {workLeft, row(0), width, 255});
    txtbadd2 = box(page, "txtbadd2", {workLeft, row(1), width, 255});
    dtcmbbcity = label(page, "dtcmbbcity", QString(), {workLeft, row(2), width, 255});
    dtcmbbstate = label(page, "dtcmbbstate", QString(), {workLeft, row(3), width, 255});
    dtcmbbpin = label(page, "dtcmbbpin", QString(), {workLeft, row(4), width, 255});
    dtcmbbcountry = label(page, "dtcmbbcountry", QString(), {workLeft, row(5), width, 255});
    txtbemail1 = box(page, "txtbemail1", {workLeft, row(6), width, 255});
    txtfax = box(page, "txtfax", {workLeft, row(7), width, 255});
}

// ---------------------------------------------------------------------------------
// Load step

void frmCntViewer::Form_Load()
{
    Email1->hide();
    OpenAdoConnection(ContactDataPath);
    // The contact the caller looked up, by the key it looked it up by.
    switch (m_lookup) {
    // In each case this first query only decides between showing and blanking; the Show method
    // then reads the row again and fills the card.
    case Lookup::ById:
        // Asked for an id that names nobody (0 when the caller found nobody), the
        // window opens blank: never on whoever an earlier call left in the shared state.
        if (CurVivazId > 0 && contactRow(QStringLiteral("SELECT * FROM [cnt_main] WHERE id = ?"), {CurVivazId}))
            ShowContactById();
        else
            ViewBlank();
        break;
    case Lookup::ByName:
        if (contactRow(QStringLiteral("SELECT * FROM cnt_main WHERE name = ?"), {CurPersonName}))
            ShowContactByName();
        else
            ViewBlank();
        break;
    case Lookup::ByCompany:
        if (contactRow(QStringLiteral("SELECT * FROM cnt_main WHERE company = ?"), {CurCompany}))
            ShowContactByCompany();
        else
            ViewBlank();
        break;
    }

    // The length test drops empty names and null ones too, since a comparison with null is not
    // true in SQL. If the query gives no result, the list just stays empty, as with the two lists
    // below.
    if (const auto collections = queryRows(QStringLiteral(
            "SELECT DISTINCT name FROM [cla_usermast] WHERE len(Name) <> 0 ORDER BY Name")))
        for (const QVariantList &row : collections->rows)
            Combo1->addItem(row.value(0).toString());
    if (const auto categories = queryRows(QStringLiteral(
            "select distinct CATEGORY1 from cnt_main where category1 is not null order by category1")))
        for (const QVariantList &row : categories->rows)
            DBCombo2->addItem(row.value(0).toString());
    if (const auto names = queryRows(QStringLiteral("select NAME from CNT_MAIN where [NAME] is not null order by [NAME]")))
        for (const QVariantList &row : names->rows)
            DBCombo1->addItem(row.value(0).toString());
    // The first item added to an empty combo box becomes current and shows in its edit field.
    // Clearing matters most for DBCombo2: a category left there would narrow the next name lookup
    // in DBCombo1_Click without the user having chosen it.
    DBCombo1->setEditText(QString());
    DBCombo2->setEditText(QString());
    // Taken from the label after the lookup, so it is the name really shown, and empty when the
    // lookup ended in ViewBlank.
    SelectedPersonName = lblname->text();
    move(ui::twipsToPixels(2000), ui::twipsToPixels(1000));
    // Widens the window if the content needs more than 14580 twips; the height set by the
    // constructor is kept.
    resize(std::max(ui::twipsToPixels(14580), contentSize().width()), height());
}

// The whole panel in sight.
QSize frmCntViewer::contentSize() const
{
    // Adds the panel's offset to its size, as the geometry is relative to the window: a panel at x
    // 2 that is 1004 wide has right() 1005, giving 1006.
    return QSize(SSSplash1->geometry().right() + 1, SSSplash1->geometry().bottom() + 1);
}

// A blank card holds nobody: no text, no id, no photo, no page of anybody's records,
// and the tools that act on a person wait until one is picked.
void frmCntViewer::ViewBlank()
{
    // These are the same labels and boxes that fillCard writes. A control added to one list must
    // be added to the other, or it would keep the previous person's text on a blank card.
    for (QLabel *l : {cmbpriority, dtcmbcate, dtcmbsubcate, txtcompany, lblname, lblid, txtbstd, txtbph1, txtbph2,
                      txtbph3, txtstd, txtph1, txtph2, txtmobile, lblspmobile, dtcmbcity, dtcmbstate, dtcmbpin,
                      dtcmbcountry, dtcmbbcity, dtcmbbstate, dtcmbbpin, dtcmbbcountry})
        l->clear();
    for (QLineEdit *b : {txtfax, txtbemail1, txtweb, txtemail1, Text4, txtadd1, txtadd2, txtbadd1, txtbadd2})
        b->clear();
    // Zero stands for nobody: Form_Load's test for an id above 0 then leads to a blank card. The
    // shared name is cleared with it, so that id and name never point to different people.
    CurVivazId = 0;
    CurPersonName.clear();
    SelectedPersonName.clear();
    Image1->clear();
    Image1->hide();
    lblPhoto->hide();
    clearPages();
    setPersonTools(false);
    showPickerView();
}

// The tools that act on the person shown.
void frmCntViewer::setPersonTools(bool enabled)
{
    SSActiveToolBars1->setToolEnabled(QStringLiteral("SavetoDesktop"), enabled);
    SSActiveToolBars1->setToolEnabled(QStringLiteral("DetailedReport"), enabled);
    Email1->setEnabled(enabled);
}

// ---------------------------------------------------------------------------------
// The card

void frmCntViewer::ShowContactById()
{
    // Also reached from DBCombo1_Click with id 0 when a name matched nobody. The missing row then
    // has to blank the card, or the previous person would stay on it.
    const auto row = contactRow(QStringLiteral("Select * from cnt_main where [id] = ?"), {CurVivazId});
    if (!row) {
        ViewBlank();
        return;
    }
    fillCard(*row);
    // The id was the key and is already right, so only the shared name has to follow the row.
    CurPersonName = lblname->text();
}

void frmCntViewer::ShowContactByName()
{
    const auto row = contactRow(QStringLiteral("SELECT * FROM cnt_main WHERE name = ?"), {CurPersonName});
    // Form_Load calls this after the same query has found a row, so a miss here simply leaves the
    // card and the shared state alone.
    if (!row)
        return;
    fillCard(*row);
    bool ok = false;
    // Reads the id back from the label fillCard has just written. Text that is not a number, an
    // empty one included, leaves CurVivazId unchanged.
    const qint32 id = lblid->text().toInt(&ok);
    if (ok)
        CurVivazId = id;
}

void frmCntViewer::ShowContactByCompany()
{
    const auto row = contactRow(QStringLiteral("SELECT * FROM cnt_main WHERE company = ?"), {CurCompany});
    if (!row)
        return;
    fillCard(*row);
    // The company was the key, so both name and id are taken over from the row found. Later steps
    // then work on that one person, even if the company has several contacts.
    CurPersonName = lblname->text();
    bool ok = false;
    const qint32 id = lblid->text().toInt(&ok);
    if (ok)
        CurVivazId = id;
}

// One row on the card. The business column shows the first work address with its
// telephones whichever way the contact was found, so that the card does not change
// with the way the person was looked up.
void frmCntViewer::fillCard(const QSqlRecord &row)
{
    // Pairs each column with its control. Every pair is written on each call, so no value of the
    // previous contact survives a switch.
    const std::pair<const char *, QLabel *> labels[] = {
        {"Id", lblid},           {"Name", lblname},          {"category1", dtcmbcate}, {"category2", dtcmbsubcate},
        {"Priority", cmbpriority}, {"Company", txtcompany},  {"h_std", txtstd},        {"h_ph1", txtph1},
        {"h_ph2", txtph2},       {"w_std", txtbstd},         {"w_Ph1", txtbph1},       {"w_Ph2", txtbph2},
        {"w_ph3", txtbph3},      {"Mobile", txtmobile},      {"SP_Mobile", lblspmobile}, {"h_city", dtcmbcity},
        {"h_state", dtcmbstate}, {"h_pin", dtcmbpin},        {"h_country", dtcmbcountry}, {"w_city", dtcmbbcity},
        {"w_State", dtcmbbstate}, {"w_pin", dtcmbbpin},      {"w_country", dtcmbbcountry},
    };
    for (const auto &[column, control] : labels)
        control->setText(db::fieldText(row, QLatin1String(column)));
    // The business e-mail comes from b_email1, although the business address and telephone columns
    // start with w_.
    const std::pair<const char *, QLineEdit *> boxes[] = {
        {"Spouse", Text4},     {"fax", txtfax},       {"h_email1", txtemail1}, {"b_email1", txtbemail1},
        {"h_web", txtweb},     {"h_add1", txtadd1},   {"h_add2", txtadd2},     {"w_add1", txtbadd1},
        {"w_add2", txtbadd2},
    };
    for (const auto &[column, control] : boxes)
        control->setText(db::fieldText(row, QLatin1String(column)));
    showContactPhoto(row, Image1, lblPhoto);
    // The counterpart of the call in ViewBlank: the tools become usable only once a row is on the
    // card.
    setPersonTools(true);
}

// ---------------------------------------------------------------------------------
// The name area

void frmCntViewer::showNameView()
{
    lblname->show();
    // The list type is spelled out because labels and combo boxes have different pointer types,
    // from which the compiler could not deduce a common one. SSCommand9 is left alone here; its
    // own click handler hides it.
    for (QWidget *w : std::initializer_list<QWidget *>{Label16, DBCombo1, Label12, DBCombo2})
        w->hide();
}

void frmCntViewer::showPickerView()
{
    lblname->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{Label16, DBCombo1, Label12, DBCombo2, SSCommand9})
        w->show();
}

// Looks up the name in DBCombo1, stores the result in the shared state, then lets ShowContactById
// read the row again by id. The first query therefore only turns a name into an id.
void frmCntViewer::DBCombo1_Click()
{
    dxP1->setValue(5);
    dxP1->show();
    dxP1->setValue(20);
    const QString category = DBCombo2->currentText();
    // An empty category or "all" in any letter case means no filter: "All" becomes "ALL" and the
    // search goes by name alone, while any other text must match category1 as well.
    const bool byCategory = !category.isEmpty() && category.toUpper() != QLatin1String("ALL");
    const auto row = byCategory ? contactRow(QStringLiteral("SELECT * FROM cnt_main WHERE name = ? AND category1 = ?"),
                                             {DBCombo1->currentText(), category})
                                : contactRow(QStringLiteral("SELECT * FROM cnt_main WHERE name = ?"), {DBCombo1->currentText()});
    dxP1->setValue(60);
    if (!row) {
        // With id 0 the lookup in ShowContactById is meant to find no row and so blank the card,
        // which relies on no contact having that id.
        CurPersonName.clear();
        CurVivazId = 0;
    } else {
        CurVivazId = row->value(QStringLiteral("ID")).toInt();
        CurPersonName = db::fieldText(*row, QStringLiteral("NAME"));
    }
    // Handles waiting events in mid-switch. By now the shared id and name are those of the new
    // person while the card still shows the old one, so code run from here sees that mixture.
    QApplication::processEvents();
    dxP1->setValue(75);
    // Goes back to the Address tab, whose fields fillCard is about to refill, so that a page of
    // the previous person's linked records is not left selected.
    ssTab1->setCurrentIndex(0);
    ShowContactById();
    dxP1->setValue(100);
    dxP1->hide();
    ssTab1->show();
    showNameView();
    // Only a person found names the desktop folder.
    SelectedPersonName = row ? DBCombo1->currentText() : QString();
}

// Narrows the name list to the chosen category. The card and the shared state stay as they are
// until a name is picked.
void frmCntViewer::DBCombo2_Click()
{
    const auto names = queryRows(QStringLiteral("SELECT name FROM cnt_main WHERE category1 = ? ORDER BY name"),
                                 {DBCombo2->currentText()});
    DBCombo1->clear();
    DBCombo1->setEditText(QString());
    if (names)
        for (const QVariantList &row : names->rows)
            DBCombo1->addItem(row.value(0).toString());
    // Needed again after filling, because the first name added has become the current text and
    // would look like a choice.
    DBCombo1->setEditText(QString());
}

void frmCntViewer::Lbl2_Click()
{
    showPickerView();
}

void frmCntViewer::SSCommand9_Click()
{
    showNameView();
    SSCommand9->hide();
}

// Leaves the shared name and id as they are, so the caller can go on with the person last shown.
void frmCntViewer::SSCommand1_Click()
{
    close();
}

void frmCntViewer::SSCommand2_Click()
{
    // Must come before close(), so that the name is already gone when control returns to the
    // caller. Only the name is cleared; CurVivazId keeps its value.
    CurPersonName.clear();
    close();
}

// Hides the whole letter panel, RT1 included, as the text box is a child of Frame1. Its text is
// kept.
void frmCntViewer::ssclose_Click()
{
    Frame1->hide();
}

}  // namespace components::vivaz
