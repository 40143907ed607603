// bench labels_pdf: 1,000 school notebook labels sharing one logo file, built through
// the notebook layout (colours, font and logo set for each label) and written as PDF,
// against the report engine's rendering of the same boxes given the picture once.
#include "benchutils.h"

#include "launcher/labelmaker/labelLayouts.h"

#include "common/imaging/Picture.h"
#include "common/report/Paginate.h"
#include "common/report/ReportData.h"
#include "common/report/ReportFiles.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("OLVANE_BIN_DIR"))
        qputenv("OLVANE_BIN_DIR", OLVANE_BIN_DIR);
    QTemporaryDir dir;
    const QString logo = dir.filePath(QStringLiteral("crest.png"));
    QImage crest(540, 270, QImage::Format_RGB32);
    crest.fill(QColor(20, 90, 40));
    if (!crest.save(logo)) {
        std::fprintf(stderr, "bench labels_pdf: cannot write the logo\n");
        return 1;
    }
    report::RecordList rows;
    for (int i = 0; i < 1000; ++i)
        rows.append({{QStringLiteral("SchoolName"), QStringLiteral("Pupil %1").arg(i)},
                     {QStringLiteral("Class"), 5},
                     {QStringLiteral("Section"), QStringLiteral("B")},
                     {QStringLiteral("Subject"), QStringLiteral("History")},
                     {QStringLiteral("School"), QStringLiteral("Hill School")},
                     {QStringLiteral("logo"), logo},
                     {QStringLiteral("color1"), 255},
                     {QStringLiteral("color2"), 0xFF0000}});
    const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
    bool ok = true;

    const double ours = bestOfMs(2, [&] {
        const report::ReportLayout layout = launcher::LblNameClass(launcher::LabelOptions());
        ok = report::writeReportFile(report::paginate(layout, &rows), report::FileFormat::Pdf, pdf) && ok;
    });
    // The floor: the same design with the picture already decoded into the box and no
    // formatting of each label.
    const double floor = bestOfMs(2, [&] {
        imaging::Picture picture;
        ok = picture.load(logo) && ok;
        report::ReportLayout layout = launcher::LblNameClass(launcher::LabelOptions());
        layout.detail.onFormat = {};
        layout.detail.control(QStringLiteral("Image1"))->image = picture.toImage();
        ok = report::writeReportFile(report::paginate(layout, &rows), report::FileFormat::Pdf, pdf) && ok;
    });
    if (!ok) {
        std::fprintf(stderr, "bench labels_pdf: the labels could not be written\n");
        return 1;
    }
    reportBench("labels_pdf", ours, floor, 1.5);
    return 0;
}
