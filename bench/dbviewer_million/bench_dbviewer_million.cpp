// bench dbviewer_million: the Database Utility's viewer on a linked dBase table of
// 1,000,000 records: opened (read through the outside-database program, the filter
// list of its number field filled), filtered by a value of that field and sorted by it,
// as the user does with the list and the sort tool; against the outside-database
// program reading the same records and writing them out, in the same run.
#include "benchutils.h"

#include "common/ui/FlexGrid.h"
#include "common/ui/ToolBars.h"
#include "platform/Services.h"
#include "utility/dbutility/frmDblist.h"
#include "utility/frame/MDIForm1.h"

#include <shapefil.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdio>
#include <cstring>
#include <string>

using utility::MDIForm1;
using utility::frmDblist;

namespace {

constexpr int kRecords = 1000000;
constexpr int kAge = 37;  // the value filtered on; one record in a hundred has it

// The table: its header through shapelib, its records written straight after it.
bool makeTable(const QString &path)
{
    DBFHandle dbf = DBFCreateEx(QFile::encodeName(path).constData(), "LDID/87");
    if (!dbf)
        return false;
    DBFAddNativeFieldType(dbf, "NAME", 'C', 20, 0);
    DBFAddNativeFieldType(dbf, "CITY", 'C', 16, 0);
    DBFAddNativeFieldType(dbf, "AGE", 'N', 3, 0);
    DBFAddNativeFieldType(dbf, "AMOUNT", 'N', 10, 2);
    DBFAddNativeFieldType(dbf, "BORN", 'D', 8, 0);
    DBFAddNativeFieldType(dbf, "MEMBER", 'L', 1, 0);
    DBFClose(dbf);
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray header = file.readAll();
    const int headerLength = qFromLittleEndian<quint16>(header.constData() + 8);
    header.truncate(headerLength);
    qToLittleEndian<quint32>(kRecords, header.data() + 4);
    const char *cities[] = {"Cork", "London", "Lisbon", "Oslo", "Vienna"};
    QByteArray records;
    records.reserve(qsizetype(kRecords) * 59 + 1);
    char record[64];
    for (int i = 0; i < kRecords; ++i) {
        std::snprintf(record, sizeof record, " %-20s%-16s%3d%10.2f%04d%02d%02d%c", ("Person " + std::to_string(i)).c_str(),
                      cities[i % 5], (i * 7) % 100, (i % 100000) * 1.25, 1950 + i % 60, 1 + i % 12, 1 + i % 28,
                      i % 2 ? 'T' : 'F');
        records.append(record, 59);
    }
    records.append('\x1a');
    file.resize(0);
    file.seek(0);
    return file.write(header) == header.size() && file.write(records) == records.size();
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "bench dbviewer_million: no temporary folder\n");
        return 1;
    }
    qputenv("OLVANE_HOME", home.path().toLocal8Bit());
    qputenv("OLVANE_DRIVE_C", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    const QString path = QDir(home.path()).filePath(QStringLiteral("people.dbf"));
    if (!makeTable(path)) {
        std::fprintf(stderr, "bench dbviewer_million: the table could not be made\n");
        return 1;
    }

    // The floor: the outside-database program reading every record and writing it out.
    const QString helper = platform::services().paths().programFile(QStringLiteral("olvane-outsidedb"));
    qint64 answered = 0;
    const double floorMs = bestOfMs(3, [&] {
        QProcess process;
        process.start(helper, {QStringLiteral("dbase"), QStringLiteral("rows"), path, QStringLiteral("people.dbf")});
        answered = 0;
        while (process.waitForReadyRead(-1))
            answered += process.readAllStandardOutput().size();
        process.waitForFinished(-1);
        answered += process.readAllStandardOutput().size();
    });

    frmDblist window;
    window.show();
    window.AddFromKelvey(path);
    // The controls the user works, found by name before the clock runs.
    auto *lstFields = window.findChild<QListWidget *>(QStringLiteral("lstFields"));
    auto *cmdNext = window.findChild<QPushButton *>(QStringLiteral("CmdNext"));
    auto *cmdReturn = window.findChild<QPushButton *>(QStringLiteral("CmdReturn"));
    auto *grid1 = window.findChild<ui::FlexGrid *>(QStringLiteral("grid1"));
    auto *list = window.findChild<QComboBox *>(QStringLiteral("dbfCombo1"));
    auto *tools = window.findChild<ui::ToolBars *>(QStringLiteral("SSActiveToolBars1"));
    if (!lstFields || !cmdNext || !cmdReturn || !grid1 || !list || !tools) {
        std::fprintf(stderr, "bench dbviewer_million: a control of the window is missing\n");
        return 1;
    }
    const QList<QListWidgetItem *> age = lstFields->findItems(QStringLiteral("AGE"), Qt::MatchExactly);
    if (age.isEmpty()) {
        std::fprintf(stderr, "bench dbviewer_million: no field AGE to filter by\n");
        return 1;
    }
    age.first()->setCheckState(Qt::Checked);
    int opened = 0;
    int filtered = 0;
    int sorted = 0;
    QString firstAge;
    const double oursMs = bestOfMs(3, [&] {
        cmdNext->click();
        opened = grid1->Rows() - 1;
        list->setCurrentIndex(list->findText(QString::number(kAge)));
        emit list->activated(list->currentIndex());
        filtered = grid1->Rows() - 1;
        tools->clickTool(QStringLiteral("ID_Sort1"));
        sorted = grid1->Rows() - 1;
        firstAge = grid1->TextMatrix(1, 0);
        cmdReturn->click();
    });
    if (answered < kRecords * 50 || opened != kRecords || filtered != kRecords / 100 || sorted != kRecords
        || firstAge != QLatin1String("0")) {
        std::fprintf(stderr,
                     "bench dbviewer_million: the program wrote %lld bytes; the viewer showed %d records, %d filtered, "
                     "%d sorted from age %s\n",
                     answered, opened, filtered, sorted, qPrintable(firstAge));
        return 1;
    }
    reportBench(QStringLiteral("dbviewer_million"), oursMs, floorMs, 2.0);
    window.close();
    MDIForm1::destroyInstance();
    return 0;
}
