/*
 * Holds the settings shared by the whole records program and the helper procedures its windows
 * call. The main frame's constructor overwrites all four variables, so the initial values here
 * count only until that frame has been built. Some helpers work on the widgets passed to them,
 * such as grids, buttons and date boxes; others forward to the frame, the platform services or the
 * shared family code. The message helpers fall back on programTitle(), not on MessageTitle, when
 * the given title is empty.
 */
#include "Module1.h"

#include "MdiPd.h"
#include "common/db/RecordSource.h"
#include "common/frame/UserFolders.h"
#include "common/picturemodule/pictureModule.h"
#include "common/text/DatePeriods.h"
#include "common/ui/DataGrid.h"
#include "common/ui/DateBox.h"
#include "common/ui/HtmlHelp.h"
#include "common/ui/Sounds.h"
#include "records/engine/FieldRules.h"
#include "platform/Services.h"

#include <QPushButton>

namespace records {

QString MessageTitle;
bool NationalDateFormat = true;
qint16 GridFontSize = 10;
QString DocumentCopyMode;

QString programTitle()
{
    return QStringLiteral("Olvane Recordale");
}

int DaysInMonth(int month)
{
    return DaysInMonth(month, platform::services().process().today());
}

// A key column the grid lacks gives an empty list. Rows without a record behind them (a negative
// recordOfRow) are skipped even when selected, and a key text that is not a number comes out as 0.
QList<qint64> selectedGridKeys(ui::DataGrid *grid, const QString &keyField)
{
    QList<qint64> keys;
    const int keyCol = grid->ColIndex(keyField);
    if (keyCol < 0)
        return keys;
    for (int row = grid->FixedRows(); row < grid->Rows(); ++row)
        if (grid->recordOfRow(row) >= 0 && grid->IsSelected(row))
            keys << grid->TextMatrix(row, keyCol).toLongLong();
    return keys;
}

void ShowKindFrame(const QList<QWidget *> &frames)
{
    // A null entry is skipped but keeps its place: with a null first entry every other frame is
    // hidden and none is shown.
    for (int i = 0; i < frames.size(); ++i)
        if (frames[i])
            frames[i]->setVisible(i == 0);
}

void HighlightKindButton(const QList<QPushButton *> &buttons)
{
    for (int i = 0; i < buttons.size(); ++i) {
        if (!buttons[i])
            continue;
        const ui::OleColor color = i == 0 ? kHighlightColor : kButtonTextColor;
        // Only the enabled look takes the colour: a disabled button keeps its greyed text,
        // so that the kind buttons show they are locked while a record is pending.
        QPalette p = buttons[i]->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            p.setColor(group, QPalette::ButtonText, ui::colorFromOle(color));
        buttons[i]->setPalette(p);
    }
}

// The colour is read from the palette group of the button's present state, so a disabled button
// gives its greyed text, not the colour set by HighlightKindButton.
ui::OleColor buttonTextColor(const QPushButton *button)
{
    return ui::oleFromColor(button->palette().color(QPalette::ButtonText));
}

void SetEditButtons(const QString &mode, QWidget *toolbar, QWidget *save, QWidget *cancel, QWidget *list)
{
    bool addEdit;
    if (mode == QLatin1String("AddEdit"))
        addEdit = true;
    else if (mode == QLatin1String("SaveCancel"))
        addEdit = false;
    else
        return;
    // Reached only for the two known modes; the four widgets are used unchecked, so none may be
    // null.
    toolbar->setEnabled(!addEdit);
    save->setVisible(addEdit);
    cancel->setVisible(addEdit);
    list->setEnabled(!addEdit);
}

QStringList recordsUserFolders()
{
    QStringList folders = familyframe::userfiles::UserFolders();
    const int money = int(folders.indexOf(QStringLiteral("C:\\OVUserFiles\\Exported Files\\Money\\")));
    // Inserting at Money's index puts the new folder just before it: with Money at 5, the new
    // entry becomes 5 and Money 6. Without Money it goes to the end.
    folders.insert(money < 0 ? folders.size() : money, QStringLiteral("C:\\OVUserFiles\\Exported Files\\Important Documents\\"));
    return folders;
}

void ShowRecordPosition(const db::RecordSource *data)
{
    if (data)
        MdiPd::instance().ShowRecordPosition(*data);
}

void SetDateComboFormat(ui::DateBox *box)
{
    box->setPattern(text::nationalDatePattern(NationalDateFormat));
}

void PlayWaveFile(const QString &path)
{
    ui::PlayWaveFile(path);
}

void playSound(const QString &file)
{
    PlayWaveFile(platform::services().paths().inProgramFolder(QStringLiteral("UserFiles/Misc/sound/") + file));
}

void OfferSyncProgram()
{
    // Without the synchronisation program nothing opens in this program.
    picturemodule::OfferSyncProgram([] {}, programTitle());
}

void ShowHtmlHelp(const QString &helpFile)
{
    ui::ShowHtmlHelp(helpFile);
}

// Reaches grids and date boxes at any depth, but only those that exist at the call, so it belongs
// after the window's controls are built and MessageTitle is set.
void titleControlMessages(QWidget *window)
{
    for (ui::DataGrid *grid : window->findChildren<ui::DataGrid *>())
        grid->setMessageTitle(MessageTitle);
    for (ui::DateBox *box : window->findChildren<ui::DateBox *>())
        box->setMessageTitle(MessageTitle);
}

// Any answer other than Yes counts as no.
bool askYesNo(const QString &text, const QString &title, platform::Prompts::Icon icon)
{
    return platform::services().prompts().message({text, title.isEmpty() ? programTitle() : title, icon,
                                                   platform::Prompts::Buttons::YesNo, 0})
           == platform::Prompts::Answer::Yes;
}

void inform(const QString &text, const QString &title, platform::Prompts::Icon icon)
{
    platform::services().prompts().inform(text, title.isEmpty() ? programTitle() : title, icon);
}

}  // namespace records
