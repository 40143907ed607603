// A label maker in a process of its own, for tests that run several at once on one
// program folder (OLVANE_HOME, OLVANE_DRIVE_C). It reads one command a line on its
// standard input and answers each with one line on its standard output:
//
//   open        the window for address labels comes up: "ok" and the names it lists,
//               joined by "|" ("ok Ann Lee|Ben Old")
//   add <name>  Add, the name and an address typed, Save: "ok" and the names listed
//               after the save, or "refused <what the window said>"
//   exit        the window's Exit: the window and its connection go, "ok"
//   quit        "ok", and the program ends as a program of the suite does
//
// Everything is done through the window's controls, with the mouse and the keyboard.
// Anything else gets "error <why>".
#include "testutils.h"

#include "common/ui/ToolBars.h"
#include "launcher/labelmaker/Combine.h"
#include "platform/Process.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSocketNotifier>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <unistd.h>

using launcher::Combine;

namespace {

class Driver {
public:
    explicit Driver(testing::ScriptedPrompts &prompts)
        : m_prompts(prompts)
    {
    }

    QString answer(const QString &command)
    {
        const QString verb = command.section(QLatin1Char(' '), 0, 0);
        const QString rest = command.section(QLatin1Char(' '), 1);
        if (verb == QLatin1String("open"))
            return open();
        if (verb == QLatin1String("add"))
            return add(rest);
        if (verb == QLatin1String("exit"))
            return exit();
        if (verb == QLatin1String("quit")) {
            QCoreApplication::quit();
            return QStringLiteral("ok");
        }
        return QStringLiteral("error no command \"%1\"").arg(command);
    }

    // Gone before the program's end steps close what connections are left.
    void closeWindow() { m_window.reset(); }

private:
    QString open()
    {
        if (m_window)
            return QStringLiteral("error the window is open already");
        // As the launcher's Address Label button opens it.
        m_window = std::make_unique<Combine>(m_state);
        testing::control<QRadioButton>(m_window.get(), "Option3")->setChecked(true);
        testing::control<QLabel>(m_window.get(), "Label14")->setText(QStringLiteral("Address Label"));
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            return QStringLiteral("error the window did not come up");
        return listed();
    }

    QString add(const QString &name)
    {
        if (!m_window)
            return QStringLiteral("error no window is open");
        Combine &w = *m_window;
        const qsizetype asked = m_prompts.asked.size();
        auto *tools = testing::control<ui::ToolBars>(&w, "SSActiveToolBars1");
        QAction *tool = tools ? tools->tool(QStringLiteral("Add")) : nullptr;
        QWidget *button = tool ? tools->widgetForAction(tool) : nullptr;
        if (!button)
            return QStringLiteral("error no Add tool");
        QTest::mouseClick(button, Qt::LeftButton);
        if (testing::control<QPushButton>(&w, "SSCommand4")->isVisible()) {
            type(testing::control<QLineEdit>(&w, "DbcfName"), name);
            type(testing::control<QLineEdit>(&w, "Address1"), QStringLiteral("4 Wren Lane"));
            type(testing::control<QLineEdit>(&w, "Address2"), QStringLiteral("Brookfield"));
            type(testing::control<QLineEdit>(&w, "Telephone"), QStringLiteral("555-0199"));
            QTest::mouseClick(testing::control<QPushButton>(&w, "SSCommand4"), Qt::LeftButton);
        }
        QStringList said;
        for (qsizetype i = asked; i < m_prompts.asked.size(); ++i)
            said << m_prompts.asked.at(i).text;
        if (!said.isEmpty())
            return QStringLiteral("refused ") + said.join(QStringLiteral(" / ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (testing::control<QPushButton>(&w, "SSCommand4")->isVisible())
            return QStringLiteral("refused the entry is still open, with nothing said");
        return listed();
    }

    QString exit()
    {
        if (!m_window)
            return QStringLiteral("error no window is open");
        QTest::mouseClick(testing::control<QPushButton>(m_window.get(), "SSCommand5"), Qt::LeftButton);
        if (m_window->isVisible())
            return QStringLiteral("refused the window stayed open");
        // The launcher's window lives for its opening alone, its connection with it.
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return QStringLiteral("ok");
    }

    QString listed() const
    {
        QStringList names;
        for (int i = 0; i < testing::control<QListWidget>(m_window.get(), "List2")->count(); ++i)
            names << testing::control<QListWidget>(m_window.get(), "List2")->item(i)->text();
        return names.isEmpty() ? QStringLiteral("ok") : QStringLiteral("ok ") + names.join(QLatin1Char('|'));
    }

    static void type(QLineEdit *box, const QString &text)
    {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }

    testing::ScriptedPrompts &m_prompts;
    launcher::LabelMakerState m_state;
    std::unique_ptr<Combine> m_window;
};

void say(const QString &line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rivuzazo"));
    // The window closes and opens again in one run; only quit ends it.
    QApplication::setQuitOnLastWindowClosed(false);
    const QString programFolder = qEnvironmentVariable("OLVANE_HOME");
    const QString driveC = qEnvironmentVariable("OLVANE_DRIVE_C");
    if (programFolder.isEmpty() || driveC.isEmpty()) {
        std::fputs("labelMakerDriver: OLVANE_HOME and OLVANE_DRIVE_C name the program folder and drive C\n", stderr);
        return 2;
    }
    int code = 0;
    {
        testing::Doubles doubles(programFolder, driveC);
        Driver driver(doubles.prompts);
        QByteArray pending;
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
            char chunk[4096];
            const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR)
                return;
            if (n <= 0) {
                // The test has gone: end as on quit.
                input.setEnabled(false);
                QCoreApplication::quit();
                return;
            }
            pending.append(chunk, n);
            // A command may spin the event loop (a window coming up): no other is read
            // until it has answered.
            input.setEnabled(false);
            qsizetype end;
            while ((end = pending.indexOf('\n')) >= 0) {
                const QString command = QString::fromUtf8(pending.left(end)).trimmed();
                pending.remove(0, end + 1);
                if (!command.isEmpty())
                    say(driver.answer(command));
            }
            input.setEnabled(true);
        });
        code = app.exec();
        driver.closeWindow();
        platform::runProgramEndSteps();
    }
    return code;
}
