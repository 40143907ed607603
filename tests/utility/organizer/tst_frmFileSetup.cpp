#include "common/db/RecordSource.h"
#include "common/db/Recordset.h"
#include "common/ui/BrowseFolder.h"
#include "common/ui/FlexGrid.h"
#include "testutils.h"
#include "utility/organizer/frmFileSetup.h"
#include "utility/frame/utilityModule.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

using Prompts = platform::Prompts;

namespace {

enum Button { Add, Edit, Delete, Save, Cancel };

QStringList column(const QString &field)
{
    QStringList values;
    const db::DatabasePtr database = db::openUserDatabase();
    QSqlQuery q(database->sql());
    q.exec(QStringLiteral(R"(SELECT "%1" FROM FileCategory ORDER BY rowid)").arg(field));
    while (q.next())
        values << (q.value(0).isNull() ? QStringLiteral("<null>") : q.value(0).toString());
    return values;
}

QStringList gridColumn(const ui::FlexGrid &grid, const QString &key)
{
    QStringList values;
    for (int r = 1; r < grid.Rows(); ++r)
        values << grid.TextMatrix(r, grid.ColIndex(key));
    return values;
}

}  // namespace

class tst_frmFileSetup : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void loadShowsFoldersAndCategories();
    void emptyTableLeavesTheFoldersEmptyAndStillAdds();
    void choosingAFolderWritesEveryRowAndTheSetting_data();
    void choosingAFolderWritesEveryRowAndTheSetting();
    void addAndSaveACategory();
    void editAndCancel();
    void blankExtensionIsRefused();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void iconChosenInTheDialog();
};

void tst_frmFileSetup::cleanup()
{
    utility::UserDatabase.reset();
    utility::SharedRecordset.clear();
    for (QString *v : {&utility::DefaultFolderPath, &utility::RootFolderPath, &utility::User1FolderPath,
                       &utility::User2FolderPath})
        v->clear();
}

void tst_frmFileSetup::loadShowsFoldersAndCategories()
{
    testing::Sandbox sandbox;
    db::execute(db::openUserDatabase()->sql(),
                "UPDATE FileCategory SET DefFolderPath = '/home/me/Docs', RootPath = '/home/me', User1 = '/u1', "
                "User2 = NULL");
    frmFileSetup w;
    QCOMPARE(w.windowTitle(), QStringLiteral("File Category"));
    QCOMPARE(w.BrowseFolder1->text(), QStringLiteral("/home/me/Docs"));
    QCOMPARE(w.BrowseFolder2->text(), QStringLiteral("/home/me"));
    QCOMPARE(w.BrowseFolder3->text(), QStringLiteral("/u1"));
    QCOMPARE(w.BrowseFolder4->text(), QString());
    // Loading fills the choosers without writing them back.
    QCOMPARE(column("User2").first(), QStringLiteral("<null>"));
    QVERIFY(utility::DefaultFolderPath.isEmpty());
    QCOMPARE(utility::SharedRecordset.size(), 8);
    QCOMPARE(db::fieldText(utility::SharedRecordset.first(), "DefFolderPath"), QStringLiteral("/home/me/Docs"));

    QCOMPARE(gridColumn(*w.FileGrid, "FolderType"), column("FolderType"));
    QCOMPARE(w.FileGrid->Rows(), 1 + 8);
    for (int c = 0; c < w.FileGrid->Cols(); ++c) {
        const QString key = w.FileGrid->ColKey(c);
        QCOMPARE(w.FileGrid->ColHidden(c), key != "FolderType" && key != "Fileext");
    }
    QCOMPARE(w.FileGrid->TextMatrix(0, w.FileGrid->ColIndex("FolderType")), QStringLiteral("Type"));
    QCOMPARE(w.FileGrid->TextMatrix(0, w.FileGrid->ColIndex("Fileext")), QStringLiteral("Ext"));
    QCOMPARE(w.FileGrid->ColWidth(0), 0);
    QCOMPARE(w.TxtType->text(), QStringLiteral("Documents"));
    QVERIFY(w.SSCommand3[Save]->isHidden());
    QVERIFY(w.SSCommand3[Cancel]->isHidden());
    QVERIFY(!w.Cmdbrous->isEnabled());

    // Moving in the grid shows that category.
    w.FileGrid->setRow(3);
    QCOMPARE(w.TxtType->text(), column("FolderType")[2]);
    QCOMPARE(w.TxtExt->text(), column("Fileext")[2]);
}

void tst_frmFileSetup::emptyTableLeavesTheFoldersEmptyAndStillAdds()
{
    testing::Sandbox sandbox;
    db::execute(db::openUserDatabase()->sql(), "DELETE FROM FileCategory");
    frmFileSetup w;
    QCOMPARE(w.BrowseFolder1->text(), QString());
    QCOMPARE(w.FileGrid->Rows(), 1);
    w.BrowseFolder3->setText("/fav");
    QCOMPARE(utility::User1FolderPath, QStringLiteral("/fav"));
    // With no row to keep it in, the folder is not dropped without a word.
    QCOMPARE(sandbox.prompts.messages(),
             QStringList{"The folder is kept with the file categories, and there is none yet. Add a category on the "
                         "Database tab to keep it; until then it applies until the program ends."});
    QCOMPARE(sandbox.prompts.asked.first().icon, Prompts::Icon::Exclamation);
    w.SSCommand3_Click(Add);
    w.TxtType->setText("Notes");
    w.TxtExt->setText("*.note");
    w.SSCommand3_Click(Save);
    QCOMPARE(column("FolderType"), QStringList{"Notes"});
    QCOMPARE(column("User1"), QStringList{"/fav"});
    QCOMPARE(sandbox.prompts.asked.size(), 1);
}

void tst_frmFileSetup::choosingAFolderWritesEveryRowAndTheSetting_data()
{
    QTest::addColumn<int>("chooser");
    QTest::addColumn<QString>("field");
    QTest::newRow("default folder") << 1 << "DefFolderPath";
    QTest::newRow("root folder") << 2 << "RootPath";
    QTest::newRow("favourite 1") << 3 << "User1";
    QTest::newRow("favourite 2") << 4 << "User2";
}

void tst_frmFileSetup::choosingAFolderWritesEveryRowAndTheSetting()
{
    QFETCH(int, chooser);
    QFETCH(QString, field);
    testing::Sandbox sandbox;
    frmFileSetup w;
    const QString folder = sandbox.driveC() + "/O'Brien's files";  // an apostrophe is a value like any other
    sandbox.prompts.texts.enqueue(folder);
    w.findChild<ui::BrowseFolder *>(QStringLiteral("BrowseFolder%1").arg(chooser))->browse();

    QCOMPARE(column(field), QStringList(8, folder));
    const QString *variables[] = {&utility::DefaultFolderPath, &utility::RootFolderPath, &utility::User1FolderPath,
                                  &utility::User2FolderPath};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(*variables[i], i + 1 == chooser ? folder : QString());
    const QStringList fields = {"DefFolderPath", "RootPath", "User1", "User2"};
    for (const QString &other : fields)
        if (other != field)
            QCOMPARE(column(other), QStringList(8, "<null>"));
}

void tst_frmFileSetup::addAndSaveACategory()
{
    testing::Sandbox sandbox;
    frmFileSetup w;
    w.BrowseFolder1->setText("/docs");
    w.BrowseFolder2->setText("/root");
    w.TxtIco->setText("/icons/old.ico");
    w.SSCommand3_Click(Add);
    QVERIFY(w.editing());
    QVERIFY(!w.FileGrid->isEnabled());
    QVERIFY(!w.SSCommand3[Add]->isEnabled());
    QVERIFY(!w.SSCommand3[Save]->isHidden());
    QVERIFY(w.Cmdbrous->isEnabled());
    QCOMPARE(w.TxtType->text(), QString());
    QCOMPARE(w.TxtExt->text(), QString());
    QCOMPARE(w.TxtIco->text(), QStringLiteral("/icons/old.ico"));  // kept for the new category

    w.TxtType->setText("  Spreadsheets ");
    w.TxtExt->setText(" *.ods, *.xlsx ");
    w.SSCommand3_Click(Save);

    QVERIFY(!w.editing());
    QVERIFY(w.TxtType->isReadOnly());
    QVERIFY(w.SSCommand3[Save]->isHidden());
    const auto row = db::firstRow(db::openUserDatabase()->sql(),
                                  "SELECT * FROM FileCategory WHERE FolderType = 'Spreadsheets'");
    QVERIFY(row);
    QCOMPARE(db::fieldText(*row, "Fileext"), QStringLiteral("*.ods, *.xlsx"));
    QCOMPARE(db::fieldText(*row, "Icon"), QStringLiteral("/icons/old.ico"));
    QCOMPARE(db::fieldText(*row, "DefFolderPath"), QStringLiteral("/docs"));
    QCOMPARE(db::fieldText(*row, "RootPath"), QStringLiteral("/root"));
    QCOMPARE(db::fieldText(*row, "User1"), QString());
    QCOMPARE(gridColumn(*w.FileGrid, "FolderType").last(), QStringLiteral("Spreadsheets"));
    QCOMPARE(w.FileGrid->Row(), w.FileGrid->Rows() - 1);
}

void tst_frmFileSetup::editAndCancel()
{
    testing::Sandbox sandbox;
    frmFileSetup w;
    const QStringList before = column("Fileext");
    w.FileGrid->setRow(2);
    w.SSCommand3_Click(Edit);
    QVERIFY(!w.TxtType->isReadOnly());
    w.TxtExt->setText("*.changed");
    w.SSCommand3_Click(Cancel);
    QCOMPARE(column("Fileext"), before);
    QVERIFY(!w.editing());

    w.FileGrid->setRow(2);
    w.SSCommand3_Click(Edit);
    w.TxtExt->setText("*.png");
    w.SSCommand3_Click(Save);
    QStringList after = before;
    after[1] = "*.png";
    QCOMPARE(column("Fileext"), after);
    QCOMPARE(gridColumn(*w.FileGrid, "Fileext"), after);
    QCOMPARE(column("FolderType").size(), 8);
}

void tst_frmFileSetup::blankExtensionIsRefused()
{
    testing::Sandbox sandbox;
    frmFileSetup w;
    w.SSCommand3_Click(Add);
    w.TxtType->setText("Nothing");
    w.TxtExt->setText("   ");
    w.SSCommand3_Click(Save);
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Extension cannot be blank"});
    QVERIFY(w.editing());
    QCOMPARE(column("FolderType").size(), 8);
    // Typing the extension and saving again stores the category.
    w.TxtExt->setText("*.none");
    w.SSCommand3_Click(Save);
    QCOMPARE(column("FolderType").last(), QStringLiteral("Nothing"));
}

void tst_frmFileSetup::deleteAsksFirst_data()
{
    QTest::addColumn<Prompts::Answer>("answer");
    QTest::addColumn<int>("left");
    QTest::newRow("yes") << Prompts::Answer::Yes << 7;
    QTest::newRow("no") << Prompts::Answer::No << 8;
}

void tst_frmFileSetup::deleteAsksFirst()
{
    QFETCH(Prompts::Answer, answer);
    QFETCH(int, left);
    testing::Sandbox sandbox;
    frmFileSetup w;
    const QString third = column("FolderType")[2];
    w.FileGrid->setRow(3);
    sandbox.prompts.answers.enqueue(answer);
    w.SSCommand3_Click(Delete);
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Delete the record ? "});
    QCOMPARE(column("FolderType").size(), left);
    QCOMPARE(column("FolderType").contains(third), left == 8);
    QCOMPARE(gridColumn(*w.FileGrid, "FolderType"), column("FolderType"));
}

void tst_frmFileSetup::iconChosenInTheDialog()
{
    testing::Sandbox sandbox;
    frmFileSetup w;
    w.SSCommand3_Click(Edit);
    const QString icon = sandbox.file("UserFiles/Misc/mine.bmp");
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(icon));
    sandbox.prompts.texts.enqueue(icon);
    w.Cmdbrous_Click();
    QCOMPARE(w.TxtIco->text(), icon);
    QVERIFY(!w.Image1->pixmap().isNull());
    QCOMPARE(sandbox.prompts.asked.first().kind, QStringLiteral("open"));
    QCOMPARE(QDir(sandbox.prompts.asked.first().folder).canonicalPath(),
             QDir(sandbox.programFolder() + "/UserFiles/Misc").canonicalPath());
    // Cancel changes nothing.
    w.Cmdbrous_Click();
    QCOMPARE(w.TxtIco->text(), icon);
    w.SSCommand3_Click(Save);
    QCOMPARE(column("Icon").first(), icon);
}

QTEST_MAIN(tst_frmFileSetup)
#include "tst_frmFileSetup.moc"
