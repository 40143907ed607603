// The category tree and the name list of the address book.
#include "FrmContacts.h"

#include "contactRules.h"

#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyle>
#include <QTreeWidget>

namespace contacts {

QTreeWidgetItem *FrmContacts::treeNode(const QString &key) const
{
    return m_nodes.value(key);
}

void FrmContacts::FillCategoryTree()
{
    cboCateg->clear();
    cboSubCateg->clear();
    tvwdb->clear();
    m_nodes.clear();
    if (ContactDatabase) {
        QSqlQuery q(ContactDatabase->sql());
        if (q.exec(QStringLiteral("select distinct category1 as category from cntb_categories where len(category1) <> 0")))
            while (q.next())
                cboCateg->addItem(q.value(0).toString());
        if (q.exec(QStringLiteral("SELECT DISTINCT Category2 FROM [cnt_main] WHERE category2 IS NOT NULL AND "
                                  "category2 <>'' ORDER BY category2")))
            while (q.next())
                cboSubCateg->addItem(q.value(0).toString());
    }
    cboCateg->setEditText(QString());
    cboSubCateg->setEditText(QString());
    m_subCategoriesOf.clear();

    const QList<TreeNode> nodes = ContactDatabase ? categoryTree(ContactDatabase->sql())
                                                  : QList<TreeNode>{TreeNode{TreeNode::Root, rootKey(), QString(),
                                                                             QStringLiteral("Olvane Contact Address Book"), 0}};
    QFont plain = tvwdb->font();
    plain.setPointSize(10);
    QFont bold = plain;
    bold.setBold(true);
    const QIcon categoryPicture = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QIcon subCategoryPicture = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon personPicture = QIcon::fromTheme(QStringLiteral("avatar-default"),
                                                 style()->standardIcon(QStyle::SP_FileIcon));
    for (const TreeNode &n : nodes) {
        QTreeWidgetItem *parent = m_nodes.value(n.parentKey);
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvwdb);
        item->setText(0, n.text);
        item->setData(0, Qt::UserRole, n.key);
        item->setData(0, Qt::UserRole + 1, int(n.kind));
        item->setData(0, Qt::UserRole + 2, n.id);
        switch (n.kind) {
        case TreeNode::Root: item->setFont(0, plain); break;
        case TreeNode::Category:
            item->setFont(0, bold);
            item->setIcon(0, categoryPicture);
            break;
        case TreeNode::SubCategory:
            item->setFont(0, bold);
            item->setIcon(0, subCategoryPicture);
            break;
        case TreeNode::Contact:
            item->setFont(0, plain);
            item->setForeground(0, QColor(128, 0, 0));
            if (m_build.contactNodePicture == QLatin1String("Person"))
                item->setIcon(0, personPicture);
            break;
        }
        m_nodes.insert(n.key, item);
    }
    if (QTreeWidgetItem *root = m_nodes.value(rootKey()))
        root->setExpanded(true);
}

void FrmContacts::tvwdb_NodeClick(QTreeWidgetItem *node)
{
    // The root, the categories and the pairs are headings.
    if (node->data(0, Qt::UserRole + 1).toInt() != TreeNode::Contact) {
        ClearContactFields();
        return;
    }
    ViewData(qint32(node->data(0, Qt::UserRole + 2).toLongLong()));
}

void FrmContacts::DBList1_RowColChange()
{
    if (m_quiet || !Data4 || !Data4->hasCurrent())
        return;
    bool ok = false;
    const qint32 id = Data4->value(QStringLiteral("id")).toInt(&ok);
    if (ok)
        ViewData(id);
}

void FrmContacts::CmdTree_Click()
{
    tvwdb->show();
    DBList1->hide();
    CmdTree->setEnabled(false);
    CmdList->setEnabled(true);
    ssprevious->hide();
    ssnext->hide();
}

void FrmContacts::CmdList_Click()
{
    tvwdb->hide();
    DBList1->show();
    CmdTree->setEnabled(true);
    CmdList->setEnabled(false);
    ssprevious->show();
    ssnext->show();
    if (m_build.listViewRereadsList) {
        if (LblView->text() == QLatin1String("Add Mode")) {
            ssprevious->hide();
            ssnext->hide();
        }
        const int at = Data4->absolutePosition();
        m_quiet = true;
        if (Data4->refresh() && at >= 0 && at < Data4->recordCount())
            Data4->moveTo(at);
        m_quiet = false;
        DBList1->setColWidth(0, 0);
    }
    DBList1_RowColChange();
}

}  // namespace contacts
