#pragma once

#include "api_client/src/model/attachment.h"
#include "api_client/src/model/audio_model_v2.h"
#include "api_client/src/model/original_message_info.h"
#include "api_client/src/model/text_model.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The forwarded copy of a message, as a forward carries it; the fields of SharedMessage.
#define ONDREL_WIRE_FIELDS_ForwardedMessage(F)                                                     \
    F(wire::List<Attachment>, attachments, "attachments", always)                                  \
    F(QString, nameValue, "name", optionalNullable)                                                \
    F(bool, isTextMessage, "is_text_message", required)                                            \
    F(wire::List<AudioModelV2>, audioModels, "audio_models", always)                               \
    F(wire::List<TextModel>, textModels, "text_models", always)                                    \
    F(wire::Number, durationMs, "duration_ms", required)                                           \
    F(QString, creatorId, "creator_id", required)                                                  \
    F(OriginalMessageInfo, originalMessageInfo, "original_message_info", optional)                 \
    F(wire::Number, createdAt, "created_at", required)                                             \
    F(wire::Number, lastUpdatedAt, "last_updated_at", required)
ONDREL_WIRE_RECORD(ForwardedMessage)

} // namespace ondrel::api_client
