#include "app/recording/application/cubit/recording_audio_info.h"

#include "domain/core/string_extensions.h"

namespace ondrel {

namespace {

RecordingAudioInfo notice(const char* key, RecordingAudioInfoType type, bool isErrorTone = true,
                          const char* descriptionKey = nullptr)
{
    const QString title = QString::fromLatin1(key);
    const QString description = descriptionKey ? QString::fromLatin1(descriptionKey)
                                               : title + QStringLiteral("_description");
    return RecordingAudioInfo{.title = tr(title),
                              .description = tr(description),
                              .isErrorTone = isErrorTone,
                              .type = type};
}

RecordingAudioInfo deviceNotice(const char* key, RecordingAudioInfoType type,
                                const std::optional<QString>& device)
{
    RecordingAudioInfo info = notice(key, type);
    const QString name = device && !device->isEmpty() ? *device : tr(QStringLiteral("this_input"));
    info.title = trParams(QString::fromLatin1(key), {{QStringLiteral("device"), name}});
    return info;
}

} // namespace

RecordingAudioInfo RecordingAudioInfo::unknown()
{
    return notice("recording_error_unknown", RecordingAudioInfoType::failedAccessingMic);
}

RecordingAudioInfo RecordingAudioInfo::failedAccessingMic()
{
    return notice("recording_error_failed_accessing_microphone",
                  RecordingAudioInfoType::failedAccessingMic);
}

RecordingAudioInfo RecordingAudioInfo::noPermission()
{
    return notice("recording_error_missing_permissions", RecordingAudioInfoType::noPermission);
}

RecordingAudioInfo RecordingAudioInfo::failedCreatingPendingMessage()
{
    return notice("recording_error_failed_creating_message",
                  RecordingAudioInfoType::failedAccessingMic);
}

RecordingAudioInfo RecordingAudioInfo::noAudioFromMic()
{
    return notice("recording_error_no_audio_from_mic", RecordingAudioInfoType::noAudioFromMic);
}

RecordingAudioInfo RecordingAudioInfo::noVoiceFromMic()
{
    return notice("recording_error_no_voice_detected", RecordingAudioInfoType::noAudioFromMic,
                  false, "recording_error_no_audio_from_mic_description");
}

RecordingAudioInfo RecordingAudioInfo::recorderStopped()
{
    return notice("recording_error_recorder_stopped", RecordingAudioInfoType::recorderStopped);
}

RecordingAudioInfo RecordingAudioInfo::interrupted()
{
    return notice("recording_interrupted", RecordingAudioInfoType::interrupted);
}

RecordingAudioInfo RecordingAudioInfo::audioServiceFailed()
{
    return notice("recording_error_audio_service", RecordingAudioInfoType::audioServiceFailed);
}

RecordingAudioInfo RecordingAudioInfo::messageDiscarded()
{
    return notice("recording_message_discarded", RecordingAudioInfoType::messageDiscarded);
}

RecordingAudioInfo RecordingAudioInfo::inputSilent(const std::optional<QString>& device)
{
    return deviceNotice("recording_error_input_silent", RecordingAudioInfoType::inputSilent,
                        device);
}

RecordingAudioInfo RecordingAudioInfo::inputUnavailable(const std::optional<QString>& device)
{
    return deviceNotice("recording_error_input_unavailable",
                        RecordingAudioInfoType::inputUnavailable, device);
}

RecordingAudioInfo RecordingAudioInfo::inputLost(const std::optional<QString>& device)
{
    return deviceNotice("recording_error_input_lost", RecordingAudioInfoType::inputLost, device);
}

RecordingAudioInfo RecordingAudioInfo::routeUnstable(const std::optional<QString>& device)
{
    return deviceNotice("recording_error_route_unstable", RecordingAudioInfoType::routeUnstable,
                        device);
}

} // namespace ondrel
