#pragma once

#include "components/mirrin/FontGroups.h"

#include <QFrame>
#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabBar;
class QToolButton;

namespace ui {
class ToolBars;
}

namespace components::mirrin::control {

class SimpleComboBox;

// The font picker: a panel of fixed size that a host keeps hidden and shows when the
// user is to choose a font. Installed fonts are listed by group on four tabs, each in
// its own face; the sample text shows the chosen font, size and styles. "Apply" raises
// ApplyFont and then Unload, the close button Unload alone; the host reads the six
// font properties and hides the panel. (The class keeps the control's own name.)
class font : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString FontName READ FontName)
    Q_PROPERTY(int FontSize READ FontSize)
    Q_PROPERTY(bool FontBold READ FontBold)
    Q_PROPERTY(bool FontItalic READ FontItalic)
    Q_PROPERTY(bool FontUnderline READ FontUnderline)
    Q_PROPERTY(bool FontStrikeThru READ FontStrikeThru)
public:
    explicit font(QWidget *parent = nullptr);

    // The sample text's font.
    QString FontName() const;
    int FontSize() const;  // whole points, halves to even
    bool FontBold() const;
    bool FontItalic() const;
    bool FontUnderline() const;
    bool FontStrikeThru() const;

signals:
    void ApplyFont();
    void Unload();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    // Controls, named as the panel names them.
    QFrame *SSSplash1;
    QLabel *Label1;
    QToolButton *ssclose;
    QTabBar *ssFontType;
    QLabel *lblSamples;
    QScrollArea *VSViewPort1;
    QList<QLineEdit *> txtFont;  // the sample list; box 0 always exists
    SimpleComboBox *cboSize;
    QPushButton *cmdPlus;
    QPushButton *cmdMinus;
    QPushButton *cmdApply;
    QFrame *fraTool;
    ui::ToolBars *SSActiveToolBars1;

    void buildSampleList();
    void buildSizeBox();
    void buildToolBar();

    void AddFontSample(const QString &name);
    // A sample box names its face: in that face where it writes the name, else in the
    // panel's own; the tool tip holds the whole name, which the box may cut.
    void showFace(QLineEdit *box, const QString &name);
    void AppendFontSampleBox(int last, const QString &name);
    void listGroup(FontGroup group);
    void ListRegularFonts() { listGroup(FontGroup::Regular); }
    void ListModernFonts() { listGroup(FontGroup::Modern); }
    void ListSpecialFonts() { listGroup(FontGroup::Special); }
    void ListOtherFonts() { listGroup(FontGroup::Others); }

    void ssFontType_TabClick(int index);
    void cboSize_Click();
    void stepSampleSize(int step);
    void SSActiveToolBars1_ToolClick(const QString &id);

    // Focus on sample box k: its look and the sample's font name.
    void focusSampleBox(int k);
    void showFocusLook(int k);
    enum class BoxLook { Initial, Plain, Focused };
    void setBoxLook(QLineEdit *box, BoxLook look);
    void fitSampleList();
    void setSampleFont(const QFont &f);

    QWidget *m_sampleList = nullptr;  // inside the viewport
    bool m_boxFocused = false;        // once a box has had the focus
    bool m_listed = false;            // the first showing lists the regular fonts
};

}  // namespace components::mirrin::control
