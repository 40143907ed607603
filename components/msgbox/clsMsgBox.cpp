#include "clsMsgBox.h"

#include "common/ui/Captions.h"
#include "platform/Services.h"

namespace Quorrel {

clsMsgBox::clsMsgBox(QObject *parent)
    : QObject(parent)
{
}

platform::Prompts::Message clsMsgBox::frmMsgbox()
{
    // The lines are stored as captions: "&&" shows one ampersand.
    const QStringList lines = {
        QStringLiteral("This program is still under development."),
        QString(),
        ui::plainCaption(QStringLiteral("Some parts may be incomplete, confusing && prone to erors.")),
        ui::plainCaption(QStringLiteral("More functionality && Interface will be improved soon.")),
        QStringLiteral("We welecome your suggestions"),
        QString(),
        QStringLiteral("Olvane Development Team"),
    };
    return {lines.join(QLatin1Char('\n')), QStringLiteral("WARNING"), platform::Prompts::Icon::Exclamation,
            platform::Prompts::Buttons::OK, 0};
}

void clsMsgBox::Quorrel()
{
    platform::services().prompts().message(frmMsgbox());
}

}  // namespace Quorrel
