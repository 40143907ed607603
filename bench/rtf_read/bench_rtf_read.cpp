// bench rtf_read: a 1 MB document of the kind converters write, where every list item
// is a list of its own (thousands of Word 97 lists, and old-style bullets) between
// plain paragraphs, read by our RTF reader; against putting the same paragraphs and
// lists into a document with a text cursor, the least work that makes the same document.
#include "benchutils.h"

#include "common/richtext/RtfReader.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <cstdio>

namespace {

constexpr int kLists = 12000;

QByteArray makeDocument()
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fcharset2 Symbol;}}\n"
                     "{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}"
                     "\\listid1}}\n{\\*\\listoverridetable";
    for (int i = 1; i <= kLists; ++i)
        rtf += "{\\listoverride\\listid1\\ls" + QByteArray::number(i) + "}";
    rtf += "}\n";
    for (int i = 1; rtf.size() < 1024 * 1024; i = i % kLists + 1) {
        const QByteArray n = QByteArray::number(i);
        rtf += "\\pard\\ls" + n + "\\ilvl0 {\\listtext 1.\\tab}Item " + n + "\\par\n"
            + "\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'b7}}\\li720 bullet\\par\n"
            + "\\pard Plain {\\b bold} text.\\par\n";
    }
    return rtf + "}";
}

}  // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QByteArray rtf = makeDocument();

    int paragraphs = 0;
    const double ours = bestOfMs(3, [&] {
        QTextDocument doc;
        richtext::RtfReader().read(rtf, &doc);
        paragraphs = doc.blockCount();
    });
    const int items = paragraphs / 3;

    const double floor = bestOfMs(3, [&] {
        QTextDocument doc;
        QTextCursor cursor(&doc);
        cursor.beginEditBlock();
        QTextListFormat numbers;
        numbers.setStyle(QTextListFormat::ListDecimal);
        QTextListFormat bullets;
        bullets.setStyle(QTextListFormat::ListDisc);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        for (int i = 0; i < items; ++i) {
            if (i > 0)
                cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
            cursor.insertText(QStringLiteral("Item %1").arg(i % kLists + 1));
            cursor.createList(numbers);
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
            cursor.insertText(QStringLiteral("bullet"));
            cursor.createList(bullets);
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
            cursor.insertText(QStringLiteral("Plain "));
            cursor.insertText(QStringLiteral("bold"), bold);
            cursor.insertText(QStringLiteral(" text."), QTextCharFormat());
        }
        cursor.endEditBlock();
    });
    if (items * 3 != paragraphs || paragraphs < 3000) {
        std::fprintf(stderr, "bench rtf_read: the document read has %d paragraphs\n", paragraphs);
        return 1;
    }
    reportBench(QStringLiteral("rtf_read"), ours, floor, 2.5);
    return 0;
}
