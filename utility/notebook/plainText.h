#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A plain text document as the notebook reads and writes it: read with the suite's own
// decoder, and written back in the encoding and with the line ends it was read in, so
// that a save changes only what was typed.
namespace utility {

struct TextForm {
    enum class Encoding { Utf8, Utf8WithMark, Windows1252 };
    Encoding encoding = Encoding::Utf8;
    QString lineEnd = QStringLiteral("\n");
};

struct PlainText {
    QString text;  // lines separated by "\n"
    TextForm form;
};

// UTF-8 where the bytes are valid UTF-8 (a byte-order mark remembered), else
// Windows-1252; the first line end found ("\r\n", "\n" or "\r") is the file's, "\n"
// when it has none.
PlainText readPlainText(const QByteArray &bytes);

// The text, its lines separated by "\n", in the form; nothing when the encoding has no
// byte for one of its characters.
std::optional<QByteArray> writePlainText(const QString &text, const TextForm &form);

// The encoding's name, as the user knows it.
QString encodingName(TextForm::Encoding encoding);

}  // namespace utility
