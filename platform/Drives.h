#pragma once

#include <QList>
#include <QString>

namespace platform {

// A mounted volume as the drive list offers it.
struct Drive {
    QString text;    // its mount point
    QString device;  // the block device ("/dev/sdb1")
    bool removable = false;
};

// The mounted volumes of real file systems, removable media first, as floppy drives
// came first on the original system.
QList<Drive> mountedDrives();

}  // namespace platform
