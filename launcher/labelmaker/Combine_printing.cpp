// The label printing page: the four layout buttons, the logo's place, the labels laid
// out in the viewer and the viewer's tools.
#include "Combine.h"

#include "common/report/Paginate.h"
#include "common/report/ReportData.h"
#include "common/report/ReportViewer.h"
#include "common/ui/Twips.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>

namespace launcher {

// Sets up the layout buttons, the logo's place, the progress bar and the viewer. No labels are
// built yet; that waits for a click on a layout or for List1_Click.
void Combine::buildPrintPage()
{
    QWidget *page = SSActiveTabPanel3;
    layoutButtons = new QButtonGroup(this);
    layoutButtons->setExclusive(true);
    const auto layoutButton = [this, page](const char *name, const QString &caption, int top, LabelLayout layout) {
        auto *b = new QPushButton(caption, page);
        b->setObjectName(QLatin1String(name));
        b->setCheckable(true);
        // In a dialog, push buttons are auto-default unless told otherwise, and Enter could then
        // press one of these and rebuild the labels.
        b->setAutoDefault(false);
        b->setGeometry(ui::twipsRect(150, top, 2400, 480));
        layoutButtons->addButton(b);
        connect(b, &QPushButton::clicked, this, [this, layout] { buildLabels(layout); });
        return b;
    };
    optNameTel = layoutButton("optNameTel", QStringLiteral("Name and Telephone"), 150, LabelLayout::NameTel);
    optNameAdd = layoutButton("optNameAdd", QStringLiteral("Name and Address"), 720, LabelLayout::NameAddress);
    optNameAddTel = layoutButton("optNameAddTel", QStringLiteral("Name, Add. and Tel."), 1290, LabelLayout::NameAddTel);
    // This button takes the same place as optNameTel, 150 twips down, so only one of the two can
    // sensibly be visible at a time; it starts hidden.
    optNameClass = layoutButton("optNameClass", QStringLiteral("School Notebook Label"), 150, LabelLayout::NameClass);
    optNameClass->hide();

    Frame2 = new QGroupBox(QStringLiteral("Logo"), page);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(ui::twipsRect(150, 1950, 2400, 1050));
    Option1 = new QRadioButton(QStringLiteral("Top Left"), Frame2);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setGeometry(ui::twipsRect(150, 330, 2100, 300));
    // Gives the logo a place from the start. The two options share a parent, so Qt unchecks one
    // when the other is checked.
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("Top Right"), Frame2);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setGeometry(ui::twipsRect(150, 660, 2100, 300));
    connect(Option1, &QRadioButton::clicked, this, &Combine::rebuildChosenLayout);
    connect(Option2, &QRadioButton::clicked, this, &Combine::rebuildChosenLayout);

    ProgressBar1 = new QProgressBar(page);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setGeometry(ui::twipsRect(150, 3200, 2400, 240));

    arV = new report::ReportViewer(page);
    arV->setObjectName(QStringLiteral("arV"));
    arV->setGeometry(ui::twipsRect(2700, 60, 8200, 8200));
}

// Builds the current layout again after the logo has moved. The button group is exclusive, so at
// most one button is checked and the order of the list does not matter. With none checked nothing
// is built.
void Combine::rebuildChosenLayout()
{
    const QList<QPair<QPushButton *, LabelLayout>> order = {{optNameAdd, LabelLayout::NameAddress},
                                                           {optNameAddTel, LabelLayout::NameAddTel},
                                                           {optNameClass, LabelLayout::NameClass},
                                                           {optNameTel, LabelLayout::NameTel}};
    for (const auto &[button, layout] : order) {
        if (button->isChecked()) {
            buildLabels(layout);
            return;
        }
    }
}

// Queries the rows for the chosen name, lays them out with the current font and logo place, and
// hands the pages to the viewer. It reads the selection from the list rather than the boxes, so
// unsaved typing does not reach the labels.
void Combine::buildLabels(LabelLayout layout)
{
    const bool address = layout != LabelLayout::NameClass;
    const QList<QPushButton *> buttons{optNameTel, optNameAdd, optNameAddTel, optNameClass};
    // Keeps a second layout from being started while this one is built. Any return added further
    // down must enable the buttons again first.
    if (address)
        for (QPushButton *b : buttons)
            b->setEnabled(false);

    const QListWidgetItem *chosen = (address ? List2 : List1)->currentItem();
    const QString selection = chosen ? chosen->text() : QString();
    // A default for when no font has been picked. It is stored in m_state, so it stays in force
    // until Command1_Click replaces it; name and size are set together.
    if (m_state.FName.isEmpty()) {
        m_state.FName = QStringLiteral("Times New Roman");
        m_state.Fsize = 10;
    }
    report::RecordList rows;
    const db::DatabasePtr database = LabelDb;
    if (database) {
        const LabelQuery query = labelQuery(layout, selection);
        QSqlQuery q(database->sql());
        if (q.prepare(query.sql)) {
            // The values are bound by position, so their order must match the placeholders in the
            // query's text.
            for (const QVariant &v : query.values)
                q.addBindValue(v);
            if (q.exec())
                rows = report::RecordList::fromQuery(q);
        }
    }
    // The bar jumps to fixed marks, 70, 85 and 100, as the steps finish; it does not measure the
    // work. Without a database, or if the query fails, rows is still empty here and the layout
    // goes ahead with no records.
    ProgressBar1->setValue(70);
    LabelOptions options;
    options.fontName = m_state.FName;
    options.fontSize = m_state.Fsize;
    options.logoAtRight = !Option1->isChecked();
    const report::ReportLayout labels = labelLayout(layout, options);
    ProgressBar1->setValue(85);
    arV->setDocumentName(labels.title);
    arV->setDocument(report::paginate(labels, &rows));
    ProgressBar1->setValue(100);

    if (address)
        for (QPushButton *b : buttons)
            b->setEnabled(true);
}

// The ids must match those of the viewer's tools: 1 to 3 export as PDF, RTF and HTML, and 4 closes
// the dialog as a rejection. An unknown id is ignored.
void Combine::arV_ToolClick(int id)
{
    switch (id) {
    case 1: arV->exportWithDialog(report::FileFormat::Pdf); break;
    case 2: arV->exportWithDialog(report::FileFormat::Rtf); break;
    case 3: arV->exportWithDialog(report::FileFormat::Html); break;
    case 4: reject(); break;
    default: break;
    }
}

}  // namespace launcher
