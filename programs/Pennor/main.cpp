// Pennor: the photo browser. Its command line is the folder to list.
#include "photos/browser/frmPhotoViewer.h"
#include "programs/ProgramMain.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <QTimer>
#include <QWindow>

namespace {

// Runs a step once the window has been drawn for the first time.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget *window, std::function<void()> step)
        : QObject(window)
        , m_window(window)
        , m_step(std::move(step))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The window's native window exists once it shows; its first expose draws it.
        if (watched == m_window && event->type() == QEvent::Show && m_window->windowHandle())
            m_window->windowHandle()->installEventFilter(this);
        if (watched == m_window->windowHandle() && event->type() == QEvent::Expose) {
            m_window->windowHandle()->removeEventFilter(this);
            m_window->removeEventFilter(this);
            QTimer::singleShot(0, m_window, m_step);
        }
        return false;
    }

private:
    QWidget *m_window;
    std::function<void()> m_step;
};

}  // namespace

int main(int argc, char **argv)
{
    return runProgram(argc, argv, "Pennor", [] {
        auto *browser = new photos::frmPhotoViewer;
        // The window shows first; the folder is listed once it is on screen, and then the
        // program's commands are offered to the file manager. The whole text after the
        // program's name is one path.
        const QString commandLine = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
        new AfterFirstPaint(browser, [browser, commandLine] {
            browser->openCommandLine(commandLine);
            photos::frmPhotoViewer::RegisterExplorerVerbs();
        });
        return browser;
    });
}
