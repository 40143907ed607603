#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace platform {

class Paths;
class Process;
class Shell;

// A mail prepared for the user: the address, the subject and the text, whose lines
// may end in CR, LF or both.
struct MailMessage {
    QString to;
    QString subject;
    QString body;
    QStringList attachments;  // files attached, by path

    bool operator==(const MailMessage &) const = default;
};

// Mail that the programs prepare and the user sends. Nothing here sends mail.
class Mail {
public:
    virtual ~Mail() = default;
    // Shows the message in the desktop's mail program, ready for the user to review
    // and send, and returns at once. False when no mail program could be started.
    virtual bool display(const MailMessage &message) = 0;
    // Sends the message without showing it: it is written to the outbox and handed to
    // the user's own mail command, where one is set. False when it could not be written
    // or the command could not be started.
    virtual bool send(const MailMessage &message) = 0;
};

// The message as an unsent RFC 5322 draft: CRLF line ends, the subject as an encoded
// word where it is not plain ASCII, the text in UTF-8 quoted-printable. Line breaks in
// the address or the subject are dropped, so they can add no header.
QByteArray draftMessage(const MailMessage &message, const QDateTime &date);

// The message as a mailto address (RFC 6068), the one argument the desktop's mail
// hand-off takes: an address that begins with "-" cannot be read as an option.
QUrl mailtoUrl(const MailMessage &message);

// Writes the draft into the Outbox folder of the program folder, where it stays as a
// record of what was prepared, and hands the message to the desktop's mail program
// through xdg-email.
class RealMail : public Mail {
public:
    RealMail(const Paths &paths, Shell &shell, const Process &process);
    bool display(const MailMessage &message) override;
    // The message goes into the Outbox folder as a finished .eml; the command set as
    // the value "SendCommand" of the key "Software\Olvane\Mail" of the current user
    // (msmtp -t, a script of the user's...) is then started with the file's path as
    // its last argument.
    bool send(const MailMessage &message) override;

    static QString sendCommandKey();
    static QString sendCommandValue();

private:
    QString writeToOutbox(const QByteArray &text) const;

    const Paths &m_paths;
    Shell &m_shell;
    const Process &m_process;
};

}  // namespace platform
