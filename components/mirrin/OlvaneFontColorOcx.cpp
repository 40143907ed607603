#include "OlvaneFontColorOcx.h"

#include "Mirrin.h"
#include "font.h"

#include <QDialog>

namespace components::mirrin {

namespace {

Mirrin::ModalRunner &modalRunner()
{
    static Mirrin::ModalRunner runner;
    return runner;
}

}  // namespace

Mirrin::Mirrin(QWidget *parent)
    : QWidget(parent)
{
    // The control has no face of its own on its window; its pickers open as windows.
    hide();
}

void Mirrin::buildColorPicker()
{
    if (m_colorPicker)
        return;
    m_colorPicker = new control::Mirrin;
    m_pcolor = ui::rgbValue(m_colorPicker->pcolor(), palette());
    m_colorWindow = pickerWindow(m_colorPicker, QStringLiteral("Color"));
    connect(m_colorPicker, &control::Mirrin::ApplyColor, this, [this] {
        m_pcolor = ui::rgbValue(m_colorPicker->pcolor(), palette());
        m_updateColor = true;
    });
    connect(m_colorPicker, &control::Mirrin::Unload, m_colorWindow, &QDialog::accept);
}

void Mirrin::buildFontPicker()
{
    if (m_fontPicker)
        return;
    m_fontPicker = new control::font;
    m_fontWindow = pickerWindow(m_fontPicker, QStringLiteral("Font"));
    connect(m_fontPicker, &control::font::ApplyFont, this, [this] {
        m_font = fontOfPicker();
        m_updateFont = true;
    });
    connect(m_fontPicker, &control::font::Unload, m_fontWindow, &QDialog::accept);
    m_font = fontOfPicker();
}

quint32 Mirrin::pcolor() const
{
    // Before any showing, the colour is the one the picker starts with.
    const_cast<Mirrin *>(this)->buildColorPicker();
    return m_pcolor;
}

const Mirrin::ChosenFont &Mirrin::chosenFont() const
{
    const_cast<Mirrin *>(this)->buildFontPicker();
    return m_font;
}

Mirrin::ChosenFont Mirrin::fontOfPicker() const
{
    return {m_fontPicker->FontName(),   m_fontPicker->FontSize(),      m_fontPicker->FontBold(),
            m_fontPicker->FontItalic(), m_fontPicker->FontUnderline(), m_fontPicker->FontStrikeThru()};
}

QDialog *Mirrin::pickerWindow(QWidget *picker, const QString &title)
{
    // A window of its own that stays over the host's window and goes with the control.
    // The panel keeps its own fixed size, which leaves an empty margin round what it
    // shows: the window holds what the panel shows and no more.
    auto *window = new QDialog(this);
    window->setWindowTitle(title);
    picker->setParent(window);
    const QRect face = picker->childrenRect();
    picker->move(-face.topLeft());
    window->setFixedSize(face.size());
    return window;
}

void Mirrin::setModalRunner(ModalRunner runner)
{
    modalRunner() = std::move(runner);
}

void Mirrin::run(QDialog &window)
{
    if (modalRunner())
        modalRunner()(window);
    else
        window.exec();
    window.hide();
}

void Mirrin::ShowMirrin()
{
    buildColorPicker();
    if (m_colorWindow->isVisible())
        return;
    m_updateColor = false;
    run(*m_colorWindow);
    if (m_updateColor)
        emit ApplyColor();
}

void Mirrin::ShowFontPicker()
{
    buildFontPicker();
    if (m_fontWindow->isVisible())
        return;
    m_updateFont = false;
    run(*m_fontWindow);
    if (m_updateFont)
        emit ApplyFont();
}

}  // namespace components::mirrin
