#pragma once

#include "platform/async/stream.h"

#include <QMarginsF>
#include <QSizeF>

class QWidget;

namespace ondrel::ui {

// What a widget knows of its window: the logical size, the pixel ratio, the text scale (1 on the
// desktop) and the insets that keep content clear of system areas (none on the desktop, but a
// subtree may set its own).
struct WindowMetricsData
{
    QSizeF size = {};
    double devicePixelRatio = 1.0;
    double textScale = 1.0;
    QMarginsF padding = {};
    QMarginsF viewInsets = {};

    bool operator==(const WindowMetricsData&) const = default;
};

class WindowMetrics
{
public:
    // The metrics of `from`'s top-level window, with the insets of the nearest override.
    static WindowMetricsData of(const QWidget* from);
    // Insets for `at` and everything below it.
    static void overrideInsets(QWidget* at, QMarginsF padding, QMarginsF viewInsets = {});
    // The window's metrics first, then after each resize or screen change of the window.
    static Stream<WindowMetricsData> watch(const QWidget* from);
};

} // namespace ondrel::ui
