#pragma once

// The answer of our outside-database program (olvane-outsidedb), written by it and read
// back by the programs that start it. Plain C++, so that the helper needs no Qt.
//
// An answer is UTF-8 text, one record per line ended by '\n'. A record's fields are
// separated by tabs; inside a field a backslash, tab, line feed and carriage return
// are written "\\", "\t", "\n" and "\r", so that no value can split a record.
// The first field names the record:
//
//   table <name> <records>       a table of the file; records -1 when they cannot be counted
//   field <name> <type> <size>   a column: its type number and size
//   row <record> <value>...      a record of a table: its number in the file, then one
//                                value per field, in field order
//   written <record>             the record that a change was written to
//
// The last line is "end <number of records before it>", or "refused" alone (or with a
// reason after a tab) when the file is not of the format, holds no such table or
// record, or takes no such change. An answer without its last line was cut short.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace outsidedb::answer {

using Record = std::vector<std::string>;

std::string recordLine(const Record &fields);
// The same line added to the end of out, for a writer that keeps one buffer.
void appendRecordLine(std::string &out, const Record &fields);
std::string endLine(std::size_t records);
std::string refusedLine(std::string_view reason = {});

struct Parsed {
    bool refused = false;
    std::string reason;           // of a refusal; may be empty
    std::vector<Record> records;  // as written, without the last line
};

// Nothing when the text is not a whole, well-formed answer.
std::optional<Parsed> parse(std::string_view text);

// An answer read as it comes, in chunks of any size, so that a long one is taken in
// while it is still being written: each record line is handed on as soon as it is
// whole, as views of its fields that last for that call only (fields without an
// escape are not copied). finish() then says whether the answer was whole.
class Reader {
public:
    using Fields = std::vector<std::string_view>;
    // False when the record is not one the caller takes: the answer is then malformed.
    using Take = std::function<bool(const Fields &record)>;

    explicit Reader(Take take);
    void feed(std::string_view chunk);

    struct Ending {
        bool refused = false;
        std::string reason;        // of a refusal; may be empty
        std::size_t records = 0;  // handed on
    };
    // After the last chunk; nothing when the answer was cut short or is malformed.
    std::optional<Ending> finish();

private:
    void line(std::string_view text);

    Take m_take;
    std::string m_partial;  // a line begun in one chunk and not yet ended
    Fields m_fields;
    std::string m_scratch;
    std::optional<Ending> m_ending;  // once the last line has come
    std::size_t m_records = 0;
    bool m_malformed = false;
};

}  // namespace outsidedb::answer
