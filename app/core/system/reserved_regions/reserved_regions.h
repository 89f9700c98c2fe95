#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <ranges>

namespace ondrel {

// The kind of a screen region the platform keeps for itself; only occlusions take part in the
// layout of the side status strip and the top status corner.
enum class ReservedRegionKind { occlusion, other };

struct ReservedRegion
{
    ReservedRegionKind kind = ReservedRegionKind::occlusion;
    QRectF rect = {};
    bool active = false;

    bool operator==(const ReservedRegion&) const = default;
};

// The system's own slots at the screen's edges: the status slot, the slots for a strip on the
// left and on the right, and the one at the bottom.
struct SystemBars
{
    std::optional<QRectF> status = {};
    std::optional<QRectF> left = {};
    std::optional<QRectF> bottom = {};
    std::optional<QRectF> right = {};

    bool operator==(const SystemBars&) const = default;
};

// The screen regions the platform reserves, for the screen size they were computed for. On
// Windows none are ever produced.
struct ReservedRegions
{
    QSizeF size = {0, 0};
    QList<ReservedRegion> regions = {};
    SystemBars systemBars = {};

    // The active occlusions, in list order: a view filtered as it is read.
    auto active() const
    {
        return regions | std::views::filter([](const ReservedRegion& region) {
                   return region.kind == ReservedRegionKind::occlusion && region.active;
               });
    }
    // Whether these regions were computed for `screen`: less than one logical pixel apart in
    // both directions (a difference that is not a number is not).
    bool isFor(const QSizeF& screen) const;

    bool operator==(const ReservedRegions&) const = default;
};

} // namespace ondrel
