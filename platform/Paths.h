#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Where things are. The program folder keeps the databases, the shipped UserFiles and
// working files; drive C holds the user-files tree; the programs live beside the
// running executable.
class Paths {
public:
    // A special folder as the shell answers for a CSIDL number.
    struct SpecialFolder {
        enum Kind { Real, Virtual, Missing };
        Kind kind = Missing;
        QString path;  // set for Real only
    };

    // The user's folders that the windows name by their Windows names.
    enum class UserFolder { Documents, Pictures, Music, Webs, Desktop, Favorites, ProgramFiles, Stationery, Themes, Clipart };

    Paths(QString programFolder, QString driveC, QString programsDir, QString shippedDir);
    static Paths fromEnvironment();

    QString programFolder() const { return m_programFolder; }
    QString driveC() const { return m_driveC; }
    QString windowsFolder() const;
    QString programsDir() const { return m_programsDir; }

    // Creates the program folder and seeds it from the shipped files that it lacks;
    // never overwrites what is there.
    void ensureProgramFolder() const;

    // A path relative to the program folder ("UserFiles\help\OlvaneHelp.chm", either
    // separator), matched without regard to case; where nothing matches, the path in
    // the case first given.
    QString inProgramFolder(const QString &relative) const;

    // A Windows path ("C:\OVUserFiles", "c:\windows\Desktop") as a native one: the
    // user's folders by their Windows names ("c:\windows\my documents", "C:\My
    // Documents", "C:\Program Files"...) map to userFolder(), the rest of the Windows
    // folder to windowsFolder() and the rest of drive C to driveC().
    QString nativePath(const QString &windowsPath) const;

    // An existing folder of this user: the desktop's own (the XDG folders, templates for
    // stationery, the user's themes, the folder of the suite's programs for the program
    // files) where there is one, else a folder of our own under the program folder,
    // created on first use.
    QString userFolder(UserFolder folder) const;

    // The executable of a program of the suite ("Larrow.exe", "\Larrow.exe" or
    // "Larrow"), or the empty text when it is not there.
    QString programFile(const QString &name) const;

    SpecialFolder specialFolder(int csidl) const;

    // The user's own folders of documents, pictures, music, videos and downloads, as
    // the desktop names them, those that are there, each once. A folder that stands
    // for the home folder itself (how a desktop turns one of them off) is left out.
    QStringList personalFolders() const;

private:
    QString m_programFolder;
    QString m_driveC;
    QString m_programsDir;
    QString m_shippedDir;
};

// Looks a relative path up under root one element at a time, ignoring case.
QString findIgnoringCase(const QString &root, const QString &relative);

}  // namespace platform
