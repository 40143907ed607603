#pragma once

#include <QWidget>

namespace pdf {
class PdfView;
}
namespace imaging {
class PictureView;
}
class QLabel;
class QPushButton;
class QTextBrowser;
class QTextEdit;

namespace utility {

// The box in which a utility window shows a file that it does not edit: a picture, a
// PDF document, a web page or text as what it is; any other file by its icon, name
// and type, with "Open" handing it to the desktop's program for it. Nothing is
// embedded: the box reads the file, it never writes it.
class DocumentBox : public QWidget {
    Q_OBJECT
public:
    enum class Kind { None, Picture, Pdf, WebPage, Text, Other };

    explicit DocumentBox(QWidget *parent = nullptr);

    // Shows the file; the box is emptied first. A file that cannot be read is shown by
    // its name with the reason.
    Kind showFile(const QString &path);
    // Empties the box.
    void clear();
    // The file shown; empty when the box is empty.
    QString sourceDoc() const { return m_path; }
    Kind kind() const { return m_kind; }
    // Hands the file to the desktop's program for it; false when none could be started
    // (which has been said) or the box is empty.
    bool openExternally();

private:
    imaging::PictureView *picture;
    pdf::PdfView *pdf;
    QTextBrowser *web;
    QTextEdit *text;
    QLabel *label;
    QPushButton *cmdOpen;

    void showOnly(QWidget *w);
    void describe(const QString &path, const QString &typeName, const QString &reason = QString());

    QString m_path;
    Kind m_kind = Kind::None;
};

}  // namespace utility
