#pragma once

#include "second_api_client/models/start_welcome_message_kind.h"
#include "second_api_client/models/utm_data.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The body that starts the welcome message (or voicemail greeting) of a workspace.
#define ONDREL_TRANSFER_FIELDS_StartWelcomeMessage(F)                                              \
    F(QString, transcript, "transcript", optional)                                                 \
    F(bool, isTextMessage, "is_text_message", required)                                            \
    F(QString, uniqueClientId, "unique_client_id", required)                                       \
    F(DateTime, releaseDate, "release_date", optional)                                             \
    F(UtmData, utmData, "utm_data", optional)                                                      \
    F(bool, isStreaming, "is_streaming", required)                                                 \
    F(bool, announceUser, "announce_user", optional)                                               \
    F(QString, voice, "voice", optional)                                                           \
    F(StartWelcomeMessageKind, kind, "kind", always)                                               \
    F(QString, workspaceId, "workspace_id", required)                                              \
    F(bool, isVoicemail, "is_voicemail", required)
ONDREL_TRANSFER_OBJECT(StartWelcomeMessage)

} // namespace ondrel::second_api_client
