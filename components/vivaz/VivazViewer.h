#pragma once

#include <QObject>
#include <QString>

namespace components::vivaz {

// Shows a contact of the user database in the contact viewer: set DataPath, then find
// the contact by id, name or company. The viewer opens blank, with its pickers, when
// nothing matches.
class VivazViewer : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString DataPath READ DataPath WRITE setDataPath)
    Q_PROPERTY(QString LastError READ LastError)
public:
    explicit VivazViewer(QObject *parent = nullptr);

    // The shared database path: setting it changes it for every class at once.
    QString DataPath() const;
    void setDataPath(const QString &path);
    // Why the last Find failed; empty after one that did not.
    QString LastError() const { return m_lastError; }

    // Each records its key, opens the viewer on the contact it finds and waits until
    // the viewer is closed. False, with LastError, when the database cannot be opened
    // or read; the viewer does not open then.
    Q_INVOKABLE bool FindByPersonName(const QString &PersonName);
    Q_INVOKABLE bool FindByPersonID(int PersonID);
    Q_INVOKABLE bool FindByCompanyName(const QString &CompanyName);

private:
    bool find(int lookup, const QString &sql, const QVariant &key);
    QString m_lastError;
};

}  // namespace components::vivaz
