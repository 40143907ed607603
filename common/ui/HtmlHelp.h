#pragma once

#include <QString>

// Help for every code base. Our help is HTML: a compiled help file's path
// ("...\UserFiles\Help\OlvaneHelp.chm") stands for the pages of the same name in the
// program folder, UserFiles/help/OlvaneHelp/index.html, which open in the desktop's
// browser.
namespace ui {

// Opens the help's start page through the shell; a page that is missing or cannot be
// opened is reported to the user.
void ShowHtmlHelp(const QString &helpFile);

// Opens the suite's read-me page (its products described) the same way.
void ShowReadMe();

}  // namespace ui
