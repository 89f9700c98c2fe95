#pragma once

#include "app/recording/application/recording_duration_tracker.h"
#include "domain/core/ondrel_cubit.h"

namespace ondrel {

// The duration the recording screens show.
struct RecordingDurationState
{
    std::optional<std::chrono::microseconds> duration = {};

    bool operator==(const RecordingDurationState&) const = default;
    QString formatted() const { return formatRecordingDuration(duration); }
};

// Publishes the tracker's duration once per whole second, and the initial state when the
// tracker is reset.
class RecordingDurationCubit final : public OndrelCubit<RecordingDurationState>
{
public:
    explicit RecordingDurationCubit(RecordingDurationTracker& tracker);

private:
    void onDuration(std::optional<std::chrono::microseconds> duration);
};

} // namespace ondrel
