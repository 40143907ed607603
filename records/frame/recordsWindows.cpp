#include "recordsWindows.h"

#include "common/db/Database.h"
#include "records/financial/Bank1.h"
#include "records/frame/Module1.h"
#include "records/setup/fomPdSetup.h"

#include <QEventLoop>
#include <QPointer>

namespace records {

void showWindow(const QString &name, bool modal)
{
    if (name == QLatin1String("fomPdSetup")) {
        // The setup window is always modal; each showing starts afresh.
        fomPdSetup setup(Bank1::current());
        // Every choice of the setup is kept in the records file: without it nothing the
        // user chose there could be kept, which is said before anything is chosen.
        if (!setup.recordsFileOpen()) {
            inform(db::writeRefusal(nullptr) + QStringLiteral("\n\nThe setup cannot be changed until this is put right."),
                   MessageTitle, platform::Prompts::Icon::Exclamation);
            setup.reject();
            return;
        }
        setup.exec();
        return;
    }
    if (name == QLatin1String("Bank1")) {
        Bank1 *window = Bank1::current();
        if (!window)
            window = new Bank1;
        window->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
        window->show();
        window->raise();
        if (modal) {
            // A modal window runs until it is closed.
            QEventLoop loop;
            QPointer<Bank1> watched(window);
            QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
            while (watched && watched->isVisible())
                loop.processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
}

}  // namespace records
