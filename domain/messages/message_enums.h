#pragma once

#include "domain/core/enum_table.h"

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
