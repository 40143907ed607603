#pragma once

#include <QWidget>

class QLineEdit;

namespace ui {

// A key pad for amounts: a box and buttons for the digits, the point and clearing.
// Its value is the box's text; Reset empties it.
class KeyPad : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Value READ Value WRITE setValue)
public:
    explicit KeyPad(QWidget *parent = nullptr);

    QString Value() const;
    void setValue(const QString &value);
    Q_INVOKABLE void Reset();

    QLineEdit *box() const { return m_box; }

private:
    void press(const QString &key);

    QLineEdit *m_box;
};

}  // namespace ui
