#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QPushButton;
class QTabWidget;

namespace picturemodule {

// The notice that the synchronisation program is not installed: what it offers,
// where to get it, and a button to open it.
class FrmReportMsg : public QDialog {
    Q_OBJECT
public:
    // programName: the program that the question offers to close.
    explicit FrmReportMsg(QWidget *parent = nullptr, const QString &programName = QStringLiteral("Olvane Pictures"));

    // The public download sites of the Description tab (Cmd2, Cmd3): caption and address.
    struct WebSite {
        QString caption;
        QString address;
    };
    static const QList<WebSite> &webSites();
    // Our products page, where the suite's programs are described; Cmd1 opens it in the
    // desktop's browser.
    static QString productsPage();
    // The program's features, one line each.
    static const QStringList &featureItems();
    // Internet Explorer by its fixed path; the shell maps it to the desktop's browser.
    static QString browserPath();

private:
    // Controls, reached from outside by their object names.
    QPushButton *CmdClose;
    QLabel *Label1;
    QTabWidget *Tabs1;
    QLabel *LblMsg;
    QLabel *Label3;
    QPushButton *CmdYes;
    QPushButton *CmdNo;
    QLabel *Label4;
    QLabel *Label6;
    QPushButton *Cmd1;
    QPushButton *Cmd2;
    QPushButton *Cmd3;
    QLabel *Label2;
    QLabel *Label5;
    QLabel *Label7;

    void Tabs1_Click(int index);
    void CmdYes_Click();
    void Cmd1_Click();
    void openWebSite(int index);
};

}  // namespace picturemodule
