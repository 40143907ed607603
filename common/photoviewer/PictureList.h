#pragma once

#include <QString>

namespace photoviewer {

// The pictures a viewer steps through, one of them current: the window that owns the
// list (the browser's file grid, or a folder) follows every change made here.
class PictureList {
public:
    virtual ~PictureList() = default;
    // Before each step: a list made on first use is made here.
    virtual void prepare() {}
    virtual int count() const = 0;
    // The current picture, 0 to count() - 1; -1 when none is.
    virtual int current() const = 0;
    virtual void select(int index) = 0;
    virtual QString path(int index) const = 0;
    // After the file was deleted from disk.
    virtual void remove(int index) = 0;
    // After the file was renamed on disk.
    virtual void rename(int index, const QString &newPath) = 0;

    // The picture of a path; -1 when the list does not hold it.
    int indexOf(const QString &path) const
    {
        for (int i = 0; i < count(); ++i)
            if (this->path(i) == path)
                return i;
        return -1;
    }
};

}  // namespace photoviewer
