/*
 * Shows the program's questions as modal Qt dialogs over the active window and turns what the user
 * did into plain return values. Cancelling a text, item, file, folder, colour or font dialog comes
 * back as an empty optional, which keeps it apart from an accepted empty entry; a message box
 * always yields one of the answers its own buttons stand for. The file and folder dialogs differ
 * in their set-up and then share one helper that runs them. Message, text and item boxes fall back
 * to the title stored by setProgramTitle.
 */
#include "Prompts.h"

#include "FileTypes.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace platform {

namespace {

// Null while none of the program's windows is active; the dialog then opens without a parent.
QWidget *owner()
{
    return QApplication::activeWindow();
}

// Returned by reference, so that setProgramTitle assigns to the same text that titleOr reads.
QString &programTitle()
{
    static QString title;
    return title;
}

QString titleOr(const QString &title)
{
    if (!title.isEmpty())
        return title;
    return programTitle().isEmpty() ? QApplication::applicationName() : programTitle();
}

// The one chosen, or nothing. The dialog's folder listing takes its icons from a provider
// that opens no database file the program has open.
std::optional<QString> chosenIn(QFileDialog &dialog)
{
    // The dialog's listing asks it for icons on a thread of its own: it outlives them all.
    static auto *icons = new FileIconProvider;
    // The dialog does not take ownership of the provider, so one instance serves them all.
    dialog.setIconProvider(icons);
    // An accepted dialog without a selection counts as cancelled, which also keeps constFirst
    // below from running on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace

void setProgramTitle(const QString &title)
{
    programTitle() = title;
}

// Builds the box from a table of button and answer pairs, then looks the clicked button up in the
// same table.
Prompts::Answer RealPrompts::message(const Message &m)
{
    QMessageBox box(owner());
    box.setWindowTitle(titleOr(m.title));
    box.setText(m.text);
    switch (m.icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
    // The order of the pairs is the order defaultButton counts in, whatever order the desktop
    // shows the buttons in: for SaveDiscardCancel 0 is Save, 1 Discard, 2 Cancel.
    QList<QPair<QMessageBox::StandardButton, Answer>> buttons;
    using SB = QMessageBox;
    switch (m.buttons) {
    case Buttons::OK: buttons = {{SB::Ok, Answer::OK}}; break;
    case Buttons::OKCancel: buttons = {{SB::Ok, Answer::OK}, {SB::Cancel, Answer::Cancel}}; break;
    case Buttons::YesNo: buttons = {{SB::Yes, Answer::Yes}, {SB::No, Answer::No}}; break;
    case Buttons::YesNoCancel:
        buttons = {{SB::Yes, Answer::Yes}, {SB::No, Answer::No}, {SB::Cancel, Answer::Cancel}};
        break;
    case Buttons::SaveDiscardCancel:
        buttons = {{SB::Save, Answer::Yes}, {SB::Discard, Answer::No}, {SB::Cancel, Answer::Cancel}};
        break;
    case Buttons::RetryCancel: buttons = {{SB::Retry, Answer::Retry}, {SB::Cancel, Answer::Cancel}}; break;
    case Buttons::AbortRetryIgnore:
        buttons = {{SB::Abort, Answer::Abort}, {SB::Retry, Answer::Retry}, {SB::Ignore, Answer::Ignore}};
        break;
    }
    QMessageBox::StandardButtons all;
    for (const auto &b : buttons)
        all |= b.first;
    box.setStandardButtons(all);
    // An index out of range is pulled to the nearest button: with YesNo, 5 becomes 1 (No) and -1
    // becomes 0 (Yes).
    const int def = qBound(0, m.defaultButton, int(buttons.size()) - 1);
    box.setDefaultButton(buttons[def].first);
    // At least as wide as its title, with room for the frame's buttons, so the title is
    // never cut.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        // A title 200 pixels wide asks for 200 * 6 / 5 + 160 = 400 pixels. Multiplying before
        // dividing keeps the integer arithmetic from dropping the extra fifth.
        const int titleWidth = box.fontMetrics().horizontalAdvance(box.windowTitle()) * 6 / 5 + 160;
        // A spacer of no height in a new last row, across all columns, widens the box without
        // moving its contents. The grid owns it from here on.
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    const auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const auto &b : buttons)
        if (b.first == clicked)
            return b.second;
    // Closing the box answers as its Cancel would (stay, never drop what is typed), else
    // its No, or its only button.
    for (const Answer way : {Answer::Cancel, Answer::No})
        for (const auto &b : buttons)
            if (b.second == way)
                return way;
    // Reached with OK alone and with AbortRetryIgnore, where it gives Abort. Each Buttons value
    // fills the list, so there is a first entry.
    return buttons.first().second;
}

std::optional<QString> RealPrompts::inputText(const QString &prompt, const QString &title, const QString &defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(owner(), titleOr(title), prompt, QLineEdit::Normal, defaultText, &ok);
    // Only ok tells a cancelled box from an empty text that was accepted.
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<int> RealPrompts::chooseItem(const QString &prompt, const QString &title, const QStringList &items)
{
    bool ok = false;
    const QString chosen = QInputDialog::getItem(owner(), titleOr(title), prompt, items, 0, false, &ok);
    if (!ok)
        return std::nullopt;
    // The dialog hands back the text, not its position, so the index is searched for; among equal
    // texts the first one's index is returned.
    return int(items.indexOf(chosen));
}

std::optional<QString> RealPrompts::openFile(const QString &title, const QString &folder, const QString &filter)
{
    QFileDialog dialog(owner(), title.isEmpty() ? QObject::tr("Open") : title, folder, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenIn(dialog);
}

std::optional<QString> RealPrompts::saveFile(const QString &title, const QString &path, const QString &filter,
                                             QString *selectedFilter)
{
    QFileDialog dialog(owner(), title.isEmpty() ? QObject::tr("Save As") : title, path, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Lets the user type a name that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    // The windows ask before replacing a file themselves (also for a name they complete
    // with an extension), so the dialog does not ask a second time.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (selectedFilter && !selectedFilter->isEmpty())
        dialog.selectNameFilter(*selectedFilter);
    std::optional<QString> chosen = chosenIn(dialog);
    // Written back only when a file was chosen; after a cancel the caller's filter is as it was.
    if (chosen && selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    return chosen;
}

std::optional<QString> RealPrompts::chooseFolder(const QString &title, const QString &folder)
{
    QFileDialog dialog(owner(), title, folder);
    dialog.setFileMode(QFileDialog::Directory);
    // Takes effect only together with the Directory mode set above.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return chosenIn(dialog);
}

std::optional<QColor> RealPrompts::chooseColor(const QColor &initial)
{
    const QColor c = QColorDialog::getColor(initial, owner());
    // An invalid colour is how the colour dialog reports a cancel.
    if (!c.isValid())
        return std::nullopt;
    return c;
}

std::optional<QFont> RealPrompts::chooseFont(const QFont &initial)
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, owner());
    // After a cancel f is still a usable font, so ok has to decide.
    if (!ok)
        return std::nullopt;
    return f;
}

bool RealPrompts::choosePrinter(QPrinter &printer)
{
    // The dialog works on the caller's printer itself, so the accepted settings are found there.
    QPrintDialog dialog(&printer, owner());
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace platform
