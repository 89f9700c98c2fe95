#pragma once

#include "platform/async/stream.h"

#include <QString>
#include <chrono>
#include <optional>

namespace ondrel {

// The latest recorder duration of the running take, absent between takes.
class RecordingDurationTracker
{
public:
    std::optional<std::chrono::microseconds> latest() const { return m_duration.value(); }
    void update(std::chrono::microseconds duration) { m_duration.add(duration); }
    // Publishes absent, unless it already is.
    void reset()
    {
        if (m_duration.value()) {
            m_duration.add(std::nullopt);
        }
    }
    // The current value first, then each change.
    Stream<std::optional<std::chrono::microseconds>> stream() const { return m_duration.stream(); }

private:
    BehaviorSubject<std::optional<std::chrono::microseconds>> m_duration{std::nullopt};
};

// "mm:ss" (minutes padded to at least two digits: 100 minutes are "100:00"); "--:--" for none.
QString formatRecordingDuration(std::optional<std::chrono::microseconds> duration);

} // namespace ondrel
