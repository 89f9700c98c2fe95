#pragma once

#include "domain/core/result.h"

namespace ondrel::detail {

// Ends an updates sync run from deep inside it when a store or a repository fails: the run
// answers terminal with the error. Never leaves the run.
struct UpdatesSyncAbort
{
    OndrelError error;
};

inline void orAbort(const VoidResult& failed)
{
    if (failed) {
        throw UpdatesSyncAbort{*failed};
    }
}

template <class T> T valueOrAbort(Result<T> result)
{
    if (!result) {
        throw UpdatesSyncAbort{result.error()};
    }
    return std::move(*result);
}

// The failure of a feed that cannot be paged on: apiError, "Api error.", code 0.
inline OndrelError pagingFailure()
{
    return OndrelError{.message = QString::fromLatin1(OndrelError::kApiErrorMessage),
                       .type = OndrelErrorType::apiError,
                       .code = 0};
}

} // namespace ondrel::detail
