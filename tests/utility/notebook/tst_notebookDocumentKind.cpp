// How the notebook shows a document by its type and its file's name, and which tools
// fit it: the rules, without the window.
#include "utility/notebook/documentKind.h"

#include <QTest>

using utility::DocumentView;

// Makes the enum usable as a QVariant type, which addColumn<DocumentView> and QFETCH need to carry
// it through a table. The macro specialises a template, so it has to stay at global scope with the
// qualified name.
Q_DECLARE_METATYPE(utility::DocumentView)

class tst_notebookDocumentKind : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the slot with the _data suffix first and then calls the plain one once per row
    // it added. The pairing goes by name alone, so a test and its table have to be renamed
    // together.
    void extensionOfTheFileName_data();
    void extensionOfTheFileName();
    void viewByTypeAndFile_data();
    void viewByTypeAndFile();
    void toolsByType_data();
    void toolsByType();
};

void tst_notebookDocumentKind::extensionOfTheFileName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("has");
    QTest::newRow("own extension") << "/home/a/Plan.rtf" << "rtf" << true;
    QTest::newRow("any case") << "/home/a/Plan.RtF" << "rtf" << true;
    QTest::newRow("last of several") << "/home/a/Plan.v2.rtf" << "rtf" << true;
    QTest::newRow("an earlier one is not it") << "/home/a/Plan.rtf.bak" << "rtf" << false;
    QTest::newRow("letters without a dot") << "/home/a/myrtf" << "rtf" << false;
    // The last dot of the whole path is in the folder here, so a search that did not keep to the
    // file's name would take "rtf/Plan" for an extension.
    QTest::newRow("dot in a folder's name") << "/home/a.rtf/Plan" << "rtf" << false;
    QTest::newRow("stored backslash path") << "C:\\Notes\\Plan.ovs" << "ovs" << true;
    QTest::newRow("longer extension") << "/home/a/Plan.rtfx" << "rtf" << false;
}

void tst_notebookDocumentKind::extensionOfTheFileName()
{
    QFETCH(QString, path);
    QFETCH(QString, extension);
    QFETCH(bool, has);
    // QLatin1String only points at the bytes of the temporary QByteArray, which lives until this
    // statement ends. Moving the QLatin1String into a variable of its own would leave it pointing
    // at freed memory.
    QCOMPARE(utility::hasExtension(path, QLatin1String(extension.toLatin1())), has);
}

void tst_notebookDocumentKind::viewByTypeAndFile_data()
{
    QTest::addColumn<QString>("docType");
    QTest::addColumn<QString>("path");
    QTest::addColumn<DocumentView>("view");
    QTest::newRow("note") << "Notes" << "/n/Plan.rtf" << DocumentView::Text;
    QTest::newRow("note in capitals") << "Notes" << "/n/PLAN.RTF" << DocumentView::Text;
    QTest::newRow("note of plain text") << "Notes" << "/n/shop.txt" << DocumentView::File;
    // Without an extension the type decides: Notes, Letters and Quick Notes count as text, while
    // Prs Records and Audio give File.
    QTest::newRow("note saved without an extension") << "Notes" << "/n/Plan" << DocumentView::Text;
    QTest::newRow("note without one in a dotted folder") << "Notes" << "/n/my.notes/Plan" << DocumentView::Text;
    QTest::newRow("letter") << "Letters" << "/n/Dear.rtf" << DocumentView::Text;
    QTest::newRow("letter without an extension") << "Letters" << "/n/Dear" << DocumentView::Text;
    QTest::newRow("quick note without an extension") << "Quick Notes" << "/n/Milk" << DocumentView::Text;
    QTest::newRow("types compared with case") << "notes" << "/n/Plan" << DocumentView::File;
    QTest::newRow("records page") << "Prs Records" << "/n/Page.rtf" << DocumentView::Text;
    QTest::newRow("records page without an extension") << "Prs Records" << "/n/Page" << DocumentView::File;
    QTest::newRow("linked rich text") << "" << "/n/Plan.rtf" << DocumentView::Text;
    // A linked document may be any file: without an extension nothing says it is text.
    QTest::newRow("linked without an extension") << "" << "/n/README" << DocumentView::File;
    QTest::newRow("picture") << "Picture" << "/n/scan.png" << DocumentView::Picture;
    QTest::newRow("picture whatever its name") << "Picture" << "/n/scan" << DocumentView::Picture;
    // An rtf extension outranks the type, so this is Text although a picture is otherwise shown as
    // Picture whatever its name. List and Multimedia give way to rtf in the same manner.
    QTest::newRow("rich text of a picture") << "Picture" << "/n/scan.rtf" << DocumentView::Text;
    QTest::newRow("list") << "List" << "/n/groceries.ovs" << DocumentView::List;
    QTest::newRow("list whatever its name") << "List" << "/n/groceries.txt" << DocumentView::List;
    QTest::newRow("rich text of a list") << "List" << "/n/groceries.rtf" << DocumentView::Text;
    // An ovs file is a List only under the List type; under Notes it gives None, not the File that
    // txt and pdf give.
    QTest::newRow("list file of a note") << "Notes" << "/n/groceries.ovs" << DocumentView::None;
    QTest::newRow("multimedia") << "Multimedia" << "/n/clip.mp3" << DocumentView::File;
    QTest::newRow("multimedia of rich text") << "Multimedia" << "/n/clip.rtf" << DocumentView::Text;
    QTest::newRow("sound") << "Audio" << "/n/song.mp3" << DocumentView::File;
    QTest::newRow("sound without an extension") << "Audio" << "/n/song" << DocumentView::File;
    QTest::newRow("pdf") << "Notes" << "/n/Bill.pdf" << DocumentView::File;
}

void tst_notebookDocumentKind::viewByTypeAndFile()
{
    QFETCH(QString, docType);
    QFETCH(QString, path);
    QFETCH(DocumentView, view);
    QCOMPARE(utility::documentView(docType, path), view);
}

void tst_notebookDocumentKind::toolsByType_data()
{
    QTest::addColumn<QString>("docType");
    // editText (New enabled, EditDoc-Full shown), editPicture, editList, sideEdit,
    // sidePicture, linkedPicture: those that are on.
    QTest::addColumn<QString>("tools");
    // The names follow the order of the table in toolsByType, because the flags that are on are
    // joined and compared as one string.
    QTest::newRow("note") << "Notes" << "editText,sideEdit";
    QTest::newRow("picture") << "Picture" << "editPicture,sideEdit,sidePicture";
    QTest::newRow("multimedia") << "Multimedia" << "editText,sidePicture,linkedPicture";
    QTest::newRow("list") << "List" << "editList,sideEdit";
    QTest::newRow("sound") << "Audio" << "";
    QTest::newRow("letter") << "Letters" << "editText";
    QTest::newRow("quick note") << "Quick Notes" << "editText";
    QTest::newRow("records page") << "Prs Records" << "editText";
    QTest::newRow("linked, no type") << "" << "editText";
    // Types are compared with case, so this gets none of the picture tools and ends up with
    // editText alone, as Letters and Quick Notes do.
    QTest::newRow("type in another case") << "picture" << "editText";
}

void tst_notebookDocumentKind::toolsByType()
{
    QFETCH(QString, docType);
    QFETCH(QString, tools);
    const utility::DocumentTools t = utility::documentTools(docType);
    QStringList on;
    // Gives the flags names so that a failure prints the tools and not a row of booleans. A flag
    // added to DocumentTools goes untested until it is listed here, and its place here fixes its
    // place in the expected strings.
    const std::pair<const char *, bool> named[] = {
        {"editText", t.editText}, {"editPicture", t.editPicture}, {"editList", t.editList},
        {"sideEdit", t.sideEdit}, {"sidePicture", t.sidePicture}, {"linkedPicture", t.linkedPicture},
    };
    for (const auto &[name, value] : named)
        if (value)
            on << QLatin1String(name);
    QCOMPARE(on.join(QLatin1Char(',')), tools);
}

// The rules need no widgets, so a main with a QCoreApplication is enough and the test runs without
// a display.
QTEST_GUILESS_MAIN(tst_notebookDocumentKind)
#include "tst_notebookDocumentKind.moc"
