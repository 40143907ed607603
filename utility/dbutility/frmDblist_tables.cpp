// The tables of a linked file and the structure of the chosen table.
#include "frmDblist.h"

#include "dbLinks.h"
#include "dbTypes.h"

#include "common/outsidedb/OutsideDatabase.h"
#include "common/ui/FlexGrid.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>



namespace utility {

void frmDblist::InitFieldGrids()
{
    Grid3->setRows(1);
    Grid3->setCols(3);
    Grid3->setFixedRows(1);
    Grid3->setFixedCols(0);
    Grid3->setColKey(0, QStringLiteral("Name"));
    Grid3->setColKey(1, QStringLiteral("Type"));
    Grid3->setColKey(2, QStringLiteral("Size"));
    Grid3->setFormatString(QStringLiteral("Name               |Type               |Size               "));
    Grid4->setRows(1);
    Grid4->setCols(2);
    Grid4->setFixedRows(1);
    Grid4->setFixedCols(0);
    Grid4->setColKey(0, QStringLiteral("Name"));
    Grid4->setColKey(1, QStringLiteral("View"));
    Grid4->setColDataType(1, ui::FlexGridData::flexDTBoolean);
    Grid4->setFormatString(QStringLiteral("Name                       |View            "));
}

void frmDblist::clearStructure()
{
    lstFields->blockSignals(true);
    lstFields->clear();
    lstFields->blockSignals(false);
    Grid3->setRows(1);
}

void frmDblist::ListTables(const QString &name, const QString &type, const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        // A link whose file is not there shows nothing of the link shown before.
        lstTable->clear();
        lstTable->setVisible(type == QLatin1String(kAccess));
        if (type == QLatin1String(kAccess))
            lblTblName->clear();
        clearStructure();
        Grid4->setRows(1);
        LblRcount->clear();
        setLinkProblem(path, outsidedb::ReadError::None);
        return;
    }
    if (type != QLatin1String(kAccess)) {
        lstTable->hide();
        ShowTableStructure(stripfilename(name), type, path);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto tables = outsidedb::tables(outsidedb::Format::Access, path);
    QApplication::restoreOverrideCursor();
    setLinkProblem(path, tables.error);
    QStringList names;
    m_tableRecords.clear();
    m_tablesPath = path;
    for (const outsidedb::Table &table : tables.value) {
        m_tableRecords.insert(table.name, table.records);
        if (!table.name.startsWith(QLatin1String("MSys")))
            names << table.name;
    }
    names = sortedNames(names);
    lstTable->clear();
    lstTable->addItems(names);
    lstTable->show();
    // A link made by the folder scan is registered when it is first shown.
    if (tables.error == outsidedb::ReadError::None && userDatabase()
        && !links::isRegistered(userDatabase()->sql(), path))
        RegisterTables(path, type);
    if (names.isEmpty()) {
        // A file without user tables, or one that cannot be read: no structure.
        lblTblName->clear();
        clearStructure();
        LblRcount->clear();
        return;
    }
    lstTable->setCurrentRow(0);
    showTable(names.first(), type, path);
}

void frmDblist::showTable(const QString &table, const QString &type, const QString &path)
{
    ShowTableStructure(table, type, path);
    lblTblName->setText(table);
    LblTname->setText(table);
    SSActiveTabs2_TabClick();
    LBlTable->setText(table);
}

void frmDblist::ShowTableStructure(const QString &table, const QString &type, const QString &path)
{
    if (path.isEmpty())
        return;
    const std::optional<outsidedb::Format> format = outsidedb::formatOfType(type);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto fields = format ? outsidedb::fields(*format, path, table) : outsidedb::Answer<QList<outsidedb::Field>>{};
    // The record counts come with the table list; a file shown otherwise is asked.
    if (format && (format != outsidedb::Format::Access || m_tablesPath != path)
        && fields.error == outsidedb::ReadError::None) {
        m_tableRecords.clear();
        m_tablesPath = path;
        for (const outsidedb::Table &t : outsidedb::tables(*format, path).value)
            m_tableRecords.insert(t.name, t.records);
    }
    QApplication::restoreOverrideCursor();

    clearStructure();
    LblRcount->clear();
    QStringList names;
    if (format && fields.error == outsidedb::ReadError::None) {
        for (const outsidedb::Field &field : fields.value) {
            names << field.name;
            const int row = Grid3->Rows();
            Grid3->setRows(row + 1);
            Grid3->setTextMatrix(row, Grid3->ColIndex(QStringLiteral("Name")), field.name);
            Grid3->setTextMatrix(row, Grid3->ColIndex(QStringLiteral("Type")), fieldTypeName(type, field.type));
            Grid3->setTextMatrix(row, Grid3->ColIndex(QStringLiteral("Size")),
                                 QString::number(field.size) + QStringLiteral(" Byte"));
        }
        // A dBase or Paradox file is its one table, whichever name the reader gives it.
        const QString counted = format == outsidedb::Format::Access || m_tableRecords.contains(table)
            ? table
            : (m_tableRecords.size() == 1 ? m_tableRecords.constBegin().key() : QString());
        if (m_tableRecords.value(counted, -1) >= 0)
            LblRcount->setText(QString::number(m_tableRecords.value(counted)));
        // A dBase or Paradox link made by the folder scan is registered when first shown;
        // a user database that can only be read is left alone, and a registration that
        // fails is tried again the next time.
        if (format != outsidedb::Format::Access && userDatabase() && !userDatabase()->isReadOnly()
            && !links::isRegistered(userDatabase()->sql(), path))
            (void)links::registerTable(userDatabase()->sql(), path, table, names, true);
    }
    setLinkProblem(path, format ? fields.error : outsidedb::ReadError::Refused);
    names = sortedNames(names);
    lstFields->blockSignals(true);
    for (const QString &name : std::as_const(names)) {
        auto *item = new QListWidgetItem(name, lstFields);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    lstFields->blockSignals(false);
    FillFieldViewGrid(path, table);
    MarkSelectedFields(path, table);
}

void frmDblist::lstTable_Click()
{
    const int row = grdFavData->Row();
    const QListWidgetItem *item = lstTable->currentItem();
    if (!item)
        return;
    showTable(item->text(), favCell(row, QStringLiteral("dbtype")), favCell(row, QStringLiteral("Loc")));
}

void frmDblist::cboTableName_Click()
{
    if (const QListWidgetItem *item = cboTableName->currentItem())
        lblTblName->setText(item->text());
}

}  // namespace utility
