#pragma once

#include "common/db/Database.h"
#include "common/ui/ListBar.h"
#include "common/ui/ToolBars.h"

#include <QHash>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <functional>

// The hidden main frame that each code base of the family has: the settings row of
// the user database (start-form key, date mode, business flag), a status strip that
// the code base's windows write, the list bar and toolbar. The programs create it
// hidden and never show it; what it does when shown is kept all the same.
class FamilyFrame : public QMainWindow {
    Q_OBJECT
public:
    struct Profile {
        QString caption;
        bool readsBusiness = true;  // whether the Business field hides the list bar
        // Window keys that the activation step opens; a key mapped to an empty opener
        // names a window that this program does not have.
        QHash<QString, std::function<void()>> windowKeys;
    };

    ~FamilyFrame() override;

    // The frame's state after its load step.
    const db::DatabasePtr &userDatabase() const { return m_userDatabase; }
    QString startFormKey() const { return m_startFormKey; }
    bool nationalDateFormat() const { return m_nationalDateFormat; }
    QString helpFile() const { return m_helpFile; }

    // "DD MMM-YYYY" day-first, else "MMM DD-YYYY".
    static QString formatFrameDate(const QDate &date, bool nationalDateFormat);

    ui::ListBar *lBarMain;
    ui::ToolBars *MenuL;
    QLabel *SbLbl;
    QLabel *LblRecord;
    QLabel *lblFileCount;
    QLabel *LblDate;
    QPushButton *CmdFilter;

protected:
    FamilyFrame(Profile profile, QWidget *parent = nullptr);

    // The load step: database, settings row, start-form key cleared, date mode, list
    // bar for business users, help file, today's date.
    void load();
    // The activation step: opens the window that the start-form key names, once.
    void activate();

    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void buildStatusStrip();

    Profile m_profile;
    db::DatabasePtr m_userDatabase;
    QString m_startFormKey;
    bool m_nationalDateFormat = false;
    QString m_helpFile;
};
