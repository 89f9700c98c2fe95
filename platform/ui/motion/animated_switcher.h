#pragma once

#include <QColor>
#include <QMarginsF>
#include <QPointer>
#include <QSizeF>
#include <QVariant>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace ondrel::ui {

class AnimationDriver;

// Shows one child and cross-fades to a new one when the child's key changes: the old child fades
// out while the new fades in over `duration`, then the old is destroyed. An equal key keeps the
// child as it is.
class AnimatedSwitcher : public QWidget
{
public:
    using Builder = std::function<QWidget*(QWidget* parent)>;

    explicit AnimatedSwitcher(QWidget* parent,
                              std::chrono::milliseconds duration = std::chrono::milliseconds(300));
    ~AnimatedSwitcher() override;

    void switchTo(const QVariant& key, const Builder& build);
    QWidget* current() const { return m_current; }
    QWidget* leaving() const { return m_leaving; }
    QVariant key() const { return m_key; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void apply();

    std::chrono::milliseconds m_duration;
    QVariant m_key;
    bool m_hasKey = false;
    QPointer<QWidget> m_current;
    QPointer<QWidget> m_leaving;
    std::unique_ptr<AnimationDriver> m_driver;
};

// A box whose colour, corner radius, padding and fixed size move to new values over `duration`
// instead of jumping: it paints its background and lays its one child out inside the padding.
class AnimatedBox : public QWidget
{
public:
    struct Style
    {
        QColor color = Qt::transparent;
        double radius = 0.0;
        QMarginsF padding = {};
        std::optional<QSizeF> size = {};

        bool operator==(const Style&) const = default;
    };

    AnimatedBox(QWidget* parent, Style style,
                std::chrono::milliseconds duration = std::chrono::milliseconds(300));
    ~AnimatedBox() override;

    void setChild(QWidget* child);
    // Animates from what is shown now to `style` (a zero duration jumps).
    void setStyle(Style style);
    Style shown() const;
    const Style& target() const { return m_to; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void apply();

    Style m_from;
    Style m_to;
    std::chrono::milliseconds m_duration;
    QPointer<QWidget> m_child;
    std::unique_ptr<AnimationDriver> m_driver;
};

} // namespace ondrel::ui
