// The component as programs use it: its classes created by name, the picker and the
// viewer shown modally and driven while they are up.
#include "components/vivaz/FrmCntAdd.h"
#include "components/vivaz/basVivaz.h"
#include "components/vivaz/frmCntViewer.h"
#include "components/vivaz/frmView.h"
#include "common/imaging/PictureView.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/ToolBars.h"
#include "contactBook.h"
#include "platform/Components.h"
#include "testutils.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

#include <functional>

namespace {

// Runs act on the modal window of type W as soon as it is up; a window of another
// type is closed and noted.
template <typename W>
void whenShown(std::function<void(W *)> act, QString *unexpected = nullptr)
{
    // A zero timer fires once an event loop runs. The modal call that follows in the test blocks
    // and spins its own loop, so the action must be queued before that call. Anything act captures
    // by reference has to stay alive until the modal call returns.
    QTimer::singleShot(0, [act, unexpected] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *w = qobject_cast<W *>(modal)) {
            act(w);
            return;
        }
        // Without a window of type W, act never runs and the caller's variables keep their
        // starting values, so several tests start them at values that would fail the later
        // comparison.
        if (unexpected)
            *unexpected = modal ? modal->objectName() : QStringLiteral("no window");
        // Closing the stray window lets the blocked call return instead of leaving the test
        // waiting for a user.
        if (modal)
            modal->close();
    });
}

// Selects a contact in the picker's grid as a user's click would. A name that is not listed does
// nothing, and with duplicates the last matching row wins because the loop does not stop at the
// first.
void pickRow(components::vivaz::FrmCntAdd *w, const QString &name)
{
    auto *fg1 = testing::control<ui::FlexGrid>(w, "fg1");
    // The search starts at row 1, so row 0 is never taken for a contact.
    for (int r = 1; r < fg1->Rows(); ++r)
        if (fg1->TextMatrix(r, 1).trimmed() == name) {
            fg1->setRow(r);
            fg1->setCol(1);
            // Moving the current cell from code does not raise the view's clicked signal, so it is
            // emitted by hand, after row and column are set so that currentIndex() names the
            // matched cell.
            emit fg1->clicked(fg1->currentIndex());
        }
}

// Creates a component by class name and hands it to owner, which deletes it when the test ends.
// Returns null when no object was made.
QObject *create(const char *className, QObject *owner)
{
    QObject *object = platform::createComponent(QLatin1String(className));
    if (object)
        object->setParent(owner);
    return object;
}

// Calls a method through the meta-object, by name, as a program without the header would. The
// argument's type must match the declared one, hence Q_ARG(int, ...) or Q_ARG(QString, ...). The
// call runs directly, so for a modal method it returns once the window is gone.
bool call(QObject *o, const char *method, QGenericArgument a = QGenericArgument())
{
    // Stays false when the method cannot be invoked, so a missing method and a method that reports
    // failure look alike to the caller; the warning below tells them apart.
    bool result = false;
    if (!QMetaObject::invokeMethod(o, method, Q_RETURN_ARG(bool, result), a))
        qWarning("no method %s", method);
    return result;
}

// Three contacts to look up, with the ids that adding them returned. Ann has full details, Pat
// carries apostrophes, and Zoe shares Ann's category but has no company or telephone.
struct Book {
    testing::ContactBook book;
    qint32 ann = 0;
    qint32 pat = 0;
    qint32 zoe = 0;
    Book()
    {
        // Home, work and business fields hold different values (111, 221 and 331 for the first
        // telephone), so a check on one number also proves which set was read.
        ann = book.add({{"Name", "Ann Lee"}, {"First", "Ann"}, {"Last", "Lee"}, {"Company", "Acme Ltd"},
                        {"category1", "Friends"}, {"h_ph1", "111"}, {"w_Ph1", "221"}, {"w_add1", "1 Mill Rd"},
                        {"b_add1", "9 Dock St"}, {"B_Ph1", "331"}, {"h_add1", "12 High St"}, {"Mobile", "0777"}});
        // The apostrophes in both the name and the company would break a lookup that pasted the
        // key unescaped into a quoted SQL string.
        pat = book.add({{"Name", "Pat O'Brien"}, {"First", "Pat"}, {"Company", "Pat's Bank"}, {"category1", "Bank"}});
        zoe = book.add({{"Name", "Zoe Stone"}, {"First", "Zoe"}, {"category1", "Friends"}});
    }
};

}  // namespace

// Qt Test runs the private slots, and a slot ending in _data supplies the rows for the slot of the
// same name without the ending. The component keeps its current contact, database path and photo
// path in shared variables that outlive a test, so a test that depends on one sets or resets it
// first. Modal calls are driven by queuing the user's actions with whenShown beforehand.
class tst_VivazClasses : public QObject {
    Q_OBJECT

private slots:
    void classesByName_data();
    void classesByName();
    void noOtherClass();
    void pickAContact();
    void leavingThePickerLeavesNoPick();
    void pickerOnAMissingDatabase();
    void eachPickerUsesItsOwnPath();
    void findShowsTheContactLookedUp_data();
    void findShowsTheContactLookedUp();
    void findByIdWithNoMatchOpensBlank();
    void findOnAMissingDatabase();
    void findOnAReadOnlyDatabase_data();
    void findOnAReadOnlyDatabase();
    void viewerShowsThePersonPicked();
    void viewerPickWithoutMatchEmptiesTheName();
    void secondCloseButtonForgetsTheName();
    void datesFollowTheNationalSetting_data();
    void datesFollowTheNationalSetting();
    void photoWindowShowsThePicture();
    void photoWindowClosesOnEscOrClick_data();
    void photoWindowClosesOnEscOrClick();
    void photoViewPlace_data();
    void photoViewPlace();
};

void tst_VivazClasses::classesByName_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QStringList>("members");
    // An entry with parentheses is looked up as a method signature and one without as a property,
    // so signatures must be written in Qt's normalized form, with no spaces or parameter names.
    QTest::newRow("picker") << "ZorerorOvivuv.AddVivaz"
                            << QStringList{"DataPath", "Mobile", "VivazId", "PersonName", "Address1", "Address2", "Phone1",
                                           "Phone2", "Phone3", "City", "State", "Pin", "Country", "Company", "show()"};
    // The class name in capitals checks that creation by name ignores letter case.
    QTest::newRow("viewer, any case") << "ZOREROROVIVUV.VIVAZVIEWER"
                                      << QStringList{"DataPath", "FindByPersonName(QString)", "FindByPersonID(int)",
                                                     "FindByCompanyName(QString)"};
    QTest::newRow("photo") << "ZorerorOvivuv.PhotoViewer" << QStringList{"ShowPhoto(QString)"};
}

void tst_VivazClasses::classesByName()
{
    QFETCH(QString, className);
    QFETCH(QStringList, members);
    testing::Sandbox sandbox;
    // Locals are destroyed in reverse order, so declaring owner after the sandbox makes the
    // component go first, while the sandbox is still there.
    QObject owner;
    QObject *o = platform::createComponent(className);
    QVERIFY(o);
    o->setParent(&owner);
    const QMetaObject *meta = o->metaObject();
    for (const QString &m : members) {
        if (m.contains('('))
            QVERIFY2(meta->indexOfMethod(m.toLatin1()) >= 0, qPrintable(m));
        else
            QVERIFY2(meta->indexOfProperty(m.toLatin1()) >= 0, qPrintable(m));
    }
}

void tst_VivazClasses::noOtherClass()
{
    testing::Sandbox sandbox;
    // This has to be set before the call that warns. It also makes the warning compulsory, since
    // an expected message that never arrives fails the test.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no component has the class"));
    QVERIFY(!platform::createComponent(QStringLiteral("ZorerorOvivuv.Nothing")));
}

void tst_VivazClasses::pickAContact()
{
    testing::Sandbox sandbox;
    Book b;
    QObject owner;
    QObject *picker = create("ZorerorOvivuv.AddVivaz", &owner);
    QVERIFY(picker);
    // Before a pick the id reads as the text "0", not as an empty string.
    QCOMPARE(picker->property("VivazId").toString(), QStringLiteral("0"));
    picker->setProperty("DataPath", b.book.path);
    whenShown<components::vivaz::FrmCntAdd>([](components::vivaz::FrmCntAdd *w) {
        auto *cmdslok = testing::control<QPushButton>(w, "cmdslok");
        cmdslok->click();  // nothing chosen yet: the program's own prompts say so
        pickRow(w, "Ann Lee");
        // Choosing the work option decides which address and telephone the pick takes: 1 Mill Rd
        // and 221, not the home 12 High St and 111.
        testing::control<QRadioButton>(w, "OptWork")->setChecked(true);
        cmdslok->click();
    });
    // Blocks until the window closes; true means a contact was picked.
    QVERIFY(call(picker, "show"));
    // One message in the list shows that the first click prompted and left the window open, and
    // that the second click was accepted without a prompt.
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Select Person From Grid"});
    QCOMPARE(picker->property("PersonName").toString(), QStringLiteral("Ann Lee"));
    QCOMPARE(picker->property("VivazId").toString(), QString::number(b.ann));
    QCOMPARE(picker->property("Company").toString(), QStringLiteral("Acme Ltd"));
    QCOMPARE(picker->property("Address1").toString(), QStringLiteral("1 Mill Rd"));
    QCOMPARE(picker->property("Phone1").toString(), QStringLiteral("221"));
    QCOMPARE(picker->property("Mobile").toString(), QStringLiteral("0777"));
    // Every instance reads the one shared pick.
    QObject *other = create("ZorerorOvivuv.AddVivaz", &owner);
    QCOMPARE(other->property("PersonName").toString(), QStringLiteral("Ann Lee"));
    QVERIFY(!QApplication::activeModalWidget());
}

void tst_VivazClasses::leavingThePickerLeavesNoPick()
{
    testing::Sandbox sandbox;
    Book b;
    QObject owner;
    QObject *picker = create("ZorerorOvivuv.AddVivaz", &owner);
    picker->setProperty("DataPath", b.book.path);
    // A completed pick comes first, so that the shared state holds Ann's details and the later
    // cancel has something to clear.
    whenShown<components::vivaz::FrmCntAdd>([](components::vivaz::FrmCntAdd *w) {
        pickRow(w, "Ann Lee");
        testing::control<QPushButton>(w, "cmdslok")->click();
    });
    QVERIFY(call(picker, "show"));
    QCOMPARE(picker->property("PersonName").toString(), QStringLiteral("Ann Lee"));

    // The next time the user looks at Zoe and leaves with "X": nothing was picked, and
    // neither Ann nor Zoe comes back as the pick.
    whenShown<components::vivaz::FrmCntAdd>([](components::vivaz::FrmCntAdd *w) {
        // Clicking a row only selects it; the pick is made by cmdslok, which is not pressed here.
        pickRow(w, "Zoe Stone");
        testing::control<QPushButton>(w, "CmdClose")->click();
    });
    QVERIFY(!call(picker, "show"));
    for (const char *property : {"PersonName", "Company", "Address1", "Phone1", "Mobile", "City"})
        QCOMPARE(picker->property(property).toString(), QString());
    QCOMPARE(picker->property("VivazId").toString(), QStringLiteral("0"));
    // show() returns false both when the user leaves and when the database cannot be opened. An
    // empty LastError marks the first case.
    QCOMPARE(picker->property("LastError").toString(), QString());

    // The title bar's close box leaves the same way.
    whenShown<components::vivaz::FrmCntAdd>([](components::vivaz::FrmCntAdd *w) { w->close(); });
    QVERIFY(!call(picker, "show"));
    QCOMPARE(picker->property("PersonName").toString(), QString());
}

void tst_VivazClasses::pickerOnAMissingDatabase()
{
    testing::Sandbox sandbox;
    testing::resetVivazState();
    QObject owner;
    QObject *picker = create("ZorerorOvivuv.AddVivaz", &owner);
    picker->setProperty("DataPath", sandbox.programFolder() + "/Vazazuzada.dll");
    // No action is queued because show() has to fail before a window opens; a window that did open
    // would block the test here.
    QVERIFY(!call(picker, "show"));
    QVERIFY(!picker->property("LastError").toString().isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    // The failed attempt must not leave a new, empty database file behind at the path.
    QVERIFY(!QFile::exists(sandbox.programFolder() + "/Vazazuzada.dll"));
}

void tst_VivazClasses::eachPickerUsesItsOwnPath()
{
    testing::Sandbox sandbox;
    Book b;
    QObject owner;
    QObject *good = create("ZorerorOvivuv.AddVivaz", &owner);
    QObject *bad = create("ZorerorOvivuv.AddVivaz", &owner);
    QObject *viewer = create("ZorerorOvivuv.VivazViewer", &owner);
    // The database's name in another letter case, with Windows separators, finds it.
    QString windowsForm = b.book.path;
    // Changes the file name's case and then the separators, so a path ending in /vazazuzada.dll
    // ends in \Vazazuzada.dll.
    windowsForm.replace("vazazuzada.dll", "Vazazuzada.dll");
    windowsForm.replace('/', '\\');
    good->setProperty("DataPath", windowsForm);
    bad->setProperty("DataPath", sandbox.programFolder() + "/other.dll");
    viewer->setProperty("DataPath", b.book.path);
    // Setting DataPath on any of the three writes the shared path at once, so after these lines it
    // holds the viewer's, the last one set.
    QCOMPARE(components::vivaz::ContactDataPath, b.book.path);
    // The shared path points at a database that exists, so this failure proves that the picker
    // opens the path set on itself.
    QVERIFY(!call(bad, "show"));
    whenShown<components::vivaz::FrmCntAdd>([](components::vivaz::FrmCntAdd *w) { testing::control<QPushButton>(w, "CmdClose")->click(); });
    QVERIFY(!call(good, "show"));  // opened, then left
    QVERIFY(good->property("LastError").toString().isEmpty());
    // show() made its own path the shared one again, kept in the form it was given rather than
    // converted.
    QCOMPARE(components::vivaz::ContactDataPath, windowsForm);
}

void tst_VivazClasses::findShowsTheContactLookedUp_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("business");  // the card's first business telephone
    // The id is not known when the rows are built, so this key is not used for the lookup; the
    // test passes b.ann instead.
    QTest::newRow("by id") << "FindByPersonID" << "ann" << "Ann Lee" << "221";
    QTest::newRow("by name with an apostrophe") << "FindByPersonName" << "Pat O'Brien" << "Pat O'Brien" << "";
    // The lookup by company shows that company's contact, not the one the shared
    // state held from an earlier call; the card keeps one work set however it was found.
    QTest::newRow("by company") << "FindByCompanyName" << "Pat's Bank" << "Pat O'Brien" << "";
    QTest::newRow("by name after an earlier id") << "FindByPersonName" << "Zoe Stone" << "Zoe Stone" << "";
    QTest::newRow("by company, the card's work set") << "FindByCompanyName" << "Acme Ltd" << "Ann Lee" << "221";
}

void tst_VivazClasses::findShowsTheContactLookedUp()
{
    QFETCH(QString, method);
    QFETCH(QString, key);
    QFETCH(QString, shown);
    QFETCH(QString, business);
    testing::Sandbox sandbox;
    Book b;
    QObject owner;
    QObject *viewer = create("ZorerorOvivuv.VivazViewer", &owner);
    viewer->setProperty("DataPath", b.book.path);
    // An earlier call left another contact in the shared state.
    components::vivaz::CurVivazId = key == "Zoe Stone" ? b.ann : b.zoe;
    components::vivaz::CurPersonName = QStringLiteral("Somebody Else");

    QString card;
    QString phone;
    // Starts as true so that the check below fails if the action never ran.
    bool pickersShown = true;
    whenShown<components::vivaz::frmCntViewer>([&](components::vivaz::frmCntViewer *w) {
        card = testing::control<QLabel>(w, "lblname")->text();
        phone = testing::control<QLabel>(w, "txtbph1")->text();
        // Visibility has to be read while the window is up, because the children of a closed
        // window report false whatever their own setting.
        pickersShown = testing::control<QComboBox>(w, "DBCombo1")->isVisible();
        // This button closes the viewer and keeps the name in the shared state, which the checks
        // after the call rely on; SSCommand2 clears it.
        testing::control<QPushButton>(w, "SSCommand1")->click();
    });
    bool ok = false;
    // The branch is needed because the argument's type is fixed by Q_ARG: an int for the id, a
    // QString for a name or company.
    if (method == "FindByPersonID")
        ok = call(viewer, "FindByPersonID", Q_ARG(int, b.ann));
    else
        ok = call(viewer, method.toLatin1().constData(), Q_ARG(QString, key));
    QVERIFY(ok);
    QCOMPARE(card, shown);
    // For Ann this is 221, the work number, even when she was found by company; 331, from B_Ph1,
    // would mean the other set was used.
    QCOMPARE(phone, business);
    QVERIFY(!pickersShown);
    QCOMPARE(components::vivaz::CurPersonName, shown);
    // A new picker instance reads the contact the viewer showed.
    QObject *picker = create("ZorerorOvivuv.AddVivaz", &owner);
    QCOMPARE(picker->property("PersonName").toString(), shown);
}

void tst_VivazClasses::findByIdWithNoMatchOpensBlank()
{
    testing::Sandbox sandbox;
    Book b;
    QObject owner;
    QObject *viewer = create("ZorerorOvivuv.VivazViewer", &owner);
    viewer->setProperty("DataPath", b.book.path);
    // A name left over from before, which must not turn up on the blank card.
    components::vivaz::CurPersonName = QStringLiteral("Ann Lee");
    QStringList names, categories;
    // The expected card is empty, so a different starting text shows whether the action ran at
    // all.
    QString card = "unset";
    bool nameShown = true;
    whenShown<components::vivaz::frmCntViewer>([&](components::vivaz::frmCntViewer *w) {
        auto *lblname = testing::control<QLabel>(w, "lblname");
        auto *DBCombo1 = testing::control<QComboBox>(w, "DBCombo1");
        auto *DBCombo2 = testing::control<QComboBox>(w, "DBCombo2");
        card = lblname->text() + testing::control<QLabel>(w, "txtcompany")->text()
               + testing::control<QLabel>(w, "txtbph1")->text();
        nameShown = lblname->isVisible();
        for (int i = 0; i < DBCombo1->count(); ++i)
            names << DBCombo1->itemText(i);
        for (int i = 0; i < DBCombo2->count(); ++i)
            categories << DBCombo2->itemText(i);
        QVERIFY(DBCombo1->isVisible() && DBCombo2->isVisible()
                && testing::control<QPushButton>(w, "SSCommand9")->isVisible());
        w->close();
    });
    // No contact has id 0. That is not a failure: the viewer opens empty with its pickers on show,
    // and the call returns true.
    QVERIFY(call(viewer, "FindByPersonID", Q_ARG(int, 0)));
    QCOMPARE(card, QString());
    QVERIFY(!nameShown);
    QCOMPARE(names, (QStringList{"Ann Lee", "Pat O'Brien", "Zoe Stone"}));
    // Ann and Zoe are both in Friends, yet the category is listed once.
    QCOMPARE(categories, (QStringList{"Bank", "Friends"}));
}

void tst_VivazClasses::findOnAMissingDatabase()
{
    testing::Sandbox sandbox;
    testing::resetVivazState();
    QObject owner;
    QObject *viewer = create("ZorerorOvivuv.VivazViewer", &owner);
    viewer->setProperty("DataPath", QString());
    // Nothing is queued to close a window, since the call must fail before one is shown.
    QVERIFY(!call(viewer, "FindByPersonName", Q_ARG(QString, "Ann Lee")));
    QVERIFY(!viewer->property("LastError").toString().isEmpty());
    QCOMPARE(components::vivaz::CurPersonName, QStringLiteral("Ann Lee"));  // the key stays recorded
    QVERIFY(!QApplication::activeModalWidget());
}

void tst_VivazClasses::findOnAReadOnlyDatabase_data()
{
    QTest::addColumn<QString>("readOnly");  // the file or its folder
    QTest::newRow("file") << "file";
    QTest::newRow("folder") << "folder";
}

// A user database that can be read but not written: the viewer reads the contact
// through the program's connection, one that only reads, and shows it.
void tst_VivazClasses::findOnAReadOnlyDatabase()
{
    QFETCH(QString, readOnly);
    testing::Sandbox sandbox;
    qint32 ann = 0;
    QString path;
    {
        // The book is confined to this block so that it is gone before the database is made
        // read-only. The id and path are copied out because both are needed afterwards.
        Book b;
        ann = b.ann;
        path = b.book.path;
    }
    testing::resetVivazState();
    QString card;
    {
        // Lasts until the end of the enclosing block. The viewer lives in an inner block and the
        // shared state is reset after it, so both are finished with the database before the
        // restriction is lifted.
        const testing::ReadOnlyDatabase readOnlyDatabase(readOnly);
        // Confirms that the restriction took effect; on a system where the file stayed writable,
        // the rest would pass without testing anything.
        QVERIFY(readOnlyDatabase.isReadOnly());
        {
            QObject owner;
            QObject *viewer = create("ZorerorOvivuv.VivazViewer", &owner);
            viewer->setProperty("DataPath", path);
            whenShown<components::vivaz::frmCntViewer>([&](components::vivaz::frmCntViewer *w) {
                // Name and telephone are joined, so one comparison shows that the full record was
                // read and not the name alone.
                card = testing::control<QLabel>(w, "lblname")->text() + "|"
                       + testing::control<QLabel>(w, "txtbph1")->text();
                testing::control<QPushButton>(w, "SSCommand1")->click();
            });
            QVERIFY(call(viewer, "FindByPersonID", Q_ARG(int, ann)));
        }
        testing::resetVivazState();
    }
    QCOMPARE(card, QStringLiteral("Ann Lee|221"));
}

void tst_VivazClasses::viewerShowsThePersonPicked()
{
    testing::Sandbox sandbox;
    Book b;
    // Telephone 999 tells this namesake apart from the first Ann Lee, whose number is 221.
    b.book.add({{"Name", "Ann Lee"}, {"category1", "Bank"}, {"w_Ph1", "999"}});  // a namesake in another category
    components::vivaz::CurVivazId = 0;
    components::vivaz::frmCntViewer w;
    auto *DBCombo2 = testing::control<QComboBox>(&w, "DBCombo2");
    auto *DBCombo1 = testing::control<QComboBox>(&w, "DBCombo1");
    auto *lblname = testing::control<QLabel>(&w, "lblname");
    QVERIFY(DBCombo2 && DBCombo1 && lblname);
    // The window is built directly here, not through the viewer component, so the test runs the
    // loading steps itself before showing it.
    w.Form_Load();
    w.ViewBlank();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Choosing a category lists its people only, in name order, and empties the name.
    testing::pickWithTheMouse(DBCombo2, "Friends");
    // Friends holds Ann and Zoe. The second Ann Lee is in Bank and must not be counted.
    QCOMPARE(DBCombo1->count(), 2);
    QCOMPARE(DBCombo1->itemText(0), QStringLiteral("Ann Lee"));
    QCOMPARE(DBCombo1->currentText(), QString());
    testing::pickWithTheMouse(DBCombo1, "Ann Lee");
    // Two contacts bear this name; the chosen category is what settles on b.ann.
    QCOMPARE(components::vivaz::CurVivazId, b.ann);
    QCOMPARE(lblname->text(), QStringLiteral("Ann Lee"));
    QCOMPARE(testing::control<QLabel>(&w, "txtbph1")->text(), QStringLiteral("221"));
    // The person picked names the desktop folder.
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // The tool makes a folder inside the desktop, so the desktop folder itself has to exist first.
    QVERIFY(QDir().mkpath(desktop));
    testing::control<ui::ToolBars>(&w, "SSActiveToolBars1")->clickTool("SavetoDesktop");
    QVERIFY(QFileInfo(desktop + "/Ann Lee").isDir());
    // After a pick the name label takes the place of the list. isHidden() reads the widget's own
    // setting, regardless of whether its parents are on screen.
    QVERIFY(DBCombo1->isHidden());
    QVERIFY(!lblname->isHidden());
    // "ALL" in any case looks the person up by name alone: the first row of the name.
    QTest::mouseClick(testing::control<QPushButton>(&w, "Lbl2"), Qt::LeftButton);
    QTest::mouseClick(DBCombo2->lineEdit(), Qt::LeftButton);
    // Selecting the old text makes the typing replace "Friends" instead of adding to it.
    DBCombo2->lineEdit()->selectAll();
    testing::typeKeys(DBCombo2->lineEdit(), "aLL");
    testing::pickWithTheMouse(DBCombo1, "Ann Lee");
    // Both namesakes now qualify, and b.ann is expected because it was added before the other.
    QCOMPARE(components::vivaz::CurVivazId, b.ann);
}

void tst_VivazClasses::viewerPickWithoutMatchEmptiesTheName()
{
    testing::Sandbox sandbox;
    Book b;
    components::vivaz::CurVivazId = b.ann;
    components::vivaz::frmCntViewer w;
    auto *lblname = testing::control<QLabel>(&w, "lblname");
    auto *DBCombo2 = testing::control<QComboBox>(&w, "DBCombo2");
    auto *DBCombo1 = testing::control<QComboBox>(&w, "DBCombo1");
    auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(&w, "SSActiveToolBars1");
    QVERIFY(lblname && DBCombo2 && DBCombo1 && SSActiveToolBars1);
    // With an id already in the shared state, loading fills the card with that contact, so there
    // is something on it to be emptied later.
    w.Form_Load();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(lblname->text(), QStringLiteral("Ann Lee"));
    // The category typed, not picked: the names listed stay every contact's.
    QTest::mouseClick(testing::control<QPushButton>(&w, "Lbl2"), Qt::LeftButton);
    QTest::mouseClick(DBCombo2->lineEdit(), Qt::LeftButton);
    testing::typeKeys(DBCombo2->lineEdit(), "Bank");
    // Zoe is in Friends, so the lookup by her name together with the typed "Bank" finds nobody.
    testing::pickWithTheMouse(DBCombo1, "Zoe Stone");  // not of that category
    QCOMPARE(components::vivaz::CurVivazId, 0);
    QCOMPARE(components::vivaz::CurPersonName, QString());
    QCOMPARE(lblname->text(), QString());
    // The label still replaces the list, as after a successful pick, but it is empty.
    QVERIFY(!lblname->isHidden());
    QVERIFY(DBCombo1->isHidden());
    // Nobody is on the card: no id, no folder name, and no tool acts on Ann any more.
    QCOMPARE(testing::control<QLabel>(&w, "lblid")->text(), QString());
    QVERIFY(!SSActiveToolBars1->toolEnabled("SavetoDesktop"));
    QVERIFY(!SSActiveToolBars1->toolEnabled("DetailedReport"));
    QVERIFY(!testing::control<QPushButton>(&w, "Email1")->isEnabled());
}

void tst_VivazClasses::secondCloseButtonForgetsTheName()
{
    testing::Sandbox sandbox;
    Book b;
    QObject owner;
    QObject *viewer = create("ZorerorOvivuv.VivazViewer", &owner);
    viewer->setProperty("DataPath", b.book.path);
    whenShown<components::vivaz::frmCntViewer>(
        [](components::vivaz::frmCntViewer *w) { testing::control<QPushButton>(w, "SSCommand2")->click(); });
    // Closing with the other button still counts as success; what differs is the shared name,
    // which the new picker then reads as empty.
    QVERIFY(call(viewer, "FindByPersonID", Q_ARG(int, b.pat)));
    QObject *picker = create("ZorerorOvivuv.AddVivaz", &owner);
    QCOMPARE(picker->property("PersonName").toString(), QString());
}

void tst_VivazClasses::datesFollowTheNationalSetting_data()
{
    // Kept as a QVariant so that the value can be bound to the SQL update as it is.
    QTest::addColumn<QVariant>("national");
    QTest::addColumn<QString>("shown");
    // The same day, 2004-01-05, is used for both rows. A day and month that were swapped would
    // read as 1 May, so the text also proves the parsing order.
    QTest::newRow("day first") << QVariant(-1) << "05 Jan-2004";
    QTest::newRow("month first") << QVariant(0) << "Jan 05-2004";
}

void tst_VivazClasses::datesFollowTheNationalSetting()
{
    QFETCH(QVariant, national);
    QFETCH(QString, shown);
    testing::Sandbox sandbox;
    Book b;
    // The setting must be stored before the connection is opened, as opening is the step that
    // brings it into NationalDateFormat.
    b.book.run("UPDATE ov_setup SET national = ?", {national});
    QVERIFY(components::vivaz::OpenAdoConnection(b.book.path));
    QCOMPARE(components::vivaz::formatListDate(QStringLiteral("2004-01-05"), components::vivaz::NationalDateFormat), shown);
}

void tst_VivazClasses::photoWindowShowsThePicture()
{
    testing::Sandbox sandbox;
    testing::resetVivazState();
    // Width and height differ, so swapped dimensions would be noticed.
    const QString photo = testing::writePicture(sandbox.driveC() + "/p/ann.png", QSize(200, 100));
    QObject owner;
    QObject *photos = create("ZorerorOvivuv.PhotoViewer", &owner);
    QVERIFY(photos);
    QSize shown;
    QRect place;
    bool black = false;
    whenShown<components::vivaz::frmView>([&](components::vivaz::frmView *w) {
        auto *XpressView = testing::control<imaging::PictureView>(w, "XpressView");
        shown = XpressView->picture().size();
        // The view keeps its fixed size of 1024 by 760 whatever the picture measures, here 200 by
        // 100.
        place = XpressView->geometry();
        black = w->palette().color(QPalette::Window) == Qt::black;
        // The key goes to the picture view, not the window, so this also checks that Esc closes
        // the window when the picture receives it.
        QTest::keyClick(XpressView, Qt::Key_Escape);
    });
    // Returns after the window has closed, so the values noted by the queued action are ready for
    // the checks below.
    QMetaObject::invokeMethod(photos, "ShowPhoto", Q_ARG(QString, photo));
    QCOMPARE(shown, QSize(200, 100));
    QCOMPARE(place.size(), QSize(1024, 760));
    QVERIFY(black);
    QCOMPARE(components::vivaz::CurPhotoPath, photo);
    QVERIFY(!QApplication::activeModalWidget());

    // A file that is not there: the window says so and still closes.
    QString notice;
    whenShown<components::vivaz::frmView>([&](components::vivaz::frmView *w) {
        auto *lblNoPicture = testing::control<QLabel>(w, "lblNoPicture");
        // Text in a hidden label counts as no notice, because the user would not see it.
        notice = lblNoPicture->isVisible() ? lblNoPicture->text() : QString();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    QMetaObject::invokeMethod(photos, "ShowPhoto", Q_ARG(QString, sandbox.driveC() + "/p/gone.png"));
    QVERIFY2(notice.contains("gone.png"), qPrintable(notice));
}

void tst_VivazClasses::photoWindowClosesOnEscOrClick_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Esc") << "esc" << true;
    QTest::newRow("another key") << "key" << false;
    QTest::newRow("Enter") << "enter" << false;
    QTest::newRow("click on the picture") << "picture" << true;
    QTest::newRow("click beside it") << "background" << true;
}

void tst_VivazClasses::photoWindowClosesOnEscOrClick()
{
    QFETCH(QString, action);
    QFETCH(bool, closes);
    testing::Sandbox sandbox;
    // The window takes no path as an argument, so the shared path must be set before it is built.
    components::vivaz::CurPhotoPath = testing::writePicture(sandbox.driveC() + "/p/a.png", QSize(64, 48));
    // Shown without being modal, so the test carries on after the action even in the rows where
    // the window stays open.
    components::vivaz::frmView w;
    auto *XpressView = testing::control<imaging::PictureView>(&w, "XpressView");
    QVERIFY(XpressView);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The keys go to the window or to the picture view, depending on the row. The click on the
    // picture is sent to the viewport, the part of a scrolling view that receives mouse events,
    // and the click beside it goes near the window's top left corner.
    if (action == "esc")
        QTest::keyClick(&w, Qt::Key_Escape);
    else if (action == "key")
        QTest::keyClick(XpressView, Qt::Key_A);
    else if (action == "enter")
        QTest::keyClick(&w, Qt::Key_Return);
    else if (action == "picture")
        QTest::mouseClick(XpressView->viewport(), Qt::LeftButton, {}, XpressView->viewport()->rect().center());
    else
        QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(!w.isVisible(), closes);
}

void tst_VivazClasses::photoViewPlace_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QRect>("place");
    // The view is centred: (1280 - 1024) / 2 = 128 across and (1024 - 760) / 2 = 132 down.
    QTest::newRow("1280 x 1024") << QSize(1280, 1024) << QRect(128, 132, 1024, 760);
    // A screen smaller than the view gives negative offsets, (800 - 1024) / 2 = -112 and (600 -
    // 760) / 2 = -80. The view is neither shrunk nor moved to 0, so its edges are cut off evenly.
    QTest::newRow("narrower than the view") << QSize(800, 600) << QRect(-112, -80, 1024, 760);
    // An odd difference loses its half: (767 - 760) / 2 gives 3, not 3.5.
    QTest::newRow("odd sizes") << QSize(1366, 767) << QRect(171, 3, 1024, 760);
}

void tst_VivazClasses::photoViewPlace()
{
    QFETCH(QSize, screen);
    QFETCH(QRect, place);
    // The screen size is passed in, so the placing can be checked for sizes the test machine does
    // not have.
    QCOMPARE(components::vivaz::photoViewPlace(screen), place);
}

// Supplies main() with a QApplication, which the widgets need. The .moc file is included below
// because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(tst_VivazClasses)
#include "tst_VivazClasses.moc"
