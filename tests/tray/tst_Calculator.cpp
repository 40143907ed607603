// The tray calculator driven by its keys: the readout and the tape, Esc and the
// keyboard, the tape's size, copy and print, the operands kept from one opening to the
// next, and the tray menu while the calculator is open.
#include "testutils.h"

#include "tray/calculator/Calculator.h"
#include "tray/frame/Form1.h"
#include "tray/frame/PopMenu.h"

#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>

#ifdef OLVANE_HAVE_POPPLER
#include <poppler-qt6.h>
#endif

using tray::Calculator;

// Drives the calculator window by clicking its buttons, found by objectName, and compares the
// readout and the tape with exact texts. Each test first makes a Sandbox, so that message boxes,
// the print dialog and the program's exit reach recording doubles, then clears the engine, and
// only then builds a window. That order matters because the engine is reached statically and
// outlives any one window. The two _data methods feed rows to the tests of the same name, and
// clickKeys turns a blank-separated key string into clicks.
class tst_Calculator : public QObject {
    Q_OBJECT

private slots:
    void keysFillTheReadoutAndTheTape_data();
    void keysFillTheReadoutAndTheTape();
    void escClosesAndTypingDoesNothing();
    void tapeSize();
    void copyPutsTheTapeOnTheClipboard();
    void printSelectionOrNothingOnCancel();
    void operandsKeptAcrossOpenings();
    void trayOpensItWithTheMenuOff();
    void readoutShowsTheWholeFigure_data();
    void readoutShowsTheWholeFigure();
};

namespace {

// Clicks the keys named as on their faces: digits, ".", "+", "-", "x", "/", "=", "%",
// "C", "CE".
void clickKeys(Calculator &w, const QString &keys)
{
    // The place in this list is the number in the button's objectName: "/" is Operator_0, "+"
    // Operator_1, "x" Operator_2, "-" Operator_3 and "=" Operator_4. Reordering it would click the
    // wrong keys.
    const QStringList operators{"/", "+", "x", "-", "="};
    // Keys are parted by blanks, so twelve is written "1 2"; "12" would match no branch below and
    // leave b null.
    for (const QString &k : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QPushButton *b = nullptr;
        if (k.size() == 1 && k[0].isDigit())
            b = testing::control<QPushButton>(&w, QStringLiteral("Number_") + k);
        else if (operators.contains(k))
            b = testing::control<QPushButton>(&w, QStringLiteral("Operator_%1").arg(operators.indexOf(k)));
        else if (k == QLatin1String("."))
            b = testing::control<QPushButton>(&w, "Decimal");
        else if (k == QLatin1String("%"))
            b = testing::control<QPushButton>(&w, "Percent");
        else if (k == QLatin1String("C"))
            b = testing::control<QPushButton>(&w, "Cancel");
        else if (k == QLatin1String("CE"))
            b = testing::control<QPushButton>(&w, "CancelEntry");
        // On a failure this returns from clickKeys only. The calling test is marked as failed but
        // runs on to its next check.
        QVERIFY2(b, qPrintable(k));
        QTest::mouseClick(b, Qt::LeftButton);
    }
}

// The program's calculator starts each test from "C".
void freshCalculator()
{
    // The operands stay in the engine from one window to the next, as operandsKeptAcrossOpenings
    // checks, so without this a test would start with what the test before it left.
    Calculator::engine().clear();
}

}  // namespace

// A tape line starts with two characters, the operator and a blank, or two blanks where there is
// no operator. After "=" the tape ends with a new line holding just those two blanks, hence the
// "\n  " closing most of the expected texts.
void tst_Calculator::keysFillTheReadoutAndTheTape_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("readout");
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("sum") << "." << "5 + 3 =" << "8" << "  5\n+ 3\n= 8\n  " << QStringList{};
    QTest::newRow("times, comma") << "," << "1 . 5 x 4 =" << "6" << "  1,5\nx 4\n= 6\n  " << QStringList{};
    QTest::newRow("point on the tape") << "." << "1 2 . 5" << "12.5" << "  12.5" << QStringList{};
    // The dividend stays as the result, with its separator: "5." both on the readout and on the
    // tape's last line.
    QTest::newRow("division by zero") << "." << "5 / 0 =" << "5." << "  5\n/ 0\n= 5.\n  "
                                      << QStringList{"Division by zero is not possible"};
    // CE drops only the 3 being entered. The pending plus stays, so 4 takes its place on the same
    // tape line and 5 + 4 gives 9.
    QTest::newRow("CE keeps the tape") << "." << "5 + 3 CE 4 =" << "9" << "  5\n+ 4\n= 9\n  " << QStringList{};
    // Percent takes 10 % of the first operand, 200, and gives 20 as the result; it is not added on
    // to make 220. The tape still shows the 10 as typed.
    QTest::newRow("percent") << "." << "2 0 0 + 1 0 % =" << "20" << "  200\n+ 10\n= 20\n  " << QStringList{};
    // The percent key twice leaves the operators working; a lone minus is no operand.
    QTest::newRow("percent twice, then more") << "." << "5 + 3 % % + 2 =" << "2.0015" << "  5\n+ 3\n+ 2\n= 2.0015\n  " << QStringList{};
    // The minus after the first plus becomes the sign of the next number and the second plus
    // changes nothing: 5 + -2 = 3.
    QTest::newRow("minus then an operator") << "." << "5 + - + 2 =" << "3" << "  5\n+ -2\n= 3\n  " << QStringList{};
}

void tst_Calculator::keysFillTheReadoutAndTheTape()
{
    QFETCH(QString, separator);
    QFETCH(QString, keys);
    QFETCH(QString, readout);
    QFETCH(QString, tape);
    QFETCH(QStringList, messages);
    // Declared before the window, so that it is destroyed after it and the doubles outlast the
    // calculator.
    testing::Sandbox box;
    freshCalculator();
    Calculator w(nullptr, separator[0]);
    w.show();
    auto *Readout = testing::control<ui::FittedLabel>(&w, "Readout");
    auto *txtDisplay = testing::control<QPlainTextEdit>(&w, "txtDisplay");
    QVERIFY(Readout && txtDisplay);
    QCOMPARE(Readout->text(), QStringLiteral("0") + separator);
    QVERIFY(txtDisplay->toPlainText().isEmpty());
    clickKeys(w, keys);
    QCOMPARE(Readout->text(), readout);
    QCOMPARE(txtDisplay->toPlainText(), tape);
    // In the division row the scripted prompts answer the message box at once with its default
    // button, so the key clicks never wait for a user.
    QCOMPARE(box.prompts.messages(), messages);
    // Rows without a message record nothing and skip this loop.
    for (const auto &asked : std::as_const(box.prompts.asked))
        QCOMPARE(asked.icon, platform::Prompts::Icon::Exclamation);
}

void tst_Calculator::escClosesAndTypingDoesNothing()
{
    testing::Sandbox box;
    freshCalculator();
    Calculator w(nullptr, QLatin1Char('.'));
    w.show();
    auto *txtDisplay = testing::control<QPlainTextEdit>(&w, "txtDisplay");
    QVERIFY(txtDisplay);
    // Keys go to the widget with the focus, which there is only once the window is active; the
    // line below falls back to the window itself.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : &w, "12+3=");
    // Return is tried on its own because it could add a line to a text box or press a dialog's
    // default button.
    QTest::keyClick(txtDisplay, Qt::Key_Return);
    QCOMPARE(testing::control<ui::FittedLabel>(&w, "Readout")->text(), QStringLiteral("0."));
    QVERIFY(txtDisplay->toPlainText().isEmpty());
    // A click into the tape and typing there change nothing either.
    clickKeys(w, "4 +");
    // A scroll area takes its mouse events on the viewport. The click may move the caret into the
    // first line, and the keys clicked next must still write at the end of the tape.
    QTest::mouseClick(txtDisplay->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClicks(txtDisplay, "99");
    clickKeys(w, "1 =");
    QCOMPARE(txtDisplay->toPlainText(), QStringLiteral("  4\n+ 1\n= 5\n  "));
    // Sent to the tape and not to the window, so this also checks that the text box does not
    // swallow Esc.
    QTest::keyClick(txtDisplay, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Rejected));
}

void tst_Calculator::tapeSize()
{
    testing::Sandbox box;
    freshCalculator();
    Calculator w(nullptr, QLatin1Char('.'));
    w.show();
    auto *CmdMax = testing::control<QPushButton>(&w, "CmdMax");
    auto *dxColorBtn1 = testing::control<QPushButton>(&w, "dxColorBtn1");
    auto *dxColorBtn3 = testing::control<QPushButton>(&w, "dxColorBtn3");
    auto *txtDisplay = testing::control<QPlainTextEdit>(&w, "txtDisplay");
    QVERIFY(CmdMax && dxColorBtn1 && dxColorBtn3 && txtDisplay);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Compares geometry in the window's coordinates, because isVisible() stays true for a child
    // that lies beyond the window's edge.
    const auto inside = [&w](QWidget *b) { return w.rect().contains(QRect(b->mapTo(&w, QPoint(0, 0)), b->size())); };
    QCOMPARE(w.height(), ui::twipsToPixels(5400));
    QCOMPARE(w.y(), ui::twipsToPixels(1000));
    // Tag names what the next click does: "Max" while the tape is short, "Min" while it is tall.
    QCOMPARE(CmdMax->property("Tag").toString(), QStringLiteral("Max"));
    QVERIFY(!inside(dxColorBtn1) && !inside(dxColorBtn3));

    QTest::mouseClick(CmdMax, Qt::LeftButton);
    QCOMPARE(CmdMax->property("Tag").toString(), QStringLiteral("Min"));
    // The window grows by 8140 - 5400 = 2740 twips and the tape by 4000 - 1530 = 2470.
    QCOMPARE(w.height(), ui::twipsToPixels(8140));
    QCOMPARE(txtDisplay->height(), ui::twipsToPixels(4000));
    QVERIFY(inside(dxColorBtn1) && inside(dxColorBtn3) && inside(txtDisplay));

    QTest::mouseClick(CmdMax, Qt::LeftButton);
    QCOMPARE(CmdMax->property("Tag").toString(), QStringLiteral("Max"));
    QCOMPARE(w.height(), ui::twipsToPixels(5400));
    QCOMPARE(txtDisplay->height(), ui::twipsToPixels(1530));
    QVERIFY(!inside(dxColorBtn1) && !inside(dxColorBtn3));
}

void tst_Calculator::copyPutsTheTapeOnTheClipboard()
{
    testing::Sandbox box;
    freshCalculator();
    Calculator w(nullptr, QLatin1Char('.'));
    w.show();
    clickKeys(w, "7 x 6 =");
    QGuiApplication::clipboard()->clear();
    // The copy button lies outside the short window, as tapeSize checks, so the window is enlarged
    // before it is clicked.
    QTest::mouseClick(testing::control<QPushButton>(&w, "CmdMax"), Qt::LeftButton);
    QTest::mouseClick(testing::control<QPushButton>(&w, "dxColorBtn1"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("  7\nx 6\n= 42\n  "));
    // The toolbar's "Ticker" holds the same command.
    QGuiApplication::clipboard()->clear();
    QAction *copy = testing::control<QAction>(&w, QStringLiteral("ID_Copy"));
    QVERIFY(copy);
    copy->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("  7\nx 6\n= 42\n  "));
}

void tst_Calculator::printSelectionOrNothingOnCancel()
{
    testing::Sandbox box;
    freshCalculator();
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("tape.pdf"));
    Calculator w(nullptr, QLatin1Char('.'));
    w.show();
    auto *dxColorBtn3 = testing::control<QPushButton>(&w, "dxColorBtn3");
    auto *txtDisplay = testing::control<QPlainTextEdit>(&w, "txtDisplay");
    QVERIFY(dxColorBtn3 && txtDisplay);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    clickKeys(w, "1 2 3 + 4 5 6 =");
    QTest::mouseClick(testing::control<QPushButton>(&w, "CmdMax"), Qt::LeftButton);

    // Cancelled: nothing is printed.
    QTest::mouseClick(dxColorBtn3, Qt::LeftButton);
    // The double records the request even though it cancels it, which shows that the dialog was
    // asked for.
    QCOMPARE(box.prompts.asked.size(), 1);
    QCOMPARE(box.prompts.asked[0].kind, QStringLiteral("print"));
    QVERIFY(!QFile::exists(pdf));

    // A double click selects the first entry; only it is printed.
    const QTextCursor at(txtDisplay->document()->findBlockByNumber(0));
    QTextCursor word = at;
    // Skips the two blanks before the entry and one digit, which puts the point between the 1 and
    // the 2 of "123", well inside the word.
    word.setPosition(at.position() + 3);
    const QPoint wordAt = txtDisplay->cursorRect(word).center();
    QTest::mouseDClick(txtDisplay->viewport(), Qt::LeftButton, {}, wordAt);
    QCOMPARE(txtDisplay->textCursor().selectedText(), QStringLiteral("123"));
    // Stands in for the user's choices in the dialog: it directs the caller's own printer to a PDF
    // file and accepts.
    box.prompts.printer = [&pdf](QPrinter &p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    };
    QTest::mouseClick(dxColorBtn3, Qt::LeftButton);
    QVERIFY(QFileInfo(pdf).size() > 0);
#ifdef OLVANE_HAVE_POPPLER
    // Without Poppler only the file's size is checked; with it, the page must hold the selected
    // 123 and not the 456 from the next tape line.
    const std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(pdf);
    QVERIFY(doc && doc->numPages() == 1);
    const QString text = doc->page(0)->text(QRectF());
    QVERIFY2(text.contains(QStringLiteral("123")) && !text.contains(QStringLiteral("456")), qPrintable(text));
#endif
}

void tst_Calculator::operandsKeptAcrossOpenings()
{
    testing::Sandbox box;
    freshCalculator();
    {
        Calculator first(nullptr, QLatin1Char('.'));
        first.show();
        // Ends on percent without "=", so that an operation is still pending when the window
        // closes.
        clickKeys(first, "7 + 2 %");
        QCOMPARE(first.PendingOp(), QStringLiteral("%"));
        QTest::mouseClick(testing::control<QPushButton>(&first, "dxColorBtn2"), Qt::LeftButton);
        QVERIFY(!first.isVisible());
    }
    // The engine is deliberately not cleared here. The new window shows "0." and an empty tape and
    // has its operand count, input kind and pending operator reset, while the accumulator, the
    // readout copy and the last tape entry still hold the first window's 7 and 2.
    Calculator second(nullptr, QLatin1Char('.'));
    second.show();
    QCOMPARE(testing::control<ui::FittedLabel>(&second, "Readout")->text(), QStringLiteral("0."));
    QVERIFY(testing::control<QPlainTextEdit>(&second, "txtDisplay")->toPlainText().isEmpty());
    QCOMPARE(second.OperandCount(), 0);
    QCOMPARE(second.InputKind(), QStringLiteral("NONE"));
    QCOMPARE(second.PendingOp(), QStringLiteral(" "));
    QCOMPARE(second.Accumulator(), QStringLiteral("7."));
    QCOMPARE(second.ReadoutCopy(), QStringLiteral("7."));
    QCOMPARE(second.TapeEntry(), QStringLiteral("2"));
    QCOMPARE(testing::control<QPushButton>(&second, "CmdMax")->property("Tag").toString(), QStringLiteral("Max"));
}

void tst_Calculator::trayOpensItWithTheMenuOff()
{
    testing::Sandbox box;
    freshCalculator();
    tray::Form1 tray;
    auto *MnuCal = testing::control<QAction>(&tray, "MnuCal");
    auto *mnuExit = testing::control<QAction>(&tray, "mnuExit");
    QVERIFY(MnuCal && mnuExit);
    QVERIFY(MnuCal->isEnabled());
    QStringList whileOpen;
    // Starts as true so that the check below fails if the timer's code never gets as far as
    // reading the action.
    bool exitWasOn = true;
    // Set up before the trigger, which does not return while the calculator is open; the code runs
    // inside the modal window's event loop.
    QTimer::singleShot(0, [&] {
        auto *open = qobject_cast<Calculator *>(QApplication::activeModalWidget());
        QVERIFY(open);
        for (QAction *a : testing::control<tray::PopMenu>(&tray, "Olvane")->actions())
            if (a->isEnabled())
                whileOpen << a->objectName();
        exitWasOn = mnuExit->isEnabled();
        // Exit cannot be chosen under the calculator.
        mnuExit->trigger();
        // Closes the calculator, which lets the trigger below return.
        QTest::keyClick(open, Qt::Key_Escape);
    });
    MnuCal->trigger();
    QVERIFY(whileOpen.isEmpty());
    QVERIFY(!exitWasOn);
    // The process double records exits instead of ending the program, so an empty list shows that
    // the trigger under the calculator did nothing.
    QVERIFY(box.process.exits.isEmpty());
    QVERIFY(MnuCal->isEnabled() && mnuExit->isEnabled() && testing::control<QAction>(&tray, "OlvaneSuit")->isEnabled());
    QVERIFY(testing::control<QAction>(&tray, "mnuExecDesk")->isEnabled());
}

// A figure wider than the readout is drawn smaller, never cut: its leading digits are
// what tells one number from another.
void tst_Calculator::readoutShowsTheWholeFigure_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("readout");
    // 123456789012 x 999999999999 is 123456789011876543210988, which rounded to 15 digits gives
    // 1.23456789011877E+23.
    QTest::newRow("a result with an exponent")
        << "1 2 3 4 5 6 7 8 9 0 1 2 x 9 9 9 9 9 9 9 9 9 9 9 9 =" << "1.23456789011877E+23";
    QTest::newRow("a 25-digit entry")
        << "1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5" << "1234567890123456789012345.";
    QTest::newRow("a short one keeps its size") << "4 2" << "42.";
}

void tst_Calculator::readoutShowsTheWholeFigure()
{
    QFETCH(QString, keys);
    QFETCH(QString, readout);
    testing::Sandbox box;
    freshCalculator();
    Calculator w(nullptr, QLatin1Char('.'));
    w.show();
    auto *Readout = testing::control<ui::FittedLabel>(&w, "Readout");
    QVERIFY(Readout);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Taken while the readout still shows "0.", before a long figure can shrink the font.
    const int preferred = Readout->font().pointSize();
    clickKeys(w, keys);
    QCOMPARE(Readout->text(), readout);
    // Measured with the font the label has now, so the fit must come from a smaller font and not
    // from shortened text.
    const int drawn = QFontMetrics(Readout->font()).horizontalAdvance(readout);
    QVERIFY2(drawn <= Readout->contentsRect().width(), qPrintable(QString::number(drawn)));
    // Of the rows above only "42." is this short; it must not be shrunk at all.
    if (readout.size() < 8)
        QCOMPARE(Readout->font().pointSize(), preferred);
    // The tape keeps each entry to one line, however long.
    const QTextBlock first = testing::control<QPlainTextEdit>(&w, "txtDisplay")->document()->firstBlock();
    QVERIFY(first.isValid());
    // Counts the lines the entry takes as laid out, so a wrapped 25-digit entry would give more
    // than one.
    QCOMPARE(first.layout()->lineCount(), 1);
}

// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(tst_Calculator)
#include "tst_Calculator.moc"
