#pragma once

#include <QString>
#include <optional>

namespace ondrel {

// What kind of notice shows under the recorder (index 6 is unassigned).
enum class RecordingAudioInfoType {
    interrupted = 0,
    messageDiscarded = 1,
    noPermission = 2,
    failedAccessingMic = 3,
    audioServiceFailed = 4,
    noAudioFromMic = 5,
    inputSilent = 7,
    routeUnstable = 8,
    inputUnavailable = 9,
    inputLost = 10,
    recorderStopped = 11,
};

// The one notice under the recorder, its texts translated when it is built. Several kinds share
// a type (`unknown`, `failedAccessingMic` and `failedCreatingPendingMessage`; `noAudioFromMic`
// and `noVoiceFromMic`): code that must tell them apart compares whole values.
struct RecordingAudioInfo
{
    QString title = {};
    // Empty for a one-line notice.
    QString description = {};
    // The error colour; else the warning colour.
    bool isErrorTone = true;
    RecordingAudioInfoType type = RecordingAudioInfoType::failedAccessingMic;

    bool operator==(const RecordingAudioInfo&) const = default;

    static RecordingAudioInfo unknown();
    static RecordingAudioInfo failedAccessingMic();
    static RecordingAudioInfo noPermission();
    static RecordingAudioInfo failedCreatingPendingMessage();
    static RecordingAudioInfo noAudioFromMic();
    static RecordingAudioInfo noVoiceFromMic();
    static RecordingAudioInfo recorderStopped();
    static RecordingAudioInfo interrupted();
    static RecordingAudioInfo audioServiceFailed();
    static RecordingAudioInfo messageDiscarded();
    // The input device's name takes the place of "@device" ("this input" when unknown).
    static RecordingAudioInfo inputSilent(const std::optional<QString>& device);
    static RecordingAudioInfo inputUnavailable(const std::optional<QString>& device);
    static RecordingAudioInfo inputLost(const std::optional<QString>& device);
    static RecordingAudioInfo routeUnstable(const std::optional<QString>& device);
};

} // namespace ondrel
