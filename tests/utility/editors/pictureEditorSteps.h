#pragma once

// What a user does in the picture editor, for the tests of each program that opens it:
// tools clicked on their bands, a line dragged over the picture, the Text tool's box
// opened on it.

#include "common/pictureeditor/FormAllFunc.h"
#include "common/pictureeditor/PictureCanvas.h"
#include "common/ui/ToolBars.h"
#include "components/mirrin/OlvaneFontColorOcx.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace editorSteps {

// Plays the user's part on the font and colour pickers: closes them without a choice.
struct PickerClosed {
    PickerClosed() { components::mirrin::Mirrin::setModalRunner([](QDialog &window) { window.reject(); }); }
    ~PickerClosed() { components::mirrin::Mirrin::setModalRunner({}); }
};

// A click with the mouse on the button of a tool shown on one of the toolbar's bands.
inline void clickTool(ui::ToolBars *bar, const QString &key)
{
    for (QToolButton *button : bar->findChildren<QToolButton *>())
        if (button->defaultAction() && button->defaultAction()->objectName() == key && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            // A band shown or hidden gives the picture area another size.
            QCoreApplication::processEvents();
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no button of the tool %1 is shown").arg(key)));
}

// An entry of a tool's drop-down menu, chosen with the mouse: the tool's button on its
// band opens the menu, and the entry is clicked once the menu is up.
inline void chooseFromMenu(ui::ToolBars *bar, const QString &menuTool, const QString &entry)
{
    QMenu *menu = bar->menu(menuTool);
    QVERIFY(menu);
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, menu, entry] {
        if (!menu->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        for (QAction *action : menu->actions())
            if (action->objectName() == entry) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        menu->close();
    });
    poll->start(0);
    clickTool(bar, menuTool);
}

// A point of the view over the picture, at a share of it across and down.
inline QPoint overPicture(pictureeditor::FormAllFunc &editor, double across, double down)
{
    const QRectF shown = testing::control<pictureeditor::PictureCanvas>(&editor, "Xpress1")->shownRect();
    return QPointF(shown.left() + shown.width() * across, shown.top() + shown.height() * down).toPoint();
}

// The drawing band, as the Draw tool shows it.
inline void showDrawingTools(pictureeditor::FormAllFunc &editor)
{
    if (testing::control<ui::ToolBars>(&editor, "SSActiveToolBars1")->toolState(QStringLiteral("ID_Draw")) != 1)
        clickTool(testing::control<ui::ToolBars>(&editor, "SSActiveToolBars1"), QStringLiteral("ID_Draw"));
}

// A line dragged across the picture with the Line tool.
inline void drawLine(pictureeditor::FormAllFunc &editor)
{
    showDrawingTools(editor);
    clickTool(testing::control<ui::ToolBars>(&editor, "SSActiveToolBars2"), QStringLiteral("Line"));
    QWidget *view = testing::control<pictureeditor::PictureCanvas>(&editor, "Xpress1")->viewport();
    QTest::mousePress(view, Qt::LeftButton, {}, overPicture(editor, 0.1, 0.2));
    QTest::mouseRelease(view, Qt::LeftButton, {}, overPicture(editor, 0.6, 0.2));
}

// The Text tool's box opened with a press on the picture, ready for typing. The font
// picker it asks first is the test's to answer.
inline void startText(pictureeditor::FormAllFunc &editor)
{
    showDrawingTools(editor);
    clickTool(testing::control<ui::ToolBars>(&editor, "SSActiveToolBars2"), QStringLiteral("ID_Text"));
    QTest::mouseClick(testing::control<pictureeditor::PictureCanvas>(&editor, "Xpress1")->viewport(), Qt::LeftButton, {}, overPicture(editor, 0.1, 0.5));
    QVERIFY(testing::control<QLineEdit>(&editor, "txtText")->isVisible());
}

}  // namespace editorSteps
