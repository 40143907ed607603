#pragma once

#include "common/report/ReportLayout.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QTextDocument;

// A laid-out report: pages of items placed in twips from the sheet's top left corner,
// ready for any of the renderers.
namespace report {

struct PageItem {
    ControlKind kind = ControlKind::Text;
    QString name;     // the control's name
    QString section;  // the section's name
    QRect rect;       // twips on the page
    // Set on the parts of a section divided between two pages: only this part of the
    // page shows the item. Empty: the whole item shows.
    QRect clip;

    // Text: the text and the lines it is broken into for its box.
    QString text;
    QStringList lines;
    int lineHeight = 0;
    QFont font;  // sizes in points, as the layout gives them
    QColor foreColor = Qt::black;
    QColor backColor;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    Pen border{Qt::black, 0};

    // Lines and boxes.
    QLine line;
    Pen pen;
    QColor fillColor;
    int cornerRadius = 0;

    // Pictures.
    QImage image;
    SizeMode sizeMode = SizeMode::Clip;
    Qt::Alignment pictureAlignment = Qt::AlignCenter;

    // Rich text, laid out for the box's width in twips; documentTop is where in the
    // document the shown part starts (past zero on the later parts of a divided box).
    std::shared_ptr<QTextDocument> document;
    int documentTop = 0;

    // Set when the page numbers fill the text in after the last page is laid out.
    SpecialField special = SpecialField::None;

    // How far below the top of its box a text item's first line stands, as its
    // vertical alignment places lines that do not fill the box.
    int firstLineOffset() const;
};

struct ReportPage {
    int number = 1;
    QList<PageItem> items;
    // The table of contents' entries that start on this page, in order.
    QStringList bookmarks;

    // The first item of that name, or null.
    const PageItem *find(const QString &name) const;
    QList<const PageItem *> findAll(const QString &name) const;
    // The texts of the text items in the order they were placed.
    QStringList texts() const;
};

// An entry of a report's table of contents and the page it points at (from 0).
struct ContentsEntry {
    QString text;
    int page = 0;
    bool operator==(const ContentsEntry &) const = default;
};

struct ReportDocument {
    QString title;
    PageSetup page;
    QList<ReportPage> pages;

    // The table of contents: every page's entries, page by page.
    QList<ContentsEntry> contents() const;

    bool isEmpty() const { return pages.isEmpty(); }
    int pageCount() const { return int(pages.size()); }
    QSize pageSize() const { return page.pageSize(); }
};

// Told after each page written or printed how many are done of how many; false stops
// the work.
using PageProgress = std::function<bool(int done, int count)>;

// Pages handed out one at a time, so that whoever prints or writes them holds one page
// at once however long the report.
class PageSource {
public:
    virtual ~PageSource() = default;
    virtual QString title() const = 0;
    virtual PageSetup pageSetup() const = 0;
    virtual int pageCount() const = 0;
    // Pages from..to (from 0, to included) in order, each to sink while it answers
    // true. False when sink stopped them.
    virtual bool forEachPage(int from, int to, const std::function<bool(const ReportPage &)> &sink) const = 0;

    QSize pageSize() const { return pageSetup().pageSize(); }
};

// The pages of a document laid out whole.
class DocumentPages : public PageSource {
public:
    explicit DocumentPages(const ReportDocument &document)
        : m_document(document)
    {
    }
    QString title() const override { return m_document.title; }
    PageSetup pageSetup() const override { return m_document.page; }
    int pageCount() const override { return m_document.pageCount(); }
    bool forEachPage(int from, int to, const std::function<bool(const ReportPage &)> &sink) const override;

private:
    const ReportDocument &m_document;
};

}  // namespace report
