#pragma once

#include "second_api_client/models/start_labeled_message_kind.h"
#include "second_api_client/models/utm_data.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The body that starts a message recorded into a playlist (a label).
#define ONDREL_TRANSFER_FIELDS_StartLabeledMessage(F)                                              \
    F(QString, transcript, "transcript", optional)                                                 \
    F(bool, isTextMessage, "is_text_message", required)                                            \
    F(QString, uniqueClientId, "unique_client_id", required)                                       \
    F(DateTime, releaseDate, "release_date", optional)                                             \
    F(UtmData, utmData, "utm_data", optional)                                                      \
    F(bool, isStreaming, "is_streaming", required)                                                 \
    F(bool, announceUser, "announce_user", always, false)                                          \
    F(QString, voice, "voice", always, QString())                                                  \
    F(StartLabeledMessageKind, kind, "kind", always)                                               \
    F(QString, labelId, "label_id", required)
ONDREL_TRANSFER_OBJECT(StartLabeledMessage)

} // namespace ondrel::second_api_client
