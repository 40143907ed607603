/*
 * Opens help pages from the program folder in the desktop's program for them. A help file's path
 * is first turned into a page path; a page that is missing and one that fails to open end in the
 * same message.
 */
#include "HtmlHelp.h"

#include "common/text/PathNames.h"
#include "platform/Services.h"
#include "DesktopOpen.h"

#include <QDir>
#include <QFileInfo>

namespace ui {

namespace {

// The start page that stands for a compiled help file; empty when the path names none.
QString htmlHelpPage(const QString &helpFile)
{
    // Only the last dot ends the name, so Guide.v2.chm gives Guide.v2. The checks come after the
    // cut because it can make a bad name: .chm leaves nothing, and three dots leave two.
    QString name = text::GetFileName(helpFile);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    // The name becomes a folder of the help: it may not climb out of it.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return platform::services().paths().inProgramFolder(QStringLiteral("UserFiles/help/") + name
                                                        + QStringLiteral("/index.html"));
}

}  // namespace

void ShowHtmlHelp(const QString &helpFile)
{
    auto &services = platform::services();
    const QString page = htmlHelpPage(helpFile);
    // An empty page path is no file, so a refused name goes straight to the message.
    if (QFileInfo(page).isFile() && openWithDesktop(page))
        return;
    // Names the page that was looked for, or the path as given when no page could be derived.
    const QString shown = QDir::toNativeSeparators(page.isEmpty() ? helpFile : page);
    services.prompts().message({QStringLiteral("The help file %1 could not be opened.").arg(shown), QString(),
                                platform::Prompts::Icon::Exclamation, platform::Prompts::Buttons::OK, 0});
}

void ShowReadMe()
{
    const QString page =
        platform::services().paths().inProgramFolder(QStringLiteral("UserFiles/Misc/Readme/DescIndex.htm"));
    if (QFileInfo(page).isFile() && openWithDesktop(page))
        return;
    platform::services().prompts().message({QStringLiteral("The page %1 could not be opened.")
                                                .arg(QDir::toNativeSeparators(page)),
                                            QString(), platform::Prompts::Icon::Exclamation,
                                            platform::Prompts::Buttons::OK, 0});
}

}  // namespace ui
