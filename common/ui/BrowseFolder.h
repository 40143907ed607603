#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace ui {

// A folder box: the folder as text beside a button that opens the folder chooser.
// folderChanged is raised with the new folder whenever the folder is set, by the
// user or by code, even to the folder it already shows: the windows use setting it
// as "go to this folder". The folder may be empty or missing.
class BrowseFolder : public QWidget {
    Q_OBJECT
public:
    explicit BrowseFolder(QWidget *parent = nullptr);
    ~BrowseFolder() override;

    QString text() const { return m_folder; }
    void setText(const QString &folder);

    // The special folder (CSIDL number, 0 the desktop) where the chooser starts while
    // no folder is set.
    int rootFolder() const { return m_rootFolder; }
    void setRootFolder(int csidl) { m_rootFolder = csidl; }

    // Opens the folder chooser; a folder chosen is set.
    void browse();

signals:
    void folderChanged(const QString &folder);

private:
    void editFinished();

    QLineEdit *m_edit;
    QToolButton *m_button;
    QString m_folder;
    int m_rootFolder = 0;
};

}  // namespace ui
