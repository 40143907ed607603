#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTextBrowser;
class QUrl;

namespace familyframe {

// "Products & Features": a small browser over the local page about the family's
// products, shown modally wherever a feature or program is not part of the running
// program. Each showing starts with a fresh history.
class FrmProjectMsg : public QDialog {
    Q_OBJECT
public:
    explicit FrmProjectMsg(QWidget *parent = nullptr);

    // Shows the window modally and returns when the user has closed it.
    static void showModal(QWidget *parent = nullptr);

    // The page in the program folder, found without regard to case.
    static QString pagePath();

private:
    // Controls, reached from outside by their object names.
    QLabel *Label1;
    QPushButton *CmdClose;
    QTextBrowser *Web1;
    QPushButton *cmdBack;
    QPushButton *CmdHome;
    QPushButton *cmdfor;

private slots:
    void Form_Load();
    void cmdBack_Click();
    void cmdfor_Click();
    void CmdHome_Click();
    void CmdClose_Click();
    void Web1_LinkClicked(const QUrl &url);
};

}  // namespace familyframe
