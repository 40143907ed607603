#pragma once

#include "common/report/ReportLayout.h"

#include <QImage>
#include <QString>
#include <QVariantList>
#include <functional>

// The four label layouts of the label maker: one label shape repeated in columns
// across the page, then down, one label a row of kid_labels. No window: each layout is
// built from the options of the moment and formats each label from its row.
namespace launcher {

enum class LabelLayout { NameTel, NameAddress, NameAddTel, NameClass };

struct LabelOptions {
    // The label font: the face and size that the name, address, phone and school
    // boxes take; the name stays bold.
    QString fontName = QStringLiteral("Times New Roman");
    int fontSize = 10;
    // The logo at the label's top right rather than its top left.
    bool logoAtRight = false;
    // Reads a picture file; a null image when it cannot be read. By default through
    // the suite's picture library.
    std::function<QImage(const QString &path)> loadPicture;
};

report::ReportLayout LblNameTel(const LabelOptions &options);
report::ReportLayout LblNameAddress(const LabelOptions &options);
report::ReportLayout LblNameAddTel(const LabelOptions &options);
report::ReportLayout LblNameClass(const LabelOptions &options);
report::ReportLayout labelLayout(LabelLayout layout, const LabelOptions &options);

// The rows a layout prints for the name chosen in its list (the address names for the
// three address layouts, the pupils' names for the notebook layout): the SQL with its
// values. "All" prints every row.
struct LabelQuery {
    QString sql;
    QVariantList values;
};
LabelQuery labelQuery(LabelLayout layout, const QString &selection);

// Where the logo box stands from the label's left edge: at the top left, or at the
// place of the layout's right-hand picture box.
int logoLeft(LabelLayout layout, bool atRight);

// A logo file read through the suite's picture library; a null image when it cannot be.
QImage logoPicture(const QString &path);

}  // namespace launcher
