#pragma once

#include "common/frame/FamilyFrame.h"
#include "common/frame/FrameInstance.h"

class QLineEdit;
class QMenu;

namespace diary {

// "Olvane Diary": the diary's main frame. The programs never show it: it is created
// hidden the first time a window writes its record position, and its load step then
// does the diary's housekeeping on the schedule once per run.
class MDIForm1 : public familyframe::FamilyFrame, public familyframe::FrameInstance<MDIForm1> {
    Q_OBJECT
public:
    // The close step: the open entries of today and the next ten days into
    // UserFiles\Schedule.txt, then the end of the program; with no such entry nothing
    // is written and the program goes on.
    void MDIForm_QueryUnload();

    // The file the close step writes.
    static QString ScheduleFile();

    // The frame's toolbar and list bar shown and usable again, as a window closing
    // over it leaves them.
    void showFrameTools();

public slots:
    void SSActiveToolBars1_ToolClick(const QString &id);
    void SSActiveToolBars1_DropDown(const QString &id, const QPoint &pos);
    void MnuDiary_Click();
    void MnuJDiary_Click();
    void MnuWTT_Click();
    void MnuPending_Click();
    void MnuMtp_Click();

protected:
    void showWindow(const QString &name, bool modal) override;
    void closeEvent(QCloseEvent *e) override;

private:
    friend class familyframe::FrameInstance<MDIForm1>;
    ui::ToolBars *SSActiveToolBars1;
    QLineEdit *Text1;
    QMenu *MnuMain;
    QAction *MnuDiary;
    QAction *MnuJDiary;
    QAction *MnuWTT;
    QAction *MnuPending;
    QAction *MnuMtp;

    QString PersonalFolderPath;

    MDIForm1();
    void MDIForm_Load();
    void PurgeSchedule();
    void mailTodaysTasks(const QString &recipient);
    void buildToolbar();
    void buildMenu();
    void hideTool(const QString &id);
    void startFamilyProgram(const QString &file, bool fileTest, const QString &key, bool endAfter);
    void showDateCalculator(bool calendar);
    static QList<ListBarGroup> listBarGroups();

    db::DatabasePtr m_frameDatabase;
};

}  // namespace diary
