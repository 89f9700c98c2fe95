#pragma once

#include "platform/async/stream.h"

namespace ondrel {

// A stream that gives each listener `value` and then completes.
template <typename T> Stream<T> justStream(T value)
{
    BehaviorSubject<T> subject(std::move(value));
    subject.close();
    return subject.stream();
}

} // namespace ondrel
