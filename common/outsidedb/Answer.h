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
//   field <name> <type> <size> <decimals>
//                                a column: its type number, its size, and the decimals a
//                                number of it holds exactly (-1: a binary fraction, or no
//                                number at all)
//   readonly <reason>            first of all, when the file is read but no change will be
//                                written to it: reason "count <claimed> <held>" when its
//                                header counts other records than the file holds
//   size <records>               after the fields of a rows answer, where the file tells:
//                                how many records come at most
//   row <record> <value>...      a record of a table: its number in the file, then one
//                                value per field, in field order
//   written <record>             the record that a change was written to; after an edit
//                                or an addition a row of that record follows, as now stored
//
// The last line says how the answer ends, and it is the only word on that:
//
//   end <number of records before it>   the answer is whole.
//   refused [<reason>]                  alone, with no record before it: the file is not of
//                                       the format, holds no such table or record, or takes
//                                       no such change (the reason says which, see Request.h).
//   damaged [<reason>]                  the file is of the format but could not be read or
//                                       written whole; any records before it are to be
//                                       dropped, never shown as the file's.
//
// An answer without its last line, with records after it, with a refusal after
// records, or in any other form was cut short or is not one: its reader takes it as
// damaged, as it takes a helper that crashed.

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
std::string damagedLine(std::string_view reason = {});

// How an answer ended.
enum class Ending { Whole, Refused, Damaged };

struct Parsed {
    Ending ending = Ending::Whole;
    std::string reason;           // of a refusal or damage; may be empty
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

    struct End {
        Ending ending = Ending::Whole;
        std::string reason;        // of a refusal or damage; may be empty
        std::size_t records = 0;  // handed on
    };
    // After the last chunk; nothing when the answer was cut short or is malformed,
    // which a caller takes as Ending::Damaged.
    std::optional<End> finish();

private:
    void line(std::string_view text);

    Take m_take;
    std::string m_partial;  // a line begun in one chunk and not yet ended
    Fields m_fields;
    std::string m_scratch;
    std::optional<End> m_ending;  // once the last line has come
    std::size_t m_records = 0;
    bool m_malformed = false;
};

}  // namespace outsidedb::answer
