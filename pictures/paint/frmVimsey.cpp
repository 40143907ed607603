#include "frmVimsey.h"

#include "PaintControls.h"
#include "common/ui/EditableCombo.h"
#include "common/ui/EntrySession.h"
#include "common/ui/HelpTip.h"
#include "common/ui/Icons.h"
#include "common/ui/OleColor.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "pictures/frame/MDIForm1.h"
#include "pictures/frame/programSettings.h"
#include "platform/Components.h"
#include "platform/Services.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QShortcut>

namespace pictures {

frmVimsey::frmVimsey(QWidget *parent)
    : QWidget(parent)
    , m_drawing(new ui::EntrySession(this))
{
    setObjectName(QStringLiteral("frmVimsey"));
    // No close, minimise or maximise buttons: the exit button and Esc close it.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(ui::twipsSize(15000, 9200));
    QPalette p = palette();
    p.setColor(QPalette::Window, ui::colorFromOle(0x00B89C85));
    setPalette(p);
    setAutoFillBackground(true);

    buildTitle();
    buildCanvas();
    buildToolButtons();
    buildLists();
    buildColours();
    buildToolbar();

    // Esc anywhere in the window closes it, or only the text box or picker it is in.
    m_escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(m_escape, &QShortcut::activated, this, [this] {
        if (!escapeInside())
            close();
    });
    // The question is the drawing's own, set as each drawing is bound.
    ui::EntrySession::Setup drawing;
    drawing.save = [this] { saveWork(); };
    // Esc in the text box or an open picker is theirs, not a way out of the drawing.
    drawing.ownsEscape = [this] { return escapeStaysInside(); };
    m_drawing->setUp(drawing);

    load();
    setWindowState(Qt::WindowMaximized);
}

void frmVimsey::buildTitle()
{
    Label5 = new QLabel(QStringLiteral("Picture Draw / Paint"), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    QFont title(QStringLiteral("Haettenschweiler"));
    title.setPointSize(18);
    Label5->setFont(title);
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setStyleSheet(QStringLiteral("color: #8b0000; border: 1px solid #8b0000; border-radius: 8px;"));
    Label5->setGeometry(ui::twipsRect(7500, 150, 3900, 570));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Image1->setScaledContents(true);
    Image1->setGeometry(ui::twipsRect(10740, 870, 1830, 690));

    CmdHelp = new QPushButton(this);
    CmdHelp->setObjectName(QStringLiteral("CmdHelp"));
    CmdHelp->setIcon(ui::themeIcon(QStringLiteral("help-contents")));
    CmdHelp->setGeometry(ui::twipsRect(2790, 8415, 330, 330));
    ui::attachHelpTip(CmdHelp, QStringLiteral("PH0030"),
                      [](const db::DatabasePtr &database) { pictures::UserDatabase = database; });

    SSCommand1 = new QPushButton(this);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    SSCommand1->setToolTip(QStringLiteral("Exit"));
    SSCommand1->setIcon(ui::themeIcon(QStringLiteral("application-exit")));
    SSCommand1->setGeometry(ui::twipsRect(14310, 255, 450, 450));
    connect(SSCommand1, &QPushButton::clicked, this, &QWidget::close);
}

void frmVimsey::buildCanvas()
{
    PView = new QScrollArea(this);
    PView->setObjectName(QStringLiteral("PView"));
    PView->setGeometry(ui::twipsRect(3180, 2130, 9840, 7050));
    // A smaller picture stands in the middle of the paint area; a larger one scrolls.
    PView->setAlignment(Qt::AlignCenter);
    PView->setBackgroundRole(QPalette::Dark);
    PView->setFrameShape(QFrame::NoFrame);

    Picture1 = new pictures::PaintCanvas(ui::twipsSize(9825, 7005), nullptr);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    PView->setWidget(Picture1);
    Picture1->setPenColor(ui::colorFromOle(ui::systemColor(8)));
    Picture1->setBackColor(ui::colorFromOle(ui::systemColor(5)));

    Line1 = new CanvasShape(CanvasShape::Kind::Line, QStringLiteral("Line1"), Picture1);
    Shape2 = new CanvasShape(CanvasShape::Kind::Rectangle, QStringLiteral("Shape2"), Picture1);
    SelectShape = new CanvasShape(CanvasShape::Kind::Rectangle, QStringLiteral("SelectShape"), Picture1);
    SelectShape->setPen(Qt::black, 1, Qt::DotLine);

    txtText = new QLineEdit(Picture1);
    txtText->setObjectName(QStringLiteral("txtText"));
    txtText->setFrame(false);
    txtText->hide();
    connect(txtText, &QLineEdit::returnPressed, this, &frmVimsey::writeText);

    connect(Picture1, &pictures::PaintCanvas::mouseDown, this, &frmVimsey::Picture1_MouseDown);
    connect(Picture1, &pictures::PaintCanvas::mouseMove, this, &frmVimsey::Picture1_MouseMove);
    connect(Picture1, &pictures::PaintCanvas::mouseUp, this, &frmVimsey::Picture1_MouseUp);
    connect(Picture1, &pictures::PaintCanvas::clicked, this, &frmVimsey::Picture1_Click);
}

void frmVimsey::buildLists()
{
    const auto caption = [this](const QString &text, const QRect &place) {
        auto *l = new QLabel(text, this);
        l->setGeometry(place);
        return l;
    };
    const auto list = [this](const char *name, const QRect &place, QWidget *parent) {
        auto *c = new QComboBox(parent ? parent : this);
        c->setObjectName(QString::fromLatin1(name));
        ui::makeEditable(c);
        c->setGeometry(place);
        return c;
    };
    caption(QStringLiteral("Width"), ui::twipsRect(915, 780, 780, 255));
    Combo1 = list("Combo1", ui::twipsRect(915, 1035, 780, 330), nullptr);
    caption(QStringLiteral("Mode:"), ui::twipsRect(1755, 780, 1200, 255));
    stijl = list("stijl", ui::twipsRect(1755, 1035, 1200, 330), nullptr);

    SSFrame2 = new QFrame(this);
    SSFrame2->setObjectName(QStringLiteral("SSFrame2"));
    SSFrame2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SSFrame2->setGeometry(ui::twipsRect(930, 5970, 1500, 900));
    auto *radiusCaption = new QLabel(QStringLiteral("Radius"), SSFrame2);
    radiusCaption->setGeometry(ui::twipsRect(90, 60, 1200, 255));
    Combo2 = list("Combo2", ui::twipsRect(90, 360, 1200, 330), SSFrame2);
    SSFrame2->hide();

    connect(ui::listPicks(Combo1), &ui::ListPicks::picked, this, &frmVimsey::Combo1_Click);
    connect(ui::listPicks(stijl), &ui::ListPicks::picked, this, &frmVimsey::stijl_Click);
}

void frmVimsey::load()
{
    m_random = [] { return QRandomGenerator::global()->generateDouble(); };
    stijl->addItems({QStringLiteral("Solid"), QStringLiteral("Dash"), QStringLiteral("Dot"), QStringLiteral("Dash-Dot"),
                     QStringLiteral("Dash-Dot-Dot"), QStringLiteral("Transparant")});
    stijl->setCurrentIndex(0);
    Picture1->setLineStyle(0);
    ToolKind = 1;
    for (int r = 50; r <= 200; r += 2)
        Combo2->addItem(QString::number(r));
    for (int w = 1; w <= 50; ++w)
        Combo1->addItem(QString::number(w));
    Picture1->setEmptyPicture();
    beginDrawing(QString());
    // The canvas starts at its own size, and the zoom menu says so.
    if (QAction *normal = SSActiveToolBars1->tool(QStringLiteral("ID_ZNormal")))
        normal->setChecked(true);
    // The first reference to the frame loads it, hidden; its load step runs here.
    pictures::MDIForm1 &frame = pictures::MDIForm1::instance();
    frame.showFamilyBars(false);
}

void frmVimsey::closeEvent(QCloseEvent *event)
{
    // The drawing's work has passed the one guard of every way out by now.
    pictures::MDIForm1 &frame = pictures::MDIForm1::instance();
    frame.showFamilyBars(true);
    event->accept();
    // Closing the paint window ends the program; no other window's close step runs.
    platform::services().process().exitNow(0);
}

bool frmVimsey::Modified() const
{
    return m_drawing->pending();
}

void frmVimsey::beginDrawing(const QString &file)
{
    bindDrawing(file);
    // A text typed for the drawing left goes with it.
    if (!txtText->isHidden())
        dropText();
    m_drawing->begin(ui::EntrySession::Mode::Document);
}

void frmVimsey::bindDrawing(const QString &file)
{
    PictureFile = file;
    OpenedFromFile = !file.isEmpty();
    // The title names the drawing's file, where the desktop's task list shows it.
    const QString caption = QStringLiteral("Picture Draw / Paint");
    setWindowTitle(OpenedFromFile ? QFileInfo(file).fileName() + QStringLiteral(" - ") + caption : caption);
    // The question names what is left: a file's changes, or a drawing of no file yet.
    m_drawing->setQuestion(OpenedFromFile ? QStringLiteral("Do you want to save changes")
                                          : QStringLiteral("Do you want to save New Drawing"),
                           QString(), platform::Prompts::Icon::Question, platform::Prompts::Buttons::YesNoCancel);
}

// Yes to the question: a text still being typed is written first, as the next press
// would write it, then the drawing is saved as File Save saves it.
void frmVimsey::saveWork()
{
    if (txtText->isVisible() && !txtText->text().isEmpty())
        writeText();
    Save();
}

namespace {

// A shown picker that holds the focus; a missing picker holds none.
bool holdsFocus(const QWidget *picker, const QWidget *focus)
{
    return picker && picker->isVisible() && focus && (picker == focus || picker->isAncestorOf(focus));
}

}  // namespace

bool frmVimsey::escapeStaysInside() const
{
    return txtText->isVisible() || holdsFocus(Mirrin1, focusWidget()) || holdsFocus(font1, focusWidget());
}

bool frmVimsey::escapeInside()
{
    if (txtText->isVisible())
        dropText();
    else if (holdsFocus(Mirrin1, focusWidget()))
        Mirrin1_Unload();
    else if (holdsFocus(font1, focusWidget()))
        font1_Unload();
    else
        return false;
    return true;
}

bool frmVimsey::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == lblForeColor)
            showColourPicker(QStringLiteral("F"));
        else if (watched == lblBackColor)
            showColourPicker(QStringLiteral("B"));
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace pictures
