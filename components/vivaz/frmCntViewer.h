#pragma once

#include <QDialog>
#include <QList>
#include <QRect>
#include <QVariantList>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QScrollBar;
class QSqlRecord;
class QPushButton;
class QTabBar;
class QTextEdit;

namespace ui {
class FlexGrid;
class ToolBars;
}

namespace components::vivaz {

// The contact viewer: one contact of the user database on a card, with a category
// picker and a person picker to switch to another, and what the suite's other programs
// keep about the person on the pages below the card.
class frmCntViewer : public QDialog {
    Q_OBJECT
public:
    // How the caller found the contact the window opens on.
    enum class Lookup { ById, ByName, ByCompany };

    explicit frmCntViewer(Lookup lookup = Lookup::ById, QWidget *parent = nullptr);
    ~frmCntViewer() override;

    // The load step: opens the connection, shows the contact that the lookup's key in
    // the shared state names (the pickers when none matches) and fills the pick lists.
    void Form_Load();

    // Empties the card and shows the pickers.
    void ViewBlank();

    // Writes the contact's details file into the person's folder on the desktop.
    void GenTextFile(qint32 id);
    // Shows the reminder in the desktop's mail program.
    void createmailitem(const QString &strreciepnt, const QString &strsubject, const QString &strMessage);
    // Lays out the thumbnails from cell ImgNbr on, which takes the first place.
    void SrollThumbs(int ImgNbr);
    void ShowThumbs(int p);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The name of the contact shown; names the desktop folder and files.
    QString SelectedPersonName;

    QFrame *SSSplash1;
    QLabel *lblname;
    QPushButton *Lbl2;
    QLabel *Label16;
    QComboBox *DBCombo1;
    QLabel *Label12;
    QComboBox *DBCombo2;
    QPushButton *SSCommand9;
    QProgressBar *dxP1;
    QPushButton *SSCommand1;
    QPushButton *SSCommand2;
    QFrame *Frame1;
    QTextEdit *RT1;
    QPushButton *ssclose;
    QFrame *Shape1;
    QLabel *Label11;
    QLabel *Label13;

    // The card.
    QLabel *Label15;
    QLabel *txtcompany;
    QLabel *Label17;
    QLabel *dtcmbcate;
    QLabel *dtcmbsubcate;
    QLabel *Label50;
    QLabel *cmbpriority;
    QLabel *lblid;
    QLabel *Image1;
    QLabel *lblPhoto;
    QFrame *Shape3;
    QLabel *Label14;
    QLabel *txtstd;
    QLabel *txtph1;
    QLabel *txtph2;
    QLabel *txtmobile;
    QLabel *lblspmobile;
    QLabel *txtbstd;
    QLabel *txtbph1;
    QLabel *txtbph2;
    QLabel *txtbph3;

    // The pages and the address panel.
    QTabBar *ssTab1;
    QFrame *famAddress;
    QLineEdit *txtadd1;
    QLineEdit *txtadd2;
    QLabel *dtcmbcity;
    QLabel *dtcmbstate;
    QLabel *dtcmbpin;
    QLabel *dtcmbcountry;
    QLineEdit *txtbadd1;
    QLineEdit *txtbadd2;
    QLabel *dtcmbbcity;
    QLabel *dtcmbbstate;
    QLabel *dtcmbbpin;
    QLabel *dtcmbbcountry;
    QLineEdit *txtemail1;
    QLineEdit *txtbemail1;
    QLineEdit *txtweb;
    QLineEdit *txtfax;
    QLineEdit *Text4;

    // The linked records.
    ui::FlexGrid *fgshow;
    QPushButton *Email1;
    QLabel *Lbllent;
    QFrame *famjrnl;
    QRadioButton *optBoth;
    QRadioButton *optJrnl;
    QRadioButton *optNon;
    QFrame *FrmRP;
    QRadioButton *OptAccount;
    QRadioButton *OptReceivable;
    QRadioButton *OptPayable;
    QFrame *FrmFreeDB;
    QLabel *Label5;
    QComboBox *Combo1;
    QProgressBar *dxP;

    // The photos: a picture and its caption per cell, laid out five a row.
    QFrame *Picture2;
    QScrollBar *VScroll2;
    QList<QLabel *> ThumbData;
    QList<QLabel *> lblThumbdata;
    QStringList thumbFiles;  // the file of each cell

    ui::ToolBars *SSActiveToolBars1;

    void buildWindow();
    void buildCard();
    void buildAddressPanel(QWidget *page);

    // The card.
    void ShowContactById();
    void ShowContactByName();
    void ShowContactByCompany();
    void fillCard(const QSqlRecord &row);

    void setPersonTools(bool enabled);
    QSize contentSize() const;

    // The name area.
    void showNameView();
    void showPickerView();
    void DBCombo1_Click();
    void DBCombo2_Click();
    void Lbl2_Click();
    void SSCommand9_Click();
    void SSCommand1_Click();
    void SSCommand2_Click();
    void ssclose_Click();

    // The pages of linked records.
    void buildPages();
    void ssTab1_TabClick();
    void styleGrid();
    void bindList(const QString &sql, const QVariantList &values, const QList<QPair<QString, int>> &moves,
                  const QStringList &shown, const QString &header, const QString &dateColumn = QString());
    void LoadLentItems();
    void LoadEmails();
    void LoadJournal();
    void LoadGifts();
    void LoadMoneyRecords();
    void LoadLetters();
    void fgshow_RowColChange();
    // Back to the Address page with every list, letter and photo emptied.
    void clearPages();
    void Combo1_Click();
    void Email1_Click();

    // The photos.
    void LoadPhotos(const QString &databasePath, const QString &query, const QVariantList &values);
    void LoadThumb(int index, const QString &path, const QString &caption);
    void clearThumbs();
    void ThumbData_Click(int index);

    // The toolbar.
    void SSActiveToolBars1_ToolClick(const QString &id);
    void saveToDesktop();
    void showDetailedReport();

    // Where each thumbnail cell stands in the photos' frame, in twips.
    struct ThumbPlace {
        QRect picture;
        QRect caption;
    };
    QList<ThumbPlace> m_thumbPlaces;
    Lookup m_lookup;
};

}  // namespace components::vivaz
