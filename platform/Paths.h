#pragma once

#include <QString>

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
    // Windows folder maps to windowsFolder(), the rest of drive C to driveC().
    QString nativePath(const QString &windowsPath) const;

    // The executable of a program of the suite ("Larrow.exe", "\Larrow.exe" or
    // "Larrow"), or the empty text when it is not there.
    QString programFile(const QString &name) const;

    SpecialFolder specialFolder(int csidl) const;

private:
    QString m_programFolder;
    QString m_driveC;
    QString m_programsDir;
    QString m_shippedDir;
};

// Looks a relative path up under root one element at a time, ignoring case.
QString findIgnoringCase(const QString &root, const QString &relative);

}  // namespace platform
