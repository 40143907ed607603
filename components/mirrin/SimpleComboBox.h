#pragma once

#include <QFrame>

class QLineEdit;
class QListWidget;

namespace components::mirrin::control {

// A combo box whose list is always open under its edit field: the text can be typed,
// and a click (or Enter) on an entry puts it into the field and reports the choice.
class SimpleComboBox : public QFrame {
    Q_OBJECT
public:
    explicit SimpleComboBox(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    void addItems(const QStringList &texts);

    QLineEdit *edit() const { return m_edit; }
    QListWidget *list() const { return m_list; }

signals:
    // An entry was chosen; the field already holds its text.
    void clicked();

private:
    QLineEdit *m_edit;
    QListWidget *m_list;
};

}  // namespace components::mirrin::control
