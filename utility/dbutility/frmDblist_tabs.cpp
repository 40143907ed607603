// The side tabs: the linked file's date, size and type, its attribute boxes, and the
// list colours the Color tab holds.
#include "frmDblist.h"

#include "dbLinks.h"
#include "dbTypes.h"

#include "common/text/PathNames.h"
#include "common/ui/FlexGrid.h"
#include "platform/FileTypes.h"
#include "utility/organizer/OrganizerFiles.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>

using namespace dbutility;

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

void frmDblist::showFileDetails(bool sizeInBytes)
{
    const QFileInfo file(lblName->text());
    if (lblName->text().isEmpty() || !file.isFile())
        return;
    const QString date = QLocale().toString(organizer::creationTime(file).date(), QStringLiteral("dd-MMM-yyyy"));
    const QString size = sizeInBytes ? QString::number(file.size()) : text::FormatFileSize(file.size());
    const QString type = platform::fileTypeName(file.filePath());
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
    const quint8 attributes = file.exists() ? organizer::fileAttributes(file) : 0;
    m_showingAttributes = true;
    chkAttrArchive->setChecked(attributes == organizer::ArchiveAttribute);
    chkAttrHidden->setChecked(attributes == organizer::HiddenAttribute);
    chkAttrReadolny->setChecked(attributes == organizer::ReadOnlyAttribute);
    chkAttrSystem->setChecked(false);
    m_showingAttributes = false;
}

// A ticked box makes its attribute the file's only one; a cleared box clears them all.
// Making a file hidden or not renames it: its links follow the new name.
void frmDblist::attributeBox_Click(QCheckBox *box)
{
    const QString path = lblName->text();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    const bool ticked = box->isChecked();
    const bool readOnly = ticked && box == chkAttrReadolny;
    const bool hidden = ticked && box == chkAttrHidden;
    QString renamed = path;
    if (!organizer::setHidden(path, hidden, &renamed))
        renamed = path;
    organizer::setReadOnly(renamed, readOnly);
    if (renamed == path || !userDatabase())
        return;
    const int row = rowOfPath(path);
    links::moveLinks(userDatabase()->sql(), path, renamed, favCell(row, QStringLiteral("dbtype")) != QLatin1String(kAccess));
    fillFavouritesGrid();
    selectFavRow(rowOfPath(renamed), false);
    lblName->setText(renamed);
    if (lblTblName->text() == stripfilename(path)) {
        lblTblName->setText(stripfilename(renamed));
        LblTname->setText(stripfilename(renamed));
    }
}
