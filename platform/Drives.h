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

// The mounted volumes of real file systems, removable media first: drive numbers
// count removable media first, so "the first drive" is the first removable one.
QList<Drive> mountedDrives();

}  // namespace platform
