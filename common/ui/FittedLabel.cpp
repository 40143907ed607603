/*
 * Shrinks a font until a text fits its widget, for labels and read-only line edits. Each search
 * starts from a remembered base font, not the current one, so text grows back when room returns.
 * Labels refit on resize and through their setters, line edits through a helper object.
 */
#include "FittedLabel.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace ui {

namespace {

class ReadOnlyFit : public QObject {
public:
    explicit ReadOnlyFit(QLineEdit *box)
        : QObject(box)
        , m_box(box)
        , m_base(box->font())
    {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, &ReadOnlyFit::fit);
        fit();
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::ReadOnlyChange)
            fit();
        return false;
    }

private:
    void fit()
    {
        QStyleOptionFrame frame;
        frame.initFrom(m_box);
        frame.lineWidth = m_box->hasFrame() ? m_box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, m_box) : 0;
        const QRect contents = m_box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, m_box);
        const QMargins margins = m_box->textMargins();
        // The box keeps two pixels beside its text on either side, and one for its cursor.
        const qreal room = contents.width() - margins.left() - margins.right() - 5;
        const QFont font = m_box->isReadOnly() ? fittedFont(m_base, m_box->text(), room) : m_base;
        if (font != m_box->font())
            m_box->setFont(font);
    }

    QLineEdit *m_box;
    // Taken once at construction: a different font set on the box later is replaced at the next
    // fit.
    QFont m_base;
};

}  // namespace

QFont fittedFont(const QFont &base, const QString &text, qreal room)
{
    QFont f = base;
    // A 10 point base tries 10, 9.5 and on down to 4.5, which is returned even if still too wide.
    // A base sized in pixels gives -1 here and comes back unchanged.
    for (qreal size = base.pointSizeF(); size > 4; size -= 0.5) {
        f.setPointSizeF(size);
        if (QFontMetricsF(f).horizontalAdvance(text) <= room)
            break;
    }
    return f;
}

void fitWhileReadOnly(QLineEdit *box)
{
    // The box is the helper's parent and deletes it.
    new ReadOnlyFit(box);
}

FittedLabel::FittedLabel(QWidget *parent)
    : QLabel(parent)
    , m_base(font())
{
}

void FittedLabel::setBaseFont(const QFont &font)
{
    m_base = font;
    fit();
}

void FittedLabel::setFittedText(const QString &text)
{
    setText(text);
    fit();
}

void FittedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    fit();
}

void FittedLabel::fit()
{
    // With a contents width of 100 and a margin of 3, the text gets 92 pixels.
    setFont(fittedFont(m_base, text(), contentsRect().width() - 2 * margin() - 2));
}

}  // namespace ui
