#pragma once

#include "labelLayouts.h"
#include "labelRecords.h"
#include "stickerLayouts.h"

#include "common/db/Database.h"
#include "common/ui/EntrySession.h"
#include "common/ui/OleColor.h"

#include <QDialog>
#include <QIcon>

class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;

namespace report {
class ReportViewer;
}
namespace ui {
class ToolBars;
}

namespace launcher {

// What the label maker keeps from one opening to the next while the program runs:
// the entry mode, the colours last picked and the label font.
struct LabelMakerState {
    QString EntryMode;  // "", "New" or "Edit"
    ui::OleColor PickedColor1 = 0;
    ui::OleColor PickedColor2 = 0;
    QString FName;  // the label font; empty until chosen or first printed
    int Fsize = 0;
    QString ShownSticker;  // the sticker last chosen in the list
};

// The label and sticker maker: address labels and school notebook labels kept in
// kid_labels (each entry 20 rows, one a label) and stickers in HB_STICKERS (24 rows of
// rich text), each kind with its list of names, a Design page to show, add, edit and
// delete entries, and a Print page that lays the chosen name's labels or stickers out
// in a viewer to print or save. The launcher opens it modally for one kind; the kind
// rearranges the lists and pages.
class Combine : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Address, Notebook, Custom };

    explicit Combine(LabelMakerState &state, QWidget *parent = nullptr);
    ~Combine() override;

    Kind kind() const;
    LabelMakerState &state() { return m_state; }

    // The entry helpers of the two record pages.
    void ClearEntryFields();
    void LockEntryFields();
    void UnlockEntryFields();
    void LockStickerFields();
    void UnlockStickerFields();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The frame.
    QWidget *SSSplash1;
    QLabel *Label14;
    QLabel *Label16;
    QFrame *Frame1;
    QRadioButton *Option3;  // "Address Labels"
    QRadioButton *Option4;  // "Notebook Labels"
    QRadioButton *Option5;  // "Custom Labels"
    QListWidget *List1;     // pupils' names
    QListWidget *List2;     // address names
    QListWidget *List3;     // sticker names
    QPushButton *cmdRef;
    QFrame *SSFrame1;
    ui::ToolBars *SSActiveToolBars1;
    QTabWidget *SSActiveTabs1;
    QPushButton *SSCommand5;  // Exit
    QPushButton *CmdHelp;
    db::DatabasePtr LabelDb;

    // Page 1: address labels.
    QWidget *SSActiveTabPanel1;
    QFrame *FrmAddView;
    QLabel *LblName;
    QLabel *LblAdd1;
    QLabel *LblAdd2;
    QLabel *LblPhone;
    QLineEdit *DbcfName;
    QLineEdit *Address1;
    QLineEdit *Address2;
    QLineEdit *Telephone;
    QPushButton *SSCommand2;  // colour
    QPushButton *Command1;    // font
    QPushButton *SSCommand4;  // Save
    QPushButton *SSCommand3;  // Cancel
    QWidget *Mirrin1 = nullptr;

    // Page 2: school notebook labels.
    QWidget *SSActiveTabPanel2;
    QLabel *Label1;
    QFrame *FrmNbookView;
    QLabel *LblName1;
    QLabel *LblGrade;
    QLabel *LblSection;
    QLabel *LblSub;
    QLabel *LblSchool;
    QLabel *LblPath;
    QComboBox *DBCombo1;
    QComboBox *DbcfClass;
    QComboBox *DbcfSection;
    QComboBox *DbcfSubject;
    QLineEdit *DbcfSchool;
    QPushButton *Command11;    // first colour
    QPushButton *SSCommand1;   // second colour
    QPushButton *Command4;     // "Select Logo"
    QPushButton *SSCommand13;  // browse for the logo
    QLabel *Label50;           // the logo's path
    QPushButton *cmdsave;
    QPushButton *cmdcancel;
    QWidget *Mirrin3 = nullptr;

    // Page 3: printing labels.
    QWidget *SSActiveTabPanel3;
    QButtonGroup *layoutButtons;
    QPushButton *optNameTel;
    QPushButton *optNameAdd;
    QPushButton *optNameAddTel;
    QPushButton *optNameClass;
    QGroupBox *Frame2;
    QRadioButton *Option1;  // "Top Left"
    QRadioButton *Option2;  // "Top Right"
    report::ReportViewer *arV;
    QProgressBar *ProgressBar1;

    // Page 4: the sticker editor.
    QWidget *SSActiveTabPanel4;
    QLineEdit *TxtName;
    QTextEdit *RTF1;
    ui::ToolBars *Toolbar2;
    QPushButton *cmdsave1;
    QPushButton *cmdcancel1;
    QWidget *Mirrin2 = nullptr;

    // Page 5: sticker sheets.
    QWidget *SSActiveTabPanel5;
    QButtonGroup *sheetButtons;
    QPushButton *Option1N;  // "4 Sticker"
    QPushButton *Option2N;  // "8 Sticker"
    QPushButton *Option3N;  // "12 Sticker"
    QPushButton *Option6N;  // "16 Sticker"
    QPushButton *Option5N;  // "20 Sticker"
    QPushButton *Option4N;  // "24 Sticker"
    report::ReportViewer *ARV1;

    // Building the window, one page at a time.
    void buildFrame();
    void buildAddressPage();
    void buildNotebookPage();
    void buildPrintPage();
    void buildStickerPage();
    void buildSheetPage();
    QPushButton *pageButton(QWidget *page, const char *name, const QString &icon, const QString &tip,
                            const QRect &at);
    QWidget *colourControl(QWidget *page, const char *name);
    static QIcon colourIcon();

    // The frame.
    void Form_Load();
    void Form_Unload();
    void kindLayout(Kind kind);
    void showTabs(int selected, const QList<int> &shown);
    void SSActiveTabs1_TabClick(int tab);
    void SSActiveToolBars1_ToolClick(const QString &id);
    void addTool();
    void editTool();
    void deleteTool();
    void cmdRef_Click();
    void failed(const QString &what);
    // What could not be written, and why.
    void failedWrite(const QString &what, const db::Written &written);
    // Whether the labels can be written; when not (a file or folder that is read-only,
    // whose labels are still shown), says why before anything is typed.
    bool mayWrite();
    // What every entry of the window shares: typed work is asked about on every way out,
    // another name or the Print page included, and the toolbar waits until it ends.
    ui::EntrySession::Setup entrySetup() const;
    // The address and notebook pages enter and leave their entries alike.
    ui::EntrySession *recordEntry(const ui::EntrySession::Setup &setup, QFrame *view);
    ui::EntrySession *recordSession() const;
    // The colour of an entry, as the entry's value: a cancelled pick is put back.
    ui::EntrySession::CustomValue entryColour(QWidget *button, ui::OleColor &colour);
    // The colours a save stores, taken from a shown entry where it has them, and shown
    // on the boxes they colour.
    void takeColours(const std::optional<ui::OleColor> &first, const std::optional<ui::OleColor> &second);
    void showPickedColours();
    // After a save: the entry saved is shown.
    void recordSaved(const QString &saved);

    // Page 1.
    void List2_Click();
    void showAddressEntry(const AddressEntry &entry);
    void SSCommand4_Click();
    void SSCommand2_Click();
    void Command1_Click();
    void selectFirstAddress();

    // Page 2.
    void List1_Click();
    // An entry's values in the boxes and the view; none: the boxes emptied.
    void showNotebookEntry(const std::optional<NotebookEntry> &entry);
    void cmdsave_Click();
    db::Written SaveNotebookEdits(const NotebookEntry &entry);
    void Command11_Click();
    void SSCommand1_Click();
    void Command4_Click();
    void SSCommand13_Click();
    NotebookEntry notebookBoxes() const;

    // Page 3.
    void buildLabels(LabelLayout layout);
    void rebuildChosenLayout();
    void arV_ToolClick(int id);

    // Page 4.
    void List3_Click();
    void cmdsave1_Click();
    db::Written SaveStickerEdits(const QByteArray &rtf);
    void Toolbar2_ButtonClick(const QString &key);
    void showFormatState();
    void printSticker();
    void addStickerTool();
    void editStickerTool();

    // Page 5.
    void buildSheet(StickerSheet sheet);

    // Colours and fonts through the family's control; false when nothing was chosen.
    static bool pickColour(QWidget *control, ui::OleColor &chosen);

    LabelMakerState &m_state;
    // One entry for each kind's Design page, open while an add or edit is.
    ui::EntrySession *m_addressEntry = nullptr;
    ui::EntrySession *m_notebookEntry = nullptr;
    ui::EntrySession *m_stickerEntry = nullptr;
    // The group an edit rewrites: the name shown when Edit was pressed.
    QString m_editedGroup;
    // The sticker an edit rewrites, fixed when Edit was pressed.
    QString m_editedSticker;
    // True while the kind's layout or a build moves tabs and buttons itself.
    bool m_arranging = false;
};

// A box's text colour as the windows give colours (0x00BBGGRR).
void setTextColour(QWidget *box, ui::OleColor colour);

}  // namespace launcher
