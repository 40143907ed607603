#pragma once

#include <QString>

// How the notebook shows a document: the view that shows it, from its type and its
// file's name, and the tools that fit it, from its type. Needs no window.
namespace utility {

// Whether the file's own name ends in a "." and the extension, in any case; a dot in a
// folder's name makes no extension.
bool hasExtension(const QString &path, QLatin1String extension);

// Where a document is shown.
enum class DocumentView {
    None,     // nowhere: a list file of a document that is no list
    Text,     // the text box, which reads RTF as rich text and anything else as plain text
    Picture,  // the picture view
    List,     // the list grid
    File,     // the document box: a picture, PDF, page or text as what it is, else its name
};

// An RTF file is shown in the text box, whatever the document's type. Else a picture or
// a list document is shown as one, whatever its file is called; any other by its file: a
// list file nowhere, any other file in the document box. A note, letter or quick note
// whose file has no extension at all was saved so from the text box and is read there
// again.
DocumentView documentView(const QString &docType, const QString &path);

// The tools that fit a document of the type.
struct DocumentTools {
    bool editText = true;        // "New" enabled and "EditDoc-Full" shown
    bool editPicture = false;    // "EditPicture" shown
    bool editList = false;       // "EditGriidList" shown
    bool sideEdit = false;       // the side toolbar's "Edit" shown
    bool sidePicture = false;    // the side toolbar's "Picture" shown
    bool linkedPicture = false;  // the small picture the row links to (Picfilelink) shown
};
DocumentTools documentTools(const QString &docType);

}  // namespace utility
