/*
 * Carries a record's fields into their bound controls and back, each by its binding's rule.
 * fillControls shows the values and notes what it showed as dynamic properties on the controls;
 * writeControls compares with those notes, so that an edited record's untouched amounts and
 * secrets are not rewritten. Secrets go to a store of their own while the record is still unsaved,
 * so a writeControls call has to be followed by secretsSaved once the record is saved, or by
 * secretsDropped when the edit is given up.
 */
#include "FieldBinding.h"

#include "FieldRules.h"
#include "SecretFields.h"
#include "common/db/RecordSource.h"
#include "common/text/DateValues.h"
#include "common/text/NumberFormat.h"
#include "common/ui/DateBox.h"
#include "common/ui/KeyPad.h"
#include "common/ui/TextLimit.h"
#include "platform/Services.h"
#include "records/frame/Module1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace records {

namespace {

// An invalid value here means that nothing was shown, which differs from an empty text that was
// shown.
const char *const kShownText = "ov_shownText";
// For a secret this is the marker the record held at filling; writeControls passes it on as the
// one being replaced.
const char *const kStoredValue = "ov_storedValue";
const char *const kNewSecret = "ov_newSecret";            // written for a save not yet done
const char *const kReplacedSecret = "ov_replacedSecret";  // what that save replaces
const char *const kNotShown = "ov_secretNotShown";        // the store did not give the secret shown

// A secret box that shows no secret because the store gave none says so in its place.
void showSecretUnavailable(QWidget *control, bool unavailable)
{
    // The mark is set on a control of any kind, since secretNotShown reads it; only a line edit
    // also shows the notice. Passing false takes both away.
    control->setProperty(kNotShown, unavailable);
    if (auto *line = qobject_cast<QLineEdit *>(control)) {
        line->setPlaceholderText(unavailable ? QStringLiteral("(unavailable)") : QString());
        line->setToolTip(unavailable ? QStringLiteral("Kept in the desktop's secret store, which does not give it now")
                                     : QString());
    }
}

}  // namespace

// Returns the reason for the first number refused, in binding order, or an empty string when none
// is. Blank boxes pass, and so does a text still equal to the one shown: a stored "about 12" left
// alone does not block the save, while the same text typed into a cleared box is put to the check.
QString refusedNumber(const QList<FieldBinding> &bindings)
{
    for (const FieldBinding &b : bindings) {
        if (b.rule != FieldBinding::Rule::Number && b.rule != FieldBinding::Rule::Amount)
            continue;
        const QString typed = controlText(b.control).trimmed();
        const QVariant shown = b.control->property(kShownText);
        if (typed.isEmpty() || (shown.isValid() && typed == shown.toString().trimmed()))
            continue;
        if (const QString why = text::typedNumberRefusal(b.caption.isEmpty() ? b.field : b.caption, typed);
            !why.isEmpty())
            return why;
    }
    return QString();
}

bool nothingEntered(const QList<FieldBinding> &bindings, const QList<const QWidget *> &more)
{
    // Blanks and underscores do not count as entries: " __ " is empty, "_7_" is not.
    static const QRegularExpression typed(QStringLiteral("[^\\s_]"));
    QList<const QWidget *> boxes = more;
    for (const FieldBinding &b : bindings)
        if (b.rule != FieldBinding::Rule::Date && b.rule != FieldBinding::Rule::Check)
            boxes << b.control;
    for (const QWidget *box : std::as_const(boxes))
        if (controlText(box).contains(typed))
            return false;
    return true;
}

// A control of a kind not listed here reads as empty text.
QString controlText(const QWidget *control)
{
    if (auto *line = qobject_cast<const QLineEdit *>(control))
        return line->text();
    if (auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->currentText();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(control))
        return plain->toPlainText();
    if (auto *pad = qobject_cast<const ui::KeyPad *>(control))
        return pad->Value();
    if (auto *date = qobject_cast<const ui::DateBox *>(control))
        return date->displayText();
    return QString();
}

void setControlText(QWidget *control, const QString &text)
{
    // A stored text longer than what a box lets the user type shows whole.
    if (auto *line = qobject_cast<QLineEdit *>(control))
        ui::setStoredText(line, text);
    else if (auto *combo = qobject_cast<QComboBox *>(control))
        ui::setStoredText(combo, text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(control))
        ui::setStoredText(plain, text);
    else if (auto *pad = qobject_cast<ui::KeyPad *>(control))
        pad->setValue(text);
}

void fillControls(const QList<FieldBinding> &bindings, const db::RecordSource &data, bool nationalDateFormat)
{
    for (const FieldBinding &b : bindings) {
        // Filling is no typing: the controls' change handlers stay quiet.
        const QSignalBlocker block(b.control);
        // The value is read once, so what is shown and what is remembered for the later comparison
        // come from the same reading.
        const QVariant value = data.value(b.field);
        switch (b.rule) {
        case FieldBinding::Rule::Text:
        case FieldBinding::Rule::Number:
            setControlText(b.control, text::shownValue(value));
            b.control->setProperty(kShownText, text::shownValue(value));
            break;
        case FieldBinding::Rule::Amount: {
            const QString shown = formatAmount(value, nationalDateFormat);
            setControlText(b.control, shown);
            b.control->setProperty(kShownText, shown);
            b.control->setProperty(kStoredValue, value);
            break;
        }
        case FieldBinding::Rule::Date:
            if (auto *box = qobject_cast<ui::DateBox *>(b.control))
                box->setValue(text::readDate(value));
            break;
        case FieldBinding::Rule::Check:
            if (auto *check = qobject_cast<QCheckBox *>(b.control))
                check->setChecked(db::asBool(value));
            break;
        case FieldBinding::Rule::Secret: {
            // No value means the store did not give the secret; an empty string is a secret that
            // is really empty. Both show an empty box, so the difference is kept by
            // showSecretUnavailable.
            const std::optional<QString> revealed = secrets::reveal(value);
            const QString shown = revealed.value_or(QString());
            setControlText(b.control, shown);
            b.control->setProperty(kShownText, shown);
            b.control->setProperty(kStoredValue, value);
            showSecretUnavailable(b.control, !revealed);
            break;
        }
        }
    }
}

// True only while the box still holds what fillControls put there; once the user types something
// else, the text counts as a new secret.
bool secretNotShown(const QWidget *control)
{
    return control->property(kNotShown).toBool()
           && controlText(control) == control->property(kShownText).toString();
}

// Sets the fields on the record but does not save it. On false a secret could not be kept and the
// user has been told; fields earlier in the list are already set by then, so the caller must not
// go on to save.
bool writeControls(const QList<FieldBinding> &bindings, db::RecordSource &data)
{
    for (const FieldBinding &b : bindings) {
        switch (b.rule) {
        case FieldBinding::Rule::Text: data.setValue(b.field, trimmedText(controlText(b.control))); break;
        case FieldBinding::Rule::Number: data.setValue(b.field, numericValue(controlText(b.control))); break;
        case FieldBinding::Rule::Amount: {
            const QString typed = controlText(b.control);
            const QVariant shown = b.control->property(kShownText);
            // An amount left as the panel showed it keeps its stored value exactly.
            if (data.editMode() == db::RecordSource::EditMode::Edit && shown.isValid() && typed == shown.toString())
                break;
            // A record being added has no stored amount to keep, so its text is converted even
            // when it equals the one shown.
            data.setValue(b.field, numericValue(typed));
            break;
        }
        case FieldBinding::Rule::Date:
            if (auto *box = qobject_cast<ui::DateBox *>(b.control))
                data.setValue(b.field, storedDateOrNull(box->value()));
            break;
        case FieldBinding::Rule::Check:
            if (auto *check = qobject_cast<QCheckBox *>(b.control))
                data.setValue(b.field, yesNo(check->isChecked()));
            break;
        case FieldBinding::Rule::Secret: {
            const QString typed = trimmedText(controlText(b.control));
            const QVariant shown = b.control->property(kShownText);
            // A secret the store did not give was shown as empty, so an edit that leaves the box
            // empty also keeps the marker.
            const bool editing = data.editMode() == db::RecordSource::EditMode::Edit;
            // A secret left as the panel showed it keeps its marker: nothing is written.
            if (editing && shown.isValid() && typed == shown.toString())
                break;
            // A save tried before and refused wrote a secret that no record names.
            secrets::forget(b.control->property(kNewSecret));
            const secrets::Concealed concealed = secrets::conceal(typed, data.database(), data.tableName(), b.field);
            b.control->setProperty(kNewSecret, concealed.stored.value_or(QVariant()));
            if (!concealed.stored) {
                inform(secrets::notKeptWhy(concealed.failure)
                           + QStringLiteral(" The record is not saved: save it again %1, or cancel.")
                                 .arg(secrets::saveAgainWhen(concealed.failure)),
                       MessageTitle, platform::Prompts::Icon::Exclamation);
                return false;
            }
            // The old secret is only noted, not forgotten, because the record names it until the
            // save succeeds. With A stored and B typed, new is B and replaced is A; a second try
            // forgets B, keeps C, and replaced is still A.
            b.control->setProperty(kReplacedSecret, editing ? b.control->property(kStoredValue) : QVariant());
            data.setValue(b.field, *concealed.stored);
            break;
        }
        }
    }
    return true;
}

// To be called only after the record is saved: from then on it names the new secret, and the
// replaced one can go. Clearing both notes keeps a later secretsDropped from forgetting the secret
// now in use.
void secretsSaved(const QList<FieldBinding> &bindings)
{
    for (const FieldBinding &b : bindings) {
        if (b.rule != FieldBinding::Rule::Secret)
            continue;
        secrets::forget(b.control->property(kReplacedSecret));
        b.control->setProperty(kReplacedSecret, QVariant());
        b.control->setProperty(kNewSecret, QVariant());
    }
}

// The reverse of secretsSaved: the secret written for the abandoned save is forgotten, and the
// replaced one stays because the record still names it.
void secretsDropped(const QList<FieldBinding> &bindings)
{
    for (const FieldBinding &b : bindings) {
        if (b.rule != FieldBinding::Rule::Secret)
            continue;
        secrets::forget(b.control->property(kNewSecret));
        b.control->setProperty(kReplacedSecret, QVariant());
        b.control->setProperty(kNewSecret, QVariant());
    }
}

void clearControls(const QList<FieldBinding> &bindings)
{
    for (const FieldBinding &b : bindings) {
        const QSignalBlocker block(b.control);
        // Without this, a text typed for the next record could match the previous record's and
        // pass refusedNumber unchecked.
        b.control->setProperty(kShownText, QVariant());
        if (b.rule == FieldBinding::Rule::Secret)
            showSecretUnavailable(b.control, false);
        // The kind of control decides here, not the rule, because setControlText has no branch for
        // date boxes or check boxes.
        if (auto *box = qobject_cast<ui::DateBox *>(b.control))
            box->setValue(QDate());
        else if (auto *check = qobject_cast<QCheckBox *>(b.control))
            check->setChecked(false);
        else
            setControlText(b.control, QString());
    }
}

}  // namespace records
