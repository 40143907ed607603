#pragma once

#include "common/db/Database.h"

#include <QDialog>
#include <QSet>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class RecordSource;
}
namespace ui {
class DataCombo;
class DataGrid;
}  // namespace ui

namespace contactview {

// The quick contact viewer: every contact under a filter row, one filter at a time, the
// current contact's details on a second page, and its card in the contact viewer. It
// writes nothing.
class FrmHaskel : public QDialog {
    Q_OBJECT
public:
    explicit FrmHaskel(QWidget *parent = nullptr);

    void gridsetup();
    void Edit();
    void Place();

private:
    db::RecordSource *Data1 = nullptr;
    db::RecordSource *Data2 = nullptr;

    QFrame *SSFrame1;  // the list page
    QLabel *Label1;
    ui::DataGrid *Grid1;
    ui::DataCombo *cmbfl, *cmblf, *dbccompny, *dbccity, *dbccat, *dbccat2;
    QFrame *SSFrame2;  // the Details page
    QLabel *lblcompany, *lblcat1, *lblpriority, *lblhadd, *lblwadd;
    QLineEdit *hph1, *hph2, *wph1, *wph2, *Text1, *wfax;
    QPushButton *dxColorBtn2;  // Details
    QPushButton *dxColorBtn1;  // Back
    QPushButton *CSelect;
    QPushButton *ssprevious, *ssnext, *ssrefresh, *SSCommand1;

    void Form_Load();
    void filterList(ui::DataCombo *combo);
    void filter(ui::DataCombo *combo, bool picked);
    void ssrefresh_Click();
    void step(bool forward);
    void showDetails(bool details);
    void CSelect_Click();

    db::DatabasePtr m_database;
    qint64 m_shownId = 0;  // the contact that Edit last showed
};

}  // namespace contactview
