#pragma once

#include <QObject>
#include <QString>

namespace components::vivaz {

// Lets the user pick a person, bank or company from the contacts and hands the pick
// back: set DataPath to the user database, call show, then read the properties. The
// properties read the component's shared state, so every instance in the process sees
// the last pick.
class AddVivaz : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString DataPath READ DataPath WRITE setDataPath)
    Q_PROPERTY(QString Mobile READ Mobile)
    Q_PROPERTY(QString VivazId READ VivazId)
    Q_PROPERTY(QString PersonName READ PersonName)
    Q_PROPERTY(QString Address1 READ Address1)
    Q_PROPERTY(QString Address2 READ Address2)
    Q_PROPERTY(QString Phone1 READ Phone1)
    Q_PROPERTY(QString Phone2 READ Phone2)
    Q_PROPERTY(QString Phone3 READ Phone3)
    Q_PROPERTY(QString City READ City)
    Q_PROPERTY(QString State READ State)
    Q_PROPERTY(QString Pin READ Pin)
    Q_PROPERTY(QString Country READ Country)
    Q_PROPERTY(QString Company READ Company)
    Q_PROPERTY(QString LastError READ LastError)
public:
    explicit AddVivaz(QObject *parent = nullptr);

    // This instance's database path; it reaches the shared state when show runs.
    QString DataPath() const { return m_dataPath; }
    void setDataPath(const QString &path) { m_dataPath = path; }

    QString Mobile() const;
    QString VivazId() const;  // the id in decimal; "0" when none
    QString PersonName() const;
    QString Address1() const;
    QString Address2() const;
    QString Phone1() const;
    QString Phone2() const;
    QString Phone3() const;
    QString City() const;
    QString State() const;
    QString Pin() const;
    QString Country() const;
    QString Company() const;
    // Why the last show failed; empty after one that did not.
    QString LastError() const { return m_lastError; }

    // Shows the contact picker and waits until it closes. True when the user linked a
    // contact, whose details the properties then give. A picker left without a pick
    // leaves no pick behind: the properties are then empty and VivazId "0". False also
    // when the database cannot be opened (LastError says why); the picker then does
    // not open.
    Q_INVOKABLE bool show();

private:
    QString m_dataPath;
    QString m_lastError;
};

}  // namespace components::vivaz
