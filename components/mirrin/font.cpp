/*
 * Builds the font panel and keeps the choice in one place, the font of lblSamples. The size box,
 * the A+ and A-- buttons, the style tools and the focused sample box copy that font, change their
 * own part and hand it to setSampleFont; the getters read it back. The faces are listed in
 * txtFont, a stack of read-only edits in a scroll area. A tab click hides box 0, deletes the rest
 * and lists the group anew, reusing box 0 for the first name. Focus on a box ends in
 * showFocusLook, which passes its face to the sample.
 */
#include "font.h"

#include "SimpleComboBox.h"
#include "common/text/NumberFormat.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace components::mirrin::control {

namespace {

// A box has kInitialBack until some box first takes the focus; after that the focused one has
// kFocusedBack and the others are white. The sample text shares kFocusedBack, so it matches the
// box it takes its face from.
const QColor kFocusedBack(0x44, 0xAD, 0xB9);
const QColor kInitialBack(0x83, 0xCA, 0xD1);
const QColor kBoxText(0x00, 0x00, 0xFF);
constexpr double kSampleBoxPoints = 8;
// The dynamic property under which showFace stores the listed name. The box's own font cannot
// serve for this, since a face that does not write its name is shown in the list's font.
const char *const kFace = "face";

// The face a sample box stands for: the one it names, or before any list its own.
QString faceOf(const QLineEdit *box)
{
    const QString face = box->property(kFace).toString();
    return face.isEmpty() ? box->font().family() : face;
}

// Here face is the button's background colour, not a typeface.
QString buttonStyle(const QString &face)
{
    return QStringLiteral("QPushButton { background-color: %1; color: black; border: 1px solid #404040; }").arg(face);
}

// A style tool's picture: its letter drawn in that style.
QIcon styleIcon(const QString &letter, void (QFont::*setStyle)(bool))
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    QFont f(QStringLiteral("Serif"));
    // A pixel size keeps the letter within the 16-pixel picture whatever the screen's resolution.
    f.setPixelSize(13);
    (f.*setStyle)(true);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(pm.rect(), Qt::AlignCenter, letter);
    return QIcon(pm);
}

}  // namespace

font::font(QWidget *parent)
    : QWidget(parent)
{
    // The panel keeps its size whatever its host asks.
    setFixedSize(ui::twipsSize(5000, 4970));

    // The only direct child of the panel: the other controls sit inside it, so the childrenRect()
    // to which pickerWindow fits its window is this frame.
    SSSplash1 = new QFrame(this);
    SSSplash1->setObjectName(QStringLiteral("SSSplash1"));
    SSSplash1->setGeometry(ui::twipsRect(0, 15, 4425, 4455));
    SSSplash1->setFrameShape(QFrame::StyledPanel);
    SSSplash1->setAutoFillBackground(true);
    QPalette back = SSSplash1->palette();
    back.setColor(QPalette::Window, QColor(0x80, 0x80, 0xFF));
    SSSplash1->setPalette(back);

    Label1 = new QLabel(QStringLiteral("F o n t"), SSSplash1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(ui::twipsRect(690, 180, 1230, 390));
    QFont title = Label1->font();
    title.setPointSize(12);
    title.setBold(true);
    Label1->setFont(title);
    Label1->setStyleSheet(QStringLiteral("color: #004040; background: transparent;"));

    ssclose = new QToolButton(SSSplash1);
    ssclose->setObjectName(QStringLiteral("ssclose"));
    ssclose->setGeometry(ui::twipsRect(3060, 210, 270, 270));
    ssclose->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    // Closing raises Unload alone, so the host keeps its earlier choice. The sample is not reset,
    // and the next showing starts from it.
    connect(ssclose, &QToolButton::clicked, this, &font::Unload);

    ssFontType = new QTabBar(SSSplash1);
    ssFontType->setObjectName(QStringLiteral("ssFontType"));
    ssFontType->setGeometry(ui::twipsRect(570, 600, 3270, 345));
    QFont tabs(QStringLiteral("Arial"));
    tabs.setPointSizeF(8.25);
    tabs.setBold(true);
    ssFontType->setFont(tabs);
    ssFontType->setExpanding(false);
    ssFontType->setDrawBase(false);
    // The four captions fit the strip, so that no tab hides behind a scroll arrow.
    ssFontType->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 2px 3px; }"));
    for (const char *caption : {"Regular", "Modern", "Special", "Others"})
        ssFontType->addTab(QString::fromLatin1(caption));
    // Connected after the tabs are added: the first addTab makes tab 0 current and raises
    // currentChanged, and ssFontType_TabClick would then ask for txtFont.first() while the list is
    // still empty.
    connect(ssFontType, &QTabBar::currentChanged, this, &font::ssFontType_TabClick);
    // A click on the tab already chosen lists its group again too.
    connect(ssFontType, &QTabBar::tabBarClicked, this, [this](int index) {
        // The index is -1 when no tab is under the cursor. A click on another tab is left to
        // currentChanged, or its group would be listed twice.
        if (index >= 0 && index == ssFontType->currentIndex())
            ssFontType_TabClick(index);
    });

    lblSamples = new QLabel(QStringLiteral("ABC abc 123 "), SSSplash1);
    lblSamples->setObjectName(QStringLiteral("lblSamples"));
    lblSamples->setGeometry(ui::twipsRect(690, 1095, 1605, 300));
    lblSamples->setAlignment(Qt::AlignCenter);
    lblSamples->setFrameShape(QFrame::Box);
    // Without this the label would not paint the Window colour set below.
    lblSamples->setAutoFillBackground(true);
    QPalette sample = lblSamples->palette();
    sample.setColor(QPalette::Window, kFocusedBack);
    lblSamples->setPalette(sample);
    QFont initial(QStringLiteral("MS Sans Serif"));
    initial.setPointSizeF(9.75);
    setSampleFont(initial);

    buildSampleList();
    buildSizeBox();

    cmdApply = new QPushButton(QStringLiteral("Apply"), SSSplash1);
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    cmdApply->setGeometry(ui::twipsRect(2640, 3000, 825, 630));
    cmdApply->setStyleSheet(buttonStyle(QStringLiteral("#C0C0FF")));
    // ApplyFont lets the host copy the font and note the choice before Unload closes its window.
    connect(cmdApply, &QPushButton::clicked, this, [this] {
        emit ApplyFont();
        emit Unload();
    });

    buildToolBar();
}

void font::buildSampleList()
{
    VSViewPort1 = new QScrollArea(SSSplash1);
    VSViewPort1->setObjectName(QStringLiteral("VSViewPort1"));
    VSViewPort1->setGeometry(ui::twipsRect(690, 1350, 1605, 2145));
    VSViewPort1->setWidgetResizable(false);
    // The boxes are 1650 twips wide in a viewport of 1605, so a horizontal bar would otherwise
    // appear and cover part of the list.
    VSViewPort1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_sampleList = new QWidget;
    m_sampleList->setAutoFillBackground(true);

    auto *box0 = new QLineEdit(QStringLiteral("Sample"), m_sampleList);
    box0->setObjectName(QStringLiteral("txtFont_0"));
    box0->setGeometry(ui::twipsRect(0, 0, 1650, 240));
    box0->setReadOnly(true);
    box0->setFrame(false);
    box0->installEventFilter(this);
    setBoxLook(box0, BoxLook::Initial);
    txtFont << box0;
    // The scroll area takes ownership of m_sampleList here. It does not resize it, as
    // setWidgetResizable is false, so adding or removing boxes has to be followed by
    // fitSampleList.
    VSViewPort1->setWidget(m_sampleList);
    fitSampleList();
}

void font::buildSizeBox()
{
    cboSize = new SimpleComboBox(SSSplash1);
    cboSize->setObjectName(QStringLiteral("cboSize"));
    cboSize->setGeometry(ui::twipsRect(2460, 975, 585, 1620));
    cboSize->setStyleSheet(QStringLiteral("QLineEdit, QListWidget { background-color: #83CAD1; }"));
    QFont text = cboSize->QWidget::font();
    text.setPointSizeF(9.75);
    cboSize->setFont(text);
    cboSize->addItems(fontSizeTexts());
    cboSize->setText(QStringLiteral("8"));
    connect(cboSize, &SimpleComboBox::clicked, this, &font::cboSize_Click);

    cmdPlus = new QPushButton(QStringLiteral("A+"), SSSplash1);
    cmdPlus->setObjectName(QStringLiteral("cmdPlus"));
    cmdPlus->setGeometry(ui::twipsRect(3240, 1170, 480, 570));
    cmdPlus->setStyleSheet(buttonStyle(QStringLiteral("#FFFF80")));
    connect(cmdPlus, &QPushButton::clicked, this, [this] { stepSampleSize(+2); });

    cmdMinus = new QPushButton(QStringLiteral("A--"), SSSplash1);
    cmdMinus->setObjectName(QStringLiteral("cmdMinus"));
    cmdMinus->setGeometry(ui::twipsRect(3705, 1170, 495, 570));
    cmdMinus->setStyleSheet(buttonStyle(QStringLiteral("#FFFF80")));
    connect(cmdMinus, &QPushButton::clicked, this, [this] { stepSampleSize(-2); });
}

void font::buildToolBar()
{
    fraTool = new QFrame(SSSplash1);
    fraTool->setObjectName(QStringLiteral("fraTool"));
    fraTool->setGeometry(ui::twipsRect(540, 3630, 2235, 495));
    fraTool->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(fraTool);
    layout->setContentsMargins(1, 1, 1, 1);
    SSActiveToolBars1 = new ui::ToolBars(QStringLiteral("SSActiveToolBars1"), fraTool);
    SSActiveToolBars1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    SSActiveToolBars1->setIconSize(QSize(16, 16));
    SSActiveToolBars1->addTool(QStringLiteral("ID_Bold"), QStringLiteral("Bold"), styleIcon(QStringLiteral("B"), &QFont::setBold));
    SSActiveToolBars1->addTool(QStringLiteral("ID_Italic"), QStringLiteral("Italic"), styleIcon(QStringLiteral("I"), &QFont::setItalic));
    SSActiveToolBars1->addTool(QStringLiteral("ID_Underline"), QStringLiteral("Underline"),
                               styleIcon(QStringLiteral("U"), &QFont::setUnderline));
    SSActiveToolBars1->addTool(QStringLiteral("ID_StrikeOut"), QStringLiteral("Strike Out"),
                               styleIcon(QStringLiteral("S"), &QFont::setStrikeOut));
    layout->addWidget(SSActiveToolBars1);
    connect(SSActiveToolBars1, &ui::ToolBars::toolClick, this, &font::SSActiveToolBars1_ToolClick);
}

// QFont::family() is the name asked for, so this returns the listed name even where the system
// draws another face in its place.
QString font::FontName() const
{
    return lblSamples->font().family();
}

// Rounds the sample's size: the initial 9.75 gives 10, while 10.5 gives 10 and 11.5 gives 12.
int font::FontSize() const
{
    return roundHalfEven(lblSamples->font().pointSizeF());
}

bool font::FontBold() const
{
    return lblSamples->font().bold();
}

bool font::FontItalic() const
{
    return lblSamples->font().italic();
}

bool font::FontUnderline() const
{
    return lblSamples->font().underline();
}

bool font::FontStrikeThru() const
{
    return lblSamples->font().strikeOut();
}

// The one place that changes the sample's font, and with it the panel's result. The label gets the
// font first because the tool tip reads the name back through FontName().
void font::setSampleFont(const QFont &f)
{
    lblSamples->setFont(f);
    // The sample shows the face; its tool tip names it.
    lblSamples->setToolTip(QStringLiteral("%1, %2 pt").arg(FontName(), QLocale().toString(f.pointSizeF())));
}

void font::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // The regular fonts are listed once, below "Sample"; later showings keep the list
    // as the user left it rather than appending the group again.
    if (!m_listed) {
        m_listed = true;
        ListRegularFonts();
        fitSampleList();
    }
}

void font::listGroup(FontGroup group)
{
    for (const QString &name : listedFonts(group))
        AddFontSample(name);
}

// Adds a name in one of two ways, told apart by whether box 0 is hidden. Normally the name is
// appended after the last box; during a rebuild the first name fills box 0 and shows it, so that
// the names after it are appended again.
void font::AddFontSample(const QString &name)
{
    QLineEdit *box0 = txtFont.first();
    if (!box0->isHidden()) {
        AppendFontSampleBox(int(txtFont.size()) - 1, name);
        return;
    }
    // Box 0 is hidden only while a tab's list is being rebuilt: the first font
    // listed goes into it and takes the focus.
    showFace(box0, name);
    box0->show();
    focusSampleBox(0);
}

void font::showFace(QLineEdit *box, const QString &name)
{
    // A name the system shows in a face of the same measures is judged by that face.
    const QString shown = QFontInfo(QFont(name)).family();
    // The name's own face is used only if writesItsName accepts the writing systems of the face
    // found above. Otherwise the name stands in the list's font, at the same 8 points.
    QFont f = writesItsName(QFontDatabase::writingSystems(shown)) ? QFont(name) : m_sampleList->font();
    f.setPointSizeF(kSampleBoxPoints);
    box->setFont(f);
    box->setProperty(kFace, name);
    box->setText(name);
    box->setToolTip(name);
    // Setting the text leaves the cursor at its end, which would scroll the start of a long name
    // out of sight.
    box->setCursorPosition(0);
}

// Places the new box right below box last, in the size of box 0, and names it for its index: last
// = 3 gives txtFont_4. The name fits only if last is the final index, as the box goes to the end
// of txtFont.
void font::AppendFontSampleBox(int last, const QString &name)
{
    QLineEdit *previous = txtFont.at(last);
    auto *box = new QLineEdit(m_sampleList);
    box->setObjectName(QStringLiteral("txtFont_%1").arg(last + 1));
    box->setGeometry(previous->x(), previous->y() + previous->height(), txtFont.first()->width(),
                     txtFont.first()->height());
    box->setReadOnly(true);
    box->setFrame(false);
    showFace(box, name);
    setBoxLook(box, m_boxFocused ? BoxLook::Plain : BoxLook::Initial);
    box->installEventFilter(this);
    // A child added to a parent that is already visible stays hidden until it is shown.
    box->show();
    txtFont << box;
}

// Hiding box 0 is what tells AddFontSample to start afresh. If the group lists no font, box 0
// stays hidden and fitSampleList gives the list a height of 0.
void font::ssFontType_TabClick(int index)
{
    txtFont.first()->hide();
    while (txtFont.size() > 1)
        delete txtFont.takeLast();
    // Tab indexes count from 0 and the group values asked for here from 1, so tab 1 gives
    // FontGroup(2). The captions in the constructor have to stay in the order of the groups.
    listGroup(FontGroup(index + 1));
    fitSampleList();
}

void font::fitSampleList()
{
    QLineEdit *box0 = txtFont.first();
    // bottom() is the last row inside the box, hence the + 1: three boxes of 16 pixels end at row
    // 47 and need a height of 48.
    const int height = box0->isHidden() ? 0 : txtFont.last()->geometry().bottom() + 1;
    m_sampleList->resize(box0->width(), height);
}

void font::focusSampleBox(int k)
{
    if (k < 0 || k >= txtFont.size())
        return;
    // Called directly because the focus event, which leads to the same call through eventFilter,
    // comes only once the panel's window is active. When both happen, the second changes nothing.
    showFocusLook(k);
    txtFont[k]->setFocus();
    VSViewPort1->ensureWidgetVisible(txtFont[k], 0, 0);
}

void font::showFocusLook(int k)
{
    // From here on, new boxes are appended in white rather than in the initial colour.
    m_boxFocused = true;
    // Resetting all the boxes clears the one focused before, so its index need not be remembered.
    for (QLineEdit *box : std::as_const(txtFont))
        setBoxLook(box, BoxLook::Plain);
    setBoxLook(txtFont[k], BoxLook::Focused);
    // The sample takes the box's font name; its size and styles stay.
    QFont f = lblSamples->font();
    f.setFamily(faceOf(txtFont[k]));
    setSampleFont(f);
}

void font::setBoxLook(QLineEdit *box, BoxLook look)
{
    QPalette p = box->palette();
    const QColor backColor = look == BoxLook::Focused ? kFocusedBack
                             : look == BoxLook::Initial ? kInitialBack
                                                        : QColor(Qt::white);
    const QColor textColor = look == BoxLook::Focused ? QColor(Qt::white) : kBoxText;
    p.setColor(QPalette::Base, backColor);
    p.setColor(QPalette::Text, textColor);
    box->setPalette(p);
    box->setAutoFillBackground(true);
}

// Sees the events of the sample boxes before the boxes do. Focus gained by a click or the Tab key
// updates the looks and the sample. Up and Down move to the neighbouring box and are consumed even
// at the ends of the list, so they go no further.
bool font::eventFilter(QObject *watched, QEvent *e)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    const int k = box ? int(txtFont.indexOf(box)) : -1;
    if (k < 0)
        return QWidget::eventFilter(watched, e);
    if (e->type() == QEvent::FocusIn) {
        showFocusLook(k);
    } else if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Down) {
            if (k < txtFont.size() - 1)
                focusSampleBox(k + 1);
            return true;
        }
        if (key == Qt::Key_Up) {
            if (k > 0)
                focusSampleBox(k - 1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

// Text that is not a number, or a size of 0 or less, leaves the sample as it is; QFont accepts
// only sizes above 0.
void font::cboSize_Click()
{
    const std::optional<double> size = text::typedNumber(cboSize->text());
    if (size && *size > 0) {
        QFont f = lblSamples->font();
        f.setPointSizeF(*size);
        setSampleFont(f);
    }
}

// Counts from the text in the size field, typed or chosen, not from the sample's present size. The
// field gets the new text in either case; the sample follows only when stepSize returns a size.
void font::stepSampleSize(int step)
{
    const SizeStep next = stepSize(cboSize->text(), step);
    cboSize->setText(next.text);
    if (next.size) {
        QFont f = lblSamples->font();
        f.setPointSizeF(*next.size);
        setSampleFont(f);
    }
}

// A style is toggled from its state in the sample's font, so no separate flag has to be kept in
// step. An unknown id leaves the sample untouched.
void font::SSActiveToolBars1_ToolClick(const QString &id)
{
    QFont f = lblSamples->font();
    if (id == QLatin1String("ID_Bold"))
        f.setBold(!f.bold());
    else if (id == QLatin1String("ID_Italic"))
        f.setItalic(!f.italic());
    else if (id == QLatin1String("ID_Underline"))
        f.setUnderline(!f.underline());
    else if (id == QLatin1String("ID_StrikeOut"))
        f.setStrikeOut(!f.strikeOut());
    else
        return;
    setSampleFont(f);
}

}  // namespace components::mirrin::control
