/*
 * Builds the printed report of one document: its contents in a large box, and below it a row of
 * captions with the values from its register row. PrintSingle looks the row up by path and passes
 * its DocType to contentControl, which picks the form of the contents: rich text, picture, plain
 * text turned into rich text, or a label naming the file. The layout is returned complete even
 * when there is no path, no row or no readable file. Nothing is printed or written here.
 */
#include "PrintSingle.h"

#include "documentKind.h"
#include "notesRegister.h"
#include "plainText.h"

#include "common/db/Recordset.h"
#include "common/imaging/Picture.h"
#include "common/imaging/ShownPicture.h"
#include "common/report/ReportText.h"
#include "common/richtext/RtfReader.h"
#include "common/richtext/RtfWriter.h"
#include "common/text/PathNames.h"
#include "platform/FileTypes.h"
#include "platform/KeptFiles.h"

#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QTextDocument>

namespace utility {

namespace {

// What the content box holds: the document as it prints; what the view reads in the text
// box prints as rich text.
report::Control contentControl(const QString &path, const QString &docType)
{
    const QRect box(0, 630, 10080, 8010);
    // A folder or a missing file counts as unreadable from the start. readFile gets the same flag
    // to report through, with a limit of 16 MiB, so the branches below test it again after the
    // reading.
    bool readable = !path.isEmpty() && QFileInfo(path).isFile();
    const QByteArray data = readable ? platform::readFile(path, 16 * 1024 * 1024, &readable) : QByteArray();
    if (readable && documentView(docType, path) == DocumentView::Text)
        // One character per byte: the report reads the RTF's own bytes back.
        return report::Control::richText(QStringLiteral("Rtf1"), box, QString::fromLatin1(data));
    if (readable) {
        const QRect pictureBox(0, 630, 9900, 8010);
        // The extension is lower-cased before the comparison, so "PHOTO.JPG" counts as "jpg". A
        // picture that cannot be decoded is not returned as an empty box but goes on to the tests
        // below.
        if (imaging::pictureExtensions().contains(text::GetExtension(text::GetFileName(path)).toLower())) {
            const QImage image = imaging::loadShown(path, report::printedPixels(pictureBox.size())).image;
            if (!image.isNull())
                return report::Control::picture(QStringLiteral("OLE1"), pictureBox, image);
        }
        // Text as the document box tells it: a PDF or another file whose bytes happen to
        // be letters is no text to print. Text travels as rich text, which goes on over
        // further pages.
        if (platform::fileTypeName(path).contains(QLatin1String("Text"))) {
            // The document is a go-between: the decoded text is set in it and written out as RTF.
            // The same font is handed to the control, so both agree on it.
            QTextDocument text;
            text.setDefaultFont(report::font(QStringLiteral("Arial"), 10));
            text.setPlainText(readPlainText(data).text);
            report::Control shown = report::Control::richText(QStringLiteral("OLE1"), QRect(0, 630, 9900, 8010),
                                                              QString::fromLatin1(richtext::RtfWriter::write(text)),
                                                              text.defaultFont());
            return shown;
        }
    }
    // A file that cannot print here is named with its type.
    const QString shown = path.isEmpty() ? QString()
                                         : QStringLiteral("%1\n%2").arg(QFileInfo(path).fileName(),
                                                                        platform::fileTypeName(path));
    return report::Control::label(QStringLiteral("OLE1"), QRect(0, 630, 9900, 8010), shown,
                                  report::font(QStringLiteral("Arial"), 10));
}

}  // namespace

// An empty path skips the lookup. Without a row the document type is empty and the entries print
// their design texts.
report::ReportLayout PrintSingle(const QString &path, const QSqlDatabase &db)
{
    const auto row = path.isEmpty() ? std::nullopt : rowByPath(db, path);
    report::ReportLayout layout;
    layout.title = QStringLiteral("Print Single");
    layout.reportHeader.height = 900;
    layout.reportHeader.controls = {
        report::Control::label(QStringLiteral("Label10"), {0, 0, 2610, 270}, QStringLiteral("Olvane Utility"),
                               report::font(QStringLiteral("Times New Roman"), 12, true)),
        report::Control::label(QStringLiteral("Label16"), {0, 360, 2880, 540}, QStringLiteral("Notebook"),
                               report::font(QStringLiteral("Times New Roman"), 20, true)),
    };
    layout.pageHeader.height = 75;
    layout.pageFooter.height = 360;
    layout.reportFooter.height = 360;
    // Reaches past the last line of entries, which starts at 9360 and is 270 high, so ends at
    // 9630.
    layout.detail.height = 9735;
    // Content longer than its box goes on over further pages, the entry after it.
    layout.detail.canGrow = true;
    layout.detail.controls = {
        report::Control::label(QStringLiteral("Label23"), {0, 90, 2970, 360}, QStringLiteral("DOCUMENT CONTENTS"),
                               report::font(QStringLiteral("Arial"), 12, true)),
        report::Control::lineControl(QStringLiteral("Line5"), QLine(0, 540, 10080, 540)),
        contentControl(path, row ? row->value(QStringLiteral("DocType")).toString() : QString()),
    };
    // label names the caption's control, caption is the printed heading and field the register
    // column. designText is printed in place of a value when there is no register row.
    struct Entry {
        const char *label;
        const char *caption;
        const char *field;
        const char *designText;
        int left;
        int width;
    };
    // Each left is the previous left plus its width, as in 1350 + 1530 = 2880, and the last entry
    // ends at 8820 + 1260 = 10080, the length of the rule above the contents. A changed width
    // moves every entry after it.
    static const Entry entries[] = {
        {"Label17", "Date", "Date", "Date", 0, 1350},
        {"Label18", "Type", "Type", "Type", 1350, 1530},
        {"Label19", "Category", "Category1", "Category1", 2880, 1440},
        {"Label20", "Document Name", "DocumentName", "DocumentName", 4320, 2160},
        {"Label21", "S.No.", "SerialNo", "SerialNo", 6480, 630},
        {"Label24", "Version", "Version", "Version", 7110, 810},
        {"Label25", "Author", "Author", "Author", 7920, 900},
        {"Label26", "Progress", "Progress", "Progress", 8820, 1260},
    };
    const QFont small = report::font(QStringLiteral("Arial"), 9);
    int number = 1;
    for (const Entry &e : entries) {
        layout.detail.controls << report::Control::label(QLatin1String(e.label), {e.left, 9090, e.width, 270},
                                                         QLatin1String(e.caption), small);
        // The design text stands only while there is no row. A row whose field is null prints a
        // blank instead.
        QString value = QLatin1String(e.designText);
        if (row) {
            const QVariant v = row->value(QLatin1String(e.field));
            // The date is printed in the short form of the default locale, and a stored value that
            // gives no valid date prints as a blank.
            if (QLatin1String(e.field) == QLatin1String("Date")) {
                const QDate date = storedDate(v);
                value = date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString();
            } else {
                value = v.isNull() ? QString() : v.toString();
            }
        }
        // The value controls are numbered in the order of the table, Field1 for the date to Field8
        // for the progress, so reordering the entries renames them.
        layout.detail.controls << report::Control::label(QStringLiteral("Field%1").arg(number++),
                                                         {e.left, 9360, e.width, 270}, value, small);
    }
    return layout;
}

}  // namespace utility
