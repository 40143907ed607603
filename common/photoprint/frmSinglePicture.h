#pragma once

#include "common/report/ReportLayout.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <QMap>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace report {
class ReportViewer;
}

namespace photoprint {

// "Print Single Picture": a preview of the page for one picture, alone with its size,
// margins, position and border, or four to sixteen times on a page, and the printer
// settings that go with it. The preview's own tools print it or write it as PDF.
class frmSinglePicture : public QDialog {
    Q_OBJECT
public:
    // photoPath: the picture to print.
    explicit frmSinglePicture(const QString &photoPath, QWidget *parent = nullptr);
    ~frmSinglePicture() override;

    // The picture printed, and where it stands on the page (0 top left, 1 top right,
    // 2 centre, 3 bottom left, 4 bottom right).
    QString photoPath() const { return Photopath; }
    int pictureAlign() const { return PictureAlign; }

    // The arrows of the boxes, by their names ("UpDown1"...); each has up and down.
    QToolButton *arrow(const QString &upDown, bool up) const;

    void ApplyPageSetup();
    void ApplyPrinterSetup(report::ReportLayout &layout);
    void cboSize_Click();
    void multiPrint(int photos);
    void tabClick();

    // The report in the preview, by its layout's name, and its layout.
    QString shownReport() const { return m_shown; }
    const report::ReportLayout *shownLayout() const;

    // A number as a box holds it: the number its text starts with, as typed in the
    // region's form or with a period, else 0.
    static double boxValue(const QString &text);

private:
    // Controls, reached from outside by their object names, and the print settings.
    QString Photopath;
    double PictureWidth = 8910;   // twips
    double PictureHeight = 7290;
    int PictureSizeMode = 0;      // 0 clip, 1 stretch, 2 zoom
    int PictureAlign = 2;         // 0 top left, 1 top right, 2 centre, 3 bottom left, 4 bottom right

    QTabWidget *SSActiveTabs1;
    QComboBox *cboSize;
    QLineEdit *txtLeft;
    QLineEdit *txtTop;
    QLineEdit *txtRight;
    QLineEdit *txtBottom;
    QFrame *SizeFrame;
    QLineEdit *txtWidth;
    QLineEdit *txtHeight;
    QList<QRadioButton *> optPosition;
    QCheckBox *chkBorder;
    QLabel *lblBWidth;
    QLineEdit *txtBWidth;
    QPushButton *cmdReffresh;
    QRadioButton *optPortrate;
    QRadioButton *optLandSacape;
    QRadioButton *optBlackWhite;
    QRadioButton *optColor;
    QLineEdit *txtCopies;
    QComboBox *cboPrintQuality;
    QRadioButton *Option12;
    QRadioButton *OptSixPhotos;
    QRadioButton *OptTwelvePhotos;
    QRadioButton *OptSixteenPhoto;
    QProgressBar *ProgressBar1;
    report::ReportViewer *ARViewer1;
    QPushButton *SSCommand3;

    void buildWindow();
    QWidget *buildPageSetup();
    QWidget *buildPrinterSetup();
    QWidget *buildMultiPrint();
    QWidget *upDown(const QString &name, QLineEdit *box, double step, double lower, double upper,
                    const QString &downFormat, const QString &upFormat);
    report::ReportLayout &fresh(const QString &name);
    void show(const QString &name);
    void putPrinterSettings(report::ReportLayout &layout);
    void loadPicture();
    void refuse(const QString &message);

    QMap<QString, report::ReportLayout> m_reports;  // by name; a discarded one is absent
    QString m_shown;
    std::optional<QImage> m_picture;  // the picture, read once; nothing when it cannot be
};

}  // namespace photoprint
