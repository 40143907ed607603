/*
 * Turns the bytes of a text document into text with "\n" line ends plus a TextForm that records
 * its encoding and line end, and turns text back into bytes by such a form. Passing the form from
 * readPlainText on to writePlainText keeps both as they were.
 */
#include "plainText.h"

#include "common/richtext/CodePages.h"

#include <QStringDecoder>

namespace utility {

namespace {

const QByteArray kUtf8Mark("\xEF\xBB\xBF");

}  // namespace

PlainText readPlainText(const QByteArray &bytes)
{
    PlainText read;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Which of its encodings the suite's decoder takes; the decoder knows of an error
    // once the bytes are decoded.
    const QString asUtf8 = utf8(bytes);
    if (utf8.hasError())
        read.form.encoding = TextForm::Encoding::Windows1252;
    else if (bytes.startsWith(kUtf8Mark))
        read.form.encoding = TextForm::Encoding::Utf8WithMark;
    QString text = richtext::decodePlainText(bytes);
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n')) {
            // At the last character mid() yields one character, so a closing "\r" is taken for
            // itself.
            read.form.lineEnd = text.mid(i, 2) == QLatin1String("\r\n") ? QStringLiteral("\r\n") : text.mid(i, 1);
            break;
        }
    // The pairs must go first; otherwise "\r\n" would become two line ends.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    read.text = text;
    return read;
}

std::optional<QByteArray> writePlainText(const QString &text, const TextForm &form)
{
    QString lines = text;
    if (form.lineEnd != QLatin1String("\n"))
        lines.replace(QLatin1Char('\n'), form.lineEnd);
    switch (form.encoding) {
    case TextForm::Encoding::Utf8:
        return lines.toUtf8();
    case TextForm::Encoding::Utf8WithMark:
        return kUtf8Mark + lines.toUtf8();
    case TextForm::Encoding::Windows1252: {
        QByteArray bytes;
        bytes.reserve(lines.size());
        for (const QChar ch : std::as_const(lines)) {
            const char byte = richtext::toCp1252(ch);
            // A zero byte means that Windows-1252 lacks the character, unless the character is
            // itself the null character. Giving up here keeps a partly converted text from being
            // returned.
            if (byte == 0 && !ch.isNull())
                return std::nullopt;
            bytes.append(byte);
        }
        return bytes;
    }
    }
    return std::nullopt;
}

QString encodingName(TextForm::Encoding encoding)
{
    return encoding == TextForm::Encoding::Windows1252 ? QStringLiteral("Windows-1252") : QStringLiteral("UTF-8");
}

}  // namespace utility
