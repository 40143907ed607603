/*
 * Finds items on laid-out pages, gathers their texts and contents entries, and hands pages to a
 * sink. The lookups give out pointers into the page's own list, which hold only while that list is
 * left unchanged.
 */
#include "common/report/ReportPages.h"

#include <algorithm>

namespace report {

int PageItem::firstLineOffset() const
{
    // In a box 3000 high ten lines of 240 leave 600 spare: at the bottom they start 600 down,
    // centred 300.
    const int spare = rect.height() - int(lines.size()) * lineHeight;
    if (spare <= 0)
        return 0;
    if (alignment & Qt::AlignBottom)
        return spare;
    if (alignment & Qt::AlignVCenter)
        return spare / 2;
    return 0;
}

const PageItem *ReportPage::find(const QString &name) const
{
    for (const PageItem &item : items)
        if (item.name == name)
            return &item;
    return nullptr;
}

QList<const PageItem *> ReportPage::findAll(const QString &name) const
{
    QList<const PageItem *> found;
    for (const PageItem &item : items)
        if (item.name == name)
            found << &item;
    return found;
}

QStringList ReportPage::texts() const
{
    QStringList out;
    for (const PageItem &item : items)
        if (item.kind == ControlKind::Text)
            out << item.text;
    return out;
}

bool DocumentPages::forEachPage(int from, int to, const std::function<bool(const ReportPage &)> &sink) const
{
    // A range beyond either end is cut to the pages there are; an empty one answers true.
    for (int i = std::max(0, from); i <= to && i < m_document.pageCount(); ++i)
        if (!sink(m_document.pages.at(i)))
            return false;
    return true;
}

QList<ContentsEntry> ReportDocument::contents() const
{
    QList<ContentsEntry> entries;
    for (int i = 0; i < pages.size(); ++i)
        for (const QString &text : pages.at(i).bookmarks)
            entries << ContentsEntry{text, i};
    return entries;
}

}  // namespace report
