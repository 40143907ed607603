/*
 * Shows one file at a time, with a viewer for each kind of content stacked in one layout and all
 * but one hidden. showFile clears the box, notes the path, picks a viewer by the file's type name
 * and falls back to describe, which puts up a label and the Open button when no viewer fits or the
 * reading fails. The path stays noted in all these cases, so openExternally can hand over the file
 * until clear empties the box.
 */
#include "DocumentBox.h"

#include "common/imaging/PictureView.h"
#include "common/pdf/PdfView.h"
#include "common/richtext/CodePages.h"
#include "common/richtext/RtfReader.h"
#include "common/ui/DesktopOpen.h"
#include "platform/FileTypes.h"
#include "platform/KeptFiles.h"
#include "platform/Services.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace utility {

namespace {

// What the box reads of a text, so that a huge file cannot stall the window.
constexpr qint64 kTextLimit = 16 * 1024 * 1024;

}  // namespace

DocumentBox::DocumentBox(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    picture = new imaging::PictureView(this);
    picture->setObjectName(QStringLiteral("picture"));
    pdf = new pdf::PdfView(this);
    pdf->setObjectName(QStringLiteral("pdf"));
    web = new QTextBrowser(this);
    web->setObjectName(QStringLiteral("web"));
    // A clicked link is not followed, so the page shown stays the one that belongs to the noted
    // path.
    web->setOpenLinks(false);
    text = new QTextEdit(this);
    text->setObjectName(QStringLiteral("text"));
    text->setReadOnly(true);
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    cmdOpen = new QPushButton(QStringLiteral("Open"), this);
    cmdOpen->setObjectName(QStringLiteral("cmdOpen"));
    for (QWidget *w : std::initializer_list<QWidget *>{picture, pdf, web, text})
        layout->addWidget(w, 1);
    // Together with the stretch after the button, this centres label and button vertically while
    // the viewers are hidden.
    layout->addStretch(1);
    layout->addWidget(label);
    layout->addWidget(cmdOpen, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    connect(cmdOpen, &QPushButton::clicked, this, [this] { openExternally(); });
    clear();
}

// A null pointer matches no widget and so hides them all, which is how clear uses it.
void DocumentBox::showOnly(QWidget *shown)
{
    for (QWidget *w : std::initializer_list<QWidget *>{picture, pdf, web, text, label, cmdOpen})
        w->setVisible(w == shown);
}

void DocumentBox::clear()
{
    m_path.clear();
    m_kind = Kind::None;
    picture->clear();
    pdf->clear();
    web->clear();
    text->clear();
    label->clear();
    showOnly(nullptr);
}

// Relies on showFile having noted the path, since the Open button works from that and not from
// this parameter.
void DocumentBox::describe(const QString &path, const QString &typeName, const QString &reason)
{
    const platform::ShellFileInfo info = platform::shellFileInfo(path);
    label->setPixmap(QPixmap());
    QString line = QStringLiteral("%1\n%2").arg(QFileInfo(path).fileName(), typeName.isEmpty() ? info.typeName : typeName);
    if (!reason.isEmpty())
        line += QStringLiteral("\n\n") + reason;
    label->setText(line);
    showOnly(label);
    // Has to follow showOnly, which has just hidden the button.
    cmdOpen->show();
    m_kind = Kind::Other;
}

// The type name is tested for words in a fixed order, and the first match decides. "Compiled HTML
// Help file" is kept from the browser, holds no "Text" either, and ends in describe.
DocumentBox::Kind DocumentBox::showFile(const QString &path)
{
    clear();
    if (path.isEmpty())
        return m_kind;
    m_path = path;
    const QString type = platform::fileTypeName(path);
    if (type.contains(QLatin1String("Image"))) {
        if (picture->showFile(path)) {
            showOnly(picture);
            return m_kind = Kind::Picture;
        }
        describe(path, type, QStringLiteral("The picture cannot be shown."));
    } else if (type.contains(QLatin1String("Adobe"))) {
        if (pdf->load(path)) {
            showOnly(pdf);
            return m_kind = Kind::Pdf;
        }
        const QString why = pdf::PdfView::unavailableReason();
        describe(path, type, why.isEmpty() ? QStringLiteral("The PDF document cannot be read.") : why);
    } else if (type.contains(QLatin1String("HTML")) && !type.contains(QLatin1String("Compiled"))) {
        web->setSource(QUrl::fromLocalFile(path));
        showOnly(web);
        m_kind = Kind::WebPage;
    } else if (type.contains(QLatin1String("Text"))) {
        QString unreadable;
        const std::unique_ptr<QIODevice> file = platform::openForReading(path, &unreadable);
        if (!file) {
            // The size is checked before anything is read. A file of exactly 16777216 bytes is
            // still shown, one byte more is not.
            describe(path, type, unreadable);
        } else if (file->size() > kTextLimit) {
            describe(path, type, QStringLiteral("The file is too large to show here."));
        } else {
            const QByteArray data = file->readAll();
            // Rich text is recognised by its content, so it is formatted even when the type name
            // says only "Text".
            if (richtext::looksLikeRtf(data)) {
                richtext::RtfReader().read(data, text->document());
            } else {
                text->setPlainText(richtext::decodePlainText(data));
            }
            showOnly(text);
            m_kind = Kind::Text;
        }
    } else {
        describe(path, type, QFileInfo::exists(path) ? QString() : QStringLiteral("The file is not there."));
    }
    return m_kind;
}

bool DocumentBox::openExternally()
{
    if (m_path.isEmpty())
        return false;
    if (ui::openWithDesktop(m_path))
        return true;
    platform::services().prompts().inform(
        QStringLiteral("\"%1\" could not be opened: no program of this desktop opens it.").arg(QFileInfo(m_path).fileName()),
        QString(), platform::Prompts::Icon::Exclamation);
    return false;
}

}  // namespace utility
