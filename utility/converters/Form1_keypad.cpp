// The value keypad: keys that type into the box it was opened on.
#include "Form1.h"

#include "common/ui/DataCombo.h"
#include "common/ui/Icons.h"
#include "common/ui/Sounds.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using ui::twipsRect;

namespace {

// The keys by their index: what each types, and where it stands on the panel.
struct Key {
    const char *tag;
    int left;
    int top;
};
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
    Framekeypad->hide();
    QFont keyFont = font();
    keyFont.setBold(true);
    for (int i = 0; i < int(std::size(kKeys)); ++i) {
        auto *key = new QPushButton(QString::fromLatin1(kKeys[i].tag), Framekeypad);
        key->setObjectName(QStringLiteral("Command9_%1").arg(i));
        key->setProperty("Tag", QString::fromLatin1(kKeys[i].tag));
        key->setFont(keyFont);
        key->setFocusPolicy(Qt::NoFocus);
        key->setGeometry(twipsRect(kKeys[i].left, kKeys[i].top, 480, 495));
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

QList<QLineEdit *> Form1::keypadBoxes() const
{
    return {Text1, Text2, Text3, Text4, Text5, Text6, Text7, txtcylinder, txtrdcyli, TxtSphere};
}

QLineEdit *Form1::keypadBox() const
{
    for (QLineEdit *box : keypadBoxes())
        if (box->objectName() == keypadtarget)
            return box;
    return nullptr;
}

void Form1::openKeypad(QLineEdit *box)
{
    keypadtarget = box->objectName();
    Framekeypad->show();
    Framekeypad->raise();
    // Its top-left corner at the box's bottom-left corner; the value to convert has its
    // result line right below it, which the keypad leaves in view.
    const int below = box == Text1 ? Label6->geometry().bottom() + 1 - box->y() : box->height();
    Framekeypad->move(box->mapTo(SSSplash1, QPoint(0, below)));
}

void Form1::Text1_GotFocus()
{
    // In the typed mode a type must be chosen before a value.
    if (!FrameAll->isHidden() && DBCombo1.trimmed().isEmpty()) {
        warn(QStringLiteral("Type cannot be blank. Select a type"));
        return;
    }
    openKeypad(Text1);
}

void Form1::typeKey(int index)
{
    if (QLineEdit *box = keypadBox())
        box->setText(box->text() + Command9[index]->property("Tag").toString());
}

void Form1::cmdok_Click()
{
    Framekeypad->hide();
    playSound("save.wav");
}

void Form1::cmdcancel_Click()
{
    if (QLineEdit *box = keypadBox())
        box->clear();
    Framekeypad->hide();
    playSound("Cancel.wav");
}
