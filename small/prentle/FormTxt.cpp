#include "FormTxt.h"

#include "ScheduleFile.h"
#include "TextView.h"
#include "common/ui/OleColor.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

namespace small {

namespace {

constexpr ui::OleColor kBackColor = 0x00C0FFFF;  // pale yellow

// The window's icon: a page of a notepad with its lines.
QIcon notepadIcon()
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x8A, 0x6D, 0x1E), 2));
    p.setBrush(QColor(0xFF, 0xF3, 0x9A));
    p.drawRoundedRect(QRectF(10, 4, 44, 56), 4, 4);
    p.setPen(QPen(QColor(0x5B, 0x7D, 0xB1), 2));
    for (int y = 18; y <= 50; y += 8)
        p.drawLine(QPointF(17, y), QPointF(47, y));
    p.setPen(QPen(QColor(0xC0, 0x40, 0x40), 2));
    p.drawLine(QPointF(22, 8), QPointF(22, 56));
    return QIcon(pixmap);
}

}  // namespace

FormTxt::FormTxt(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormTxt"));
    setWindowTitle(QStringLiteral("Scheduler Haskel"));
    setWindowIcon(notepadIcon());
    // 8700 x 10125 twips with the border and the caption bar.
    setFixedSize(ui::twipsSize(8700 - 120, 10125 - 420));
    QPalette back = palette();
    back.setColor(QPalette::Window, ui::colorFromOle(kBackColor));
    setPalette(back);

    Txtview1 = new TextView(this);
    Txtview1->setObjectName(QStringLiteral("Txtview1"));
    Txtview1->setGeometry(ui::twipsRect(390, 495, 7950, 9210));
    Txtview1->installEventFilter(this);
    // The text holds the keyboard from the moment the window shows, as after a click on
    // it: Esc and the scroll keys need no click first, however the desktop activates it.
    Txtview1->setFocus();

    Form_Load();
}

void FormTxt::Form_Load()
{
    const QString path = scheduleFilePath();
    if (QFileInfo(path).isFile()) {
        // A file that cannot be read leaves the view empty, without a word.
        Txtview1->LoadFile(path);
        return;
    }
    platform::services().prompts().message({QStringLiteral("Expiry records not found"), QStringLiteral("Prentle"),
                                            platform::Prompts::Icon::Information, platform::Prompts::Buttons::OK, 0});
}

bool FormTxt::Form_KeyPress(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape)
        return false;
    close();
    return true;
}

void FormTxt::keyPressEvent(QKeyEvent *event)
{
    if (!Form_KeyPress(event))
        QWidget::keyPressEvent(event);
}

bool FormTxt::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && Form_KeyPress(static_cast<QKeyEvent *>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void FormTxt::paintEvent(QPaintEvent *)
{
    // The background picture: ruled paper on the window's pale yellow.
    QPainter p(this);
    const QColor back = ui::colorFromOle(kBackColor);
    QLinearGradient shade(0, 0, 0, height());
    shade.setColorAt(0, back.lighter(104));
    shade.setColorAt(1, back.darker(106));
    p.fillRect(rect(), shade);
    p.setPen(QColor(0x9F, 0xBF, 0xDF, 110));
    for (int y = ui::twipsToPixels(495); y < height(); y += 18)
        p.drawLine(0, y, width(), y);
    p.setPen(QColor(0xE0, 0x70, 0x70, 140));
    const int margin = ui::twipsToPixels(390) / 2;
    p.drawLine(margin, 0, margin, height());
}

}  // namespace small
