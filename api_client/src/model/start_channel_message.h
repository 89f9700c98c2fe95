#pragma once

#include "api_client/src/model/message_kind.h"
#include "api_client/src/model/start_message_with_forward.h"
#include "api_client/src/model/utm_data.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Opens a conversation message on the service before its audio or text arrives; the answer gives
// the message its server id and the key of its audio stream. "createForward" is camel case on the
// wire, unlike every other key.
#define ONDREL_WIRE_FIELDS_StartChannelMessage(F)                                                  \
    F(QString, transcript, "transcript", optional)                                                 \
    F(bool, isTextMessage, "is_text_message", required)                                            \
    F(QString, uniqueClientId, "unique_client_id", required)                                       \
    F(DateTime, releaseDate, "release_date", optional)                                             \
    F(UtmData, utmData, "utm_data", optional)                                                      \
    F(bool, isStreaming, "is_streaming", required)                                                 \
    F(bool, announceUser, "announce_user", optional)                                               \
    F(QString, voice, "voice", optional)                                                           \
    F(MessageKind, kind, "kind", optional)                                                         \
    F(QString, channelId, "channel_id", required)                                                  \
    F(QString, workspaceGuid, "workspace_guid", optional)                                          \
    F(QString, replyToMessageId, "reply_to_message_id", optional)                                  \
    F(StartMessageWithForward, createForward, "createForward", optional)                           \
    F(wire::List<QString>, taggedUserIds, "tagged_user_ids", optional)
ONDREL_WIRE_RECORD(StartChannelMessage)

} // namespace ondrel::api_client
