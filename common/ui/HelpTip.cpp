#include "HelpTip.h"

#include "common/db/Recordset.h"

#include <QEvent>
#include <QStringList>
#include <QWidget>

namespace ui {

namespace {

// A tool tip of plain text shows one line as long as its text: it is broken at blanks
// into lines of about a sentence each, its own line breaks kept.
QString wrapped(const QString &text)
{
    constexpr int kLine = 72;
    QStringList out;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString &word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (!line.isEmpty() && line.size() + 1 + word.size() > kLine) {
                out << line;
                line.clear();
            }
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        }
        out << line;
    }
    return out.join(QLatin1Char('\n'));
}

}  // namespace

QString helpTipText(const db::DatabasePtr &database, const QString &code)
{
    if (!database)
        return QString();
    const auto row = db::firstRow(database->sql(), QStringLiteral("Select * from ov_tooltip where Code=?"), {code});
    return row ? wrapped(db::fieldText(*row, QStringLiteral("Tooltip"))) : QString();
}

namespace {

class HelpTipFilter : public QObject {
public:
    HelpTipFilter(QWidget *button, QString code, std::function<db::DatabasePtr()> connection,
                  std::function<void(const db::DatabasePtr &)> onOpen)
        : QObject(button)
        , m_code(std::move(code))
        , m_connection(std::move(connection))
        , m_onOpen(std::move(onOpen))
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Enter) {
            const db::DatabasePtr database = connection();
            if (m_onOpen)
                m_onOpen(database);
            const QString tip = helpTipText(database, m_code);
            if (!tip.isEmpty())
                static_cast<QWidget *>(watched)->setToolTip(tip);
        }
        return false;
    }

private:
    db::DatabasePtr connection()
    {
        if (m_connection)
            return m_connection();
        // Opened once and kept, so that a hover is no reason to open the file again; a
        // writable one is asked for again, which hands out the program's shared
        // connection as it is (a new one only where the file was put back by a repair,
        // or closed). A file that can only be read, or not at all, is not tried again.
        const bool stale = m_kept && !m_kept->sql().isOpen();
        if (!m_opened || stale || (m_kept && !m_kept->isReadOnly())) {
            m_opened = true;
            m_kept = db::openUserDatabaseOrReadOnly();
        }
        return m_kept;
    }

    QString m_code;
    std::function<db::DatabasePtr()> m_connection;
    std::function<void(const db::DatabasePtr &)> m_onOpen;
    db::DatabasePtr m_kept;
    bool m_opened = false;
};

}  // namespace

void attachHelpTip(QWidget *button, const QString &code, std::function<void(const db::DatabasePtr &)> onOpen)
{
    button->installEventFilter(new HelpTipFilter(button, code, {}, std::move(onOpen)));
}

void attachHelpTip(QWidget *button, const QString &code, std::function<db::DatabasePtr()> connection)
{
    button->installEventFilter(new HelpTipFilter(button, code, std::move(connection), {}));
}

}  // namespace ui
