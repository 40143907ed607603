/*
 * Shows a frameless notice in the middle of the screen, over a computed picture of clouds. The
 * constructor does the costly work once: it fixes the size, computes the background for that size,
 * places the icon, labels and button, and has Form_Load fill in the remaining texts. After that
 * paintEvent only copies the kept image, and the child widgets draw over it. The window centres
 * itself when it is shown and again whenever it becomes active.
 */
#include "frmMsgbox.h"

#include "common/ui/Captions.h"
#include "common/ui/Twips.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace components::msgbox {

namespace {

// A repeatable pseudo-random value in [0, 1] for a point of a noise grid.
double lattice(int x, int y, int octave)
{
    // Unsigned arithmetic is needed: the products overflow and wrap, which is well defined for
    // quint32 but not for int.
    quint32 h = quint32(x) * 374761393u + quint32(y) * 668265263u + quint32(octave) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 16 bits over 65535, so both 0 and 1 can come out.
    return double(h & 0xFFFF) / 65535.0;
}

// Blends the lattice values at the four corners of the cell around the point, first along x on the
// top and bottom edges, then along y between them. At a whole-number point it returns the lattice
// value itself, so neighbouring cells meet without a step.
double smoothNoise(double x, double y, int octave)
{
    const int x0 = int(std::floor(x));
    const int y0 = int(std::floor(y));
    const double fx = x - x0;
    const double fy = y - y0;
    // Eases the blend: 0, 0.25, 0.5 and 1 become 0, 0.15625, 0.5 and 1. The slope is 0 at both
    // ends, so cell edges do not show as creases.
    const double sx = fx * fx * (3 - 2 * fx);
    const double sy = fy * fy * (3 - 2 * fy);
    const double top = lattice(x0, y0, octave) + sx * (lattice(x0 + 1, y0, octave) - lattice(x0, y0, octave));
    const double bottom =
        lattice(x0, y0 + 1, octave) + sx * (lattice(x0 + 1, y0 + 1, octave) - lattice(x0, y0 + 1, octave));
    return top + sy * (bottom - top);
}

// The panel's background: blue-grey clouds, the same every time.
QImage cloudyBackground(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    const QColor dark(0x4E, 0x5E, 0x78);
    const QColor light(0xB4, 0xC2, 0xD6);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            double value = 0;
            double weight = 0.5;
            double scale = 1.0 / 96;
            // Five layers, each with half the cell width and half the weight of the one before:
            // cells of 96, 48, 24, 12 and 6 pixels, weights from 0.5 down to 0.03125. The sum is
            // therefore at most 0.96875.
            for (int octave = 0; octave < 5; ++octave) {
                value += weight * smoothNoise(x * scale, y * scale, octave);
                weight /= 2;
                scale *= 2;
            }
            // Stretches the middle of the range: 0.2 and below is fully dark, 0.8 and above fully
            // light. A value of 0.5 gives t = 0.5 and a red of 78 + 0.5 * 102 = 129.
            const double t = std::clamp((value - 0.2) / 0.6, 0.0, 1.0);
            line[x] = qRgb(int(dark.red() + t * (light.red() - dark.red())),
                           int(dark.green() + t * (light.green() - dark.green())),
                           int(dark.blue() + t * (light.blue() - dark.blue())));
        }
    }
    return image;
}

// A black exclamation mark on a yellow disc.
QPixmap warningIcon()
{
    // The shapes are drawn for 32 by 32 pixels, which is what Image1's 480 twips come to at 96
    // dots per inch.
    QPixmap icon(32, 32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x80, 0x60, 0x00), 1));
    p.setBrush(QColor(0xFF, 0xD8, 0x00));
    p.drawEllipse(QRectF(1, 1, 30, 30));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    QPainterPath bar;
    bar.moveTo(13.5, 6);
    bar.lineTo(18.5, 6);
    bar.lineTo(17, 19);
    bar.lineTo(15, 19);
    bar.closeSubpath();
    p.drawPath(bar);
    p.drawEllipse(QRectF(13.5, 21, 5, 5));
    return icon;
}

QLabel *label(QWidget *parent, const QString &name, const QString &family, qreal points, const QColor &color)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    // Where the named font is missing, one of Arial's widths keeps each line in its place.
    QFont font;
    font.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setPointSizeF(points);
    l->setFont(font);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, color);
    l->setPalette(palette);
    // Lets the clouds show behind the text.
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

// A line of the notice, wrapped within its place.
QLabel *line(QWidget *parent, const QString &name, const QRect &place, qreal points)
{
    QLabel *l = label(parent, name, QStringLiteral("MS Sans Serif"), points, Qt::black);
    l->setGeometry(place);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

}  // namespace

frmMsgbox::frmMsgbox(QWidget *parent)
    // A panel of its own: no border or title bar, and no button on the task bar.
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmMsgbox"));
    setWindowTitle(QStringLiteral("Form1"));
    setFixedSize(ui::twipsSize(4785, 2955));
    // Has to follow setFixedSize, since the image is made for the present size and is not computed
    // again.
    m_background = cloudyBackground(size());

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(ui::twipsRect(330, 45, 480, 480));
    Image1->setPixmap(warningIcon());

    Label2 = label(this, QStringLiteral("Label2"), QStringLiteral("Small Fonts"), 21, QColor(0xFF, 0xC0, 0x80));
    QFont heading = Label2->font();
    heading.setItalic(true);
    Label2->setFont(heading);
    Label2->setText(QStringLiteral("WARNING"));
    Label2->move(ui::twipsToPixels(855), ui::twipsToPixels(-60));
    // Measured last, once the italic font and the text are in place; a size taken earlier would
    // not fit the heading.
    Label2->adjustSize();

    Label6 = line(this, QStringLiteral("Label6"), ui::twipsRect(0, 645, 4830, 270), 12);
    QFont bold = Label6->font();
    bold.setBold(true);
    Label6->setFont(bold);
    QPalette blue = Label6->palette();
    blue.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xFF));
    Label6->setPalette(blue);
    Label1 = line(this, QStringLiteral("Label1"), ui::twipsRect(210, 930, 4425, 465), 9.75);
    Label4 = line(this, QStringLiteral("Label4"), ui::twipsRect(210, 1425, 4425, 540), 9.75);
    Label5 = line(this, QStringLiteral("Label5"), ui::twipsRect(225, 1890, 4425, 390), 9.75);

    Label3 = label(this, QStringLiteral("Label3"), QStringLiteral("MS Sans Serif"), 9.75, QColor(0x00, 0x40, 0x00));
    Label3->setText(QStringLiteral("Olvane Development Team"));
    Label3->move(ui::twipsToPixels(2190), ui::twipsToPixels(2220));
    Label3->adjustSize();

    cmdClose = new QPushButton(QStringLiteral("OK"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(ui::twipsRect(2205, 2520, 2490, 390));
    cmdClose->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: #00C000; color: white; border: 1px solid #006000; }"
        "QPushButton:pressed { background-color: #00A000; }"));
    // Enter presses the button too, which matters in a window without a title bar to close it by.
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    // Writes into the labels, so it has to come after they are made.
    Form_Load();
}

void frmMsgbox::Form_Load()
{
    // The lines are stored as captions: "&&" shows one ampersand.
    Label6->setText(QStringLiteral("This program is still under development."));
    // A QLabel without a buddy shows ampersands as they stand, so the doubled one has to be
    // reduced first.
    Label1->setText(ui::plainCaption(QStringLiteral("Some parts may be incomplete, confusing && prone to erors.")));
    Label4->setText(ui::plainCaption(QStringLiteral("More functionality && Interface will be improved soon.")));
    Label5->setText(QStringLiteral("We welecome your suggestions"));
}

void frmMsgbox::CentreWindow()
{
    if (const QScreen *s = screen()) {
        // The whole screen counts, task bar included. A panel of 319 by 197 on a 1920 by 1080
        // screen goes to 800, 441 from its corner; adding left and top keeps it on its own screen
        // when there are several.
        const QRect area = s->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
}

// Centres the notice again on activation, then lets QDialog handle the event as usual.
bool frmMsgbox::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        CentreWindow();
    return QDialog::event(e);
}

void frmMsgbox::showEvent(QShowEvent *e)
{
    CentreWindow();  // before it shows, so it never jumps
    QDialog::showEvent(e);
}

void frmMsgbox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, m_background);
}

}  // namespace components::msgbox
