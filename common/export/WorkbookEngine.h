#pragma once

#include "GridFiles.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The workbook library behind ExportToExcel. It lives in a back-end library of its
// own (libolvane-workbook.so beside the programs), opened the first time a workbook
// is written, so that a program's start does not pay for it.
namespace exporting {

struct SheetCell {
    int row = 0;
    int column = 0;
    QString text;
    SheetValue value;  // how the text is stored
    bool bold = false;
};

class WorkbookEngine {
public:
    virtual ~WorkbookEngine() = default;
    // Writes a workbook of one sheet holding the cells into fileName; the library's
    // reason for a failure, or the empty text.
    virtual QString write(const QByteArray &fileName, const QList<SheetCell> &cells) = 0;
};

// The library's one export: extern "C" WorkbookEngine *olvane_workbook_engine().
inline constexpr const char *kWorkbookEngineLibrary = "olvane-workbook";
inline constexpr const char *kWorkbookEngineFunction = "olvane_workbook_engine";

}  // namespace exporting
