/*
 * Asks for a new picture size and keeps width, height and unit in step while the user edits them.
 * A change of width passes through widthChanged to the height, a change of unit converts both
 * figures, and chosenSize hands the current entries to resizedSize. The OK button follows that
 * answer and is disabled while it is empty.
 */
#include "common/pictureeditor/ResizeDialog.h"

#include "common/pictureeditor/pictureEditorRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace pictureeditor {

ResizeDialog::ResizeDialog(const QSize &picture, QWidget *parent)
    : QDialog(parent), m_picture(picture)
{
    setObjectName(QStringLiteral("ResizeDialog"));
    setWindowTitle(QStringLiteral("Resize"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    const auto spin = [this](const QString &name, int value) {
        auto *box = new QDoubleSpinBox(this);
        box->setObjectName(name);
        box->setDecimals(0);
        // Whole numbers only; a picture side above 30000 is entered as 30000.
        box->setRange(0, 30000);
        box->setValue(value);
        return box;
    };
    txtWidth = spin(QStringLiteral("txtWidth"), picture.width());
    txtHeight = spin(QStringLiteral("txtHeight"), picture.height());
    cboUnit = new QComboBox(this);
    cboUnit->setObjectName(QStringLiteral("cboUnit"));
    cboUnit->addItems({QStringLiteral("Pixels"), QStringLiteral("Per Cent")});
    chkKeepProportions = new QCheckBox(QStringLiteral("Keep proportions"), this);
    chkKeepProportions->setObjectName(QStringLiteral("chkKeepProportions"));
    chkKeepProportions->setChecked(true);
    // Matches the ticked box set just above, whose toggled signal is not connected yet.
    txtHeight->setEnabled(false);
    form->addRow(QStringLiteral("Width"), txtWidth);
    form->addRow(QStringLiteral("Height"), txtHeight);
    form->addRow(QStringLiteral("In"), cboUnit);
    form->addRow(QString(), chkKeepProportions);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    connect(txtWidth, &QDoubleSpinBox::valueChanged, this, &ResizeDialog::widthChanged);
    connect(cboUnit, &QComboBox::currentIndexChanged, this, &ResizeDialog::unitChanged);
    connect(chkKeepProportions, &QCheckBox::toggled, this, [this](bool keep) {
        txtHeight->setEnabled(!keep);
        // Ticking the box again replaces a height typed freely with the one that goes with the
        // width.
        widthChanged();
    });
    const auto sizeValid = [this] { cmdOK->setEnabled(chosenSize().has_value()); };
    // Connected after widthChanged, and Qt calls slots in the order of connection, so the check
    // sees the height already adjusted.
    connect(txtWidth, &QDoubleSpinBox::valueChanged, this, sizeValid);
    connect(txtHeight, &QDoubleSpinBox::valueChanged, this, sizeValid);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool ResizeDialog::percent() const
{
    // Index 1 is the second entry given to cboUnit; reordering the entries would swap the units.
    return cboUnit->currentIndex() == 1;
}

std::optional<QSize> ResizeDialog::chosenSize() const
{
    return resizedSize(m_picture, txtWidth->value(), txtHeight->value(), percent(),
                                  chkKeepProportions->isChecked());
}

// The height that goes with the width while proportions are kept.
void ResizeDialog::widthChanged()
{
    // The test for an empty picture also keeps the division below from dividing by zero.
    if (!chkKeepProportions->isChecked() || m_picture.isEmpty())
        return;
    // In per cent both figures are equal. In pixels, width 400 for an 800 x 600 picture gives 400
    // * 600 / 800 = 300.
    txtHeight->setValue(percent() ? txtWidth->value()
                                  : std::round(txtWidth->value() * m_picture.height() / m_picture.width()));
}

// The figures say the same size in the new unit.
void ResizeDialog::unitChanged()
{
    const bool toPercent = percent();
    // Both figures are read before either is set, because setting the width runs widthChanged,
    // which may overwrite the height. For 800 x 600, the entry 400 x 300 becomes 50 and 50.
    const double width = txtWidth->value();
    const double height = txtHeight->value();
    txtWidth->setValue(toPercent ? std::round(width * 100.0 / m_picture.width())
                                 : std::round(width * m_picture.width() / 100.0));
    txtHeight->setValue(toPercent ? std::round(height * 100.0 / m_picture.height())
                                  : std::round(height * m_picture.height() / 100.0));
    // The height was just converted on its own; while proportions are kept it must come from the
    // new width again.
    widthChanged();
}

}  // namespace pictureeditor
