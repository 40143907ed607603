#pragma once

#include "common/ui/FlexGridData.h"

#include <QString>

// A list grid as an HTML page of one table that keeps the grid's column widths, merged
// cells, colours, fonts, alignment and outline indentation.
namespace exporting {

// A colour as an attribute value: "#RRGGBB" in double quotes; system colours as the
// desktop shows them now.
QString ColorToHtml(ui::OleColor color);

// A font as a page names it: the family that the name stands for on this system (the
// family the program really draws with, where a name is no installed font), then the
// generic family of its kind, for a browser without it: "DejaVu Sans, sans-serif".
QString FontFace(const QString &name);
// The same families as a style sheet's font-family value, the installed one quoted:
// "'DejaVu Sans', sans-serif".
QString CssFontFamily(const QString &name);

// "&", "<" and ">" as entities; an empty text as a non-breaking space.
QString HtmlEscape(const QString &text);

// Digits, commas and at most one point, after an optional leading minus sign; blanks
// around it do not count, and a blank text is numeric.
bool IsNumericText(const QString &text);

// The page. Rows and columns that are hidden or have no size are left out; columns
// before firstColumn are never written (the household lists keep a selector there),
// though the table's width still counts them.
QString GridHtmlPage(const ui::FlexGridData &grid, int firstColumn = 0);

// Writes the page to path, replacing the file only when the whole page is written.
// The page declares windows-1252: characters beyond it are written as character
// references, so every name survives. False, with the reason in error, on failure.
bool WriteGridHtml(const ui::FlexGridData &grid, const QString &path, int firstColumn = 0,
                   QString *error = nullptr);

}  // namespace exporting
