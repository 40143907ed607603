// The Database Utility's table viewer while a cell is typed in Add or Edit Mode: every
// command that restyles the list (sizes, fonts, grid lines, colours, cell styles, the
// font boxes turned with the wheel) keeps the typing, which Save then stores; the
// commands that take the list out of the window ask first; and the window's own close
// button, the viewer's and the other ways out ask as Esc and the close box do, Stay
// keeping the typing, Save storing it and a value the file refuses keeping the window
// open with it.
#include "dbutilityFixture.h"

#include "common/outsidedb/OutsideDatabase.h"
#include "components/mirrin/Mirrin.h"
#include "components/mirrin/OlvaneFontColorOcx.h"
#include "components/mirrin/SimpleComboBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <QWheelEvent>

using utility::MDIForm1;
using utility::frmDblist;

using namespace dbutilityfixture;
using outsidedb::Format;
using Answer = platform::Prompts::Answer;

namespace {

const QString kTyped = QStringLiteral("Dora");

QList<QStringList> fileRows(const QString &path)
{
    return outsidedb::rows(Format::Dbase, path, QFileInfo(path).fileName()).value.rows;
}

QString peoplePath(const testing::Sandbox &sandbox)
{
    return QDir(sandbox.driveC()).filePath(QStringLiteral("people.dbf"));
}

// The people table linked, with NAME a filter field shown on its value tab and given
// two choices; the window shows the link, active.
frmDblist *openPeopleWindow(const testing::Sandbox &sandbox)
{
    MDIForm1::destroyInstance();
    const QString path = peopleDbf(sandbox.driveC());
    link(path, QStringLiteral("dBASE 5.0;"));
    auto *w = new frmDblist;
    chooseFilterFields(path, QStringLiteral("people.dbf"), {{QStringLiteral("NAME"), {"Annabel", "Bobby"}}});
    // Wide enough for every tool of Edit Mode on the toolbar, none of them in its overflow.
    w->resize(1600, w->height());
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        qWarning("the window did not become active");
    return w;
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

// A tool's button on the toolbar, found by its objectName, clicked.
void clickBand(ui::ToolBars *bar, const QString &id)
{
    auto *button = bar->findChild<QToolButton *>(id);
    QVERIFY2(button, qPrintable(id));
    // A tool shown by the mode comes on the toolbar once it is laid out again.
    QTRY_VERIFY2(button->isVisible() && button->isEnabled(), qPrintable(id));
    QTest::mouseClick(button, Qt::LeftButton);
}

// The viewer opened, the mode entered with its tool on the toolbar, and the NAME cell of
// the first record (or of the new row) opened with a double click and typed into.
bool typeIntoCell(frmDblist *w, const QString &tool, const QString &text)
{
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdNext"), Qt::LeftButton);
    clickBand(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), tool);
    ui::FlexGrid *grid = testing::control<ui::FlexGrid>(w, "grid1");
    const int row = tool == QLatin1String("ID_Add") ? grid->Rows() - 1 : 1;
    const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    QLineEdit *box = cellBox(w);
    if (!box)
        return false;
    box->selectAll();
    for (const QChar letter : text) {
        // Letters beyond ASCII as a keyboard of their script types them.
        if (letter.unicode() > 127) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
            QApplication::sendEvent(box, &press);
        } else {
            testing::typeKeys(box, QString(letter));
        }
    }
    return box->text() == text;
}

// Plays the user's part in the colour picker: a "Light" colour and OK.
struct ColorUser {
    ColorUser()
    {
        components::mirrin::Mirrin::setModalRunner([](QDialog &window) {
            auto *picker = window.findChild<components::mirrin::control::Mirrin *>();
            testing::control<QToolButton>(picker, "SSOption3")->click();
            emit testing::control<QComboBox>(picker, "ImageCombo1")->activated(6);
            testing::control<QPushButton>(picker, QStringLiteral("Ok"))->click();
        });
    }
    ~ColorUser() { components::mirrin::Mirrin::setModalRunner({}); }
};

// Clicks a command of a menu that has come up, as the user does.
void clickInMenu(QMenu *menu, QAction *action)
{
    QVERIFY(menu);
    QVERIFY(action);
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

// The press on a tool button's drop-down arrow.
void clickArrow(QToolButton *button)
{
    QStyleOptionToolButton option;
    option.initFrom(button);
    option.features = QStyleOptionToolButton::MenuButtonPopup;
    option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
    const QRect arrow = button->style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, button);
    QTest::mouseClick(button, Qt::LeftButton, {}, arrow.isValid() ? arrow.center() : QPoint(button->width() - 3, button->height() / 2));
}

// A turn of the wheel over a box, one notch down.
void turnWheel(QWidget *box)
{
    const QPointF at = QPointF(box->rect().center());
    QWheelEvent wheel(at, QPointF(box->mapToGlobal(at.toPoint())), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &wheel);
}

// Uses the command through its control: "<way>:<tool>".
void useCommand(frmDblist *w, const QString &command)
{
    ui::ToolBars *bar = testing::control<ui::ToolBars>(w, "SSActiveToolBars1");
    const QString way = command.section(QLatin1Char(':'), 0, 0);
    const QString id = command.section(QLatin1Char(':'), 1);
    if (way == QLatin1String("sort tool")) {
        // The band's "Sort" opens the sort menu.
        clickBand(bar, QStringLiteral("Sort"));
        clickInMenu(bar->menu(QStringLiteral("ID_SortMenu")), bar->tool(id));
    } else if (way == QLatin1String("pop-up button")) {
        QTest::mouseClick(testing::control<QPushButton>(w, "cmdPopup"), Qt::LeftButton);
        clickInMenu(bar->menu(QStringLiteral("ID_SortMenu")), bar->tool(id));
    } else if (way == QLatin1String("right click")) {
        // On the grid's empty place below the records.
        QWidget *cells = testing::control<ui::FlexGrid>(w, "grid1")->viewport();
        QTest::mouseClick(cells, Qt::RightButton, {}, QPoint(10, cells->height() - 10));
        clickInMenu(bar->menu(QStringLiteral("Popup")), bar->tool(id));
    } else if (way == QLatin1String("format")) {
        clickBand(bar, QStringLiteral("List"));
        clickInMenu(bar->menu(QStringLiteral("List")), bar->tool(id));
    } else if (way == QLatin1String("style")) {
        clickBand(bar, QStringLiteral("List"));
        QMenu *format = bar->menu(QStringLiteral("List"));
        QMenu *style = bar->menu(QStringLiteral("Style"));
        clickInMenu(format, style->menuAction());
        clickInMenu(style, bar->tool(id));
    } else if (way == QLatin1String("wheel")) {
        QComboBox *box = bar->comboTool(id);
        QVERIFY(box && box->isVisible() && box->isEnabled());
        const QString before = box->currentText();
        turnWheel(box);
        QVERIFY(box->currentText() != before);
    } else if (way == QLatin1String("band")) {
        clickBand(bar, id);
    } else if (way == QLatin1String("arrow")) {
        // The drop-down arrow of "Saveas" opens the menu "SaveasM".
        clickArrow(bar->findChild<QToolButton *>(QStringLiteral("Saveas")));
        clickInMenu(bar->menu(QStringLiteral("SaveasM")), bar->tool(id));
    } else {
        QFAIL(qPrintable(QStringLiteral("no way %1").arg(way)));
    }
}

bool askedAboutTheCell(const testing::Sandbox &sandbox)
{
    for (const auto &asked : sandbox.prompts.asked)
        if (asked.kind == QLatin1String("message")
            && asked.buttons == platform::Prompts::Buttons::SaveDiscardCancel)
            return true;
    return false;
}

// The table read again in a new window, as the user who reopens it sees it.
QStringList storedNames(Window &w)
{
    delete w.w;
    w.w = new frmDblist;
    w->show();
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdNext"), Qt::LeftButton);
    return gridColumn(testing::control<ui::FlexGrid>(w, "grid1"), QStringLiteral("NAME"));
}

}  // namespace

class tst_frmDblistRestyle : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { MDIForm1::destroyInstance(); }
    void viewCommandsKeepTheTyping_data();
    void viewCommandsKeepTheTyping();
    void refusedTypingIsNotRestyledAway();
    void waysOutAsk_data();
    void waysOutAsk();
    void refusedSaveKeepsTheWayOutWaiting_data();
    void refusedSaveKeepsTheWayOutWaiting();
};

void tst_frmDblistRestyle::viewCommandsKeepTheTyping_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("asks");
    const auto row = [](const char *tool, const QString &command, bool asks = false) {
        QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(tool), command)))
            << QString::fromLatin1(tool) << command << asks;
    };
    for (const char *size : {"VerySmall", "Small", "Medium", "Large"})
        row("ID_Edit", QStringLiteral("sort tool:") + QLatin1String(size));
    for (const char *style : {"Bold", "Italic", "Underline"})
        row("ID_Edit", QStringLiteral("right click:") + QLatin1String(style));
    for (const char *lines : {"Insert", "Excel", "Explorer", "Flat", "FlatHorizontal", "FlatVertical"})
        row("ID_Edit", QStringLiteral("style:") + QLatin1String(lines));
    for (const char *color : {"ID_ForeColor", "ListColor", "Backcolor", "BackcolorAlternate"})
        row("ID_Edit", QStringLiteral("format:") + QLatin1String(color));
    row("ID_Edit", QStringLiteral("wheel:ID_FontSize"));
    row("ID_Edit", QStringLiteral("wheel:Id_font1"));
    row("ID_Edit", QStringLiteral("band:Copy"));
    // A list saved as a notebook list is the list as stored: the cell is asked about.
    row("ID_Edit", QStringLiteral("band:Saveas"), true);
    row("ID_Edit", QStringLiteral("arrow:Saveas1"), true);
    // Add Mode disables the toolbar; the pop-up button still opens the sort menu.
    for (const char *size : {"VerySmall", "Small", "Medium", "Large"})
        row("ID_Add", QStringLiteral("pop-up button:") + QLatin1String(size));
}

// Typed into a cell, then a view command through its own control: the typing is not
// read over by the stored value; nothing is asked but where the list leaves the window
// (answered Save); Save stores the typing, as the table opened again shows.
void tst_frmDblistRestyle::viewCommandsKeepTheTyping()
{
    QFETCH(QString, tool);
    QFETCH(QString, command);
    QFETCH(bool, asks);
    testing::Sandbox sandbox;
    Window w;
    delete w.w;
    w.w = openPeopleWindow(sandbox);
    const QString path = peoplePath(sandbox);
    const bool adding = tool == QLatin1String("ID_Add");
    QVERIFY(typeIntoCell(w.w, tool, kTyped));
    ColorUser colors;
    if (asks)
        sandbox.prompts.answers.enqueue(Answer::Yes);
    useCommand(w.w, command);
    QCoreApplication::processEvents();
    QCOMPARE(askedAboutTheCell(sandbox), asks);
    // No refusal, nothing else said: the typing went where it belongs.
    QCOMPARE(sandbox.prompts.messages().size(), asks ? 1 : 0);
    if (QLineEdit *box = cellBox(w.w))
        QCOMPARE(box->text(), kTyped);
    else
        QCOMPARE(testing::control<ui::FlexGrid>(w, "grid1")->TextMatrix(adding ? testing::control<ui::FlexGrid>(w, "grid1")->Rows() - 1 : 1, 0), kTyped);

    // Save: the Save button of Add Mode, the refresh of Edit Mode.
    sandbox.prompts.answers.enqueue(Answer::Yes);
    if (!testing::control<QPushButton>(w, "CmdRecSave")->isHidden())
        QTest::mouseClick(testing::control<QPushButton>(w, "CmdRecSave"), Qt::LeftButton);
    else
        QTest::mouseClick(testing::control<QPushButton>(w, "cmdReffresh"), Qt::LeftButton);
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("View Mode"));
    QCOMPARE(fileRows(path).size(), adding ? 4 : 3);
    const QStringList names = storedNames(w);
    QVERIFY2(names.contains(kTyped), qPrintable(names.join(QLatin1Char(','))));
    QCOMPARE(names.size(), adding ? 4 : 3);
}

// A restyle with a value the file cannot hold in the cell: the refusal is said, and the
// typing stays in its cell to be mended, not read over; mended, Save stores it.
void tst_frmDblistRestyle::refusedTypingIsNotRestyledAway()
{
    testing::Sandbox sandbox;
    Window w;
    delete w.w;
    w.w = openPeopleWindow(sandbox);
    const QString path = peoplePath(sandbox);
    const QByteArray before = fileBytes(path);
    const QString greek = QString::fromUtf8("Ζωή");
    QVERIFY(typeIntoCell(w.w, QStringLiteral("ID_Edit"), greek));
    useCommand(w.w, QStringLiteral("sort tool:Large"));
    QTRY_COMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY2(sandbox.prompts.messages()[0].contains(QStringLiteral("code page")), qPrintable(sandbox.prompts.messages()[0]));
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("Edit Mode"));
    QLineEdit *box = cellBox(w.w);
    QVERIFY(box);
    QCOMPARE(box->text(), greek);

    box->selectAll();
    testing::typeKeys(box, QStringLiteral("Zoe Lee"));
    useCommand(w.w, QStringLiteral("style:Excel"));
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QTest::mouseClick(testing::control<QPushButton>(w, "cmdReffresh"), Qt::LeftButton);
    QVERIFY(storedNames(w).contains(QStringLiteral("Zoe Lee")));
}

void tst_frmDblistRestyle::waysOutAsk_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("answer");
    for (const char *tool : {"ID_Add", "ID_Edit"})
        for (const char *way : {"close button", "viewer close", "return", "refresh"})
            for (auto [answer, name] : {std::pair{Answer::Cancel, "stay"}, {Answer::No, "discard"}, {Answer::Yes, "save"}})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3").arg(QLatin1String(tool), QLatin1String(way),
                                                                          QLatin1String(name))))
                    << QString::fromLatin1(tool) << QString::fromLatin1(way) << int(answer);
}

QPushButton *wayOut(frmDblist *w, const QString &way)
{
    return way == QLatin1String("close button") ? testing::control<QPushButton>(w, "SSCommand2")
        : way == QLatin1String("viewer close")  ? testing::control<QPushButton>(w, "CmdClose")
        : way == QLatin1String("return")        ? testing::control<QPushButton>(w, "CmdReturn")
                                                : testing::control<QPushButton>(w, "cmdReffresh");
}

// "Dora" typed into a cell, then a button that leaves the mode, the viewer or the window
// (the window's own close button among them): asked as Esc is; Stay keeps the typing in
// its cell, Discard drops it, Save stores it and then the way is taken.
void tst_frmDblistRestyle::waysOutAsk()
{
    QFETCH(QString, tool);
    QFETCH(QString, way);
    QFETCH(int, answer);
    testing::Sandbox sandbox;
    Window w;
    delete w.w;
    w.w = openPeopleWindow(sandbox);
    const QString path = peoplePath(sandbox);
    const QByteArray before = fileBytes(path);
    const bool adding = tool == QLatin1String("ID_Add");
    QVERIFY(typeIntoCell(w.w, tool, kTyped));
    sandbox.prompts.answers.enqueue(Answer(answer));
    QTest::mouseClick(wayOut(w.w, way), Qt::LeftButton);
    QCOMPARE(sandbox.prompts.messages(),
             QStringList{QStringLiteral("The cell being typed has not been saved.\n\nSave it?")});
    const bool stayed = Answer(answer) == Answer::Cancel;
    const bool saved = Answer(answer) == Answer::Yes;
    if (stayed) {
        QVERIFY(w->isVisible());
        QVERIFY(testing::control<QFrame>(w, "SSFrame1")->isVisible());
        QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), adding ? QStringLiteral("Add Mode") : QStringLiteral("Edit Mode"));
        QLineEdit *box = cellBox(w.w);
        QVERIFY(box);
        QCOMPARE(box->text(), kTyped);
        QCoreApplication::processEvents();
        // The cell has the focus again: typing goes on there.
        QTRY_VERIFY(box->hasFocus());
        testing::typeKeys(box, QStringLiteral("!"));
        QCOMPARE(box->text(), kTyped + QLatin1Char('!'));
        QCOMPARE(fileBytes(path), before);
        // Now saved through the window's close button.
        sandbox.prompts.answers.enqueue(Answer::Yes);
        QTest::mouseClick(testing::control<QPushButton>(w, "SSCommand2"), Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(storedNames(w).contains(kTyped + QLatin1Char('!')));
        return;
    }
    if (way == QLatin1String("close button"))
        QVERIFY(!w->isVisible());
    else if (way == QLatin1String("refresh"))
        QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("View Mode"));
    else
        QVERIFY(!testing::control<QFrame>(w, "SSFrame1")->isVisible());
    QVERIFY(!cellBox(w.w));
    if (!saved)
        QCOMPARE(fileBytes(path), before);
    const QStringList names = storedNames(w);
    QCOMPARE(names.contains(kTyped), saved);
    QCOMPARE(names.size(), adding && saved ? 4 : 3);
}

void tst_frmDblistRestyle::refusedSaveKeepsTheWayOutWaiting_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("way");
    for (const char *tool : {"ID_Add", "ID_Edit"})
        for (const char *way : {"close button", "viewer close", "refresh", "Save"})
            // Edit Mode has no Save button: its cells are saved on the ways out.
            if (QLatin1String(way) != QLatin1String("Save") || QLatin1String(tool) == QLatin1String("ID_Add"))
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(tool), QLatin1String(way))))
                    << QString::fromLatin1(tool) << QString::fromLatin1(way);
}

// Text the file's code page cannot hold, then the window's close button (or another way
// out, or Save of Add Mode), answered Save: the refusal is said, the window and the mode
// stay with the typing in its cell; mended, the same way stores it.
void tst_frmDblistRestyle::refusedSaveKeepsTheWayOutWaiting()
{
    QFETCH(QString, tool);
    QFETCH(QString, way);
    testing::Sandbox sandbox;
    Window w;
    delete w.w;
    w.w = openPeopleWindow(sandbox);
    const QString path = peoplePath(sandbox);
    const QByteArray before = fileBytes(path);
    const bool adding = tool == QLatin1String("ID_Add");
    const QString greek = QString::fromUtf8("Ζωή");
    QVERIFY(typeIntoCell(w.w, tool, greek));
    QPushButton *button = way == QLatin1String("Save") ? testing::control<QPushButton>(w, "CmdRecSave") : wayOut(w.w, way);
    const bool asks = way != QLatin1String("Save");
    if (asks)
        sandbox.prompts.answers.enqueue(Answer::Yes);
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE(sandbox.prompts.messages().size(), asks ? 2 : 1);
    const QString said = sandbox.prompts.messages().last();
    QVERIFY2(said.contains(QStringLiteral("code page")), qPrintable(said));
    QCoreApplication::processEvents();
    QVERIFY(w->isVisible());
    QVERIFY(testing::control<QFrame>(w, "SSFrame1")->isVisible());
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), adding ? QStringLiteral("Add Mode") : QStringLiteral("Edit Mode"));
    QCOMPARE(fileBytes(path), before);
    QLineEdit *box = cellBox(w.w);
    QVERIFY(box);
    QCOMPARE(box->text(), greek);

    // Mended, the same way: stored, and the way taken.
    box->selectAll();
    testing::typeKeys(box, QStringLiteral("Zoe Lee"));
    if (asks)
        sandbox.prompts.answers.enqueue(Answer::Yes);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(sandbox.prompts.messages().size(), asks ? 3 : 1);
    if (way == QLatin1String("close button"))
        QVERIFY(!w->isVisible());
    else if (way == QLatin1String("viewer close"))
        QVERIFY(!testing::control<QFrame>(w, "SSFrame1")->isVisible());
    else
        QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("View Mode"));
    const QStringList names = storedNames(w);
    QVERIFY2(names.contains(QStringLiteral("Zoe Lee")), qPrintable(names.join(QLatin1Char(','))));
    QCOMPARE(names.size(), adding ? 4 : 3);
}

QTEST_MAIN(tst_frmDblistRestyle)
#include "tst_frmDblistRestyle.moc"
