/*
 * Puts a question in front of deleting a record and reports a failure with the source's own error
 * text.
 */
#include "Module2.h"

#include "common/db/RecordSource.h"
#include "platform/Services.h"

namespace utility {

void DeleteCurrentRecord(db::RecordSource &data)
{
    if (data.recordCount() == 0)
        return;
    auto &prompts = platform::services().prompts();
    if (!prompts.askYesNo(QStringLiteral("Delete the record ? "), QString(), platform::Prompts::Icon::Critical))
        return;
    if (!data.deleteCurrent()) {
        prompts.inform(QStringLiteral("The record could not be deleted.\n\n") + data.lastError(), QString(),
                       platform::Prompts::Icon::Exclamation);
        return;
    }
    // Reached only after a successful delete; a No or a failure skips the reading.
    data.refresh();
}

}  // namespace utility
