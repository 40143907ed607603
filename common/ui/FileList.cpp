#include "FileList.h"

#include <QDir>
#include <algorithm>

namespace ui {

QString FileList::cleanFolder(const QString &folder)
{
    return folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

QStringList FileList::matching(const QString &folder, const QString &pattern)
{
    QStringList masks;
    for (const QString &mask : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!mask.trimmed().isEmpty())
            masks << mask.trimmed();
    QDir dir(folder);
    dir.setNameFilters(masks);
    dir.setFilter(QDir::Files);
    QStringList names = dir.entryList();
    // By name, letter case aside; names that differ only in case in a fixed order.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

void FileList::setPath(const QString &folder)
{
    m_path = cleanFolder(folder);
    refresh();
}

void FileList::refresh()
{
    m_names = m_path.isEmpty() ? QStringList() : matching(m_path, m_pattern);
    m_index = -1;
}

QString FileList::fileName(int index) const
{
    return index >= 0 && index < count() ? m_names[index] : QString();
}

QString FileList::filePath(int index) const
{
    const QString name = fileName(index);
    if (name.isEmpty())
        return QString();
    return m_path.endsWith(QLatin1Char('/')) ? m_path + name : m_path + QLatin1Char('/') + name;
}

bool FileList::setListIndex(int index)
{
    if (index < -1 || index >= count())
        return false;
    m_index = index;
    return true;
}

}  // namespace ui
