#include "audio_service/models/player_state.h"

#include "domain/library/enum_text_form.h"

namespace ondrel::audio {

namespace {

constexpr EnumTable<ProcessingState, 5> kProcessingStateNames{{
    {ProcessingState::idle, "idle"},
    {ProcessingState::loading, "loading"},
    {ProcessingState::buffering, "buffering"},
    {ProcessingState::ready, "ready"},
    {ProcessingState::completed, "completed"},
}};

} // namespace

QString toString(ProcessingState state)
{
    return enumTextForm("ProcessingState", kProcessingStateNames, state);
}

std::optional<ProcessingState> processingStateFromText(QStringView text)
{
    return enumFromText(kProcessingStateNames, text);
}

} // namespace ondrel::audio
