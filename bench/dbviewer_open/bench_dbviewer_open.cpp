// bench dbviewer_open: the Database Utility's viewer opening a linked dBase table of
// 100,000 records (read through the outside-database program, every value shown in
// the grid, the counter set), against reading the same records' values with shapelib
// alone in the same run.
#include "benchutils.h"

#include "common/ui/FlexGrid.h"
#include "utility/dbutility/frmDblist.h"
#include "utility/frame/MDIForm1.h"

#include <shapefil.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

using utility::MDIForm1;
using utility::frmDblist;

namespace {

constexpr int kRecords = 100000;

// The order of the fields added here fixes the indexes 0 to 5 used in the writes below, and their
// number, six, is the factor in main's value counts. False is returned when the table cannot be
// created.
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
    const char *cities[] = {"Cork", "London", "Lisbon", "Oslo", "Vienna"};
    for (int i = 0; i < kRecords; ++i) {
        const std::string name = "Person " + std::to_string(i);
        // Month runs from 01 to 09 and day from 10 to 18, so the text is always a real date of
        // eight digits: record 0 gives 19500110 and record 59 gives 20090615.
        const std::string born = std::to_string(1950 + i % 60) + "0" + std::to_string(1 + i % 9) + "1" + std::to_string(i % 9);
        DBFWriteStringAttribute(dbf, i, 0, name.c_str());
        DBFWriteStringAttribute(dbf, i, 1, cities[i % 5]);
        DBFWriteIntegerAttribute(dbf, i, 2, i % 100);
        // The largest amount, 99999 * 1.25 = 124998.75, fits the field's ten characters with two
        // decimals.
        DBFWriteDoubleAttribute(dbf, i, 3, i * 1.25);
        // The date goes in as raw text, which needs no padding because it is exactly as wide as
        // the field. The cast only satisfies shapelib's non-const parameter.
        DBFWriteAttributeDirectly(dbf, i, 4, const_cast<char *>(born.c_str()));
        DBFWriteLogicalAttribute(dbf, i, 5, i % 2 ? 'T' : 'F');
    }
    DBFClose(dbf);
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this must be set before
    // app.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "bench dbviewer_open: no temporary folder\n");
        return 1;
    }
    qputenv("OLVANE_HOME", home.path().toLocal8Bit());
    qputenv("OLVANE_DRIVE_C", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    const QString path = QDir(home.path()).filePath(QStringLiteral("people.dbf"));
    if (!makeTable(path)) {
        std::fprintf(stderr, "bench dbviewer_open: the table could not be made\n");
        return 1;
    }

    // The floor: every value of every record, as shapelib gives it.
    std::size_t read = 0;
    const double floorMs = bestOfMs(3, [&] {
        DBFHandle dbf = DBFOpen(QFile::encodeName(path).constData(), "rb");
        std::vector<std::string> values;
        // Space for all 600,000 values is set aside at once, so that the floor does not pay for
        // moving strings as the vector grows. Each value is copied because shapelib reuses its
        // buffer on the next read.
        values.reserve(std::size_t(kRecords) * 6);
        for (int r = 0; r < DBFGetRecordCount(dbf); ++r)
            for (int f = 0; f < DBFGetFieldCount(dbf); ++f)
                values.emplace_back(DBFReadStringAttribute(dbf, r, f));
        read = values.size();
        DBFClose(dbf);
    });

    frmDblist window;
    window.show();
    window.AddFromKelvey(path);
    auto *grid1 = window.findChild<ui::FlexGrid *>(QStringLiteral("grid1"));
    if (!grid1) {
        std::fprintf(stderr, "bench dbviewer_open: the window has no grid1\n");
        return 1;
    }
    int rows = 0;
    // The window is built, shown and given the table before the clock starts. Each run presses
    // Next and then Return, so the next run can press Next again; the rows are counted in between,
    // less one that is not a record.
    const double oursMs = bestOfMs(3, [&] {
        window.CmdNext_Click();
        rows = grid1->Rows() - 1;
        window.CmdReturn_Click();
    });
    // A time counts only if both sides handled the whole table: 600,000 values read and 100,000
    // records shown.
    if (read != std::size_t(kRecords) * 6 || rows != kRecords) {
        std::fprintf(stderr, "bench dbviewer_open: read %zu values, the viewer showed %d records\n", read, rows);
        return 1;
    }
    reportBench(QStringLiteral("dbviewer_open"), oursMs, floorMs, 3.0);
    window.close();
    // This runs while app still exists, since locals are destroyed only after main returns.
    MDIForm1::destroyInstance();
    return 0;
}
