/*
 * Fills a combo box and a list from one field of a record source's rows. Both keep a pointer to
 * the source and the field's name, and read the rows when refill() is called, so a changed source
 * shows only after the next refill. Refilling blocks the control's signals and puts the earlier
 * text back.
 */
#include "DataCombo.h"

#include "EditableCombo.h"
#include "ListRefill.h"
#include "common/db/RecordSource.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace ui {

namespace {

QStringList fieldValues(const db::RecordSource *source, const QString &field)
{
    // No source or an unknown field gives an empty list, while a null value gives an empty entry,
    // so the entries stay in step with the rows.
    QStringList values;
    if (!source)
        return values;
    const int f = source->fieldIndex(field);
    if (f < 0)
        return values;
    for (int r = 0; r < source->recordCount(); ++r) {
        const QVariant v = source->valueAt(r, f);
        values << (v.isNull() ? QString() : v.toString());
    }
    return values;
}

}  // namespace

DataCombo::DataCombo(QWidget *parent)
    : QComboBox(parent)
{
    makeEditable(this);
    refillOnEntry(this, [this] { emit gotFocus(); });
}

void DataCombo::setRowSource(db::RecordSource *source, const QString &listField)
{
    m_source = source;
    m_field = listField;
}

void DataCombo::refill()
{
    const QString kept = currentText();
    const QSignalBlocker block(this);
    clear();
    addItems(fieldValues(m_source, m_field));
    // Adding items to an empty combo makes the first one current, so the index is cleared before
    // the kept text goes back.
    setCurrentIndex(-1);
    setEditText(kept);
}

QStringList DataCombo::items() const
{
    QStringList list;
    for (int i = 0; i < count(); ++i)
        list << itemText(i);
    return list;
}

void DataCombo::setLocked(bool locked)
{
    m_locked = locked;
    if (lineEdit())
        lineEdit()->setReadOnly(locked);
}

void DataCombo::showPopup()
{
    if (!m_locked)
        QComboBox::showPopup();
}

DataList::DataList(QWidget *parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void DataList::setRowSource(db::RecordSource *source, const QString &listField)
{
    m_source = source;
    m_field = listField;
}

void DataList::refill()
{
    const QString kept = text();
    const QSignalBlocker block(this);
    clear();
    addItems(fieldValues(m_source, m_field));
    setText(kept);
}

QStringList DataList::items() const
{
    QStringList list;
    for (int i = 0; i < count(); ++i)
        list << item(i)->text();
    return list;
}

QString DataList::text() const
{
    // The current item can be unselected, and then there is no text.
    const QListWidgetItem *current = currentItem();
    return current && current->isSelected() ? current->text() : QString();
}

void DataList::setText(const QString &wanted)
{
    for (int i = 0; i < count(); ++i) {
        if (!wanted.isEmpty() && item(i)->text() == wanted) {
            setCurrentRow(i);
            return;
        }
    }
    // An empty text, or one that no item has, leaves neither a current nor a selected item.
    setCurrentRow(-1);
    clearSelection();
}

void DataList::focusInEvent(QFocusEvent *event)
{
    QListWidget::focusInEvent(event);
    emit gotFocus();
}

void DataList::mouseReleaseEvent(QMouseEvent *event)
{
    QListWidget::mouseReleaseEvent(event);
    if (isEnabled())
        emit Click();
}

void DataList::mouseDoubleClickEvent(QMouseEvent *event)
{
    QListWidget::mouseDoubleClickEvent(event);
    if (isEnabled())
        emit DblClick();
}

}  // namespace ui

#include "moc_DataCombo.cpp"
