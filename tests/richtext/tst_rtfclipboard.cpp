/*
 * Tests both directions of the clipboard code: a selection turned into QMimeData, and QMimeData
 * inserted at a cursor. The copy test selects characters 6 to 10 of a filled document, which is
 * the bold word. The paste test writes that same selection as RTF, offers it under the type named
 * by its data row and replaces a letter of a second document.
 */
#include "common/richtext/RtfClipboard.h"
#include "common/richtext/RtfWriter.h"

#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace {

// "plain bold plain" with the middle word in bold.
void fill(QTextDocument &doc)
{
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("plain "));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("bold"), bold);
    // The empty format is passed because insertText without one would go on in bold.
    cursor.insertText(QStringLiteral(" plain"), QTextCharFormat());
}

// QTextCursor::charFormat describes the character before the cursor, hence the step of one:
// position 2 in "xbold" is the "o", read from cursor position 3.
bool boldAt(QTextDocument &doc, int position)
{
    QTextCursor cursor(&doc);
    cursor.setPosition(position + 1);
    return cursor.charFormat().fontWeight() >= QFont::Bold;
}

}  // namespace

class tst_rtfclipboard : public QObject {
    Q_OBJECT

private slots:
    void selectionGoesAsRtfAndText();
    void nothingSelectedGivesNothing();
    void pasteTakesRtfFirst_data();
    void pasteTakesRtfFirst();
    void emptyDataPastesNothing();
};

void tst_rtfclipboard::selectionGoesAsRtfAndText()
{
    QTextDocument doc;
    fill(doc);
    QTextCursor cursor(&doc);
    cursor.setPosition(6);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    // The caller owns the returned object, so the unique_ptr deletes it.
    std::unique_ptr<QMimeData> data(richtext::selectionMimeData(cursor));
    QVERIFY(data);
    QCOMPARE(data->text(), QStringLiteral("bold"));
    QVERIFY(data->data(QStringLiteral("text/rtf")).startsWith("{\\rtf"));
    QCOMPARE(data->data(QStringLiteral("application/rtf")), data->data(QStringLiteral("text/rtf")));
}

void tst_rtfclipboard::nothingSelectedGivesNothing()
{
    QTextDocument doc;
    fill(doc);
    QVERIFY(!richtext::selectionMimeData(QTextCursor(&doc)));
}

void tst_rtfclipboard::pasteTakesRtfFirst_data()
{
    QTest::addColumn<QString>("type");   // where the RTF travels; empty: none
    QTest::addColumn<QString>("text");   // the plain text beside it
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("bold");
    QTest::newRow("rtf of a word processor") << "text/rtf" << "other" << "xbold" << true;
    QTest::newRow("rtf by its other name") << "text/richtext" << "" << "xbold" << true;
    QTest::newRow("rtf source as text") << "" << "@rtf" << "xbold" << true;
    QTest::newRow("plain text") << "" << "{not rtf}" << "x{not rtf}" << false;
}

void tst_rtfclipboard::pasteTakesRtfFirst()
{
    QFETCH(QString, type);
    QFETCH(QString, text);
    QFETCH(QString, result);
    QFETCH(bool, bold);
    QTextDocument source;
    fill(source);
    QTextCursor selection(&source);
    selection.setPosition(6);
    selection.setPosition(10, QTextCursor::KeepAnchor);
    const QByteArray rtf = richtext::RtfWriter::writeSelection(selection);
    QMimeData data;
    if (!type.isEmpty())
        data.setData(type, rtf);
    // "@rtf" stands for the RTF source itself, so that row offers the markup as plain text alone.
    data.setText(text == QLatin1String("@rtf") ? QString::fromLatin1(rtf) : text);

    QTextDocument target;
    target.setPlainText(QStringLiteral("xy"));
    QTextCursor cursor(&target);
    cursor.setPosition(1);
    // Selects the "y", so the paste has to replace it: "xy" becomes "xbold".
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    QVERIFY(richtext::pasteMimeData(&data, cursor));
    QCOMPARE(target.toPlainText(), result);
    QCOMPARE(boldAt(target, 2), bold);
}

void tst_rtfclipboard::emptyDataPastesNothing()
{
    QTextDocument target;
    target.setPlainText(QStringLiteral("xy"));
    QTextCursor cursor(&target);
    QMimeData empty;
    QVERIFY(!richtext::pasteMimeData(&empty, cursor));
    // A null pointer is refused like empty data, and neither call may touch the document.
    QVERIFY(!richtext::pasteMimeData(nullptr, cursor));
    QCOMPARE(target.toPlainText(), QStringLiteral("xy"));
}

QTEST_MAIN(tst_rtfclipboard)
#include "tst_rtfclipboard.moc"
