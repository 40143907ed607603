// The Database Utility's table viewer on real files: a table opened with its tabs,
// sort tools, filter lists and counter; stepping; filters by text, number, date and
// Yes/No; sorting and grouping; records edited, added and deleted in dBase and
// Paradox tables and read back from the file, also in sorted and grouped lists;
// Access tables read only; a table that cannot be read; the grid's keys and cell
// tools; saved lists, the export, list colours and schemes, choice lists; and a table
// of ten thousand rows.
#include "dbutilityFixture.h"
#include "entrysweep.h"

#include "common/export/frmExcelDailog.h"
#include "common/outsidedb/OutsideDatabase.h"
#include "common/text/DateValues.h"
#include "common/ui/LongJob.h"
#include "common/report/ReportPreview.h"
#include "common/report/ReportViewer.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "components/mirrin/Mirrin.h"
#include "components/mirrin/OlvaneFontColorOcx.h"
#include "components/mirrin/SimpleComboBox.h"
#include "utility/dbutility/dbChoices.h"
#include "utility/frame/utilityModule.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QFontMetrics>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTimer>
#include <QtEndian>

using utility::MDIForm1;
using utility::frmDblist;

using namespace dbutilityfixture;
using outsidedb::Format;

namespace {

QList<QStringList> shownRows(const ui::FlexGrid *grid)
{
    QList<QStringList> out;
    for (int r = 1; r < grid->Rows(); ++r) {
        QStringList row;
        for (int c = 0; c < grid->Cols(); ++c)
            row << grid->TextMatrix(r, c);
        out << row;
    }
    return out;
}

QStringList header(const ui::FlexGrid *grid)
{
    QStringList out;
    for (int c = 0; c < grid->Cols(); ++c)
        out << grid->TextMatrix(0, c);
    return out;
}

QList<QStringList> fileRows(Format format, const QString &path)
{
    return outsidedb::rows(format, path, QFileInfo(path).fileName()).value.rows;
}

QStringList comboItems(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

QString day(int y, int m, int d)
{
    return text::shortDate(QDate(y, m, d));
}

// Types into a cell of a viewer grid as the user would; the grid tells of the typing
// once its commit is over, before the user does anything else.
bool type(ui::FlexGrid *grid, int row, int col, const QString &text)
{
    const bool taken = grid->model()->setData(grid->model()->index(row, col), text, Qt::EditRole);
    QCoreApplication::processEvents();
    return taken;
}

// The table linked and opened in the viewer, its filter fields ticked first.
void openTable(Window &w, const QString &path, const QStringList &filterFields = {})
{
    w->AddFromKelvey(path);
    for (const QString &field : filterFields)
        tick(testing::control<QListWidget>(w, "lstFields"), field, true);
    testing::control<QPushButton>(w, "CmdNext")->click();
}

// Hands each modal dialog that comes up to act, then closes it.
struct ModalHandler {
    explicit ModalHandler(std::function<void(QWidget *)> act)
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [act] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                act(dialog);
                dialog->reject();
            }
        });
        timer.start();
    }
    QTimer timer;
};

// Plays the user's part in the colour picker: a "Light" colour and a button.
struct ColorUser {
    explicit ColorUser(const char *button)
    {
        components::mirrin::Mirrin::setModalRunner([button](QDialog &window) {
            auto *picker = window.findChild<components::mirrin::control::Mirrin *>();
            testing::control<QToolButton>(picker, "SSOption3")->click();
            emit testing::control<QComboBox>(picker, "ImageCombo1")->activated(6);
            testing::control<QPushButton>(picker, QString::fromLatin1(button))->click();
        });
    }
    ~ColorUser() { components::mirrin::Mirrin::setModalRunner({}); }
};

const QString kSecondName = QStringLiteral("O'Brien");

// The people table linked, with NAME a filter field shown on its value tab and given
// two choices; the window shows the link.
frmDblist *openPeopleWindow(const testing::Sandbox &sandbox)
{
    MDIForm1::destroyInstance();
    const QString path = peopleDbf(sandbox.driveC());
    link(path, QStringLiteral("dBASE 5.0;"));
    auto *w = new frmDblist;
    chooseFilterFields(path, QStringLiteral("people.dbf"), {{QStringLiteral("NAME"), {"Annabel", "Bobby"}}});
    w->show();
    return w;
}

// A press and release that make the cell current, then the double click.
void doubleClickCell(ui::FlexGrid *grid, int row, int col)
{
    const QPoint at = grid->visualRect(grid->model()->index(row, col)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

// The viewer opened, a mode entered with its tool, and the cell of the record's NAME
// opened for typing with a double click.
void enterRecordMode(frmDblist *w, const QString &tool)
{
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdNext"), Qt::LeftButton);
    clickTool(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), tool);
    ui::FlexGrid *grid = testing::control<ui::FlexGrid>(w, "grid1");
    const int row = tool == QLatin1String("ID_Add") ? grid->Rows() - 1 : 1;
    doubleClickCell(grid, row, 0);
}

// The box of the cell's editor typed into: the cell's own, or that of a list of the
// field's choices.
QLineEdit *cellBox(frmDblist *w)
{
    for (QWidget *editor : testing::control<ui::FlexGrid>(w, "grid1")->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (editor->isHidden())
            continue;
        if (auto *list = qobject_cast<QComboBox *>(editor))
            return list->lineEdit();
        if (auto *box = qobject_cast<QLineEdit *>(editor))
            return box;
    }
    return nullptr;
}

// Plays each message box as the desktop shows one: a window of its own takes the
// focus, and events run (queued calls, deletions) until the user closes it with Enter.
struct ModalMessages {
    explicit ModalMessages(testing::ScriptedPrompts &prompts)
        : m_prompts(prompts)
    {
        prompts.rule = [](const platform::Prompts::Message &) -> std::optional<platform::Prompts::Answer> {
            QWidget box;
            box.setWindowModality(Qt::ApplicationModal);
            box.show();
            box.activateWindow();
            QEventLoop loop;
            QTimer enter;
            enter.setInterval(20);
            QObject::connect(&enter, &QTimer::timeout, &box, [&] {
                if (QApplication::activeWindow() != &box)
                    return;
                QTest::keyClick(&box, Qt::Key_Return);
                loop.quit();
            });
            enter.start();
            loop.exec();
            return platform::Prompts::Answer::OK;
        };
    }
    ~ModalMessages() { m_prompts.rule = {}; }
    testing::ScriptedPrompts &m_prompts;
};

// Letters beyond ASCII, as a keyboard of their script types them.
void typeScript(QWidget *box, const QString &text)
{
    for (const QChar letter : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(box, &press);
    }
}

}  // namespace

Q_DECLARE_METATYPE(outsidedb::Format)

class tst_frmDblistViewer : public QObject {
    Q_OBJECT

private slots:
    void opensATable();
    void shownColumnsOnly();
    void stepsAndCounts();
    void filters_data();
    void filters();
    void oneFilterAtATime();
    void sortAndGroup();
    void editsWriteTheirRecords_data();
    void editsWriteTheirRecords();
    void editsInSortedAndGroupedLists();
    void enterKeepsTheCellBeingTyped_data();
    void enterKeepsTheCellBeingTyped();
    void accessIsReadOnly();
    void toolsWithoutAWindowSaySo();
    void listPrint();
    void unreadableTable();
    void addRecord_data();
    void addRecord();
    void changesThatCannotBeWritten();
    void textTheCodePageLacksIsRefused();
    void refusedNewRowKeepsItsTyping();
    void toolsHoldTheirModeStates();
    void columnsTakeTheWidthOfWhatTheyShow();
    void deleteRecord();
    void statusLineFollowsAChange_data();
    void statusLineFollowsAChange();
    void editModeMarksTheCurrentCell();
    void keysAndCellTools();
    void cutAndPasteToolsKeepTheMode();
    void rightClickMenus();
    void savedList();
    void listSaveOffersTheTableOnShow_data();
    void listSaveOffersTheTableOnShow();
    void exportThroughTheDialog();
    void listColours();
    void schemes();
    void choiceListOfTheCurrentColumn();
    void largeTableOpensAndSteps();
    void typedNumbersAsTheFileHoldsThem_data();
    void typedNumbersAsTheFileHoldsThem();
    void numbersTypedAsTheRegionWritesThem_data();
    void numbersTypedAsTheRegionWritesThem();
    void fieldsOfOneName();
    void headerThatDisagreesWithItsFile_data();
    void headerThatDisagreesWithItsFile();
    void cancelledReading();
    void cellWayOut_data();
    void cellWayOut();
    void refusedCellKeepsTheMode();
    void cellTypingWaitsWhileAnotherWindowIsActive();
    void recordsEntrySweep();
};

void tst_frmDblistViewer::opensATable()
{
    testing::Sandbox sandbox;
    const QString path = peopleDbf(sandbox.driveC());
    Window w;
    openTable(w, path, {"NAME", "MEMBER"});
    QVERIFY(!testing::control<QFrame>(w, "SSFrame1")->isHidden());
    QVERIFY(testing::control<QFrame>(w, "favDatabase")->isHidden());
    QVERIFY(!testing::control<ui::FlexGrid>(w, "grid1")->isHidden());
    QVERIFY(testing::control<ui::FlexGrid>(w, "Grid2")->isHidden());
    QCOMPARE(header(testing::control<ui::FlexGrid>(w, "grid1")), (QStringList{"NAME", "AGE", "BORN", "MEMBER", "NOTES"}));
    QCOMPARE(shownRows(testing::control<ui::FlexGrid>(w, "grid1")),
             (QList<QStringList>{{"Zoë Müller", "41", day(1984, 2, 29), "True", "Likes tea.\r\nAnd cake."},
                                 {kSecondName, "7", day(2018, 12, 16), "False", ""},
                                 {"Ann Lee", "", "", "", "Moved abroad"}}));
    QCOMPARE(testing::control<QLabel>(w, "lblCurRecord")->text(), QStringLiteral("1/3"));
    QCOMPARE(testing::control<QLabel>(w, "lblSize1")->text(), testing::control<QLabel>(w, "lblSize")->text());
    QVERIFY(testing::control<QLabel>(w, "lblSize1")->text().endsWith(QLatin1String("Byte")));
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("View Mode"));
    // Tabs and sort tools for the filter fields that are shown.
    QCOMPARE(testing::control<QTabBar>(w, "VTabs")->tabText(1), QStringLiteral("NAME"));
    QCOMPARE(testing::control<QTabBar>(w, "VTabs")->tabText(2), QStringLiteral("MEMBER"));
    QVERIFY(testing::control<QTabBar>(w, "VTabs")->isTabVisible(2));
    QVERIFY(!testing::control<QTabBar>(w, "VTabs")->isTabVisible(3));
    QCOMPARE(testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->tool("ID_Sort1")->text(), QStringLiteral("Sort By NAME"));
    QVERIFY(!testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->tool("ID_Sort3")->isVisible());
    // The filter lists, filled and hidden until the list tool shows them.
    QCOMPARE(comboItems(testing::control<QComboBox>(w, "dbfCombo1")), (QStringList{"All", "Ann Lee", kSecondName, "Zoë Müller"}));
    QCOMPARE(testing::control<QComboBox>(w, "dbfCombo1")->property("Tag").toString(), QStringLiteral("NAME"));
    QCOMPARE(comboItems(testing::control<QComboBox>(w, "dbfcombo2")), (QStringList{"All", "False", "True"}));
    QCOMPARE(testing::control<QComboBox>(w, "dbfcombo2")->objectName(), QStringLiteral("dbfcombo2"));
    QVERIFY(testing::control<QComboBox>(w, "dbfCombo1")->isHidden());
    for (QComboBox *list : filterLists(w, false))
        QVERIFY(list->isHidden());
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("ID_List");  // hidden: it does nothing
    QVERIFY(testing::control<QComboBox>(w, "dbfCombo1")->isHidden());
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("Simple");  // the list tools come in sight
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("ID_List");
    QVERIFY(!testing::control<QComboBox>(w, "dbfCombo1")->isHidden() && !testing::control<QComboBox>(w, "dbfcombo2")->isHidden());
    QVERIFY(testing::control<QComboBox>(w, "dbfcombo3")->isHidden() && testing::control<QComboBox>(w, "mdbCombo1")->isHidden());
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("ID_List");
    QVERIFY(testing::control<QComboBox>(w, "dbfCombo1")->isHidden());
    // Back to the links page, and again to the viewer.
    testing::control<QPushButton>(w, "CmdReturn")->click();
    QVERIFY(!testing::control<QFrame>(w, "favDatabase")->isHidden());
    QVERIFY(testing::control<QFrame>(w, "SSFrame1")->isHidden());
}

void tst_frmDblistViewer::shownColumnsOnly()
{
    testing::Sandbox sandbox;
    Window w;
    w->AddFromKelvey(peopleDb(sandbox.driveC()));
    ui::FlexGrid *view = testing::control<ui::FlexGrid>(w, "Grid4");
    view->setCol(view->ColIndex("View"));
    QVERIFY(view->model()->setData(view->model()->index(2, 1), Qt::Unchecked, Qt::CheckStateRole));
    testing::control<QPushButton>(w, "CmdNext")->click();
    QCOMPARE(header(testing::control<ui::FlexGrid>(w, "grid1")), (QStringList{"Name", "Born", "Member"}));
    QCOMPARE(shownRows(testing::control<ui::FlexGrid>(w, "grid1"))[1], (QStringList{kSecondName, day(2018, 12, 16), "False"}));
}

void tst_frmDblistViewer::stepsAndCounts()
{
    testing::Sandbox sandbox;
    Window w;
    openTable(w, peopleDbf(sandbox.driveC()));
    testing::control<QPushButton>(w, "Cmdnext1")->click();
    QCOMPARE(testing::control<QLabel>(w, "lblCurRecord")->text(), QStringLiteral("2/3"));
    testing::control<QPushButton>(w, "Cmdnext1")->click();
    testing::control<QPushButton>(w, "Cmdnext1")->click();
    QCOMPARE(testing::control<QLabel>(w, "lblCurRecord")->text(), QStringLiteral("3/3"));
    testing::control<QPushButton>(w, "CmdPrevious")->click();
    QCOMPARE(testing::control<QLabel>(w, "lblCurRecord")->text(), QStringLiteral("2/3"));
    testing::control<QPushButton>(w, "CmdPrevious")->click();
    testing::control<QPushButton>(w, "CmdPrevious")->click();
    QCOMPARE(testing::control<QLabel>(w, "lblCurRecord")->text(), QStringLiteral("1/3"));
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grid1")->Row(), 1);
}

void tst_frmDblistViewer::filters_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");  // as the list shows it
    QTest::addColumn<QStringList>("names");
    for (Format format : {Format::Dbase, Format::Paradox}) {
        const bool dbase = format == Format::Dbase;
        const QString kind = dbase ? QStringLiteral("dBase ") : QStringLiteral("Paradox ");
        QTest::newRow(qPrintable(kind + "text with a quote"))
            << format << (dbase ? "NAME" : "Name") << kSecondName << QStringList{kSecondName};
        QTest::newRow(qPrintable(kind + "number")) << format << (dbase ? "AGE" : "Age") << "41" << QStringList{"Zoë Müller"};
        QTest::newRow(qPrintable(kind + "date")) << format << (dbase ? "BORN" : "Born") << day(2018, 12, 16)
                                                 << QStringList{kSecondName};
        QTest::newRow(qPrintable(kind + "Yes/No")) << format << (dbase ? "MEMBER" : "Member") << "False"
                                                   << QStringList{kSecondName};
    }
}

void tst_frmDblistViewer::filters()
{
    QFETCH(Format, format);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QStringList, names);
    testing::Sandbox sandbox;
    Window w;
    openTable(w, format == Format::Dbase ? peopleDbf(sandbox.driveC()) : peopleDb(sandbox.driveC()), {field});
    QComboBox *list = testing::control<QComboBox>(w, "dbfCombo1");
    const int index = list->findText(value);
    QVERIFY2(index > 0, qPrintable(comboItems(list).join(", ")));
    list->setCurrentIndex(index);
    w->filterList_Click(list);
    QStringList shown;
    for (const QStringList &row : shownRows(testing::control<ui::FlexGrid>(w, "grid1")))
        shown << row[0];
    QCOMPARE(shown, names);
    QCOMPARE(testing::control<QLabel>(w, "lblCurRecord")->text(), QStringLiteral("1/%1").arg(names.size()));
    // "All" in the only list shows the whole table again.
    list->setCurrentIndex(0);
    w->filterList_Click(list);
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grid1")->Rows(), 4);
}

// Choosing in one list sets the others to "All": filters never combine; "All" in a list
// while another's filter is in force changes nothing.
void tst_frmDblistViewer::oneFilterAtATime()
{
    testing::Sandbox sandbox;
    Window w;
    openTable(w, peopleDbf(sandbox.driveC()), {"NAME", "MEMBER"});
    QComboBox *names = testing::control<QComboBox>(w, "dbfCombo1");
    QComboBox *members = testing::control<QComboBox>(w, "dbfcombo2");
    names->setCurrentIndex(names->findText(kSecondName));
    w->filterList_Click(names);
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grid1")->Rows(), 2);
    members->setCurrentIndex(members->findText("True"));
    w->filterList_Click(members);
    QCOMPARE(names->currentText(), QStringLiteral("All"));
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grid1")->Rows(), 2);
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grid1")->TextMatrix(1, 0), QStringLiteral("Zoë Müller"));
    names->setCurrentIndex(0);
    w->filterList_Click(names);
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grid1")->Rows(), 2);
    QCOMPARE(testing::control<QLabel>(w, "lblCurRecord")->text(), QStringLiteral("1/1"));
    // The refresh shows every record and leaves the list's text.
    testing::control<QPushButton>(w, "cmdReffresh")->click();
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grid1")->Rows(), 4);
    QCOMPARE(members->currentText(), QStringLiteral("True"));
}

void tst_frmDblistViewer::sortAndGroup()
{
    testing::Sandbox sandbox;
    const QString path = QDir(sandbox.driveC()).filePath("pets.dbf");
    QVERIFY(writeDbase(path, {{"PET", 'C', 10, 0}, {"KIND", 'C', 10, 0}},
                       {{"Rex", "dog"}, {"Tom", "cat"}, {"Bella", "dog"}, {"Kitty", "Cat"}, {"Nemo", "fish"}}));
    Window w;
    openTable(w, path, {"KIND"});
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("ID_Sort1");
    QCOMPARE(header(testing::control<ui::FlexGrid>(w, "grid1")), (QStringList{"KIND", "PET"}));
    QStringList kinds;
    for (const QStringList &row : shownRows(testing::control<ui::FlexGrid>(w, "grid1")))
        kinds << row[0];
    QCOMPARE(kinds, (QStringList{"cat", "Cat", "dog", "dog", "fish"}));

    // Grouped by the tab of the field: a folded group row above each value.
    testing::control<QTabBar>(w, "VTabs")->setCurrentIndex(1);
    w->VTabs_Click();
    QVERIFY(!testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->isEnabled());
    QStringList groups;
    for (int r = 1; r < testing::control<ui::FlexGrid>(w, "grid1")->Rows(); ++r)
        if (testing::control<ui::FlexGrid>(w, "grid1")->IsSubtotal(r)) {
            groups << testing::control<ui::FlexGrid>(w, "grid1")->TextMatrix(r, 0);
            QVERIFY(testing::control<ui::FlexGrid>(w, "grid1")->IsCollapsed(r));
            QVERIFY(testing::control<ui::FlexGrid>(w, "grid1")->CellFontBold(r, 1));
        } else {
            QVERIFY(testing::control<ui::FlexGrid>(w, "grid1")->RowHidden(r));
        }
    QCOMPARE(groups, (QStringList{"cat", "Cat", "dog", "fish"}));
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grid1")->Rows(), 10);
    // The tab "All" (or the refresh) gives the plain list back.
    testing::control<QTabBar>(w, "VTabs")->setCurrentIndex(0);
    w->VTabs_Click();
    QVERIFY(testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->isEnabled());
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grid1")->Rows(), 6);
    QVERIFY(!testing::control<ui::FlexGrid>(w, "grid1")->IsSubtotal(1));
    QCOMPARE(header(testing::control<ui::FlexGrid>(w, "grid1")), (QStringList{"PET", "KIND"}));
}

void tst_frmDblistViewer::editsWriteTheirRecords_data()
{
    QTest::addColumn<Format>("format");
    QTest::newRow("dBase") << Format::Dbase;
    QTest::newRow("Paradox") << Format::Paradox;
}

// Edit Mode makes the grid editable; each cell typed goes to its record in the file at
// once; what does not fit is refused, told, and the cell shows the stored value again.
void tst_frmDblistViewer::editsWriteTheirRecords()
{
    QFETCH(Format, format);
    testing::Sandbox sandbox;
    const QString path = format == Format::Dbase ? peopleDbf(sandbox.driveC()) : peopleDb(sandbox.driveC());
    Window w;
    openTable(w, path);
    ui::FlexGrid *grid = testing::control<ui::FlexGrid>(w, "grid1");
    QVERIFY(!type(grid, 2, 0, "not yet"));  // View Mode takes nothing
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("ID_Edit");
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("Edit Mode"));
    QCOMPARE(sounds(sandbox.sound), QStringList{"edit.wav"});
    QVERIFY(testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->toolShown("Cut"));
    QVERIFY(!testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->toolEnabled("ID_Add"));

    QVERIFY(type(grid, 2, 0, "Seán Ó Sé"));
    QVERIFY(type(grid, 2, 2, day(2001, 2, 3)));
    QVERIFY(type(grid, 3, 3, "True"));
    auto rows = fileRows(format, path);
    QCOMPARE(rows[1].mid(0, 4), (QStringList{"Seán Ó Sé", "7", "2001-02-03", "0"}));
    QCOMPARE(rows[2][3], QStringLiteral("1"));
    QCOMPARE(grid->TextMatrix(2, 2), day(2001, 2, 3));
    QVERIFY(sandbox.prompts.messages().isEmpty());

    // An age of letters, a date that is none: refused, and the file keeps its values.
    const QByteArray before = fileBytes(path);
    QVERIFY(type(grid, 1, 1, "forty"));
    QCOMPARE(grid->TextMatrix(1, 1), QStringLiteral("41"));
    QVERIFY(type(grid, 1, 2, "31/31/2020"));
    QCOMPARE(grid->TextMatrix(1, 2), day(1984, 2, 29));
    QTRY_COMPARE(sandbox.prompts.messages().size(), 2);
    QVERIFY(sandbox.prompts.messages()[0].contains("forty"));
    QCOMPARE(fileBytes(path), before);
    // Enter ends a cell's typing, not the mode; Refresh reads the table again and
    // ends editing.
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("Edit Mode"));
    QCOMPARE(grid->Editable(), int(ui::FlexGridData::flexEDKbdMouse));
    QTest::mouseClick(testing::control<QPushButton>(w, "cmdReffresh"), Qt::LeftButton);
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("View Mode"));
    QCOMPARE(grid->Editable(), int(ui::FlexGridData::flexEDNone));
    QCOMPARE(grid->TextMatrix(2, 0), QStringLiteral("Seán Ó Sé"));
}

// Rows keep their records: an edit in a sorted or grouped list changes the record it
// shows, not the one that stood there in the table's order.
void tst_frmDblistViewer::editsInSortedAndGroupedLists()
{
    testing::Sandbox sandbox;
    const QString path = peopleDbf(sandbox.driveC());
    Window w;
    openTable(w, path, {"NAME"});
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("ID_Sort1");
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grid1")->TextMatrix(1, 0), QStringLiteral("Ann Lee"));
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("ID_Edit");
    QVERIFY(type(testing::control<ui::FlexGrid>(w, "grid1"), 1, 1, "33"));
    QCOMPARE(fileRows(Format::Dbase, path)[2][1], QStringLiteral("33"));
    QCOMPARE(fileRows(Format::Dbase, path)[0][1], QStringLiteral("41"));

    testing::control<QTabBar>(w, "VTabs")->setCurrentIndex(1);
    w->VTabs_Click();
    int row = -1;
    for (int r = 1; r < testing::control<ui::FlexGrid>(w, "grid1")->Rows(); ++r)
        if (!testing::control<ui::FlexGrid>(w, "grid1")->IsSubtotal(r) && testing::control<ui::FlexGrid>(w, "grid1")->TextMatrix(r, 0) == kSecondName)
            row = r;
    QVERIFY(row > 0);
    testing::control<ui::FlexGrid>(w, "grid1")->setEditable(ui::FlexGridData::flexEDKbdMouse);
    QVERIFY(type(testing::control<ui::FlexGrid>(w, "grid1"), row, 1, "8"));
    QCOMPARE(fileRows(Format::Dbase, path)[1][1], QStringLiteral("8"));
    // A group row is no record: typing there writes nothing.
    const QByteArray before = fileBytes(path);
    QVERIFY(type(testing::control<ui::FlexGrid>(w, "grid1"), row - 1, 1, "99"));
    QCOMPARE(fileBytes(path), before);
}

void tst_frmDblistViewer::enterKeepsTheCellBeingTyped_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("record");
    QTest::newRow("a record edited") << "ID_Edit" << 2 << 1;
    QTest::newRow("a record added") << "ID_Add" << 4 << 3;
}

// Enter in a cell's editor ends the typing: what was typed is written, and the mode
// goes on.
void tst_frmDblistViewer::enterKeepsTheCellBeingTyped()
{
    QFETCH(QString, tool);
    QFETCH(int, row);
    QFETCH(int, record);
    testing::Sandbox sandbox;
    const QString path = peopleDbf(sandbox.driveC());
    Window w;
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.w));
    openTable(w, path);
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool(tool);
    ui::FlexGrid *grid = testing::control<ui::FlexGrid>(w, "grid1");
    const QModelIndex cell = grid->model()->index(row, 0);
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Typed Name"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(fileRows(Format::Dbase, path)[record][0], QStringLiteral("Typed Name"));
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), tool == QLatin1String("ID_Edit") ? QStringLiteral("Edit Mode") : QStringLiteral("Add Mode"));
    QCOMPARE(grid->TextMatrix(row, 0), QStringLiteral("Typed Name"));
    QVERIFY(sandbox.prompts.messages().isEmpty());
}

void tst_frmDblistViewer::accessIsReadOnly()
{
    testing::Sandbox sandbox;
    const QString path = copyAccessFile(sandbox.driveC());
    const QByteArray before = fileBytes(path);
    Window w;
    openTable(w, path);
    QVERIFY(!testing::control<ui::FlexGrid>(w, "Grid2")->isHidden());
    QVERIFY(testing::control<ui::FlexGrid>(w, "grid1")->isHidden());
    QCOMPARE(testing::control<ui::FlexGrid>(w, "Grid2")->Rows(), 3);
    QCOMPARE(testing::control<ui::FlexGrid>(w, "Grid2")->TextMatrix(2, 0), QStringLiteral("abcdefg"));
    QCOMPARE(testing::control<QLabel>(w, "lblCurRecord")->text(), QStringLiteral("1/2"));
    sandbox.sound.played.clear();
    for (const char *tool : {"ID_Edit", "ID_Add", "ID_Delete"}) {
        testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool(tool);
        QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("View Mode"));
        QVERIFY(testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->isEnabled());
        QVERIFY(sandbox.prompts.messages().last().startsWith("Access files are read-only here"));
    }
    QCOMPARE(sandbox.prompts.messages().size(), 3);
    QVERIFY(sandbox.sound.played.isEmpty());
    QCOMPARE(testing::control<ui::FlexGrid>(w, "Grid2")->Editable(), int(ui::FlexGridData::flexEDNone));
    QCOMPARE(fileBytes(path), before);
}

void tst_frmDblistViewer::toolsWithoutAWindowSaySo()
{
    testing::Sandbox sandbox;
    const QString path = copyAccessFile(sandbox.driveC());
    Window w;
    openTable(w, path);
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("Simple");  // print and query come in sight
    for (const auto &[tool, window] : {std::pair{"ID_Query", "query"}, {"Form", "form view"}}) {
        const qsizetype before = sandbox.prompts.messages().size();
        testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool(tool);
        QCOMPARE(sandbox.prompts.messages().size(), before + 1);
        QCOMPARE(sandbox.prompts.messages().last(),
                 QStringLiteral("The %1 window is not available in this program.").arg(QLatin1String(window)));
    }
}

// "ListPrint" lays the list on show out in pages, in a print preview that prints it or
// saves it as PDF: its shown columns, its rows as filtered.
void tst_frmDblistViewer::listPrint()
{
    testing::Sandbox sandbox;
    const QString path = peopleDbf(sandbox.driveC());
    Window w;
    openTable(w, path, {"NAME"});
    testing::control<QComboBox>(w, "dbfCombo1")->setCurrentText(QStringLiteral("Ann Lee"));
    emit testing::control<QComboBox>(w, "dbfCombo1")->activated(testing::control<QComboBox>(w, "dbfCombo1")->currentIndex());
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grid1")->Rows(), 2);
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("Simple");
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("ListPrint");
    auto *preview = w->findChild<report::PreviewDialog *>(QStringLiteral("ListPreview"));
    QVERIFY(preview);
    QVERIFY(preview->isVisible());
    auto *viewer = testing::control<report::ReportViewer>(preview, "viewer");
    QVERIFY(viewer);
    QCOMPARE(viewer->pageCount(), 1);
    const QString pdf = QDir(sandbox.driveC()).filePath(QStringLiteral("people.pdf"));
    QVERIFY(viewer->exportTo(report::FileFormat::Pdf, pdf));
    QVERIFY(QFileInfo(pdf).size() > 0);
    const QString html = QDir(sandbox.driveC()).filePath(QStringLiteral("people.html"));
    QVERIFY(viewer->exportTo(report::FileFormat::Html, html));
    const QString page = QString::fromUtf8(fileBytes(html));
    for (const char *text : {"people.dbf", "NAME", "AGE", "Ann Lee", "Moved"})
        QVERIFY2(page.contains(QLatin1String(text)), text);
    QVERIFY(!page.contains(QStringLiteral("Zo")));
    preview->close();
}

// A table that cannot be read is said so, and the viewer shows nothing of the table
// shown before it: no record of that table can be changed or deleted under the name
// of this one.
void tst_frmDblistViewer::unreadableTable()
{
    testing::Sandbox sandbox;
    const QString good = peopleDbf(sandbox.driveC());
    const QString broken = QDir(sandbox.driveC()).filePath("broken.dbf");
    QVERIFY(writeBytes(broken, fileBytes(good).left(100)));
    const QByteArray goodBefore = fileBytes(good);
    Window w;
    openTable(w, good, {"NAME"});
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grid1")->Rows(), fileRows(Format::Dbase, good).size() + 1);
    testing::control<QPushButton>(w, "CmdReturn")->click();
    sandbox.prompts.asked.clear();
    openTable(w, broken);
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grid1")->Rows(), 1);
    QCOMPARE(testing::control<QLabel>(w, "lblCurRecord")->text(), QStringLiteral("0/0"));
    QCOMPARE(sandbox.prompts.messages(),
             QStringList{"The records of \"broken.dbf\" could not be read: it is damaged or not a dBASE file."});
    for (QComboBox *list : filterLists(w, false))
        QVERIFY(!comboItems(list).contains(kSecondName));

    sandbox.prompts.answers.enqueue(platform::Prompts::Answer::Yes);
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("ID_Delete");
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("ID_Edit");
    testing::control<ui::FlexGrid>(w, "grid1")->setRow(1);
    QVERIFY(!type(testing::control<ui::FlexGrid>(w, "grid1"), 1, 0, QStringLiteral("Typed")));
    QCOMPARE(fileBytes(broken), fileBytes(good).left(100));
    QCOMPARE(fileBytes(good), goodBefore);
}

void tst_frmDblistViewer::addRecord_data()
{
    QTest::addColumn<Format>("format");
    QTest::newRow("dBase") << Format::Dbase;
    QTest::newRow("Paradox") << Format::Paradox;
}

// Add Mode puts an empty row under the list, ready for typing: a key typed on a cell
// starts its editing; the record is written with the first value, and a row left
// empty (Tab and Enter only) writes nothing.
void tst_frmDblistViewer::addRecord()
{
    QFETCH(Format, format);
    testing::Sandbox sandbox;
    const QString path = format == Format::Dbase ? peopleDbf(sandbox.driveC()) : peopleDb(sandbox.driveC());
    Window w;
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.w));
    openTable(w, path);
    sandbox.sound.played.clear();
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("ID_Add");
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("Add Mode"));
    QVERIFY(!testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->isEnabled());
    QVERIFY(!testing::control<QPushButton>(w, "CmdRecSave")->isHidden());
    QCOMPARE(sounds(sandbox.sound), QStringList{"add.wav"});
    ui::FlexGrid *grid = testing::control<ui::FlexGrid>(w, "grid1");
    QCOMPARE(grid->Rows(), 5);
    QCOMPARE(grid->Row(), 4);
    QTest::keyClick(grid, Qt::Key_Tab);
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(fileRows(format, path).size(), 3);

    // Typed with the keys: the first key opens the cell's editor.
    const auto typeKeys = [&](int col, const QString &text) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(4, col)).center());
        QTest::keyClick(grid, text.at(0).toLatin1());
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor && editor->parentWidget() == grid->viewport());
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Tab);
    };
    // Each cell is written once its editor has closed.
    typeKeys(0, QStringLiteral("New Neighbour"));
    QTRY_COMPARE(fileRows(format, path).size(), 4);
    typeKeys(1, QStringLiteral("12"));
    QTRY_COMPARE(fileRows(format, path)[3].mid(0, 2), (QStringList{"New Neighbour", "12"}));
    QCOMPARE(fileRows(format, path).size(), 4);
    testing::control<QPushButton>(w, "CmdRecSave")->click();
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("View Mode"));
    QVERIFY(testing::control<QPushButton>(w, "CmdRecSave")->isHidden());
    QVERIFY(testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->isEnabled());
    QCOMPARE(sounds(sandbox.sound).last(), QStringLiteral("save.wav"));
    QCOMPARE(grid->TextMatrix(4, 0), QStringLiteral("New Neighbour"));

    // Added and left empty: the save writes nothing.
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("ID_Add");
    QCOMPARE(grid->Rows(), 6);
    testing::control<QPushButton>(w, "CmdRecSave")->click();
    QCOMPARE(grid->Rows(), 5);
    QCOMPARE(fileRows(format, path).size(), 4);
}

// A change the file refuses is told, plays no sound and changes nothing.
void tst_frmDblistViewer::changesThatCannotBeWritten()
{
    testing::Sandbox sandbox;
    const QString path = peopleDbf(sandbox.driveC());
    Window w;
    openTable(w, path);
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
    const QByteArray before = fileBytes(path);
    sandbox.sound.played.clear();
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("ID_Add");
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("View Mode"));
    QVERIFY(testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->isEnabled());
    sandbox.prompts.answers.enqueue(platform::Prompts::Answer::Yes);
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("ID_Delete");
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("ID_Edit");
    QVERIFY(type(testing::control<ui::FlexGrid>(w, "grid1"), 1, 0, "Changed"));
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grid1")->TextMatrix(1, 0), QStringLiteral("Zoë Müller"));
    QTRY_COMPARE(sandbox.prompts.messages().size(), 4);
    const QStringList messages = sandbox.prompts.messages();
    QCOMPARE(messages.size(), 4);
    for (int i : {0, 2, 3})
        QVERIFY2(messages[i].contains("read-only"), qPrintable(messages[i]));
    QCOMPARE(sounds(sandbox.sound), QStringList{"edit.wav"});
    QCOMPARE(fileBytes(path), before);
}

// Greek typed into a table kept in a Windows code page: refused with the code page
// named, nothing written; the cell shows what the file holds, and its editor the typing
// to be mended.
void tst_frmDblistViewer::textTheCodePageLacksIsRefused()
{
    testing::Sandbox sandbox;
    const QString path = peopleDbf(sandbox.driveC());
    Window w;
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.w));
    openTable(w, path);
    const QByteArray before = fileBytes(path);
    const QString stored = testing::control<ui::FlexGrid>(w, "grid1")->TextMatrix(1, 0);
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("ID_Edit");
    ui::FlexGrid *grid = testing::control<ui::FlexGrid>(w, "grid1");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 0)).center());
    QTest::keyClick(grid, Qt::Key_Z);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor && editor->parentWidget() == grid->viewport());
    editor->selectAll();
    // Letters beyond ASCII, as a keyboard of their script types them.
    for (const QChar letter : QString::fromUtf8("Ζωή")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(editor, &press);
    }
    QCOMPARE(editor->text(), QString::fromUtf8("Ζωή"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(sandbox.prompts.messages().size(), 1);
    const QString said = sandbox.prompts.messages()[0];
    QVERIFY2(said.contains("code page CP1252"), qPrintable(said));
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(grid->TextMatrix(1, 0), stored);
    editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor && editor->parentWidget() == grid->viewport());
    QCOMPARE(editor->text(), QString::fromUtf8("Ζωή"));
}

// A new row's first value that the file refuses, closed with Enter as a message box is:
// the message comes once the cell's commit is over, and the typing waits in its cell,
// to be mended and written.
void tst_frmDblistViewer::refusedNewRowKeepsItsTyping()
{
    testing::Sandbox sandbox;
    Window w;
    delete w.w;
    w.w = openPeopleWindow(sandbox);
    const QString path = QDir(sandbox.driveC()).filePath(QStringLiteral("people.dbf"));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.w));
    const QByteArray before = fileBytes(path);
    enterRecordMode(w.w, QStringLiteral("ID_Add"));
    ui::FlexGrid *grid = testing::control<ui::FlexGrid>(w, "grid1");
    const int newRow = grid->Rows() - 1;
    QLineEdit *box = cellBox(w.w);
    QVERIFY(box);
    {
        ModalMessages modal(sandbox.prompts);
        typeScript(box, QString::fromUtf8("Ζωή"));
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_COMPARE(sandbox.prompts.messages().size(), 1);
        QCoreApplication::processEvents();
    }
    QVERIFY2(sandbox.prompts.messages()[0].contains("code page CP1252"), qPrintable(sandbox.prompts.messages()[0]));
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("Add Mode"));
    box = cellBox(w.w);
    QVERIFY(box);
    QCOMPARE(box->text(), QString::fromUtf8("Ζωή"));
    QCOMPARE(grid->currentIndex(), grid->model()->index(newRow, 0));
    QCOMPARE(grid->TextMatrix(newRow, 0), QString());

    // Mended, the same cell writes the record; said once only.
    box->selectAll();
    testing::typeKeys(box, QStringLiteral("Zoe Lee"));
    QTest::keyClick(box, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdRecSave"), Qt::LeftButton);
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("View Mode"));

    delete w.w;
    w.w = new frmDblist;
    w->show();
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdNext"), Qt::LeftButton);
    QCOMPARE(gridColumn(testing::control<ui::FlexGrid>(w, "grid1"), QStringLiteral("NAME")).count(QStringLiteral("Zoe Lee")), 1);
    QCOMPARE(fileRows(Format::Dbase, path).size(), 4);
}

// The tools keep the states of Add and Edit Mode and of a grouped list while keys are
// pressed in the grid; Add Mode left with nothing written takes its new row with it, and
// Delete where there is no record says why and asks nothing.
void tst_frmDblistViewer::toolsHoldTheirModeStates()
{
    testing::Sandbox sandbox;
    Window w;
    delete w.w;
    w.w = openPeopleWindow(sandbox);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.w));
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdNext"), Qt::LeftButton);
    ui::FlexGrid *grid = testing::control<ui::FlexGrid>(w, "grid1");
    ui::ToolBars *bar = testing::control<ui::ToolBars>(w, "SSActiveToolBars1");

    clickTool(bar, QStringLiteral("ID_Add"));
    QCOMPARE(grid->Rows(), 5);
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Right})
        QTest::keyClick(grid, key);
    QVERIFY(!bar->isEnabled());
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("Add Mode"));
    QTest::keyClick(grid, Qt::Key_Escape);
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("View Mode"));
    QVERIFY(bar->isEnabled());
    QCOMPARE(grid->Rows(), 4);

    clickTool(bar, QStringLiteral("ID_Edit"));
    QTest::keyClick(grid, Qt::Key_Down);
    QVERIFY(bar->toolShown(QStringLiteral("Cut")));
    QVERIFY(!bar->toolEnabled(QStringLiteral("ID_Add")));
    QVERIFY(!bar->toolEnabled(QStringLiteral("ID_Delete")));
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("Edit Mode"));
    QTest::mouseClick(testing::control<QPushButton>(w, "cmdReffresh"), Qt::LeftButton);

    // Grouped by a value tab: the tools wait for the refresh.
    QTest::mouseClick(testing::control<QTabBar>(w, "VTabs"), Qt::LeftButton, {}, testing::control<QTabBar>(w, "VTabs")->tabRect(1).center());
    QVERIFY(!bar->isEnabled());
    QTest::keyClick(grid, Qt::Key_Down);
    QVERIFY(!bar->isEnabled());
    QTest::mouseClick(testing::control<QPushButton>(w, "cmdReffresh"), Qt::LeftButton);
    QVERIFY(bar->isEnabled());
    QVERIFY(sandbox.prompts.messages().isEmpty());

    // A table without records.
    const QString empty = QDir(sandbox.driveC()).filePath(QStringLiteral("empty.dbf"));
    QVERIFY(writeDbase(empty, {{"NAME", 'C', 20, 0}}, {}));
    Window other;
    openTable(other, empty);
    clickTool(testing::control<ui::ToolBars>(other, "SSActiveToolBars1"), QStringLiteral("ID_Delete"));
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Choose the record to delete first."});
}

// Each column is as wide as its title and the values of the first rows: a short code
// narrow, a name whole, a long note held to a width that leaves room for the others.
void tst_frmDblistViewer::columnsTakeTheWidthOfWhatTheyShow()
{
    testing::Sandbox sandbox;
    const QString path = QDir(sandbox.driveC()).filePath(QStringLiteral("widths.dbf"));
    const QString longNote = QString(120, QLatin1Char('w'));
    QVERIFY(writeDbase(path, {{"ID", 'C', 2, 0}, {"FULLNAME", 'C', 40, 0}, {"NOTE", 'C', 200, 0}},
                       {{"A", "Annabel Featherstonehaugh", "short"}, {"B", "Bo", longNote}}));
    Window w;
    openTable(w, path);
    ui::FlexGrid *grid = testing::control<ui::FlexGrid>(w, "grid1");
    QCOMPARE(grid->Cols(), 3);
    const QFontMetrics metrics(grid->font());
    const auto pixels = [grid](int col) { return ui::twipsToPixels(grid->ColWidth(col)); };
    QVERIFY(pixels(1) > metrics.horizontalAdvance(QStringLiteral("Annabel Featherstonehaugh")));
    QVERIFY(pixels(0) >= metrics.horizontalAdvance(QStringLiteral("ID")));
    QVERIFY2(pixels(0) < pixels(1) / 3, qPrintable(QStringLiteral("%1 %2").arg(pixels(0)).arg(pixels(1))));
    QVERIFY(pixels(2) < metrics.horizontalAdvance(longNote));
    QVERIFY(pixels(2) <= grid->viewport()->width());
    QCOMPARE(grid->columnWidth(1), pixels(1));
}

void tst_frmDblistViewer::deleteRecord()
{
    testing::Sandbox sandbox;
    const QString path = peopleDb(sandbox.driveC());
    Window w;
    openTable(w, path);
    testing::control<ui::FlexGrid>(w, "grid1")->setRow(2);
    sandbox.sound.played.clear();
    sandbox.prompts.answers.enqueue(platform::Prompts::Answer::No);
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("ID_Delete");
    QCOMPARE(sandbox.prompts.messages(), QStringList{" You want to delete this Record"});
    QCOMPARE(fileRows(Format::Paradox, path).size(), 3);
    QVERIFY(sandbox.sound.played.isEmpty());
    sandbox.prompts.answers.enqueue(platform::Prompts::Answer::Yes);
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("ID_Delete");
    const auto rows = fileRows(Format::Paradox, path);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[1][0], QStringLiteral("Ann Lee"));
    QCOMPARE(sounds(sandbox.sound), QStringList{"del.wav"});
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grid1")->Rows(), 3);
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("View Mode"));
    // In View Mode no path edits a cell, also after a delete.
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grid1")->Editable(), int(ui::FlexGridData::flexEDNone));
    const QByteArray before = fileBytes(path);
    QTest::keyClick(testing::control<ui::FlexGrid>(w, "grid1"), Qt::Key_Z);
    QVERIFY(!type(testing::control<ui::FlexGrid>(w, "grid1"), 1, 0, QStringLiteral("Typed")));
    QCOMPARE(fileBytes(path), before);
}

void tst_frmDblistViewer::statusLineFollowsAChange_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<QString>("tool");
    QTest::addColumn<int>("records");
    QTest::newRow("dBase, a record edited") << Format::Dbase << "ID_Edit" << 3;
    QTest::newRow("dBase, a record added") << Format::Dbase << "ID_Add" << 4;
    QTest::newRow("dBase, a record deleted") << Format::Dbase << "ID_Delete" << 2;
    QTest::newRow("Paradox, a record added") << Format::Paradox << "ID_Add" << 4;
    QTest::newRow("Paradox, a record deleted") << Format::Paradox << "ID_Delete" << 2;
}

// After a change the status line shows the file's size and records as a new opening of
// the file does, and a dBase header is dated with the day of the change.
void tst_frmDblistViewer::statusLineFollowsAChange()
{
    QFETCH(Format, format);
    QFETCH(QString, tool);
    QFETCH(int, records);
    testing::Sandbox sandbox;
    const bool dbase = format == Format::Dbase;
    const QString path = dbase ? peopleDbf(sandbox.driveC()) : peopleDb(sandbox.driveC());
    if (dbase) {
        // Last updated on 2024-12-19.
        QByteArray bytes = fileBytes(path);
        bytes[1] = char(124);
        bytes[2] = char(12);
        bytes[3] = char(19);
        QVERIFY(writeBytes(path, bytes));
    }
    link(path, dbase ? QStringLiteral("dBASE 5.0;") : QStringLiteral("Paradox 5.x;"));
    Window w;
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.w));
    QCOMPARE(testing::control<QLabel>(w, "LblRcount")->text(), QStringLiteral("3"));
    const QDate dayBefore = QDate::currentDate();
    if (tool == QLatin1String("ID_Delete")) {
        QTest::mouseClick(testing::control<QPushButton>(w, "CmdNext"), Qt::LeftButton);
        clickCell(testing::control<ui::FlexGrid>(w, "grid1"), 2, 0);
        sandbox.prompts.answers.enqueue(platform::Prompts::Answer::Yes);
        clickTool(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), tool);
    } else {
        enterRecordMode(w.w, tool);
        QLineEdit *box = cellBox(w.w);
        QVERIFY(box);
        box->selectAll();
        testing::typeKeys(box, QStringLiteral("Zoe Lee"));
        QTest::keyClick(box, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QTest::mouseClick(testing::control<QPushButton>(w, "CmdRecSave"), Qt::LeftButton);
        QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("View Mode"));
    }
    const QDate dayAfter = QDate::currentDate();
    QCOMPARE(fileRows(format, path).size(), records);
    QCOMPARE(testing::control<QLabel>(w, "LblRcount")->text(), QString::number(records));
    const QString size = testing::control<QLabel>(w, "lblSize1")->text();
    QCOMPARE(testing::control<QLabel>(w, "lblSize")->text(), size);
    if (dbase) {
        const QByteArray header = fileBytes(path).left(4);
        const QDate dated(1900 + quint8(header[1]), quint8(header[2]), quint8(header[3]));
        QVERIFY2(dated == dayBefore || dated == dayAfter, qPrintable(dated.toString(Qt::ISODate)));
    }

    // Opened again, the window tells the file as the status line did.
    delete w.w;
    MDIForm1::destroyInstance();
    w.w = new frmDblist;
    w->show();
    QCOMPARE(testing::control<QLabel>(w, "lblSize1")->text(), size);
    QCOMPARE(testing::control<QLabel>(w, "LblRcount")->text(), QString::number(records));
}

// In Edit Mode the current cell is marked yellow; the cell left gets its own colour
// back, moving down as moving across.
void tst_frmDblistViewer::editModeMarksTheCurrentCell()
{
    testing::Sandbox sandbox;
    const QString path = peopleDbf(sandbox.driveC());
    Window w;
    openTable(w, path);
    ui::FlexGrid *grid = testing::control<ui::FlexGrid>(w, "grid1");
    const auto click = [&](int row, int col) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, col)).center());
    };
    click(1, 0);
    QCOMPARE(grid->CellBackColor(1, 0), 0u);  // View Mode marks nothing
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("ID_Edit");
    click(2, 0);
    QCOMPARE(grid->CellBackColor(2, 0), 65535u);
    QCOMPARE(grid->CellBackColor(1, 0), 0u);
    click(2, 1);
    QCOMPARE(grid->CellBackColor(2, 1), 65535u);
    QCOMPARE(grid->CellBackColor(2, 0), 0u);
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(grid->CellBackColor(3, 1), 65535u);
    QCOMPARE(grid->CellBackColor(2, 1), 0u);
    // The current cell, drawn selected, shows the mark too.
    QCOMPARE(grid->palette().color(QPalette::Highlight), QColor(Qt::yellow));
    // Add Mode after Edit Mode leaves no mark behind.
    QTest::mouseClick(testing::control<QPushButton>(w, "cmdReffresh"), Qt::LeftButton);
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("ID_Add");
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("Add Mode"));
    click(1, 1);
    for (int r = 1; r < grid->Rows(); ++r)
        for (int c = 0; c < grid->Cols(); ++c)
            QCOMPARE(grid->CellBackColor(r, c), 0u);
    QTest::mouseClick(testing::control<QPushButton>(w, "cmdReffresh"), Qt::LeftButton);
    QVERIFY(grid->palette().color(QPalette::Highlight) != QColor(Qt::yellow));
    for (int r = 1; r < grid->Rows(); ++r)
        for (int c = 0; c < grid->Cols(); ++c)
            QCOMPARE(grid->CellBackColor(r, c), 0u);
}

// In Edit Mode Ctrl+C, Ctrl+X and Ctrl+V copy, cut and paste a cell, and the toolbar's
// tools do with their own text; plain letters do not, and paste before any copy
// changes nothing.
void tst_frmDblistViewer::keysAndCellTools()
{
    testing::Sandbox sandbox;
    const QString path = peopleDbf(sandbox.driveC());
    Window w;
    openTable(w, path);
    ui::FlexGrid *grid = testing::control<ui::FlexGrid>(w, "grid1");
    // Not while viewing.
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("Cut");
    QCOMPARE(grid->TextMatrix(1, 0), QStringLiteral("Zoë Müller"));

    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("ID_Edit");
    grid->setRow(2);
    grid->setCol(0);
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("Paste");
    QCOMPARE(grid->TextMatrix(2, 0), kSecondName);
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(grid->TextMatrix(2, 0), kSecondName);

    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(w->keyClip(), kSecondName);
    grid->setRow(3);
    grid->setCol(0);
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(grid->TextMatrix(3, 0), kSecondName);
    QCOMPARE(fileRows(Format::Dbase, path)[2][0], kSecondName);

    // The toolbar's cut moves a cell elsewhere; its text is its own.
    grid->setRow(1);
    grid->setCol(0);
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("Cut");
    QCOMPARE(grid->TextMatrix(1, 0), QString());
    QCOMPARE(w->cellClip(), QStringLiteral("Zoë Müller"));
    QCOMPARE(w->keyClip(), kSecondName);
    grid->setRow(3);
    grid->setCol(0);
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("Paste");
    QCOMPARE(fileRows(Format::Dbase, path)[0][0], QString());
    QCOMPARE(fileRows(Format::Dbase, path)[2][0], QStringLiteral("Zoë Müller"));

    // A plain letter copies nothing.
    grid->setRow(2);
    QTest::keyClick(grid, Qt::Key_C);
    QCOMPARE(w->keyClip(), kSecondName);
}

// Cut and Paste act on the cell of Edit Mode: pressed with nothing typed they keep the
// mode (they used to end it, and then did nothing in View Mode).
void tst_frmDblistViewer::cutAndPasteToolsKeepTheMode()
{
    testing::Sandbox sandbox;
    const QString path = peopleDbf(sandbox.driveC());
    Window w;
    openTable(w, path);
    ui::FlexGrid *grid = testing::control<ui::FlexGrid>(w, "grid1");
    clickTool(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), QStringLiteral("ID_Edit"));
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("Edit Mode"));
    const auto clickCell = [grid](int row) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
    };
    clickCell(1);
    clickTool(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), QStringLiteral("Cut"));
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("Edit Mode"));
    QCOMPARE(grid->TextMatrix(1, 0), QString());
    QCOMPARE(w->cellClip(), QStringLiteral("Zoë Müller"));
    clickCell(3);
    clickTool(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), QStringLiteral("Paste"));
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("Edit Mode"));
    QCOMPARE(fileRows(Format::Dbase, path)[0][0], QString());
    QCOMPARE(fileRows(Format::Dbase, path)[2][0], QStringLiteral("Zoë Müller"));
}

void tst_frmDblistViewer::rightClickMenus()
{
    testing::Sandbox sandbox;
    Window w;
    openTable(w, peopleDbf(sandbox.driveC()));
    QWidget *cells = testing::control<ui::FlexGrid>(w, "grid1")->viewport();
    const QPoint at = testing::control<ui::FlexGrid>(w, "grid1")->visualRect(testing::control<ui::FlexGrid>(w, "grid1")->model()->index(1, 0)).center();
    QTest::mouseClick(cells, Qt::RightButton, {}, at);
    QMenu *sort = testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->menu("ID_SortMenu");
    QVERIFY(sort->isVisible());
    sort->hide();
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("ID_Edit");
    QTest::mouseClick(cells, Qt::RightButton, {}, at);
    QMenu *popup = testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->menu("Popup");
    QVERIFY(popup->isVisible());
    popup->hide();
}

// The list is written first; then it is recorded in the notebook's register as a list.
void tst_frmDblistViewer::savedList()
{
    testing::Sandbox sandbox;
    Window w;
    openTable(w, peopleDbf(sandbox.driveC()));
    const QString folder = platform::services().paths().nativePath("c:\\OVUserfiles\\NoteBook\\List");
    sandbox.sound.played.clear();
    sandbox.prompts.texts.enqueue(QDir(folder).filePath("people"));
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("Saveas");
    QVERIFY(sandbox.prompts.asked[sandbox.prompts.asked.size() - 2].folder.startsWith(folder));
    const QString path = QDir(folder).filePath("people.ovs");
    ui::FlexGridData list;
    QVERIFY(list.LoadGrid(path));
    QCOMPARE(list.Rows(), testing::control<ui::FlexGrid>(w, "grid1")->Rows());
    QCOMPARE(list.TextMatrix(2, 0), kSecondName);
    const auto user = db::openUserDatabase();
    const auto row = db::firstRow(user->sql(), "SELECT * FROM ov_notesdairy1");
    QVERIFY(row);
    QCOMPARE(db::fieldText(*row, "DocType"), QStringLiteral("List"));
    QCOMPARE(db::fieldText(*row, "DocumentName"), QStringLiteral("people.ovs"));
    QCOMPARE(db::fieldText(*row, "Path"), path);
    QCOMPARE(db::fieldText(*row, "Category1"), QStringLiteral("Undefined"));
    QCOMPARE(db::fieldText(*row, "Date"), QStringLiteral("2026-12-16"));
    QCOMPARE(sandbox.prompts.messages().last(), QStringLiteral("Save List as Olvane Notebook file in category - "
                                                               "undefined. To view file open Olvane Notebook Programm."));
    QCOMPARE(sounds(sandbox.sound), QStringList{"save.wav"});

    // Cancelled, or not written: nothing recorded.
    sandbox.prompts.texts.enqueue(std::nullopt);
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("Saveas1");
    sandbox.prompts.texts.enqueue(QDir(folder).filePath("no such folder/x.ovs"));
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("Saveas1");
    QVERIFY(sandbox.prompts.messages().last().startsWith("The list could not be saved"));
    QCOMPARE(db::firstRow(user->sql(), "SELECT count(*) FROM ov_notesdairy1")->value(0).toInt(), 1);

    // A pattern handed back as the name makes no file of that name.
    sandbox.sound.played.clear();
    for (const char *pattern : {"*.ovs", "*.mdb", "list?.ovs"}) {
        sandbox.prompts.texts.enqueue(QDir(folder).filePath(QLatin1String(pattern)));
        testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("Saveas1");
        QVERIFY2(sandbox.prompts.messages().last().contains("is a pattern, not a file name"), pattern);
    }
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"people.ovs"});
    QCOMPARE(db::firstRow(user->sql(), "SELECT count(*) FROM ov_notesdairy1")->value(0).toInt(), 1);
    QVERIFY(sandbox.sound.played.isEmpty());
}

void tst_frmDblistViewer::listSaveOffersTheTableOnShow_data()
{
    QTest::addColumn<bool>("dbase");
    QTest::addColumn<QString>("offered");
    QTest::newRow("an Access table") << false << "Table3";
    // The table list still holds the tables of the Access file shown before.
    QTest::newRow("a dBase table after an Access file") << true << "people";
}

// The list save offers the name of the table the viewer shows.
void tst_frmDblistViewer::listSaveOffersTheTableOnShow()
{
    QFETCH(bool, dbase);
    QFETCH(QString, offered);
    testing::Sandbox sandbox;
    const QString data = QDir(sandbox.driveC()).filePath(QStringLiteral("Data"));
    Window w;
    w->AddFromKelvey(copyAccessFile(data));
    if (dbase) {
        openTable(w, peopleDbf(data));
    } else {
        testing::control<QListWidget>(w, "lstTable")->setCurrentRow(2);
        w->lstTable_Click();
        testing::control<QPushButton>(w, "CmdNext")->click();
    }
    sandbox.prompts.texts.enqueue(std::nullopt);
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("Saveas");
    QCOMPARE(sandbox.prompts.asked.last().kind, QStringLiteral("save"));
    QCOMPARE(QFileInfo(sandbox.prompts.asked.last().folder).fileName(), offered);
}

// The export hands the list to the shared export dialog with the table's name and
// today's date; an Access table is copied into grid1 through GridChange.vs first.
void tst_frmDblistViewer::exportThroughTheDialog()
{
    testing::Sandbox sandbox;
    Window w;
    openTable(w, copyAccessFile(sandbox.driveC()));
    QString offered;
    QString gridName;
    ModalHandler handler([&](QWidget *modal) {
        if (auto *dialog = qobject_cast<exporting::frmExcelDailog *>(modal)) {
            offered = dialog->presetFileName();
            gridName = dialog->exportGrid() ? dialog->exportGrid()->objectName() : QString();
        }
    });
    // Day first in national mode, which the settings row of a new database holds.
    QVERIFY(utility::NationalDateFormat);
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("FileExport");
    QCOMPARE(offered, QStringLiteral("Table1 - 16 Dec-2026"));
    QCOMPARE(gridName, QStringLiteral("grid1"));
    utility::NationalDateFormat = false;
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("FileExport");
    QCOMPARE(offered, QStringLiteral("Table1 - Dec 16-2026"));
    QVERIFY(QFile::exists(sandbox.file("GridChange.vs")));
    QCOMPARE(shownRows(testing::control<ui::FlexGrid>(w, "grid1")), shownRows(testing::control<ui::FlexGrid>(w, "Grid2")));
    QVERIFY(testing::control<ui::FlexGrid>(w, "grid1")->isHidden());
}

// A colour picked is kept on its button, stored for the link and given to the grids; a
// picker closed without a colour changes nothing.
void tst_frmDblistViewer::listColours()
{
    testing::Sandbox sandbox;
    const QString path = peopleDbf(sandbox.driveC());
    Window w;
    openTable(w, path);
    const ui::OleColor first = w->listBackColor();
    const ui::OleColor alternate = w->listBackColorAlternate();
    {
        ColorUser user("ssclose");
        testing::control<QPushButton>(w, "CmdBackcolor")->click();
    }
    QCOMPARE(w->listBackColor(), first);
    {
        ColorUser user("Ok");
        testing::control<QPushButton>(w, "CmdBackcolor")->click();
        testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("ID_ForeColor");
    }
    QCOMPARE(w->listBackColor(), 0x00FF8080u);
    QCOMPARE(w->listForeColor(), 0x00FF8080u);
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grid1")->BackColor(), 0x00FF8080u);
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grid1")->ForeColor(), 0x00FF8080u);
    const auto link = utility::links::allLinks(db::openUserDatabase()->sql()).value(0);
    QCOMPARE(link.BackColor, 0x00FF8080u);
    QCOMPARE(link.ForColor, 0x00FF8080u);
    QCOMPARE(link.BackColorA, alternate);
    // The link shown again brings its colours; the refresh gives them to the grids.
    Window again;
    QCOMPARE(again->listBackColor(), 0x00FF8080u);
}

void tst_frmDblistViewer::schemes()
{
    testing::Sandbox sandbox;
    Window w;
    openTable(w, peopleDbf(sandbox.driveC()));
    QVERIFY(testing::control<QComboBox>(w, "CmbScheme")->findText("Meadow") >= 0);
    const ui::OleColor stored = w->listBackColor();
    QCOMPARE(testing::control<QComboBox>(w, "CmbScheme1")->count(), testing::control<QComboBox>(w, "CmbScheme")->count());
    // A scheme on the Color tab colours the buttons only.
    testing::control<QComboBox>(w, "CmbScheme")->setCurrentText("Meadow");
    emit testing::control<QComboBox>(w, "CmbScheme")->activated(testing::control<QComboBox>(w, "CmbScheme")->currentIndex());
    QCOMPARE(w->listBackColor(), ui::oleFromHtml(0xF5FFF5));
    QCOMPARE(w->listBackColorAlternate(), ui::oleFromHtml(0xDDEFDD));
    QCOMPARE(w->listForeColor(), ui::oleFromHtml(0x1E4D1E));
    QCOMPARE(utility::links::allLinks(db::openUserDatabase()->sql()).value(0).BackColor, stored);
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grid1")->BackColor(), stored);

    // The panel saved without a scheme chosen: grey, green, white; the back colour kept.
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("ListColorScheem");
    QVERIFY(!testing::control<QFrame>(w, "FrmColor")->isHidden());
    sandbox.sound.played.clear();
    testing::control<QPushButton>(w, "CmdColorSave")->click();
    QVERIFY(testing::control<QFrame>(w, "FrmColor")->isHidden());
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grid1")->BackColor(), 14737632u);
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grid1")->BackColorAlternate(), 13032910u);
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grid1")->ForeColor(), 16777215u);
    QCOMPARE(utility::links::allLinks(db::openUserDatabase()->sql()).value(0).BackColor, 14737632u);
    QCOMPARE(sounds(sandbox.sound), QStringList{"save.wav"});
    // The refresh colours the grids from the tab's buttons again.
    testing::control<QPushButton>(w, "cmdReffresh")->click();
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grid1")->BackColor(), ui::oleFromHtml(0xF5FFF5));
}

// While the grid is editable the current column of a filter field offers the cell's
// text and the field's choices, and typed values too.
void tst_frmDblistViewer::choiceListOfTheCurrentColumn()
{
    testing::Sandbox sandbox;
    const QString path = peopleDbf(sandbox.driveC());
    Window w;
    w->AddFromKelvey(path);
    tick(testing::control<QListWidget>(w, "lstFields"), "NAME", true);
    const auto user = db::openUserDatabase();
    for (const char *value : {"A", "B"})
        utility::choices::add(user->sql(), {path, "people.dbf", "NAME"}, value);
    testing::control<QPushButton>(w, "CmdNext")->click();
    ui::FlexGrid *grid = testing::control<ui::FlexGrid>(w, "grid1");
    grid->setRow(2);
    grid->setCol(0);
    QCOMPARE(grid->ColComboList(0), QString());  // not while viewing
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("ID_Edit");
    grid->setRow(1);
    grid->setRow(2);
    QCOMPARE(grid->ColComboList(0), QStringLiteral("|") + kSecondName + QStringLiteral("|A|B"));
    QCOMPARE(grid->ColComboList(1), QString());
}

// Ten thousand records open, step and count; the window is not held up.
void tst_frmDblistViewer::largeTableOpensAndSteps()
{
    testing::Sandbox sandbox;
    const QString path = QDir(sandbox.driveC()).filePath("large.dbf");
    QList<QStringList> rows;
    for (int i = 0; i < 10000; ++i)
        rows << QStringList{QStringLiteral("Name %1").arg(i), QString::number(i % 90), "2020-01-01", i % 2 ? "1" : "0"};
    QVERIFY(writeDbase(path, {{"NAME", 'C', 20, 0}, {"AGE", 'N', 3, 0}, {"BORN", 'D', 8, 0}, {"OK", 'L', 1, 0}}, rows));
    Window w;
    openTable(w, path, {"AGE"});
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grid1")->Rows(), 10001);
    QCOMPARE(testing::control<QLabel>(w, "lblCurRecord")->text(), QStringLiteral("1/10000"));
    QCOMPARE(testing::control<QComboBox>(w, "dbfCombo1")->count(), 91);
    testing::control<QPushButton>(w, "Cmdnext1")->click();
    QCOMPARE(testing::control<QLabel>(w, "lblCurRecord")->text(), QStringLiteral("2/10000"));
    testing::control<ui::FlexGrid>(w, "grid1")->setRow(10000);
    QCOMPARE(testing::control<QLabel>(w, "lblCurRecord")->text(), QStringLiteral("10000/10000"));
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grid1")->TextMatrix(10000, 0), QStringLiteral("Name 9999"));
    testing::control<QPushButton>(w, "Cmdnext1")->click();
    QCOMPARE(testing::control<QLabel>(w, "lblCurRecord")->text(), QStringLiteral("10000/10000"));
}

void tst_frmDblistViewer::typedNumbersAsTheFileHoldsThem_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");    // the value the file then holds; empty: refused
    QTest::addColumn<QStringList>("told");  // what the refusal says
    // dBase: NAME, QTY (3 digits, none after the point), PRICE (8 digits, 2 after it).
    QTest::newRow("dBase fraction in a whole-number field")
        << Format::Dbase << 1 << "12.5" << "" << QStringList{"QTY (Numeric Double)", "whole numbers only"};
    QTest::newRow("dBase fraction that would round up")
        << Format::Dbase << 1 << "2.7" << "" << QStringList{"QTY (Numeric Double)", "whole numbers only"};
    QTest::newRow("dBase whole number in a field of two decimals") << Format::Dbase << 2 << "3" << "3.00" << QStringList{};
    QTest::newRow("dBase three decimals in a field of two")
        << Format::Dbase << 2 << "1.505" << "" << QStringList{"PRICE (Numeric Double)", "at most 2 decimals"};
    // Paradox: Name, Qty (a long integer), Amount (a binary number).
    QTest::newRow("Paradox fraction in a whole-number field")
        << Format::Paradox << 1 << "12.5" << "" << QStringList{"Qty (Numeric Long)", "whole numbers only"};
    QTest::newRow("Paradox number of 17 digits")
        << Format::Paradox << 2 << "11111111111111111" << ""
        << QStringList{"Amount (Numeric Double)", "would hold 11111111111111112"};
    QTest::newRow("Paradox number of a hundred thousand") << Format::Paradox << 2 << "100000" << "100000" << QStringList{};
}

// A number the field cannot hold exactly is refused, told with the field's type, and
// the cell shows the file's value again; one it can hold shows as the file holds it;
// so it stays when the table is read again and when the window is opened anew.
void tst_frmDblistViewer::typedNumbersAsTheFileHoldsThem()
{
    QFETCH(Format, format);
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QStringList, told);
    testing::Sandbox sandbox;
    QString path;
    if (format == Format::Dbase) {
        path = QDir(sandbox.driveC()).filePath("prices.dbf");
        QVERIFY(writeDbase(path, {{"NAME", 'C', 10, 0}, {"QTY", 'N', 3, 0}, {"PRICE", 'N', 8, 2}}, {{"Tea", "2", "1.50"}}));
    } else {
        path = QDir(sandbox.driveC()).filePath("prices.db");
        QVERIFY(writeParadox(path, {{"Name", 0x01, 10}, {"Qty", 0x04, 4}, {"Amount", 0x06, 8}}, {{"Tea", "2", "1.5"}}));
    }
    const QStringList before = fileRows(format, path)[0];
    const QString expected = shown.isEmpty() ? before[col] : shown;
    {
        Window w;
        openTable(w, path);
        testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("ID_Edit");
        QVERIFY(type(testing::control<ui::FlexGrid>(w, "grid1"), 1, col, typed));
        QCOMPARE(testing::control<ui::FlexGrid>(w, "grid1")->TextMatrix(1, col), expected);
        QCoreApplication::processEvents();
        QCOMPARE(sandbox.prompts.messages().size(), shown.isEmpty() ? 1 : 0);
        for (const QString &part : told)
            QVERIFY2(sandbox.prompts.messages()[0].contains(part), qPrintable(sandbox.prompts.messages()[0]));
        QTest::mouseClick(testing::control<QPushButton>(w, "cmdReffresh"), Qt::LeftButton);
        QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("View Mode"));
        QCOMPARE(testing::control<ui::FlexGrid>(w, "grid1")->TextMatrix(1, col), expected);
    }
    QCOMPARE(fileRows(format, path)[0][col], expected);
    Window again;
    openTable(again, path);
    QCOMPARE(testing::control<ui::FlexGrid>(again, "grid1")->TextMatrix(1, col), expected);
}

// Two fields of one name: what is typed in the second column goes to the second field.
void tst_frmDblistViewer::fieldsOfOneName()
{
    testing::Sandbox sandbox;
    const QString path = QDir(sandbox.driveC()).filePath("twice.dbf");
    QVERIFY(writeDbase(path, {{"PHONE", 'C', 12, 0}, {"PHONE", 'C', 12, 0}}, {{"555-0100", "555-0199"}}));
    Window w;
    openTable(w, path);
    QCOMPARE(header(testing::control<ui::FlexGrid>(w, "grid1")), (QStringList{"PHONE", "PHONE"}));
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("ID_Edit");
    QVERIFY(type(testing::control<ui::FlexGrid>(w, "grid1"), 1, 1, "555-0111"));
    QCOMPARE(fileRows(Format::Dbase, path)[0], (QStringList{"555-0100", "555-0111"}));
    QVERIFY(type(testing::control<ui::FlexGrid>(w, "grid1"), 1, 0, "555-0122"));
    QCOMPARE(fileRows(Format::Dbase, path)[0], (QStringList{"555-0122", "555-0111"}));
    QCOMPARE(shownRows(testing::control<ui::FlexGrid>(w, "grid1")), (QList<QStringList>{{"555-0122", "555-0111"}}));
}

void tst_frmDblistViewer::headerThatDisagreesWithItsFile_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<QString>("claimed");
    QTest::newRow("dBase counting 2^31 records") << Format::Dbase << "2147483648";
    QTest::newRow("Paradox counting more than its blocks hold") << Format::Paradox << "5";
}

// The records that are there are shown, the user is told why the file is read only,
// and Add, Edit and Delete are refused with that reason: nothing reaches the file.
void tst_frmDblistViewer::headerThatDisagreesWithItsFile()
{
    QFETCH(Format, format);
    QFETCH(QString, claimed);
    testing::Sandbox sandbox;
    const QString path = format == Format::Dbase ? peopleDbf(sandbox.driveC()) : peopleDb(sandbox.driveC());
    QByteArray bytes = fileBytes(path);
    if (format == Format::Dbase)
        qToLittleEndian<quint32>(claimed.toUInt(), bytes.data() + 4);
    else
        qToLittleEndian<quint32>(claimed.toUInt(), bytes.data() + 6);
    QVERIFY(writeBytes(path, bytes));
    Window w;
    openTable(w, path);
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grid1")->Rows(), 4);
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    const QString told = sandbox.prompts.messages()[0];
    QVERIFY2(told.contains("read-only") && told.contains(claimed) && told.contains("holds 3"), qPrintable(told));

    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("ID_Add");
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("ID_Edit");
    sandbox.prompts.answers.enqueue(platform::Prompts::Answer::Yes);
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("ID_Delete");
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("View Mode"));
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grid1")->Editable(), int(ui::FlexGridData::flexEDNone));
    QCOMPARE(sandbox.prompts.messages().size(), 4);
    for (const QString &message : sandbox.prompts.messages())
        QVERIFY2(message.contains("read-only"), qPrintable(message));
    QVERIFY(sandbox.sound.played.isEmpty());
    QCOMPARE(fileBytes(path), bytes);
}

// A long reading shows its progress; Cancel there leaves the viewer unopened, and the
// table opens whole when it is let be.
// A cell being typed in Add or Edit Mode is asked about on each way out: Stay keeps
// the typing, Discard drops it and leaves the mode, Save writes it and then the way is
// taken. The file and the viewer opened again hold what was written.
void tst_frmDblistViewer::cellWayOut_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("answer");
    for (const char *tool : {"ID_Add", "ID_Edit"})
        for (const char *way : {"value tab", "refresh", "sort", "Esc", "close box"})
            for (auto [answer, name] : {std::pair{platform::Prompts::Answer::Cancel, "stay"},
                                        {platform::Prompts::Answer::No, "discard"},
                                        {platform::Prompts::Answer::Yes, "save"}})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3").arg(QLatin1String(tool), QLatin1String(way),
                                                                          QLatin1String(name))))
                    << QString::fromLatin1(tool) << QString::fromLatin1(way) << int(answer);
}

void tst_frmDblistViewer::cellWayOut()
{
    QFETCH(QString, tool);
    QFETCH(QString, way);
    QFETCH(int, answer);
    using Answer = platform::Prompts::Answer;
    testing::Sandbox sandbox;
    Window w;
    delete w.w;
    w.w = openPeopleWindow(sandbox);
    const QString path = QDir(sandbox.driveC()).filePath(QStringLiteral("people.dbf"));
    QVERIFY(QTest::qWaitForWindowExposed(w.w));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.w));
    enterRecordMode(w.w, tool);
    QLineEdit *box = cellBox(w.w);
    QVERIFY(box);
    box->selectAll();
    testing::typeKeys(box, QStringLiteral("Typed"));
    sandbox.prompts.answers.enqueue(Answer(answer));
    if (way == QLatin1String("value tab")) {
        QTest::mouseClick(testing::control<QTabBar>(w, "VTabs"), Qt::LeftButton, {}, testing::control<QTabBar>(w, "VTabs")->tabRect(1).center());
    } else if (way == QLatin1String("refresh")) {
        QTest::mouseClick(testing::control<QPushButton>(w, "cmdReffresh"), Qt::LeftButton);
    } else if (way == QLatin1String("sort")) {
        // A menu command takes no focus from the cell.
        QMenu *sort = testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->menu(QStringLiteral("ID_SortMenu"));
        sort->popup(w->mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(sort));
        QTest::mouseClick(sort, Qt::LeftButton, {}, sort->actionGeometry(testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->tool("ID_Sort1")).center());
    } else if (way == QLatin1String("Esc")) {
        QTest::keyClick(box, Qt::Key_Escape);
    } else {
        w->close();
    }
    const bool stayed = Answer(answer) == Answer::Cancel;
    const bool saved = Answer(answer) == Answer::Yes;
    // A button that takes the focus as it is pressed (the refresh) asks like the others:
    // the cell keeps its typing until the question is answered.
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QCOMPARE(sandbox.prompts.asked.first().buttons, platform::Prompts::Buttons::SaveDiscardCancel);
    QCOMPARE(cellBox(w.w) != nullptr, stayed);
    if (stayed)
        QCOMPARE(cellBox(w.w)->text(), QStringLiteral("Typed"));
    if (way != QLatin1String("close box"))
        QCOMPARE(testing::control<QLabel>(w, "LblMode")->text() == QLatin1String("View Mode"), !stayed);
    const bool written = saved;
    const QList<QStringList> rows = fileRows(Format::Dbase, path);
    const bool added = tool == QLatin1String("ID_Add");
    QCOMPARE(rows.size(), added && written ? 4 : 3);
    QCOMPARE((added ? rows.last() : rows.first())[0] == QLatin1String("Typed"), written);

    if (stayed) {
        // Closed, the typing dropped: the window is not taken down with a cell open.
        sandbox.prompts.answers.enqueue(Answer::No);
        w->close();
        QVERIFY(!cellBox(w.w));
        return;
    }
    delete w.w;
    w.w = new frmDblist;
    w->show();
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdNext"), Qt::LeftButton);
    QCOMPARE(gridColumn(testing::control<ui::FlexGrid>(w, "grid1"), QStringLiteral("NAME")).contains(QStringLiteral("Typed")), written);
}

// Save on the way out writes the cell through the file's rules: a value the field
// refuses is said, and the mode and the way out wait.
void tst_frmDblistViewer::refusedCellKeepsTheMode()
{
    testing::Sandbox sandbox;
    Window w;
    delete w.w;
    w.w = openPeopleWindow(sandbox);
    const QString path = QDir(sandbox.driveC()).filePath(QStringLiteral("people.dbf"));
    QVERIFY(QTest::qWaitForWindowExposed(w.w));
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdNext"), Qt::LeftButton);
    clickTool(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), QStringLiteral("ID_Edit"));
    ui::FlexGrid *grid = testing::control<ui::FlexGrid>(w, "grid1");
    doubleClickCell(grid, 1, 1);
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor && editor->isVisible());
    editor->selectAll();
    testing::typeKeys(editor, QStringLiteral("forty"));
    const QByteArray before = fileBytes(path);
    sandbox.prompts.answers.enqueue(platform::Prompts::Answer::Yes);
    QTest::mouseClick(testing::control<QTabBar>(w, "VTabs"), Qt::LeftButton, {}, testing::control<QTabBar>(w, "VTabs")->tabRect(1).center());
    QTRY_COMPARE(sandbox.prompts.messages().size(), 2);
    QVERIFY(sandbox.prompts.messages()[1].contains(QStringLiteral("forty")));
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("Edit Mode"));
    QCOMPARE(testing::control<QTabBar>(w, "VTabs")->currentIndex(), 0);
    QCOMPARE(fileBytes(path), before);
    QVERIFY(!sounds(sandbox.sound).contains(QStringLiteral("save.wav")));
}

// A window over the viewer (the question of unsaved work is one) takes the focus from
// the cell: the typing stays in it, unwritten, so that No can still drop it.
void tst_frmDblistViewer::cellTypingWaitsWhileAnotherWindowIsActive()
{
    testing::Sandbox sandbox;
    Window w;
    delete w.w;
    w.w = openPeopleWindow(sandbox);
    const QString path = QDir(sandbox.driveC()).filePath(QStringLiteral("people.dbf"));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.w));
    enterRecordMode(w.w, QStringLiteral("ID_Edit"));
    QLineEdit *box = cellBox(w.w);
    QVERIFY(box);
    box->selectAll();
    testing::typeKeys(box, QStringLiteral("Typed"));
    const QByteArray before = fileBytes(path);
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(fileBytes(path), before);
    QVERIFY(cellBox(w.w));
    QCOMPARE(cellBox(w.w)->text(), QStringLiteral("Typed"));
    other.hide();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.w));
    sandbox.prompts.answers.enqueue(platform::Prompts::Answer::No);
    QTest::keyClick(cellBox(w.w), Qt::Key_Escape);
    QCOMPARE(sandbox.prompts.messages(), QStringList{QStringLiteral("The cell being typed has not been saved.\n\nSave it?")});
    QVERIFY(!cellBox(w.w));
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("View Mode"));
}

// Every way out of Add and Edit Mode while a cell is typed: the typing is asked about,
// kept, or written.
void tst_frmDblistViewer::recordsEntrySweep()
{
    testing::EntrySweep sweep;
    sweep.open = [](testing::Sandbox &sandbox) -> QWidget * { return openPeopleWindow(sandbox); };
    sweep.add = [](QWidget *w) { enterRecordMode(static_cast<frmDblist *>(w), QStringLiteral("ID_Add")); };
    sweep.edit = [](QWidget *w) { enterRecordMode(static_cast<frmDblist *>(w), QStringLiteral("ID_Edit")); };
    sweep.stored = [](testing::Sandbox &sandbox, const QString &marker) {
        return fileBytes(QDir(sandbox.driveC()).filePath(QStringLiteral("people.dbf"))).contains(marker.toUtf8());
    };
    testing::sweepWaysOut(sweep);
    // Each cell goes to its record when its typing ends: there is no Cancel of a
    // record, and a cell's typing is dropped with Esc, which the ways out above ask
    // about.
    testing::sweepCombos(sweep);
    MDIForm1::destroyInstance();
}

void tst_frmDblistViewer::cancelledReading()
{
    testing::Sandbox sandbox;
    const QString path = QDir(sandbox.driveC()).filePath("long.dbf");
    constexpr int kRecords = 300000;
    QVERIFY(writeDbase(path, {{"NAME", 'C', 20, 0}, {"AGE", 'N', 3, 0}}, {}));
    // The records straight after the header, and counted there.
    QByteArray bytes = fileBytes(path);
    const int headerLength = qFromLittleEndian<quint16>(bytes.constData() + 8);
    bytes.truncate(headerLength);
    qToLittleEndian<quint32>(kRecords, bytes.data() + 4);
    for (int i = 0; i < kRecords; ++i)
        bytes += " " + QByteArray("Person " + QByteArray::number(i)).leftJustified(20, ' ')
            + QByteArray::number(i % 100).rightJustified(3, ' ');
    QVERIFY(writeBytes(path, bytes + "\x1a"));

    ui::setLongJobDialogDelay(0);
    Window w;
    bool cancelled = false;
    {
        QTimer user;
        user.setInterval(5);
        QObject::connect(&user, &QTimer::timeout, [&] {
            auto *dialog = w->findChild<QProgressDialog *>(QStringLiteral("longJobProgress"));
            if (dialog && dialog->isVisible() && !cancelled) {
                dialog->findChild<QPushButton *>()->click();
                cancelled = true;
            }
        });
        user.start();
        openTable(w, path);
    }
    ui::setLongJobDialogDelay(400);
    QVERIFY(cancelled);
    QVERIFY(testing::control<QFrame>(w, "SSFrame1")->isHidden());
    QVERIFY(!testing::control<QFrame>(w, "favDatabase")->isHidden());
    QVERIFY(sandbox.prompts.messages().isEmpty());

    testing::control<QPushButton>(w, "CmdNext")->click();
    QVERIFY(!testing::control<QFrame>(w, "SSFrame1")->isHidden());
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grid1")->Rows(), kRecords + 1);
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grid1")->TextMatrix(kRecords, 0), QStringLiteral("Person %1").arg(kRecords - 1));
}

void tst_frmDblistViewer::numbersTypedAsTheRegionWritesThem_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");  // the price as the file holds it afterwards
    QTest::addColumn<QString>("shown");   // in the grid, the table opened again
    QTest::newRow("C: a period") << "C" << "2.5" << "2.50" << "2.50";
    QTest::newRow("C: a comma is no point") << "C" << "2,5" << "1.50" << "1.50";
    QTest::newRow("de_DE: the region's comma") << "de_DE" << "2,5" << "2.50" << "2,50";
    QTest::newRow("de_DE: a period") << "de_DE" << "2.5" << "2.50" << "2,50";
    QTest::newRow("de_DE: grouped as the region writes it") << "de_DE" << "1.500" << "1500.00" << "1500,00";
}

// A price typed with the keys into its cell as the region writes numbers, or with a
// period, and saved with the Save button, is the file's number; opened again, the grid
// shows it with the region's point. What is no number is refused and the file keeps its own.
void tst_frmDblistViewer::numbersTypedAsTheRegionWritesThem()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    const testing::Region region(locale);
    testing::Sandbox sandbox;
    const QString path = QDir(sandbox.driveC()).filePath("prices.dbf");
    QVERIFY(writeDbase(path, {{"NAME", 'C', 10, 0}, {"QTY", 'N', 3, 0}, {"PRICE", 'N', 8, 2}}, {{"Tea", "2", "1.50"}}));
    {
        Window w;
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.w));
        openTable(w, path);
        testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool("ID_Edit");
        doubleClickCell(testing::control<ui::FlexGrid>(w, "grid1"), 1, 2);
        QLineEdit *box = cellBox(w.w);
        QVERIFY(box);
        box->selectAll();
        QTest::keyClicks(box, typed);
        QTest::mouseClick(testing::control<QPushButton>(w, "CmdRecSave"), Qt::LeftButton);
        QTRY_COMPARE(sandbox.prompts.messages().size(), stored == "1.50" ? 1 : 0);
    }
    QCOMPARE(fileRows(Format::Dbase, path)[0][2], stored);
    Window again;
    openTable(again, path);
    QCOMPARE(testing::control<ui::FlexGrid>(again, "grid1")->TextMatrix(1, 2), shown);
}

QTEST_MAIN(tst_frmDblistViewer)
#include "tst_frmDblistViewer.moc"
