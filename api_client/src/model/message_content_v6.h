#pragma once

#include "api_client/src/model/message_time_code.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The content of a version-6 message: audio addresses (the pre-signed one carries a credential),
// duration, transcript with time codes, summary and language. The waveform travels as one text.
#define ONDREL_WIRE_FIELDS_MessageContentV6(F)                                                     \
    F(QString, presignedUrl, "presigned_url", optionalNullable)                                    \
    F(DateTime, presignedUrlExpirationDate, "presigned_url_expiration_date", optionalNullable)     \
    F(QString, id, "id", optional)                                                                 \
    F(QString, aiSummary, "ai_summary", optionalNullable)                                          \
    F(QString, transcript, "transcript", optionalNullable)                                         \
    F(wire::List<MessageTimeCode>, timeCodes, "time_codes", optional)                              \
    F(bool, isOriginalLanguage, "is_original_language", optionalNullable)                          \
    F(QString, language, "language", optionalNullable)                                             \
    F(QString, url, "url", optionalNullable)                                                       \
    F(QString, streamingUrl, "streaming_url", optionalNullable)                                    \
    F(wire::Number, durationMs, "duration_ms", optionalNullable)                                   \
    F(QString, waveformPercentage, "waveform_percentage", optionalNullable)
ONDREL_WIRE_RECORD(MessageContentV6)

} // namespace ondrel::api_client
