#pragma once

#include <QDialog>
#include <QSize>

#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;

namespace pictureeditor {

// "Resize": the new size of the picture, in pixels or in per cent of its own, its
// proportions kept unless the user frees them.
class ResizeDialog : public QDialog {
    Q_OBJECT
public:
    explicit ResizeDialog(const QSize &picture, QWidget *parent = nullptr);

    // The size chosen; nothing when it leaves no picture.
    std::optional<QSize> chosenSize() const;

private:
    // Controls, reached from outside by their object names.
    QDoubleSpinBox *txtWidth;
    QDoubleSpinBox *txtHeight;
    QCheckBox *chkKeepProportions;
    QComboBox *cboUnit;  // "Pixels", "Per Cent"
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    bool percent() const;
    void unitChanged();
    void widthChanged();

    QSize m_picture;
    bool m_following = false;
};

}  // namespace pictureeditor
