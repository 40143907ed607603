#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace photoviewer {

// The prompt window of PromptForText: a prompt, a text box and Save and Cancel.
class frmInput : public QDialog {
    Q_OBJECT
public:
    explicit frmInput(QWidget *parent = nullptr);

    QLabel *lblPrompt;
    QLineEdit *Text1;
    QPushButton *SSCommand2;  // Save
    QPushButton *SSCommand8;  // Cancel

    // Save keeps the window open while the text is only blanks; otherwise it hands
    // the text on as typed.
    void SSCommand2_Click();
    void SSCommand8_Click();
};

}  // namespace photoviewer
