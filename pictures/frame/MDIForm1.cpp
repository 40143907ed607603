#include "MDIForm1.h"

#include "common/db/Recordset.h"
#include "common/frame/FamilyListBar.h"
#include "common/frame/ShippedFiles.h"
#include "common/frame/UserFolders.h"
#include "pictureWindows.h"
#include "programSettings.h"
#include "platform/Services.h"

#include <QFileInfo>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStatusBar>

namespace pictures {

namespace {

// Start-form keys whose windows belong to the photo program: the activation step only
// turns the toolbar off for them.
const QStringList &toolbarOffKeys()
{
    static const QStringList keys{
        QStringLiteral("formhtml"),       QStringLiteral("picturejournal"), QStringLiteral("massrenamepic"),
        QStringLiteral("masslabelpic"),   QStringLiteral("massconvertpic"), QStringLiteral("masscompressedpic"),
        QStringLiteral("autosavetofolder"),
    };
    return keys;
}

// This frame's rows of the family list bar: the picture group names windows of the
// photo program and does nothing here; the pocket-money keys keep their capitals.
QList<familyframe::FamilyFrame::ListBarGroup> pictureListBar()
{
    using familyframe::listbar::Group;
    return familyframe::listbar::groups({
        {{.group = Group::Picture, .caption = "Picture ", .nothing = true}},
        {
            {.item = "a", .windowKey = "FrmAcctPass"},
            {.item = "s", .windowKey = "FormShareTrans"},
            {.item = "intcal", .windowKey = "FrmICal"},
            {.item = "vm", .windowKey = "frmvideos"},
        },
    });
}

familyframe::FamilyFrame::Profile pictureProfile()
{
    familyframe::FamilyFrame::Profile profile;
    profile.caption = QStringLiteral("Olvane Photos");
    profile.readsBusiness = false;
    profile.windowKeys = {{QStringLiteral("frmvimsey"), QStringLiteral("frmVimsey")}};
    profile.listBar = pictureListBar();
    // A program of the family that is not there: nothing is shown.
    profile.lowerCaseKey = true;
    profile.gridFontProgram = QStringLiteral("Photos");
    profile.gridFontDefault = 8;
    profile.userFolders = familyframe::userfiles::UserFolders();
    return profile;
}

void resetSettings()
{
    UserDatabase.reset();
    PhotoDatabaseName.clear();
    PhotoMergeOn = false;
    GridFontSize = 0;
    NationalDateFormat = false;
    CopyMoveMode.clear();
}

}  // namespace

MDIForm1::MDIForm1()
    : familyframe::FamilyFrame(pictureProfile())
    , SSActiveToolBars1(MenuL)
    , CmdProperty(new QPushButton(this))
{
    setObjectName(QStringLiteral("MDIForm1"));
    SSActiveToolBars1->setObjectName(QStringLiteral("SSActiveToolBars1"));
    CmdProperty->setObjectName(QStringLiteral("CmdProperty"));
    CmdProperty->setToolTip(QStringLiteral("Viewing selected  record"));
    CmdProperty->hide();
    statusBar()->addPermanentWidget(CmdProperty);
    buildToolbar();
    setWindowState(Qt::WindowMaximized);
    // The shipped tree moves to drive C before the load step makes the tree there.
    firstRun();
    load();
    readSettings();
}

MDIForm1::~MDIForm1()
{
    resetSettings();
}

void MDIForm1::showFamilyBars(bool shown)
{
    SSActiveToolBars1->setVisible(shown);
    lBarMain->setVisible(shown);
}

void MDIForm1::firstRun()
{
    // The shipped user-files folder in the program folder marks the first run.
    if (!QFileInfo(platform::services().paths().inProgramFolder(QStringLiteral("OVUSERFILES"))).isDir())
        return;
    familyframe::shippedfiles::CopyUserFilesShortcut();
    familyframe::shippedfiles::MoveShippedFiles();
}

void MDIForm1::readSettings()
{
    UserDatabase = userDatabase();
    NationalDateFormat = nationalDateFormat();
    // Without the database the grid font is not read at all: the size stays 0.
    if (!UserDatabase)
        return;
    GridFontSize = gridFontSize();
    const QSqlDatabase sql = UserDatabase->sql();

    // A table that cannot be read leaves the name as it was; an empty one names the demo.
    QSqlQuery photoDatabase(sql);
    if (photoDatabase.exec(QStringLiteral("select * from ov_defdatabase"))) {
        if (!photoDatabase.next()) {
            PhotoDatabaseName = QStringLiteral("Demo'");
        } else {
            const QVariant name = photoDatabase.record().value(QStringLiteral("Database"));
            if (!name.isNull())
                PhotoDatabaseName = name.toString();
        }
    }

    if (const auto setup = db::firstRow(sql, QStringLiteral("select \"key\",photomerge from ov_setup")))
        PhotoMergeOn = db::asBool(setup->value(QStringLiteral("photomerge")));
    ReadCopyMoveSetting();
}

void MDIForm1::ReadCopyMoveSetting()
{
    const auto setup = db::firstRow(UserDatabase->sql(), QStringLiteral("select * from ov_setup"));
    if (!setup || !setup->contains(QStringLiteral("CpyToOV")))
        return;
    const QVariant value = setup->value(QStringLiteral("CpyToOV"));
    bool number = false;
    const double mode = value.toDouble(&number);
    if (value.isNull() || !number)
        return;
    if (mode == 1)
        CopyMoveMode = QStringLiteral("Copy");
    else if (mode == 2)
        CopyMoveMode = QStringLiteral("Move");
    else if (mode == 0)
        CopyMoveMode.clear();
}

void MDIForm1::showWindow(const QString &name, bool modal)
{
    pictures::showWindow(name, modal);
}

bool MDIForm1::event(QEvent *e)
{
    // The family frame's activation step then opens the paint window for its key and
    // spends the key.
    if (e->type() == QEvent::WindowActivate && toolbarOffKeys().contains(startFormKey()))
        SSActiveToolBars1->setEnabled(false);
    return familyframe::FamilyFrame::event(e);
}

}  // namespace pictures
