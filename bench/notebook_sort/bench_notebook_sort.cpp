// bench notebook_sort: the list's three sorts (by name, by category, by date), each from
// the list as the one before left it, until the list shows it, over 100,000 documents;
// against the three sorted SELECTs of the same rows with every value read.
// bench notebook_sort_growth: the sorts over 100,000 documents against the same over
// 10,000. bench notebook_sort_by_name: the sort by name over its statement against the
// other two over theirs, at 100,000: it reads and fills the list once, as they do. Before it reports, each
// sort's list is read whole and compared with its statement's rows.
#include "benchutils.h"

#include "common/db/Database.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/ToolBars.h"
#include "platform/Services.h"
#include "utility/frame/utilityModule.h"
#include "utility/frame/utilityWindows.h"
#include "utility/notebook/FormNotes.h"
#include "utility/notebook/notesRegister.h"

#include <QApplication>
#include <QLocale>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using utility::FormNotes;

namespace {

const char *const kSorts[] = {"StDocname", "StbyCat", "StDatewise"};

const char *const kWords[] = {"garden", "kitchen", "letter", "budget", "school", "holiday", "doctor", "market",
                              "family", "weekend", "payment", "insurance", "recipe", "birthday", "travel", "meeting"};
const char *const kCategories[] = {"Home", "Work", "Health", "Money", "School", "Travel", "Family", "Misc"};
const char *const kTypes[] = {"Notes", "Letters", "List", "Picture", "Quick Notes", "Prs Records"};

bool addDocuments(int from, int to)
{
    const db::DatabasePtr database = db::openUserDatabase();
    QSqlDatabase sql = database->sql();
    QRandomGenerator random(20261220 + from);
    sql.transaction();
    QSqlQuery q(sql);
    q.prepare("insert into ov_notesdairy1 (DocumentName, Category1, Type, DocType, ext, Path, Author, Version, "
              "Progress, Date, mDate, SerialNo) values (?, ?, ?, ?, 'rtf', ?, 'me', '1', 'Draft', ?, ?, ?)");
    const QDate start(2015, 1, 1);
    for (int i = from; i < to; ++i) {
        const QString name = QStringLiteral("%1 %2 %3")
                                 .arg(QLatin1String(kWords[random.bounded(int(std::size(kWords)))]),
                                      QLatin1String(kWords[random.bounded(int(std::size(kWords)))]))
                                 .arg(random.bounded(100000));
        const QDate made = start.addDays(random.bounded(4000));
        q.addBindValue(name);
        q.addBindValue(QLatin1String(kCategories[random.bounded(int(std::size(kCategories)))]));
        q.addBindValue(QStringLiteral("Desc"));
        q.addBindValue(QLatin1String(kTypes[random.bounded(int(std::size(kTypes)))]));
        q.addBindValue(QStringLiteral("/nowhere/doc %1.rtf").arg(i));
        q.addBindValue(made.toString(Qt::ISODate));
        q.addBindValue(made.addDays(random.bounded(30)).toString(Qt::ISODate) + QStringLiteral(" 09:30:00"));
        q.addBindValue(QString::number(i));
        if (!q.exec())
            return false;
    }
    return sql.commit();
}

// The statements the sorts read, in kSorts' order.
QStringList sortStatements()
{
    return {
        utility::letterList(QStringLiteral("All")).sql,
        QStringLiteral("select id,CATEGORY1,[DATE],DOCUMENTNAME,[TYPE],[MDATE],SERIALNO,ext,Author,Version,Progress,"
                       "PATH,bgcolor,doctype from ov_notesdairy1 order by CATEGORY1"),
        QStringLiteral("select id,[DATE],CATEGORY1,DOCUMENTNAME,[TYPE],[MDATE],SERIALNO,ext,Author,Version,Progress,"
                       "PATH,bgcolor,Doctype from ov_notesdairy1 order by [DATE]"),
    };
}

// The statements the sorts read, with every value of every row, each on its own.
bool selectsMs(double (&ms)[std::size(kSorts)])
{
    const db::DatabasePtr database = db::openUserDatabase();
    qint64 sink = 0;
    const QStringList statements = sortStatements();
    for (size_t s = 0; s < std::size(kSorts); ++s)
        ms[s] = bestOfMs(benchRuns(3), [&] {
            QSqlQuery q(database->sql());
            q.setForwardOnly(true);
            q.exec(statements[int(s)]);
            const int fields = q.record().count();
            while (q.next())
                for (int f = 0; f < fields; ++f)
                    sink += q.value(f).toString().size();
        });
    return sink != 42;
}

struct Measure {
    double sorts[std::size(kSorts)] = {};
    double selects[std::size(kSorts)] = {};
    double total = 0;
    double floor = 0;
    bool ok = false;
};

Measure measure(FormNotes &w, int documents)
{
    Measure m;
    std::fill(std::begin(m.sorts), std::end(m.sorts), 1e12);
    auto *toolbar = w.findChild<ui::ToolBars *>(QStringLiteral("SSActiveToolBars1"));
    auto *grid1 = w.findChild<ui::FlexGrid *>(QStringLiteral("grid1"));
    if (!toolbar || !grid1)
        return m;
    bool shown = true;
    for (int run = 0; run < benchRuns(3); ++run)
        for (size_t s = 0; s < std::size(kSorts); ++s) {
            const QString id = QLatin1String(kSorts[s]);
            m.sorts[s] = std::min(m.sorts[s], bestOfMs(1, [&] {
                                      toolbar->clickTool(id);
                                      QCoreApplication::processEvents();
                                  }));
            shown = shown && grid1->Rows() - grid1->FixedRows() == documents && toolbar->toolMarked(id);
        }
    for (const double ms : m.sorts)
        m.total += ms;
    const bool read = selectsMs(m.selects);
    for (const double ms : m.selects)
        m.floor += ms;
    m.ok = shown && read && m.floor > 0;
    return m;
}

// Each sort's list, every row of it: the documents in its statement's order (ties as
// it gives them) with their names, categories, paths and dates as shown, and the
// document that was current before the sort current after it.
bool listsRight(FormNotes &w)
{
    auto *toolbar = w.findChild<ui::ToolBars *>(QStringLiteral("SSActiveToolBars1"));
    auto *grid1 = w.findChild<ui::FlexGrid *>(QStringLiteral("grid1"));
    const QString dateFormat = utility::listDateFormat(utility::NationalDateFormat);
    const auto shown = [&](const QVariant &stored) {
        return QLocale().toString(QDate::fromString(stored.toString().left(10), Qt::ISODate), dateFormat);
    };
    const db::DatabasePtr database = db::openUserDatabase();
    const QStringList statements = sortStatements();
    for (size_t s = 0; s < std::size(kSorts); ++s) {
        grid1->setRow(grid1->Rows() / 3);
        const QString current = grid1->TextMatrix(grid1->Row(), grid1->ColIndex(QStringLiteral("id")));
        toolbar->clickTool(QLatin1String(kSorts[s]));
        QCoreApplication::processEvents();
        const int id = grid1->ColIndex(QStringLiteral("id"));
        if (grid1->TextMatrix(grid1->Row(), id) != current)
            return false;
        QSqlQuery q(database->sql());
        q.setForwardOnly(true);
        if (!q.exec(statements[int(s)]))
            return false;
        int row = grid1->FixedRows();
        for (; q.next(); ++row) {
            for (const char *key : {"id", "DocumentName", "Category1", "Path"})
                if (grid1->TextMatrix(row, grid1->ColIndex(QLatin1String(key))) != q.value(QLatin1String(key)).toString())
                    return false;
            for (const char *key : {"Date", "mDate"})
                if (grid1->TextMatrix(row, grid1->ColIndex(QLatin1String(key))) != shown(q.value(QLatin1String(key))))
                    return false;
        }
        if (row != grid1->Rows())
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    QTemporaryDir root;
    if (!root.isValid())
        return 1;
    useBenchFolders(root.path());
    QApplication app(argc, argv);
    platform::services().paths().ensureProgramFolder();
    if (!addDocuments(0, 10000)) {
        std::fprintf(stderr, "bench notebook_sort: the register could not be filled\n");
        return 1;
    }
    auto *w = qobject_cast<FormNotes *>(utility::showWindow(QStringLiteral("FormNotes"), false));
    if (!w)
        return 1;
    const Measure tenThousand = measure(*w, 10000);
    if (!addDocuments(10000, 100000)) {
        std::fprintf(stderr, "bench notebook_sort: the register could not be filled\n");
        return 1;
    }
    const Measure hundredThousand = measure(*w, 100000);
    if (!tenThousand.ok || !hundredThousand.ok) {
        std::fprintf(stderr, "bench notebook_sort: a sort did not list every document\n");
        return 1;
    }
    if (!listsRight(*w)) {
        std::fprintf(stderr, "bench notebook_sort: a sort's list is not its statement's rows\n");
        return 1;
    }
    reportBench(QStringLiteral("notebook_sort"), hundredThousand.total, hundredThousand.floor, 2.0);
    // Ten times the documents: the sorts take about ten times as long, not a hundred.
    reportBench(QStringLiteral("notebook_sort_growth"), hundredThousand.total, tenThousand.total, 12.0);
    // The sort by name against what it would take if it cost over its own statement what
    // the other two cost over theirs: its statement alone is the dearest to read.
    const Measure &m = hundredThousand;
    const double othersOverTheirs = (m.sorts[1] / m.selects[1] + m.sorts[2] / m.selects[2]) / 2;
    reportBench(QStringLiteral("notebook_sort_by_name"), m.sorts[0], m.selects[0] * othersOverTheirs, 1.2);
    w->close();
    return 0;
}
