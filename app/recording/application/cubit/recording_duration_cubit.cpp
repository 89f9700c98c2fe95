#include "app/recording/application/cubit/recording_duration_cubit.h"

namespace ondrel {

RecordingDurationCubit::RecordingDurationCubit(RecordingDurationTracker& tracker)
    : OndrelCubit(RecordingDurationState{})
{
    safeSubscribe(tracker.stream().listen(
        [this](std::optional<std::chrono::microseconds> duration) { onDuration(duration); }));
}

void RecordingDurationCubit::onDuration(std::optional<std::chrono::microseconds> duration)
{
    using std::chrono::duration_cast;
    using std::chrono::seconds;
    if (!duration) {
        if (state().duration) {
            emitState(RecordingDurationState{});
        }
        return;
    }
    const std::optional<std::chrono::microseconds>& current = state().duration;
    if (current && duration_cast<seconds>(*current) == duration_cast<seconds>(*duration)) {
        return;
    }
    emitState(RecordingDurationState{.duration = duration});
}

} // namespace ondrel
