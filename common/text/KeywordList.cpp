#include "common/text/KeywordList.h"

#include <optional>

namespace text {

namespace {

constexpr QChar kComma = QLatin1Char(',');
constexpr QChar kQuote = QLatin1Char('"');

// Only a keyword that the plain form would break, or misread as quoted, is quoted.
bool needsQuotes(const QString &keyword)
{
    return keyword.contains(kComma) || keyword.startsWith(kQuote);
}

struct Piece {
    QString keyword;
    qsizetype end;  // just past the piece: its comma or the end of the text
};

// The quoted keyword that starts at `from`, when it is one joinKeywordList would have
// written: closed, followed by a comma or the end, and needing its quotes.
std::optional<Piece> quotedPiece(const QString &stored, qsizetype from)
{
    if (from >= stored.size() || stored.at(from) != kQuote)
        return std::nullopt;
    QString keyword;
    qsizetype at = from + 1;
    for (;;) {
        const qsizetype quote = stored.indexOf(kQuote, at);
        if (quote < 0)
            return std::nullopt;
        keyword += QStringView(stored).mid(at, quote - at);
        if (quote + 1 < stored.size() && stored.at(quote + 1) == kQuote) {
            keyword += kQuote;
            at = quote + 2;
            continue;
        }
        const qsizetype end = quote + 1;
        if (end < stored.size() && stored.at(end) != kComma)
            return std::nullopt;
        if (!needsQuotes(keyword))
            return std::nullopt;
        return Piece{keyword, end};
    }
}

// Up to the next comma, as it stands; empty after a comma that ends the text.
Piece plainPiece(const QString &stored, qsizetype from)
{
    const qsizetype comma = stored.indexOf(kComma, from);
    const qsizetype end = comma < 0 ? stored.size() : comma;
    return {stored.mid(from, end - from), end};
}

QString doubledQuotes(QString text)
{
    return text.replace(kQuote, QStringLiteral("\"\""));
}

}  // namespace

QString keywordAsWritten(const QString &keyword)
{
    return needsQuotes(keyword) ? kQuote + doubledQuotes(keyword) + kQuote : keyword;
}

QStringList keywordSearchTexts(const QString &text)
{
    return text.contains(kQuote) ? QStringList{text, doubledQuotes(text)} : QStringList{text};
}

QString joinKeywordList(const QStringList &keywords)
{
    QStringList written;
    written.reserve(keywords.size());
    for (const QString &keyword : keywords)
        written << keywordAsWritten(keyword);
    return written.join(kComma);
}

QStringList splitKeywordList(const QString &stored)
{
    QStringList keywords;
    if (stored.isEmpty())
        return keywords;
    qsizetype at = 0;
    for (;;) {
        const std::optional<Piece> quoted = quotedPiece(stored, at);
        const Piece piece = quoted ? *quoted : plainPiece(stored, at);
        keywords << piece.keyword;
        if (piece.end >= stored.size())
            return keywords;
        at = piece.end + 1;
    }
}

}  // namespace text
