/*
 * Works out the paint window's results from plain values and images, without touching a widget.
 * The functions stand alone and keep no state between calls, apart from one constant table of file
 * types that the Save As functions share. The ribbon does hold state: start sets its colours and
 * gathers all points at the press, and each moveTo then carries the chain on from where the last
 * one left it, so start has to come first. moveTo draws nothing itself but returns the segments
 * for the caller to draw.
 */
#include "PaintRules.h"

#include "common/imaging/SaveAsRules.h"
#include "common/text/NumberFormat.h"

#include <QFileInfo>
#include <QList>
#include <algorithm>
#include <cmath>

namespace pictures {

namespace {

// The full colour of a hue in degrees, as channel shares 0 to 1.
std::array<double, 3> hueColor(double hue)
{
    // Brings 360 back to 0, so the sector runs from 0 to 5. Within a sector one channel is full,
    // one is zero and one slides with f: hue 90 is sector 1 with f = 0.5, giving (0.5, 1, 0).
    hue = std::fmod(hue, 360.0);
    const int sector = int(hue / 60.0);
    const double f = hue / 60.0 - sector;
    switch (sector) {
    case 0: return {1, f, 0};
    case 1: return {1 - f, 1, 0};
    case 2: return {0, 1, f};
    case 3: return {0, 1 - f, 1};
    case 4: return {f, 0, 1};
    default: return {1, 0, 1 - f};
    }
}

// Whole-number rounding as the lists and the ribbon use it: halves to the even number.
int roundEven(double v)
{
    return int(std::nearbyint(v));
}

}  // namespace

QImage paletteField()
{
    QImage field(kPaletteWidth, kPaletteHeight, QImage::Format_RGB32);
    for (int y = 0; y < kPaletteHeight; ++y) {
        // The first row is hue 360, which wraps to red; row 32 is 300 (magenta), row 96 is 180
        // (cyan) and the last row, 192, is 0, red again.
        const auto hue = hueColor(360.0 - 360.0 * y / (kPaletteHeight - 1));
        auto *line = reinterpret_cast<QRgb *>(field.scanLine(y));
        for (int x = 0; x < kPaletteWidth; ++x) {
            const double t = double(x) / (kPaletteWidth - 1);
            std::array<int, 3> c{};
            for (int k = 0; k < 3; ++k) {
                // White to the hue over the left half, the hue to black over the right.
                const double share = t <= 0.5 ? 1.0 + (hue[size_t(k)] - 1.0) * (t / 0.5)
                                              : hue[size_t(k)] * (1.0 - (t - 0.5) / 0.5);
                c[size_t(k)] = qRound(share * 255.0);
            }
            line[x] = qRgb(c[0], c[1], c[2]);
        }
    }
    return field;
}

bool hasTransparency(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return false;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        if (std::any_of(line, line + argb.width(), [](QRgb p) { return qAlpha(p) != 255; }))
            return true;
    }
    return false;
}

void floodFill(QImage &image, const QPoint &at, const QColor &color)
{
    if (!image.rect().contains(at))
        return;
    // The fill compares raw 32-bit pixels with the value from pixel(), which is not premultiplied,
    // so other formats are converted first. The caller's image keeps the new format.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const QRgb target = image.pixel(at);
    const QRgb fill = image.format() == QImage::Format_RGB32 ? (color.rgb() | 0xFF000000u) : color.rgba();
    // Without this, filled pixels would still match the target and be seeded again without end.
    if (target == fill)
        return;
    // Spans of the row, filled left and right from a seed, seeding the rows above and below.
    QList<QPoint> seeds{at};
    while (!seeds.isEmpty()) {
        const QPoint seed = seeds.takeLast();
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(seed.y()));
        // An earlier span may have filled this seed since it was added.
        if (line[seed.x()] != target)
            continue;
        int left = seed.x();
        int right = seed.x();
        while (left > 0 && line[left - 1] == target)
            --left;
        while (right < image.width() - 1 && line[right + 1] == target)
            ++right;
        for (int x = left; x <= right; ++x)
            line[x] = fill;
        for (int row : {seed.y() - 1, seed.y() + 1}) {
            if (row < 0 || row >= image.height())
                continue;
            const auto *next = reinterpret_cast<const QRgb *>(image.constScanLine(row));
            for (int x = left; x <= right; ++x) {
                // One seed for each run of matching pixels: under a span from 2 to 9 with matches
                // at 2 to 4 and 7 to 9, only 2 and 7 are added.
                if (next[x] == target && (x == left || next[x - 1] != target))
                    seeds << QPoint(x, row);
            }
        }
    }
}

QRect dragFrame(const QPoint &from, const QPoint &to)
{
    // Width and height are distances, not pixel counts: from (10,40) to (30,25) gives (10,25), 20
    // by 15. Equal points give an empty rectangle.
    return QRect(qMin(from.x(), to.x()), qMin(from.y(), to.y()), std::abs(to.x() - from.x()),
                 std::abs(to.y() - from.y()));
}

namespace {

// The filter text is also the key by which drawingSaveTarget finds the type chosen, so both must
// use the same string.
struct DrawingType {
    imaging::SaveType type;
    const char *filter;
    QStringList extensions;  // lower case, the first one added to a name
};

const QList<DrawingType> &drawingTypes()
{
    static const QList<DrawingType> types{
        {imaging::SaveType::BMP, "Windows bitmap (*.bmp)", {QStringLiteral("bmp")}},
        {imaging::SaveType::GIF, "Compuserve GIF (*.gif)", {QStringLiteral("gif")}},
        {imaging::SaveType::JPG, "JPEG Filter (*.jpg *.jpeg)", {QStringLiteral("jpg"), QStringLiteral("jpeg")}},
        {imaging::SaveType::PNG, "PNG picture (*.png)", {QStringLiteral("png")}},
    };
    return types;
}

const char *const kAllFiles = "All files (*)";

}  // namespace

QStringList drawingSaveFilters()
{
    QStringList filters;
    for (const DrawingType &t : drawingTypes())
        filters << QString::fromLatin1(t.filter);
    filters << QString::fromLatin1(kAllFiles);
    return filters;
}

QString drawingSaveFilter(imaging::SaveType type)
{
    for (const DrawingType &t : drawingTypes())
        if (t.type == type)
            return QString::fromLatin1(t.filter);
    return QString::fromLatin1(kAllFiles);
}

// "cat.JPEG" stays as it is and is written as JPG whatever the filter; "cat.txt" with the PNG
// filter becomes "cat.txt.png".
DrawingTarget drawingSaveTarget(const QString &chosen, const QString &filter)
{
    // A type's extension typed with the name says which type is meant.
    const QString suffix = QFileInfo(chosen).suffix().toLower();
    for (const DrawingType &t : drawingTypes())
        if (t.extensions.contains(suffix))
            return {chosen, t.type};
    // Otherwise the type chosen in the dialog, its extension added; a bitmap for any file.
    for (const DrawingType &t : drawingTypes())
        if (filter == QLatin1String(t.filter))
            return {chosen + QLatin1Char('.') + t.extensions.first(), t.type};
    return {chosen + QStringLiteral(".bmp"), imaging::SaveType::BMP};
}

report::ReportLayout drawingPage(const QImage &drawing)
{
    constexpr int inch = 1440;
    report::ReportLayout page;
    page.title = QStringLiteral("Drawing");
    page.page.leftMargin = page.page.topMargin = page.page.rightMargin = page.page.bottomMargin = inch;
    page.reportHeader.visible = page.pageHeader.visible = false;
    page.pageFooter.visible = page.reportFooter.visible = false;
    page.detail.height = 3 * inch;
    report::Control picture = report::Control::picture(QStringLiteral("Drawing"), QRect(0, 0, 4 * inch, 3 * inch),
                                                       drawing, report::SizeMode::Zoom);
    // A drawing of other proportions than four by three leaves space over; this keeps it at the
    // right and bottom.
    picture.pictureAlignment = Qt::AlignLeft | Qt::AlignTop;
    page.detail.controls << picture;
    return page;
}

imaging::SaveType saveTypeForFileName(const QString &fileName)
{
    // Only the last part of the path counts, so a dot in a folder name is not taken for an
    // extension.
    const QString name = QString(fileName).replace(QLatin1Char('\\'), QLatin1Char('/')).section(QLatin1Char('/'), -1);
    const int point = name.lastIndexOf(QLatin1Char('.'));
    // Covers a name without a dot (-1) and one whose only dot comes first, such as ".png".
    if (point <= 0)
        return imaging::SaveType::BMP;
    QString extension = name.mid(point + 1).toLower();
    if (extension == QLatin1String("jpeg"))
        extension = QStringLiteral("jpg");
    else if (extension == QLatin1String("tiff"))
        extension = QStringLiteral("tif");
    const auto number = imaging::saveTypeForPattern(QStringLiteral("*.") + extension);
    const auto type = number ? imaging::saveTypeFromNumber(*number) : std::nullopt;
    return type.value_or(imaging::SaveType::BMP);
}

int penDrawStyle(int styleIndex, int width)
{
    // Style list index -> pen draw style: solid 1, dash 2, dot 3, dash-dot 4,
    // dash-dot-dot 5, transparent 0.
    if (styleIndex == 5)
        return 0;
    // Index 5 has already returned, so a wide transparent pen stays invisible, while index 3 gives
    // 4 at width 1 but 1 at width 2.
    if (styleIndex < 0 || styleIndex > 4 || width > 1)
        return 1;
    return styleIndex + 1;
}

namespace {

std::optional<int> numberIn(const QString &text, int lowest, int highest)
{
    const std::optional<double> value = text::typedNumber(text);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    // Limited first because converting a double beyond the range of int is undefined; a limited
    // value still falls outside both lists' ranges. The range is checked after rounding, so for
    // pen widths 0.6 passes as 1 and 50.5 as 50, but 0.5 becomes 0 and is refused.
    const int whole = roundEven(qBound(-1e6, *value, 1e6));
    if (whole < lowest || whole > highest)
        return std::nullopt;
    return whole;
}

}  // namespace

std::optional<int> penWidthFromText(const QString &text)
{
    return numberIn(text, 1, 50);
}

std::optional<int> radiusFromText(const QString &text)
{
    return numberIn(text, 50, 200);
}

void Ribbon::start(const QPointF &point, const RandomSource &random)
{
    const float r = float(255.0 * random());
    const float g = float(255.0 * random());
    const int b = roundEven(255.0 * random());
    for (int i = 0; i < kPoints; ++i) {
        const auto at = size_t(i);
        // Point 0 is pure white, and the last point stops one fortieth short of the random colour:
        // with r = 0, point 39 gets 255 - 248.625, rounded to 6.
        m_red[at] = roundEven(255.0 + i * (r - 255.0) / 40.0);
        m_green[at] = roundEven(255.0 + i * (g - 255.0) / 40.0);
        m_blue[at] = roundEven(255.0 + i * (b - 255.0) / 40.0);
        m_x[at] = float(point.x() / 15.0);
        m_y[at] = float(point.y() / 15.0);
    }
}

QList<Ribbon::Segment> Ribbon::moveTo(const QPointF &point)
{
    // The head moves smoothly across and in steps of 15 pixels down.
    const float tx = float(point.x() / 15.0);
    const float ty = float(roundEven(point.y() / 15.0));
    // A twentieth of the way for each of the 20 rounds, so the head arrives at the end of the
    // call: from 10 to 20 it moves 0.5 a round. The direction comes from the comparisons below.
    const float dx = std::abs(tx - m_x[0]) / 20.0f;
    const float dy = std::abs(ty - m_y[0]) / 20.0f;
    QList<Segment> segments;
    segments.reserve(kRounds * (kPoints - 1));
    // Each point closes a quarter of its distance to the one before it.
    const auto follow = [](float &p, float before) {
        if (p > before)
            p -= (p - before) / 4.0f;
        if (p < before)
            p += (before - p) / 4.0f;
    };
    for (int round = 0; round < kRounds; ++round) {
        // Each point follows the one before it as already moved in this round, so neighbouring
        // segments meet. The head moves only after the chain, so the first round still follows its
        // old place.
        for (size_t j = 1; j < size_t(kPoints); ++j) {
            follow(m_x[j], m_x[j - 1]);
            follow(m_y[j], m_y[j - 1]);
            segments.append({QPointF(15.0 * m_x[j - 1], 15.0 * m_y[j - 1]), QPointF(15.0 * m_x[j], 15.0 * m_y[j]),
                             QColor(m_red[j], m_green[j], m_blue[j])});
        }
        if (m_x[0] < tx)
            m_x[0] += dx;
        // Also takes back a step that went past the target, as rounding in float can cause.
        if (m_x[0] > tx)
            m_x[0] -= dx;
        if (m_y[0] < ty)
            m_y[0] += dy;
        if (m_y[0] > ty)
            m_y[0] -= dy;
    }
    return segments;
}

}  // namespace pictures
