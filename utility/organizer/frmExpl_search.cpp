// The search panel: files found by a name pattern in a folder and, when asked, in the
// folders below it; the folders with matches make the tree.
#include "frmExpl.h"

#include "frmExpl_parts.h"

#include "common/files/FolderWalker.h"
#include "common/ui/BrowseFolder.h"
#include "common/ui/EditableCombo.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Icons.h"
#include "common/ui/ToolBars.h"
#include "platform/Services.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QPointer>
#include <QProgressBar>
#include <QTreeWidget>

namespace utility {

using namespace explparts;

QWidget *frmExpl::buildSearchPanel()
{
    pnlFind = make<QFrame>(QStringLiteral("pnlFind"));
    pnlFind->setFrameStyle(QFrame::StyledPanel);
    auto *layout = new QGridLayout(pnlFind);
    layout->addWidget(label(QStringLiteral("Label2"), QStringLiteral("File Organizer - Search"), pnlFind), 0, 0, 1, 3);
    dxColorBtn1 = button(QStringLiteral("dxColorBtn1"), QString(), pnlFind, QStringLiteral("Close"));
    dxColorBtn1->setIcon(ui::themeIcon(QStringLiteral("window-close")));
    layout->addWidget(dxColorBtn1, 0, 4);
    layout->addWidget(new QLabel(QStringLiteral("Name"), pnlFind), 1, 0);
    Combo1 = make<QComboBox>(QStringLiteral("Combo1"), pnlFind);
    ui::makeEditable(Combo1);
    layout->addWidget(Combo1, 2, 0);
    layout->addWidget(new QLabel(QStringLiteral("Extension"), pnlFind), 1, 1);
    txFileName = make<QComboBox>(QStringLiteral("txFileName"), pnlFind);
    ui::makeEditable(txFileName);
    layout->addWidget(txFileName, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("Location"), pnlFind), 1, 2);
    BrowseFolder2 = make<ui::BrowseFolder>(QStringLiteral("BrowseFolder2"), pnlFind);
    layout->addWidget(BrowseFolder2, 2, 2);
    dxCheckBox1 = checkBox(QStringLiteral("dxCheckBox1"), QStringLiteral("Include Subfolders"), pnlFind);
    layout->addWidget(dxCheckBox1, 3, 0);
    cmdSearch = button(QStringLiteral("cmdSearch"), QStringLiteral("Search"), pnlFind,
                       QStringLiteral("Viewing Selected Records"));
    cmdSearch->setIcon(ui::themeIcon(QStringLiteral("system-search")));
    layout->addWidget(cmdSearch, 2, 3);
    Animation1 = make<QProgressBar>(QStringLiteral("Animation1"), pnlFind);
    Animation1->setRange(0, 0);
    Animation1->hide();
    layout->addWidget(Animation1, 3, 1, 1, 2);
    layout->setColumnStretch(2, 1);
    pnlFind->hide();

    connect(cmdSearch, &QPushButton::clicked, this, &frmExpl::cmdSearch_Click);
    connect(Combo1, &QComboBox::editTextChanged, this, &frmExpl::Combo1_Change);
    connect(dxColorBtn1, &QPushButton::clicked, this, &frmExpl::dxColorBtn1_Click);
    return pnlFind;
}

void frmExpl::Combo1_Change(const QString &text)
{
    if (!text.isEmpty())
        txFileName->setEditText(QString());
}

// Closing the search ends the Find File mode: the folder browsed before the search is
// listed again, with its tree.
void frmExpl::dxColorBtn1_Click()
{
    pnlFind->hide();
    const QString fileManager = SSActiveToolBars1->tool(QStringLiteral("FileM"))->text();
    if (OrganizerToolMode == fileManager)
        return;
    OrganizerToolMode = fileManager;
    BrowseFolder1_Change(BrowseFolder1->text());
}

void frmExpl::cmdSearch_Click()
{
    if (deferWhileWalking([this] { cmdSearch_Click(); }))
        return;
    QPointer<frmExpl> self(this);
    busy(true);
    FileGrid->setRows(2);
    m_facts.clear();
    const QString given = BrowseFolder2->text();
    if (given.isEmpty() || !QFileInfo(given).isDir()) {
        busy(false);
        return;
    }
    const QString location = QDir::cleanPath(QFileInfo(given).absoluteFilePath());
    clearTree();
    pnlPro->hide();
    Animation1->show();

    SearchPattern.clear();
    if (!Combo1->currentText().trimmed().isEmpty())
        SearchPattern = Combo1->currentText();
    else if (!txFileName->currentText().trimmed().isEmpty())
        SearchPattern = txFileName->currentText();
    else
        platform::services().prompts().inform(QStringLiteral("Search condition not given"), QString(),
                                              platform::Prompts::Icon::None);

    QString rootText = QDir(location).dirName();
    if (rootText.isEmpty() || QDir(location).isRoot())
        rootText = location;
    // A folder with matches gets its node, and so do the folders above it up to the
    // location, so that every match can be reached in the tree.
    const auto nodeFor = [&](const QString &folder, const auto &self) -> QTreeWidgetItem * {
        if (QTreeWidgetItem *node = nodeOf(folder))
            return node;
        const QString up = QFileInfo(folder).path();
        if (folder == location || up == folder)
            return addNode(nullptr, folder, folder == location ? rootText : folder);
        QTreeWidgetItem *parent = self(up, self);
        return addNode(parent, folder, QFileInfo(folder).fileName());
    };

    FileSearcher = {location, SearchPattern, utility::findFiles(location, SearchPattern)};
    const bool locationMatches = !FileSearcher.results.isEmpty();
    if (locationMatches) {
        nodeFor(location, nodeFor);
        ListFoundFiles(location, SearchPattern);
    }
    if (dxCheckBox1->isChecked()) {
        QString firstMatches;  // the first folder below with matches
        const auto result = m_walker->walk(location, [&](const files::FolderVisit &visit) {
            const QString folder = visit.path.size() > 1 ? visit.path.chopped(1) : visit.path;
            if (visit.depth > 0 && utility::anyMatches(visit.files, SearchPattern)) {
                FileSearcher = {folder, SearchPattern, utility::findFiles(folder, SearchPattern)};
                nodeFor(folder, nodeFor);
                if (firstMatches.isEmpty())
                    firstMatches = folder;
            }
            lblCurrentFolder->setText(folder);
        });
        if (!self)
            return busy(false);
        if (result == files::FolderWalker::Result::Completed) {
            lblCurrentFolder->setText(location);
            tvFolder->setRootIsDecorated(m_nodes.size() > 1);
            // The tree holds only the folders with matches and those above them: all
            // are in view. Where the location itself has none, the first folder found
            // with matches is listed, so that the search shows what it found.
            tvFolder->expandAll();
            if (!locationMatches && !firstMatches.isEmpty()) {
                ListFoundFiles(firstMatches, SearchPattern);
                lblCurrentFolder->setText(firstMatches);
            }
        }
    }
    SelectedFolderPath.clear();
    SelectedFolderName.clear();
    Animation1->hide();
    busy(false);
}

}  // namespace utility
