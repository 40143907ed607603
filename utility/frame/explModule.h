#pragma once

#include "platform/Shell.h"

#include "common/text/PathNames.h"

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class QWidget;
namespace pictureeditor {
class PictureCanvas;
}

namespace imaging {
struct Result;
}

// The utility's shell and path procedures. The path and name helpers are the shared
// ones of common/text.
namespace utility {

using text::EnsureTrailingBackslash;
using text::FormatFileSize;
using text::GetAttributeText;
using text::GetExtension;
using text::GetFileNameOrEmpty;
using text::GetFileNameVariant;
using text::GetFolderPart;
using text::StripExtension;

// Starts a command line without waiting; false when it could not be started (no
// program on this system for it). Nothing is shown: the caller decides, and hears
// through failedSoon of a program that did not run after all.
bool RunCommand(const QString &commandLine, platform::Shell::FailedSoon failedSoon = {});

// Moves the window to the middle of the screen without changing its size.
void CentreForm(QWidget *window);
// Top-left corner that centres a window of the given size (twips) on a screen (twips):
// each difference rounded to a whole number, then halved with the remainder dropped.
QPoint centredPosition(double screenWidth, double screenHeight, double width, double height);

QString GetWindowsFolder();

// Asks for one line of text under the caption "Olvane Utility" and returns it as typed;
// "" on Cancel, which also sets PromptCancelled. Only the prompt is used. Kelvey asks
// nothing: it shows the products page and the answer is "". A prompt that the program
// (or a test) installs answers in place of both.
QString PromptForText(const QVariant &prompt = {}, const QVariant &title = {}, const QVariant &defaultText = {},
                      const QVariant &position = {});
// The prompt PromptForText shows, given the prompt's text; none: the products page.
using TextPrompt = std::function<QString(const QString &prompt)>;
void setTextPrompt(TextPrompt prompt);

// The shell's item-identifier lists, held in a byte buffer: each item begins with its
// 16-bit byte count (the count field included); a count of 0 ends the list.
quint16 GetItemIdSize(const QByteArray &list, int offset);
std::optional<int> GetNextItemId(const QByteArray &list, int offset);
// Bytes of the whole list with its terminator; 0 for no list, an overflow past
// 32,767 or an item that runs past the buffer.
qint16 GetItemIdListSize(const QByteArray *list);
// The list that names a special folder (one item per path element, or one item for a
// virtual folder); empty when the folder does not exist on this system.
QByteArray SpecialFolderItemIdList(int csidl);

// The path of a special folder; the empty text for a virtual or missing one. The owner
// window of the first form has no meaning here.
QString GetSpecialFolderPath(qint32 ownerWindow, qint32 csidl);
QString GetSpecialFolderPath(qint32 csidl);

// Writes the picture editor's picture as JPEG to temp.JPG in the program folder, then
// sets PictureChanged and WorkingPicturePath. A failure (no picture, a folder that
// cannot be written) is the caller's to handle; the flags then stay as they were.
imaging::Result SaveWorkingPicture(pictureeditor::PictureCanvas &Xpress);

}  // namespace utility
