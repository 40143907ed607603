#pragma once

// Driving the photo browser in a test: the window on a sandbox, its grid and strip,
// and answers for its name prompt.

#include "common/ui/frmInput.h"
#include "common/ui/FlexGrid.h"
#include "common/imaging/ThumbnailView.h"
#include "photos/browser/frmPhotoViewer.h"
#include "testutils.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace testing {

// Answers the next name prompt with the text; a null text cancels it.
inline void answerPrompt(const QString &text)
{
    QTimer::singleShot(0, [text] {
        auto *prompt = qobject_cast<ui::frmInput *>(QApplication::activeModalWidget());
        if (!prompt)
            return;
        if (text.isNull()) {
            testing::control<QPushButton>(prompt, "SSCommand8")->click();
            return;
        }
        testing::control<QLineEdit>(prompt, "Text1")->setText(text);
        testing::control<QPushButton>(prompt, "SSCommand2")->click();
    });
}

// The texts of one grid column, from row 1.
inline QStringList gridColumn(const ui::FlexGrid *grid, const QString &key)
{
    QStringList texts;
    const int col = grid->ColIndex(key);
    for (int row = 1; row < grid->Rows(); ++row)
        texts << grid->TextMatrix(row, col);
    return texts;
}

}  // namespace testing
