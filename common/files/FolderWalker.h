#pragma once

#include <QFileInfo>
#include <QObject>
#include <QString>
#include <functional>

namespace files {

// One folder's content as a walk reads it, ordered by name without regard to case.
// A folder that cannot be listed (removed meanwhile, no access) has no entries.
struct FolderListing {
    bool readable = false;
    QFileInfoList files;    // regular files, hidden ones included; links to files followed
    QFileInfoList folders;  // sub-folders, hidden ones and links to folders included
};

// One folder as the walk meets it.
struct FolderVisit {
    QString path;  // ends with '/'; the parent's path and the folder's name, links not resolved
    QFileInfo info;  // the folder itself
    int depth = 0;   // 0 for the start folder
    bool readable = false;
    QFileInfoList files;
    QFileInfoList folders;  // the sub-folders the walk goes into, in the order it queues them
};

// Breadth-first walk over a queue of folders, for the long walks of the file organizer.
// The start folder comes first, then its sub-folders, then theirs, level by level.
// A folder reached twice (through a symbolic link, a loop among links) is entered the
// first time only, so a walk always ends. After each folder the walk lets the event
// loop run, so the window repaints and its commands, a cancel button among them, stay
// usable; a walk asked for while one runs is refused, so one window keeps one walker
// for all its walks.
class FolderWalker : public QObject {
    Q_OBJECT
public:
    enum class Result {
        Completed,
        Cancelled,  // by cancel(), or the walker was destroyed meanwhile
        Refused,    // another walk of this walker was running
        NoFolder,   // the start is empty or not a folder: nothing was visited
    };
    using Visitor = std::function<void(const FolderVisit &)>;

    explicit FolderWalker(QObject *parent = nullptr);

    // Calls visit once per folder, the start folder first. An empty start is refused
    // as no folder rather than read as the current or root folder.
    Result walk(const QString &startFolder, const Visitor &visit);

    bool isRunning() const { return m_running; }
    // What the last or current walk has seen so far.
    int foldersSeen() const { return m_folders; }
    qint64 filesSeen() const { return m_files; }

    // The content of one folder, read as a walk reads it.
    static FolderListing listFolder(const QString &path);

public slots:
    // Ends the running walk after the folder at hand; nothing happens when none runs.
    void cancel();

signals:
    // After each folder: the folders visited and the files seen so far, and the folder.
    void progress(int folders, qint64 files, const QString &folder);

private:
    bool m_running = false;
    bool m_cancelled = false;
    int m_folders = 0;
    qint64 m_files = 0;
};

}  // namespace files
