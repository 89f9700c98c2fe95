#include "audio_service/core/interfaces/audio_recorder_interface.h"

#include "domain/library/enum_text_form.h"

namespace ondrel::audio {

namespace {

constexpr EnumTable<RecorderSessionState, 4> kRecorderSessionStateNames{{
    {RecorderSessionState::idle, "idle"},
    {RecorderSessionState::initializing, "initializing"},
    {RecorderSessionState::recording, "recording"},
    {RecorderSessionState::paused, "paused"},
}};

constexpr EnumTable<RecorderStartOutcome, 3> kRecorderStartOutcomeNames{{
    {RecorderStartOutcome::started, "started"},
    {RecorderStartOutcome::throttled, "throttled"},
    {RecorderStartOutcome::alreadyActive, "alreadyActive"},
}};

} // namespace

QString toString(RecorderSessionState state)
{
    return enumTextForm("RecorderSessionState", kRecorderSessionStateNames, state);
}

QString toString(RecorderStartOutcome outcome)
{
    return enumTextForm("RecorderStartOutcome", kRecorderStartOutcomeNames, outcome);
}

} // namespace ondrel::audio
