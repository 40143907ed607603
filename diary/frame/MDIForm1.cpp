/*
 * Opens the schedule database when the diary's frame is constructed, tidies the schedule, and
 * writes the coming open entries to a text file when the frame closes. The constructor builds the
 * toolbar and menu first, then runs the load step, which ends with the purge. Two database handles
 * are kept: UserDatabase serves the setup row and the purge, m_frameDatabase the filter, the mail
 * and the close step. Either may be null, and the steps that need it are then skipped. The menu's
 * shortcuts reach the timetable window through the showWindow override.
 */
#include "MDIForm1.h"
#include "common/ui/EntrySession.h"

#include "ScheduleText.h"
#include "diaryWindows.h"
#include "common/db/Recordset.h"
#include "common/frame/UserFolders.h"
#include "common/text/DateValues.h"
#include "diary/module/DiaryDates.h"
#include "diary/module/Module1.h"
#include "diary/module/Module2.h"
#include "diary/module/ScheduleFilter.h"
#include "platform/Services.h"

#include <QCloseEvent>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QSaveFile>
#include <QSqlQuery>
#include <QSqlRecord>

namespace diary {

namespace {

// The start-form keys of the family's diary programs. Only the weekly timetable is
// part of this program; the other keys open nothing, as an unknown key does.
QHash<QString, QString> diaryWindowKeys()
{
    QHash<QString, QString> keys;
    for (const char *key : {"frmtoday", "formnotebook", "formpending", "frmdailytask", "form1", "form_journal",
                            "formholiday", "formcricket", "frmmonthplanner", "weeklydiary", "weekplanner",
                            "annualplanner", "diaryannualview", "journalmonthlysummary", "journalannualview",
                            "exdesktop", "webblog"})
        keys.insert(QString::fromLatin1(key), QString::fromLatin1(key));
    keys.insert(QStringLiteral("frmtble"), QStringLiteral("frmtble"));
    return keys;
}

familyframe::FamilyFrame::Profile diaryProfile(QList<familyframe::FamilyFrame::ListBarGroup> listBar)
{
    familyframe::FamilyFrame::Profile p{QStringLiteral("Olvane Diary"), true, diaryWindowKeys(), std::move(listBar), {}};
    p.lowerCaseKey = true;
    p.userFolders = familyframe::userfiles::UserFolders();
    // Each entry is also a key of diaryWindowKeys, in the same lower-case spelling; a key renamed
    // there has to be renamed here too.
    p.modalKeys = {QStringLiteral("frmtble"),         QStringLiteral("weeklydiary"),
                   QStringLiteral("weekplanner"),     QStringLiteral("annualplanner"),
                   QStringLiteral("diaryannualview"), QStringLiteral("journalmonthlysummary"),
                   QStringLiteral("journalannualview"), QStringLiteral("exdesktop"),
                   QStringLiteral("webblog")};
    return p;
}

}  // namespace

// listBarGroups is static because it runs while the base class is still being constructed. MenuL
// comes from that base, so it can be copied in the initialiser list. The menu pointers have no
// value until buildMenu fills them, and the load step hides tools by id, so both build steps come
// before MDIForm_Load.
MDIForm1::MDIForm1()
    : familyframe::FamilyFrame(diaryProfile(listBarGroups()))
    , SSActiveToolBars1(MenuL)
    , Text1(new QLineEdit(this))
{
    setObjectName(QStringLiteral("MDIForm1"));
    SSActiveToolBars1->setObjectName(QStringLiteral("SSActiveToolBars1"));
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->hide();
    buildToolbar();
    buildMenu();
    setWindowState(Qt::WindowMaximized);
    MDIForm_Load();
}

void MDIForm1::showWindow(const QString &name, bool modal)
{
    // The namespace must be spelt out: a plain showWindow would find this member again and recurse
    // without end.
    diary::showWindow(name, modal);
}

void MDIForm1::MDIForm_Load()
{
    load();
    PersonalFolderPath = GetSpecialFolderPath(5);
    MessageTitle = QStringLiteral("Olvane Scheduler");
    UserDatabase = OpenUserDatabase();
    m_frameDatabase = OpenUserDatabase();
    NationalDateFormat = nationalDateFormat();

    // Stays empty when there is no database or ov_setup has no row. The row is used twice, here
    // for schmerge and further down for Business. If the schmerge column is missing,
    // MergeCategories keeps the value it had.
    std::optional<QSqlRecord> setup;
    if (UserDatabase)
        setup = db::firstRow(UserDatabase->sql(), QStringLiteral("select * from ov_setup"));
    if (setup && setup->contains(QStringLiteral("schmerge")))
        MergeCategories = db::asBool(setup->value(QStringLiteral("schmerge")));

    // Rows without a date go first: null, empty or only blanks, since trim turns blanks into an
    // empty string.
    if (m_frameDatabase) {
        db::execute(m_frameDatabase->sql(),
                    QStringLiteral("delete from OVS_SCHEDULAR where \"Date\" is null or trim(\"Date\")=''"));
        // The ov_filter row serves only as a test that a filter exists; BuildScheduleFilter gets a
        // database handle of its own. ScheduleQuery keeps the SQL together with its bound values,
        // so the two must be replaced together. The blank after the table name separates it from
        // the filter text. Without a filter, ScheduleQuery is left as it was.
        if (db::firstRow(m_frameDatabase->sql(), QStringLiteral("select * from ov_filter"))) {
            if (const auto filter = BuildScheduleFilter(OpenUserDatabase(), platform::services().process().today()))
                ScheduleQuery = {QStringLiteral("select * from ovs_schedular ") + filter->sql, filter->values};
        }
    }

    // Each folder on its own: one that cannot be made does not stop the next.
    if (!PersonalFolderPath.isEmpty())
        familyframe::userfiles::CreateFolder(PersonalFolderPath);
    // The parent folder is made before the Diary folder inside it.
    familyframe::userfiles::CreateFolder(QStringLiteral("C:\\OVUserFiles"));
    familyframe::userfiles::CreateFolder(QStringLiteral("C:\\OVUserFiles\\Diary"));

    if (m_frameDatabase) {
        // The mail needs both switches, emailyn and onsch; one alone sends nothing.
        if (const auto row = db::firstRow(m_frameDatabase->sql(), QStringLiteral("Select * from ov_setup"))) {
            if (db::asBool(row->value(QStringLiteral("emailyn"))) && db::asBool(row->value(QStringLiteral("onsch"))))
                mailTodaysTasks(db::fieldText(*row, QStringLiteral("emailadd")));
        }
    }

    if (!NationalDateFormat) {
        hideTool(QStringLiteral("IndCal"));
        hideTool(QStringLiteral("ID_Holidays"));
    }
    // Business counts as set unless the row says otherwise. No setup row, or a row without the
    // column, hides the five tools below; a stored 0 leaves them visible.
    const bool business = !setup || !setup->contains(QStringLiteral("Business"))
                          || db::asBool(setup->value(QStringLiteral("Business")));
    if (business) {
        for (const char *id : {"CricketSch", "Birth", "Birthday", "App", "Related"})
            hideTool(QString::fromLatin1(id));
    }
    PurgeSchedule();
}

// The open tasks of today and tomorrow, one line each. Only a mail with something in
// it goes out.
void MDIForm1::mailTodaysTasks(const QString &recipient)
{
    const QDate today = platform::services().process().today();
    QSqlQuery q(m_frameDatabase->sql());
    // Both bounds are inclusive, so on 30 April the query takes 30 April and 1 May. A null Done
    // counts as 0, which means the task is open.
    q.prepare(QStringLiteral("select * from OVS_SCHEDULAR where coalesce(\"Done\",0)=0 and \"Date\">=? and \"Date\"<=? "
                             "and \"Type\"='Zuvi' order by \"Date\""));
    q.addBindValue(text::storedDate(today));
    q.addBindValue(text::storedDate(today.addDays(1)));
    QString body;
    // A query that fails leaves the body empty, and the test below then sends no mail.
    if (q.exec()) {
        while (q.next()) {
            const QSqlRecord r = q.record();
            const QDate date = text::readDate(r.value(QStringLiteral("Date")));
            const QDateTime time = text::readDateTime(r.value(QStringLiteral("Ttime")));
            // An unreadable date or time adds empty text, but its separating blank stays and the
            // rest of the line is still mailed.
            body += (date.isValid() ? text::shortDate(date) : QString()) + QLatin1Char(' ')
                    + (time.isValid() ? QLocale().toString(time.time(), QLocale::ShortFormat) : QString())
                    + QLatin1Char(' ') + db::fieldText(r, QStringLiteral("categ1")) + QLatin1Char(' ')
                    + db::fieldText(r, QStringLiteral("Desc")) + QStringLiteral(" \r\n");
        }
    }
    if (!body.isEmpty())
        SendOutlookMail(recipient, QStringLiteral("Today's") + QStringLiteral("Tommorow Tasks"), body, QString());
}

// Each switch in ov_setup turns on its own delete, independent of the others; with no database or
// no setup row nothing is deleted. Birthdays, anniversaries and holidays go when dated today or
// earlier. The one-month limit is strict: on 31 March the cut-off is the last day of February, and
// a done row of that day stays.
void MDIForm1::PurgeSchedule()
{
    if (!UserDatabase)
        return;
    const auto setup = db::firstRow(UserDatabase->sql(), QStringLiteral("select * from ov_setup"));
    if (!setup)
        return;
    const QDate today = platform::services().process().today();
    const QString todayText = text::storedDate(today);
    // Reads the setup row through the optional, so it may be called only after the empty test
    // above.
    auto on = [&](const char *field) { return db::asBool(setup->value(QString::fromLatin1(field))); };
    const QSqlDatabase sql = UserDatabase->sql();
    if (on("ExpBday"))
        db::execute(sql,
                    QStringLiteral("delete from OVS_SCHEDULAR where (\"Type\"='Birthday' or \"Type\"='Anniversary') "
                                   "and \"Date\"<=?"),
                    {todayText});
    if (on("ExpHolidays"))
        db::execute(sql, QStringLiteral("delete from OVS_SCHEDULAR where \"Type\"='Holiday' and \"Date\"<=?"), {todayText});
    // Open rows stay, including those with a null Done. When this switch is on, the one-month step
    // below finds no done rows left.
    if (on("ExpAllDone"))
        db::execute(sql, QStringLiteral("delete from OVS_SCHEDULAR where coalesce(\"Done\",0)<>0"));
    // Done rows of the last month stay; older ones go.
    if (on("ExpTaskLastOneMonth"))
        db::execute(sql, QStringLiteral("delete from OVS_SCHEDULAR where coalesce(\"Done\",0)<>0 and \"Date\"<?"),
                    {text::storedDate(today.addMonths(-1))});
}

QString MDIForm1::ScheduleFile()
{
    return platform::services().paths().inProgramFolder(QStringLiteral("Userfiles/Schedule.txt"));
}

void MDIForm1::MDIForm_QueryUnload()
{
    // The hidden Text1 carries today's date as text, and both ends of the range are read back from
    // it, so they start from the same day. shortDate and readDateText must therefore agree on the
    // format.
    Text1->setText(text::shortDate(platform::services().process().today()));
    const QDate from = text::readDateText(Text1->text());
    const QDate to = text::readDateText(MNTH10(Text1->text()));
    // The program is ended only after entries were found. Without a database, or when the query
    // fails, the method returns and an existing file stays untouched.
    if (!m_frameDatabase)
        return;
    QSqlQuery q(m_frameDatabase->sql());
    q.prepare(QStringLiteral("select * from OVS_SCHEDULAR where coalesce(\"Done\",0)=0 and \"Date\">=? and \"Date\"<=? "
                             "order by \"Date\",priority,categ1"));
    q.addBindValue(text::storedDate(from));
    q.addBindValue(text::storedDate(to));
    if (!q.exec())
        return;
    QList<ScheduleLine> lines;
    while (q.next()) {
        const QSqlRecord r = q.record();
        lines << ScheduleLine{r.value(QStringLiteral("Date")),   r.value(QStringLiteral("Ttime")),
                              r.value(QStringLiteral("categ1")), r.value(QStringLiteral("categ2")),
                              r.value(QStringLiteral("person")), r.value(QStringLiteral("Desc"))};
    }
    if (lines.isEmpty()) {
        // A file of earlier days would show entries that are done or past.
        QFile::remove(ScheduleFile());
        return;
    }
    // QSaveFile writes to a temporary file and replaces the old one at commit, so commit has to
    // come before the exit below. If the file cannot be opened, the old one remains and the
    // program still ends.
    QSaveFile file(ScheduleFile());
    if (file.open(QIODevice::WriteOnly)) {
        file.write(scheduleText(lines));
        file.commit();
    }
    platform::services().process().exitNow(0);
}

void MDIForm1::closeEvent(QCloseEvent *e)
{
    // Accepted before the close step, because that step may end the program; when it returns
    // instead, the window closes normally.
    e->accept();
    MDIForm_QueryUnload();
}

void MDIForm1::buildMenu()
{
    MnuMain = new QMenu(QStringLiteral("Main"), this);
    MnuMain->setObjectName(QStringLiteral("MnuMain"));
    // Each row holds the address of a member pointer, so the loop can store the new action in it.
    // The WTT row, for example, fills MnuWTT, binds Ctrl+W and calls MnuWTT_Click.
    const struct {
        QAction **action;
        const char *name;
        const char *caption;
        Qt::Key key;
        void (MDIForm1::*slot)();
    } items[] = {
        {&MnuDiary, "MnuDiary", "ShDiary", Qt::Key_D, &MDIForm1::MnuDiary_Click},
        {&MnuJDiary, "MnuJDiary", "JDiary", Qt::Key_J, &MDIForm1::MnuJDiary_Click},
        {&MnuWTT, "MnuWTT", "WTT", Qt::Key_W, &MDIForm1::MnuWTT_Click},
        {&MnuPending, "MnuPending", "Pending", Qt::Key_P, &MDIForm1::MnuPending_Click},
        {&MnuMtp, "MnuMtp", "Mtp", Qt::Key_T, &MDIForm1::MnuMtp_Click},
    };
    for (const auto &item : items) {
        QAction *a = MnuMain->addAction(QString::fromLatin1(item.caption));
        a->setObjectName(QString::fromLatin1(item.name));
        a->setShortcut(QKeySequence(Qt::CTRL | item.key));
        a->setShortcutContext(Qt::WindowShortcut);
        // The menu is never shown; its shortcuts work while the frame is active.
        addAction(a);
        ui::onCommand(a, this, item.slot);
        *item.action = a;
    }
}

// Of the five view windows only the timetable is part of this program: each item
// shows its own window and closes the others.
void MDIForm1::MnuDiary_Click()
{
    closeWindow(QStringLiteral("frmtble"));
}

void MDIForm1::MnuJDiary_Click()
{
    closeWindow(QStringLiteral("frmtble"));
}

void MDIForm1::MnuWTT_Click()
{
    showWindow(QStringLiteral("frmtble"), true);
}

void MDIForm1::MnuPending_Click()
{
    closeWindow(QStringLiteral("frmtble"));
}

void MDIForm1::MnuMtp_Click()
{
    closeWindow(QStringLiteral("frmtble"));
}

}  // namespace diary
