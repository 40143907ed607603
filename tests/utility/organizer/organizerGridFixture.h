#pragma once

// The organizer's file grid as its dialogs find it: the header and filter rows, then
// one row per file, columns found by key, marked rows painted in the mark colour.

#include "common/ui/FlexGridData.h"
#include "utility/organizer/organizerGrid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace fixture {

inline void setUpFileGrid(ui::FlexGridData &grid)
{
    grid.setCols(7);
    grid.setRows(2);
    grid.setFixedRows(2);
    const QStringList keys = {"Name", "Ext", "Size", "cDate", "mDate", "Attribute", "Location"};
    for (int c = 0; c < keys.size(); ++c)
        grid.setColKey(c, keys[c]);
}

struct FileRow {
    QString path;
    QString cDate;
    QString mDate;
    bool marked = true;
};

// Appends a row for the file (its extension taken from its name) and returns its number.
inline int addFileRow(ui::FlexGridData &grid, const FileRow &file)
{
    const int row = grid.Rows();
    grid.setRows(row + 1);
    const QString name = QFileInfo(file.path).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    grid.setTextMatrix(row, grid.ColIndex("Name"), dot < 0 ? name : name.left(dot));
    grid.setTextMatrix(row, grid.ColIndex("Ext"), dot < 0 ? QString() : name.mid(dot + 1));
    grid.setTextMatrix(row, grid.ColIndex("cDate"), file.cDate);
    grid.setTextMatrix(row, grid.ColIndex("mDate"), file.mDate);
    grid.setTextMatrix(row, grid.ColIndex("Location"), file.path);
    if (file.marked)
        for (int c = 0; c < grid.Cols(); ++c)
            grid.setCellBackColor(row, c, utility::kMarkedRowColor);
    return row;
}

inline bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace fixture
