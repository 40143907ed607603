#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

namespace photoviewer {

// The properties of the picture that the browser's preview or the viewer shows (the
// window named by CallingFormName): name, folder, size, resolution, megapixels and
// dates, and a Read Only box that sets or clears the file's write permission.
class FrmProperty : public QDialog {
    Q_OBJECT
public:
    explicit FrmProperty(QWidget *parent = nullptr);

    // The file whose properties are shown; empty when none could be read.
    QString file() const { return m_file; }

    void Form_Load();
    void chkAttrReadolny_Click(bool ticked);

private:
    // Controls, reached from outside by their object names.
    QLabel *lblFileName;
    QLabel *lblFilePath;
    QLabel *lblFileSize;
    QLabel *lblResolution;
    QLabel *LblPixels;
    QLabel *lblDateC;
    QLabel *lblDateM;
    QCheckBox *chkAttrReadolny;
    QPushButton *CmdExit;

    QString m_file;
};

// Megapixels as the window shows them: one decimal, halves to even, no trailing zero.
QString megapixelText(qint64 width, qint64 height);
// The two lines of the resolution label.
QString resolutionText(int width, int height, int bitsPerPixel);

}  // namespace photoviewer
