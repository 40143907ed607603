#pragma once

#include "MergeRules.h"

#include <QDialog>
#include <QList>

namespace imaging {
class PictureView;
}
class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;

namespace ui {
class EntrySession;
}

namespace pictures {

// "Merge Picture": lays a second picture or a texture over a first one in one of
// fourteen styles and four size modes, weighed by two sliders, shows the result and
// saves it through the picture Save As dialog. Closing it ends the program.
class FrmMerge : public QDialog {
    Q_OBJECT
public:
    explicit FrmMerge(QWidget *parent = nullptr);

    // The settings the options and sliders give.
    pictures::MergeSettings settings() const;

    void Command1_Click();
    void Command2_Click();
    void Cmdopen_Click();
    void Command3_Click();
    void CmdRefresh_Click();
    void Command4_Click();
    void SSCommand2_Click();
    void Simple_Click();
    void Details_Click();

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    imaging::PictureView *Imag1;
    imaging::PictureView *Imag2;
    imaging::PictureView *Imag3;
    QLabel *Label1;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Cmdopen;
    QPushButton *Command3;
    QLabel *lblWeight1;  // names the weight of each slider, with its value
    QLabel *lblWeight2;
    QScrollBar *Slider1;
    QScrollBar *Slider2;
    QPushButton *CmdRefresh;
    QPushButton *Command4;
    QPushButton *SSCommand2;
    QPushButton *Simple;
    QPushButton *Details;
    QTabWidget *SSActiveTabs1;
    QPushButton *dxColorBtn1;
    QPushButton *CmdHelp;
    // "Transparent Color", "Merge Type" and "Basic" pages.
    QRadioButton *optRed;
    QRadioButton *optGreen;
    QRadioButton *optBlue;
    QRadioButton *optWhite;
    QRadioButton *optCrop;
    QRadioButton *optResizeArea;
    QRadioButton *optResizeImage;
    QRadioButton *optTileImage;
    QList<QRadioButton *> styleOptions;  // optNormal to optSuperHFC, by style number

    void buildPictures();
    void buildButtons();
    void buildSettings();
    QWidget *optionPage(QButtonGroup *group, const QList<QRadioButton *> &options, int columns);
    // Shows the file browser and loads the chosen picture into the view; choosing
    // nothing empties it.
    void browseInto(imaging::PictureView *view);
    // The result view shows a merge, or nothing; an empty view has nothing to save.
    void showResult(const QImage &merged);

    QButtonGroup *m_colours;
    QButtonGroup *m_sizes;
    QButtonGroup *m_styles;
    QString m_browseFolder;  // the file browser's start folder, once the texture button set it
    // The merge shown until it is saved: every way out of it asks about it.
    ui::EntrySession *m_result;
};

}  // namespace pictures
