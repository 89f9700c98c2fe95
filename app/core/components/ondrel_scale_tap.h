#pragma once

#include <QColor>
#include <QMargins>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace ondrel::ui {
class AnimationDriver;
class ScaleEffect;
class TapRecognizer;
} // namespace ondrel::ui

namespace ondrel {

class OndrelAnimatedFadeVisibility;

// The application-wide press lock: only one piece shows a press at a time.
struct OndrelScaleTapInfo
{
    bool pressed = false;
    // The piece that took the lock; when it is hidden or destroyed before its release, the lock
    // goes with it (else the next press anywhere would show nothing).
    const void* holder = nullptr;

    static OndrelScaleTapInfo& defaultInfo();
};

// The press feedback of every tappable piece: while pressed it shrinks to `minScale` along the
// spring and moves its background to the press colour; released, it springs back. Each animation
// starts from the scale and colour shown at that moment. It owns the disabled look (half opacity,
// no input to the content), the hand cursor, and the light haptic tick and click sound of taps
// and long presses (through the scope's Feedback). A long press works while disabled.
class OndrelScaleTap : public QWidget
{
public:
    enum class Shape { rectangle, circle };
    struct Border
    {
        QColor color = {};
        double width = 1.0;
    };
    struct Params
    {
        std::function<void()> onPressed = {};
        std::function<void()> onLongPress = {};
        std::optional<std::chrono::milliseconds> duration = {};
        QPointF alignment{0.5, 0.5};
        std::optional<double> minScale = {};
        std::optional<double> borderRadius = {};
        Shape shape = Shape::rectangle;
        std::optional<QColor> color = {};
        std::optional<int> width = {};
        std::optional<int> height = {};
        QMargins margin = {};
        std::optional<Border> border = {};
        QMargins padding = {};
        std::optional<QColor> pressedColor = {};
        bool enabled = true;
    };
    using Builder = std::function<QWidget*(QWidget* parent)>;

    OndrelScaleTap(QWidget* parent, Params params, Builder child);
    ~OndrelScaleTap() override;

    void setParams(Params params);
    const Params& params() const { return m_params; }

    // What it shows now.
    double scale() const;
    QColor currentColor() const;
    double contentOpacity() const;
    QWidget* child() const { return m_child; }
    // Made at the first animation only.
    bool hasDriver() const { return m_driver != nullptr; }
    bool holdsPressLock() const;

    // The rest colour of a parameter set: `color` unless it is transparent, else the press hue at
    // alpha 0 (so a press fades that hue in rather than passing through grey), else transparent.
    static QColor colorOf(const Params& params);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    class Box;
    bool shouldAnimate() const;
    QColor pressedColorNow() const;
    void anim(QColor target, std::chrono::milliseconds duration, double targetScale,
              std::optional<QColor> idleColor = std::nullopt);
    void onTapDown();
    void onTapUp();
    void runAction(const std::function<void()>& action);
    void releaseLockIfHeld();
    void apply();
    void applyParams();

    Params m_params;
    std::unique_ptr<ui::TapRecognizer> m_taps;
    QWidget* m_scaled;
    OndrelAnimatedFadeVisibility* m_fade;
    QPointer<Box> m_box;
    QPointer<QWidget> m_child;
    QPointer<ui::ScaleEffect> m_effect;
    std::unique_ptr<ui::AnimationDriver> m_driver;
    bool m_hasTween = false;
    double m_scaleFrom = 1.0;
    double m_scaleTo = 1.0;
    QColor m_colorFrom;
    QColor m_colorTo;
};

// The older press wrapper of a few screens: it follows raw contact (any press shrinks it to 0.95
// and dims it to 0.9, any release or cancel brings it back, a drag that starts on it included),
// and a tap plays the click sound and runs `onPressed`. No long press, no disabled state.
class ScaleTap : public QWidget
{
public:
    using Builder = std::function<QWidget*(QWidget* parent)>;
    ScaleTap(QWidget* parent, std::function<void()> onPressed, Builder child);
    ~ScaleTap() override;

    double scale() const;
    double opacity() const;

private:
    class Contact;
    void animateTo(double scale, double opacity);
    void apply();

    std::function<void()> m_onPressed;
    std::unique_ptr<ui::TapRecognizer> m_taps;
    std::unique_ptr<Contact> m_contact;
    QWidget* m_content;
    QPointer<ui::ScaleEffect> m_effect;
    std::unique_ptr<ui::AnimationDriver> m_driver;
    double m_scaleFrom = 1.0;
    double m_scaleTo = 1.0;
    double m_opacityFrom = 1.0;
    double m_opacityTo = 1.0;
};

} // namespace ondrel
