#pragma once

#include "common/db/Database.h"
#include "common/db/RecordSource.h"
#include "common/ui/ListBar.h"
#include "common/ui/ToolBars.h"

#include <QHash>
#include <QLabel>
#include <QList>
#include <QMainWindow>
#include <QPushButton>
#include <functional>
#include <optional>

namespace familyframe {

// The hidden main frame that each code base of the family has: the settings row of
// the user database (start-form key, date mode, business flag), a status strip that
// the code base's windows write, the list bar of the family's programs and the
// toolbar. The programs create it hidden and never show it; what it does when shown
// is kept all the same. Each code base gives its frame a profile: the data that
// makes its frame differ from the others.
class FamilyFrame : public QMainWindow {
    Q_OBJECT
public:
    // One item of the list bar and what a click on it does.
    struct ListBarItem {
        enum class Action {
            Start,       // write the window key (or clear it) and start programFile, then end
            OpenWindow,  // show one of this program's windows, modeless
            Nothing,
        };
        QString caption;
        QString key;  // compared exactly, with case
        QString icon;
        Action action = Action::Nothing;
        QString programFile;              // "\Olvane Contacts.exe"
        std::optional<QString> windowKey; // nothing: the key is cleared
        bool fileTest = false;            // test that the program file is there first
        QString window;                   // OpenWindow: the window's name
    };
    struct ListBarGroup {
        QString caption;
        QList<ListBarItem> items;
    };

    struct Profile {
        QString caption;
        bool readsBusiness = true;  // whether the Business field hides the list bar
        // Start-form keys that the activation step opens: key -> window name.
        QHash<QString, QString> windowKeys;
        QList<ListBarGroup> listBar;
        // What a list-bar item whose program file is missing shows (the products page);
        // empty: nothing.
        std::function<void()> missingProgram;
        // Whether the start-form key is taken in lower case.
        bool lowerCaseKey = false;
        // The program's row of OV_GRIDFONT (its PROJ); empty: no grid font is read.
        QString gridFontProgram{};
        // The grid font size when the table has no row of the program or cannot be read.
        qint16 gridFontDefault = 10;
        // The user-files tree that the load step creates (userfiles::UserFolders(), or a
        // code base's own list); empty: none.
        QStringList userFolders{};
        // Start-form keys whose window the activation step shows modally.
        QStringList modalKeys{};
    };

    ~FamilyFrame() override;

    // The frame's state after its load step.
    const db::DatabasePtr &userDatabase() const { return m_userDatabase; }
    QString startFormKey() const { return m_startFormKey; }
    bool nationalDateFormat() const { return m_nationalDateFormat; }
    QString helpFile() const { return m_helpFile; }
    // The font size of the program's grids, from its row of OV_GRIDFONT; a Null size
    // reads as 0.
    qint16 gridFontSize() const { return m_gridFontSize; }

    // Writes the current record's place, " of " and the record count ("3 of 17") into
    // LblRecord; an empty record source, or one past its last record, leaves it.
    void ShowRecordPosition(const db::RecordSource &data);

    // "DD MMM-YYYY" day-first, else "MMM DD-YYYY".
    static QString formatFrameDate(const QDate &date, bool nationalDateFormat);

    // The message that ends a handler whose program file is not found.
    static void showInternalError();

    void setVisible(bool visible) override;

    // What the code base's windows show in the frame while they are open: the texts
    // of the status strip (SbLbl, LblRecord, lblFileCount, LblDate), the list bar, the
    // toolbar and the filter button.
    void setStatusText(const QString &text);
    void setRecordText(const QString &text);
    void setFileCountText(const QString &text);
    void setDateText(const QString &text);
    void showRecordText(bool shown);
    void showFileCount(bool shown);
    void showListBar(bool shown);
    void showToolbar(bool shown);
    void enableToolbar(bool enabled);
    void showFilterButton(bool shown);

public slots:
    void lBarMain_ItemClick(const QString &key);

protected:
    FamilyFrame(Profile profile, QWidget *parent = nullptr);

    // Controls, reached from outside by their object names.
    ui::ListBar *lBarMain;
    ui::ToolBars *MenuL;
    QLabel *SbLbl;
    QLabel *LblRecord;
    QLabel *lblFileCount;
    QLabel *LblDate;
    QPushButton *CmdFilter;

    // The load step: database, settings row, start-form key cleared, date mode, list
    // bar for business users, grid font, user-files tree, help file, today's date.
    void load();
    // The activation step: opens the window that the start-form key names, once.
    void activate();

    // Shows one of this program's windows by name; a window that the program lacks
    // shows nothing.
    virtual void showWindow(const QString &name, bool modal) = 0;

    // The hand-over: writes the window key into ov_setup (or clears it), starts a
    // program file of the family and ends this program. False when it stopped on the
    // way (no database, the key refused, program file missing); a refused key and a
    // missing file have been reported.
    bool handOver(const QString &programFile, const std::optional<QString> &windowKey);
    // Writes the window key the next program of the family opens at. False, after
    // saying why, where the file refused it; a file that can only be read takes none.
    bool writeStartKey(const QString &windowKey);
    bool programFileExists(const QString &programFile) const;
    void setUserDatabase(db::DatabasePtr database) { m_userDatabase = std::move(database); }

    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void buildStatusStrip();
    void buildListBar();
    qint16 readGridFontSize() const;

    Profile m_profile;
    db::DatabasePtr m_userDatabase;
    QString m_startFormKey;
    bool m_nationalDateFormat = false;
    QString m_helpFile;
    qint16 m_gridFontSize = 0;
    bool m_statusStripBold = false;
};

}  // namespace familyframe
