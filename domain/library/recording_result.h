#pragma once

#include "domain/core/enum_table.h"

#include <QString>
#include <chrono>
#include <memory>
#include <optional>

namespace ondrel {

// The common kind of the events of the recorder's capture stream; the recorder defines the
// events themselves.
struct RecordingResults
{
    virtual ~RecordingResults() = default;
};

// The recorder's note of the people who were not notified of a sent take; the recording
// controller defines it.
struct SMSNotification;

// The outcome of finishing a take.
struct RecordingResult
{
    std::optional<QString> workspaceId = {};
    // Client id of the pending message the take was recorded into.
    std::optional<QString> messageId = {};
    std::chrono::microseconds duration{0};
    // Where to go after sending; the message id is added as the query parameter "mid".
    std::optional<QString> redirectUrl = {};
    std::shared_ptr<const SMSNotification> smsNotification = {};
    // The take carried no audio and its message was deleted.
    bool discardedAsSilent = false;
    // The request to finish the take was ignored.
    bool completionIgnored = false;
};

// The outcome of starting or resuming a take.
enum class RecordingManagerError {
    none,
    noAudioSession,
    otherAppUsingMic,
    unknown,
    discarded,
    recorderBusy
};
inline constexpr EnumTable<RecordingManagerError, 6> kRecordingManagerErrorNames{{
    {RecordingManagerError::none, "none"},
    {RecordingManagerError::noAudioSession, "noAudioSession"},
    {RecordingManagerError::otherAppUsingMic, "otherAppUsingMic"},
    {RecordingManagerError::unknown, "unknown"},
    {RecordingManagerError::discarded, "discarded"},
    {RecordingManagerError::recorderBusy, "recorderBusy"},
}};

enum class AudioSessionEventType { setActive };
inline constexpr EnumTable<AudioSessionEventType, 1> kAudioSessionEventTypeNames{{
    {AudioSessionEventType::setActive, "setActive"},
}};

} // namespace ondrel
