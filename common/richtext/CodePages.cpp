#include "common/richtext/CodePages.h"

namespace richtext {

namespace {

// 0x80..0x9F of Windows-1252; the five bytes it leaves undefined map to themselves,
// as Windows does.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString decodeCp1252(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text += QChar(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b));
    }
    return text;
}

bool isAscii(const QByteArray &bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

const char *converterName(int codePage)
{
    switch (codePage) {
    case 874: return "windows-874";
    case 932: return "windows-31j";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "windows-950";
    case 1250: return "windows-1250";
    case 1251: return "windows-1251";
    case 1253: return "windows-1253";
    case 1254: return "windows-1254";
    case 1255: return "windows-1255";
    case 1256: return "windows-1256";
    case 1257: return "windows-1257";
    case 1258: return "windows-1258";
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 10000: return "macintosh";
    // The Mac pages for Chinese, Japanese and Korean are the Windows encodings of the
    // same character sets but for a few Apple symbols.
    case 10001: return "windows-31j";
    case 10002: return "windows-950";
    case 10003: return "windows-949";
    case 10008: return "GBK";
    default: return nullptr;
    }
}

}  // namespace

int codePageForCharset(int charset)
{
    switch (charset) {
    case 0: return 1252;     // ANSI
    case 77: return 10000;   // Mac Roman
    case 78: return 10001;   // Mac Japanese
    case 79: return 10003;   // Mac Korean
    case 80: return 10008;   // Mac simplified Chinese
    case 81: return 10002;   // Mac traditional Chinese
    case 83: return 10005;   // Mac Hebrew
    case 84: return 10004;   // Mac Arabic
    case 85: return 10006;   // Mac Greek
    case 86: return 10081;   // Mac Turkish
    case 87: return 10021;   // Mac Thai
    case 88: return 10029;   // Mac Central European
    case 89: return 10007;   // Mac Cyrillic
    case 128: return 932;    // Shift JIS
    case 129: return 949;    // Hangul
    case 134: return 936;    // GB2312
    case 136: return 950;    // Big5
    case 161: return 1253;   // Greek
    case 162: return 1254;   // Turkish
    case 163: return 1258;   // Vietnamese
    case 177: return 1255;   // Hebrew
    case 178: return 1256;   // Arabic
    case 186: return 1257;   // Baltic
    case 204: return 1251;   // Cyrillic
    case 222: return 874;    // Thai
    case 238: return 1250;   // Eastern European
    case 255: return 437;    // OEM
    default: return 0;
    }
}

char toCp1252(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<char>(u);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == u && u >= 0x100)
            return static_cast<char>(0x80 + i);
    return 0;
}

QStringDecoder *CodePageDecoder::decoderFor(int codePage)
{
    auto found = m_decoders.find(codePage);
    if (found == m_decoders.end()) {
        QStringDecoder decoder;
        if (codePage == 65001)
            decoder = QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        else if (const char *name = converterName(codePage))
            decoder = QStringDecoder(name, QStringConverter::Flag::Stateless);
        else  // the system's converters know many more pages by their Windows names (Mac Greek is windows-10006)
            decoder = QStringDecoder(("windows-" + QByteArray::number(codePage)).constData(),
                                     QStringConverter::Flag::Stateless);
        found = m_decoders.emplace(codePage, std::move(decoder)).first;
    }
    return found->second.isValid() ? &found->second : nullptr;
}

QString CodePageDecoder::decode(const QByteArray &bytes, int codePage)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    if (codePage != kDefaultCodePage) {
        if (QStringDecoder *decoder = decoderFor(codePage)) {
            decoder->resetState();
            return decoder->decode(bytes);
        }
    }
    return decodeCp1252(bytes);
}

QString decodePlainText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return decodeCp1252(bytes);
}

}  // namespace richtext
