#pragma once

#include "common/text/PathNames.h"
#include "common/ui/HtmlHelp.h"

#include <QString>

// Help and the file-name helpers that the utility's windows share: the suite's own
// help and name helpers.
namespace utility {

using text::ExtractFileName;
using text::GetDotExtension;
using text::GetFileName;
using text::GetFileNameOrEmpty;
using text::GetFolderPart;
using text::MakeExtensionPattern;

using ui::ShowHtmlHelp;

}  // namespace utility
