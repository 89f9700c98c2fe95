#pragma once

#include "domain/core/enum_table.h"

#include <QString>
#include <memory>
#include <optional>

namespace ondrel {

// Who holds the recorder; this application only ever claims and records for itself.
enum class RecordingOwner { inApp, walkie };
inline constexpr EnumTable<RecordingOwner, 2> kRecordingOwnerNames{{
    {RecordingOwner::inApp, "inApp"},
    {RecordingOwner::walkie, "walkie"},
}};

// Where the take that holds the recorder stands.
enum class RecordingTakeStatus { starting, recording, paused, held, finishing };
inline constexpr EnumTable<RecordingTakeStatus, 5> kRecordingTakeStatusNames{{
    {RecordingTakeStatus::starting, "starting"},
    {RecordingTakeStatus::recording, "recording"},
    {RecordingTakeStatus::paused, "paused"},
    {RecordingTakeStatus::held, "held"},
    {RecordingTakeStatus::finishing, "finishing"},
}};

// The right to start the next take, handed out by the recording manager. A claim is a token:
// two claims of the same owner are different claims, so they are held and compared as
// `RecorderClaimPtr`, by identity.
struct RecorderClaim
{
    RecordingOwner owner = RecordingOwner::inApp;

    // "RecorderClaim(inApp)".
    QString toString() const;
};
using RecorderClaimPtr = std::shared_ptr<const RecorderClaim>;

// The take that holds the recorder.
struct RecordingTake
{
    // Absent while only a claim exists.
    std::optional<QString> messageId = {};
    RecordingOwner owner = RecordingOwner::inApp;
    RecordingTakeStatus status = RecordingTakeStatus::starting;

    bool operator==(const RecordingTake&) const = default;
    // "RecordingTake(<message id or null>, inApp, recording)".
    QString toString() const;
};

} // namespace ondrel
