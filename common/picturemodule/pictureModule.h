#pragma once

#include "common/frame/UserFolders.h"
#include "common/ui/HtmlHelp.h"
#include "common/ui/Sounds.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The picture programs' module procedures.
namespace picturemodule {

using ui::PlayWaveFile;
using ui::ShowHtmlHelp;

// The user-files tree on drive C, written once for every code base.
using familyframe::userfiles::CreateUserFolders;
using familyframe::userfiles::UserFolders;

// The synchronisation program as the windows name it ("\Olvane Tether.exe"), and the
// file it stands for beside the suite's programs (empty when it is not installed).
QString SyncProgramFile();
QString SyncProgramPath();

// Shows the notice window FrmReportMsg modally.
void ShowSyncNotice(QWidget *parent = nullptr);

// Without the synchronisation program shows the notice (showNotice) and asks nothing;
// with it asks whether to close this program (programName) and open that one, and on
// Yes starts it and ends this program at once. When it cannot be started that is said
// and this program goes on.
void OfferSyncProgram(const std::function<void()> &showNotice = [] { ShowSyncNotice(); },
                      const QString &programName = QStringLiteral("Olvane Photos"));

// The path of a special folder by its CSIDL number, without a trailing separator;
// empty for a virtual or missing folder.
QString GetSpecialFolder(qint32 csidl);

}  // namespace picturemodule
