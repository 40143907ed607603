#pragma once

#include <QList>
#include <QWidget>

class QGridLayout;
class QToolButton;

namespace timetable {

// The tabs of a person's timetables (terms), in rows of at most a given number of
// tabs. Selecting a tab, by the user or by the window, reports it.
class TermTabs : public QWidget {
    Q_OBJECT
public:
    explicit TermTabs(const QString &objectName, QWidget *parent = nullptr);

    void clear();
    int addTab(const QString &caption);
    int count() const { return int(m_tabs.size()); }
    QString tabText(int index) const;
    void setTabText(int index, const QString &caption);

    // -1 with no tab; selecting another tab raises tabSelected.
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);

    void setTabsPerRow(int tabs);
    int tabsPerRow() const { return m_perRow; }

    // The tab's button, for a click as the user would.
    QToolButton *tabButton(int index) const;

signals:
    void tabSelected(int index);
    void tabDoubleClicked(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutTabs();

    QGridLayout *m_grid;
    QList<QToolButton *> m_tabs;
    int m_current = -1;
    int m_perRow = 10;
};

}  // namespace timetable
