#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;
class QPrinter;

namespace platform {

// Message boxes, input boxes and the common dialogs.
class Prompts {
public:
    enum class Icon { None, Information, Exclamation, Critical, Question };
    // SaveDiscardCancel: the question of unsaved work, answered Yes (Save), No (Discard)
    // or Cancel.
    enum class Buttons { OK, OKCancel, YesNo, YesNoCancel, SaveDiscardCancel, RetryCancel, AbortRetryIgnore };
    enum class Answer { OK, Cancel, Yes, No, Retry, Abort, Ignore };

    struct Message {
        QString text;
        QString title;  // empty: the program's title
        Icon icon = Icon::None;
        Buttons buttons = Buttons::OK;
        int defaultButton = 0;  // 0 the first button, 1 the second...
    };

    virtual ~Prompts() = default;

    virtual Answer message(const Message &m) = 0;
    // An input box; nothing when cancelled.
    virtual std::optional<QString> inputText(const QString &prompt, const QString &title,
                                             const QString &defaultText) = 0;
    // A choice among items; the index chosen, nothing when cancelled.
    virtual std::optional<int> chooseItem(const QString &prompt, const QString &title, const QStringList &items) = 0;
    // The open and save dialogs start at folder; nothing when cancelled. The save dialog
    // does not ask about replacing a file: its caller does. Where the filter offers
    // several types, selectedFilter comes in as the one to start with and goes out as
    // the one chosen.
    virtual std::optional<QString> openFile(const QString &title, const QString &folder,
                                            const QString &filter) = 0;
    virtual std::optional<QString> saveFile(const QString &title, const QString &path, const QString &filter,
                                            QString *selectedFilter = nullptr) = 0;
    virtual std::optional<QString> chooseFolder(const QString &title, const QString &folder) = 0;
    virtual std::optional<QColor> chooseColor(const QColor &initial) = 0;
    virtual std::optional<QFont> chooseFont(const QFont &initial) = 0;
    // The print dialog on printer; false when cancelled.
    virtual bool choosePrinter(QPrinter &printer) = 0;

    // The usual one-line forms.
    void inform(const QString &text, const QString &title = QString(), Icon icon = Icon::Information)
    {
        message({text, title, icon, Buttons::OK, 0});
    }
    bool askYesNo(const QString &text, const QString &title = QString(), Icon icon = Icon::Question,
                  int defaultButton = 0)
    {
        return message({text, title, icon, Buttons::YesNo, defaultButton}) == Answer::Yes;
    }
};

// The running program's title, which the boxes that give none of their own carry; set
// once where the program starts. Until then they carry the application's name.
void setProgramTitle(const QString &title);

class RealPrompts : public Prompts {
public:
    Answer message(const Message &m) override;
    std::optional<QString> inputText(const QString &prompt, const QString &title,
                                     const QString &defaultText) override;
    std::optional<int> chooseItem(const QString &prompt, const QString &title, const QStringList &items) override;
    std::optional<QString> openFile(const QString &title, const QString &folder, const QString &filter) override;
    std::optional<QString> saveFile(const QString &title, const QString &path, const QString &filter,
                                    QString *selectedFilter = nullptr) override;
    std::optional<QString> chooseFolder(const QString &title, const QString &folder) override;
    std::optional<QColor> chooseColor(const QColor &initial) override;
    std::optional<QFont> chooseFont(const QFont &initial) override;
    bool choosePrinter(QPrinter &printer) override;
};

}  // namespace platform
