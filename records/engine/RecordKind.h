#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QPushButton;
class QWidget;

namespace db {
class RecordSource;
}

namespace records {

// One entry control bound to one field of a kind's record, and how its text becomes
// the stored value and back.
struct FieldBinding {
    enum class Rule {
        Text,    // trimmed text; Null shows empty
        Number,  // the leading number of the text; shown in plain decimal form
        Amount,  // as Number, shown in the amount format of the national flag; an amount
                 // left as shown keeps the stored value (the display rounds)
        Date,    // a date box: ISO date or Null
        Check,   // a check box: Yes/No
    };
    QWidget *control = nullptr;
    QString field;
    Rule rule = Rule::Text;
};

// Shows the current record of data in the bound controls.
void fillControls(const QList<FieldBinding> &bindings, const db::RecordSource &data, bool nationalDateFormat);
// Writes the bound controls into the pending record of data.
void writeControls(const QList<FieldBinding> &bindings, db::RecordSource &data);
// Empties the bound controls (dates: empty; check boxes: unticked).
void clearControls(const QList<FieldBinding> &bindings);

// The text of an entry control of any kind, and setting it.
QString controlText(const QWidget *control);
void setControlText(QWidget *control, const QString &text);

// A record kind of the financial-records window: its button, container, kind text,
// data control, list and Save/Cancel buttons, its operations, its list layout and the
// view items that suit it. The window's commands find the kind they act on by testing
// the containers' visibility in the orders of their own tables over these descriptors.
struct RecordKind {
    QString name;
    QPushButton *button = nullptr;  // none for the insurance panel
    QWidget *container = nullptr;
    QString kindText;
    db::RecordSource *data = nullptr;
    QWidget *list = nullptr;
    QPushButton *saveButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QList<FieldBinding> fields;

    std::function<void()> add;         // the add operation and the toolbar's extra step
    std::function<void()> fill;        // fills the panel from the current record
    std::function<bool()> save;        // true when the record was written
    std::function<void()> cancel;
    std::function<bool()> remove;      // true when the user answered Yes
    std::function<void()> relayout;    // the list layout after a Del that leaves records
    std::function<void()> editSteps;   // the kind's steps of edit mode
    std::function<void()> afterSave;   // the Save button's steps after a save that wrote
    std::function<void()> afterCancel; // the Cancel button's steps

    bool checksEmpty = true;  // Del and Edit do nothing without records
    QStringList viewItems;    // view tools shown for the kind
    bool hidesViewTool = false;  // "DD_View" hidden with the view tools
};

}  // namespace records
