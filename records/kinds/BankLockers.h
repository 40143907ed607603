#pragma once

#include "records/engine/RecordKind.h"

class QFrame;
class QLabel;
class QListWidget;
namespace ui {
class DataList;
}

namespace records {

// Bank lockers: the items of each bank's locker in PDA_LOCKER; the banks are those of
// the user's bank accounts.
class BankLockers : public RecordKind {
    Q_OBJECT
public:
    explicit BankLockers(Bank1 &window);

    QFrame *FrameLocker;
    ui::DataList *DBListLocker;
    QListWidget *List1;
    QLabel *LblNoContents;  // over the empty list of items
    QLabel *LblItem;        // over the contents box
    QComboBox *TxtContents;
    QPushButton *CmdSaveLocker, *CmdCancelLocker;
    db::RecordSource *DataLocker = nullptr;

    void build(QWidget *splash);
    void connectHandlers() override;
    void load() override;

    void RecAddLocker();
    void RecEditLocker();
    bool RecSaveLocker();
    void RecCancelLocker();
    // False when the delete asked for failed (and was said).
    bool RecDelLocker();

    void DBListLocker_GotFocus();
    void DBListLocker_Click();

    bool add() override;
    bool save() override { return RecSaveLocker(); }
    void cancel() override { RecCancelLocker(); }
    bool remove() override;
    void editSteps() override;
    void afterSave() override;
    void afterCancel() override;
    void setLocked(bool locked) override;
    void onShow() override;

private:
    void showEntry(bool shown);
    // The word over the empty list of items: what to do to fill it.
    void showEmptyWord();

    QString m_oldText;  // the contents an edit started from
};

}  // namespace records
