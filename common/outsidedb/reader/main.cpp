// olvane-access-reader: reads an Access file with mdbtools and writes what it finds to
// standard output, in the form described in AccessAnswer.h.
//
//   olvane-access-reader tables <file>
//   olvane-access-reader fields <file> <table>
//   olvane-access-reader rows <file> <table>      the table's fields, then its records
//
// mdbtools trusts what it reads: a damaged file can make it crash, loop or ask for
// gigabytes. So it runs here, in a process of its own under a memory limit, and the
// program that starts it puts a time limit on the answer.

// glib first: mdbtools.h uses its types without including it.
#include <glib.h>
#include <mdbtools.h>

#include "common/outsidedb/AccessAnswer.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace outsidedb;

constexpr rlim_t kMemoryLimit = rlim_t(512) * 1024 * 1024;
// A text or memo value is cut after this many bytes.
constexpr std::size_t kValueSize = 256 * 1024;

void limitResources()
{
    rlimit memory{};
    if (getrlimit(RLIMIT_AS, &memory) == 0) {
        memory.rlim_cur = memory.rlim_max = std::min(memory.rlim_max, kMemoryLimit);
        setrlimit(RLIMIT_AS, &memory);
    }
    // Crashing on a damaged file is expected here: no core file for it.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
}

void write(const std::string &text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
}

struct TableFree {
    void operator()(MdbTableDef *table) const { mdb_free_tabledef(table); }
};
using Table = std::unique_ptr<MdbTableDef, TableFree>;

void listTables(MdbHandle *mdb)
{
    const GPtrArray *catalog = mdb_read_catalog(mdb, MDB_ANY);
    if (!catalog) {
        write(answer::refusedLine());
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
        write(answer::recordLine({"table", entry->object_name, std::to_string(records)}));
        ++count;
    }
    write(answer::endLine(count));
}

void readTable(MdbHandle *mdb, const char *name, bool withRows)
{
    // Not freed, like the handle: the answer comes first.
    MdbTableDef *table = mdb_read_table_by_name(mdb, const_cast<gchar *>(name), MDB_TABLE);
    const GPtrArray *columns = table ? mdb_read_columns(table) : nullptr;
    if (!columns) {
        write(answer::refusedLine());
        return;
    }
    // From Jet 4 on, text is stored two bytes a character; its size is told in characters.
    const int textUnit = mdb->f->jet_version == MDB_VER_JET3 ? 1 : 2;
    std::size_t count = 0;
    for (guint i = 0; i < columns->len; ++i) {
        const auto *column = static_cast<const MdbColumn *>(g_ptr_array_index(columns, i));
        const int size = column->col_type == MDB_TEXT ? column->col_size / textUnit : column->col_size;
        write(answer::recordLine({"field", column->name, std::to_string(column->col_type), std::to_string(size)}));
        ++count;
    }
    if (withRows) {
        mdb_set_bind_size(mdb, kValueSize);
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
        while (mdb_fetch_row(table)) {
            answer::Record record{"row"};
            for (guint i = 0; i < columns->len; ++i) {
                const std::size_t length = ole[i] ? 0 : std::min<std::size_t>(std::max(lengths[i], 0), kValueSize);
                record.emplace_back(values[i].data(), length);
            }
            write(answer::recordLine(record));
            ++count;
        }
    }
    write(answer::endLine(count));
}

}  // namespace

int main(int argc, char **argv)
{
    limitResources();
    const std::string command = argc > 1 ? argv[1] : "";
    const bool tables = command == "tables" && argc == 3;
    const bool table = (command == "fields" || command == "rows") && argc == 4;
    if (!tables && !table) {
        std::fputs("usage: olvane-access-reader tables FILE | fields FILE TABLE | rows FILE TABLE\n", stderr);
        return 2;
    }
    // The handle is not closed: the process ends with the answer, and a damaged
    // file should not get another chance to crash it after the answer is whole.
    MdbHandle *mdb = mdb_open(argv[2], MDB_NOFLAGS);
    if (!mdb) {
        write(answer::refusedLine());
    } else {
        // Dates as ISO text and Yes/No as numbers, as the rest of the suite keeps them.
        mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
        mdb_set_shortdate_fmt(mdb, "%Y-%m-%d");
        mdb_set_boolean_fmt_numbers(mdb);
        if (tables)
            listTables(mdb);
        else
            readTable(mdb, argv[3], command == "rows");
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
