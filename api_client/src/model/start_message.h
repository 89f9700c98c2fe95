#pragma once

#include "api_client/src/model/message_kind.h"
#include "api_client/src/model/utm_data.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The start fields of a message without a conversation, reply, forward or tags. No call sends it;
// it is kept so that its JSON form is fixed.
#define ONDREL_WIRE_FIELDS_StartMessage(F)                                                         \
    F(QString, transcript, "transcript", optional)                                                 \
    F(bool, isTextMessage, "is_text_message", required)                                            \
    F(QString, uniqueClientId, "unique_client_id", required)                                       \
    F(DateTime, releaseDate, "release_date", optional)                                             \
    F(UtmData, utmData, "utm_data", optional)                                                      \
    F(bool, isStreaming, "is_streaming", required)                                                 \
    F(bool, announceUser, "announce_user", optional)                                               \
    F(QString, voice, "voice", optional)                                                           \
    F(MessageKind, kind, "kind", optional)
ONDREL_WIRE_RECORD(StartMessage)

} // namespace ondrel::api_client
