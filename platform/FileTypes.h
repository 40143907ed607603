#pragma once

#include <QFileIconProvider>
#include <QIcon>
#include <QString>

namespace platform {

// What the shell tells of a file, as the windows use it: the name it shows, a
// Windows-style type name chosen from the file's MIME type ("JPEG Image", "Rich Text
// Format", "Adobe Acrobat Document", "Microsoft Word Document", "Text Document",
// "HTML Document", "Microsoft Access Application", "MP3 Format Sound"...) so that the
// windows' word matching works as written, and the file's icon from the icon theme.
struct ShellFileInfo {
    QString displayName;
    QString typeName;
    QIcon icon;
};

ShellFileInfo shellFileInfo(const QString &path);

// The type name alone; empty when the path cannot be read.
QString fileTypeName(const QString &path);

// The icons of the views and dialogs that list folders (a folder model, the file dialog).
// On a desktop whose icon theme names icons by type, Qt's own provider reads each file to
// know its type, closing it again; a database file the program has open is read through
// its kept descriptor instead.
class FileIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo &info) const override;
};

}  // namespace platform
