/*
 * Writes and reads back a text of one record per line, whose tab-separated fields are escaped and
 * whose last line tells how it ended. The writing functions keep no state, so a caller counts its
 * own records for endLine(). Reader goes the other way: feed() joins chunks into lines, line()
 * checks each one and either hands it to the callback or stores the ending, and finish() gives the
 * verdict. The first bad line sets m_malformed for good, and later input is dropped. parse() runs
 * the same Reader over a text held whole.
 */
#include "Answer.h"

#include <charconv>

namespace outsidedb::answer {

namespace {

void appendEscaped(std::string &out, std::string_view field)
{
    const auto special = [](char c) { return c == '\\' || c == '\t' || c == '\n' || c == '\r'; };
    while (!field.empty()) {
        std::size_t plain = 0;
        while (plain < field.size() && !special(field[plain]))
            ++plain;
        out.append(field.substr(0, plain));
        if (plain == field.size())
            return;
        switch (field[plain]) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        // Only a carriage return is left here; a character added to special needs its own case, or
        // it would be written as one.
        default: out += "\\r"; break;
        }
        field.remove_prefix(plain + 1);
    }
}

// One record line (without its '\n') as its fields. A field that holds no escape is a
// view into the line; one that does is written out into scratch, so the views last
// until scratch is used again. False when the line is not well formed.
bool splitLine(std::string_view line, std::vector<std::string_view> &fields, std::string &scratch)
{
    fields.clear();
    scratch.clear();
    // Where each unescaped field lies in scratch, until scratch has stopped growing.
    struct Written {
        std::size_t field, start, size;
    };
    std::vector<Written> written;
    std::size_t start = 0;
    while (true) {
        std::size_t stop = line.find('\t', start);
        if (stop == std::string_view::npos)
            stop = line.size();
        // Even an empty line gives one field, so line() may call front() after a successful split;
        // a closing tab gives one more, empty field.
        const std::string_view field = line.substr(start, stop - start);
        const std::size_t escape = field.find('\\');
        if (escape == std::string_view::npos) {
            fields.push_back(field);
        } else {
            const std::size_t from = scratch.size();
            scratch.append(field.substr(0, escape));
            for (std::size_t i = escape; i < field.size(); ++i) {
                if (field[i] != '\\') {
                    scratch += field[i];
                    continue;
                }
                // A backslash must have its partner within its own field, as a raw tab has already
                // ended that field.
                if (++i == field.size())
                    return false;
                switch (field[i]) {
                case '\\': scratch += '\\'; break;
                case 't': scratch += '\t'; break;
                case 'n': scratch += '\n'; break;
                case 'r': scratch += '\r'; break;
                default: return false;
                }
            }
            written.push_back({fields.size(), from, scratch.size() - from});
            // An empty placeholder keeps the field's index until the views are set below.
            fields.emplace_back();
        }
        if (stop == line.size())
            break;
        start = stop + 1;
    }
    // Set only now: an append to scratch can move its buffer and leave earlier views dangling.
    for (const Written &w : written)
        fields[w.field] = std::string_view(scratch).substr(w.start, w.size);
    return true;
}

}  // namespace

void appendRecordLine(std::string &out, const Record &fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += '\t';
        appendEscaped(out, fields[i]);
    }
    out += '\n';
}

std::string recordLine(const Record &fields)
{
    std::string line;
    appendRecordLine(line, fields);
    return line;
}

std::string endLine(std::size_t records)
{
    return "end\t" + std::to_string(records) + '\n';
}

namespace {

std::string lastLine(std::string line, std::string_view reason)
{
    if (!reason.empty()) {
        line += '\t';
        appendEscaped(line, reason);
    }
    line += '\n';
    return line;
}

}  // namespace

std::string refusedLine(std::string_view reason)
{
    return lastLine("refused", reason);
}

std::string damagedLine(std::string_view reason)
{
    return lastLine("damaged", reason);
}

Reader::Reader(Take take)
    : m_take(std::move(take))
{
}

void Reader::feed(std::string_view chunk)
{
    while (!chunk.empty() && !m_malformed) {
        const std::size_t stop = chunk.find('\n');
        if (stop == std::string_view::npos) {
            // Kept until its line end comes: "en" and then "d\t0\n" are read as one line.
            m_partial.append(chunk);
            return;
        }
        if (m_partial.empty()) {
            line(chunk.substr(0, stop));
        } else {
            m_partial.append(chunk.substr(0, stop));
            line(m_partial);
            // Cleared only after line() returns, since m_fields may hold views into it.
            m_partial.clear();
        }
        chunk.remove_prefix(stop + 1);
    }
}

void Reader::line(std::string_view text)
{
    // Nothing may follow the last line.
    if (m_ending || !splitLine(text, m_fields, m_scratch) || m_fields.front().empty()) {
        m_malformed = true;
        return;
    }
    const std::string_view name = m_fields.front();
    if (name == "refused" || name == "damaged") {
        // A refusal says the file was never taken up, so nothing may come before it.
        const bool refused = name == "refused";
        if (m_fields.size() > 2 || (refused && m_records > 0)) {
            m_malformed = true;
            return;
        }
        m_ending = End{refused ? Ending::Refused : Ending::Damaged,
                       m_fields.size() == 2 ? std::string(m_fields[1]) : std::string(), m_records};
        return;
    }
    if (name == "end") {
        std::size_t count = 0;
        // A wrong number of fields leaves this empty, which the test below rejects.
        const std::string_view number = m_fields.size() == 2 ? m_fields[1] : std::string_view();
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), count);
        // The whole field must be digits and match the records handed on: after three records a
        // count of 3 passes, but not 2 or "3x".
        if (number.empty() || error != std::errc() || end != number.data() + number.size() || count != m_records) {
            m_malformed = true;
            return;
        }
        m_ending = End{Ending::Whole, std::string(), count};
        return;
    }
    // Any other name counts as a record; whether it is a known one is for m_take to judge.
    ++m_records;
    if (!m_take(m_fields))
        m_malformed = true;
}

std::optional<Reader::End> Reader::finish()
{
    // Text left in m_partial is a last line without its line end, so even a matching "end" line
    // cut there gives nothing.
    if (m_malformed || !m_partial.empty())
        return std::nullopt;
    return m_ending;
}

std::optional<Parsed> parse(std::string_view text)
{
    Parsed parsed;
    Reader reader([&](const Reader::Fields &record) {
        // Copied into strings, as the views end with this call.
        parsed.records.emplace_back(record.begin(), record.end());
        return true;
    });
    reader.feed(text);
    const auto end = reader.finish();
    if (!end)
        return std::nullopt;
    parsed.ending = end->ending;
    parsed.reason = end->reason;
    return parsed;
}

}  // namespace outsidedb::answer
