// The quantity-type views: the type, its heading, the rate entry for land.
#include "Form1.h"

#include "common/ui/DataCombo.h"
#include "common/ui/ToolBars.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace utility {

namespace {

struct QuantityView {
    const char *key;
    const char *type;
    const char *heading;
};

// "weight" and "mass" both choose Mass, "liquids" and "volume" both Volume; their
// headings tell them apart.
constexpr QuantityView kViews[] = {
    {"area", "Area", "Area"},
    {"length", "Length", "Length"},
    {"liquids", "Volume", "Liquids/Volume"},
    {"pressure", "Stress/Pressure", "Stress/Pressure"},
    {"land", "Land Area", "Land"},
    {"weight", "Mass", "Weight/Mass"},
    {"speed", "Speed", "Speed"},
    {"volume", "Volume", "Volume"},
    {"mass", "Mass", "Mass"},
    {"rdensity", "Relative Density", "Relative Density"},
    {"capacity", "Capacity", "Capacity"},
    {"force", "Force", "Force"},
    {"energy", "Energy", "Energy"},
};

}  // namespace

void Form1::showQuantityView(const QString &key)
{
    for (const QuantityView &view : kViews) {
        if (key != QLatin1String(view.key))
            continue;
        DBCombo1 = QString::fromLatin1(view.type);
        m_calculator.clear();
        lblselected->setText(QString::fromLatin1(view.heading));
        lblselected->adjustSize();
        Frame3->hide();
        const bool land = key == QLatin1String("land");
        for (QWidget *rate : std::initializer_list<QWidget *>{txtrate, Lblrate, lblandarea, FrameRate})
            rate->setVisible(land);
        for (QWidget *material : std::initializer_list<QWidget *>{FrameWt, DBComboWt, Lblwt})
            material->hide();
        cmdrefresh_Click();
        cmdrefresh1_Click();
        // "mass" is none of the bar's quantity tools: no tool is marked for it.
        if (key != QLatin1String("mass"))
            BarQuantities->setToolColor(key, QApplication::palette().color(QPalette::Window));
        return;
    }
}

void Form1::SetLengthView()
{
    DBCombo1 = QStringLiteral("Length");
    lblselected->setText(QStringLiteral("Length"));
    lblselected->adjustSize();
    Frame3->hide();
    for (QWidget *hidden : std::initializer_list<QWidget *>{txtrate, Lblrate, lblandarea, FrameRate, FrameWt, DBComboWt, Lblwt})
        hidden->hide();
}

}  // namespace utility
