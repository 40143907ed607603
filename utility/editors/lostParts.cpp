/*
 * Decides what happens when a document about to be saved over holds parts the editor would drop.
 * It collects those parts as names, puts them to the user, and turns the answer into the result
 * the caller acts on. The one file written here is the RTF copy, with the document as it stands.
 * SaveOver leaves the actual save to the caller, and each cancelled or failed step ends in GoBack
 * with the file at path untouched.
 */
#include "lostParts.h"

#include "common/files/FileOperations.h"
#include "common/richtext/KeptGroups.h"
#include "common/richtext/RtfFiles.h"
#include "common/text/PathNames.h"
#include "platform/Services.h"

#include <QFileInfo>
#include <QTextDocument>

namespace utility {

using Prompts = platform::Prompts;

LostParts askBeforeLosingParts(const QTextDocument &document, const QString &path, const QString &title,
                               QString *savedCopy)
{
    const QStringList lost = richtext::lostParts(document);
    if (lost.isEmpty())
        return LostParts::SaveOver;
    auto &prompts = platform::services().prompts();
    const Prompts::Answer answer = prompts.message(
        {QStringLiteral("\"%1\" holds %2 that this editor does not keep: saving over it loses them.\n\n"
                        "Yes saves over it all the same, No saves the document as a new file, Cancel goes back.")
             .arg(QFileInfo(path).fileName(), lost.join(QStringLiteral(", "))),
         title, Prompts::Icon::Exclamation, Prompts::Buttons::YesNoCancel, 1});
    if (answer == Prompts::Answer::Yes)
        return LostParts::SaveOver;
    // Only an explicit No leads to the copy; any other answer that is not Yes counts as Cancel.
    if (answer != Prompts::Answer::No)
        return LostParts::GoBack;
    std::optional<QString> copy = prompts.saveFile(
        QStringLiteral("Save As"), QFileInfo(path).path() + QLatin1Char('/'), QStringLiteral("Rich Text File (*.rtf)"));
    if (!copy || copy->isEmpty())
        return LostParts::GoBack;
    // The copy is RTF, and its name says so.
    if (text::GetExtension(text::GetFileName(*copy)).isEmpty())
        *copy += QStringLiteral(".rtf");
    // Picking the original file again amounts to saving over it, so no copy is written and
    // savedCopy stays as it was.
    if (files::sameFile(*copy, path))
        return LostParts::SaveOver;
    // Asked after the extension is added, so the question is about the file really written:
    // "notes" typed where "notes.rtf" exists asks about "notes.rtf".
    if (QFileInfo::exists(*copy)
        && !prompts.askYesNo(QStringLiteral("\"%1\" exists already. Replace it?").arg(QFileInfo(*copy).fileName()), title,
                             Prompts::Icon::Question, 1))
        return LostParts::GoBack;
    QString error;
    if (!richtext::saveRtfFile(*copy, document, &error)) {
        prompts.inform(QStringLiteral("\"%1\" could not be saved: %2").arg(QFileInfo(*copy).fileName(), error), title,
                       Prompts::Icon::Exclamation);
        return LostParts::GoBack;
    }
    // Set only once the copy is on disk; on the other paths the caller's string is unchanged.
    if (savedCopy)
        *savedCopy = *copy;
    return LostParts::SavedCopy;
}

}  // namespace utility
