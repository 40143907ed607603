#pragma once

#include <QString>
#include <QVariant>

// The photo programs' module: the values one window hands to the next, the name
// prompt, sizes as text, and the folders the windows work in.
namespace photoviewer {

// The picture handed to the full-screen viewer and to the photo editor.
extern QString ViewPicturePath;
extern QString EditPicturePath;
// The window whose picture the properties window shows: "frmPhotoViewer" or "frmView".
extern QString CallingFormName;

// The effect the special effects dialog works on: the clicked tool's ID.
extern QString EffectName;
// The photo editor's working copy: written once, and where.
extern bool PictureChanged;
extern QString WorkingPicturePath;

// What the prompt window left: whether it was cancelled, and the text saved.
extern bool PromptCancelled;
extern QString PromptText;

// The program's name as its windows show it.
QString ProductName();

// Asks for a text in the prompt window. Only the prompt is used: the window always
// opens empty and centred. The text typed, or "" when the user cancels or closes it.
QString PromptForText(const QVariant &prompt = {}, const QVariant &title = {}, const QVariant &defaultText = {},
                      const QVariant &position = {});

// The Windows folder, without a trailing separator.
QString GetWindowsFolder();

// 512Byte, 2Kb, 1.5Mb. From 1024 bytes on, the whole kilobytes (halves to even) are
// written back into bytes.
QString FormatFileSize(qint64 &bytes);

// Makes the picture the desktop's wallpaper in a style (0 tile, 1 centre, 2 stretch):
// the picture, upright, is written as "OlvaneWall.bmp" in the Windows folder, then the
// style is recorded and the desktop takes the bitmap. An empty path does nothing. A
// picture that cannot be read, or a bitmap that cannot be written, leaves the
// wallpaper and its style as they were and says so. False when it did not happen.
bool SetWallpaper(const QString &path, qint32 style);
// Records the style as the desktop settings "TileWallpaper" and "WallpaperStyle";
// another number records nothing.
void SetWallpaperStyle(qint32 style);

// A new mail with the picture attached, for the user to address and send. Where no
// mail program starts, says that the mail waits in the Outbox folder.
void MailPicture(const QString &path);

// The path a picture takes when it is renamed to a typed name: in its own folder, with
// its file name's extension (from the name's first point) unless the typed name ends
// with that extension already.
QString RenamedPicturePath(const QString &path, const QString &typedName);

// The path of a special folder by its CSIDL number (0 the desktop); "" for one that
// this system does not have.
QString GetSpecialFolder(qint32 csidl);

}  // namespace photoviewer
