#pragma once

#include "FieldBinding.h"
#include "common/db/Database.h"
#include "common/db/Written.h"
#include "common/ui/EntrySession.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace db {
class RecordSource;
}
namespace ui {
class ToolBars;
}

namespace records {

class Bank1;

// A record kind of the financial-records window, as one object: its button, container,
// kind text, data control, list, entry panel with its Save and Cancel buttons, its
// operations and whatever its own pending record needs. The window holds which kind is
// shown and the controls every kind shares; its commands act on the kind shown.
class RecordKind : public QObject {
    Q_OBJECT
public:
    RecordKind(Bank1 &window, const QString &name, const QString &kindText);
    ~RecordKind() override;

    QString name;
    QString kindText;
    QPushButton *button = nullptr;  // none for the insurance panel
    QWidget *container = nullptr;
    db::RecordSource *data = nullptr;
    QWidget *list = nullptr;
    QPushButton *saveButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QList<FieldBinding> fields;
    // The kind's add or edit: its entry panel, begun by the toolbar's Add and by edit
    // mode, ended by its Save; every way out of the window passes it.
    ui::EntrySession *entry;
    // The kind's own part of its entry's setup, filled as the kind is built: its controls
    // and what they need beyond their values. The window adds its Save, Cancel and ways
    // out, and sets the entry up with it once every control exists.
    ui::EntrySession::Setup entrySetup;

    bool checksEmpty = true;      // Del and Edit do nothing without records
    QStringList viewItems;        // view tools shown for the kind
    bool hidesViewTool = false;   // "DD_View" hidden with the view tools
    bool editsRecord = true;      // edit mode puts the current record into edit
    bool browsable = true;        // the menu's Previous and Next step through the list

    // Wires the kind's own controls, and opens its data when the window loads.
    virtual void connectHandlers() = 0;
    virtual void load() = 0;

    // The toolbar's Add: the kind's add operation and its extra step; false when the
    // add was abandoned and the window stays in view mode.
    virtual bool add() = 0;
    // Fills the panel from the current record.
    virtual void fill() {}
    // Writes the pending record; true when it was written.
    virtual bool save() = 0;
    virtual void cancel() = 0;
    // The toolbar's Del; false when the command ends without its sound.
    virtual bool remove() = 0;
    // The list laid out again after a Del that leaves records.
    virtual void relayout() {}
    // The kind's steps of edit mode, its record already put into edit.
    virtual void editSteps() = 0;
    // The Save button's steps after a save that wrote, and the Cancel button's.
    virtual void afterSave() {}
    virtual void afterCancel();
    // The kind's entry fields read-only or editable (the window's Locked and UnLocked).
    virtual void setLocked(bool locked) = 0;
    // What the kind's button does for the kind beside showing it: its lists read again,
    // its list laid out.
    virtual void onShow() {}
    // The kind's add or edit that is open, if any.
    virtual ui::EntrySession *openEntry() const;
    // The record shown, in words, for the questions that name it.
    virtual QString describeCurrent() const { return QString(); }
    // The menu's Previous and Next: the list's previous or next record, and a message at
    // either end.
    void RecPrevious();
    void RecNext();
    // The kind's period box, which every list click empties.
    virtual QComboBox *periodBox() const { return nullptr; }

protected:
    Bank1 &window() const { return m_window; }
    db::DatabasePtr database() const;
    // Whether the records file takes writes (it may be open for reading only).
    bool canWrite() const;
    ui::ToolBars *toolbar() const;
    QLabel *modeLabel() const;
    QLabel *userNameLabel() const;
    // The main frame's record label.
    void showPositionText(const QString &text);
    // The window's shared steps.
    void Locked();
    void UnLocked();
    void RestoreViewTools();
    void EnableAddEditTools(bool enabled);
    void FormEdit();
    void clearPeriodBoxes();
    // "You want to Delete this Record", naming the record shown.
    bool confirmDelete() const;
    // The window's controls outside every kind's panel that switch the kind or act on
    // it: the kind buttons, the toolbar's tools and the menu's record commands.
    QList<QObject *> windowWaysOut() const;
    // The window's one picker source, and pointing it at a picker's own rows.
    db::RecordSource *pickerSource() const;
    // The shared picker source pointed at a picker's own rows.
    void loadPicker(QWidget *picker, const QString &source, const QVariantList &values = {});
    void loadPersonList(QWidget *picker);
    void loadBankList(QWidget *picker, bool sorted);
    // A data control of the kind on the user database.
    db::RecordSource *newDataControl(const QString &objectName);
    // Writes the pending record of data and then, with the id read back, its schedule
    // entries, all in one transaction; false when nothing was written, which the user is
    // told, the pending record and what was typed kept. An edited record that another
    // program deleted meanwhile is offered to be added again.
    bool writeWithSchedule(db::RecordSource *data, const std::function<db::Written(qint64 id)> &schedule);
    // The list read again after a save, on the record just saved.
    void refreshOnSaved(db::RecordSource *data);
    // Writes the pending record of data alone, the same way.
    bool writeRecord(db::RecordSource *data);
    // The edited record is no longer in the file: asks whether to add it again as a new
    // record, and does so (with its entries) on Yes; false when nothing was written.
    bool offerToAddAgain(db::RecordSource *data, const std::function<db::Written(qint64 id)> &schedule);
    // Deletes the current record of data; a refusal is told.
    bool deleteRecord(db::RecordSource *data);
    // The same, together with the record's entries in the diary's schedule (one per code
    // followed by the record's ID), in one transaction.
    bool deleteWithEntries(db::RecordSource *data, const QStringList &codes);
    // Tells the user that a write asked for did not happen, and why.
    void reportNotSaved(const QString &reason) const;
    void reportNotDeleted(const QString &reason) const;
    // Why a write on data failed.
    QString failureOf(const db::RecordSource *data) const;

private:
    Bank1 &m_window;
};

// Sets a data control's record source and reads its records.
void openData(db::RecordSource *data, const QString &source, const QVariantList &values = {});

}  // namespace records
