#pragma once

#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

class QGraphicsOpacityEffect;

namespace ondrel::ui {
class AnimationDriver;
}

namespace ondrel {

// Fades its child between two opacities, ease-in-out over `duration` (within the part
// [`intervalStart`, `intervalEnd`] of it). While hidden the child ignores the mouse (it may still
// be faintly seen). Every fade starts from the opacity reached, so a flip during a fade reverses
// from where it is. With `removeWhenHidden` the child is destroyed on hiding (nothing fades out)
// and built afresh on showing, fading in.
class OndrelAnimatedFadeVisibility : public QWidget
{
public:
    struct Params
    {
        bool visible = true;
        double hiddenOpacity = 0.0;
        double visibleOpacity = 1.0;
        std::chrono::milliseconds duration{300};
        double intervalStart = 0.0;
        double intervalEnd = 1.0;
        bool removeWhenHidden = false;
    };
    // Builds the child under the given parent.
    using Builder = std::function<QWidget*(QWidget* parent)>;

    OndrelAnimatedFadeVisibility(QWidget* parent, Params params, Builder child);
    ~OndrelAnimatedFadeVisibility() override;

    // The owner's new parameters: a fade starts when the shown state or an opacity changed.
    void setParams(Params params);
    void setVisibleParam(bool visible);
    const Params& params() const { return m_params; }

    double opacity() const;
    QWidget* child() const { return m_child; }
    // Made at the first fade only.
    bool hasDriver() const { return m_driver != nullptr; }

private:
    void animate(double start);
    void apply();
    void build();

    Params m_params;
    Builder m_builder;
    QWidget* m_content;
    QPointer<QWidget> m_child;
    QGraphicsOpacityEffect* m_effect = nullptr;
    std::unique_ptr<ui::AnimationDriver> m_driver;
    double m_from = 0.0;
    double m_to = 0.0;
    double m_begin = 0.0;
    double m_end = 1.0;
};

} // namespace ondrel
