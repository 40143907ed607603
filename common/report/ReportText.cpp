/*
 * Measures text, rich documents and pictures with the twip as the unit. Plain text goes through
 * twipsFont, whose pixel size is the font's size in twips; rich text gets the same unit from the
 * paint device its layout measures on. Pictures are sized from their own resolution and then
 * placed in their box.
 */
#include "common/report/ReportText.h"

#include "common/report/ReportLayout.h"
#include "common/richtext/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

constexpr int kTwipsPerInch = 1440;
constexpr int kTwipsPerPoint = 20;

}  // namespace

qreal pointSizeOf(const QFont &font)
{
    // Qt answers -1 for the point size of a font set in pixels; 16 pixels then count as 12 points.
    return font.pointSizeF() > 0 ? font.pointSizeF() : std::max(1, font.pixelSize()) * 0.75;
}

QFont twipsFont(const QFont &font)
{
    QFont f(font);
    // A 10 point font becomes 200 pixels high, one pixel to the twip.
    f.setPixelSize(std::max(1, qRound(pointSizeOf(font) * kTwipsPerPoint)));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

BrokenText breakText(const QString &text, const QFont &font, int width, bool wrap)
{
    BrokenText out;
    const QFont f = twipsFont(font);
    out.lineHeight = int(std::ceil(QFontMetricsF(f).lineSpacing()));

    QString normal = text;
    // The pair must go first: replacing the lone returns before it would turn one line end into
    // two.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = normal.split(QLatin1Char('\n'));
    for (const QString &paragraph : paragraphs) {
        // An empty paragraph keeps its place as an empty line, so empty text still gives one line.
        if (!wrap || paragraph.isEmpty() || width <= 0) {
            out.lines << paragraph;
            continue;
        }
        QTextLayout layout(paragraph, f);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width decides how much text the line takes, so it must be set before the line's
            // start and length are read.
            line.setLineWidth(width);
            QString part = paragraph.mid(line.textStart(), line.textLength());
            // The blanks where a line was broken do not belong to either line.
            while (!part.isEmpty() && part.back().isSpace())
                part.chop(1);
            out.lines << part;
        }
        layout.endLayout();
    }
    return out;
}

QPaintDevice *twipsDevice()
{
    // Layouts keep the bare pointer to their device, so the one image is static and outlives the
    // documents.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMeter = qRound(kTwipsPerInch / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

std::shared_ptr<QTextDocument> richDocument(const QVariant &content, const QFont &defaultFont, int width)
{
    auto doc = std::make_shared<QTextDocument>();
    // The device and the font are set before the content, so that the text is measured in twips;
    // Qt's default margin would shift it within its box.
    doc->documentLayout()->setPaintDevice(twipsDevice());
    doc->setDocumentMargin(0);
    doc->setDefaultFont(defaultFont);
    // A blob column gives the RTF's own bytes. RTF held as text stands for its bytes
    // one character each (as a file read as Latin-1 comes), unless it holds
    // characters beyond them.
    const bool isBytes = content.typeId() == QMetaType::QByteArray;
    const QString text = isBytes ? QString::fromUtf8(content.toByteArray()) : content.toString();
    // Latin-1 has no place for characters above 0xFF and would lose them, so such text is passed
    // on as UTF-8.
    const bool oneByteEach = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
    const QByteArray bytes = isBytes ? content.toByteArray() : oneByteEach ? text.toLatin1() : text.toUtf8();
    richtext::RtfReader reader;
    // When the reader fails, the HTML or plain text set below replaces whatever it had put into
    // the document.
    const bool readAsRtf = richtext::looksLikeRtf(bytes) && reader.read(bytes, doc.get());
    if (!readAsRtf && Qt::mightBeRichText(text))
        doc->setHtml(text);
    else if (!readAsRtf)
        doc->setPlainText(text);
    // Qt takes a width of -1 as no limit, hence at least 1.
    doc->setTextWidth(std::max(1, width));
    return doc;
}

QList<int> lineBottoms(QTextDocument &document)
{
    QList<int> out;
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QRectF blockRect = layout->blockBoundingRect(block);
        const QTextLayout *lines = block.layout();
        if (!lines)
            continue;
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            // Lines are placed relative to their block. Rounding up keeps a cut from shaving the
            // line: 959.7 becomes 960.
            out << int(std::ceil(blockRect.top() + line.y() + line.height()));
        }
    }
    // Table cells side by side come one after the other in the document, so their lines are not
    // yet in order of height.
    std::sort(out.begin(), out.end());
    return out;
}

QSizeF naturalSizeTwips(const QImage &image)
{
    // A picture 600 pixels wide at 300 dpi gets 4.8 twips a pixel, 2880 in all, or two inches.
    const auto perPixel = [](int dotsPerMeter) {
        // Files keep their resolution in dots per metre; 96 dpi comes back as 96.012.
        const int dpi = qRound(dotsPerMeter * 0.0254);
        return dpi >= 1 ? qreal(kTwipsPerInch) / dpi : 15.0;
    };
    return QSizeF(image.width() * perPixel(image.dotsPerMeterX()), image.height() * perPixel(image.dotsPerMeterY()));
}

QSize printedPixels(const QSize &twips)
{
    constexpr int kPrintedDpi = 300;
    // Multiplying first matters in whole numbers, as 300 / 1440 alone is 0. A box of 1440 by 720
    // gives 300 by 150 pixels.
    return QSize(qMax(1, twips.width() * kPrintedDpi / kTwipsPerInch), qMax(1, twips.height() * kPrintedDpi / kTwipsPerInch));
}

QRectF pictureTarget(const QRect &box, const QImage &image, int sizeMode, Qt::Alignment alignment)
{
    const QRectF area(box);
    if (image.isNull() || static_cast<SizeMode>(sizeMode) == SizeMode::Stretch)
        return area;
    QSizeF size = naturalSizeTwips(image);
    // A picture of 1500 by 500 in a box of 3000 by 2000 grows to 3000 by 1000.
    if (static_cast<SizeMode>(sizeMode) == SizeMode::Zoom && size.width() > 0 && size.height() > 0)
        size.scale(area.size(), Qt::KeepAspectRatio);
    // Centred unless the alignment says otherwise; a picture 1400 wide in a box of 1000 starts 200
    // left of it.
    qreal x = area.left() + (area.width() - size.width()) / 2;
    qreal y = area.top() + (area.height() - size.height()) / 2;
    if (alignment & Qt::AlignLeft)
        x = area.left();
    else if (alignment & Qt::AlignRight)
        x = area.left() + area.width() - size.width();
    if (alignment & Qt::AlignTop)
        y = area.top();
    else if (alignment & Qt::AlignBottom)
        y = area.top() + area.height() - size.height();
    return QRectF(QPointF(x, y), size);
}

}  // namespace report
