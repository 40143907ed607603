/*
 * Draws the tray's pictures in code. menuPicture picks a drawing by key, and drawnIcon runs it
 * once per size on a canvas scaled to 16 units, so one set of coordinates serves every size. The
 * helpers box and person leave their pen and brush set on the painter, so a drawing that goes on
 * with other shapes sets its own after calling them. Pixmaps need a QGuiApplication, so the icons
 * can be made only once one exists.
 */
#include "trayPictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace tray {

namespace {

using Drawing = std::function<void(QPainter &)>;

// An icon drawn on a 16-unit square at each size.
QIcon drawnIcon(const Drawing &draw, std::initializer_list<int> sizes)
{
    QIcon icon;
    for (const int size : sizes) {
        QPixmap pixmap(size, size);
        // A new pixmap has undefined contents; clearing it keeps whatever the drawing does not
        // touch see-through.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // Dividing by 16.0 keeps the fraction: 24 pixels give 1.5 per unit, where whole-number
        // division would give 1. Pen widths grow by the same factor.
        p.scale(size / 16.0, size / 16.0);
        draw(p);
        // The painter lets go of the pixmap before the icon takes a copy of it.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QIcon menuIcon(const Drawing &draw)
{
    return drawnIcon(draw, {16, 32});
}

void box(QPainter &p, const QRectF &r, const QColor &fill, qreal radius = 1.5)
{
    p.setPen(QPen(fill.darker(160), 0.8));
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
}

// Takes the centre of the head, not a corner. The shoulders reach 5 * scale to each side and end
// 8.5 * scale below it: with y 5.5 and scale 0.85 that is about 12.7, inside the "Contact" card,
// which ends at 14.5.
void person(QPainter &p, qreal x, qreal y, qreal scale, const QColor &colour)
{
    p.setPen(QPen(colour.darker(150), 0.7));
    p.setBrush(colour);
    p.drawEllipse(QPointF(x, y), 2.6 * scale, 2.6 * scale);
    QPainterPath body;
    body.moveTo(x - 5 * scale, y + 8.5 * scale);
    // The control points lie at y + 3 * scale, but the curve rises only to y + 4.375 * scale,
    // which leaves a gap below the head, whose radius is 2.6 * scale.
    body.cubicTo(x - 5 * scale, y + 3 * scale, x + 5 * scale, y + 3 * scale, x + 5 * scale, y + 8.5 * scale);
    body.closeSubpath();
    p.drawPath(body);
}

// The program's mark: a navy disc with a gold ring, the initial "O" over a "V".
void drawProgramMark(QPainter &p)
{
    QRadialGradient glow(QPointF(6, 5), 11);
    glow.setColorAt(0, QColor(60, 90, 200));
    glow.setColorAt(1, QColor(0, 0, 110));
    p.setPen(QPen(QColor(255, 200, 60), 1.2));
    p.setBrush(glow);
    // Half of the 1.2 pen falls outside the ellipse, so the ring runs from 0.4 to 15.6 and just
    // fits the square.
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setPen(QPen(QColor(255, 255, 192), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(5, 3.6, 6, 5));
    QPainterPath v;
    v.moveTo(5.2, 9.6);
    v.lineTo(8, 12.8);
    v.lineTo(10.8, 9.6);
    p.drawPath(v);
}

}  // namespace

QIcon programIcon()
{
    return drawnIcon(drawProgramMark, {16, 24, 32, 48});
}

// Keys are compared exactly, case included, and a key without a branch gives a null icon. The
// drawing runs before the call returns, so nothing is painted later.
QIcon menuPicture(const QString &key)
{
    if (key == QLatin1String("Olvane"))
        return menuIcon(drawProgramMark);
    if (key == QLatin1String("Link"))
        return menuIcon([](QPainter &p) {
            p.setPen(QPen(QColor(0, 110, 160), 1.8));
            // Unfilled, so both outlines stay visible where they overlap, from x 7 to 9.
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(1.5, 5.5, 7.5, 5), 2.5, 2.5);
            p.drawRoundedRect(QRectF(7, 5.5, 7.5, 5), 2.5, 2.5);
        });
    if (key == QLatin1String("Quit"))
        return menuIcon([](QPainter &p) {
            box(p, QRectF(2, 1.5, 8, 13), QColor(200, 150, 90), 0.5);
            p.setPen(QPen(QColor(200, 0, 0), 1.8, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(8, 8), QPointF(14.5, 8));
            p.drawLine(QPointF(12, 5.5), QPointF(14.5, 8));
            p.drawLine(QPointF(12, 10.5), QPointF(14.5, 8));
        });
    if (key == QLatin1String("Desk"))
        return menuIcon([](QPainter &p) {
            box(p, QRectF(1, 4, 14, 3), QColor(150, 95, 50), 0.5);
            p.fillRect(QRectF(2, 7, 2, 7), QColor(120, 75, 40));
            p.fillRect(QRectF(12, 7, 2, 7), QColor(120, 75, 40));
            box(p, QRectF(5, 1, 6, 3), QColor(90, 160, 230), 0.5);
        });
    if (key == QLatin1String("PhotoV") || key == QLatin1String("Photo"))
        return menuIcon([key](QPainter &p) {
            // Both photo keys share this scene; only the background differs, blue for "PhotoV" and
            // cream for "Photo".
            const bool viewer = key == QLatin1String("PhotoV");
            box(p, QRectF(1, 2.5, 14, 11), viewer ? QColor(120, 190, 240) : QColor(250, 240, 200), 1);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(60, 150, 60));
            QPainterPath hill;
            hill.moveTo(2, 12.5);
            hill.lineTo(6.5, 7);
            hill.lineTo(9.5, 10);
            hill.lineTo(11.5, 8.5);
            hill.lineTo(14, 12.5);
            hill.closeSubpath();
            p.drawPath(hill);
            p.setBrush(QColor(255, 200, 0));
            p.drawEllipse(QPointF(11.5, 5.5), 1.5, 1.5);
        });
    if (key == QLatin1String("Contact"))
        return menuIcon([](QPainter &p) {
            box(p, QRectF(1, 1.5, 14, 13), QColor(255, 245, 220), 1);
            person(p, 8, 5.5, 0.85, QColor(0, 0, 160));
        });
    if (key == QLatin1String("Dairy"))
        return menuIcon([](QPainter &p) {
            box(p, QRectF(2.5, 1, 11, 14), QColor(170, 40, 40), 1);
            p.fillRect(QRectF(5, 3.5, 6.5, 2.5), QColor(255, 240, 200));
            p.setPen(QPen(QColor(255, 220, 120), 0.8));
            for (qreal y = 8; y < 14; y += 2)
                p.drawLine(QPointF(5, y), QPointF(11.5, y));
        });
    if (key == QLatin1String("Home"))
        return menuIcon([](QPainter &p) {
            p.setPen(QPen(QColor(120, 30, 30), 0.8));
            p.setBrush(QColor(210, 70, 50));
            p.drawPolygon(QPolygonF({QPointF(1, 8), QPointF(8, 1.5), QPointF(15, 8)}));
            // The walls begin at y 8, on the roof's base line, and stand 2 units in from its ends
            // on each side.
            box(p, QRectF(3, 8, 10, 7), QColor(245, 230, 190), 0);
            p.fillRect(QRectF(7, 10.5, 2.5, 4.5), QColor(120, 75, 40));
        });
    if (key == QLatin1String("Hobbies"))
        return menuIcon([](QPainter &p) {
            p.setPen(QPen(QColor(40, 40, 40), 1));
            p.setBrush(QColor(60, 130, 220));
            p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
            p.setBrush(QColor(255, 255, 255));
            p.drawEllipse(QRectF(5.5, 5.5, 5, 5));
        });
    if (key == QLatin1String("Kids"))
        return menuIcon([](QPainter &p) {
            p.setPen(QPen(QColor(200, 120, 0), 0.8));
            p.setBrush(QColor(255, 210, 60));
            p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
            p.setBrush(QColor(60, 40, 0));
            p.drawEllipse(QPointF(5.8, 6.3), 1, 1);
            p.drawEllipse(QPointF(10.2, 6.3), 1, 1);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(60, 40, 0), 1.1, Qt::SolidLine, Qt::RoundCap));
            // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock. Starting
            // at 200 degrees and running 140 takes it to 340 through the bottom at 270, which
            // makes a smile.
            p.drawArc(QRectF(4.5, 6, 7, 5.5), 200 * 16, 140 * 16);
        });
    if (key == QLatin1String("Pocket"))
        return menuIcon([](QPainter &p) {
            box(p, QRectF(1, 4, 14, 10), QColor(150, 90, 40), 2);
            box(p, QRectF(9, 7, 6, 4), QColor(190, 130, 70), 1);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 210, 0));
            p.drawEllipse(QPointF(11.5, 9), 1.2, 1.2);
        });
    if (key == QLatin1String("Personal"))
        return menuIcon([](QPainter &p) {
            box(p, QRectF(2.5, 1, 11, 14), QColor(230, 230, 245), 0.5);
            p.setPen(QPen(QColor(0, 0, 128), 0.9));
            // Gives four lines, at 4, 6.5, 9 and 11.5; the next would be 14, past the limit.
            for (qreal y = 4; y < 13; y += 2.5)
                p.drawLine(QPointF(4.5, y), QPointF(11.5, y));
        });
    if (key == QLatin1String("Add"))
        return menuIcon([](QPainter &p) {
            person(p, 6.5, 5, 0.85, QColor(0, 0, 160));
            p.setPen(QPen(QColor(0, 140, 0), 2, Qt::SolidLine, Qt::RoundCap));
            // Drawn after the person, so the plus lies on top of the right shoulder, which reaches
            // x 10.75 while the crossbar starts at 9.5.
            p.drawLine(QPointF(12.5, 8.5), QPointF(12.5, 14.5));
            p.drawLine(QPointF(9.5, 11.5), QPointF(15.5, 11.5));
        });
    if (key == QLatin1String("Cal"))
        return menuIcon([](QPainter &p) {
            box(p, QRectF(2.5, 1, 11, 14), QColor(70, 70, 70), 1.5);
            p.fillRect(QRectF(4, 2.5, 8, 3), QColor(168, 223, 186));
            const QColor keys[] = {QColor(255, 192, 128), QColor(192, 255, 255), QColor(255, 128, 128)};
            // The first two columns use keys[0]; the last uses keys[2] in the top row and keys[1]
            // below it. The last key ends at x 11.6, y 14, inside the case.
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 3; ++col)
                    p.fillRect(QRectF(4 + col * 2.8, 7 + row * 2.6, 2, 1.8), keys[col == 2 ? (row == 0 ? 2 : 1) : 0]);
        });
    return QIcon();
}

QImage menuSidePicture()
{
    QImage image(211, 291, QImage::Format_RGB888);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shade(0, 0, 0, image.height());
    shade.setColorAt(0, QColor(255, 255, 192));
    shade.setColorAt(0.55, QColor(255, 170, 150));
    shade.setColorAt(1, QColor(0, 0, 128));
    // Has to cover the whole image, because a new QImage starts with undefined pixels.
    p.fillRect(image.rect(), shade);
    // Moves the origin to (26, 283) and turns the axes, so the text runs upwards with its baseline
    // at x 26 and its letters to the left of that. PopMenu shows only the left 28 pixels after
    // scaling, so text placed further right would be cut off.
    p.translate(26, image.height() - 8);
    p.rotate(-90);
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(20);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(255, 255, 255));
    p.drawText(QPointF(0, 0), QStringLiteral("Olvane Vantor"));
    // Ends painting before the image is handed back, as the painter would otherwise still be
    // active on it at the return.
    p.end();
    return image;
}

}  // namespace tray
