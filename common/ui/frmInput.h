#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

// The one-line text prompt of the suite's PromptForText: a prompt, a text box of at
// most 250 characters, Save and Cancel. Each program keeps its own answer and cancel
// flag; promptForText hands them back.
class frmInput : public QDialog {
    Q_OBJECT
public:
    explicit frmInput(QWidget *parent = nullptr);

    // Save keeps the window open while the text is only blanks; otherwise it leaves
    // the text as typed as the answer.
    void SSCommand2_Click();
    // Cancel leaves the answer as it was and marks the prompt cancelled.
    void SSCommand8_Click();

    // The question over the text box.
    void setPrompt(const QString &prompt);

    QString answer() const { return m_answer; }
    bool cancelled() const { return m_cancelled; }

private:
    // Controls, reached from outside by their object names.
    QLabel *lblPrompt;
    QLineEdit *Text1;
    QPushButton *SSCommand2;  // Save
    QPushButton *SSCommand8;  // Cancel

    QString m_answer;
    bool m_cancelled = false;
};

// Shows the prompt modally under the program's caption and waits. The text typed on
// Save; "" on Cancel or the close box, with *cancelled set to true on Cancel (and left
// as it was otherwise).
QString promptForText(const QString &prompt, const QString &caption, bool *cancelled);

}  // namespace ui
