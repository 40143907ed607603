/*
 * Chooses how the notebook shows a document. The view comes from a fixed order of tests on the
 * file's extension and the stored type, where the first match decides; the tools come from a table
 * looked up by type alone. Nothing a caller does changes the outcome of a later call.
 */
#include "documentKind.h"

#include "notesRegister.h"

#include "common/text/PathNames.h"

namespace utility {

bool hasExtension(const QString &path, QLatin1String extension)
{
    return text::GetExtension(text::GetFileName(path)).compare(extension, Qt::CaseInsensitive) == 0;
}

DocumentView documentView(const QString &docType, const QString &path)
{
    // Tested before the types, so a Picture document whose file is scan.rtf opens as Text.
    if (hasExtension(path, QLatin1String("rtf")))
        return DocumentView::Text;
    if (docType == kTypePicture)
        return DocumentView::Picture;
    if (docType == kTypeList)
        return DocumentView::List;
    // Must stay after the List test, or a list document's own .ovs file would be shown nowhere.
    if (hasExtension(path, QLatin1String("ovs")))
        return DocumentView::None;
    const bool textType = docType == kTypeNotes || docType == kTypeLetters || docType == kTypeQuickNotes;
    if (textType && !text::GetFileName(path).contains(QLatin1Char('.')))
        return DocumentView::Text;
    return DocumentView::File;
}

DocumentTools documentTools(const QString &docType)
{
    struct TypeTools {
        const QString &type;
        DocumentTools tools;
    };
    // editText, editPicture, editList, sideEdit, sidePicture, linkedPicture
    static const TypeTools table[] = {
        {kTypeNotes, {true, false, false, true, false, false}},
        {kTypePicture, {false, true, false, true, true, false}},
        {kTypeMultimedia, {true, false, false, false, true, true}},
        {kTypeList, {false, false, true, true, false, false}},
        {kTypeAudio, {false, false, false, false, false, false}},
    };
    for (const TypeTools &t : table)
        if (t.type == docType)
            return t.tools;
    // A type missing from the table, such as Letters, gets the struct's defaults: editText on, the
    // rest off.
    return {};
}

}  // namespace utility
