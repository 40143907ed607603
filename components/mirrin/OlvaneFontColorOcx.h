#pragma once

#include <QWidget>
#include <functional>

class QDialog;

namespace components::mirrin::control {
class Mirrin;
class font;
}

namespace components::mirrin {

// The family's colour and font control that windows place (hidden) for their colour
// and font commands. Each command shows a picker, which returns once the user has
// closed it, then reads whether something was chosen and, if so, what:
//
//     Mirrin1->ShowMirrin();
//     if (Mirrin1->UpdateColor()) apply(Mirrin1->pcolor());
//
// The chosen values stay until a later choice. ColorTarget is the host's note of what
// the next colour is for; the control keeps it and never reads it.
class Mirrin : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool UpdateColor READ UpdateColor)
    Q_PROPERTY(quint32 pcolor READ pcolor)
    Q_PROPERTY(QString ColorTarget READ ColorTarget WRITE setColorTarget)
    Q_PROPERTY(bool UpdateFont READ UpdateFont)
    Q_PROPERTY(QString FontName READ FontName)
    Q_PROPERTY(int FontSize READ FontSize)
    Q_PROPERTY(bool FontBold READ FontBold)
    Q_PROPERTY(bool FontItalic READ FontItalic)
    Q_PROPERTY(bool FontUnderline READ FontUnderline)
    Q_PROPERTY(bool FontStrikethru READ FontStrikethru)
public:
    explicit Mirrin(QWidget *parent = nullptr);

    // Shows the colour picker; returns when the user has closed it.
    Q_INVOKABLE void ShowMirrin();
    // True when the last colour picker was closed with a colour chosen.
    bool UpdateColor() const { return m_updateColor; }
    // The chosen colour as red + 256 green + 65536 blue (system colours resolved).
    quint32 pcolor() const;

    QString ColorTarget() const { return m_colorTarget; }
    void setColorTarget(const QString &target) { m_colorTarget = target; }

    // Shows the font picker; returns when the user has closed it.
    Q_INVOKABLE void ShowFontPicker();
    // True when the last font picker was closed with a font chosen.
    bool UpdateFont() const { return m_updateFont; }
    QString FontName() const { return chosenFont().name; }
    int FontSize() const { return chosenFont().size; }
    bool FontBold() const { return chosenFont().bold; }
    bool FontItalic() const { return chosenFont().italic; }
    bool FontUnderline() const { return chosenFont().underline; }
    bool FontStrikethru() const { return chosenFont().strikethru; }

    // How a picker's window runs: by default it is shown modally and waited for.
    // A test puts a runner of its own that plays the user's part on the window.
    using ModalRunner = std::function<void(QDialog &)>;
    static void setModalRunner(ModalRunner runner);

signals:
    // A colour or font was chosen; raised before the show call returns.
    void ApplyColor();
    void ApplyFont();

private:
    struct ChosenFont {
        QString name;
        int size = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strikethru = false;
    };

    // Each picker is built when it is first shown or read: most windows that place the
    // control never open it, and building both took a quarter of such a window's start.
    void buildColorPicker();
    void buildFontPicker();
    const ChosenFont &chosenFont() const;
    QDialog *pickerWindow(QWidget *picker, const QString &title);
    ChosenFont fontOfPicker() const;
    static void run(QDialog &window);

    control::Mirrin *m_colorPicker = nullptr;
    control::font *m_fontPicker = nullptr;
    QDialog *m_colorWindow = nullptr;
    QDialog *m_fontWindow = nullptr;
    bool m_updateColor = false;
    bool m_updateFont = false;
    quint32 m_pcolor = 0;
    ChosenFont m_font;
    QString m_colorTarget;
};

}  // namespace components::mirrin
