/*
 * Passes commands and folder lookups to the platform services, centres windows, asks for text, and
 * reads and writes item-identifier lists. The list functions share one byte layout:
 * SpecialFolderItemIdList writes it, GetItemIdSize decodes a single count, and GetNextItemId and
 * GetItemIdListSize step from count to count with its help. PromptForText takes an installed
 * prompt first, then the products page or the input dialog by build, and leaves the dialog's
 * outcome in the shared variables.
 */
#include "explModule.h"

#include "common/frame/FrmProjectMsg.h"

#include "utilityBuild.h"
#include "utilityModule.h"

#include "common/imaging/Picture.h"
#include "common/ui/Twips.h"
#include "common/ui/frmInput.h"
#include "platform/Services.h"
#include "common/pictureeditor/EditorContext.h"
#include "common/pictureeditor/PictureCanvas.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtEndian>
#include <cmath>

namespace utility {

bool RunCommand(const QString &commandLine, platform::Shell::FailedSoon failedSoon)
{
    return platform::services().shell().startCommandLine(commandLine, std::move(failedSoon));
}

QPoint centredPosition(double screenWidth, double screenHeight, double width, double height)
{
    // Whole numbers first (halves to even), then integer division towards zero.
    const auto half = [](double d) { return int(std::nearbyint(d)) / 2; };
    // A difference of 10359 gives 5179. A window larger than the screen gives a negative
    // difference, also cut towards zero: -5 becomes -2.
    const int top = half(screenHeight - height);
    const int left = half(screenWidth - width);
    return QPoint(left, top);
}

void CentreForm(QWidget *window)
{
    if (!window)
        return;
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // The frame counts too, so the window is centred with its title bar and borders.
    const QSize size = window->frameGeometry().size();
    const QPoint p = centredPosition(ui::pixelsToTwips(area.width()), ui::pixelsToTwips(area.height()),
                                     ui::pixelsToTwips(size.width()), ui::pixelsToTwips(size.height()));
    // The computed point is relative to the screen. Adding the screen's corner keeps the window on
    // its own monitor, which need not start at 0,0.
    window->move(area.topLeft() + QPoint(ui::twipsToPixels(p.x()), ui::twipsToPixels(p.y())));
}

static TextPrompt &installedTextPrompt()
{
    static TextPrompt prompt;
    return prompt;
}

void setTextPrompt(TextPrompt prompt)
{
    installedTextPrompt() = std::move(prompt);
}

QString PromptForText(const QVariant &prompt, const QVariant &, const QVariant &, const QVariant &)
{
    // An empty std::function tests false. An installed prompt returns straight away, so
    // PromptAnswer and PromptCancelled are not set here.
    if (const TextPrompt &installed = installedTextPrompt())
        return installed(prompt.toString());
    if (!dravoBuild()) {
        familyframe::FrmProjectMsg::showModal();
        return QString();
    }
    PromptAnswer.clear();
    PromptAnswer = ui::promptForText(prompt.toString(), QStringLiteral("Olvane Utility"), &PromptCancelled);
    return PromptAnswer;
}

QString GetWindowsFolder()
{
    return platform::services().paths().windowsFolder();
}

quint16 GetItemIdSize(const QByteArray &list, int offset)
{
    // Both bytes of the count must lie inside the buffer. The 0 given otherwise looks the same as
    // a terminator.
    if (offset < 0 || offset + 2 > list.size())
        return 0;
    return qFromLittleEndian<quint16>(list.constData() + offset);
}

std::optional<int> GetNextItemId(const QByteArray &list, int offset)
{
    const quint16 count = GetItemIdSize(list, offset);
    if (count == 0)
        return std::nullopt;
    return offset + count;
}

qint16 GetItemIdListSize(const QByteArray *list)
{
    if (!list)
        return 0;
    int sum = 0;
    int offset = 0;
    while (true) {
        // Tested before the count is read, because GetItemIdSize would return 0 here as well and a
        // cut-off list would pass for a finished one. An item that runs past the buffer is caught
        // here on the next pass.
        if (offset + 2 > list->size())
            return 0;  // no terminator within the buffer
        const quint16 count = GetItemIdSize(*list, offset);
        if (count == 0)
            break;
        // A count includes its own two bytes, so 1 cannot be valid.
        if (count < 2)
            return 0;
        sum += count;
        if (sum > 32767)
            return 0;
        offset += count;
    }
    // The terminator's two bytes can still pass the limit: a sum of 32766 gets through the loop
    // but yields 0 here.
    return sum + 2 > 32767 ? 0 : qint16(sum + 2);
}

QByteArray SpecialFolderItemIdList(int csidl)
{
    const auto folder = platform::services().paths().specialFolder(csidl);
    QStringList items;
    switch (folder.kind) {
    case platform::Paths::SpecialFolder::Missing: return QByteArray();
    case platform::Paths::SpecialFolder::Virtual: items << QStringLiteral("::csidl-%1").arg(csidl); break;
    // "/home/docs" becomes two items of 6 bytes each, 14 bytes with the terminator. The root "/"
    // has no elements and gives the terminator alone.
    case platform::Paths::SpecialFolder::Real: items = folder.path.split(QLatin1Char('/'), Qt::SkipEmptyParts); break;
    }
    QByteArray list;
    for (const QString &item : items) {
        const QByteArray name = item.toUtf8();
        // The count is capped at what 16 bits hold, and the name is cut to match, so the count and
        // the bytes written agree.
        const quint16 count = quint16(qMin<qsizetype>(name.size() + 2, 0xFFFF));
        char head[2];
        qToLittleEndian<quint16>(count, head);
        list.append(head, 2);
        list.append(name.left(count - 2));
    }
    list.append(2, '\0');
    return list;
}

QString GetSpecialFolderPath(qint32, qint32 csidl)
{
    return GetSpecialFolderPath(csidl);
}

QString GetSpecialFolderPath(qint32 csidl)
{
    const auto folder = platform::services().paths().specialFolder(csidl);
    return folder.kind == platform::Paths::SpecialFolder::Real ? folder.path : QString();
}

imaging::Result SaveWorkingPicture(pictureeditor::PictureCanvas &Xpress)
{
    return pictureeditor::storeWorkingPicture(Xpress, platform::services().paths().programFolder() + QStringLiteral("/temp.JPG"),
                               PictureChanged, WorkingPicturePath);
}

}  // namespace utility
