#pragma once

#include "second_api_client/models/start_channel_message_kind.h"
#include "second_api_client/models/utm_data.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The body that starts a message in a conversation: an agent's text message, or a message made
// from an audio file whose audio is uploaded afterwards. Nothing in this client sends campaign
// tags, an announcement, a voice or a forward here, and never a streamed take.
#define ONDREL_TRANSFER_FIELDS_StartChannelMessage(F)                                              \
    F(QString, transcript, "transcript", optional)                                                 \
    F(bool, isTextMessage, "is_text_message", required)                                            \
    F(QString, uniqueClientId, "unique_client_id", required)                                       \
    F(DateTime, releaseDate, "release_date", optional)                                             \
    F(UtmData, utmData, "utm_data", optional)                                                      \
    F(bool, isStreaming, "is_streaming", always, false)                                            \
    F(bool, announceUser, "announce_user", optional)                                               \
    F(QString, voice, "voice", optional)                                                           \
    F(StartChannelMessageKind, kind, "kind", always)                                               \
    F(QString, channelId, "channel_id", required)                                                  \
    F(QString, workspaceGuid, "workspace_guid", required)                                          \
    F(QString, replyToMessageId, "reply_to_message_id", optional)                                  \
    F(wire::JsonValue, createForward, "createForward", alwaysNull)
ONDREL_TRANSFER_OBJECT(StartChannelMessage)

} // namespace ondrel::second_api_client
