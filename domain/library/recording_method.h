#pragma once

#include "domain/core/enum_table.h"

#include <QString>
#include <optional>

namespace ondrel {

// How a take is sent: recorded first and sent when it ends, or streamed while it is recorded.
enum class RecordingMethod { recording, streaming };
inline constexpr EnumTable<RecordingMethod, 2> kRecordingMethodNames{{
    {RecordingMethod::recording, "recording"},
    {RecordingMethod::streaming, "streaming"},
}};

// The stored preference text: "RecordingMethod." and the value's name.
QString recordingMethodStoredText(RecordingMethod method);
// `recording` when the stored text contains "recording", else (also when nothing is stored)
// `streaming`.
RecordingMethod recordingMethodFromStoredText(const std::optional<QString>& text);

} // namespace ondrel
