/*
 * Turns records into the lines of an answer and a whole answer back into records. Writing escapes
 * tabs and line feeds inside fields, so raw ones stand only between fields and at line ends;
 * reading can therefore cut the text at line feeds first and undo the escapes afterwards. The last
 * line is checked before the records, and one malformed part makes the whole parse give nothing.
 */
#include "AccessAnswer.h"

#include <charconv>

namespace outsidedb::answer {

namespace {

void appendEscaped(std::string &out, std::string_view field)
{
    for (const char c : field) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
}

std::optional<Record> parseLine(std::string_view line)
{
    // Starting with one empty field means a parsed record has at least one, so callers may use its
    // first field unchecked.
    Record fields(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\t') {
            fields.emplace_back();
        } else if (c != '\\') {
            fields.back() += c;
        } else {
            if (++i == line.size())
                return std::nullopt;
            switch (line[i]) {
            case '\\': fields.back() += '\\'; break;
            case 't': fields.back() += '\t'; break;
            case 'n': fields.back() += '\n'; break;
            case 'r': fields.back() += '\r'; break;
            default: return std::nullopt;
            }
        }
    }
    return fields;
}

}  // namespace

std::string recordLine(const Record &fields)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += '\t';
        appendEscaped(line, fields[i]);
    }
    line += '\n';
    return line;
}

std::string endLine(std::size_t records)
{
    return "end\t" + std::to_string(records) + '\n';
}

std::string refusedLine()
{
    return "refused\n";
}

std::optional<Parsed> parse(std::string_view text)
{
    if (text.empty() || text.back() != '\n')
        return std::nullopt;
    text.remove_suffix(1);
    const std::size_t lastBreak = text.rfind('\n');
    const bool single = lastBreak == std::string_view::npos;
    const std::string_view last = single ? text : text.substr(lastBreak + 1);
    // The body keeps its closing line feed, so the search in the loop below finds one for each
    // record. For "row\tA\nend\t1\n" the last line is "end\t1" and the body "row\tA\n".
    const std::string_view body = single ? std::string_view() : text.substr(0, lastBreak + 1);

    Parsed parsed;
    if (last == "refused") {
        if (!body.empty())
            return std::nullopt;
        parsed.refused = true;
        return parsed;
    }
    if (!last.starts_with("end\t"))
        return std::nullopt;
    const std::string_view count = last.substr(4);
    std::size_t expected = 0;
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), expected);
    // The count must fill the rest of the line: "3x", "-1" and a number too big for size_t are
    // refused.
    if (error != std::errc() || end != count.data() + count.size() || count.empty())
        return std::nullopt;

    std::size_t start = 0;
    while (start < body.size()) {
        const std::size_t stop = body.find('\n', start);
        auto record = parseLine(body.substr(start, stop - start));
        // An empty line parses to a single empty field and is refused here.
        if (!record || record->front().empty())
            return std::nullopt;
        parsed.records.push_back(std::move(*record));
        start = stop + 1;
    }
    if (parsed.records.size() != expected)
        return std::nullopt;
    return parsed;
}

}  // namespace outsidedb::answer
