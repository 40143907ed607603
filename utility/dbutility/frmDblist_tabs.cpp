// The side tabs: the linked file's date, size and type, its attribute boxes, and the
// list colours the Color tab holds.
#include "frmDblist.h"

#include "dbTypes.h"

#include "common/files/FileOperations.h"
#include "common/text/PathNames.h"
#include "common/ui/FlexGrid.h"
#include "platform/FileTypes.h"
#include "platform/Services.h"
#include "utility/organizer/OrganizerFiles.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>


namespace utility {

namespace {

constexpr int kChoicesTab = 3;

// A button showing a colour: as its face, or (the text colour) as its caption.
void paintButton(QPushButton *button, ui::OleColor back, std::optional<ui::OleColor> text)
{
    const QColor face = ui::colorFromOle(back);
    QString style = QStringLiteral("QPushButton { background-color: %1;").arg(face.name());
    if (text)
        style += QStringLiteral(" color: %1;").arg(ui::colorFromOle(*text).name());
    button->setStyleSheet(style + QLatin1Char('}'));
}

}  // namespace

void frmDblist::setColorButtons(ui::OleColor back, ui::OleColor backAlternate, ui::OleColor fore)
{
    m_backColor = back;
    m_backColorA = backAlternate;
    m_foreColor = fore;
    paintButton(CmdBackcolor, back, std::nullopt);
    paintButton(cmdBackColorA, backAlternate, std::nullopt);
    paintButton(CmdForeColor, ui::rgbColor(255, 255, 255), fore);
}

void frmDblist::SSActiveTabs2_TabClick()
{
    showFileDetails();
    if (SSActiveTabs2->currentIndex() == kChoicesTab)
        refreshChoiceFields();
}

// The file's date, size and type on the Property tab and in the status line; nothing
// for a link whose file is not there.
void frmDblist::showFileDetails()
{
    const QFileInfo file(lblName->text());
    const bool there = !lblName->text().isEmpty() && file.isFile();
    const QString date =
        there ? QLocale().toString(files::creationTime(file).date(), QStringLiteral("dd-MMM-yyyy")) : QString();
    const QString size = there ? text::FormatFileSize(file.size()) : QString();
    const QString type = there ? platform::fileTypeName(file.filePath()) : QString();
    for (const auto &[dateLabel, sizeLabel, typeLabel] :
         {std::tuple{lblDate, lblSize, lbltype}, std::tuple{lblDate1, lblSize1, lbltype1}}) {
        dateLabel->setText(date);
        sizeLabel->setText(size);
        typeLabel->setText(type);
    }
}

// One box ticked when the file has exactly one attribute; none for none or several.
void frmDblist::showAttributes()
{
    const QFileInfo file(lblName->text());
    const quint8 attributes = file.exists() ? utility::fileAttributes(file) : 0;
    m_showingAttributes = true;
    chkAttrArchive->setChecked(attributes == utility::ArchiveAttribute);
    chkAttrHidden->setChecked(attributes == utility::HiddenAttribute);
    chkAttrReadolny->setChecked(attributes == utility::ReadOnlyAttribute);
    chkAttrSystem->setChecked(false);
    m_showingAttributes = false;
}

// Only "Read Only" changes the file: hidden is a name here (a leading dot), and a
// linked database is never renamed behind its links and its memo file; the other
// boxes show the file's state.
void frmDblist::attributeBox_Click(QCheckBox *box)
{
    const QString path = lblName->text();
    if (box != chkAttrReadolny || path.isEmpty() || !QFileInfo(path).isFile())
        return;
    if (const files::FileResult changed = files::setReadOnly(path, box->isChecked()); !changed) {
        platform::services().prompts().inform(changed.error, QString(), platform::Prompts::Icon::Exclamation);
        showAttributes();
    }
}

}  // namespace utility
