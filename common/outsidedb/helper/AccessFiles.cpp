// Access files (.mdb, .accdb) through mdbtools, which reads them. Its writing is
// incomplete, so Access files are read only here: every change is refused.

// glib first: mdbtools.h uses its types without including it.
#include <glib.h>
#include <mdbtools.h>

#include "Request.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace helper {

namespace {

struct TableFree {
    void operator()(MdbTableDef *table) const { mdb_free_tabledef(table); }
};
using Table = std::unique_ptr<MdbTableDef, TableFree>;

// The decimals a number of the column holds exactly; -1 for binary fractions and
// columns that hold no number.
int exactDecimals(int type)
{
    switch (type) {
    case MDB_BYTE: case MDB_INT: case MDB_LONGINT: return 0;
    case MDB_MONEY: return 4;
    default: return -1;
    }
}

void listTables(MdbHandle *mdb)
{
    const GPtrArray *catalog = mdb_read_catalog(mdb, MDB_ANY);
    if (!catalog) {
        emitRefused();
        return;
    }
    std::size_t count = 0;
    for (guint i = 0; i < catalog->len; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(catalog, i));
        if (!entry || (entry->object_type != MDB_TABLE && entry->object_type != MDB_LINKED_TABLE))
            continue;
        // A linked table's records live in another file.
        long long records = -1;
        if (entry->object_type == MDB_TABLE) {
            const Table table(mdb_read_table(entry));
            if (table)
                records = table->num_rows;
        }
        emit({"table", entry->object_name, std::to_string(records)});
        ++count;
    }
    emitEnd(count);
}

void readTable(MdbHandle *mdb, const char *name, bool withRows)
{
    // Not freed, like the handle: the answer comes first.
    MdbTableDef *table = mdb_read_table_by_name(mdb, const_cast<gchar *>(name), MDB_TABLE);
    const GPtrArray *columns = table ? mdb_read_columns(table) : nullptr;
    if (!columns) {
        emitRefused();
        return;
    }
    // From Jet 4 on, text is stored two bytes a character; its size is told in characters.
    const int textUnit = mdb->f->jet_version == MDB_VER_JET3 ? 1 : 2;
    std::size_t count = 0;
    for (guint i = 0; i < columns->len; ++i) {
        const auto *column = static_cast<const MdbColumn *>(g_ptr_array_index(columns, i));
        const int size = column->col_type == MDB_TEXT ? column->col_size / textUnit : column->col_size;
        emitField(column->name, column->col_type, size, exactDecimals(column->col_type));
        ++count;
    }
    if (withRows) {
        mdb_set_bind_size(mdb, int(kValueSize));
        std::vector<std::vector<char>> values(columns->len, std::vector<char>(kValueSize));
        std::vector<int> lengths(columns->len, 0);
        std::vector<bool> ole(columns->len, false);
        for (guint i = 0; i < columns->len; ++i) {
            // An OLE object has no text; its value stays empty.
            ole[i] = static_cast<const MdbColumn *>(g_ptr_array_index(columns, i))->col_type == MDB_OLE;
            if (!ole[i])
                mdb_bind_column(table, int(i) + 1, values[i].data(), &lengths[i]);
        }
        mdb_rewind_table(table);
        long long number = 0;
        std::vector<std::string> record;
        while (mdb_fetch_row(table)) {
            record.assign({"row", std::to_string(number++)});
            for (guint i = 0; i < columns->len; ++i) {
                const std::size_t length = ole[i] ? 0 : std::min<std::size_t>(std::max(lengths[i], 0), kValueSize);
                record.emplace_back(values[i].data(), length);
            }
            emit(record);
            ++count;
        }
    }
    emitEnd(count);
}

}  // namespace

void answerAccess(const Request &request)
{
    if (request.isChange()) {
        emitRefused(kReadOnly);
        return;
    }
    // The handle is not closed: the process ends with the answer, and a damaged
    // file should not get another chance to crash it after the answer is whole.
    MdbHandle *mdb = mdb_open(request.file.c_str(), MDB_NOFLAGS);
    if (!mdb) {
        emitRefused();
        return;
    }
    // Dates as ISO text and Yes/No as numbers, as the rest of the suite keeps them.
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    mdb_set_shortdate_fmt(mdb, "%Y-%m-%d");
    mdb_set_boolean_fmt_numbers(mdb);
    if (request.command == "tables")
        listTables(mdb);
    else
        readTable(mdb, request.table.c_str(), request.command == "rows");
}

}  // namespace helper
