#pragma once

#include <QSizeF>
#include <QWidget>
#include <functional>

namespace ondrel {

// Hands its laid-out size to a builder: the zero size at once, then after each frame in which
// the size is different from the one handed last (an equal size is not handed again). The
// builder keeps the content in step with the size (an overlay as large as the child).
class ChildSizeNotifier : public QWidget
{
public:
    using Builder = std::function<void(QSizeF size, QWidget* child)>;

    // `child` (may be null) is hosted and handed to the builder unchanged.
    ChildSizeNotifier(QWidget* parent, Builder builder, QWidget* child = nullptr);

    // The size the builder was handed last.
    QSizeF notifiedSize() const { return m_size; }
    // Measures again after the next frame (the content changed without a resize).
    void rebuild();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void store(QSizeF size);

    Builder m_builder;
    QWidget* m_child;
    QSizeF m_size{0, 0};
    bool m_measurePending = false;
};

} // namespace ondrel
