#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QPointer>

namespace db {
class RecordSource;
}

namespace ui {

// A data-bound combo box: its list is one field of a record source's rows, read again
// each time refill() is called (the windows point the shared source at the picker's
// own query first). Its text is free to type unless the box is locked.
class DataCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DataCombo(QWidget *parent = nullptr);

    void setRowSource(db::RecordSource *source, const QString &listField);
    // Lists the field of every row of the source, in order; the text stays.
    void refill();
    QStringList items() const;

    // Read-only but still able to take the focus; the list does not drop down.
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }

    void showPopup() override;

signals:
    // The user entered the box; not sent when the focus comes back from its own list.
    void gotFocus();

private:
    QPointer<db::RecordSource> m_source;
    QString m_field;
    bool m_locked = false;
};

// A data-bound list: one field of a record source's rows; its text is the selected
// item's.
class DataList : public QListWidget {
    Q_OBJECT
public:
    explicit DataList(QWidget *parent = nullptr);

    void setRowSource(db::RecordSource *source, const QString &listField);
    // Lists the field again; the item with the text selected before stays selected.
    void refill();
    QStringList items() const;
    QString text() const;
    // Selects the first item with the text; none when there is none.
    void setText(const QString &text);

signals:
    void gotFocus();
    // A click or double click on the list while it is enabled.
    void Click();
    void DblClick();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QPointer<db::RecordSource> m_source;
    QString m_field;
};

}  // namespace ui
