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

// A value cut to this many bytes, so that no record can grow without end.
inline constexpr std::size_t kValueSize = 256 * 1024;

}  // namespace helper
