/*
 * Drives a folder box in a sandbox and checks when it raises folderChanged and which folder it
 * then holds. The folder is changed by setText() from code, by typing in the line edit inside, and
 * by the browse button, whose chooser is answered by a reply queued beforehand. Each test makes
 * its own box, and the spy counts only changes made after it is attached.
 */
#include "common/ui/BrowseFolder.h"
#include "testutils.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>

class tst_BrowseFolder : public QObject {
    Q_OBJECT

private slots:
    void settingByCodeRaisesTheChange();
    void typedFolderRaisesTheChangeOnce();
    void chooserSetsTheFolder_data();
    void chooserSetsTheFolder();
};

void tst_BrowseFolder::settingByCodeRaisesTheChange()
{
    testing::Sandbox sandbox;
    ui::BrowseFolder box;
    QSignalSpy changes(&box, &ui::BrowseFolder::folderChanged);
    box.setText(QStringLiteral("/tmp/a"));
    box.setText(QStringLiteral("/tmp/a"));  // the same folder again: the windows re-list on it
    box.setText(QString());
    box.setText(QStringLiteral("/no/such/folder"));
    // Four calls give four signals: the repeat, the empty text and the folder that does not exist
    // count too, so index 2 is the empty one.
    QCOMPARE(changes.size(), 4);
    QCOMPARE(changes.at(0).at(0).toString(), QStringLiteral("/tmp/a"));
    QCOMPARE(changes.at(2).at(0).toString(), QString());
    QCOMPARE(box.text(), QStringLiteral("/no/such/folder"));
    QCOMPARE(box.findChild<QLineEdit *>(QStringLiteral("folderText"))->text(), QStringLiteral("/no/such/folder"));
}

void tst_BrowseFolder::typedFolderRaisesTheChangeOnce()
{
    testing::Sandbox sandbox;
    ui::BrowseFolder box;
    // Set before the spy is attached, so the one change counted is the typed folder.
    box.setText(sandbox.driveC());
    QSignalSpy changes(&box, &ui::BrowseFolder::folderChanged);
    auto *edit = box.findChild<QLineEdit *>(QStringLiteral("folderText"));
    edit->setText(sandbox.programFolder());
    // QLineEdit::setText() does not emit editingFinished, so the test emits it as leaving the
    // field would.
    emit edit->editingFinished();
    emit edit->editingFinished();  // leaving the box again changes nothing
    QCOMPARE(changes.size(), 1);
    QCOMPARE(box.text(), sandbox.programFolder());
}

void tst_BrowseFolder::chooserSetsTheFolder_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("chosen");

    QTest::newRow("chosen") << "/start/here" << true;
    QTest::newRow("cancelled") << "/start/here" << false;
    QTest::newRow("empty starts at the root folder") << "" << true;
}

void tst_BrowseFolder::chooserSetsTheFolder()
{
    QFETCH(QString, current);
    QFETCH(bool, chosen);

    testing::Sandbox sandbox;
    ui::BrowseFolder box;
    box.setRootFolder(5);
    box.setText(current);
    QSignalSpy changes(&box, &ui::BrowseFolder::folderChanged);
    // The reply has to be queued before the click, which opens the chooser; nullopt stands for
    // cancelling it.
    sandbox.prompts.texts.enqueue(chosen ? std::optional<QString>(sandbox.driveC()) : std::nullopt);
    box.findChild<QToolButton *>(QStringLiteral("browseButton"))->click();

    QCOMPARE(sandbox.prompts.asked.size(), 1);
    QCOMPARE(sandbox.prompts.asked.first().kind, QStringLiteral("folder"));
    const auto documents = platform::services().paths().specialFolder(5);
    // A box holding "/start/here" starts there. An empty one starts at special folder 5, or stays
    // empty when that is not a real folder.
    const QString start = current.isEmpty() && documents.kind == platform::Paths::SpecialFolder::Real ? documents.path
                                                                                                       : current;
    QCOMPARE(sandbox.prompts.asked.first().folder, start);
    QCOMPARE(changes.size(), chosen ? 1 : 0);
    QCOMPARE(box.text(), chosen ? sandbox.driveC() : current);
}

QTEST_MAIN(tst_BrowseFolder)
#include "tst_BrowseFolder.moc"
