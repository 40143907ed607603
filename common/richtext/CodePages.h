#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <map>

// The Windows code pages that RTF text is written in: \ansicpg, a font's \fcharset or
// \cpg, and the \'hh escapes that carry the bytes.
namespace richtext {

constexpr int kDefaultCodePage = 1252;

// The code page an RTF font charset (\fcharsetN) implies, or 0 when the charset does
// not name one (default, symbol): the document's code page applies then. ANSI (0) is
// Windows-1252 whatever the document's page: documents in a double-byte page keep
// their Western text in ANSI fonts.
int codePageForCharset(int charset);

// The Windows-1252 byte of ch, or 0 when 1252 has no byte for it.
char toCp1252(QChar ch);

// Turns bytes of one code page into text. Multi-byte pages (932, 936, 949, 950) need
// whole characters, so callers hand over runs of bytes rather than single bytes. A
// page the system cannot convert is read as 1252, which at least keeps ASCII and the
// Western letters.
// A plain text file's bytes as text: UTF-8 (a byte-order mark dropped) where they
// are valid UTF-8, else Windows-1252, in which older programs wrote.
QString decodePlainText(const QByteArray &bytes);

class CodePageDecoder {
public:
    QString decode(const QByteArray &bytes, int codePage);

private:
    QStringDecoder *decoderFor(int codePage);
    std::map<int, QStringDecoder> m_decoders;
};

}  // namespace richtext
