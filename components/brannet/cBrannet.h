#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

namespace components::brannet {

// The mailing-list window for callers: set DataPath (the user database's path, or a
// connection text naming it as "Data Source=") and TabInd (the start page, 1 to 7),
// then call show, which returns when the window has been closed. The two settings are
// shared by every instance in the process and kept until set again; neither can be
// read back (reading gives nothing).
class cBrannet : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant TabInd READ writeOnly WRITE setTabInd)
    Q_PROPERTY(QVariant DataPath READ writeOnly WRITE setDataPath)
    Q_PROPERTY(QString LastError READ LastError)
public:
    explicit cBrannet(QObject *parent = nullptr);

    void setTabInd(const QVariant &page);
    void setDataPath(const QVariant &path);
    // Why the last show failed; empty after one that did not.
    QString LastError() const { return m_lastError; }

    // Shows the window modally, with no owner, until it is closed. False, with
    // LastError, when the database cannot be opened or read; no window shows then.
    Q_INVOKABLE bool show();

private:
    QVariant writeOnly() const { return QVariant(); }
    QString m_lastError;
};

}  // namespace components::brannet
