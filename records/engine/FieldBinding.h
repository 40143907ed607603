#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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
        Secret,  // trimmed text kept in the desktop's secret store, the field holding
                 // its marker; a secret left as shown keeps the stored marker
    };
    QWidget *control = nullptr;
    QString field;
    Rule rule = Rule::Text;
    QString caption;  // how a message names the field, where its name would not do
};

// Shows the current record of data in the bound controls.
void fillControls(const QList<FieldBinding> &bindings, const db::RecordSource &data, bool nationalDateFormat);
// Writes the bound controls into the pending record of data. False when a secret typed
// cannot be kept (the user was told): the record is then not to be written, its edit
// staying pending.
bool writeControls(const QList<FieldBinding> &bindings, db::RecordSource &data);
// Why the typed numbers cannot be stored: the first number or amount typed that is no
// number written out (in the region's form or with a period), or more digits than a
// record holds exactly, named by its field. Empty when every one can (a value left as
// shown is not read again).
QString refusedNumber(const QList<FieldBinding> &bindings);
// True when no box of text, number or secret holds anything typed (a mask's blanks are
// nothing): the dates and check boxes that a new record starts with make no record.
bool nothingEntered(const QList<FieldBinding> &bindings, const QList<const QWidget *> &more = {});
// Empties the bound controls (dates: empty; check boxes: unticked).
void clearControls(const QList<FieldBinding> &bindings);
// True when a secret box shows a secret that the store did not give, left as shown:
// there is nothing of it to copy, and the record keeps it as it is.
bool secretNotShown(const QWidget *control);
// After a save that wrote the record: the secrets that it replaced leave the store.
void secretsSaved(const QList<FieldBinding> &bindings);
// After a cancel: the secrets written for the save that did not happen leave the store.
void secretsDropped(const QList<FieldBinding> &bindings);

// The text of an entry control of any kind, and setting it.
QString controlText(const QWidget *control);
void setControlText(QWidget *control, const QString &text);

}  // namespace records
