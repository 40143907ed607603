#pragma once

// What olvane-outsidedb was asked, and how each format's side answers it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace helper {

// A value for one field of a record, in the forms that the answer gives: text as it
// stands, numbers with a point, dates "2026-12-16" (with " 09:30:00" for a date and
// time), times "09:30:00", Yes/No "1" or "0"; the empty text for none.
struct Change {
    std::string field;
    std::string value;
};

struct Request {
    std::string command;  // tables, fields, rows, update, append, delete
    std::string file;
    std::string table;
    long long record = -1;         // update and delete
    std::vector<Change> changes;   // update and append

    bool isChange() const { return command == "update" || command == "append" || command == "delete"; }
};

// Reasons of a refused change, as the programs that ask tell them apart.
inline constexpr std::string_view kReadOnly = "readonly";    // the file cannot be written
inline constexpr std::string_view kKeyed = "keyed";          // a keyed table, whose index would go stale
inline constexpr std::string_view kNoRecord = "record";      // no such record (any more)
inline constexpr std::string_view kBadValue = "value";       // followed by a space and the field's name
inline constexpr std::string_view kNotWritable = "field";    // followed by a space and the field's name

// Whether a file may be changed: writable for this user and not marked read-only (a
// file marked so is left alone also where the user could write it anyway, as root).
bool writableFile(const std::string &path);

// Each side writes its whole answer; the helper's main decides nothing of the format.
void answerAccess(const Request &request);
void answerDbase(const Request &request);
void answerParadox(const Request &request);

// The answer goes to standard output through these.
void emit(const std::vector<std::string> &record);
void emitEnd(std::size_t records);
void emitRefused(std::string_view reason = {});
// The whole answer to a change that took: the record written.
void emitWritten(long long record);

// Puts the changes into a record's bytes through the format's own writer, or refuses
// (with the reason, naming the field) at the first change that names no field the
// format writes or whose value does not fit the field.
template <typename Field, typename Writable, typename Put>
bool applyChanges(const std::vector<Field> &fields, const std::vector<Change> &changes, Writable writable, Put put)
{
    for (const Change &change : changes) {
        const Field *field = nullptr;
        for (const Field &f : fields)
            if (f.name == change.field)
                field = &f;
        if (!field || !writable(*field)) {
            emitRefused(std::string(kNotWritable) + ' ' + change.field);
            return false;
        }
        if (!put(*field, change.value)) {
            emitRefused(std::string(kBadValue) + ' ' + change.field);
            return false;
        }
    }
    return true;
}

// A value cut to this many bytes, so that no record can grow without end.
inline constexpr std::size_t kValueSize = 256 * 1024;

}  // namespace helper
