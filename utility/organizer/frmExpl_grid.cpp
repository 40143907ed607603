// The file grid: its area, its events, the drag label over the current cell and the
// "Save Selected to Word" button.
#include "frmExpl.h"

#include "organizerGrid.h"

#include "frmExpl_parts.h"

#include "common/files/FolderWalker.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "components/mirrin/OlvaneFontColorOcx.h"
#include "platform/Services.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDrag>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollBar>
#include <QVBoxLayout>

namespace utility {

using namespace explparts;

QWidget *frmExpl::buildListArea()
{
    auto *area = make<QWidget>(QStringLiteral("listArea"));
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto *top = new QHBoxLayout;
    CmdWord = button(QStringLiteral("CmdWord"), QStringLiteral("Save Selected to Word"), area, QStringLiteral("Copy"));
    // The row keeps its height whether the button shows or not, so the grid stays put.
    QSizePolicy keepPlace = CmdWord->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    CmdWord->setSizePolicy(keepPlace);
    CmdWord->hide();
    cmdList = button(QStringLiteral("cmdList"), QStringLiteral("List && Thumb"), area);
    cmdList->hide();
    top->addWidget(CmdWord);
    top->addWidget(cmdList);
    top->addStretch(1);
    layout->addLayout(top);

    FileGrid = make<ui::FlexGrid>(QStringLiteral("FileGrid"), area);
    layout->addWidget(FileGrid, 1);

    // The filters and the drag label lie over the grid; they belong to the grid's area
    // so that nothing the grid draws covers them.
    cboExt = make<QComboBox>(QStringLiteral("cboExt"), area);
    cboExt->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cboDateRangeC = make<QComboBox>(QStringLiteral("cboDateRangeC"), area);
    cboDateRangeM = make<QComboBox>(QStringLiteral("cboDateRangeM"), area);
    // The drag label only marks the file a drag carries: it takes no clicks, which go
    // to the grid beneath it (a drag starts from the grid's current cell).
    lblDragPath = make<QLabel>(QStringLiteral("lblDragPath"), area);
    lblDragPath->setAttribute(Qt::WA_TranslucentBackground);
    lblDragPath->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblDragPath->hide();
    Mirrin1 = make<components::mirrin::Mirrin>(QStringLiteral("Mirrin1"), area);
    Mirrin1->hide();

    auto *bottom = new QHBoxLayout;
    ChkDrag = checkBox(QStringLiteral("ChkDrag"), QStringLiteral("Drag Mode"), area);
    ChkDrag->setChecked(true);
    Label26 = label(QStringLiteral("Label26"), QStringLiteral("Drag to rearrange single file."), area);
    LblCount = label(QStringLiteral("LblCount"), QStringLiteral("Record"), area);
    LblFileSize = label(QStringLiteral("LblFileSize"), QStringLiteral("Size"), area);
    PG1 = make<QProgressBar>(QStringLiteral("PG1"), area);
    PG1->hide();
    cmdStopScan = button(QStringLiteral("cmdStopScan"), QStringLiteral("Stop Scan"), area,
                         QStringLiteral("Stop scanning the default folder"));
    cmdStopScan->hide();
    // Their texts change with every row; the list's pane keeps its width all the same.
    // Where the pane is narrow the hint gives way first.
    for (QLabel *changing : {LblCount, LblFileSize})
        changing->setMinimumWidth(1);
    Label26->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bottom->addWidget(ChkDrag);
    bottom->addWidget(Label26, 1);
    bottom->addWidget(LblCount);
    bottom->addWidget(LblFileSize);
    bottom->addWidget(PG1);
    bottom->addWidget(cmdStopScan);
    layout->addLayout(bottom);

    connect(FileGrid, &QAbstractItemView::clicked, this, &frmExpl::FileGrid_Click);
    connect(FileGrid, &ui::FlexGrid::RowColChange, this, &frmExpl::FileGrid_RowColChange);
    connect(FileGrid, &QAbstractItemView::doubleClicked, this, &frmExpl::FileGrid_DblClick);
    connect(FileGrid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &frmExpl::FileGrid_AfterScroll);
    connect(FileGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, &frmExpl::FileGrid_AfterScroll);
    connect(FileGrid->horizontalHeader(), &QHeaderView::sectionResized, this, &frmExpl::ComboPos);
    FileGrid->viewport()->installEventFilter(this);
    FileGrid->installEventFilter(this);
    connect(cboExt, &QComboBox::activated, this, &frmExpl::cboExt_Click);
    connect(cboDateRangeC, &QComboBox::activated, this, &frmExpl::cboDateRangeC_Click);
    connect(cboDateRangeM, &QComboBox::activated, this, &frmExpl::cboDateRangeM_Click);
    connect(CmdWord, &QPushButton::clicked, this, &frmExpl::CmdWord_Click);
    connect(cmdList, &QPushButton::clicked, this, &frmExpl::cmdList_Click);
    connect(ChkDrag, &QCheckBox::clicked, this, &frmExpl::ChkDrag_Click);
    connect(cmdStopScan, &QPushButton::clicked, m_walker, &files::FolderWalker::cancel);
    return area;
}

void frmExpl::FileGrid_Click()
{
    if (gridHasFiles()) {
        const QString path = currentLocation();
        // A click that moved the current cell has had it previewed already.
        if (path != m_previewedOnRowChange) {
            busy(true);
            pnlPro->show();
            FilePro(path);
            busy(false);
        }
    }
    m_previewedOnRowChange.clear();
    const QString current = FileGrid->TextMatrix(FileGrid->Row(), FileGrid->Col());
    CmdWord->setVisible(current.toUpper() == QLatin1String("RTF"));
    placeDragLabel();
    ShowFileCount(qMax(0, FileGrid->Rows() - 2));
    showRowLabels();
}

void frmExpl::FileGrid_RowColChange()
{
    m_previewedOnRowChange.clear();
    if (FileGrid->Row() > 2) {
        busy(true);
        pnlPro->show();
        const QString path = currentLocation();
        FilePro(path);
        m_previewedOnRowChange = path;
        busy(false);
    }
    SSActiveToolBars2->setEnabled(true);
    CmdWord->setVisible(cboExt->currentText().toUpper() == QLatin1String("*.RTF"));
    placeDragLabel();
    LblPath->setText(currentLocation());
    showRowLabels();
}

void frmExpl::FileGrid_DblClick()
{
    const int row = FileGrid->Row();
    for (int c = 0; c < FileGrid->Cols(); ++c)
        FileGrid->setCellBackColor(row, c, utility::kMarkedRowColor);
}

void frmExpl::FileGrid_MouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        SSActiveToolBars2->popupMenu(QStringLiteral("Popup"), QCursor::pos());
}

void frmExpl::FileGrid_AfterScroll()
{
    ComboPos();
    placeDragLabel();
    SSActiveToolBars2->setEnabled(true);
}

void frmExpl::CmdWord_Click()
{
    platform::services().prompts().inform(QStringLiteral("Save Selected file to Word"), QString(),
                                          platform::Prompts::Icon::None);
    SaveListedDocumentsToRtf();
}

void frmExpl::showRowLabels()
{
    const int row = FileGrid->Row();
    // No file is current: the labels read as when the window opened.
    if (row < 0) {
        LblCount->setText(QStringLiteral("Record"));
        LblFileSize->setText(QStringLiteral("Size"));
        return;
    }
    // Files are counted, not the grid's two fixed rows.
    LblCount->setText(QStringLiteral("Record - %1 / %2").arg(row - 1).arg(FileGrid->Rows() - 2));
    LblFileSize->setText(QStringLiteral("Size - ") + cell(row, QStringLiteral("Size")));
}

// The drag label lies over the current cell and carries its row's file.
void frmExpl::placeDragLabel()
{
    const int row = FileGrid->Row();
    const int column = FileGrid->Col();
    lblDragPath->setProperty("Tag", cell(row, QStringLiteral("Location")));
    if (row < 2 || column < 0 || !gridHasFiles()) {
        lblDragPath->hide();
        return;
    }
    QRect rect = FileGrid->visualRect(FileGrid->model()->index(row, column));
    rect.translate(FileGrid->viewport()->mapTo(FileGrid->parentWidget(), QPoint(0, 0)));
    lblDragPath->setGeometry(rect);
    lblDragPath->setVisible(FileGrid->viewport()->rect().intersects(
        FileGrid->visualRect(FileGrid->model()->index(row, column))));
    lblDragPath->raise();
    LblPath->raise();
}

void frmExpl::startDrag()
{
    const QString path = lblDragPath->property("Tag").toString();
    if (path.isEmpty())
        return;
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(DraggedFileType), path.toUtf8());
    auto *drag = new QDrag(lblDragPath);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
}

}  // namespace utility
