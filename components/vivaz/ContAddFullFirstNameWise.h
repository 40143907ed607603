#pragma once

#include <QDialog>

namespace report {
class ReportViewer;
}

namespace components::vivaz {

// The detailed contact report in the report viewer, with its table of contents of
// first names beside the pages; printed or saved from the viewer's tools.
class ContAddFullFirstNameWise : public QDialog {
    Q_OBJECT
public:
    explicit ContAddFullFirstNameWise(QWidget *parent = nullptr);

    // Lays the report out for the contacts of that name in the user database of the
    // program folder.
    void runFor(const QString &name);

private:
    report::ReportViewer *arv;
};

}  // namespace components::vivaz
