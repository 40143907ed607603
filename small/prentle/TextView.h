#pragma once

#include <QPlainTextEdit>

namespace prentle {

// A read-only view of a text file loaded by its path, in a fixed-pitch font so that
// the columns of a schedule line up. It scrolls; nothing in it can be changed.
class TextView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextView(QWidget *parent = nullptr);

    // Shows the file's text. False, the view left empty, when it cannot be read.
    bool LoadFile(const QString &path);
};

}  // namespace prentle
