#pragma once

#include "common/db/Database.h"
#include "common/ui/OleColor.h"
#include "utility/editors/lostParts.h"

#include <QStringList>
#include <QVariantList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTabWidget;
class QTableWidget;
class QTextEdit;

namespace ui {
class EntrySession;
class ToolBars;
}
namespace components::mirrin {
class Mirrin;
}

namespace utility {

// "Olvane Notebook - Edit Document": the full-window editor of one notebook document,
// the rich-text file that NoteDocumentPath names. The text is edited on the
// "Contents" tab with the formatting toolbar, keywords and autotext and the colour
// combos; the "Property" tab shows the document's notebook row. Save writes the file
// and the row's date, background and content.
class FrmRtfEdit : public QWidget {
    Q_OBJECT
public:
    explicit FrmRtfEdit(QWidget *parent = nullptr);
    ~FrmRtfEdit() override;

    // Fills GridKey with the document's keywords.
    void DocumentKey1(const QString &path);

    // The text box's background as red + 256 green + 65536 blue.
    ui::OleColor backgroundColor() const { return m_background; }
    void setBackgroundColor(ui::OleColor color);
    // The word typed since the last break, which autotext completes.
    QString typedWord() const { return m_typedWord; }
    // The file the text was read from and is saved to; empty when it could not be read.
    QString saveTarget() const { return m_saveTarget; }

    void SSCommand1_Click();   // Save
    void SSCommand2_Click();   // Cancel
    void dxColorBtn1_Click();  // close
    void TbarEdit_ToolClick(const QString &key);
    void CmdFind_Click();
    void ImageCombo1_Click(int index);  // from 1
    void ImageCombo3_Click(int index);
    void TabKeyword_Click(int tab);     // from 1
    void FG1_Insert();
    void Chkall_Click();
    void CmbSub_Click();
    void CmbSub1_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *Label4;
    QLabel *LblDocName;
    QLabel *Lblcount;
    QLabel *Label11;
    QLabel *Label16;
    QLabel *Label39;
    ui::ToolBars *TbarEdit;
    QTabWidget *SSActiveTabs1;
    QTextEdit *rtfText1;
    QTextEdit *rtfDumm;
    QComboBox *ImageCombo1;
    QComboBox *ImageCombo3;
    QPushButton *CmdDef;
    QPushButton *SSCommand2;
    QPushButton *dxColorBtn2;
    QPushButton *SSCommand1;
    QPushButton *dxColorBtn3;
    QPushButton *dxColorBtn1;
    QPushButton *CmdHelp;
    components::mirrin::Mirrin *Mirrin1;

    // The property tab.
    QLineEdit *LblDocName1;
    QLabel *LblCat;
    QLabel *LblFlag;
    QLabel *dtpDueDate;
    QLabel *LblSNo;
    QLabel *TxtType;
    QLabel *TxtAuthor;
    QLabel *TxtVersion;
    QLabel *TxtProgress;
    QLabel *LblPath;
    QTableWidget *GridKey;

    // The keyword panel: its subject tabs over the word grid, and the subject frame.
    QWidget *TabKeyword;
    QTabBar *KeywordTabs;
    QLabel *LblCmnWord;
    QTableWidget *FG1;
    QPushButton *CmdKClose;
    QWidget *FrmAText;
    QComboBox *CmbSub;
    QComboBox *CmbSub1;
    QCheckBox *Chkall;
    QPushButton *dxColorBtn4;

    // The find frame.
    QWidget *FrmFind;
    QLineEdit *Text1;
    QPushButton *CmdFind;
    QPushButton *SSCommand3;

    QPoint m_moveOffset{-1, -1};  // where the title was taken, while the window is moved by it
    void buildWindow();
    void buildPropertyTab(QWidget *page);
    void buildKeywordPanel();
    void buildToolbar();
    void Form_Load();
    void beginDocumentEntry();
    // What is stored of the document, shown: its text, keywords and background.
    void showStoredDocument();
    void FillColourCombos();
    void fillSubjectBoxes();
    void showProperties();
    void showKeywords(const QString &keywords);
    QString documentKeywords() const;
    bool SaveDocument(QString *error);
    // What the editor shows counts as stored from now on.
    void documentStored();
    utility::LostParts saveOverLostParts();
    QComboBox *keywordEditor() const;
    bool storeDocument();
    bool mayQuitWithoutSaving() const;
    void unloadTo(bool showNotebook);
    void closeFind();
    void showFontAtCursor();
    bool moveByTitle(QEvent *event);

    // The keyword grid's list (the data control of the word grid): false, and the grid
    // as it was, when the list cannot be read.
    bool refreshWords(const QString &sql, const QVariantList &values = {});
    void subjectFilter(bool bothBoxes);
    bool autotextLookup();
    bool textKeyPressed(QKeyEvent *event);
    void updateCounter();
    // Selects the typed word before the caret and replaces it with the rich text.
    void replaceTypedWord(const QByteArray &rtf, const QString &plainAfter);

    // Toolbar commands.
    void toggleBullets();
    void toggleStrikeout();
    void changeCase(int how);
    void insertStamp(const QString &key);
    void insertPicture();
    void importFile(const QString &key);
    void saveToDesktop();
    void SaveAsWord();
    void copySelection(bool cut);
    void paste();

    db::DatabasePtr m_db;
    // The document's in-place editing: its text, background and keywords.
    ui::EntrySession *m_document = nullptr;
    QString m_documentPath;
    QString m_saveTarget;
    QString m_typedWord;
    ui::OleColor m_background = 0;
    bool m_backgroundChanged = false;
    bool m_keywordsChanged = false;
    bool m_lostPartsAccepted = false;
    bool m_fromNotebook = false;
};

}  // namespace utility
