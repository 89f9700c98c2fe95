#pragma once

#include "second_api_client/models/start_voicememo_message_kind.h"
#include "second_api_client/models/utm_data.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The body that starts a voice memo in a folder (or at the top level) of a workspace.
#define ONDREL_TRANSFER_FIELDS_StartVoicememoMessage(F)                                            \
    F(QString, transcript, "transcript", optional)                                                 \
    F(bool, isTextMessage, "is_text_message", required)                                            \
    F(QString, uniqueClientId, "unique_client_id", required)                                       \
    F(DateTime, releaseDate, "release_date", optional)                                             \
    F(UtmData, utmData, "utm_data", optional)                                                      \
    F(bool, isStreaming, "is_streaming", required)                                                 \
    F(bool, announceUser, "announce_user", always, false)                                          \
    F(QString, voice, "voice", always, QString())                                                  \
    F(StartVoicememoMessageKind, kind, "kind", always)                                             \
    F(QString, folderId, "folder_id", optional)                                                    \
    F(QString, workspaceId, "workspace_id", required)
ONDREL_TRANSFER_OBJECT(StartVoicememoMessage)

} // namespace ondrel::second_api_client
