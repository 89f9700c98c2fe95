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

// Shows and hides a child by collapsing it to nothing along `axis` and fading it, in two phases:
// showing grows it over the first half and fades it in over the second; hiding fades it out, then
// shrinks it. Once closed the child is destroyed (a closed piece costs no layout or paint) and it
// is built afresh when shown. A show waits for the end of the next frame so the child is laid out
// before it grows; a newer request meanwhile drops it (the generation counter).
class OndrelAnimatedCollapseVisibility : public QWidget
{
public:
    struct Params
    {
        bool visible = true;
        Qt::Orientation axis = Qt::Vertical;
        std::chrono::milliseconds duration{300};
        bool hideInstantly = false;
        bool showInstantly = false;
        Qt::Alignment alignment = Qt::AlignCenter;
        bool fadeOnly = false;
    };
    using Builder = std::function<QWidget*(QWidget* parent)>;

    OndrelAnimatedCollapseVisibility(QWidget* parent, Params params, Builder child);
    ~OndrelAnimatedCollapseVisibility() override;

    void setParams(Params params);
    void setVisibleParam(bool visible);
    const Params& params() const { return m_params; }

    bool isMounted() const { return m_mounted; }
    QWidget* child() const { return m_child; }
    double opacity() const;
    double sizeFactor() const;
    // Runs of the driver started (a dropped show starts none).
    int runs() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Tween
    {
        double from = 0.0;
        double to = 0.0;
        double begin = 0.0;
        double end = 1.0;
    };
    void animate();
    void cancelAnimation();
    void settleClosed();
    void mount();
    void setConstant(double value);
    void apply();
    void place();
    double valueOf(const Tween& tween) const;

    Params m_params;
    Builder m_builder;
    QWidget* m_holder;
    QPointer<QWidget> m_child;
    QGraphicsOpacityEffect* m_effect = nullptr;
    std::unique_ptr<ui::AnimationDriver> m_driver;
    Tween m_opacity;
    Tween m_size;
    bool m_mounted = false;
    quint64 m_generation = 0;
};

// The second kind: size and opacity run at once on two drivers, the opacity closing three times
// faster than it opens; it grows open also when first shown, always vertically and centred, and
// settles closed only when both stand at 0. The space it takes is the child's height times the
// square of the size factor; the part shown is the height times the factor, centred on it.
class OndrelAnimatedCollapseVisibility2 : public QWidget
{
public:
    using Builder = std::function<QWidget*(QWidget* parent)>;

    OndrelAnimatedCollapseVisibility2(
        QWidget* parent, bool visible, Builder child,
        std::chrono::milliseconds duration = std::chrono::milliseconds(300));
    ~OndrelAnimatedCollapseVisibility2() override;

    void setVisibleParam(bool visible);
    bool isMounted() const { return m_mounted; }
    QWidget* child() const { return m_child; }
    double opacity() const;
    double sizeFactor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void animateOpen();
    void animateClose();
    void onStatus();
    void apply();
    void place();

    bool m_visible;
    Builder m_builder;
    QWidget* m_clip;
    QWidget* m_holder;
    QPointer<QWidget> m_child;
    QGraphicsOpacityEffect* m_effect = nullptr;
    std::unique_ptr<ui::AnimationDriver> m_sizeController;
    std::unique_ptr<ui::AnimationDriver> m_opacityController;
    bool m_mounted = false;
};

} // namespace ondrel
