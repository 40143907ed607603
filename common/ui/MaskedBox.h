#pragma once

#include <QLineEdit>

class QAction;

namespace ui {

// A text box for secrets (passwords, PINs, card numbers): its text shows as dots until
// the user presses its reveal control, which shows it until pressed again.
class MaskedBox : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskedBox(QWidget *parent = nullptr);

    bool isRevealed() const;
    void setRevealed(bool revealed);
    QAction *revealAction() const { return m_reveal; }

private:
    QAction *m_reveal;
};

}  // namespace ui
