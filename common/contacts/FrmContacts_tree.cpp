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

namespace {

// A contact's row of the tree keeps its name and id alone: a large book has one for
// every contact, and the look they share is answered, not stored in each.
class ContactNode : public QTreeWidgetItem {
public:
    // Passing the parent to the base class attaches the row to the tree at once, and the parent
    // then owns it.
    ContactNode(QTreeWidgetItem *parent, const QString &name, qint64 id, const QFont &font, const QIcon &picture)
        : QTreeWidgetItem(parent), m_name(name), m_id(id), m_font(font), m_picture(picture)
    {
    }

    // Answers the shared roles from the members instead of from the item's own storage. Calling
    // setText or setData for one of these roles would have no visible effect, since the value
    // returned here takes precedence.
    QVariant data(int column, int role) const override
    {
        if (column != 0)
            return QTreeWidgetItem::data(column, role);
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return m_name;
        // The same three user roles are set on the headings in FillCategoryTree: key, kind and id.
        // Code reading a node can therefore use them without knowing which class it has.
        case Qt::UserRole: return contactKey(m_id);
        case Qt::UserRole + 1: return int(TreeNode::Contact);
        case Qt::UserRole + 2: return m_id;
        case Qt::FontRole: return m_font;
        case Qt::ForegroundRole: return QBrush(QColor(128, 0, 0));
        // An invalid value means no decoration, so no picture is drawn when the build asks for
        // none.
        case Qt::DecorationRole: return m_picture.isNull() ? QVariant() : QVariant(m_picture);
        default: return QTreeWidgetItem::data(column, role);
        }
    }

private:
    QString m_name;
    qint64 m_id;
    // Shared by every contact's row: a font and a picture copied are the same one.
    QFont m_font;
    QIcon m_picture;
};

}  // namespace

// Finds headings by key directly. Contacts are not in m_nodes, so their keys are looked for among
// the children of each heading, which takes longer as the book grows. Returns null if neither
// search finds the key.
QTreeWidgetItem *FrmContacts::treeNode(const QString &key) const
{
    if (QTreeWidgetItem *node = m_nodes.value(key))
        return node;
    for (auto it = m_nodes.cbegin(); it != m_nodes.cend(); ++it)
        for (int i = 0; i < it.value()->childCount(); ++i)
            if (it.value()->child(i)->data(0, Qt::UserRole).toString() == key)
                return it.value()->child(i);
    return nullptr;
}

void FrmContacts::FillCategoryTree()
{
    cboCateg->clear();
    cboSubCateg->clear();
    tvwdb->clear();
    // Has to go with tvwdb->clear(), which deletes the items. Pointers left here would refer to
    // deleted rows.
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
    // Adding the first item to an empty combo box makes it the current one, so the text is blanked
    // to avoid showing a category that nobody chose.
    cboCateg->setEditText(QString());
    cboSubCateg->setEditText(QString());
    m_subCategoriesOf.clear();

    // With no database the tree still gets its root heading, but no categories or contacts.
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
    const QIcon contactPicture = m_build.contactNodePicture == QLatin1String("Person") ? personPicture : QIcon();
    for (const TreeNode &n : nodes) {
        // Looks among the headings already inserted, so the list must give a parent before its
        // children. A heading whose parent is not found becomes a top-level item.
        QTreeWidgetItem *parent = m_nodes.value(n.parentKey);
        if (n.kind == TreeNode::Contact) {
            // Contacts are never parents: the look-up by key keeps the headings alone.
            new ContactNode(parent, n.text, n.id, plain, contactPicture);
            continue;
        }
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvwdb);
        item->setText(0, n.text);
        item->setData(0, Qt::UserRole, n.key);
        item->setData(0, Qt::UserRole + 1, int(n.kind));
        item->setData(0, Qt::UserRole + 2, n.id);
        if (n.kind == TreeNode::Root) {
            item->setFont(0, plain);
        } else {
            item->setFont(0, bold);
            item->setIcon(0, n.kind == TreeNode::Category ? categoryPicture : subCategoryPicture);
        }
        // Later nodes in this same loop find their parent through this entry.
        m_nodes.insert(n.key, item);
    }
    if (QTreeWidgetItem *root = m_nodes.value(rootKey()))
        root->setExpanded(true);
}

void FrmContacts::tvwdb_NodeClick(QTreeWidgetItem *node)
{
    // The root, the categories and the pairs are headings.
    if (node->data(0, Qt::UserRole + 1).toInt() != TreeNode::Contact) {
        // Clearing also empties the id label, so after a click on a heading there is no contact
        // for the Edit button to open.
        ClearContactFields();
        return;
    }
    ViewData(qint32(node->data(0, Qt::UserRole + 2).toLongLong()));
}

void FrmContacts::DBList1_RowColChange()
{
    // m_quiet is set while code moves the current row itself; without this test a reread would
    // replace the contact on the form.
    if (m_quiet || !Data4 || !Data4->hasCurrent())
        return;
    bool ok = false;
    // A null or non-numeric id leaves ok false, and the form keeps what it shows.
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
    // The previous and next buttons are offered with the list and hidden with the tree.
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
        // Compared with the label's text as showModeControls writes it, so the two wordings must
        // stay the same. The buttons shown just above are hidden again while a contact is being
        // added.
        if (LblView->text() == QLatin1String("Add Mode")) {
            ssprevious->hide();
            ssnext->hide();
        }
        rereadList();
    }
    // Comes after rereadList has released m_quiet, as it would otherwise return at once. It brings
    // the form into line with the list's current row.
    DBList1_RowColChange();
}

void FrmContacts::rereadList()
{
    // Remembers the row by position. If the list had 10 rows with position 9 current and comes
    // back with 9, the test 9 < 9 fails and the row is left where the refresh put it.
    const int at = Data4->absolutePosition();
    m_quiet = true;
    if (Data4->refresh() && at >= 0 && at < Data4->recordCount())
        Data4->moveTo(at);
    m_quiet = false;
    // Column 0 is given zero width again after each reread, so it stays out of sight.
    DBList1->setColWidth(0, 0);
}

}  // namespace contacts
