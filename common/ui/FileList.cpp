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
    // Masks that only name an extension ("*.jpg") are matched by the end of the name:
    // a folder of many files against the dozens of picture types is read quickly so.
    QStringList endings;
    for (const QString &mask : std::as_const(masks)) {
        const QString ending = mask.mid(1);
        if (!mask.startsWith(QLatin1String("*.")) || ending.contains(QLatin1Char('*')) || ending.contains(QLatin1Char('?'))
            || ending.contains(QLatin1Char('['))) {
            endings.clear();
            break;
        }
        endings << ending;
    }
    QDir dir(folder);
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Unsorted);
    if (endings.isEmpty())
        dir.setNameFilters(masks);
    QStringList names = dir.entryList();
    if (!endings.isEmpty())
        names.removeIf([&endings](const QString &name) {
            return std::none_of(endings.cbegin(), endings.cend(),
                                [&name](const QString &e) { return name.endsWith(e, Qt::CaseInsensitive); });
        });
    // By name, letter case aside; names that differ only in case in a fixed order.
    QList<std::pair<QString, QString>> keyed;
    keyed.reserve(names.size());
    for (const QString &name : std::as_const(names))
        keyed.append({name.toCaseFolded(), name});
    std::sort(keyed.begin(), keyed.end());
    for (qsizetype i = 0; i < keyed.size(); ++i)
        names[i] = keyed[i].second;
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
