/*
 * Turns what the editor's controls hold (a level, a text, a width, a dragged rectangle) into plain
 * values. The functions work from their arguments alone and keep nothing between calls; the name
 * tables are built on first use and only read afterwards. Input that fits no rule comes back as an
 * empty optional, or as an empty string from the two file name functions, so a caller has to test
 * for that before using the result.
 */
#include "common/pictureeditor/pictureEditorRules.h"

#include <QFileInfo>
#include <QHash>

#include <cmath>

namespace pictureeditor {

std::optional<ZoomStep> zoomStep(int level)
{
    ZoomStep step;
    switch (level) {
    case 0:
        step.givesFactor = false;
        step.fitTest = true;
        step.fit = true;
        return step;
    case 1:
        step.fitTest = true;
        step.label = QStringLiteral("100");
        return step;
    case 2:
    case 3:
    case 4:
        // viewScale stays at 1.0 here: the view keeps the whole picture area and the scroll bars
        // reach the rest. Level 3 gives factor 3 and the label 300.
        step.factor = level;
        step.sizeMode = 0;
        step.scrollBars = true;
        step.centred = false;
        step.label = QString::number(level * 100);
        return step;
    case -1:
    case -2:
    case -3: {
        static const double factors[] = {0.75, 0.5, 0.25};
        // Levels -1 to -3 become the indexes 0 to 2, so level -3 takes 0.25, is labelled 25, and
        // the view shrinks by the same share. A new level needs both a case and a table entry.
        step.factor = factors[-level - 1];
        step.viewScale = step.factor;
        step.label = QString::number(qRound(step.factor * 100));
        return step;
    }
    default:
        return std::nullopt;
    }
}

QString stripfilename(const QString &rsFileName)
{
    // The search runs from the front, so "photo.old.jpeg" gives "old.jp", cut after six
    // characters.
    const qsizetype point = rsFileName.indexOf(QLatin1Char('.'));
    return point < 0 ? QString() : rsFileName.mid(point + 1, 6);
}

QString GetPath(const QString &FileName)
{
    // The search runs from the back, and the point is kept so that an extension can be appended
    // directly: "scan.1.jpg" gives "scan.1.".
    const qsizetype point = FileName.lastIndexOf(QLatin1Char('.'));
    return point < 0 ? QString() : FileName.left(point + 1);
}

std::optional<int> drawStyleNamed(const QString &text)
{
    static const QHash<QString, int> styles{
        {QStringLiteral("Transparent"), 0}, {QStringLiteral("Solid"), 1},    {QStringLiteral("Dash"), 2},
        {QStringLiteral("Dot"), 3},         {QStringLiteral("Dash Dot"), 4}, {QStringLiteral("Dash Dot Dot"), 5},
    };
    const auto found = styles.constFind(text);
    return found == styles.constEnd() ? std::nullopt : std::optional<int>(*found);
}

std::optional<int> penModeNamed(const QString &text)
{
    // The lookup is exact, case and underscore included, so a key changed here must change in the
    // combo's text as well.
    static const QHash<QString, int> modes{
        {QStringLiteral("Blackness"), 1},           {QStringLiteral("Inverse Of Merge Pen"), 2},
        {QStringLiteral("Inverse Of Copy Pen"), 4}, {QStringLiteral("Invert"), 6},
        {QStringLiteral("XorPen"), 7},              {QStringLiteral("Inverse Of Mask Pen"), 8},
        {QStringLiteral("Mask Pen"), 9},            {QStringLiteral("Copy Pen"), 13},
        {QStringLiteral("Merge_Pen"), 15},          {QStringLiteral("Whitness"), 16},
    };
    const auto found = modes.constFind(text);
    return found == modes.constEnd() ? std::nullopt : std::optional<int>(*found);
}

std::optional<int> eraserReach(int penWidth)
{
    switch (penWidth) {
    case 1: return 3;
    case 2: return 6;
    case 3: return 10;
    default: return std::nullopt;
    }
}

double circleRadius(const QPointF &centre, const QPointF &to)
{
    // Dragging from (10, 10) to (40, 30) gives distances of 30 and 20, so the radius is 20.
    return std::min(std::abs(to.x() - centre.x()), std::abs(to.y() - centre.y()));
}

std::optional<imaging::SaveType> saveTypeForFile(const QString &path)
{
    using imaging::SaveType;
    static const QHash<QString, SaveType> types{
        {QStringLiteral("tga"), SaveType::TGA},  {QStringLiteral("pcx"), SaveType::PCX},
        {QStringLiteral("gif"), SaveType::GIF},  {QStringLiteral("tif"), SaveType::TIF},
        {QStringLiteral("tiff"), SaveType::TIF}, {QStringLiteral("bmp"), SaveType::BMP},
        {QStringLiteral("dib"), SaveType::BMP},  {QStringLiteral("wpg"), SaveType::WPG},
        {QStringLiteral("jpg"), SaveType::JPG},  {QStringLiteral("jpeg"), SaveType::JPG},
        {QStringLiteral("jpe"), SaveType::JPG},  {QStringLiteral("jfif"), SaveType::JPG},
        {QStringLiteral("png"), SaveType::PNG},  {QStringLiteral("ppm"), SaveType::PPM},
        {QStringLiteral("pgm"), SaveType::PGM},  {QStringLiteral("pbm"), SaveType::PBM},
        {QStringLiteral("dcx"), SaveType::DCX},
    };
    // The keys are lower case, so "A.JPG" is found only because the suffix is lowered first.
    const auto found = types.constFind(QFileInfo(path).suffix().toLower());
    return found == types.constEnd() ? std::nullopt : std::optional<SaveType>(*found);
}

std::optional<QSize> resizedSize(const QSize &picture, double width, double height, bool percent,
                                 bool keepProportions)
{
    // Written as !(x > 0) so that NaN is refused along with zero and negative numbers. The height
    // must be positive even when proportions are kept and it is then replaced.
    if (picture.isEmpty() || !(width > 0) || !(height > 0))
        return std::nullopt;
    double w = percent ? picture.width() * width / 100.0 : width;
    double h = percent ? picture.height() * height / 100.0 : height;
    // An 800 x 600 picture at 50 per cent has w = 400, so h becomes 400 * 600 / 800 = 300.
    if (keepProportions)
        h = w * picture.height() / picture.width();
    // The largest picture the imaging engine is asked for.
    constexpr double kLargest = 30000;
    const int pixelsWide = int(std::lround(w));
    const int pixelsHigh = int(std::lround(h));
    // The lower limit looks at the rounded size, so 0.5 passes as one pixel and 0.4 does not; the
    // upper limit looks at the unrounded size, so 30000.4 is refused.
    if (pixelsWide < 1 || pixelsHigh < 1 || w > kLargest || h > kLargest)
        return std::nullopt;
    return QSize(pixelsWide, pixelsHigh);
}

std::optional<QRect> cropRect(const QRect &selection, const QSize &picture)
{
    // normalized() lets a selection dragged up or to the left count as well. In a 100 x 80
    // picture, a 30 x 30 selection at (90, 70) is cut to 10 x 10.
    const QRect kept = selection.normalized().intersected(QRect(QPoint(0, 0), picture));
    if (kept.isEmpty())
        return std::nullopt;
    return kept;
}

}  // namespace pictureeditor
