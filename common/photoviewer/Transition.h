#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace photoviewer {

// The viewing area that changes from one picture to the next with an animated effect.
// A transition puts the new picture in place at once (placeNewContent) and then lets
// the old look give way to it over its duration.
class Transition : public QWidget {
    Q_OBJECT
public:
    // The effects: a cross-fade for single steps, a wipe from the left for the slide
    // show and an iris opening from the centre as its alternative.
    static constexpr int kStepEffect = 32;
    static constexpr int kShowEffect = 0;
    static constexpr int kAlternativeEffect = 31;

    explicit Transition(QWidget *parent = nullptr);
    ~Transition() override;

    // A transition that still runs is finished first.
    void run(int effect, int durationMs);
    // Ends a running transition at once, the new picture in full view.
    void finish();
    bool isRunning() const;
    int lastEffect() const { return m_effect; }
    int lastDuration() const { return m_duration; }

signals:
    // The window puts the new content in place here.
    void placeNewContent();

private:
    class Overlay;
    Overlay *m_overlay;
    QVariantAnimation *m_animation;
    int m_effect = kStepEffect;
    int m_duration = 0;
};

}  // namespace photoviewer
