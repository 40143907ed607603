/*
 * Exercises the font picker panel by itself: its sample font, the size box with its A+ and A--
 * buttons, the style tools, the tabs that fill a list of sample boxes, and the ApplyFont and
 * Unload signals. The sample's font is the state behind the Font getters; buttons, tools and the
 * focus in the list each change one side of it and leave the rest. Expected lists come from the
 * fonts installed on the machine. Since few machines have the named groups, two system fonts are
 * copied under new names once, before the first test runs.
 */
#include "common/ui/ToolBars.h"
#include "components/mirrin/SimpleComboBox.h"
#include "components/mirrin/font.h"
#include "testutils.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>

using components::mirrin::control::FontGroup;
using components::mirrin::control::font;

namespace {

// A control array's elements in order, Name_0 on.
template <typename T>
QList<T *> controlArray(const QObject &window, const QString &name)
{
    QList<T *> found;
    // The number found so far is also the next index: after Name_0 and Name_1 it looks for Name_2.
    // The search ends at the first missing number, so elements behind a gap would not be seen.
    while (T *element = window.findChild<T *>(name + QLatin1Char('_') + QString::number(found.size())))
        found << element;
    return found;
}

// The sample list's boxes, txtFont_0 on.
QList<QLineEdit *> sampleBoxes(const font &picker)
{
    // Hidden boxes are included, which lets the tests tell a hidden box from one that is gone.
    return controlArray<QLineEdit>(picker, "txtFont");
}

// The order of the fields matters: properties() fills them by position, and two flags swapped
// would still compile.
struct Properties {
    QString name;
    int size;
    bool bold, italic, underline, strikeThru;
};

Properties properties(const font &picker)
{
    return {picker.FontName(),   picker.FontSize(),      picker.FontBold(),
            picker.FontItalic(), picker.FontUnderline(), picker.FontStrikeThru()};
}

QStringList installed(FontGroup group)
{
    // Asks the component for the group, so the tests compare what the picker shows with what this
    // function lists, on whatever fonts the machine has.
    return components::mirrin::control::listedFonts(group);
}

QStringList listedTexts(const font &picker)
{
    QStringList texts;
    // isHidden is true only for a box hidden explicitly. isVisible would also be false for every
    // box of a picker not yet shown, and some tests read the list before showing it.
    for (QLineEdit *box : sampleBoxes(picker))
        if (!box->isHidden())
            texts << box->text();
    return texts;
}

QByteArray utf16be(const QString &text)
{
    QByteArray out;
    for (QChar c : text)
        out.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    return out;
}

// Installs for this process a copy of a system font whose family name is replaced by
// another of the same length, so that the named groups have fonts on any machine.
bool addRenamedFont(const QString &source, const QString &from, const QString &to, const QTemporaryDir &dir)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray data = in.readAll();
    // The name occurs in one-byte and in two-byte form, and both are replaced. Equal length is
    // essential, because the font's tables are found by offsets that a longer or shorter name
    // would shift: "Liberation Sans" and "Times New Roman" both have 15 characters, "DejaVu Sans"
    // and "Arial Black" 11.
    data.replace(from.toLatin1(), to.toLatin1());
    data.replace(utf16be(from), utf16be(to));
    QFile out(dir.filePath(to + QStringLiteral(".ttf")));
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size())
        return false;
    // Closing flushes the data; the font database opens the file by name on the next line and
    // would otherwise find it incomplete.
    out.close();
    // An id of -1 means that the file was refused. The family is looked up as well, since a font
    // may load while still carrying its old name.
    return QFontDatabase::addApplicationFont(out.fileName()) >= 0 && QFontDatabase::families().contains(to);
}

void showPicker(font &picker)
{
    picker.show();
    // Waits for the window because the picker fills its list on the first showing and keys and
    // clicks need a window on screen. A failure here returns to the caller, which runs on.
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
}

void chooseTab(font &picker, FontGroup group)
{
    auto *ssFontType = testing::control<QTabBar>(&picker, "ssFontType");
    // Groups count from 1 and tabs from 0.
    const int index = int(group) - 1;
    // setCurrentIndex does nothing for the tab that is already current, so a repeated choice is
    // played by sending the click signal that a user's press would cause.
    if (ssFontType->currentIndex() == index)
        emit ssFontType->tabBarClicked(index);
    else
        ssFontType->setCurrentIndex(index);
}

}  // namespace

class tst_font : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void startsWithTheDefaultFont();
    void sizeButtons_data();
    void sizeButtons();
    void sizeTypedAsTheRegionWritesIt_data();
    void sizeTypedAsTheRegionWritesIt();
    void sizeListChoice();
    void styleTools_data();
    void styleTools();
    void sixPropertiesAfterGroupSizeAndStyles();
    void applyRaisesApplyFontThenUnload();
    void closeRaisesUnloadAlone();
    void hostHidesThePickerOnUnload();
    void firstShowingListsRegularFontsOnce();
    void tabChoiceRebuildsTheList();
    void regularTabListsInstalledFontsInOrder();
    void everyFaceNamedLegibly();
    void arrowKeysMoveTheFocus();
    void groupWithoutInstalledFonts();
    void keepsItsSize();

private:
    // Holds the renamed copies for as long as the test object lives; the directory is deleted with
    // it, so the fonts stay readable throughout the run.
    QTemporaryDir m_fonts;
    // Stays false where a source font is missing. The test that needs both fonts then skips.
    bool m_regularInstalled = false;
};

void tst_font::initTestCase()
{
    QVERIFY(m_fonts.isValid());
    // The second font is tried only if the first went in, so true means that both are installed.
    m_regularInstalled =
        addRenamedFont(QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"),
                       QStringLiteral("Liberation Sans"), QStringLiteral("Times New Roman"), m_fonts)
        && addRenamedFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
                          QStringLiteral("DejaVu Sans"), QStringLiteral("Arial Black"), m_fonts);
}

void tst_font::startsWithTheDefaultFont()
{
    testing::Sandbox sandbox;
    font picker;
    auto *cboSize = testing::control<components::mirrin::control::SimpleComboBox>(&picker, "cboSize");
    QVERIFY(cboSize);
    const Properties p = properties(picker);
    QCOMPARE(p.name, QStringLiteral("MS Sans Serif"));
    // FontSize returns a whole number, so the sample's fractional size comes back rounded.
    QCOMPARE(p.size, 10);  // 9.75 points
    QVERIFY(!p.bold && !p.italic && !p.underline && !p.strikeThru);
    // The box and the sample disagree at the start, 8 against 10: the text is only an entry and
    // reaches the sample through a button or a choice from the list.
    QCOMPARE(cboSize->text(), QStringLiteral("8"));
    // The count fits steps of two from 8: the last entry, index 32, is 8 + 2 x 32 = 72.
    QCOMPARE(cboSize->list()->count(), 33);
    QCOMPARE(cboSize->list()->item(32)->text(), QStringLiteral("72"));
    QCOMPARE(listedTexts(picker), QStringList({"Sample"}));
}

void tst_font::sizeButtons_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::newRow("A+ from 70") << "70" << "cmdPlus" << "72" << 72;
    // 71 + 2 would pass 72, so the text stays. The sample still takes the 71, as the button
    // applies whatever size the box holds after the step.
    QTest::newRow("A+ on 71") << "71" << "cmdPlus" << "71" << 71;
    QTest::newRow("A+ on 72") << "72" << "cmdPlus" << "72" << 72;
    QTest::newRow("A-- from 10") << "10" << "cmdMinus" << "8" << 8;
    // 9 - 2 would fall below 8, so the text stays, and the sample takes 9.
    QTest::newRow("A-- on 9") << "9" << "cmdMinus" << "9" << 9;
    QTest::newRow("A-- on 8") << "8" << "cmdMinus" << "8" << 8;
    // Text that is no number is left in place, and the sample keeps its starting 9.75 points,
    // reported as 10.
    QTest::newRow("A+ on words keeps the size") << "huge" << "cmdPlus" << "huge" << 10;
    // Going down is stopped only by the lower end, so the text becomes 398. The sample cannot take
    // that size and keeps its own.
    QTest::newRow("A-- past what a size holds") << "400" << "cmdMinus" << "398" << 10;
}

void tst_font::sizeButtons()
{
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(QString, text);
    QFETCH(int, size);
    testing::Sandbox sandbox;
    font picker;
    auto *cboSize = testing::control<components::mirrin::control::SimpleComboBox>(&picker, "cboSize");
    QVERIFY(cboSize);
    // Setting the text changes nothing in the sample, so the sizes compared below are the work of
    // the button.
    cboSize->setText(typed);
    testing::control<QPushButton>(&picker, button)->click();
    QCOMPARE(cboSize->text(), text);
    QCOMPARE(picker.FontSize(), size);
}

void tst_font::sizeTypedAsTheRegionWritesIt_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");     // the box after A+
    QTest::addColumn<double>("sample");    // the sample's size in points
    // 10.5 + 2 = 12.5: the step adds to the fraction and does not round it away.
    QTest::newRow("C: a period") << "C" << "10.5" << "12.5" << 12.5;
    // The comma makes the entry unreadable in this locale, so both the text and the sample's 9.75
    // points stay.
    QTest::newRow("C: a comma is no point") << "C" << "10,5" << "10,5" << 9.75;
    QTest::newRow("de_DE: the region's comma") << "de_DE" << "10,5" << "12,5" << 12.5;
    // A period is accepted too, yet the answer is written with the region's comma.
    QTest::newRow("de_DE: a period") << "de_DE" << "10.5" << "12,5" << 12.5;
}

// A size typed with the keys as the region writes numbers, or with a period, is the
// sample's once A+ asks for it; the box shows the new size as the region writes it.
void tst_font::sizeTypedAsTheRegionWritesIt()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(double, sample);
    const testing::Region region(locale);
    testing::Sandbox sandbox;
    font picker;
    showPicker(picker);
    // The line edit inside the size box is fetched so that the number arrives through real key
    // events, as from a user.
    auto *box = testing::control<QWidget>(&picker, "cboSize")->findChild<QLineEdit *>();
    QVERIFY(box);
    QTest::mouseClick(box, Qt::LeftButton);
    // Selects the "8" already there, so that the typed number replaces it instead of being added
    // to it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, typed);
    QTest::mouseClick(testing::control<QPushButton>(&picker, "cmdPlus"), Qt::LeftButton);
    QCOMPARE(testing::control<components::mirrin::control::SimpleComboBox>(&picker, "cboSize")->text(), text);
    // Read from the label, because the picker's FontSize is a whole number and could not show the
    // half point.
    QCOMPARE(testing::control<QLabel>(&picker, "lblSamples")->font().pointSizeF(), sample);
}

void tst_font::sizeListChoice()
{
    testing::Sandbox sandbox;
    font picker;
    auto *cboSize = testing::control<components::mirrin::control::SimpleComboBox>(&picker, "cboSize");
    QVERIFY(cboSize);
    showPicker(picker);
    QListWidget *list = cboSize->list();
    QListWidgetItem *item = list->item(6);  // "20"
    // Scrolled into view first: an entry outside the visible part has a rectangle off the
    // viewport, and the click would miss it.
    list->scrollToItem(item);
    // Sent to the viewport, the widget that receives the mouse in Qt's item views; visualItemRect
    // is in its coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    QCOMPARE(cboSize->text(), QStringLiteral("20"));
    // A choice from the list reaches the sample at once, without a button.
    QCOMPARE(picker.FontSize(), 20);
    // A typed size waits for a button.
    cboSize->setText(QStringLiteral("30"));
    QCOMPARE(picker.FontSize(), 20);
    testing::control<QPushButton>(&picker, "cmdPlus")->click();
    // 30 + 2 = 32: the step starts from the typed text and not from the sample's 20.
    QCOMPARE(picker.FontSize(), 32);
}

void tst_font::styleTools_data()
{
    QTest::addColumn<QString>("tool");
    // The number is the place of the style in the list that flags() builds, so the two orders have
    // to agree.
    QTest::addColumn<int>("flag");  // 0 bold, 1 italic, 2 underline, 3 strike-through
    QTest::newRow("bold") << "ID_Bold" << 0;
    QTest::newRow("italic") << "ID_Italic" << 1;
    QTest::newRow("underline") << "ID_Underline" << 2;
    QTest::newRow("strike out") << "ID_StrikeOut" << 3;
}

void tst_font::styleTools()
{
    QFETCH(QString, tool);
    QFETCH(int, flag);
    testing::Sandbox sandbox;
    font picker;
    auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(&picker, "SSActiveToolBars1");
    QVERIFY(SSActiveToolBars1);
    // Reads the picker afresh at each call, so it can be compared after every click.
    auto flags = [&] {
        const Properties p = properties(picker);
        return QList<bool>({p.bold, p.italic, p.underline, p.strikeThru});
    };
    QList<bool> expected(4, false);
    SSActiveToolBars1->clickTool(tool);
    expected[flag] = true;
    // The whole list is compared, which also catches a tool that switches a second style.
    QCOMPARE(flags(), expected);
    SSActiveToolBars1->clickTool(tool);
    expected[flag] = false;
    // A second click on the same tool takes the style back.
    QCOMPARE(flags(), expected);
    QCOMPARE(picker.FontName(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(picker.FontSize(), 10);
}

void tst_font::sixPropertiesAfterGroupSizeAndStyles()
{
    testing::Sandbox sandbox;
    font picker;
    auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(&picker, "SSActiveToolBars1");
    QVERIFY(SSActiveToolBars1);
    showPicker(picker);
    const QStringList others = installed(FontGroup::Others);
    // Two fonts are the least needed, since the Down key has to move from the first to the second.
    QVERIFY2(others.size() >= 2, "the machine has at least two fonts of no named group");
    chooseTab(picker, FontGroup::Others);
    testing::control<components::mirrin::control::SimpleComboBox>(&picker, "cboSize")->setText(QStringLiteral("22"));
    testing::control<QPushButton>(&picker, "cmdPlus")->click();
    SSActiveToolBars1->clickTool(QStringLiteral("ID_Bold"));
    SSActiveToolBars1->clickTool(QStringLiteral("ID_StrikeOut"));
    // Moving to the second box comes last on purpose: it may change only the name, so the size and
    // both styles set before must still be there.
    QTest::keyClick(sampleBoxes(picker)[0], Qt::Key_Down);
    const Properties p = properties(picker);
    QCOMPARE(p.name, others[1]);
    QCOMPARE(p.size, 24);
    QVERIFY(p.bold);
    QVERIFY(!p.italic);
    QVERIFY(!p.underline);
    QVERIFY(p.strikeThru);
}

void tst_font::applyRaisesApplyFontThenUnload()
{
    testing::Sandbox sandbox;
    font picker;
    QStringList events;
    // The values are read while the signal is being sent, as a host would read them, so they must
    // be final before ApplyFont goes out.
    connect(&picker, &font::ApplyFont, &picker, [&] {
        events << QStringLiteral("ApplyFont %1 %2 %3").arg(picker.FontName()).arg(picker.FontSize()).arg(picker.FontItalic());
    });
    connect(&picker, &font::Unload, &picker, [&] { events << QStringLiteral("Unload"); });
    testing::control<ui::ToolBars>(&picker, "SSActiveToolBars1")->clickTool(QStringLiteral("ID_Italic"));
    testing::control<QPushButton>(&picker, "cmdMinus")->click();  // "8" stays, and the sample takes 8 points
    testing::control<QPushButton>(&picker, "cmdApply")->click();
    // One list for both signals keeps their order: ApplyFont has to come first, because a host
    // hides or drops the picker on Unload. Italic prints as 1.
    QCOMPARE(events, QStringList({"ApplyFont MS Sans Serif 8 1", "Unload"}));
}

void tst_font::closeRaisesUnloadAlone()
{
    testing::Sandbox sandbox;
    font picker;
    QSignalSpy apply(&picker, &font::ApplyFont);
    QSignalSpy unload(&picker, &font::Unload);
    testing::control<QToolButton>(&picker, "ssclose")->click();
    QCOMPARE(apply.size(), 0);
    // Unload is sent for either way of leaving; only the missing ApplyFont tells a host that
    // nothing was chosen.
    QCOMPARE(unload.size(), 1);
}

void tst_font::hostHidesThePickerOnUnload()
{
    testing::Sandbox sandbox;
    // A host as the picture editor is: it reads all six properties on ApplyFont and
    // hides the panel on Unload.
    QWidget host;
    font font1(&host);
    auto *cboSize = testing::control<components::mirrin::control::SimpleComboBox>(&font1, "cboSize");
    QVERIFY(cboSize);
    // Hidden before the host is shown, or it would appear together with its parent.
    font1.hide();
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QStringList log;
    connect(&font1, &font::ApplyFont, &host, [&] {
        log << QStringLiteral("apply %1 %2 %3").arg(font1.FontName()).arg(font1.FontSize()).arg(font1.FontBold());
        // The picker does not hide itself before ApplyFont; it leaves the screen only when the
        // host reacts to Unload.
        QVERIFY(font1.isVisible());
    });
    connect(&font1, &font::Unload, &host, [&] {
        log << QStringLiteral("hide");
        font1.hide();
    });
    font1.show();
    cboSize->setText(QStringLiteral("12"));
    testing::control<QPushButton>(&font1, "cmdPlus")->click();
    testing::control<ui::ToolBars>(&font1, "SSActiveToolBars1")->clickTool(QStringLiteral("ID_Bold"));
    testing::control<QPushButton>(&font1, "cmdApply")->click();
    // 12 + 2 = 14, and bold prints as 1.
    QCOMPARE(log, QStringList({"apply MS Sans Serif 14 1", "hide"}));
    QVERIFY(!font1.isVisible());
    // The next showing finds the size text and the font as they were.
    font1.show();
    QCOMPARE(cboSize->text(), QStringLiteral("14"));
    QCOMPARE(font1.FontSize(), 14);
    QVERIFY(font1.FontBold());
    testing::control<QToolButton>(&font1, "ssclose")->click();
    // Two entries came from the apply and one more "hide" from the close, which sends no
    // ApplyFont.
    QCOMPARE(log.size(), 3);
    QVERIFY(!font1.isVisible());
}

void tst_font::firstShowingListsRegularFontsOnce()
{
    testing::Sandbox sandbox;
    font picker;
    // The first showing adds the group below the "Sample" box, which stays as the first entry.
    const QStringList expected = QStringList({"Sample"}) + installed(FontGroup::Regular);
    showPicker(picker);
    QCOMPARE(listedTexts(picker), expected);
    // No box took the focus, so the sample keeps its font.
    QCOMPARE(picker.FontName(), QStringLiteral("MS Sans Serif"));
    // Later showings keep the list as it is instead of appending the group again.
    picker.hide();
    // Two further showings, so that an append repeated at each showing would stand out clearly.
    showPicker(picker);
    picker.hide();
    showPicker(picker);
    QCOMPARE(listedTexts(picker), expected);
    // Counts hidden boxes too, so leftovers that the list of texts would not reveal are caught
    // here.
    QCOMPARE(sampleBoxes(picker).size(), expected.size());
}

void tst_font::tabChoiceRebuildsTheList()
{
    testing::Sandbox sandbox;
    font picker;
    showPicker(picker);
    const QStringList others = installed(FontGroup::Others);
    QVERIFY(!others.isEmpty());
    testing::control<components::mirrin::control::SimpleComboBox>(&picker, "cboSize")->setText(QStringLiteral("14"));
    testing::control<QPushButton>(&picker, "cmdPlus")->click();
    testing::control<ui::ToolBars>(&picker, "SSActiveToolBars1")->clickTool(QStringLiteral("ID_Underline"));
    chooseTab(picker, FontGroup::Others);
    // Choosing a tab replaces everything, including the "Sample" box of the first showing.
    QCOMPARE(listedTexts(picker), others);
    QCOMPARE(sampleBoxes(picker).size(), others.size());
    // The first font listed takes the focus: the sample takes its name, nothing else.
    QCOMPARE(picker.FontName(), others.first());
    // 14 + 2 = 16, set before the tab was chosen: the new list changes the name and leaves size
    // and underline alone.
    QCOMPARE(picker.FontSize(), 16);
    QVERIFY(picker.FontUnderline());
    // The focused box is marked by its colours, and the others return to blue on white. The
    // marking has to follow the font that the sample shows.
    QCOMPARE(sampleBoxes(picker)[0]->palette().color(QPalette::Base), QColor(0x44, 0xAD, 0xB9));
    QCOMPARE(sampleBoxes(picker)[0]->palette().color(QPalette::Text), QColor(Qt::white));
    // A machine with a single font in this group has no second box to compare.
    if (others.size() > 1) {
        QCOMPARE(sampleBoxes(picker)[1]->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(sampleBoxes(picker)[1]->palette().color(QPalette::Text), QColor(0, 0, 0xFF));
        // The boxes are stacked without a gap: each starts where the one above ends.
        QCOMPARE(sampleBoxes(picker)[1]->y(), sampleBoxes(picker)[0]->y() + sampleBoxes(picker)[0]->height());
    }
    // Each box shows its font at 8 points; the viewport's list covers every box.
    QCOMPARE(sampleBoxes(picker)[0]->font().family(), others.first());
    QCOMPARE(sampleBoxes(picker)[0]->font().pointSizeF(), 8.0);
    // QRect::bottom() is the last row inside the rectangle, y + height - 1, so one is added to get
    // the height that just covers the last box.
    QCOMPARE(testing::control<QScrollArea>(&picker, "VSViewPort1")->widget()->height(),
             sampleBoxes(picker).last()->geometry().bottom() + 1);
    // Choosing the tab again rebuilds rather than appends.
    chooseTab(picker, FontGroup::Others);
    // The tab is current already, so this choice went through the click signal and not through a
    // change of index.
    QCOMPARE(listedTexts(picker), others);
}

// The four tabs in view; each face of a list reads as its name, in that face where it writes its name and in
// the panel's own font where it would draw symbols; the whole name is the box's tool
// tip, and the sample's tool tip names the face chosen.
void tst_font::everyFaceNamedLegibly()
{
    testing::Sandbox sandbox;
    font picker;
    auto *ssFontType = testing::control<QTabBar>(&picker, "ssFontType");
    auto *lblSamples = testing::control<QLabel>(&picker, "lblSamples");
    QVERIFY(ssFontType && lblSamples);
    showPicker(picker);
    // Every tab is in view, none behind a scroll arrow.
    for (int tab = 0; tab < ssFontType->count(); ++tab)
        QVERIFY2(ssFontType->rect().contains(ssFontType->tabRect(tab)), qPrintable(QString::number(tab)));
    chooseTab(picker, FontGroup::Others);
    const QStringList others = installed(FontGroup::Others);
    QVERIFY(others.size() > 1);
    // The face expected for symbol fonts is read from the widget that holds the list, not written
    // down, as it depends on the machine.
    const QString panelFace = testing::control<QScrollArea>(&picker, "VSViewPort1")->widget()->font().family();
    for (QLineEdit *box : sampleBoxes(picker)) {
        const QString name = box->text();
        QCOMPARE(box->toolTip(), name);
        // The writing systems of the family decide. A face that cannot write its own name gets the
        // panel's font, or the box would show symbols instead of a readable name.
        QCOMPARE(box->font().family(),
                 components::mirrin::control::writesItsName(QFontDatabase::writingSystems(name)) ? name : panelFace);
    }
    QLineEdit *second = sampleBoxes(picker)[1];
    // A click moves the focus, and the focus is what makes the sample take the font.
    QTest::mouseClick(second, Qt::LeftButton);
    QCOMPARE(picker.FontName(), others[1]);
    // The comma belongs to the check: without it a longer family name that merely begins with the
    // same words would pass too.
    QVERIFY2(lblSamples->toolTip().startsWith(others[1] + ", "), qPrintable(lblSamples->toolTip()));
}

void tst_font::regularTabListsInstalledFontsInOrder()
{
    // Set in initTestCase, which Qt Test runs before the other slots.
    if (!m_regularInstalled)
        QSKIP("the fonts to rename are not installed");
    testing::Sandbox sandbox;
    const QStringList regular = installed(FontGroup::Regular);
    QVERIFY(regular.indexOf(QStringLiteral("Arial Black")) < regular.indexOf(QStringLiteral("Times New Roman")));
    // Arial, which the system shows in Liberation Sans, made to its measures, is listed
    // under its own name and drawn in that face.
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("Liberation Sans")));
    QVERIFY2(regular.contains(QStringLiteral("Arial")), qPrintable(regular.join(", ")));
    font picker;
    showPicker(picker);
    // The first showing lists the group below "Sample" without focusing any box.
    QCOMPARE(listedTexts(picker), QStringList({"Sample"}) + regular);
    QCOMPARE(picker.FontName(), QStringLiteral("MS Sans Serif"));
    picker.hide();
    showPicker(picker);
    QCOMPARE(listedTexts(picker), QStringList({"Sample"}) + regular);
    // Choosing the tab lists the group alone, in the order of the installed fonts.
    chooseTab(picker, FontGroup::Regular);
    QCOMPARE(listedTexts(picker), regular);
    // Unlike the first showing, choosing the tab puts the focus on the first box, so the sample
    // takes that font.
    QCOMPARE(picker.FontName(), regular[0]);
    QTest::keyClick(sampleBoxes(picker)[0], Qt::Key_Down);
    QCOMPARE(picker.FontName(), regular[1]);
    QLineEdit *arial = sampleBoxes(picker)[regular.indexOf(QStringLiteral("Arial"))];
    QCOMPARE(arial->font().family(), QStringLiteral("Arial"));
    // QFont keeps the family asked for, while QFontInfo reports the face actually used; only the
    // pair shows a name drawn in another font.
    QCOMPARE(QFontInfo(arial->font()).family(), QStringLiteral("Liberation Sans"));
    // None of them shows on "Others".
    chooseTab(picker, FontGroup::Others);
    for (const char *name : {"Arial Black", "Times New Roman", "Arial"})
        QVERIFY2(!listedTexts(picker).contains(QLatin1String(name)), name);
}

void tst_font::arrowKeysMoveTheFocus()
{
    testing::Sandbox sandbox;
    font picker;
    showPicker(picker);
    const QStringList others = installed(FontGroup::Others);
    QVERIFY(others.size() >= 2);
    chooseTab(picker, FontGroup::Others);
    // At the first box there is nowhere to go up, so the focus and the name stay.
    QTest::keyClick(sampleBoxes(picker)[0], Qt::Key_Up);
    QCOMPARE(picker.FontName(), others[0]);
    QTest::keyClick(sampleBoxes(picker)[0], Qt::Key_Down);
    QCOMPARE(picker.FontName(), others[1]);
    // The mark has to travel with the focus, and the box left behind must lose it.
    QCOMPARE(sampleBoxes(picker)[1]->palette().color(QPalette::Base), QColor(0x44, 0xAD, 0xB9));
    QCOMPARE(sampleBoxes(picker)[0]->palette().color(QPalette::Base), QColor(Qt::white));
    QTest::keyClick(sampleBoxes(picker)[1], Qt::Key_Up);
    QCOMPARE(picker.FontName(), others[0]);
    const int last = int(sampleBoxes(picker).size()) - 1;
    if (last > 1)
        QTest::keyClick(sampleBoxes(picker)[last - 1], Qt::Key_Down);
    QCOMPARE(picker.FontName(), others[last]);
    // At the end of the list Down neither wraps round to the first box nor leaves the list.
    QTest::keyClick(sampleBoxes(picker)[last], Qt::Key_Down);
    QCOMPARE(picker.FontName(), others[last]);
    // The boxes take no typing.
    QTest::keyClicks(sampleBoxes(picker)[last], QStringLiteral("xyz"));
    // Each box is a line edit but serves only to display a name, so typed letters must leave the
    // text alone.
    QCOMPARE(sampleBoxes(picker)[last]->text(), others[last]);
}

void tst_font::groupWithoutInstalledFonts()
{
    testing::Sandbox sandbox;
    // The test is about an empty group and would prove nothing where the group has a font.
    if (!installed(FontGroup::Special).isEmpty())
        QSKIP("this machine has a font of the special group");
    font picker;
    showPicker(picker);
    // Others comes first so that the sample has a font from a list; the empty group must then
    // leave that name untouched.
    chooseTab(picker, FontGroup::Others);
    const QString before = picker.FontName();
    chooseTab(picker, FontGroup::Special);
    QVERIFY(listedTexts(picker).isEmpty());
    // Box 0 is kept and hidden, not deleted, so the next group can fill it again.
    QCOMPARE(sampleBoxes(picker).size(), 1);
    QVERIFY(sampleBoxes(picker)[0]->isHidden());
    QCOMPARE(picker.FontName(), before);
    // With no box to cover, the list shrinks to nothing, and no empty area is left to scroll
    // through.
    QCOMPARE(testing::control<QScrollArea>(&picker, "VSViewPort1")->widget()->height(), 0);
    // The next group fills box 0 again.
    chooseTab(picker, FontGroup::Others);
    QCOMPARE(listedTexts(picker), installed(FontGroup::Others));
}

void tst_font::keepsItsSize()
{
    testing::Sandbox sandbox;
    QWidget host;
    font picker(&host);
    picker.resize(50, 50);
    // The resize to 50 x 50 has no effect: 5000 / 15 and 4970 / 15 give 333.3 and 331.3, cut to
    // whole pixels.
    QCOMPARE(picker.size(), QSize(333, 331));  // 5000 x 4970 twips
}

// Supplies main() with a QApplication, which the widgets need. The include after it brings in the
// code moc generates for a Q_OBJECT class declared in a source file.
QTEST_MAIN(tst_font)
#include "tst_font.moc"
