#pragma once

#include "second_api_client/models/start_prerecorded_message_kind.h"
#include "second_api_client/models/utm_data.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The body that starts a prerecorded message, sent to conversations once it is complete.
#define ONDREL_TRANSFER_FIELDS_StartPrerecordedMessage(F)                                          \
    F(QString, transcript, "transcript", optional)                                                 \
    F(bool, isTextMessage, "is_text_message", required)                                            \
    F(QString, uniqueClientId, "unique_client_id", required)                                       \
    F(DateTime, releaseDate, "release_date", optional)                                             \
    F(UtmData, utmData, "utm_data", optional)                                                      \
    F(bool, isStreaming, "is_streaming", required)                                                 \
    F(bool, announceUser, "announce_user", optional)                                               \
    F(QString, voice, "voice", optional)                                                           \
    F(StartPrerecordedMessageKind, kind, "kind", always)                                           \
    F(QString, name, "name", required)                                                             \
    F(QString, folderId, "folder_id", optional)                                                    \
    F(QString, workspaceId, "workspace_id", optional)
ONDREL_TRANSFER_OBJECT(StartPrerecordedMessage)

} // namespace ondrel::second_api_client
