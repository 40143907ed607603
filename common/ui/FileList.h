#pragma once

#include <QString>
#include <QStringList>

// The files of one folder whose names match a pattern, in name order, with one of
// them selected: what a hidden file list holds for the windows that step through a
// folder's pictures. The pattern is one or more masks ("*.JPG ;*.BMP") joined by
// semicolons, blanks around them ignored; names match without regard to case.
namespace ui {

class FileList {
public:
    QString pattern() const { return m_pattern; }
    // Takes effect at the next refresh or change of path.
    void setPattern(const QString &pattern) { m_pattern = pattern; }

    // The folder, without a trailing separator (the root keeps its own).
    QString path() const { return m_path; }
    // Lists the folder; nothing is selected afterwards. A missing folder lists nothing.
    void setPath(const QString &folder);
    // Lists the folder again.
    void refresh();

    int count() const { return int(m_names.size()); }
    QString fileName(int index) const;       // empty outside the list
    QStringList fileNames() const { return m_names; }
    // The full path of an entry: the folder and the name joined by one separator.
    QString filePath(int index) const;

    // The selected entry; -1 when none is.
    int listIndex() const { return m_index; }
    // Selects an entry; an index outside -1 to count() - 1 is refused (false) and the
    // selection stays.
    bool setListIndex(int index);

    // The names in the folder that match the pattern, in name order, without listing them.
    static QStringList matching(const QString &folder, const QString &pattern);
    static QString cleanFolder(const QString &folder);

private:
    QString m_pattern = QStringLiteral("*.*");
    QString m_path;
    QStringList m_names;
    int m_index = -1;
};

}  // namespace ui
