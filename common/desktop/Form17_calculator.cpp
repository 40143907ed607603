// The desktop's pocket calculator: mouse keys in the frame SSFrame1 over the shared
// calculator engine; no tape.
#include "Form17.h"

#include "common/ui/ColorButtonStyle.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>

namespace desk {

namespace {

// Twips within SSFrame1. A key 600 wide and a gap of 60 make the step of 660, so column 4 starts
// at 2700 and ends at 3300, inside the frame's 3420.
int keyLeft(int column) { return 60 + column * 660; }
// Keys are 620 high, which leaves 100 between rows. Row 3 runs from 2760 to 3380, inside the
// frame's 3600.
int keyTop(int row) { return 600 + row * 720; }

}  // namespace

// column and row are places that keyLeft and keyTop turn into twips, while width is already in
// twips. The key comes back without a name or an action; buildCalculator adds both.
QPushButton *Form17::calcKey(const QString &caption, const QColor &face, int column, int row, int width)
{
    auto *b = new QPushButton(caption, SSFrame1);
    b->setStyleSheet(ui::colorButtonStyle(face, QColor(0, 0, 192)));
    // Only the mouse presses the keys.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setGeometry(ui::twipsRect(keyLeft(column), keyTop(row), width, 620));
    return b;
}

// Every key is wired the same way: it tells the engine what was pressed, then afterKey() shows the
// result. The window does no arithmetic of its own.
void Form17::buildCalculator()
{
    // One character serves both the engine and the caption of the Decimal key, so the two agree;
    // under a German locale it is a comma.
    const QChar separator = QLocale().decimalPoint().at(0);
    m_calc.setDecimalSeparator(separator);
    m_calc.onDivisionByZero = [] {
        platform::services().prompts().inform(QStringLiteral("Division by zero is not possible."), QString(),
                                              platform::Prompts::Icon::Exclamation);
    };

    SSFrame1 = new QWidget(SSSplash1);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    SSFrame1->setGeometry(ui::twipsRect(8100, 480, 3420, 3600));

    // A placeholder text until Form_Load calls afterKey().
    Readout = new QLabel(QStringLiteral("0."), SSFrame1);
    Readout->setObjectName(QStringLiteral("Readout"));
    Readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont readoutFont(QStringLiteral("MS Sans Serif"));
    readoutFont.setPointSize(12);
    readoutFont.setBold(true);
    Readout->setFont(readoutFont);
    Readout->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192); background-color: rgb(171, 193, 220); "
                                          "border: 1px solid black; padding-right: 4px;"));
    Readout->setGeometry(ui::twipsRect(60, 60, 3300, 420));

    const QColor digitFace(192, 192, 255), opFace(192, 255, 255), equalsFace(192, 255, 192), clearFace(255, 128, 128);
    // Digits by row and column; 0 takes two columns.
    const int places[10][2] = {{3, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 0}, {1, 1}, {1, 2}, {0, 0}, {0, 1}, {0, 2}};
    for (int d = 0; d <= 9; ++d) {
        // places holds the row first, but calcKey takes the column first, hence the swapped
        // indexes: 7 is {0, 0}, the top left key. The wide 0 measures 600 + 60 + 600 = 1260, two
        // keys and the gap between them.
        QPushButton *b = calcKey(QString::number(d), digitFace, places[d][1], places[d][0], d == 0 ? 1260 : 600);
        b->setObjectName(QStringLiteral("Number_%1").arg(d));
        connect(b, &QPushButton::clicked, this, [this, d] {
            m_calc.digit(d);
            afterKey();
        });
        Number << b;
    }
    // Operator(0) "/", (1) "+", (2) "X" computing "*", (3) "-", (4) "=".
    const struct {
        const char *caption;
        QChar tag;
        int row, column;
    } operators[] = {{"/", QLatin1Char('/'), 2, 4},
                     {"+", QLatin1Char('+'), 1, 3},
                     {"X", QLatin1Char('*'), 2, 3},
                     {"-", QLatin1Char('-'), 1, 4},
                     {"=", QLatin1Char('='), 3, 3}};
    for (int i = 0; i < 5; ++i) {
        const auto &o = operators[i];
        QPushButton *b = calcKey(QLatin1String(o.caption), o.tag == QLatin1Char('=') ? equalsFace : opFace, o.column,
                                 o.row, 600);
        b->setObjectName(QStringLiteral("Operator_%1").arg(i));
        b->setProperty("Tag", QString(o.tag));
        // The click comes long after this function has returned and its table is gone, so the
        // handler keeps its own copy of the tag.
        const QChar tag = o.tag;
        connect(b, &QPushButton::clicked, this, [this, tag] {
            m_calc.operate(tag);
            afterKey();
        });
        Operator << b;
    }
    // Column 2 is the first free place beside the 0, which covers columns 0 and 1.
    Decimal = calcKey(QString(separator), digitFace, 2, 3, 600);
    Decimal->setObjectName(QStringLiteral("Decimal"));
    // Replaces the style from calcKey to make the caption black instead of blue.
    Decimal->setStyleSheet(ui::colorButtonStyle(digitFace, Qt::black));
    connect(Decimal, &QPushButton::clicked, this, [this] {
        m_calc.point();
        afterKey();
    });
    Percent = calcKey(QStringLiteral("%"), opFace, 4, 3, 600);
    Percent->setObjectName(QStringLiteral("Percent"));
    connect(Percent, &QPushButton::clicked, this, [this] {
        m_calc.percent();
        afterKey();
    });
    Cancel = calcKey(QStringLiteral("C"), clearFace, 3, 0, 600);
    Cancel->setObjectName(QStringLiteral("Cancel"));
    connect(Cancel, &QPushButton::clicked, this, [this] {
        m_calc.clear();
        afterKey();
    });
    CancelEntry = calcKey(QStringLiteral("CE"), clearFace, 4, 0, 600);
    CancelEntry->setObjectName(QStringLiteral("CancelEntry"));
    connect(CancelEntry, &QPushButton::clicked, this, [this] {
        m_calc.clearEntry();
        afterKey();
    });
}

// Must follow every call that changes the engine, as the label does not update by itself.
void Form17::afterKey()
{
    Readout->setText(m_calc.readout());
}

QString Form17::LastKeyKind() const
{
    return calc::keyKindText(m_calc.lastKeyKind());
}

QString Form17::PendingOperator() const
{
    return QString(m_calc.pendingOperator());
}

}  // namespace desk
