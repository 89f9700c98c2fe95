#include "app/core/system/reserved_regions/reserved_regions.h"

#include <cmath>

namespace ondrel {

bool ReservedRegions::isFor(const QSizeF& screen) const
{
    // NaN compares false, so a difference that is not a number gives false.
    return std::abs(size.width() - screen.width()) < 1.0 &&
           std::abs(size.height() - screen.height()) < 1.0;
}

} // namespace ondrel
