// The "Quick" page: four fixed pairs of units, each on a slider of its own.
#include "FrmSlider.h"

#include "common/ui/Icons.h"
#include "common/ui/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace utility {

using ui::twipsRect;

namespace {

// The label belongs to its parent widget, so the returned pointer may be ignored, as most callers
// here do for texts that never change again.
QLabel *caption(const QString &text, QWidget *parent, const QRect &at)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(at);
    return label;
}

// The name becomes the object name, the handle by which the box can be found or styled from
// outside. The background fill has to be switched on: a label does not paint its palette's Window
// colour by itself, and the green would not show.
QLabel *valueBox(const QString &name, QWidget *parent, const QRect &at)
{
    auto *box = new QLabel(parent);
    box->setObjectName(name);
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    box->setAutoFillBackground(true);
    box->setAlignment(Qt::AlignCenter);
    QPalette p = box->palette();
    p.setColor(QPalette::Window, QColor(0x91, 0xB7, 0xA7));
    p.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    box->setPalette(p);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    box->setFont(font);
    box->setGeometry(at);
    return box;
}

}  // namespace

// Builds the four rows in one loop from a table and stores each created slider, box and button in
// its member through the addresses in that table. SSActiveTabPanel1 must exist before the call,
// and the row members may be used only after it.
void FrmSlider::buildQuickPage()
{
    QWidget *page = SSActiveTabPanel1;
    Frame2 = new QGroupBox(page);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(twipsRect(660, 60, 12700, 5800));

    // The double pointers are addresses of the window's members, so the loop can assign them. The
    // texts are Latin-1 literals.
    struct Row {
        QSlider **slider;
        const char *sliderName;
        QLabel **first;
        const char *firstName;
        QLabel **second;
        const char *secondName;
        const char *leftFirst;
        const char *leftSecond;
        const char *rightFirst;
        const char *rightSecond;
        QPushButton **up;
        QPushButton **down;
    };
    // The order must match kQuickRows, because the loop pairs the two by index alone. A row moved
    // in only one of them would show the values of another conversion.
    const Row rows[] = {
        {&Sliderkm, "Sliderkm", &Labelmile, "Labelmile", &Labelkm, "Labelkm", "Miles", "KM", "Miles", "KM", &Command1, &Command2},
        {&Sliderkg, "Sliderkg", &Labelkg, "Labelkg", &Labellb, "Labellb", "Kg", "Lb", "Kg", "Lb", &Command3, &Command4},
        {&Slidercf, "Slidercf", &Labelc, "Labelc", &Labelf, "Labelf", "C", "F", "C", "F", &Command5, &Command6},
        {&Slider5, "Slider5", &Labelsqft, "Labelsqft", &Labelsqmt, "Labelsqmt", "Sq.Ft", "Sq.Mtr", "Sq. Ft", "Sq.Mtr",
         &Command7, &Command8},
    };
    int index = 0;
    for (const Row &r : rows) {
        const QuickRow row = kQuickRows[index];
        // Rows lie 1400 twips apart inside the frame, with tops at 120, 1520, 2920 and 4320.
        const int y = 120 + index * 1400;
        caption(QString::fromLatin1(r.leftFirst), Frame2, twipsRect(120, y + 330, 900, 285));
        caption(QString::fromLatin1(r.leftSecond), Frame2, twipsRect(120, y + 690, 900, 285));
        for (int k = 0; k <= 10; ++k) {
            // The slider starts at 1080. A mark is centred 120 in from there plus 937 for every
            // ten steps, so 0 stands at 1200 and 100 at 10570, near the ends of the slider's 9615.
            // The 200 taken off is half of the label's width.
            QLabel *scale = caption(QString::number(k * 10), Frame2, twipsRect(1080 + 120 + k * 937 - 200, y, 400, 240));
            scale->setAlignment(Qt::AlignCenter);
        }
        auto *slider = new QSlider(Qt::Horizontal, Frame2);
        slider->setObjectName(QString::fromLatin1(r.sliderName));
        slider->setRange(0, 100);
        slider->setSingleStep(1);
        slider->setPageStep(5);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTickInterval(10);
        slider->setGeometry(twipsRect(1080, y + 300, 9615, 450));
        *r.slider = slider;
        *r.first = valueBox(QString::fromLatin1(r.firstName), Frame2, twipsRect(10850, y + 180, 1150, 360));
        *r.second = valueBox(QString::fromLatin1(r.secondName), Frame2, twipsRect(10850, y + 630, 1150, 360));
        caption(QString::fromLatin1(r.rightFirst), Frame2, twipsRect(12060, y + 210, 600, 285));
        caption(QString::fromLatin1(r.rightSecond), Frame2, twipsRect(12060, y + 660, 600, 285));

        // The step buttons stand in one column left of the frame, each row's up above its down.
        const int number = 2 * index + 1;
        // The numbers follow the members: row 0 gets Command1 and Command2, row 3 gets Command7
        // and Command8.
        for (QPushButton **button : {r.up, r.down}) {
            const bool up = button == r.up;
            auto *b = new QPushButton(ui::themeIcon(up ? QStringLiteral("go-next") : QStringLiteral("go-previous")),
                                      QString(), page);
            b->setObjectName(QStringLiteral("Command%1").arg(up ? number : number + 1));
            // These buttons are children of the page and not of the frame, so the frame's top of
            // 60 is added. In the first row they stand at 410 and 830.
            b->setGeometry(twipsRect(120, 60 + y + (up ? 230 : 650), 420, 360));
            // Row and direction are captured by value, since both are gone when the click arrives.
            connect(b, &QPushButton::clicked, this, [this, row, up] { StepQuickRow(row, up ? 1 : -1); });
            *button = b;
        }
        // Connected after the range is set, and the slider still stands at 0. The boxes therefore
        // stay empty until the slider moves or RefreshQuickRow is called.
        connect(slider, &QSlider::valueChanged, this, [this, row] { RefreshQuickRow(row); });
        ++index;
    }
}

QSlider *FrmSlider::quickSlider(QuickRow row) const
{
    switch (row) {
    case QuickRow::Miles: return Sliderkm;
    case QuickRow::Kilograms: return Sliderkg;
    case QuickRow::Celsius: return Slidercf;
    case QuickRow::SquareFeet: return Slider5;
    }
    // Reached only by a value outside the four enumerators.
    return Sliderkm;
}

void FrmSlider::RefreshQuickRow(QuickRow row)
{
    QLabel *first = nullptr;
    QLabel *second = nullptr;
    switch (row) {
    case QuickRow::Miles: first = Labelmile, second = Labelkm; break;
    case QuickRow::Kilograms: first = Labelkg, second = Labellb; break;
    case QuickRow::Celsius: first = Labelc, second = Labelf; break;
    case QuickRow::SquareFeet: first = Labelsqft, second = Labelsqmt; break;
    }
    // The texts come from the slider's present value, so a caller has to move the slider first.
    const QuickTexts texts = quickTexts(row, quickSlider(row)->value());
    first->setText(texts.first);
    second->setText(texts.second);
}

void FrmSlider::StepQuickRow(QuickRow row, int delta)
{
    QSlider *slider = quickSlider(row);
    {
        // Blocked so that setValue does not also refresh through valueChanged. The boxes are
        // rewritten once, below, even when the slider is at its end: 100 plus 1 stays 100.
        const QSignalBlocker quiet(slider);
        slider->setValue(slider->value() + delta);  // stays within 0 to 100
    }
    RefreshQuickRow(row);
}

}  // namespace utility
