#pragma once

// The answer of the Access reader program, written by the reader and read back by the
// programs that start it. Plain C++, so that the reader needs no Qt.
//
// An answer is UTF-8 text, one record per line ended by '\n'. A record's fields are
// separated by tabs; inside a field a backslash, tab, line feed and carriage return
// are written "\\", "\t", "\n" and "\r", so that no value can split a record.
// The first field names the record:
//
//   table <name> <records>       a table of the file; records -1 when they cannot be counted
//   field <name> <type> <size>   a column: its stored type number and size
//   row <value>...               a record of a table, one value per field, in field order
//
// The last line is "end <number of records before it>", or "refused" alone when the
// file is no Access database or holds no such table. An answer without its last line
// was cut short.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace outsidedb::answer {

using Record = std::vector<std::string>;

std::string recordLine(const Record &fields);
std::string endLine(std::size_t records);
std::string refusedLine();

struct Parsed {
    bool refused = false;
    std::vector<Record> records;  // as written, without the last line
};

// Nothing when the text is not a whole, well-formed answer.
std::optional<Parsed> parse(std::string_view text);

}  // namespace outsidedb::answer
