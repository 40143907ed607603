#pragma once

// What olvane-outsidedb was asked, and how each format's side answers it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace helper {

// A value for one field of a record, in the forms that the answer gives: text as it
// stands, numbers with a point, dates "2026-12-16" (with " 09:30:00" for a date and
// time), times "09:30:00", Yes/No "1" or "0"; the empty text for none. The field is
// named by its position among the table's fields, never by its name: a file may give
// two fields one name.
struct Change {
    long long field = -1;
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

// Reasons of a refused change, as the programs that ask tell them apart. Those that
// name a field give its position after a space; a value that does not fit may say why
// after that: "decimals N" (the field holds at most N decimals, 0 for whole numbers
// only), "width N" (at most N characters), "inexact STORED" (the field would keep
// STORED instead), "range" (beyond the field's smallest or largest value).
inline constexpr std::string_view kReadOnly = "readonly";    // the file cannot be written; a reason may follow
inline constexpr std::string_view kKeyed = "keyed";          // a keyed table, whose index would go stale
inline constexpr std::string_view kNoRecord = "record";      // no such record (any more)
inline constexpr std::string_view kBadValue = "value";       // followed by the field's position and why
inline constexpr std::string_view kNotWritable = "field";    // followed by the field's position

// Why a file is read but never written, after "readonly" in an answer and a refusal.
std::string countDisagrees(long long claimed, long long held);

// Whether a file may be changed: writable for this user and not marked read-only (a
// file marked so is left alone also where the user could write it anyway, as root).
bool writableFile(const std::string &path);

// The name of the file at path, without its folder: a table named by its file.
std::string fileNameOf(const std::string &path);

// Each side writes its whole answer; the helper's main decides nothing of the format.
void answerAccess(const Request &request);
void answerDbase(const Request &request);
void answerParadox(const Request &request);

// The answer goes to standard output through these.
void emit(const std::vector<std::string> &record);
// A field of the table: its name, DAO type and size, and its exact decimals (-1 for none).
void emitField(const std::string &name, int daoType, int daoSize, int decimals);
void emitEnd(std::size_t records);
void emitRefused(std::string_view reason = {});
void emitDamaged(std::string_view reason = {});
// The whole answer to a change that took: the record written and, after an edit or
// an addition, its values as now stored.
void emitWritten(long long record, const std::vector<std::string> *values = nullptr);

// Why a value does not fit a field, as a refusal tells it after the field's position;
// empty when it fits.
struct Misfit {
    bool fits = true;
    std::string why;  // "decimals 0", "width 10", "inexact 11111111111111112", "range" or empty
    static Misfit ok() { return {}; }
    static Misfit bad(std::string why = {}) { return {false, std::move(why)}; }
};

// Puts the changes into a record's bytes through the format's own writer, or refuses
// (with the reason, naming the field by its position) at the first change that names
// no field the format writes or whose value does not fit the field.
template <typename Field, typename Writable, typename Put>
bool applyChanges(const std::vector<Field> &fields, const std::vector<Change> &changes, Writable writable, Put put)
{
    for (const Change &change : changes) {
        const std::string position = std::to_string(change.field);
        const Field *field = change.field >= 0 && change.field < (long long)fields.size()
            ? &fields[std::size_t(change.field)]
            : nullptr;
        if (!field || !writable(*field)) {
            emitRefused(std::string(kNotWritable) + ' ' + position);
            return false;
        }
        const Misfit misfit = put(*field, change.value);
        if (!misfit.fits) {
            emitRefused(std::string(kBadValue) + ' ' + position + (misfit.why.empty() ? "" : " " + misfit.why));
            return false;
        }
    }
    return true;
}

// A value cut to this many bytes, so that no record can grow without end.
inline constexpr std::size_t kValueSize = 256 * 1024;

}  // namespace helper
