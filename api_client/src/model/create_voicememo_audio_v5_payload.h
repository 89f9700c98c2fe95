#pragma once

#include "api_client/src/model/v5_request_attachment_payload.h"
#include "api_client/src/model/v5_transcript_time_code_payload.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A voice memo made from an uploaded audio file; the file travels beside it in the form. The
// idempotency key is the pending memo's client id, the same on every retry, so a retried upload
// does not make a second memo. Lists are written only once given.
#define ONDREL_WIRE_FIELDS_CreateVoicememoAudioV5Payload(F)                                        \
    F(QString, idempotencyKey, "idempotency_key", optional)                                        \
    F(QString, workspaceId, "workspace_id", optional)                                              \
    F(QString, folderId, "folder_id", optional)                                                    \
    F(wire::Number, duration, "duration", optional)                                                \
    F(wire::List<V5TranscriptTimeCodePayload>, transcriptTimecodes, "transcript_timecodes",        \
      optional)                                                                                    \
    F(wire::List<V5RequestAttachmentPayload>, attachments, "attachments", optional)
ONDREL_WIRE_RECORD(CreateVoicememoAudioV5Payload)

} // namespace ondrel::api_client
