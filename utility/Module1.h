#pragma once

#include "common/text/PathNames.h"

#include <QString>

// Help and the file-name helpers that the utility's windows share. The name helpers
// are the shared ones of common/text.
namespace utility {

using text::ExtractFileName;
using text::GetDotExtension;
using text::GetFileName;
using text::GetFileNameOrEmpty;
using text::GetFolderPart;
using text::MakeExtensionPattern;

// Our help is HTML: a compiled help file's path ("...\UserFiles\Help\OlvaneHelp.chm")
// stands for the pages of the same name in the program folder,
// UserFiles/help/OlvaneHelp/index.html, which open in the desktop's browser. A help
// that is missing or cannot be opened is reported to the user.
void ShowHtmlHelp(const QString &helpFile);

// The start page that stands for a compiled help file; empty when the path names none.
QString HtmlHelpPage(const QString &helpFile);

}  // namespace utility
