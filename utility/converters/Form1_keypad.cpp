// The value keypad: keys that type into the box it was opened on.
#include "ConverterRules.h"
#include "Form1.h"

#include "common/ui/DataCombo.h"
#include "common/ui/Icons.h"
#include "common/ui/Sounds.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace utility {

using ui::twipsRect;

namespace {

// The keys by their index: what each types, and where it stands on the panel.
struct Key {
    // Goes into the box as it stands, so one press of the "00" key adds two characters.
    const char *tag;
    int left;
    int top;
};
// The position in this table matters: entry i becomes the button named Command9_i and item i of
// Command9. It does not follow the digits: entry 0 types 7 and entry 2 types 0, so a new order
// here renames the buttons.
constexpr Key kKeys[] = {
    {"7", 105, 75},   {"00", 1215, 1410}, {"0", 675, 1410}, {".", 120, 1410}, {"3", 1215, 960}, {"2", 675, 960},
    {"1", 120, 990},  {"6", 1215, 540},   {"5", 660, 525},  {"4", 120, 525},  {"9", 1215, 75},  {"8", 660, 75},
};

void playSound(const char *file)
{
    ui::PlayWaveFile(platform::services().paths().inProgramFolder(QStringLiteral("UserFiles/Misc/sound/")
                                                                  + QLatin1String(file)));
}

}  // namespace

// To be called once: the keys are appended to Command9, and typeKey relies on item i there being
// entry i of kKeys.
void Form1::buildKeypad()
{
    Framekeypad = new QFrame(SSSplash1);
    Framekeypad->setObjectName(QStringLiteral("Framekeypad"));
    Framekeypad->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Framekeypad->setAutoFillBackground(true);
    QPalette panel = Framekeypad->palette();
    panel.setColor(QPalette::Window, QColor(0xC9, 0xD3, 0xE0));
    Framekeypad->setPalette(panel);
    Framekeypad->setGeometry(twipsRect(2220, 5265, 1830, 2430));
    // Without an explicit hide a child appears along with its parent. openKeypad also reads the
    // hidden state to tell a fresh opening from a repeated one.
    Framekeypad->hide();
    QFont keyFont = font();
    keyFont.setBold(true);
    for (int i = 0; i < int(std::size(kKeys)); ++i) {
        auto *key = new QPushButton(QString::fromLatin1(kKeys[i].tag), Framekeypad);
        key->setObjectName(QStringLiteral("Command9_%1").arg(i));
        key->setProperty("Tag", QString::fromLatin1(kKeys[i].tag));
        key->setFont(keyFont);
        // A key that took the focus would draw it away from the box being typed into; the same
        // holds for OK and Cancel below.
        key->setFocusPolicy(Qt::NoFocus);
        key->setGeometry(twipsRect(kKeys[i].left, kKeys[i].top, 480, 495));
        // The index is captured by value, for the loop variable is gone when the click comes.
        connect(key, &QPushButton::clicked, this, [this, i] { typeKey(i); });
        Command9 << key;
    }
    cmdok = new QPushButton(ui::themeIcon(QStringLiteral("dialog-ok")), QString(), Framekeypad);
    cmdok->setObjectName(QStringLiteral("cmdok"));
    cmdok->setToolTip(QStringLiteral("OK"));
    cmdok->setFocusPolicy(Qt::NoFocus);
    cmdok->setGeometry(twipsRect(375, 1860, 450, 450));
    cmdcancel = new QPushButton(ui::themeIcon(QStringLiteral("dialog-cancel")), QString(), Framekeypad);
    cmdcancel->setObjectName(QStringLiteral("cmdcancel"));
    cmdcancel->setToolTip(QStringLiteral("Cancel"));
    cmdcancel->setFocusPolicy(Qt::NoFocus);
    cmdcancel->setGeometry(twipsRect(885, 1860, 450, 450));
    connect(cmdok, &QPushButton::clicked, this, &Form1::cmdok_Click);
    connect(cmdcancel, &QPushButton::clicked, this, &Form1::cmdcancel_Click);
}

// The boxes the keypad can type into. A box opened with openKeypad but absent from here would show
// the keypad, yet its keys and Cancel would find no target.
QList<QLineEdit *> Form1::keypadBoxes() const
{
    return {Text1, Text2, Text3, Text4, Text5, Text6, Text7, txtcylinder, txtrdcyli, TxtSphere};
}

// Finds the target by its object name, so the names given to the boxes must be distinct. The
// result is null when no box bears the name, and the callers test for that.
QLineEdit *Form1::keypadBox() const
{
    for (QLineEdit *box : keypadBoxes())
        if (box->objectName() == keypadtarget)
            return box;
    return nullptr;
}

// Example: the box holds "12" and a press of 5 makes it "125". If the box is opened again now,
// "12" is still what Cancel puts back. Moving to another box replaces the remembered text, and
// what was typed in the first one stays.
void Form1::openKeypad(QLineEdit *box)
{
    // Opened again on its box, the keypad keeps what the box held at first for Cancel.
    if (Framekeypad->isHidden() || keypadtarget != box->objectName())
        m_keypadBefore = box->text();
    // Set only after the test above, which needs the previous target.
    keypadtarget = box->objectName();
    // Under the box where that leaves the boxes and the results in view, else as near
    // to it as they allow.
    QList<QRect> kept;
    QList<QRect> lists;
    keypadObstacles(kept, lists);
    // All positions are in the coordinates of SSSplash1, the keypad's parent; the wanted spot is
    // the box's lower left corner.
    Framekeypad->move(freePlace(Framekeypad->size(), SSSplash1->rect(),
                                            box->mapTo(SSSplash1, QPoint(0, box->height())), kept, lists));
    Framekeypad->show();
    Framekeypad->raise();
}

void Form1::closeKeypad()
{
    Framekeypad->hide();
}

// Adds to both lists without emptying them, so the caller passes them in empty.
void Form1::keypadObstacles(QList<QRect> &kept, QList<QRect> &lists) const
{
    const auto place = [this](const QWidget *w) { return QRect(w->mapTo(SSSplash1, QPoint(0, 0)), w->size()); };
    for (const QWidget *w : QList<const QWidget *>{BarQuantities, BarCalculations, SSCommand1, CmdHelp, Label2,
                                                   lblselected})
        kept << place(w);
    // The panel's height may still hide its results: they are kept clear all the same,
    // for they come there.
    QFrame *panel = Frame3->isHidden() ? Frame7 : Frame3;
    const QList<QWidget *> results{Label6, lblandarea, Label13, Label25, Frame5, Frame10, FrameRate};
    for (QWidget *w : panel->findChildren<QWidget *>()) {
        // Asks whether the widget would show if the panel did, so the answer does not hang on the
        // panel itself being on view.
        if (!w->isVisibleTo(panel) || w == Picture2)
            continue;
        // What lies inside a result is covered by the rectangle of that result and is not added by
        // itself.
        const bool inResults = std::any_of(results.begin(), results.end(),
                                           [w](QWidget *r) { return r != w && r->isAncestorOf(w); });
        const bool control = qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractButton *>(w)
                             || qobject_cast<QLabel *>(w);
        // An editable combo has a line edit as its child; the combo's own rectangle covers it.
        const bool inCombo = qobject_cast<QComboBox *>(w->parentWidget()) != nullptr;
        // Tested first, since these two are among the results as well and would otherwise end up
        // in kept.
        if (w == Frame10 || w == FrameRate)
            lists << place(w);
        else if ((results.contains(w) || control) && !inResults && !inCombo)
            kept << place(w);
    }
}

// A type made of blanks counts as none, and the keypad then stays as it was.
void Form1::Text1_GotFocus()
{
    // In the typed mode a type must be chosen before a value.
    if (!FrameAll->isHidden() && DBCombo1.trimmed().isEmpty()) {
        warn(QStringLiteral("Type cannot be blank. Select a type"));
        return;
    }
    openKeypad(Text1);
}

// Appends at the end wherever the cursor stands: "1" and the "00" key give "100". setText emits
// textChanged but not textEdited, so a slot on the latter does not hear the keys.
void Form1::typeKey(int index)
{
    if (QLineEdit *box = keypadBox())
        box->setText(box->text() + Command9[index]->property("Tag").toString());
}

// The keys have already written into the box, so there is nothing left to copy.
void Form1::cmdok_Click()
{
    closeKeypad();
    playSound("save.wav");
}

// Puts back the text that openKeypad remembered, dropping whatever was entered since, by the keys
// or by hand.
void Form1::cmdcancel_Click()
{
    if (QLineEdit *box = keypadBox())
        box->setText(m_keypadBefore);
    closeKeypad();
    playSound("Cancel.wav");
}

}  // namespace utility
