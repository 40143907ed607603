/*
 * Asks the user for one line of text in a small fixed-size dialog. promptForText builds the
 * window, runs it modally and then reads the answer and the cancel flag, which the two button
 * handlers set before closing it.
 */
#include "frmInput.h"

#include "Icons.h"
#include "OleColor.h"
#include "Twips.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace ui {

frmInput::frmInput(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmInput"));
    // Twips become pixels here: 6180 by 1170 gives 412 by 78.
    setFixedSize(twipsSize(6180, 1170));
    QPalette look = palette();
    look.setColor(QPalette::Window, colorFromOle(0x00C0C0FF));
    setPalette(look);
    setAutoFillBackground(true);

    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);

    lblPrompt = new QLabel(this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt->setWordWrap(true);
    lblPrompt->setFont(font);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(250);
    Text1->setFont(font);
    QPalette box = Text1->palette();
    box.setColor(QPalette::Base, colorFromOle(0x0087C7E9));
    Text1->setPalette(box);

    SSCommand2 = new QPushButton(themeIcon(QStringLiteral("document-save")), QString(), this);
    SSCommand2->setObjectName(QStringLiteral("SSCommand2"));
    SSCommand2->setToolTip(QStringLiteral("Save"));
    // The default button, so Enter in the text box saves.
    SSCommand2->setDefault(true);
    SSCommand8 = new QPushButton(themeIcon(QStringLiteral("dialog-cancel")), QString(), this);
    SSCommand8->setObjectName(QStringLiteral("SSCommand8"));
    SSCommand8->setToolTip(QStringLiteral("Cancel"));

    auto *left = new QVBoxLayout;
    left->addWidget(lblPrompt);
    left->addWidget(Text1);
    // Constructed with the window as parent, so it becomes the window's layout and takes over the
    // nested column.
    auto *row = new QHBoxLayout(this);
    row->addLayout(left, 1);
    row->addWidget(SSCommand2, 0, Qt::AlignBottom);
    row->addWidget(SSCommand8, 0, Qt::AlignBottom);

    connect(SSCommand2, &QPushButton::clicked, this, &frmInput::SSCommand2_Click);
    connect(SSCommand8, &QPushButton::clicked, this, &frmInput::SSCommand8_Click);

    // Centres the window on the primary screen; without a screen it stays where it is.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void frmInput::SSCommand2_Click()
{
    // Trimming serves the test only; leading and trailing blanks are kept in the answer.
    if (Text1->text().trimmed().isEmpty()) {
        Text1->setFocus();
        return;
    }
    m_answer = Text1->text();
    accept();
}

void frmInput::SSCommand8_Click()
{
    // Set in this handler alone: the close box also rejects the dialog but leaves the flag false.
    m_cancelled = true;
    reject();
}

void frmInput::setPrompt(const QString &prompt)
{
    lblPrompt->setText(prompt);
}

QString promptForText(const QString &prompt, const QString &caption, bool *cancelled)
{
    frmInput window;
    window.setPrompt(prompt);
    window.setWindowTitle(caption);
    window.exec();
    // The caller may pass null when it does not need to tell Cancel from closing.
    if (window.cancelled() && cancelled)
        *cancelled = true;
    return window.answer();
}

}  // namespace ui

#include "moc_frmInput.cpp"
