#pragma once

#include <algorithm>

namespace ondrel::ui {

// `v` kept between `lo` and `hi` as max(lo, min(v, hi)). Unlike std::clamp it is defined when the
// bounds cross (a window narrower than the widths it must hold): `lo` wins. A NaN `v` gives `lo`
// as well; a caller whose rule says otherwise tests for NaN first.
template <typename T> constexpr T clampLoHi(T v, T lo, T hi)
{
    return std::max(lo, std::min(v, hi));
}

} // namespace ondrel::ui
