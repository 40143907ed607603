#pragma once

#include "common/db/Written.h"
#include "records/engine/RecordKind.h"

#include <QHash>
#include <QList>
#include <QVariantList>

class QLabel;
class QSqlDatabase;
class QTabWidget;
namespace ui {
class DataGrid;
class DataList;
class DateBox;
}  // namespace ui

namespace records {

// Life policies (PDA_LIFEINSURANCE) of the person chosen in the person list, edited in
// the grid GrdPolicy with date pickers over its date cells, and their premium payments
// (PDA_LIC) on the tab beside it; a saved payment is posted to the pocket-money program
// and entered in the diary's schedule.
class LifePolicies : public RecordKind {
    Q_OBJECT
public:
    explicit LifePolicies(Bank1 &window);

    QWidget *SSActiveTabs1;  // the person list beside the tabs of the policies and payments
    ui::DataList *DBList2_1;  // the person list
    QTabWidget *PolicyTabs;
    QWidget *SSActiveTabPanel1, *SSActiveTabPanel2;
    ui::DataGrid *GrdPolicy;
    ui::DateBox *Date1, *Date2;
    QPushButton *PolicySave, *PolicyCancel;
    ui::DataGrid *VSFlexGrid2, *GrdPayment;
    ui::DateBox *Date3, *Date4;
    QPushButton *PaymentAdd, *PaymentEdit, *PaymentSave, *PaymentCancel;
    QLabel *Label9;
    QList<db::RecordSource *> Data4;
    // The payments' add or edit in GrdPayment, beside the policies' own (entry).
    ui::EntrySession *payments;

    void build(QWidget *splash);
    void connectHandlers() override;
    void load() override;

    void GridsizePolicy();
    void GridsizePremium();
    void LoadPersonPolicies();
    // The person's policies read again, the one chosen in the list kept chosen.
    void relistPersonPolicies();

    void DBList2_Click();
    void VSFlexGrid2_RowColChange();
    void GrdPolicy_Click();
    bool PolicySave_Click();
    void PolicyCancel_Click();
    void PaymentAdd_Click();
    void PaymentEdit_Click();
    void PaymentSave_Click();
    void PaymentCancel_Click();
    void GrdPayment_Click();

    bool add() override;
    bool save() override;
    void cancel() override;
    bool remove() override;
    void editSteps() override;
    void setLocked(bool) override {}
    ui::EntrySession *openEntry() const override;
    void onShow() override;

private:
    void beginGridEdit(db::RecordSource *data);
    // What the grid holds now is what its add or edit begins with (a new row added).
    void markGridStart(db::RecordSource *data);
    // What the grid holds now differs from what its add or edit began with.
    bool gridChanged(db::RecordSource *data) const;
    void revertGridEdit(db::RecordSource *data);
    // Deletes a policy with its payments and their diary entries; false when the file
    // refused it (the caller's transaction then keeps nothing of it).
    db::Written deletePolicy(qint64 id);
    void endPolicyEditing();
    void endPaymentEditing();
    // Why the policies shown cannot be kept: a policy that matures before its issue.
    QString refusedPolicyDates() const;

    // What a grid held when an add or edit began, and the rows added since, so that
    // Cancel can put it back.
    struct GridEdit {
        QList<QVariantList> rows;  // each record's values, the key first
        QStringList fields;
        QList<qint64> keys;
        QList<qint64> added;
        QList<QVariantList> start;  // the records once the add or edit began, a new row added
    };
    QHash<db::RecordSource *, GridEdit> m_gridEdits;
};

}  // namespace records
