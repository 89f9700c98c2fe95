#pragma once

#include "api_client/src/model/message_kind.h"
#include "api_client/src/model/utm_data.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Starts the welcome message of a workspace, which must be named.
#define ONDREL_WIRE_FIELDS_StartWelcomeMessage(F)                                                  \
    F(QString, transcript, "transcript", optional)                                                 \
    F(bool, isTextMessage, "is_text_message", required)                                            \
    F(QString, uniqueClientId, "unique_client_id", required)                                       \
    F(DateTime, releaseDate, "release_date", optional)                                             \
    F(UtmData, utmData, "utm_data", optional)                                                      \
    F(bool, isStreaming, "is_streaming", required)                                                 \
    F(bool, announceUser, "announce_user", optional)                                               \
    F(QString, voice, "voice", optional)                                                           \
    F(MessageKind, kind, "kind", optional)                                                         \
    F(QString, workspaceId, "workspace_id", required)                                              \
    F(bool, isVoicemail, "is_voicemail", required)
ONDREL_WIRE_RECORD(StartWelcomeMessage)

} // namespace ondrel::api_client
