#pragma once

// Text of dBase and Paradox files is stored in a code page of its own; the answer is
// UTF-8. iconv (through glib) does the converting.

#include <array>
#include <optional>
#include <string>

typedef struct _GIConv *GIConv;

namespace helper {

// iconv's name of a Windows or DOS code page number ("CP1252"), 0 and unknown numbers
// taken as 1252.
std::string codePageName(int codePage);

// Bytes of one code page as UTF-8. Single-byte pages go through a table made once;
// bytes that the page does not define read as U+FFFD, so that the answer is always
// UTF-8. A page iconv does not know is read as CP1252.
class Decoder {
public:
    explicit Decoder(const std::string &codePage);
    ~Decoder();
    Decoder(const Decoder &) = delete;
    Decoder &operator=(const Decoder &) = delete;

    std::string decode(const char *bytes, std::size_t size) const;
    std::string decode(const std::string &bytes) const { return decode(bytes.data(), bytes.size()); }
    const std::string &codePage() const { return m_codePage; }

private:
    std::string m_codePage;
    bool m_utf8 = false;
    bool m_singleByte = true;
    std::array<std::string, 256> m_table;
    GIConv m_converter = nullptr;
};

// UTF-8 text in a code page. Nothing when the page lacks one of its characters or the
// text is no valid UTF-8.
std::optional<std::string> encode(const std::string &utf8, const std::string &codePage);

}  // namespace helper
