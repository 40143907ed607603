/*
 * Drives the save dialog through its own controls, in a sandbox that records sounds and prompts
 * and gives the queued answers, and checks what ends up on disk. The saving tests build an Opened,
 * which writes a 64 x 48 picture, hands it to the dialog, sets the target folder and shows the
 * window. They then change controls, call save() and look at written(), the prompts and the state
 * of the dialog. Answers must be queued before save(), since the click runs the whole save. The
 * rules for proposed names and for save types are also tested directly, without a dialog.
 */
#include "common/imaging/Picture.h"
#include "common/imaging/PictureView.h"
#include "common/imaging/SaveAsRules.h"
#include "common/imaging/frmSaveAs.h"
#include "common/picturemodule/pictureModule.h"
#include "common/ui/BrowseFolder.h"
#include "testutils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

using imaging::Picture;
using Answer = platform::Prompts::Answer;

namespace {

// The size choices, SSOption1 to SSOption4.
QList<QRadioButton *> sizeOptions(imaging::frmSaveAs &dialog)
{
    QList<QRadioButton *> options;
    for (int i = 1; i <= 4; ++i)
        options << testing::control<QRadioButton>(&dialog, QStringLiteral("SSOption%1").arg(i));
    return options;
}

// Red rises from left to right and green from top to bottom, while blue stays at 128, so colour,
// size and position can be told from a pixel. In a 64 x 48 picture the pixel at (60, 5) has red 60
// * 255 / 64 = 239 and green 5 * 255 / 48 = 26.
QImage colourful(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 128));
    return image;
}

// A file that cannot be opened gives the same empty array as an empty file. The checks that use
// this expect a signature or known bytes, so either case makes them fail.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces what the file held. True only when it opened and took all the bytes; write() returns -1
// on an error, which cannot equal the size.
bool writeAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// The dialog as a caller opens it: a picture "my.photo.jpg" of 64 x 48 in a folder
// of its own, the target folder "out" beside it, the window shown (not modally).
struct Opened {
    // The order of these members matters: they are initialised as declared, and picture is built
    // from pictures, so it has to come after it.
    QString pictures;
    QString out;
    QString picture;
    std::unique_ptr<imaging::frmSaveAs> dialog;

    explicit Opened(const testing::Sandbox &sandbox, const QString &oldName = QStringLiteral("my.photo.jpg"))
        : pictures(sandbox.driveC() + QStringLiteral("/pics"))
        , out(sandbox.driveC() + QStringLiteral("/out"))
        , picture(pictures + QLatin1Char('/') + oldName)
    {
        // Both folders have to exist before anything is saved into them. The dialog gets its
        // picture before it is shown, so that the first activation already has a file to load and
        // a name to propose.
        QDir().mkpath(pictures);
        QDir().mkpath(out);
        Picture::fromImage(colourful(64, 48)).save(picture, imaging::SaveType::JPG);
        dialog = std::make_unique<imaging::frmSaveAs>();
        dialog->setPictureFile(picture);
        // The box starts at special folder 0, so the target is set here to keep the files written
        // inside the sandbox.
        testing::control<ui::BrowseFolder>(dialog.get(), "BrowseFolder1")->setText(out);
        dialog->show();
    }

    // The click returns when the save has ended, with the dialog closed or a message recorded, so
    // checks can follow at once.
    void save() { testing::control<QPushButton>(dialog.get(), "cmdConvert")->click(); }
    // Folders and hidden files are listed too, so anything left beside the expected file makes the
    // comparison fail.
    QStringList written() const { return QDir(out).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden); }
};

// The slash is part of what is matched, so "save.wav" is not found in a path ending in
// "autosave.wav".
bool playedEnding(const testing::Sandbox &sandbox, const QString &name)
{
    for (const QString &p : sandbox.sound.played)
        if (p.endsWith(QLatin1Char('/') + name))
            return true;
    return false;
}

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once for each row. QVERIFY and QCOMPARE return from the function
// they stand in when they fail, so the rest of that function is skipped.
class tst_frmSaveAs : public QObject {
    Q_OBJECT

private slots:
    void loadStepSetsTheControls();
    void desktopButtonGoesBackToTheDesktop();
    void proposedName_data();
    void proposedName();
    void activationProposesTheName();
    void activatingAgainKeepsWhatTheUserChose();
    void patternsGiveSaveTypes_data();
    void patternsGiveSaveTypes();
    void formatBoxSetsFileType();
    void checkBoxesShowAndEnable();
    void defaultSaveWritesABmp();
    void chosenPatternWritesThatType_data();
    void chosenPatternWritesThatType();
    void nameRules_data();
    void nameRules();
    void existingFileAsksBeforeReplacing_data();
    void existingFileAsksBeforeReplacing();
    void starPatternIsRefused();
    void failedSaveKeepsTheDialogOpen_data();
    void failedSaveKeepsTheDialogOpen();
    void depthChoiceConvertsAtOnce();
    void sizeOptionReducesThePicture();
    void cancelWritesNothing();
};

// The dialog is not shown here, so isVisible() would be false for all its controls. isHidden()
// tells whether a control was itself hidden, which is the state the dialog gives it when it is
// built.
void tst_frmSaveAs::loadStepSetsTheControls()
{
    testing::Sandbox sandbox;
    imaging::frmSaveAs dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Save Picture File"));
    QCOMPARE(testing::control<QLabel>(&dialog, "Label4")->text(), QStringLiteral("Save Picture As"));
    QCOMPARE(testing::control<QLabel>(&dialog, "Label12")->text(), QStringLiteral("Select file path, Name, format & Picture size"));
    QStringList patterns;
    auto *CboTo = testing::control<QComboBox>(&dialog, "CboTo");
    for (int i = 0; i < CboTo->count(); ++i)
        patterns << CboTo->itemText(i);
    QCOMPARE(patterns, (QStringList{"*.*", "*.TGA", "*.PCX", "*.GIF", "*.TIF", "*.BMP", "*.WPG", "*.JPG", "*.PNG",
                                    "*.PPM", "*.PGM", "*.PBM", "*.DCX"}));
    QCOMPARE(CboTo->currentText(), QStringLiteral("*.BMP"));
    QVERIFY(!CboTo->isEnabled());
    QVERIFY(testing::control<QGroupBox>(&dialog, "FrmCompressed")->isHidden());
    auto *Combo6 = testing::control<QComboBox>(&dialog, "Combo6");
    QVERIFY(Combo6->isHidden());
    QVERIFY(!Combo6->isEnabled());
    // No depth is chosen at the start: the text seen is a placeholder and not a selected entry.
    QCOMPARE(Combo6->currentIndex(), -1);
    QCOMPARE(Combo6->placeholderText(), QStringLiteral("Normal (256 Color)"));
    QCOMPARE(testing::control<QLabel>(&dialog, "Label1")->text(), QStringLiteral("16"));
    QVERIFY(testing::control<QLabel>(&dialog, "Label1")->isHidden());
    QVERIFY(testing::control<QRadioButton>(&dialog, "SSOption1")->isChecked());
    for (QRadioButton *option : sizeOptions(dialog))
        QVERIFY(option->isHidden());
    QCOMPARE(testing::control<ui::BrowseFolder>(&dialog, "BrowseFolder1")->rootFolder(), 0);
    QCOMPARE(testing::control<ui::BrowseFolder>(&dialog, "BrowseFolder1")->text(), picturemodule::GetSpecialFolder(0));
    QCOMPARE(testing::control<QPushButton>(&dialog, "cmdConvert")->toolTip(), QStringLiteral("Save"));
    QCOMPARE(testing::control<QPushButton>(&dialog, "cmdCancel")->toolTip(), QStringLiteral("Cancel"));
    // The box already shows *.BMP, but the type stays empty until CboTo_Click() or a save sets it.
    QVERIFY(dialog.fileType().isEmpty());
}

// HOME points into the sandbox while the dialog runs, so the desktop it finds is the one made
// here. It is changed after the last QVERIFY and put back before the first QCOMPARE, because a
// failing check returns at once and would leave the changed HOME to the tests that follow.
void tst_frmSaveAs::desktopButtonGoesBackToTheDesktop()
{
    testing::Sandbox sandbox;
    const QByteArray home = qgetenv("HOME");
    const QString fakeHome = sandbox.driveC() + QStringLiteral("/home");
    QVERIFY(QDir().mkpath(fakeHome + QStringLiteral("/Desktop")));
    qputenv("HOME", fakeHome.toUtf8());
    imaging::frmSaveAs dialog;
    QStringList changes;
    // Connected once the dialog is built, so the folder it starts with is not recorded. The two
    // changes expected are the one set by code and the one from the button.
    connect(testing::control<ui::BrowseFolder>(&dialog, "BrowseFolder1"), &ui::BrowseFolder::folderChanged, &dialog, [&](const QString &f) { changes << f; });
    testing::control<ui::BrowseFolder>(&dialog, "BrowseFolder1")->setText(sandbox.driveC());
    testing::control<QPushButton>(&dialog, "CmdDesktop")->click();
    qputenv("HOME", home);
    QCOMPARE(testing::control<ui::BrowseFolder>(&dialog, "BrowseFolder1")->text(), fakeHome + QStringLiteral("/Desktop"));
    QCOMPARE(changes, (QStringList{sandbox.driveC(), fakeHome + QStringLiteral("/Desktop")}));
}

// The rows expect the part after the last slash or backslash, cut at its first point:
// "C:\pics\my.photo.jpg" gives "my.photo.jpg" and then "my". The folder has to go first, or
// "C:\a.b\photo" would be cut inside "a.b". A leading point leaves nothing, so ".hidden.png"
// proposes an empty name.
void tst_frmSaveAs::proposedName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");

    QTest::newRow("windows path, two points") << "C:\\pics\\my.photo.jpg" << "my";
    QTest::newRow("native path") << "/home/u/Pictures/holiday.jpg" << "holiday";
    QTest::newRow("no point") << "/pics/readme" << "readme";
    QTest::newRow("point in a folder only") << "C:\\a.b\\photo" << "photo";
    QTest::newRow("leading point") << "/pics/.hidden.png" << "";
    QTest::newRow("no folder") << "scan.tif" << "scan";
    QTest::newRow("empty") << "" << "";
}

void tst_frmSaveAs::proposedName()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(imaging::proposedName(path), name);
}

// Nothing is called after Opened is built, so loading the picture and proposing the name must have
// come from opening the dialog. The picture is looked at twice, as the dialog holds it and as its
// picture box shows it.
void tst_frmSaveAs::activationProposesTheName()
{
    testing::Sandbox sandbox;
    Opened opened(sandbox);
    QCOMPARE(testing::control<QLineEdit>(opened.dialog.get(), "txtFname")->text(), QStringLiteral("my"));
    QCOMPARE(opened.dialog->picture().size(), QSize(64, 48));
    QCOMPARE(testing::control<imaging::PictureView>(opened.dialog.get(), "ImagXpress1")->picture().size(), QSize(64, 48));
}

// Activating again for the same file must not start over, or the typed name and the converted
// picture would be lost. A new file does replace the picture and the proposed name.
void tst_frmSaveAs::activatingAgainKeepsWhatTheUserChose()
{
    testing::Sandbox sandbox;
    Opened opened(sandbox);
    imaging::frmSaveAs &d = *opened.dialog;
    testing::control<QCheckBox>(&d, "chk2")->setChecked(true);
    // Entry 0 brings the picture to one bit per pixel, which the depth checks below rely on.
    testing::control<QComboBox>(&d, "Combo6")->setCurrentIndex(0);
    testing::control<QLineEdit>(&d, "txtFname")->setText(QStringLiteral("typed"));
    d.hide();
    d.show();
    // Called directly as well, since showing a window does not promise that it becomes the active
    // one.
    d.Form_Activate();
    QCOMPARE(testing::control<QLineEdit>(&d, "txtFname")->text(), QStringLiteral("typed"));
    QCOMPARE(d.picture().depth(), 1);

    // Another picture given by the caller is loaded on the next activation.
    const QString other = opened.pictures + QStringLiteral("/other.png");
    QVERIFY(Picture::fromImage(colourful(30, 20)).save(other, imaging::SaveType::PNG));
    d.setPictureFile(other);
    d.Form_Activate();
    QCOMPARE(testing::control<QLineEdit>(&d, "txtFname")->text(), QStringLiteral("other"));
    QCOMPARE(d.picture().size(), QSize(30, 20));
    QCOMPARE(d.picture().depth(), 1);  // the depth chosen still applies
}

// Case does not matter, so "*.jpg" and "*.JPG" both give 8, but the pattern has to match in full:
// "*.jpeg", "*.tiff" and a bare "JPG" give no type. The numbers have gaps (6 is followed by 8, 10
// by 21), so a type cannot be worked out from its place in the list.
void tst_frmSaveAs::patternsGiveSaveTypes_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("type");  // -1: none

    const QList<QPair<QString, int>> rows{
        {"*.*", -1},    {"*.TGA", 1},  {"*.PCX", 2},  {"*.GIF", 3},  {"*.TIF", 4},   {"*.BMP", 5},
        {"*.WPG", 6},   {"*.JPG", 8},  {"*.PNG", 10}, {"*.PPM", 21}, {"*.PGM", 22},  {"*.PBM", 23},
        {"*.DCX", 24},  {"*.jpg", 8},  {"*.Png", 10}, {"*.jpeg", -1}, {"*.tiff", -1}, {"JPG", -1},
        {"", -1},
    };
    // The tag is what names a row in the test log, so the empty pattern is given one that can be
    // read.
    for (const auto &row : rows)
        QTest::newRow(qPrintable(row.first.isEmpty() ? QStringLiteral("(empty)") : row.first)) << row.first << row.second;
}

void tst_frmSaveAs::patternsGiveSaveTypes()
{
    QFETCH(QString, pattern);
    QFETCH(int, type);
    const auto found = imaging::saveTypeForPattern(pattern);
    QCOMPARE(found ? *found : -1, type);
    // A type that is found must be accepted by saveTypeFromNumber() too, so the two cannot drift
    // apart unnoticed.
    if (found)
        QVERIFY(imaging::saveTypeFromNumber(*found));
}

// fileType() gives the number of the type as text, so "*.jpg" ends up as "8". The box is disabled
// at this point, which stops the user but neither setCurrentText() nor a direct call of
// CboTo_Click().
void tst_frmSaveAs::formatBoxSetsFileType()
{
    testing::Sandbox sandbox;
    imaging::frmSaveAs dialog;
    testing::control<QComboBox>(&dialog, "CboTo")->setCurrentText(QStringLiteral("*.jpg"));
    dialog.CboTo_Click();
    QCOMPARE(dialog.fileType(), QStringLiteral("8"));
    // "*.*" and text that names no type leave it as it was.
    for (const QString &text : {QStringLiteral("*.*"), QStringLiteral("*.jpeg")}) {
        testing::control<QComboBox>(&dialog, "CboTo")->setCurrentText(text);
        dialog.CboTo_Click();
        QCOMPARE(dialog.fileType(), QStringLiteral("8"));
    }
}

// isVisible() is true only when the parents are visible as well, so the group, hidden at the
// start, and the dialog are both shown before the check boxes are tried.
void tst_frmSaveAs::checkBoxesShowAndEnable()
{
    testing::Sandbox sandbox;
    imaging::frmSaveAs dialog;
    testing::control<QGroupBox>(&dialog, "FrmCompressed")->show();
    dialog.show();
    testing::control<QCheckBox>(&dialog, "chk1")->setChecked(true);
    QVERIFY(testing::control<QComboBox>(&dialog, "CboTo")->isEnabled());
    testing::control<QCheckBox>(&dialog, "chk1")->setChecked(false);
    QVERIFY(!testing::control<QComboBox>(&dialog, "CboTo")->isEnabled());

    testing::control<QCheckBox>(&dialog, "chk2")->setChecked(true);
    auto *Combo6 = testing::control<QComboBox>(&dialog, "Combo6");
    QVERIFY(Combo6->isVisible());
    QVERIFY(Combo6->isEnabled());
    testing::control<QCheckBox>(&dialog, "chk2")->setChecked(false);
    QVERIFY(!Combo6->isVisible());
    QVERIFY(!Combo6->isEnabled());

    testing::control<QCheckBox>(&dialog, "chk3")->setChecked(true);
    for (QRadioButton *option : sizeOptions(dialog))
        QVERIFY(option->isVisible() && option->isEnabled());
    testing::control<QCheckBox>(&dialog, "chk3")->setChecked(false);
    for (QRadioButton *option : sizeOptions(dialog))
        QVERIFY(!option->isVisible() && !option->isEnabled());
}

// No control is touched, so the name comes from "my.photo.jpg" and the type from the pattern the
// box starts with, *.BMP, which is number 5. The target is free, so nothing may be asked.
void tst_frmSaveAs::defaultSaveWritesABmp()
{
    testing::Sandbox sandbox;
    Opened opened(sandbox);
    opened.save();
    const QString target = opened.out + QStringLiteral("/my.bmp");
    QCOMPARE(opened.written(), QStringList{QStringLiteral("my.bmp")});
    QVERIFY(readAll(target).startsWith("BM"));
    QCOMPARE(opened.dialog->savedFile(), target);
    QCOMPARE(opened.dialog->fileType(), QStringLiteral("5"));
    QVERIFY(!opened.dialog->isVisible());
    QCOMPARE(opened.dialog->result(), int(QDialog::Accepted));
    QVERIFY(playedEnding(sandbox, QStringLiteral("save.wav")));
    QVERIFY(sandbox.prompts.asked.isEmpty());
}

// The signature holds the bytes a file of that format begins with, so the test sees that the
// content follows the pattern and not just the extension.
void tst_frmSaveAs::chosenPatternWritesThatType_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("signature");

    // Whatever the case of the type chosen, the extension is written in lower case.
    QTest::newRow("chosen JPG") << "*.JPG" << "my.jpg" << QByteArray("\xFF\xD8\xFF", 3);
    QTest::newRow("caller's lower case") << "*.jpg" << "my.jpg" << QByteArray("\xFF\xD8\xFF", 3);
    QTest::newRow("PNG") << "*.PNG" << "my.png" << QByteArray("\x89PNG", 4);
    QTest::newRow("WPG") << "*.WPG" << "my.wpg" << QByteArray("\xFFWPC", 4);
    QTest::newRow("PBM") << "*.PBM" << "my.pbm" << QByteArray("P4", 2);
    QTest::newRow("GIF") << "*.GIF" << "my.gif" << QByteArray("GIF8", 4);
}

void tst_frmSaveAs::chosenPatternWritesThatType()
{
    QFETCH(QString, pattern);
    QFETCH(QString, file);
    QFETCH(QByteArray, signature);

    testing::Sandbox sandbox;
    Opened opened(sandbox);
    testing::control<QCheckBox>(opened.dialog.get(), "chk1")->setChecked(true);
    testing::control<QComboBox>(opened.dialog.get(), "CboTo")->setCurrentText(pattern);
    opened.save();
    QCOMPARE(opened.written(), QStringList{file});
    QVERIFY(readAll(opened.out + QLatin1Char('/') + file).startsWith(signature));
    // A right signature can stand at the head of a broken file, so the file is loaded again and
    // its size compared.
    Picture back;
    QVERIFY(back.load(opened.out + QLatin1Char('/') + file));
    QCOMPARE(back.size(), QSize(64, 48));
}

// An empty message means that the name is accepted, and file is then the full name written. The
// extension is added to the name as typed and replaces no part of it, so "a.b" gives "a.b.bmp".
// Points are allowed, even two together; it is the separators that are refused, so "Trip..2004" is
// saved and "../../etc/x" is not.
void tst_frmSaveAs::nameRules_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");  // empty: saved
    QTest::addColumn<QString>("file");

    const QString blank = QString::fromLatin1(imaging::kBlankNameMessage);
    // The text expected for separators is taken from the rule itself, so rewording it breaks no
    // row. It must not be empty, as the test would read that as a name to be saved.
    const QString path = imaging::fileNameProblem(QStringLiteral("a/b"));
    QVERIFY(!path.isEmpty());
    QTest::newRow("empty") << "" << blank << "";
    QTest::newRow("blanks only are a name") << "   " << "" << "   .bmp";
    QTest::newRow("points inside") << "a.b" << "" << "a.b.bmp";
    QTest::newRow("slash") << "sub/name" << path << "";
    QTest::newRow("backslash") << "sub\\name" << path << "";
    QTest::newRow("two points together") << "Trip..2004" << "" << "Trip..2004.bmp";
    QTest::newRow("up and over") << "../../etc/x" << path << "";
}

void tst_frmSaveAs::nameRules()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, file);

    testing::Sandbox sandbox;
    Opened opened(sandbox);
    testing::control<QLineEdit>(opened.dialog.get(), "txtFname")->setText(name);
    opened.save();
    if (message.isEmpty()) {
        QCOMPARE(opened.written(), QStringList{file});
        QVERIFY(!opened.dialog->isVisible());
        QVERIFY(sandbox.prompts.messages().isEmpty());
    } else {
        QCOMPARE(sandbox.prompts.messages(), QStringList{message});
        QVERIFY(opened.written().isEmpty());
        QVERIFY(opened.dialog->isVisible());
        QVERIFY(sandbox.sound.played.isEmpty());
        // written() looks only inside the target folder; this shows that no file landed one level
        // up either.
        QVERIFY(QDir(sandbox.driveC()).entryList(QDir::Files).isEmpty());
    }
}

void tst_frmSaveAs::existingFileAsksBeforeReplacing_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("no keeps the file") << false;
    QTest::newRow("yes replaces it") << true;
}

void tst_frmSaveAs::existingFileAsksBeforeReplacing()
{
    QFETCH(bool, replace);
    testing::Sandbox sandbox;
    Opened opened(sandbox);
    const QString target = opened.out + QStringLiteral("/my.bmp");
    // The old content does not begin as a bitmap does, so reading the file back tells whether it
    // was replaced.
    QVERIFY(writeAll(target, "precious"));
    // Queued before the save, because the question is asked and answered during the click.
    sandbox.prompts.answers.enqueue(replace ? Answer::Yes : Answer::No);
    opened.save();
    QCOMPARE(sandbox.prompts.asked.size(), 1);
    QCOMPARE(sandbox.prompts.asked.first().buttons, platform::Prompts::Buttons::YesNo);
    QVERIFY(sandbox.prompts.asked.first().text.contains(target));
    if (replace) {
        QVERIFY(readAll(target).startsWith("BM"));
        QVERIFY(!opened.dialog->isVisible());
    } else {
        QCOMPARE(readAll(target), QByteArray("precious"));
        QVERIFY(opened.dialog->isVisible());
        QVERIFY(sandbox.sound.played.isEmpty());
    }
}

// Entry 0 is "*.*", which names no type to save as. The dialog has to say so once and stay open,
// without falling back to another type.
void tst_frmSaveAs::starPatternIsRefused()
{
    testing::Sandbox sandbox;
    Opened opened(sandbox);
    testing::control<QCheckBox>(opened.dialog.get(), "chk1")->setChecked(true);
    testing::control<QComboBox>(opened.dialog.get(), "CboTo")->setCurrentIndex(0);
    QCOMPARE(testing::control<QComboBox>(opened.dialog.get(), "CboTo")->currentText(), QStringLiteral("*.*"));
    opened.save();
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY(sandbox.prompts.messages().first().contains(QStringLiteral("*.*")));
    QVERIFY(opened.written().isEmpty());
    QVERIFY(opened.dialog->isVisible());
    QVERIFY(sandbox.sound.played.isEmpty());
}

// The failure column picks the branch that sets the case up, and inMessage is a piece of text the
// last message must contain. A new row needs a branch of its own: without one the save would go
// through as usual and the test would fail for want of a message.
void tst_frmSaveAs::failedSaveKeepsTheDialogOpen_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("inMessage");

    QTest::newRow("picture that cannot be read") << "garbage" << "bad.jpg";
    QTest::newRow("missing folder") << "missing folder" << "does not exist";
    QTest::newRow("no folder") << "no folder" << "Location";
    QTest::newRow("target is a folder") << "target is a folder" << "my.bmp";
    QTest::newRow("too large for the type") << "too wide" << "WPG";
}

void tst_frmSaveAs::failedSaveKeepsTheDialogOpen()
{
    QFETCH(QString, failure);
    QFETCH(QString, inMessage);

    testing::Sandbox sandbox;
    Opened opened(sandbox);
    imaging::frmSaveAs &d = *opened.dialog;
    if (failure == "garbage") {
        d.setPictureFile(opened.pictures + QStringLiteral("/bad.jpg"));
        QVERIFY(writeAll(d.pictureFile(), "this is not a picture"));
        d.Form_Activate();
        // Named by hand after the failed load, so that a blank name cannot be what stops the save.
        testing::control<QLineEdit>(&d, "txtFname")->setText(QStringLiteral("my"));
    } else if (failure == "missing folder") {
        testing::control<ui::BrowseFolder>(&d, "BrowseFolder1")->setText(opened.out + QStringLiteral("/gone"));
    } else if (failure == "no folder") {
        testing::control<ui::BrowseFolder>(&d, "BrowseFolder1")->setText(QString());
    } else if (failure == "target is a folder") {
        // written() lists folders as well and would find this one, which is why the last check
        // leaves this case out. The Yes below is for the question about replacing my.bmp.
        QVERIFY(QDir().mkpath(opened.out + QStringLiteral("/my.bmp")));
        sandbox.prompts.answers.enqueue(Answer::Yes);
    } else if (failure == "too wide") {
        const QString wide = opened.pictures + QStringLiteral("/wide.png");
        // 70000 pixels is more than a 16-bit width can hold (65535 at most). PNG keeps its sizes
        // in 32 bits, so the picture can be written and loaded, and the refusal comes from the
        // type chosen for saving.
        QVERIFY(Picture::fromImage(colourful(70000, 1)).save(wide, imaging::SaveType::PNG));
        d.setPictureFile(wide);
        d.Form_Activate();
        testing::control<QCheckBox>(&d, "chk1")->setChecked(true);
        testing::control<QComboBox>(&d, "CboTo")->setCurrentText(QStringLiteral("*.WPG"));
    }
    opened.save();
    const QStringList messages = sandbox.prompts.messages();
    QVERIFY(!messages.isEmpty());
    // Only the last message is compared, so other messages may come before it.
    QVERIFY2(messages.last().contains(inMessage), qPrintable(messages.last()));
    QVERIFY(d.isVisible());
    // result() is 0 for a rejected dialog and for one that has not finished, so it is the check of
    // isVisible() that tells the two apart.
    QCOMPARE(d.result(), 0);
    QVERIFY(sandbox.sound.played.isEmpty());
    QVERIFY(d.savedFile().isEmpty());
    if (failure != "target is a folder")
        QVERIFY(opened.written().isEmpty());
}

// Choosing an entry converts the picture held by the dialog at once, before any save, and Label1
// shows the bits per pixel chosen: 1, 24 or 4.
void tst_frmSaveAs::depthChoiceConvertsAtOnce()
{
    testing::Sandbox sandbox;
    Opened opened(sandbox);
    imaging::frmSaveAs &d = *opened.dialog;
    testing::control<QGroupBox>(&d, "FrmCompressed")->show();
    testing::control<QCheckBox>(&d, "chk2")->setChecked(true);
    // The entry is looked up by its text, so its place in the list does not matter. A text that is
    // not there gives -1, which selects nothing, and the checks below fail.
    testing::control<QComboBox>(&d, "Combo6")->setCurrentIndex(testing::control<QComboBox>(&d, "Combo6")->findText(QStringLiteral("Mono (2 Colors)")));
    QCOMPARE(testing::control<QLabel>(&d, "Label1")->text(), QStringLiteral("1"));
    QCOMPARE(d.picture().depth(), 1);

    // A second choice starts from the picture as loaded, so colour comes back.
    testing::control<QComboBox>(&d, "Combo6")->setCurrentIndex(testing::control<QComboBox>(&d, "Combo6")->findText(QStringLiteral("Large (24K Colors)")));
    QCOMPARE(testing::control<QLabel>(&d, "Label1")->text(), QStringLiteral("24"));
    QCOMPARE(d.picture().depth(), 24);
    // Here colourful() painted red 239 and blue 128, give or take the JPEG loss. Converted from
    // the two-colour picture, the pixel would be black or white, with red equal to blue, so a
    // difference shows that the colours came back.
    const QRgb c = d.picture().toImage().pixel(60, 5);
    QVERIFY(qRed(c) != qBlue(c));

    testing::control<QComboBox>(&d, "Combo6")->setCurrentIndex(testing::control<QComboBox>(&d, "Combo6")->findText(QStringLiteral("Small (16 Colors)")));
    QCOMPARE(testing::control<QLabel>(&d, "Label1")->text(), QStringLiteral("4"));
    opened.save();
    Picture back;
    QVERIFY(back.load(opened.out + QStringLiteral("/my.bmp")));
    // The depth is read from the saved file, so the conversion has to reach the disk and not just
    // the dialog.
    QCOMPARE(back.depth(), 4);
}

// Each option reduces the picture as loaded and not as last reduced. SSOption3 takes 64 x 48 to a
// quarter, 16 x 12; SSOption2 then gives half of the loaded size, 32 x 24, where halving the
// reduced picture would give 8 x 6.
void tst_frmSaveAs::sizeOptionReducesThePicture()
{
    testing::Sandbox sandbox;
    Opened opened(sandbox);
    imaging::frmSaveAs &d = *opened.dialog;
    testing::control<QGroupBox>(&d, "FrmCompressed")->show();
    // Ticking chk3 enables the size buttons, and click() does nothing on a disabled button.
    testing::control<QCheckBox>(&d, "chk3")->setChecked(true);
    testing::control<QRadioButton>(&d, "SSOption3")->click();
    QCOMPARE(d.picture().size(), QSize(16, 12));
    testing::control<QRadioButton>(&d, "SSOption2")->click();
    QCOMPARE(d.picture().size(), QSize(32, 24));
    opened.save();
    Picture back;
    QVERIFY(back.load(opened.out + QStringLiteral("/my.bmp")));
    QCOMPARE(back.size(), QSize(32, 24));
}

// The name and the type are changed first, so that there are choices to throw away. Exactly one
// sound, Cancel.wav, shows that the sound of a save was not played as well.
void tst_frmSaveAs::cancelWritesNothing()
{
    testing::Sandbox sandbox;
    Opened opened(sandbox);
    testing::control<QLineEdit>(opened.dialog.get(), "txtFname")->setText(QStringLiteral("changed"));
    testing::control<QCheckBox>(opened.dialog.get(), "chk1")->setChecked(true);
    testing::control<QComboBox>(opened.dialog.get(), "CboTo")->setCurrentText(QStringLiteral("*.PNG"));
    testing::control<QPushButton>(opened.dialog.get(), "cmdCancel")->click();
    QVERIFY(!opened.dialog->isVisible());
    QCOMPARE(opened.dialog->result(), int(QDialog::Rejected));
    QVERIFY(opened.written().isEmpty());
    QCOMPARE(sandbox.sound.played.size(), 1);
    QVERIFY(playedEnding(sandbox, QStringLiteral("Cancel.wav")));
}

// QTEST_MAIN supplies main() with the application object that widgets need. The moc file is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_frmSaveAs)
#include "tst_frmSaveAs.moc"
