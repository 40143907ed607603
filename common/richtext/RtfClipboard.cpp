/*
 * Puts a text selection on the clipboard as RTF and plain text, and pastes either into a cursor.
 * Copying offers the RTF under two type names; pasting tries three in order, then the plain text,
 * which may itself be RTF source. Each failed attempt leaves the cursor alone, so the next one
 * still finds the selection to replace.
 */
#include "common/richtext/RtfClipboard.h"

#include "common/richtext/RtfReader.h"
#include "common/richtext/RtfWriter.h"

#include <QMimeData>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace richtext {

namespace {

// Word processors name RTF on the clipboard in one of these ways.
const QStringList &rtfTypes()
{
    // The order counts: pasting tries the names from first to last, and copying offers the first
    // two only.
    static const QStringList types{QStringLiteral("text/rtf"), QStringLiteral("application/rtf"),
                                   QStringLiteral("text/richtext")};
    return types;
}

}  // namespace

QMimeData *selectionMimeData(const QTextCursor &cursor)
{
    if (!cursor.hasSelection())
        return nullptr;
    auto *data = new QMimeData;
    const QByteArray rtf = RtfWriter::writeSelection(cursor);
    for (const QString &type : rtfTypes().mid(0, 2))
        data->setData(type, rtf);
    // The selected text as the user sees it: paragraph ends as line ends.
    data->setText(cursor.selection().toPlainText());
    return data;
}

bool pasteMimeData(const QMimeData *data, QTextCursor &cursor)
{
    if (!data || cursor.isNull())
        return false;
    RtfReader reader;
    for (const QString &type : rtfTypes()) {
        if (!data->hasFormat(type))
            continue;
        const QByteArray rtf = data->data(type);
        // The insert refuses data before it removes the selection, so going on to the next type is
        // harmless.
        if (looksLikeRtf(rtf) && reader.insert(rtf, cursor))
            return true;
    }
    const QString text = data->text();
    if (text.isEmpty())
        return false;
    const QByteArray bytes = text.toUtf8();
    if (looksLikeRtf(bytes) && reader.insert(bytes, cursor))
        return true;
    cursor.insertText(text);
    return true;
}

}  // namespace richtext
