#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace platform {

// A mounted volume as the drive list offers it.
struct Drive {
    QString text;    // its mount point
    QString device;  // the block device ("/dev/sdb1")
    bool removable = false;
};

// The volume a path lies on.
struct Volume {
    QString root;  // its mount point
    qint64 bytesTotal = 0;
    bool ready = false;  // mounted and readable
};

// The machine's drives: what the drive list shows and what a folder's volume holds.
class Drives {
public:
    virtual ~Drives() = default;
    // The mounted volumes of real file systems, removable media first: drive numbers
    // count removable media first, so "the first drive" is the first removable one.
    virtual QList<Drive> mounted() const = 0;
    // The volume that holds the path; nothing when it is on none (a missing path).
    virtual std::optional<Volume> volumeOf(const QString &path) const = 0;
};

class RealDrives : public Drives {
public:
    QList<Drive> mounted() const override;
    std::optional<Volume> volumeOf(const QString &path) const override;
};

}  // namespace platform
