#include "FrmPresentation.h"

#include "Module1.h"
#include "SaverHost.h"
#include "common/photoviewer/Transition.h"
#include "common/ui/OleColor.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace small {

namespace {

constexpr ui::OleColor kBackColor = 0x00404040;  // dark grey
constexpr int kTickMs = 1500;
// A picture decodes during the tick before its own; a tick waits this much more for one
// that is not ready yet, and otherwise holds the show at its row.
constexpr int kWaitForPictureMs = kTickMs / 3;

// The window's icon: a framed picture of hills under the sun.
QIcon pictureIcon()
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x3A, 0x2A, 0x1A), 3));
    p.setBrush(QColor(0x9C, 0xD3, 0xF2));
    p.drawRect(QRectF(6, 10, 52, 44));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF5, 0xC2, 0x3A));
    p.drawEllipse(QPointF(44, 22), 6, 6);
    p.setBrush(QColor(0x4E, 0x9A, 0x3C));
    p.drawPolygon(QPolygonF({QPointF(8, 52), QPointF(24, 30), QPointF(36, 44), QPointF(44, 36), QPointF(56, 52)}));
    return QIcon(pixmap);
}

}  // namespace

FrmPresentation::FrmPresentation(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmPresentation"));
    setWindowTitle(QStringLiteral("Transitions"));
    setWindowIcon(pictureIcon());
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, ui::colorFromOle(kBackColor));
    setPalette(back);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);

    cboSpeed = new QComboBox(this);
    cboSpeed->setObjectName(QStringLiteral("cboSpeed"));
    cboSpeed->addItems({QStringLiteral("Fast"), QStringLiteral("Medium"), QStringLiteral("Slow")});
    cboSpeed->hide();

    SSTransition1 = new photoviewer::Transition(this);
    SSTransition1->setObjectName(QStringLiteral("SSTransition1"));
    connect(SSTransition1, &photoviewer::Transition::placeNewContent, this, &FrmPresentation::SSTransition1_Transition);

    Picture1 = new QLabel(QStringLiteral("Tarnwick Softwares"), SSTransition1);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(ui::twipsRect(0, 0, 6330, 3345));
    Picture1->setAlignment(Qt::AlignCenter);
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Picture1->setLineWidth(2);
    Picture1->setAutoFillBackground(true);
    QPalette panel = Picture1->palette();
    panel.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    panel.setColor(QPalette::WindowText, Qt::black);
    Picture1->setPalette(panel);
    QFont caption = Picture1->font();
    caption.setPointSizeF(12);
    caption.setBold(true);
    Picture1->setFont(caption);
    Picture1->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kTickMs);
    connect(Timer1, &QTimer::timeout, this, &FrmPresentation::Timer1_Timer);

    m_restingPointer = QCursor::pos();
    Form_Load();
}

void FrmPresentation::Form_Load()
{
    cboSpeed->setCurrentIndex(0);

    // Inside the desktop's screen saver window where it gives one that is there, at
    // that window's size (a preview is a small one); over the whole screen otherwise.
    if (const std::optional<SaverHost> host = saverHost()) {
        if (QWindow *foreign = QWindow::fromWinId(WId(host->window))) {
            setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
            winId();
            windowHandle()->setParent(foreign);
            setGeometry(QRect(QPoint(0, 0), host->size));
            m_inSaverWindow = true;
        }
    }
    if (!m_inSaverWindow) {
        // The screen's whole area is given too, for a display without a window manager
        // to honour the full-screen state.
        QScreen *screen = QGuiApplication::screenAt(m_restingPointer);
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (screen)
            setGeometry(screen->geometry());
        setWindowState(Qt::WindowFullScreen);
    }

    StartShow();
}

void FrmPresentation::StartShow()
{
    Data1.open(screenPictures(screenDatabasePath()));
    requestPicture();
    Timer1->start();
}

QRect FrmPresentation::showArea() const
{
    return QRect(ui::twipsToPixels(10), ui::twipsToPixels(350), width(), height() - ui::twipsToPixels(500));
}

QSize FrmPresentation::showPixels() const
{
    return showArea().size() * devicePixelRatioF();
}

void FrmPresentation::Form_Resize()
{
    if (isMinimized())
        return;
    SSTransition1->setGeometry(showArea());
}

void FrmPresentation::Timer1_Timer()
{
    // A time that cannot be given skips this tick's transition. A transition still
    // running is finished before the next one starts.
    const std::optional<int> time = SpeedToTime(cboSpeed->currentText());
    if (!time)
        return;
    SSTransition1->run(photoviewer::Transition::kShowEffect, *time);
}

void FrmPresentation::SSTransition1_Transition()
{
    // Past the last row the last picture has had its tick on show, and the show ends;
    // a list without rows shows its caption until the user ends it.
    if (Data1.isEOF()) {
        if (Data1.position() > 0)
            endNow();
        return;
    }
    // A picture still being decoded holds the show at its row; one that could not be
    // loaded leaves the previous picture for its tick.
    const std::optional<imaging::ShownPicture> next = m_pictures.take(kWaitForPictureMs);
    if (!next)
        return;
    showPicture(*next);
    Data1.MoveNext();
    requestPicture();
}

void FrmPresentation::requestPicture()
{
    if (!Data1.isEOF())
        m_pictures.request(Data1.locationmain(), showPixels());
}

void FrmPresentation::showPicture(const imaging::ShownPicture &picture)
{
    const QSize area = SSTransition1->size();
    if (picture.image.isNull() || area.isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    const QSize shown = picture.image.size().scaled(area, Qt::KeepAspectRatio).boundedTo(picture.image.size() / ratio);
    QPixmap pixmap = QPixmap::fromImage(picture.image.scaled(shown * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    Picture1->setFrameStyle(QFrame::NoFrame);
    Picture1->setPixmap(pixmap);
    Picture1->setGeometry(QRect(QPoint(0, 0), shown).translated((area.width() - shown.width()) / 2,
                                                                  (area.height() - shown.height()) / 2));
}

void FrmPresentation::endNow()
{
    platform::services().process().exitNow(0);
}

void FrmPresentation::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void FrmPresentation::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_inSaverWindow) {
        activateWindow();
        setFocus();
    }
}

void FrmPresentation::keyPressEvent(QKeyEvent *event)
{
    if (m_inSaverWindow)
        return QWidget::keyPressEvent(event);
    endNow();
}

void FrmPresentation::mouseMoveEvent(QMouseEvent *event)
{
    // Movements over the show area, the panel included, reach here too; only those
    // over the window's own margin end the show.
    if (m_inSaverWindow || SSTransition1->geometry().contains(event->position().toPoint())
        || event->globalPosition().toPoint() == m_restingPointer)
        return QWidget::mouseMoveEvent(event);
    endNow();
}

void FrmPresentation::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    endNow();
}

bool FrmPresentation::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Picture1 && !m_inSaverWindow
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        endNow();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace small
