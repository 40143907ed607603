// The address label page: showing, saving and cancelling an entry, its colour and the
// label font, and the entry helpers that the notebook page shares.
#include "Combine.h"

#include "common/ui/EntrySession.h"
#include "common/ui/KeyPressFilter.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace launcher {

namespace {

const QString kNullField = QStringLiteral("Field cannot be null");

// What the address boxes take: as much as a label prints whole, its font shrunk and its
// line wrapped to fit. A longer text is kept in its box and refused by Save, with why.
constexpr int kAddressLineLength = 50;
// The limit is inclusive: a phone number of 20 characters is saved, one of 21 is refused.
constexpr int kPhoneLength = 20;

QString limitTip(int characters)
{
    return QStringLiteral("At most %1 characters").arg(characters);
}

// The 45 twips added to top centre the 300-high caption on a 390-high box given the same top:
// asked for at 900 it runs from 945 to 1245, its middle at 1095, as is that of a box from 900 to
// 1290. The page owns the label through Qt's parent link, so nobody deletes it.
QLabel *caption(QWidget *page, const QString &text, int left, int top)
{
    auto *l = new QLabel(text, page);
    l->setGeometry(ui::twipsRect(left, top + 45, 1300, 300));
    return l;
}

// A value in the read-only view, set down by the same 45 twips as its caption so that both stand
// on one line. It is created empty and filled when an entry is shown.
QLabel *viewValue(QWidget *frame, const char *name, int left, int top, int width)
{
    auto *l = new QLabel(frame);
    l->setObjectName(QLatin1String(name));
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    l->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));
    l->setGeometry(ui::twipsRect(left, top + 45, width, 300));
    return l;
}

}  // namespace

// Recolours a box through its palette, working on a copy that takes effect only when it is set
// back.
void setTextColour(QWidget *box, ui::OleColor colour)
{
    QPalette look = box->palette();
    look.setColor(QPalette::Text, ui::colorFromOle(colour));
    // This must follow the call above: setting a colour without naming a group sets it for every
    // group, Disabled included, and would wipe out this shade. The lighter tone lets a locked box
    // still show the entry's colour; black has no brightness to scale and stays black.
    look.setColor(QPalette::Disabled, QPalette::Text, ui::colorFromOle(colour).lighter(130));
    box->setPalette(look);
}

// Builds the boxes, then the view over them, then the buttons, and last the session that ties them
// together. The session's handlers lock and unlock the notebook page's boxes as well, so both
// pages must be built before an entry is opened or closed on either.
void Combine::buildAddressPage()
{
    QWidget *page = SSActiveTabPanel1;
    // The limit given here only adds a tip and does not stop typing; SSCommand4_Click does the
    // checking. A limit of 0 means no tip, as for the name.
    const auto box = [page](const char *name, int top, int width, int limit) {
        auto *b = new QLineEdit(page);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(ui::twipsRect(1800, top, width, 390));
        if (limit > 0)
            b->setToolTip(limitTip(limit));
        ui::setKeyPressFilter(b, ui::apostropheRule());
        return b;
    };
    caption(page, QStringLiteral("Name"), 500, 900);
    DbcfName = box("DbcfName", 900, 5400, 0);
    caption(page, QStringLiteral("Add"), 500, 1400);
    Address1 = box("Address1", 1400, 5400, kAddressLineLength);
    Address2 = box("Address2", 1900, 5400, kAddressLineLength);
    caption(page, QStringLiteral("Phone"), 500, 2400);
    Telephone = box("Telephone", 2400, 2700, kPhoneLength);

    // The view of the shown entry lies over the boxes.
    FrmAddView = new QFrame(page);
    FrmAddView->setObjectName(QStringLiteral("FrmAddView"));
    FrmAddView->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Needed because the view covers the boxes rather than replacing them: without a filled
    // background they would show through. It spans 700 to 3000 twips down, and the lowest box ends
    // at 2790, while the colour and font buttons at 7800 across stay uncovered.
    FrmAddView->setAutoFillBackground(true);
    FrmAddView->setGeometry(ui::twipsRect(300, 700, 7200, 2300));
    caption(FrmAddView, QStringLiteral("Name"), 200, 200);
    LblName = viewValue(FrmAddView, "LblName", 1500, 200, 5500);
    caption(FrmAddView, QStringLiteral("Add"), 200, 700);
    LblAdd1 = viewValue(FrmAddView, "LblAdd1", 1500, 700, 5500);
    LblAdd2 = viewValue(FrmAddView, "LblAdd2", 1500, 1200, 5500);
    caption(FrmAddView, QStringLiteral("Phone"), 200, 1700);
    LblPhone = viewValue(FrmAddView, "LblPhone", 1500, 1700, 5500);

    SSCommand2 = pageButton(page, "SSCommand2", QString(), QStringLiteral("Select Colour"),
                            ui::twipsRect(7800, 900, 600, 480));
    Command1 = pageButton(page, "Command1", QStringLiteral("preferences-desktop-font"), QStringLiteral("Label Font"),
                          ui::twipsRect(7800, 1500, 600, 480));
    SSCommand4 = pageButton(page, "SSCommand4", QStringLiteral("document-save"), QStringLiteral("Save"),
                            ui::twipsRect(1800, 3200, 1300, 480));
    SSCommand4->setText(QStringLiteral("Save"));
    SSCommand3 = pageButton(page, "SSCommand3", QStringLiteral("dialog-cancel"), QStringLiteral("Cancel"),
                            ui::twipsRect(3200, 3200, 1300, 480));
    SSCommand3->setText(QStringLiteral("Cancel"));
    // Save and Cancel appear only while an entry is open; the handlers in recordEntry show and
    // hide them.
    SSCommand4->hide();
    SSCommand3->hide();
    Mirrin1 = colourControl(page, "Mirrin1");

    // Cancel has no connection here: it is handed to the session as its cancel button below.
    connect(SSCommand4, &QPushButton::clicked, this, &Combine::SSCommand4_Click);
    connect(SSCommand2, &QPushButton::clicked, this, &Combine::SSCommand2_Click);
    connect(Command1, &QPushButton::clicked, this, &Combine::Command1_Click);

    ui::EntrySession::Setup setup = entrySetup();
    // The colour button stands among the boxes because the picked colour is part of the entry. A
    // button has no text to stand for that colour, so customValues supplies the way to read it and
    // put it back.
    setup.entry = {DbcfName, Address1, Address2, Telephone, SSCommand2};
    setup.customValues = {entryColour(SSCommand2, m_state.PickedColor1)};
    setup.saveButton = SSCommand4;
    setup.cancelButton = SSCommand3;
    m_addressEntry = recordEntry(setup, FrmAddView);
}

// Creates the session for one page and keeps the page's look in step with it: boxes unlocked and
// view hidden while open, the reverse once closed. The setup must already name both buttons, since
// the handlers use them unchecked. The dialog owns the session.
ui::EntrySession *Combine::recordEntry(const ui::EntrySession::Setup &setup, QFrame *view)
{
    auto *session = new ui::EntrySession(this, setup);
    // The handlers run long after this call, when the setup passed by reference may be gone, so
    // they capture copies of the two button pointers instead.
    QAbstractButton *save = setup.saveButton;
    QAbstractButton *cancel = setup.cancelButton;
    connect(session, &ui::EntrySession::opened, this, [this, view, save, cancel] {
        UnlockEntryFields();
        view->hide();
        save->show();
        cancel->show();
    });
    // Cancel has put back what the boxes showed; the view still shows the entry shown before.
    connect(session, &ui::EntrySession::closed, this, [this, view, save, cancel] {
        save->hide();
        cancel->hide();
        view->show();
        LockEntryFields();
    });
    return session;
}

// Gives the session of the page that the current kind works on, so that shared steps such as
// recordSaved need not know which page they serve.
ui::EntrySession *Combine::recordSession() const
{
    return kind() == Kind::Address ? m_addressEntry : m_notebookEntry;
}

// Lets a session treat a colour as the value of its button. The colour is captured by reference,
// so it must outlive the session's use of it; the callers pass members of m_state, not locals.
ui::EntrySession::CustomValue Combine::entryColour(QWidget *button, ui::OleColor &colour)
{
    return {button, [&colour] { return QVariant(colour); },
            [this, &colour](const QVariant &value) {
                // Putting back an unchanged colour ends here, which spares repainting the boxes of
                // both pages.
                if (value.toUInt() == colour)
                    return;
                colour = value.toUInt();
                showPickedColours();
            }};
}

// An empty optional leaves that colour as it was. The address page passes only the first, so
// showing an address does not disturb the colour of subject and school.
void Combine::takeColours(const std::optional<ui::OleColor> &first, const std::optional<ui::OleColor> &second)
{
    if (first)
        m_state.PickedColor1 = *first;
    if (second)
        m_state.PickedColor2 = *second;
    showPickedColours();
}

void Combine::showPickedColours()
{
    // The boxes show the colours a save stores: the first on the names, the address lines,
    // the grade and the section (the two pages share it), the second on subject and school.
    for (QWidget *box : std::initializer_list<QWidget *>{DbcfName, Address1, Address2, Telephone, DBCombo1, DbcfClass,
                                                         DbcfSection})
        setTextColour(box, m_state.PickedColor1);
    // The list's type is spelled out because it mixes a combo box with a line edit: pointers of
    // two types in a bare braced list would not compile.
    for (QWidget *box : std::initializer_list<QWidget *>{DbcfSubject, DbcfSchool})
        setTextColour(box, m_state.PickedColor2);
}

// The common end of both Save handlers, to be called only once the write has succeeded, as it ends
// the session. It then refreshes, selects the saved name in its list and shows that entry as a
// click on it would.
void Combine::recordSaved(const QString &saved)
{
    recordSession()->end();
    cmdRef_Click();
    // The entry saved is shown with what was stored, its view and, for a pupil, its
    // labels: another entry would bring its own colour over the one saved.
    const bool address = kind() == Kind::Address;
    QListWidget *list = address ? List2 : List1;
    const QList<QListWidgetItem *> found = list->findItems(saved, Qt::MatchExactly);
    // Of several items with the same name the first is taken. If the name is not listed, the null
    // item clears the selection, and the click handler below then runs with nothing chosen.
    list->setCurrentItem(found.isEmpty() ? nullptr : found.first());
    if (address) {
        // List2_Click returns without touching the boxes when it finds no entry, so they are
        // emptied first. The notebook branch needs no such step, because showNotebookEntry empties
        // its boxes itself.
        ClearEntryFields();
        List2_Click();
    } else {
        List1_Click();
    }
}

// Works on the boxes of both pages, whichever is in use. DBCombo1 is not among them, and the
// picked colours and the logo path also stay.
void Combine::ClearEntryFields()
{
    for (QLineEdit *box : {DbcfName, Address1, Address2, Telephone, DbcfSchool})
        box->clear();
    for (QComboBox *box : {DbcfClass, DbcfSection, DbcfSubject})
        box->setEditText(QString());
}

// Locks both pages at once, along with the button that browses for a logo. DBCombo1 is left alone
// here and in UnlockEntryFields; a box added to one of the two must be added to the other, or it
// would stay locked or open.
void Combine::LockEntryFields()
{
    for (QLineEdit *box : {DbcfName, Address1, Address2, Telephone, DbcfSchool}) {
        box->setReadOnly(true);
        box->setEnabled(false);
    }
    for (QComboBox *box : {DbcfClass, DbcfSection, DbcfSubject})
        box->setEnabled(false);
    SSCommand13->setEnabled(false);
}

void Combine::UnlockEntryFields()
{
    for (QLineEdit *box : {DbcfName, Address1, Address2, Telephone, DbcfSchool}) {
        box->setReadOnly(false);
        box->setEnabled(true);
    }
    for (QComboBox *box : {DbcfClass, DbcfSection, DbcfSubject})
        box->setEnabled(true);
    SSCommand13->setEnabled(true);
}

// With nothing chosen, no database open or no entry by that name, the page keeps what it shows.
void Combine::List2_Click()
{
    QListWidgetItem *chosen = List2->currentItem();
    if (!chosen || !LabelDb)
        return;
    if (const std::optional<AddressEntry> entry = addressEntry(LabelDb->sql(), chosen->text()))
        showAddressEntry(*entry);
}

// Fills the boxes and the view from the same entry, so that opening it for an edit, which merely
// hides the view, uncovers boxes that already hold its values.
void Combine::showAddressEntry(const AddressEntry &entry)
{
    DbcfName->setText(entry.name);
    Address1->setText(entry.address1);
    Address2->setText(entry.address2);
    Telephone->setText(entry.telephone);
    // The shown entry's colour is the one an edit keeps unless another is picked.
    takeColours(entry.color1, std::nullopt);
    LblName->setText(entry.name);
    LblAdd1->setText(entry.address1);
    LblAdd2->setText(entry.address2);
    LblPhone->setText(entry.telephone);
}

// Checks, then writes, then shows the result. Each refusal returns before recordSaved, so the
// session stays open and the typed text stays in its boxes to be corrected. Outside an edit or an
// addition the click does nothing.
void Combine::SSCommand4_Click()
{
    const ui::EntrySession::Mode mode = m_addressEntry->mode();
    if (mode != ui::EntrySession::Mode::Edit && mode != ui::EntrySession::Mode::Add)
        return;
    if (!mayWrite())
        return;
    // A saved entry needs its name and first address line, new or edited.
    if (DbcfName->text().isEmpty() || Address1->text().isEmpty()) {
        platform::services().prompts().inform(kNullField, QString(), platform::Prompts::Icon::Information);
        return;
    }
    // The name has no row here, as it has no length limit.
    const struct {
        QLineEdit *box;
        const char *what;
        int limit;
    } limits[] = {{Address1, "The first address line", kAddressLineLength},
                  {Address2, "The second address line", kAddressLineLength},
                  {Telephone, "The phone number", kPhoneLength}};
    // Stops at the first text that is too long, so one message appears at a time and the cursor
    // lands in the box it speaks of.
    for (const auto &l : limits) {
        if (l.box->text().size() <= l.limit)
            continue;
        // With 53 characters in Address1 this reads "The first address line has 53 characters; a
        // label prints at most 50."
        failed(QStringLiteral("%1 has %2 characters; a label prints at most %3. Shorten it and save again.")
                   .arg(QLatin1String(l.what))
                   .arg(l.box->text().size())
                   .arg(l.limit));
        l.box->setFocus();
        return;
    }
    AddressEntry entry;
    entry.name = DbcfName->text();
    entry.address1 = Address1->text();
    entry.address2 = Address2->text();
    entry.telephone = Telephone->text();
    // The colour has no box to be read from; m_state holds the one last shown or picked.
    entry.color1 = m_state.PickedColor1;
    const QSqlDatabase sql = LabelDb->sql();
    // An edit is filed under m_editedGroup, the name being replaced, because the name box may by
    // now hold a different one. An addition has no earlier name to give.
    const db::Written written =
        mode == ui::EntrySession::Mode::Edit ? rewriteGroup(sql, m_editedGroup, entry) : addEntry(sql, entry);
    if (!written) {
        failedWrite(QStringLiteral("The label could not be saved."), written);
        return;
    }
    recordSaved(entry.name);
}

// Drives the colour control by name through Qt's meta-object system, so this code needs no
// knowledge of its class. Returns true only if the control exists, has that method and reports a
// new colour; in every other case the caller's colour is left untouched.
bool Combine::pickColour(QWidget *control, ui::OleColor &chosen)
{
    if (!control || !QMetaObject::invokeMethod(control, "ShowMirrin"))
        return false;
    // A control without this property yields an invalid value, which reads as false and so counts
    // as nothing picked.
    if (!control->property("UpdateColor").toBool())
        return false;
    chosen = control->property("pcolor").toUInt();
    return true;
}

// Changes only the state in memory and the look of the boxes; the colour reaches the database with
// the next Save.
void Combine::SSCommand2_Click()
{
    if (pickColour(Mirrin1, m_state.PickedColor1))
        showPickedColours();
}

// Follows the same steps as pickColour, but for the font. The choice goes into m_state, where
// buildLabels reads it, so labels already on view keep their font until they are built again.
void Combine::Command1_Click()
{
    if (!Mirrin1 || !QMetaObject::invokeMethod(Mirrin1, "ShowFontPicker"))
        return;
    if (!Mirrin1->property("UpdateFont").toBool())
        return;
    m_state.FName = Mirrin1->property("FontName").toString();
    // The size is kept as a whole number: 10.5 becomes 11 and 10.4 becomes 10.
    m_state.Fsize = qRound(Mirrin1->property("FontSize").toDouble());
}

}  // namespace launcher
