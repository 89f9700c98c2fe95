#pragma once

#include "domain/core/enum_table.h"

#include <optional>

// The enums of a message; stores and analytics use the value names.
namespace ondrel {

enum class MessageStatus {
    queued,
    processing,
    scheduled,
    active,
    deleted,
    offline,
    paused,
    inprogress,
    canceled,
    accountDeleted,
    failed,
};
inline constexpr EnumTable<MessageStatus, 11> kMessageStatusNames{{
    {MessageStatus::queued, "queued"},
    {MessageStatus::processing, "processing"},
    {MessageStatus::scheduled, "scheduled"},
    {MessageStatus::active, "active"},
    {MessageStatus::deleted, "deleted"},
    {MessageStatus::offline, "offline"},
    {MessageStatus::paused, "paused"},
    {MessageStatus::inprogress, "inprogress"},
    {MessageStatus::canceled, "canceled"},
    {MessageStatus::accountDeleted, "accountDeleted"},
    {MessageStatus::failed, "failed"},
}};

// Whether a stored message in status `current` may take `proposed`. A deleted or canceled message
// never comes back: it may only move between those two. Every other status may change to anything,
// itself included.
constexpr bool enableToChangeTo(MessageStatus current, MessageStatus proposed)
{
    const auto ended = [](MessageStatus s) {
        return s == MessageStatus::deleted || s == MessageStatus::canceled;
    };
    return !ended(current) || ended(proposed);
}

// The status a stored message keeps after an update: an update without a status, or with one the
// rule refuses, leaves it as it was.
constexpr MessageStatus statusAfterUpdate(MessageStatus stored,
                                          std::optional<MessageStatus> proposed)
{
    return proposed && enableToChangeTo(stored, *proposed) ? *proposed : stored;
}

enum class MessageType { channel, prerecorded, voicememo, stored, welcome };
inline constexpr EnumTable<MessageType, 5> kMessageTypeNames{{
    {MessageType::channel, "channel"},
    {MessageType::prerecorded, "prerecorded"},
    {MessageType::voicememo, "voicememo"},
    {MessageType::stored, "stored"},
    {MessageType::welcome, "welcome"},
}};

// Sent live while recorded, or after recording.
enum class AudioDelivery { recording, streaming };
inline constexpr EnumTable<AudioDelivery, 2> kAudioDeliveryNames{{
    {AudioDelivery::recording, "recording"},
    {AudioDelivery::streaming, "streaming"},
}};

enum class CaughtUpStatus { none, some, all };
inline constexpr EnumTable<CaughtUpStatus, 3> kCaughtUpStatusNames{{
    {CaughtUpStatus::none, "none"},
    {CaughtUpStatus::some, "some"},
    {CaughtUpStatus::all, "all"},
}};

enum class MessageContentType { audio, text };
inline constexpr EnumTable<MessageContentType, 2> kMessageContentTypeNames{{
    {MessageContentType::audio, "audio"},
    {MessageContentType::text, "text"},
}};

} // namespace ondrel
