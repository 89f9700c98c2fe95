#pragma once

#include <QColor>
#include <QPointF>

namespace ondrel::ui {

// A shadow as the theme describes it: colour, offset, blur radius and spread, in logical pixels.
struct BoxShadow
{
    QColor color = {};
    QPointF offset = {};
    double blurRadius = 0.0;
    double spreadRadius = 0.0;

    bool operator==(const BoxShadow&) const = default;
};

} // namespace ondrel::ui
