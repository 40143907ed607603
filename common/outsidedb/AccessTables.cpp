// mdbtools before Qt: glib's headers use names that Qt defines as macros.
#include <glib.h>
#include <mdbtools.h>

#include "AccessTables.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace outsidedb {

namespace {

// What the first page of an Access file must hold before mdbtools sees the file:
// mdbtools trusts what it reads, so only a file that looks whole is handed to it.
// Returns the page size, or 0 when the file is no Access database.
int accessPageSize(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray head = file.read(0x18);
    if (head.size() < 0x18 || head.left(4) != QByteArray("\0\1\0\0", 4))
        return 0;
    const QByteArray format = head.mid(4, 16);
    const quint32 version = qFromLittleEndian<quint32>(head.constData() + 0x14);
    int pageSize = 0;
    if (format == QByteArray("Standard Jet DB\0", 16) && version <= MDB_VER_JET4)
        pageSize = version == MDB_VER_JET3 ? 2048 : 4096;
    else if (format == QByteArray("Standard ACE DB\0", 16) && version >= MDB_VER_ACCDB_2007 && version <= MDB_VER_ACCDB_2019)
        pageSize = 4096;
    if (pageSize == 0)
        return 0;

    // The file is made of whole pages, and its third page is the definition of the
    // table of objects, where the list of tables starts.
    constexpr int catalogPage = 2;
    const qint64 size = file.size();
    if (size % pageSize != 0 || size < qint64(catalogPage + 1) * pageSize)
        return 0;
    if (!file.seek(qint64(catalogPage) * pageSize))
        return 0;
    const QByteArray catalog = file.read(2);
    if (catalog.size() != 2 || catalog.at(0) != char(MDB_PAGE_TABLE) || catalog.at(1) != char(1))
        return 0;
    return pageSize;
}

struct HandleCloser {
    void operator()(MdbHandle *handle) const { mdb_close(handle); }
};

struct TableCloser {
    void operator()(MdbTableDef *table) const { mdb_free_tabledef(table); }
};

// The number of records a table definition holds; -1 when it cannot be read.
qint64 recordCount(MdbCatalogEntry *entry)
{
    const std::unique_ptr<MdbTableDef, TableCloser> table(mdb_read_table(entry));
    return table ? qint64(table->num_rows) : -1;
}

}  // namespace

std::optional<QList<TableRecords>> accessTables(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || accessPageSize(path) == 0)
        return std::nullopt;

    const std::unique_ptr<MdbHandle, HandleCloser> mdb(mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS));
    if (!mdb)
        return std::nullopt;
    const GPtrArray *catalog = mdb_read_catalog(mdb.get(), MDB_ANY);
    if (!catalog)
        return std::nullopt;

    QList<TableRecords> tables;
    for (guint i = 0; i < catalog->len; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(catalog, i));
        if (!entry)
            continue;
        TableRecords table;
        if (entry->object_type == MDB_TABLE) {
            table.name = QString::fromUtf8(entry->object_name);
            table.records = recordCount(entry);
        } else if (entry->object_type == MDB_LINKED_TABLE) {
            // Its records live in another file.
            table.name = QString::fromUtf8(entry->object_name);
        } else {
            continue;
        }
        tables.append(table);
    }
    return tables;
}

}  // namespace outsidedb
