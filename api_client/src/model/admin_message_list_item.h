#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One message as the administrators' list shows it; status and type are plain texts.
#define ONDREL_WIRE_FIELDS_AdminMessageListItem(F)                                                 \
    F(QString, id, "_id", required)                                                                \
    F(wire::List<QString>, workspaceIds, "workspace_ids", always)                                  \
    F(wire::List<QString>, channelIds, "channel_ids", always)                                      \
    F(QString, creatorId, "creator_id", required)                                                  \
    F(QString, parentMessageId, "parent_message_id", optional)                                     \
    F(wire::Number, channelSequence, "channel_sequence", optional)                                 \
    F(QString, usersCaughtUp, "users_caught_up", optional)                                         \
    F(QString, status, "status", required)                                                         \
    F(bool, isDeletedByDataRetention, "is_deleted_by_data_retention", optional)                    \
    F(bool, isTextToSpeech, "is_text_to_speech", optional)                                         \
    F(QString, audioDelivery, "audio_delivery", optional)                                          \
    F(wire::Number, durationMs, "duration_ms", optional)                                           \
    F(QString, transcription, "transcription", optional)                                           \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(QString, type, "type", optional)
ONDREL_WIRE_RECORD(AdminMessageListItem)

} // namespace ondrel::api_client
