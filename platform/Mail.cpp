/*
 * Turns a MailMessage into text and hands it to programs of the desktop or the user. Both ways out
 * build their text with draftMessage and store it through writeToOutbox. display then passes the
 * fields on as a mailto address and goes ahead whatever became of the outbox file, while send
 * takes out the draft mark and needs the file, since its path is what the user's command receives.
 * The helpers at the top keep header values on one line and encode the body.
 */
#include "Mail.h"

#include "CommandMap.h"
#include "KeptFiles.h"
#include "Paths.h"
#include "Process.h"
#include "Registry.h"
#include "Services.h"
#include "Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QSaveFile>

namespace platform {

namespace {

// Lines ended by CR, LF or CRLF, ended by CRLF.
QString crlfLines(const QString &text)
{
    // The order matters: pairs become a single LF before lone CRs do, or each CRLF would count as
    // two breaks. "a\r\nb\rc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t;
}

// Each break character becomes a blank, so a CRLF leaves two, and the value stays within its
// header line.
QString oneLine(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

// Space to tilde only: a tab or control character fails the test, an empty text passes.
bool isPlainAscii(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return true;
}

// Plain text goes out as it is; "é" has the UTF-8 bytes C3 A9 and becomes "=?UTF-8?B?w6k=?=".
QByteArray encodedHeader(const QString &text)
{
    if (isPlainAscii(text))
        return text.toLatin1();
    return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
}

// Quoted-printable (RFC 2045) with CRLF hard line breaks and lines of at most 76.
QByteArray quotedPrintable(const QString &text)
{
    const QByteArray bytes = crlfLines(text).toUtf8();
    QByteArray out;
    QByteArray line;
    const auto softBreak = [&] {
        out += line + "=\r\n";
        line.clear();
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n') {
            // A blank or tab at a line's end would be lost on the way.
            if (!line.isEmpty() && (line.endsWith(' ') || line.endsWith('\t'))) {
                // The blank is taken off and written as an escape: "a " ends up as "a=20".
                const char last = line.back();
                line.chop(1);
                line += QByteArray("=") + QByteArray(1, last).toHex().toUpper();
            }
            out += line + "\r\n";
            line.clear();
            // Steps over the LF of the pair. As crlfLines ran first, no lone CR or LF reaches the
            // code below.
            ++i;
            continue;
        }
        const auto u = static_cast<unsigned char>(c);
        QByteArray piece;
        // "=" starts an escape, so it is itself escaped, as "=3D".
        if ((u >= 33 && u <= 126 && c != '=') || c == ' ' || c == '\t')
            piece = QByteArray(1, c);
        else
            piece = "=" + QByteArray(1, c).toHex().toUpper();
        // 75 leaves room for the "=" of the soft break. A piece is added whole, so no escape is
        // split: with 73 characters in the line, "=C3" goes to the next one.
        if (line.size() + piece.size() > 75)
            softBreak();
        line += piece;
    }
    out += line;
    return out;
}

}  // namespace

QByteArray draftMessage(const MailMessage &message, const QDateTime &date)
{
    QByteArray text;
    text += "To: " + encodedHeader(oneLine(message.to).trimmed()) + "\r\n";
    text += "Subject: " + encodedHeader(oneLine(message.subject)) + "\r\n";
    // The C locale keeps day and month names English whatever the user's language.
    text += "Date: " + QLocale::c().toString(date, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")).toLatin1();
    const int offset = date.offsetFromUtc() / 60;
    // The sign is written apart and the digits come from the absolute value: -210 minutes gives
    // "-0330".
    text += QByteArray(offset < 0 ? "-" : "+")
            + QByteArray::number(qAbs(offset) / 60).rightJustified(2, '0')
            + QByteArray::number(qAbs(offset) % 60).rightJustified(2, '0') + "\r\n";
    text += "X-Unsent: 1\r\n";
    text += "MIME-Version: 1.0\r\n";
    // With files attached, the text is the first part of several.
    const QByteArray boundary = "=_olvane_" + QByteArray::number(date.toSecsSinceEpoch(), 16);
    if (!message.attachments.isEmpty()) {
        text += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
        // The "=_" in the boundary cannot occur in quoted-printable or base64 data, so no encoded
        // body holds a line equal to this one.
        text += "--" + boundary + "\r\n";
    }
    text += "Content-Type: text/plain; charset=UTF-8\r\n";
    text += "Content-Transfer-Encoding: quoted-printable\r\n";
    text += "\r\n";
    text += quotedPrintable(message.body);
    // quotedPrintable leaves the last line open, and a boundary must begin a line.
    text += "\r\n";
    if (message.attachments.isEmpty())
        return text;
    for (const QString &path : message.attachments) {
        // An attachment may be a file the database engine has open; opening and closing it
        // directly would drop the engine's locks.
        const std::unique_ptr<QIODevice> file = openForReading(path);
        if (!file)
            continue;
        const QMimeType type = mimeTypeOf(QFileInfo(path), QMimeDatabase());
        const QByteArray name = encodedHeader(oneLine(QFileInfo(path).fileName()));
        text += "--" + boundary + "\r\n";
        text += "Content-Type: " + type.name().toLatin1() + "; name=\"" + name + "\"\r\n";
        text += "Content-Transfer-Encoding: base64\r\n";
        text += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n\r\n";
        const QByteArray data = file->readAll().toBase64();
        // 100 base64 characters make lines of 76 and 24; an empty file makes none.
        for (qsizetype i = 0; i < data.size(); i += 76)
            text += data.mid(i, 76) + "\r\n";
    }
    text += "--" + boundary + "--\r\n";
    return text;
}

QUrl mailtoUrl(const MailMessage &message)
{
    // Only "@" is spared in the address. An "&" in a field becomes "%26" and so cannot start
    // another field.
    const QByteArray encoded = "mailto:" + QUrl::toPercentEncoding(oneLine(message.to).trimmed(), "@")
                               + "?subject=" + QUrl::toPercentEncoding(oneLine(message.subject))
                               + "&body=" + QUrl::toPercentEncoding(crlfLines(message.body));
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

// Only references are kept: all three objects must outlive this one.
RealMail::RealMail(const Paths &paths, Shell &shell, const Process &process)
    : m_paths(paths)
    , m_shell(shell)
    , m_process(process)
{
}

QString RealMail::writeToOutbox(const QByteArray &text) const
{
    const QDateTime now = m_process.now();
    const QString outbox = m_paths.inProgramFolder(QStringLiteral("Outbox"));
    QDir().mkpath(outbox);
    QString path = outbox + QLatin1Char('/') + now.toString(QStringLiteral("yyyyMMdd-hhmmss-zzz")) + QStringLiteral(".eml");
    // A name already taken gets "-2", then "-3" and so on, so an earlier message is not replaced.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = outbox + QLatin1Char('/') + now.toString(QStringLiteral("yyyyMMdd-hhmmss-zzz")) + QLatin1Char('-')
               + QString::number(n) + QStringLiteral(".eml");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(text);
    // commit fails if an earlier write did, so the result of write needs no check of its own.
    return file.commit() ? path : QString();
}

bool RealMail::display(const MailMessage &message)
{
    writeToOutbox(draftMessage(message, m_process.now()));
    QStringList arguments{QStringLiteral("--utf8")};
    for (const QString &file : message.attachments)
        arguments << QStringLiteral("--attach") << file;
    arguments << mailtoUrl(message).toString(QUrl::FullyEncoded);
    return m_shell.startProgram(QStringLiteral("xdg-email"), arguments);
}

QString RealMail::sendCommandKey()
{
    return QStringLiteral("Software\\Olvane\\Mail");
}

QString RealMail::sendCommandValue()
{
    return QStringLiteral("SendCommand");
}

bool RealMail::send(const MailMessage &message)
{
    // A finished message, not a draft for the user to review.
    QByteArray text = draftMessage(message, m_process.now());
    text.replace("X-Unsent: 1\r\n", "");
    const QString path = writeToOutbox(text);
    if (path.isEmpty())
        return false;
    const auto command = services().registry().value(Registry::Root::CurrentUser, sendCommandKey(), sendCommandValue());
    const QStringList parts = command ? splitCommandLine(command->toString()) : QStringList();
    // With no command set, the stored file alone counts as success.
    if (parts.isEmpty())
        return true;
    return m_shell.startProgram(parts.first(), parts.mid(1) << path);
}

}  // namespace platform
