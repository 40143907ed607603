#pragma once

// Small builders of the financial-records window's controls, shared by the window and
// its record kinds: named controls placed in twips.

#include "common/ui/DataGrid.h"
#include "common/ui/EditableCombo.h"
#include "common/ui/Icons.h"
#include "common/ui/OleColor.h"
#include "common/ui/TextLimit.h"
#include "common/ui/Twips.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>

namespace records::panel {

template <typename W>
W *make(QWidget *parent, const char *name)
{
    auto *w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

inline QFrame *frame(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    return ui::placeTwips(make<QFrame>(parent, name), left, top, width, height);
}

// A record kind's container: a frame of the window's size for kinds, placed against
// the divider when the window loads, hidden until its kind is chosen.
inline QFrame *kindFrame(QWidget *parent, const char *name, ui::OleColor back)
{
    QFrame *f = frame(parent, name, 3300, 1740, 10815, 4095);
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, ui::colorFromOle(back));
    p.setColor(QPalette::WindowText, Qt::white);
    f->setPalette(p);
    f->hide();
    return f;
}

inline QPushButton *iconButton(QWidget *parent, const char *name, const char *icon, const char *tip)
{
    auto *b = make<QPushButton>(parent, name);
    b->setIcon(ui::themeIcon(QString::fromLatin1(icon)));
    b->setToolTip(QString::fromLatin1(tip));
    b->setFixedSize(ui::twipsSize(480, 480));
    return b;
}

inline QLineEdit *lineEdit(QWidget *parent, const char *name, int maxLength = 0)
{
    auto *e = make<QLineEdit>(parent, name);
    if (maxLength > 0)
        ui::setTypedLimit(e, maxLength);
    return e;
}

// A box of several lines that takes at most maxLength characters.
inline QPlainTextEdit *notes(QWidget *parent, const char *name, int maxLength)
{
    auto *e = make<QPlainTextEdit>(parent, name);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    e->setMaximumHeight(ui::twipsToPixels(700));
    if (maxLength > 0)
        ui::setTypedLimit(e, maxLength);
    return e;
}

inline QComboBox *choiceList(QWidget *parent, const char *name, const QStringList &entries)
{
    auto *c = make<QComboBox>(parent, name);
    ui::makeEditable(c);
    c->addItems(entries);
    c->setCurrentIndex(-1);
    return c;
}

inline ui::DataGrid *grid(QWidget *parent, const char *name)
{
    auto *g = make<ui::DataGrid>(parent, name);
    g->setSelectionMode(ui::DataGrid::flexSelectionByRow);
    return g;
}

// The Save and Cancel buttons of a panel, side by side, hidden in view mode.
inline QHBoxLayout *saveCancel(QPushButton *save, QPushButton *cancel)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(save);
    row->addWidget(cancel);
    save->hide();
    cancel->hide();
    return row;
}

}  // namespace records::panel
