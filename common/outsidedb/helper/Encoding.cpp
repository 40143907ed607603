/*
 * Converts text between a table's code page and UTF-8 through iconv. Building a Decoder settles
 * which of three ways its decode calls take: UTF-8 is checked and mended, a single-byte page is
 * looked up in a table, and a multi-byte page goes through a converter kept open. Decoding puts a
 * replacement character for what it cannot read, while encoding refuses the whole text.
 */
#include "Encoding.h"

#include <glib.h>

namespace helper {

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";

bool isUtf8Name(const std::string &name)
{
    return g_ascii_strcasecmp(name.c_str(), "UTF-8") == 0 || g_ascii_strcasecmp(name.c_str(), "UTF8") == 0;
}

bool knownToIconv(const std::string &name)
{
    // Opening a converter is the test itself. A failed open gives -1 cast to a pointer, not null,
    // and leaves nothing to close.
    const GIConv probe = g_iconv_open("UTF-8", name.c_str());
    if (probe == reinterpret_cast<GIConv>(-1))
        return false;
    g_iconv_close(probe);
    return true;
}

// The pages in which one character may take several bytes.
bool multiByte(const std::string &name)
{
    // A page not listed here is taken as single-byte, so each of its bytes is converted alone.
    for (const char *page : {"CP932", "CP936", "CP949", "CP950", "CP1361", "SHIFT_JIS", "GBK", "BIG5", "EUC-KR"})
        if (g_ascii_strcasecmp(name.c_str(), page) == 0)
            return true;
    return false;
}

// Valid UTF-8 as it stands; each byte that is not replaced.
std::string validUtf8(const char *bytes, std::size_t size)
{
    std::string out;
    out.reserve(size);
    const char *p = bytes;
    const char *end = bytes + size;
    while (p < end) {
        const char *validEnd = nullptr;
        if (g_utf8_validate(p, end - p, &validEnd)) {
            out.append(p, end);
            break;
        }
        // validEnd is the first byte that does not fit. Skipping just that byte lets reading
        // resume at once: 61 FF 62 gives "a", U+FFFD, "b". A NUL inside the text counts as invalid
        // too.
        out.append(p, validEnd);
        out += kReplacement;
        p = validEnd + 1;
    }
    return out;
}

}  // namespace

std::string codePageName(int codePage)
{
    switch (codePage) {
    case 0:
        return "CP1252";
    case 10000:
        return "MACINTOSH";
    case 65001:
        return "UTF-8";
    default:
        break;
    }
    // 437 becomes "CP437", while a number iconv does not know, such as -1, ends as CP1252.
    const std::string name = "CP" + std::to_string(codePage);
    return knownToIconv(name) ? name : "CP1252";
}

Decoder::Decoder(const std::string &codePage)
    : m_codePage(knownToIconv(codePage) ? codePage : std::string("CP1252"))
{
    m_utf8 = isUtf8Name(m_codePage);
    if (m_utf8)
        return;
    m_singleByte = !multiByte(m_codePage);
    if (!m_singleByte) {
        m_converter = g_iconv_open("UTF-8", m_codePage.c_str());
        return;
    }
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        gsize written = 0;
        gchar *converted = g_convert(&byte, 1, "UTF-8", m_codePage.c_str(), nullptr, &written, nullptr);
        // A byte that cannot be converted gives null here, so its entry becomes the replacement
        // character.
        m_table[b] = converted && written > 0 ? std::string(converted, written) : std::string(kReplacement);
        g_free(converted);
    }
}

Decoder::~Decoder()
{
    // Null for UTF-8 and single-byte pages, which open no converter.
    if (m_converter)
        g_iconv_close(m_converter);
}

std::string Decoder::decode(const char *bytes, std::size_t size) const
{
    if (m_utf8)
        return validUtf8(bytes, size);
    if (m_singleByte) {
        // The leading run below 0x80 is copied unchanged, so plain ASCII text never touches the
        // table.
        std::size_t ascii = 0;
        while (ascii < size && static_cast<unsigned char>(bytes[ascii]) < 0x80)
            ++ascii;
        std::string out(bytes, ascii);
        if (ascii == size)
            return out;
        out.reserve(size + 16);
        for (std::size_t i = ascii; i < size; ++i) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            if (b < 0x80)
                out += char(b);
            else
                out += m_table[b];
        }
        return out;
    }
    gsize written = 0;
    gchar *converted = g_convert_with_iconv(bytes, gssize(size), m_converter, nullptr, &written, nullptr);
    if (!converted) {
        // Cut or damaged text: what iconv cannot take is read byte by byte.
        std::string out;
        for (std::size_t i = 0; i < size; ++i)
            out += static_cast<unsigned char>(bytes[i]) < 0x80 ? std::string(1, bytes[i]) : std::string(kReplacement);
        return out;
    }
    std::string out(converted, written);
    g_free(converted);
    return out;
}

std::optional<std::string> encode(const std::string &utf8, const std::string &codePage)
{
    if (!g_utf8_validate(utf8.data(), gssize(utf8.size()), nullptr))
        return std::nullopt;
    if (isUtf8Name(codePage))
        return utf8;
    // A character the code page lacks makes the whole text refused: no "?" is put in
    // its place.
    gsize written = 0;
    // The target page comes before the source. A page iconv does not know also ends in null and so
    // in no answer.
    gchar *converted = g_convert(utf8.data(), gssize(utf8.size()), codePage.c_str(), "UTF-8", nullptr, &written, nullptr);
    if (!converted)
        return std::nullopt;
    std::string out(converted, written);
    g_free(converted);
    return out;
}

}  // namespace helper
