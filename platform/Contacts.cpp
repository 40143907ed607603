#include "Contacts.h"

#include "Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringConverter>
#include <QStringDecoder>

#include <optional>

namespace platform {

namespace {

// An address book of this size is already far beyond any household's.
constexpr qint64 kLargestFile = 32 * 1024 * 1024;

QString joinParts(const QStringList &parts, const QString &separator)
{
    QStringList present;
    for (const QString &p : parts)
        if (!p.trimmed().isEmpty())
            present << p.trimmed();
    return present.join(separator);
}

QString wholeAddress(const QString &street, const QString &city, const QString &state, const QString &postal,
                     const QString &country)
{
    const QString statePostal = joinParts({state, postal}, QStringLiteral(" "));
    return joinParts({street, joinParts({city, statePostal}, QStringLiteral(", ")), country}, QStringLiteral(", "));
}

struct Property {
    QString name;            // upper case, without its group
    QSet<QString> types;     // lower case: TYPE values and the bare parameters of 2.1
    QByteArray encoding;     // upper case
    QByteArray charset;
    QByteArray rawValue;
};

QByteArray decodeQuotedPrintable(const QByteArray &in)
{
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in.at(i);
        if (c != '=') {
            out += c;
            continue;
        }
        // A soft line break joins two lines of one value; one at the very end breaks
        // nothing.
        if (i + 1 == in.size())
            break;
        if (in.at(i + 1) == '\r' || in.at(i + 1) == '\n') {
            ++i;
            if (in.at(i) == '\r' && i + 1 < in.size() && in.at(i + 1) == '\n')
                ++i;
            continue;
        }
        bool ok = false;
        const int byte = i + 2 < in.size() ? in.mid(i + 1, 2).toInt(&ok, 16) : 0;
        if (ok) {
            out += char(byte);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

QString decodeText(const QByteArray &bytes, const QByteArray &charset)
{
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid()) {
            const QString text = decoder.decode(bytes);
            if (!decoder.hasError())
                return text;
        }
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // Older address books wrote their own code page without saying which.
    return QString::fromLatin1(bytes);
}

// The value split at its unescaped separators, each part unescaped.
QStringList components(const QString &value, QChar separator = QLatin1Char(';'))
{
    QStringList parts;
    QString current;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value.at(++i);
            if (next == QLatin1Char('n') || next == QLatin1Char('N'))
                current += QLatin1Char('\n');
            else
                current += next;
        } else if (c == separator) {
            parts << current;
            current.clear();
        } else {
            current += c;
        }
    }
    parts << current;
    return parts;
}

QString part(const QStringList &parts, int index)
{
    return index < parts.size() ? parts.at(index).trimmed() : QString();
}

// Where a line's name and parameters end: its first colon outside quotes; -1 for none.
qsizetype valueStart(const QByteArray &line)
{
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) == '"')
            quoted = !quoted;
        else if (line.at(i) == ':' && !quoted)
            return i;
    }
    return -1;
}

Property parseProperty(const QByteArray &line)
{
    Property p;
    const qsizetype colon = valueStart(line);
    if (colon < 0)
        return p;
    p.rawValue = line.mid(colon + 1);
    const QList<QByteArray> head = line.left(colon).split(';');
    QByteArray name = head.first().trimmed().toUpper();
    if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0)
        name = name.mid(dot + 1);
    p.name = QString::fromLatin1(name);
    for (qsizetype i = 1; i < head.size(); ++i) {
        const QByteArray param = head.at(i).trimmed();
        const qsizetype eq = param.indexOf('=');
        const QByteArray key = (eq < 0 ? param : param.left(eq)).trimmed().toUpper();
        QByteArray value = eq < 0 ? QByteArray() : param.mid(eq + 1).trimmed();
        if (value.startsWith('"') && value.endsWith('"') && value.size() >= 2)
            value = value.mid(1, value.size() - 2);
        if (eq < 0) {
            // vCard 2.1 names its types bare: "TEL;HOME;VOICE:".
            if (key == "QUOTED-PRINTABLE" || key == "BASE64" || key == "8BIT")
                p.encoding = key;
            else
                p.types.insert(QString::fromLatin1(key).toLower());
        } else if (key == "TYPE") {
            for (const QByteArray &t : value.split(','))
                p.types.insert(QString::fromLatin1(t.trimmed()).toLower());
        } else if (key == "ENCODING") {
            p.encoding = value.toUpper();
        } else if (key == "CHARSET") {
            p.charset = value;
        }
    }
    return p;
}

QString valueText(const Property &p)
{
    if (p.encoding == "B" || p.encoding == "BASE64")
        return QString();  // pictures and sounds: nothing a window shows
    const QByteArray bytes = p.encoding == "QUOTED-PRINTABLE" ? decodeQuotedPrintable(p.rawValue) : p.rawValue;
    return decodeText(bytes, p.charset);
}

// Whether a property's value is quoted-printable: its parameters say so (ENCODING=
// QUOTED-PRINTABLE, or the bare QUOTED-PRINTABLE of 2.1), whatever the value holds.
bool quotedPrintable(const QByteArray &line)
{
    const qsizetype colon = valueStart(line);
    if (colon < 0)
        return false;
    const QList<QByteArray> head = line.left(colon).split(';');
    for (qsizetype i = 1; i < head.size(); ++i) {
        const QByteArray param = head.at(i).trimmed().toUpper();
        if (param == "QUOTED-PRINTABLE" || param == "ENCODING=QUOTED-PRINTABLE")
            return true;
    }
    return false;
}

// The unfolded lines of the text, which are then read as they stand. A line that
// starts with a blank or a tab goes on the one before it, without that blank, whatever
// it holds: " END:VCARD" is the end of a value, not of the card. A quoted-printable
// value ending in "=" goes on into the next line as it stands, blanks and all (its
// soft line break), unless that line is a card's own BEGIN or END line, blank before
// it or not: a value that breaks off there does not take the card's end with it.
QList<QByteArray> unfoldedLines(const QByteArray &data)
{
    QList<QByteArray> lines;
    QByteArray text = data;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    bool softBreak = false;  // the line before ends in a quoted-printable soft break
    for (const QByteArray &raw : text.split('\n')) {
        const bool folded = raw.startsWith(' ') || raw.startsWith('\t');
        const QByteArray bare = raw.trimmed().toUpper();
        const bool cardLine = bare == "BEGIN:VCARD" || bare == "END:VCARD";
        if (softBreak && !cardLine) {
            lines.last().chop(1);
            lines.last() += raw;
        } else if (!lines.isEmpty() && folded && !softBreak) {
            lines.last() += raw.mid(1);
        } else {
            lines << raw;
        }
        softBreak = lines.last().endsWith('=') && quotedPrintable(lines.last());
    }
    return lines;
}

void fillFromProperty(ContactCard &card, const Property &p, bool &homeAddressTaken, bool &workAddressTaken)
{
    const QString value = valueText(p);
    const auto has = [&p](const char *type) { return p.types.contains(QLatin1String(type)); };
    if (p.name == QLatin1String("FN")) {
        card.fullName = components(value, QChar()).join(QString()).trimmed();
    } else if (p.name == QLatin1String("N")) {
        const QStringList n = components(value);
        card.lastName = part(n, 0);
        card.firstName = part(n, 1);
        if (card.fullName.isEmpty())
            card.fullName = joinParts({part(n, 3), part(n, 1), part(n, 2), part(n, 0), part(n, 4)}, QStringLiteral(" "));
    } else if (p.name == QLatin1String("ORG")) {
        card.company = part(components(value), 0);
    } else if (p.name == QLatin1String("CATEGORIES")) {
        QStringList categories = components(value, QLatin1Char(','));
        for (QString &c : categories)
            c = c.trimmed();
        categories.removeAll(QString());
        card.categories = joinParts({card.categories, categories.join(QStringLiteral(", "))}, QStringLiteral(", "));
    } else if (p.name == QLatin1String("ADR")) {
        const QStringList a = components(value);
        const QString street = joinParts({part(a, 0), part(a, 1), part(a, 2)}, QStringLiteral(", "));
        // An address without a type is the home one, or the work one once home is taken.
        const bool home = has("home");
        const bool toWork = (has("work") && !home) || (!home && !has("work") && homeAddressTaken);
        if (toWork ? workAddressTaken : homeAddressTaken)
            return;
        (toWork ? card.workStreet : card.homeStreet) = street;
        (toWork ? card.workCity : card.homeCity) = part(a, 3);
        (toWork ? card.workState : card.homeState) = part(a, 4);
        (toWork ? card.workPostalCode : card.homePostalCode) = part(a, 5);
        (toWork ? card.workCountry : card.homeCountry) = part(a, 6);
        (toWork ? workAddressTaken : homeAddressTaken) = true;
    } else if (p.name == QLatin1String("TEL")) {
        QString number = value.trimmed();
        if (number.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive))
            number = number.mid(4);
        if (number.isEmpty())
            return;
        const auto put = [&number](QString &first, QString *second) {
            if (first.isEmpty())
                first = number;
            else if (second && second->isEmpty())
                *second = number;
        };
        if (has("cell"))
            put(card.mobile, nullptr);
        else if (has("fax"))
            put(card.workFax, nullptr);
        else if (has("pager") || has("car") || has("video") || has("textphone"))
            return;
        else if (has("work"))
            put(card.workPhone, &card.workPhone2);
        else
            put(card.homePhone, &card.homePhone2);
    } else if (p.name == QLatin1String("EMAIL")) {
        const QString address = value.trimmed();
        if (address.isEmpty())
            return;
        if (card.email1.isEmpty())
            card.email1 = address;
        else if (card.email2.isEmpty())
            card.email2 = address;
    } else if (p.name == QLatin1String("URL")) {
        if (card.webPage.isEmpty())
            card.webPage = components(value, QChar()).join(QString()).trimmed();
    } else if (p.name == QLatin1String("X-MS-SPOUSE") || p.name == QLatin1String("X-SPOUSE")
               || p.name == QLatin1String("X-EVOLUTION-SPOUSE") || p.name == QLatin1String("X-KADDRESSBOOK-X-SPOUSESNAME")
               || (p.name == QLatin1String("RELATED") && has("spouse"))) {
        if (card.spouse.isEmpty())
            card.spouse = components(value, QChar()).join(QString()).trimmed();
    }
}

}  // namespace

QString ContactCard::homeAddress() const
{
    return wholeAddress(homeStreet, homeCity, homeState, homePostalCode, homeCountry);
}

QString ContactCard::workAddress() const
{
    return wholeAddress(workStreet, workCity, workState, workPostalCode, workCountry);
}

QList<ContactCard> parseVCards(const QByteArray &data)
{
    QList<ContactCard> cards;
    std::optional<ContactCard> card;
    int nested = 0;  // cards inside a card (an AGENT) are not people of the book
    bool homeAddressTaken = false;
    bool workAddressTaken = false;
    for (const QByteArray &line : unfoldedLines(data)) {
        const QByteArray upper = line.trimmed().toUpper();
        if (upper == "BEGIN:VCARD") {
            if (card) {
                ++nested;
                continue;
            }
            card.emplace();
            homeAddressTaken = false;
            workAddressTaken = false;
            continue;
        }
        if (upper == "END:VCARD") {
            if (nested > 0) {
                --nested;
                continue;
            }
            if (card)
                cards << *card;
            card.reset();
            continue;
        }
        if (!card || nested > 0 || line.trimmed().isEmpty())
            continue;
        const Property p = parseProperty(line);
        if (!p.name.isEmpty())
            fillFromProperty(*card, p, homeAddressTaken, workAddressTaken);
    }
    return cards;
}

RealContacts::RealContacts(const Registry &registry)
    : m_registry(registry)
{
}

QString RealContacts::folderKey()
{
    return QStringLiteral("Software\\Olvane\\Contacts");
}

QString RealContacts::folderValue()
{
    return QStringLiteral("Folder");
}

QList<ContactCard> RealContacts::contacts()
{
    const auto setting = m_registry.value(Registry::Root::CurrentUser, folderKey(), folderValue());
    const QString folder = setting ? setting->toString().trimmed() : QString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    QList<ContactCard> all;
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.vcf")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &file : files) {
        if (file.size() > kLargestFile)
            continue;
        QFile f(file.filePath());
        if (f.open(QIODevice::ReadOnly))
            all << parseVCards(f.readAll());
    }
    return all;
}

}  // namespace platform
