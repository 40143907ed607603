#include "common/db/Recordset.h"
#include "common/frame/FamilyFrame.h"
#include "common/frame/UserFolders.h"
#include "testutils.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {

// A frame of a code base that reads its grid font and creates the user-files tree.
class ProfiledFrame : public FamilyFrame {
public:
    explicit ProfiledFrame(Profile profile)
        : FamilyFrame(std::move(profile))
    {
        load();
    }

protected:
    void showWindow(const QString &, bool) override {}
};

FamilyFrame::Profile profile(const QString &gridFontProgram, qint16 gridFontDefault, const QStringList &folders,
                             bool lowerCaseKey)
{
    FamilyFrame::Profile p{QStringLiteral("Frame"), false, {}, {}, {}};
    p.lowerCaseKey = lowerCaseKey;
    p.gridFontProgram = gridFontProgram;
    p.gridFontDefault = gridFontDefault;
    p.userFolders = folders;
    return p;
}

}  // namespace

class tst_FamilyFrame : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void gridFontByProgram_data();
    void gridFontByProgram();
    void startFormKeyCase_data();
    void startFormKeyCase();
    void userFilesTree();
    void userFilesTreeStopsAtAFolderItCannotMake();
    void recordPosition();
};

// OV_GRIDFONT as stored: the rows (program, size; an invalid size is Null).
void tst_FamilyFrame::gridFontByProgram_data()
{
    QTest::addColumn<QVariantList>("rows");  // pairs: PROJ, FONT
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("defaultSize");
    QTest::addColumn<int>("expected");

    QTest::newRow("own row") << QVariantList{"Kestrow", 12, "Recordale", 8} << "Kestrow" << 10 << 12;
    QTest::newRow("only other programs") << QVariantList{"Recordale", 8} << "Photos" << 8 << 8;
    QTest::newRow("program compared without case") << QVariantList{"kestrow", 12} << "Kestrow" << 10 << 12;
    QTest::newRow("null size") << QVariantList{"Photos", QVariant()} << "Photos" << 8 << 0;
    QTest::newRow("empty table") << QVariantList{} << "Recordale" << 10 << 10;
}

void tst_FamilyFrame::gridFontByProgram()
{
    QFETCH(QVariantList, rows);
    QFETCH(QString, program);
    QFETCH(int, defaultSize);
    QFETCH(int, expected);

    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        QVERIFY(database);
        QVERIFY(db::execute(database->sql(), "DELETE FROM OV_GRIDFONT"));
        for (int i = 0; i + 1 < rows.size(); i += 2)
            QVERIFY(db::execute(database->sql(), "INSERT INTO OV_GRIDFONT (PROJ, FONT) VALUES (?, ?)",
                                {rows[i], rows[i + 1]}));
    }
    ProfiledFrame frame(profile(program, qint16(defaultSize), {}, false));
    QCOMPARE(int(frame.gridFontSize()), expected);
}

void tst_FamilyFrame::startFormKeyCase_data()
{
    QTest::addColumn<bool>("lowerCase");
    QTest::addColumn<QString>("expected");
    QTest::newRow("taken as stored") << false << "FrmTble";
    QTest::newRow("lower-cased") << true << "frmtble";
}

void tst_FamilyFrame::startFormKeyCase()
{
    QFETCH(bool, lowerCase);
    QFETCH(QString, expected);
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        QVERIFY(db::execute(database->sql(), "update ov_setup set \"key\"='FrmTble'"));
    }
    ProfiledFrame frame(profile(QString(), 10, {}, lowerCase));
    QCOMPARE(frame.startFormKey(), expected);
    QCOMPARE(db::fieldText(*db::firstRow(frame.userDatabase()->sql(), "select * from ov_setup"), "key"), QString());
}

void tst_FamilyFrame::userFilesTree()
{
    testing::Sandbox sandbox;
    QDir().mkpath(sandbox.driveC() + "/OVUserFiles/Music");
    QFile mine(sandbox.driveC() + "/OVUserFiles/Music/song.mp3");
    QVERIFY(mine.open(QIODevice::WriteOnly));
    mine.close();

    // A code base whose tree has a folder more passes its own list.
    QStringList folders = userfiles::UserFolders();
    folders.insert(folders.size() - 1, "C:\\OVUserFiles\\Exported Files\\Important Documents\\");
    ProfiledFrame frame(profile(QString(), 10, folders, false));

    for (const QString &folder : folders)
        QVERIFY2(QFileInfo(platform::services().paths().nativePath(folder)).isDir(), qPrintable(folder));
    QVERIFY(QFile::exists(sandbox.driveC() + "/OVUserFiles/Music/song.mp3"));
    QCOMPARE(QDir(sandbox.driveC() + "/OVUserFiles/Exported Files").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 7);
}

void tst_FamilyFrame::userFilesTreeStopsAtAFolderItCannotMake()
{
    testing::Sandbox sandbox;
    QDir().mkpath(sandbox.driveC() + "/OVUserFiles");
    // A file where a folder of the tree belongs: that folder and those after it are
    // not made, and the load goes on to its end.
    QFile blocker(sandbox.driveC() + "/OVUserFiles/Letters");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    ProfiledFrame frame(profile(QString(), 10, userfiles::UserFolders(), false));
    QVERIFY(QFileInfo(sandbox.driveC() + "/OVUserFiles/Notes Diary").isDir());
    QVERIFY(!QFileInfo(sandbox.driveC() + "/OVUserFiles/Music").exists());
    QCOMPARE(frame.LblDate->text(), QStringLiteral("16 Dec-2026"));
    QVERIFY(!frame.helpFile().isEmpty());
}

void tst_FamilyFrame::recordPosition()
{
    testing::Sandbox sandbox;
    ProfiledFrame frame(profile(QString(), 10, {}, false));
    auto database = db::openUserDatabase();
    QVERIFY(db::execute(database->sql(), "CREATE TABLE numbers (n INTEGER)"));
    for (int n = 1; n <= 17; ++n)
        QVERIFY(db::execute(database->sql(), "INSERT INTO numbers VALUES (?)", {n}));

    db::RecordSource data(database);
    data.setRecordSource("select * from numbers order by n");
    QVERIFY(data.refresh());
    data.moveTo(2);
    frame.ShowRecordPosition(data);
    QCOMPARE(frame.LblRecord->text(), QStringLiteral("3 of 17"));

    // Past the last record the label keeps its text; so it does for an empty source.
    data.moveLast();
    data.moveNext();
    frame.ShowRecordPosition(data);
    QCOMPARE(frame.LblRecord->text(), QStringLiteral("3 of 17"));
    db::RecordSource empty(database);
    empty.setRecordSource("select * from numbers where n > 100");
    QVERIFY(empty.refresh());
    frame.ShowRecordPosition(empty);
    QCOMPARE(frame.LblRecord->text(), QStringLiteral("3 of 17"));
}

QTEST_MAIN(tst_FamilyFrame)
#include "tst_familyframe.moc"
