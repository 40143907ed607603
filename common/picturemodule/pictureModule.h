#pragma once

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

// The user-files tree on drive C, parents first, as Windows paths.
const QStringList &UserFolders();

// Creates each folder of the user-files tree that is missing, in order. The first
// folder that cannot be created ends it: false, and the folders after it are not tried.
bool CreateUserFolders();

// The synchronisation program as the windows name it ("\Olvane Tether.exe"), and the
// file it stands for beside the suite's programs (empty when it is not installed).
QString SyncProgramFile();
QString SyncProgramPath();

// Shows the notice window FrmReportMsg modally.
void ShowSyncNotice(QWidget *parent = nullptr);

// Without the synchronisation program shows the notice (showNotice) and asks nothing;
// with it asks whether to close this program and open that one, and on Yes starts it
// and ends this program at once. When it cannot be started this program goes on.
void OfferSyncProgram(const std::function<void()> &showNotice = [] { ShowSyncNotice(); });

// The path of a special folder by its CSIDL number, without a trailing separator;
// empty for a virtual or missing folder.
QString GetSpecialFolder(qint32 csidl);

}  // namespace picturemodule
