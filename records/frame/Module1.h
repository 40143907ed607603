#pragma once

#include "common/ui/OleColor.h"
#include "platform/Prompts.h"

#include <QList>
#include <QString>
#include <QStringList>

class QPushButton;
class QWidget;

namespace db {
class RecordSource;
}
namespace ui {
class DataGrid;
class DateBox;
class ToolBars;
}  // namespace ui

// The records program's module: the program-wide settings that the main frame's load
// step sets, and the small procedures that every window of the program may call.
namespace records {

// The title of the window's confirmations and of several messages.
extern QString MessageTitle;
// True selects day-first dates, whole-number amounts, the home country's kinds and
// every lookup row.
extern bool NationalDateFormat;
// The font size of the record lists.
extern qint16 GridFontSize;
// How important documents are stored: "Copy", "Move" or empty (linked).
extern QString DocumentCopyMode;

// The program's default message title.
QString programTitle();

// The number of days of a month in the current year.
int DaysInMonth(int month);

// The keys in the column keyed keyField of the rows selected in the grid.
QList<qint64> selectedGridKeys(ui::DataGrid *grid, const QString &keyField);

// Shows the first frame and hides the others.
void ShowKindFrame(const QList<QWidget *> &frames);
// The first button's text light green, the others' dark green.
void HighlightKindButton(const QList<QPushButton *> &buttons);
inline constexpr ui::OleColor kHighlightColor = 0x0080FF80;
inline constexpr ui::OleColor kButtonTextColor = 0x00078113;
ui::OleColor buttonTextColor(const QPushButton *button);

// "AddEdit": toolbar and list disabled, Save and Cancel shown; "SaveCancel" the
// reverse; any other text changes nothing.
void SetEditButtons(const QString &mode, QWidget *toolbar, QWidget *save, QWidget *cancel, QWidget *list);

// The user-files tree of this program (the family's tree with "Important Documents").
QStringList recordsUserFolders();

// Writes a data control's record position into the main frame's record label.
void ShowRecordPosition(const db::RecordSource *data);
// The display format of a date box by the national flag.
void SetDateComboFormat(ui::DateBox *box);

void PlayWaveFile(const QString &path);
// The program folder's action sound ("Add.wav", "save.wav"...).
void playSound(const QString &file);

// Offers to close this program and open the synchronisation program, when installed.
void OfferSyncProgram();
void ShowHtmlHelp(const QString &helpFile);

// The lists and date boxes of a window title their own messages (a value refused) as
// the window's messages are titled.
void titleControlMessages(QWidget *window);

// Message boxes; an empty title is the program's default title.
bool askYesNo(const QString &text, const QString &title,
              platform::Prompts::Icon icon = platform::Prompts::Icon::None);
void inform(const QString &text, const QString &title = QString(),
            platform::Prompts::Icon icon = platform::Prompts::Icon::Information);

}  // namespace records
