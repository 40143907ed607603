#include "common/richtext/DocumentInfo.h"

#include "common/richtext/KeptGroups.h"
#include "common/richtext/RtfReader.h"
#include "common/richtext/RtfWriter.h"

#include <QTextDocument>

#include <cctype>

namespace richtext {

namespace {

// A group that opens with the control word, as "{\info" or "{\keywords", and not
// with a longer word that starts the same.
bool opensWith(const QByteArray &rtf, qsizetype at, QByteArrayView word)
{
    if (!QByteArrayView(rtf).sliced(at).startsWith("{\\") || !QByteArrayView(rtf).sliced(at + 2).startsWith(word))
        return false;
    const qsizetype after = at + 2 + word.size();
    return after >= rtf.size() || !std::isalpha(static_cast<unsigned char>(rtf[after]));
}

// Where the group opened at `open` ends, just past its closing brace; the data's end
// when the group is not closed. Escaped braces and \bin data are no braces.
qsizetype groupEnd(const QByteArray &rtf, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '\\') {
            if (rtf.sliced(i + 1).startsWith("bin")) {
                qsizetype digits = i + 4;
                while (digits < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[digits])))
                    ++digits;
                const qsizetype length = rtf.mid(i + 4, digits - i - 4).toLongLong();
                i = digits + (digits < rtf.size() && rtf[digits] == ' ' ? 1 : 0) + std::max<qsizetype>(length, 0) - 1;
            } else {
                ++i;
            }
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            return i + 1;
        }
    }
    return rtf.size();
}

// Where the child group opening with the word starts inside the group rtf; -1 when
// there is none.
qsizetype childGroup(const QByteArray &rtf, QByteArrayView word)
{
    for (qsizetype i = 1; i < rtf.size();) {
        const char c = rtf[i];
        if (c == '{') {
            if (opensWith(rtf, i, word))
                return i;
            i = groupEnd(rtf, i);
        } else {
            i += c == '\\' ? 2 : 1;
        }
    }
    return -1;
}

qsizetype infoGroup(const QList<KeptGroup> &groups)
{
    for (qsizetype i = 0; i < groups.size(); ++i)
        if (opensWith(groups[i].rtf, 0, "info"))
            return i;
    return -1;
}

}  // namespace

QString documentKeywords(const QTextDocument &doc)
{
    const QList<KeptGroup> groups = documentGroups(doc);
    const qsizetype info = infoGroup(groups);
    if (info < 0)
        return QString();
    const QByteArray &rtf = groups[info].rtf;
    const qsizetype at = childGroup(rtf, "keywords");
    if (at < 0)
        return QString();
    // The group's text is read as body text, so that escapes, code-page bytes and
    // Unicode read as they do in the document.
    qsizetype start = at + 10;  // past "{\keywords" and the blank that ends the word
    if (start < rtf.size() && rtf[start] == ' ')
        ++start;
    const qsizetype end = groupEnd(rtf, at);
    const QByteArray text = rtf.mid(start, std::max<qsizetype>(end - 1 - start, 0));
    QTextDocument read;
    if (!RtfReader().read("{\\rtf1\\ansi " + text + '}', &read))
        return QString();
    return read.toPlainText();
}

void setDocumentKeywords(QTextDocument *doc, const QString &keywords)
{
    QList<KeptGroup> groups = documentGroups(*doc);
    qsizetype info = infoGroup(groups);
    if (info < 0) {
        if (keywords.isEmpty())
            return;
        // The information comes first among the document's groups, as RTF orders them.
        groups.prepend(KeptGroup{QByteArrayLiteral("{\\info}"), {}, {}});
        info = 0;
    }
    QByteArray &rtf = groups[info].rtf;
    const QByteArray replacement = keywords.isEmpty() ? QByteArray() : "{\\keywords " + escapeText(keywords) + '}';
    if (const qsizetype at = childGroup(rtf, "keywords"); at >= 0)
        rtf.replace(at, groupEnd(rtf, at) - at, replacement);
    else
        rtf.insert(6, replacement);
    setDocumentGroups(doc, groups);
}

}  // namespace richtext
