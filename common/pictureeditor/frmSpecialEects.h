#pragma once

#include <QDialog>
#include <QFuture>
#include <QImage>
#include <QList>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabBar;

namespace photoviewer {
class PhotoView;
}

namespace pictureeditor {

// "Special Effects": one effect, named by EffectName, tried on the editor's picture.
// Before shows the picture, After the picture with the effect as the controls set it;
// Apply hands After back, Cancel leaves the picture as it was. Previews of large
// pictures are worked out away from the window, so the window never stops answering;
// the newest setting wins, and Apply waits for it.
class frmSpecialEects : public QDialog {
    Q_OBJECT
public:
    // picture: the editor's picture; heading: the text of the tool that opened it;
    // effectName: the program's last tool key, which names the effect (the colour tab
    // sets it to "Gama").
    frmSpecialEects(const QImage &picture, const QString &heading, QString &effectName, QWidget *parent = nullptr);
    ~frmSpecialEects() override;

    // The colour mode of the sliders: "HSL" or "RGB".
    QString tag() const { return m_tag; }

    // The picture with the effect as it stands once the newest setting is worked out.
    QImage afterPicture();
    // True when the dialog ended with Apply; then afterPicture() is what it handed back.
    bool applied() const { return m_applied; }

    void PrepareEffect();
    void HS1_Change();
    void CmdReset_Click();
    void cmdApply_Click();
    void tabClick(int tab);
    void AdjustColorPreview();
    void HScGama_Change();
    void optAngle_Click(int index);
    void txtDegree_Change();

private:
    // Controls, reached from outside by their object names.
    QLabel *lblEffects;
    photoviewer::PhotoView *Xpress2;  // Before
    photoviewer::PhotoView *Xpress1;  // After
    QSlider *HS1;
    QLabel *lblMin;
    QFrame *pctRipple;
    QList<QRadioButton *> optRipple;
    QFrame *pctParaBola;
    QList<QRadioButton *> optConvex;
    QFrame *pctAngle;
    QRadioButton *optClock;
    QRadioButton *optAntiClock;
    QList<QRadioButton *> optAngle;
    QLineEdit *txtDegree;
    QWidget *SSActiveTabs1;  // the colour tabs with what they set
    QTabBar *tabs;
    QFrame *ssfamColor;
    QList<QSlider *> hsl;  // hsl1 to hsl3
    QList<QLabel *> lbl;   // their names
    QList<QLabel *> lblLow;   // the lower and the upper end of their range
    QList<QLabel *> lblHigh;
    QList<QLabel *> lblValue;
    QSlider *HScGama;
    QPushButton *CmdReset;
    QPushButton *cmdApply;
    QPushButton *cmdCancel;
    QPushButton *cmdexit;

    using Step = std::function<QImage(const QImage &)>;
    void buildWindow();
    // Works a step out on the worker threads: from the picture itself (restoring
    // After first) or from After as it stands.
    void preview(const Step &step, bool restoreFirst);
    void showAfter(const QImage &image);
    int angleSign() const;

    QString &m_effectName;
    QImage m_picture;
    QImage m_after;
    QFuture<QImage> m_job;
    quint64 m_generation = 0;
    QString m_tag;
    bool m_applied = false;
    QImage m_beforeCustom;  // After as it stood when the custom angle was chosen
};

}  // namespace pictureeditor
