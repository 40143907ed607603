/*
 * Builds a small frameless notice in the middle of the screen and closes it by a timer. The
 * constructor lays out the labels and starts the timer, whose first tick accepts the dialog.
 */
#include "FrmjrnlMsg.h"

#include "common/ui/OleColor.h"
#include "common/ui/Twips.h"

#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace household {

namespace {

QLabel *label(const QString &name, const QString &text, double points, bool italic, const QColor &colour,
              QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    QFont f = l->font();
    f.setPointSizeF(points);
    f.setBold(true);
    f.setItalic(italic);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    return l;
}

}  // namespace

FrmjrnlMsg::FrmjrnlMsg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmjrnlMsg"));
    setWindowTitle(QStringLiteral("Data save to Olvane Journal"));
    resize(ui::twipsSize(6015, 2265));
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, ui::colorFromOle(0x007E97AD));
    setPalette(back);

    Label2 = label(QStringLiteral("Label2"), QStringLiteral("This Data was also Saved to Olvane Journal Program"),
                   14.25, true, Qt::white, this);
    Label2->setWordWrap(true);
    Label3 = label(QStringLiteral("Label3"), QStringLiteral("Category -"), 12, false, Qt::white, this);
    // Starts empty. The member is private and has no setter, so other code can reach it by its
    // object name.
    LblCat = label(QStringLiteral("LblCat"), QString(), 14.25, false, ui::colorFromOle(0x00FFC0C0), this);
    auto *layout = new QGridLayout(this);
    layout->addWidget(Label2, 0, 0, 1, 2);
    layout->addWidget(Label3, 1, 0);
    layout->addWidget(LblCat, 1, 1, Qt::AlignLeft);
    layout->setColumnStretch(1, 1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->start();
    // Setting the interval of a running timer restarts it, so the first tick comes after two
    // seconds and not at once. The time counts from construction, not from showing.
    Timer1->setInterval(2000);
    connect(Timer1, &QTimer::timeout, this, &FrmjrnlMsg::Timer1_Timer);
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void FrmjrnlMsg::Timer1_Timer()
{
    // The timer repeats by default, so it is stopped before a second tick could accept again.
    Timer1->stop();
    accept();
}

}  // namespace household
