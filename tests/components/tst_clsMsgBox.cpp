/*
 * Checks a small notice window in two ways: built directly, to compare its look, texts and closing
 * with fixed values, and opened through clsMsgBox, whose Quorrel call does not return until the
 * notice is closed. For the second way a NoticeWatcher is armed before each call; its timer fires
 * in the event loop that the call runs, reads the notice and presses "OK", which lets the call
 * return. The texts and centre distances it collects are compared after the last call.
 */
#include "components/msgbox/clsMsgBox.h"
#include "components/msgbox/frmMsgbox.h"
#include "common/ui/Twips.h"
#include "testutils.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

using components::msgbox::frmMsgbox;

namespace {

// Closes the notice with its "OK" as soon as it is up, noting what it showed.
struct NoticeWatcher {
    void answerNextNotice()
    {
        // A zero timer waits for the next turn of an event loop, so this must be queued before the
        // call that blocks. It fires once and has to be armed again for each notice.
        QTimer::singleShot(0, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            auto *notice = qobject_cast<frmMsgbox *>(modal);
            if (!notice) {
                // Some other modal window is closed so that the waiting call can return. Nothing
                // is noted then, and the count checked by the test comes out short.
                if (modal)
                    modal->close();
                return;
            }
            shown << testing::control<QLabel>(notice, "Label1")->text();
            const QRect screen = notice->screen()->geometry();
            // Adds the horizontal and vertical distances: a notice one pixel off in both
            // directions gives 2, the most the test accepts.
            centred << (notice->geometry().center() - screen.center()).manhattanLength();
            // Pressed last, since it ends the notice's showing and everything of interest must be
            // read before.
            testing::control<QPushButton>(notice, "cmdClose")->click();
        });
    }
    QStringList shown;
    QList<int> centred;  // how far each notice stood from the screen's centre
};

QColor textColor(const QLabel *label)
{
    // QLabel paints its text in the WindowText role, so this is the colour seen on screen.
    return label->palette().color(QPalette::WindowText);
}

}  // namespace

class tst_clsMsgBox : public QObject {
    Q_OBJECT

private slots:
    void noticeIsItsOwnPanel();
    void linesAndLabels_data();
    void linesAndLabels();
    void okClosesTheNotice();
    void eachCallShowsTheNoticeCentred();
};

void tst_clsMsgBox::noticeIsItsOwnPanel()
{
    testing::Sandbox sandbox;
    frmMsgbox notice;
    auto *Image1 = testing::control<QLabel>(&notice, "Image1");
    auto *cmdClose = testing::control<QPushButton>(&notice, "cmdClose");
    QVERIFY(Image1 && cmdClose);
    QCOMPARE(notice.windowTitle(), QStringLiteral("Form1"));
    QVERIFY(notice.windowFlags() & Qt::FramelessWindowHint);
    // The mask strips hints such as the frameless one, leaving the window type alone to compare.
    QCOMPARE((notice.windowFlags() & Qt::WindowType_Mask), Qt::Tool);  // no task-bar button
    // In pixels 4785 / 15 = 319 by 2955 / 15 = 197.
    QCOMPARE(notice.size(), ui::twipsSize(4785, 2955));
    QCOMPARE(Image1->geometry(), ui::twipsRect(330, 45, 480, 480));
    QVERIFY(!Image1->pixmap().isNull());
    QCOMPARE(cmdClose->text(), QStringLiteral("OK"));
    QCOMPARE(cmdClose->geometry(), ui::twipsRect(2205, 2520, 2490, 390));
    // The background is a picture of its own: blue-grey, not the desktop's plain face.
    notice.show();
    const QImage shot = notice.grab().toImage();
    const QColor corner = shot.pixelColor(2, shot.height() - 2);
    // Two conditions, as either alone could pass by chance: the corner leans to blue, and it
    // differs from the palette's window colour that an unpainted notice would show.
    QVERIFY2(corner.blue() > corner.red() && corner != notice.palette().color(QPalette::Window),
             qPrintable(corner.name()));
    QVERIFY(shot.pixelColor(20, 150) != shot.pixelColor(300, 20));  // clouds, not one colour
    // It asks nothing through the platform's message boxes.
    QVERIFY(sandbox.prompts.asked.isEmpty());
}

void tst_clsMsgBox::linesAndLabels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QRect>("place");  // empty: sized to its text
    QTest::newRow("heading") << "Label2" << "WARNING" << QColor(0xFF, 0xC0, 0x80) << QRect();
    QTest::newRow("line 1") << "Label6" << "This program is still under development." << QColor(0x00, 0x00, 0xFF)
                            << ui::twipsRect(0, 645, 4830, 270);
    // Texts are compared character for character, so a change of wording in the notice needs the
    // same change here, and for this row also in eachCallShowsTheNoticeCentred.
    QTest::newRow("line 2, one ampersand") << "Label1" << "Some parts may be incomplete, confusing & prone to erors."
                                           << QColor(Qt::black) << ui::twipsRect(210, 930, 4425, 465);
    QTest::newRow("line 3, one ampersand") << "Label4" << "More functionality & Interface will be improved soon."
                                           << QColor(Qt::black) << ui::twipsRect(210, 1425, 4425, 540);
    QTest::newRow("line 4") << "Label5" << "We welecome your suggestions" << QColor(Qt::black)
                            << ui::twipsRect(225, 1890, 4425, 390);
    QTest::newRow("team") << "Label3" << "Olvane Development Team" << QColor(0x00, 0x40, 0x00) << QRect();
}

void tst_clsMsgBox::linesAndLabels()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QColor, color);
    QFETCH(QRect, place);
    testing::Sandbox sandbox;
    frmMsgbox notice;
    auto *label = testing::control<QLabel>(&notice, name);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QCOMPARE(textColor(label), color);
    // A default QRect is null, which marks the rows whose label fits its text. Their position is
    // not compared, because their size depends on the machine's fonts.
    if (place.isNull()) {
        QCOMPARE(label->size(), label->sizeHint());
    } else {
        QCOMPARE(label->geometry(), place);
        // A label with a fixed rectangle has to wrap, or a line wider than the rectangle would be
        // cut off.
        QVERIFY(label->wordWrap());
    }
}

void tst_clsMsgBox::okClosesTheNotice()
{
    testing::Sandbox sandbox;
    frmMsgbox notice;
    // show() returns at once, unlike exec(), so the button can be pressed from here without a
    // watcher.
    notice.show();
    QVERIFY(notice.isVisible());
    testing::control<QPushButton>(&notice, "cmdClose")->click();
    QVERIFY(!notice.isVisible());
    QCOMPARE(notice.result(), int(QDialog::Accepted));
}

void tst_clsMsgBox::eachCallShowsTheNoticeCentred()
{
    testing::Sandbox sandbox;
    components::msgbox::clsMsgBox box;
    NoticeWatcher watcher;
    // Armed before the call, because Quorrel returns only after something has closed the notice.
    watcher.answerNextNotice();
    box.Quorrel();
    watcher.answerNextNotice();
    box.Quorrel();
    const QString line2 = QStringLiteral("Some parts may be incomplete, confusing & prone to erors.");
    // Two equal entries show that the second call on the same object brings up the notice again
    // with the same text.
    QCOMPARE(watcher.shown, QStringList({line2, line2}));
    QCOMPARE(watcher.centred.size(), 2);
    for (int offset : std::as_const(watcher.centred))
        QVERIFY2(offset <= 2, qPrintable(QString::number(offset)));
    QVERIFY(sandbox.prompts.asked.isEmpty());
}

QTEST_MAIN(tst_clsMsgBox)
#include "tst_clsMsgBox.moc"
