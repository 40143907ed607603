/*
 * Creates components by class name through the platform layer and checks them as a host would,
 * with nothing but Qt's meta-object system. A class name leads to a library name, the library is
 * loaded from the program folder, and the object made is given the host as parent. Methods,
 * properties and signals are then reached by their names as text, so renaming one in a component
 * breaks these tests at run time, not at build time. Failures are checked too: they give a null
 * object and a warning.
 */
#include "platform/Components.h"
#include "testutils.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMetaMethod>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

bool hasSignal(const QObject *object, const char *signature)
{
    // indexOfSignal compares text exactly and returns -1 when nothing matches, so the signature is
    // normalized first to make spacing irrelevant.
    return object->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(signature)) >= 0;
}

}  // namespace

class tst_Components : public QObject {
    Q_OBJECT

private slots:
    void createsEachClassByName_data();
    void createsEachClassByName();
    void unknownClassIsRefused();
    void missingOrBrokenLibraryIsRefused_data();
    void missingOrBrokenLibraryIsRefused();
    void noticeShowsItsWindowUntilOk();
    void componentsUseTheProgramsServices();
    void familyControlOffersItsMembers();
};

void tst_Components::createsEachClassByName_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("cppClass");
    QTest::newRow("colour picker") << "MirrinControl.Mirrin" << "Mirrin" << "components::mirrin::control::Mirrin";
    QTest::newRow("font picker") << "MirrinControl.font" << "Mirrin" << "components::mirrin::control::font";
    QTest::newRow("family control") << "OlvaneFontColorOcx.Mirrin" << "Mirrin" << "components::mirrin::Mirrin";
    QTest::newRow("message box") << "Quorrel.clsMsgBox" << "Quorrel" << "components::msgbox::clsMsgBox";
    // Lookup ignores letter case, yet the object made has the same C++ class as the "font picker"
    // row.
    QTest::newRow("any letter case") << "mirrincontrol.FONT" << "Mirrin" << "components::mirrin::control::font";
    QTest::newRow("contact picker") << "ZorerorOvivuv.AddVivaz" << "Vivaz" << "components::vivaz::AddVivaz";
    QTest::newRow("contact viewer") << "ZorerorOvivuv.VivazViewer" << "Vivaz" << "components::vivaz::VivazViewer";
    QTest::newRow("photo window") << "ZorerorOvivuv.PhotoViewer" << "Vivaz" << "components::vivaz::PhotoViewer";
    QTest::newRow("mailing list") << "Brannet.cBrannet" << "Brannet" << "components::brannet::cBrannet";
}

void tst_Components::createsEachClassByName()
{
    QFETCH(QString, className);
    QFETCH(QString, library);
    QFETCH(QString, cppClass);
    testing::Sandbox sandbox;
    QCOMPARE(platform::componentLibrary(className), library);
    QWidget host;
    QObject *object = platform::createComponent(className, &host);
    QVERIFY(object);
    QCOMPARE(QString::fromLatin1(object->metaObject()->className()), cppClass);
    // The host owns the component. It is declared after the sandbox, so both it and the component
    // are destroyed while the sandbox still exists.
    QCOMPARE(object->parent(), &host);
}

void tst_Components::unknownClassIsRefused()
{
    testing::Sandbox sandbox;
    // An unknown class gives an empty library name, without an object being asked for.
    QCOMPARE(platform::componentLibrary(QStringLiteral("MirrinControl.Palette")), QString());
    QTest::ignoreMessage(QtWarningMsg, "no component has the class MirrinControl.Palette");
    QVERIFY(!platform::createComponent(QStringLiteral("MirrinControl.Palette")));
    // The class name is empty here, so the expected warning ends right after the space.
    QTest::ignoreMessage(QtWarningMsg, "no component has the class ");
    QVERIFY(!platform::createComponent(QString()));
}

void tst_Components::missingOrBrokenLibraryIsRefused_data()
{
    QTest::addColumn<QByteArray>("libraryFile");  // empty: no library at all
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not a library") << QByteArray("this is not a shared object\n");
    // An empty array built from "" is not null, so this row still writes a file of zero bytes.
    // Only the "missing" row holds a null array and writes nothing.
    QTest::newRow("empty file") << QByteArray("");
}

void tst_Components::missingOrBrokenLibraryIsRefused()
{
    QFETCH(QByteArray, libraryFile);
    testing::Sandbox sandbox;
    QTemporaryDir programs;
    if (!libraryFile.isNull()) {
        // The file object lives just in this block. Leaving it closes the file and flushes the
        // contents before the loader looks for the library.
        QFile f(programs.filePath(QStringLiteral("libQuorrel.so")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(libraryFile);
    }
    // The temporary folder takes the place of the program folder holding the real libraries, while
    // the sandbox's own program folder and drive stay in use.
    platform::services().setPaths(std::make_unique<platform::Paths>(
        sandbox.programFolder(), sandbox.driveC(), programs.path(), programs.path() + QStringLiteral("/UserFiles")));
    // Only the start of the warning is fixed, as the rest depends on why loading failed. The
    // expectation is set before the call, and the test fails if no such warning comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^library Quorrel: ")));
    QVERIFY(!platform::createComponent(QStringLiteral("Quorrel.clsMsgBox")));
}

void tst_Components::noticeShowsItsWindowUntilOk()
{
    testing::Sandbox sandbox;
    QWidget host;
    QObject *notice = platform::createComponent(QStringLiteral("Quorrel.clsMsgBox"), &host);
    QVERIFY(notice);
    QString shown;
    // The call below blocks while the window is open. A zero timer queued beforehand fires inside
    // the window's own event loop, where it can note the name and close the window.
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        shown = modal->objectName();
        if (auto *ok = modal->findChild<QPushButton *>(QStringLiteral("cmdClose")))
            ok->click();
        else
            modal->close();
    });
    QVERIFY(QMetaObject::invokeMethod(notice, "Quorrel"));
    QCOMPARE(shown, QStringLiteral("frmMsgbox"));
    QVERIFY(!QApplication::activeModalWidget());
    // The notice is the component's own window and does not go through the program's prompts.
    QVERIFY(sandbox.prompts.asked.isEmpty());
}

void tst_Components::componentsUseTheProgramsServices()
{
    testing::Sandbox sandbox;
    // The colour picker's dialog button asks this program's prompts.
    QWidget host;
    QObject *picker = platform::createComponent(QStringLiteral("MirrinControl.Mirrin"), &host);
    QVERIFY(picker);
    // The answer has to be queued before the click, because the click asks the prompt at once.
    sandbox.prompts.colors.enqueue(QColor(0x10, 0x20, 0x30));
    testing::control<QPushButton>(picker, QStringLiteral("SSCommand1"))->click();
    QCOMPARE(sandbox.prompts.asked.size(), 1);
    QCOMPARE(sandbox.prompts.asked[0].kind, QStringLiteral("color"));
    // Red is in the lowest byte and blue in the third: red 0x10, green 0x20 and blue 0x30 give
    // 0x00302010.
    QCOMPARE(picker->property("pcolor").toUInt(), 0x00302010u);
    // A host sets the colour by its name.
    QVERIFY(picker->setProperty("ccolor", 0x00123456u));
    // The colour is written through ccolor and read back through pcolor.
    QCOMPARE(picker->property("pcolor").toUInt(), 0x00123456u);
    QVERIFY(hasSignal(picker, "FocusRecive()"));
    QVERIFY(hasSignal(picker, "ApplyColor()"));
    QVERIFY(hasSignal(picker, "Unload()"));
}

void tst_Components::familyControlOffersItsMembers()
{
    testing::Sandbox sandbox;
    QWidget host;
    QObject *control = platform::createComponent(QStringLiteral("OlvaneFontColorOcx.Mirrin"), &host);
    QVERIFY(control);
    const QMetaObject *meta = control->metaObject();
    for (const char *method : {"ShowMirrin()", "ShowFontPicker()"})
        QVERIFY2(meta->indexOfMethod(method) >= 0, method);
    QCOMPARE(control->property("UpdateColor").toBool(), false);
    QCOMPARE(control->property("UpdateFont").toBool(), false);
    QCOMPARE(control->property("pcolor").toUInt(), 0x00E0E0E0u);
    QCOMPARE(control->property("FontName").toString(), QStringLiteral("MS Sans Serif"));
    // property gives an invalid value for a name that the object does not have, so validity shows
    // that the name exists.
    for (const char *name : {"FontSize", "FontBold", "FontItalic", "FontUnderline", "FontStrikethru"})
        QVERIFY2(control->property(name).isValid(), name);
    QVERIFY(control->setProperty("ColorTarget", QStringLiteral("2")));
    QCOMPARE(control->property("ColorTarget").toString(), QStringLiteral("2"));

    QObject *font = platform::createComponent(QStringLiteral("MirrinControl.font"), &host);
    QVERIFY(font);
    // Property names are case-sensitive, and this control spells the last one FontStrikeThru where
    // the family control has FontStrikethru.
    for (const char *name : {"FontName", "FontSize", "FontBold", "FontItalic", "FontUnderline", "FontStrikeThru"})
        QVERIFY2(font->property(name).isValid(), name);
    QVERIFY(hasSignal(font, "ApplyFont()"));
    QVERIFY(hasSignal(font, "Unload()"));
}

QTEST_MAIN(tst_Components)
#include "tst_Components.moc"
