#pragma once

#include "second_api_client/models/attachment.h"
#include "second_api_client/models/audio_model_v2.h"
#include "second_api_client/models/original_message_info.h"
#include "second_api_client/models/text_model.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The forwarded copy of a message. Its times are numbers (milliseconds since 1970), not
// ISO-8601 texts.
#define ONDREL_TRANSFER_FIELDS_ForwardedMessage(F)                                                 \
    F(transfer::List<Attachment>, attachments, "attachments", always)                              \
    F(QString, name, "name", optional)                                                             \
    F(bool, isTextMessage, "is_text_message", required)                                            \
    F(transfer::List<AudioModelV2>, audioModels, "audio_models", always)                           \
    F(transfer::List<TextModel>, textModels, "text_models", always)                                \
    F(double, durationMs, "duration_ms", required)                                                 \
    F(QString, creatorId, "creator_id", required)                                                  \
    F(OriginalMessageInfo, originalMessageInfo, "original_message_info", optional)                 \
    F(double, createdAt, "created_at", required)                                                   \
    F(double, lastUpdatedAt, "last_updated_at", required)
ONDREL_TRANSFER_OBJECT(ForwardedMessage)

} // namespace ondrel::second_api_client
