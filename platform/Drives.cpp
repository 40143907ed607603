/*
 * Lists the mounted volumes backed by a device under /dev and finds the volume a path lies on,
 * both through QStorageInfo, with sysfs telling which disks are removable.
 */
#include "Drives.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace platform {

static bool isRemovable(const QString &device)
{
    // /dev/sdb1 -> /sys/class/block/sdb1 -> its disk's "removable" flag
    const QString name = QFileInfo(device).fileName();
    if (name.isEmpty())
        return false;
    QString sys = QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath();
    // A partition's sysfs folder has no such flag of its own, so for sdb1 the first round finds
    // nothing and the second reads it from the parent, sdb. A name sysfs does not know leaves sys
    // empty and counts as fixed.
    for (int up = 0; up < 2 && !sys.isEmpty(); ++up) {
        QFile flag(sys + QStringLiteral("/removable"));
        if (flag.open(QIODevice::ReadOnly))
            return flag.readAll().trimmed() == "1";
        sys = sys.section(QLatin1Char('/'), 0, -2);
    }
    return false;
}

QList<Drive> RealDrives::mounted() const
{
    QList<Drive> removable, fixed;
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes()) {
        const QByteArray device = v.device();
        if (!v.isValid() || !device.startsWith("/dev/"))
            continue;
        Drive d{v.rootPath(), QString::fromLocal8Bit(device), isRemovable(QString::fromLocal8Bit(device))};
        (d.removable ? removable : fixed) << d;
    }
    return removable + fixed;
}

std::optional<Volume> RealDrives::volumeOf(const QString &path) const
{
    const QStorageInfo volume(path);
    if (!volume.isValid())
        return std::nullopt;
    return Volume{volume.rootPath(), volume.bytesTotal(), volume.isReady()};
}

}  // namespace platform
