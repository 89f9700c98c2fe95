#pragma once

#include "api_client/src/model/message_kind.h"
#include "api_client/src/model/utm_data.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Starts a prerecorded message; its name is required, its workspace and folder are not.
#define ONDREL_WIRE_FIELDS_StartPrerecordedMessage(F)                                              \
    F(QString, transcript, "transcript", optional)                                                 \
    F(bool, isTextMessage, "is_text_message", required)                                            \
    F(QString, uniqueClientId, "unique_client_id", required)                                       \
    F(DateTime, releaseDate, "release_date", optional)                                             \
    F(UtmData, utmData, "utm_data", optional)                                                      \
    F(bool, isStreaming, "is_streaming", required)                                                 \
    F(bool, announceUser, "announce_user", optional)                                               \
    F(QString, voice, "voice", optional)                                                           \
    F(MessageKind, kind, "kind", optional)                                                         \
    F(QString, nameValue, "name", required)                                                        \
    F(QString, folderId, "folder_id", optional)                                                    \
    F(QString, workspaceId, "workspace_id", optional)
ONDREL_WIRE_RECORD(StartPrerecordedMessage)

} // namespace ondrel::api_client
