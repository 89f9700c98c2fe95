#pragma once

#include "domain/core/ondrel_error.h"

#include <concepts>
#include <expected>
#include <optional>
#include <type_traits>

namespace ondrel {

// Either a value or the failure that prevented it.
template <class T> using Result = std::expected<T, OndrelError>;

// An operation without a result: empty on success, the failure otherwise.
using VoidResult = std::optional<OndrelError>;

// Either an answer or the cause of the failure that stopped it, before anyone has made an error
// value of that failure: what the HTTP chain's members, the facade's start gate and the remote
// sources hand on. The layer that owns the mapping (network_failure_mapping.h) turns the cause
// into an `OndrelError`.
template <class T> using CauseResult = std::expected<T, CausePtr>;

inline std::unexpected<OndrelError> failure(OndrelError error)
{
    return std::unexpected<OndrelError>(std::move(error));
}

template <class R>
concept IsResult = requires
{
    typename R::value_type;
    typename R::error_type;
}
&&std::same_as<R, Result<typename R::value_type>>;

// Runs `fn` and turns anything it throws into the unknown failure, the catch-all every repository
// and data source wraps around its work so no exception leaves the module. `fn` returns a plain
// value, a Result<T> or nothing.
template <class F> auto runCatching(F&& fn)
{
    using R = std::invoke_result_t<F>;
    if constexpr (std::is_void_v<R>) {
        try {
            std::forward<F>(fn)();
            return VoidResult{};
        } catch (...) {
            return VoidResult{OndrelError::fromCurrentException()};
        }
    } else if constexpr (IsResult<R>) {
        try {
            return R(std::forward<F>(fn)());
        } catch (...) {
            return R(failure(OndrelError::fromCurrentException()));
        }
    } else {
        try {
            return Result<R>(std::forward<F>(fn)());
        } catch (...) {
            return Result<R>(failure(OndrelError::fromCurrentException()));
        }
    }
}

} // namespace ondrel
